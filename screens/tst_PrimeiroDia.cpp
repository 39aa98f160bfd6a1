// A shop's first day at a real display (Xvfb at 1366x768 with openbox,
// started by screens/with_display.sh), through BORVANTE's own windows, keys
// and clicks: the first start on a new database (the administrator's
// password, the company's record, the splash clicked away), a seller, a
// unit, a payment type, a product with its group, a counter sale paid in
// cash with change and its receipt, a cash entry and a withdrawal, the daily
// closing and a report on the preview; then what the database and the
// receipt file hold. Each window must come in front with the focus where its
// form puts it, as the user would find it. A failure leaves a picture of the
// screen in the build folder (real-display/FirstDay-<step>.png).
#include "common/Frm_Preview_Crystal.h"
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/access/FrmAcesso.h"
#include "main/access/FrmAcessibilidade.h"
#include "main/access/FrmAdmCadUsuarios.h"
#include "main/access/FrmPerfilUsu.h"
#include "main/access/SenhaSegura.h"
#include "main/admin/FrmParametros.h"
#include "main/admin/FrmSobre.h"
#include "main/cash/FrmCadMovCaixa.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/customers/FrmCadCliDono.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "main/registries/FrmCadVendedor.h"
#include "main/registries/FrmGrupoProduto.h"
#include "main/registries/FrmTipoMovimento.h"
#include "main/registries/FrmTipoPagamento.h"
#include "main/registries/FrmUnidade.h"
#include "main/reports/FrmRelMovProdutoCons.h"
#include "main/shell/FrmMDI.h"
#include "main/shell/Telas.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Recordset.h"
#include "platform/devices/Devices.h"
#include "platform/forms/MdiMainForm.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Program.h"
#include "platform/forms/Stacking.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/RealDisplay.h"
#include "platform/os/Services.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

namespace forms = platform::forms;
namespace rd = platform::forms::realdisplay;

constexpr int kEspera = 20000;   // ms: only a display that stopped answering waits this long
const QString kSenha = QStringLiteral("vornik7");

