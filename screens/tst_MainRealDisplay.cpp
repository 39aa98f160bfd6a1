// BORVANTE at a real display (Xvfb with openbox, see RealDisplay.h): every
// window opens whole within the screen, in front of the window that opened
// it, with the focus in it; the sales screen's lookups and boxes come in front
// of it and give it back the front and its focus when they close; the first
// start's company record and the splash stand in front of the main window.
#include "screens/MainScreens.h"
#include "screens/RealDisplayCheck.h"

#include "common/Globals.h"
#include "main/admin/FrmSobre.h"
#include "main/comanda/frmMesa.h"
#include "main/customers/FrmCadCliDono.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "main/shell/FrmLogoQEL.h"
#include "main/shell/FrmMDI.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MdiMainForm.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/RealDisplay.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace {

namespace forms = platform::forms;
namespace rd = platform::forms::realdisplay;
using screens::RealDisplayCheck;

class BorvanteNaTela : public screens::ProgramaBorvante {
protected:
    void SetUp() override
    {
        ProgramaBorvante::SetUp();
        ASSERT_TRUE(rd::running()) << "the real display did not start";
    }
    void TearDown() override
    {
        forms::setMdiMainForm(nullptr);
        forms::destroyDefaultInstances();
        forms::processPosted();
        ProgramaBorvante::TearDown();
    }

    static FrmMDI &abrePrincipal() { return screens::principalNaTela(false); }
    static FrmMDI &principalAtiva() { return screens::principalNaTela(); }

    // A lookup closed as a person closes it: Esc in its search box (its
    // "Fechar" button when a collapsed window hides the box).
    static void fecha(FrmConsulta1 *consulta)
    {
        if (consulta->TbSql->visibleRegion().isEmpty()) {
            consulta->cmdSair->click();
        } else {
            rd::click(consulta->TbSql);
            rd::waitUntil([consulta] { return consulta->TbSql->hasFocus(); }, 5000);
            rd::key("Escape");
        }
        rd::waitUntil([consulta] { return !consulta->isVisible(); }, 5000);
    }


    // What a first day needs on the sales screen: two sellers and two
    // products, so that their lookups list them.
    void vendedoresEProdutos()
    {
        gConexao.Execute("Insert Into Vendedor (idVendedor, Vendedor, Ativo, MotoBoy) Values (2, 'BETO', 'S', 'N')");
        gConexao.Execute("Update Vendedor Set Ativo = 'S', MotoBoy = 'N'");
        gConexao.Execute("Insert Into Unidade (idUnidade, Descricao) Values (1, 'UN')");
        gConexao.Execute("Insert Into Unidade (idUnidade, Descricao) Values (2, 'KG')");
        gConexao.Execute("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'PADARIA')");
        gConexao.Execute("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (2, 'BEBIDAS')");
        for (int i : {1, 2}) {
            gConexao.Execute(QString("Insert Into Produto (idProduto, Descricao) Values (%1, 'PRODUTO %1')").arg(i));
            gConexao.Execute(QString("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, "
                                     "IdUnidade, VendaAtual, Ativo) Values (%1, %1, '78910001%1', 1, 1, 5, 'S')")
                                 .arg(i));
        }
    }
};

} // namespace

TEST_F(BorvanteNaTela, TheFirstStartShowsTheCompanyRecordAndTheSplashInFrontOfTheMainWindow)
{
    gConexao.Execute("Delete From CliDono");
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("primeiro inicio");
    FrmMDI &mdi = abrePrincipal();
    auto &dono = forms::Default<FrmCadCliDono>();
    ASSERT_TRUE(dono.isVisible());
    check.opened("FrmCadCliDono", &dono, &mdi);
    check.focusOn("FrmCadCliDono", dono.txtReferencia);
    auto &sobre = forms::Default<FrmSobre>();
    check.inFront("FrmSobre", &sobre, &mdi);
    check.expectNone();
}

