// The update screen and the terminal registry, on the back office's server
// database with terminals as embedded files.
#include "main/checkout/BancoCheckout.h"
#include "main/checkout/FrmCadCheckout.h"
#include "main/checkout/FrmCheckoutAtualiza.h"
#include "main/checkout/TelasCheckout.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"

#include "common/Globals.h"
#include "database/testing/CheckoutDatabases.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"

using platform::data::Recordset;

namespace {

// Shared by the form tests below. SQL goes through gConexao, the connection the forms' saved
// results are read back on, and each test seeds its own products, terminals and queue rows before
// it shows a form.
class Telas : public database::testing::CheckoutDatabases {
protected:
    void sv(const QString &sql) { gConexao.Execute(sql); }
    QString escalar(const QString &sql)
    {
        Recordset rs(gConexao, sql);
        // First column of the first row as text. The marker for an empty result keeps "no row"
        // apart from an empty value or a zero.
        return rs.EOF_() ? QStringLiteral("<nenhum>") : rs.value(0).text();
    }
    // Items are numbered 1 to n under the single product 1, so n is also the number of queue rows
    // a terminal gets when every item is queued. Product 1 is inserted on each call, hence one
    // call per test.
    void itens(int n)
    {
        sv("Insert Into Produto (IdProduto, Descricao) Values (1, 'CAFE')");
        for (int i = 1; i <= n; ++i)
            sv(QString("Insert Into ProdutoEstoque (IdItemProduto, IdProduto) Values (%1, 1)").arg(i));
    }
    // One item waiting for one terminal; such a row makes the update screen show that terminal as
    // "Desatualizado". The terminal comes first here but the item first in the SQL, so %1 is the
    // item.
    void fila(int caixa, int item)
    {
        sv(QString("Insert Into ProdutoEstoqueCheck (IdItemProduto, IdCaixa, CheckoutAtualizado) Values (%1, %2, 'S')")
               .arg(item)
               .arg(caixa));
    }
    // Text() reads the grid's current cell, so reading moves it. A test that writes a cell
    // afterwards has to set column and row again.
    QString celula(FrmCheckoutAtualiza &f, int col, int linha)
    {
        f.GrdPara->setCol(col);
        f.GrdPara->setRow(linha);
        return f.GrdPara->Text();
    }
    qint64 cor(FrmCheckoutAtualiza &f, int linha)
    {
        f.GrdPara->setCol(4);
        f.GrdPara->setRow(linha);
        return f.GrdPara->BackColor();
    }
};

} // namespace

