// BORVANTE's windows at a real display (Xvfb at 1366x768 with openbox, started
// by screens/with_display.sh): opened from the main window's menus as a user
// opens them, each one whole, at its size, inside the main window's client
// area or on the screen; a maximised registry keeps its labels by their
// boxes. A failure leaves a picture of the screen in the build folder
// (real-display/<test>.png).
#include "screens/MainScreens.h"

#include "main/comanda/frmMesa.h"
#include "main/lookup/FormCadastroSimples.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/registries/FrmCadConvenio.h"
#include "main/registries/FrmCadVendedor.h"
#include "main/reports/FrmRelMovProdutoCons.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/forms/testing/RealDisplay.h"
#include "platform/vb/App.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace {

namespace forms = platform::forms;

constexpr int kEspera = 20000;   // ms: only a display that stopped answering waits this long

const QRect kTela(0, 0, screens::kScreenWidth, screens::kScreenHeight);

class NaTela : public screens::ProgramaBorvante {
protected:
    void SetUp() override
    {
        ProgramaBorvante::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run through screens/with_display.sh";
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), kTela);
    }
    // A picture of the screen as it is, named after the test and `quando`.
    static void fotografa(const QString &quando)
    {
        QString nome = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        if (!quando.isEmpty())
            nome += "-" + quando;
        platform::forms::realdisplay::screenshot(nome);
    }
    void TearDown() override
    {
        if (HasFailure())
            fotografa(QString());
        forms::setMdiMainForm(nullptr);
        ProgramaBorvante::TearDown();
    }

    // The main window, maximised by the window manager; the MDI children
    // opened afterwards show in it.
    FrmMDI &principal()
    {
        FrmMDI &mdi = screens::principalNaTela();
        EXPECT_TRUE(QTest::qWaitFor([&] { return mdi.windowHandle() && mdi.windowHandle()->isExposed() &&
                                                 platform::forms::realdisplay::frameOnScreen(&mdi).width() == kTela.width(); },
                                    kEspera));
        return mdi;
    }

    // Waits for the window of a form to be on the screen.
    static bool naTela(QWidget *w)
    {
        return QTest::qWaitFor([w] { return w->window()->windowHandle() && w->window()->windowHandle()->isExposed() && w->isVisible(); },
                               kEspera);
    }

    // "" when the MDI child shows whole in the client area (or the area
    // scrolls to all of it) at least at the size it opens at; else the fault.
    static QString inteira(FrmMDI &mdi, forms::Form &f, const QString &nome)
    {
        auto *janela = qobject_cast<QMdiSubWindow *>(f.parentWidget());
        if (!janela || !naTela(janela))
            return nome + ": not shown in the main window";
        QMdiArea *area = mdi.mdiArea();
        const QRect vista(QPoint(0, 0), area->viewport()->size());
        const QRect r = janela->geometry();
        const QSize quer = f.openingSize();
        QStringList faltas;
        if (f.width() < quer.width() || f.height() < quer.height())
            faltas << QString("%1x%2 instead of %3x%4").arg(f.width()).arg(f.height()).arg(quer.width()).arg(quer.height());
        if (f.height() < 60)
            faltas << QString("collapsed to %1 px high").arg(f.height());
        if (r.left() < 0 || r.top() < 0)
            faltas << QString("starts outside the area at %1,%2").arg(r.left()).arg(r.top());
        if (r.right() > vista.right() + area->horizontalScrollBar()->maximum() ||
            r.bottom() > vista.bottom() + area->verticalScrollBar()->maximum())
            faltas << QString("cut: %1x%2 at %3,%4 in an area of %5x%6 that does not scroll to it")
                          .arg(r.width()).arg(r.height()).arg(r.left()).arg(r.top()).arg(vista.width()).arg(vista.height());
        if (!kTela.contains(platform::forms::realdisplay::frameOnScreen(&mdi)))
            faltas << "the main window leaves the screen";
        if (faltas.isEmpty())
            return QString();
        fotografa(nome);
        return nome + ": " + faltas.join(", ");
    }
};

