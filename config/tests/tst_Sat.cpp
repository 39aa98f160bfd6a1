// The SAT tab: the settings file read into the window and rewritten from it,
// the SAT component's set-up and queries, the owner company's tax data from
// the real database, the AC-key lookup and the SAT on another computer.
#include "Fiscal.h"
#include "platform/forms/Printer.h"
#include "platform/forms/Screen.h"
#include "platform/vb/ComputerMap.h"

using namespace platform;

namespace {

using Chamadas = std::vector<devices::ComponentCall>;

// The tests replace entries 1, 2 and 4 by position, so the order of these lines matters. The
// activation key carries a leading "xx" to show that the line is found although it does not begin
// with the key's name; Modelo and Caminho must survive a rewrite.
const QStringList kArquivoSat = {
    "[Geral]",
    "CnpjContribuinte=11222333000181",
    "NomeDllSat=BemaSAT.dll",
    "Modelo=2",
    "xxCodigoAtivacao=segredo",
    "",
    "[Impressao]",
    "Caminho=C:\\QEL\\SAT",
};

// Adds the two things the SAT tests share: ticking the SAT switch, and the list of component calls
// expected whenever the component is set up on the SAT folder.
class Sat : public Fiscal {
protected:
    // Ticks "Trabalha com SAT" as a user does, answering what it asks.
    void marcaSat(frmConfiguraINI &janela) { janela.chkServicoHP[16]->setValue(1); }
    // The component set up on the folder of the settings file.
    Chamadas montagemNaPastaSat() const
    {
        // The tests compare this list with the recorded calls as a whole, so the order of the
        // calls counts as well as their values. A new set-up step in the window needs its entry
        // here at the same place.
        return {
            {"SAT", "create", {}},
            {"SATCompanion", "create", {}},
            {"SAT", "setSettingsFile", {sat()}},
            {"SAT", "setTemplatesFolder", {em("SAT/Templates/")}},
            {"SAT", "setLogFolder", {em("SAT/Log/")}},
            {"SAT", "setLogFolder2", {em("SAT/Log/")}},
            {"SAT", "setSchemasFolder", {em("SAT/Esquemas/")}},
            {"SAT", "setBackupFolder", {em("SAT/SatTempRobo/CopiaSeguranca/")}},
            {"SAT", "setPrintTemplate", {em("SAT/Templates/Impressao/retrato.rtm")}},
        };
    }
};

} // namespace

TEST_F(Sat, TheLoadReadsTheThreeValuesOfTheSettingsFile)
{
    gravaSat(kArquivoSat);
    auto janela = abre();
    EXPECT_EQ(janela->cnpjContri->Text(), "11222333000181");
    EXPECT_EQ(janela->txtCodAtivacao->Text(), "segredo");
    EXPECT_EQ(janela->cboSATModeloSAT->ListIndex(), 4);
    EXPECT_EQ(janela->cboSATModeloSAT->Text(), "Bematech (BemaSAT.dll)");
    EXPECT_EQ(janela->cboSATModeloSAT->ListCount(), 6);
    EXPECT_TRUE(janela->cmdIncluirDLLSAT->Visible());
    EXPECT_EQ(janela->arqini, sat());
}

// Follows a missing settings file through three moments: the load, the ticking of the switch, and
// the rewrite. The load says nothing and keeps the first library entry; the tick is undone with a
// message.
TEST_F(Sat, WithoutTheSettingsFileNothingIsReadWrittenOrSetUp)
{
    auto janela = abre();
    EXPECT_EQ(janela->cboSATModeloSAT->ListIndex(), 0);
    EXPECT_EQ(janela->cboSATModeloSAT->Text(), "Dimep e Elgin Linker II (dllsat.dll)");
    EXPECT_EQ(janela->cnpjContri->Text(), "");
    EXPECT_EQ(janela->txtCodAtivacao->Text(), "");

    // Ticking the box: the company data, then the set-up, which unticks it.
    empresa("11222333000181", "SP", "123");
    boxes.answer(forms::vbOK, "verifique a instalação do componente SAT. ");
    janela->chkServicoHP[16]->setValue(1);
    // The tick does not hold without the settings file: the set-up takes it back.
    EXPECT_EQ(janela->chkServicoHP[16]->Value(), 0);
    EXPECT_EQ(
        boxes.texts().back(),
        "Arquivo de Configuração do SAT cfesatConfig.ini não encontrado verifique a instalação do componente SAT. ");

    // A settings file that goes away after the switch was ticked: the
    // rewrite tells so and writes nothing.
    gravaSat(kArquivoSat);
    janela->chkServicoHP[16]->setValue(1);
    // Removed after the tick, because a tick made without the file would undo itself and the
    // rewrite would not reach the SAT part.
    QFile::remove(sat());
    boxes.answer(forms::vbOK, "Rezer do Sat");
    janela->GeraArquivoIni("1");
    EXPECT_EQ(boxes.texts().back(),
              "Configuração SAT não encontrada, entrar em contato com Suporte, ou Instalar o Rezer "
              "do Sat nesta máquina");
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    EXPECT_FALSE(QFile::exists(sat()));
    EXPECT_FALSE(QFile::exists(em("SAT/cfesatConfig.txt")));
}

