// Where and how large windows open: an MDI child at the size its code, Tag or
// layout gives and inside the client area; a window larger than the screen
// fitted into it; a form given more room keeping its rows together.
#include "TestForm.h"

#include <QGuiApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

using namespace formtest;

namespace {

class PrincipalGeometria : public MdiMainForm {
protected:
    void createControls() override
    {
        setCaption("Principal");
        resize(900, 600);
    }
};

// A child whose controls sit by position (no layout), as the lookups' do;
// `carrega` runs in its Form_Load.
class Posicionada : public Form {
public:
    Posicionada() { setMDIChild(true); }
    QString tag;
    std::function<void(Posicionada &)> carrega;

protected:
    void createControls() override
    {
        setCaption("Posicionada");
        setTag(tag);
        auto *botao = new CommandButton(this, "cmdSair", "Sair");
        botao->Move(120, 120, 1200, 375);
    }
    void Form_Load() override
    {
        if (carrega)
            carrega(*this);
    }
};

// A child with a layout: `linhas` rows of a label over its box.
class ComLayout : public Form {
public:
    explicit ComLayout(bool mdi = true) { setMDIChild(mdi); }
    int linhas = 3;

protected:
    void createControls() override
    {
        setCaption("ComLayout");
        auto *grade = new QGridLayout(this);
        for (int i = 0; i < linhas; ++i) {
            auto *rotulo = new Label(this, QString("lbl%1").arg(i), QString("Campo %1").arg(i));
            grade->addWidget(rotulo, 2 * i, 0);
            auto *texto = new TextBox(this, QString("txt%1").arg(i));
            texto->setMinimumHeight(30);
            grade->addWidget(texto, 2 * i + 1, 0);
        }
    }
};

class Geometria : public FormsTest {
protected:
    void SetUp() override { useMdiMainForm<PrincipalGeometria>(); }
    void TearDown() override
    {
        setMdiMainForm(nullptr);
        FormsTest::TearDown();
    }
    PrincipalGeometria &principal()
    {
        auto &p = Default<PrincipalGeometria>();
        p.Show();
        processPosted();
        return p;
    }
    static QMdiSubWindow *janela(Form &f) { return qobject_cast<QMdiSubWindow *>(f.parentWidget()); }
};

TEST_F(Geometria, AnMdiChildOpensAtTheSizeOfItsCodeItsTagOrItsLayoutNeverCollapsed)
{
    const QSize area = principal().mdiArea()->viewport()->size();
    struct Caso {
        const char *nome;
        QString tag;
        std::function<void(Posicionada &)> carrega;
        QSize tamanho;
        QPoint posicao;   // (-1, -1): where the area puts it
    };
    const Caso casos[] = {
        {"the Tag's size", "W7440H3510", {}, QSize(496, 234), QPoint(-1, -1)},
        {"height first", "h3000w6000", {}, QSize(400, 200), QPoint(-1, -1)},
        {"code's size and place", "W7440H3510", [](Posicionada &f) { f.Move(1500, 750, 6000, 3000); },
         QSize(400, 200), QPoint(100, 50)},
        {"its controls, without a Tag", "", {}, QSize(8 + 80 + 8, 8 + 25 + 8), QPoint(-1, -1)},
    };
    for (const Caso &c : casos) {
        auto &f = Default<Posicionada>();
        f.tag = c.tag;
        f.carrega = c.carrega;
        f.Show();
        processPosted();
        QMdiSubWindow *w = janela(f);
        ASSERT_TRUE(w) << c.nome;
        EXPECT_EQ(f.size(), c.tamanho) << c.nome;
        EXPECT_EQ(w->widget()->geometry().size(), c.tamanho) << c.nome;
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(w->geometry())) << c.nome;
        if (c.posicao.x() >= 0) {
            EXPECT_EQ(w->pos(), c.posicao) << c.nome;
        }
        f.Unload();
    }
}

