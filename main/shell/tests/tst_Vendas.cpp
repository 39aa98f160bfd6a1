/*
 * Clicks the sales entries of the main window and of the quick start panel, and checks the mode in
 * which each one opens the sales screen. The fixture logs in, starts the main window and watches
 * the orders list. A case sets the properties to "?", writes the mode flags to CliDono2, clicks,
 * and compares two texts: the properties as the list came up and as the click ended. A "?" still
 * there means that the entry left that property alone. The forms are the shared default instances,
 * so each case has to begin with limpa().
 */
#include "InicioTeste.h"

#include "main/admin/FrmParametros.h"
#include "main/admin/FrmParametros2.h"
#include "main/comanda/FrmNumeroComanda.h"
#include "main/comanda/FrmVendaConsulta.h"
#include "main/lookup/Consultas.h"
#include "main/shell/FrmLogoQEL.h"
#include "main/shell/FrmMDI.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"

#include <QApplication>

#include <QEvent>
#include <functional>

using namespace platform;
using namespace shell_teste;

namespace {

// The sales screen's mode properties, in one text: TipoVenda, Tipo,
// Delivery21, PedidoAutoManu, TrabalhaMesa, AcionaMesa, DesabilitaCli,
// CriaComandaBalcao, SomenteComandaVazia, AberturaHomemMulher, ComandaTipo.
QString modos()
{
    // The order of this list is the column order of the expected texts in the tests, so a property
    // added in the middle shifts them all. An empty property shows as two commas together, as in
    // "S,,?".
    auto &t = forms::Default<FrmVendaTerminal>();
    return QStringList{t.TipoVenda,        t.Tipo(),          t.Delivery21,          t.PedidoAutoManu,
                       t.TrabalhaMesa,     t.AcionaMesa,      t.DesabilitaCli,       t.CriaComandaBalcao,
                       t.SomenteComandaVazia, t.AberturaHomemMulher, t.ComandaTipo}
        .join(',');
}

// Records the sales screen's properties when the open-orders list comes up.
class OlhaLista : public QObject {
public:
    QString quandoListou;
    int vezes = 0;
    // A second Show overwrites the text of the first, and vezes tells how often it happened.
    // Returning false lets the list handle the event as usual.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            quandoListou = modos();
            ++vezes;
        }
        return false;
    }
};

class Vendas : public Inicio {
protected:
    // The owner's row and the seller option are written before the main window starts. The filter
    // goes on last, so what the start itself shows is not recorded.
    void SetUp() override
    {
        Inicio::SetUp();
        escreveIni();
        executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')");
        // The seller is chosen at each sale: the sales screen searches none as it opens.
        executa("Update CliDono2 Set VendedorEscolha = 'S'");
        entraComo("ADM", "vornik");
        mdi = &inicia();
        forms::Default<FrmVendaConsulta>().installEventFilter(&olho);
    }
    // Every property set to "?" and both windows closed, so that what the
    // entry sets and shows stands out.
    void limpa()
    {
        auto &t = forms::Default<FrmVendaTerminal>();
        // Unloading comes before the "?" marks because the sales screen rewrites some of its modes
        // as it closes; in the other order those values would look like the entry's work.
        t.Unload();
        forms::Default<FrmVendaConsulta>().Unload();
        for (QString *p : {&t.TipoVenda, &t.Delivery21, &t.PedidoAutoManu, &t.TrabalhaMesa, &t.AcionaMesa,
                           &t.DesabilitaCli, &t.CriaComandaBalcao, &t.SomenteComandaVazia, &t.AberturaHomemMulher,
                           &t.ComandaTipo})
            *p = "?";
        t.setTipo("?");
        olho.quandoListou.clear();
        olho.vezes = 0;
    }
    // Writes both flags at every call: an argument left out stores NULL, so no case inherits
    // ComandaDelivery from the one before. There is no Where, so an empty CliDono2 stays empty.
    void modo(const QVariant &cravar, const QVariant &comandaDelivery = QVariant())
    {
        gConexao.Execute("Update CliDono2 Set CravarModoVenda = ?, ComandaDelivery = ?", {cravar, comandaDelivery});
    }
    FrmMDI *mdi = nullptr;
    OlhaLista olho;
};

// Asks for both states because a form can be loaded and still hidden, as the sales screen is for
// some entries in mode "C".
template <class F>
bool aberta()
{
    auto &f = forms::Default<F>();
    return f.isLoaded() && f.isVisible();
}