TEST_F(Sat, TheLoadWithTheSatSwitchOnAndNoSettingsFileUnticksIt)
{
    // Turns on both the SAT switch and the shared folder in the ini, so the load meets the missing
    // settings file by itself.
    gravaLinhas({banco.path(), "1", "ModeloSAT       :S", "PastaGravaRobo  :SatTempRobo"});
    boxes.answer(forms::vbOK, "cfesatConfig.ini não encontrado verifique");
    auto janela = abre();
    EXPECT_EQ(janela->chkServicoHP[16]->Value(), 0);
    // The share line ticks "Sat em outro PC" without asking for the computer.
    EXPECT_EQ(janela->chkSATRede->Value(), 1);
    // One message in total: the missing file is reported once, and the share line raises no box.
    EXPECT_EQ(boxes.texts().size(), 1);
}

// Shows how the NomeDllSat line is matched. The comparison heeds case, so bemasat.dll is not the
// built-in BemaSAT.dll and becomes a seventh entry, which hides the add button. A name with a
// leading blank selects nothing: the index is -1, yet the text is shown with its blank.
TEST_F(Sat, TheLibraryLineChoosesAnEntryOrAddsOneOfItsOwn)
{
    struct Caso {
        QString linha;
        int indice;
        int entradas;
        QString texto;
        bool incluirVisivel;
    };
    const Caso casos[] = {
        {"NomeDllSat=GERSAT.dll", 5, 6, "Gertec (GERSAT.dll)", true},
        {"NomeDllSat=bemasat.dll", 6, 7, "bemasat.dll", false},
        {"NomeDllSat=outra.dll", 6, 7, "outra.dll", false},
        {"NomeDllSat= outra.dll", -1, 6, " outra.dll", true},
    };
    for (const Caso &c : casos) {
        gravaSat({"CnpjContribuinte=1", c.linha});
        auto janela = abre();
        EXPECT_EQ(janela->cboSATModeloSAT->ListIndex(), c.indice) << c.linha.toStdString();
        EXPECT_EQ(janela->cboSATModeloSAT->ListCount(), c.entradas) << c.linha.toStdString();
        EXPECT_EQ(janela->cboSATModeloSAT->Text(), c.texto) << c.linha.toStdString();
        EXPECT_EQ(janela->cmdIncluirDLLSAT->Visible(), c.incluirVisivel) << c.linha.toStdString();
        // The added entry stands at index 6 and gets the item number 7, one more than its index.
        if (c.entradas == 7) {
            EXPECT_EQ(janela->cboSATModeloSAT->ItemData(6), 7);
        }
    }
}

// The window's values replace the three lines in place. The "xx" before the activation key
// disappears because the whole line is written anew, and the list entry chosen by index 1 is
// written as its bare library name, SAT.DLL.
TEST_F(Sat, TheRewriteReplacesTheThreeLinesAndKeepsEveryOther)
{
    gravaSat(kArquivoSat);
    empresa("11222333000181", "SP", "123");
    auto janela = abre();
    marcaSat(*janela);
    // Typed after the tick, since ticking fills the CNPJ box from the company record and would
    // overwrite it.
    janela->cnpjContri->setText("99888777000166");
    janela->txtCodAtivacao->setText("novo");
    janela->cboSATModeloSAT->setListIndex(1);
    janela->GeraArquivoIni("1");
    QStringList esperado = kArquivoSat;
    esperado[1] = "CnpjContribuinte=99888777000166";
    esperado[2] = "NomeDllSat=SAT.DLL";
    esperado[4] = "CodigoAtivacao=novo";
    EXPECT_EQ(le(sat()), esperado);
    // The work copy stays, and the rewrite waited three seconds first.
    EXPECT_EQ(le(em("SAT/cfesatConfig.txt")), esperado);
    // The wait is counted by the test services, so it can be measured exactly; one millisecond
    // beyond 3000 is allowed, as the wait may end just after the third second.
    EXPECT_GE(servicos->sleptMilliseconds, 3000);
    EXPECT_LE(servicos->sleptMilliseconds, 3001);
    EXPECT_TRUE(boxes.texts().isEmpty());
    // The same call also records the switch in the program's own ini.
    EXPECT_TRUE(linhas().contains("ModeloSAT       :S"));
}

