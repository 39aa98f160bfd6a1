#include "main/comanda/frmMesa.h"

#include "common/Globals.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QGridLayout>

frmMesa::frmMesa() = default;

void frmMesa::createControls()
{
    setCaption(QStringLiteral("Mesas"));
    auto *grade = new QGridLayout(this);
    lblSemMesa.create(QStringLiteral("Nenhuma mesa cadastrada"));
    grade->addWidget(lblSemMesa, 0, 0, 1, 6);
    data::Recordset rs(gConexao, "Select idMesa From Mesa Order by idMesa");
    lblSemMesa->setControlVisible(rs.EOF_());
    int i = 0;
    for (; !rs.EOF_(); rs.MoveNext(), ++i) {
        const int mesa = int(rs("idMesa").toLong());
        forms::CommandButton *b = cmdMesa.create(mesa, QString::number(mesa));
        b->onClick([this, mesa] { Mesa_Click(mesa); });
        grade->addWidget(b, 1 + i / 6, i % 6);
    }
    // The array needs an element to be a member; index 0 is no table.
    if (i == 0) {
        cmdMesa.create(0, QString());
        cmdMesa[0]->setControlVisible(false);
    }
}

void frmMesa::Mesa_Click(int mesa)
{
    auto &tela = forms::Default<FrmVendaTerminal>();
    if (!idComandaClienteMesa.isEmpty()) {
        tela.MudaClienteMesa = true;
    } else {
        data::Recordset rs(gConexao, "Select idComanda,DataInicio, total from Comanda  Where idMesa    = " +
                                         QString::number(mesa) + "    and status    = 'P'    and Cancelado = 'N'");
        if (rs.EOF_()) {
            tela.MesaVazia = true;
        } else {
            tela.TelaConsulta = "S";
            tela.setTipo(QStringLiteral("EI"));
            tela.setKeys(0);
            tela.setKey(0, rs("idComanda").text());
            tela.VeioMesa = "S";
        }
    }
    tela.setidMesa(mesa);
    Unload();
}
