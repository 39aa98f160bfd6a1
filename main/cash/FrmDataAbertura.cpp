/*
 * Shows one register's working date beside the computer's clock and lets the user go on or store
 * another date. CarregaDatas reads the register's Geral row, fills both date labels and sets
 * m_temGeral. cmdConfirme_Click relies on that flag and on the text of the clock label, so it
 * needs a CarregaDatas before it. cmdOK_Click updates the row, loads again and leaves through
 * cmdConfirme_Click, which closes the dialog. The register number has to be set before the dialog
 * loads, since each statement on Geral is built from it.
 */
#include "main/cash/FrmDataAbertura.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "common/vENDAS.h"
#include "main/lookup/FormCadastroSimples.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr qint64 kVermelhoData = 0x0000FF;
// Form of both date labels. cmdConfirme_Click reads lblData back with the Qt pattern dd/MM/yyyy
// HH:mm:ss and Command1_Click cuts its first ten characters, so a change here must be carried to
// both.
const QString kDataHoraAbertura = QStringLiteral("dd/mm/yyyy hh:mm:ss");

// The text passes through a number before it is joined into the SQL: "03" becomes "3", and nothing
// but digits and a sign can reach the statement.
QString numeroCaixa(const QString &caixa) { return QString::number(vb::CLng(vb::Variant(caixa))); }

} // namespace

FrmDataAbertura::FrmDataAbertura(QWidget *parent) : Form(parent)
{
    // No border and no task-bar button: a dialog over the main window.
    setWindowFlag(Qt::FramelessWindowHint, true);
}

void FrmDataAbertura::createControls()
{
    setCaption(QStringLiteral("Data de Movimentação"));
    setTag(QStringLiteral("W9645H4245"));
    setKeyPreview(true);
    auto *coluna = new QVBoxLayout(this);
    auto *datas = new QGridLayout;
    datas->addWidget(Label3.create(QStringLiteral("Data Atual do Movimento")), 0, 0);
    datas->addWidget(lblAbertura.create(), 1, 0);
    datas->addWidget(lbltEmissaoDoc.create(QStringLiteral("Data Atual do Computador")), 0, 1);
    datas->addWidget(lblData.create(), 1, 1);
    coluna->addLayout(datas);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdConfirme.create(QStringLiteral("Continue")));
    botoes->addWidget(Command1.create(QStringLiteral("Alterar a Data do Movimento= Data Atual do Computador")));
    coluna->addLayout(botoes);
    coluna->addWidget(Line1.create());
    Line1->setBorderColor(kVermelhoData);

    fradata.create();
    auto *nova = new QGridLayout(fradata);
    nova->addWidget(Label2.create(QStringLiteral("Nova data de Movimento")), 0, 0, 1, 4);
    nova->addWidget(Label5.create(QStringLiteral("Efetuar as vendas nesta data")), 1, 0, 1, 4);
    nova->addWidget(Label6.create(QStringLiteral("Data")), 2, 0);
    nova->addWidget(txtData.createTagged(QStringLiteral("C(DT008DD/MM/YYYY)")), 2, 1);
    txtData->setMaxLength(10);
    nova->addWidget(Label7.create(QStringLiteral("Horas")), 2, 2);
    nova->addWidget(mskHoras.create(), 2, 3);
    mskHoras->setMask(QStringLiteral("##:##"));
    nova->addWidget(cmdOK.create(QStringLiteral("OK Confirmar")), 3, 0, 1, 4);
    coluna->addWidget(fradata);
    // The panel for a typed date starts hidden together with the two lines around it;
    // Command1_Click shows all three.
    fradata->setControlVisible(false);
    coluna->addWidget(Line2.create());
    Line2->setBorderColor(kVermelhoData);
    Line1->setControlVisible(false);
    Line2->setControlVisible(false);

    cmdConfirme->onClick(this, &FrmDataAbertura::cmdConfirme_Click);
    Command1->onClick(this, &FrmDataAbertura::Command1_Click);
    cmdOK->onClick(this, &FrmDataAbertura::cmdOK_Click);
}

void FrmDataAbertura::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    LmMisc::CentraForm(this);
    CarregaDatas();
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmDataAbertura::Form_KeyPress(int &KeyAscii)
{
    FormCadastroSimples::TeclaCadastro(this, KeyAscii);
}

// With no row for the register, lblAbertura keeps its caption and m_temGeral turns false, which
// later makes cmdConfirme_Click insert the row.
void FrmDataAbertura::CarregaDatas()
{
    try {
        data::Recordset rs(gConexao,
                           " Select DataFechamento, DataAbertura,DataFechamentoAntes,DataAtual from Geral  Where Caixa =  " +
                               numeroCaixa(m_caixaOpcional));
        m_temGeral = !rs.EOF_();
        if (m_temGeral)
            lblAbertura->setCaption(vb::Format(rs("DataAtual"), kDataHoraAbertura));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("FrmDataAbertura(CarregaDatas)"));
    }
    // Outside the try, so the clock label is filled even when the query fails; cmdConfirme_Click
    // needs its text.
    lblData->setCaption(vb::Format(vb::Variant(platform::os::clock().now()), kDataHoraAbertura));
}