TEST_F(BorvanteNaTela, EveryWindowOpensWholeInFrontOfTheMainWindowWithTheFocus)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("janelas");
    // The main window started once; each window opened from it and closed
    // again, every other form with it.
    FrmMDI &mdi = principalAtiva();
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa").toStdString();
    platform::vb::setEndHandler([] { throw std::runtime_error("the program ended"); });
    // The main window and the panel its start opens in it.
    const QStringList doInicio{"FrmMDI", "FrmLogoQEL"};
    check.opened("FrmMDI", &mdi, nullptr);
    check.opened("FrmLogoQEL", &forms::Default<FrmLogoQEL>(), &mdi);
    for (const screens::Screen &tela : screens::telasDoBorvante()) {
        if (doInicio.contains(tela.name))
            continue;
        QWidget *janela = nullptr;
        try {
            janela = tela.open();
        } catch (const std::exception &e) {
            check.fault(tela.name, QString("did not open: ") + e.what());
        }
        if (janela && janela != &mdi)
            check.opened(tela.name, janela, &mdi);
        else if (janela)
            check.opened(tela.name, janela, nullptr);
        // Closed, the main window is the active one again.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &mdi && w->isVisible()) {
                auto *f = qobject_cast<forms::Form *>(w);
                try {
                    if (f && f->isLoaded())
                        f->Unload();
                } catch (const std::exception &) {
                    // A form whose unloading ends the program.
                }
                w->hide();
            }
        forms::processPosted();
        if (!rd::waitActive(&mdi, 3000)) {
            rd::bringToFront(&mdi);
            rd::waitActive(&mdi);
        }
        forms::destroyDefaultInstances(&mdi);
        forms::processPosted();
        if (!rd::waitActive(&mdi)) {
            platform::vb::setEndHandler([] { ADD_FAILURE() << "End called"; });
            QWidget *x = rd::windowOf(rd::activeWindow());
            check.fault(tela.name, QString("the main window did not become active again after it (active: %1, X active: %2, main %3)")
                                       .arg(QApplication::activeWindow() ? forms::classNameOf(QApplication::activeWindow()) : "none",
                                            x ? forms::classNameOf(x) : QString::number(rd::activeWindow(), 16),
                                            mdi.isVisible() ? "shown" : "hidden"));
            break;
        }
    }
    platform::vb::setEndHandler([] { ADD_FAILURE() << "End called"; });
    check.expectNone();
}

TEST_F(BorvanteNaTela, TheSalesScreenComesBackInFrontWithItsFocusAfterEachLookup)
{
    vendedoresEProdutos();
    vENDAS::ConfiguraConsultas();
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("tela de vendas");
    FrmMDI &mdi = principalAtiva();
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa").toStdString();
    rd::click(mdi.cmdVendas);
    auto &venda = forms::Default<FrmVendaTerminal>();
    ASSERT_TRUE(rd::waitActive(&venda)) << rd::screenshot("tela de vendas nao abriu").toStdString();
    rd::key("F4");   // a new order: the seller's box is open to a search
    ASSERT_TRUE(rd::waitUntil([&] { return venda.txtProcura1->isEnabled(); }))
        << rd::screenshot("tela de vendas sem pedido novo").toStdString();

    // The seller's "..." on an empty box: the list of sellers, then back
    // with the focus on the product.
    rd::click(venda.txtProcura1);
    rd::waitUntil([&] { return venda.txtProcura1->hasFocus(); });
    rd::key("ctrl+a BackSpace");
    rd::click(venda.cmdBusca1);
    check.opened("lista de vendedores", gConsVendedorLista, &venda);
    fecha(gConsVendedorLista);
    check.cameBack("FrmVendaTerminal depois dos vendedores", &venda, venda.txtProcura4);

    // Enter on the empty product box, then on its "...": the list of products.
    rd::key("Return");
    rd::waitUntil([&] { return venda.cmdBusca4->hasFocus(); }, 3000);
    rd::key("Return");
    FrmConsulta1 *produtos = nullptr;
    rd::waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = dynamic_cast<FrmConsulta1 *>(w); c && c->isVisible())
                produtos = c;
        return produtos != nullptr;
    });
    if (!produtos) {
        check.fault("lista de produtos", "did not open");
    } else {
        check.opened("lista de produtos", produtos, &venda);
        fecha(produtos);
        check.cameBack("FrmVendaTerminal depois dos produtos", &venda, nullptr);
    }

    // A box stands in front of the window that raised it, and gives it back:
    // looked at and answered from inside its own modal run.
    forms::BoxResponder *silenciosa = forms::responder();
    forms::setResponder(nullptr);   // the real boxes
    bool respondida = false;
    QTimer::singleShot(0, &venda, [&] {
        QTimer::singleShot(0, &venda, [&] {
            QMessageBox *caixa = nullptr;
            rd::waitUntil([&] {
                caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                return caixa != nullptr;
            });
            check.opened("caixa de mensagem", caixa, &venda);
            rd::key("Return");
        });
        forms::MsgBox(QStringLiteral("Aviso da tela de vendas"), forms::vbInformation);
        respondida = true;
    });
    if (!rd::waitUntil([&] { return respondida; }))
        check.fault("caixa de mensagem", "not answered");
    check.cameBack("FrmVendaTerminal depois da caixa", &venda, nullptr);
    forms::setResponder(silenciosa);

    // "Mesa": the tables map in front; closed, the sales screen again.
    rd::click(venda.cmdMesa);
    auto &mesa = forms::Default<frmMesa>();
    check.opened("frmMesa", &mesa, &venda);
    rd::click(mesa.cmdFechar);
    check.cameBack("FrmVendaTerminal depois das mesas", &venda, nullptr);
    check.expectNone();
}

