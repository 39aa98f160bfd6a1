// The form lifecycle: Activate, default instances, Load and Unload, the
// Controls collection, modal forms, End and errors no handler catches.
#include "TestForm.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/Program.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>
#include <QWindow>

using namespace formtest;

namespace {

class FrmCadastro : public Form {
public:
    QString Tipo;   // set by callers before showing, read after
    Ref<TextBox> txtNome{this, "txtNome"};
    Ref<CheckBox> chkAtivo{this, "chkAtivo"};
    Ref<MenuItem> mnuArquivo{this, "mnuArquivo"};
    ControlArray<TextBox> txtValor{this, "txtValor"};
    int loads = 0;

protected:
    void createControls() override
    {
        setCaption("Cadastro");
        setTag("W7440H3510");
        auto *box = new QVBoxLayout(this);
        menuBar()->addAction(mnuArquivo.create("&Arquivo"));
        mnuArquivo->submenu()->addAction(new MenuItem(this, "mnuSair", "Sai&r"));
        box->addWidget(txtNome.createTagged("A(CH0000Nome) C(CH060) D(00O Nome)"));
        auto *fra = new Frame(this, "fraDados", "Dados");
        box->addWidget(fra);
        auto *inside = new QVBoxLayout(fra);
        inside->addWidget(chkAtivo.create("Ativo"));
        for (int i = 1; i <= 2; ++i)
            inside->addWidget(txtValor.create(i));
        box->addWidget(new CommandButton(this, "cmdSalvar", "&Salvar"));
    }
    void Form_Load() override { ++loads; }
};

QStringList names(const std::vector<Control *> &controls)
{
    QStringList out;
    for (Control *c : controls)
        out << c->Name();
    return out;
}

class Forms : public FormsTest {};

TEST_F(Forms, ActivateOnShowNotAfterABoxAgainAfterAnotherForm)
{
    TestForm form;
    form.design = [](TestForm &f) { f.add(new TextBox(&f, "txtA")); };
    showActive(form);
    EXPECT_EQ(form.log, (QStringList{"Load", "Activate"}));
    EXPECT_EQ(Screen::ActiveForm(), &form);

    QMessageBox box;
    box.setText("Aviso");
    box.show();
    activate(&box);
    box.hide();
    activate(&form);
    EXPECT_EQ(form.log, (QStringList{"Load", "Activate"}));
    EXPECT_EQ(Screen::ActiveForm(), &form);

    TestForm other;
    showActive(other);
    EXPECT_EQ(Screen::ActiveForm(), &other);
    other.Hide();
    activate(&form);
    EXPECT_EQ(form.log, (QStringList{"Load", "Activate", "Deactivate", "Activate"}));
}

// A form opened over another and closed again, whether or not the events of
// its opening ran first, the form that opened it given the front back: a key
// the display still hands to the closed window goes to that form's focus.
TEST_F(Forms, AKeyHandedToAClosedFormGoesToTheActiveFormsFocus)
{
    for (const bool esperaAbrir : {true, false}) {
        SCOPED_TRACE(esperaAbrir ? "closed once shown" : "closed as it opens");
        TestForm form;
        form.design = [](TestForm &f) { f.add(new TextBox(&f, "txtA")); };
        showActive(form);
        TestForm other;
        other.Show();
        if (esperaAbrir)
            processPosted();
        other.Unload();
        activate(&form);
        EXPECT_EQ(Screen::ActiveForm(), &form);

        ASSERT_TRUE(other.windowHandle());
        qt_handleKeyEvent(other.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", false, 1);
        qt_handleKeyEvent(other.windowHandle(), QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", false, 1);
        processPosted();
        EXPECT_EQ(static_cast<TextBox *>(form.Controls().front())->Text(), "a");
        EXPECT_FALSE(other.log.contains("Form KeyPress 97"));
    }
}

TEST_F(Forms, DefaultInstanceLoadsWhenTouchedAndReloadsInDesignState)
{
    FrmCadastro &f = Default<FrmCadastro>();
    f.Tipo = "N";
    EXPECT_FALSE(f.isLoaded());

    f.txtNome->setText("Banco do Brasil");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(&Default<FrmCadastro>(), &f);
    const QStringList design{"mnuArquivo", "mnuSair", "txtNome", "fraDados", "chkAtivo", "txtValor", "txtValor", "cmdSalvar"};
    EXPECT_EQ(names(f.Controls()), design);
    EXPECT_EQ(kindOf(f.Controls()[0]->object()), ControlKind::MenuItem);
    EXPECT_EQ(f.txtValor.LBound(), 1);
    EXPECT_EQ(f.txtValor.UBound(), 2);

    // Load txtValor(3): a run-time element comes last.
    f.txtValor.create(3);
    EXPECT_EQ(names(f.Controls()).last(), "txtValor");
    EXPECT_EQ(f.Controls().back()->Index(), 3);

    f.chkAtivo->setValue(1);
    f.setCaption("Alterado");
    f.setTag("");
    f.mnuArquivo->setTag("R(0100)A(S)");
    EXPECT_TRUE(f.Unload());
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.Tipo, "N");

    EXPECT_EQ(f.txtNome->Text(), "");
    EXPECT_EQ(f.loads, 2);
    EXPECT_EQ(f.txtNome->Tag(), "A(CH0000Nome) C(CH060) D(00O Nome)");
    EXPECT_EQ(f.chkAtivo->Value(), 0);
    EXPECT_EQ(f.mnuArquivo->Tag(), "");
    EXPECT_EQ(f.Caption(), "Cadastro");
    EXPECT_EQ(f.Tag(), "W7440H3510");
    EXPECT_EQ(names(f.Controls()), design);
    EXPECT_EQ(f.txtValor.UBound(), 2);
}

TEST_F(Forms, TheTagObserverSeesTheLoadedFormAndEachTagChangedAfterwards)
{
    QStringList visto;
    FrmCadastro f;
    setTagObserver([&](Form &form, Control *control) {
        visto << (control ? control->Name() + "=" + control->Tag()
                          : classNameOf(&form) + QString(" loads=%1").arg(static_cast<FrmCadastro &>(form).loads));
    });
    // Once per load, its controls made and before its Form_Load; the Tags set
    // while the controls are made are not told one by one.
    f.Load();
    f.txtNome->setTag("A(CH0000Apelido)");
    f.Unload();
    f.Load();
    setTagObserver(nullptr);
    f.txtNome->setTag("A(CH0000Nome)");
    EXPECT_EQ(visto, (QStringList{"FrmCadastro loads=0", "txtNome=A(CH0000Apelido)", "FrmCadastro loads=1"}));
}

TEST_F(Forms, QueryUnloadTellsCodeFromCloseBoxAndMayCancel)
{
    TestForm form;
    bool refuse = true;
    form.queryUnload = [&](int &Cancel, int) { Cancel = refuse; };
    showActive(form);
    form.log.clear();

    form.close();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Unload());
    EXPECT_EQ(form.log, (QStringList{"QueryUnload 0", "QueryUnload 1"}));

    refuse = false;
    form.log.clear();
    EXPECT_TRUE(form.Unload());
    EXPECT_EQ(form.log, (QStringList{"QueryUnload 1", "Unload"}));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Forms, ModalShowReturnsWhenTheFormIsDone)
{
    boxes.onModal<FrmCadastro>([](FrmCadastro *f) {
        EXPECT_TRUE(f->isLoaded());
        f->Tipo = "NS";
        f->Unload();
        return 0;
    });
    FrmCadastro &f = Default<FrmCadastro>();
    f.Tipo = "N";
    f.Show(vbModal);
    EXPECT_EQ(f.Tipo, "NS");
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(Forms, EndStopsTheHandlerWithoutFormEvents)
{
    ExpectEnd end;
    TestForm form;
    CommandButton *cmdSair = nullptr;
    form.design = [&](TestForm &f) {
        cmdSair = f.add(new CommandButton(&f, "cmdSair", "Sair"));
        cmdSair->onClick([&f] {
            platform::vb::End();
            f.log << "after End";
        });
    };
    showActive(form);
    form.log.clear();
    click(cmdSair);
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(form.log, QStringList{});
    EXPECT_TRUE(form.isLoaded());
}

// An error no handler catches is told once, in the runtime's words when the
// program set no reporter of its own, and the program goes on: the form
// stays and its next command runs.
TEST_F(Forms, AnErrorNoHandlerCatchesIsToldOnceAndTheProgramGoesOn)
{
    ExpectEnd end;
    TestForm form;
    CommandButton *cmdGravar = nullptr;
    form.design = [&](TestForm &f) {
        cmdGravar = f.add(new CommandButton(&f, "cmdGravar", "Gravar"));
        cmdGravar->onClick([] { throw platform::vb::Error(13, "Tipos incompatíveis"); });
    };
    showActive(form);
    const int antes = unhandledErrorCount();
    for (int vez = 1; vez <= 2; ++vez) {
        boxes.answer(vbOK);
        click(cmdGravar);
        ASSERT_EQ(boxes.texts().size(), vez);
        EXPECT_EQ(boxes.texts().back(), "Erro em tempo de execução '13':\r\n\r\nTipos incompatíveis");
        EXPECT_EQ(boxes.boxes().back().icon, vbCritical);
        EXPECT_TRUE(form.isLoaded());
        EXPECT_TRUE(form.Visible());
    }
    EXPECT_EQ(unhandledErrorCount() - antes, 2);
    EXPECT_EQ(end.calls, 0);
}

// A focus a control cannot take is no error when it escapes a handler: the
// focus stays where it was, nothing is told; code that expects the refusal
// still catches it as error 5.
TEST_F(Forms, ARefusedFocusThatEscapesAHandlerLeavesTheFocusWhereItIs)
{
    ExpectEnd end;
    TestForm form;
    TextBox *txtNome = nullptr;
    TextBox *txtValor = nullptr;
    CommandButton *cmdTenta = nullptr;
    form.design = [&](TestForm &f) {
        txtNome = f.add(new TextBox(&f, "txtNome"));
        txtValor = f.add(new TextBox(&f, "txtValor"));
        cmdTenta = f.add(new CommandButton(&f, "cmdTenta", "Tenta"));
    };
    showActive(form);
    txtValor->setControlEnabled(false);
    QStringList depois;
    txtNome->onChange([&] {
        txtValor->SetFocus();
        depois << "depois do foco";
    });
    qint32 pego = 0;
    cmdTenta->onClick([&] {
        try {
            txtValor->SetFocus();
        } catch (const platform::vb::Error &e) {
            pego = e.Number;
        }
    });
    txtNome->SetFocus();
    const int antes = unhandledErrorCount();
    txtNome->setText("A");
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(depois.isEmpty());
    EXPECT_EQ(Screen::ActiveControl(), txtNome);
    EXPECT_EQ(unhandledErrorCount(), antes);
    click(cmdTenta);
    EXPECT_EQ(pego, 5);
    EXPECT_EQ(end.calls, 0);
}

// A form that counts what it is asked to show again.
class FormGravada : public TestForm {
public:
    int mostrasDoGravado = 0;
    void showStored() override { ++mostrasDoGravado; }
};

// The program's reporter tells the error, given the form whose handler let it
// escape; that form and the forms that opened it then show what is stored,
// the other forms only when a cleanup undid something (a transaction whose
// work they may show).
TEST_F(Forms, AnEscapedErrorIsToldByTheProgramsReporterAndTheFormShowsWhatIsStored)
{
    static bool desfazer = false;
    static const bool registrada = [] {
        addUnhandledErrorUndo([] { return std::exchange(desfazer, false); });
        return true;
    }();
    ASSERT_TRUE(registrada);
    QStringList contados;
    setUnhandledErrorReporter([&](const std::exception &e, Form *f) {
        contados << platform::vb::errorDescription(e) + " em " + (f ? f->Caption() : QString("nenhum"));
    });
    ExpectEnd end;
    FormGravada form, aberta;
    CommandButton *cmdGravar = nullptr;
    CommandButton *cmdOk = nullptr;
    form.design = [&](TestForm &f) {
        f.setCaption("Cadastro");
        cmdGravar = f.add(new CommandButton(&f, "cmdGravar", "Gravar"));
        cmdGravar->onClick([] { throw platform::vb::Error(13, "Tipos incompatíveis"); });
    };
    aberta.design = [&](TestForm &f) {
        f.setCaption("Detalhe");
        cmdOk = f.add(new CommandButton(&f, "cmdOk", "OK"));
        cmdOk->onClick([] { throw platform::vb::Error(6, "Estouro"); });
    };
    showActive(form);
    showActive(aberta);
    ASSERT_EQ(aberta.opener(), &form);
    click(cmdGravar);
    EXPECT_EQ(contados, QStringList("Tipos incompatíveis em Cadastro"));
    EXPECT_EQ(form.mostrasDoGravado, 1);
    EXPECT_EQ(aberta.mostrasDoGravado, 0);
    // A window's error: the one that opened it shows what is stored too.
    click(cmdOk);
    EXPECT_EQ(contados.last(), "Estouro em Detalhe");
    EXPECT_EQ(aberta.mostrasDoGravado, 1);
    EXPECT_EQ(form.mostrasDoGravado, 2);
    // A transaction undone: every loaded form.
    desfazer = true;
    click(cmdGravar);
    EXPECT_EQ(form.mostrasDoGravado, 3);
    EXPECT_EQ(aberta.mostrasDoGravado, 2);
    setUnhandledErrorReporter({});
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(end.calls, 0);
}

// What an escaped error left half done is undone before it is told; a
// cleanup that fails does not stop the report.
TEST_F(Forms, AnEscapedErrorRunsTheCleanupsBeforeTheBox)
{
    static std::function<void()> *limpeza = nullptr;
    static const bool registrada = [] {
        addUnhandledErrorCleanup([] {
            if (limpeza)
                (*limpeza)();
        });
        return true;
    }();
    ASSERT_TRUE(registrada);
    ExpectEnd end;
    QStringList ordem;
    std::function<void()> desfaz = [&] {
        ordem << QStringLiteral("desfeito com %1 caixas").arg(boxes.boxes().size());
        throw std::runtime_error("a cleanup that fails");
    };
    limpeza = &desfaz;
    TestForm form;
    CommandButton *cmdGravar = nullptr;
    form.design = [&](TestForm &f) {
        cmdGravar = f.add(new CommandButton(&f, "cmdGravar", "Gravar"));
        cmdGravar->onClick([] { throw platform::vb::Error(13, "Tipos incompatíveis"); });
    };
    showActive(form);
    boxes.answer(vbOK);
    click(cmdGravar);
    limpeza = nullptr;
    EXPECT_EQ(ordem, QStringList("desfeito com 0 caixas"));
    EXPECT_EQ(boxes.texts(), QStringList("Erro em tempo de execução '13':\r\n\r\nTipos incompatíveis"));
    EXPECT_EQ(end.calls, 0);
}

TEST_F(Forms, ALostDatabaseConnectionThatNoHandlerCatchesLeavesTheProgramRunning)
{
    ExpectEnd end;
    TestForm form;
    CommandButton *cmdGravar = nullptr;
    form.design = [&](TestForm &f) {
        cmdGravar = f.add(new CommandButton(&f, "cmdGravar", "Gravar"));
        cmdGravar->onClick([] {
            throw platform::vb::Error(platform::vb::err::ConnectionLost,
                                      "A conexão com o banco de dados caiu e foi restabelecida.");
        });
    };
    showActive(form);
    click(cmdGravar);
    // The connection has told it already.
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(end.calls, 0);
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.Visible());
}

// A form whose design may forget a control or give it another name.
class FrmIncompleto : public Form {
public:
    Ref<TextBox> txtNome{this, "txtNome"};
    Ref<TextBox> txtCidade{this, "txtCidade"};
    ControlArray<TextBox> txtFone{this, "txtFone"};
    enum class Falha { Nenhuma, EsqueceControle, NomeTrocado, EsqueceMatriz, NomeTrocadoNaMatriz } falha = Falha::Nenhuma;

protected:
    void createControls() override
    {
        auto *box = new QVBoxLayout(this);
        box->addWidget(txtNome.create());
        if (falha == Falha::NomeTrocado)
            txtCidade = new TextBox(this, "txtCidde");
        else if (falha != Falha::EsqueceControle)
            box->addWidget(txtCidade.create());
        if (falha == Falha::NomeTrocadoNaMatriz)
            txtFone.add(1, new TextBox(this, "txtFones"));
        else if (falha != Falha::EsqueceMatriz)
            box->addWidget(txtFone.create(1));
    }
};

TEST_F(Forms, LoadRefusesAMemberLeftWithoutItsControlOrGivenAnotherName)
{
    struct Case {
        FrmIncompleto::Falha falha;
        int number;
        const char *description;
    };
    const Case cases[] = {
        {FrmIncompleto::Falha::EsqueceControle, 91, "FrmIncompleto: o controle txtCidade não foi criado em createControls()"},
        {FrmIncompleto::Falha::NomeTrocado, 5, "FrmIncompleto: o membro txtCidade recebeu o controle txtCidde"},
        {FrmIncompleto::Falha::EsqueceMatriz, 91, "FrmIncompleto: o controle txtFone não foi criado em createControls()"},
        {FrmIncompleto::Falha::NomeTrocadoNaMatriz, 5, "FrmIncompleto: o membro txtFone recebeu o controle txtFones"},
    };
    for (const Case &c : cases) {
        FrmIncompleto form;
        form.falha = c.falha;
        try {
            form.txtNome->setText("x");   // touching a control loads the form
            ADD_FAILURE() << "no error for " << c.description;
        } catch (const platform::vb::Error &e) {
            EXPECT_EQ(e.Number, c.number) << c.description;
            EXPECT_EQ(e.Description, c.description);
        }
        EXPECT_FALSE(form.isLoaded()) << c.description;
    }
    FrmIncompleto completo;
    completo.txtCidade->setText("Uberaba");
    EXPECT_EQ(completo.txtCidade->Name(), "txtCidade");
    EXPECT_EQ(completo.txtFone[1]->Name(), "txtFone");
}

// Code that reads a member during the design, before it made the control,
// gets the same error instead of a null pointer.
TEST_F(Forms, AMemberReadBeforeItsControlExistsRaisesInsteadOfGivingANull)
{
    TestForm form;
    Ref<TextBox> txtTotal{&form, "txtTotal"};
    form.design = [&](TestForm &f) {
        txtTotal->setText("0,00");   // not created yet
        f.add(txtTotal.create());
    };
    EXPECT_EQ(errorOf([&] { form.Load(); }), 91);
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(Forms, AMissingArrayElementIsError340WhichTheHandlerCanTrap)
{
    FrmCadastro &f = Default<FrmCadastro>();
    EXPECT_EQ(errorOf([&] { f.txtValor[3]->setText("1"); }), 340);
    EXPECT_TRUE(f.txtValor.exists(2));
    EXPECT_FALSE(f.txtValor.exists(3));

    // The system's handlers trap it ("On Error GoTo") and go on.
    TestForm form;
    CommandButton *cmdSomar = nullptr;
    form.design = [&](TestForm &t) {
        cmdSomar = t.add(new CommandButton(&t, "cmdSomar", "Somar"));
        cmdSomar->onClick([&] {
            try {
                for (int i = 1; i <= 3; ++i)
                    f.txtValor[i]->setText(QString::number(i));
            } catch (const platform::vb::Error &e) {
                form.log << QString("Erro %1: %2").arg(e.Number).arg(e.Description);
            }
        });
    };
    showActive(form);
    form.log.clear();
    click(cmdSomar);
    EXPECT_EQ(form.log, QStringList{"Erro 340: O elemento '3' da matriz de controles não existe"});
    EXPECT_EQ(f.txtValor[2]->Text(), "2");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Forms, AnUnscriptedModalFormIsReportedByItsClassName)
{
    FrmIncompleto form;
    EXPECT_NONFATAL_FAILURE(form.Show(vbModal), "No scripted handler for modal form FrmIncompleto");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "FrmIncompleto");
}

TEST_F(Forms, AProgramStartsByShowingItsStartupForm)
{
    EXPECT_TRUE(startProgram("OSTRELVIN", [] { Default<FrmCadastro>().Show(); }));
    EXPECT_EQ(platform::vb::App::Title(), "OSTRELVIN");
    EXPECT_TRUE(Default<FrmCadastro>().isVisible());
    EXPECT_EQ(Default<FrmCadastro>().loads, 1);
    Default<FrmCadastro>().Unload();

    // An error its Load lets escape is told; no window shows, so the
    // program ends by itself (runProgram returns), not by End.
    ExpectEnd end;
    boxes.answer(vbOK, "FrmIncompleto: o controle txtCidade");
    EXPECT_FALSE(startProgram("OSTRELVIN", [] {
        auto &f = Default<FrmIncompleto>();
        f.falha = FrmIncompleto::Falha::EsqueceControle;
        f.Show();
    }));
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(end.calls, 0);
}

} // namespace

