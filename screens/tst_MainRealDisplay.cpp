// BORVANTE at a real display (Xvfb with openbox, see RealDisplay.h): every
// window opens whole within the screen, in front of the window that opened
// it, with the focus in it; the sales screen's lookups and boxes come in front
// of it and give it back the front and its focus when they close; the first
// start's company record and the splash stand in front of the main window,
// and the splash never over a window opened after it; the windows other
// windows' code opens (the entry note's accounts payable, the preview of
// every report) stand in front of the maximised main window, and a report
// window that shows its preview as it opens stands between the two, in front
// again once the preview closes; a date typed
// over a report screen's date box, entered by a click or Tab, replaces it
// and the report runs for it.
// A command the sales screen refuses on an order another register changed
// tells it in a box in front of it, its text whole, and Enter gives the
// screen back, its focus where the cashier goes on, with the order as stored.
// A code no item holds gets its box in front of the sales screen, and the
// product box back with the code selected for the next scan. A scan typed
// while a line waits for a held row waits behind the box the write shows, or
// behind the box its own Enter opens: the cashier's Enter answers it, and
// every scanned item is sold once, in order; so is each of five scans typed
// during one wait with the quantity's Enter after it, no box shown. A
// telephone typed on an order the other register cancelled writes nothing and
// leaves the order's customer in every box, no key reaching another box.
#include "screens/MainScreens.h"
#include "screens/RealDisplayCheck.h"

#include "common/Frm_Preview_Crystal.h"
#include "common/Globals.h"
#include "common/ImprimeRelatorio.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/admin/FrmParametros.h"
#include "main/admin/FrmSobre.h"
#include "main/cash/FrmRelCaixaFechamento.h"
#include "main/cash/FrmRelFechamentoDia.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/comanda/FrmNumeroComanda.h"
#include "main/comanda/FrmVendaConsulta.h"
#include "main/comanda/frmMesa.h"
#include "main/customers/FrmCadCliDono.h"
#include "main/finance/FrmContasPagRec.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmCons.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "main/reports/FrmConConsultaMovimento.h"
#include "main/reports/FrmRelMovProdutoCons.h"
#include "main/shell/FrmLogoQEL.h"
#include "main/shell/FrmMDI.h"
#include "main/stock/FrmConMovimentacaoEstoqueEntra.h"
#include "main/stock/FrmMovimentaEstoqueEntra.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/Frm4Preco.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/tests/Balcao.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MdiMainForm.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Printer.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/RealDisplay.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/App.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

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
    // A report definition of the program's Rpt folder, for the rows each
    // screen hands to the preview through the print sequence they share; the
    // daily cash report's definition (it runs its report as its window
    // opens), and a cash entry of the day for it to show.
    void relatoriosDoDia()
    {
        QDir(m_programa.path()).mkpath("Rpt");
        QFile definicao(m_programa.filePath("Rpt/RelTelas.rpt"));
        ASSERT_TRUE(definicao.open(QIODevice::WriteOnly));
        definicao.write(R"({"title": "Tela", "columns": [{"field": "Linha", "heading": "Linha"}]})");
        definicao.close();
        ASSERT_TRUE(QFile::copy(platform::build::binDir() + "/Rpt/RelCaixaDiario.rpt",
                                m_programa.filePath("Rpt/RelCaixaDiario.rpt")));
        gConexao.Execute(
            "Insert Into TipoPagamento (TipoPagamento, Descricao, LancaCaixa) Values (91, 'DINHEIRO', 'N')");
        const QString entrada =
            platform::data::Recordset(gConexao,
                                      "Insert Into Caixa (Caixa, DataOperacao, TipoMovimento, UsuCodigo, Status) "
                                      "Values (1, '05/10/2024', 'E', 'ANA', 'A') Returning idCaixa")
                .value(0)
                .text();
        gConexao.Execute("Insert Into CaixaPagDet (idCaixaDet, idCaixa, TipoPagamento, ValorPagto) Values (0, " +
                         entrada + ", 91, 10)");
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
    // The product registry for a new product, shown in the main window.
    static FrmCadProdutoVenda &novoProduto()
    {
        auto &produto = forms::Default<FrmCadProdutoVenda>();
        produto.setTipo("N");
        produto.Show();
        return produto;
    }

    // A lookup closed as a person closes it: Esc in its search box (its
    // "Fechar" button when a collapsed window hides the box).
    static void fecha(FrmConsulta1 *consulta)
    {
        if (consulta->TbSql->visibleRegion().isEmpty()) {
            consulta->cmdSair->click();
        } else {
            rd::click(consulta->TbSql);
            rd::waitUntil([consulta] { return consulta->TbSql->hasFocus(); });
            rd::key(consulta->TbSql, "Escape");
        }
        rd::waitUntil([consulta] { return !consulta->isVisible(); });
    }

    // The form in front: a window of its own, else the main window's active child.
    static forms::Form *formNaFrente(FrmMDI &mdi)
    {
        auto *f = qobject_cast<forms::Form *>(QApplication::activeWindow());
        if (f && f != &mdi && f->isVisible())
            return f;
        return mdi.ActiveForm();
    }

    // The sales screen opened by a click on the active main window's button,
    // active in front of it; nullptr, with the failure said, when it did not.
    static FrmVendaTerminal *abreVendas(FrmMDI &mdi)
    {
        if (!rd::waitActive(&mdi)) {
            ADD_FAILURE() << "the main window is not active: " << rd::screenshot("principal inativa").toStdString();
            return nullptr;
        }
        rd::click(mdi.cmdVendas);
        auto &venda = forms::Default<FrmVendaTerminal>();
        if (!rd::waitActive(&venda)) {
            ADD_FAILURE() << "the sales screen did not open: " << rd::screenshot("tela de vendas nao abriu").toStdString();
            return nullptr;
        }
        return &venda;
    }

    // The items of a menu that open something, each with its path ("Caixa >
    // Fluxo de Caixa - Diário"), submenus walked.
    static void folhas(QMenu *menu, const QString &caminho, std::vector<std::pair<QString, QAction *>> &out)
    {
        for (QAction *a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            const QString nome = (caminho.isEmpty() ? QString() : caminho + " > ") + a->text().remove('&');
            if (a->menu())
                folhas(a->menu(), nome, out);
            else
                out.emplace_back(nome, a);
        }
    }

    // A menu item picked as a person picks it: its menu's title in the main
    // window's menu bar clicked, then each item down to it. A menu that did
    // not open, or closed before its item was clicked (the focus handed round
    // meanwhile closes it), is left with Esc and the path is picked again
    // from the menu bar, as a person does; so is a pick that did not open what
    // it opens (abriu), when given.
    static bool escolhe(FrmMDI &mdi, const std::vector<forms::MenuItem *> &caminho,
                        const std::function<bool()> &abriu = {})
    {
        QMenuBar *barra = mdi.menuBar();
        for (int vez = 0; vez < 3; ++vez) {
            for (int esc = 0; esc < 5 && QApplication::activePopupWidget(); ++esc) {
                rd::key("Escape");
                rd::waitUntil([] { return !QApplication::activePopupWidget(); }, 2000);
            }
            QWidget *onde = barra;
            bool todo = true;
            for (forms::MenuItem *item : caminho) {
                QMenu *sub = item->menu<QMenu *>();
                QRect lugar;
                if (onde == barra)
                    lugar = barra->actionGeometry(item);
                else if (!rd::waitUntil([&] {
                             lugar = static_cast<QMenu *>(onde)->actionGeometry(item);
                             return onde->isVisible() && lugar.isValid();
                         })) {
                    todo = false;
                    break;
                }
                rd::clickAt(onde->mapToGlobal(lugar.center()));
                // Mapped on the display before its item is clicked (a click
                // before would fall on what lies under it and close the menus).
                if (sub && !rd::waitUntil([sub] {
                        return sub->isVisible() && sub->windowHandle() && sub->windowHandle()->isExposed();
                    })) {
                    todo = false;
                    break;
                }
                if (sub)
                    onde = sub;
            }
            if (todo && (!abriu || rd::waitUntil(abriu)))
                return true;
        }
        return false;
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

// The start's splash stands in front of the main window until the user takes
// another window: a window opened after it, in the main window or of its
// own, comes in front of it and stays there.
TEST_F(BorvanteNaTela, TheSplashNeverStandsOverAWindowOpenedAfterIt)
{
    vendedoresEProdutos();
    vENDAS::ConfiguraConsultas();
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("splash");
    FrmMDI &mdi = abrePrincipal();
    auto &sobre = forms::Default<FrmSobre>();
    check.inFront("FrmSobre", &sobre, &mdi);
    // Outside the task bar, as the window manager holds it.
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(sobre.winId()), "_NET_WM_STATE"});
    ASSERT_TRUE(xprop.waitForFinished());
    EXPECT_TRUE(xprop.readAll().contains("_NET_WM_STATE_SKIP_TASKBAR"));

    // A registry picked from the main window's menu, inside it: the main
    // window comes in front of the splash.
    ASSERT_TRUE(escolhe(mdi, {mdi.mnuAdm, mdi.mnuAdmParametrosSistema})) << rd::screenshot("splash menu").toStdString();
    auto &parametros = forms::Default<FrmParametros>();
    check.opened("FrmParametros", &parametros, &mdi);
    if (!rd::waitUntil([&] { return rd::inFront(&mdi, &sobre); }))
        check.fault("FrmParametros", "the splash stands over it");

    // A window of its own opened from the main window (the sales screen):
    // in front of the splash, and it stays there.
    FrmVendaTerminal *venda = abreVendas(mdi);
    ASSERT_TRUE(venda);
    if (!rd::waitUntil([&] { return rd::inFront(venda, &sobre) && rd::topWindow() == venda; }))
        check.fault("FrmVendaTerminal", "the splash stands over it");
    EXPECT_TRUE(sobre.isVisible());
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
    FrmVendaTerminal *aberta = abreVendas(mdi);
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    rd::key(&venda, "F4");   // a new order: the seller's box is open to a search
    ASSERT_TRUE(rd::waitUntil([&] { return venda.txtProcura1->isEnabled(); }))
        << rd::screenshot("tela de vendas sem pedido novo").toStdString();

    // The seller's "..." on an empty box: the list of sellers, then back
    // with the focus on the product.
    rd::click(venda.txtProcura1);
    rd::waitUntil([&] { return venda.txtProcura1->hasFocus(); });
    rd::key(venda.txtProcura1, "ctrl+a BackSpace");
    rd::click(venda.cmdBusca1);
    check.opened("lista de vendedores", gConsVendedorLista, &venda);
    fecha(gConsVendedorLista);
    check.cameBack("FrmVendaTerminal depois dos vendedores", &venda, venda.txtProcura4);
    // The seller, as a row picked there gives it: without one the product's
    // search asks for the seller first.
    venda.txtCodigo1->setText("1");

    // Enter on the empty product box: the product search, its list.
    rd::key(venda.txtProcura4, "Return");
    FrmCons *produtos = nullptr;
    rd::waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = dynamic_cast<FrmCons *>(w); c && c->isVisible())
                produtos = c;
        return produtos != nullptr;
    });
    if (!produtos) {
        check.fault("lista de produtos", "did not open");
    } else {
        check.opened("lista de produtos", produtos, &venda);
        // Closed by its "Fechar" (Esc in its search box goes to the field list).
        rd::click(produtos->cmdSair);
        rd::waitUntil([produtos] { return !produtos->isVisible(); });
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
            rd::key(caixa, "Return");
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

TEST_F(BorvanteNaTela, AWindowPickedFromTheMainWindowsMenuOpensInFrontOfTheSalesScreen)
{
    vendedoresEProdutos();
    vENDAS::ConfiguraConsultas();
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("menu com a tela de vendas aberta");
    FrmMDI &mdi = principalAtiva();
    FrmVendaTerminal *aberta = abreVendas(mdi);
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;

    // The sales screen stays open; a person clicks the main window's menu
    // "Caixa" where it shows beside the sales screen (the main window gets
    // the keyboard, the sales screen it owns stays over it) and picks a list.
    QMenuBar *barra = mdi.menuBar();
    ASSERT_TRUE(barra);
    const QRect caixa = barra->actionGeometry(mdi.mnuCx.get());
    ASSERT_FALSE(venda.frameGeometry().contains(barra->mapToGlobal(caixa.center())))
        << "the sales screen covers the menu";
    rd::clickAt(barra->mapToGlobal(caixa.center()));
    QMenu *menuCaixa = mdi.mnuCx->submenu();
    ASSERT_TRUE(rd::waitUntil([&] { return menuCaixa->isVisible(); }))
        << rd::screenshot("menu caixa nao abriu").toStdString();
    rd::waitUntil([&] { return menuCaixa->actionGeometry(mdi.mnuCxTipoMovimento.get()).isValid(); });
    rd::clickAt(menuCaixa->mapToGlobal(menuCaixa->actionGeometry(mdi.mnuCxTipoMovimento.get()).center()));
    check.opened("lista de tipos de movimento", gConsTipoMovimento, &mdi);
    check.inFront("lista de tipos de movimento sobre a tela de vendas", gConsTipoMovimento, &venda);
    fecha(gConsTipoMovimento);
    check.expectNone();
}

// With the sales screen up, the main window's sales menu shows the orders
// list, where an order is picked (a paid one is loaded from there only): the
// list opens in front of the sales screen, active, and the screen stays
// behind it. Minimised, the sales screen goes alone: the main window stays in
// sight.
TEST_F(BorvanteNaTela, TheOrdersListOpensInFrontOfTheSalesScreenWhichMinimisesAlone)
{
    vendedoresEProdutos();
    vENDAS::ConfiguraConsultas();
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("lista de pedidos com a tela de vendas aberta");
    FrmMDI &mdi = principalAtiva();
    FrmVendaTerminal *aberta = abreVendas(mdi);
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    auto &lista = forms::Default<FrmVendaConsulta>();
    // The main window's "Vendas" button, where it shows beside the sales
    // screen; clicked again, once, when the list did not come.
    const QPoint vendas = mdi.cmdVendas->mapToGlobal(mdi.cmdVendas->rect().center());
    ASSERT_FALSE(rd::frameOnScreen(&venda).contains(vendas)) << "the sales screen covers the button";
    // In front as the window manager settles it: a window of its own, mapped,
    // over the sales screen, the active window for the program and for the
    // window manager, with the keyboard focus in it. The window manager lists
    // a window it takes in before it has mapped and raised it, and the order
    // read meanwhile is not yet the one it settles.
    const auto naFrente = [&] {
        const QWidget *foco = QApplication::focusWidget();
        return lista.isVisible() && lista.isWindow() && lista.windowHandle() && lista.windowHandle()->isExposed() &&
               QApplication::activeWindow() == &lista && rd::activeWindow() == quint32(lista.internalWinId()) &&
               foco && lista.isAncestorOf(foco) && rd::inFront(&lista, &venda);
    };
    for (int vez = 0; vez < 2 && !naFrente(); ++vez) {
        rd::click(mdi.cmdVendas);
        rd::waitUntil(naFrente);
    }
    ASSERT_TRUE(naFrente()) << rd::screenshot("lista de pedidos atras da tela de vendas").toStdString();
    check.opened("FrmVendaConsulta sobre a tela de vendas", &lista, &venda);
    EXPECT_TRUE(venda.isVisible());
    EXPECT_FALSE(venda.isMinimized());
    // Drawn on the display, so that the picture shows it.
    lista.window()->repaint();
    rd::screenshot("lista de pedidos sobre a tela de vendas");

    // Back at the sales screen, minimised by the window manager.
    rd::bringToFront(&venda);
    ASSERT_TRUE(rd::waitActive(&venda)) << rd::screenshot("tela de vendas nao voltou").toStdString();
    rd::minimize(&venda);
    ASSERT_TRUE(rd::waitUntil([&] { return venda.isMinimized(); }))
        << rd::screenshot("tela de vendas nao minimizada").toStdString();
    // The window manager's notices of the main window came before the
    // screen's: it is still mapped, and a window of the program other than
    // the screen has the keyboard (the list, in front of the main window).
    EXPECT_FALSE(mdi.isMinimized()) << rd::screenshot("principal minimizada com a tela de vendas").toStdString();
    EXPECT_TRUE(mdi.windowHandle()->isExposed());
    EXPECT_TRUE(rd::waitUntil([&] {
        QWidget *ativa = rd::windowOf(rd::activeWindow());
        return ativa && ativa != &venda && rd::stacking().contains(quint32(mdi.winId()));
    })) << rd::screenshot("principal fora de vista").toStdString();
    rd::screenshot("tela de vendas minimizada");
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
    auto &produto = novoProduto();
    ASSERT_TRUE(rd::waitUntil([&] { return produto.Visible() && mdi.ActiveForm() == &produto; }));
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

TEST_F(BorvanteNaTela, TheEntryNoteOpensAccountsPayableInFrontOfTheMaximisedMainWindow)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("nota de entrada");
    FrmMDI &mdi = principalAtiva();
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa").toStdString();
    ASSERT_TRUE(mdi.isMaximized());
    mdi.mnuMovimEntradaEsto->trigger();   // picked from its menu
    auto &lista = forms::Default<FrmConMovimentacaoEstoqueEntra>();
    check.opened("FrmConMovimentacaoEstoqueEntra", &lista, &mdi);
    rd::click(lista.cmdNovo);
    auto &nota = forms::Default<FrmMovimentaEstoqueEntra>();
    check.opened("FrmMovimentaEstoqueEntra", &nota, &lista);
    rd::click(nota.chkGeraConta);
    ASSERT_TRUE(rd::waitUntil([&] { return nota.chkGeraConta->Value() == 1; }))
        << rd::screenshot("nota sem conta a pagar").toStdString();

    // Closed, the note asks whether to open accounts payable (a real box,
    // looked at and answered from inside its own modal run), and "Sim" opens it.
    forms::BoxResponder *silenciosa = forms::responder();
    forms::setResponder(nullptr);
    QString pergunta;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &mdi, [&] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa || !pergunta.isEmpty())
            return;
        pergunta = caixa->text();
        check.opened("caixa da nota", caixa, &mdi);
        rd::key(caixa, "Return");   // "Sim", its first button
    });
    vigia.start(20);
    rd::click(nota.cmdSair);
    auto &contas = forms::Default<FrmContasPagRec>();
    const bool abriu = rd::waitUntil([&] { return contas.isVisible(); });
    vigia.stop();
    forms::setResponder(silenciosa);
    EXPECT_EQ(pergunta, "Abrir a tela de Contas a Pagar, para fazer o lançamento ?");
    ASSERT_TRUE(abriu) << rd::screenshot("contas a pagar nao abriu").toStdString();
    EXPECT_EQ(contas.Caption(), "Nova Conta a Pagar");
    EXPECT_EQ(contas.windowHandle()->transientParent(), mdi.windowHandle())
        << "owned by another window than the main window the note stood in";
    check.opened("Nova Conta a Pagar", &contas, &mdi);

    // Closed, the list the note was opened from is in front again.
    rd::click(contas.cmdSair);
    ASSERT_TRUE(rd::waitUntil([&] { return !contas.isVisible(); }));
    check.cameBack("FrmConMovimentacaoEstoqueEntra depois da conta a pagar", &lista, nullptr);
    check.expectNone();
}

