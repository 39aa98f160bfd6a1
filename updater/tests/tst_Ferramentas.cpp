// The administrator's rights rows, the generators, and the tools of the
// window.
#include "updater/tests/Atualizador.h"

#include "platform/os/Desktop.h"
#include "platform/vb/Error.h"

#include <QFile>

using namespace testes;

// Fixture for the tests that need the updater's window. inicia brings the window up on a delivered
// database, and the other helpers read the outcome back through ConexaoGlobal, so they need that
// connection open. A test that ends the program has to reopen it before calling them.
class Ferramentas : public Atualizador {
protected:
    // The database, qel.ini and the answer to the closing "FIM." box have to be in place before
    // abre, because the update runs while the window opens. The answer is used up by then, so a
    // test that expects further boxes queues its own.
    FrmAtualiza &inicia()
    {
        usaBancoEntregue();
        escreveIni();
        boxes.answer(forms::vbOK, "FIM.");
        return abre();
    }
    // Joins the three columns into one text: "SSQEL" is AceSN S, AceAltera S and UsuCodigo QEL,
    // and "NNX" is a denied right left by user X. A profile without the menu gives an empty text,
    // which tells a dropped row from a denied one.
    QString direito(int perfil, const QString &menu)
    {
        data::Recordset rs(ConexaoGlobal, "Select AceSN, AceAltera, UsuCodigo From CadAcessMenu Where CodPerfil = " +
                                              QString::number(perfil) + " And AceId = '" + menu + "'");
        return rs.EOF_() ? QString() : rs("AceSN").text() + rs("AceAltera").text() + rs("UsuCodigo").text();
    }
    // Reads the first column of the first row, so the query has to return a row. The Count, Max
    // and Gen_Id queries passed here do so even when the table is empty.
    qint64 conta(const QString &sql)
    {
        data::Recordset rs(ConexaoGlobal, sql);
        return rs.value(0).toLong();
    }
    qint64 gerador(const QString &nome)
    {
        // A step of 0 makes Gen_Id return the current value without advancing it, and RDB$DATABASE
        // has exactly one row, so the generator is read once and left as it was.
        return conta("Select Gen_Id(" + nome + ", 0) From RDB$DATABASE");
    }
};

TEST_F(Ferramentas, TheRightsStepsGiveProfileThreeExactlyItsList)
{
    usaBancoEntregue();
    executa("Delete From CadAcessMenu");
    // Three rows probe the replacement: a denied right of profile 3 that has to become granted, a
    // menu code that is in neither list and has to go, and a row of profile 7 that has to stay
    // untouched.
    executa("Insert Into CadAcessMenu (AceId, UsuCodigo, AceSN, CODPERFIL, AceAltera) Values ('0100','X','N',3,'N')");
    executa("Insert Into CadAcessMenu (AceId, UsuCodigo, AceSN, CODPERFIL, AceAltera) Values ('9999','X','S',3,'S')");
    executa("Insert Into CadAcessMenu (AceId, UsuCodigo, AceSN, CODPERFIL, AceAltera) Values ('0100','X','N',7,'N')");
    // Forgetting both steps makes them run again while the window opens. It has to come before
    // abre.
    esquecePassos({175, 424});
    escreveIni();
    boxes.answer(forms::vbOK, "FIM.");
    FrmAtualiza &f = abre();
    EXPECT_TRUE(linhas().contains("'Liberação ao acesso aos novos recursos no sistema"));
    EXPECT_TRUE(linhas().contains("Libera todos os Menus para o Administrador"));
    // The newer list runs after the older one and drops what it leaves out.
    EXPECT_EQ(conta("Select Count(*) From CadAcessMenu Where CodPerfil = 3"), 165);
    EXPECT_EQ(direito(3, "0100"), "SSQEL");
    EXPECT_EQ(direito(3, "2125"), "SSQEL");
    EXPECT_EQ(direito(3, "9999"), "");
    EXPECT_EQ(direito(3, "0800"), "");
    EXPECT_EQ(direito(7, "0100"), "NNX");

    // Called directly, the routine applies its own list of 90 menus, with 0800 among them. The
    // count falls from 165 to 90, so the profile's rows are replaced and not added to, and profile
    // 7 is again left alone.
    f.LiberaAcessoPerfil3();
    EXPECT_EQ(conta("Select Count(*) From CadAcessMenu Where CodPerfil = 3"), 90);
    EXPECT_EQ(direito(3, "0800"), "SSQEL");
    EXPECT_EQ(direito(3, "1011"), "SSQEL");
    EXPECT_EQ(direito(7, "0100"), "NNX");
}

