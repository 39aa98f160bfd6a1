/*
 * Starts the program's connection code against a small qel.ini and checks what comes out of it.
 * Most tests write the ini lines, call Conexao::AbreConexao and then look at three results: the
 * global settings, the connection gConexao and the message boxes recorded in boxes. Others check
 * the connection texts directly, without a start. Because the settings are globals and the
 * password comes from the process environment, a test that changes the password puts the old value
 * back at its end. Whatever a start will meet, such as the ini, the reply to a message box or the
 * ExpectEnd guard, has to be in place before AbreConexao runs.
 */
#include "ShellTeste.h"

#include "common/Secrets.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/shell/Conexao.h"
#include "platform/data/Sql.h"
#include "platform/vb/App.h"

#include <QFile>
#include <functional>

using namespace platform;
using namespace shell_teste;

namespace {

class LeituraIni : public NaBase {
protected:
    void abre(const QStringList &opcoes, const QString &caixa = QStringLiteral("Caixa:1"))
    {
        escreveIni(opcoes, caixa);
        Conexao::AbreConexao();
    }
};

// One start of the program: the option lines to write, the setting to look at and the text it must
// hold.
struct CasoIni {
    QStringList linhas;
    // A function rather than a value, because the table is built before the first start and the
    // global must be read after it. Numbers are turned into text so that one table serves settings
    // of different types.
    std::function<QString()> ajuste;
    QString esperado;
};

} // namespace