// One row of the table: entrada must be a key of the map of entries, since at() throws on an
// unknown one.
struct Caso {
    QVariant modo;
    QString entrada;
    QString lista;   // the properties when the list came up; "" when it did not
    QString tela;    // the properties after the click
    bool telaVisivel;
};

} // namespace

// Takes each row through clean, set mode, click and compare. For "D" with mnuVenTermCaixa the list
// comes up at "T,?,S,A,S,N", so TipoVenda and the four after Tipo were set before it; the click
// ends with "T,N,S,A,S,N", so Tipo became "N" later. A NULL mode gives cmdVendas this same result,
// while a blank or a lower case "d" matches no mode.
TEST_F(Vendas, TheMultiModeEntriesFollowTheOpenersTable)
{
    const std::map<QString, forms::Control *> entradas = {
        {"cmdVendas", mdi->cmdVendas},
        {"mnuVenTermCaixa", mdi->mnuVenTermCaixa},
        {"mnuVenTerminal", mdi->mnuVenTerminal},
        {"mnuVenAberturaHomemMulher", mdi->mnuVenAberturaHomemMulher},
        {"mnuVenAbreComanda2", mdi->mnuVenAbreComanda2},
        {"mnuVenBalcao", mdi->mnuVenBalcao},
    };
    // TipoVenda,Tipo,Delivery21,PedidoAutoManu,TrabalhaMesa,AcionaMesa,DesabilitaCli,CriaComandaBalcao,
    // SomenteComandaVazia,AberturaHomemMulher,ComandaTipo
    const Caso casos[] = {
        {QVariant(), "cmdVendas", "T,?,S,A,S,N,?,?,?,?,?", "T,N,S,A,S,N,?,?,?,?,?", true},
        {"D", "mnuVenTermCaixa", "T,?,S,A,S,N,?,?,?,?,?", "T,N,S,A,S,N,?,?,?,?,?", true},
        {"D", "mnuVenTerminal", "P,?,S,A,S,N,?,?,?,?,?", "P,N,S,A,S,N,?,?,?,?,?", true},
        {"D", "mnuVenAberturaHomemMulher", "P,?,S,A,S,N,?,?,?,?,?", "P,N,S,A,S,N,?,?,?,?,?", true},
        {"D", "mnuVenAbreComanda2", "P,?,S,A,S,N,?,?,?,?,?", "P,N,S,A,S,N,?,?,?,?,?", true},
        {"D", "mnuVenBalcao", "P,?,S,A,S,N,?,N,?,?,?", "P,N,S,A,S,N,?,N,?,?,?", true},
        {"R", "cmdVendas", "T,?,N,A,N,N,?,?,?,?,?", "T,N,N,A,N,N,?,?,?,?,?", true},
        {"R", "mnuVenBalcao", "P,?,N,A,N,N,?,N,?,?,?", "P,N,N,A,N,N,?,N,?,?,?", true},
        {"V", "cmdVendas", "T,?,N,A,N,N,S,?,?,?,?", "T,N,N,A,N,N,S,?,?,?,?", true},
        {"V", "mnuVenBalcao", "P,?,N,A,N,N,S,?,?,?,?", "P,N,N,A,N,N,S,?,?,?,?", true},
        {"C", "cmdVendas", "T,?,N,M,N,N,?,?,?,?,?", "T,N,N,M,N,N,?,?,?,?,?", true},
        {"C", "mnuVenTerminal", "P,?,N,M,N,N,?,?,?,?,?", "P,N,N,M,N,N,?,?,?,?,?", true},
        {"C", "mnuVenAberturaHomemMulher", "", "P,N,N,M,N,N,?,?,S,S,?", false},
        {"C", "mnuVenAbreComanda2", "", "T,N,N,M,N,N,?,?,S,,?", false},
        {"C", "mnuVenBalcao", "", "P,N,N,M,N,N,?,N,?,?,?", true},
        // M and T: the list comes up before the mode is set.
        {"M", "cmdVendas", "T,?,?,?,?,?,?,?,?,?,?", "T,N,N,A,S,S,?,?,?,?,?", true},
        {"M", "mnuVenTerminal", "T,?,?,?,?,?,?,?,?,?,?", "T,N,N,A,S,S,?,?,?,?,?", true},
        {"M", "mnuVenBalcao", "T,?,?,?,?,?,?,?,?,?,?", "T,N,N,A,S,S,?,N,?,?,?", true},
        {"T", "mnuVenAbreComanda2", "T,?,?,?,?,?,?,?,?,?,?", "T,N,S,A,S,N,?,?,?,?,?", true},
        {"T", "mnuVenBalcao", "T,?,?,?,?,?,?,?,?,?,?", "T,N,S,A,S,N,?,N,?,?,?", true},
        // A mode of no row opens nothing.
        {"d", "mnuVenTerminal", "", "?,?,?,?,?,?,?,?,?,?,?", false},
        {" ", "cmdVendas", "", "?,?,?,?,?,?,?,?,?,?,?", false},
    };
    for (const Caso &c : casos) {
        limpa();
        modo(c.modo);
        // Names the row in a failure message; a NULL mode leaves the part before the blank empty.
        const std::string rotulo = (c.modo.toString() + " " + c.entrada).toStdString();
        entradas.at(c.entrada)->raiseClick();
        // The joined text holds ten commas even when the properties are empty, so "" here can only
        // mean that the list was not shown.
        EXPECT_EQ(olho.quandoListou, c.lista) << rotulo;
        EXPECT_EQ(modos(), c.tela) << rotulo;
        EXPECT_EQ(aberta<FrmVendaTerminal>(), c.telaVisivel) << rotulo;
        // Order C loads the screen without showing it.
        if (c.modo == "C" && c.entrada.startsWith("mnuVenAb")) {
            // The prefix picks mnuVenAberturaHomemMulher and mnuVenAbreComanda2. The visibility
            // check above would also pass with the screen unloaded, so loading is checked apart.
            EXPECT_TRUE(forms::Default<FrmVendaTerminal>().isLoaded()) << rotulo;
        }
        // Holds for the rows that open nothing too: no path may leave the waiting pointer on.
        EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault) << rotulo;
    }
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// Either flag is enough to open: CravarModoVenda "C" or ComandaDelivery "S", so "D" with "S" opens
// and "D" with "N" brings the message.
TEST_F(Vendas, TheComandaEntriesNeedTheComandaMode)
{
    const QString mensagem = "para trabalhar com Comanda você deve alterar o parâmetro do sistema \r"
                             " Entrar no Menu: Administração / Parâmetros do Sistema,  \r"
                             " Escolher: Outros Parametros,  \r"
                             " na aba Vendas 1,  \r"
                             " Selecionar a opção (Por Código da Comanda)";
    struct CasoComanda {
        QVariant cravar;
        QVariant comandaDelivery;
        bool abre;
    };
    const CasoComanda casos[] = {
        {QVariant(), QVariant(), false}, {"D", "N", false}, {"C", QVariant(), true}, {"D", "S", true},
        {QVariant(), "S", true},
    };
    for (const CasoComanda &c : casos) {
        // The two entries set the same modes but for the last column, ComandaTipo: "R" for
        // mnuVenComandaCaixa and "T" for mnuVenComandaNaoRecebe.
        for (auto [item, tipo] : {std::pair{mdi->mnuVenComandaCaixa.get(), "R"},
                                  std::pair{mdi->mnuVenComandaNaoRecebe.get(), "T"}}) {
            limpa();
            modo(c.cravar, c.comandaDelivery);
            // The answer is queued before the click, because the box comes up while the click is
            // still running.
            if (!c.abre)
                boxes.answer(forms::vbOK, mensagem);
            item->raiseClick();
            if (c.abre) {
                EXPECT_EQ(olho.quandoListou, QString("T,?,N,M,N,N,?,?,?,?,%1").arg(tipo));
                EXPECT_EQ(modos(), QString("T,N,N,M,N,N,?,?,?,?,%1").arg(tipo));
                EXPECT_TRUE(aberta<FrmVendaTerminal>());
            } else {
                EXPECT_EQ(boxes.boxes().back().buttons, forms::vbOKOnly);
                EXPECT_FALSE(forms::Default<FrmVendaTerminal>().isLoaded());
                EXPECT_EQ(olho.vezes, 0);
            }
        }
    }
    // With no row in CliDono2 there is no flag to read, and the entry is expected to give the same
    // message.
    executa("Delete From CliDono2");
    limpa();
    boxes.answer(forms::vbOK, mensagem);
    mdi->mnuVenComandaCaixa->raiseClick();
}