TEST_F(Ferramentas, TheButtonSetsTheGeneratorsToTheHighestKeysAndEnds)
{
    FrmAtualiza &f = inicia();
    // The orders are made through the procedure so that Comanda has keys for Max(idComanda) to
    // find.
    for (int i = 0; i < 3; ++i)
        data::Recordset(ConexaoGlobal, "Select * From PRCRIAPEDIDO ('12/13/2026 08:00:00','08:15','12/13/2026','P',"
                                       "0,'S',Null,Null,Null,Null,Null,Null,1,'N','S','-1','A','N')");
    const qint64 maior = conta("Select Max(idComanda) From Comanda");
    // GEN_ID_ComandaDia follows the ComandaDia column and not the key, so it gets a value of its
    // own, 41, that can be recognised afterwards.
    ConexaoGlobal.Execute("Update Comanda Set ComandaDia = 41 Where idComanda = " + QString::number(maior));
    // One generator is put below its table's highest key and the other above it, to show that the
    // button corrects in both directions: 0 rises to the highest order and 99 falls to 0.
    ConexaoGlobal.Execute("set GENERATOR GEN_ID_ComandaPr TO 0");
    ConexaoGlobal.Execute("set GENERATOR GEN_ID_CaixaidCaixa TO 99");
    boxes.answer(forms::vbOK, "Atualização Finalizada");
    // Has to exist before the click, since it is what counts the call that ends the program.
    forms::ExpectEnd fim;
    EXPECT_THROW(f.cmdPrima_Click(), vb::EndCalled);
    EXPECT_EQ(fim.calls, 1);
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(ConexaoGlobal.isOpen());
    // The button closed the connection on its way out, so the test opens the same file again to
    // read the generators.
    ConexaoGlobal.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
    EXPECT_EQ(gerador("GEN_ID_ComandaPr"), maior);
    EXPECT_EQ(gerador("GEN_ID_CaixaidCaixa"), 0);   // no cash row yet
    EXPECT_EQ(gerador("GEN_ID_ComandaDia"), 41);
}

TEST_F(Ferramentas, TheStepsThatResynchroniseTheGeneratorsCallTheSameRoutine)
{
    usaBancoEntregue();
    // The delivered database is expected to give 0 here, so a leftover 12 shows whether step 613
    // really resets the generator.
    executa("set GENERATOR GEN_ID_BaixaRecIdBaixa TO 12");
    esquecePassos({613});
    escreveIni();
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas().front(), "613 : Processar os Indices de Banco de dados automático'");
    EXPECT_EQ(gerador("GEN_ID_BaixaRecIdBaixa"), 0);
}

TEST_F(Ferramentas, AMissingGeneratorStopsTheResynchronisationWithALineForSupport)
{
    FrmAtualiza &f = inicia();
    // The values 500 and 7 are markers on either side of the block that will fail. After the call,
    // 7 has become 0 because its block ran first, while 500 is still there because its block was
    // not reached.
    ConexaoGlobal.Execute("set GENERATOR GEN_ID_ComandaPr TO 500");
    // Firebird refuses to drop a generator that a trigger still uses, so the trigger goes first.
    ConexaoGlobal.Execute("Drop Trigger Tgen_ID_idVendaCance");
    ConexaoGlobal.Execute("Drop Generator GEN_ID_idVendaCance");
    ConexaoGlobal.Execute("set GENERATOR GEN_ID_CaixaidCaixa TO 7");
    // The failure ends up as a line in the window's list. No box is queued for it and nothing is
    // thrown.
    f.AcertaGeradores();
    EXPECT_EQ(linhas().back(), "Ligar para o Suporte: e passar a Mensagem : GEN_ID_idVendaCance VendaCancelada");
    EXPECT_EQ(gerador("GEN_ID_CaixaidCaixa"), 0);   // blocks before it ran
    EXPECT_EQ(gerador("GEN_ID_ComandaPr"), 500);    // blocks after it did not
}

