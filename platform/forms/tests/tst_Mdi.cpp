// The MDI main window: the start-up order of a child's first use, Activate
// as the active child changes, menus and bars in Controls, the client area.
#include "TestForm.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QWindow>

using namespace formtest;

namespace {

QStringList &events()
{
    static QStringList log;
    return log;
}

bool anyWindowShown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

class FrmPrincipal : public MdiMainForm {
public:
    Ref<MenuItem> mnuCadastro{this, "mnuCadastro"};
    Ref<Toolbar> Toolbar1{this, "Toolbar1"};

protected:
    void createControls() override
    {
        setCaption("Principal");
        menuBar()->addAction(mnuCadastro.create("&Cadastro"));
        mnuCadastro->submenu()->addAction(new MenuItem(this, "mnuBancos", "&Bancos"));
        Toolbar1.create();
        Toolbar1->addButton("Bancos", "Bancos");
        mainWindow()->addToolBar(Toolbar1);
        auto *sbStatus = new StatusBar(this, "sbStatus");
        sbStatus->addPanel("Usuário");
        mainWindow()->setStatusBar(sbStatus);
        resize(900, 600);
    }
    void Form_Load() override { events() << QString("Principal Load, shown: %1").arg(anyWindowShown()); }
    void Form_Activate() override { events() << "Principal Activate"; }
};

class Filha : public Form {
public:
    explicit Filha(const QString &name) : nome(name) { setMDIChild(true); }
    QString nome;

protected:
    void createControls() override
    {
        setCaption(nome);
        auto *box = new QVBoxLayout(this);
        box->addWidget(new TextBox(this, "txt" + nome));
    }
    void Form_Load() override { events() << nome + " Load"; }
    void Form_Activate() override { events() << nome + " Activate"; }
    void Form_Unload(int &) override { events() << nome + " Unload"; }
};

class FrmBancos : public Filha {
public:
    FrmBancos() : Filha("Bancos") {}
};

class FrmContas : public Filha {
public:
    FrmContas() : Filha("Contas") {}
};

class FrmFixa : public Filha {
public:
    FrmFixa() : Filha("Fixa") { setFixedBorder(); }
};

class Mdi : public FormsTest {
protected:
    void SetUp() override
    {
        events().clear();
        useMdiMainForm<FrmPrincipal>();
    }
    void TearDown() override
    {
        setMdiMainForm(nullptr);
        FormsTest::TearDown();
    }
};

TEST_F(Mdi, AChildLoadsTheMainWindowFirstAndActivatesAsTheActiveChildChanges)
{
    FrmBancos &bancos = Default<FrmBancos>();
    bancos.Show();
    FrmPrincipal &principal = Default<FrmPrincipal>();
    activate(&principal);
    EXPECT_EQ(events(), (QStringList{"Principal Load, shown: 0", "Bancos Load", "Bancos Activate"}));
    ASSERT_TRUE(qobject_cast<QMdiSubWindow *>(bancos.parentWidget()));
    EXPECT_EQ(principal.ActiveForm(), &bancos);
    EXPECT_EQ(Screen::ActiveForm(), &bancos);

    events().clear();
    Default<FrmContas>().Show();
    processPosted();
    bancos.Show();
    processPosted();
    EXPECT_EQ(events(), (QStringList{"Contas Load", "Contas Activate", "Bancos Activate"}));

    // The main window back from another window: its active child activates.
    events().clear();
    TestForm outra;
    showActive(outra);
    activate(&principal);
    EXPECT_EQ(events(), (QStringList{"Bancos Activate"}));

    // Unloading the main window unloads its children; the objects stay.
    events().clear();
    principal.Unload();
    EXPECT_EQ(events(), (QStringList{"Bancos Unload", "Contas Unload"}));
    EXPECT_FALSE(bancos.isLoaded());
    EXPECT_EQ(bancos.parentWidget(), nullptr);
}

// A child's routes into the main window answer to the show guard: its Show,
// the main window's showChild, and Qt's show of a child placed before.
TEST_F(Mdi, AChildTheShowGuardRefusesGetsNoWindowInTheClientAreaByAnyRoute)
{
    FrmPrincipal &principal = Default<FrmPrincipal>();
    principal.Show();
    int pedidos = 0;
    setShowGuard([&](Form &f) {
        if (&f == &principal)
            return true;
        ++pedidos;
        return false;
    });
    const std::pair<const char *, std::function<void(FrmBancos &)>> rotas[] = {
        {"Show", [](FrmBancos &b) { b.Show(); }},
        {"showChild", [&](FrmBancos &b) { principal.showChild(&b); }},
        {"show", [](FrmBancos &b) { b.show(); }},
    };
    for (const auto &[nome, mostra] : rotas) {
        SCOPED_TRACE(nome);
        pedidos = 0;
        FrmBancos &bancos = Default<FrmBancos>();
        mostra(bancos);
        processPosted();
        EXPECT_EQ(pedidos, 1);
        EXPECT_FALSE(bancos.isVisible());
        for (QMdiSubWindow *w : principal.mdiArea()->subWindowList())
            EXPECT_FALSE(w->isVisible());
    }
    setShowGuard({});
}

TEST_F(Mdi, MenusAndBarsAreControlsAndTheClientAreaIsInTwips)
{
    FrmPrincipal &principal = Default<FrmPrincipal>();
    QStringList names;
    for (Control *c : principal.Controls())
        names << c->Name();
    EXPECT_EQ(names, (QStringList{"mnuCadastro", "mnuBancos", "Toolbar1", "sbStatus"}));
    principal.Show();
    processPosted();
    const QWidget *area = principal.mdiArea()->viewport();
    EXPECT_GT(area->width(), 0);
    EXPECT_EQ(principal.ScaleWidth(), area->width() * 15);
    EXPECT_EQ(principal.ScaleHeight(), area->height() * 15);
    EXPECT_EQ(principal.mainWindow()->menuBar()->actions().value(0), principal.mnuCadastro.get());

    // Reloaded in design state, frame included.
    principal.Unload();
    principal.Show();
    EXPECT_EQ(principal.Controls().size(), 4u);
    EXPECT_TRUE(principal.mdiArea()->isVisible());
}

// A top-level form with two boxes, the sales screen's kind.
class FrmVenda : public Form {
public:
    Ref<TextBox> txtVendedor{this, "txtVendedor"};
    Ref<TextBox> txtProduto{this, "txtProduto"};

protected:
    void createControls() override
    {
        setCaption("Venda");
        auto *box = new QVBoxLayout(this);
        box->addWidget(txtVendedor.create());
        box->addWidget(txtProduto.create());
    }
};

// A form that opens another during its Load, as the main window's start-up
// opens the company record.
class FrmAbertura : public Form {
protected:
    void createControls() override { setCaption("Abertura"); }
};

class FrmPrincipalComAbertura : public FrmPrincipal {
protected:
    void Form_Load() override { Default<FrmAbertura>().Show(); }
};

QWindow *ownerOf(const QWidget *w) { return w->windowHandle() ? w->windowHandle()->transientParent() : nullptr; }

TEST_F(Mdi, AChildOpenedFromAFormOfItsOwnStandsInFrontOfItAndGivesItBackItsFocus)
{
    Default<FrmPrincipal>().Show();
    FrmVenda &venda = Default<FrmVenda>();
    showActive(venda);
    venda.txtVendedor->SetFocus();

    // The lookup the sales screen opens: a window of its own, owned by it.
    FrmBancos &bancos = Default<FrmBancos>();
    bancos.Show();
    processPosted();
    ASSERT_TRUE(bancos.isWindow());
    EXPECT_EQ(ownerOf(&bancos), venda.windowHandle());
    EXPECT_EQ(bancos.opener(), &venda);
    activate(&bancos);

    // The sales screen's code moves its focus meanwhile: the lookup stays in
    // front, and the focus goes there when it closes.
    venda.txtProduto->SetFocus();
    EXPECT_TRUE(bancos.isActiveWindow());
    EXPECT_EQ(venda.ActiveControl(), venda.txtVendedor.get());
    bancos.Unload();
    processPosted();
    EXPECT_TRUE(venda.isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), venda.txtProduto.get());