// The lookups and report windows of the main window's menus.
TEST_F(NaTela, TheMenusWindowsOpenWholeAtTheirSizeInTheMainWindow)
{
    const screens::QuietBoxes quieto;
    FrmMDI &mdi = principal();
    struct Menu {
        forms::MenuItem *item;
        std::function<forms::Form &()> janela;
    };
    const std::vector<Menu> menus = {
        {mdi.mnuCadFuncionario, []() -> forms::Form & { return *gConsVendedor; }},
        {mdi.mnuProdUnidadeMedida, []() -> forms::Form & { return *gConsUnidade; }},
        {mdi.mnuCadTipoPagto, []() -> forms::Form & { return *gConsTipoPagamento; }},
        {mdi.mnuCxTipoMovimento, []() -> forms::Form & { return *gConsTipoMovimento; }},
        {mdi.mnuMesa, []() -> forms::Form & { return *gConsMesa; }},
        {mdi.mnuCadCliente, []() -> forms::Form & { return *gConsCliente; }},
        {mdi.mnuRelVendasMovDesconto, []() -> forms::Form & { return forms::Default<FrmRelMovProdutoCons>(); }},
    };
    QStringList faltas;
    for (const Menu &m : menus) {
        m.item->trigger();
        forms::Form &f = m.janela();
        if (const QString falta = inteira(mdi, f, m.item->text().remove('&')); !falta.isEmpty())
            faltas << falta;
        f.Unload();
    }
    // Opened by their lookups and buttons.
    for (forms::Form *f : std::initializer_list<forms::Form *>{gConsProdutoDetalhe, gConsGrupoProduto,
                                                               &forms::Default<frmMesa>()}) {
        if (auto *consulta = dynamic_cast<FrmConsulta1 *>(f))
            MostraConsulta(consulta);
        else
            f->Show();
        if (const QString falta = inteira(mdi, *f, forms::classNameOf(f) + " " + f->Caption()); !falta.isEmpty())
            faltas << falta;
        f->Unload();
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
}

// The registries of many fields fit the client area; the sales screen the
// screen.
TEST_F(NaTela, LargeRegistriesAndTheSalesScreenOpenWhole)
{
    const screens::QuietBoxes quieto;
    FrmMDI &mdi = principal();
    QStringList faltas;
    for (forms::Form *f : std::initializer_list<forms::Form *>{&forms::Default<FrmCadVendedor>(),
                                                               &forms::Default<FrmCadConvenio>()}) {
        static_cast<FormCadastroSimples *>(f)->setTipo("N");
        f->Show();
        if (const QString falta = inteira(mdi, *f, forms::classNameOf(f)); !falta.isEmpty())
            faltas << falta;
        auto *janela = qobject_cast<QMdiSubWindow *>(f->parentWidget());
        if (janela && !QRect(QPoint(0, 0), mdi.mdiArea()->viewport()->size()).contains(janela->geometry()))
            faltas << forms::classNameOf(f) + ": larger than the client area";
        f->Unload();
    }
    auto &venda = forms::Default<FrmVendaTerminal>();
    venda.TipoVenda = "T";
    venda.setTipo("N");
    venda.Show();
    if (!naTela(&venda))
        faltas << "FrmVendaTerminal: not shown";
    else if (!QTest::qWaitFor([&] { return kTela.contains(platform::forms::realdisplay::frameOnScreen(&venda)); }, kEspera))
        faltas << QString("FrmVendaTerminal: %1x%2 at %3,%4 leaves the screen")
                      .arg(venda.frameGeometry().width()).arg(venda.frameGeometry().height())
                      .arg(venda.frameGeometry().x()).arg(venda.frameGeometry().y());
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
}

// Maximised, a registry keeps each label where it was beside its box.
TEST_F(NaTela, AMaximisedRegistryKeepsItsLabelsByTheirBoxes)
{
    const screens::QuietBoxes quieto;
    FrmMDI &mdi = principal();
    auto &f = forms::Default<FrmCadVendedor>();
    f.setTipo("N");
    f.Show();
    auto *janela = qobject_cast<QMdiSubWindow *>(f.parentWidget());
    ASSERT_TRUE(janela && naTela(janela));
    const auto distancias = [&f] {
        std::map<QString, int> d;
        for (const auto &[rotulo, caixa] : {std::pair{"Label1", "txtVendedor"}, std::pair{"Label12", "txtCPF"},
                                            std::pair{"Label19", "txtDiaPagto"}})
            d[rotulo] = f.findChild<QWidget *>(caixa)->mapTo(&f, QPoint(0, 0)).y() -
                        f.findChild<QWidget *>(rotulo)->mapTo(&f, QPoint(0, 0)).y();
        return d;
    };
    const auto antes = distancias();
    const QSize normal = f.size();
    janela->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.height() > normal.height(); }, kEspera));
    EXPECT_EQ(distancias(), antes);
    (void)mdi;
}