// The dialog closes at the end whatever happened: after the insert, after setting the global date,
// for register 0, and after a reported error.
void FrmDataAbertura::cmdConfirme_Click()
{
    try {
        const QString caixa = numeroCaixa(m_caixaOpcional);
        // Register 0 skips both the insert and the global date.
        if (caixa != "0") {
            // Taken from the label and not from the clock again, so the instant used is the one
            // the user saw, not the moment of the click.
            const QDateTime computador = QDateTime::fromString(lblData->Caption(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            // The flag is the one left by the last CarregaDatas. Without a row the first one is
            // inserted and gDataMovimento stays untouched; with a row only the global changes and
            // the bills are checked.
            if (!m_temGeral) {
                // The working date is a date; the period opens at the instant shown.
                gConexao.Execute("Insert Into Geral (id,DataAbertura, DataAtual,Caixa ) Values (" +
                                 QString::number(vENDAS::BuscaProximoCodigo("ID", "Geral")) + ", " +
                                 data::quoteDate(computador, gFormatoDataHora) + ", " +
                                 data::quoteDate(computador, gFormatoData) + "," + caixa + ")");
            } else {
                gDataMovimento = computador;
                VerificaContaPagar();
            }
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("FrmDataAbertura(cmdConfirme_Click)"));
    }
    Unload();
}

void FrmDataAbertura::Command1_Click()
{
    fradata->setControlVisible(true);
    Line1->setControlVisible(true);
    Line2->setControlVisible(true);
    // The first ten characters are the day without the time: "06/03/2024 18:00:00" gives
    // "06/03/2024", which also fits the box's limit of 10.
    txtData->setText(lblData->Caption().left(10));
    mskHoras->setText(QStringLiteral("00:00"));
}

void FrmDataAbertura::cmdOK_Click()
{
    const QString horas = mskHoras->Text();
    // With the mask ##:## the hour stands at positions 0 and 1 and the minutes at 3 and 4: "18:30"
    // gives "18" and "30", and the colon at 2 is passed over.
    if (!vb::IsNumeric(vb::Variant(horas.left(2))) || !vb::IsNumeric(vb::Variant(horas.mid(3, 2)))) {
        forms::MsgBox(QStringLiteral("Horas no formato incorreto"), forms::vbInformation);
        return;
    }
    if (!vb::IsDate(vb::Variant(txtData->Text()))) {
        forms::MsgBox(QStringLiteral("Data inválida"), forms::vbInformation);
        return;
    }
    try {
        // Only this register's row; the working date is stored as a date.
        gConexao.Execute(" Update Geral Set DataAtual = " +
                         data::quoteDate(vb::CDate(vb::Variant(txtData->Text())), gFormatoData) +
                         " Where Caixa = " + numeroCaixa(m_caixaOpcional));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("FrmDataAbertura(cmdOK_Click)"));
        // Leaves the dialog open, so the user can try again; going on would close it through
        // cmdConfirme_Click.
        return;
    }
    // Reads the row again so that the label and m_temGeral match the database before
    // cmdConfirme_Click uses the flag.
    CarregaDatas();
    cmdConfirme_Click();
}

// DataVcto is a date column, which refuses a text with a time of day.
void FrmDataAbertura::VerificaContaPagar()
{
    // Only existence matters, so one row is enough. The first 1 is the row limit and the second
    // the constant selected as TemConta; the limit is written "top" for SQL and "first" for the
    // other database. Errors are not caught here but by cmdConfirme_Click.
    const QString primeiro = gTipoBanco == "SQL" ? QStringLiteral(" Select top 1 1 TemConta")
                                                 : QStringLiteral(" Select first 1 1 TemConta");
    data::Recordset rs(gConexao, primeiro + "  From Conta      C,       ContaDet   D"
                                            " Where C.CodConta        = D.CodConta"
                                            "   And C.PR              = 'P'"
                                            "   And D.Paga            = 'N'"
                                            "   AND d.CANCELADA       = 'N'"
                                            "   And D.DataVcto = " +
                                     data::quoteDate(platform::os::clock().now(), QStringLiteral("mm/dd/yyyy")));
    // Any row means a bill of kind P, neither paid nor cancelled, that falls due today by the
    // computer's clock, not by the register's working date.
    if (!rs.EOF_())
        forms::MsgBox(QStringLiteral("Hoje tem conta para Pagar"), forms::vbInformation);
}