TEST_F(BorvanteNaTela, ARegistrySearchButtonOpensItsLookupInFrontOfTheRegistry)
{
    vendedoresEProdutos();
    vENDAS::ConfiguraConsultas();
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("cadastro de produto");
    FrmMDI &mdi = principalAtiva();
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa").toStdString();
    auto &produto = forms::Default<FrmCadProdutoVenda>();
    produto.setTipo("N");
    produto.Show();
    ASSERT_TRUE(rd::waitUntil([&] { return produto.isVisible() && mdi.ActiveForm() == &produto; }));
    struct Busca {
        const char *nome;
        forms::CommandButton *botao;
        FrmConsulta1 *consulta;
    };
    for (const Busca &b : {Busca{"grupo", produto.cmdBusca2, gConsGrupoProduto},
                           Busca{"unidade", produto.cmdBusca3, gConsUnidade}}) {
        rd::click(b.botao);
        check.opened(QString("lista de ") + b.nome, b.consulta, &produto);
        fecha(b.consulta);
        check.cameBack(QString("FrmCadProdutoVenda depois da lista de ") + b.nome, &produto, nullptr);
    }
    check.expectNone();
}

// The product's group list, opened twice from its "..." as a person does:
// the same order both times (a row chosen by its place is the same group);
// with text in the box the button searches for it.
TEST_F(BorvanteNaTela, TheGroupListKeepsItsOrderAndTheButtonSearchesTheText)
{
    vendedoresEProdutos();
    gConexao.Execute("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (3, 'BEBIDAS QUENTES')");
    vENDAS::ConfiguraConsultas();
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("lista de grupos");
    FrmMDI &mdi = principalAtiva();
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa").toStdString();
    auto &produto = forms::Default<FrmCadProdutoVenda>();
    produto.setTipo("N");
    produto.Show();
    ASSERT_TRUE(rd::waitUntil([&] { return produto.isVisible() && mdi.ActiveForm() == &produto; }));
    QStringList primeiras;
    for (int vez = 0; vez < 2; ++vez) {
        rd::click(produto.cmdBusca2);
        check.opened(QString("lista de grupos %1").arg(vez + 1), gConsGrupoProduto, &produto);
        rd::waitUntil([] { return !gConsGrupoProduto->GrdGrid->TextMatrix(1, 1).isEmpty(); }, 5000);
        primeiras << gConsGrupoProduto->GrdGrid->TextMatrix(1, 1);
        fecha(gConsGrupoProduto);
        check.cameBack(QString("FrmCadProdutoVenda depois da lista de grupos %1").arg(vez + 1), &produto, nullptr);
    }
    EXPECT_EQ(primeiras, QStringList({"PADARIA", "PADARIA"})) << rd::screenshot("ordem da lista").toStdString();

    // Text typed into the box: the button searches it, and the two groups
    // it finds are listed for the choice.
    rd::click(produto.txtProcura2);
    rd::waitUntil([&] { return produto.txtProcura2->hasFocus(); });
    rd::key("ctrl+a BackSpace");
    rd::type("BEB");
    rd::click(produto.cmdBusca2);
    check.opened("lista de grupos com texto", gConsGrupoProduto, &produto);
    rd::screenshot("lista com texto");
    EXPECT_EQ(gConsGrupoProduto->VSGrid->Max(), 2);
    fecha(gConsGrupoProduto);
    check.expectNone();
}