TEST_F(BorvanteNaTela, EveryReportsPreviewOpensInFrontOfTheMaximisedMainWindow)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("previews");
    ASSERT_NO_FATAL_FAILURE(relatoriosDoDia());

    FrmMDI &mdi = principalAtiva();
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa").toStdString();
    ASSERT_TRUE(mdi.isMaximized());
    auto &preview = forms::Default<Frm_Preview_Crystal>();
    // The preview in front closed by its close box (Alt+F4 to the window
    // manager): the report's screen in front again, active.
    const auto fechaPreview = [&](const QString &nome, forms::Form *tela) {
        rd::key(&preview, "alt+F4");
        if (!rd::waitUntil([&] { return !preview.isVisible(); })) {
            check.fault("preview de " + nome, "Alt+F4 did not close it");
            preview.Unload();
        }
        check.cameBack(nome + " depois do preview", tela, nullptr);
    };
    std::vector<std::pair<QString, QAction *>> relatorios;
    folhas(mdi.mnuRel->submenu(), QString(), relatorios);
    ASSERT_FALSE(relatorios.empty());
    QStringList semJanela;
    QStringList comPreview;
    for (const auto &[nome, item] : relatorios) {
        // The report's screen, picked from the menu, in front.
        item->trigger();
        forms::Form *tela = nullptr;
        rd::waitUntil(
            [&] {
                tela = formNaFrente(mdi);
                return tela && tela->isVisible();
            },
            5000);
        // A screen that runs its report as it opens: its preview in front of
        // it, and the screen in front of the main window, not inside it
        // behind the preview; in sight and active once the preview closes.
        if (tela == &preview || preview.isVisible()) {
            tela = preview.opener();
            comPreview << nome;
            if (!tela || tela == &mdi) {
                check.fault("preview de abertura de " + nome, "opened by no screen of its own");
                preview.Unload();
                continue;
            }
            check.opened("preview de abertura de " + nome, &preview, tela);
            check.inFront(nome + " atras do seu preview", tela, &mdi);
            rd::screenshot("preview de abertura de " + nome);
            fechaPreview(nome + " (abertura)", tela);
            rd::screenshot(nome + " depois do preview de abertura");
        }
        if (!tela || !tela->isVisible()) {
            semJanela << nome;
            continue;
        }
        // Its print opens the preview: in front of the main window, active, with the focus.
        Relatorio::Pedido pedido;
        pedido.arquivo = "RelTelas.rpt";
        pedido.dados = [] {
            platform::report::ReportData d;
            d.fields = {"LINHA"};
            d.rows.push_back({platform::vb::Variant(QStringLiteral("1"))});
            return Relatorio::Dados(d);
        };
        pedido.rotuloErro = forms::classNameOf(tela) + "(Imprimindo)";
        if (!Relatorio::Imprime(pedido)) {
            check.fault(nome, "the preview did not open");
            continue;
        }
        check.opened("preview de " + nome, &preview, tela);
        if (preview.windowHandle() && preview.windowHandle()->transientParent() != tela->window()->windowHandle())
            check.fault("preview de " + nome, "owned by another window than " + forms::classNameOf(tela->window()));
        fechaPreview(nome, tela);
        tela->Unload();
        forms::processPosted();
        if (!rd::waitActive(&mdi))
            check.fault(nome, "the main window did not become active again after it");
    }
    // The items that open no screen of their own print at once (nothing here prints).
    RecordProperty("no screen", semJanela.join("; ").toStdString());
    EXPECT_EQ(comPreview, QStringList{"Caixa > Fluxo de Caixa - Diário"});
    check.expectNone();
}

// A report's preview closed by its window's close box opens again at the
// next print, in front of the screen that printed, every time; so does a
// preview another report's screen asks for afterwards.
TEST_F(BorvanteNaTela, APreviewClosedByItsCloseBoxOpensAgainAtTheNextPrint)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("preview de novo");
    ASSERT_NO_FATAL_FAILURE(relatoriosDoDia());
    FrmMDI &mdi = principalAtiva();
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa").toStdString();
    // At a register: the sales screen open over the main window.
    ASSERT_TRUE(abreVendas(mdi));
    auto &preview = forms::Default<Frm_Preview_Crystal>();
    const auto imprime = [](forms::Form *tela) {
        Relatorio::Pedido pedido;
        pedido.arquivo = "RelTelas.rpt";
        pedido.dados = [] {
            platform::report::ReportData d;
            d.fields = {"LINHA"};
            d.rows.push_back({platform::vb::Variant(QStringLiteral("1"))});
            return Relatorio::Dados(d);
        };
        pedido.rotuloErro = forms::classNameOf(tela) + "(Imprimindo)";
        return Relatorio::Imprime(pedido);
    };
    struct Tela {
        const char *nome;
        forms::MenuItem *item;
        std::function<forms::Form &()> form;
    };
    for (const Tela &t : {Tela{"Fluxo de Caixa", mdi.mnuRelCaixaFluxo.get(),
                               []() -> forms::Form & { return forms::Default<FrmRelCaixaFechamento>(); }},
                          Tela{"Produtos Vendidos", mdi.mnuRelVendasMovDesconto.get(),
                               []() -> forms::Form & { return forms::Default<FrmRelMovProdutoCons>(); }}}) {
        t.item->trigger();
        forms::Form &tela = t.form();
        ASSERT_TRUE(rd::waitUntil([&] { return tela.isVisible(); })) << t.nome;
        for (int vez = 1; vez <= 3; ++vez) {
            const QString nome = QString("%1 %2").arg(t.nome).arg(vez);
            if (t.item == mdi.mnuRelCaixaFluxo.get() && vez > 1) {
                rd::click(static_cast<FrmRelCaixaFechamento &>(tela).cmdImprimir);
                if (!rd::waitUntil([&] { return preview.isVisible(); })) {
                    check.fault(nome, "its print button did not open the preview");
                    break;
                }
            }
            if (!preview.isVisible() && !imprime(&tela)) {
                check.fault(nome, "the print did not open its preview");
                break;
            }
            check.opened("preview de " + nome, &preview, &tela);
            preview.window()->repaint();
            if (vez == 2)
                rd::screenshot("preview aberto de novo " + nome);
            // Closed by a click on the close box of its title bar, at its
            // top right corner.
            const QRect moldura = rd::frameOnScreen(&preview);
            rd::clickAt(QPoint(moldura.right() - 9, moldura.top() + 9));
            if (!rd::waitUntil([&] { return !preview.isVisible(); })) {
                check.fault("preview de " + nome, "its close box did not close it");
                break;
            }
            check.cameBack(nome + " depois do preview", &tela, nullptr);
        }
        tela.Unload();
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
    auto &produto = novoProduto();
    ASSERT_TRUE(rd::waitUntil([&] { return produto.Visible() && mdi.ActiveForm() == &produto; }));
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
    rd::key(produto.txtProcura2, "ctrl+a BackSpace");
    rd::type(produto.txtProcura2, "BEB");
    rd::click(produto.cmdBusca2);
    check.opened("lista de grupos com texto", gConsGrupoProduto, &produto);
    rd::screenshot("lista com texto");
    EXPECT_EQ(gConsGrupoProduto->VSGrid->Max(), 2);
    fecha(gConsGrupoProduto);
    check.expectNone();
}

// The product form's "Novo" at the display, as the owner making cheeses one
// after another: the first saved, "Repetir para o próximo cadastro" ticked,
// then twice "Novo", the group's search button, the cost and the stock typed
// and saved: each time a new item, the one before as it was saved, the form
// open and in front, no box shown.
TEST_F(BorvanteNaTela, TheProductFormsNovoStartsANewItemEachTimeAtTheDisplay)
{
    vendedoresEProdutos();
    vENDAS::ConfiguraConsultas();
    struct Caixas : screens::QuietBoxes {
        QStringList textos;
        int message(const forms::BoxRecord &box) override
        {
            textos << box.text;
            return QuietBoxes::message(box);
        }
    } caixas;
    RealDisplayCheck check("novo produto");
    FrmMDI &mdi = principalAtiva();
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa").toStdString();
    auto &produto = novoProduto();
    ASSERT_TRUE(rd::waitUntil([&] { return produto.Visible() && mdi.ActiveForm() == &produto; }));
    // A box clicked and typed over, left with Tab.
    const auto digita = [&](QWidget *caixa, const QString &texto) {
        EXPECT_TRUE(rd::clickUntil(caixa, [caixa] { return caixa->hasFocus(); }))
            << caixa->objectName().toStdString() << " " << rd::screenshot("sem foco").toStdString();
        rd::key(caixa, "ctrl+a BackSpace");
        rd::type(caixa, texto);
        rd::waitUntil([caixa] {
            auto *linha = qobject_cast<QLineEdit *>(caixa);
            return !linha || !linha->text().isEmpty();
        });
        rd::key(caixa, "Tab");
        rd::waitUntil([caixa] { return !caixa->hasFocus(); });
    };
    const auto item = [](int id) {
        return platform::data::Recordset(
                   gConexao, QString("Select P.Descricao || '/' || E.idProdGrupo || '/' || E.Custobruto || '/' || "
                                     "Coalesce(E.EstoqueAtual, 0) From ProdutoEstoque E, Produto P Where "
                                     "E.idProduto = P.idProduto And E.IDITEMPRODUTO = %1")
                                 .arg(id))
            .value(0)
            .text();
    };
    digita(produto.txtProcura1, "QUEIJO MINAS");
    // The group found by its name through the search button (one match fills it).
    digita(produto.txtProcura2, "PADARIA");
    rd::click(produto.cmdBusca2);
    ASSERT_TRUE(rd::waitUntil([&] { return produto.txtCodigo2->Text() == "1"; }))
        << rd::screenshot("sem grupo").toStdString();
    digita(produto.txtProcura3, "KG");
    rd::click(produto.cmdBusca3);
    ASSERT_TRUE(rd::waitUntil([&] { return produto.txtCodigo3->Text() == "2"; }))
        << rd::screenshot("sem unidade").toStdString();
    digita(produto.txtCustoBruto, "20,00");
    rd::click(produto.cmdSalvar);
    ASSERT_TRUE(rd::waitUntil([&] { return produto.Tipo() == "ES"; })) << rd::screenshot("nao gravado").toStdString();
    ASSERT_EQ(produto.CodigoId->Text(), "3");
    ASSERT_TRUE(rd::clickUntil(produto.chkRepetir, [&] { return produto.chkRepetir->Value() == 1; }));

    for (const auto &[id, custo, estoque] :
         std::vector<std::tuple<int, QString, QString>>{{4, "21,00", "3"}, {5, "22,00", "4"}}) {
        const QString nome = QString("novo %1").arg(id);
        ASSERT_TRUE(rd::clickUntil(produto.cmdNovoProd, [&] { return produto.Tipo() == "N"; }))
            << rd::screenshot(nome).toStdString();
        EXPECT_TRUE(rd::waitUntil([&] { return produto.txtBarra->hasFocus(); }));
        EXPECT_EQ(produto.txtBarra->Text(), "");
        // The group's search button, from the bar code box: the group kept
        // by "Repetir" is in its box, and the button opens the list all the
        // same, where the group is picked again by a double click.
        rd::click(produto.cmdBusca2);
        check.opened(nome + " lista de grupos", gConsGrupoProduto, &produto);
        auto *grade = static_cast<QTableWidget *>(gConsGrupoProduto->GrdGrid.get());
        int linha = -1;
        ASSERT_TRUE(rd::waitUntil([&] {
            for (int r = 0; r < grade->rowCount(); ++r)
                if (grade->item(r, 1) && grade->item(r, 1)->text().trimmed() == "PADARIA")
                    linha = r;
            return linha >= 0;
        })) << rd::screenshot(nome + " lista sem o grupo").toStdString();
        rd::doubleClickAt(grade->viewport()->mapToGlobal(grade->visualRect(grade->model()->index(linha, 1)).center()));
        ASSERT_TRUE(rd::waitUntil([&] { return produto.txtCodigo2->Text() == "1"; }))
            << rd::screenshot(nome + " grupo").toStdString();
        check.cameBack(nome + " depois da lista de grupos", &produto, nullptr);
        EXPECT_TRUE(produto.isVisible());
        EXPECT_EQ(produto.Tipo(), "N");
        digita(produto.txtCustoBruto, custo);
        digita(produto.txtEstoAtual, estoque);
        rd::click(produto.cmdSalvar);
        EXPECT_TRUE(rd::waitUntil([&] { return produto.Tipo() == "ES"; }))
            << rd::screenshot(nome + " nao gravado").toStdString();
        EXPECT_TRUE(produto.isVisible());
        EXPECT_EQ(produto.CodigoId->Text(), QString::number(id));
        check.cameBack(nome, &produto, nullptr);
    }
    EXPECT_EQ(caixas.textos, QStringList());
    EXPECT_EQ(item(3), "QUEIJO MINAS/1/20.000/0.0000");
    EXPECT_EQ(item(4), "QUEIJO MINAS/1/21.000/3.0000");
    EXPECT_EQ(item(5), "QUEIJO MINAS/1/22.000/4.0000");
    produto.Unload();
    check.expectNone();
}

// A line whose stock row another register holds: while the register waits,
// the notice saying what it waits for stands in front of the sales screen,
// which keeps the keyboard. A bar-code reader scans the next item meanwhile
// (its code and Enter at reader speed): the Enter gives nothing up; once the
// row is free the line is written, the notice goes, and the scanned item is
// in the fields after it, with the focus on its quantity for the cashier's
// Enter.
TEST_F(BorvanteNaTela, AnItemScannedWhileALineWaitsForAHeldRowComesAfterIt)
{
    vendedoresEProdutos();
    gConexao.Execute("Insert Into Produto (idProduto, Descricao) Values (3, 'CAFE')");
    gConexao.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, "
                     "EstoqueAtual, idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio, Ativo) Values (3, 3, '789', "
                     "2.5, 1, 100, 1, 1, '1', 'N', 'N', 'S')");
    gConexao.Execute("Insert Into Produto (idProduto, Descricao) Values (4, 'ACUCAR')");
    gConexao.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, "
                     "EstoqueAtual, idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio, Ativo) Values (4, 4, "
                     "'7896005800018', 4.5, 2, 100, 1, 1, '1', 'N', 'N', 'S')");
    vENDAS::ConfiguraConsultas();
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("linha esperando");
    FrmMDI &mdi = principalAtiva();
    FrmVendaTerminal *aberta = abreVendas(mdi);
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    venda.txtCodigo1->setText("1");
    rd::click(venda.txtProcura4);
    ASSERT_TRUE(rd::waitUntil([&] { return venda.txtProcura4->hasFocus(); }));
    rd::type(venda.txtProcura4, "789");
    rd::key(venda.txtProcura4, "Return");
    ASSERT_TRUE(rd::waitUntil([&] { return venda.txtQuantidade->hasFocus(); }))
        << rd::screenshot("sem quantidade").toStdString();
    rd::type(venda.txtQuantidade, "1");

    platform::data::Connection outro;
    outro.Open(gConexao.ConnectionString());
    outro.BeginTrans();
    outro.Execute("Update ProdutoEstoque Set EstoqueAtual = 90 Where idItemProduto = 3");
    // The notice is looked at from inside the register's wait, between two
    // slices of it; the reader scans there, and the row is let go once the
    // register has all of the scan.
    forms::BoxResponder *silenciosa = forms::responder();
    forms::setResponder(nullptr); // the real notice
    QDialog *aviso = nullptr;
    bool lida = false;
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
        check.inFront("aviso de espera", aviso, &venda);
        // The order's first line: no order to name yet.
        EXPECT_EQ(aviso->findChild<QLabel *>()->text(),
                  QStringLiteral("Aguardando outro terminal liberar o estoque do produto CAFE..."));
        if (rd::windowOf(rd::activeWindow()) != venda.window())
            check.fault("aviso de espera", "the sales screen lost the keyboard");
        rd::type("7896005800018");
        rd::key("Return");
        // Thirteen digits and the Enter, each pressed and let go.
        lida = rd::waitUntil([] { return forms::typedKeysWaiting() == 28; });
        rd::screenshot("aviso com a leitura");
        outro.CommitTrans();
    });
    procura.start();
    rd::key(venda.txtQuantidade, "Return");
    const bool gravada = rd::waitUntil([&] {
        return !procura.isActive() && !forms::noticeShowing() && venda.txtCodigo4->Text() == "4" &&
               venda.txtQuantidade->hasFocus();
    });
    procura.stop();
    forms::setResponder(silenciosa);
    if (outro.inTransaction())
        outro.RollbackTrans();
    if (!aviso)
        check.fault("aviso de espera", "did not show");
    EXPECT_TRUE(lida) << forms::typedKeysWaiting();
    EXPECT_TRUE(gravada) << rd::screenshot("linha nao gravada").toStdString();
    check.cameBack("FrmVendaTerminal depois do aviso", &venda, venda.txtQuantidade);
    EXPECT_EQ(venda.txtQuantidade->Text(), "1");
    rd::key(venda.txtQuantidade, "Return");
    const auto linhas = [] {
        QStringList l;
        platform::data::Recordset rs(gConexao, "Select idItemProduto, Quantidade From ComandaMovimentoDia Order By "
                                               "IdItemComanda");
        for (; !rs.EOF_(); rs.MoveNext())
            l << rs.value(0).text() + "x" + rs.value(1).text();
        return l.join(' ');
    };
    EXPECT_TRUE(rd::waitUntil([&] { return linhas() == "3x1 4x1"; })) << linhas().toStdString();
    EXPECT_EQ(platform::data::Recordset(gConexao, "Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 3")
                  .value(0)
                  .toDouble(),
              89.0);
    check.expectNone();
}

// The report screens' date boxes at the real display: the date-from box
// entered by a click and the date-to box by Tab select their whole date, and
// a date typed over it replaces it, its slashes put in; the arrow keys and
// the spinner's arrows move the date a day; the report then runs for the
// dates typed.
TEST_F(BorvanteNaTela, ADateTypedOverAReportScreensDateBoxesRunsTheReportForIt)
{
    // The report definitions the program reads, as scripts/run.sh links them.
    QFile::link(platform::build::binaryDir() + "/bin/Rpt", m_programa.filePath("Rpt"));
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("datas dos relatorios");
    FrmMDI &mdi = principalAtiva();
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa").toStdString();
    QStringList comandos;
    gConexao.setStatementObserver([&](const QString &sql, const QVariantList &, bool) { comandos << sql; });
    // Taken off however the test ends: the statements of what follows (the
    // screens closed, the next test) would write into a list gone.
    struct SemObservador {
        ~SemObservador() { gConexao.setStatementObserver(nullptr); }
    } semObservador;

    const std::vector<std::tuple<const char *, std::vector<forms::MenuItem *>, std::function<forms::Form *()>>> telas =
        {
            {"Movimentação de Produtos Vendido",
             {mdi.mnuRel, mdi.mnuRelVendas, mdi.mnuRelVendasMovDesconto},
             [] { return &forms::Default<FrmRelMovProdutoCons>(); }},
            {"Consulta Movimentação de Vendas",
             {mdi.mnuRel, mdi.mnuRelVendas, mdi.mnuRelVendasVendas},
             [] { return &forms::Default<FrmConConsultaMovimento>(); }},
            {"Relatório Fechamento do Dia",
             {mdi.mnuRel, mdi.mnuRelCaixa, mdi.mnuRelCaixaResumoVendas},
             [] { return &forms::Default<FrmRelFechamentoDia>(); }},
        };
    for (const auto &[nome, menu, abre] : telas) {
        SCOPED_TRACE(nome);
        const QString foto = QString("datas ") + nome;
        forms::Form *form = abre();
        ASSERT_TRUE(escolhe(mdi, menu, [&] { return form->isVisible() && mdi.ActiveForm() == form; }))
            << rd::screenshot(foto + " nao abriu").toStdString();
        check.opened(nome, form, &mdi);
        forms::TextBox *de = form->findChild<forms::TextBox *>("txtDataDe");
        forms::TextBox *ate = form->findChild<forms::TextBox *>("txtDataAte");
        auto *spinner = form->findChild<forms::VScrollBar *>("VsAte");
        ASSERT_TRUE(de && ate && spinner);
        const auto inteira = [](forms::TextBox *t) {
            return t->hasFocus() && !t->Text().isEmpty() && t->SelLength() == t->Text().size();
        };

        // Entered by a click: the whole date selected, a date typed replaces it.
        rd::click(de);
        EXPECT_TRUE(rd::waitUntil([&] { return inteira(de); }))
            << "a click leaves " << de->Text().toStdString() << " selected from " << de->SelStart() << " for "
            << de->SelLength() << " " << rd::screenshot(foto + " clique").toStdString();
        rd::type(de, "15122026");
        EXPECT_TRUE(rd::waitUntil([&] { return de->Text() == "15/12/2026"; }))
            << de->Text().toStdString() << " " << rd::screenshot(foto + " digitada no clique").toStdString();

        // Entered by Tab (past the spinner, when it takes the focus): the same.
        rd::key(de, "Tab");
        rd::waitUntil([&] { return !de->hasFocus(); });
        if (spinner->hasFocus())
            rd::key(spinner, "Tab");
        EXPECT_TRUE(rd::waitUntil([&] { return inteira(ate); }))
            << "Tab leaves the focus in "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none") << " "
            << rd::screenshot(foto + " tab").toStdString();
        rd::type(ate, "17122026");
        EXPECT_TRUE(rd::waitUntil([&] { return ate->Text() == "17/12/2026"; }))
            << ate->Text().toStdString() << " " << rd::screenshot(foto + " digitada no tab").toStdString();

        // A day back by the Down key, on by Up, back by the spinner's lower arrow.
        rd::key(ate, "Down");
        EXPECT_TRUE(rd::waitUntil([&] { return ate->Text() == "16/12/2026"; })) << ate->Text().toStdString();
        rd::key(ate, "Up");
        EXPECT_TRUE(rd::waitUntil([&] { return ate->Text() == "17/12/2026"; })) << ate->Text().toStdString();
        rd::clickAt(spinner->mapToGlobal(QPoint(spinner->width() / 2, spinner->height() - 3)));
        EXPECT_TRUE(rd::waitUntil([&] { return ate->Text() == "16/12/2026"; }))
            << ate->Text().toStdString() << " " << rd::screenshot(foto + " spinner").toStdString();

        // The report runs for the dates typed (as the database takes them).
        comandos.clear();
        auto *roda = form->findChild<forms::CommandButton *>(
            dynamic_cast<FrmConConsultaMovimento *>(form) ? "cmdExibir" : "BuImprimir");
        ASSERT_TRUE(roda);
        rd::click(roda);
        EXPECT_TRUE(rd::waitUntil([&] {
            for (const QString &c : comandos)
                if (c.contains("12/15/2026") && c.contains("12/16/2026"))
                    return true;
            return false;
        })) << "statements: "
            << comandos.join("\n").toStdString() << " " << rd::screenshot(foto + " relatorio").toStdString();

        // The preview the print opened, and the screen, closed.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<forms::Form *>(w); f && f != &mdi && f->isLoaded())
                f->Unload();
        form->Unload();
        forms::processPosted();
        ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot(foto + " depois").toStdString();
    }
    check.expectNone();
}

