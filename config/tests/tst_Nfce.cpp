// The NFC-e tab: the settings read through the NFC-e component, the
// certificate list, the seven keys written back key by key, and the way to
// the back-office program.
#include "Fiscal.h"
#include "common/Secrets.h"
#include "platform/devices/Certificates.h"
#include "platform/devices/ProfileFile.h"
#include "platform/devices/testing/CertificateFiles.h"
#include "platform/os/Desktop.h"

#include <QSettings>

using namespace platform;

namespace {

// Besides the seven keys the window writes, this file holds Serie, Logo and the [EMAIL] section,
// which the window does not own. Comparing the whole list after a write therefore shows both that
// the right keys changed and that foreign lines kept their place and text.
const QStringList kArquivoNfce = {
    "[NFCE]",
    "NomeCertificado=LOJA EXEMPLO LTDA",
    "UF=SP",
    "CNPJ=11222333000181",
    "Ambiente=1",
    "VersaoManual=5.0a",
    "Serie=3",
    "",
    "[DANFCE]",
    "IdTokenNFCe=000001",
    "TokenNFCe=ABCDEF",
    "Logo=C:\\QEL\\logo.bmp",
    "",
    "[EMAIL]",
    "Servidor=smtp.exemplo",
};

// Gives the tests two certificate names and a component version to find in the window. The names
// are plain texts, so tests that need real certificate files switch the component over themselves.
class Nfce : public Fiscal {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the values below are laid over whatever it prepares.
        Fiscal::SetUp();
        componentes->certificates = {"LOJA EXEMPLO LTDA", "OUTRA LOJA"};
        componentes->nfceVersion = "2.4.1";
    }
};

} // namespace

