// The NFC-e tab: the settings file read through the NFC-e component, the
// certificate list, the seven keys written back, and the way to the
// back-office program for the IBGE code and the time zone.
#include "config/frmConfiguraINI.h"

#include "platform/devices/ProfileFile.h"
#include "platform/os/Desktop.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

using namespace platform;

// Moves the NFC-e settings between nfceConfig.ini and the window's controls. Loading goes through
// a component that is pointed at the file and then asked for each value; saving bypasses it and
// writes key by key with write_ini. Both directions set the shared member arqini first, because
// write_ini takes its target file from there. Saving also asks RecusaConfigNfce for an objection
// before the first write, so a refused value leaves the file as it was.
void frmConfiguraINI::LeConfigNfce()
{
    arqini = vb::App::resolve(QStringLiteral("\\Nfce\\nfceConfig.ini"));
    try {
        const std::unique_ptr<devices::NfceComponent> nfce = devices::createNfceComponent();
        lblDados[5]->setCaption(nfce->Versao());
        // Has to run before NomeCertificado is shown, since it clears the combo's text along with
        // its list. An error it throws lands in the catch below.
        CarregaCertificados();
        // The getters below read from this file, so it is named before the first of them.
        nfce->setSettingsFile(arqini);
        lblDados[1]->setCaption(nfce->UF());
        cbbCertificado->setText(nfce->NomeCertificado());
        lblDados[0]->setCaption(nfce->CNPJ());
        txtCaminhoBackup[3]->setText(nfce->IdToken());
        txtCaminhoBackup[4]->setText(nfce->Token());
        // Option 15 stands for 1 and option 14 for every other number; GravaConfigNfce turns them
        // back into "1" and "2".
        if (nfce->Ambiente() == 1)
            optModImpressora[15]->setValue(true);
        else
            optModImpressora[14]->setValue(true);
        const qint32 versao = nfce->VersaoManual();
        // Values 0 to 3 map to options 9 to 12, so 2 selects option 11. A number outside that
        // range leaves the options as they are and keeps the index within the four.
        if (versao >= 0 && versao <= 3)
            optCortaPapel[9 + versao]->setValue(true);
    } catch (const std::exception &e) {
        forms::MsgBox(vb::errorDescription(e));
        forms::MsgBox(QStringLiteral("Abrir o Arquivo ") + arqini + "\r" +
                          QStringLiteral("e conferir as configurações"),
                      forms::vbInformation);
    }
}

void frmConfiguraINI::CarregaCertificados()
{
    const std::unique_ptr<devices::NfceComponent> nfce = devices::createNfceComponent();
    lblDados[5]->setCaption(nfce->Versao());
    const QString lista = nfce->ListaCertificados(QStringLiteral("|"));
    cbbCertificado->Clear();
    cbbCertificado->setText(QString());
    // Splitting an empty string would give one empty item, and the combo would then offer a blank
    // certificate.
    if (lista.isEmpty())
        return;
    for (const QString &certificado : lista.split('|'))
        cbbCertificado->AddItem(certificado);
}

void frmConfiguraINI::GravaConfigNfce()
{
    const QString ambiente = optModImpressora[14]->Value() ? QStringLiteral("2") : QStringLiteral("1");
    QString versao;
    // What is saved is the caption of the chosen option, not its number.
    for (int i = 9; i <= 12; ++i)
        if (optCortaPapel[i]->Value())
            versao = optCortaPapel[i]->Caption();
    arqini = vb::App::resolve(QStringLiteral("\\NFCE\\nfceConfig.ini"));
    // A value a line cannot hold is refused before any key is written.
    if (const QString recusa = RecusaConfigNfce(); !recusa.isEmpty()) {
        forms::MsgBox(recusa, forms::vbExclamation);
        return;
    }
    write_ini(QStringLiteral("NFCE"), QStringLiteral("NomeCertificado"), cbbCertificado->Text());
    write_ini(QStringLiteral("NFCE"), QStringLiteral("UF"), lblDados[1]->Caption());
    write_ini(QStringLiteral("NFCE"), QStringLiteral("CNPJ"), lblDados[0]->Caption());
    write_ini(QStringLiteral("DANFCE"), QStringLiteral("IdTokenNFCe"), txtCaminhoBackup[3]->Text());
    write_ini(QStringLiteral("DANFCE"), QStringLiteral("TokenNFCe"), txtCaminhoBackup[4]->Text());
    write_ini(QStringLiteral("NFCE"), QStringLiteral("Ambiente"), ambiente);
    write_ini(QStringLiteral("NFCE"), QStringLiteral("VersaoManual"), versao);
}

// Checks the five values that come from text boxes, labels and the combo, and returns the first
// refusal, or an empty string when all pass. Ambiente and VersaoManual are left out because they
// come from the option buttons.
QString frmConfiguraINI::RecusaConfigNfce()
{
    const QString arquivo = QStringLiteral("nfceConfig.ini");
    const std::pair<const forms::Control *, QString> valores[] = {
        {cbbCertificado, cbbCertificado->Text()},
        {lblDados[1], lblDados[1]->Caption()},
        {lblDados[0], lblDados[0]->Caption()},
        {txtCaminhoBackup[3], txtCaminhoBackup[3]->Text()},
        {txtCaminhoBackup[4], txtCaminhoBackup[4]->Text()},
    };
    for (const auto &[campo, valor] : valores)
        if (const QString recusa = RecusaValor(campo, valor, arquivo); !recusa.isEmpty())
            return recusa;
    return QString();
}

QString frmConfiguraINI::write_ini(const QString &secao, const QString &chave, const QString &valor)
{
    // The call's own result is not looked at: a key that cannot be written is
    // skipped. The file holds the NFC-e token: readable by its user only.
    devices::writeProfileString(arqini, secao, chave, valor, true);
    return QString();
}

void frmConfiguraINI::configuraIbgeEFuso()
{
    forms::MsgBox(QStringLiteral("Abrir o Retaguarda RAZAZI em:") + "\r" + QStringLiteral("Administração") + "\r" +
                  QStringLiteral("Identifcação do Cliente") + "\r" + QStringLiteral("Aba Configurar Nfe/Nfce"));
    // Stored before the program is started, so the value is already there when it runs. It stays
    // stored even if the start fails.
    os::SaveSetting(QStringLiteral("ostrelvin"), QStringLiteral("Registro"), QStringLiteral("ParamNfce"),
                    QStringLiteral("S"));
    const os::RunResult r =
        os::processStarter().startDetached(QStringLiteral("cmd /c C:\\QEL\\RAZAZI.EXE"), os::WindowStyle::Minimized);
    if (!r.started)
        forms::MsgBox(r.message, forms::vbInformation);
}
