// The product and parameter search window: its five queries, the hand-back
// into the sales screen's controls, browsing with a registry form, keys,
// sorting, colours and sizes.
#include "common/Globals.h"
#include "common/LmMisc.h"
#include "database/testing/FreshDatabase.h"
#include "main/cash/FrmParametroCaixa.h"
#include "main/cash/TelasCaixa.h"
#include "main/lookup/FrmCons.h"
#include "main/lookup/IndiceTrigrama.h"
#include "main/registries/FrmGrupoProduto.h"
#include "main/registries/TelasCadastros.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/KeyboardLocks.h"
#include "platform/forms/testing/FormDriver.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// Drives the FrmCons search window against a real database, with a small sales form as its caller.
// A test either calls Procura, which writes a single match straight into the caller's controls and
// otherwise may open the window to choose from, or setConsultaQEL, which opens the window to
// browse. An observer set in the fixture records each statement of the paged query with its bound
// values in this struct, so the tests can check the SQL as well as the rows on screen. The
// observer must be in place before a search and removed before the fixture goes away. Statements
// accumulate until a test clears them.
struct ComandoCons {
    QString sql;
    QVariantList valores;
};

// The sales screen's product search group: the controls it hands over.
class FrmVendaTerminal : public forms::Form {
public:
    forms::Ref<forms::TextBox> txtBarra{this, "txtBarra"};
    forms::Ref<forms::Label> lblProduto4{this, "lblProduto4"};
    forms::Ref<forms::Label> lbl3Custo{this, "lbl3Custo"};
    forms::Ref<forms::Label> lblValorVenda{this, "lblValorVenda"};
    forms::Ref<forms::Label> lbl3Atacado{this, "lbl3Atacado"};
    forms::Ref<forms::TextBox> txtGrupo4{this, "txtGrupo4"};
    forms::Ref<forms::TextBox> txtSubGrupo4{this, "txtSubGrupo4"};
    forms::Ref<forms::TextBox> txtFabricante{this, "txtFabricante"};
    forms::Ref<forms::Label> lblEstoque{this, "lblEstoque"};
    forms::Ref<forms::Label> lblVlNormal{this, "lblVlNormal"};
    forms::Ref<forms::TextBox> txtProdutoMeioMeio{this, "txtProdutoMeioMeio"};
    forms::Ref<forms::TextBox> txtTipoEstoque{this, "txtTipoEstoque"};
    forms::Ref<forms::TextBox> txtUnidade{this, "txtUnidade"};
    forms::Ref<forms::TextBox> txtidUnidade{this, "txtidUnidade"};
    forms::Ref<forms::TextBox> txtCodigo4{this, "txtCodigo4"};
    forms::Ref<forms::Label> lbl3Varejo{this, "lbl3Varejo"};
    forms::Ref<forms::Label> lblMetragem{this, "lblMetragem"};
    forms::Ref<forms::TextBox> txtTamanhoProduto{this, "txtTamanhoProduto"};
    forms::Ref<forms::TextBox> txtPreco4{this, "txtPreco4"};
    // Only element 1 is created; the control lists ask for it by that index.
    forms::ControlArray<forms::TextBox> txtCodigo10{this, "txtCodigo10"};
    forms::Ref<forms::TextBox> txtCustoBruto3Produto{this, "txtCustoBruto3Produto"};
    forms::Ref<forms::TextBox> txtBalanca{this, "txtBalanca"};
    forms::Ref<forms::TextBox> txtProcura4{this, "txtProcura4"};
    // Takes the places of a control list for which no control of its own is needed, so it may
    // appear several times in one list.
    forms::Ref<forms::TextBox> txtExtra{this, "txtExtra"};

    // The order is the contract: the control at position n receives column n of the query's row.
    // Swapping two entries puts values in the wrong controls without any error, for instance the
    // cost where the price belongs.
    std::vector<forms::Control *> primeiros17()
    {
        return {txtBarra,     lblProduto4,   lbl3Custo,  lblValorVenda, lbl3Atacado,        txtGrupo4,
                txtSubGrupo4, txtFabricante, lblEstoque, lblVlNormal,   txtProdutoMeioMeio, txtTipoEstoque,
                txtUnidade,   txtidUnidade,  txtCodigo4, lbl3Varejo,    lblMetragem};
    }
    // "ProdutoTerminal3": 19 controls.
    std::vector<forms::Control *> controles3()
    {
        // Positions 18 and 19 take the consumption code and the scale flag, "3" and "N" for the
        // first item.
        auto c = primeiros17();
        c.push_back(txtCodigo10[1]);
        c.push_back(txtBalanca);
        return c;
    }
    // "ProdutoTerminal4": 21 controls.
    std::vector<forms::Control *> controles4()
    {
        // Positions 18 to 21 take the size, a constant, the consumption code and the cost:
        // "GRANDE", "S", "3" and "2" for the first item. The constant lands in txtPreco4.
        auto c = primeiros17();
        c.push_back(txtTamanhoProduto);
        c.push_back(txtPreco4);
        c.push_back(txtCodigo10[1]);
        c.push_back(txtCustoBruto3Produto);
        return c;
    }
    // The price check's 11 controls.
    std::vector<forms::Control *> controlesPreco()
    {
        return {txtProcura4, lblProduto4, txtExtra, lblValorVenda, txtExtra, txtExtra,
                txtExtra,    txtExtra,    txtExtra, txtExtra,      txtExtra};
    }
    // The text of each control, in the order given.
    static QStringList textos(const std::vector<forms::Control *> &controles)
    {
        QStringList t;
        for (forms::Control *c : controles) {
            // A label keeps its text in Caption, while the other controls are read through their
            // text interface. The lists hold only labels and text boxes, so the second branch
            // dereferences the result without a check.
            if (auto *rotulo = dynamic_cast<forms::Label *>(c))
                t << rotulo->Caption();
            else
                t << forms::textControlOf(c->object())->Text();
        }
        return t;
    }

protected:
    void createControls() override
    {
        auto *caixa = new QVBoxLayout(this);
        caixa->addWidget(txtBarra.create());
        caixa->addWidget(lblProduto4.create());
        caixa->addWidget(lbl3Custo.create());
        caixa->addWidget(lblValorVenda.create());
        caixa->addWidget(lbl3Atacado.create());
        caixa->addWidget(txtGrupo4.create());
        caixa->addWidget(txtSubGrupo4.create());
        caixa->addWidget(txtFabricante.create());
        caixa->addWidget(lblEstoque.create());
        caixa->addWidget(lblVlNormal.create());
        caixa->addWidget(txtProdutoMeioMeio.create());
        caixa->addWidget(txtTipoEstoque.create());
        caixa->addWidget(txtUnidade.create());
        caixa->addWidget(txtidUnidade.create());
        caixa->addWidget(txtCodigo4.create());
        caixa->addWidget(lbl3Varejo.create());
        caixa->addWidget(lblMetragem.create());
        caixa->addWidget(txtTamanhoProduto.create());
        caixa->addWidget(txtPreco4.create());
        // An element of a control array is built by hand and then registered under its index; the
        // single controls are built by their own create().
        auto *codigo10 = new forms::TextBox(this, QStringLiteral("txtCodigo10"));
        txtCodigo10.add(1, codigo10);
        caixa->addWidget(codigo10);
        caixa->addWidget(txtCustoBruto3Produto.create());
        caixa->addWidget(txtBalanca.create());
        caixa->addWidget(txtProcura4.create());
        caixa->addWidget(txtExtra.create());
    }
};