TEST_F(Ferramentas, CopiesTheChangeList)
{
    FrmAtualiza &f = inicia();
    // Opening the window has filled the list. Emptied, it shows that both buttons cope with no
    // lines and leave an empty clipboard.
    f.lst1->Clear();
    f.cmdCopiar_Click();
    EXPECT_EQ(platform::os::clipboardText(), "");
    f.cmdCopiaSite_Click();
    EXPECT_EQ(platform::os::clipboardText(), "");
    f.lst1->AddItem("a");
    f.lst1->AddItem("b");
    f.cmdCopiar_Click();
    // A lone carriage return follows each item, the last one included.
    EXPECT_EQ(platform::os::clipboardText(), "a\rb\r");
    f.cmdCopiaSite_Click();
    // The site format wraps each item in its own li and h2 and puts nothing between one item and
    // the next.
    EXPECT_EQ(platform::os::clipboardText(), "<li> <h2>a</h2> </li><li> <h2>b</h2> </li>");
}

TEST_F(Ferramentas, TheStructuralFixesReportWhatTheDatabaseRefuses)
{
    FrmAtualiza &f = inicia();
    // The generator is there already.
    boxes.answer(forms::vbOK, "(cmdEntrega1_Click)");
    // The handler catches the refusal and tells it in a box that carries its own name, so the
    // click returns normally.
    f.cmdEntrega1_Click();
    // EntregaDet already has the column.
    boxes.answer(forms::vbOK, "(cmdEntrega2_Click)");
    f.cmdEntrega2_Click();
    // With the column gone the same button can succeed. No box is queued for this second click,
    // and the column is then looked up in the system tables, which hold unquoted names in upper
    // case.
    ConexaoGlobal.Execute("Alter Table EntregaDet Drop IDITEMCOMANDA");
    f.cmdEntrega2_Click();
    EXPECT_EQ(conta("Select Count(*) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = 'ENTREGADET' And "
                    "RDB$FIELD_NAME = 'IDITEMCOMANDA'"),
              1);
}

TEST_F(Ferramentas, LoadsTheInvoiceLayout)
{
    FrmAtualiza &f = inicia();
    // The layout is inserted with fixed keys, so the table has to be empty for all of it to go in.
    ConexaoGlobal.Execute("Delete From NFConfiguracao");
    f.cmdScriptA1_Click();
    // There are 49 rows although the keys run up to 63: the numbering has gaps, and a count cannot
    // be derived from the last key.
    EXPECT_EQ(conta("Select Count(*) From NFConfiguracao"), 49);
    data::Recordset rs(ConexaoGlobal, "Select * From NFConfiguracao Where IDNFCONFIGURACAO = 33");
    EXPECT_EQ(rs("DETINICIO").toLong(), 0);
    EXPECT_EQ(rs("DETFIM").toLong(), 22);
    EXPECT_EQ(rs("TIPO").text().trimmed(), "P");
    // An unset column stays null and is not stored as 0, unlike DETINICIO above, which is a real
    // zero.
    EXPECT_TRUE(rs("LINHAAPOS").isNull());
    data::Recordset ultimo(ConexaoGlobal, "Select * From NFConfiguracao Where IDNFCONFIGURACAO = 63");
    EXPECT_EQ(ultimo("CAMPO").text(), "RodapeBranco");
    EXPECT_EQ(ultimo("MICROLINHA").toLong(), 0);
    // Rows already there: the inserts before the failing one stay.
    ConexaoGlobal.Execute("Delete From NFConfiguracao Where IDNFCONFIGURACAO <> 12");
    boxes.answer(forms::vbOK, "(cmdScriptA1_Click)");
    f.cmdScriptA1_Click();
    // Seven inserts succeed before the one for key 12 meets the row that was kept: 7 + 1 = 8. The
    // load is not undone as a whole.
    EXPECT_EQ(conta("Select Count(*) From NFConfiguracao"), 8);
}