namespace {

// Two registers on one order: register 1's sales screen at the display,
// register 2 a second sales screen of the process that opens the order by its
// key, as its open-orders list does, and acts on it through its handlers.
class DoisCaixasNaTela : public BorvanteNaTela {
protected:
    void SetUp() override
    {
        BorvanteNaTela::SetUp();
        gConexao.Execute("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'PADARIA')");
        gConexao.Execute("Insert Into Unidade (idUnidade, Descricao) Values (1, 'UN')");
        for (const auto &[item, nome, barra, preco] :
             {std::tuple{2, "PO DE CAFE", "790", 10}, std::tuple{11, "CALABRESA", "1101", 30}}) {
            gConexao.Execute(
                QString("Insert Into Produto (idProduto, Descricao) Values (%1, '%2')").arg(item).arg(nome));
            gConexao.Execute(QString("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, "
                                     "CustoBruto, EstoqueAtual, idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio, "
                                     "Ativo) Values (%1, %1, '%2', %3, 1, 100, 1, 1, '1', 'N', 'N', 'S')")
                                 .arg(item)
                                 .arg(barra)
                                 .arg(preco));
        }
        gConexao.Execute("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (2, 2, current_date, "
                         "current_timestamp)");
        vENDAS::ConfiguraConsultas();
        // The receipts' folder of an installation: a close prints its receipt
        // to a file there, no printer being named.
        QDir(m_programa.path()).mkpath("reci");
    }
    void TearDown() override
    {
        gCaixa = 1;
        BorvanteNaTela::TearDown();
    }

    // A line sold at register 1 as the cashier sells it: the code typed into
    // the product box, Enter, the quantity, Enter.
    static void vende(FrmVendaTerminal &v, const QString &barra, const QString &quantidade)
    {
        rd::click(v.txtProcura4);
        rd::waitUntil([&] { return v.txtProcura4->hasFocus(); });
        rd::type(v.txtProcura4, barra);
        rd::key(v.txtProcura4, "Return");
        rd::waitUntil([&] { return v.txtQuantidade->hasFocus(); });
        rd::type(v.txtQuantidade, quantidade);
        rd::key(v.txtQuantidade, "Return");
    }
    // The stored order's expression, as text.
    static QString daComanda(const QString &expressao, const QString &chave)
    {
        return platform::data::Recordset(gConexao, "Select " + expressao + " From Comanda Where idComanda = " + chave)
            .value(0)
            .text();
    }
    // The products of the grid's lines, as the screen shows them.
    static QStringList linhas(FrmVendaTerminal &v)
    {
        auto *grade = static_cast<QTableWidget *>(v.GridVenda.get());
        QStringList l;
        for (int r = 0; r < grade->rowCount(); ++r)
            if (QTableWidgetItem *i = grade->item(r, 3); i && !i->text().trimmed().isEmpty())
                l << i->text().trimmed();
        return l;
    }

    // Register 2 opens the order (with novo, a new sale of its own) and acts
    // on it; register 1's screen is then taken again, as the cashier at it
    // clicks its title.
    // chave: the order register 2 opens, when register 1's screen no longer holds it.
    void caixa2(FrmVendaTerminal &venda, const std::function<void(FrmVendaTerminal &)> &faz, bool novo = false,
                const QString &chave = QString())
    {
        forms::BoxResponder *antes = forms::responder();
        forms::setResponder(&boxes);
        gCaixa = 2;
        {
            FrmVendaTerminal outra;
            balcao::prepara(outra);
            outra.setTipo(novo ? "N" : "EI");
            if (!novo) {
                outra.setKeys(0);
                outra.setKey(0, chave.isEmpty() ? venda.txtIdComanda->Text() : chave);
            }
            outra.Show();
            EXPECT_TRUE(rd::waitActive(&outra)) << rd::screenshot("caixa 2").toStdString();
            outra.txtCodigo1->setText("1");
            faz(outra);
            outra.Unload();
        }
        gCaixa = 1;
        forms::setResponder(antes);
        rd::bringToFront(&venda);
        EXPECT_TRUE(rd::waitActive(&venda)) << rd::screenshot("caixa 1 de volta").toStdString();
    }
    static void vendeNoCaixa2(FrmVendaTerminal &o)
    {
        o.txtProcura4->setText("790");
        o.cmdBusca4_Click();
        o.txtQuantidade->setText("1");
        o.txtQuantidade_LostFocus();
    }
    // A delivery fee of 5,00 on the order.
    static void taxaDeEntrega(FrmVendaTerminal &v)
    {
        v.txtTaxaEntrega->setText("5,00");
        v.txtTaxaEntrega_LostFocus();
    }
    // F9 typed opens the payment panel; false, with a picture, when it does not.
    static bool painelPorF9(FrmVendaTerminal &v)
    {
        rd::key(&v, "F9");
        if (rd::waitUntil([&] { return v.pnlFechar->Visible(); }))
            return true;
        ADD_FAILURE() << rd::screenshot("sem painel").toStdString();
        return false;
    }
    // The amount typed into the open panel's first payment, over what it held.
    static void pagaNoPainel(FrmVendaTerminal &v, const QString &valor)
    {
        rd::click(v.txtcxMoedaRec[0]);
        rd::waitUntil([&] { return v.txtcxMoedaRec[0]->hasFocus(); });
        rd::key(v.txtcxMoedaRec[0], "ctrl+a");
        rd::type(v.txtcxMoedaRec[0], valor);
    }

    // The quantity's Enter while another register holds the item's stock
    // row: the line waits behind the notice, the reader scans there (each
    // code with its Enter, at reader speed, and the quantity's Enter after it
    // when asked), and the row is let go once the register has all the keys of
    // the scans. False, with the fault said, when the notice did not show or
    // the keys did not all come.
    static bool confirmaNaEspera(RealDisplayCheck &check, int item, const QStringList &leituras,
                                 bool comQuantidade = false)
    {
        const int enters = comQuantidade ? 2 : 1;
        platform::data::Connection outro;
        outro.Open(gConexao.ConnectionString());
        outro.BeginTrans();
        outro.Execute("Update ProdutoEstoque Set EstoqueAtual = EstoqueAtual - 10 Where idItemProduto = " +
                      QString::number(item));
        int teclas = 0;
        for (const QString &l : leituras)
            teclas += 2 * int(l.size() + enters);
        bool lidas = false;
        bool aviso = false;
        QTimer procura;
        QObject::connect(&procura, &QTimer::timeout, [&] {
            if (!forms::noticeShowing())
                return;
            procura.stop();
            aviso = true;
            for (const QString &l : leituras) {
                rd::type(l);
                rd::key(comQuantidade ? "Return Return" : "Return");
            }
            lidas = rd::waitUntil([teclas] { return forms::typedKeysWaiting() == teclas; });
            rd::screenshot("aviso com as leituras");
            outro.CommitTrans();
        });
        procura.start(20);
        rd::key("Return");
        rd::waitUntil([&] { return aviso && !forms::noticeShowing(); });
        procura.stop();
        if (outro.inTransaction())
            outro.RollbackTrans();
        if (!aviso)
            check.fault("espera da linha", "the notice did not show");
        else if (!lidas)
            check.fault("espera da linha", QString("%1 keys kept of %2").arg(forms::typedKeysWaiting()).arg(teclas));
        return aviso && lidas;
    }
    // Register 1's sales screen opened from the main window, its seller
    // chosen; nullptr, with the failure said, when it did not open.
    static FrmVendaTerminal *vendasDoCaixa1()
    {
        FrmVendaTerminal *venda = abreVendas(principalAtiva());
        if (venda)
            venda->txtCodigo1->setText("1");
        return venda;
    }
    // CALABRESA typed into the product box as the cashier types it, and its
    // Enter: false, with the picture, when the focus did not reach its
    // quantity.
    static bool digitaCalabresa(FrmVendaTerminal &venda)
    {
        rd::click(venda.txtProcura4);
        if (rd::waitUntil([&] { return venda.txtProcura4->hasFocus(); })) {
            rd::type(venda.txtProcura4, "1101");
            rd::key(venda.txtProcura4, "Return");
            if (rd::waitUntil([&] { return venda.txtQuantidade->hasFocus(); }))
                return true;
        }
        ADD_FAILURE() << rd::screenshot("sem quantidade").toStdString();
        return false;
    }
    // The order's lines as stored: their items, in the order they were written.
    static QString itens()
    {
        QStringList l;
        platform::data::Recordset rs(gConexao, "Select idItemProduto From ComandaMovimentoDia Order By IdItemComanda");
        for (; !rs.EOF_(); rs.MoveNext())
            l << rs.value(0).text();
        return l.join(' ');
    }
    // Register 1's sales screen opened from the main window, a line of PO DE
    // CAFE sold on a new order; nullptr, with the failure said, when not.
    static FrmVendaTerminal *vendaComUmaLinha()
    {
        FrmVendaTerminal *venda = vendasDoCaixa1();
        if (!venda)
            return nullptr;
        vende(*venda, "790", "1");
        if (!rd::waitUntil([&] { return itens() == "2" && venda->txtProcura4->hasFocus(); })) {
            ADD_FAILURE() << rd::screenshot("sem a primeira linha").toStdString();
            return nullptr;
        }
        return venda;
    }
    // The order's row of the orders list, its day asked for and the list
    // refreshed, double-clicked; false, with the picture, when not listed.
    static bool pedidoDaLista(FrmVendaConsulta &lista, const QString &chave)
    {
        const QString dia = gDataMovimento.date().toString("dd/MM/yyyy");
        lista.txtDataDe->setText(dia);
        lista.txtDataAte->setText(dia);
        rd::click(lista.cmdExibir);
        auto *grade = static_cast<QTableWidget *>(lista.GrdComanda.get());
        int linha = -1;
        rd::waitUntil([&] {
            for (int r = 0; r < grade->rowCount(); ++r)
                if (grade->item(r, 13) && grade->item(r, 13)->text().trimmed() == chave)
                    linha = r;
            return linha >= 0;
        });
        if (linha < 0) {
            ADD_FAILURE() << "the order is not listed: " << rd::screenshot("pedido fora da lista").toStdString();
            return false;
        }
        // The list that the click brought in front takes the next clicks.
        if (!rd::waitActive(&lista)) {
            ADD_FAILURE() << "the orders list is not active: " << rd::screenshot("lista inativa").toStdString();
            return false;
        }
        int coluna = 0;
        while (coluna < grade->columnCount() && grade->isColumnHidden(coluna))
            ++coluna;
        grade->scrollToItem(grade->item(linha, coluna));
        const QRect celula = grade->visualRect(grade->model()->index(linha, coluna));
        rd::doubleClickAt(grade->viewport()->mapToGlobal(celula.center()));
        return true;
    }
    // The scan kept behind a box reached the product box once the box closed
    // and waits on its quantity, with the screen in front; the cashier's Enter
    // sells it, and the order then holds these items.
    static void vendeALeituraGuardada(RealDisplayCheck &check, FrmVendaTerminal &venda, const QString &retrato,
                                      const QString &volta, const QString &esperados)
    {
        EXPECT_TRUE(rd::waitUntil([&] {
            return forms::typedKeysWaiting() == 0 && venda.txtCodigo4->Text() == "2" && venda.txtQuantidade->hasFocus();
        })) << rd::screenshot(retrato).toStdString();
        check.cameBack(volta, &venda, venda.txtQuantidade);
        rd::key(venda.txtQuantidade, "Return");
        EXPECT_TRUE(rd::waitUntil([&] { return itens() == esperados; })) << itens().toStdString();
    }
    // After a dialog gave the sales screen back: the screen active with the
    // focus in its product box, and PO DE CAFE's code, Enter, 1 and Enter
    // typed into whatever holds the keys sell it (the pictures named by onde).
    static void vendeNaFrente(FrmVendaTerminal &venda, const QString &onde)
    {
        const auto foco = [] {
            QWidget *w = QApplication::focusWidget();
            return w ? w->objectName() + " of " + forms::classNameOf(w->window()) : QStringLiteral("none");
        };
        EXPECT_TRUE(rd::waitUntil([&] { return venda.txtProcura4->hasFocus() && venda.isActiveWindow(); }))
            << "the focus is on " << foco().toStdString() << " " << rd::screenshot("foco " + onde).toStdString();
        rd::type("790");
        rd::key("Return");
        EXPECT_TRUE(rd::waitUntil([&] { return venda.txtQuantidade->hasFocus(); }))
            << "the focus is on " << foco().toStdString() << " " << rd::screenshot("quantidade " + onde).toStdString();
        rd::type("1");
        rd::key("Return");
        EXPECT_TRUE(rd::waitUntil([&] { return itens() == "2"; }))
            << itens().toStdString() << " " << rd::screenshot("nada vendido " + onde).toStdString();
    }
};

// The real boxes register 1 raises, each looked at from inside its own modal
// run: in front of the sales screen, whole, with its text whole and an amount
// on one line with its currency sign; then answered by Enter as the cashier
// answers it (OK, or the question's "Sim"). A modal form it opens (the card
// dialog) is looked at the same way, and gets the text given to digita typed
// into it, and its Enter.
class CaixasNaTela {
public:
    CaixasNaTela(RealDisplayCheck &check, QWidget &venda, const QString &nome)
        : m_check(check), m_venda(venda), m_nome(nome), m_antes(forms::responder())
    {
        forms::setResponder(nullptr);
        QObject::connect(&m_vigia, &QTimer::timeout, &venda, [this] { olha(); });
        m_vigia.start(20);
    }
    ~CaixasNaTela() { forms::setResponder(m_antes); }

    // What the cashier types into the next modal form, named janela in the faults and pictures.
    void digita(const QString &janela, const QString &texto)
    {
        m_janela = janela;
        m_digitado = texto;
    }
    // The texts of the boxes once n were answered (fewer when they did not come).
    QStringList depois(int n)
    {
        rd::waitUntil([&] { return m_textos.size() >= n && !QApplication::activeModalWidget(); });
        m_vigia.stop();
        return m_textos;
    }

private:
    void olha()
    {
        QWidget *modal = QApplication::activeModalWidget();
        auto *caixa = qobject_cast<QMessageBox *>(modal);
        if (!modal || m_olhando)
            return;
        if (!caixa) {
            if (!m_digitado.isEmpty())
                preenche(modal);
            return;
        }
        m_olhando = true;
        const QString nome = QString("%1, caixa %2").arg(m_nome).arg(m_textos.size() + 1);
        m_check.opened(nome, caixa, &m_venda);
        auto *texto = caixa->findChild<QLabel *>("qt_msgbox_label");
        if (!texto || !texto->isVisible() ||
            !caixa->rect().contains(QRect(texto->mapTo(caixa, QPoint()), texto->size())) ||
            (texto->wordWrap() ? texto->height() < texto->heightForWidth(texto->width())
                               : texto->width() < texto->sizeHint().width()))
            m_check.fault(nome, "its text is cut");
        else if (const int sinal = texto->text().indexOf("R$"); sinal >= 0 && !umaLinha(texto, sinal, sinal + 8))
            m_check.fault(nome, "the amount is wrapped apart from its currency sign");
        m_textos << caixa->text().replace(QChar(0xA0), ' ');
        rd::screenshot(nome);
        rd::key(caixa, "Return");
        rd::waitUntil([caixa] { return !caixa->isVisible(); });
        m_olhando = false;
    }
    void preenche(QWidget *form)
    {
        m_olhando = true;
        const QString nome = QString("%1, %2").arg(m_nome, m_janela);
        m_check.opened(nome, form, &m_venda);
        const QString texto = m_digitado;
        m_digitado.clear();
        rd::type(form, texto);
        if (!rd::waitUntil([&] {
                auto *caixa = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                return caixa && caixa->window() == form && caixa->text().trimmed() == texto;
            }))
            m_check.fault(nome, "the text typed did not reach its box");
        rd::screenshot(nome);
        rd::key(form, "Return");
        if (!rd::waitUntil([form] { return !form->isVisible(); }))
            m_check.fault(nome, "Enter did not close it");
        m_olhando = false;
    }
    // Whether the characters from..to of the label's text stand on one line
    // as the label wraps it.
    static bool umaLinha(const QLabel *texto, int de, int ate)
    {
        QTextLayout layout(texto->text(), texto->font());
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(opcao);
        layout.beginLayout();
        bool junto = false;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(texto->contentsRect().width());
            if (l.textStart() <= de && de < l.textStart() + l.textLength())
                junto = std::min<qsizetype>(ate, texto->text().size()) <= l.textStart() + l.textLength();
        }
        layout.endLayout();
        return junto;
    }

    RealDisplayCheck &m_check;
    QWidget &m_venda;   // the window the boxes stand in front of
    QString m_nome;
    forms::BoxResponder *m_antes;
    QTimer m_vigia;
    QStringList m_textos;
    QString m_janela;
    QString m_digitado;
    bool m_olhando = false;
};

} // namespace

// Register 1 acts with its keys on an order register 2 changed since it was
// loaded. Each refusal's box stands in front of the sales screen with its
// whole text; Enter closes it, and the screen gives back its focus showing
// the order as stored: the cancel's refusal on the order with register 2's
// line, on the product box; a line for an order cancelled there kept in the
// fields of a new sale, on the quantity box, where Enter confirms it into a
// new order; F8 on a panel whose order grew, on the product box with the new
// total.
TEST_F(DoisCaixasNaTela, ARefusedCommandsBoxStandsInFrontAndGivesTheScreenBackAsStored)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("dois caixas");
    FrmMDI &mdi = principalAtiva();
    FrmVendaTerminal *aberta = abreVendas(mdi);
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    venda.txtCodigo1->setText("1");
    vende(venda, "790", "1");
    ASSERT_TRUE(rd::waitUntil([&] { return linhas(venda).size() == 1 && venda.txtProcura4->hasFocus(); }))
        << rd::screenshot("sem a primeira linha").toStdString();
    const QString numero = venda.txtComandaDia->Caption();

    // F11 after register 2 sold a line: "alterada".
    caixa2(venda, vendeNoCaixa2);
    {
        CaixasNaTela caixas(check, venda, "F11 alterada");
        rd::key(&venda, "F11");
        EXPECT_EQ(caixas.depois(2),
                  QStringList({"Tem certeza que deseja cancelar esta Venda",
                               "A Comanda " + numero +
                                   " foi alterada em outro terminal. Nada foi gravado: a tela mostra a Comanda como "
                                   "está gravada; confira-a e faça a operação novamente."}));
    }
    check.cameBack("FrmVendaTerminal depois de F11", &venda, venda.txtProcura4);
    EXPECT_EQ(venda.lblTotal->Caption(), "20,00");
    EXPECT_EQ(linhas(venda), QStringList({"PO DE CAFE", "PO DE CAFE"}));
    EXPECT_NE(venda.txtCancelado->Text(), "S");

    // A line typed after register 2 cancelled the order: kept for a new one.
    caixa2(venda, [&](FrmVendaTerminal &o) {
        boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
        o.cmdCancelar_Click();
    });
    {
        CaixasNaTela caixas(check, venda, "linha mantida");
        vende(venda, "1101", "2");
        EXPECT_EQ(caixas.depois(1),
                  QStringList{"O item não foi gravado: a Comanda " + numero +
                              " foi cancelada em outro terminal e não recebe novos itens. O item continua na tela "
                              "para uma nova Comanda: confirme-o (Enter) ou limpe-o (Alt+O)."});
    }
    check.cameBack("FrmVendaTerminal com a linha mantida", &venda, venda.txtQuantidade);
    EXPECT_TRUE(venda.txtIdComanda->Text().isEmpty());
    EXPECT_EQ(linhas(venda), QStringList());
    EXPECT_EQ(venda.txtCodigo4->Text(), "11");
    EXPECT_EQ(venda.txtQuantidade->Text(), "2");
    rd::key(venda.txtQuantidade, "Return");
    EXPECT_TRUE(rd::waitUntil([&] {
        return linhas(venda) == QStringList{"CALABRESA"} && venda.txtProcura4->hasFocus();
    })) << rd::screenshot("linha mantida nao gravada").toStdString();
    EXPECT_EQ(venda.lblTotal->Caption(), "60,00");

    // F8 on the panel after register 2 sold a line on the new order.
    ASSERT_TRUE(painelPorF9(venda));
    caixa2(venda, vendeNoCaixa2);
    pagaNoPainel(venda, "60");
    {
        const QString nova = venda.txtComandaDia->Caption();
        CaixasNaTela caixas(check, venda, "F8 alterada");
        rd::key(&venda, "F8");
        EXPECT_EQ(caixas.depois(1), QStringList{"A Comanda " + nova +
                                                " foi alterada em outro terminal, confira o novo Total R$ 70,00"});
    }
    check.cameBack("FrmVendaTerminal depois de F8", &venda, venda.txtProcura4);
    EXPECT_FALSE(venda.pnlFechar->Visible());
    EXPECT_EQ(venda.lblTotal->Caption(), "70,00");
    EXPECT_EQ(linhas(venda), QStringList({"CALABRESA", "PO DE CAFE"}));
    check.expectNone();
}