class Cons : public database::testing::FormTest {
protected:
    // The base set-up comes first because the inserts below need the connection. The registry
    // forms are registered before any window opens, so that browsing can find the form that
    // belongs to a query.
    void SetUp() override
    {
        FormTest::SetUp();
        RegistraTelasCadastros();
        RegistraTelasCaixa();
        // The lambda captures this fixture, which is why TearDown has to remove it.
        ConsultaPaginada::observaComandos([this](const QString &sql, const QVariantList &valores) {
            comandos.push_back({sql, valores});
        });
        executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'BEBIDAS')");
        executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (2, 'PADARIA')");
        executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (3, 'FRIOS')");
        executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (1, 'UN', 'N', 'S')");
        // Products 3, 4 and 5 all contain "PAO", but the item of product 5 is raw material, so a
        // search for that word must list two rows and not three.
        const char *produtos[][2] = {{"1", "COCA COLA 2L"},
                                     {"2", "GUARANA 2L"},
                                     {"3", "PAO FRANCES"},
                                     {"4", "PAO DE QUEIJO"},
                                     {"5", "MASSA DE PAO"}};
        for (const auto &p : produtos)
            executa(QString("Insert Into Produto (idProduto, Descricao) Values (%1, '%2')").arg(p[0], p[1]));
        // Item, product, bar code, group, retail price, cost, stock type.
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, VendaAtual, CUSTOBRUTO, "
                "EstoqueAtual, TipoEstoque, idUnidade, PRECO_1, PRECO_4, TAMANHO_1, idConsumo, Balanca) Values "
                "(10, 1, '7891000', 1, 1234.5, 2, 5, '1', 1, 7.5, 9, 'GRANDE', 3, 'N')");
        // The bar code 0789 differs from 789, in the next item, only by its leading zero. Compared
        // as numbers the two would be equal, and a search for either would find both.
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, VendaAtual, TipoEstoque) "
                "Values (11, 2, '0789', 1, 6.25, '1')");
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, VendaAtual, TipoEstoque, "
                "Balanca) Values (12, 3, '789', 2, 0.5, '1', 'S')");
        // A bar code with a letter: a numeric search must still work.
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, VendaAtual, TipoEstoque) "
                "Values (13, 4, 'ABC123', 2, 1, '1')");
        // Raw material: never listed.
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, VendaAtual, TipoEstoque) "
                "Values (14, 5, '555', 2, 1, '3')");
        venda.Show();
    }
    // The observer goes first, since it points into this fixture. The search windows are unloaded
    // before the sales form because they were given pointers to its controls, and both before the
    // base class takes down what they run on.
    void TearDown() override
    {
        ConsultaPaginada::observaComandos(nullptr);
        for (auto &c : janelas)
            if (c->isLoaded())
                c->Unload();
        janelas.clear();
        venda.Unload();
        FormTest::TearDown();
    }

    // Each window lives behind its own pointer, so the reference returned stays valid when a later
    // call makes the vector grow. The object also outlives Unload, which lets a test ask
    // isLoaded() after closing it.
    FrmCons &nova()
    {
        janelas.push_back(std::make_unique<FrmCons>());
        return *janelas.back();
    }
    static void executa(const QString &sql) { gConexao.Execute(sql); }
    // Rows and columns count from 1 here, as in the form's own grid calls, while the Qt table
    // counts from 0. A cell without an item reads as empty text.
    static QString celula(FrmCons &c, int linha, int coluna)
    {
        const QTableWidgetItem *i = c.grd->item(linha - 1, coluna - 1);
        return i ? i->text() : QString();
    }
    // Reads just the rows loaded so far: of a result of 120 rows it returns 50 after the first
    // page.
    static QStringList coluna(FrmCons &c, int coluna)
    {
        QStringList t;
        for (int r = 1; r <= c.grd->MaxRows(); ++r)
            t << celula(c, r, coluna);
        return t;
    }
    // BackColor answers for the grid's current row and column, so both are set before it is read.
    // Column 2 stands for the whole row.
    static qint64 cor(FrmCons &c, int linha)
    {
        c.grd->setRow(linha);
        c.grd->setCol(2);
        return c.grd->BackColor();
    }
    static QString situacao(FrmCons &c) { return c.StatusBar1->Panels(1)->Text(); }
    // The cell must hold an item, because its rectangle is looked up through that item.
    static QRect celulaNaTela(FrmCons &c, int linha, int coluna)
    {
        return c.grd->visualItemRect(c.grd->item(linha - 1, coluna - 1));
    }
    // A double click is sent as a plain click followed by the double-click event, so the row has
    // been clicked, and marked, by the time the second event arrives.
    static void clicaLinha(FrmCons &c, int linha, bool duplo = false)
    {
        const QPoint p = celulaNaTela(c, linha, 2).center();
        QTest::mouseClick(c.grd->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        if (duplo)
            QTest::mouseDClick(c.grd->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }
    // Aims at the middle of the header section, in the coordinates of the header's viewport. The
    // middle keeps clear of the section edges, where a press would start a resize.
    static void clicaCabecalho(FrmCons &c, int coluna)
    {
        QHeaderView *h = c.grd->horizontalHeader();
        const QPoint p(h->sectionViewportPosition(coluna - 1) + h->sectionSize(coluna - 1) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }
    static void botao(FrmCons &c, int indice)
    {
        forms::click(c.Toolbar1->widgetForAction(c.Toolbar1->Buttons(indice)));
    }
    // Clears the box, types through the keyboard focus and presses Return, which starts the
    // search. The box must be able to take the focus, so tests activate the window beforehand. An
    // empty text still presses Return and so searches without a filter.
    static void digita(FrmCons &c, const QString &texto)
    {
        c.TbSql->setText(QString());
        c.TbSql->SetFocus();
        forms::type(texto);
        forms::press(Qt::Key_Return);
    }
    static platform::data::Recordset le(const QString &sql) { return platform::data::Recordset(gConexao, sql); }
    // Statements of the search itself (not the catalogue reads of the tie-breaker).
    std::vector<ComandoCons> buscas() const
    {
        // Firebird's system tables start with RDB$, so any statement that names one is dropped.
        // The result is a fresh copy on each call and holds only what ran since comandos was last
        // cleared.
        std::vector<ComandoCons> b;
        for (const ComandoCons &c : comandos)
            if (!c.sql.contains("RDB$"))
                b.push_back(c);
        return b;
    }

    FrmVendaTerminal venda;
    // Declared after the sales form and so destroyed before it, which keeps the controls alive as
    // long as the windows that refer to them.
    std::vector<std::unique_ptr<FrmCons>> janelas;
    std::vector<ComandoCons> comandos;
};

// How the searches are expected to bind a text. The cast gives the parameter a type of its own,
// instead of the type and length of the column it is compared with.
const QString kTexto = QStringLiteral("CAST(? AS VARCHAR(200))");
// In the SQL the escape character is a single backslash. It lets a typed % or _ be searched as
// itself.
const QString kPadrao = kTexto + QStringLiteral(" ESCAPE '\\'");

// ---- the hand-back ---------------------------------------------------------------------------

TEST_F(Cons, OneMatchWritesRawValuesWithoutAWindow)
{
    FrmCons &c = nova();
    // An old value in the last control of the list shows that the search replaces it: the flag "N"
    // is expected there afterwards.
    venda.txtBalanca->setText("velho");
    QString texto = "7891000";
    c.Procura(venda.controles3(), texto, "ProdutoTerminal3");
    // A single match is written from the raw field values, so the price reads "1234,5" and not
    // "1.234,50" as the grid would show it. Null fields, such as the wholesale price at position
    // 5, become empty text.
    EXPECT_EQ(FrmVendaTerminal::textos(venda.controles3()),
              (QStringList{"7891000", "COCA COLA 2L", "2", "1234,5", "", "BEBIDAS", "", "", "5", "", "", "1", "N", "1",
                           "10", "1234,5", "S", "3", "N"}));
    EXPECT_FALSE(c.isLoaded());
    EXPECT_EQ(c.ModoRetorno(), 0);
    // This refers to an element of the vector that the observer appends to, so it may be read only
    // until the next search runs.
    const ComandoCons &ultimo = comandos.back();
    EXPECT_TRUE(ultimo.sql.contains("  And T.Barra = " + kTexto + " ")) << qPrintable(ultimo.sql);
    EXPECT_TRUE(ultimo.sql.contains(" Order By B.Descricao")) << qPrintable(ultimo.sql);
    EXPECT_TRUE(ultimo.sql.endsWith(" Rows 1 To 50")) << qPrintable(ultimo.sql); // one read tells one match
    EXPECT_EQ(ultimo.valores, QVariantList{"7891000"});

    // The four-price query: the sizes, the constant, the consumption code and the cost.
    FrmCons &quatro = nova();
    // Procura takes the text by reference and may change it, so it is set again before each call.
    texto = "7891000";
    quatro.Procura(venda.controles4(), texto, "ProdutoTerminal4");
    const QStringList quatroPrecos = FrmVendaTerminal::textos(venda.controles4());
    // This query fills the third control with PRECO_1, 7.5, where the three-price query puts the
    // cost.
    EXPECT_EQ(quatroPrecos.mid(0, 5), (QStringList{"7891000", "COCA COLA 2L", "7,5", "", ""}));
    // Counting from position 10: PRECO_4 comes first, and the last four values are the size, the
    // constant, the consumption code and the cost.
    EXPECT_EQ(quatroPrecos.mid(9), (QStringList{"9", "", "1", "N", "1", "10", "1234,5", "S", "GRANDE", "S", "3", "2"}));
}

// One search handed back to the caller: what goes in, the condition and values expected in the
// statement, and what the caller gets.
struct CasoRetorno {
    const char *consulta;
    QString texto;
    QString comparacao; // the search's condition, "" when no query runs
    QVariantList valores;
    QString devolvido;    // the caller's text afterwards
    QStringList produtos; // one: written at once; several or none: listed in the window
};

// Runs each case in a window of its own and checks three things in turn: the text given back, the
// first statement that ran, and where the rows ended up. Digits search a code and letters search
// the description, so the typed text alone decides the condition.
TEST_F(Cons, HandBackSearchesAsTheQuerySays)
{
    const CasoRetorno casos[] = {
        // Digits: the bar code as text, so "0789" is not "789".
        {"ProdutoTerminal3", "0789", "And T.Barra = " + kTexto, {"0789"}, "0789", {"GUARANA 2L"}},
        {"ProdutoTerminal3", "789", "And T.Barra = " + kTexto, {"789"}, "789", {"PAO FRANCES"}},
        {"ProdutoTerminal4", "0789", "And T.Barra = " + kTexto, {"0789"}, "0789", {"GUARANA 2L"}},
        // The compact query searches its item code as a number.
        {"ProdutoTerminal3Compacto", "11", "And T.idItemProduto = ?", {11}, "11", {"GUARANA 2L"}},
        // Letters: the description; upper case, no apostrophes; raw material never listed.
        {"ProdutoTerminal3",
         "p'ao",
         "And B.Descricao Collate WIN_PTBR Like " + kPadrao,
         {"%PAO%"},
         "PAO",
         {"PAO DE QUEIJO", "PAO FRANCES"}},
        {"ProdutoTerminal3",
         "co'ca",
         "And B.Descricao Collate WIN_PTBR Like " + kPadrao,
         {"%COCA%"},
         "COCA",
         {"COCA COLA 2L"}},
        // Everything, and nothing for an empty text.
        {"ProdutoTerminal3", "*", "", {}, "*", {"COCA COLA 2L", "GUARANA 2L", "PAO DE QUEIJO", "PAO FRANCES"}},
        {"ProdutoTerminal3", "", "", {}, "", {}},
    };
    for (const CasoRetorno &k : casos) {
        SCOPED_TRACE(QString("%1 '%2'").arg(k.consulta, k.texto).toStdString());
        // Cleared for each case so that the first recorded statement belongs to this search.
        comandos.clear();
        FrmCons &c = nova();
        QString texto = k.texto;
        // The list must have a control for each column the query hands back, so it is chosen along
        // with the query.
        const auto controles = QString(k.consulta) == "ProdutoTerminal4"   ? venda.controles4()
                               : QString(k.consulta) == "ProdutoTerminal3" ? venda.controles3()
                                                                           : venda.primeiros17();
        c.Procura(controles, texto, k.consulta);
        EXPECT_EQ(texto, k.devolvido);
        const std::vector<ComandoCons> b = buscas();
        // "*" asks for the whole list and does run a query; an empty text opens the window with
        // nothing in it and runs none.
        if (k.texto.isEmpty()) {
            EXPECT_TRUE(b.empty()); // "%%" runs no query
        } else {
            ASSERT_FALSE(b.empty());
            // A word search also binds the piece of the word whose products it walks.
            EXPECT_EQ(b.front().valores.mid(0, k.valores.size()), k.valores);
            if (!k.comparacao.isEmpty()) {
                EXPECT_TRUE(b.front().sql.contains("  " + k.comparacao + " ")) << qPrintable(b.front().sql);
            }
            // The typed value has to travel as a parameter and must not appear in the statement
            // itself. Where no value is expected, as for "*", not even a placeholder may be there.
            EXPECT_FALSE(b.front().sql.contains(k.valores.isEmpty() ? QString("?") : k.valores.front().toString()));
        }
        // Exactly one row goes straight to the controls. None or several open the window instead,
        // and the product label stays empty until a row is chosen, even though an earlier case had
        // filled it.
        if (k.produtos.size() == 1) {
            EXPECT_FALSE(c.isLoaded());
            EXPECT_EQ(venda.lblProduto4->Caption(), k.produtos.front());
        } else {
            ASSERT_TRUE(c.Visible());
            EXPECT_EQ(c.ModoRetorno(), 1);
            EXPECT_EQ(coluna(c, 2), k.produtos);
            EXPECT_EQ(c.QtdRegistros(), k.produtos.size());
            EXPECT_EQ(venda.lblProduto4->Caption(), "");
            c.Unload();
        }
    }
}

// A code that no item holds opens no list, which would offer nothing to
// choose (the caller says so); a name that no item holds still opens the
// list, for the operator to search on.
TEST_F(Cons, ACodeThatNoItemHoldsOpensNoList)
{
    // The flag codigo says whether the text is searched as a code. It decides the outcome when
    // nothing is found: true means no window and CodigoNaoEncontrado() set, false means an empty
    // window.
    const struct {
        const char *consulta;
        const char *texto;
        bool codigo;
    } casos[] = {
        {"ProdutoTerminal3", "7891999", true},
        {"ProdutoTerminal4", "0789999", true},
        {"ProdutoTerminal3Compacto", "99", true},
        {"ProdutoTerminal3", "ABACAXI", false},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.consulta) + " " + k.texto);
        // The old caption must be gone afterwards, which shows that the controls are emptied even
        // when no row is found.
        venda.lblProduto4->setCaption("antigo");
        FrmCons &c = nova();
        QString texto = k.texto;
        const auto controles = QString(k.consulta) == "ProdutoTerminal4"   ? venda.controles4()
                               : QString(k.consulta) == "ProdutoTerminal3" ? venda.controles3()
                                                                           : venda.primeiros17();
        c.Procura(controles, texto, k.consulta);
        EXPECT_EQ(venda.lblProduto4->Caption(), "");
        EXPECT_EQ(c.CodigoNaoEncontrado(), k.codigo);
        EXPECT_EQ(c.Visible(), !k.codigo);
        EXPECT_EQ(c.QtdRegistros(), 0);
        if (c.Visible())
            c.Unload();
    }
    // The window itself shows no message in these cases; the caller learns the result from
    // CodigoNaoEncontrado().
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Cons, AChosenRowIsWrittenAsTheGridShowsItAndClosingWritesNothing)
{
    FrmCons &c = nova();
    // Two products contain "2L", so the window has to open instead of writing a row at once.
    QString texto = "2L";
    c.Procura(venda.controles3(), texto, "ProdutoTerminal3");
    ASSERT_TRUE(c.Visible());
    EXPECT_EQ(c.NomeFom(), "Pesquisa de Produtos");
    EXPECT_EQ(c.Caption(), "Pesquisa de Produtos");
    EXPECT_EQ(situacao(c), "Registro Corrente: 1/2");
    forms::activate(&c);
    // Return chooses a row only while the grid has the focus, so this is checked before the key is
    // pressed.
    ASSERT_EQ(forms::Screen::ActiveControl(), static_cast<forms::Control *>(c.grd.get()));
    forms::press(Qt::Key_Return);
    EXPECT_FALSE(c.isLoaded());
    // The masked price arrives formatted, the Null wholesale price empty.
    const QStringList t = FrmVendaTerminal::textos(venda.controles3());
    // Through the window the cells are written as displayed: the price is "1.234,50" here and
    // "1234,5" when a single match is written directly.
    EXPECT_EQ(t.mid(0, 6), (QStringList{"7891000", "COCA COLA 2L", "2,00", "1.234,50", "", "BEBIDAS"}));
    // Position 16 takes the same price from a column without a mask, so it still arrives as
    // "1234,5".
    EXPECT_EQ(t.mid(14), (QStringList{"10", "1234,5", "S", "3", "N"}));

    // Closed without a choice: the controls stay empty.
    FrmCons &outra = nova();
    texto = "2L";
    outra.Procura(venda.controles3(), texto, "ProdutoTerminal3");
    forms::click(outra.cmdSair);
    EXPECT_FALSE(outra.isLoaded());
    // The first choice had filled these 19 controls. They are empty now because the second search
    // cleared them before its window opened, and closing it put nothing back.
    EXPECT_EQ(FrmVendaTerminal::textos(venda.controles3()), QStringList(19, QString()));
}