class PrimeiroDia : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run through screens/with_display.sh";
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
        RegistraTelas();
        SenhaSegura::defineCusto(SenhaSegura::Custo::Teste);
        platform::devices::useSimulatedDevices();
        // The clock stands still on today (a wrong password's wait moves it).
        platform::os::useSimulatedServices().current = QDateTime(QDate::currentDate(), QTime(8, 30));
        // The program folder as scripts/run.sh makes it: qel.ini naming the
        // database's folder and register 1, the receipts' folder and the
        // report definitions.
        platform::vb::writeLines(m_programa.filePath("qel.ini"), {dir.path(), "Caixa:1", "Banco:fire"});
        QDir(m_programa.path()).mkpath("reci");
        QFile::link(platform::build::binaryDir() + "/bin/Rpt", m_programa.filePath("Rpt"));
        platform::vb::App::setPath(m_programa.path());
        gUsuario.clear();
        gLoginEfetuado = false;
        gCaixa = 0;
        gNomeEstabelecimento.clear();
    }
    void TearDown() override
    {
        if (HasFailure() && !m_fotografado)
            fotografa(m_passo);
        for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas())
            *i.global = nullptr;
        forms::destroyDefaultInstances();
        forms::setMdiMainForm(nullptr);
        platform::devices::useRealDevices();
        platform::os::useRealServices();
        FormTest::TearDown();
    }

    // The step under way, for the failure's picture and messages.
    void passo(const QString &nome)
    {
        // The screen at the first failure of the step that ends.
        if (HasFailure() && !m_fotografado) {
            fotografa(m_passo);
            m_fotografado = true;
        }
        m_passo = nome;
        // QEL_FIRST_DAY_PICTURES=1: a picture as each step starts.
        if (qEnvironmentVariableIsSet("QEL_FIRST_DAY_PICTURES"))
            fotografa("at-" + nome);
        qInfo("-- %s", qPrintable(nome));
    }
    static void fotografa(const QString &quando)
    {
        const QString pasta = platform::build::binaryDir() + "/real-display";
        QDir().mkpath(pasta);
        QString nome = "FirstDay-" + quando;
        for (QChar &c : nome)
            if (!c.isLetterOrNumber() && c != '-')
                c = '_';
        QGuiApplication::primaryScreen()->grabWindow(0).save(pasta + "/" + nome + ".png");
    }

    static FrmMDI &mdi() { return forms::Default<FrmMDI>(); }

    // The window a form shows in: its MDI child frame or itself.
    static QWidget *janelaDe(QWidget *w)
    {
        for (QWidget *p = w; p; p = p->parentWidget())
            if (qobject_cast<QMdiSubWindow *>(p) || p->isWindow())
                return p;
        return nullptr;
    }
    // The form is on the screen in front: the active window, and in the main
    // window the active child.
    static bool naFrente(QWidget *form)
    {
        return QTest::qWaitFor(
            [form] {
                if (!form->isVisible())
                    return false;
                QWidget *janela = janelaDe(form);
                if (auto *filho = qobject_cast<QMdiSubWindow *>(janela))
                    return filho->mdiArea()->activeSubWindow() == filho && QApplication::activeWindow() == filho->window();
                return QApplication::activeWindow() == janela && janela->windowHandle() &&
                       janela->windowHandle()->isExposed();
            },
            kEspera);
    }
    // The window the window manager holds active, by its title, and ours as
    // it stacks them, bottom to top, each with the window that owns it.
    static QString ativaNoX()
    {
        QWidget *w = rd::windowOf(rd::activeWindow());
        QStringList pilha;
        for (quint32 id : rd::stacking())
            if (QWidget *j = rd::windowOf(id)) {
                QWindow *dono = j->windowHandle() ? j->windowHandle()->transientParent() : nullptr;
                pilha << "\"" + j->windowTitle() + "\"" + (dono ? " (of \"" + dono->title() + "\")" : QString());
            }
        return (w ? w->windowTitle() : QStringLiteral("none of ours")) + "; stacking: " + pilha.join(", ");
    }
    // Where the keys go now.
    static QString foco()
    {
        QWidget *w = QApplication::focusWidget();
        if (!w)
            return QStringLiteral("nothing");
        QWidget *f = w->parentWidget();
        while (f && !dynamic_cast<forms::Form *>(f))
            f = f->parentWidget();
        return w->objectName() + " of " + (f ? forms::classNameOf(f) : QStringLiteral("?"));
    }
    // The form in front with the focus in the box named.
    void esperaForm(QWidget *form, const QString &nome, QWidget *focoEsperado = nullptr)
    {
        ASSERT_TRUE(naFrente(form)) << nome.toStdString() << " is not in front; active: "
                                    << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none")
                                    << "; the window manager's: " << ativaNoX().toStdString() << " "
                                    << rd::screenshot("primeiro dia " + nome).toStdString();
        forms::processPosted();
        if (!focoEsperado) {
            // Where the form leaves it to the toolkit, the keys must at least
            // go to it (once the window manager's focus has reached it).
            const auto dentro = [form] {
                QWidget *w = QApplication::focusWidget();
                return w && (w == form || form->isAncestorOf(w));
            };
            if (!QTest::qWaitFor(dentro, kEspera))
                emFalta(nome + " opens with the focus in " + foco());
            return;
        }
        ASSERT_TRUE(QTest::qWaitFor([focoEsperado] { return QApplication::focusWidget() == focoEsperado; }, kEspera))
            << nome.toStdString() << ": the focus is in " << foco().toStdString() << " instead of "
                << focoEsperado->objectName().toStdString();
    }

    // A click at the widget's place on the screen, once it shows.
    static void clica(QWidget *w)
    {
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->isVisible() && w->isEnabled(); }, kEspera))
            << w->objectName().toStdString() << " is not there to click";
        forms::click(w);
        forms::processPosted();
    }
    // Clicks into the box and types over what it holds, as a user fills it
    // in; a click after which the focus is not in the box (a window that
    // closed took it back meanwhile) is given again, once, as a person does.
    static void preenche(QWidget *caixa, const QString &texto)
    {
        const auto noCampo = [caixa] { return QApplication::focusWidget() == caixa; };
        for (int vez = 0; vez < 2 && !HasFatalFailure(); ++vez) {
            clica(caixa);
            if (QTest::qWaitFor(noCampo, kEspera))
                break;
        }
        ASSERT_TRUE(noCampo()) << "a click does not put the focus in " << caixa->objectName().toStdString()
                               << "; it is in " << foco().toStdString();
        // What the box holds is marked, so that the typing replaces it.
        tecla(Qt::Key_Home);
        tecla(Qt::Key_End, Qt::ShiftModifier);
        ASSERT_TRUE(rd::waitForKeys(caixa, kEspera)) << caixa->objectName().toStdString() << " does not take the keys";
        forms::type(texto);
        forms::processPosted();
    }
    // A text typed into what the program holds in front once it takes keys.
    static void digita(const QString &texto)
    {
        EXPECT_TRUE(rd::waitForKeys(nullptr, kEspera))
            << "no window of the program takes the keys: " << ativaNoX().toStdString();
        forms::type(texto);
        forms::processPosted();
    }
    static void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Into what the program holds in front once it takes keys.
        EXPECT_TRUE(rd::waitForKeys(nullptr, kEspera))
            << "no window of the program takes the keys: " << ativaNoX().toStdString();
        forms::press(k, m);
        forms::processPosted();
    }

    // Opens a menu item as a user does: the title in the menu bar, then each
    // item of the menus it pops up.
    void menu(std::initializer_list<forms::MenuItem *> caminho)
    {
        QMenuBar *barra = mdi().menuBar();
        // A click on the main window's menu bar gives the main window the
        // front and the keyboard first (the window manager's part of the
        // click), when another window of the program has them.
        if (QApplication::activeWindow() != &mdi()) {
            rd::bringToFront(&mdi());
            ASSERT_TRUE(rd::waitActive(&mdi(), kEspera)) << "the main window does not come in front: " << ativaNoX().toStdString();
        }
        QWidget *onde = barra;
        QRect lugar;
        for (forms::MenuItem *item : caminho) {
            if (onde == barra)
                lugar = barra->actionGeometry(item);
            else
                lugar = static_cast<QMenu *>(onde)->actionGeometry(item);
            ASSERT_TRUE(lugar.isValid()) << item->text().toStdString() << " is not in its menu";
            QWidget *janela = onde->window();
            QMenu *sub = item->menu<QMenu *>();
            // A menu that did not open (the focus handed round meanwhile
            // closes it) is clicked again, as a person does.
            for (int vez = 0; vez < 3; ++vez) {
                QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  onde->mapTo(janela, lugar.center()));
                if (!sub || QTest::qWaitFor([sub] { return sub->isVisible(); }, kEspera))
                    break;
            }
            if (sub) {
                ASSERT_TRUE(sub->isVisible())
                    << item->text().toStdString() << " does not open its menu; active: "
                    << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none")
                    << "; the window manager's: " << ativaNoX().toStdString();
                onde = sub;
            }
        }
        forms::processPosted();
    }

    // A modal form runs as the program runs it; `conduz` works it from inside.
    template <class F>
    void quandoAbrir(std::function<void(F *)> conduz)
    {
        boxes.onModal<F>([conduz](F *form) {
            QTimer::singleShot(0, form, [form, conduz] {
                conduz(form);
                // A step that failed leaves the form: it is closed so the test ends.
                if (form->isVisible() && ::testing::Test::HasFailure())
                    form->Unload();
            });
            return form->exec();
        });
    }

    // A fault of where the windows stand: the test fails, and gets round it
    // as the user would, so that the rest of the day is still checked.
    void emFalta(const QString &falta)
    {
        m_faltas << m_passo + ": " + falta;
        ADD_FAILURE() << "stacking or focus: " << qPrintable(m_passo + ": " + falta);
    }

    // The user brings a window that another left behind back in front with
    // a click on its title bar.
    void volta(QWidget *form, const QString &nome)
    {
        auto *filho = qobject_cast<QMdiSubWindow *>(janelaDe(form));
        if (filho && filho->isVisible() && filho->mdiArea()->activeSubWindow() != filho) {
            emFalta(nome + ": not in front");
            QWidget *janela = filho->window();
            const QPoint titulo = filho->mapTo(janela, QPoint(filho->width() / 2, filho->contentsRect().top() / 2));
            if (QWidget *ali = janela->childAt(titulo); ali && (ali == filho || filho->isAncestorOf(ali)))
                QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, Qt::NoModifier, titulo);
            else   // covered whole: picked from the main window's list of windows ("Opção > Janelas")
                filho->mdiArea()->setActiveSubWindow(filho);
            forms::processPosted();
        }
        esperaForm(form, nome);
    }

    // A search button: what it finds alone fills the boxes at once, else its
    // list opens and the user picks the first row (a click, then Enter).
    void busca(QWidget *botao, FrmConsulta1 *lista, forms::TextBox *preenchida, const QString &nome)
    {
        clica(botao);
        if (!preenchida->Text().isEmpty())
            return;
        ASSERT_TRUE(QTest::qWaitFor([lista] { return lista->isVisible(); }, kEspera)) << nome.toStdString();
        volta(lista, nome);
        QTableWidget *grade = lista->GrdGrid;
        const QRect celula = grade->visualRect(grade->model()->index(1, 1));
        QWidget *janela = grade->window();
        // A click on the row after which the focus is not on the list's grid
        // is given again, once, as a person does.
        const auto naGrade = [grade] { return QApplication::focusWidget() == grade; };
        for (int vez = 0; vez < 2; ++vez) {
            QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              grade->viewport()->mapTo(janela, celula.center()));
            forms::processPosted();
            if (QTest::qWaitFor(naGrade, kEspera))
                break;
        }
        ASSERT_TRUE(naGrade()) << nome.toStdString() << ": a click on the row leaves the focus in "
                               << foco().toStdString();
        tecla(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([preenchida] { return !preenchida->Text().isEmpty(); }, kEspera))
            << nome.toStdString() << ": the row picked fills nothing";
    }

    // A list's "Novo" (its first tool bar button).
    static void novo(FrmConsulta1 *lista) { clica(lista->Toolbar1->widgetForAction(lista->Toolbar1->Buttons(1))); }

    // A registry opened from its list's "Novo": in front with the focus in
    // its first box; the name is typed, saved, the registry and the list closed.
    template <class F>
    void cadastraPeloNovo(FrmConsulta1 *lista, QWidget *(*nomeDe)(F &), const QString &nome)
    {
        esperaForm(lista, lista->Caption());
        novo(lista);
        F &f = forms::Default<F>();
        QWidget *caixa = nomeDe(f);
        esperaForm(&f, forms::classNameOf(&f), caixa);
        digita(nome);
        clica(f.cmdSalvar);
        ASSERT_TRUE(f.isLoaded());
        clica(f.cmdSair);
        ASSERT_FALSE(f.isLoaded());
        volta(lista, lista->Caption() + " again");
        clica(lista->cmdSair);
    }

    // The first start on the new database: the administrator's password
    // typed twice, then the company's record in front of the main window.
    void abreOPrograma()
    {
        // ---- the first start: the administrator's password typed twice
        passo("login");
        bool loginNaFrente = false;
        QString focoLogin;
        quandoAbrir<FrmAcesso>([&](FrmAcesso *acesso) {
            loginNaFrente = naFrente(acesso);
            focoLogin = foco();
            preenche(acesso->cbLogin, "ADM");
            tecla(Qt::Key_Return);
            if (QApplication::focusWidget() != acesso->TbSenha)
                ADD_FAILURE() << "Enter after the login leaves the focus in " << foco().toStdString();
            digita(kSenha);
            boxes.answer(forms::vbOK, "digite a nova senha mais uma vez");
            tecla(Qt::Key_Return);
            digita(kSenha);
            tecla(Qt::Key_Return);
        });
        forms::useMdiMainForm<FrmMDI>();
        ASSERT_TRUE(forms::startProgram("BORVANTE", [] {
            auto &m = forms::Default<FrmMDI>();
            m.Show();
            if (m.isLoaded())
                m.setWindowState(Qt::WindowMaximized);
        }));
        EXPECT_TRUE(loginNaFrente);
        EXPECT_TRUE(focoLogin.startsWith("cbLogin")) << focoLogin.toStdString();
        ASSERT_TRUE(gLoginEfetuado);
        EXPECT_FALSE(SenhaSegura::hashAdministrador().isEmpty());

        // ---- the company's record, in front of the main window
        passo("company");
        auto &dono = forms::Default<FrmCadCliDono>();
        ASSERT_TRUE(QTest::qWaitFor([] { return mdi().windowHandle() && mdi().windowHandle()->isExposed() && mdi().isMaximized(); },
                                    kEspera));
        forms::processPosted();
        ASSERT_TRUE(dono.isVisible());
        // The window manager gives it the front once the main window has shown.
        if (!QTest::qWaitFor([&dono] { return QApplication::activeWindow() == &dono; }, kEspera)) {
            // The main window that showed after it covers it: the user finds it
            // through the window manager.
            emFalta("the company's record opens behind the main window (" + QString(QApplication::activeWindow()
                        ? forms::classNameOf(QApplication::activeWindow()) : "no window") + " is in front)");
            dono.raise();
            dono.activateWindow();
        }
        esperaForm(&dono, "FrmCadCliDono", dono.txtReferencia);
        digita("PADARIA VORNIK");
        preenche(dono.txtEndereco, "RUA DAS FLORES 12");
        preenche(dono.txtBairro, "CENTRO");
        preenche(dono.txtCidade, "CAMPINAS");
        preenche(dono.txtFone, "1932320000");
        boxes.answer(forms::vbYes, "Você deseja salvar os Dados");
        clica(dono.cmdSalvar);
        ASSERT_FALSE(dono.isLoaded());
        EXPECT_EQ(linhas("Select IDCLIENTE, Cliente, Cidade, QuantCaixa From CliDono"), "1|PADARIA VORNIK|CAMPINAS|1");
        fechaSplash();
    }

    // The start's splash, when it still stands in front of the main window,
    // clicked away as a person does before using the menus; then the main
    // window is the active one.
    void fechaSplash()
    {
        passo("splash");
        auto &sobre = forms::Default<FrmSobre>();
        // The start-up's windows come in front of the main window once it has
        // shown, the last one raised (the splash, when nothing opened after
        // it): until the window manager has done so, the main window's front
        // is not the splash's place yet (a click on a menu would see the
        // splash come over it).
        ASSERT_TRUE(QTest::qWaitFor([] { return !forms::stacking::startupPending(); }, kEspera))
            << "the start-up's windows do not come in front of the main window";
        if (forms::stacking::startupFront() == &sobre)
            ASSERT_TRUE(QTest::qWaitFor([&] { return !sobre.isVisible() || rd::inFront(&sobre, &mdi()); }, kEspera))
                << "the splash brought in front stays behind the main window; the window manager's: "
                << ativaNoX().toStdString();
        // Once the window manager has settled it: in front of the main window
        // or behind it (the company's record closing gives the main window
        // the front), or gone.
        const auto assentada = [&] {
            return !sobre.isVisible() || rd::inFront(&sobre, &mdi()) || rd::inFront(&mdi(), &sobre);
        };
        ASSERT_TRUE(QTest::qWaitFor(assentada, kEspera)) << "the splash is not on the screen: " << ativaNoX().toStdString();
        // A click on it closes it; the main window may come in front of it
        // meanwhile (the click then falls on the main window's empty area).
        for (int vez = 0; vez < 3 && sobre.isVisible() && rd::inFront(&sobre, &mdi()); ++vez) {
            rd::click(sobre.Image1);
            static_cast<void>(QTest::qWaitFor([&] { return !sobre.isVisible() || rd::inFront(&mdi(), &sobre); }, kEspera));
        }
        ASSERT_FALSE(sobre.isVisible() && rd::inFront(&sobre, &mdi()))
            << "a click on the splash does not close it; the window manager's: " << ativaNoX().toStdString();
        // The splash gone, the window manager may leave no window active on a
        // busy machine: the owner clicks the main window, as at the display.
        if (!rd::waitActive(&mdi(), kEspera))
            rd::click(&mdi());
        ASSERT_TRUE(rd::waitActive(&mdi(), kEspera))
            << "the main window is not active; the window manager's: " << ativaNoX().toStdString();
    }

    // Ticks a switch of the parameter screen with a click on its check box.
    static void marcaParametro(FrmParametros &f, int codigo)
    {
        forms::Spread *grade = f.GrdPara;
        int linha = 1;
        for (; linha <= grade->MaxRows(); ++linha) {
            grade->setCol(1);
            grade->setRow(linha);
            if (grade->Text() == QString::number(codigo))
                break;
        }
        ASSERT_LE(linha, grade->MaxRows()) << "switch " << codigo << " is not on the screen";
        const QModelIndex indice = grade->model()->index(linha - 1, 1);
        grade->scrollTo(indice);
        QStyleOptionViewItem opcao;
        opcao.initFrom(grade);
        opcao.rect = grade->visualRect(indice);
        opcao.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect caixa = grade->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, grade);
        QWidget *janela = grade->window();
        QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          grade->viewport()->mapTo(janela, caixa.center()));
        forms::processPosted();
        ASSERT_TRUE(QTest::qWaitFor(
            [grade, linha] {
                grade->setCol(2);
                grade->setRow(linha);
                return grade->Text() == "1";
            },
            kEspera))
            << "a click on the check box of switch " << codigo << " does not tick it";
    }
    // The focus in the box named, once the keys before have been handled.
    static void esperaFoco(QWidget *caixa)
    {
        ASSERT_TRUE(QTest::qWaitFor([caixa] { return QApplication::focusWidget() == caixa; }, kEspera))
            << "the focus is in " << foco().toStdString() << " instead of " << caixa->objectName().toStdString();
    }

    static platform::vb::Variant valor(const QString &sql)
    {
        platform::data::Recordset rs(gConexao, sql);
        return rs.EOF_() ? platform::vb::Variant() : rs.value(0);
    }
    static QString linhas(const QString &sql)
    {
        QStringList r;
        for (platform::data::Recordset rs(gConexao, sql); !rs.EOF_(); rs.MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.FieldCount(); ++i)
                campos << rs.value(i).text();
            r << campos.join('|');
        }
        return r.join('\n');
    }

    QTemporaryDir m_programa;
    QString m_passo = QStringLiteral("start");
    QStringList m_faltas;
    bool m_fotografado = false;
};