namespace {
// A file's permission bits.
int modo(const QString &arquivo)
{
    // Keeps the nine owner, group and other bits and drops Qt's User bits, which repeat the rights
    // of whoever runs the test.
    return int(QFileInfo(arquivo).permissions() &
               (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
                QFileDevice::ExeOther));
}
// Read and write for the owner and nothing for group or others, 0600 in Unix terms.
constexpr int kSoDoUsuario = int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
} // namespace

// What the SAT settings file takes from the window passes the check of
// qel.ini's lines: a line break pasted into the activation code, the CNPJ or
// the library's name never becomes a setting of its own; it is refused in
// words naming the field, before any file is written, and no success is said.
TEST_F(Sat, ALineBreakOrACharacterALineCannotHoldIsRefusedNamingTheField)
{
    // Written once, outside the loop: every case relies on the one before having left the file
    // untouched, which is checked at its end.
    gravaSat(kArquivoSat);
    empresa("11222333000181", "SP", "123");
    // Several texts carry a complete second setting after the break, such as another NomeDllSat
    // line, which would take effect if the text were written as it is. CR LF, LF and CR alone each
    // count as a break; the others hold a null character and one that takes four bytes in UTF-8.
    const struct {
        const char *campo;
        QString texto;
        QString palavras;
    } casos[] = {
        {"txtCodAtivacao", "segredo\r\nNomeDllSat=C:\\Temp\\outra.dll",
         QString::fromUtf8("Código Ativação: o texto tem uma quebra de linha, e cada valor do cfesatConfig.ini ocupa "
                           "uma linha só. Digite-o numa linha para gravar o cfesatConfig.ini.")},
        {"txtCodAtivacao", "segredo\nNomeDllSat=C:\\Temp\\outra.dll",
         QString::fromUtf8("Código Ativação: o texto tem uma quebra de linha")},
        {"txtCodAtivacao", "segredo\rX=1", QString::fromUtf8("Código Ativação: o texto tem uma quebra de linha")},
        {"txtCodAtivacao", QString("seg") + QChar(0) + "redo",
         QString::fromUtf8("Código Ativação: o texto tem o caractere ")},
        {"cnpjContri", "11222333000181\nCodigoAtivacao=outro",
         QString::fromUtf8("CNPJ Contribuinte: o texto tem uma quebra de linha")},
        {"cnpjContri", QString::fromUtf8("112223330001\xF0\x9F\x98\x80"),
         "CNPJ Contribuinte: o texto tem o caractere "},
        {"cboSATModeloSAT", "outra.dll\r\nCodigoAtivacao=x", "Modelo Aparelho Sat: o texto tem uma quebra de linha"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto.toStdString());
        // Starts from an ini without the SAT switch, so marcaSat really changes the box from
        // unticked to ticked and runs the set-up.
        gravaLinhas({banco.path(), "1"});
        const QByteArray ini = bytes();
        auto janela = abre();
        marcaSat(*janela);
        // Counted after the tick, so that the boxes compared below come from the write alone.
        const int vistas = int(boxes.texts().size());
        if (QString(c.campo) == "txtCodAtivacao")
            janela->txtCodAtivacao->setText(c.texto);
        else if (QString(c.campo) == "cnpjContri")
            janela->cnpjContri->setText(c.texto);
        else
            janela->cboSATModeloSAT->setText(c.texto);
        boxes.answer(forms::vbOK, c.palavras);
        EXPECT_FALSE(janela->GeraArquivoIni(""));
        // Exactly one box may appear; a second one, such as a success message, would fail here.
        const QStringList ditas = boxes.texts().mid(vistas);
        ASSERT_EQ(ditas.size(), 1) << ditas.join('|').toStdString();
        EXPECT_TRUE(ditas.at(0).startsWith(c.palavras)) << ditas.at(0).toStdString();
        EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
        EXPECT_EQ(le(sat()), kArquivoSat);
        // The missing work copy shows that the check comes before the copy is made, not just
        // before the settings file is replaced.
        EXPECT_FALSE(QFile::exists(em("SAT/cfesatConfig.txt")));
        EXPECT_EQ(bytes(), ini);
        // The writer itself refuses too, whoever calls it.
        boxes.answer(forms::vbOK, c.palavras);
        janela->GravaConfigSat();
        EXPECT_EQ(le(sat()), kArquivoSat);
        EXPECT_FALSE(QFile::exists(em("SAT/cfesatConfig.txt")));
    }
}

