// The table-clearing tool: each button on a small fixture, No running
// nothing, a failing transaction button leaving its tables whole, and the
// cancelled-sale generator made once and brought level on every click.
#include "AdminTeste.h"

#include "database/DeliveredDatabase.h"
#include "main/admin/frmLimpaTabela.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/os/SimulatedServices.h"

#include <QFile>

using namespace platform;
using namespace admin_teste;

namespace {

// Clicks the buttons of the table-clearing form and reads the rows left behind through the
// program's global connection. prepara() adds a small known set of rows, and refaz() puts a new
// database file with the same rows in place, so one test can try many buttons from an equal start.
// kBotoes pairs a button with a query and its expected text, while the questions come from the
// form's own acoes(). Answers must be queued before the click, since the boxes appear during it.
class Limpa : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        prepara();
    }
    // A fresh copy of the delivered database with the fixture.
    void refaz()
    {
        // The order matters: the connection lets go of the file, the file is deleted, a new copy
        // is made and opened, and only then can rows be inserted. An open form should be unloaded
        // first, as its database is replaced here.
        gConexao.Close();
        QFile::remove(path);
        // The copy's path is stored again, so whatever uses path later means the new file.
        path = database::testing::copyTemplate(dir);
        gConexao.Open(database::connectionTextFor(path));
        prepara();
    }
    void prepara()
    {
        // The four items differ on purpose: 1 has stock and sales, 5 has neither, 7 has negative
        // stock and null sales, and 950 has both but a high number. Tax columns are partly null.
        // Items from the template are deleted first, so queries over ProdutoEstoque return exactly
        // these four rows.
        const char *fixture[] = {
            "Delete From ProdutoEstoque",
            "Insert Into ProdutoEstoque (idItemProduto, EstoqueAtual, EstoqueMinimo, VendaAtual, AliqICMS, "
            "ValorICMS) Values (1, 5, 1, 3, Null, Null)",
            "Insert Into ProdutoEstoque (idItemProduto, EstoqueAtual, EstoqueMinimo, VendaAtual, AliqICMS, "
            "ValorICMS) Values (5, 0, 2, 0, 7, 1)",
            "Insert Into ProdutoEstoque (idItemProduto, EstoqueAtual, EstoqueMinimo, VendaAtual) "
            "Values (7, -1, 0, Null)",
            "Insert Into ProdutoEstoque (idItemProduto, EstoqueAtual, EstoqueMinimo, VendaAtual, AliqICMS, "
            "ValorICMS) Values (950, 2, 3, 4, Null, 2)",
            "Insert Into Insumo (idInsumo) Values (1)",
            "Insert Into ProdutoGrupo (idProdGrupo) Values (77)",
            "Insert Into Fabricante (idFabricante) Values (77)",
            "Insert Into SubGrupo (idSubGrupo) Values (77)",
            "Insert Into Cliente (IDCLIENTE) Values (77)",
            "Insert Into EstoqueMov (idMovimento) Values (77)",
            "Insert Into EstoqueMovDetalhe (idMovimentoItem) Values (77)",
            "Insert Into Conta (CodConta) Values (77)",
            "Insert Into ContaDet (CODCONTADET, CodConta) Values (77, 77)",
            "Insert Into CliClass (idClass) Values (77)",
            "Insert Into Fornecedor (idFornecedor) Values (77)",
            "Insert Into PedidoCompra (idPedidoCompra) Values (77)",
            "Insert Into PedidoCompraForn (idPedidoCompraForn) Values (77)",
            "Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (77, 'X')",
            "Insert Into Comanda (idComanda, ComandaFicha) Values (77, 12)",
            "Insert Into Comanda2 (idComanda2) Values (77)",
            "Insert Into MovimentoCaixa (idMovimento) Values (77)",
            "Insert Into CaixaFechamento (idFechamento) Values (77)",
            "Insert Into Geral (id, Caixa, ZerarComandaDia, DataAtual) Values (1, 1, 'N', '01/02/2024')",
            "Insert Into Geral (id, Caixa, ZerarComandaDia, DataAtual) Values (2, 2, 'N', '01/02/2024')",
        };
        for (const char *sql : fixture)
            executa(sql);
    }
    // Shows the form's default instance, which also works again after Unload().
    frmLimpaTabela &abre()
    {
        auto &f = forms::Default<frmLimpaTabela>();
        mostra(f);
        return f;
    }
    // Finds a button by its exact name, capitals included, as in "CMDgRUPO". Gives null when no
    // control has the name or when it is not a command button, so callers working from a table
    // should check the result.
    forms::CommandButton *botao(frmLimpaTabela &f, const QString &nome)
    {
        for (forms::Control *c : f.Controls())
            if (c->Name() == nome)
                return dynamic_cast<forms::CommandButton *>(c);
        return nullptr;
    }
    // Joins the first column of all rows with commas, so one text comparison checks values, order
    // and row count together. Null becomes "-", which keeps it apart from an empty text; no rows
    // give an empty string.
    QString lista(const QString &sql)
    {
        QStringList l;
        data::Recordset rs(gConexao, sql);
        for (; !rs.EOF_(); rs.MoveNext())
            l << (rs.value(0).isNull() ? QStringLiteral("-") : rs.value(0).text());
        return l.join(',');
    }
};