TEST_F(PrimeiroDia, AFreshInstallSellsTakesCashInAndOutAndClosesTheDay)
{
    abreOPrograma();
    ASSERT_FALSE(HasFatalFailure());

    // ---- a seller, a unit and the cash payment type, each from its list's "Novo"
    passo("seller");
    menu({mdi().mnuCadastro, mdi().mnuCadFuncionario});
    cadastraPeloNovo<FrmCadVendedor>(gConsVendedor, [](FrmCadVendedor &f) -> QWidget * { return f.txtVendedor; },
                                     "MARTA");
    passo("unit");
    menu({mdi().mnuCadastro, mdi().mnuProd, mdi().mnuProdUnidadeMedida});
    esperaForm(gConsUnidade, "unit list");
    novo(gConsUnidade);
    {
        auto &u = forms::Default<FrmUnidade>();
        esperaForm(&u, "FrmUnidade", u.txtCodigo);
        preenche(u.txtNome, "UN");
        clica(u.cmdSalvar);
        clica(u.cmdSair);
        volta(gConsUnidade, "unit list again");
        clica(gConsUnidade->cmdSair);
    }
    passo("payment type");
    menu({mdi().mnuCadastro, mdi().mnuCadTipoPagto});
    cadastraPeloNovo<FrmTipoPagamento>(gConsTipoPagamento,
                                       [](FrmTipoPagamento &f) -> QWidget * { return f.TBNome; }, "DINHEIRO");
    EXPECT_EQ(linhas("Select Vendedor From Vendedor"), "MARTA");
    EXPECT_EQ(linhas("Select Descricao From Unidade"), "UN");
    EXPECT_EQ(valor("Select Count(*) From TipoPagamento Where Descricao = 'DINHEIRO'").toLong(), 1);


    // ---- a product, its group made from the product's own search button
    passo("product");
    clica(mdi().cmdMontarProdutos);
    esperaForm(gConsProdutoDetalhe, "product list");
    novo(gConsProdutoDetalhe);
    auto &produto = forms::Default<FrmCadProdutoVenda>();
    // A new product starts at its bar code, which the save fills when left empty.
    esperaForm(&produto, "FrmCadProdutoVenda", produto.txtBarra);
    preenche(produto.txtProcura1, "Pão de Queijo");
    preenche(produto.txtProcura2, "SALGADOS");
    clica(produto.cmdBusca2);
    passo("group");
    ASSERT_TRUE(QTest::qWaitFor([] { return gConsGrupoProduto->isVisible(); }, kEspera)) << "no group list";
    volta(gConsGrupoProduto, "the group list opened from the product's search button");
    cadastraPeloNovo<FrmGrupoProduto>(gConsGrupoProduto, [](FrmGrupoProduto &f) -> QWidget * { return f.TBNome; },
                                      "SALGADOS");
    passo("product's group and unit");
    volta(&produto, "FrmCadProdutoVenda after the group list");
    // The search box still holds the name searched for.
    busca(produto.cmdBusca2, gConsGrupoProduto, produto.txtNome2, "the group list, to pick the new group");
    volta(&produto, "FrmCadProdutoVenda after the group was picked");
    EXPECT_EQ(produto.txtNome2->Text(), "SALGADOS");
    preenche(produto.txtProcura3, "UN");
    busca(produto.cmdBusca3, gConsUnidade, produto.txtNome3, "the unit list");
    volta(&produto, "FrmCadProdutoVenda after the unit was picked");
    EXPECT_EQ(produto.txtNome3->Text(), "UN");
    preenche(produto.txtCustoBruto, "2,00");
    preenche(produto.txtVendaAtual, "4,50");
    clica(produto.cmdSalvar);
    const QString barra = produto.txtBarra->Text();
    EXPECT_FALSE(barra.isEmpty());
    clica(produto.cmdSair);
    volta(gConsProdutoDetalhe, "product list again");
    clica(gConsProdutoDetalhe->cmdSair);
    EXPECT_EQ(linhas("Select p.Descricao, g.Descricao, u.Descricao, e.Barra, e.CustoBruto, e.VendaAtual From "
                     "ProdutoEstoque e Join Produto p On p.idProduto = e.idProduto Join ProdutoGrupo g On "
                     "g.idProdGrupo = e.idProdGrupo Join Unidade u On u.idUnidade = e.idUnidade"),
              "Pão de Queijo|SALGADOS|UN|" + barra + "|2|4,5");

    // ---- a counter sale: the seller, two of the product, paid in cash with change, printed
    passo("sale");
    clica(mdi().cmdVendas);
    auto &venda = forms::Default<FrmVendaTerminal>();
    esperaForm(&venda, "FrmVendaTerminal");
    // The only seller is the counter's.
    EXPECT_EQ(venda.txtNome1->Text(), "MARTA");
    preenche(venda.txtProcura4, barra);
    tecla(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&venda] { return QApplication::focusWidget() == venda.txtQuantidade; }, kEspera))
        << "after the product the focus is in " << foco().toStdString();
    digita("2");
    tecla(Qt::Key_Return);
    passo("payment");
    tecla(Qt::Key_F9);
    // The cash payment type first.
    ASSERT_TRUE(QTest::qWaitFor([&venda] { return venda.cboFormaPagto[0]->isVisible(); }, kEspera));
    EXPECT_EQ(venda.cboFormaPagto[0]->Text(), "DINHEIRO");
    preenche(venda.txtcxMoedaRec[0], "10,00");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(venda.lblcxTroco->Caption(), "1,00");
    passo("receipt");
    tecla(Qt::Key_F8);
    // Printed, the receipt file is kept among the saved receipts.
    const QDir copias(m_programa.filePath("reci/BK"));
    ASSERT_TRUE(QTest::qWaitFor([&copias] { return copias.entryList(QDir::Files).size() == 1; }, kEspera))
        << "saved receipts: " << copias.entryList(QDir::Files).join(", ").toStdString();
    EXPECT_FALSE(QFile::exists(m_programa.filePath("reci/Recibo.txt")));
    const QString recibo =
        platform::vb::readLines(copias.filePath(copias.entryList(QDir::Files).constFirst())).join('\n');
    for (const QString &parte : QStringList{"PADARIA VORNIK", "Nao Fiscal - PEDIDO N.: ", "DINHEIRO", "10,00", "9,00", "1,00"})
        EXPECT_TRUE(recibo.contains(parte)) << parte.toStdString() << " not in the receipt:\n" << recibo.toStdString();
    EXPECT_TRUE(recibo.contains(QRegularExpression("2 +x +4,50 = +9,00"))) << recibo.toStdString();
    // The screen is ready for the next order.
    EXPECT_TRUE(QTest::qWaitFor([&venda] { return QApplication::focusWidget() == venda.txtProcura4; }, kEspera))
        << "after the print the focus is in " << foco().toStdString();

    // ---- a cash entry of a movement type made first, and a withdrawal
    passo("movement type");
    menu({mdi().mnuCx, mdi().mnuCxTipoMovimento});
    cadastraPeloNovo<FrmTipoMovimento>(gConsTipoMovimento, [](FrmTipoMovimento &f) -> QWidget * { return f.TBNome; },
                                       "TROCO");
    auto &movimento = forms::Default<FrmCadMovCaixa>();
    const auto grava = [&](const QString &descricao, const QString &quantia) {
        preenche(movimento.txtDescricao, descricao);
        preenche(movimento.txtValor, quantia);
        clica(movimento.cmdSalvar);
        EXPECT_FALSE(movimento.isLoaded());
    };
    passo("cash entry");
    clica(mdi().cmdEntradaCaixa);
    esperaForm(&movimento, "FrmCadMovCaixa (entry)");
    preenche(movimento.txtProcura1, "TROCO");
    clica(movimento.cmdBusca1);
    EXPECT_EQ(movimento.txtNome1->Text(), "TROCO");
    grava("Troco inicial", "50,00");
    passo("withdrawal");
    clica(mdi().cmdSaida);
    esperaForm(&movimento, "FrmCadMovCaixa (withdrawal)");
    // Its type is made and filled in by the program.
    EXPECT_EQ(movimento.txtProcura1->Text(), "SAIDA");
    grava("Deposito", "20,00");

    // ---- the daily closing of register 1: the day's balance, printed to the report file
    passo("closing");
    clica(mdi().cmdFechar);
    auto &fechamento = forms::Default<frmcaixaFechamento>();
    // The hour is where the next period is typed; the day is the server's.
    esperaForm(&fechamento, "frmcaixaFechamento", fechamento.mskHoras);
    EXPECT_EQ(fechamento.cboCaixa->Text(), "1");
    // 9,00 sold and 50,00 in, 20,00 out.
    EXPECT_EQ(fechamento.lblSaldoAtual->Caption(), "39,00");
    boxes.answer(forms::vbYes, "Confirme o Próximo Fechamento");
    // No printer on this computer: nothing asks whether the report came out
    // (a box nothing answers fails the test).
    clica(fechamento.cmdSalvar);
    // Closed by its title bar's button (it has no button of its own).
    janelaDe(&fechamento)->close();
    forms::processPosted();
    ASSERT_FALSE(fechamento.isLoaded());

    // ---- a report on the preview: the products with their stock
    passo("report");
    menu({mdi().mnuRel, mdi().mnuRelEstoque, mdi().mnuRelEstoqueAtual});
    auto &relatorio = forms::Default<FrmRelMovProdutoCons>();
    esperaForm(&relatorio, "FrmRelMovProdutoCons");
    clica(relatorio.BuImprimir);
    auto &preview = forms::Default<Frm_Preview_Crystal>();
    esperaForm(&preview, "Frm_Preview_Crystal");
    ASSERT_TRUE(preview.Report);
    ASSERT_EQ(preview.Report->data().rows.size(), 1u);   // the one product

    // ---- what the day left in the database
    passo("database");
    // The order, closed at 9,00; its line moved to the history by the closing.
    EXPECT_EQ(linhas("Select Status, Total From Comanda"), "F|9");
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia").toLong(), 0);
    EXPECT_EQ(linhas("Select IDITEMPRODUTO, Quantidade, ValorUnitario, SubTotal From ComandaMovimento"), "1|2|4,5|9");
    // The sale's payment in cash, the entry and the withdrawal, all closed.
    EXPECT_EQ(linhas("Select c.TipoMovimento, c.ValorCobrado, c.Status, Coalesce(t.Descricao, m.Movimento), d.ValorPagto "
                     "From Caixa c Join CaixaPagDet d On d.idCaixa = c.idCaixa Left Join TipoPagamento t On "
                     "t.TipoPagamento = d.TipoPagamento Left Join TipoMovimento m On m.idTipoMov = d.IdTipoMov "
                     "Order By c.idCaixa"),
              "E|9|F|DINHEIRO|9\nE|50|F|TROCO|50\nS|20|F|SAIDA|20");
    EXPECT_EQ(linhas("Select TipoMovimento, Valor, Descricao, Caixa From MovimentoCaixa Order By idMovimento"),
              "E|50|Troco inicial|1\nS|20|Deposito|1");
    EXPECT_EQ(linhas("Select cxTotalEntrada, cxTotalSaida, cxSaldoDia, cxSaldoAtual, Status, Caixa From CaixaFechamento"),
              "59|20|39|39|F|1");
    EXPECT_EQ(linhas("Select EstoqueAtual From ProdutoEstoque"), "-2");
    // The closing's report file was deleted, as after a print.
    EXPECT_FALSE(QFile::exists(m_programa.filePath("reci/CaixaFecha.txt")));

    // The faults of where the windows stand, all together.
    if (!m_faltas.isEmpty())
        RecordProperty("stacking", m_faltas.join("; ").toStdString());
}

