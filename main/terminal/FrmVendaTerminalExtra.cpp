/*
 * Edits the one Comanda2 row of an order. Form_Load puts the order's key in a hidden box and
 * CarregaDados fills the boxes from the row, if there is one. Leaving through cmdSair_Click checks
 * the fields, then inserts or updates, and the dialog closes only once the write has succeeded.
 */
#include "main/terminal/FrmVendaTerminalExtra.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "main/lookup/FormCadastroSimples.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Convert.h"

#include <QGridLayout>

FrmVendaTerminalExtra::FrmVendaTerminalExtra(QWidget *parent) : Form(parent)
{
    // No title bar, not in the task bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    LmDAO::DefineTabelaDoForm(this, QStringLiteral("Comanda2"));
}

void FrmVendaTerminalExtra::createControls()
{
    setTag(QStringLiteral("W11415H2175"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    txtComanda.createTagged(QStringLiteral("A(FL0000idComanda)"))->setMaxLength(11);
    // Hidden, yet needed: CarregaDados reads the order's key from this box for its query.
    txtComanda->setControlVisible(false);
    TbCodigo.createTagged(QStringLiteral("A(FL1001idComanda2)"))->setMaxLength(11);
    TbCodigo->setControlVisible(false);
    Label1.create(QStringLiteral("Obs1"));
    txtObs1.createTagged(QStringLiteral("A(CH0000Obs1)"))->setMaxLength(70);
    Label2.create(QStringLiteral("Obs2"));
    txtObs2.createTagged(QStringLiteral("A(CH0000Obs2)"))->setMaxLength(70);
    cmdSair.create(QStringLiteral("Sair"));
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(txtObs1, 0, 1);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(txtObs2, 1, 1);
    grade->addWidget(cmdSair, 0, 2, 2, 1);
    cmdSair->onClick(this, &FrmVendaTerminalExtra::cmdSair_Click);
}

void FrmVendaTerminalExtra::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    mTabela = QStringLiteral("Comanda2");
    txtComanda->setText(QString());
    TbCodigo->setText(QString());
    txtObs1->setText(QString());
    txtObs2->setText(QString());
    // Key(0) holds a 32-bit number made from the opener's text.
    const QString chave = Keys() >= 0 ? Key(0).trimmed() : QString();
    // Text that is not a number, zero or a negative key leaves txtComanda blank: "123" gives 123,
    // "abc" gives 0. With a blank box the query in CarregaDados ends at "=", so it fails and the
    // dialog unloads.
    const qint32 idComanda = vb::IsNumeric(chave) ? vb::CLng(chave) : 0;
    if (idComanda > 0)
        txtComanda->setText(QString::number(idComanda));
    CarregaDados();
    // CarregaDados unloads the form when its read fails, so the pointer is restored here and
    // nothing more is done to the form.
    if (!isLoaded()) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmVendaTerminalExtra::CarregaDados()
{
    try {
        // Needs mTabela and txtComanda set beforehand. Finding no row is no error: the boxes stay
        // blank, TbCodigo included.
        data::Recordset rs(gConexao, "Select * from  " + mTabela + " Where  idComanda = " + txtComanda->Text());
        if (!rs.EOF_())
            LmDAO::CarregaCampos(this, rs);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        Unload();
    }
}

void FrmVendaTerminalExtra::Form_KeyPress(int &KeyAscii)
{
    FormCadastroSimples::TeclaCadastro(this, KeyAscii);
}

void FrmVendaTerminalExtra::cmdSair_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    if (LmMisc::ConsisteCampos(this, QStringLiteral("N"))) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    // TbCodigo is blank unless a stored row was loaded, so blank means insert and a key such as 57
    // means update.
    const bool novo = TbCodigo->Text().trimmed().isEmpty();
    const qint16 gravou = LmDAO::AutoSql(this, mTabela, novo ? QStringLiteral("Inclui") : QStringLiteral("Altera"));
    forms::Screen::setMousePointer(forms::vbDefault);
    // The writer reported its failure: the typed lines stay for another save.
    if (gravou <= 0)
        return;
    Unload();
}