// The settings file and its work copy hold the activation code: each is
// readable by its user only, also where the file was readable by every
// account before.
TEST_F(Sat, TheFilesHoldingTheActivationCodeAreTheUsersOnly)
{
    gravaSat(kArquivoSat);
    // Starts with group and others allowed to read, so the result cannot come from the file having
    // been private already.
    QFile::setPermissions(sat(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ReadOther);
    {
        // An old work copy, open to others, lies in the way: the rewrite must not keep its
        // permissions. The inner block closes the file before the window works on it.
        QFile velha(em("SAT/cfesatConfig.txt"));
        ASSERT_TRUE(velha.open(QIODevice::WriteOnly));
        velha.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    }
    empresa("11222333000181", "SP", "123");
    auto janela = abre();
    marcaSat(*janela);
    janela->txtCodAtivacao->setText("novo");
    ASSERT_TRUE(janela->GeraArquivoIni("1"));
    EXPECT_TRUE(le(sat()).contains("CodigoAtivacao=novo"));
    EXPECT_EQ(modo(sat()), kSoDoUsuario);
    EXPECT_EQ(modo(em("SAT/cfesatConfig.txt")), kSoDoUsuario);
    // Lists hidden files too, so a temporary file left behind by the write, which could hold the
    // activation code, would be noticed.
    EXPECT_EQ(QDir(em("SAT")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"cfesatConfig.ini", "cfesatConfig.txt"}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
}

// Unlike the NFC-e writer, the SAT rewrite replaces lines it finds and appends none, so the code
// typed here is not stored. The library added from the file has no maker's name or brackets around
// it and is written back as it stands.
TEST_F(Sat, AFileWithoutTheActivationLineGetsNoneAndAnOwnLibraryIsWrittenBack)
{
    gravaSat({"CnpjContribuinte=1", "NomeDllSat=outra.dll", "Fim=1"});
    empresa("11222333000181", "SP", "123");
    auto janela = abre();
    marcaSat(*janela);
    janela->txtCodAtivacao->setText("nada");
    janela->GeraArquivoIni("1");
    EXPECT_EQ(le(sat()), (QStringList{"CnpjContribuinte=11222333000181", "NomeDllSat=outra.dll", "Fim=1"}));
}

// The leading blank in the library name leaves the list with index -1, and reading the entry at
// that index raises the error. Its message carries marker 4 and both paths, and the settings file
// still holds its old lines.
TEST_F(Sat, ARewriteWithoutAChosenLibraryFailsAtMarker4AndChangesNothing)
{
    const QStringList original = {"CnpjContribuinte=1", "NomeDllSat= outra.dll"};
    gravaSat(original);
    empresa("11222333000181", "SP", "123");
    auto janela = abre();
    // The tick must come before the answer is queued: it runs without a box, and the one expected
    // comes from the rewrite.
    marcaSat(*janela);
    boxes.answer(forms::vbOK, " Erro 4  arqini2");
    janela->GeraArquivoIni("1");
    EXPECT_EQ(le(sat()), original);
    EXPECT_EQ(boxes.texts().back(), "Índice de matriz de propriedade inválido Erro 4  arqini2" +
                                        em("SAT/cfesatConfig.txt") + "  arqini " + sat());
    EXPECT_EQ(boxes.boxes().back().icon, 0);
}

TEST_F(Sat, ARewriteStartedASecondBeforeMidnightEndsThreeSecondsLater)
{
    gravaSat(kArquivoSat);
    empresa("11222333000181", "SP", "123");
    // 23:59:59 is second 86399 of the day, so three seconds later would be 86402, a value the time
    // of day cannot reach because it returns to 0 at 86400. A wait that ignored this would not
    // end.
    servicos->current = QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59));
    auto janela = abre();
    marcaSat(*janela);
    janela->GeraArquivoIni("1");
    // 3001 milliseconds from 23:59:59 lead to 00:00:02.001 on the next day, which is the clock
    // reading checked next.
    EXPECT_EQ(servicos->sleptMilliseconds, 3001);
    EXPECT_EQ(servicos->current, QDateTime(QDate(2024, 3, 6), QTime(0, 0, 2, 1)));
}