TEST_F(Ferramentas, RewritesTheHostedServerSettingsOnYes)
{
    FrmAtualiza &f = inicia();
    // Answering No has to leave the settings unwritten, which shows as an empty text from
    // GetSetting.
    boxes.answer(forms::vbNo, "Deseja regravar o caminho do icloud");
    f.cmdGravaCaminhoNuvem_Click();
    EXPECT_EQ(platform::os::GetSetting("QEL", "Todos", "CaminhoDominioLocalPasta"), "");
    EXPECT_EQ(boxes.boxes().back().title, "Atualizar Versão 150");
    boxes.answer(forms::vbYes, "Deseja regravar o caminho do icloud");
    f.cmdGravaCaminhoNuvem_Click();
    EXPECT_EQ(platform::os::GetSetting("QEL", "Todos", "CaminhoDominio"), "localhost");
    EXPECT_EQ(platform::os::GetSetting("QEL", "Todos", "CaminhoDominioLocalPasta"), ":/home/cloud/Empresa");
    // The stored folder starts with a colon. bancoNuvem gives the path without it and adds the
    // database file name: ":/home/cloud/Empresa" becomes "/home/cloud/Empresa/VENDAS.FDB".
    EXPECT_EQ(FrmAtualiza::bancoNuvem(), "/home/cloud/Empresa/VENDAS.FDB");
}

TEST_F(Ferramentas, StepNineNinetyTwoWritesTheHostedServerSettingsOfThisComputer)
{
    usaBancoEntregue();
    esquecePassos({992});
    escreveIni();
    // The step writes the same settings as the button but asks nothing, so "FIM." is the one
    // answer queued.
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(platform::os::GetSetting("QEL", "Todos", "CaminhoDominio"), "localhost");
    EXPECT_EQ(platform::os::GetSetting("QEL", "Todos", "CaminhoDominioLocalPasta"), ":/home/cloud/Empresa");
    // The step leaves its number in TREVANDIL exactly once after it has run.
    EXPECT_EQ(conta("Select Count(*) From TREVANDIL Where Numero = 992"), 1);
}

TEST_F(Ferramentas, UpdatesEveryTemplateDatabaseAndStaysOnTheLast)
{
    FrmAtualiza &f = inicia();
    QTemporaryDir outro;
    database::testing::copyTemplate(outro);
    // The folders are separated by semicolons and taken in this order, so the second one is where
    // the connection has to end up.
    qputenv("QEL_TEMPLATE_FOLDERS", (banco.path() + ";" + outro.path()).toLocal8Bit());
    // Two folders mean two complete updates, and each closes with its own "FIM." box. The one for
    // the window's opening was already answered in inicia.
    boxes.answer(forms::vbOK, "FIM.");
    boxes.answer(forms::vbOK, "FIM.");
    f.cmdTodasVersoesQEL_Click();
    // The variable belongs to the whole process and would otherwise reach the tests that follow.
    qunsetenv("QEL_TEMPLATE_FOLDERS");
    EXPECT_TRUE(ConexaoGlobal.isOpen());
    EXPECT_TRUE(ConexaoGlobal.ConnectionString().contains(outro.path() + "/VENDAS.FDB"));
}

TEST_F(Ferramentas, CreatesTheTerminalProceduresOnce)
{
    FrmAtualiza &f = inicia();
    f.IniciaProcessoPerformance();
    EXPECT_EQ(conta("Select Count(*) From RDB$PROCEDURES Where RDB$PROCEDURE_NAME In ('PRCATUALIZAESTOQUE', "
                    "'PRCATUALIZATOTALCOMANDA', 'PRCNOVOPRODUTO', 'PDVPRCCAIXA', 'PDVPRCCAIXAPAGDET')"),
              5);
    // The procedure gives back one row with a null in it, so a caller that reads a row from it
    // finds one.
    data::Recordset rs(ConexaoGlobal, "Select * From PRCATUALIZAESTOQUE (1, 1)");
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_TRUE(rs.value(0).isNull());
    // A second run meets procedures that already exist. The routine catches the error and shows
    // it, and does not throw.
    boxes.answer(forms::vbOK, "erro ao Executar a Função IniciaProcessoPerformance - Código Erro : ");
    f.IniciaProcessoPerformance();
}