    // Opened from the main window while the sales screen, which the main
    // window owns, stands over it: a window of its own owned by the main
    // window, else it would open behind the sales screen.
    FrmPrincipal &principal = Default<FrmPrincipal>();
    ASSERT_EQ(ownerOf(&venda), principal.windowHandle());
    principal.Show();
    activate(&principal);
    bancos.Show();
    processPosted();
    ASSERT_TRUE(bancos.isWindow());
    EXPECT_EQ(ownerOf(&bancos), principal.windowHandle());
    bancos.Unload();
    processPosted();

    // With the sales screen closed, the same lookup is a child in its area again.
    venda.Unload();
    processPosted();
    activate(&principal);
    bancos.Show();
    processPosted();
    EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(bancos.parentWidget()));
}

TEST_F(Mdi, AChildOpenedFromAnotherChildComesBackToItWhenItCloses)
{
    FrmContas &contas = Default<FrmContas>();
    contas.Show();
    FrmPrincipal &principal = Default<FrmPrincipal>();
    activate(&principal);
    FrmBancos &bancos = Default<FrmBancos>();
    bancos.Show();
    processPosted();
    EXPECT_EQ(principal.ActiveForm(), &bancos);
    // The registry's code moves its own focus: the lookup stays the active child.
    contas.Controls().front()->SetFocus();
    EXPECT_EQ(principal.ActiveForm(), &bancos);
    events().clear();
    bancos.Unload();
    processPosted();
    EXPECT_EQ(principal.ActiveForm(), &contas);
    EXPECT_EQ(events(), (QStringList{"Bancos Unload", "Contas Activate"}));
}