TEST_F(Sat, TickingTheSatSwitchSetsUpThePrinterTheCompanyAndTheComponent)
{
    gravaSat(kArquivoSat);
    empresa("99888777000166", "SP", "123");
    auto janela = abre();
    // Filled so that the tick has something to clear: the share folder belongs to a SAT on another
    // computer, not to one used here.
    janela->txtPastaRobo->setText("Pasta");
    // Drops the calls made while loading, so the list compared below begins with the tick.
    componentes->calls.clear();
    marcaSat(*janela);
    EXPECT_EQ(janela->txtPastaRobo->Text(), "");
    EXPECT_TRUE(janela->optModImpressora[3]->Value());
    EXPECT_EQ(janela->cboModImpBema->ListCount(), 0);
    EXPECT_EQ(janela->cnpjContri->Text(), "99888777000166");
    // The company data is read over the shared connection, which has to be closed again once the
    // tick is done.
    EXPECT_FALSE(gConexao.isOpen());
    Chamadas esperado = montagemNaPastaSat();
    // The switch's own objects come after, empty.
    esperado.insert(esperado.end(), {{"SAT", "create", {}}, {"SATCompanion", "create", {}}});
    EXPECT_EQ(componentes->calls, esperado);
}

// Both queries set the component up anew before asking and put its reply into the box word for
// word. They differ in their folders, and the last part shows what a failing set-up leaves in the
// box.
TEST_F(Sat, TheTwoQueriesGiveTheirFoldersAndShowTheReplyUnchanged)
{
    gravaSat(kArquivoSat);
    auto janela = abre();
    qint32 sessao = 0;
    // Captures the session number the window passes, since it changes from query to query. The
    // number goes back in the reply and into the expected calls, so the same one must appear
    // throughout.
    componentes->satReply = [&](const QString &funcao, qint32 n) {
        sessao = n;
        return funcao + "|" + QString::number(n) + "|08000|SAT em operação";
    };
    componentes->calls.clear();
    janela->cmdConsultarSAT->click();
    EXPECT_GE(sessao, 100000);
    EXPECT_LE(sessao, 999998);
    EXPECT_EQ(janela->mmRetorno->Text(), "ConsultarSAT|" + QString::number(sessao) + "|08000|SAT em operação");
    Chamadas esperado = montagemNaPastaSat();
    esperado.push_back({"SAT", "ConsultarSAT", {QString::number(sessao)}});
    EXPECT_EQ(componentes->calls, esperado);

    componentes->calls.clear();
    janela->cmdConsultarStatusOp->click();
    EXPECT_TRUE(janela->mmRetorno->Text().startsWith("ConsultarStatusOperacional|"));
    // Here the folders lie directly under the program folder rather than under SAT, except for the
    // backup folder. The templates folder is read back from the component before the print
    // template is set. The list is built after the click, so it holds the new session number.
    esperado = {
        {"SAT", "create", {}},
        {"SATCompanion", "create", {}},
        {"SAT", "setSettingsFile", {sat()}},
        {"SAT", "setTemplatesFolder", {em("Templates/")}},
        {"SAT", "setLogFolder", {em("Log/")}},
        {"SAT", "setLogFolder2", {em("Log/")}},
        {"SAT", "setSchemasFolder", {em("Esquemas/")}},
        {"SAT", "setBackupFolder", {em("SAT/SatTempRobo/CopiaSeguranca/")}},
        {"SAT", "templatesFolder", {}},
        {"SAT", "setPrintTemplate", {em("Templates/Impressao/retrato.rtm")}},
        {"SAT", "ConsultarStatusOperacional", {QString::number(sessao)}},
    };
    EXPECT_EQ(componentes->calls, esperado);

    // A component that refuses a value: its words, and the reply box keeps its text.
    componentes->failingCalls << "SAT.setLogFolder";
    boxes.answer(forms::vbOK, "Falha em SAT.setLogFolder");
    janela->cmdConsultarSAT->click();
    // The set-up fails before the query is sent, so the text of the previous status query is still
    // there.
    EXPECT_TRUE(janela->mmRetorno->Text().startsWith("ConsultarStatusOperacional|"));
    EXPECT_EQ(boxes.boxes().back().icon, 0);
}

TEST_F(Sat, EitherQueryWithoutTheSettingsFileEndsTheProgram)
{
    auto janela = abre();
    for (forms::CommandButton *botao : {janela->cmdConsultarSAT.get(), janela->cmdConsultarStatusOp.get()}) {
        boxes.answer(forms::vbOK, "cfesatConfig.ini não encontrado ");
        // Catches the end of the program so that the test can go on. It lives for one round of the
        // loop, which is why the count is 1 for each button.
        forms::ExpectEnd fim;
        botao->click();
        EXPECT_EQ(fim.calls, 1);
    }
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.texts().back(), "Arquivo de Configuração do SAT cfesatConfig.ini não encontrado ");
    // The file is looked for before the component is created, so not even a create call is
    // recorded.
    EXPECT_TRUE(chamadas("SAT").empty());
}

