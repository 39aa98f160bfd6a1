// The hand-back into the caller's controls: Procura and Acha.
#include "CenarioConsulta.h"
#include "platform/data/testing/LostConnection.h"

#include <QVBoxLayout>

namespace {

// A screen with a search group, as the data-entry screens have them.
class FrmChamador : public forms::Form {
public:
    forms::Ref<forms::TextBox> txtCodigo1{this, "txtCodigo1"};
    forms::Ref<forms::TextBox> txtNome1{this, "txtNome1"};
    forms::Ref<forms::Label> lblValor1{this, "lblValor1"};
    forms::Ref<forms::TextBox> txtExtra1{this, "txtExtra1"};
    int mudancas = 0;

    std::vector<forms::Control *> grupo() { return {txtCodigo1, txtNome1, lblValor1, txtExtra1}; }
    QStringList valores() { return {txtCodigo1->Text(), txtNome1->Text(), lblValor1->Caption(), txtExtra1->Text()}; }

protected:
    void createControls() override
    {
        auto *caixa = new QVBoxLayout(this);
        caixa->addWidget(txtCodigo1.create());
        caixa->addWidget(txtNome1.create());
        caixa->addWidget(lblValor1.create());
        caixa->addWidget(txtExtra1.create());
        txtCodigo1->onChange([this] { ++mudancas; });
    }
};

class Retorno : public CenarioConsulta {
protected:
    void SetUp() override
    {
        CenarioConsulta::SetUp();
        executa("Insert Into Produto (idProduto, Descricao) Values (1, 'COCA COLA 2L')");
        executa("Insert Into Produto (idProduto, Descricao) Values (2, 'GUARANA 2L')");
        executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'BEBIDAS')");
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, VendaAtual, TipoEstoque) "
                "Values (10, 1, '7891000', 1, 1234.5, '1')");
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, VendaAtual, TipoEstoque) "
                "Values (11, 2, '7892000', 1, 6.25, '1')");
        chamador.Show();
    }
    void TearDown() override
    {
        chamador.Unload();
        CenarioConsulta::TearDown();
    }
    FrmConsulta1 &itens()
    {
        return nova("Produto para Venda", "ProdutoEstoque T, Produto B,  ProdutoGrupo C ",
                    " T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo",
                    {{"T.idItemProduto", "&Código", 1100, 1, "", true, true},
                     {"B.Descricao ", "&Produto", 2400},
                     {"T.VendaAtual", "&Valor", 1100, 1, "#,###,###,###,##0.00"}});
    }
    FrmChamador chamador;
};

TEST_F(Retorno, OneMatchFillsTheRawTextsWithoutAWindow)
{
    FrmConsulta1 &c = itens();
    chamador.txtExtra1->setText("velho");
    QString texto = "10";
    c.Procura(chamador.grupo(), texto);
    EXPECT_EQ(chamador.valores(), (QStringList{"10", "COCA COLA 2L", "1234,5", ""}));
    EXPECT_FALSE(c.isLoaded());
    EXPECT_EQ(c.ModoConsulta(), 0);
    EXPECT_EQ(c.rsConsulta().Valores(), QVariantList{10});
    // Two rows read to tell a single match.
    EXPECT_TRUE(comandos.back().sql.endsWith(" Rows 1 To 2"));

    texto = "co'ca";
    c.Procura(chamador.grupo(), texto);
    EXPECT_EQ(texto, "COCA");   // the caller's own variable
    EXPECT_EQ(chamador.txtNome1->Text(), "COCA COLA 2L");
    EXPECT_EQ(c.rsConsulta().Valores(), QVariantList{"%COCA%"});
    EXPECT_TRUE(c.TipCampo(1));   // a text looked up before the window loaded marks the name column
}