TEST_F(Mdi, AFormTheMainWindowOpensBeforeItShowsIsOwnedByIt)
{
    useMdiMainForm<FrmPrincipalComAbertura>();
    auto &principal = Default<FrmPrincipalComAbertura>();
    principal.Show();
    processPosted();
    FrmAbertura &abertura = Default<FrmAbertura>();
    ASSERT_TRUE(abertura.isVisible());
    EXPECT_EQ(ownerOf(&abertura), principal.windowHandle());
    // Opened from the shown main window, it is owned by it all the same.
    abertura.Unload();
    activate(&principal);
    abertura.Show();
    EXPECT_EQ(ownerOf(&abertura), principal.windowHandle());
}

TEST_F(Mdi, AWindowAnotherFormsCodeOpensIsOwnedByTheWindowTheUserWasIn)
{
    FrmPrincipal &principal = Default<FrmPrincipal>();
    FrmBancos &bancos = Default<FrmBancos>();
    bancos.Show();
    activate(&principal);
    ASSERT_EQ(principal.ActiveForm(), &bancos);
    // A child's code opens a window of its own (a report's preview): owned by
    // the main window the child stands in, in front, the child its opener.
    FrmVenda &venda = Default<FrmVenda>();
    venda.Show();
    processPosted();
    EXPECT_EQ(ownerOf(&venda), principal.windowHandle());
    EXPECT_EQ(venda.opener(), &bancos);
    activate(&venda);
    // Closed, the main window is the active one again with that child.
    venda.Unload();
    processPosted();
    EXPECT_TRUE(principal.isActiveWindow());
    EXPECT_EQ(principal.ActiveForm(), &bancos);

    // Opened by the code that closed the form in front (no form active any
    // more): owned by the window in front then, the main window.
    venda.Show();
    activate(&venda);
    FrmAbertura &abertura = Default<FrmAbertura>();
    venda.Unload();
    abertura.Show();
    processPosted();
    EXPECT_EQ(ownerOf(&abertura), principal.windowHandle());
    EXPECT_EQ(abertura.opener(), &principal);
}

} // namespace