// The way the comanda entries' message gives is the way to the option: the
// menu entry, the button of its window, the tab that holds the option.
TEST_F(Vendas, TheComandaMessageLeadsToTheTabThatHoldsTheOption)
{
    modo("D", "N");
    // A part of the message is enough to match the box; the full text is read back from boxes
    // afterwards.
    boxes.answer(forms::vbOK, "para trabalhar com Comanda");
    mdi->mnuVenComandaCaixa->raiseClick();
    const QString mensagem = boxes.texts().last();
    // Drops the "&" that marks a shortcut letter in a caption, which the message does not carry.
    // The text is taken by value because remove() changes it.
    const auto semAtalho = [](QString t) { return t.remove('&').trimmed(); };
    // The expected path is built from the live captions, so renaming a menu entry, the button, the
    // tab or the option without changing the message fails here.
    EXPECT_TRUE(mensagem.contains(" Entrar no Menu: " + semAtalho(mdi->mnuAdm->Caption()) + " / " +
                                  semAtalho(mdi->mnuAdmParametrosSistema->Caption()) + ","));

    mdi->mnuAdmParametrosSistema->raiseClick();
    auto &parametros = forms::Default<FrmParametros>();
    ASSERT_TRUE(visivel(parametros));
    EXPECT_TRUE(mensagem.contains(" Escolher: " + semAtalho(parametros.cmdParametros2->Caption()) + ","));
    parametros.cmdParametros2->raiseClick();
    auto &outros = forms::Default<FrmParametros2>();
    ASSERT_TRUE(visivel(outros));
    // The one tab whose page holds the option.
    QStringList abas;
    // isAncestorOf finds the option however deep it sits in the page's frames.
    for (int i = 0; i < outros.aba->Tabs(); ++i)
        if (outros.aba->QTabWidget::widget(i)->isAncestorOf(outros.optPorCodcomanda->widget()))
            abas << outros.aba->TabCaption(i);
    // Must stop the test on failure: first() below needs a list that is not empty.
    ASSERT_EQ(abas.size(), 1);
    EXPECT_TRUE(mensagem.contains(" na aba " + abas.first() + ",")) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.endsWith("(" + outros.optPorCodcomanda->Caption() + ")"));
}