TEST_F(Retorno, ManyMatchesOpenTheWindowAndReturnTheMaskedRow)
{
    FrmConsulta1 &c = itens();
    QString texto = "2l";
    c.Procura({chamador.txtCodigo1, chamador.txtNome1, chamador.lblValor1}, texto);
    EXPECT_EQ(texto, "2L");
    ASSERT_TRUE(c.isVisible());
    EXPECT_EQ(c.ModoConsulta(), 1);
    EXPECT_TRUE(c.Toolbar1->Buttons(5)->Visible());
    EXPECT_EQ(c.TbSql->Text(), "Produto=2L");
    EXPECT_EQ(situacao(c), "Registro Corrente: 1/2");
    EXPECT_EQ(chamador.valores(), (QStringList{"", "", "", ""}));
    forms::activate(&c);
    const int antes = chamador.mudancas;
    clicaLinha(c, 1, true);
    EXPECT_EQ(chamador.valores(), (QStringList{"10", "COCA COLA 2L", "1.234,50", ""}));
    EXPECT_GT(chamador.mudancas, antes);
    EXPECT_FALSE(c.isLoaded());
    EXPECT_EQ(c.ModoConsulta(), 0);

    // The next time the window opens from a menu, it browses.
    c.Show();
    EXPECT_FALSE(c.Toolbar1->Buttons(5)->Visible());
}

TEST_F(Retorno, NoMatchOpensAnEmptyListAndCancelLeavesTheControlsEmpty)
{
    FrmConsulta1 &c = itens();
    chamador.txtCodigo1->setText("99");
    QString texto = "ZZZ";
    c.Procura(chamador.grupo(), texto);
    ASSERT_TRUE(c.isVisible());
    EXPECT_EQ(c.TbSql->Text(), "Produto=ZZZ");
    EXPECT_EQ(c.VSGrid->Max(), 0);
    EXPECT_EQ(situacao(c), "Registro Corrente: 0/0");
    forms::click(c.cmdSair);
    EXPECT_FALSE(c.isLoaded());
    EXPECT_EQ(chamador.valores(), (QStringList{"", "", "", ""}));
}

TEST_F(Retorno, EverythingOpensTheWindowEvenForOneRecord)
{
    executa("Delete From ProdutoEstoque Where IDITEMPRODUTO = 11");
    FrmConsulta1 &c = itens();
    for (QString texto : {"*", "", "todos"}) {
        SCOPED_TRACE(texto.toStdString());
        c.Procura({chamador.txtCodigo1, chamador.txtNome1}, texto);
        EXPECT_TRUE(c.isVisible()) << texto.toStdString();
        EXPECT_EQ(c.TbSql->Text(), "TODOS");
        EXPECT_EQ(chamador.txtCodigo1->Text(), "");
        // Enter on the list returns the first columns only. (Offscreen, a
        // window hidden while it was active comes back active only after another.)
        forms::activate(&chamador);
        forms::activate(&c);
        c.GrdGrid->SetFocus();
        forms::press(Qt::Key_Return);
        EXPECT_EQ(chamador.txtCodigo1->Text(), "10");
        EXPECT_EQ(chamador.txtNome1->Text(), "COCA COLA 2L");
    }
}

TEST_F(Retorno, AProcuraOnABrowseWindowReplacesItsList)
{
    FrmConsulta1 &c = itens();
    forms::showActive(c);
    procura(c, "COCA");
    QString texto = "2L";
    c.Procura({chamador.txtCodigo1}, texto);
    EXPECT_EQ(c.VSGrid->Max(), 2);
    EXPECT_EQ(c.VSGrid->Value(), 1);
    EXPECT_FALSE(c.Toolbar1->Buttons(5)->Visible());   // until the window loads again
    c.VSGrid->setValue(2);
    forms::activate(&c);
    c.GrdGrid->SetFocus();
    forms::press(Qt::Key_Return);
    EXPECT_EQ(chamador.txtCodigo1->Text(), "11");
    EXPECT_FALSE(c.isLoaded());
}

