/*
 * Asks for the service password of the day before the configuration window opens. cmdOK_Click
 * works out the expected number from the clock's date and compares it with the text typed; the
 * Enter key takes the same path. lblSenha_Click puts that same number into the box where
 * DicaLiberada allows it.
 */
#include "config/FrmMDIinicio.h"

#include "common/LmMisc.h"
#include "common/Secrets.h"
#include "config/frmConfiguraINI.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"

#include <QGridLayout>

using namespace platform;

namespace {
constexpr qint64 kFatorPadrao = 37;
}

FrmMDIinicio::FrmMDIinicio(QWidget *parent) : Form(parent) {}

qint64 FrmMDIinicio::FatorSenha()
{
    bool ok = false;
    const qint64 fator = qEnvironmentVariable("QEL_SERVICE_FACTOR").trimmed().toLongLong(&ok);
    // Text that is no whole number, 0 and negative values also fall back to the default.
    return ok && fator > 0 ? fator : kFatorPadrao;
}

bool FrmMDIinicio::DicaLiberada()
{
    return qEnvironmentVariable("QEL_SERVICE_HINT") == "S";
}

qint64 FrmMDIinicio::SenhaDoDia(const QDate &dia)
{
    // With the factor 37, day 24 of month 3 gives (24 * 100 + 3) * 37 = 2403 * 37 = 88911.
    return qint64(dia.day() * 100 + dia.month()) * FatorSenha();
}

void FrmMDIinicio::createControls()
{
    setCaption(QString::fromUtf8("CONFIGURAÇÃO QEL"));
    setTag("W4560H3030");
    // Lets the form see keys before the text box does; Form_KeyPress needs it to catch Enter.
    setKeyPreview(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *grade = new QGridLayout(this);
    Label1.create(QStringLiteral("SENHA"));
    Label1->setFontSize(18);
    Label1->setFontBold(true);
    txtSenha.create();
    txtSenha->setFontBold(true);
    // A password is not shown to whoever stands behind the technician.
    txtSenha->setPasswordChar(QStringLiteral("*"));
    cmdOK.create(QStringLiteral("OK"));
    lblSenha.create();
    lblSenha->setFixedSize(16, 12);
    grade->addWidget(Label1, 0, 0, 1, 2, Qt::AlignCenter);
    grade->addWidget(txtSenha, 1, 0, 1, 2);
    grade->addWidget(cmdOK, 2, 0, 1, 2, Qt::AlignCenter);
    grade->addWidget(lblSenha, 3, 1, Qt::AlignRight | Qt::AlignBottom);
    cmdOK->onClick(this, &FrmMDIinicio::cmdOK_Click);
    lblSenha->onClick(this, &FrmMDIinicio::lblSenha_Click);
}

void FrmMDIinicio::Form_Load()
{
    LmMisc::CentraForm(this);
    qel::warnOfExposedSecrets();
}

void FrmMDIinicio::Form_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13)
        cmdOK_Click();
}

void FrmMDIinicio::cmdOK_Click()
{
    // The date is read at the click, so a window left open past midnight expects the new day's
    // password.
    const qint64 esperada = SenhaDoDia(os::clock().now().date());
    const QString digitada = txtSenha->Text();
    // IsNumeric goes first because CDbl raises an error on text that is no number. The values are
    // compared as numbers, so leading zeros make no difference.
    if (!vb::IsNumeric(digitada) || vb::CDbl(digitada) != double(esperada)) {
        forms::MsgBox(QStringLiteral("Senha Incorreta"), forms::vbInformation);
        vb::End();
    }
    forms::Default<frmConfiguraINI>().Show();
    Unload();
}

void FrmMDIinicio::lblSenha_Click()
{
    // Writing the password into the box would hand it to anyone at the
    // keyboard: only a computer set up for it does so.
    if (DicaLiberada())
        txtSenha->setText(QString::number(SenhaDoDia(os::clock().now().date())));
}