struct Botao {
    // The control's name, used to find both the button and its entry in acoes().
    const char *controle;
    const char *consulta;   // a query whose rows, joined, are checked
    // UTF-8 text in the form lista() returns, one value per row.
    const char *esperado;
};

// Expected rows follow the item order 1, 5, 7, 950, with -9 standing for null. For cmdEstoZerado,
// stocks of 5, 0, -1 and 2 leave items 1 and 950, so negative stock goes as well as zero. For
// cmdProdVenda, sales of 3, 0, null and 4 leave the same two, so null counts as no sales.
// cmdZeraProdutos leaves item 1 at 3/5 but brings 950 from 4/2 to 0/0, and turns the null sales of
// item 7 into 0.
const Botao kBotoes[] = {
    {"cmdZeraEstoque", "Select Cast(EstoqueAtual As Integer) || '/' || Cast(EstoqueMinimo As Integer) From ProdutoEstoque Order By idItemProduto",
     "0/0,0/0,0/0,0/0"},
    {"Command1", "Select Cast(EstoqueAtual As Integer) || '/' || Cast(EstoqueMinimo As Integer) From ProdutoEstoque Order By idItemProduto",
     "0/1,0/2,0/0,0/3"},
    {"cmdEstoqueMinimo", "Select Cast(EstoqueAtual As Integer) || '/' || Cast(EstoqueMinimo As Integer) From ProdutoEstoque Order By idItemProduto",
     "5/0,0/0,-1/0,2/0"},
    {"cmdZeraProdutos", "Select Cast(VendaAtual As Integer) || '/' || Cast(EstoqueAtual As Integer) || '/' || "
                        "Cast(Coalesce(AliqICMS, -9) As Integer) From ProdutoEstoque "
                        "Order By idItemProduto",
     "3/5/-9,0/0/7,0/0/-9,0/0/-9"},
    {"cmdProdMercado", "Select Cast(VendaAtual As Integer) || '/' || Cast(AliqICMS As Integer) || '/' || "
                       "Cast(ValorICMS As Integer) From ProdutoEstoque "
                       "Order By idItemProduto",
     "3/0/0,0/7/1,0/0/0,0/0/2"},
    {"cmdEstoZerado", "Select idItemProduto From ProdutoEstoque Order By 1", "1,950"},
    {"cmdProdVenda", "Select idItemProduto From ProdutoEstoque Order By 1", "1,950"},
    {"cmdExcluiProduto", "Select idItemProduto From ProdutoEstoque Union All Select -Count(*) From Insumo", "950,0"},
    {"CMDgRUPO", "Select Count(*) From ProdutoGrupo", "0"},
    {"Command2", "Select Count(*) From Fabricante", "0"},
    {"Command3", "Select Count(*) From SubGrupo", "0"},
    {"cmdExcluiCli", "Select Count(*) From Cliente", "0"},
    {"cmdNota", "Select Count(*) From EstoqueMov Union All Select Count(*) From EstoqueMovDetalhe", "0,0"},
    {"Command5", "Select Count(*) From Conta Union All Select Count(*) From ContaDet", "0,0"},
    {"cmdClassificacao", "Select idClass || ' ' || Classificacao From CliClass Order By idClass",
     "1 ESPECIAL,2 NÃO VENDER,3 VOLTOU CHEQUE,4 LISTA NEGRA,5 LISTA BRANCA"},
    {"cmdFornecedor", "Select Count(*) From Fornecedor", "0"},
    {"PedidoCompra", "Select Count(*) From PedidoCompra Union All Select Count(*) From PedidoCompraForn", "0,0"},
    {"Command4", "Select Count(*) From Comanda Union All Select Count(*) From Comanda2 Union All "
                 "Select Count(*) From MovimentoCaixa Union All Select Count(*) From CaixaFechamento Union All "
                 "Select ZerarComandaDia From Geral",
     "0,0,0,0,S,S"},
    {"cmdLimpaCaixa", "Select IDTIPOMOV || ' ' || MOVIMENTO From TipoMovimento Order By 1",
     "1 SAIDA,2 ENTRADA,3 ABERTURA DE CAIXA,4 FECHAMENTO CAIXA,5 PAGAMENTO CONTA"},
    {"cmdVenda4", "Select Cast(Coalesce(PRECO_1, -9) As Integer) || '[' || Coalesce(TAMANHO_1, '?') || ']' From ProdutoEstoque "
                  "Order By idItemProduto",
     "3[ ],0[ ],-9[ ],4[ ]"},
};

} // namespace