TEST_F(Retorno, AFailedQueryIsReportedTwiceAndFillsNothing)
{
    FrmConsulta1 &c = nova("Lista Quebrada", "Banco", "", {{"idBanco", "&Código"}, {"NaoExiste", "&Nome"}});
    chamador.txtCodigo1->setText("1");
    boxes.answer(forms::vbOK, "Lista Quebrada(AtualizaSNSDados)");
    boxes.answer(forms::vbOK, "Lista Quebrada (Procura)");
    QString texto = "X";
    c.Procura(chamador.grupo(), texto);
    EXPECT_EQ(boxes.texts().size(), 2);
    EXPECT_FALSE(c.isLoaded());
    EXPECT_EQ(chamador.txtCodigo1->Text(), "");
}

// The connection lost under the search's query and straight back: the
// connection tells it, once; the search says nothing more of a result that
// never opened, and fills nothing.
TEST_F(Retorno, AQueryCutByALostConnectionIsToldOnceByTheConnection)
{
    FrmConsulta1 &c = itens();
    bool caiu = false;
    gConexao.setStatementFaultHook([&](const QString &sql) {
        if (caiu || !sql.startsWith("Select T.idItemProduto"))
            return;
        caiu = true;
        const auto perda = platform::data::testing::lostConnection(true);
        throw data::DbError(perda);
    });
    boxes.answer(forms::vbOK, "A conexão com o banco de dados caiu e foi restabelecida.");
    QString texto = "COCA";
    c.Procura(chamador.grupo(), texto);
    gConexao.setStatementFaultHook({});
    ASSERT_TRUE(caiu);
    EXPECT_EQ(boxes.texts(), QStringList{"A conexão com o banco de dados caiu e foi restabelecida."});
    EXPECT_FALSE(c.isLoaded());
    EXPECT_EQ(chamador.valores(), QStringList({"", "", "", ""}));
}

TEST_F(Retorno, AchaWritesTheChosenColumnsIntoOneControl)
{
    FrmConsulta1 &c = itens();
    c.Acha(chamador.txtExtra1, "0,2", "10");
    EXPECT_EQ(chamador.txtExtra1->Text(), "0(10)2(1.234,50)");
    EXPECT_FALSE(c.isLoaded());

    // Several matches: the window, and the choice with one-digit numbers.
    c.Acha(chamador.txtExtra1, "1", "2L");
    EXPECT_EQ(chamador.txtExtra1->Text(), "");
    ASSERT_TRUE(c.isVisible());
    EXPECT_EQ(c.ModoConsulta(), 2);
    c.VSGrid->setValue(2);
    botao(c, 5);
    EXPECT_EQ(chamador.txtExtra1->Text(), "1(GUARANA 2L)");
    EXPECT_FALSE(c.isLoaded());

    // An empty text opens the window on an empty list.
    c.Acha(chamador.txtExtra1, "0", "  ");
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(c.TbSql->Text(), "");
    EXPECT_EQ(c.VSGrid->Max(), 0);
    c.Unload();
}

TEST_F(Retorno, AchaOnTwelveColumnsNumbersTheChoiceWithTwoDigits)
{
    insereBancos(2);
    std::vector<Coluna> colunas{{"idBanco", "&Código", 1100, 1, "", true, true}, {"Nome", "&Nome"}};
    for (int i = 2; i < 12; ++i)
        colunas.push_back({i == 2 ? "Numero" : "Nome", QString("C%1").arg(i)});
    FrmConsulta1 &c = nova("Bancos", "Banco", "", colunas);
    c.Acha(chamador.txtExtra1, "02", "BANCO");
    ASSERT_TRUE(c.isVisible());
    botao(c, 5);
    EXPECT_EQ(chamador.txtExtra1->Text(), "02(001)");
    c.Acha(chamador.txtExtra1, "2", "BANCO");
    botao(c, 5);
    EXPECT_EQ(chamador.txtExtra1->Text(), "");
    // A single match writes the numbers plainly.
    c.Acha(chamador.txtExtra1, "2", "2");
    EXPECT_EQ(chamador.txtExtra1->Text(), "2(002)");
}