// A line typed after register 2 cancelled the order is kept in the fields of
// a new sale, and only the cashier's Enter writes it: leaving the quantity
// box by Tab, or by a click on the product box, writes nothing and leaves the
// item where it is; Alt+O from the quantity box clears it, nothing written.
// The orders list inside the main window, with the sales screen over it: a
// click on the part of it in sight brings it in front of the screen; an order
// double-clicked there shows on the sales screen, in front and restored, also
// when the cashier had minimised the screen to reach the list.
TEST_F(DoisCaixasNaTela, TheOrdersListComesInFrontByAClickAndAnOrderPickedThereShowsOnTheScreenRestored)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("pedido da lista");
    FrmMDI &mdi = principalAtiva();
    FrmVendaTerminal *aberta = abreVendas(mdi);
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    auto &lista = forms::Default<FrmVendaConsulta>();
    ASSERT_TRUE(lista.isVisible());
    ASSERT_FALSE(lista.isWindow()) << "the list should open inside the main window";
    // An order of the day, sold at the screen; then a new sale.
    vende(venda, "790", "1");
    ASSERT_TRUE(rd::waitUntil([&] { return !venda.txtIdComanda->Text().trimmed().isEmpty(); }))
        << rd::screenshot("pedido nao gravado").toStdString();
    const QString chave = venda.txtIdComanda->Text().trimmed();

    // The list where it shows beside the sales screen, clicked.
    auto *sub = qobject_cast<QMdiSubWindow *>(lista.parentWidget());
    ASSERT_TRUE(sub);
    const QRect naTela(sub->mapToGlobal(QPoint(0, 0)), sub->size());
    const QRect tela = rd::frameOnScreen(&venda);
    QPoint ponto;
    for (int x = naTela.left() + 5; x < naTela.right() && ponto.isNull(); x += 5)
        for (int y = naTela.top() + 40; y < naTela.bottom() && ponto.isNull(); y += 5)
            if (!tela.contains(QPoint(x, y)) && x < rd::screenRect().right())
                ponto = QPoint(x, y);
    ASSERT_FALSE(ponto.isNull()) << "the sales screen covers the whole list: " << rd::screenshot("lista coberta").toStdString();
    rd::clickAt(ponto);
    if (!rd::waitUntil([&] { return lista.isVisible() && lista.isWindow() && rd::inFront(&lista, &venda); }))
        check.fault("lista de pedidos clicada", "stays behind the sales screen");
    else
        check.opened("lista de pedidos clicada", &lista, nullptr);
    rd::screenshot("lista de pedidos clicada");

    for (const bool minimizada : {false, true}) {
        const QString nome = minimizada ? "com a tela minimizada" : "com a tela aberta";
        if (minimizada) {
            rd::minimize(&venda);
            ASSERT_TRUE(rd::waitUntil([&] { return venda.isMinimized(); }))
                << rd::screenshot("tela nao minimizada").toStdString();
            rd::bringToFront(&lista);
            rd::waitActive(&lista);
        }
        ASSERT_TRUE(pedidoDaLista(lista, chave));
        if (!rd::waitUntil([&] { return !venda.isMinimized() && venda.isVisible() && rd::inFront(&venda, &lista); }))
            check.fault("tela de vendas " + nome, venda.isMinimized() ? "still minimised" : "behind the orders list");
        else
            check.opened("tela de vendas " + nome, &venda, nullptr);
        EXPECT_EQ(venda.txtIdComanda->Text().trimmed(), chave) << nome.toStdString();
        venda.window()->repaint();
        rd::screenshot("pedido carregado " + nome);
        // Back to the list, for the next pick.
        rd::click(mdi.cmdVendas);
        rd::waitUntil([&] { return lista.isVisible() && rd::inFront(&lista, &venda); });
    }

    // The quick start's "Delivery Vendas por Telefone" with the screen
    // minimised: the screen comes back in front, restored.
    rd::minimize(&venda);
    ASSERT_TRUE(rd::waitUntil([&] { return venda.isMinimized(); })) << rd::screenshot("tela nao minimizada").toStdString();
    auto &inicio = forms::Default<FrmLogoQEL>();
    ASSERT_TRUE(inicio.isVisible());
    // The list, standing over the quick start, closed first.
    rd::click(lista.cmdSair);
    ASSERT_TRUE(rd::waitUntil([&] { return !lista.isVisible(); }));
    rd::bringToFront(&mdi);
    rd::waitActive(&mdi);
    rd::click(inicio.cmdDiskPizza);
    if (!rd::waitUntil([&] { return !venda.isMinimized() && venda.isVisible() && rd::topWindow() == &venda; }))
        check.fault("tela de vendas pelo delivery", venda.isMinimized() ? "still minimised" : "not in front");
    else
        check.opened("tela de vendas pelo delivery", &venda, nullptr);
    rd::screenshot("delivery com a tela minimizada");
    check.expectNone();
}

TEST_F(DoisCaixasNaTela, ARefusedLinesItemIsWrittenByTheCashiersEnterAlone)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("linha mantida sem enter");
    FrmVendaTerminal *aberta = vendaComUmaLinha();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    caixa2(venda, [&](FrmVendaTerminal &o) {
        boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
        o.cmdCancelar_Click();
    });
    {
        CaixasNaTela caixas(check, venda, "linha mantida sem enter");
        vende(venda, "1101", "2");
        EXPECT_EQ(caixas.depois(1).size(), 1);
    }
    check.cameBack("FrmVendaTerminal com a linha mantida", &venda, venda.txtQuantidade);
    const double estoque =
        platform::data::Recordset(gConexao, "Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 11")
            .value(0)
            .toDouble();
    // The item still in the fields, nothing written for it.
    const auto mantida = [&](const QString &como) {
        EXPECT_EQ(itens(), "2") << como.toStdString();
        EXPECT_TRUE(venda.txtIdComanda->Text().isEmpty()) << como.toStdString();
        EXPECT_EQ(venda.txtCodigo4->Text(), "11") << como.toStdString();
        EXPECT_EQ(venda.txtQuantidade->Text(), "2") << como.toStdString();
    };

    rd::key(&venda, "Tab");
    EXPECT_TRUE(rd::waitUntil([&] { return !venda.txtQuantidade->hasFocus(); }))
        << rd::screenshot("linha mantida tab").toStdString();
    forms::processPosted();
    mantida("Tab");
    rd::click(venda.txtProcura4);
    EXPECT_TRUE(rd::waitUntil([&] { return venda.txtProcura4->hasFocus(); }))
        << rd::screenshot("linha mantida clique").toStdString();
    forms::processPosted();
    mantida("a click on the product box");
    rd::screenshot("linha mantida depois do clique no produto");

    // Back on the quantity by a click, Alt+O clears the item.
    rd::click(venda.txtQuantidade);
    ASSERT_TRUE(rd::waitUntil([&] { return venda.txtQuantidade->hasFocus(); }))
        << rd::screenshot("linha mantida sem quantidade").toStdString();
    mantida("a click on the quantity box");
    rd::key(venda.txtQuantidade, "alt+o");
    EXPECT_TRUE(rd::waitUntil([&] { return venda.txtCodigo4->Text().isEmpty() && venda.txtProcura4->hasFocus(); }))
        << rd::screenshot("linha mantida alt o").toStdString();
    EXPECT_EQ(venda.txtProcura4->Text(), "");
    EXPECT_EQ(itens(), "2");
    EXPECT_EQ(platform::data::Recordset(gConexao, "Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 11")
                  .value(0)
                  .toDouble(),
              estoque);
    rd::screenshot("linha mantida limpa");
    check.expectNone();
}

// A code no item holds, typed or scanned into the product box with Enter: its
// box stands in front of the sales screen with its whole text; Enter closes
// it and gives the product box back its focus with the code selected, so that
// the next scan replaces it and sells its item.
TEST_F(DoisCaixasNaTela, AnUnknownCodesBoxGivesTheProductBoxBackWithTheCodeSelected)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("codigo desconhecido");
    FrmMDI &mdi = principalAtiva();
    FrmVendaTerminal *aberta = abreVendas(mdi);
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    venda.txtCodigo1->setText("1");
    rd::click(venda.txtProcura4);
    ASSERT_TRUE(rd::waitUntil([&] { return venda.txtProcura4->hasFocus(); }));
    {
        CaixasNaTela caixas(check, venda, "codigo desconhecido");
        rd::type(venda.txtProcura4, "7891999");
        rd::key(venda.txtProcura4, "Return");
        EXPECT_EQ(caixas.depois(1), QStringList{"Código de barra não encontrado"});
    }
    check.cameBack("FrmVendaTerminal depois do codigo desconhecido", &venda, venda.txtProcura4);
    EXPECT_TRUE(rd::waitUntil([&] {
        return venda.txtProcura4->hasFocus() && venda.txtProcura4->text() == "7891999" &&
               venda.txtProcura4->selectedText() == "7891999";
    })) << venda.txtProcura4->text().toStdString()
        << " selected: " << venda.txtProcura4->selectedText().toStdString();
    // Painted now, so that the picture shows the selection the box has.
    venda.txtProcura4->repaint();
    rd::screenshot("codigo desconhecido depois do OK");

    rd::type(venda.txtProcura4, "790");
    EXPECT_TRUE(rd::waitUntil([&] { return venda.txtProcura4->text() == "790"; }))
        << venda.txtProcura4->text().toStdString();
    rd::key(venda.txtProcura4, "Return");
    ASSERT_TRUE(rd::waitUntil([&] { return venda.txtQuantidade->hasFocus(); }))
        << rd::screenshot("codigo conhecido sem quantidade").toStdString();
    EXPECT_EQ(venda.txtCodigo4->Text(), "2");
    rd::key(venda.txtQuantidade, "Return");
    EXPECT_TRUE(rd::waitUntil([&] { return linhas(venda) == QStringList{"PO DE CAFE"}; }))
        << linhas(venda).join(", ").toStdString() << rd::screenshot("codigo conhecido nao vendido").toStdString();
    check.expectNone();
}

// The sale after an order leaves the sales screen, at the display: a sale on
// the screen just opened, then orders with a delivery fee of 5,00, the
// service ticked and 2,00 off, each ended as the cashier ends it: cancelled
// with F11; paid in the panel and closed with F8, its receipt printed to a
// file; abandoned with F2; sent to the cashier by "Enviar Caixa"; joined with
// another register's order and its fee by "+", then F4; opened again as the
// list opens it and left with F4. The next sale, typed with the keys, is
// stored, shown and charged as the first one.
// Then the screen closed after a delivery sale, and an order opened from the
// orders list: the delivery frame does not stay up over it.
TEST_F(DoisCaixasNaTela, TheSaleAfterAnOrderLeftTheScreenIsTheSaleOfAScreenJustOpened)
{
    const screens::QuietBoxes quiet;
    gConexao.Execute("Update Parametros Set Ativo = 'S' Where idCodigo = 9");
    // A shop whose registers may send an order to the cashier: the screen
    // shows "Enviar Caixa".
    gConexao.Execute("Update CliDono Set PorcGarcom = 10, EnviaCaixa = 'S'");
    RealDisplayCheck check("proxima venda");
    FrmMDI &mdi = principalAtiva();
    FrmVendaTerminal *aberta = abreVendas(mdi);
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    venda.txtCodigo1->setText("1");
    const auto umaLinha = [&] {
        return rd::waitUntil([&] { return linhas(venda).size() == 1 && venda.txtProcura4->hasFocus(); });
    };
    const auto painel = [&](const char *tecla, bool aberto) {
        rd::key(&venda, tecla);
        return rd::waitUntil([&] { return venda.pnlFechar->Visible() == aberto; });
    };
    // A new sale on the screen: no order on it, every line gone.
    const auto vendaNova = [&](const QString &retrato) {
        EXPECT_TRUE(rd::waitUntil([&] { return linhas(venda).isEmpty() && venda.txtIdComanda->Text().isEmpty(); }))
            << rd::screenshot(retrato + " sem venda nova").toStdString();
    };
    // One line of 10,00 typed: the order as stored, the total shown and what
    // the panel asks.
    const auto proximaVenda = [&](const QString &retrato) {
        EXPECT_TRUE(venda.txtIdComanda->Text().isEmpty()) << retrato.toStdString();
        vende(venda, "790", "1");
        if (!umaLinha()) {
            ADD_FAILURE() << rd::screenshot(retrato + " sem a linha").toStdString();
            return QString("no sale");
        }
        const QString gravado = daComanda("Total || ' frete ' || Coalesce(VALORFRETE, 0) || ' desconto ' || "
                                          "Coalesce(TotalDesconto, 0) || ' servico ' || Coalesce(VALORGARCOM, 0) || "
                                          "' mesa ' || Coalesce(idMesa, 0) || ' cliente ' || Coalesce(IdCliente, 0)",
                                          venda.txtIdComanda->Text());
        const QString total = venda.lblTotal->Caption();
        EXPECT_TRUE(painel("F9", true)) << rd::screenshot(retrato + " sem painel").toStdString();
        const QString cobrado = venda.lblcxValorCobrado->Text();
        rd::screenshot(retrato);
        EXPECT_TRUE(painel("F12", false));
        return gravado + " | total " + total + " | painel " + cobrado;
    };
    // F11 answered with Enter: the order is cancelled and a new sale starts.
    const auto cancela = [&](const QString &nome) {
        CaixasNaTela caixas(check, venda, nome);
        rd::key(&venda, "F11");
        EXPECT_EQ(caixas.depois(1), QStringList{"Tem certeza que deseja cancelar esta Venda"});
    };
    const QString primeira = proximaVenda("primeira venda");
    ASSERT_TRUE(primeira.endsWith(" | total 10,00 | painel 10,00")) << primeira.toStdString();
    cancela("primeira cancelada");

    // An order with the fee, the service and the discount.
    const auto pedidoCheio = [&] {
        vende(venda, "790", "1");
        EXPECT_TRUE(umaLinha());
        taxaDeEntrega(venda);
        EXPECT_TRUE(painel("F9", true));
        rd::click(venda.cmdGarcom);
        EXPECT_TRUE(rd::waitUntil([&] { return venda.cmdGarcom->Value() == 1; }));
        rd::click(venda.txtcxValorDesconto);
        rd::waitUntil([&] { return venda.txtcxValorDesconto->hasFocus(); });
        rd::key(venda.txtcxValorDesconto, "ctrl+a");
        rd::type(venda.txtcxValorDesconto, "2");
        rd::key(venda.txtcxValorDesconto, "Tab");
        rd::waitUntil([&] { return !venda.txtcxValorDesconto->hasFocus(); });
        EXPECT_TRUE(painel("F12", false));
        const QString chave = venda.txtIdComanda->Text();
        EXPECT_EQ(daComanda("VALORFRETE || ' ' || TotalDesconto", chave), "5.00 2.00");
        return chave;
    };

    // The ways the order leaves the screen, each given the order's key.
    const auto fechaComF8 = [&](const QString &chave) {
        EXPECT_TRUE(painel("F9", true));
        {
            CaixasNaTela caixas(check, venda, "fechada");
            pagaNoPainel(venda, venda.lblcxValorCobrado->Text());
            rd::screenshot("fechada paga no painel");
            rd::key(&venda, "F8");
            vendaNova("fechada");
            EXPECT_EQ(caixas.depois(0), QStringList());
        }
        EXPECT_FALSE(venda.pnlFechar->Visible());
        EXPECT_EQ(daComanda("Status", chave), "F");
        // No printer named: the receipt printed is kept among the saved ones.
        EXPECT_EQ(QDir(m_programa.filePath("reci/BK")).entryList(QDir::Files).size(), 1);
    };
    const auto abandonaComF2 = [&](const QString &chave) {
        {
            CaixasNaTela caixas(check, venda, "F2");
            rd::key(&venda, "F2");
            EXPECT_EQ(caixas.depois(1), QStringList{"Tem certeza que deseja cancelar esta Venda"});
        }
        vendaNova("F2");
        EXPECT_EQ(daComanda("Cancelado", chave), "S");
        // The new sale starts as after every ending: the seller kept, the focus in the product box.
        EXPECT_TRUE(rd::waitUntil([&] { return venda.txtCodigo1->Text() == "1" && venda.txtProcura4->hasFocus(); }))
            << rd::screenshot("F2 sem o vendedor").toStdString();
    };
    const auto enviaAoCaixa = [&](const QString &chave) {
        {
            CaixasNaTela caixas(check, venda, "enviada ao caixa");
            rd::click(venda.CmdEnviarCaixa);
            EXPECT_EQ(caixas.depois(1), QStringList{"Confirma Venda"});
        }
        vendaNova("enviada ao caixa");
        EXPECT_EQ(daComanda("Status", chave), "C");
    };
    // Register 2's order of 10,00 with its fee of 5,00, its number typed into
    // the card dialog "+" opens.
    const auto juntaComMais = [&](const QString &chave) {
        QString outro;
        caixa2(
            venda,
            [&](FrmVendaTerminal &o) {
                vendeNoCaixa2(o);
                taxaDeEntrega(o);
                outro = o.txtComandaDia->Caption().trimmed();
            },
            true);
        ASSERT_FALSE(outro.isEmpty());
        rd::click(venda.txtProcura4);
        rd::waitUntil([&] { return venda.txtProcura4->hasFocus(); });
        {
            CaixasNaTela caixas(check, venda, "juntada");
            caixas.digita("cartao", outro);
            rd::type(venda.txtProcura4, "+");
            EXPECT_TRUE(rd::waitUntil([&] { return linhas(venda).size() == 2 && venda.txtProcura4->hasFocus(); }))
                << rd::screenshot("juntada sem as linhas").toStdString();
            EXPECT_EQ(caixas.depois(0), QStringList());
        }
        rd::screenshot("juntada");
        EXPECT_EQ(daComanda("Total || ' ' || VALORFRETE", chave), "30.00 10.00");
        rd::key(&venda, "F4");
        vendaNova("juntada e deixada");
    };
    const auto carregadaEDeixada = [&](const QString &chave) {
        rd::key(&venda, "F4");
        vendaNova("antes de carregada");
        balcao::carrega(venda, chave);
        // The load leaves the focus in the quantity box.
        EXPECT_TRUE(rd::waitUntil([&] { return linhas(venda).size() == 1; }))
            << rd::screenshot("carregada").toStdString();
        EXPECT_EQ(venda.txtIdComanda->Text(), chave);
        rd::key(&venda, "F4");
        vendaNova("carregada e deixada");
    };
    const std::vector<std::pair<QString, std::function<void(const QString &)>>> fins{
        {"cancelada", [&](const QString &) { cancela("cancelada"); }},
        {"fechada", fechaComF8},
        {"abandonada com F2", abandonaComF2},
        {"enviada ao caixa", enviaAoCaixa},
        {"juntada com +", juntaComMais},
        // Last: its next sale stays for the list below.
        {"carregada e deixada", carregadaEDeixada},
    };
    for (const auto &[nome, fim] : fins) {
        SCOPED_TRACE(nome.toStdString());
        fim(pedidoCheio());
        EXPECT_EQ(proximaVenda("depois de " + nome), primeira);
        if (nome != fins.back().first)
            cancela("venda depois de " + nome);
    }

    // The screen closed; in a shop that sells by telephone, the sales screen
    // opened again for a delivery, with its telephone frame up, and closed;
    // then an order opened from the orders list.
    const QString pedido = venda.txtIdComanda->Text();
    rd::key(&venda, "F6");
    ASSERT_TRUE(rd::waitUntil([&] { return !venda.isLoaded(); }));
    gConexao.Execute("Update Parametros Set Ativo = 'S' Where idCodigo = 1");
    FrmVendaTerminal *entrega = abreVendas(mdi);
    ASSERT_TRUE(entrega);
    ASSERT_EQ(entrega->Delivery21, "S");
    EXPECT_TRUE(entrega->FraTel->Visible()) << rd::screenshot("entrega sem o telefone").toStdString();
    rd::screenshot("entrega");
    rd::key(entrega, "F6");
    ASSERT_TRUE(rd::waitUntil([&] { return !entrega->isLoaded(); }));
    auto &lista = forms::Default<FrmVendaConsulta>();
    ASSERT_TRUE(lista.isLoaded());
    // The list of the day the orders were sold.
    const QString dia =
        platform::data::Recordset(gConexao, "Select DataInicio From Comanda Where idComanda = " + pedido)
            .value(0)
            .toDateTime()
            .toString("dd/MM/yyyy");
    lista.txtDataDe->setText(dia);
    lista.txtDataAte->setText(dia);
    lista.cmdExibir_Click();
    int linha = 0;
    for (int r = 1; r <= lista.GrdComanda->MaxRows() && linha == 0; ++r) {
        lista.GrdComanda->setRow(r);
        lista.GrdComanda->setCol(14); // the row's hidden key
        if (lista.GrdComanda->Text().trimmed() == pedido)
            linha = r;
    }
    QStringList chaves;
    for (int r = 1; r <= lista.GrdComanda->MaxRows() && r < 8; ++r) {
        lista.GrdComanda->setRow(r);
        lista.GrdComanda->setCol(14);
        chaves << lista.GrdComanda->Text();
    }
    ASSERT_NE(linha, 0) << "the order is not on the list: " << chaves.join(",").toStdString() << " "
                        << rd::screenshot("lista").toStdString();
    lista.GrdComanda_DblClick(1, linha);
    auto &reaberta = forms::Default<FrmVendaTerminal>();
    ASSERT_TRUE(rd::waitActive(&reaberta)) << rd::screenshot("lista sem a tela").toStdString();
    EXPECT_EQ(reaberta.txtIdComanda->Text(), pedido);
    EXPECT_FALSE(reaberta.FraTel->Visible()) << rd::screenshot("painel de entrega sobre o pedido").toStdString();
    rd::screenshot("pedido aberto da lista");
    check.expectNone();
}

