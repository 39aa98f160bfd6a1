#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"

FrmVendaTerminal::FrmVendaTerminal()
    : CadastroPendente(QStringLiteral("Vendas"), false, QString(), QString(),
                       QStringLiteral("Select * From Comanda C Where C.idComanda = "))
{
}

void FrmVendaTerminal::setTipo(const QString &tipo)
{
    m_chaveComanda = tipo == "EI";
    FormCadastro::setTipo(m_chaveComanda ? QStringLiteral("E") : tipo);
}

void FrmVendaTerminal::CarregaDados()
{
    if (m_chaveComanda || PedidoAutoManu == "A") {
        CadastroPendente::CarregaDados();
        return;
    }
    try {
        QString sql = QStringLiteral("Select * From Comanda C Where C.ComandaDia = ?");
        if (gPedidoDiario == "S")
            sql += " And C.ComandaVendadia='S'";
        data::Recordset rs(gConexao, sql, {qint64(vb::Val(Key(0)))});
        if (rs.EOF_())
            setKey(0, QString());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
    }
}

void FrmVendaTerminal::Form_Unload(int &)
{
    CriaComandaBalcao.clear();
    AcionaMesa = "N";
    setTipo("ES");
}