TEST_F(Vendas, TheLookupEntriesSetTheSaleModeFirst)
{
    // Acknowledges the OK boxes that come up on the way, since this test is only about the mode
    // each entry leaves.
    boxes.acknowledgeOkBoxes();
    limpa();
    mdi->mnuVendasCliente->raiseClick();
    EXPECT_EQ(forms::Default<FrmVendaTerminal>().TipoVenda, "D");
    mdi->mnuVenServicos->raiseClick();
    EXPECT_EQ(forms::Default<FrmVendaTerminal>().TipoVenda, "S");
    mdi->AbreVendasTerminalCaixa();
    EXPECT_EQ(forms::Default<FrmVendaTerminal>().TipoVenda, "T");
    // The three calls above set TipoVenda on the sales screen's instance without loading the
    // window.
    EXPECT_FALSE(forms::Default<FrmVendaTerminal>().isLoaded());
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
}

TEST_F(Vendas, OpeningAComandaShowsTheCardDialogAlone)
{
    limpa();
    mdi->mnuVenAberturaComanda->raiseClick();
    // The mode goes to the card dialog's own TipoVenda, not to the sales screen's.
    EXPECT_EQ(forms::Default<FrmNumeroComanda>().TipoVenda, "N");
    EXPECT_TRUE(aberta<FrmNumeroComanda>());
    EXPECT_FALSE(forms::Default<FrmVendaTerminal>().isLoaded());
}

TEST_F(Vendas, TheSalesScreenResetsSomeOfItsModesWhenItCloses)
{
    limpa();
    modo("M");
    mdi->mnuVenBalcao->raiseClick();
    // Before this line the row "M" with mnuVenBalcao of the table above applies:
    // "T,N,N,A,S,S,?,N,?,?,?". Closing turns Tipo from "N" to "ES", AcionaMesa from "S" to "N" and
    // CriaComandaBalcao from "N" to empty.
    forms::Default<FrmVendaTerminal>().Unload();
    // Kept until set again, but for these three.
    EXPECT_EQ(modos(), "T,ES,N,A,S,N,?,,?,?,?");
}