// A busy terminal writes each payment's settlement and then its cash row
// through the procedure: the cash row carries the service that payment
// charged (a part payment none, the settling one the order's), as the sales
// screen's cash rows do, so the closing counts it.
TEST_F(Ferramentas, TheTerminalsCashRowCarriesTheServiceItsPaymentCharged)
{
    FrmAtualiza &f = inicia();
    f.IniciaProcessoPerformance();
    // The order comes to 44, which is 40 plus a service of 4, and is paid in two halves of 22. The
    // first settlement carries no service and the second carries all 4.
    executa("Insert Into Comanda (idComanda, Total, ValorGarcom) Values (71, 40, 4)");
    // The settlements' keys come from their trigger.
    QStringList baixas;
    for (const char *servico : {"0", "4"})
        baixas << data::Recordset(ConexaoGlobal, QString("Insert Into BaixaReceber (idComanda, ValorCobrado, "
                                                         "ValorGarcom) Values (71, 22, %1) Returning idBaixa")
                                                     .arg(servico))
                      .value(0)
                      .text();
    for (const QString &baixa : baixas) {
        // Both calls pass the same arguments apart from the settlement's key, so the different
        // service in the two cash rows can only come from the settlement itself.
        data::Recordset rs(ConexaoGlobal, "Select * From PdvPrcCaixa (" + baixa +
                                              ", Current_Date, Current_Date, Current_Date, 22, 22, 0, 'ADM', 1)");
        EXPECT_EQ(rs.RecordCount(), 1);
    }
    EXPECT_EQ(valor("Select ValorGarcom From Caixa Where idBaixa = " + baixas[0]), 0);
    EXPECT_EQ(valor("Select ValorGarcom From Caixa Where idBaixa = " + baixas[1]), 4);
}

TEST_F(Ferramentas, ImportsTheOfficialNcmList)
{
    FrmAtualiza &f = inicia();
    // A row from an earlier list, with a key and a code that the file lacks. It has to be gone
    // afterwards, since the import replaces the table's contents.
    ConexaoGlobal.Execute("Insert Into NCMOficial (idNCM, CodigoNCM, Descricao) Values (7, '99999999', 'VELHO')");
    // Two of the seven lines are good. The header, the code with dots, the code with a letter, the
    // repeated code and the line without a separator are all passed over. The first good line has
    // a second semicolon, which belongs to the description.
    vb::writeLines(programa.filePath(FrmAtualiza::ArquivoNCMOficial),
                   {"NCM;Descricao", "01012100;Cavalos reprodutores de raça pura; ação", "0101.21.00;Com pontos",
                    "0101A100;Letras", "01019000;Ex 01 - Outros--", "01012100;Repetido", "sem separador"});
    f.ImportaNCMOficial();
    data::Recordset rs(ConexaoGlobal, "Select idNCM, CodigoNCM, Descricao From NCMOficial Order By idNCM");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs("idNCM").toLong(), 1);
    EXPECT_EQ(rs("CodigoNCM").text(), "01012100");
    EXPECT_EQ(rs("Descricao").text(), "CAVALOS REPRODUTORES DE RACA PURA; ACAO");
    rs.MoveNext();
    // Keys are given out from 1 to the accepted lines, so the ones skipped in between leave no
    // gap.
    EXPECT_EQ(rs("idNCM").toLong(), 2);
    // Hyphens are removed but the blanks around them stay: "Ex 01 - Outros--" ends up with two
    // blanks in the middle.
    EXPECT_EQ(rs("Descricao").text(), "EX 01  OUTROS");
}