TEST_F(Telas, TheUpdateScreenShowsEachModeAndTheStateOfEveryTerminal)
{
    itens(1);
    addTerminal(1);
    addTerminal(2);
    sv("Insert Into Checkout (IdCaixa) Values (7)");   // no computer: listed with an empty name
    // Only terminal 2 has something waiting, so of the registered ones it alone reads as out of
    // date until a customer is marked.
    fila(2, 1);
    const struct {
        const char *tipo, *legenda;
        bool enviar, buscar, estado;
    } casos[] = {
        {"B", "Atualiza os Produto do Servidor Enviando para os Terminais de Venda", true, false, true},
        {"C", "Recebe as Vendas do Terminal Fechada para o Servidor ", false, true, false},
        {"", "Atualiza os Produtos e Clientes nos Terminais - Checout's", true, true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        auto &f = forms::Default<FrmCheckoutAtualiza>();
        // The mode is set before the form is shown, because caption, buttons and columns are
        // already expected to follow it once it is up.
        f.Tipo = c.tipo;
        forms::showActive(f);
        EXPECT_EQ(f.Caption(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(f.BuConciliar->Visible(), c.enviar);
        EXPECT_EQ(f.cmdAtualizarServidor->Visible(), c.buscar);
        // A hidden state column has width zero. Its cells are filled all the same: the text and
        // colour checks below also run for mode "C".
        EXPECT_EQ(f.GrdPara->ColWidth(4) > 0, c.estado);
        // An empty mode reads back as "N" once the form is shown; the other modes keep their
        // letter.
        EXPECT_EQ(f.Tipo, QString(*c.tipo ? c.tipo : "N"));
        for (int linha = 1; linha <= 3; ++linha)
            EXPECT_EQ(celula(f, 1, linha), "1") << linha;
        EXPECT_EQ(celula(f, 2, 1), "1");
        EXPECT_EQ(celula(f, 3, 1), "CAIXA1");
        EXPECT_EQ(celula(f, 4, 1), "Atualizado");
        EXPECT_EQ(cor(f, 1), 0x00FF00);
        EXPECT_EQ(celula(f, 4, 2), "Desatualizado");
        // Colours are in Visual Basic order, blue-green-red, so 0x0000FF is red and 0x00FF00 above
        // is green.
        EXPECT_EQ(cor(f, 2), 0x0000FF);
        EXPECT_EQ(celula(f, 2, 3), "7");
        EXPECT_EQ(celula(f, 3, 3), "");
        EXPECT_EQ(celula(f, 2, 4).trimmed(), "");
        f.Unload();
        // Drops the default form so that the next mode starts on a new one. The reference f is
        // dead from here on.
        forms::destroyDefaultInstances();
    }
    // One customer marked anywhere: every terminal is out of date.
    sv("Insert Into Cliente (IdCliente, Cliente, CheckoutAtualizado) Values (1, 'ANA', 'S')");
    auto &f = forms::Default<FrmCheckoutAtualiza>();
    forms::showActive(f);
    // Rows 1 and 3 have no queued item, so only the marked customer can have turned them.
    EXPECT_EQ(celula(f, 4, 1), "Desatualizado");
    EXPECT_EQ(celula(f, 4, 3), "Desatualizado");
}

TEST_F(Telas, TheGridGrowsWithTheTerminals)
{
    for (int i = 1; i <= 25; ++i)
        sv(QString("Insert Into Checkout (IdCaixa, CaminhoBanco) Values (%1, 'PDV%1')").arg(i));
    auto &f = forms::Default<FrmCheckoutAtualiza>();
    forms::showActive(f);
    EXPECT_EQ(celula(f, 2, 25), "25");
    EXPECT_EQ(celula(f, 1, 25), "1");
}

TEST_F(Telas, TheSendWalkGoesOnPastAFailingTerminalAndSaysSuccessOnlyWhenAllRanThrough)
{
    itens(2);
    addTerminal(1);
    addTerminal(2);
    sv("Insert Into Checkout (IdCaixa, CaminhoBanco, Caminho) Values (3, 'CAIXA3', 'C:\\QEL\\CAIXA3')");
    // The computer name resolves to an address where no connection succeeds, which makes terminal
    // 3 the failing one.
    platform::vb::ComputerMap::set("computers", "CAIXA3", "127.0.0.1/1");
    for (int caixa : {1, 2, 3})
        fila(caixa, 1);
    fila(2, 2);
    auto &f = forms::Default<FrmCheckoutAtualiza>();
    f.Tipo = "B";
    forms::showActive(f);
    // Terminal 2 unticked: left out.
    f.GrdPara->setCol(1);
    f.GrdPara->setRow(2);
    f.GrdPara->setText("0");
    // The answer is laid down before the click, since the box comes up while the click is still
    // being handled.
    boxes.answer(forms::vbOK, "Nome do Servidor Errado  Caixa : 3");
    forms::click(f.BuConciliar);
    EXPECT_EQ(boxes.texts(), QStringList{"Nome do Servidor Errado  Caixa : 3"});
    // Terminal 1 was sent and its row is gone. Terminal 2 was skipped and terminal 3 failed, so
    // both keep theirs; Distinct counts the two rows of terminal 2 once.
    EXPECT_EQ(escalar("Select List(IdCaixa) From (Select Distinct IdCaixa From ProdutoEstoqueCheck Order By 1)"),
              "2,3");
    EXPECT_EQ(celula(f, 4, 1), "Atualizado");
    EXPECT_EQ(celula(f, 1, 1), "0");   // the reload clears the ticks
    EXPECT_EQ(f.Trm->Value(), 100);

    // Ticked again without the failing one: the success box.
    f.GrdPara->setCol(1);
    f.GrdPara->setRow(2);
    f.GrdPara->setText("1");
    boxes.answer(forms::vbOK, " Checkout atualizado com sucesso");
    forms::click(f.BuConciliar);
    // The list of boxes runs on through the whole test, so the failure from the first send is
    // still in it and only the last entry belongs to this one.
    EXPECT_EQ(boxes.texts().last(), " Checkout atualizado com sucesso");
    EXPECT_EQ(escalar("Select Count(*) From ProdutoEstoqueCheck Where IdCaixa = 2"), "0");
    EXPECT_EQ(celula(f, 4, 2), "Atualizado");
}

TEST_F(Telas, ANewTerminalIsSavedWithTheServerNameAndEveryItemQueuedForItOnly)
{
    itens(3);
    // A bystander with one queued item: saving another terminal must leave its queue at exactly
    // one row.
    sv("Insert Into Checkout (IdCaixa, CaminhoBanco, Caminho) Values (9, 'PDV9', 'C:\\QEL')");
    fila(9, 1);
    auto &f = forms::Default<FrmCadCheckout>();
    f.setTipo("N");
    forms::showActive(f);
    EXPECT_EQ(f.Caption(), "Novo Checkout");
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    EXPECT_EQ(f.Text1->Text(), "C:\\QEL\\DADOS");
    EXPECT_EQ(f.txtServidor->Text(), "SERVIDOR");

    // Required boxes, then a register number that is no whole number: nothing written.
    boxes.answer(forms::vbOK, "O NÚMERO DO CAIXA é de preenchimento obrigatório!!!");
    forms::click(f.cmdSalvar);
    // A trailing letter, an expression and a number above 2147483647, the largest 32-bit integer,
    // all get the same message.
    for (const char *numero : {"1a", "1 or 1=1", "99999999999"}) {
        f.TbCodigo->setText(numero);
        f.TBNome->setText("PDV1");
        boxes.answer(forms::vbOK, "O NÚMERO DO CAIXA é um numero invalido!!!");
        forms::click(f.cmdSalvar);
    }
    EXPECT_EQ(escalar("Select Count(*) From Checkout"), "1");

    f.TbCodigo->setText("4");
    f.TBNome->setText("PDV4");
    f.txtServidor->setText("MATRIZ");
    boxes.answer(forms::vbOK, "Novo checkout criado com sucesso");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(escalar("Select CaminhoBanco || '|' || Caminho From Checkout Where IdCaixa = 4"), "PDV4|C:\\QEL\\DADOS");
    EXPECT_EQ(escalar("Select NomeServidor From CliDono"), "MATRIZ");
    // The inner query sorts before List joins, which keeps the expected text in a fixed order.
    EXPECT_EQ(escalar("Select List(IdItemProduto) From (Select IdItemProduto From ProdutoEstoqueCheck Where IdCaixa = "
                      "4 And CheckoutAtualizado = 'S' Order By 1)"),
              "1,2,3");
    EXPECT_EQ(escalar("Select Count(*) From ProdutoEstoqueCheck Where IdCaixa = 9"), "1");
    // A successful save appends "S" to the mode, giving "NS" here and "ES" after an edit. The
    // lookup relies on this mark to know that it must search again.
    EXPECT_EQ(f.Tipo(), "NS");
    // The next terminal starts as the form opened: the path and server it proposes.
    for (auto *caixa : {f.TbCodigo.get(), f.TBNome.get()})
        EXPECT_EQ(caixa->Text(), "");
    EXPECT_EQ(f.Text1->Text(), "C:\\QEL\\DADOS");
    // The name the form opened with, although CliDono now holds MATRIZ.
    EXPECT_EQ(f.txtServidor->Text(), "SERVIDOR");
    EXPECT_EQ(f.Trm->Value(), 0);
    EXPECT_TRUE(forms::Default<FrmCheckoutAtualiza>().isLoaded());
}

TEST_F(Telas, AFailedQueueingSavesNothingAndKeepsTheOldQueue)
{
    itens(2);
    // One old row against two items: a queue rebuilt by the save would count 2, so the 1 expected
    // below proves the old one survived.
    fila(4, 1);
    auto &f = forms::Default<FrmCadCheckout>();
    f.setTipo("N");
    forms::showActive(f);
    f.TbCodigo->setText("4");
    f.TBNome->setText("PDV4");
    f.txtServidor->setText(QString(31, 'S'));   // longer than the column
    boxes.answer(forms::vbOK, "Função AtualizaCheckout  - FrmCadCheckout");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(boxes.texts().size(), 1);
    // Terminal, server name and queue are written as a unit, so the failure undoes all three.
    EXPECT_EQ(escalar("Select Count(*) From Checkout"), "0");
    EXPECT_EQ(escalar("Select NomeServidor From CliDono"), "SERVIDOR");
    EXPECT_EQ(escalar("Select Count(*) From ProdutoEstoqueCheck Where IdCaixa = 4"), "1");
    // Without the "S" the save does not count as done.
    EXPECT_EQ(f.Tipo(), "N");
}

TEST_F(Telas, AnEditedTerminalRequeuesAndADeletedOneLeavesItsQueue)
{
    itens(2);
    addTerminal(1);
    auto &f = forms::Default<FrmCadCheckout>();
    f.setTipo("E");
    // setKeys takes the highest index, not a count: 0 makes room for one key, which carries the
    // register number.
    f.setKeys(0);
    f.setKey(0, "1");
    forms::showActive(f);
    EXPECT_EQ(f.Caption(), "Edita Checkout ");
    EXPECT_EQ(f.TBNome->Text(), "CAIXA1");
    EXPECT_EQ(f.txtServidor->Text(), "SERVIDOR");
    EXPECT_FALSE(f.TbCodigo->Enabled());
    f.TBNome->setText("PDV1");
    boxes.answer(forms::vbYes, "Você deseja realmente fazer esta ALTERAÇÃO");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(escalar("Select CaminhoBanco From Checkout Where IdCaixa = 1"), "PDV1");
    // Nothing was queued for this terminal before, so the two rows, one per item, come from the
    // edit.
    EXPECT_EQ(escalar("Select Count(*) From ProdutoEstoqueCheck Where IdCaixa = 1"), "2");
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(forms::Default<FrmCheckoutAtualiza>().isLoaded());

    auto &g = forms::Default<FrmCadCheckout>();
    // The mode still carried the mark of the last save, so mode and key are set afresh before the
    // form is shown.
    g.setTipo("E");
    g.setKeys(0);
    g.setKey(0, "1");
    forms::showActive(g);
    boxes.answer(forms::vbYes, "Você tem certeza que deseja fazer esta EXCLUSÃO?");
    forms::click(g.cmdExcluir);
    EXPECT_EQ(escalar("Select Count(*) From Checkout"), "0");
    // Deleting removes the Checkout row only; the two rows queued by the edit stay.
    EXPECT_EQ(escalar("Select Count(*) From ProdutoEstoqueCheck Where IdCaixa = 1"), "2");
}

TEST_F(Telas, TheRegistryOpensFromTheCheckoutLookupWhichSearchesAgainAfterASave)
{
    itens(1);
    addTerminal(1);
    gCaixa = 0;   // the back office: the catalogue leaves the working dates alone
    gUsuario = "ADM";
    RegistraTelasCheckout();
    vENDAS::ConfiguraConsultas();
    ASSERT_NE(gConsCheckout, nullptr);
    FrmConsulta1 &c = *gConsCheckout;
    MostraConsulta(gConsCheckout);
    ASSERT_TRUE(c.isLoaded());
    forms::activate(&c);
    c.TbSql->setText(QString());
    // Typed keys go to the focused control, so the search box needs the focus before "*" and
    // Return can start the search.
    c.TbSql->SetFocus();
    forms::type("*");
    forms::press(Qt::Key_Return);
    ASSERT_EQ(c.VSGrid->Max(), 1);
    EXPECT_EQ(c.GrdGrid->TextMatrix(1, 0), "1");
    EXPECT_EQ(c.GrdGrid->TextMatrix(1, 1), "CAIXA1");

    // Edit on the listed terminal: the registry loads it by its register.
    c.GrdGrid->setRow(1);
    // Buttons count from 1: the third edits, the first creates. They are actions, so the click
    // needs the widget that stands for them.
    forms::click(c.Toolbar1->widgetForAction(c.Toolbar1->Buttons(3)));
    auto &f = forms::Default<FrmCadCheckout>();
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.Tipo(), "E");
    EXPECT_EQ(f.Key(0), "1");
    EXPECT_EQ(f.Caption(), "Edita Checkout ");
    EXPECT_EQ(f.TBNome->Text(), "CAIXA1");
    f.TBNome->setText("PDV1");
    boxes.answer(forms::vbYes, "Você deseja realmente fazer esta ALTERAÇÃO");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(f.Tipo(), "ES");
    // Back on the lookup: it searches again and shows the saved name.
    forms::activate(&c);
    EXPECT_EQ(c.GrdGrid->TextMatrix(1, 1), "PDV1");
    EXPECT_EQ(f.Tipo(), "N");   // the mark taken back reads as a new one

    // New: an empty registry; a saved terminal is on the server with its queue.
    forms::click(c.Toolbar1->widgetForAction(c.Toolbar1->Buttons(1)));
    auto &g = forms::Default<FrmCadCheckout>();
    ASSERT_TRUE(g.isLoaded());
    EXPECT_EQ(g.Caption(), "Novo Checkout");
    g.TbCodigo->setText("4");
    g.TBNome->setText("PDV4");
    boxes.answer(forms::vbOK, "Novo checkout criado com sucesso");
    forms::click(g.cmdSalvar);
    EXPECT_EQ(escalar("Select CaminhoBanco From Checkout Where IdCaixa = 4"), "PDV4");
    EXPECT_EQ(escalar("Select Count(*) From ProdutoEstoqueCheck Where IdCaixa = 4"), "1");
    c.Unload();
}

TEST(MembrosCheckout, TheUpdateScreenKeepsKeysAndTheRefreshHoldsAConfigurationReader)
{
    FrmCheckoutAtualiza tela;
    // -1 means no keys at all, so even index 0 throws.
    EXPECT_EQ(tela.Keys(), -1);
    EXPECT_THROW(tela.Key(0), platform::vb::Error);
    tela.setKeys(2);
    tela.setKey(2, "7");
    EXPECT_EQ(tela.Keys(), 2);
    // Keys inside the range that were never set read as empty; index 3 lies past the upper bound 2
    // and throws.
    EXPECT_EQ(tela.Key(0), "");
    EXPECT_EQ(tela.Key(2), "7");
    EXPECT_THROW(tela.setKey(3, "8"), platform::vb::Error);
    tela.setKeys(0);
    EXPECT_EQ(tela.Key(0), "");

    // A weak pointer watches the reader without keeping it alive, so expired() shows that
    // replacing it released the last owner.
    std::weak_ptr<clINI> proprio;
    const auto outro = std::make_shared<clINI>();
    {
        BancoCheckout banco;
        ASSERT_TRUE(banco.clINI());
        proprio = banco.clINI();
        // Made, not read: its values stay empty until someone asks it to read qel.ini.
        EXPECT_EQ(banco.clINI()->SemImpressora(), "");
        banco.setclINI(outro);
        EXPECT_EQ(banco.clINI(), outro);
        EXPECT_TRUE(proprio.expired());
    }
    // The one given is still its giver's.
    EXPECT_EQ(outro.use_count(), 1);
}
