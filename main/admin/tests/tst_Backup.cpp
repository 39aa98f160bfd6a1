// The backup screen on leaving: the backup named by the clock, written by the
// shipped script with Firebird's gbak and restored into an equal database
// (embedded and through the test server), the 15-file rule, the cloud copy,
// copy, delete and new folder, a failed backup's message, and "Criar Novo
// Backup" run twice.
#include "AdminTeste.h"

#include "database/DeliveredDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/admin/FrmBackup.h"
#include "platform/build/BuildPaths.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testing/FakeVolumes.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>

using namespace platform;
using namespace admin_teste;

namespace {

// Drives the backup screen over a private copy of the database, with the clock and the started
// commands taken over by simulated services. A test writes qel.ini, opens the screen through
// abre() and compares the recorded command, the files on disk, the list and the message boxes.
// Opening already makes a backup, so the ini, a changed onStart and the expected box answers must
// be in place before abre(). Some tests run the real script and restore its result; others put a
// lambda in its place that only creates the destination file.
const QString kProblema = QStringLiteral("Houve algum problema no Backup, entra em contato com o Suporte ");
// The name that the clock set in SetUp, 2024-03-05 18:07:42, must give. Every field is zero-padded
// and runs from year to second, so sorting such names as text also sorts them by age.
const QString kNome = QStringLiteral("VendasBak-2024-03-05--18-07-42");

// A file's permission bits.
int modo(const QString &arquivo)
{
    // The mask drops the file type: a regular file's 0100600 becomes 0600. A failed stat gives -1,
    // which no permission value can equal, so a missing file fails the comparison.
    struct stat st {};
    return ::stat(QFile::encodeName(arquivo).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Adds a program folder, a backup folder and the simulated services to the base fixture, whose
// dir, path and boxes the tests use directly.
class Backup : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        programa = dir.filePath("prog");
        copias = dir.filePath("copias");
        QDir().mkpath(programa);
        QDir().mkpath(copias);
        vb::App::setPath(programa);
        // The App path points to this folder, so the script has to lie here for the started
        // command to find it.
        QFile::copy(platform::build::sourceDir() + QStringLiteral("/main/admin/QELBackp.sh"), programa + "/QELBackp.sh");
        // Kept as a pointer so that a test can move the clock, replace onStart and read the
        // commands recorded.
        sim = &os::useSimulatedServices();
        // Fixes the time that kNome spells out; with the running clock the expected file name
        // would change every second.
        sim->current = QDateTime(QDate(2024, 3, 5), QTime(18, 7, 42));
        // The batch file runs for real: this computer's script and gbak.
        sim->onStart = [](const os::StartedCommand &c) {
            // execute() waits for the process to end, so the backup file is complete, or known to
            // be missing, when the start returns.
            QProcess::execute(c.translation.program, c.translation.arguments);
        };
    }
    void TearDown() override
    {
        // Comes before the base's clean-up and keeps the fixed clock and the onStart hook from
        // reaching a later test.
        os::useRealServices();
        FormTest::TearDown();
    }
    // Writes the database folder on the first line, the till number on the second and then the
    // given lines. The folder stands without a file name; the commands checked below show
    // "/VENDAS.FDB" added to it.
    void escreveIni(const QString &banco, const QStringList &linhas)
    {
        // WriteOnly empties an existing file, so a second call replaces the ini. A failing ASSERT
        // leaves only this helper, not the test that called it.
        QFile f(programa + "/qel.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Lines end in CR LF and the text goes out in code page 1252, so the accent in a folder
        // such as "Cópias,2024;loja" takes one byte, not the two of UTF-8.
        f.write(vb::toCp1252(banco + "\r\nCaixa:1\r\n" + linhas.join("\r\n") + "\r\n"));
    }
    void iniPadrao(const QStringList &mais = {})
    {
        // Extra lines follow CaminhoBackup, which is how the cloud test adds its CaminhoGoogle.
        escreveIni(QFileInfo(path).absolutePath(), QStringList{"CaminhoBackup:" + copias} + mais);
    }
    FrmBackup &abre()
    {
        auto &b = forms::Default<FrmBackup>();
        // Set before Show(), so that the value is already there while the screen loads and makes
        // its first backup.
        b.Saida = "S";
        b.Show();
        // Runs the posted work before returning, so a test can check commands, files and boxes
        // straight after abre().
        forms::processPosted();
        return b;
    }
    QStringList arquivos(const QString &pasta)
    {
        // Lists plain files only, without folders or hidden files. Capitals sort before small
        // letters, an order the expected lists rely on; a missing folder gives an empty list.
        return QDir(pasta).entryList(QDir::Files, QDir::Name);
    }
    // Returns the names in the order the screen shows them, or just the ticked ones when
    // soMarcados is true.
    QStringList itens(FrmBackup &b, bool soMarcados = false)
    {
        QStringList l;
        for (int i = 0; i < b.lstArquivos->ListCount(); ++i)
            if (!soMarcados || b.lstArquivos->Selected(i))
                l << b.lstArquivos->List(i);
        return l;
    }
    // One byte is enough here, since the tests using these files look at their names and not at
    // their content.
    void cria(const QString &nome)
    {
        QFile f(copias + "/" + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Every user table with its row count.
    static QStringList conteudo(data::Connection &cn)
    {
        QStringList l;
        // System flag 0 leaves out Firebird's own tables, and a null view_blr leaves out views.
        // Trim removes the padding of the name column, and the fixed order lets two databases be
        // compared entry by entry.
        data::Recordset t(cn, "Select Trim(rdb$relation_name) From rdb$relations Where rdb$system_flag = 0 "
                              "And rdb$view_blr Is Null Order By 1");
        for (; !t.EOF_(); t.MoveNext()) {
            // The quotes take the name exactly as stored, so a table with small letters or a
            // reserved word as its name is counted too. An entry reads like NAME=3.
            data::Recordset n(cn, "Select Count(*) From \"" + t.value(0).text() + "\"");
            l << t.value(0).text() + "=" + n.value(0).text();
        }
        return l;
    }
    // Restores a backup with gbak and compares it with the database.
    void confereRestauracao(const QString &arquivo, const QString &original)
    {
        // gbak -c creates a database and refuses a file that exists, so this helper can run only
        // once in a test's dir.
        const QString restaurado = dir.filePath("restaurado.fdb");
        QProcess gbak;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // gbak reads user and password from these two variables, so neither has to stand on its
        // command line.
        env.insert("ISC_USER", "SYSDBA");
        env.insert("ISC_PASSWORD", qEnvironmentVariable("QEL_DB_PASSWORD", "quilbront"));
        gbak.setProcessEnvironment(env);
        gbak.start("gbak", {"-c", arquivo, restaurado});
        // False after two minutes, and also when gbak could not be started at all, as when it is
        // not installed.
        ASSERT_TRUE(gbak.waitForFinished(120000));
        ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAllStandardError().toStdString();
        data::Connection a, b;
        a.Open(database::connectionTextFor(original));
        b.Open(database::connectionTextFor(restaurado));
        const QStringList antes = conteudo(a);
        // Two empty lists would compare equal; asking for more than 100 tables shows that the
        // original was really read.
        EXPECT_GT(antes.size(), 100);
        EXPECT_EQ(conteudo(b), antes);
        // Row counts say nothing about the values, so one text is read back as well. The calling
        // test must have inserted this CliDono row before the backup ran.
        EXPECT_EQ(data::Recordset(b, "Select Cliente From CliDono").value(0).text(), "Loja do Backup");
    }

    // Both lie inside the fixture's dir: programa serves as the program folder, copias as the
    // folder named in qel.ini.
    QString programa, copias;
    os::SimulatedServices *sim = nullptr;
};

} // namespace

TEST_F(Backup, LeavingBacksUpIntoAFileNamedByTheClockThatRestoresEqual)
{
    executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja do Backup')");
    iniPadrao();
    auto &b = abre();
    EXPECT_EQ(b.Caption(), "Backup do Banco de Dados - Cópia de Segurança");
    // The screen closes the program's connection before the backup; when the backup is refused
    // beforehand, as in the folder test below, the connection stays open.
    EXPECT_FALSE(gConexao.isOpen());
    ASSERT_EQ(sim->commands.size(), 1u);
    // The recorded arguments keep the backslash before the file name. The translated ones, which
    // onStart runs, lead to copias/kNome on this system, as the next check shows.
    EXPECT_EQ(sim->commands[0].arguments,
              (QStringList{QFileInfo(path).absolutePath() + "/VENDAS.FDB", copias + "\\" + kNome}));
    EXPECT_EQ(arquivos(copias), QStringList{kNome});
    // Of the files listed, the new backup is the one already ticked, ready to be copied.
    EXPECT_EQ(itens(b, true), QStringList{kNome});
    EXPECT_EQ(b.lblLocalBackup->Caption(), copias);
    EXPECT_FALSE(b.lblGoogleDrive->Visible());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // Readable by the programs' user only.
    EXPECT_EQ(modo(copias + "/" + kNome), 0600);
    confereRestauracao(copias + "/" + kNome, path);
}

// Without a backup folder in qel.ini the copy goes to the folder "Backup" of
// the program folder, made when missing, and the screen shows it there.
TEST_F(Backup, WithoutAFolderSetTheCopyGoesToTheProgramFoldersBackup)
{
    executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja do Backup')");
    // An empty list of lines leaves CaminhoBackup out of the ini altogether.
    escreveIni(QFileInfo(path).absolutePath(), {});
    auto &b = abre();
    // The command and the label show this form with the backslash, while the folder on disk is
    // programa/Backup.
    const QString pasta = programa + "\\Backup";
    ASSERT_EQ(sim->commands.size(), 1u);
    EXPECT_EQ(sim->commands[0].arguments,
              (QStringList{QFileInfo(path).absolutePath() + "/VENDAS.FDB", pasta + "\\" + kNome}));
    EXPECT_EQ(arquivos(programa + "/Backup"), QStringList{kNome});
    EXPECT_EQ(itens(b, true), QStringList{kNome});
    EXPECT_EQ(b.lblLocalBackup->Caption(), pasta);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    confereRestauracao(programa + "/Backup/" + kNome, path);
}

// The backup folder and the database folder go to the batch file whole,
// whatever their names hold: blanks, commas, semicolons, quotes. Each backup
// is the database's (restored equal), in the folder named, and nothing is
// written beside it.
struct Pastas {
    // Folder names in UTF-8, each created below one common folder: copias takes the backup, dados
    // holds the database.
    const char *copias, *dados;
};

class PastaDeQualquerNome : public Backup, public ::testing::WithParamInterface<Pastas> {};

TEST_P(PastaDeQualquerNome, GetsItsBackup)
{
    executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja do Backup')");
    // Closed before the file is copied, so that the inserted row is in it and nothing writes to it
    // meanwhile.
    gConexao.Close();
    const QString base = dir.filePath("pastas");
    const QString pasta = base + "/" + QString::fromUtf8(GetParam().copias);
    const QString dados = base + "/" + QString::fromUtf8(GetParam().dados);
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(QDir().mkpath(dados));
    ASSERT_TRUE(QFile::copy(path, dados + "/VENDAS.FDB"));
    escreveIni(dados, {"CaminhoBackup:" + pasta});
    auto &b = abre();
    ASSERT_EQ(sim->commands.size(), 1u);
    EXPECT_EQ(sim->commands.back().arguments, (QStringList{dados + "/VENDAS.FDB", pasta + "\\" + kNome}));
    EXPECT_EQ(arquivos(pasta), QStringList{kNome});
    // A path cut at a special character would leave a file here: "Meus Backups" split at the blank
    // would write to "Meus". Hidden files count too.
    EXPECT_EQ(QDir(base).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(b.lblLocalBackup->Caption(), pasta);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    confereRestauracao(pasta + "/" + kNome, dados + "/VENDAS.FDB");
}

// The four pairs try a blank; an accent with comma and semicolon; double and single quotes; and
// leading and doubled blanks with a data folder whose name begins with a hyphen.
INSTANTIATE_TEST_SUITE_P(Backup, PastaDeQualquerNome,
                         ::testing::Values(Pastas{"Meus Backups", "Meus Dados"},
                                           Pastas{"Cópias,2024;loja", "Dados,1;caixa 2"},
                                           Pastas{"O \"Backup\" 'da' Loja", "Dados \"x\" 'y'"},
                                           Pastas{"  dois  brancos", "-dados"}));

TEST_F(Backup, CriarNovoBackupRunsAgainAndAgain)
{
    iniPadrao();
    auto &b = abre();
    // Counts the requests to end the program. Making a new backup must raise none, so the count
    // stays 0.
    forms::ExpectEnd fim;
    // File names are exact to the second, so the clock has to move for a new name: 18:07:42
    // becomes 18:08:42, then 18:09:42. Without this the second backup would get the first one's
    // name.
    sim->current = sim->current.addSecs(60);
    forms::click(b.cmdCompactar);
    sim->current = sim->current.addSecs(60);
    forms::click(b.cmdCompactar);
    EXPECT_EQ(fim.calls, 0);
    EXPECT_EQ(arquivos(copias), (QStringList{kNome, "VendasBak-2024-03-05--18-08-42", "VendasBak-2024-03-05--18-09-42"}));
    EXPECT_TRUE(b.cmdCompactar->Enabled());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(Backup, TwentyBackupsComeDownToTheFifteenNewest)
{
    iniPadrao();
    // Twenty old backups dated 01 to 20 January 2023; the two-digit padding keeps text order and
    // date order the same.
    for (int i = 0; i < 20; ++i)
        cria(QString("VendasBak-2023-01-%1--10-00-00").arg(i + 1, 2, 10, QChar('0')));
    // The small-letter prefix and the other name below do not count as backups: the screen neither
    // lists nor deletes them.
    cria("vendasbak-minusculo");
    cria("Outro.txt");
    // The script's stand-in: the file at the path given.
    sim->onStart = [](const os::StartedCommand &c) {
        // Argument 2 of the translated command is the destination file; an empty file there passes
        // for a finished backup.
        QFile f(c.translation.arguments.at(2));
        f.open(QIODevice::WriteOnly);
    };
    auto &b = abre();
    QStringList esperado;
    // With the new backup there are 21, and 15 stay: the new one and 14 old ones. Index 6 is day
    // 07 and index 19 is day 20, so days 01 to 06 are deleted.
    for (int i = 6; i < 20; ++i)
        esperado << QString("VendasBak-2023-01-%1--10-00-00").arg(i + 1, 2, 10, QChar('0'));
    esperado << kNome;
    EXPECT_EQ(itens(b), esperado);
    EXPECT_EQ(itens(b, true), QStringList{kNome});
    // The disk holds two files more than the list: "Outro.txt" sorts before the capital V, the
    // small-letter name after it.
    EXPECT_EQ(arquivos(copias), QStringList{"Outro.txt"} + esperado + QStringList{"vendasbak-minusculo"});
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(Backup, TheCloudCopyGoesIntoItsSubfolder)
{
    const QString nuvem = dir.filePath("nuvem");
    // The test does not create the folder nuvem; the screen has to make it together with the
    // subfolder.
    iniPadrao({"CaminhoGoogle:" + nuvem});
    // Queued before abre(), because the box comes up while the screen is still opening.
    boxes.answer(forms::vbOK, "Copia finalizada na Nuvem ( Google Drive )");
    auto &b = abre();
    EXPECT_TRUE(b.lblGoogleDrive->Visible());
    EXPECT_EQ(arquivos(nuvem + "/DORUZODOZ"), QStringList{kNome});
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    EXPECT_TRUE(b.isLoaded());
}

TEST_F(Backup, AFailedBackupLeavesNoFileAndSaysSo)
{
    // gbak cannot open the database: the script leaves nothing behind.
    escreveIni(dir.filePath("nao-existe"), {"CaminhoBackup:" + copias});
    // The ini names a folder that does not exist, so the script runs and fails; the screen must
    // notice that no backup came of it.
    boxes.answer(forms::vbOK, kProblema);
    auto &b = abre();
    EXPECT_TRUE(arquivos(copias).isEmpty());
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    EXPECT_EQ(b.lstArquivos->ListCount(), 0);
    // The button says so too, and the screen stays.
    forms::ExpectEnd fim;
    // Queued a second time, since the click makes the screen try again and report again.
    boxes.answer(forms::vbOK, kProblema);
    forms::click(b.cmdCompactar);
    EXPECT_EQ(fim.calls, 0);
    EXPECT_TRUE(arquivos(copias).isEmpty());
}

// A backup folder that cannot take the file is told by its name and why,
// before anything runs; once mended, the same button backs up.
TEST_F(Backup, AFolderThatCannotTakeTheBackupIsNamedWithWhy)
{
    iniPadrao();
    sim->onStart = [](const os::StartedCommand &c) {
        QFile f(c.translation.arguments.at(2));
        f.open(QIODevice::WriteOnly);
    };
    // The ini still names the folder, which is now gone.
    QDir(copias).removeRecursively();
    boxes.answer(forms::vbOK, "O Backup não foi feito: a pasta de Backup \"" + copias +
                                  "\" não existe. Crie a pasta, ou corrija o CaminhoBackup do qel.ini no OSTRELVIN.");
    auto &b = abre();
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
    // The check stops before any command is started and before the connection is closed, so a
    // refused backup leaves the program as it was.
    EXPECT_TRUE(sim->commands.empty());
    EXPECT_TRUE(gConexao.isOpen());

    forms::ExpectEnd fim;
    {
        // The inner block closes the file before the click; a plain file now stands under the
        // folder's name.
        QFile arquivo(copias);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    boxes.answer(forms::vbOK, "O Backup não foi feito: \"" + copias +
                                  "\" é um arquivo, não uma pasta. Escolha uma pasta: corrija o CaminhoBackup");
    forms::click(b.cmdCompactar);
    EXPECT_TRUE(sim->commands.empty());

    // A folder the program's user cannot write to: its permissions, or, for
    // root, whom permissions do not stop, a folder made immutable.
    ASSERT_TRUE(QFile::remove(copias));
    // Possible only after the file of the same name has been removed.
    ASSERT_TRUE(QDir().mkpath(copias));
    bool bloqueada = false;
    if (::geteuid() != 0)
        bloqueada = QFile::setPermissions(copias, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    else
        bloqueada = QProcess::execute("chattr", {"+i", copias}) == 0;
    // Where chattr is missing or the file system refuses the flag, bloqueada stays false and only
    // this part is left out.
    if (bloqueada) {
        boxes.answer(forms::vbOK, "O Backup não foi feito: sem permissão para gravar na pasta de Backup \"" + copias +
                                      "\" (ou o disco é somente leitura). Dê ao usuário do programa o direito de "
                                      "gravar nela, ou corrija o CaminhoBackup do qel.ini no OSTRELVIN.");
        forms::click(b.cmdCompactar);
        EXPECT_TRUE(sim->commands.empty());
        // The block must be lifted again, or the backup below could not be written and the
        // temporary folder not be removed.
        if (::geteuid() != 0)
            QFile::setPermissions(copias, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        else
            QProcess::execute("chattr", {"-i", copias});
    }
    forms::click(b.cmdCompactar);
    // The first command of the whole test: none of the refused attempts had started one.
    EXPECT_EQ(sim->commands.size(), 1u);
    EXPECT_EQ(arquivos(copias), QStringList{kNome});
    EXPECT_EQ(fim.calls, 0);
    // One box each for the missing folder and the plain file, and a third only where the folder
    // could be blocked.
    EXPECT_EQ(boxes.texts().size(), bloqueada ? 3 : 2) << boxes.texts().join('\n').toStdString();
    // Skips at the very end, so every check above has already run and counts.
    if (!bloqueada)
        GTEST_SKIP() << "the folder could not be made unwritable here (chattr)";
}

TEST_F(Backup, CopyDeleteAndNewFolder)
{
    iniPadrao();
    sim->onStart = [](const os::StartedCommand &c) {
        QFile f(c.translation.arguments.at(2));
        f.open(QIODevice::WriteOnly);
    };
    // With the backup made on opening there are three files, the two old ones at positions 0 and 1
    // and the new one at 2.
    cria("VendasBak-2023-01-01--10-00-00");
    cria("VendasBak-2023-01-02--10-00-00");
    auto &b = abre();
    const QString destino = dir.filePath("destino");
    QDir().mkpath(destino);
    // Dir1 holds the destination folder: new folders are made inside it and copies go into it.
    b.Dir1->setPath(destino);

    // New folder inside the chosen one; the list moves into it.
    b.txtNovoArquivo->setText("Arquivo2024");
    forms::click(b.cmdNovaPasta);
    EXPECT_TRUE(QFileInfo(destino + "/Arquivo2024").isDir());
    EXPECT_EQ(b.Dir1->Path(), destino + "/Arquivo2024");
    EXPECT_EQ(b.txtNovoArquivo->Text(), "");

    // Delete two ticked files after the question.
    for (int i = 0; i < b.lstArquivos->ListCount(); ++i)
        b.lstArquivos->setSelected(i, i < 2);
    boxes.answer(forms::vbYes, "Deseja Excluir os Arquivos Marcado");
    forms::click(b.cmdExcluirArq);
    EXPECT_EQ(arquivos(copias), QStringList{kNome});
    EXPECT_EQ(itens(b), QStringList{kNome});

    // Nothing ticked: not copied, the screen stays.
    forms::ExpectEnd fim;
    boxes.answer(forms::vbOK, "Copia não foi concluída");
    // The last file was unticked before the deletion, so nothing is selected and no copy can
    // start.
    forms::click(b.cmdCopiar);
    EXPECT_EQ(fim.calls, 0);
    // A destination that cannot take the file: said with its name, the screen stays.
    b.lstArquivos->setSelected(0, true);
    QFile bloqueio(destino + "/Arquivo2024/" + kNome);
    // The QFile only supplies the path; a folder is made under the file's name.
    QDir().mkpath(bloqueio.fileName()); // a folder of that name cannot be replaced by the file
    boxes.answer(forms::vbOK, "Erro ao copiar o arquivo " + copias + "\\" + kNome);
    forms::click(b.cmdCopiar);
    EXPECT_EQ(fim.calls, 0);
    // The waiting label has to go away after a failure as well, since the screen stays in use.
    EXPECT_FALSE(b.lblAguarde->Visible());
    // One file ticked: copied, and the program ends.
    b.Dir1->setPath(destino);
    boxes.answer(forms::vbOK, "Copia finalizada");
    forms::click(b.cmdCopiar);
    // The folder Arquivo2024 also lies here but is not counted, since only files are listed.
    EXPECT_EQ(arquivos(destino), QStringList{kNome});
    EXPECT_EQ(modo(destino + "/" + kNome), 0600);
    EXPECT_EQ(b.Trm->Value(), 100);
    // Only the successful copy ends the program; the two failed tries above left the count at 0.
    EXPECT_EQ(fim.calls, 1);
}

TEST_F(Backup, TheBackupThroughTheTestServerRestoresEqual)
{
    executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja do Backup')");
    // Lets go of the database file before the server takes it over.
    gConexao.Close();
    database::testing::PrivateServer servidor(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(servidor.start(saida)) << saida.toStdString();
    // Turns the local folder into the server's form of it, so qel.ini and the command carry a
    // server location in place of a plain path.
    const QString local = servidor.location(QFileInfo(path).absolutePath());
    escreveIni(local, {"CaminhoBackup:" + copias});
    abre();
    EXPECT_EQ(sim->commands.at(0).arguments, (QStringList{local + "/VENDAS.FDB", copias + "\\" + kNome}));
    EXPECT_EQ(arquivos(copias), QStringList{kNome});
    EXPECT_EQ(modo(copias + "/" + kNome), 0600);
    // Stopped first, because the comparison opens the original file by its local path again.
    servidor.stop();
    confereRestauracao(copias + "/" + kNome, path);
}

TEST_F(Backup, AtualizarDiscoFindsAStickPutInAndTheFolderListMovesToIt)
{
    using platform::forms::testing::FakeVolume;
    const QString pen = dir.filePath("media/PENDRIVE");
    // The folder really exists; only the table of mounted volumes is made up, so Dir1 can open the
    // path.
    QDir().mkpath(pen + "/copias");
    platform::forms::testing::FakeVolumes volumes(dir.filePath("mounts"));
    // The second entry is a tmpfs without a device. The drive list must leave it out, which is why
    // just one drive is expected below.
    volumes.write({{"/"}, {dir.filePath("prog"), "tmpfs", "rw", FakeVolume::NoDevice}});
    iniPadrao();
    sim->onStart = [](const os::StartedCommand &c) {
        QFile f(c.translation.arguments.at(2));
        f.open(QIODevice::WriteOnly);
    };
    auto &b = abre();
    ASSERT_EQ(b.Drive1->ListCount(), 1);
    EXPECT_EQ(b.Drive1->Drive(), "/");

    // The stick appears in the table, but the list changes only when the button reads it again; it
    // then comes before "/".
    volumes.write({{"/"}, {pen, "vfat", "rw", FakeVolume::OnUsb}});
    forms::click(b.cmdAtualizar);
    ASSERT_EQ(b.Drive1->ListCount(), 2);
    EXPECT_EQ(b.Drive1->List(0), pen);
    b.Drive1->setCurrentIndex(0);
    EXPECT_EQ(b.Dir1->Path(), pen);

    // The stick taken out: back on the current folder's drive.
    volumes.write({{"/"}});
    // The chosen drive no longer exists, so the list falls back to "/" and the folder list follows
    // it.
    forms::click(b.cmdAtualizar);
    EXPECT_EQ(b.Drive1->ListCount(), 1);
    EXPECT_EQ(b.Dir1->Path(), "/");
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}