// An order taken at the sales screen "Venda por Terminal" is listed by the
// orders list's "No Terminal" as "Term" in its "Pago" column, the word whole
// at the display (a picture of the list is kept).
TEST_F(DoisCaixasNaTela, TheOrdersListShowsTheWordOfItsPagoColumnWhole)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("coluna pago");
    FrmMDI &mdi = principalAtiva();
    auto &venda = forms::Default<FrmVendaTerminal>();
    ASSERT_TRUE(escolhe(mdi, {mdi.mnuVendas, mdi.mnuVenTerminal}, [&] { return venda.isVisible(); }))
        << rd::screenshot("venda por terminal nao abriu").toStdString();
    ASSERT_TRUE(rd::waitActive(&venda)) << rd::screenshot("venda por terminal inativa").toStdString();
    venda.txtCodigo1->setText("1");
    vende(venda, "790", "1");
    ASSERT_TRUE(rd::waitUntil([&] { return linhas(venda).size() == 1 && !venda.txtIdComanda->Text().isEmpty(); }))
        << rd::screenshot("venda por terminal sem a linha").toStdString();
    const QString pedido = venda.txtIdComanda->Text();
    EXPECT_EQ(daComanda("Status", pedido), "T");
    // The list in front of the screen, by the main window's "Vendas"; its
    // "No Terminal" and "Exibir" clicked.
    auto &lista = forms::Default<FrmVendaConsulta>();
    const auto naFrente = [&] { return lista.isVisible() && rd::inFront(&lista, &venda); };
    // The sales screen's last focus may still bring it up once the list is
    // in front (on a busy machine): the list is brought in front again.
    bool marcado = false;
    for (int tentativa = 0; tentativa < 3 && !marcado; ++tentativa) {
        for (int vez = 0; vez < 2 && !naFrente(); ++vez) {
            rd::click(mdi.cmdVendas);
            rd::waitUntil(naFrente);
        }
        ASSERT_TRUE(naFrente()) << rd::screenshot("lista atras da tela").toStdString();
        marcado = rd::clickUntil(lista.optPago[3], [&] { return lista.optPago[3]->Value(); });
    }
    ASSERT_TRUE(marcado) << rd::screenshot("no terminal nao marcado").toStdString();
    const auto linhaDoPedido = [&] {
        for (int r = 1; r <= lista.GrdComanda->MaxRows(); ++r) {
            lista.GrdComanda->setRow(r);
            lista.GrdComanda->setCol(14);
            if (lista.GrdComanda->Text().trimmed() == pedido)
                return r;
        }
        return 0;
    };
    // The list of the day the order was taken.
    const QString dia = platform::data::Recordset(gConexao, "Select DataInicio From Comanda Where idComanda = " + pedido)
                            .value(0)
                            .toDateTime()
                            .toString("dd/MM/yyyy");
    lista.txtDataDe->setText(dia);
    lista.txtDataAte->setText(dia);
    ASSERT_TRUE(rd::clickUntil(lista.cmdExibir, [&] { return linhaDoPedido() != 0; }))
        << rd::screenshot("pedido fora da lista").toStdString();
    lista.GrdComanda->setRow(linhaDoPedido());
    lista.GrdComanda->setCol(13);
    EXPECT_EQ(lista.GrdComanda->Text(), "Term");
    // Each word the column writes, whole in the cell as the display draws
    // it: the style's text rectangle of the cell, less its margins, and the
    // font's elision in it.
    QTableView *grade = lista.GrdComanda;
    const QModelIndex celula = grade->model()->index(linhaDoPedido() - 1, 12);
    const QVariant fonteDaCelula = celula.data(Qt::FontRole);
    const QFont fonte = fonteDaCelula.isValid() ? fonteDaCelula.value<QFont>() : grade->font();
    QStyleOptionViewItem opcao;
    opcao.initFrom(grade->viewport());
    opcao.rect = grade->visualRect(celula);
    opcao.font = fonte;
    opcao.features = QStyleOptionViewItem::HasDisplay;
    const int margem = grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1;
    for (const char *pago : {"Sim", "Não", "Term"}) {
        const QString palavra = QString::fromUtf8(pago);
        opcao.text = palavra;
        const int largura =
            grade->style()->subElementRect(QStyle::SE_ItemViewItemText, &opcao, grade).width() - 2 * margem;
        EXPECT_EQ(QFontMetrics(fonte).elidedText(palavra, Qt::ElideRight, largura), palavra)
            << largura << " " << rd::screenshot("coluna pago estreita").toStdString();
    }
    lista.window()->repaint();
    rd::screenshot("lista coluna pago");
}

// The night's reports of a shop with two registers, at the display: the day
// summary's register list open, register 2 picked from it, its print on a computer without a printer (the
// box says so in words), and the daily cash report for all registers, one
// heading per register.
TEST_F(BorvanteNaTela, TheDaySummaryAndTheCashReportOfAllRegistersAtTheDisplay)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("relatorios da noite");
    const auto executa = [](const QString &sql) { gConexao.Execute(sql); };
    executa("Update CliDono Set QuantCaixa = 2");
    executa("Insert Into CadUsuarios (UsuCodigo, UsuNome) Values ('ANA', 'Ana')");
    executa("Insert Into CadUsuarios (UsuCodigo, UsuNome) Values ('BETO', 'Beto')");
    executa("Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (91, 'SALAO')");
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao, LancaCaixa) Values (91, 'DINHEIRO', 'N')");
    executa("Insert Into Produto (idProduto, Descricao) Values (91, 'PIZZA GRANDE')");
    executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, VendaAtual) Values (91, 91, 50)");
    // An order of the day's closed period, received by ANA at register 2.
    executa("Insert Into Comanda (idComanda, ComandaDia, idGrupoVenda, Total, Status, Cancelado, Caixa) "
            "Values (91, 1, 91, 50, 'F', 'N', 2)");
    executa("Insert Into ComandaMovimento (IDITEMCOMANDA, IDCOMANDA, IDITEMPRODUTO, QUANTIDADE, SUBTOTAL, NORMAL, "
            "MEIA, EXTORNO) Values (0, 91, 91, 1, 50, 'N', 'N', 'N')");
    // The settlements' and the cash rows' keys come from their generators.
    const QString baixa = platform::data::Recordset(gConexao, "Insert Into BaixaReceber (idComanda, DataPagto, "
                                                              "ValorCobrado, UsuCodigoRec) Values (91, '05/10/2024', "
                                                              "50, 'ANA') Returning idBaixa")
                              .value(0)
                              .text();
    executa("Insert Into BaixaReceberPagDet (idBaixaRec, idBaixa, TipoPagamento, ValorPagto) Values (91, " + baixa +
            ", 91, 50)");
    // The day's cash on both registers: register 2's entry, the settlement's
    // cash row, comes between register 1's in the statement's order.
    for (const auto &[caixa, tipo, valor] : std::vector<std::tuple<int, const char *, const char *>>{
             {1, "E", "100"}, {2, "E", "50"}, {1, "S", "20"}}) {
        const QString chave =
            platform::data::Recordset(gConexao, QString("Insert Into Caixa (Caixa, DataOperacao, TipoMovimento, "
                                                        "UsuCodigo, Status, idBaixa) Values (%1, '05/10/2024', '%2', "
                                                        "'ANA', 'A', %3) Returning idCaixa")
                                                    .arg(caixa)
                                                    .arg(tipo)
                                                    .arg(caixa == 2 ? baixa : QString("Null")))
                .value(0)
                .text();
        executa(QString("Insert Into CaixaPagDet (idCaixaDet, idCaixa, TipoPagamento, ValorPagto) Values (0, %1, 91, %2)")
                    .arg(chave).arg(valor));
    }
    // The report definitions of the program's Rpt folder.
    QDir(m_programa.path()).mkpath("Rpt");
    for (const char *definicao : {"RelCaixaDiario.rpt", "RelFechamentoDia.rpt"})
        ASSERT_TRUE(QFile::copy(platform::build::binDir() + "/Rpt/" + definicao,
                                m_programa.filePath(QString("Rpt/") + definicao)));
    QDir(m_programa.path()).mkpath("rpt");
    // A computer without printers.
    forms::RecordingPrinter impressora;
    impressora.setPrinters({});

    FrmMDI &mdi = principalAtiva();
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa").toStdString();

    // "Relatório Fechamento do Dia": its register list opened by a click.
    auto &resumo = forms::Default<FrmRelFechamentoDia>();
    ASSERT_TRUE(escolhe(mdi, {mdi.mnuRel, mdi.mnuRelCaixa, mdi.mnuRelCaixaResumoVendas}, [&] {
        return resumo.isVisible() && mdi.ActiveForm() == &resumo;
    })) << rd::screenshot("resumo nao abriu").toStdString();
    check.opened("FrmRelFechamentoDia", &resumo, &mdi);
    QWidget *lista = resumo.cboCaixa->view();
    EXPECT_TRUE(rd::clickUntil(resumo.cboCaixa, [&] { return lista->isVisible(); }))
        << rd::screenshot("lista nao abriu").toStdString();
    QStringList itens;
    for (int i = 0; i < resumo.cboCaixa->ListCount(); ++i)
        itens << resumo.cboCaixa->List(i);
    // Every register, then the shop's two, this computer's chosen.
    EXPECT_EQ(itens, QStringList({"Todos", "1", "2"}));
    EXPECT_EQ(resumo.cboCaixa->Text(), "1");
    // Drawn on the display, so that the picture shows the list.
    EXPECT_TRUE(rd::waitUntil([&] {
        QWindow *janela = lista->window()->windowHandle();
        return janela && janela->isExposed();
    }));
    lista->window()->repaint();
    rd::screenshot("resumo do dia lista do caixa");
    // Register 2, where the order was received, picked by the keys.
    rd::key(lista, "Down");
    rd::key(lista, "Return");
    EXPECT_TRUE(rd::waitUntil([&] { return !lista->isVisible() && resumo.cboCaixa->Text() == "2"; }))
        << resumo.cboCaixa->Text().toStdString() << " " << rd::screenshot("resumo caixa 2 nao escolhido").toStdString();

    // Its print, on a computer without printers: the summary on the preview,
    // in front of its screen, as every report; no box asks anything.
    {
        auto &preview = forms::Default<Frm_Preview_Crystal>();
        CaixasNaTela caixas(check, resumo, "resumo do dia sem impressora");
        ASSERT_TRUE(rd::clickUntil(resumo.BuImprimir, [&] { return preview.isVisible(); }))
            << rd::screenshot("resumo sem preview").toStdString();
        check.opened("preview do resumo do dia", &preview, &resumo);
        EXPECT_EQ(preview.Report->definition().title, "Resumo de Vendas - Fechamento Caixa");
        QStringList linhas;
        for (const auto &linha : preview.Report->data().rows)
            linhas << linha.at(0).text();
        EXPECT_TRUE(linhas.contains("Operador Caixa : ANA")) << linhas.join("\n").toStdString();
        EXPECT_TRUE(linhas.contains("     Total Geral 50,00")) << linhas.join("\n").toStdString();
        rd::screenshot("resumo do dia no preview");
        rd::key(&preview, "alt+F4");
        ASSERT_TRUE(rd::waitUntil([&] { return !preview.isVisible(); }));
        EXPECT_EQ(caixas.depois(0), QStringList());
    }
    resumo.Unload();
    forms::processPosted();

    // "Fluxo de Caixa - Diário" for all registers: its preview, one heading per register.
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa depois do resumo").toStdString();
    auto &fluxo = forms::Default<FrmRelCaixaFechamento>();
    auto &preview = forms::Default<Frm_Preview_Crystal>();
    ASSERT_TRUE(escolhe(mdi, {mdi.mnuRel, mdi.mnuRelCaixa, mdi.mnuRelCaixaFluxo}, [&] {
        return fluxo.isVisible() && preview.isVisible();
    })) << rd::screenshot("fluxo nao abriu").toStdString();
    // The report of register 1, which the window runs as it opens: its
    // preview in front of the window, the window in front of the main window;
    // the preview closed, the window in front again, active.
    check.opened("preview de abertura do fluxo de caixa", &preview, &fluxo);
    check.inFront("fluxo de caixa atras do preview", &fluxo, &mdi);
    rd::screenshot("fluxo de caixa preview de abertura");
    rd::key(&preview, "alt+F4");
    ASSERT_TRUE(rd::waitUntil([&] { return !preview.isVisible(); }));
    check.cameBack("fluxo de caixa depois do preview de abertura", &fluxo, nullptr);
    rd::screenshot("fluxo de caixa depois do preview de abertura");
    // "Todos" picked from the register list by clicks, as the cashier picks
    // it; a click that did not take is given again, the list opened again
    // when it closed.
    QAbstractItemView *caixasDaLista = fluxo.cboCaixa->view();
    const QModelIndex todos = caixasDaLista->model()->index(0, 0);
    const auto escolhido = [&] { return !caixasDaLista->isVisible() && fluxo.cboCaixa->Text() == "Todos"; };
    for (int vez = 0; vez < 2 && !escolhido(); ++vez) {
        if (!caixasDaLista->isVisible()) {
            ASSERT_TRUE(rd::clickUntil(fluxo.cboCaixa, [&] { return caixasDaLista->isVisible(); }))
                << rd::screenshot("fluxo lista de caixas").toStdString();
        }
        // Placed and drawn on the display before its row is clicked.
        rd::waitUntil([&] {
            QWindow *janela = caixasDaLista->window()->windowHandle();
            return janela && janela->isExposed() && caixasDaLista->visualRect(todos).isValid();
        });
        // On the row's text (the row may run wider than the list shows).
        const QRect linha = caixasDaLista->visualRect(todos);
        rd::clickAt(caixasDaLista->viewport()->mapToGlobal(QPoint(linha.left() + 10, linha.center().y())));
        rd::waitUntil(escolhido);
    }
    ASSERT_TRUE(escolhido()) << fluxo.cboCaixa->Text().toStdString() << " "
                             << rd::screenshot("fluxo todos nao escolhido").toStdString();
    ASSERT_TRUE(rd::clickUntil(fluxo.cmdImprimir, [&] { return preview.isVisible(); }) &&
                rd::waitUntil([&] { return preview.isActiveWindow(); }))
        << rd::screenshot("fluxo todos sem preview").toStdString();
    check.opened("preview do fluxo de caixa de todos os caixas", &preview, &fluxo);
    const platform::report::ReportData &dados = preview.Report->data();
    QStringList caixas;
    for (const auto &linha : dados.rows)
        caixas << linha[0].text().trimmed();
    caixas.removeDuplicates();
    caixas.sort();
    EXPECT_EQ(caixas, QStringList({"1", "2"}));
    rd::screenshot("fluxo de caixa todos os caixas");
    rd::key(&preview, "alt+F4");
    rd::waitUntil([&] { return !preview.isVisible(); });
    fluxo.Unload();
    check.expectNone();
}

// The reader scans PO DE CAFE while the line of a CALABRESA waits for its
// stock row; the write then finds the order changed by register 2 and says
// so in a box. The box stands in front with the keyboard, the kept scan
// answers nothing in it, the cashier's Enter closes it; the scan then reaches
// the product box, and every item is sold once, in order.
TEST_F(DoisCaixasNaTela, AScanTypedDuringAWaitWaitsForTheBoxTheWriteShows)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("leitura e caixa da gravacao");
    FrmVendaTerminal *aberta = vendaComUmaLinha();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    const QString numero = venda.txtComandaDia->Caption();
    caixa2(venda, vendeNoCaixa2);
    ASSERT_TRUE(digitaCalabresa(venda));
    {
        CaixasNaTela caixas(check, venda, "alterada com a leitura guardada");
        EXPECT_TRUE(confirmaNaEspera(check, 11, {"790"}));
        EXPECT_EQ(caixas.depois(1), QStringList{"A Comanda " + numero +
                                                " foi alterada em outro terminal: o item foi gravado e a tela mostra "
                                                "a Comanda como está gravada."});
    }
    vendeALeituraGuardada(check, venda, "leitura nao chegou", "FrmVendaTerminal depois da caixa",
                          "2 2 11 2");
    check.expectNone();
}

// The reader scans a code no item holds, then PO DE CAFE, while a line waits.
// The first scan's kept Enter opens "Código de barra não encontrado": the box
// stands in front with the keyboard, the second scan waits behind it, and
// the cashier's Enter answers it; the second scan then replaces the code and
// its item is sold after the line.
TEST_F(DoisCaixasNaTela, AKeptEnterThatOpensABoxLeavesItToTheCashiersKeys)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("enter guardado abre caixa");
    FrmVendaTerminal *aberta = vendasDoCaixa1();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    ASSERT_TRUE(digitaCalabresa(venda));
    {
        CaixasNaTela caixas(check, venda, "codigo desconhecido guardado");
        EXPECT_TRUE(confirmaNaEspera(check, 11, {"7891999", "790"}));
        EXPECT_EQ(caixas.depois(1), QStringList{"Código de barra não encontrado"});
    }
    vendeALeituraGuardada(check, venda, "segunda leitura nao chegou", "FrmVendaTerminal depois do codigo desconhecido",
                          "11 2");
    check.expectNone();
}

// The reader scans five items while a line waits for its stock row, each its
// 13 digits, the reader's Enter and the quantity's Enter. Once the row is free
// the line is written and every scan is sold after it, a line of its own, in
// order: no box, and the product box empty with the focus for the next scan.
TEST_F(DoisCaixasNaTela, FiveScansTypedDuringAWaitAreEachSoldOnceInOrder)
{
    for (const auto &[item, nome, barra] :
         {std::tuple{21, "ACUCAR", "7896005800018"}, std::tuple{22, "LEITE", "7891000100103"},
          std::tuple{23, "ARROZ", "7896006711115"}}) {
        gConexao.Execute(QString("Insert Into Produto (idProduto, Descricao) Values (%1, '%2')").arg(item).arg(nome));
        gConexao.Execute(QString("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, "
                                 "EstoqueAtual, idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio, Ativo) Values (%1, "
                                 "%1, '%2', 5, 1, 100, 1, 1, '1', 'N', 'N', 'S')")
                             .arg(item)
                             .arg(barra));
    }
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("cinco leituras na espera");
    FrmVendaTerminal *aberta = vendasDoCaixa1();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    ASSERT_TRUE(digitaCalabresa(venda));
    {
        CaixasNaTela caixas(check, venda, "cinco leituras");
        EXPECT_TRUE(confirmaNaEspera(
            check, 11, {"7896005800018", "7891000100103", "7896006711115", "7891000100103", "7896005800018"}, true));
        EXPECT_TRUE(rd::waitUntil([&] { return itens() == "11 21 22 23 22 21" && !forms::typedKeysGoing(); }))
            << itens().toStdString() << " " << rd::screenshot("leituras nao vendidas").toStdString();
        EXPECT_EQ(caixas.depois(0), QStringList());
    }
    rd::screenshot("cinco leituras vendidas");
    check.cameBack("FrmVendaTerminal depois das leituras", &venda, venda.txtProcura4);
    EXPECT_EQ(venda.txtProcura4->Text(), "");
    EXPECT_EQ(venda.txtCodigo4->Text(), "");
    EXPECT_EQ(linhas(venda), QStringList({"CALABRESA", "ACUCAR", "LEITE", "ARROZ", "LEITE", "ACUCAR"}));
    check.expectNone();
}