TEST_F(PrimeiroDia, APizzeriaSellsAHalfAndHalfPizzaOnceTheParameterScreenSetsItUp)
{
    abreOPrograma();
    ASSERT_FALSE(HasFatalFailure());

    // What the first day registers through its windows comes as rows here: a
    // seller, a unit, the shop's group 1 and two flavours, each with its
    // number as its bar code, as the product registry gives it.
    passo("pizzeria's rows");
    for (const char *sql : {
             "Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'MARTA')",
             "Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (1, 'UN', 'N', 'N')",
             "Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'PIZZAS')",
             "Insert Into Produto (idProduto, Descricao) Values (11, 'CALABRESA')",
             "Insert Into Produto (idProduto, Descricao) Values (12, 'MUSSARELA')",
             "Insert Into ProdutoEstoque (idItemProduto, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
             "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio, Ativo) Values (11, 11, '11', 30, 12, 0, 1, 1, '1', "
             "'N', 'N', 'S')",
             "Insert Into ProdutoEstoque (idItemProduto, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
             "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio, Ativo) Values (12, 12, '12', 40, 16, 0, 1, 1, '1', "
             "'N', 'N', 'S')",
         })
        gConexao.Execute(sql);

    // ---- tables and delivery (switch 1) and halves (switch 3), saved on the parameter screen
    passo("parameters");
    menu({mdi().mnuAdm, mdi().mnuAdmParametrosSistema});
    auto &parametros = forms::Default<FrmParametros>();
    esperaForm(&parametros, "FrmParametros");
    for (int codigo : {1, 3}) {
        marcaParametro(parametros, codigo);
        ASSERT_FALSE(HasFatalFailure());
    }
    boxes.answer(forms::vbYes, "Você deseja Salvar ");
    // The shop's group 1 gets the reserved name only when the user agrees.
    boxes.answer(forms::vbYes, "Grupo 1 \"PIZZAS\" passa a ser \"PIZZA\"");
    clica(parametros.cmdSalvar);
    EXPECT_EQ(linhas("Select idCodigo From Parametros Where Ativo = 'S' Order By 1"), "1\n3");
    EXPECT_EQ(linhas("Select idProdGrupo, Descricao From ProdutoGrupo Order By 1"), "1|PIZZA\n2|INGREDIENTE");
    clica(parametros.cmdSair);
    ASSERT_FALSE(parametros.isLoaded());

    // ---- "Abrir Meia", two flavours as halves by their bar codes and Enter
    passo("half-and-half sale");
    clica(mdi().cmdVendas);
    auto &venda = forms::Default<FrmVendaTerminal>();
    esperaForm(&venda, "FrmVendaTerminal");
    EXPECT_EQ(venda.txtNome1->Text(), "MARTA");
    EXPECT_EQ(venda.cmdGosto->Caption(), "&Abrir Meia");
    clica(venda.cmdGosto);
    ASSERT_NO_FATAL_FAILURE(esperaFoco(venda.txtQuantidade));
    EXPECT_EQ(venda.lblProduto4->Caption(), "PIZZA MEIO");
    EXPECT_EQ(venda.txtQuantidade->Text(), "1");
    tecla(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(esperaFoco(venda.txtProcura8));
    for (const char *sabor : {"11", "12"}) {
        digita(sabor);
        tecla(Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(esperaFoco(venda.cboPreparo));
        EXPECT_EQ(venda.cboPreparo->Text(), "Meio") << sabor;
        tecla(Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(esperaFoco(venda.txtProcura8));
    }
    EXPECT_EQ(venda.lblTotal->Caption(), "35,00");
    clica(venda.cmdGosto);
    EXPECT_EQ(venda.cmdGosto->Caption(), "&Abrir Meia");
    venda.GridVenda->setCol(4);
    venda.GridVenda->setRow(1);
    EXPECT_EQ(venda.GridVenda->Text(), "PIZZA MEIO: CALABRESA e MUSSARELA");

    // ---- the order: the half-and-half line at the average of its halves
    passo("database");
    EXPECT_EQ(linhas("Select idItemProduto, Quantidade, ValorUnitario, SubTotal, Normal, Meia From ComandaMovimentoDia "
                     "Where idLink Is Null"),
              "999|1|35|35|N|S");
    EXPECT_EQ(linhas("Select idItemProduto, Quantidade, ValorUnitario, Normal, idTipo From ComandaMovimentoDia Where "
                     "idLink Is Not Null Order By idItemComanda"),
              "11|0,5|30|M|1\n12|0,5|40|M|1");
    EXPECT_EQ(linhas("Select Total From Comanda"), "35");
    // The flavours' stock, half a unit each; the pizza's own item one unit, as
    // any line of an item; the pizza costs its flavours' halves, 6,00 + 8,00.
    EXPECT_EQ(linhas("Select idItemProduto, EstoqueAtual From ProdutoEstoque Where idItemProduto In (11, 12, 999) "
                     "Order By 1"),
              "11|-0,5\n12|-0,5\n999|-1");
    EXPECT_EQ(linhas("Select CustoBruto, CustoBrutoTotal From ComandaMovimentoDia Where idLink Is Null"), "14|14");

    // ---- the products sold on the preview: the pizza at its flavours' cost
    passo("products sold");
    clica(venda.cmdSair);
    ASSERT_FALSE(venda.isLoaded());
    menu({mdi().mnuRel, mdi().mnuRelVendas, mdi().mnuRelVendasMovDesconto});
    auto &relatorio = forms::Default<FrmRelMovProdutoCons>();
    esperaForm(&relatorio, "FrmRelMovProdutoCons");
    clica(relatorio.BuImprimir);
    auto &preview = forms::Default<Frm_Preview_Crystal>();
    esperaForm(&preview, "Frm_Preview_Crystal");
    ASSERT_TRUE(preview.Report);
    const platform::report::ReportData &vendidos = preview.Report->data();
    QStringList listados;
    for (const auto &linha : vendidos.rows) {
        QStringList campos;
        for (const char *campo : {"Produto", "QtdeVendida", "TotalVenda", "Custobruto", "ValorLucro", "EstoqueAtual"}) {
            const int i = vendidos.fieldIndex(campo);
            campos << (i < 0 ? QStringLiteral("?") : linha[size_t(i)].text());
        }
        listados << campos.join('|');
    }
    EXPECT_EQ(listados.join('\n'), "PIZZA MEIO|1|35|14|21|-1");
    if (!m_faltas.isEmpty())
        RecordProperty("stacking", m_faltas.join("; ").toStdString());
}

} // namespace

// The owner's first evening with the delivered profiles: the administrator
// makes the cashiers' profile as the README tells (CAIXA in "Perfil do
// Usuario", given SUPERVISOR's menus in the rights screen by its rows'
// "Muda Seleção") and a user of each delivered profile and of CAIXA in
// "Administração > Cadastro  de Usuários", as a shop does; each then starts
// the program at the display,
// types its login and password into the login window with the keys, and
// finds the menus the README's table of profiles gives it (a picture of the
// main window of each, with the menu that tells the profile apart open).
TEST_F(PrimeiroDia, AUserOfEachDeliveredProfileLogsInAtTheDisplayAndSeesItsMenus)
{
    abreOPrograma();
    if (HasFatalFailure())
        return;
    struct Perfil {
        const char *perfil, *login, *nome, *senha;
        // The README's table: the main window's menus, and the items of the
        // menus that tell the profile apart.
        QStringList menus;
        QString menuAberto;
        QStringList itensDoMenuAberto;
        QStringList itensDoCaixa;
        QStringList itensDeCadastros;
    };
    const QStringList todos{"Cadastros", "Consulta", "Caixa",      "Compras", "Estoque", "Financeiro",
                            "Vendas",    "Relatórios", "Administração", "Opção",   "Sobre",   "Sair"};
    const QStringList caixaDoSupervisor{"Entrada de Movimento", "Saída de Movimento - Sangria", "Fechamento de Caixa"};
    const Perfil perfis[] = {
        {"ADMINISTRADOR", "DONA", "Dona da Padaria", "forno71", todos, "Relatórios", {}, caixaDoSupervisor + QStringList{"Cadastro Tipo de Movimento"}, {}},
        {"SUPERVISOR", "CIDA", "Cida Supervisora", "balcao7", {"Cadastros", "Caixa", "Vendas", "Opção", "Sobre", "Sair"},
         "Cadastros", {"Cliente"}, caixaDoSupervisor, {"Cliente"}},
        {"GERENTE", "LUIZ", "Luiz Gerente", "gerente7",
         {"Cadastros", "Consulta", "Caixa", "Vendas", "Relatórios", "Administração", "Opção", "Sobre", "Sair"},
         "Administração", {"Mostra os Pedidos Impressos", "Liberar Comanda com Limite ou Zerar Comandas"},
         caixaDoSupervisor + QStringList{"Cadastro Tipo de Movimento"}, {"Cliente"}},
        {"CAIXA", "JOANA", "Joana Caixa", "caixa77", {"Cadastros", "Caixa", "Vendas", "Opção", "Sobre", "Sair"},
         "Caixa", caixaDoSupervisor, caixaDoSupervisor, {"Cliente"}},
    };

    // ---- the cashiers' profile, made in "Perfil do Usuario"
    passo("cashier profile");
    const qsizetype caixasAntes = boxes.texts().size();
    menu({mdi().mnuAdm, mdi().mnuAdmPerfil});
    ASSERT_TRUE(QTest::qWaitFor([] { return gConsPerfilUsu && gConsPerfilUsu->isVisible(); }, kEspera));
    FrmConsulta1 *listaPerfis = gConsPerfilUsu;
    esperaForm(listaPerfis, "perfis");
    novo(listaPerfis);
    auto &perfil = forms::Default<FrmPerfilUsu>();
    esperaForm(&perfil, "FrmPerfilUsu");
    preenche(perfil.TbNome, "CAIXA");
    clica(perfil.BuSalvar);
    if (perfil.isLoaded())
        clica(perfil.BuSair);
    volta(listaPerfis, "perfis de novo");
    clica(listaPerfis->cmdSair);
    const QString codigoCaixa = linhas("Select CodPerfil From CadPerfilUsu Where UsuPerfil = 'CAIXA'");
    ASSERT_FALSE(codigoCaixa.isEmpty());

    // ---- its menus: SUPERVISOR's, each row turned green in the rights screen
    passo("cashier rights");
    menu({mdi().mnuAdm, mdi().mnuadmAcesso});
    auto &direitos = forms::Default<FrmAcessibilidade>();
    esperaForm(&direitos, "FrmAcessibilidade");
    {
        clica(direitos.CbUsuarios);
        int alvo = -1;
        for (int i = 0; i < direitos.CbUsuarios->ListCount(); ++i)
            if (direitos.CbUsuarios->List(i) == "CAIXA")
                alvo = i;
        ASSERT_GE(alvo, 0);
        tecla(Qt::Key_Home);
        for (int i = 0; i < alvo; ++i)
            tecla(Qt::Key_Down);
        tecla(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return direitos.CbUsuarios->Text() == "CAIXA" && direitos.BuMudaSelecao->Enabled(); },
                                    kEspera));
    }
    const QStringList doSupervisor =
        linhas("Select AceId From CadAcessMenu Where CodPerfil = 7 And AceSN = 'S' Order By AceId").split('\n');
    ASSERT_FALSE(doSupervisor.isEmpty());
    forms::SimpleGrid *grade = direitos.GbGrid;
    for (const QString &id : doSupervisor) {
        int linha = 0;
        for (int r = grade->FixedRows(); r < grade->Rows() && linha == 0; ++r)
            if (grade->TextMatrix(r, 1) == id)
                linha = r;
        ASSERT_NE(linha, 0) << id.toStdString();
        // A click on the row's name, then "Muda Seleção".
        const QModelIndex indice = grade->model()->index(linha - grade->FixedRows(), 2 - grade->FixedCols());
        grade->scrollTo(indice);
        forms::processPosted();
        QWidget *janela = grade->window();
        QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          grade->viewport()->mapTo(janela, grade->visualRect(indice).center()));
        forms::processPosted();
        ASSERT_TRUE(QTest::qWaitFor([&] { return grade->Row() == linha; }, kEspera))
            << id.toStdString() << " " << grade->Row();
        clica(direitos.BuMudaSelecao);
    }
    clica(direitos.BuSalvar);
    EXPECT_EQ(linhas("Select AceId From CadAcessMenu Where CodPerfil = " + codigoCaixa +
                     " And AceSN = 'S' Order By AceId")
                  .split('\n'),
              doSupervisor);
    clica(direitos.BuFechar);

    // ---- each user made in the users' registry, from its list's "Novo"
    passo("users");
    menu({mdi().mnuAdm, mdi().mnuAdmUsuario});
    ASSERT_TRUE(QTest::qWaitFor([] { return gConsUsuarios && gConsUsuarios->isVisible(); }, kEspera));
    FrmConsulta1 *lista = gConsUsuarios;
    esperaForm(lista, "usuarios");
    novo(lista);
    auto &cadastro = forms::Default<FrmAdmCadUsuarios>();
    esperaForm(&cadastro, "FrmAdmCadUsuarios");
    for (const Perfil &p : perfis) {
        // The profile picked in its list by the keys: the list opened, the
        // profile's row reached with the arrows, Enter.
        clica(cadastro.CbPerfil);
        int alvo = -1;
        for (int i = 0; i < cadastro.CbPerfil->ListCount(); ++i)
            if (cadastro.CbPerfil->List(i) == p.perfil)
                alvo = i;
        ASSERT_GE(alvo, 0) << p.perfil;
        tecla(Qt::Key_Home);
        for (int i = 0; i < alvo; ++i)
            tecla(Qt::Key_Down);
        tecla(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cadastro.CbPerfil->Text() == p.perfil; }, kEspera))
            << p.perfil << ": " << cadastro.CbPerfil->Text().toStdString();
        preenche(cadastro.Tb[0], p.login);
        preenche(cadastro.Tb[1], p.nome);
        preenche(cadastro.Tb[2], p.senha);
        preenche(cadastro.Tb[3], p.senha);
        clica(cadastro.BuSalvar);
        EXPECT_EQ(linhas(QStringLiteral("Select P.UsuPerfil From CadUsuarios U Join CadPerfilUsu P On P.CodPerfil = "
                                        "U.CodPerfil Where U.UsuCodigo = '%1'")
                             .arg(p.login)),
                  p.perfil);
    }
    clica(cadastro.BuSair);
    volta(lista, "usuarios de novo");
    clica(lista->cmdSair);
    // Saved without a word.
    EXPECT_EQ(boxes.texts().mid(caixasAntes), QStringList()) << boxes.texts().join('\n').toStdString();

    // ---- each user starts the program at the display
    for (const Perfil &p : perfis) {
        passo(QStringLiteral("login %1").arg(p.login));
        // The program ended, as its window closes, and started again.
        for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas())
            *i.global = nullptr;
        forms::destroyDefaultInstances();
        forms::setMdiMainForm(nullptr);
        gUsuario.clear();
        gPerfil.clear();
        gLoginEfetuado = false;
        QString focoLogin;
        quandoAbrir<FrmAcesso>([&](FrmAcesso *acesso) {
            if (!naFrente(acesso)) {
                ADD_FAILURE() << "the login window is not in front: " << ativaNoX().toStdString();
                return;
            }
            focoLogin = foco();
            // Typed at the display, key by key, as the person at it types.
            rd::type(acesso, p.login);
            rd::key(acesso, "Return");
            if (!QTest::qWaitFor([acesso] { return QApplication::focusWidget() == acesso->TbSenha; }, kEspera)) {
                ADD_FAILURE() << "Enter after the login leaves the focus in " << foco().toStdString();
                return;
            }
            rd::type(acesso->TbSenha, p.senha);
            rd::key(acesso->TbSenha, "Return");
            static_cast<void>(QTest::qWaitFor([acesso] { return !acesso->isVisible(); }, kEspera));
        });
        forms::useMdiMainForm<FrmMDI>();
        ASSERT_TRUE(forms::startProgram("BORVANTE", [] {
            auto &m = forms::Default<FrmMDI>();
            m.Show();
            if (m.isLoaded())
                m.setWindowState(Qt::WindowMaximized);
        }));
        EXPECT_TRUE(focoLogin.startsWith("cbLogin")) << focoLogin.toStdString();
        ASSERT_TRUE(gLoginEfetuado) << p.login << " " << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(gUsuario, p.login);
        ASSERT_TRUE(QTest::qWaitFor([] { return mdi().windowHandle() && mdi().windowHandle()->isExposed(); }, kEspera));
        fechaSplash();
        // The menus of the main window as it shows them.
        const auto visiveis = [](const QList<QAction *> &acoes) {
            QStringList l;
            for (QAction *a : acoes)
                if (auto *item = dynamic_cast<forms::MenuItem *>(a); item && item->Visible() && !item->isSeparator())
                    l << item->Caption().remove('&').trimmed();
            return l;
        };
        EXPECT_EQ(visiveis(mdi().menuBar()->actions()), p.menus) << p.perfil;
        const auto itens = [&](forms::MenuItem *menu) {
            return menu->Visible() ? visiveis(menu->menu<QMenu *>()->actions()) : QStringList();
        };
        EXPECT_EQ(itens(mdi().mnuCx), p.itensDoCaixa) << p.perfil;
        if (!p.itensDeCadastros.isEmpty()) {
            EXPECT_EQ(itens(mdi().mnuCadastro), p.itensDeCadastros) << p.perfil;
        }
        forms::MenuItem *aberto = nullptr;
        for (QAction *a : mdi().menuBar()->actions())
            if (auto *item = dynamic_cast<forms::MenuItem *>(a); item && item->Caption().remove('&') == p.menuAberto)
                aberto = item;
        ASSERT_TRUE(aberto) << p.menuAberto.toStdString();
        if (!p.itensDoMenuAberto.isEmpty()) {
            EXPECT_EQ(itens(aberto), p.itensDoMenuAberto) << p.perfil;
        }
        // The picture: the main window with that menu open.
        const QRect lugar = mdi().menuBar()->actionGeometry(aberto);
        QMenu *sub = aberto->menu<QMenu *>();
        for (int vez = 0; vez < 3 && !sub->isVisible(); ++vez) {
            rd::clickAt(mdi().menuBar()->mapToGlobal(lugar.center()));
            static_cast<void>(QTest::qWaitFor([sub] { return sub->isVisible(); }, kEspera));
        }
        EXPECT_TRUE(sub->isVisible()) << p.menuAberto.toStdString();
        static_cast<void>(QTest::qWaitFor(
            [sub] { return sub->windowHandle() && sub->windowHandle()->isExposed(); }, kEspera));
        sub->repaint();
        // What the picture shows: the main window in front, the splash gone
        // or behind it.
        EXPECT_FALSE(forms::Default<FrmSobre>().isVisible() && rd::inFront(&forms::Default<FrmSobre>(), &mdi()))
            << p.perfil << ": the splash stands over the main window";
        rd::screenshot(QStringLiteral("perfil %1 %2").arg(p.perfil, p.menuAberto));
        rd::key("Escape");
        static_cast<void>(QTest::qWaitFor([sub] { return !sub->isVisible(); }, kEspera));
    }
}