// The number varies from call to call, so the range is checked over 2000 draws. It comes back as a
// double, hence the comparison with its floor; the highest value accepted is 999998.
TEST_F(Sat, SessionNumbersAlwaysHaveSixDigits)
{
    frmConfiguraINI janela;
    for (int i = 0; i < 2000; ++i) {
        const double n = janela.NumeroSessao();
        ASSERT_GE(n, 100000);
        ASSERT_LE(n, 999998);
        ASSERT_EQ(n, std::floor(n));
    }
}

// Button 3 fills the SAT tab and button 2 the NFC-e labels, both from the company record. An empty
// or null state registration stops just the SAT side, while a missing CNPJ or state stops both.
// Each incomplete row lacks a single field, so its message is unambiguous.
TEST_F(Sat, TheCompanyDataGoesToTheSatOrTheNfceTabWhenComplete)
{
    struct Caso {
        const char *cgc;
        const char *estado;
        const char *ie;
        QString mensagemSat;
        QString mensagemNfce;
    };
    const QString cnpj = "O campo CNPJ está vazio na identificação do cliente por favor ajustar.";
    const QString estado = "O campo Estado está vazio na identificação do cliente por favor ajustar.";
    const QString ie = "O campo Inscrição Estadual está vazio na identificação do cliente por favor ajustar.";
    const Caso casos[] = {
        {"99888777000166", "SP", "123", "", ""},       {"99888777000166", "SP", nullptr, ie, ""},
        {"99888777000166", "SP", "", ie, ""},          {nullptr, "SP", "123", cnpj, cnpj},
        {"99888777000166", "", "123", estado, estado},
    };
    auto janela = abre();
    for (const Caso &c : casos) {
        empresa(c.cgc, c.estado, c.ie);
        for (int botao : {3, 2}) {
            // Puts known values back before each click, so that a field filled by the other
            // button, or by a load that should have stopped, becomes visible.
            janela->cnpjContri->setText("anterior");
            janela->lblDados[0]->setCaption("");
            janela->lblDados[1]->setCaption("");
            const QString mensagem = botao == 3 ? c.mensagemSat : c.mensagemNfce;
            if (!mensagem.isEmpty())
                boxes.answer(forms::vbOK, mensagem);
            // Counting boxes also catches a message that should not have come, which comparing the
            // last text would miss.
            const int antes = int(boxes.boxes().size());
            janela->cmdImprimir[botao]->click();
            EXPECT_EQ(int(boxes.boxes().size()), antes + (mensagem.isEmpty() ? 0 : 1))
                << (c.cgc ? c.cgc : "null") << botao;
            const bool carregou = mensagem.isEmpty();
            EXPECT_EQ(janela->cnpjContri->Text(), botao == 3 && carregou ? QString(c.cgc) : "anterior");
            EXPECT_EQ(janela->lblDados[0]->Caption(), botao == 2 && carregou ? QString(c.cgc) : "");
            EXPECT_EQ(janela->lblDados[1]->Caption(), botao == 2 && carregou ? QString(c.estado) : "");
            EXPECT_EQ(janela->cmdImprimir[2]->Tag(), "");
            EXPECT_EQ(janela->cmdImprimir[3]->Tag(), "");
            // The connection, the mouse pointer and the buttons' tags must be back to rest after a
            // refused load as well as after a complete one.
            EXPECT_FALSE(gConexao.isOpen());
            EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
        }
    }
    // An empty company table: nothing, and no message.
    platform::data::Connection c;
    // Uses a connection of its own to empty the table and closes it before the clicks, so the
    // window opens the database itself.
    c.Open(database::connectionTextFor(arquivoBanco));
    c.Execute("Delete From CliDono");
    c.Close();
    const int antes = int(boxes.boxes().size());
    janela->cmdImprimir[3]->click();
    janela->cmdImprimir[2]->click();
    EXPECT_EQ(int(boxes.boxes().size()), antes);
    EXPECT_EQ(janela->cnpjContri->Text(), "anterior");
}

TEST_F(Sat, TheTestTaxpayerGetsTheTestSignatureWhenTheBoxIsLeft)
{
    auto janela = abre();
    // The punctuated form comes first, while the signature box is still empty: it must not bring
    // the signature, although it has the same digits. Just the bare 14 digits do.
    for (const QString &cnpj : {QString("61.099.008/0001-41"), QString("61099008000141")}) {
        janela->cnpjContri->SetFocus();
        janela->cnpjContri->setText(cnpj);
        // Moving the focus away is what triggers the check; setting the text alone is not what is
        // tested here.
        janela->txtCodAtivacao->SetFocus();
        EXPECT_EQ(janela->txtCaminhoBackup[2]->Text(),
                  cnpj.size() == 14 ? "IDP-WDA GVCJGHV FM CUYIRN J JAYTEKVGXE UI SAT" : "")
            << cnpj.toStdString();
    }
    // Its signature keeps its blanks when its own box is left.
    janela->txtCaminhoBackup[2]->SetFocus();
    janela->txtCodAtivacao->SetFocus();
    EXPECT_EQ(janela->txtCaminhoBackup[2]->Text(), "IDP-WDA GVCJGHV FM CUYIRN J JAYTEKVGXE UI SAT");
}