// A discount typed in the panel and the panel left with F12, with the keys at
// the display: the order keeps the discount, register 2's panel asks the
// same amount, register 1's F9 asks it again, and F8 stores it.
TEST_F(DoisCaixasNaTela, AfterF12TheDiscountStaysAndBothRegistersAskTheSame)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("desconto e F12");
    FrmVendaTerminal *aberta = vendaComUmaLinha();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    const QString chave = venda.txtIdComanda->Text();
    ASSERT_TRUE(painelPorF9(venda));
    const QString inteiro = venda.lblcxValorCobrado->Text();
    rd::click(venda.txtcxValorDesconto);
    ASSERT_TRUE(rd::waitUntil([&] { return venda.txtcxValorDesconto->hasFocus(); }))
        << rd::screenshot("sem foco no desconto").toStdString();
    rd::key(venda.txtcxValorDesconto, "ctrl+a");
    rd::type(venda.txtcxValorDesconto, "2");
    rd::key(venda.txtcxValorDesconto, "Tab");
    ASSERT_TRUE(rd::waitUntil([&] { return daComanda("TotalDesconto || ''", chave) == "2.00"; }))
        << rd::screenshot("desconto nao gravado").toStdString();
    const QString comDesconto = venda.lblcxValorCobrado->Text();
    EXPECT_NE(comDesconto, inteiro);
    rd::key(&venda, "F12");
    ASSERT_TRUE(rd::waitUntil([&] { return !venda.pnlFechar->Visible(); }))
        << rd::screenshot("painel aberto").toStdString();
    QString naOutra;
    caixa2(venda, [&](FrmVendaTerminal &o) {
        o.CmdReceber_Click();
        naOutra = o.lblcxValorCobrado->Text();
        o.cmdVoltar_Click();
    });
    EXPECT_EQ(naOutra, comDesconto);
    rd::key(&venda, "F9");
    ASSERT_TRUE(rd::waitUntil([&] { return venda.pnlFechar->Visible(); }))
        << rd::screenshot("sem painel de novo").toStdString();
    EXPECT_EQ(venda.lblcxValorCobrado->Text(), comDesconto);
    EXPECT_EQ(venda.txtcxValorDesconto->Text(), "2,00");
    pagaNoPainel(venda, comDesconto);
    rd::key(&venda, "F8");
    EXPECT_TRUE(rd::waitUntil([&] { return daComanda("Status", chave) == "F"; }))
        << rd::screenshot("nao fechou").toStdString();
    EXPECT_EQ(daComanda("TotalDesconto || ' ' || TotalPago", chave), "2.00 " + QString(comDesconto).replace(',', '.'));
    check.expectNone();
}

// The daily closing opened over the sales screen while the screen is in front
// (as the back office's code opens it) and closed again: by the window
// manager's close key once shown, and by its code as it opens, before the
// window manager has mapped it. The closed window never takes the keys: F9
// opens the panel in the sales screen, active in front with its focus, and F8
// typed pays the order.
TEST_F(DoisCaixasNaTela, AfterTheDailyClosingClosedOverTheSalesScreenF9AndF8PayTheOrder)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("fechamento sobre a tela de vendas");
    FrmVendaTerminal *aberta = vendaComUmaLinha();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    auto &fechamento = forms::Default<frmcaixaFechamento>();
    for (const bool mostrado : {true, false}) {
        const QString caso = mostrado ? "fechado pela tecla" : "fechado ao abrir";
        SCOPED_TRACE(caso.toStdString());
        if (!mostrado) {
            vende(venda, "790", "1");
            ASSERT_TRUE(rd::waitUntil([&] { return linhas(venda).size() == 1 && venda.txtProcura4->hasFocus(); }))
                << rd::screenshot(caso + " sem a linha").toStdString();
        }
        const QString chave = venda.txtIdComanda->Text();
        fechamento.Show();
        if (mostrado) {
            ASSERT_TRUE(rd::waitActive(&fechamento)) << rd::screenshot(caso + " nao abriu").toStdString();
            check.opened("fechamento de caixa", &fechamento, &venda);
            rd::key(&fechamento, "alt+F4");
            ASSERT_TRUE(rd::waitUntil([&] { return !fechamento.isVisible(); }))
                << rd::screenshot(caso + " nao fechou").toStdString();
        } else {
            fechamento.Unload();
        }
        ASSERT_TRUE(rd::waitActive(&venda)) << rd::screenshot(caso + ": a tela de vendas nao voltou").toStdString();
        rd::key(&venda, "F9");
        ASSERT_TRUE(rd::waitUntil([&] { return venda.pnlFechar->Visible(); }))
            << rd::screenshot(caso + " sem painel").toStdString();
        EXPECT_EQ(venda.txtcxMoedaRec[0]->Text(), "10,00");
        EXPECT_TRUE(rd::waitUntil([&] {
            return venda.isActiveWindow() && QApplication::focusWidget() &&
                   QApplication::focusWidget()->window() == &venda;
        })) << rd::screenshot(caso + " painel sem a frente").toStdString();
        rd::screenshot(caso + " painel");
        rd::key(&venda, "F8");
        EXPECT_TRUE(rd::waitUntil([&] { return daComanda("Status || ' ' || TotalPago", chave) == "F 10.00"; }))
            << rd::screenshot(caso + ": F8 nao pagou").toStdString();
        EXPECT_FALSE(fechamento.isVisible());
    }
    check.expectNone();
}

// A part payment typed at the panel past the line, with the service ticked:
// what it pays beyond the line is service, the order owes nothing as
// stored, and the other register's panel asks only the rest of the service.
TEST_F(DoisCaixasNaTela, APartPaymentPastTheLineWithTheServiceLeavesTheRestOfTheServiceToPay)
{
    const screens::QuietBoxes quiet;
    gConexao.Execute("Update Parametros Set Ativo = 'S' Where idCodigo In (9, 19)");
    gConexao.Execute("Update CliDono Set PorcGarcom = 10");
    RealDisplayCheck check("parte com servico");
    FrmVendaTerminal *aberta = vendaComUmaLinha();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    const QString chave = venda.txtIdComanda->Text();
    ASSERT_TRUE(painelPorF9(venda));
    rd::click(venda.cmdGarcom);
    ASSERT_TRUE(rd::waitUntil([&] { return venda.lblcxValorCobrado->Text() == "11,00"; }))
        << rd::screenshot("sem servico").toStdString();
    rd::click(venda.lblcxValorCobrado);
    ASSERT_TRUE(rd::waitUntil([&] { return venda.lblcxValorCobrado->hasFocus(); }))
        << rd::screenshot("sem foco no valor cobrado").toStdString();
    rd::key(venda.lblcxValorCobrado, "ctrl+a");
    rd::type(venda.lblcxValorCobrado, "10,50");
    rd::key(venda.lblcxValorCobrado, "Tab");
    pagaNoPainel(venda, "10,50");
    rd::key(&venda, "F8");
    ASSERT_TRUE(rd::waitUntil([&] { return daComanda("Status || ' ' || TotalPago", chave) == "P 10.50"; }))
        << rd::screenshot("parte nao paga").toStdString();
    EXPECT_EQ(daComanda("Total || ' ' || ValorGarcom", chave), "10.50 1.00");
    QString naOutra;
    caixa2(
        venda,
        [&](FrmVendaTerminal &o) {
            o.CmdReceber_Click();
            EXPECT_TRUE(rd::waitUntil([&] { return o.pnlFechar->Visible(); }))
                << rd::screenshot("caixa 2 sem painel").toStdString();
            naOutra = o.lblcxValorCobrado->Text();
            o.cmdVoltar_Click();
        },
        false, chave);
    EXPECT_EQ(naOutra, "0,50");
    check.expectNone();
}

// A shop without debt control: register 1 pays the order's 10,00 with
// "Manter Comanda Aberta" ticked, by its keys; register 2 sells another line
// on it, and its panel, at the display, asks that line alone, not the
// order's total again, the amount not the cashier's to change; F8 pays and
// closes it.
TEST_F(DoisCaixasNaTela, WithoutDebtControlAnOrderPaidAndKeptOpenIsAskedWhatItTookSince)
{
    const screens::QuietBoxes quiet;
    gConexao.Execute("Update Parametros Set Ativo = 'N' Where idCodigo = 19");
    RealDisplayCheck check("sem controle de debito");
    FrmVendaTerminal *aberta = vendaComUmaLinha();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    const QString chave = venda.txtIdComanda->Text();
    ASSERT_TRUE(painelPorF9(venda));
    EXPECT_EQ(venda.lblcxValorCobrado->Text(), "10,00");
    rd::click(venda.chkMaterComanda);
    ASSERT_TRUE(rd::waitUntil([&] { return venda.chkMaterComanda->Value() == 1; }))
        << rd::screenshot("manter nao marcado").toStdString();
    pagaNoPainel(venda, "10,00");
    rd::key(&venda, "F8");
    ASSERT_TRUE(rd::waitUntil([&] { return daComanda("Status || ' ' || TotalPago", chave) == "P 10.00"; }))
        << rd::screenshot("nao pago").toStdString();
    caixa2(
        venda,
        [&](FrmVendaTerminal &o) {
            vendeNoCaixa2(o);
            rd::key(&o, "F9");
            ASSERT_TRUE(rd::waitUntil([&] { return o.pnlFechar->Visible(); }))
                << rd::screenshot("caixa 2 sem painel").toStdString();
            EXPECT_EQ(o.lblcxValorCobrado->Text(), "10,00");
            EXPECT_FALSE(o.lblcxValorCobrado->Enabled());
            rd::screenshot("caixa 2 painel da segunda vez");
            pagaNoPainel(o, "10,00");
            rd::key(&o, "F8");
            EXPECT_TRUE(rd::waitUntil([&] { return daComanda("Status || ' ' || TotalPago", chave) == "F 20.00"; }))
                << rd::screenshot("caixa 2: F8 nao pagou").toStdString();
        },
        false, chave);
    check.expectNone();
}

// A half-and-half pizza as the cashier sells it at a pizzeria's register
// (the restaurant and half-and-half switches on): 999, Enter, the quantity,
// Enter opens the flavours in front, whole on the screen, with the focus on
// the flavour's code and "Meio" chosen; each flavour by its code, Enter,
// Enter. Nothing is stored before the first flavour; the pizza's line costs
// the average of its halves, and the frame closed names them in the grid.
TEST_F(DoisCaixasNaTela, AHalfAndHalfPizzaTypedAsTheCashierTypesItOpensItsFlavours)
{
    gConexao.Execute("Update Parametros Set Ativo = 'S' Where idCodigo In (1, 3)");
    for (const auto &[item, nome, barra, preco, meio] :
         {std::tuple{999, "PIZZA MEIO", "999", 0, "S"}, std::tuple{12, "MUSSARELA", "1201", 40, "N"}}) {
        gConexao.Execute(QString("Insert Into Produto (idProduto, Descricao) Values (%1, '%2')").arg(item).arg(nome));
        gConexao.Execute(QString("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, "
                                 "EstoqueAtual, idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio, Ativo) Values "
                                 "(%1, %1, '%2', %3, 1, 100, 1, 1, '1', 'N', '%4', 'S')")
                             .arg(item)
                             .arg(barra)
                             .arg(preco)
                             .arg(meio));
    }
    RealDisplayCheck check("pizza meio a meio");
    FrmVendaTerminal *aberta = vendasDoCaixa1();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    ASSERT_TRUE(venda.cmdGosto->isVisible());
    vende(venda, "999", "2");
    ASSERT_TRUE(rd::waitUntil([&] { return venda.fraDetalhe->isVisible() && venda.txtProcura8->hasFocus(); }))
        << rd::screenshot("pizza sem sabores").toStdString();
    check.cameBack("FrmVendaTerminal com os sabores", &venda, venda.txtProcura8);
    // The flavours' frame whole inside the screen's window, and the window on the screen.
    const QRect quadro(venda.fraDetalhe->mapTo(&venda, QPoint(0, 0)), venda.fraDetalhe->size());
    EXPECT_TRUE(venda.rect().contains(quadro)) << rd::screenshot("sabores fora da tela").toStdString();
    EXPECT_TRUE(rd::screenRect().contains(rd::frameOnScreen(&venda)));
    EXPECT_FALSE(venda.txtProcura8->visibleRegion().isEmpty());
    EXPECT_EQ(venda.cboPreparo->Text(), "Meio");
    EXPECT_EQ(itens(), "");
    rd::screenshot("pizza com os sabores abertos");

    for (const auto &[codigo, esperados] : {std::pair{"1101", "999 11"}, std::pair{"1201", "999 11 12"}}) {
        rd::type(venda.txtProcura8, codigo);
        rd::key(venda.txtProcura8, "Return");
        EXPECT_TRUE(rd::waitUntil([&] { return venda.cboPreparo->hasFocus(); }))
            << rd::screenshot(QString("sem preparo ") + codigo).toStdString();
        EXPECT_EQ(venda.cboPreparo->Text(), "Meio");
        rd::key(venda.cboPreparo, "Return");
        EXPECT_TRUE(rd::waitUntil([&] { return itens() == esperados && venda.txtProcura8->hasFocus(); }))
            << itens().toStdString() << " " << rd::screenshot(QString("sabor nao gravado ") + codigo).toStdString();
    }
    const QString chave = venda.txtIdComanda->Text();
    EXPECT_EQ(daComanda("Total", chave), "70");
    EXPECT_TRUE(rd::waitUntil([&] { return venda.lblTotal->Caption() == "70,00"; }));
    rd::screenshot("pizza com dois sabores");
    rd::click(venda.cmdGosto);
    EXPECT_TRUE(rd::waitUntil([&] {
        return !venda.fraDetalhe->isVisible() && linhas(venda) == QStringList{"PIZZA MEIO: CALABRESA e MUSSARELA"};
    })) << linhas(venda).join('|').toStdString() << " " << rd::screenshot("pizza sem nome").toStdString();
    check.cameBack("FrmVendaTerminal depois da pizza", &venda, venda.txtProcura4);
    rd::screenshot("pizza na grade");
    check.expectNone();
}

// Where products sell in sizes, the half-and-half item typed as the cashier
// types it (999, Enter, "2", Enter): the quantity box takes the focus with
// its 1 selected, so the pizza is two, not twelve.
TEST_F(DoisCaixasNaTela, WithSizesTheHalfAndHalfsQuantityTypedIsThePizzasQuantity)
{
    gConexao.Execute("Update Parametros Set Ativo = 'S' Where idCodigo In (1, 3)");
    gConexao.Execute("Update CliDono Set PRODUTO4PRECO = 'S'");
    gConexao.Execute("Insert Into Produto (idProduto, Descricao) Values (999, 'PIZZA MEIO')");
    gConexao.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, "
                     "EstoqueAtual, idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio, Ativo) Values "
                     "(999, 999, '999', 0, 0, 100, 1, 1, '1', 'N', 'S', 'S')");
    RealDisplayCheck check("pizza com tamanhos");
    FrmVendaTerminal *aberta = vendasDoCaixa1();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    rd::click(venda.txtProcura4);
    ASSERT_TRUE(rd::waitUntil([&] { return venda.txtProcura4->hasFocus(); }));
    rd::type("999");
    rd::key("Return");
    ASSERT_TRUE(rd::waitUntil([&] { return venda.txtQuantidade->hasFocus(); }))
        << rd::screenshot("pizza sem quantidade").toStdString();
    EXPECT_TRUE(rd::waitUntil([&] { return venda.txtQuantidade->SelText() == "1"; }))
        << venda.txtQuantidade->Text().toStdString() << " " << rd::screenshot("quantidade sem selecao").toStdString();
    rd::type("2");
    EXPECT_TRUE(rd::waitUntil([&] { return venda.txtQuantidade->Text() == "2"; }))
        << venda.txtQuantidade->Text().toStdString();
    rd::key("Return");
    ASSERT_TRUE(rd::waitUntil([&] { return venda.fraDetalhe->isVisible() && venda.txtProcura8->hasFocus(); }))
        << rd::screenshot("pizza sem sabores").toStdString();
    rd::type("1101");
    rd::key("Return");
    ASSERT_TRUE(rd::waitUntil([&] { return venda.cboPreparo->hasFocus(); }));
    rd::key("Return");
    EXPECT_TRUE(rd::waitUntil([&] { return itens() == "999 11"; })) << itens().toStdString();
    EXPECT_EQ(
        platform::data::Recordset(gConexao, "Select Quantidade From ComandaMovimentoDia Where idItemProduto = 999")
            .value(0)
            .toDouble(),
        2.0);
    check.expectNone();
}

namespace {

// The real size dialog, in its own modal run, where acao acts once it
// has the keyboard (the price behind it read then, when venda is given);
// the boxes' texts kept.
struct RespostasTamanhos : screens::QuietBoxes {
    QStringList textos;
    std::function<void(Frm4Preco *)> acao;
    int vistos = 0;
    QString atras;
    QWidget *venda = nullptr;
    int message(const forms::BoxRecord &box) override
    {
        textos << box.text;
        return QuietBoxes::message(box);
    }
    int modal(QDialog *form) override
    {
        auto *dialogo = dynamic_cast<Frm4Preco *>(form);
        if (!dialogo)
            return QuietBoxes::modal(form);
        QTimer::singleShot(0, form, [this, dialogo] {
            if (!rd::waitActive(dialogo)) {
                ADD_FAILURE() << rd::screenshot("tamanhos sem teclado").toStdString();
                dialogo->Unload();
                return;
            }
            ++vistos;
            if (venda)
                atras = static_cast<FrmVendaTerminal *>(venda)->lblValorVenda->Text();
            acao(dialogo);
            if (!rd::waitUntil([dialogo] { return !dialogo->isVisible(); })) {
                ADD_FAILURE() << rd::screenshot("tamanhos sem escolha").toStdString();
                dialogo->Unload();
            }
        });
        return forms::BoxResponder::modal(form);
    }
};

// The order's lines as stored: item x quantity @ price.
QString linhasDaVenda()
{
    QStringList l;
    platform::data::Recordset rs(gConexao, "Select idItemProduto, Quantidade, ValorUnitario From "
                                           "ComandaMovimentoDia Order By IdItemComanda");
    for (; !rs.EOF_(); rs.MoveNext())
        l << rs.value(0).text() + "x" + rs.value(1).text() + "@" + rs.value(2).text();
    return l.join(' ');
}

} // namespace

// The size dialog at the display, over an order with a line: its keys act
// in it alone. F2 chooses M, and its release, let go once the sales screen
// has the keyboard again, asks nothing there (F2 on the sales screen cancels
// the order); Enter chooses the size selected; a size clicked, a quantity and
// Enter sell the line. Behind the dialog the price is the size selected.
TEST_F(DoisCaixasNaTela, TheSizeDialogsKeysActInItAloneAndEachWayOfChoosingSells)
{
    gConexao.Execute("Update CliDono Set PRODUTO4PRECO = 'S'");
    gConexao.Execute("Update ProdutoEstoque Set TAMANHO_1 = 'P', PRECO_1 = 30, TAMANHO_2 = 'M', PRECO_2 = 35, "
                     "TAMANHO_3 = 'G', PRECO_3 = 40 Where idItemProduto = 11");
    RespostasTamanhos respostas;
    RealDisplayCheck check("tamanhos na tela");
    FrmVendaTerminal *aberta = vendasDoCaixa1();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    respostas.venda = &venda;
    const auto linhasGravadas = linhasDaVenda;
    // An item sold in no size goes without the dialog, at its own price.
    vende(venda, "790", "1");
    ASSERT_TRUE(rd::waitUntil([&] { return linhasGravadas() == "2x1@10" && venda.txtProcura4->hasFocus(); }))
        << linhasGravadas().toStdString() << " " << rd::screenshot("sem a primeira linha").toStdString();
    EXPECT_EQ(respostas.vistos, 0);
    const QString chave = venda.txtIdComanda->Text();
    // The code typed and its Enter; the dialog chosen in by acao, and the
    // sales screen back with the keyboard on the quantity, its 1 selected.
    const auto escolhe = [&](const QString &foto, const std::function<void(Frm4Preco *)> &acao) {
        const int antes = respostas.vistos;
        respostas.acao = acao;
        rd::type("1101");
        rd::key("Return");
        EXPECT_TRUE(rd::waitUntil([&] { return respostas.vistos == antes + 1; }))
            << rd::screenshot("sem dialogo " + foto).toStdString();
        EXPECT_EQ(respostas.atras, "30,00") << foto.toStdString();
        EXPECT_TRUE(rd::waitActive(&venda) && rd::waitUntil([&] {
                        return venda.txtQuantidade->hasFocus() && venda.txtQuantidade->SelText() == "1";
                    }))
            << rd::screenshot("sem quantidade " + foto).toStdString();
    };
    const auto vendeQuantidade = [&](const QString &quantidade, const QString &esperadas) {
        rd::type(quantidade);
        rd::key("Return");
        EXPECT_TRUE(rd::waitUntil([&] { return linhasGravadas() == esperadas && venda.txtProcura4->hasFocus(); }))
            << linhasGravadas().toStdString() << " " << rd::screenshot("linha " + quantidade).toStdString();
    };

    // F2 held down in the dialog, let go once the sales screen has the keyboard.
    escolhe("F2", [](Frm4Preco *) { rd::keyDown("F2"); });
    rd::keyUp("F2");
    vendeQuantidade("2", "2x1@10 11x2@35");
    EXPECT_FALSE(respostas.textos.join('|').contains("cancelar")) << respostas.textos.join('|').toStdString();
    EXPECT_EQ(daComanda("Cancelado", chave), "N");

    escolhe("Enter", [](Frm4Preco *) { rd::key("Return"); });
    vendeQuantidade("3", "2x1@10 11x2@35 11x3@30");

    escolhe("clique", [](Frm4Preco *f) { rd::click(f->opt3); });
    vendeQuantidade("4", "2x1@10 11x2@35 11x3@30 11x4@40");
    EXPECT_EQ(respostas.textos, QStringList());
    check.expectNone();
}