TEST_F(Limpa, EachButtonOnASmallFixture)
{
    for (const Botao &b : kBotoes) {
        // Adds the button's name to any failure below, which would otherwise not tell which round
        // it came from.
        SCOPED_TRACE(b.controle);
        auto &f = abre();
        forms::CommandButton *botaoDe = botao(f, b.controle);
        ASSERT_NE(botaoDe, nullptr);
        // Label, question and closing box are taken from the form's own table, so a changed text
        // needs no change here. The pointer is used after the loop and therefore relies on acoes()
        // handing out a table that lasts.
        const frmLimpaTabela::Acao *acao = nullptr;
        for (const auto &a : frmLimpaTabela::acoes())
            if (QString(a.controle) == b.controle)
                acao = &a;
        // A kBotoes entry without an action of the same name stops the test here, before the
        // pointer is used.
        ASSERT_NE(acao, nullptr);
        EXPECT_EQ(botaoDe->Caption(), QString::fromUtf8(acao->caption));
        // Answers are queued in the order the boxes come: the question first, then "FINAL" for
        // actions that report their end.
        boxes.answer(forms::vbYes, QString::fromUtf8(acao->confirmacao));
        if (acao->fechamento)
            boxes.answer(forms::vbOK, "FINAL");
        forms::click(botaoDe);
        EXPECT_EQ(lista(b.consulta), QString::fromUtf8(b.esperado));
        // Whatever way the button works, it must leave no transaction open and the normal mouse
        // pointer.
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
        // Back to the fixture for the next button.
        f.Unload();
        refaz();
    }
}

TEST_F(Limpa, NoRunsNothing)
{
    auto &f = abre();
    // Goes through acoes() itself and not kBotoes, so an action added to the form is covered
    // without touching this test.
    for (const auto &a : frmLimpaTabela::acoes()) {
        boxes.answer(forms::vbNo, QString::fromUtf8(a.confirmacao));
        forms::click(botao(f, a.controle));
        EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault) << a.controle;
    }
    // Command9 asks its own question and is tried separately from the table.
    boxes.answer(forms::vbNo, "Atualizar a data geral do sistema");
    forms::click(f.Command9);
    // The stock figures are still those of the fixture: 5, 0, -1 and 2.
    EXPECT_EQ(lista("Select idItemProduto || '/' || Cast(EstoqueAtual As Integer) From ProdutoEstoque Order By idItemProduto"),
              "1/5,5/0,7/-1,950/2");
    EXPECT_EQ(lista("Select Count(*) From Cliente Union All Select Count(*) From Comanda"), "1,1");
    // The fixture's '01/02/2024' is read by Firebird with the month first, as 2 January, and shown
    // here with the day first. Both rows keep it.
    EXPECT_EQ(lista("Select DataAtual From Geral"), "02/01/2024,02/01/2024");
}

TEST_F(Limpa, AFailingTransactionButtonLeavesItsTablesWhole)
{
    // 7 deletes the ingredients, then fails on the items: both stay.
    auto &f = abre();
    // Counts the statements so that the first, which deletes the ingredients, goes through and the
    // second fails.
    int execucoes = 0;
    gConexao.setFaultHook([&](const QString &op) {
        // Only "execute" operations raise the counter, because the comparison on the left is
        // tested first; other operations pass untouched.
        if (op == "execute" && ++execucoes == 2)
            throw data::DbError("lock conflict on no wait transaction", -901);
    });
    boxes.answer(forms::vbYes, "Exclui Todos os Produtos");
    boxes.answer(forms::vbOK, "Erro ao executar a operação Ligar para Suporte : lock conflict");
    forms::click(f.cmdExcluiProduto);
    // The hook refers to a local counter and must be removed before the test returns; it also has
    // to be gone before other tests use the connection.
    gConexao.setFaultHook(nullptr);
    EXPECT_EQ(boxes.boxes().back().buttons, forms::vbOKOnly);
    EXPECT_EQ(boxes.boxes().back().icon, 0);
    // The one ingredient is back although its deletion had succeeded, and the four items were
    // never lost: the whole action was undone.
    EXPECT_EQ(lista("Select Count(*) From Insumo Union All Select Count(*) From ProdutoEstoque"), "1,4");
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
}