TEST_F(Geometria, TheCentringRoutinesPlaceReachesTheChildsWindow)
{
    principal();
    auto &f = Default<Posicionada>();
    f.tag = "W6000H3000";
    // As the centring routine does in Form_Load, before the window exists.
    f.carrega = [](Posicionada &p) { p.place(QPoint(37, 21)); };
    f.Show();
    processPosted();
    EXPECT_EQ(janela(f)->pos(), QPoint(37, 21));
    EXPECT_EQ(f.Left(), 37 * 15);
    // Moved by code once shown: the window moves.
    f.Move(150, 300);
    EXPECT_EQ(janela(f)->pos(), QPoint(10, 20));
}

TEST_F(Geometria, AChildLargerThanTheClientAreaShowsItsTopLeftAndTheAreaScrolls)
{
    PrincipalGeometria &p = principal();
    const QSize area = p.mdiArea()->viewport()->size();
    auto &f = Default<Posicionada>();
    f.tag = QString("W%1H%2").arg(area.width() * 15).arg((area.height() + 300) * 15);
    // Centred by code: the window would start above the area.
    f.carrega = [area](Posicionada &c) { c.place(QPoint(0, -150)); };
    f.Show();
    processPosted();
    QMdiSubWindow *w = janela(f);
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    EXPECT_EQ(f.height(), area.height() + 300);
    EXPECT_GT(p.mdiArea()->verticalScrollBar()->maximum(), 300);
}

TEST_F(Geometria, AClosedChildLeavesTheAreaAndNoEmptyWindowComesBack)
{
    PrincipalGeometria &p = principal();
    auto &registro = Default<ComLayout>();
    registro.Show();
    auto &consulta = Default<Posicionada>();
    consulta.tag = "W6000H3000";
    consulta.Show();
    processPosted();
    janela(consulta)->showMaximized();
    processPosted();
    // Closed with its close box while maximised, the other back to normal.
    janela(consulta)->close();
    processPosted();
    EXPECT_FALSE(consulta.isLoaded());
    janela(registro)->showNormal();
    processPosted();
    for (QMdiSubWindow *w : p.mdiArea()->subWindowList())
        EXPECT_TRUE(!w->isVisible() || (w->widget() && w->widget()->isVisible()))
            << "an empty window: " << w->windowTitle().toStdString();
    EXPECT_EQ(p.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(p.ActiveForm(), &registro);

    // Opened again: a window of its own, at its size.
    consulta.Show();
    processPosted();
    EXPECT_EQ(consulta.size(), QSize(400, 200));
    EXPECT_TRUE(janela(consulta)->isVisible());
    EXPECT_FALSE(janela(consulta)->isMaximized());
}

TEST_F(Geometria, AWindowLargerThanTheScreenIsFittedIntoIt)
{
    setMdiMainForm(nullptr);
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize cabe = tela.size() - QSize(2 * kFrameBorder, kTitleBarAllowance + kFrameBorder);

    // A Tag larger than the screen, a layout that can shrink: smaller.
    ComLayout pequena(false);
    pequena.setProperty("Tag", QString());
    pequena.Load();
    pequena.setTag(QString("W%1H%2").arg((tela.width() + 200) * 15).arg((tela.height() + 200) * 15));
    pequena.Show();
    processPosted();
    EXPECT_EQ(pequena.size(), cabe);
    EXPECT_FALSE(pequena.findChild<QScrollArea *>());
    EXPECT_TRUE(tela.contains(pequena.frameGeometry()));

    // A layout that needs more than the screen: its contents scroll, its
    // controls still the form's.
    ComLayout alta(false);
    alta.linhas = tela.height() / 40;
    alta.Show();
    processPosted();
    EXPECT_LE(alta.height(), cabe.height());
    auto *rolagem = alta.findChild<QScrollArea *>();
    ASSERT_TRUE(rolagem);
    EXPECT_GT(rolagem->verticalScrollBar()->maximum(), 0);
    Control *ultimo = alta.Controls().back();
    EXPECT_EQ(ultimo->Name(), QString("txt%1").arg(alta.linhas - 1));
    EXPECT_TRUE(ultimo->Visible());
    ultimo->SetFocus();
    EXPECT_EQ(alta.ActiveControl(), ultimo);
    // Reloaded, it is fitted again from its design.
    alta.Unload();
    alta.Show();
    processPosted();
    EXPECT_EQ(alta.findChildren<QScrollArea *>().size(), 1);
    EXPECT_LE(alta.height(), cabe.height());

    // Centred by code at a negative place: moved onto the screen.
    ComLayout deslocada(false);
    deslocada.Load();
    deslocada.place(QPoint(-300, -200));
    deslocada.Show();
    processPosted();
    EXPECT_TRUE(tela.contains(deslocada.frameGeometry()));
}

TEST_F(Geometria, GivenMoreRoomAFormKeepsEachLabelOverItsBox)
{
    setMdiMainForm(nullptr);
    ComLayout f(false);
    f.Show();
    processPosted();
    auto distancia = [&f] {
        return f.findChild<QWidget *>("txt1")->y() - f.findChild<QWidget *>("lbl1")->geometry().bottom();
    };
    const int antes = distancia();
    f.resize(f.width() + 200, f.height() + 400);
    processPosted();
    EXPECT_EQ(distancia(), antes);
    EXPECT_EQ(f.findChild<QWidget *>("txt0")->width(), f.width() - 2 * f.layout()->contentsMargins().left());
}

} // namespace