// The card path at register 2 as its cashier goes: "Vendas" in the card
// mode, card 5 and Enter, F9 on the screen with no
// line, F6. One orders list is left, the main window's own (no top-level
// window carries the sales screen's title once the screen is closed), in front.
namespace {

// The real card box, as the cashier sees it, answered from inside its own
// modal run: the card typed and Enter; every other box answered quietly.
struct CartaoDigitado : screens::QuietBoxes {
    explicit CartaoDigitado(QString numero) : cartao(std::move(numero)) {}
    QString cartao;
    bool visto = false;
    int modal(QDialog *form) override
    {
        if (!dynamic_cast<FrmNumeroComanda *>(form))
            return QuietBoxes::modal(form);
        QTimer::singleShot(0, form, [this, form] {
            visto = rd::waitActive(form);
            rd::screenshot("caixa do cartao " + cartao);
            rd::type(form, cartao);
            rd::key(form, "Return");
        });
        return forms::BoxResponder::modal(form);
    }
};

} // namespace

TEST_F(DoisCaixasNaTela, TheCardPathLeavesTheOneOrdersListInFront)
{
    RealDisplayCheck check("lista de pedidos pelo cartao");
    CartaoDigitado respostas("5");
    gConexao.Execute("Update Clidono2 Set CravarModoVenda = 'C'");
    gCaixa = 2;
    FrmMDI &mdi = principalAtiva();
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa").toStdString();
    auto &lista = forms::Default<FrmVendaConsulta>();
    auto &venda = forms::Default<FrmVendaTerminal>();
    auto &cartao = forms::Default<FrmNumeroComanda>();
    const auto listas = [] {
        int n = 0;
        for (QWidget *w : QApplication::allWidgets())
            n += dynamic_cast<FrmVendaConsulta *>(w) && w->isVisible();
        return n;
    };
    // The shown top-level windows that carry the sales screen's title, but the
    // screen: a second list standing apart would be one.
    const QString titulo = FrmVendaTerminal::kLegendaNovaVenda;
    const auto comOTituloDaTela = [&] {
        QStringList outras;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &venda && w->windowTitle() == titulo)
                outras << w->metaObject()->className();
        return outras.join(',');
    };

    rd::click(mdi.cmdVendas);
    // The card box's run, and its own waits for the keys, go on inside this
    // wait: its bound is theirs together.
    ASSERT_TRUE(rd::waitUntil([&] { return respostas.visto && !cartao.isVisible(); }, 3 * 15000) &&
                rd::waitActive(&venda))
        << rd::screenshot("tela do cartao").toStdString();
    rd::screenshot("cartao 5");
    // F9 with no line, then F6: the screen closes once both keys were taken.
    rd::key(&venda, "F9");
    rd::key("F6");
    ASSERT_TRUE(rd::waitUntil([&] { return !venda.isVisible(); })) << rd::screenshot("tela aberta").toStdString();
    EXPECT_EQ(listas(), 1);
    EXPECT_EQ(comOTituloDaTela(), "");
    EXPECT_FALSE(lista.isWindow());
    QWidget *frente = lista.isWindow() ? static_cast<QWidget *>(&lista) : static_cast<QWidget *>(&mdi);
    if (!rd::waitUntil([&] {
            return lista.isVisible() && rd::topWindow() == frente && (lista.isWindow() || mdi.ActiveForm() == &lista);
        }))
        check.fault("lista de pedidos depois do cartao", "not in front");
    rd::screenshot("lista de pedidos depois do cartao");
    check.expectNone();
}

namespace {

// The sales grid's rows in sight, as the cashier reads them: the first row
// whose line shows whole at the grid's top, and the grid rows holding a
// line that show whole ("1..3 of 3 from 1").
QString linhasVistas(FrmVendaTerminal &v)
{
    auto *grade = static_cast<QTableWidget *>(v.GridVenda.get());
    const QRect vista = grade->viewport()->rect();
    int coluna = 0;
    while (coluna < grade->columnCount() && grade->isColumnHidden(coluna))
        ++coluna;
    int linhas = 0, primeira = 0, ultima = 0;
    for (int r = 0; r < grade->rowCount(); ++r) {
        const QTableWidgetItem *i = grade->item(r, 3);
        if (!i || i->text().trimmed().isEmpty())
            continue;
        ++linhas;
        if (vista.contains(grade->visualRect(grade->model()->index(r, coluna)))) {
            if (!primeira)
                primeira = r + 1;
            ultima = r + 1;
        }
    }
    return QString("%1..%2 of %3 from %4").arg(primeira).arg(ultima).arg(linhas).arg(v.GridVenda->TopRow());
}

} // namespace

// An order's lines in the sales grid as a cashier reads them, at the real
// display: three lines typed, all in sight from line 1; the order opened
// from the orders list, the same; a line deleted, the two left from line 1;
// twenty lines, the last in sight.
TEST_F(DoisCaixasNaTela, TheSalesGridShowsTheOrdersLinesFromLineOne)
{
    const screens::QuietBoxes quiet;
    // A restaurant's screen: tables, halves, the service and the debt shown.
    gConexao.Execute("Update Parametros Set Ativo = 'S' Where idCodigo In (1, 3, 9, 19)");
    gConexao.Execute("Update CliDono Set PorcGarcom = 10");
    FrmMDI &mdi = principalAtiva();
    FrmVendaTerminal *aberta = vendasDoCaixa1();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    for (int n = 1; n <= 3; ++n) {
        vende(venda, n == 2 ? "1101" : "790", "1");
        ASSERT_TRUE(rd::waitUntil([&] { return linhas(venda).size() == n && venda.txtProcura4->hasFocus(); }))
            << rd::screenshot("linha nao vendida").toStdString();
    }
    const QString chave = venda.txtIdComanda->Text().trimmed();
    EXPECT_EQ(linhasVistas(venda), "1..3 of 3 from 1") << rd::screenshot("tres linhas digitadas").toStdString();

    // Opened from the orders list on a new sale's screen.
    auto &lista = forms::Default<FrmVendaConsulta>();
    rd::click(mdi.cmdVendas);
    ASSERT_TRUE(rd::waitUntil([&] { return lista.isVisible() && rd::inFront(&lista, &venda); }))
        << rd::screenshot("lista nao veio").toStdString();
    ASSERT_TRUE(pedidoDaLista(lista, chave));
    ASSERT_TRUE(rd::waitUntil([&] { return linhas(venda).size() == 3 && rd::inFront(&venda, &lista); }))
        << rd::screenshot("pedido nao carregado").toStdString();
    venda.window()->repaint();
    EXPECT_EQ(linhasVistas(venda), "1..3 of 3 from 1") << rd::screenshot("tres linhas da lista").toStdString();

    // As many lines as the grid shows whole, then twenty: stored by the other
    // register, the order loaded again from the list each time.
    auto *grade = static_cast<QTableWidget *>(venda.GridVenda.get());
    const int inteiras = grade->viewport()->height() / grade->verticalHeader()->defaultSectionSize();
    ASSERT_GT(inteiras, 3);
    ASSERT_LT(inteiras, 20);
    int guardadas = 3;
    const struct {
        int linhas;
        QString vistas;
    } casos[] = {
        {inteiras, QString("1..%1 of %1 from 1").arg(inteiras)},
        {20, "..20 of 20"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linhas);
        for (; guardadas < c.linhas; ++guardadas)
            gConexao.Execute("Insert Into ComandaMovimentoDia (idComanda, idSequencia, idItemProduto, Quantidade, "
                             "ValorUnitario, SubTotal, Normal, Meia, Extorno) Values (" +
                             chave + ", " + QString::number(guardadas + 1) + ", 2, 1, 10, 10, 'N', 'N', 'N')");
        rd::click(mdi.cmdVendas);
        ASSERT_TRUE(rd::waitUntil([&] { return lista.isVisible() && rd::inFront(&lista, &venda); }))
            << rd::screenshot("lista nao veio").toStdString();
        ASSERT_TRUE(pedidoDaLista(lista, chave));
        ASSERT_TRUE(rd::waitUntil([&] { return linhas(venda).size() == c.linhas && rd::inFront(&venda, &lista); }))
            << rd::screenshot("linhas nao carregadas").toStdString();
        venda.window()->repaint();
        const QString vistas = linhasVistas(venda);
        EXPECT_TRUE(vistas.contains(c.vistas))
            << vistas.toStdString() << " " << rd::screenshot(QString("%1 linhas").arg(c.linhas)).toStdString();
    }
}

// Register started, the quick start's "Comanda ou Código de Barra", card 10
// and Enter typed in the card box: the sales screen in front holds the focus
// in its product box, as a fresh load puts it, and a code, Enter, a quantity
// and Enter typed next sell the item.
TEST_F(DoisCaixasNaTela, AfterTheQuickStartsCardBoxTheProductBoxTakesTheKeys)
{
    RealDisplayCheck check("cartao pelo inicio rapido");
    CartaoDigitado respostas("10");
    // Cards for the quick start's button, no mode locked: the quick start shows.
    gConexao.Execute("Update Clidono2 Set CravarModoVenda = Null, ComandaDelivery = 'S'");
    FrmMDI &mdi = principalAtiva();
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa").toStdString();
    auto &inicio = forms::Default<FrmLogoQEL>();
    auto &venda = forms::Default<FrmVendaTerminal>();
    auto &cartao = forms::Default<FrmNumeroComanda>();
    ASSERT_TRUE(inicio.isVisible());
    rd::click(inicio.cmdComandaCodBarra);
    ASSERT_TRUE(rd::waitUntil([&] { return respostas.visto && !cartao.isVisible(); }, 3 * 15000) &&
                rd::waitActive(&venda))
        << rd::screenshot("tela do cartao 10").toStdString();
    venda.txtCodigo1->setText("1");
    vendeNaFrente(venda, "depois do cartao");
    check.expectNone();
}

// The quick start's "Abrir Mesa": the tables map over the sales screen, a
// free table clicked; the screen holds the focus in its product box, and a
// code, Enter, a quantity and Enter typed next sell the item on the table.
TEST_F(DoisCaixasNaTela, AfterTheTablesMapTheProductBoxTakesTheKeys)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("mesa pelo inicio rapido");
    gConexao.Execute("Update Parametros Set Ativo = 'S' Where idCodigo = 1");
    for (int mesa = 1; mesa <= 4; ++mesa)
        gConexao.Execute(QString("Insert Into Mesa (idMesa, Localizacao) Values (%1, 'SALAO')").arg(mesa));
    FrmMDI &mdi = principalAtiva();
    ASSERT_TRUE(rd::waitActive(&mdi)) << rd::screenshot("principal inativa").toStdString();
    auto &inicio = forms::Default<FrmLogoQEL>();
    auto &venda = forms::Default<FrmVendaTerminal>();
    auto &mapa = forms::Default<frmMesa>();
    ASSERT_TRUE(inicio.isVisible());
    rd::click(inicio.cmdMesa);
    ASSERT_TRUE(rd::waitUntil([&] {
        return mapa.isVisible() && mapa.Mesas() == 4 && mapa.cmdMesa[3]->isVisible() &&
               mapa.window()->windowHandle() && mapa.window()->windowHandle()->isExposed();
    })) << rd::screenshot("mapa nao abriu").toStdString();
    rd::click(mapa.cmdMesa[3]);
    ASSERT_TRUE(rd::waitUntil([&] { return !mapa.isVisible() && venda.lblMesa->Caption() == "3"; }))
        << rd::screenshot("mesa nao escolhida").toStdString();
    venda.txtCodigo1->setText("1");
    vendeNaFrente(venda, "depois da mesa");
    EXPECT_EQ(daComanda("idMesa", venda.txtIdComanda->Text().trimmed()), "3");
    check.expectNone();
}

// The daily closing at the display: the day of the next period is the
// server's, shown in a box that takes no keys, the keys going to the hour; an
// hour before the closing's own is refused in a box of its own before
// anything is asked; the confirmation names the day and hour typed, and the
// register's period opens at exactly those.
TEST_F(BorvanteNaTela, TheClosingOpensTheNextPeriodItConfirmsAtTheDisplay)
{
    gConexao.Execute("Update CliDono Set QuantCaixa = 1");
    const QDate dia =
        platform::data::Recordset(gConexao, "Select Current_Date From rdb$database").value(0).toDateTime().date();
    // This computer's clock at 06:00 of the server's day.
    platform::os::useSimulatedServices().current = QDateTime(dia, QTime(6, 0));
    const auto periodo = [] {
        return platform::data::Recordset(gConexao, "Select DataAtual || '|' || DataAbertura From Geral Where Caixa = 1")
            .value(0)
            .text();
    };
    // The open period began at the start of the server's day.
    gConexao.Execute("Update Geral Set DataAbertura = Current_Date, DataAtual = Current_Date Where Caixa = 1");
    const QString antes = periodo();
    RealDisplayCheck check("fechamento do dia");
    FrmMDI &mdi = principalAtiva();
    rd::click(mdi.cmdFechar);
    auto &f = forms::Default<frmcaixaFechamento>();
    check.opened("frmcaixaFechamento", &f, &mdi);
    const auto naHora = [&f] { return QApplication::focusWidget() == f.mskHoras.get(); };
    ASSERT_TRUE(rd::waitUntil(naHora)) << rd::screenshot("fechamento sem a hora").toStdString();
    EXPECT_FALSE(f.txtFechamento->isEnabled());
    EXPECT_EQ(f.txtFechamento->Text(), dia.toString("dd/MM/yyyy"));
    EXPECT_EQ(f.mskHoras->Text(), "06:00");
    // A click on the day leaves the keys with the hour.
    rd::click(f.txtFechamento);
    rd::key("BackSpace");
    ASSERT_TRUE(rd::waitUntil([&f] { return f.mskHoras->Text() != "06:00"; }))
        << rd::screenshot("fechamento: a data tomou as teclas").toStdString();
    EXPECT_EQ(f.txtFechamento->Text(), dia.toString("dd/MM/yyyy"));
    rd::click(f.chkPapel);
    ASSERT_TRUE(rd::waitUntil([&f] { return f.chkPapel->Value() == 1; }));
    // The hour typed over the box's, as the cashier types it.
    const auto digitaHora = [&](const QString &hora) {
        rd::click(f.mskHoras);
        if (!rd::waitUntil(naHora))
            return false;
        rd::key("ctrl+a");
        rd::type(QString(hora).remove(':'));
        return rd::waitUntil([&f, hora] { return f.mskHoras->Text() == hora; });
    };
    static const char *const semana[] = {"Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira",
                                         "Sexta-Feira",   "Sábado",      "Domingo"};
    const QString hoje = dia.toString("dd/MM/yyyy");
    const struct {
        QString hora, caixa;
        bool fecha;
    } casos[] = {
        {"05:00",
         "Horas do próximo fechamento antes da hora atual: " + hoje +
             " 06:00\nDigite em Próximo Fechamento a hora 06:00 ou uma hora depois dela.",
         false},
        {"23:30",
         "Confirme o Próximo Fechamento : " + hoje + " 23:30 " + QString::fromUtf8(semana[dia.dayOfWeek() - 1]), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.hora.toStdString());
        ASSERT_TRUE(digitaHora(c.hora)) << rd::screenshot("fechamento: a hora " + c.hora).toStdString();
        CaixasNaTela caixas(check, f, "fechamento " + c.hora);
        rd::click(f.cmdSalvar);
        EXPECT_EQ(caixas.depois(1), QStringList{c.caixa});
        EXPECT_EQ(periodo(),
                  c.fecha ? dia.toString("yyyy-MM-dd") + "|" + dia.toString("yyyy-MM-dd") + " 23:30:00.0000" : antes);
    }
    EXPECT_TRUE(rd::waitUntil([&] { return f.lblDataAbertura->Caption() == hoje + " 23:30:00"; }))
        << rd::screenshot("fechamento depois").toStdString();
    check.cameBack("frmcaixaFechamento depois do fechamento", &f, nullptr);
    check.expectNone();
}

// The closing opened at 09:45 proposes 09:45; "Fechar Caixa" clicked at
// 09:46 asks to confirm that hour, and Enter opens the period at it.
TEST_F(BorvanteNaTela, TheProposedHourClosesWhenConfirmedAMinuteLater)
{
    gConexao.Execute("Update CliDono Set QuantCaixa = 1");
    const QDate dia =
        platform::data::Recordset(gConexao, "Select Current_Date From rdb$database").value(0).toDateTime().date();
    auto &relogio = platform::os::useSimulatedServices();
    relogio.current = QDateTime(dia, QTime(9, 45, 20));
    gConexao.Execute("Update Geral Set DataAbertura = Current_Date, DataAtual = Current_Date Where Caixa = 1");
    RealDisplayCheck check("fechamento na hora proposta");
    FrmMDI &mdi = principalAtiva();
    rd::click(mdi.cmdFechar);
    auto &f = forms::Default<frmcaixaFechamento>();
    check.opened("frmcaixaFechamento", &f, &mdi);
    ASSERT_TRUE(rd::waitUntil([&f] { return f.mskHoras->Text() == "09:45"; }))
        << rd::screenshot("fechamento sem a hora proposta").toStdString();
    rd::click(f.chkPapel);
    ASSERT_TRUE(rd::waitUntil([&f] { return f.chkPapel->Value() == 1; }));
    relogio.current = QDateTime(dia, QTime(9, 46, 5));
    static const char *const semana[] = {"Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira",
                                         "Sexta-Feira",   "Sábado",      "Domingo"};
    CaixasNaTela caixas(check, f, "fechamento 09:46");
    rd::click(f.cmdSalvar);
    EXPECT_EQ(caixas.depois(1), QStringList{"Confirme o Próximo Fechamento : " + dia.toString("dd/MM/yyyy") +
                                             " 09:45 " + QString::fromUtf8(semana[dia.dayOfWeek() - 1])});
    EXPECT_TRUE(rd::waitUntil([&] {
        return platform::data::Recordset(gConexao, "Select '' || DataAbertura From Geral Where Caixa = 1")
                   .value(0)
                   .text() ==
               dia.toString("yyyy-MM-dd") + " 09:45:00.0000";
    })) << rd::screenshot("fechamento 09:46 depois").toStdString();
    check.expectNone();
}