// Pins which control shows which key: lblDados 0, 1 and 5 hold CNPJ, UF and the component's
// version, txtCaminhoBackup 3 and 4 the id token and the token. Ambiente=1 ticks
// optModImpressora[15], and VersaoManual=5.0a ticks optCortaPapel[10].
TEST_F(Nfce, TheLoadReadsTheSettingsThroughTheComponent)
{
    gravaNfce(kArquivoNfce);
    // The AtivaNfce line has its switch on before the window opens, so the settings are read by
    // the load itself and no box has to be ticked. The key is padded to 16 columns before the
    // colon.
    gravaLinhas({banco.path(), "1", "AtivaNfce       :S"});
    auto janela = abre();
    EXPECT_EQ(janela->lblDados[5]->Caption(), "2.4.1");
    EXPECT_EQ(janela->lblDados[1]->Caption(), "SP");
    EXPECT_EQ(janela->lblDados[0]->Caption(), "11222333000181");
    EXPECT_EQ(janela->cbbCertificado->Text(), "LOJA EXEMPLO LTDA");
    // Still two rows: the stored name matched a certificate already in the list and was not added
    // as a third.
    EXPECT_EQ(janela->cbbCertificado->ListCount(), 2);
    EXPECT_EQ(janela->txtCaminhoBackup[3]->Text(), "000001");
    EXPECT_EQ(janela->txtCaminhoBackup[4]->Text(), "ABCDEF");
    EXPECT_TRUE(janela->optModImpressora[15]->Value());
    EXPECT_TRUE(janela->optCortaPapel[10]->Value());
    EXPECT_EQ(janela->arqini, em("NFCE/nfceConfig.ini"));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// Values outside the known ones fall back instead of leaving the options blank: Ambiente=0 ticks
// option 14 just as 2 does, and version 7 ticks optCortaPapel[12]. Versions 5.0 and 5.0b have
// their own options, 9 and 11.
TEST_F(Nfce, EnvironmentAndManualVersionOutsideTheirNumbers)
{
    struct Caso {
        const char *ambiente;
        const char *versao;
        bool homologacao;
        int opcao;
    };
    for (const Caso &c : {Caso{"2", "7", true, 12}, Caso{"0", "5.0", true, 9}, Caso{"1", "5.0b", false, 11}}) {
        gravaNfce({"[NFCE]", QString("Ambiente=") + c.ambiente, QString("VersaoManual=") + c.versao});
        gravaLinhas({banco.path(), "1", "AtivaNfce       :S"});
        auto janela = abre();
        EXPECT_EQ(janela->optModImpressora[14]->Value(), c.homologacao) << c.ambiente;
        EXPECT_TRUE(janela->optCortaPapel[c.opcao]->Value()) << c.versao;
    }
}

TEST_F(Nfce, TheCertificateListIsSplitAtTheBar)
{
    gravaNfce(kArquivoNfce);
    gravaLinhas({banco.path(), "1", "AtivaNfce       :S"});
    // The empty name in the middle must keep its row, or "C" would move up to row 1 and row
    // numbers would no longer match the component's list.
    componentes->certificates = {"A", "", "C"};
    auto janela = abre();
    ASSERT_EQ(janela->cbbCertificado->ListCount(), 3);
    EXPECT_EQ(janela->cbbCertificado->List(1), "");
    EXPECT_EQ(janela->cbbCertificado->List(2), "C");
    // No certificates must give no rows. A plain split of an empty text would yield one blank
    // entry, hence the check for 0 in a newly loaded window.
    componentes->certificates.clear();
    auto outra = abre();
    EXPECT_EQ(outra->cbbCertificado->ListCount(), 0);
}

// Uses real certificate files in two places: the folder of the settings file and the one named by
// PastaCertificados. A row is built from the holder's name, the validity dates and the file name,
// so 20240305000000Z shows as 05/03/2024.
TEST_F(Nfce, TheCertificateFilesOfTheNfceFolderAndOfTheNamedFolderAreListed)
{
    QTemporaryDir certificados;
    gravaNfce({"[NFCE]", "NomeCertificado=", "PastaCertificados=" + certificados.path(), "Ambiente=1"});
    gravaLinhas({banco.path(), "1", "AtivaNfce       :S"});
    using platform::devices::testing::CertificateFields;
    using platform::devices::testing::writeCertificateFile;
    ASSERT_TRUE(writeCertificateFile(em("NFCE/loja.pfx"),
                                     CertificateFields{"LOJA EXEMPLO LTDA:11222333000181", "20240305000000Z",
                                                     "20250305000000Z", "Segr3do da loja"}));
    ASSERT_TRUE(writeCertificateFile(certificados.filePath("filial.p12"), CertificateFields{"FILIAL"}));
    // The password is a secret of this installation, readable by its user only.
    platform::vb::writeLines(em("qel.secrets"), {"QEL_NFCE_CERT_PASSWORD=Segr3do da loja"});
    // The source is a plain function handed to the certificate code, not to a window, so it stays
    // in force until it is replaced at the end of this test.
    platform::devices::setCertificatePasswordSource(qel::nfceCertificatePassword);
    // Makes the component list the files on disk instead of the two names given in SetUp.
    componentes->readCertificateFiles = true;
    auto janela = abre();
    ASSERT_EQ(janela->cbbCertificado->ListCount(), 2);
    EXPECT_EQ(janela->cbbCertificado->List(0),
              "LOJA EXEMPLO LTDA:11222333000181 - válido de 05/03/2024 a 05/03/2025 - loja.pfx");
    EXPECT_EQ(janela->cbbCertificado->List(1), "FILIAL - válido de 05/03/2024 a 05/03/2025 - filial.p12");
    janela->cbbCertificado->setListIndex(0);
    janela->GeraArquivoIni("1");
    // The key receives the whole row as shown, dates and file name included, not just the holder's
    // name.
    EXPECT_EQ(platform::devices::readProfileString(nfce(), "NFCE", "NomeCertificado"), janela->cbbCertificado->List(0));
    EXPECT_EQ(platform::devices::readProfileString(nfce(), "NFCE", "PastaCertificados"), certificados.path());
    // Without it the protected file is named, and why it cannot be read.
    QFile::remove(em("qel.secrets"));
    // A second window is needed because the list is filled during the load; the rows of the first
    // one were read while the password was still available.
    auto outra = abre();
    EXPECT_EQ(outra->cbbCertificado->List(0), "loja.pfx - senha do certificado não informada ou incorreta");
    // Searches the messages shown and the settings file together, so the password may surface in
    // neither, even as part of a longer text.
    for (const QString &texto : boxes.texts() + le(nfce()))
        EXPECT_FALSE(texto.contains("Segr3do")) << texto.toStdString();
    platform::devices::setCertificatePasswordSource(nullptr);
}

// One failing property stops the reading and brings two boxes: the component's own words without
// an icon, then the advice naming the settings file with the information icon. UF is already in
// its label by then, while CNPJ stays empty.
TEST_F(Nfce, AFailedReadingShowsWhyAndWhereToLook)
{
    gravaNfce(kArquivoNfce);
    gravaLinhas({banco.path(), "1", "AtivaNfce       :S"});
    componentes->failingCalls << "NFCE.CNPJ";
    // Both answers are queued before the window opens, because the boxes come up during the load.
    boxes.answer(forms::vbOK, "Falha em NFCE.CNPJ");
    boxes.answer(forms::vbOK, "Abrir o Arquivo ");
    auto janela = abre();
    EXPECT_EQ(boxes.texts().back(), "Abrir o Arquivo " + em("NFCE/nfceConfig.ini") + "\re conferir as configurações");
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    EXPECT_EQ(boxes.boxes().front().icon, 0);
    // What was read before the failure stays.
    EXPECT_EQ(janela->lblDados[1]->Caption(), "SP");
    EXPECT_EQ(janela->lblDados[0]->Caption(), "");
}

TEST_F(Nfce, TickingNfceDuringTheRunWritesTheSevenKeysAndKeepsTheRest)
{
    gravaNfce(kArquivoNfce);
    // The company record differs from the file on purpose: after the tick the labels must show RJ
    // and 99888777000166, not the file's SP and 11222333000181. The state registration may be
    // null, since the NFC-e side does not ask for it.
    empresa("99888777000166", "RJ", nullptr);
    auto janela = abre();
    janela->chkServicoHP[17]->setValue(1);
    EXPECT_TRUE(janela->optModImpressora[15]->Value());
    EXPECT_EQ(janela->lblDados[0]->Caption(), "99888777000166");
    EXPECT_EQ(janela->lblDados[1]->Caption(), "RJ");
    EXPECT_EQ(janela->cbbCertificado->ListCount(), 2);
    janela->cbbCertificado->setListIndex(1);
    janela->txtCaminhoBackup[3]->setText("2");
    janela->txtCaminhoBackup[4]->setText("");
    // Option 14 is written as Ambiente=2 and optCortaPapel[11] as VersaoManual=5.0b, the reverse
    // of what the load does with these values.
    janela->optModImpressora[14]->setValue(true);
    janela->optCortaPapel[11]->setValue(true);
    janela->GeraArquivoIni("1");
    const QStringList esperado = {
        "[NFCE]",
        "NomeCertificado=OUTRA LOJA",
        "UF=RJ",
        "CNPJ=99888777000166",
        "Ambiente=2",
        "VersaoManual=5.0b",
        "Serie=3",
        "",
        "[DANFCE]",
        "IdTokenNFCe=2",
        "TokenNFCe=",
        "Logo=C:\\QEL\\logo.bmp",
        "",
        "[EMAIL]",
        "Servidor=smtp.exemplo",
    };
    EXPECT_EQ(le(nfce()), esperado);
    // With just the NFC-e switch ticked, the write must not create a SAT settings file.
    EXPECT_FALSE(QFile::exists(sat()));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// The NFC-e settings file takes the id token and the token from the window:
// a line break pasted into either never becomes a setting of its own; it is
// refused naming the field before any file is written. Written, the file
// holds the token and is readable by its user only.
TEST_F(Nfce, ATokenWithALineBreakIsRefusedAndTheFileIsTheUsersOnly)
{
    gravaNfce(kArquivoNfce);
    // Opens the file to other accounts beforehand, so the permission check at the end proves that
    // the write tightens an existing file.
    QFile::setPermissions(nfce(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    empresa("99888777000166", "RJ", nullptr);
    // The text in palavras both picks the box to answer and is the expected start of the message.
    // The cases cover a CR LF pair, a lone LF, and half of a surrogate pair, which is no character
    // on its own.
    const struct {
        int caixa;
        QString texto;
        QString palavras;
    } casos[] = {
        {3, "000002\r\nTokenNFCe=OUTRO",
         "id Token: o texto tem uma quebra de linha, e cada valor do nfceConfig.ini "
         "ocupa uma linha só. Digite-o numa linha para gravar o nfceConfig.ini."},
        {4, "ABC\nCNPJ=1", "Token Nfce: o texto tem uma quebra de linha"},
        {4, QString("ABC") + QChar(0xD800), "Token Nfce: o texto tem o caractere "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        auto janela = abre();
        janela->chkServicoHP[17]->setValue(1);
        // Taken after the tick, so the later comparison covers just what the refused write might
        // have changed.
        const QByteArray ini = bytes();
        janela->txtCaminhoBackup[c.caixa]->setText(c.texto);
        // Boxes pile up over the cases; remembering the count lets mid() pick out the ones this
        // write showed.
        const int vistas = int(boxes.texts().size());
        boxes.answer(forms::vbOK, c.palavras);
        EXPECT_FALSE(janela->GeraArquivoIni(""));
        const QStringList ditas = boxes.texts().mid(vistas);
        ASSERT_EQ(ditas.size(), 1) << ditas.join('|').toStdString();
        EXPECT_TRUE(ditas.at(0).startsWith(c.palavras)) << ditas.at(0).toStdString();
        EXPECT_EQ(le(nfce()), kArquivoNfce);
        EXPECT_EQ(bytes(), ini);
        boxes.answer(forms::vbOK, c.palavras);
        // Calls the writer directly, without GeraArquivoIni in front, to show that it makes the
        // check itself.
        janela->GravaConfigNfce();
        EXPECT_EQ(le(nfce()), kArquivoNfce);
    }
    auto janela = abre();
    janela->chkServicoHP[17]->setValue(1);
    janela->txtCaminhoBackup[4]->setText("NOVO");
    ASSERT_TRUE(janela->GeraArquivoIni("1"));
    EXPECT_TRUE(le(nfce()).contains("TokenNFCe=NOVO"));
    // Qt also reports the rights of the current user in the User bits, which would repeat the
    // owner's. They are masked off so that the rest must be exactly owner read and write.
    EXPECT_EQ(QFileInfo(nfce()).permissions() &
                  ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(Nfce, KeysMissingFromTheFileAreAddedAndEmptyLabelsGiveEmptyValues)
{
    gravaNfce({"[OUTRA]", "X=1"});
    gravaLinhas({banco.path(), "1", "AtivaNfce       :S"});
    auto janela = abre();
    janela->lblDados[0]->setCaption("");
    janela->lblDados[1]->setCaption("");
    janela->GeraArquivoIni("1");
    EXPECT_EQ(le(nfce()), (QStringList{"[OUTRA]", "X=1", "[NFCE]", "NomeCertificado=", "UF=", "CNPJ=", "Ambiente=2",
                                       "VersaoManual=6.0", "[DANFCE]", "IdTokenNFCe=", "TokenNFCe="}));
}

// When both switches are on, the SAT side wins and the NFC-e file stays as it was. UF is changed
// to MG first, so an unwanted NFC-e write would show up in the comparison.
TEST_F(Nfce, WithBothSwitchesOnlyTheSatFileIsRewritten)
{
    gravaNfce(kArquivoNfce);
    gravaSat({"CnpjContribuinte=1", "NomeDllSat=SAT.DLL"});
    gravaLinhas({banco.path(), "1", "AtivaNfce       :S", "ModeloSAT       :S"});
    auto janela = abre();
    janela->lblDados[1]->setCaption("MG");
    janela->cnpjContri->setText("2");
    janela->GeraArquivoIni("1");
    EXPECT_EQ(le(nfce()), kArquivoNfce);
    EXPECT_EQ(le(sat()), (QStringList{"CnpjContribuinte=2", "NomeDllSat=SAT.DLL"}));
}

TEST_F(Nfce, TheIbgeButtonSendsTheUserToTheBackOfficeEachTime)
{
    QTemporaryDir configuracoes;
    // Sends the settings saved by the button to a temporary folder instead of the user's own.
    // QSettings applies the path just to objects created later, so this comes before the window.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configuracoes.path());
    auto janela = abre();
    // Two rounds show that having been through the button once neither silences the message nor
    // keeps the program from being started again.
    for (int vez = 0; vez < 2; ++vez) {
        boxes.answer(forms::vbOK, "Abrir o Retaguarda RAZAZI em:");
        janela->cmdImprimir[4]->click();
    }
    EXPECT_EQ(boxes.texts().front(),
              "Abrir o Retaguarda RAZAZI em:\rAdministração\rIdentifcação do Cliente\rAba Configurar Nfe/Nfce");
    EXPECT_EQ(boxes.boxes().front().icon, 0);
    EXPECT_EQ(os::GetSetting("ostrelvin", "Registro", "ParamNfce"), "S");
    int iniciados = 0;
    // Picks out the back-office command by its full text, so other commands recorded during the
    // test do not disturb the count.
    for (const auto &c : servicos->commands)
        if (c.commandLine == "cmd /c C:\\QEL\\RAZAZI.EXE") {
            ++iniciados;
            EXPECT_EQ(c.style, os::WindowStyle::Minimized);
            EXPECT_FALSE(c.waited);
        }
    EXPECT_EQ(iniciados, 2);
}