// The show guard is asked before a form loads, by Show (modeless and modal)
// and by a Hide that would load it: refused, nothing of the form runs.
TEST_F(Forms, TheShowGuardKeepsARefusedFormFromLoadingAndShowing)
{
    QStringList pedidos;
    bool permite = false;
    setShowGuard([&](Form &f) {
        pedidos << f.screenName();
        return permite;
    });
    auto &f = Default<FrmCadastro>();
    f.Show();
    f.Show(vbModal);
    f.Hide();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.loads, 0);
    EXPECT_EQ(pedidos, QStringList({"FrmCadastro", "FrmCadastro", "FrmCadastro"}));
    permite = true;
    f.Show();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.loads, 1);
    setShowGuard({});
}

// Every way of showing a form answers to the show guard, the runtime's own
// (Show, showModal, the registry's form by name) and Qt's (show, setVisible,
// open, exec, showMaximized), a loaded hidden form too: refused, the form
// stays hidden and a modal run returns at once; allowed, each route shows it.
TEST_F(Forms, EveryRouteThatShowsAFormAsksTheShowGuard)
{
    struct Rota {
        const char *nome;
        std::function<void(FrmCadastro &)> mostra;
        bool modal;   // run through the box facade: the script's callback stands for the window
    };
    const Rota rotas[] = {
        {"Show", [](FrmCadastro &f) { f.Show(); }, false},
        {"Show vbModal", [](FrmCadastro &f) { f.Show(vbModal); }, true},
        {"showModal", [](FrmCadastro &f) { showModal(&f); }, true},
        {"the registry's form by name", [](FrmCadastro &) { formByName("FrmCadastro")->Show(); }, false},
        {"show", [](FrmCadastro &f) { f.show(); }, false},
        {"setVisible", [](FrmCadastro &f) { f.setVisible(true); }, false},
        {"showMaximized", [](FrmCadastro &f) { f.showMaximized(); }, false},
        {"open", [](FrmCadastro &f) { f.open(); }, false},
        {"exec", [](FrmCadastro &f) {
             // Ends the dialog's own loop if it ever runs, telling what it saw;
             // a refused run has returned before any loop ran.
             auto rodando = std::make_shared<bool>(true);
             QTimer::singleShot(0, &f, [&f, rodando] {
                 if (!*rodando)
                     return;
                 f.Tipo = f.isVisible() ? "a loop, shown" : "a loop for a hidden window";
                 // A loop run for a hidden dialog ends only once it hides.
                 if (!f.isVisible())
                     f.QDialog::setVisible(true);
                 f.done(QDialog::Rejected);
             });
             f.exec();
             if (f.Tipo.isEmpty())
                 f.Tipo = "no loop";
             *rodando = false;
         }, false},
        {"loaded by a control, then show", [](FrmCadastro &f) {
             f.txtNome->setText("x");
             f.show();
         }, false},
    };
    registerForm<FrmCadastro>("FrmCadastro");
    int pedidos = 0;
    bool permite = false;
    setShowGuard([&](Form &) {
        ++pedidos;
        return permite;
    });
    int modais = 0;
    boxes.onModal<FrmCadastro>([&](FrmCadastro *) {
        ++modais;
        return 1;
    });
    for (const bool permitido : {false, true}) {
        permite = permitido;
        for (const Rota &r : rotas) {
            SCOPED_TRACE(std::string(r.nome) + (permitido ? ", allowed" : ", refused"));
            auto &f = Default<FrmCadastro>();
            f.Tipo.clear();
            pedidos = modais = 0;
            r.mostra(f);
            processPosted();
            EXPECT_GE(pedidos, 1);
            if (f.Tipo.isEmpty())
                EXPECT_EQ(r.modal ? modais == 1 : f.isVisible(), permitido);
            else   // exec: what its loop saw
                EXPECT_EQ(f.Tipo, permitido ? "a loop, shown" : "no loop");
            if (!permitido)
                EXPECT_EQ(modais, 0);
            destroyDefaultInstances();
            processPosted();
        }
    }
    setShowGuard({});
    clearFormRegistry();
}