TEST_F(Mdi, AFixedBorderChildGetsAWindowWithoutMinimiseMaximiseOrResizing)
{
    FrmFixa &fixa = Default<FrmFixa>();
    fixa.Show();
    auto *janela = qobject_cast<QMdiSubWindow *>(fixa.parentWidget());
    ASSERT_TRUE(janela);
    const Qt::WindowFlags f = janela->windowFlags();
    EXPECT_TRUE(f & Qt::WindowTitleHint);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(f & Qt::MSWindowsFixedSizeDialogHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    // Any other child keeps the area's usual frame.
    FrmBancos &bancos = Default<FrmBancos>();
    bancos.Show();
    auto *outra = qobject_cast<QMdiSubWindow *>(bancos.parentWidget());
    ASSERT_TRUE(outra);
    EXPECT_TRUE(outra->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(outra->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    // Shown again after a close, still fixed.
    fixa.Unload();
    fixa.Show();
    ASSERT_TRUE(qobject_cast<QMdiSubWindow *>(fixa.parentWidget()));
    EXPECT_FALSE(qobject_cast<QMdiSubWindow *>(fixa.parentWidget())->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// A child larger than the main window's client area opens within it with its
// buttons in sight when its layout lets it be laid out smaller; else the area
// scrolls to the rest of it. One that fits keeps the size it asks for.
class Grande : public Form {
public:
    Grande() { setMDIChild(true); }
    QSize tag;         // the size its Tag asks for
    int alturaMinima = 0;   // the least height its layout needs
    Ref<CommandButton> cmdSalvar{this, "cmdSalvar"};

protected:
    void createControls() override
    {
        setCaption("Grande");
        setTag(QString("W%1H%2").arg(tag.width() * 15).arg(tag.height() * 15));
        auto *box = new QVBoxLayout(this);
        auto *corpo = new QWidget(this);
        corpo->setMinimumHeight(alturaMinima);
        box->addWidget(corpo);
        box->addWidget(cmdSalvar.create("Salvar"));
    }
};

TEST_F(Mdi, AChildLargerThanTheClientAreaOpensWithinItWithItsButtonsInSight)
{
    auto &principal = static_cast<FrmPrincipal &>(*mdiMainForm());
    principal.Show();
    QMdiArea *area = principal.mdiArea();
    ASSERT_TRUE(area);
    const QSize vista = area->viewport()->size();
    struct Caso {
        const char *nome;
        QSize tag;
        int alturaMinima;
        bool rola;
    };
    for (const Caso &c : {Caso{"fits", QSize(300, 200), 0, false},
                          Caso{"taller than the area, a layout that shrinks", QSize(400, vista.height() + 300), 0, false},
                          Caso{"a layout taller than the area", QSize(400, 300), vista.height() + 200, true}}) {
        SCOPED_TRACE(c.nome);
        auto &f = Default<Grande>();
        f.tag = c.tag;
        f.alturaMinima = c.alturaMinima;
        f.Show();
        auto *janela = qobject_cast<QMdiSubWindow *>(f.parentWidget());
        ASSERT_TRUE(janela);
        processPosted();
        const QRect botao(f.cmdSalvar->mapTo(area->viewport(), QPoint(0, 0)), f.cmdSalvar->size());
        if (c.rola) {
            EXPECT_GE(area->verticalScrollBar()->maximum(), botao.bottom() - vista.height());
        } else {
            EXPECT_TRUE(QRect(QPoint(0, 0), vista).contains(janela->geometry()))
                << janela->geometry().width() << "x" << janela->geometry().height() << " in " << vista.width() << "x"
                << vista.height();
            EXPECT_TRUE(QRect(QPoint(0, 0), vista).contains(botao));
        }
        if (!c.rola && c.tag.height() < vista.height())
            EXPECT_EQ(f.size(), c.tag);
        f.Unload();
        destroyDefaultInstances(&principal);
    }
}

// A window of its own that the user minimised comes back on the screen when
// code or its menu shows it again, maximised still when it was.
class Solta : public Form {
protected:
    void createControls() override
    {
        setCaption("Solta");
        (new QVBoxLayout(this))->addWidget(new TextBox(this, "txtSolta"));
    }
};

TEST_F(Mdi, AMinimisedWindowShownAgainComesBackOnTheScreen)
{
    for (const Qt::WindowStates antes : {Qt::WindowStates(Qt::WindowNoState), Qt::WindowStates(Qt::WindowMaximized)}) {
        auto &f = Default<Solta>();
        f.Show();
        f.setWindowState(antes | Qt::WindowMinimized);
        ASSERT_TRUE(f.isMinimized());
        f.Show();
        EXPECT_FALSE(f.isMinimized());
        EXPECT_EQ(f.windowState() & Qt::WindowMaximized, antes & Qt::WindowMaximized);
        f.Unload();
        destroyDefaultInstances(mdiMainForm());
    }
}