// The close confirmed by F8 typed or by a click on its button while the
// register's server is killed (at the close's first statement, the lock's
// read, and at its settlement's insert) and started again behind the notice:
// the boxes, answered by Enter, tell once that the payment was not stored
// and what the order owes; nothing closes it afterwards by itself, and the
// panel is down.
TEST_F(DoisCaixasNaTela, ACloseCutByTheServerKilledIsToldAsStoredAndNotTakenUpAgain)
{
    gConexao.Execute("Update Parametros Set Ativo = 'S' Where idCodigo In (9, 19)");
    gConexao.Execute("Update CliDono Set PorcGarcom = 10");
    RealDisplayCheck check("queda no fechamento");
    FrmVendaTerminal *aberta = vendasDoCaixa1();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    // The database on a server of its own, for it to be killed.
    gConexao.Close();
    database::testing::PrivateServer servidor(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(servidor.start(saida)) << saida.toStdString();
    gConexao.Open(database::connectionTextFor(servidor.location(path)));
    for (const auto &[onde, clique] :
         {std::pair{"Select Coalesce(Bloqueada", false}, std::pair{"Insert Into BaixaReceber", false},
          std::pair{"Select Coalesce(Bloqueada", true}, std::pair{"Insert Into BaixaReceber", true}}) {
        SCOPED_TRACE(std::string(onde) + (clique ? ", clicked" : ", F8"));
        vende(venda, "790", "1");
        ASSERT_TRUE(rd::waitUntil([&] {
            return !venda.txtIdComanda->Text().isEmpty() && venda.txtProcura4->hasFocus();
        })) << rd::screenshot("queda: sem linha").toStdString();
        const QString chave = venda.txtIdComanda->Text();
        ASSERT_TRUE(painelPorF9(venda));
        rd::click(venda.cmdGarcom);
        ASSERT_TRUE(rd::waitUntil([&] { return venda.lblcxValorCobrado->Text() == "11,00"; }))
            << rd::screenshot("queda: sem servico").toStdString();
        pagaNoPainel(venda, "11,00");
        bool morto = false;
        bool voltou = false;
        gConexao.setStatementFaultHook([&](const QString &sql) {
            if (!morto && sql.contains(QString(onde))) {
                morto = true;
                servidor.kill();
            }
        });
        // Started again once the notice is up, as someone at the server does.
        QTimer volta;
        QObject::connect(&volta, &QTimer::timeout, [&] {
            if (morto && !voltou && forms::noticeShowing()) {
                voltou = true;
                QString s;
                EXPECT_TRUE(servidor.start(s)) << s.toStdString();
            }
        });
        volta.start(20);
        QStringList textos;
        {
            CaixasNaTela caixas(check, venda, "queda no fechamento");
            if (clique)
                rd::click(venda.cmdImprimir);
            else
                rd::key("F8");
            textos = caixas.depois(1);
        }
        volta.stop();
        gConexao.setStatementFaultHook({});
        EXPECT_TRUE(morto && voltou);
        EXPECT_EQ(textos, QStringList{"A conexão com o banco de dados caiu e foi restabelecida. O recebimento não foi "
                                      "gravado: a Comanda " +
                                      venda.txtComandaDia->Caption() + " está aberta, devendo R$ 11,00."});
        // Nothing closes it afterwards, and no confirm is left to press.
        rd::waitUntil([] { return false; }, 1500);
        EXPECT_EQ(daComanda("Status || ' ' || Coalesce(TotalPago, 0)", chave), "P 0.00");
        EXPECT_EQ(venda.txtIdComanda->Text(), chave);
        EXPECT_FALSE(venda.pnlFechar->Visible());
        rd::screenshot("queda no fechamento, a tela depois");
        // The cashier closes it again: once.
        ASSERT_TRUE(painelPorF9(venda));
        pagaNoPainel(venda, venda.lblcxValorCobrado->Text());
        rd::key("F8");
        EXPECT_TRUE(rd::waitUntil([&] { return daComanda("Status || ' ' || TotalPago", chave) == "F 11.00"; }))
            << rd::screenshot("queda: nao fechou de novo").toStdString();
        EXPECT_EQ(
            database::testing::queryText(gConexao, "Select Count(*) From BaixaReceber Where idComanda = " + chave),
            "1");
    }
    check.expectNone();
    forms::destroyDefaultInstances();
    gConexao.Close();
}

// Register 1 picks MARIA by her telephone on its order; register 2 opens the
// order from the orders list; register 1 cancels it with F2. Register 2, not
// told, types another's telephone: its first key is refused in a box in front
// of it, and the screen comes back with the order as stored, cancelled, its
// customer in every customer box. The cashier types the telephone again and
// its Enter: the search shows the order's customer, nothing is written, and
// no key reached the product box or sold a line.
TEST_F(DoisCaixasNaTela, ATelephoneTypedOnAnOrderCancelledAtTheOtherRegisterShowsItsCustomerAsStored)
{
    const screens::QuietBoxes quiet;
    RealDisplayCheck check("telefone na comanda cancelada");
    gConexao.Execute("Update Parametros Set Ativo = 'S' Where idCodigo = 1");
    if (platform::data::Recordset(gConexao, "Select Count(*) From CliDono2").value(0).text() == "0")
        gConexao.Execute("Insert Into CliDono2 (FechandoCaixa) Values ('N')");
    gConexao.Execute("Update CliDono2 Set ComandaDelivery = 'S'");
    // Registered before the database checked the customers' fees.
    gConexao.Execute("Alter Trigger DOMINIO_CLIENTE Inactive");
    gConexao.Execute(
        "Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (9, 'MARIA', '4444', -5, 'S')");
    gConexao.Execute("Alter Trigger DOMINIO_CLIENTE Active");
    gConexao.Execute(
        "Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (8, 'JOAO', '3333', 4, 'S')");
    FrmMDI &mdi = principalAtiva();
    const auto pedido = [](const QString &chave) {
        return daComanda("Coalesce(IdCliente, '-') || ':' || Coalesce(VALORFRETE, 0) || ':' || Cancelado", chave);
    };

    // Register 1: a delivery sold, MARIA picked by her telephone.
    FrmVendaTerminal um;
    balcao::prepara(um);
    um.setTipo("N");
    um.Delivery21 = "S";
    um.Show();
    ASSERT_TRUE(rd::waitActive(&um)) << rd::screenshot("caixa 1").toStdString();
    um.txtCodigo1->setText("1");
    vende(um, "790", "1");
    ASSERT_TRUE(rd::waitUntil([&] { return itens() == "2" && um.txtProcura4->hasFocus(); }))
        << rd::screenshot("caixa 1 sem a linha").toStdString();
    const QString chave = um.txtIdComanda->Text().trimmed();
    rd::click(um.txtProcura7);
    rd::type(um.txtProcura7, "4444");
    rd::key(um.txtProcura7, "Return");
    ASSERT_TRUE(rd::waitUntil([&] { return pedido(chave) == "9:0.00:N"; }))
        << pedido(chave).toStdString() << " " << rd::screenshot("caixa 1 sem cliente").toStdString();
    // Register 1's screen stands at its own computer: it leaves this display
    // while register 2 works at it.
    um.hide();

    // Register 2: the order double-clicked in the orders list, the sales
    // screen minimised to reach it.
    gCaixa = 2;
    rd::bringToFront(&mdi);
    FrmVendaTerminal *aberta = abreVendas(mdi);
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &dois = *aberta;
    auto &lista = forms::Default<FrmVendaConsulta>();
    rd::minimize(&dois);
    ASSERT_TRUE(rd::waitUntil([&] { return dois.isMinimized() && lista.isVisible(); }))
        << rd::screenshot("caixa 2 sem a lista").toStdString();
    ASSERT_TRUE(pedidoDaLista(lista, chave));
    ASSERT_TRUE(rd::waitUntil([&] { return !dois.isMinimized() && dois.txtIdComanda->Text().trimmed() == chave; }))
        << rd::screenshot("caixa 2 sem o pedido").toStdString();
    // The list closed, and the screen taken as the cashier takes it, by its title.
    lista.Unload();
    rd::bringToFront(&dois);
    ASSERT_TRUE(rd::waitActive(&dois)) << rd::screenshot("caixa 2 atras da lista").toStdString();
    dois.txtCodigo1->setText("1");
    ASSERT_EQ(dois.txtCodigo2->Text(), "9");
    const QString numero = dois.txtComandaDia->Caption();

    // Register 1 cancels it with F2, "Sim".
    gCaixa = 1;
    um.Show();
    rd::bringToFront(&um);
    ASSERT_TRUE(rd::waitActive(&um)) << rd::screenshot("caixa 1 de volta").toStdString();
    {
        CaixasNaTela caixas(check, um, "F2");
        rd::key(&um, "F2");
        EXPECT_EQ(caixas.depois(1).value(0), "Tem certeza que deseja cancelar esta Venda");
    }
    ASSERT_TRUE(rd::waitUntil([&] { return pedido(chave) == "9:0.00:S"; })) << pedido(chave).toStdString();
    um.Unload();

    // The telephone box clicked ("Cliente" first when it is hidden), taking the keys.
    const auto noTelefone = [&] {
        if (!dois.txtProcura7->Visible())
            rd::click(dois.cmdCliente);
        rd::click(dois.txtProcura7);
        return rd::waitForKeys(dois.txtProcura7);
    };

    // Register 2, not told: JOAO's telephone typed in the telephone box.
    gCaixa = 2;
    rd::bringToFront(&dois);
    ASSERT_TRUE(rd::waitActive(&dois)) << rd::screenshot("caixa 2 de volta").toStdString();
    ASSERT_TRUE(noTelefone()) << rd::screenshot("telefone sem foco").toStdString();
    {
        CaixasNaTela caixas(check, dois, "telefone recusado");
        rd::type(dois.txtProcura7, "3333");
        const QStringList ditas = caixas.depois(1);
        EXPECT_EQ(ditas, QStringList{"A Comanda " + numero +
                                     " foi cancelada em outro terminal. Nada foi gravado: a tela mostra a Comanda "
                                     "como está gravada; confira-a e faça a operação novamente."});
    }
    // The screen back in front, its focus where a load of the order puts it
    // on a delivery register with its telephone frame up: the telephone box,
    // showing the telephone as stored, which the keys typed behind the box
    // did not reach.
    check.cameBack("telefone recusado", &dois, dois.txtProcura7);
    const auto comoGravada = [&](const QString &quando) {
        SCOPED_TRACE(quando.toStdString());
        EXPECT_EQ(pedido(chave), "9:0.00:S");
        EXPECT_EQ(itens(), "2");
        EXPECT_EQ(dois.txtIdComanda->Text().trimmed(), chave);
        EXPECT_EQ(dois.txtCancelado->Text(), "S");
        EXPECT_EQ(dois.txtCodigo2->Text(), "9");
        EXPECT_EQ(dois.txtNome2->Text(), "MARIA");
        EXPECT_EQ(dois.txtCodigo7->Text(), "4444");
        EXPECT_EQ(dois.txtProcura7->Text(), "4444");
        EXPECT_EQ(dois.txtProcura2->Text(), "MARIA");
        EXPECT_EQ(dois.lblCliente->Caption(), "MARIA");
        EXPECT_EQ(dinheiro::moeda(dinheiro::valor(dois.txtTaxaEntrega->Text())), "0,00");
        EXPECT_EQ(dois.txtProcura4->Text(), "");
        EXPECT_EQ(dois.txtCodigo4->Text(), "");
        EXPECT_EQ(linhas(dois), QStringList{"PO DE CAFE -  Extornado"});
    };
    comoGravada("depois da recusa");
    dois.window()->repaint();
    rd::screenshot("telefone recusado, a tela depois");

    // The screen knows now: the telephone typed again, and its Enter.
    ASSERT_TRUE(noTelefone()) << rd::screenshot("telefone sem foco").toStdString();
    {
        CaixasNaTela caixas(check, dois, "telefone de novo");
        rd::key(dois.txtProcura7, "End BackSpace BackSpace BackSpace BackSpace");
        rd::type(dois.txtProcura7, "3333");
        // The box shows what was typed, MARIA still the customer.
        EXPECT_TRUE(rd::waitUntil([&] { return dois.txtProcura7->Text() == "3333"; }))
            << dois.txtProcura7->Text().toStdString() << " " << rd::screenshot("telefone digitado").toStdString();
        EXPECT_EQ(dois.txtCodigo2->Text(), "9");
        rd::key(dois.txtProcura7, "Return");
        // The search shows the order's customer: her telephone in the box.
        EXPECT_TRUE(rd::waitUntil([&] { return dois.txtProcura7->Text() == "4444"; }))
            << dois.txtProcura7->Text().toStdString() << " " << rd::screenshot("telefone buscado").toStdString();
        EXPECT_EQ(caixas.depois(0), QStringList());
    }
    check.cameBack("telefone buscado", &dois, dois.txtProcura7);
    comoGravada("depois da busca");
    dois.window()->repaint();
    rd::screenshot("telefone buscado, a tela depois");
    check.expectNone();
}

namespace {

// The auto-repeat of a key held down at the display, as the program gets
// it: each repeated press reaching one of its windows, counted.
class Repeticoes : public QObject {
public:
    explicit Repeticoes(Qt::Key tecla) : m_tecla(tecla) { qApp->installEventFilter(this); }
    int vistas() const { return m_vistas; }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (alvo->isWindowType() && e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == m_tecla && k->isAutoRepeat())
                ++m_vistas;
        }
        return false;
    }

private:
    Qt::Key m_tecla;
    int m_vistas = 0;
};

} // namespace

// A key held down in the size dialog past the keyboard's repeat delay acts
// in the dialog alone: F2 held chooses M, and its repeats, which the display
// hands to the sales screen once the dialog has closed, ask nothing there
// (F2 there cancels the order); Enter held chooses P and its repeats sell
// nothing at the quantity's 1 before the quantity is typed. The key is let go
// once the program has seen its repeats reach the sales screen. The arrows
// move the dialog's selection and choose nothing: Down twice and Enter
// choose G.
TEST_F(DoisCaixasNaTela, AKeyHeldInTheSizeDialogRepeatsInItAloneAndItsArrowsChooseNothing)
{
    gConexao.Execute("Update CliDono Set PRODUTO4PRECO = 'S'");
    gConexao.Execute("Update ProdutoEstoque Set TAMANHO_1 = 'P', PRECO_1 = 30, TAMANHO_2 = 'M', PRECO_2 = 35, "
                     "TAMANHO_3 = 'G', PRECO_3 = 40 Where idItemProduto = 11");
    RespostasTamanhos respostas;
    RealDisplayCheck check("tecla segura nos tamanhos");
    FrmVendaTerminal *aberta = vendasDoCaixa1();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    vende(venda, "790", "1");
    ASSERT_TRUE(rd::waitUntil([&] { return itens() == "2" && venda.txtProcura4->hasFocus(); }))
        << rd::screenshot("sem a primeira linha").toStdString();
    const QString chave = venda.txtIdComanda->Text();
    const auto linhasGravadas = linhasDaVenda;
    // The code typed and its Enter; acao in the dialog; the sales screen back
    // with the keyboard on the quantity, its 1 selected.
    const auto escolhe = [&](const QString &foto, const std::function<void(Frm4Preco *)> &acao) {
        const int antes = respostas.vistos;
        respostas.acao = acao;
        rd::type("1101");
        rd::key("Return");
        EXPECT_TRUE(rd::waitUntil([&] { return respostas.vistos == antes + 1; }))
            << rd::screenshot("sem dialogo " + foto).toStdString();
        EXPECT_TRUE(rd::waitActive(&venda) && rd::waitUntil([&] {
                        return venda.txtQuantidade->hasFocus() && venda.txtQuantidade->SelText() == "1";
                    }))
            << rd::screenshot("sem quantidade " + foto).toStdString();
    };
    const auto vendeQuantidade = [&](const QString &quantidade, const QString &esperadas) {
        rd::type(quantidade);
        rd::key("Return");
        EXPECT_TRUE(rd::waitUntil([&] { return linhasGravadas() == esperadas && venda.txtProcura4->hasFocus(); }))
            << linhasGravadas().toStdString() << " " << rd::screenshot("linha " + quantidade).toStdString();
    };
    const struct {
        const char *tecla;
        Qt::Key qt;
        const char *quantidade;
        const char *linhas;
    } seguras[] = {{"F2", Qt::Key_F2, "2", "2x1@10 11x2@35"}, {"Return", Qt::Key_Return, "3", "2x1@10 11x2@35 11x3@30"}};
    for (const auto &s : seguras) {
        SCOPED_TRACE(s.tecla);
        const QString antes = linhasGravadas();
        Repeticoes repeticoes(s.qt);
        escolhe(s.tecla, [&s](Frm4Preco *) { rd::keyDown(s.tecla); });
        // Held on past the repeat delay: its repeats reach the sales screen.
        const int jaVistas = repeticoes.vistas();
        EXPECT_TRUE(rd::waitUntil([&] { return repeticoes.vistas() >= jaVistas + 3; }))
            << repeticoes.vistas() << " " << rd::screenshot(QString("sem repeticoes ") + s.tecla).toStdString();
        rd::keyUp(s.tecla);
        rd::screenshot(QString("segura ") + s.tecla);
        EXPECT_EQ(respostas.textos, QStringList());
        EXPECT_EQ(daComanda("Cancelado", chave), "N");
        EXPECT_EQ(linhasGravadas(), antes);
        EXPECT_TRUE(venda.txtQuantidade->hasFocus());
        EXPECT_EQ(venda.txtQuantidade->SelText(), "1");
        vendeQuantidade(s.quantidade, s.linhas);
    }

    // Down twice: G selected, the dialog still there; Enter chooses it.
    escolhe("setas", [](Frm4Preco *f) {
        rd::key(f, "Down");
        rd::key(f, "Down");
        EXPECT_TRUE(rd::waitUntil([f] { return f->opt3->Value(); })) << rd::screenshot("setas").toStdString();
        EXPECT_TRUE(f->isVisible());
        rd::key(f, "Return");
    });
    vendeQuantidade("4", "2x1@10 11x2@35 11x3@30 11x4@40");
    EXPECT_EQ(respostas.textos, QStringList());
    check.expectNone();
}

// With part payments, a discount refused in the payment panel ("-5", Tab,
// the box's Enter) leaves the focus in the amount charged; the cashier goes
// back to the discount box by a click or by Shift+Tab: the box shows the
// focus with the order's discount selected, and what is typed next goes into
// it, not into the DINHEIRO line. Tab out of the amount charged still goes on
// to the DINHEIRO line.
TEST_F(DoisCaixasNaTela, AfterARefusedDiscountTheKeyTypedGoesIntoTheBoxClicked)
{
    const screens::QuietBoxes quiet;
    gConexao.Execute("Update Parametros Set Ativo = 'S' Where idCodigo = 19");
    RealDisplayCheck check("desconto recusado");
    FrmVendaTerminal *aberta = vendaComUmaLinha();
    ASSERT_TRUE(aberta);
    FrmVendaTerminal &venda = *aberta;
    const QString chave = venda.txtIdComanda->Text();
    ASSERT_TRUE(painelPorF9(venda));
    const struct {
        const char *volta;
        const char *mostra;
        const char *digitado;
        const char *gravado;
    } voltas[] = {{"clique", "0,00", "3", "3.00"}, {"shift+Tab", "3,00", "4", "4.00"}};
    for (const auto &v : voltas) {
        SCOPED_TRACE(v.volta);
        // Entered at its left: the click back below, at its middle, is no
        // second half of a double click, however soon it comes.
        QWidget *desconto = venda.txtcxValorDesconto;
        rd::click(desconto, QPoint(desconto->width() / 6, desconto->height() / 2));
        ASSERT_TRUE(rd::waitUntil([&] { return desconto->hasFocus(); }))
            << rd::screenshot("sem foco no desconto").toStdString();
        rd::key(desconto, "ctrl+a");
        rd::key(desconto, "minus");
        rd::type(desconto, "5");
        ASSERT_TRUE(rd::waitUntil([&] { return venda.txtcxValorDesconto->Text() == "-5"; }))
            << venda.txtcxValorDesconto->Text().toStdString();
        {
            CaixasNaTela caixas(check, venda, "desconto recusado");
            rd::key(desconto, "Tab");
            const QStringList ditas = caixas.depois(1);
            ASSERT_EQ(ditas.size(), 1);
            EXPECT_TRUE(ditas[0].contains("Desconto")) << ditas[0].toStdString();
        }
        ASSERT_TRUE(rd::waitUntil([&] { return venda.lblcxValorCobrado->hasFocus(); }))
            << rd::screenshot("recusa fora do valor cobrado").toStdString();
        const QString dinheiro = venda.txtcxMoedaRec[0]->Text();
        if (QString(v.volta) == "clique")
            rd::click(desconto);
        else
            rd::key(venda.lblcxValorCobrado, v.volta);
        EXPECT_TRUE(rd::waitUntil([&] {
            return desconto->hasFocus() && venda.txtcxValorDesconto->Text() == v.mostra &&
                   venda.txtcxValorDesconto->SelText() == v.mostra;
        })) << rd::screenshot("desconto sem selecao").toStdString();
        // Typed to whatever holds the keys, as the cashier types.
        rd::type(v.digitado);
        EXPECT_TRUE(rd::waitUntil([&] { return venda.txtcxValorDesconto->Text() == v.digitado; }))
            << venda.txtcxValorDesconto->Text().toStdString() << " / " << venda.txtcxMoedaRec[0]->Text().toStdString()
            << " " << rd::screenshot("desconto digitado").toStdString();
        EXPECT_EQ(venda.txtcxMoedaRec[0]->Text(), dinheiro);
        rd::key(desconto, "Tab");
        EXPECT_TRUE(rd::waitUntil([&] { return daComanda("TotalDesconto || ''", chave) == v.gravado; }))
            << rd::screenshot("desconto nao gravado").toStdString();
    }
    ASSERT_TRUE(rd::waitUntil([&] { return venda.lblcxValorCobrado->hasFocus(); }))
        << rd::screenshot("desconto fora do valor cobrado").toStdString();
    rd::key(venda.lblcxValorCobrado, "Tab");
    EXPECT_TRUE(rd::waitUntil([&] { return venda.txtcxMoedaRec[0]->hasFocus(); }))
        << rd::screenshot("valor cobrado fora do dinheiro").toStdString();
    check.expectNone();
}
