/*
 * Checks what closing the main window does before the program ends: it closes the device ports,
 * removes the network printer, offers a backup when a folder is set, and closes the database
 * connection. Each test writes qel.ini, starts the window and closes it through fecha, which also
 * checks that the end came exactly once. Then the recorded calls, commands and boxes are compared.
 */
#include "InicioTeste.h"

#include "main/admin/FrmBackup.h"
#include "main/shell/FrmMDI.h"
#include "platform/vb/App.h"

#include <QFile>

using namespace platform;
using namespace shell_teste;

namespace {

class Saida : public Inicio {
protected:
    void SetUp() override
    {
        Inicio::SetUp();
        executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')");
        entraComo("ADM", "vornik");
    }
    // Closes the main window; every way out ends the program.
    void fecha(FrmMDI &mdi)
    {
        // Must exist before Unload, since it counts the ends; the end itself reaches the test as
        // an exception.
        forms::ExpectEnd fim;
        EXPECT_THROW(mdi.Unload(), vb::EndCalled);
        EXPECT_EQ(fim.calls, 1);
    }
    // Keeps the order of calls across libraries, hence the library name in front. MSComm calls are
    // left out, so an empty list speaks for the other libraries only.
    QStringList chamadas()
    {
        QStringList feitas;
        for (const auto &c : dispositivos->calls)
            if (c.library != "MSComm")
                feitas << (c.library + " " + c.function + " " + c.arguments.join(' ')).trimmed();
        return feitas;
    }
};

const QString kPergunta = QStringLiteral("Executar cópia de Segurança na Pasta c:\\DORUzodoz antes de sair? ");

} // namespace

TEST_F(Saida, ClosesThePortsTheNetworkPrinterAndTheConnection)
{
    escreveIni({"ParImprBematech28:S", "MarcaLeitorBarra :1", "LeitorPorta      :3", "NetSend         :S",
                "CaminhoNetSend  :\\\\balcao\\termica"});
    FrmMDI &mdi = inicia();
    // The start makes calls of its own; both logs are emptied so that only those of the closing
    // are compared.
    dispositivos->calls.clear();
    servicos->commands.clear();
    fecha(mdi);
    EXPECT_EQ(chamadas(),
              (QStringList{"MP2032 FechaPorta", "ScSweda SW_HabilitaScanner 0", "ScSweda SW_FechaPortaScanner"}));
    ASSERT_EQ(servicos->commands.size(), 1u);
    EXPECT_EQ(servicos->commands.at(0).commandLine, "net use lpt1 /delete ");
    EXPECT_FALSE(gConexao.isOpen());
    // Without a backup folder no question is asked.
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(Saida, ASerialReaderIsNotClosedHere)
{
    escreveIni({"MarcaLeitorBarra :2", "LeitorPorta      :3", "ParLeitorBaud   :9600", "ParLeitorParid  :N",
                "ParLeitorDataBit:8", "ParLeitorStopBit:1"});
    FrmMDI &mdi = inicia();
    dispositivos->calls.clear();
    fecha(mdi);
    EXPECT_TRUE(chamadas().isEmpty());
    EXPECT_TRUE(servicos->commands.empty());
}

TEST_F(Saida, ABackupFolderMakesTheQuestionAppear)
{
    escreveIni({"CaminhoBackup:/srv/copias"});
    FrmMDI &mdi = inicia();
    boxes.answer(forms::vbNo, kPergunta);
    fecha(mdi);
    EXPECT_EQ(boxes.boxes().back().title, "RAZAZI");
    EXPECT_EQ(boxes.boxes().back().buttons, forms::vbYesNo);
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    EXPECT_FALSE(gConexao.isOpen());
}

TEST_F(Saida, YesRunsTheBackupWindowBeforeTheEnd)
{
    escreveIni({"CaminhoBackup:/srv/copias"});
    FrmMDI &mdi = inicia();
    QString saida;
    boxes.onModal<FrmBackup>([&](FrmBackup *backup) {
        // Read while the window is up: Saida must already be "S" when the backup window is shown
        // on the way out.
        saida = backup->Saida;
        return 1;
    });
    boxes.answer(forms::vbYes, kPergunta);
    // The backup folder does not exist: the backup is not made and says why.
    boxes.answer(forms::vbOK, "O Backup não foi feito: a pasta de Backup \"/srv/copias\" não existe.");
    fecha(mdi);
    EXPECT_EQ(saida, "S");
}

TEST_F(Saida, WithoutQelIniTheProgramEndsWithTheConnectionOpen)
{
    escreveIni();
    FrmMDI &mdi = inicia();
    // Removed only after the start, so the closing alone meets the missing file. It still ends the
    // program, but without reaching the step that closes the connection.
    QFile::remove(QDir(pasta()).filePath("qel.ini"));
    boxes.answer(forms::vbOK, "Arquivo qel.INI não encontrado ");
    fecha(mdi);
    EXPECT_TRUE(gConexao.isOpen());
}