// Follows the lookup from the click to the page that comes back. The click loads the company's
// CNPJ, strips its punctuation and posts it; the signature box is filled later, when the browser
// delivers the page. The remaining clicks cover replies that must leave the box as it was.
TEST_F(Sat, TheAcSiteButtonPostsTheCnpjAndFillsTheSignatureFromThePage)
{
    gravaSat(kArquivoSat);
    gravaLinhas({banco.path(), "1", "ModeloSAT       :S"});
    // The punctuation shows the clean-up: 61.099.008-000 is posted as 61099008000.
    empresa("61.099.008-000", "SP", "123");
    qputenv("QEL_AC_SERVER", "chaves.exemplo");
    auto janela = abre();
    // Works off the page posted by the load now, so that it cannot mix with the reply to the
    // lookup.
    forms::processPosted(); // the blank page of the load
    EXPECT_EQ(janela->txtCaminhoBackup[2]->Text(), "");
    janela->cmdImprimir[5]->click();
    const Chamadas web = chamadas("Web");
    ASSERT_EQ(web.size(), 1u);
    EXPECT_EQ(web[0].arguments,
              (QStringList{"https://chaves.exemplo/ListarChaveAC/pesquisar.php", "0", "", "pesquisar=61099008000",
                           "Content-Type: application/x-www-form-urlencoded\r\n"}));
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
    ASSERT_NE(componentes->browser, nullptr);
    // The key is the value of the input whose id is 1 in the page from the lookup address.
    componentes->browser->deliver("https://chaves.exemplo/ListarChaveAC/pesquisar.php",
                                  "<html><body><input type=\"text\" id=\"1\" value=\"ABC DEF 123\"></body></html>");
    EXPECT_EQ(janela->txtCaminhoBackup[2]->Text(), "ABC DEF 123");

    // A page without the key, another address, a lookup that cannot reach the site.
    janela->cmdImprimir[5]->click();
    boxes.answer(forms::vbOK, "Chave Ac não está no site!");
    componentes->browser->deliver("https://chaves.exemplo/ListarChaveAC/pesquisar.php", "<html>Nada</html>");
    EXPECT_EQ(janela->txtCaminhoBackup[2]->Text(), "ABC DEF 123");
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    janela->cmdImprimir[5]->click();
    // The page has a fitting input but comes from another address, so it is passed over without a
    // message and its "X" does not reach the box.
    componentes->browser->deliver("https://outro/", "<input id=\"1\" value=\"X\">");
    EXPECT_EQ(janela->txtCaminhoBackup[2]->Text(), "ABC DEF 123");
    janela->cmdImprimir[5]->click();
    boxes.answer(forms::vbOK, "Não foi possível consultar a Chave AC no site: Host not found");
    componentes->browser->fail("https://chaves.exemplo/ListarChaveAC/pesquisar.php", "Host not found");
    EXPECT_EQ(janela->txtCaminhoBackup[2]->Text(), "ABC DEF 123");
    // The variable belongs to the whole test process and would otherwise stay set for the tests
    // that follow.
    qunsetenv("QEL_AC_SERVER");
}

// Without a CNPJ in the company record the message appears in both halves. What follows depends on
// the box: empty, nothing is sent; filled, its own text is posted without the punctuation, so
// 11.222.333/0001-81 becomes 11222333000181.
TEST_F(Sat, TheAcSiteButtonWithoutACnpjSendsOnlyWhatTheBoxHeld)
{
    gravaSat(kArquivoSat);
    gravaLinhas({banco.path(), "1", "ModeloSAT       :S"});
    empresa(nullptr, "SP", "123");
    auto janela = abre();
    janela->cnpjContri->setText("");
    boxes.answer(forms::vbOK, "O campo CNPJ está vazio");
    janela->cmdImprimir[5]->click();
    // No request left the window, and the pointer has to be normal again even though the lookup
    // stopped early.
    EXPECT_TRUE(chamadas("Web").empty());
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);

    janela->cnpjContri->setText("11.222.333/0001-81");
    boxes.answer(forms::vbOK, "O campo CNPJ está vazio");
    janela->cmdImprimir[5]->click();
    ASSERT_EQ(chamadas("Web").size(), 1u);
    EXPECT_EQ(chamadas("Web")[0].arguments[3], "pesquisar=11222333000181");
}