TEST_F(Limpa, TheDatabasesOwnRefusalIsShownAndUndone)
{
    // A note still points at the delivery address: the database refuses its
    // deletion, and the billing addresses deleted before it come back.
    executa("Insert Into ClienteCobranca (idClienteCobranca, IDCLIENTE) Values (1, 77)");
    executa("Insert Into ClienteEntrega (idClienteEntrega, IDCLIENTE) Values (1, 77)");
    // This row refers to delivery address 1 and is what makes the database refuse; the two address
    // rows above belong to client 77 of the fixture.
    executa("Insert Into NFSaida (idNFSaida, idClienteEntrega) Values (1, 1)");
    auto &f = abre();
    boxes.answer(forms::vbYes, "Clientes - Excluir todo o Cadastro");
    boxes.answer(forms::vbOK, "Erro ao executar a operação Ligar para Suporte : ");
    forms::click(f.cmdExcluiCli);
    // The database's own text must reach the user, with the constraint's name in it; the
    // comparison ignores capitals.
    EXPECT_TRUE(boxes.boxes().back().text.contains("FKIDCLIENTEENTREGANFSAIDA", Qt::CaseInsensitive))
        << boxes.boxes().back().text.toStdString();
    // All three rows are still there, so deletions that had gone through before the refusal were
    // rolled back too.
    EXPECT_EQ(lista("Select Count(*) From ClienteCobranca Union All Select Count(*) From ClienteEntrega Union All "
                    "Select Count(*) From Cliente"),
              "1,1,1");
    EXPECT_FALSE(gConexao.inTransaction());
}

TEST_F(Limpa, TheCardNumbersAndTheWorkingDate)
{
    auto &f = abre();
    // This button asks nothing beforehand and only reports "OK".
    boxes.answer(forms::vbOK, "OK");
    forms::click(f.cmdLimpaComandas);
    // The card row itself stays; only its number, 12 in the fixture, becomes null, which lista()
    // shows as "-".
    EXPECT_EQ(lista("Select ComandaFicha From Comanda"), "-");
    auto &relogio = os::useSimulatedServices();
    // Command9 takes the date from this clock, so the result can be compared with a fixed 5 March.
    relogio.current = QDateTime(QDate(2024, 3, 5), QTime(18, 7, 42));
    boxes.answer(forms::vbYes, "Você tem certeza, Atualizar a data geral do sistema ");
    forms::click(f.Command9);
    // Month and day are taken apart to be independent of any date format. Each of the two Geral
    // rows must have both dates set.
    EXPECT_EQ(lista("Select Extract(Month From DataAtual) || '-' || Extract(Day From DataAtual) || ' ' || "
                    "Extract(Month From DataAbertura) || '-' || Extract(Day From DataAbertura) From Geral"),
              "3-5 3-5,3-5 3-5");
    // Done here because this fixture has no TearDown that would bring the real clock back.
    os::useRealServices();
}

TEST_F(Limpa, TheCancelledSaleGeneratorIsMadeOnceAndBroughtLevel)
{
    // A step of 0 reads the generator without moving it. The generator must exist by then, so this
    // is called only after the first click.
    auto gerador = [] { return valor("Select Gen_Id(GEN_ID_VendaCance, 0) From rdb$database").toLong(); };
    auto &f = abre();
    // With an empty table there is no highest key, and the generator is expected to stand at 0.
    executa("Delete From VendaCancelada");
    forms::click(f.cmdVendaCancelada);
    EXPECT_EQ(gerador(), 0);
    // Exactly one trigger shows that the click created it.
    EXPECT_EQ(conta("Select Count(*) From rdb$triggers Where rdb$trigger_name = 'TGEN_ID_VENDACANCELADA'"), 1);
    executa("Insert Into VendaCancelada (idVendaCance) Values (40)");
    // The key is read back and not taken to be 40, since a trigger on the table may have given the
    // row another one.
    const qint64 dado = conta("Select Max(idVendaCance) From VendaCancelada");
    // The second click shows nothing and brings the generator to the highest key.
    forms::click(f.cmdVendaCancelada);
    EXPECT_EQ(gerador(), dado);
    // Covers both clicks: neither creating the generator nor bringing it level shows a box.
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(Limpa, TheStatisticsButtonRecomputesEveryIndexAndSaysSo)
{
    // The fixture's four items came after the template was made; once
    // recomputed, the key of their table picks one in four.
    auto &f = abre();
    boxes.answer(forms::vbOK, "Estatísticas dos índices atualizadas");
    forms::click(f.cmdEstatisticas);
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    // An index's statistic is 1 divided by its number of distinct keys: four items give 0.25,
    // times 100 is 25. Min takes the most selective index of the table, its unique key.
    EXPECT_EQ(lista("Select Cast(Min(RDB$STATISTICS) * 100 As Integer) From RDB$INDICES Where RDB$RELATION_NAME = "
                    "'PRODUTOESTOQUE'"),
              "25");
    // The progress bar shows only while the work runs and must be hidden again at the end.
    EXPECT_FALSE(f.prbEstatisticas->Visible());
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
}