// Where a widget stands on the screen, as the X server has its window.
QRect naTelaDe(const QWidget *w)
{
    const QRect janela = platform::forms::realdisplay::frameOnScreen(w->window());
    const QPoint canto = w->window()->mapToGlobal(QPoint(0, 0));
    // The window's own origin on the X server: its frame less the window
    // manager's borders, as Qt's frame geometry and position differ.
    const QPoint origem = janela.topLeft() + (canto - w->window()->frameGeometry().topLeft());
    return QRect(origem + w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// "" when every button of the window the screen opened stands on the
// screen, inside the main window's area for a child of it, or inside a
// scrolling area of its own form that scrolls to it; else what is out.
QString botoesNaTela(QWidget *janela)
{
    QStringList fora;
    const QRect tela = platform::forms::realdisplay::screenRect();
    QRect area = tela;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(janela->parentWidget()); sub && sub->mdiArea())
        area = naTelaDe(sub->mdiArea()->viewport());
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || !qobject_cast<QPushButton *>(b) || b->window() != janela->window())
            continue;
        // Inside a scrolling area of the form, it is reached by scrolling:
        // the area stands on the screen.
        const QWidget *onde = b;
        for (QWidget *p = b->parentWidget(); p && p != janela; p = p->parentWidget())
            if (auto *rolagem = qobject_cast<QScrollArea *>(p); rolagem && rolagem->widget()->isAncestorOf(b))
                onde = rolagem;
        const QRect r = naTelaDe(onde);
        if (!tela.contains(r) || !area.contains(r))
            fora << QString("\"%1\" at %2,%3 %4x%5").arg(b->text().remove('&')).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    return fora.join(", ");
}

// Every window of the program opened from the maximised main window at
// 1366x768: whole on the screen, with each of its buttons on it (a window
// larger than the screen scrolls its contents or is laid out smaller). With
// the sales screen open, as a register works, the windows stand apart from
// the main window in front of it.
class CadaJanela : public NaTela, public ::testing::WithParamInterface<bool> {};

TEST_P(CadaJanela, OpensWithItsButtonsOnTheScreen)
{
    namespace rd = platform::forms::realdisplay;
    const bool comVendas = GetParam();
    const screens::QuietBoxes quieto;
    // Two registers, as the shop that met the fault had: the closing and
    // the reports list both; this computer is register 2.
    gConexao.Execute("Update CliDono Set QuantCaixa = 2");
    gCaixa = 2;
    FrmMDI &mdi = principal();
    QWidget *venda = nullptr;
    if (comVendas) {
        ASSERT_TRUE(rd::waitActive(&mdi));
        rd::click(mdi.cmdVendas);
        venda = &forms::Default<FrmVendaTerminal>();
        ASSERT_TRUE(rd::waitActive(venda)) << rd::screenshot("tela de vendas nao abriu").toStdString();
    }
    platform::vb::setEndHandler([] { throw std::runtime_error("the program ended"); });
    QStringList faltas;
    for (const screens::Screen &tela : screens::telasDoBorvante()) {
        if (tela.name == "FrmMDI" || tela.name == "FrmLogoQEL" || (comVendas && tela.name.startsWith("FrmVendaTerminal ")))
            continue;
        QWidget *janela = nullptr;
        try {
            janela = tela.open();
        } catch (const std::exception &e) {
            faltas << tela.name + ": did not open: " + e.what();
        }
        if (janela && naTela(janela)) {
            // Once the window manager has placed it.
            rd::waitUntil([&] { return kTela.contains(rd::frameOnScreen(janela)) && botoesNaTela(janela).isEmpty(); }, 3000);
            const QRect r = rd::frameOnScreen(janela);
            const qsizetype antes = faltas.size();
            if (!kTela.contains(r))
                faltas << QString("%1: %2x%3 at %4,%5 leaves the screen").arg(tela.name).arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
            if (const QString fora = botoesNaTela(janela); !fora.isEmpty())
                faltas << tela.name + ": off the screen: " + fora;
            if (faltas.size() > antes)
                fotografa(tela.name);
        }
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &mdi && w != venda && w->isVisible()) {
                auto *f = qobject_cast<forms::Form *>(w);
                try {
                    if (f && f->isLoaded())
                        f->Unload();
                } catch (const std::exception &) {
                    // A form whose unloading ends the program.
                }
                w->hide();
            }
        for (QMdiSubWindow *sub : mdi.mdiArea()->subWindowList())
            if (auto *f = qobject_cast<forms::Form *>(sub->widget()); f && f->isLoaded() && f->isVisible() && f->Caption() != "QEL")
                f->Unload();
        forms::processPosted();
    }
    platform::vb::setEndHandler([] { ADD_FAILURE() << "End called"; });
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(NaTela, CadaJanela, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &p) {
                             return std::string(p.param ? "WithTheSalesScreenOpen" : "FromTheMainWindow");
                         });

} // namespace