TEST_F(Ferramentas, WithoutTheNcmFileTheProgramEnds)
{
    FrmAtualiza &f = inicia();
    forms::ExpectEnd fim;
    boxes.answer(forms::vbOK, "Arquivo não encontrado}");
    // Without the file there is nothing to import, and the routine ends the program after the box
    // instead of returning to the window.
    EXPECT_THROW(f.ImportaNCMOficial(), vb::EndCalled);
    EXPECT_EQ(fim.calls, 1);
}

TEST(RetiraAcentos, ReplacesInTheTablesOrder)
{
    struct Caso {
        QString de, para;
    };
    // The expected texts are what the table gives, sign by sign: Ê turns into A, Ý into I, Ö and Ø
    // into the digit 0, º into a full stop, and the apostrophe, ª, ¨ and ß into a blank. The signs
    // of the fourth case vanish without leaving a blank.
    const Caso casos[] = {
        {"ação", "ACAO"},
        {"d'água", "D AGUA"},
        {"Ö Ø ª º ¨", "0 0   .  "},
        {"ÏÈ´¾", ""},
        {"Êxito Ý", "AXITO I"},
        {"straße", "STRA E"},
    };
    for (const Caso &c : casos) {
        // RetiraAcentos changes the text it is handed and also returns it, so the test works on a
        // copy and compares both.
        QString texto = c.de;
        EXPECT_EQ(FrmAtualiza::RetiraAcentos(texto), c.para) << c.de.toStdString();
        EXPECT_EQ(texto, c.para);
    }
}

TEST_F(Ferramentas, TheCestButtonLoadsThroughTheWindow)
{
    FrmAtualiza &f = inicia();
    ConexaoGlobal.Execute("Insert Into NCM (idNCM, CodigoNCM) Values (1, '2009')");
    boxes.answer(forms::vbOK, "Não feche a janela");
    boxes.answer(forms::vbOK, "FIM da Atualização CEST");
    f.cmdCest_Click();
    EXPECT_EQ(conta("Select Count(*) From NCM Where idNCM = 1 And CEST Is Not Null"), 1);
    // The counter of this button moves while the one of the municipality load stays at 0: the two
    // are kept apart.
    EXPECT_EQ(f.StatusNrFinalCest, 7);
    EXPECT_EQ(f.StatusNrFinalMunicipioIBGE, 0);
}

// An error no handler of the updater's window catches, in the middle of a
// transaction: undone before it is told, told once naming the window, and
// the program goes on (End stays for the updater's own exit).
TEST_F(Ferramentas, AnErrorThatEscapesAHandlerIsUndoneToldOnceAndTheUpdaterGoesOn)
{
    FrmAtualiza &f = inicia();
    // This local number hides the fixture's linhas() for the rest of the test.
    const qint64 linhas = conta("Select Count(*) From Banco");
    // The handler leaves its transaction open when it throws, so the inserted row can only
    // disappear if the window's error handling rolls back.
    f.cmdCopiar->onClick([] {
        ConexaoGlobal.BeginTrans();
        ConexaoGlobal.Execute("Insert Into Banco (idBanco, Nome) Values (77, 'SETENTA')");
        throw platform::vb::Error(13, QStringLiteral("Tipos incompatíveis"));
    });
    forms::ExpectEnd fim;
    const int antes = int(boxes.texts().size());
    boxes.answer(forms::vbOK, "Nome Erro :Tipos incompatíveis");
    // The click goes through the control and not straight to a method, because the error has to
    // pass through the window's own event handling to be caught there.
    f.cmdCopiar->click();
    EXPECT_EQ(fim.calls, 0);
    EXPECT_FALSE(ConexaoGlobal.inTransaction());
    EXPECT_EQ(conta("Select Count(*) From Banco"), linhas);
    ASSERT_EQ(int(boxes.texts().size()), antes + 1);
    EXPECT_EQ(boxes.texts().back(), "Nome Erro :Tipos incompatíveis Sistema: " + f.Caption());
    EXPECT_TRUE(f.isLoaded());
}