TEST_F(Vendas, TheQuickStartPanelsSalesButtons)
{
    auto &painel = forms::Default<FrmLogoQEL>();
    ASSERT_TRUE(painel.isVisible());
    limpa();
    painel.cmdDiskPizza->raiseClick();
    EXPECT_EQ(olho.quandoListou, "T,?,S,A,S,N,?,?,?,?,?");
    EXPECT_EQ(modos(), "T,N,S,A,S,N,?,?,?,?,?");
    limpa();
    // No modo() call comes between the two clicks, so the change from "S,A,S,N" to "N,A,S,S" comes
    // from the button and not from the flags.
    painel.cmdMesa->raiseClick();
    EXPECT_EQ(olho.quandoListou, "T,?,?,?,?,?,?,?,?,?,?");
    EXPECT_EQ(modos(), "T,N,N,A,S,S,?,?,?,?,?");
    limpa();
    modo(QVariant(), "S");
    // Follows the same ComandaDelivery flag as the menu's comanda entries, but leaves ComandaTipo
    // at "?".
    painel.cmdComandaCodBarra->raiseClick();
    EXPECT_EQ(modos(), "T,N,N,M,N,N,?,?,?,?,?");
    limpa();
    modo(QVariant(), "N");
    boxes.answer(forms::vbOK, "para trabalhar com Comanda");
    painel.cmdComandaCodBarra->raiseClick();
    EXPECT_FALSE(forms::Default<FrmVendaTerminal>().isLoaded());
}

// The card path at register 2: F9 on a screen with no line, then F6. One
// orders list stays, the main window's own (no top-level window but the
// sales screen carries the screen's title), the main window's window in front.
TEST_F(Vendas, TheCardPathLeavesOneOrdersList)
{
    executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (2, 2, current_date, current_timestamp)");
    // gCaixa is a global, so the last line sets it back to 1. The row of register 2 is inserted
    // before the switch.
    gCaixa = 2;
    auto &painel = forms::Default<FrmLogoQEL>();
    auto &lista = forms::Default<FrmVendaConsulta>();
    auto &tela = forms::Default<FrmVendaTerminal>();
    limpa();
    modo(QVariant(), "S");
    // The card box: card 5 and Enter, then its F6.
    int cartoes = 0;
    // The first box takes the card; a later one would leave by F6, so the test does not hang on
    // it, and cartoes shows that it came.
    boxes.onModal<FrmNumeroComanda>([&](FrmNumeroComanda *f) {
        if (++cartoes == 1) {
            f->txtComandaFicha->setText("5");
            f->Aceita();
        } else {
            f->cmdSairF6_Click();
        }
        return 0;
    });
    painel.cmdComandaCodBarra->raiseClick();
    // Lets the work posted by the click run before the windows are looked at.
    forms::processPosted();
    ASSERT_TRUE(aberta<FrmVendaTerminal>());
    const QString titulo = tela.Caption();
    // Counts over all widgets and not on the default instance, so that a second list created
    // beside it is found.
    const auto listas = [] {
        int n = 0;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *lista = dynamic_cast<FrmVendaConsulta *>(w))
                n += lista->Visible();
        return n;
    };
    // Gives the class names of the other visible top-level forms with that caption, "" when there
    // are none, so a failure names the window.
    const auto comOTituloDaTela = [&] {
        QStringList outras;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = dynamic_cast<forms::Form *>(w); f && f->Visible() && w != tela.window() &&
                                                         f->Caption() == titulo)
                outras << w->metaObject()->className();
        return outras.join(',');
    };
    ASSERT_EQ(cartoes, 1);
    tela.activateWindow();
    // The sales screen is made the active window first, so that F9 is meant for it and not for the
    // main window.
    QApplication::setActiveWindow(tela.window());
    forms::press(Qt::Key_F9);
    forms::processPosted();
    EXPECT_EQ(listas(), 1);
    EXPECT_EQ(comOTituloDaTela(), "");
    // F6 with no order: the screen closes.
    forms::press(Qt::Key_F6);
    forms::processPosted();
    // Still the one box from the opening click: neither F9 nor F6 asked for a card again.
    EXPECT_EQ(cartoes, 1);
    EXPECT_FALSE(aberta<FrmVendaTerminal>());
    // F9 on the main window then.
    QApplication::setActiveWindow(mdi);
    forms::press(Qt::Key_F9);
    forms::processPosted();
    EXPECT_EQ(listas(), 1);
    EXPECT_TRUE(lista.isVisible());
    // Not a window of its own: the list sits inside the main window and is its active form.
    EXPECT_FALSE(lista.isWindow());
    EXPECT_EQ(mdi->ActiveForm(), &lista);
    gCaixa = 1;
}