TEST_F(LeituraIni, TakesEachOptionFromItsKeyAndColumn)
{
    // The order of the rows matters where the option list is empty: each such row follows one that
    // set the same setting, so it passes only if a start puts the default back. For example,
    // LinhasAposImprim goes to 5 and the next start must give 8. Where a key is repeated the last
    // line wins, so COM1 followed by LPT2 gives LPT2. Settings joined in one row are checked
    // together: "Sepson1" is the flag "S" followed by the model "epson1".
    const CasoIni casos[] = {
        // A flag line sets its flag whatever follows the key.
        {{"IMPRIMENADA:N"}, [] { return gImprimeNada; }, "S"},
        {{"imprimenada"}, [] { return gImprimeNada; }, "N"},
        {{"mSemImpressora:S"}, [] { return gSemImpressora; }, "S"},
        {{"ParImprBematech28:S"}, [] { return gImprBematech28; }, "S"},
        {{"ParImprWindows   :S"}, [] { return gImprWindows; }, "S"},
        {{"PulaLinhaImpressa:S"}, [] { return gPulaLinhaImpressa; }, "S"},
        {{"parTempoImprLinha:150"}, [] { return QString::number(gTempoImprLinha); }, "150"},
        {{"PMargemEsqImpr  :3"}, [] { return QString::number(gMargemEsqImpr); }, "3"},
        {{"ParModoAbrirGaveta:BE2"}, [] { return gModoAbrirGaveta; }, "BE2"},
        {{"TabelaCodigo1   :27"}, [] { return gTabelaCodigo1; }, "27"},
        {{"TabelaCodigo2   :118"}, [] { return gTabelaCodigo2; }, "118"},
        {{"TabelaCodigo3   :140"}, [] { return gTabelaCodigo3; }, "140"},
        {{"ParCortaPapel    :Bema2000"}, [] { return gModeloCortaPapel; }, "Bema2000"},
        {{"ParProdutoLinha :2"}, [] { return gProdutoLinha; }, "2"},
        {{"ModeloImpressora:epson1"}, [] { return gUsaImpressoraFiscal + gModeloImpressora; }, "Sepson1"},
        {{}, [] { return gUsaImpressoraFiscal + gModeloImpressora; }, "N"},
        {{"PortaImpressora :COM1", "PortaImpressora :LPT2"}, [] { return gPortaImpressora; }, "LPT2"},
        {{}, [] { return gPortaImpressora; }, "LPT1"},
        {{"LinhasAposImprim:5"}, [] { return QString::number(gLinhasAposImprim); }, "5"},
        {{}, [] { return QString::number(gLinhasAposImprim); }, "8"},
        {{"ModImpBema      :MP-4200TH"}, [] { return gModeloImpBema; }, "MP-4200TH"},
        // A longer key written by the configuration tool matches by its first 14 characters.
        {{"parViaImpressao  :2"}, [] { return QString::number(gViasImpressao); }, "2"},
        {{}, [] { return QString::number(gViasImpressao); }, "1"},
        {{"ParHabilitaPorta:S"}, [] { return gHabilitaPorta; }, "S"},
        {{"ParLeitorBaud_I :4800", "ParLeitorParid_I:E", "ParLeitorDataB_I:7", "ParLeitorStopB_I:2"},
         [] { return gPortaSerialBaud + gPortaSerialParidade + gPortaSerialDataBits + gPortaSerialStopBits; },
         "4800E72"},
        {{"CortaCodigo1    :27", "CortaCodigo2    :109", "CortaCodigo3    :0"},
         [] { return gCortaCodigo1 + "," + gCortaCodigo2 + "," + gCortaCodigo3; }, "27,109,0"},
        {{"ImprCopade    :Cozinha 1"}, [] { return gImpressoraCopa; }, "Cozinha 1"},
        {{"ImprRecibo    :Caixa  "}, [] { return gImpressoraRecibo; }, "Caixa  "},
        // Values keep their trailing blanks.
        {{"ParProdutoLinha :A  "}, [] { return gProdutoLinha; }, "A  "},
    };
    for (const CasoIni &caso : casos) {
        abre(caso.linhas);
        EXPECT_EQ(caso.ajuste(), caso.esperado) << caso.linhas.join(" | ").toStdString();
    }
    // Checked once after the loop, since boxes keeps its records across starts: none of the rows
    // may have shown a message.
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// The printer's numbers are taken only where they make sense: a value outside
// its range stops the start naming the line, the value and the range, as
// an unreadable one does; the range's ends are taken.
TEST_F(LeituraIni, ANumberOutsideItsSenseIsRefusedNamingTheLine)
{
    // The rows come in two kinds. An accepted row has a getter, its value and an empty problema; a
    // refused row has no getter, because the start ends before there is a setting to compare. The
    // rows sit on both sides of each limit, for example 10 and 11 for a range of 1 to 10.
    const struct {
        QString linha;
        std::function<int()> ajuste;
        int valor;
        QString problema; // empty: taken
    } casos[] = {
        {"parViaImpressao  :1", [] { return int(gViasImpressao); }, 1, ""},
        {"parViaImpressao  :10", [] { return int(gViasImpressao); }, 10, ""},
        {"parViaImpressao  :-5", nullptr, 0, "-5 não serve para as vias de impressão do recibo: use de 1 a 10"},
        {"parViaImpressao  :0", nullptr, 0, "0 não serve para as vias de impressão do recibo: use de 1 a 10"},
        {"parViaImpressao  :11", nullptr, 0, "11 não serve para as vias de impressão do recibo: use de 1 a 10"},
        {"parTempoImprLinha:0", [] { return int(gTempoImprLinha); }, 0, ""},
        {"parTempoImprLinha:1000", [] { return int(gTempoImprLinha); }, 1000, ""},
        {"parTempoImprLinha:32767", nullptr, 0,
         "32767 não serve para a espera após cada linha impressa (em milissegundos): use de 0 a 1000"},
        {"parTempoImprLinha:-1", nullptr, 0,
         "-1 não serve para a espera após cada linha impressa (em milissegundos): use de 0 a 1000"},
        {"PMargemEsqImpr  :40", [] { return int(gMargemEsqImpr); }, 40, ""},
        {"PMargemEsqImpr  :32767", nullptr, 0, "32767 não serve para a margem esquerda (em brancos): use de 0 a 40"},
        {"PMargemEsqImpr  :-2", nullptr, 0, "-2 não serve para a margem esquerda (em brancos): use de 0 a 40"},
        {"LinhasAposImprim:0", [] { return int(gLinhasAposImprim); }, 0, ""},
        {"LinhasAposImprim:50", [] { return int(gLinhasAposImprim); }, 50, ""},
        {"LinhasAposImprim:-3", nullptr, 0, "-3 não serve para as linhas em branco após o recibo: use de 0 a 50"},
        {"LinhasAposImprim:51", nullptr, 0, "51 não serve para as linhas em branco após o recibo: use de 0 a 50"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linha.toStdString());
        if (c.problema.isEmpty()) {
            abre({"IMPRIMENADA", c.linha});
            EXPECT_EQ(c.ajuste(), c.valor);
            continue;
        }
        // The records of earlier rows are still in boxes, so the count is taken here to prove that
        // this start adds exactly one.
        const size_t antes = boxes.boxes().size();
        const QString texto =
            "Arquivo qel.ini, linha 4 (\"" + c.linha + "\"): " + c.problema + ". Corrija o valor no OSTRELVIN.";
        boxes.answer(forms::vbOK, texto);
        // Lives for one pass of the loop, so calls counts the end of this start alone and must be
        // 1.
        forms::ExpectEnd fim;
        EXPECT_THROW(abre({"IMPRIMENADA", c.linha}), vb::EndCalled);
        EXPECT_EQ(fim.calls, 1);
        // Stops the test here if no box was added; otherwise back() could be the box of an earlier
        // row, or there might be none at all.
        ASSERT_EQ(boxes.boxes().size(), antes + 1);
        EXPECT_EQ(boxes.boxes().back().text, texto);
        EXPECT_EQ(boxes.boxes().back().icon, forms::vbCritical);
    }
}

TEST_F(LeituraIni, TheRegisterLineAndTheDatabaseKind)
{
    struct Caso {
        QString caixa;
        QStringList opcoes;
        int registro;
        QString tipo;
        QString formato;
    };
    const Caso casos[] = {
        {"Caixa:3", {}, 3, "FIRE", "mm/dd/yyyy"},
        {"Caixa:Retaguarda", {"Banco:fire"}, 0, "FIRE", "mm/dd/yyyy"},
        {"Caixa:RETAGUARDA", {}, 0, "FIRE", "mm/dd/yyyy"},
        {"Caixa:retaguarda", {}, 0, "FIRE", "mm/dd/yyyy"},
        {"Caixa:0", {}, 0, "FIRE", "mm/dd/yyyy"},
        {"Caixa: 12 ", {}, 12, "FIRE", "mm/dd/yyyy"},
        {"Caixa:2", {"Banco:SqlServer"}, 2, "FIRE", "mm/dd/yyyy"},
        {"Caixa:2", {"Banco:sql"}, 2, "SQL", "mm/dd/yyyy"},
        {"Caixa:2", {"Banco:acess"}, 2, "Acess", "dd/mm/yyyy"},
    };
    for (const Caso &c : casos) {
        escreveIni(c.opcoes, c.caixa);
        // No row expects 99, so a start that fails to set the register cannot pass on the value
        // left by the row before it.
        gCaixa = 99;
        try {
            Conexao::AbreConexao();
        } catch (const std::exception &) {
            // The other kinds cannot be opened here; the settings are read all the same.
        }
        EXPECT_EQ(gCaixa, c.registro) << c.caixa.toStdString();
        EXPECT_EQ(gTipoBanco, c.tipo) << c.opcoes.join(' ').toStdString();
        EXPECT_EQ(gFormatoData, c.formato);
        EXPECT_EQ(gFormatoDataHora, c.formato + " hh:mm:ss");
    }
    escreveIni({"Caixa:5"}, "Caixa:1");
    Conexao::AbreConexao();
    EXPECT_EQ(gCaixa, 1);
    EXPECT_FALSE(gImprimeNada == "S");
}

TEST_F(LeituraIni, OpensTheDatabaseOfLineOneAsTheSystemDoes)
{
    // With the connection closed first, finding it open afterwards can only be the work of this
    // start.
    gConexao.Close();
    abre({});
    ASSERT_TRUE(gConexao.isOpen());
    EXPECT_EQ(gConexao.ConnectionString(), Conexao::TextoConexao("FIRE", pasta()));
    // The location, the account and the password are one quoted value each.
    EXPECT_EQ(gConexao.ConnectionString(), " provider=LCPI.IBProvider.1;data source=\"" + pasta() +
                                               "/VENDAS.FDB\" ; user id=\"sysdba\";password=\"" +
                                               qel::databasePassword() +
                                               "\"; ctype=none;auto_commit=true;Persist Security Info=True");
    EXPECT_EQ(gConexao.IsolationLevel, data::adXactReadCommitted);
    EXPECT_EQ(gConexao.CommandTimeout, 60);
    EXPECT_EQ(gConexao.CursorLocation, 3);
    // RDB$DATABASE holds exactly one row in a Firebird database, so a count of 1 shows that the
    // connection really answers queries.
    EXPECT_EQ(valor("Select Count(*) From RDB$DATABASE").toLong(), 1);
}

TEST_F(LeituraIni, AServerLocationReachesTheServer)
{
    // The location splits into host, port and folder: "servidor" before the slash, 3051 up to the
    // colon, and the rest as the path to which the database file name is added. Parsing the built
    // text back shows that quoting it did not disturb these parts.
    const data::ConnectionTarget alvo =
        data::parseConnectionString(Conexao::TextoConexao("FIRE", "servidor/3051:/srv/qel/DADOS"));
    EXPECT_EQ(alvo.host, "servidor");
    EXPECT_EQ(alvo.port, 3051);
    EXPECT_EQ(alvo.database, "/srv/qel/DADOS/VENDAS.FDB");
    // The text carries the account in lower case, so the comparison ignores case.
    EXPECT_EQ(alvo.user.toUpper(), "SYSDBA");
    const data::ConnectionTarget segunda =
        data::parseConnectionString(Conexao::TextoConexaoAlternativa("servidor/3051:/srv/qel/DADOS"));
    EXPECT_EQ(segunda.host, "servidor");
    EXPECT_EQ(segunda.database, "/srv/qel/DADOS/VENDAS.FDB");
}

TEST_F(LeituraIni, ThePasswordIsASettingOfThisInstallation)
{
    const QByteArray antes = qgetenv("QEL_DB_PASSWORD");
    qputenv("QEL_DB_PASSWORD", "outra");
    EXPECT_TRUE(Conexao::TextoConexao("FIRE", "/x").contains("password=\"outra\";"));
    EXPECT_TRUE(Conexao::TextoConexaoAlternativa("/x").contains("Password=\"outra\";"));
    // Without the setting: the server's file in the program folder; without
    // that either, no password at all (none is built in).
    qunsetenv("QEL_DB_PASSWORD");
    // No start takes place between these checks: the password is looked up each time a text is
    // built, so a changed variable or a newly written file takes effect at the next call.
    EXPECT_TRUE(Conexao::TextoConexao("FIRE", "/x").contains("password=\"\";"));
    QFile segredos(qel::secretsFile());
    ASSERT_TRUE(segredos.open(QIODevice::WriteOnly));
    // Both passwords are in one file, with the checkout one first, so each lookup must match its
    // own whole key and not simply take the first line.
    segredos.write("QEL_CHECKOUT_DB_PASSWORD=dochk\nQEL_DB_PASSWORD=dafila\n");
    segredos.close();
    EXPECT_TRUE(Conexao::TextoConexao("FIRE", "/x").contains("password=\"dafila\";"));
    EXPECT_EQ(qel::checkoutDatabasePassword(), "dochk");
    // Left in place, the file would go on supplying its password whenever the variable is not set.
    segredos.remove();
    qputenv("QEL_DB_PASSWORD", antes);
}

// A database password that holds what a connection text is made of (";",
// "=", quotes) is one value of every text: it logs in whole, at the server
// and database of line 1, and the texts as a message shows them hold none of
// it.
TEST_F(LeituraIni, AnyPasswordLogsInWholeAtTheServerAndDatabaseOfLineOne)
{
    gConexao.Close();
    database::testing::PrivateServer servidor(pasta() + "/run");
    // Receives the text that is shown if the server does not start.
    QString saida;
    ASSERT_TRUE(servidor.start(saida)) << saida.toStdString();
    const QString local = servidor.location(pasta());
    const QByteArray antes = qgetenv("QEL_DB_PASSWORD");
    // Where a connection is: its database as the server names it, and how it came.
    const auto onde = [](data::Connection &cn) {
        data::Recordset rs(cn, "Select D.MON$DATABASE_NAME, A.MON$REMOTE_PROTOCOL, Current_User From MON$DATABASE "
                               "D, MON$ATTACHMENTS A Where A.MON$ATTACHMENT_ID = Current_Connection");
        return QFileInfo(rs.value(0).text().trimmed()).canonicalFilePath() + " " + rs.value(1).text().trimmed() + " " +
               rs.value(2).text().trimmed();
    };
    // TCPv4 shows that the connection went over the network to the server, which checks the
    // password, and did not open the file within this process.
    const QString esperado = QFileInfo(path).canonicalFilePath() + " TCPv4 SYSDBA";
    // Each value would break a text that did not quote it properly. The second is the strongest
    // case: read as separate parts, it would cut the password to "x" and send the connection to
    // another database.
    const QString senhas[] = {"ab;cd", "x;data source=outro:/srv/OUTRO.FDB", "\"aspas", "'apostrofo"};
    for (const QString &senha : senhas) {
        SCOPED_TRACE(senha.toStdString());
        {
            // The server's SYSDBA takes this password.
            data::Connection adm;
            // This text still uses the password in force before this pass: the initial one the
            // first time, then "ab;cd" when the second password is being set. The server must
            // therefore be changed before the variable is.
            adm.Open(database::connectionTextFor(local + "/VENDAS.FDB"));
            // Here the password is an SQL literal, which has other quoting rules than a connection
            // text; the apostrophe in the last value must not end the literal.
            adm.Execute("Alter User SYSDBA Password " + data::quoteText(senha));
        }
        qputenv("QEL_DB_PASSWORD", senha.toUtf8());
        escreveLinhas({local, "Caixa:1"});
        Conexao::AbreConexao();
        ASSERT_TRUE(gConexao.isOpen());
        // The first text opened it: the server checked the password whole.
        EXPECT_EQ(gConexao.ConnectionString(), Conexao::TextoConexao("FIRE", local));
        EXPECT_EQ(onde(gConexao), esperado);
        gConexao.Close();
        const QString textos[] = {Conexao::TextoConexao("FIRE", local), Conexao::TextoConexaoAlternativa(local),
                                  database::connectionTextFor(local + "/VENDAS.FDB")};
        for (const QString &texto : textos) {
            data::Connection cn;
            cn.Open(texto);
            EXPECT_EQ(onde(cn), esperado);
            // Masked, the whole value goes, and nothing else.
            const QString mascarado = data::maskedConnectionText(texto);
            EXPECT_EQ(mascarado, QString(texto).replace(data::quoteConnectionValue(senha), "****"));
            // Leaving out the first letter accepts both "password" and "Password", as the texts
            // differ in this. The semicolon right after the mask shows that it covers the value to
            // its end and no further.
            EXPECT_TRUE(mascarado.contains("assword=****;")) << mascarado.toStdString();
        }
    }
    qputenv("QEL_DB_PASSWORD", antes);
}

TEST_F(LeituraIni, WhenTheFirstTextFailsTheSecondOpensTheDatabase)
{
    // A Jet database is refused here: the second attempt is the Firebird one.
    QFile(QDir(pasta()).filePath("GDS32.dll")).open(QIODevice::WriteOnly);
    // The box about GDS32.dll appears because the file created above lies in the database folder;
    // an empty file is enough. The reply has to be ready before the start.
    boxes.answer(forms::vbOK, "Excluir o Arquivo GDS32.dll que está dentro da pasta " + pasta());
    abre({"Banco:acess"});
    ASSERT_TRUE(gConexao.isOpen());
    EXPECT_EQ(gConexao.ConnectionString(), Conexao::TextoConexaoAlternativa(pasta()));
    // The first text opens with read committed, so repeatable read confirms, along with the text,
    // which attempt succeeded.
    EXPECT_EQ(gConexao.IsolationLevel, data::adXactRepeatableRead);
    EXPECT_EQ(gConexao.CommandTimeout, 60);
}

TEST_F(LeituraIni, AFailingSecondAttemptReachesTheCaller)
{
    escreveLinhas({pasta() + "/nada", "Caixa:1"});
    EXPECT_THROW(Conexao::AbreConexao(), std::exception);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(LeituraIni, AMissingFileEndsTheProgram)
{
    // Nothing in this test writes a qel.ini, so the start finds none. It shows an information box
    // and ends the program, unlike a bad line, which gets a critical box.
    forms::ExpectEnd fim;
    boxes.answer(forms::vbOK);
    EXPECT_THROW(Conexao::AbreConexao(), vb::EndCalled);
    EXPECT_EQ(fim.calls, 1);
    EXPECT_EQ(boxes.boxes().back().text, "Arquivo qel.INI não encontrado ");
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
}

TEST_F(LeituraIni, ALineTwoThatNamesNoRegisterStopsTheStart)
{
    // The part of the message that follows the quoted line, beginning with its closing quote; the
    // loop puts the line itself in front.
    const QString espera = QStringLiteral(
        "\"): esperado \"Caixa:\" seguido do número do caixa (0 a 32767) ou \"Caixa:Retaguarda\"");
    const QStringList arquivos[] = {{pasta()},
                                    {pasta(), "Caixa:-1"},
                                    {pasta(), "Caixa:abc"},
                                    {pasta(), "Caixa:x1"},
                                    {pasta(), "Caixa:"},
                                    {pasta(), "Caixa:1,5"},
                                    {pasta(), "Caixa:99999"},
                                    {pasta(), "Caixa:1           2"},
                                    {pasta(), "IMPRIMENADA"},
                                    {pasta(), ""}};
    for (const QStringList &linhas : arquivos) {
        SCOPED_TRACE(linhas.join('|').toStdString());
        escreveLinhas(linhas);
        gCaixa = 99;
        forms::ExpectEnd fim;
        boxes.answer(forms::vbOK);
        EXPECT_THROW(Conexao::AbreConexao(), vb::EndCalled);
        EXPECT_EQ(fim.calls, 1);
        const forms::BoxRecord &caixa = boxes.boxes().back();
        EXPECT_EQ(caixa.text, "Arquivo qel.ini, linha 2 (\"" + linhas.value(1) + espera);
        EXPECT_EQ(caixa.title, "Mercavio");
        EXPECT_EQ(caixa.icon, forms::vbCritical);
    }
}