namespace {

// A box in a layout squeezed by its Tag's size and one placed by code, with
// the widest value each holds; a date box.
class ComValores : public Form {
public:
    ComValores() { setMDIChild(true); }

protected:
    void createControls() override
    {
        setCaption("ComValores");
        setTag("W1500H1500");
        auto *grade = new QGridLayout(this);
        grade->addWidget(new Label(this, "lblPreco", "Venda Atual"), 0, 0);
        auto *preco = new TextBox(this, "txtPreco");
        preco->setWidestValue("999.999.999.999,99");
        grade->addWidget(preco, 0, 1);
        auto *data = new MaskEdBox(this, "mskData");
        data->setMask("##/##/####");
        grade->addWidget(data, 1, 1);
        auto *solta = new Frame(this, "fraSolta");
        grade->addWidget(solta, 2, 0, 1, 2);
        auto *codigo = new TextBox(this, "txtCodigo");
        codigo->setParent(solta);
        codigo->setWidestValue("9999999999999999");
        codigo->Move(60, 60, 360, 300);
    }
};

// Shows the value whole: its text no wider than the room the style leaves.
bool mostraInteiro(QLineEdit *caixa, const QString &valor)
{
    caixa->setText(valor);
    QStyleOptionFrame opcao;
    opcao.initFrom(caixa);
    opcao.lineWidth = caixa->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, caixa);
    const int sala = caixa->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, caixa).width() - 2 * 2;
    return QFontMetrics(caixa->font()).horizontalAdvance(valor) <= sala;
}

} // namespace

TEST_F(Geometria, ABoxIsNeverNarrowerThanTheWidestValueItHolds)
{
    principal();
    auto &f = Default<ComValores>();
    f.Show();
    processPosted();
    auto *preco = f.findChild<TextBox *>("txtPreco");
    auto *data = f.findChild<MaskEdBox *>("mskData");
    auto *codigo = f.findChild<TextBox *>("txtCodigo");
    // The Tag's 100 pixels give way to the boxes' values.
    EXPECT_TRUE(mostraInteiro(preco, "999.999.999.999,99")) << preco->width();
    EXPECT_TRUE(mostraInteiro(data, "30/12/2026")) << data->width();
    EXPECT_TRUE(mostraInteiro(codigo, "9999999999999999")) << codigo->width();
    // A larger font widens the box with it; no value, Qt's own minimum.
    QFont grande = preco->font();
    grande.setPointSize(grande.pointSize() * 2);
    preco->setFont(grande);
    processPosted();
    EXPECT_TRUE(mostraInteiro(preco, "999.999.999.999,99")) << preco->width();
    codigo->setWidestValue(QString());
    EXPECT_EQ(codigo->minimumWidth(), 0);
    f.Unload();
}