// Ticking sets the share folder name and asks for the computer, and unticking clears both boxes.
// The old name is put in by hand afterwards to show that an empty answer keeps what is there.
TEST_F(Sat, TheSatOnAnotherComputerAsksForItsName)
{
    auto janela = abre();
    boxes.answerInput("PCSAT", "Digitar o Nome do Computador que esta o Aparelho SAT Instalado");
    janela->chkSATRede->setValue(1);
    EXPECT_EQ(janela->txtPastaRobo->Text(), "SatTempRobo");
    EXPECT_EQ(janela->txtCAMINHOIMPRESSORA->Text(), "PCSAT");
    janela->chkSATRede->setValue(0);
    EXPECT_EQ(janela->txtPastaRobo->Text(), "");
    EXPECT_EQ(janela->txtCAMINHOIMPRESSORA->Text(), "");
    janela->txtCAMINHOIMPRESSORA->setText("ANTIGO");
    boxes.answerInput("");
    janela->chkSATRede->setValue(1);
    EXPECT_EQ(janela->txtCAMINHOIMPRESSORA->Text(), "ANTIGO");

    boxes.answer(forms::vbOK);
    janela->cmdsat5->click();
    EXPECT_EQ(boxes.texts().back(),
              "Para o SAT( Um único PC onde o SAT é Instalado na mesma máquina que tem \r"
              "o QEL  -Deixar este campo em Branco )  - ( Se o SAT tiver em outro PC na rede  \r"
              " Então Compartilhar a pasta C:\\QEL\\SAT\\SatTempRobo com o Nome SatTempRobo - E Digitar o "
              "compartilhamento neste campo: SatTempRobo");
}

// The typed library becomes the seventh entry and is selected at once, with the item number 7 for
// index 6. An empty answer, as after a cancelled question, adds no entry.
TEST_F(Sat, IncluirDllAddsTheNamedLibrary)
{
    auto janela = abre();
    boxes.answerInput("minha.dll", "Digite o nome da DLL");
    janela->cmdIncluirDLLSAT->click();
    EXPECT_EQ(boxes.boxes().back().title, "Inserir DLL");
    EXPECT_EQ(janela->cboSATModeloSAT->ListCount(), 7);
    EXPECT_EQ(janela->cboSATModeloSAT->ListIndex(), 6);
    EXPECT_EQ(janela->cboSATModeloSAT->ItemData(6), 7);
    boxes.answerInput("");
    janela->cmdIncluirDLLSAT->click();
    EXPECT_EQ(janela->cboSATModeloSAT->ListCount(), 7);
}

TEST_F(Sat, TheNotepadAndPrinterButtons)
{
    // An editor is mapped for this computer, yet the commands recorded below must still name the
    // Windows program and paths.
    vb::ComputerMap::set("programs", "editor", "mousepad");
    auto janela = abre();
    janela->cmdImprimir[6]->click();
    janela->cmdImprimir[7]->click();
    ASSERT_GE(servicos->commands.size(), 2u);
    // Reads the last two commands from the end of the list, so commands started earlier do not
    // shift the positions.
    const auto n = servicos->commands.size();
    EXPECT_EQ(servicos->commands[n - 2].commandLine,
              "C:\\Windows\\System32\\notepad.exe " + vb::App::Path() + "\\SAT\\cfesatConfig.ini");
    EXPECT_EQ(servicos->commands[n - 1].commandLine,
              "C:\\Windows\\System32\\notepad.exe " + vb::App::Path() + "\\NFCE\\nfceConfig.ini");
    EXPECT_FALSE(servicos->commands[n - 1].waited);
    EXPECT_EQ(servicos->commands[n - 1].style, os::WindowStyle::Normal);
    // Discards the editor set above, so the mapping does not stay for later tests.
    vb::ComputerMap::reload();

    forms::RecordingPrinter impressoras;
    impressoras.setPrinters({{"HP LaserJet", "", ""}, {"EPSON TM-T20", "", ""}}, "HP LaserJet");
    forms::setPrinterByName("HP LaserJet");
    // The first dialog chooses the EPSON printer and the second is cancelled. Both boxes must show
    // EPSON: after a cancel the box takes the printer that is current, which the first choice
    // changed from the HP one.
    boxes.answerPrinter("EPSON TM-T20").cancelDialog();
    janela->cmdImprimir[0]->click();
    janela->cmdImprimir[1]->click();
    EXPECT_EQ(janela->txtGertec[3]->Text(), "EPSON TM-T20");
    EXPECT_EQ(janela->txtGertec[4]->Text(), "EPSON TM-T20");
}
