// The form lifecycle: Activate, default instances, Load and Unload, the
// Controls collection, modal forms, End and errors no handler catches.
#include "TestForm.h"

#include "platform/vb/App.h"
#include "platform/vb/Error.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

using namespace formtest;

namespace {

class FrmCadastro : public Form {
public:
    QString Tipo;   // set by callers before showing, read after
    Ref<TextBox> txtNome{this};
    Ref<CheckBox> chkAtivo{this};
    Ref<MenuItem> mnuArquivo{this};
    ControlArray<TextBox> txtValor{this};
    int loads = 0;

protected:
    void createControls() override
    {
        setCaption("Cadastro");
        setTag("W7440H3510");
        auto *box = new QVBoxLayout(this);
        mnuArquivo = new MenuItem(this, "mnuArquivo", "&Arquivo");
        menuBar()->addAction(mnuArquivo);
        mnuArquivo->submenu()->addAction(new MenuItem(this, "mnuSair", "Sai&r"));
        txtNome = new TextBox(this, "txtNome");
        txtNome->setTag("A(CH0000Nome) C(CH060) D(00O Nome)");
        box->addWidget(txtNome);
        auto *fra = new Frame(this, "fraDados", "Dados");
        box->addWidget(fra);
        auto *inside = new QVBoxLayout(fra);
        chkAtivo = new CheckBox(this, "chkAtivo", "Ativo");
        inside->addWidget(chkAtivo);
        for (int i = 1; i <= 2; ++i) {
            txtValor.add(i, new TextBox(this, "txtValor"));
            inside->addWidget(txtValor[i]);
        }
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
    f.txtValor.add(3, new TextBox(&f, "txtValor"));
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

TEST_F(Forms, AnErrorNoHandlerCatchesIsReportedAndEndsTheProgram)
{
    ExpectEnd end;
    TestForm form;
    CommandButton *cmdGravar = nullptr;
    form.design = [&](TestForm &f) {
        cmdGravar = f.add(new CommandButton(&f, "cmdGravar", "Gravar"));
        cmdGravar->onClick([] { throw platform::vb::Error(13, "Tipos incompatíveis"); });
    };
    showActive(form);
    boxes.answer(vbOK);
    click(cmdGravar);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0], "Erro em tempo de execução '13':\r\n\r\nTipos incompatíveis");
    EXPECT_EQ(boxes.boxes()[0].icon, vbCritical);
    EXPECT_EQ(end.calls, 1);
}

} // namespace
