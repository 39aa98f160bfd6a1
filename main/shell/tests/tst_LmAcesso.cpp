/*
 * Checks how access rights reach the screen through LmAcesso. AjustaMnuTAG first writes each
 * listed menu's id into its tag as R(id); AjustaInterface then takes the rows of the profile in
 * gPerfil, hides or keeps the menus and adds the outcome to the tag. PermiteAlterar does the like
 * for a form's editing buttons and returns the answer as a letter. The tests add rights rows with
 * direito() and share gPerfil, the connection and the window's default instance, so rows, profile
 * and tags must be in place before the call under test.
 */
#include "ShellTeste.h"

#include "main/access/LmAcesso.h"
#include "platform/forms/Controls.h"

using namespace platform;
using namespace shell_teste;

namespace {

// A main window with a few of the system's menus, in tree order.
class JanelaTeste : public forms::MdiMainForm {
public:
    forms::Ref<forms::MenuItem> mnuCadastro{this, "mnuCadastro"};
    forms::Ref<forms::MenuItem> mnuCadCliente{this, "mnuCadCliente"};
    forms::Ref<forms::MenuItem> mnuCadClassificacao{this, "mnuCadClassificacao"};
    forms::Ref<forms::MenuItem> mnuCadBanco{this, "mnuCadBanco"};
    forms::Ref<forms::MenuItem> mnuMesa{this, "mnuMesa"};
    forms::Ref<forms::MenuItem> mnuCon{this, "mnuCon"};
    forms::Ref<forms::MenuItem> mnuConGraficoProduto{this, "mnuConGraficoProduto"};
    forms::Ref<forms::MenuItem> mnuConMovimenta{this, "mnuConMovimenta"};
    forms::Ref<forms::MenuItem> mnuOpcao{this, "mnuOpcao"};
    forms::Ref<forms::MenuItem> cmdAbrirGaveta{this, "cmdAbrirGaveta"};
    forms::Ref<forms::MenuItem> mnuSobre{this, "mnuSobre"};

protected:
    void createControls() override
    {
        for (auto *m : {&mnuCadastro, &mnuCadCliente, &mnuCadClassificacao, &mnuCadBanco, &mnuMesa, &mnuCon, &mnuConGraficoProduto,
                        &mnuConMovimenta, &mnuOpcao, &cmdAbrirGaveta, &mnuSobre})
            m->create(m->name());
        // Hidden before any right is applied, so a later granting row for its id can show that
        // AjustaInterface does not bring it back.
        mnuConGraficoProduto->setControlVisible(false);
        // A leftover tag on a menu without an id, which AjustaMnuTAG has to clear.
        mnuOpcao->setTag("lixo");
        // Has the shape of a rights tag, but the control's name does not start with mnu, so the
        // text must survive both calls unchanged.
        cmdAbrirGaveta->setTag("R(9999)");
    }
};

// A screen with editing buttons guarded by the right to change.
class TelaTeste : public forms::Form {
public:
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdExcluir{this, "cmdExcluir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::TextBox> txtNome{this, "txtNome"};

protected:
    void createControls() override
    {
        cmdSalvar.createTagged("E(1)");
        // The extra character after E(1) shows that the button still follows the right when its
        // tag is not exactly E(1).
        cmdExcluir.createTagged("E(1)X");
        cmdSair.create();
        // Carries the buttons' tag but must stay enabled: the tag alone does not make a control
        // subject to the right.
        txtNome.createTagged("E(1)");
    }
};

class Direitos : public NaBase {
protected:
    void SetUp() override
    {
        NaBase::SetUp();
        // The window class is made the main form before its default instance is fetched and
        // loaded.
        forms::useMdiMainForm<JanelaTeste>();
        janela = &forms::Default<JanelaTeste>();
        janela->Load();
        // Leaves no rights rows behind, so a test's result depends on just the rows it adds
        // itself.
        executa("Delete From CadAcessMenu");
    }
    QString tag(forms::MenuItem *m) { return m->Tag(); }
    // The form's default instance, set in SetUp; the fixture does not delete it.
    JanelaTeste *janela = nullptr;
};

} // namespace

TEST_F(Direitos, AjustaMnuTAGGivesEveryMenuOfTheTableItsId)
{
    LmAcesso::AjustaMnuTAG();
    EXPECT_EQ(tag(janela->mnuCadastro), "R(0100)");
    EXPECT_EQ(tag(janela->mnuCadCliente), "R(0101)");
    EXPECT_EQ(tag(janela->mnuCadBanco), "R(0106)");
    EXPECT_EQ(tag(janela->mnuConGraficoProduto), "R(0210)");
    // Menus without an id are emptied; an item not named mnu is left alone.
    EXPECT_EQ(tag(janela->mnuOpcao), "");
    EXPECT_EQ(tag(janela->mnuSobre), "");
    EXPECT_EQ(tag(janela->cmdAbrirGaveta), "R(9999)");
}

TEST_F(Direitos, TheTableHoldsEachIdOnce)
{
    QSet<QString> ids;
    QSet<QString> menus;
    // Uniqueness is needed both ways: a repeated id would tie two menus to one right, and a
    // repeated menu would have two ids competing for its one tag.
    for (const LmAcesso::MenuAcesso &m : LmAcesso::MenusComAcesso()) {
        EXPECT_FALSE(ids.contains(m.id)) << m.id;
        EXPECT_FALSE(menus.contains(m.menu)) << m.menu;
        ids.insert(m.id);
        menus.insert(m.menu);
    }
    EXPECT_EQ(ids.size(), 100);
}

TEST_F(Direitos, AjustaInterfaceHidesWhatTheProfileMayNotSee)
{
    gPerfil = "7";
    direito(7, "0100", "S");
    direito(7, "0101", "S");
    direito(7, "0106", "s");       // case counts
    // A null right and the blank one below count as refused: both menus end hidden with A(N).
    direito(7, "0110", QString());
    direito(7, "0123", " ");
    direito(7, "0200", "S");
    direito(7, "0201", "N");
    direito(7, "0201", "S");       // the first row returned decides
    direito(7, "0210", "S");       // hidden in the design: stays hidden, Tag emptied
    direito(7, "0202", "N");       // no menu carries it
    direito(9, "0101", "N");       // another profile
    // The ids must be in the tags first, since the outcome is added to them: R(0100) becomes
    // R(0100)A(S) for a granted menu.
    LmAcesso::AjustaMnuTAG();
    ASSERT_TRUE(LmAcesso::AjustaInterface(janela, "CadAcessMenu"));

    struct Caso {
        forms::MenuItem *menu;
        bool visivel;
        QString tag;
    };
    const Caso casos[] = {
        {janela->mnuCadastro, true, "R(0100)A(S)"},   {janela->mnuCadCliente, true, "R(0101)A(S)"},
        {janela->mnuCadClassificacao, false, "R(0123)A(N)"}, {janela->mnuCadBanco, false, "R(0106)A(N)"},  {janela->mnuMesa, false, "R(0110)A(N)"},
        {janela->mnuCon, true, "R(0200)A(S)"},        {janela->mnuConGraficoProduto, false, ""},
        {janela->mnuConMovimenta, false, "R(0201)A(N)"}, {janela->mnuOpcao, true, ""},
        {janela->mnuSobre, true, ""},                 {janela->cmdAbrirGaveta, true, "R(9999)"},
    };
    // Visibility and tag are checked together, because menus without an id stay visible with an
    // empty tag while the one hidden by design is hidden with an empty tag.
    for (const Caso &c : casos) {
        EXPECT_EQ(c.menu->Visible(), c.visivel) << c.menu->Name().toStdString();
        EXPECT_EQ(c.menu->Tag(), c.tag) << c.menu->Name().toStdString();
    }
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(Direitos, AProfileWithoutRowsIsRefused)
{
    gPerfil = "7";
    // The table is not empty, yet profile 7 has nothing in it, which is what leads to the refusal.
    direito(9, "0100", "S");
    LmAcesso::AjustaMnuTAG();
    boxes.answer(forms::vbOK, "Não exitem Niveis de Acessibilidade para este Usuário!");
    EXPECT_FALSE(LmAcesso::AjustaInterface(janela, "CadAcessMenu"));
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
    // The refusal leaves the menus as AjustaMnuTAG left them: still visible, with no A(...) added.
    EXPECT_TRUE(janela->mnuCadCliente->Visible());
    EXPECT_EQ(tag(janela->mnuCadCliente), "R(0101)");
}

TEST_F(Direitos, AnErrorIsReportedAndRefusesTheLogin)
{
    gPerfil = "7";
    // The profile does have a row, so the failure below comes from the table name and not from
    // missing rights.
    direito(7, "0100", "S");
    boxes.answer(forms::vbOK, "Sistema: (AjustaInterface())");
    EXPECT_FALSE(LmAcesso::AjustaInterface(janela, "TabelaQueNaoExiste"));
}

TEST_F(Direitos, PermiteAlterarSetsTheEditingButtons)
{
    // The last argument is the right to change, separate from the one before it: profile 7 has S
    // and then N, and the answer is N.
    direito(7, "1002", "S", "N");
    direito(9, "1002", "S", "S");
    direito(3, "1002", "S", QString());
    auto &tela = forms::Default<TelaTeste>();
    struct Caso {
        QString perfil;
        QString resultado;
    };
    // No row for the profile (or no profile, as the built-in administrator) may change.
    const Caso casos[] = {{"7", "N"}, {"9", "S"}, {"3", "N"}, {"5", "S"}, {"", "S"}, {"7", "N"}};
    // The same form serves every case, so the closing 7 shows the buttons being disabled again
    // after the cases that enabled them.
    for (const Caso &c : casos) {
        gPerfil = c.perfil;
        EXPECT_EQ(LmAcesso::PermiteAlterar(&tela, "1002"), c.resultado) << c.perfil.toStdString();
        const bool pode = c.resultado == "S";
        EXPECT_EQ(tela.cmdSalvar->Enabled(), pode);
        EXPECT_EQ(tela.cmdExcluir->Enabled(), pode);
        EXPECT_TRUE(tela.cmdSair->Enabled());
        EXPECT_TRUE(tela.txtNome->Enabled());
    }
    // With the connection closed the rights cannot be read; the answer is then an empty string,
    // neither S nor N, and the save button is not enabled.
    gConexao.Close();
    boxes.answer(forms::vbOK, "Sistema: PermiteAlterar");
    EXPECT_EQ(LmAcesso::PermiteAlterar(&tela, "1002"), "");
    EXPECT_FALSE(tela.cmdSalvar->Enabled());
}