// A new product typed in full, its unit picked from the unit's search list
// with a click on the row and "Retorna": the product's screen is in front
// again with what was typed and the unit picked; "Sair" then asks before
// what was typed is lost, and "Não" keeps it.
TEST_F(PrimeiroDia, AProductsUnitPickedFromItsListReturnsToTheScreenAsTyped)
{
    abreOPrograma();
    ASSERT_FALSE(HasFatalFailure());
    for (const char *sql : {"Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (1, 'UN', 'N')",
                            "Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (2, 'KG', 'S')"})
        gConexao.Execute(sql);
    passo("product");
    clica(mdi().cmdMontarProdutos);
    esperaForm(gConsProdutoDetalhe, "product list");
    novo(gConsProdutoDetalhe);
    auto &produto = forms::Default<FrmCadProdutoVenda>();
    esperaForm(&produto, "FrmCadProdutoVenda", produto.txtBarra);
    digita("1002");
    preenche(produto.txtProcura1, "BUFFET KG");
    preenche(produto.txtCustoBruto, "30,00");
    preenche(produto.txtVendaAtual, "59,90");
    passo("unit list");
    clica(produto.cmdBusca3);
    ASSERT_TRUE(QTest::qWaitFor([] { return gConsUnidade->isVisible(); }, kEspera)) << "no unit list";
    esperaForm(gConsUnidade, "the unit list");
    // A click on the row of KG, the second, then "Retorna".
    QTableWidget *grade = gConsUnidade->GrdGrid;
    const QRect celula = grade->visualRect(grade->model()->index(1, 1));
    QWidget *janela = grade->window();
    QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      grade->viewport()->mapTo(janela, celula.center()));
    forms::processPosted();
    ASSERT_TRUE(QTest::qWaitFor([] { return gConsUnidade->GrdGrid->Row() == 2; }, kEspera))
        << "a click on the row of KG leaves row " << gConsUnidade->GrdGrid->Row() << " chosen";
    clica(gConsUnidade->Toolbar1->widgetForAction(gConsUnidade->Toolbar1->Buttons(5)));
    ASSERT_TRUE(QTest::qWaitFor([] { return !gConsUnidade->isLoaded(); }, kEspera)) << "Retorna left the list open";
    passo("back on the product");
    ASSERT_TRUE(produto.isLoaded()) << "Retorna closed the product's screen";
    esperaForm(&produto, "FrmCadProdutoVenda after Retorna");
    EXPECT_EQ(produto.txtBarra->Text(), "1002");
    EXPECT_EQ(produto.txtProcura1->Text(), "BUFFET KG");
    EXPECT_EQ(produto.txtCustoBruto->Text(), "30,00");
    EXPECT_EQ(produto.txtVendaAtual->Text(), "59,90");
    EXPECT_EQ(produto.txtNome3->Text(), "KG");
    passo("leaving unsaved");
    const QString pergunta =
        QStringLiteral("Os dados digitados neste produto não foram gravados. Deseja fechar a tela sem gravar?");
    boxes.answer(forms::vbNo, pergunta);
    clica(produto.cmdSair);
    ASSERT_TRUE(produto.isLoaded());
    EXPECT_EQ(produto.txtProcura1->Text(), "BUFFET KG");
    boxes.answer(forms::vbYes, pergunta);
    clica(produto.cmdSair);
    EXPECT_FALSE(produto.isLoaded());
    volta(gConsProdutoDetalhe, "product list after the product's screen");
    EXPECT_EQ(valor("Select Count(*) From ProdutoEstoque").toLong(), 0);
    if (!m_faltas.isEmpty())
        RecordProperty("stacking", m_faltas.join("; ").toStdString());
}