TEST_F(Cons, TheStatusBarShowsTheKeyboardLocksAndTheFrameIsFixed)
{
    forms::KeyboardLocks locks{true, false};
    // The source reads the local variable by reference, so changing locks changes what the window
    // sees at its next look at the keyboard. It must be removed before the variable goes out of
    // scope.
    forms::setKeyboardLocksSource([&locks] { return locks; });
    FrmCons &c = nova();
    QString texto = "2L";
    c.Procura(venda.controles3(), texto, "ProdutoTerminal3");
    ASSERT_TRUE(c.Visible());
    EXPECT_EQ(c.StatusBar1->Panels(2)->Text(), "NUM");
    EXPECT_EQ(c.StatusBar1->Panels(3)->Text(), "CAPS");
    EXPECT_TRUE(c.StatusBar1->Panels(2)->Enabled());
    EXPECT_FALSE(c.StatusBar1->Panels(3)->Enabled());
    // A lock key pressed in the window: the panels follow the keyboard.
    locks = {false, true};
    forms::activate(&c);
    // The key press only makes the window read the locks again; the state shown comes from the
    // source set above.
    forms::press(Qt::Key_CapsLock);
    EXPECT_FALSE(c.StatusBar1->Panels(2)->Enabled());
    EXPECT_TRUE(c.StatusBar1->Panels(3)->Enabled());
    // Refreshing the lock panels must leave the record counter in the first panel as it was.
    EXPECT_EQ(situacao(c), "Registro Corrente: 1/2");
    locks = {true, true};
    forms::press(Qt::Key_NumLock);
    EXPECT_TRUE(c.StatusBar1->Panels(2)->Enabled());
    forms::setKeyboardLocksSource(nullptr);

    // A fixed frame means three things together: the form's own property, no minimise or maximise
    // button, and the window flag that prevents resizing.
    EXPECT_TRUE(c.FixedBorder());
    EXPECT_FALSE(c.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(c.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

TEST_F(Cons, FewerControlsThanColumnsIsReported)
{
    FrmCons &c = nova();
    QString texto = "7891000";
    // The answer is queued before the call because the message box opens while Procura is still
    // running.
    boxes.answer(forms::vbOK, "Pesquisa de Produtos (Procura)");
    // Seventeen controls for a query that hands back nineteen columns: the writing fails at the
    // eighteenth.
    c.Procura(venda.primeiros17(), texto, "ProdutoTerminal3");
    ASSERT_EQ(boxes.texts().size(), 1);
    for (const forms::BoxRecord &b : boxes.boxes())
        if (b.kind == forms::BoxRecord::Kind::Message) {
            EXPECT_EQ(b.title, "O Sistema detectou o seguinte Erro:");
        }
    EXPECT_TRUE(boxes.texts().front().endsWith(" Sistema: Pesquisa de Produtos (Procura)"))
        << qPrintable(boxes.texts().front());
    // What was written before stays.
    EXPECT_EQ(venda.lblMetragem->Caption(), "S");
    EXPECT_FALSE(c.isLoaded());
}

TEST_F(Cons, ThePriceChecksQueryIsNotAvailable)
{
    FrmCons &c = nova();
    venda.lblProduto4->setCaption("antigo");
    // Lower case on purpose: the text comes back as "COCA", so it is prepared before the query is
    // turned down.
    QString texto = "coca";
    boxes.answer(forms::vbOK, "FrmConProdutoNome");
    c.Procura(venda.controlesPreco(), texto, "FrmConProdutoNome");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes().front().text, "A pesquisa \"FrmConProdutoNome\" não está disponível.");
    EXPECT_EQ(boxes.boxes().front().icon, forms::vbExclamation);
    EXPECT_FALSE(c.isLoaded());
    // The controls have been emptied by the time the query is refused, so the caller is left
    // without its old values.
    EXPECT_EQ(venda.lblProduto4->Caption(), "");
    EXPECT_EQ(texto, "COCA");
    EXPECT_TRUE(buscas().empty());
}

// ---- the window's own search -----------------------------------------------------------------

TEST_F(Cons, TheWindowComparesADigitBarCodeAsText)
{
    FrmCons &c = nova();
    QString texto = "PAO";
    c.Procura(venda.controles3(), texto, "ProdutoTerminal3");
    forms::activate(&c);
    // The chooser offers the searchable columns, with the bar code first. Its entries count from
    // 0, so index 2 below is the group.
    EXPECT_EQ(c.cbCampo->ListCount(), 3);
    EXPECT_EQ(c.cbCampo->Text(), "Barra");
    comandos.clear();
    digita(c, "0789");
    ASSERT_FALSE(buscas().empty());
    EXPECT_TRUE(buscas().front().sql.contains("  And T.Barra = " + kTexto + " "));
    EXPECT_EQ(buscas().front().valores, QVariantList{"0789"});
    EXPECT_EQ(coluna(c, 2), QStringList{"GUARANA 2L"});
    EXPECT_TRUE(boxes.boxes().empty());

    // Letters typed while the chooser shows the code search the description.
    digita(c, "queijo");
    // The chooser still shows "Barra", but a text with letters goes to the description, and the
    // box shows it in upper case.
    EXPECT_EQ(c.TbSql->Text(), "QUEIJO");
    // Only the first bound value is compared, because a word search binds a further one.
    EXPECT_EQ(buscas().back().valores.value(0), "%QUEIJO%");
    EXPECT_EQ(coluna(c, 2), QStringList{"PAO DE QUEIJO"});
    // The group column.
    c.cbCampo->setListIndex(2);
    digita(c, "padaria");
    EXPECT_TRUE(buscas().back().sql.contains("And C.descricao Collate WIN_PTBR Like " + kPadrao));
    EXPECT_EQ(coluna(c, 2), (QStringList{"PAO DE QUEIJO", "PAO FRANCES"}));
    // An empty text lists every item.
    digita(c, "");
    EXPECT_EQ(c.FiltroProcura(), "");
    // Four of the five items: an empty text removes the typed filter, but the query's own
    // condition still leaves out the raw material.
    EXPECT_EQ(c.QtdRegistros(), 4);
}

TEST_F(Cons, ARefusedSearchIsReportedAndLeavesTheListEmpty)
{
    FrmCons &c = nova();
    executa("Insert Into ParametroCaixa (idCaixa, NomePar, Cofiguracao, Ativo) Values (1, 'X', 'Y', 'S')");
    c.setConsultaQEL("PesqParametroCaixa");
    forms::activate(&c);
    // One row is listed before the failure, so the empty grid below proves that the old rows were
    // removed.
    ASSERT_EQ(c.grd->MaxRows(), 1);
    // The table is gone: the database refuses the search.
    executa("Drop Table ParametroCaixa");
    boxes.answer(forms::vbOK, "Parametrização por caixa (AbreConsulta)");
    digita(c, "1");
    // The error is reported in a message box and does not reach the test as an exception.
    EXPECT_TRUE(boxes.texts().front().startsWith("Nome Erro :")) << qPrintable(boxes.texts().front());
    EXPECT_EQ(c.grd->MaxRows(), 0);
    EXPECT_EQ(situacao(c), "Registro Corrente: 0/0");
}

// ---- browse ----------------------------------------------------------------------------------

class ConsCadastro : public Cons {
protected:
    // Adds three parameters to the base data. Their keys 1, 2 and 12 show whether the column is
    // ordered as a number: as text, 12 would come before 2.
    void SetUp() override
    {
        Cons::SetUp();
        executa("Insert Into ParametroCaixa (idCaixa, NomePar, Cofiguracao, Ativo) Values (1, 'IMPRIME', 'S', 'S')");
        executa("Insert Into ParametroCaixa (idCaixa, NomePar, Cofiguracao, Ativo) Values (2, 'GAVETA', 'COM1', 'N')");
        executa("Insert Into ParametroCaixa (idCaixa, NomePar, Cofiguracao, Ativo) Values (12, 'BALANCA', '2', 'S')");
    }
};

TEST_F(ConsCadastro, ParametersBrowseEveryRowAndOpenTheirRegistryForm)
{
    FrmCons &c = nova();
    // Naming the query is enough to open the window and list the rows; no text and no controls are
    // handed over.
    c.setConsultaQEL("PesqParametroCaixa");
    ASSERT_TRUE(c.Visible());
    forms::activate(&c);
    EXPECT_EQ(c.Caption(), "Parametrização por caixa ");
    EXPECT_EQ(c.QtdChaves(), 1);
    EXPECT_EQ(coluna(c, 1), (QStringList{"1", "2", "12"}));
    EXPECT_EQ(coluna(c, 3), (QStringList{"S", "COM1", "2"}));
    EXPECT_EQ(c.grd->item(0, 0)->textAlignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    for (int b : {1, 3, 5, 7})
        EXPECT_TRUE(c.Toolbar1->Buttons(b)->Visible()) << b;
    EXPECT_TRUE(c.lblMostra->Visible());
    EXPECT_EQ(c.Toolbar1->Buttons(1)->ToolTipText(), "Novos Dados");
    EXPECT_EQ(c.Toolbar1->Buttons(3)->ToolTipText(), "Edita Dados");
    EXPECT_EQ(c.Toolbar1->Buttons(5)->ToolTipText(), "Restorna Dados");
    EXPECT_EQ(c.Toolbar1->Buttons(7)->ToolTipText(), "Imprime Dados");
    QStringList escolhas;
    for (int i = 0; i < c.cbCampo->ListCount(); ++i)
        escolhas << c.cbCampo->List(i);
    EXPECT_EQ(escolhas, (QStringList{"Caixa", "Parametro", "Cofiguração", "Ativo"}));

    // New.
    FrmParametroCaixa &cadastro = forms::Default<FrmParametroCaixa>();
    botao(c, 1);
    EXPECT_EQ(cadastro.Tipo(), "N");
    EXPECT_TRUE(cadastro.Visible());
    EXPECT_EQ(cadastro.Caption(), "Nova Categoria de Vendas");
    cadastro.Unload();

    // Edit on the third row: Key(0) is its "Caixa" cell.
    forms::activate(&c);
    // Edit works on the marked row, so the row is clicked before the button is pressed.
    clicaLinha(c, 3);
    EXPECT_EQ(c.LinhaMarcada(), 3);
    botao(c, 3);
    EXPECT_EQ(cadastro.Tipo(), "E");
    // The key list counts from 0: with a single key, Keys() gives 0 and the value is in Key(0).
    EXPECT_EQ(cadastro.Keys(), 0);
    EXPECT_EQ(cadastro.Key(0), "12");
    EXPECT_EQ(cadastro.Caption(), "Edita Categoria de Vendas");
    EXPECT_EQ(cadastro.TBNome->Text(), "BALANCA");

    // Saved: every activation searches again while the mark stays "ES".
    cadastro.Text1->setText("3");
    // Saving asks for confirmation, and the answer has to be waiting before the button is clicked.
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    forms::click(cadastro.cmdSalvar);
    EXPECT_FALSE(cadastro.isLoaded());
    EXPECT_EQ(cadastro.Tipo(), "ES");
    comandos.clear();
    forms::activate(&c);
    // One statement is enough: the three rows fit in the first page, so no separate count is run.
    EXPECT_EQ(buscas().size(), 1u);
    EXPECT_EQ(coluna(c, 3), (QStringList{"S", "COM1", "3"}));
    // Leaving the window and coming back searches a second time, because the registry form still
    // says "ES".
    forms::activate(&venda);
    forms::activate(&c);
    EXPECT_EQ(buscas().size(), 2u);

    // A new row saved ("NS") starts no search.
    botao(c, 1);
    cadastro.TbCodigo->setText("20");
    cadastro.TBNome->setText("TROCO");
    cadastro.Text2->setText("S");
    forms::click(cadastro.cmdSalvar);
    EXPECT_EQ(cadastro.Tipo(), "NS");
    // Cleared so that the next check sees only what this activation runs.
    comandos.clear();
    forms::activate(&c);
    EXPECT_TRUE(buscas().empty());
    // The new row is in the database even though the list did not search again, so the silence is
    // no sign of a failed save.
    EXPECT_EQ(le("Select Count(*) From ParametroCaixa").value(0).toLong(), 4);

    // Closing the browse window closes its registry form.
    ASSERT_TRUE(cadastro.isLoaded());
    forms::click(c.cmdSair);
    EXPECT_FALSE(c.isLoaded());
    EXPECT_FALSE(cadastro.isLoaded());
}

TEST_F(ConsCadastro, TheParametersChooserDecidesTheComparison)
{
    FrmCons &c = nova();
    c.setConsultaQEL("PesqParametroCaixa");
    forms::activate(&c);
    struct Caso {
        int escolha;
        QString texto, comparacao;
        QVariant valor;
        QStringList caixas;
    };
    // Digits with the key column chosen compare a number, 12 rather than "12". Letters with the
    // same choice move to the name column, since they cannot be a key. In a text column digits are
    // still a pattern, so "1" searches for "%1%" and finds nothing among the names.
    const Caso casos[] = {
        {0, "12", " Where idCaixa = ?", 12, {"12"}},
        {0, "gav", " Where NomePar Collate WIN_PTBR Like " + kPadrao, "%GAV%", {"2"}},
        {1, "1", " Where NomePar Collate WIN_PTBR Like " + kPadrao, "%1%", {}},
        {3, "s", " Where Ativo Collate WIN_PTBR Like " + kPadrao, "%S%", {"1", "12"}},
        {2, "2", " Where Cofiguracao Collate WIN_PTBR Like " + kPadrao, "%2%", {"12"}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        c.cbCampo->setListIndex(k.escolha);
        digita(c, k.texto);
        // The query has no condition of its own, so the typed filter opens with Where instead of
        // And.
        EXPECT_EQ(c.FiltroProcura(), k.comparacao);
        EXPECT_EQ(buscas().back().valores, QVariantList{k.valor});
        EXPECT_EQ(coluna(c, 1), k.caixas);
    }
}

TEST_F(ConsCadastro, GroupsBrowseWithTheirRegistryForm)
{
    FrmCons &c = nova();
    c.setConsultaQEL("Grupo");
    forms::activate(&c);
    EXPECT_EQ(c.Caption(), "Pesquisa de Grupos");
    EXPECT_EQ(coluna(c, 2), (QStringList{"BEBIDAS", "FRIOS", "PADARIA"}));
    EXPECT_EQ(c.cbCampo->List(0), "idProdGrupo");
    EXPECT_EQ(c.cbCampo->List(1), "Descricao");
    // No fixed filter: a typed search starts with " Where ".
    c.cbCampo->setListIndex(1);
    // Typed in lower case; the row FRIOS is found by the pattern "%FRI%".
    digita(c, "fri");
    EXPECT_EQ(c.FiltroProcura(), " Where Descricao Collate WIN_PTBR Like " + kPadrao);
    EXPECT_EQ(coluna(c, 1), QStringList{"3"});
    clicaLinha(c, 1);
    botao(c, 3);
    FrmGrupoProduto &grupo = forms::Default<FrmGrupoProduto>();
    // The filtered list has a single row, and the key handed over comes from that cell, 3, not
    // from the row number 1.
    EXPECT_EQ(grupo.Key(0), "3");
    EXPECT_EQ(grupo.Caption(), "Edita Grupo de Produto");
    EXPECT_EQ(grupo.TBNome->Text(), "FRIOS");
    // Removed: the list searches everything again at the next activation.
    boxes.answer(forms::vbYes, "EXCLUSÃO");
    forms::click(grupo.cmdExcluir);
    // A removal leaves the same mark as a saved edit, so the next activation searches again. That
    // search also drops the typed text: otherwise the filter "FRI" would leave the list empty.
    EXPECT_EQ(grupo.Tipo(), "ES");
    forms::activate(&c);
    EXPECT_EQ(c.TbSql->Text(), "");
    EXPECT_EQ(coluna(c, 2), (QStringList{"BEBIDAS", "PADARIA"}));
}

TEST_F(ConsCadastro, TypedWildcardsAreSearchedAsThemselvesAndLeftOutCharactersAreTold)
{
    // The three names hold wildcard characters or look like a match for them. Without escaping,
    // "10%" would also find OFERTA 100, and "_" would match any name that is not empty.
    executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (4, 'OFERTA 10%')");
    executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (5, 'OFERTA 100')");
    executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (6, 'LOJA_2')");
    FrmCons &c = nova();
    c.setConsultaQEL("Grupo");
    forms::activate(&c);
    c.cbCampo->setListIndex(1);
    struct Caso {
        QString texto;
        QStringList grupos;
        bool nota;
    };
    // The byte 0xff is not valid UTF-8, so fromUtf8 turns it into the replacement character, which
    // is left out of the search like the emoji. The last case follows two with a note and shows
    // that the note goes away when nothing is left out.
    const Caso casos[] = {
        {"10%", {"4"}, false},
        {"%", {"4"}, false},   // no longer the empty text's pattern, which lists nothing
        {"_", {"6"}, false},
        {"OFERTA 10", {"4", "5"}, false},
        {"FRI\U0001F600", {"3"}, true},
        {QString::fromUtf8("FRI\xff"), {"3"}, true},
        {"\U0001F600", {}, true},   // nothing left: the empty text's rule, nothing listed
        {"FRI", {"3"}, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        // The text is set whole instead of typed key by key, so the emoji, which takes two code
        // units in a QString, arrives in one piece.
        c.TbSql->setText(k.texto);
        c.TbSql->SetFocus();
        forms::press(Qt::Key_Return);
        EXPECT_EQ(coluna(c, 1), k.grupos);
        EXPECT_EQ(c.StatusBar1->SimpleText(), k.nota ? kNotaCaracteresRetirados : QString());
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ConsCadastro, AHandBackWithoutFixedFilterOpensTheWindowEmpty)
{
    FrmCons &c = nova();
    QString texto = "1";
    c.Procura({venda.txtBarra, venda.txtExtra}, texto, "PesqParametroCaixa");
    ASSERT_TRUE(c.Visible());
    // The text "1" would match a row, but the query has no fixed filter, so handing back opens the
    // window without searching. The rows appear only after a search made in the window itself.
    EXPECT_TRUE(buscas().empty());
    EXPECT_EQ(c.grd->MaxRows(), 0);
    forms::activate(&c);
    digita(c, "1");
    EXPECT_EQ(coluna(c, 1), QStringList{"1"});
    // Return writes the row into the caller's two controls.
    botao(c, 5);
    // The first two cells of the row go to the two controls given, in order.
    EXPECT_EQ(venda.txtBarra->Text(), "1");
    EXPECT_EQ(venda.txtExtra->Text(), "IMPRIME");
}

// ---- keys, mouse, colours, sizes -------------------------------------------------------------

TEST_F(Cons, KeysMoveBetweenSearchBoxChooserAndGrid)
{
    FrmCons &c = nova();
    QString texto = "*";
    c.Procura(venda.controles3(), texto, "ProdutoTerminal3");
    forms::activate(&c);
    // Asks for the active control anew on each call, since the focus moves with nearly every key
    // below.
    const auto ativo = [] { return forms::Screen::ActiveControl(); };
    auto *grade = static_cast<forms::Control *>(c.grd.get());
    auto *busca = static_cast<forms::Control *>(c.TbSql.get());
    auto *campo = static_cast<forms::Control *>(c.cbCampo.get());
    ASSERT_EQ(ativo(), grade);
    EXPECT_EQ(cor(c, 1), FrmCons::CorMarcada);

    forms::press(Qt::Key_Down);
    EXPECT_EQ(c.LinhaMarcada(), 2);
    EXPECT_EQ(cor(c, 2), FrmCons::CorMarcada);
    EXPECT_EQ(cor(c, 1), FrmCons::CorLinha);
    EXPECT_EQ(situacao(c), "Registro Corrente: 2/4");
    // The move itself goes from row 2 to row 1, and the release on row 1 is what passes the focus
    // on.
    forms::press(Qt::Key_Up); // lands on row 1: released there, the focus goes back to the search box
    EXPECT_EQ(ativo(), busca);
    forms::press(Qt::Key_Down); // from the search box: row 1 marked, the grid
    EXPECT_EQ(ativo(), grade);
    EXPECT_EQ(c.LinhaMarcada(), 1);
    forms::press(Qt::Key_Up); // row 1: back to the search box
    EXPECT_EQ(ativo(), busca);
    // The mark comes off, and back as the grid loses the focus.
    EXPECT_EQ(cor(c, 1), FrmCons::CorMarcada);
    forms::press(Qt::Key_Up);
    EXPECT_EQ(ativo(), campo);
    forms::press(Qt::Key_Return);
    EXPECT_EQ(ativo(), busca);
    // Escape steps back one control at a time, from the grid to the search box and on to the
    // chooser; pressed in the chooser it closes the window.
    forms::press(Qt::Key_Escape);
    EXPECT_EQ(ativo(), campo);
    c.grd->SetFocus();
    forms::press(Qt::Key_Escape);
    EXPECT_EQ(ativo(), busca);
    // Leaving the grid marks its row again.
    EXPECT_EQ(cor(c, c.LinhaMarcada()), FrmCons::CorMarcada);
    c.cbCampo->SetFocus();
    forms::press(Qt::Key_Escape);
    EXPECT_FALSE(c.isLoaded());
    EXPECT_EQ(venda.lblProduto4->Caption(), "");

    // F6 closes from anywhere, but not with Shift.
    FrmCons &outra = nova();
    texto = "*";
    outra.Procura(venda.controles3(), texto, "ProdutoTerminal3");
    forms::activate(&outra);
    // The key with Shift has to be tried first, because the plain key unloads the window.
    forms::press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(outra.isLoaded());
    forms::press(Qt::Key_F6);
    EXPECT_FALSE(outra.isLoaded());
}

TEST_F(Cons, DoubleClickReturnsTheRowAndHeadersSortAlternately)
{
    FrmCons &c = nova();
    QString texto = "*";
    c.Procura(venda.controles3(), texto, "ProdutoTerminal3");
    forms::activate(&c);
    EXPECT_EQ(coluna(c, 2), (QStringList{"COCA COLA 2L", "GUARANA 2L", "PAO DE QUEIJO", "PAO FRANCES"}));

    comandos.clear();
    // A sort is a new search ordered by the column's position, with the description to settle
    // equal values.
    clicaCabecalho(c, 4); // Varejo: ascending
    EXPECT_EQ(c.SentidoOrdem(), 1);
    ASSERT_FALSE(buscas().empty());
    EXPECT_TRUE(buscas().front().sql.contains(" Order By 4, B.Descricao")) << qPrintable(buscas().front().sql);
    // The order is that of the numbers. Sorted as displayed text, "1.234,50" would stand before
    // "6,25".
    EXPECT_EQ(coluna(c, 4), (QStringList{"0,50", "1,00", "6,25", "1.234,50"}));
    // After sorting no row is marked, so the counter starts at 0.
    EXPECT_EQ(situacao(c), "Registro Corrente: 0/4");
    // The direction alternates with each header click, whichever column is clicked: ascending on
    // column 4, descending on column 2, then ascending on column 2 again.
    clicaCabecalho(c, 2); // another header: descending
    EXPECT_EQ(c.SentidoOrdem(), 2);
    EXPECT_TRUE(buscas().back().sql.contains(" Order By 2 Desc, B.Descricao"));
    EXPECT_EQ(coluna(c, 2), (QStringList{"PAO FRANCES", "PAO DE QUEIJO", "GUARANA 2L", "COCA COLA 2L"}));
    clicaCabecalho(c, 2);
    EXPECT_EQ(c.SentidoOrdem(), 1);
    EXPECT_EQ(coluna(c, 2).front(), "COCA COLA 2L");

    // The list is back in ascending order of description, so the third row is PAO DE QUEIJO.
    clicaLinha(c, 3, true);
    EXPECT_FALSE(c.isLoaded());
    EXPECT_EQ(venda.lblProduto4->Caption(), "PAO DE QUEIJO");
    EXPECT_EQ(venda.txtBarra->Text(), "ABC123");
}

TEST_F(Cons, WidthsFollowTheColumns)
{
    // Each shown column at least its query's width (wider for a value of the
    // column that needs it); the grid as wide as its columns and the window
    // as its grid, or as designed.
    struct Caso {
        const char *consulta;
        int visiveis;
    };
    const Caso casos[] = {
        {"ProdutoTerminal3", 8},
        {"ProdutoTerminal4", 8},
        {"ProdutoTerminal3Compacto", 6},
        {"PesqParametroCaixa", 4},
        {"Grupo", 2},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.consulta);
        FrmCons &c = nova();
        c.setConsultaQEL(k.consulta);
        int visiveis = 0, colunas = 0;
        // The grid's ColHidden counts columns from 1, while columnWidth, TamQEL and CabQEL count
        // from 0. Hidden columns take no space and are left out of the sum.
        for (int g = 1; g <= c.grd->MaxCols(); ++g) {
            if (c.grd->ColHidden(g))
                continue;
            ++visiveis;
            const int largura = c.grd->columnWidth(g - 1) * forms::TwipsPerPixel;
            colunas += largura;
            // One pixel less is accepted, because a width in twips that is not a whole number of
            // pixels is lost in the conversion.
            EXPECT_GE(largura, c.TamQEL(g - 1) - forms::TwipsPerPixel) << c.CabQEL(g - 1).toStdString();
        }
        EXPECT_EQ(visiveis, k.visiveis);
        // 400 twips are allowed on top of the columns.
        EXPECT_NEAR(c.grd->Width(), 400 + colunas, 15); // whole pixels
        double largura = 0, altura = 0;
        // The design size kept for the form is read into the two variables. The width must reach
        // 4845 or the grid plus 250, whichever is larger, and the height does not depend on the
        // query.
        LmMisc::LeTamanhoForm(c.Tag(), largura, altura);
        EXPECT_EQ(altura, 6615);
        EXPECT_GE(largura, std::max(4845, c.grd->Width() + 250));
        c.Unload();
    }
}

// The product search lists a bar code of the column's length whole.
TEST_F(Cons, AWholeBarCodeShowsInTheProductSearch)
{
    const QString barra = "78912345678951";
    executa("Insert Into Produto (idProduto, Descricao) Values (6, 'AGUA MINERAL 500ML')");
    executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, VendaAtual, TipoEstoque) "
            "Values (15, 6, '" + barra + "', 1, 2, '1')");
    FrmCons &c = nova();
    c.setConsultaQEL("ProdutoTerminal3");
    // indexOf gives -1 when the code is not listed, hence the check before the row is used. It
    // counts from 0, as the Qt calls below do.
    const int linha = int(coluna(c, 1).indexOf(barra));
    ASSERT_GE(linha, 0);
    const QTableWidgetItem *celula = c.grd->item(linha, 0);
    // The space a Qt item view leaves on each side of a cell's text: the style's focus margin and
    // one pixel more.
    const int margem = c.grd->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, c.grd) + 1;
    // The code and its two margins have to fit in the column less the pixel taken by the grid
    // line; anything wider would be shown cut short.
    EXPECT_LE(QFontMetrics(celula->font()).horizontalAdvance(barra) + 2 * margem, c.grd->columnWidth(0) - 1);
    c.Unload();
}

TEST_F(Cons, TheGridReceivesTheResultAPageAtATime)
{
    // Adds products 100 to 219, which makes 120: two full pages of 50 and a last one of 20. All
    // the numbers have three digits, so the order of the names is also the order of the numbers.
    executa("Execute Block As Declare i Integer = 100; Begin While (i < 220) Do Begin "
            "Insert Into Produto (idProduto, Descricao) Values (:i, 'SUCO ' || :i); "
            "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, VendaAtual, TipoEstoque) "
            "Values (:i, :i, '9' || :i, 1, 3, '1'); i = i + 1; End End");
    FrmCons &c = nova();
    QString texto = "suco";
    c.Procura(venda.controles3(), texto, "ProdutoTerminal3");
    forms::activate(&c);
    EXPECT_EQ(c.LinhasCarregadas(), 50);
    EXPECT_EQ(c.grd->MaxRows(), 50);
    EXPECT_EQ(c.QtdRegistros(), 120);
    EXPECT_EQ(situacao(c), "Registro Corrente: 1/120");
    // The page is read first. It comes back full, which does not tell how many rows there are, so
    // the count follows.
    EXPECT_TRUE(buscas().back().sql.startsWith("Select Count(*)"));

    // Moving down the grid reads the next pages.
    c.grd->verticalScrollBar()->setValue(c.grd->verticalScrollBar()->maximum());
    // Reaching the end of the loaded rows reads rows 51 to 100. The last statement is that page,
    // so the total is not counted again.
    EXPECT_EQ(c.LinhasCarregadas(), 100);
    EXPECT_TRUE(buscas().back().sql.endsWith(" Rows 51 To 100"));
    // The column comes first and the row second. Moving down from row 100, the last one loaded,
    // has to fetch the remaining 20 rows before row 101 can be marked.
    c.grd->SetActiveCell(2, 100);
    forms::press(Qt::Key_Down);
    EXPECT_EQ(c.LinhasCarregadas(), 120);
    EXPECT_EQ(c.LinhaMarcada(), 101);
    EXPECT_EQ(celula(c, 120, 2), "SUCO 219");
    const QStringList nomes = coluna(c, 2);
    // A set drops repeated names, so 120 different ones show that no row was skipped or read twice
    // between pages.
    EXPECT_EQ(QSet<QString>(nomes.begin(), nomes.end()).size(), 120);
}

TEST_F(Cons, TheWholeListWalksTheDescriptionIndexPageByPage)
{
    // Sixty products of one name, two items each, added in no order: every page
    // continues the last one, each product's items in key order.
    executa("Execute Block As Declare i Integer = 159; Begin While (i >= 100) Do Begin "
            "Insert Into Produto (idProduto, Descricao) Values (:i, 'SUCO'); "
            "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, VendaAtual, TipoEstoque) "
            "Values (2000 - :i * 2, :i, 'B' || :i, 1, 3, '1'); "
            "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, VendaAtual, TipoEstoque) "
            "Values (2001 - :i * 2, :i, 'A' || :i, 1, 3, '1'); i = i - 1; End End");
    // The products go in from 159 down to 100. Of each pair the item with the B code has the
    // smaller key, for instance 1800 and 1801 for product 100, so neither insertion order nor bar
    // code order gives the expected list.
    FrmCons &c = nova();
    QString texto = "*";
    c.Procura(venda.controles3(), texto, "ProdutoTerminal3");
    forms::activate(&c);
    ASSERT_FALSE(buscas().empty());
    const QString primeira = buscas().front().sql;
    // The products are read through the index on the description, so a page can stop after its 50
    // rows without sorting the whole list first.
    EXPECT_TRUE(primeira.contains(" Plan Join (B Order idxProdutoDescricao, T Index (idxProdEstoqueProduto), "))
        << qPrintable(primeira);
    EXPECT_TRUE(primeira.endsWith(" Order By B.Descricao, B.idProduto Rows 1 To 50")) << qPrintable(primeira);
    // The four listed items of the base data and 60 products with two items each.
    EXPECT_EQ(c.QtdRegistros(), 124);
    const QString planoTexto = " Plan Join (B Natural, T Index (idxProdEstoqueProduto), C Index (PK_PRODUTOGRUPO))";
    // The count reads every product, finding its items by index.
    const auto contagens = [&] {
        // Picks the counting statements out of what was recorded since the last clear, so it has
        // to be called again after each search.
        QStringList sqls;
        for (const ComandoCons &cmd : comandos)
            if (cmd.sql.startsWith("Select Count(*)"))
                sqls << cmd.sql;
        return sqls;
    };
    ASSERT_FALSE(contagens().isEmpty());
    EXPECT_TRUE(contagens().front().contains(planoTexto + " Rows ")) << qPrintable(contagens().front());
    c.grd->verticalScrollBar()->setValue(c.grd->verticalScrollBar()->maximum());
    c.grd->SetActiveCell(2, 100);
    forms::press(Qt::Key_Down);
    ASSERT_EQ(c.LinhasCarregadas(), 124);
    QStringList esperadas = {"7891000", "0789", "ABC123", "789"}; // COCA, GUARANA, PAO DE QUEIJO, PAO FRANCES
    // The names are all equal, so the product key decides the order between products, and within a
    // product the item key puts B before A.
    for (int p = 100; p < 160; ++p)
        esperadas << "B" + QString::number(p) << "A" + QString::number(p); // items 2000 - 2p, 2001 - 2p
    EXPECT_EQ(coluna(c, 1), esperadas);

    // A search leaves the whole list's walk. A word search walks the products
    // that hold one piece of it, in the list's order, and counts through the
    // same index; a text shorter than a piece reads every product and finds
    // its items by index, in the page and in the count (an engine left to
    // statistics never taken would join from the items); a bar code is found
    // by its own index.
    comandos.clear();
    digita(c, "suco");
    ASSERT_FALSE(buscas().empty());
    // The page and the count use different plans from IndiceTrigrama: the page must come in the
    // order of the list, while the count has no order to keep.
    EXPECT_TRUE(buscas().front().sql.contains(IndiceTrigrama::kPlano + " Order By " + IndiceTrigrama::kOrdem + " Rows"))
        << qPrintable(buscas().front().sql);
    EXPECT_EQ(c.QtdRegistros(), 120);
    ASSERT_FALSE(contagens().isEmpty());
    EXPECT_TRUE(contagens().front().contains(IndiceTrigrama::kPlanoContagem + " Rows "))
        << qPrintable(contagens().front());
    comandos.clear();
    // Two letters are too short for the index that served "suco". The result is the same 120 rows,
    // only reached by another plan.
    digita(c, "uc");
    ASSERT_FALSE(buscas().empty());
    EXPECT_TRUE(buscas().front().sql.contains(planoTexto + " Order By B.Descricao, "))
        << qPrintable(buscas().front().sql);
    EXPECT_EQ(c.QtdRegistros(), 120);
    ASSERT_FALSE(contagens().isEmpty());
    EXPECT_TRUE(contagens().front().contains(planoTexto + " Rows ")) << qPrintable(contagens().front());
    comandos.clear();
    digita(c, "0789");
    ASSERT_FALSE(buscas().empty());
    // For a bar code the statement names no plan and leaves the choice of index to the database.
    EXPECT_FALSE(buscas().front().sql.contains("Plan")) << qPrintable(buscas().front().sql);
    EXPECT_EQ(c.QtdRegistros(), 1);

    // A database without the indexes (not yet updated) keeps the sorted order.
    EXPECT_TRUE(indicesExistem({"idxProdutoDescricao", "PK_PRODUTOGRUPO"}));
    // One missing index is enough for the answer to be no, since a plan that names an index the
    // database does not have would be refused.
    EXPECT_FALSE(indicesExistem({"idxProdutoDescricao", "idxNaoCriado"}));
}

} // namespace

namespace {

// This query has no registry form, so browsing it hides the Edit button and the hint label and
// leaves only Return as a way to act on a row. ModoRetorno() is 0 because no controls were handed
// over.
TEST_F(Cons, ABrowseWithoutRegistryFormEditsNothing)
{
    FrmCons &c = nova();
    c.setConsultaQEL("ProdutoTerminal3Compacto");
    forms::activate(&c);
    EXPECT_EQ(c.LinhaMarcada(), 1);
    EXPECT_EQ(c.ModoRetorno(), 0);
    EXPECT_FALSE(c.Toolbar1->Buttons(3)->Visible());
    EXPECT_TRUE(c.Toolbar1->Buttons(5)->Visible());
    EXPECT_FALSE(c.lblMostra->Visible());
    // These are item keys in the order of the description, which is why 13, PAO DE QUEIJO, stands
    // before 12, PAO FRANCES.
    EXPECT_EQ(coluna(c, 1), (QStringList{"10", "11", "13", "12"}));
    // In a browse the key means Edit and not a choice, so the window must stay open and show no
    // message.
    forms::press(Qt::Key_Return);   // Edit: nothing to open
    EXPECT_TRUE(c.isLoaded());
    EXPECT_TRUE(boxes.texts().isEmpty());
    botao(c, 5);   // Return closes a browse too
    EXPECT_FALSE(c.isLoaded());
}

} // namespace