// A list opened again by a screen's search lists in the order it did the
// first time: only a click on a header changes it, and only while it is open.
TEST_F(Retorno, AListOpenedAgainKeepsItsOrder)
{
    FrmConsulta1 &c = itens();
    QStringList primeiras;
    for (int vez = 0; vez < 3; ++vez) {
        QString texto;
        c.Procura(chamador.grupo(), texto);
        ASSERT_TRUE(c.isVisible());
        forms::activate(&chamador);
        forms::activate(&c);
        primeiras << c.GrdGrid->TextMatrix(1, 0);
        // Tab from the search box through the window: no header takes the
        // focus, so none sorts.
        c.TbSql->SetFocus();
        for (int k = 0; k < 12; ++k)
            forms::press(Qt::Key_Tab);
        forms::processPosted();
        EXPECT_NE(c.SufixoOrdem(), " Desc ") << vez;
        if (vez == 1) {
            forms::click(c.BuCell[0]);   // a deliberate click: descending, in this window only
            EXPECT_EQ(c.GrdGrid->TextMatrix(1, 0), "11");
        }
        forms::click(c.cmdSair);
        ASSERT_FALSE(c.isLoaded());
    }
    EXPECT_EQ(primeiras, QStringList({"10", "10", "10"}));
}

// A registry list opened from a menu shows its rows at once, with the focus
// on them; shown again while open it is left as it is.
TEST_F(Retorno, ARegistryListOpensShowingItsRows)
{
    FrmConsulta1 &c = itens();
    c.MostraLista();
    ASSERT_TRUE(c.isVisible());
    forms::activate(&c);
    EXPECT_EQ(c.VSGrid->Max(), 2);
    EXPECT_EQ(c.GrdGrid->TextMatrix(1, 1), "COCA COLA 2L");
    EXPECT_EQ(c.GrdGrid->TextMatrix(2, 1), "GUARANA 2L");
    EXPECT_EQ(c.TbSql->Text(), "");
    EXPECT_EQ(c.StatusBar1->Panels(1)->Text(), "Registro Corrente: 1/2");
    EXPECT_EQ(c.ModoConsulta(), 0);
    // Narrowed by the user, then shown again from the menu: the list stays.
    c.TbSql->setText("GUARANA");
    c.TbSql->SetFocus();
    forms::press(Qt::Key_Return);
    EXPECT_EQ(c.VSGrid->Max(), 1);
    c.MostraLista();
    EXPECT_EQ(c.VSGrid->Max(), 1);
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('|').toStdString();
}

} // namespace

TEST_F(Retorno, ACallersTextLosesWhatTheDatabaseCannotHoldAndTheWindowTellsIt)
{
    FrmConsulta1 &c = itens();
    // One match fills the controls at once: no window, so no note.
    QString texto = "COCA\U0001F600";
    c.Procura({chamador.txtCodigo1, chamador.txtNome1}, texto);
    EXPECT_EQ(chamador.txtNome1->Text(), "COCA COLA 2L");
    EXPECT_TRUE(c.CaracteresRetirados());
    EXPECT_FALSE(c.isLoaded());
    // More open the window, which tells it.
    texto = QString::fromUtf8("2L\xff");
    c.Procura({chamador.txtCodigo1, chamador.txtNome1}, texto);
    ASSERT_TRUE(c.isVisible());
    EXPECT_EQ(situacao(c), "Registro Corrente: 1/2");
    EXPECT_EQ(c.StatusBar1->SimpleText(), kNotaCaracteresRetirados);
    c.Unload();
    texto = "2L";
    c.Procura({chamador.txtCodigo1, chamador.txtNome1}, texto);
    ASSERT_TRUE(c.isVisible());
    EXPECT_EQ(c.StatusBar1->SimpleText(), "");
    EXPECT_TRUE(boxes.boxes().empty());
}