// A line whose stock row another register holds: while the register waits,
// the notice saying what it waits for stands in front of the sales screen;
// once the row is free the line is written, the notice goes and the sales
// screen is in front again with the focus on the product box.
TEST_F(BorvanteNaTela, ALineWaitingForAHeldRowShowsItsNoticeInFrontOfTheSalesScreen)
{
    vendedoresEProdutos();
    gConexao.Execute("Insert Into Produto (idProduto, Descricao) Values (3, 'CAFE')");
    gConexao.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, "
                     "EstoqueAtual, idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio, Ativo) Values (3, 3, '789', "
                     "2.5, 1, 100, 1, 1, '1', 'N', 'N', 'S')");
    vENDAS::ConfiguraConsultas();
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("linha esperando");
    FrmMDI &mdi = principalAtiva();
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa").toStdString();
    rd::click(mdi.cmdVendas);
    auto &venda = forms::Default<FrmVendaTerminal>();
    ASSERT_TRUE(rd::waitActive(&venda)) << rd::screenshot("tela de vendas nao abriu").toStdString();
    venda.txtCodigo1->setText("1");
    rd::click(venda.txtProcura4);
    ASSERT_TRUE(rd::waitUntil([&] { return venda.txtProcura4->hasFocus(); }));
    rd::type("789");
    rd::key("Return");
    ASSERT_TRUE(rd::waitUntil([&] { return venda.txtQuantidade->hasFocus(); }))
        << rd::screenshot("sem quantidade").toStdString();
    rd::type("1");

    platform::data::Connection outro;
    outro.Open(gConexao.ConnectionString());
    outro.BeginTrans();
    outro.Execute("Update ProdutoEstoque Set EstoqueAtual = 90 Where idItemProduto = 3");
    // The notice is looked at from inside the register's wait, between two
    // slices of it, and the row is let go from there.
    forms::BoxResponder *silenciosa = forms::responder();
    forms::setResponder(nullptr); // the real notice
    QDialog *aviso = nullptr;
    QTimer procura;
    procura.setInterval(20);
    QObject::connect(&procura, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<QDialog *>(w);
            const QLabel *texto = d && d->isVisible() ? d->findChild<QLabel *>() : nullptr;
            if (texto && texto->text().startsWith(QStringLiteral("Aguardando outro terminal")))
                aviso = d;
        }
        if (!aviso)
            return;
        procura.stop();
        check.opened("aviso de espera", aviso, &venda);
        // The order's first line: no order to name yet.
        EXPECT_EQ(aviso->findChild<QLabel *>()->text(),
                  QStringLiteral("Aguardando outro terminal liberar o estoque do produto CAFE..."));
        outro.CommitTrans();
    });
    procura.start();
    rd::key("Return");
    const bool gravada = rd::waitUntil([&] { return !procura.isActive() && venda.txtProcura4->hasFocus(); });
    procura.stop();
    forms::setResponder(silenciosa);
    if (outro.inTransaction())
        outro.RollbackTrans();
    if (!aviso)
        check.fault("aviso de espera", "did not show");
    EXPECT_TRUE(gravada) << rd::screenshot("linha nao gravada").toStdString();
    EXPECT_FALSE(forms::noticeShowing());
    check.cameBack("FrmVendaTerminal depois do aviso", &venda, venda.txtProcura4);
    EXPECT_EQ(platform::data::Recordset(gConexao, "Select Count(*) From ComandaMovimentoDia").value(0).toLong(), 1);
    EXPECT_EQ(platform::data::Recordset(gConexao, "Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 3")
                  .value(0)
                  .toDouble(),
              89.0);
    check.expectNone();
}
