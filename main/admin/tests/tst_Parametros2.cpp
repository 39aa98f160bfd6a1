// The settings screen: every bound control loaded from and saved to its
// column, the rules between controls, the restart of the daily order number
// that ends the program, and No keeping the window.
#include "AdminTeste.h"

#include "main/admin/FrmParametros2.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"

#include <functional>

using namespace platform;
using namespace admin_teste;

namespace {

const QString kPerguntaParametros = QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO");

using F = FrmParametros2;
// Ties a check box to its column. The box is reached through a function because the table is built
// before any form exists, and a test may open the form more than once.
struct Marca {
    std::function<forms::CheckBox *(F &)> caixa;
    const char *tabela, *coluna;
};

// The macro pastes the member name into a function without captures. CA does the same for control
// arrays, where the number is the index of the control in its array and not a position in the
// table below.
#define CB(m) [](F &f) -> forms::CheckBox * { return f.m; }
#define CA(m, i) [](F &f) -> forms::CheckBox * { return f.m[i]; }

// chkPedidoDiario is left out because saving it ticked ends the program. Some entries bring a
// notice when saved: Check25 when its value changes, and Check2 0 and 1 and chkItem 0 and 2 when
// they are on and no supervisor exists. A test that saves the whole table has to expect those
// boxes.
const Marca kMarcas[] = {
    {CB(chkGrupoVendas), "CliDono", "GrupoVendasSeg"},
    {CB(chkEstManu), "CliDono", "EstoqueManual"},
    {CB(chkMostrarAviso), "CliDono", "AvisoSair"},
    {CB(Check1), "CliDono", "ImprimeTerminal"},
    {CB(Check3), "CliDono", "IntegraBalanca"},
    {CB(Check4), "CliDono", "Produto2Desc"},
    {CB(Check5), "CliDono", "CheckoutProdAtualiza"},
    {CB(Check7), "CliDono", "CaixaA4"},
    {CB(Check8), "CliDono", "TelaCompacta"},
    {CB(Check9), "CliDono", "EnviaCaixa"},
    {CB(Check10), "CliDono", "BalancaIntegra"},
    {CB(Check12), "CliDono", "IrClientevenda"},
    {CB(Check19), "CliDono2", "ValorDeliveryZero"},
    {CA(Check13, 0), "CliDono", "ProdutoIrComanda"},
    {CB(Check17), "CliDono", "TerminalFIT"},
    {CA(Check22, 0), "CliDono2", "BloqueiaLimite"},
    {CA(Check22, 1), "CliDono2", "ComandaLanc"},
    {CA(Check22, 2), "CliDono2", "CriaComandaFit"},
    {CB(Check14), "CliDono2", "RestaComCli"},
    {CB(Check15), "CliDono", "CriaComanda"},
    {CA(Check11, 1), "CliDono", "ZerarComandaReceber"},
    {CA(Check11, 2), "CliDono2", "ComandaDelivery"},
    {CA(Check11, 0), "CliDono", "Produto4Preco"},
    {CB(Check16), "CliDono", "TrocarClienteMesa"},
    {CB(Check18), "CliDono", "NaoImprimeCodBarra"},
    {CB(Check20), "CliDono2", "ImprimeVendedor"},
    {CA(Check21, 0), "CliDono2", "CalcularPorcGarcom"},
    {CA(Check21, 1), "CliDono2", "MostraEndereco"},
    {CA(Check21, 2), "CliDono2", "TotalComandaRec"},
    {CA(Check21, 3), "CliDono2", "HabilitaContaRec"},
    {CA(Check21, 4), "CliDono2", "HabilitaImprCompleta"},
    {CA(Check40, 0), "CliDono", "Paf"},
    {CA(Check40, 1), "CliDono2", "SexoProduto"},
    {CA(Check40, 2), "CliDono2", "ExcetoNewcomanda"},
    {CA(Check40, 3), "CliDono2", "CliObrigaComanda"},
    {CA(Check24, 0), "CliDono2", "AlteraProduto"},
    {CA(Check24, 1), "CliDono2", "PesquisaClienteComanda"},
    {CA(Check24, 4), "CliDono2", "TeclaInvetDireita"},
    {CA(Check24, 6), "CliDono2", "NaoAtualizaEstoque"},
    {CA(Check24, 7), "CliDono2", "VendedorEscolha"},
    {CA(Check24, 8), "CliDono2", "EscondeSaldoGaveta"},
    {CA(Check24, 9), "CliDono2", "ImprimeCPF"},
    {CA(Check24, 10), "CliDono2", "ImprimeRG"},
    {CA(Check24, 11), "CliDono2", "ImprimeAssinatura"},
    {CA(Check24, 2), "CliDono2", "AgruparProduto"},
    {CA(Check13, 1), "CliDono", "ImprimeVale"},
    {CA(Check2, 0), "CliDono", "LoginUsuario"},
    {CA(chkItem, 0), "CliDono", "ExcluiItem"},
    {CA(Check2, 1), "CliDono", "BaixaLoginUsuario"},
    {CA(chkItem, 2), "CliDono", "BaixaExcluiItem"},
    {CA(chkItem, 1), "CliDono2", "ImprimePrevisao"},
    {CB(chkLimiteVendaComanda), "CliDono2", "ControleValorVendaComanda"},
    {CB(Check6), "CliDono", "CaixaDiario"},
    {CA(Check24, 5), "CliDono2", "EsconderZerar"},
    {CA(Check24, 3), "CliDono2", "CaixaVendasFechada"},
    {CB(Check23), "CliDono2", "ReiniciaComanda"},
    {CB(Check25), "CliDono", "ImprimeViaCozinha"},
};

// Follows one value through its forms. gravado is pasted into the SQL as it is, so a text carries
// its own quotes; mostrado is what the box shows; novo is typed; lido is what the column gives
// back, with an empty text standing for Null. The number 10.5 is stored with a point and shown as
// 10,5.
struct Caixa {
    std::function<forms::TextBox *(F &)> caixa;
    const char *tabela, *coluna, *gravado, *mostrado, *novo, *lido;
};

// The rows cover the edge cases between them: Text1 is emptied and must be stored as Null, several
// numbers are typed with a decimal comma, and D'Ávila has an apostrophe that must survive the
// save.
const Caixa kCaixas[] = {
    {[](F &f) { return f.txtPorcAtacado.get(); }, "CliDono", "LinhasAposImprimir", "4", "4", "7", "7"},
    {[](F &f) { return f.txtPorcGarcom.get(); }, "CliDono", "PorcGarcom", "10.5", "10,5", "12,25", "12,25"},
    {[](F &f) { return f.Text1.get(); }, "CliDono2", "TamanhoProduto", "30", "30", "", ""},
    {[](F &f) { return f.Text2[0]; }, "CliDono2", "TamanhoProdutoImp", "25", "25", "40", "40"},
    {[](F &f) { return f.txtLiberarVenda.get(); }, "CliDono2", "ValorLiberarAte", "150", "150", "99,9", "99,9"},
    {[](F &f) { return f.txtQuantidadeConfirma.get(); }, "CliDono2", "QuantidadeConfirma", "1000", "1000", "25,5",
     "25,5"},
    {[](F &f) { return f.txtVezesValorRecebido.get(); }, "CliDono2", "VezesValorRecebido", "100", "100", "20", "20"},
    {[](F &f) { return f.Text2[4]; }, "CliDono", "NrEntreVale", "6", "6", "3", "3"},
    {[](F &f) { return f.Text2[1]; }, "CliDono", "ImpressoraPadrao", "'Caixa'", "Caixa", "D'Ávila", "D'Ávila"},
};

class Parametros2 : public database::testing::FormTest {
protected:
    // The base class is set up first, and the rows follow. There are two registers so that the
    // restart of the daily numbering can be shown to reach more than the first.
    void SetUp() override
    {
        FormTest::SetUp();
        executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')");
        executa("Insert Into Geral (id, Caixa, ZerarComandaDia) Values (1, 1, 'N')");
        executa("Insert Into Geral (id, Caixa, ZerarComandaDia) Values (2, 2, 'N')");
    }
    // Writes one value to the column of every entry in kMarcas. It is put between quotes, so this
    // helper cannot store Null. The parameter hides the query helper of the same name in here.
    void todas(const char *valor)
    {
        for (const Marca &m : kMarcas)
            executa(QString("Update %1 Set %2 = '%3'").arg(m.tabela, m.coluna, valor));
    }
    // Gives back a single value from a query without a Where. That is enough for a table with one
    // row; Geral has two, so the restart test counts its rows instead. The marker "<Null>" keeps a
    // Null apart from an empty text.
    QString coluna(const char *tabela, const char *c)
    {
        const vb::Variant v = valor(QString("Select %1 From %2").arg(c, tabela));
        return v.isNull() ? QStringLiteral("<Null>") : v.text();
    }
    // A successful save unloads the form, so the next call loads it afresh from the database. The
    // tests rely on this to read back what was saved.
    F &abre()
    {
        auto &f = forms::Default<F>();
        mostra(f);
        return f;
    }
    // Sets the answers and then clicks, as the boxes come up during the click. The flags say which
    // notices this save must bring. Both are plain bools, the kitchen one before the supervisor
    // one, so a swapped pair would compile and expect the wrong box.
    void salva(F &f, int resposta = forms::vbYes, bool avisaCozinha = false, bool avisaSupervisor = false)
    {
        boxes.answer(resposta, kPerguntaParametros);
        if (avisaSupervisor)
            boxes.answer(forms::vbOK, FrmParametros2::SemSupervisor());
        if (avisaCozinha)
            boxes.answer(forms::vbOK, FrmParametros2::ViaCozinhaGravada());
        forms::click(f.cmdSalvar);
    }
};

} // namespace

TEST_F(Parametros2, EveryCheckBoxLoadsAndSavesItsColumn)
{
    // Daily numbering and the card-number mode would end the program: off here.
    todas("S");
    executa("Update CliDono Set PedidoDiario = 'N'");
    // Null is the main menu mode. In other modes the form hides and unticks Check11 2, which is in
    // the table and must load as ticked.
    executa("Update CliDono2 Set CravarModoVenda = Null");
    auto &f = abre();
    EXPECT_EQ(f.Caption(), "Configuração do Sistema");
    EXPECT_EQ(f.Tipo(), "E");
    EXPECT_EQ(f.aba->Tabs(), 8);
    // Every column holds 'S' at this point, so a box bound to no column or to a wrong one in the
    // table's place would show up as unticked.
    for (const Marca &m : kMarcas)
        EXPECT_EQ(m.caixa(f)->Value(), 1) << m.coluna;
    // Its column was set back to 'N' above, so this box stays off while all the others are on.
    EXPECT_EQ(f.chkPedidoDiario->Value(), 0);
    for (const Marca &m : kMarcas)
        m.caixa(f)->setValue(0);
    // The kitchen ticket is turned off too: the save says when that takes effect.
    gImprimeViaCozinha = "S";
    salva(f, forms::vbYes, true);
    EXPECT_FALSE(f.isLoaded());
    // Tipo goes from "E" on opening to "ES" once the save has gone through, and it can still be
    // read after the form is unloaded.
    EXPECT_EQ(f.Tipo(), "ES");
    // An unticked box is stored as 'N' and not as Null.
    for (const Marca &m : kMarcas)
        EXPECT_EQ(coluna(m.tabela, m.coluna), "N") << m.coluna;

    // The second half goes the other way, from 'N' to 'S'. Together the two show that each box
    // both loads and saves each value.
    auto &g = abre();
    for (const Marca &m : kMarcas)
        EXPECT_EQ(m.caixa(g)->Value(), 0) << m.coluna;
    for (const Marca &m : kMarcas)
        m.caixa(g)->setValue(1);
    // The supervisor's switches on, with no user who could confirm: the save says so.
    salva(g, forms::vbYes, true, true);
    // The global outlives the form and this test, so it is put back before the checks.
    gImprimeViaCozinha = "N";
    for (const Marca &m : kMarcas)
        EXPECT_EQ(coluna(m.tabela, m.coluna), "S") << m.coluna;
    // With daily numbering off and the main menu mode, a save must leave the registers alone.
    EXPECT_EQ(coluna("Geral", "ZerarComandaDia"), "N");
    EXPECT_FALSE(gConexao.inTransaction());
}

TEST_F(Parametros2, TheKitchenTicketTakesEffectHereAtOnceAndTheSaveSaysWhenElsewhere)
{
    executa("Update CliDono Set PedidoDiario = 'N', ImprimeViaCozinha = 'N'");
    executa("Update CliDono2 Set CravarModoVenda = Null");
    // The global and the stored column start out equal, so the first case is a real change from
    // off to on.
    gImprimeViaCozinha = "N";
    struct Caso {
        const char *nome;
        int marca;
        const char *global;
        bool avisa;
    };
    // The order matters, as each case starts from what the one before has saved. The second counts
    // as unchanged because the first stored 'S', and the third turns off what both left on.
    const Caso casos[] = {
        {"turned on", 1, "S", true},
        {"saved again unchanged", 1, "S", false},
        {"turned off", 0, "N", true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        auto &f = abre();
        f.Check25->setValue(k.marca);
        // Counts the notices of the whole test so far. The difference before and after a save is
        // what that save brought: 1, 0 and 1 for the three cases.
        const auto avisos = [this] { return boxes.texts().filter("\"Imprime Via Cozinha\" gravado").size(); };
        const auto antes = avisos();
        salva(f, forms::vbYes, k.avisa);
        EXPECT_FALSE(f.isLoaded());
        // The program's own global follows the tick on every save, including the one that brings
        // no notice.
        EXPECT_EQ(gImprimeViaCozinha, k.global);
        EXPECT_EQ(avisos() - antes, k.avisa ? 1 : 0) << boxes.texts().join('\n').toStdString();
    }
    gImprimeViaCozinha = "N";
}

TEST_F(Parametros2, TextBoxesLoadAndSaveNumbersAndTexts)
{
    executa("Update CliDono Set PedidoDiario = 'N'");
    // The limit has to be on, because unticked it empties and disables txtLiberarVenda and its
    // column would be saved as Null.
    executa("Update CliDono2 Set ControleValorVendaComanda = 'S'");
    for (const Caixa &c : kCaixas)
        executa(QString("Update %1 Set %2 = %3").arg(c.tabela, c.coluna, c.gravado));
    auto &f = abre();
    // All boxes are read before any is changed, so a rule between controls cannot alter a value
    // that is still to be checked.
    for (const Caixa &c : kCaixas)
        EXPECT_EQ(c.caixa(f)->Text(), c.mostrado) << c.coluna;
    for (const Caixa &c : kCaixas)
        c.caixa(f)->setText(c.novo);
    salva(f);
    // Tests the first character of lido: an empty text means that the column must be Null. The
    // text is read as UTF-8 because of the accented letter.
    for (const Caixa &c : kCaixas)
        EXPECT_EQ(coluna(c.tabela, c.coluna), *c.lido ? QString::fromUtf8(c.lido) : "<Null>") << c.coluna;
}

TEST_F(Parametros2, TheModeOptionsLoadAndSaveOneLetterOrNull)
{
    executa("Update CliDono Set PedidoDiario = 'N'");
    struct Modo {
        std::function<forms::OptionButton *(F &)> opcao;
        const char *letra;
    };
    // The empty letter stands for Null, the main menu. optPorCodcomanda is not listed, because its
    // mode ticks daily numbering and the save would then end the program; the restart test covers
    // it.
    const Modo modos[] = {
        {[](F &f) { return f.optMenuPrincipal.get(); }, ""},  {[](F &f) { return f.optTipoConta.get(); }, "D"},
        {[](F &f) { return f.SSOption2.get(); }, "M"},        {[](F &f) { return f.optPorTodos[0]; }, "T"},
        {[](F &f) { return f.optPorTodos[1]; }, "R"},         {[](F &f) { return f.optPorTodos[2]; }, "V"},
    };
    for (const Modo &m : modos) {
        // A letter goes into the SQL between quotes and Null without them, since a quoted Null
        // would be stored as a word.
        executa(QString("Update CliDono2 Set CravarModoVenda = %1")
                    .arg(*m.letra ? QString("'%1'").arg(m.letra) : QString("Null")));
        auto &f = abre();
        EXPECT_TRUE(m.opcao(f)->Value()) << m.letra;
        // Another mode, saved: then back to this one, saved again.
        (*m.letra ? f.optMenuPrincipal.get() : f.optTipoConta.get())->setValue(true);
        // The option is already chosen when the form loads, so it is left and chosen again. The
        // saved letter then comes from the last choice and not from an untouched form.
        m.opcao(f)->setValue(true);
        salva(f);
        EXPECT_EQ(coluna("CliDono2", "CravarModoVenda"), *m.letra ? QString(m.letra) : "<Null>") << m.letra;
    }
    // A letter no option carries selects none, and the save leaves it.
    executa("Update CliDono2 Set CravarModoVenda = 'X'");
    auto &f = abre();
    EXPECT_FALSE(f.optMenuPrincipal->Value());
    // No option is selected, so the save has no mode to write and the unknown letter must stay.
    salva(f);
    EXPECT_EQ(coluna("CliDono2", "CravarModoVenda"), "X");
}

TEST_F(Parametros2, TheRulesBetweenControls)
{
    executa("Update CliDono Set PedidoDiario = 'N'");
    // The starting state has the main menu mode, "several options" ticked and the limit on with a
    // value of 50, so that each rule below has something to change.
    executa("Update CliDono2 Set CravarModoVenda = Null, ComandaDelivery = 'S', ControleValorVendaComanda = 'S', "
            "ValorLiberarAte = 50");
    auto &f = abre();
    EXPECT_EQ(f.txtLiberarVenda->Text(), "50");
    EXPECT_TRUE(f.txtLiberarVenda->Enabled());
    // Unticking the limit empties the released value and disables it.
    f.chkLimiteVendaComanda->setValue(0);
    // The rule acts as soon as the box changes, before any save.
    EXPECT_EQ(f.txtLiberarVenda->Text(), "");
    EXPECT_FALSE(f.txtLiberarVenda->Enabled());
    f.chkLimiteVendaComanda->setValue(1);
    EXPECT_TRUE(f.txtLiberarVenda->Enabled());
    // Any mode but the main menu hides and unticks "several options".
    EXPECT_TRUE(f.Check11[2]->Visible());
    EXPECT_EQ(f.Check11[2]->Value(), 1);
    // Setting the option from code sets off the same rules as a click by the user.
    f.SSOption2->setValue(true);
    EXPECT_FALSE(f.Check11[2]->Visible());
    EXPECT_EQ(f.Check11[2]->Value(), 0);
    f.optMenuPrincipal->setValue(true);
    EXPECT_TRUE(f.Check11[2]->Visible());
    // The card-number mode ticks daily numbering.
    EXPECT_EQ(f.chkPedidoDiario->Value(), 0);
    f.optPorCodcomanda->setValue(true);
    EXPECT_EQ(f.chkPedidoDiario->Value(), 1);
    EXPECT_FALSE(f.Check11[2]->Visible());
    // Back to the main menu, the limit unticked: the value is saved as Null.
    f.optMenuPrincipal->setValue(true);
    // The card-number mode left this ticked. Unless it is unticked, the save below would restart
    // the numbering and end the program.
    f.chkPedidoDiario->setValue(0);
    f.chkLimiteVendaComanda->setValue(0);
    salva(f);
    EXPECT_EQ(coluna("CliDono2", "ValorLiberarAte"), "<Null>");
    EXPECT_EQ(coluna("CliDono2", "ControleValorVendaComanda"), "N");
}

TEST_F(Parametros2, DailyNumberingRestartsEveryRegisterAndEndsTheProgram)
{
    // Both reasons for a restart are set: daily numbering and the card-number mode. The test then
    // takes the first away, so the second has to be enough alone.
    executa("Update CliDono Set PedidoDiario = 'S'");
    executa("Update CliDono2 Set CravarModoVenda = 'C'");
    executa("Update CliDono Set CaixaA4 = 'N'");
    auto &f = abre();
    EXPECT_TRUE(f.optPorCodcomanda->Value());
    // Unticking daily numbering does not matter with the card-number mode.
    f.chkPedidoDiario->setValue(0);
    // An ordinary setting is changed too, to show that it is stored before the program ends.
    f.Check7->setValue(1);
    boxes.answer(forms::vbYes, kPerguntaParametros);
    boxes.answer(forms::vbOK, "Abrir o Sistema Novamente");
    {
        // Catches the end of the program and counts it, so that the test process goes on. The
        // block keeps this to the one click that is meant to end the program.
        forms::ExpectEnd fim;
        forms::click(f.cmdSalvar);
        EXPECT_EQ(fim.calls, 1);
    }
    EXPECT_FALSE(gConexao.isOpen());
    // Ending the program closed the shared connection. It is opened again with its own connection
    // string, as the checks below and later tests need it.
    gConexao.Open(gConexao.ConnectionString());
    // Counts the registers that were not marked. Null is asked for separately, because a
    // comparison with Null is not true in SQL and such a row would go uncounted.
    EXPECT_EQ(conta("Select Count(*) From Geral Where ZerarComandaDia <> 'S' Or ZerarComandaDia Is Null"), 0);
    EXPECT_EQ(coluna("CliDono", "CaixaA4"), "S");
    // The unticked box is stored as it was left, although the restart took place.
    EXPECT_EQ(coluna("CliDono", "PedidoDiario"), "N");
}

TEST_F(Parametros2, NoKeepsTheWindowAndSavesNothing)
{
    // Daily numbering is on, so a Yes would have marked the registers and ended the program. The
    // 'N' in Geral at the end shows that none of this began.
    executa("Update CliDono Set PedidoDiario = 'S', CaixaA4 = 'N'");
    auto &f = abre();
    f.Check7->setValue(1);
    salva(f, forms::vbNo);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(coluna("CliDono", "CaixaA4"), "N");
    EXPECT_EQ(coluna("Geral", "ZerarComandaDia"), "N");
}

TEST_F(Parametros2, AFailedSaveChangesNothingAndGoesOn)
{
    executa("Update CliDono Set PedidoDiario = 'S', CaixaA4 = 'N'");
    auto &f = abre();
    f.Check7->setValue(1);
    int execucoes = 0;
    // Fails at the third execute, so two statements have gone through and must be undone. The hook
    // holds a reference to the local counter and is removed right after the click.
    gConexao.setFaultHook([&](const QString &op) {
        if (op == "execute" && ++execucoes == 3)
            throw data::DbError("lock conflict on no wait transaction", -901);
    });
    // Three boxes come up: the question, the database error and the notice that the change was not
    // made.
    boxes.answer(forms::vbYes, kPerguntaParametros);
    boxes.answer(forms::vbOK, "lock conflict");
    boxes.answer(forms::vbOK, "Alteração no SQL não foi procedida!");
    forms::click(f.cmdSalvar);
    gConexao.setFaultHook(nullptr);
    EXPECT_TRUE(gConexao.isOpen());
    EXPECT_FALSE(gConexao.inTransaction());
    // This form stays open after a failed save, unlike the switches screen, so the user keeps what
    // was entered.
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(coluna("CliDono", "CaixaA4"), "N");
    // Daily numbering is on here as well, but a failed save must neither mark the registers nor
    // end the program.
    EXPECT_EQ(coluna("Geral", "ZerarComandaDia"), "N");
}

TEST_F(Parametros2, ASupervisorSwitchWithNobodyToConfirmSaysWhichProfileAndWhereItIsMade)
{
    // All four switches start as off, so each pass of the loop turns on one of them for the first
    // time.
    executa("Update CliDono Set PedidoDiario = 'N', LoginUsuario = 'N', ExcluiItem = 'N', BaixaLoginUsuario = 'N', "
            "BaixaExcluiItem = 'N'");
    executa("Update CliDono2 Set CravarModoVenda = Null");
    const auto avisos = [this] { return boxes.texts().filter(FrmParametros2::SemSupervisor()).size(); };
    // Each of the four switches, turned on in a shop whose only users are
    // the built-in one without a password and a manager.
    executa("Insert Into CadUsuarios (UsuCodigo, UsuNome, UsuSenha, CodPerfil, UsuSituacao) "
            "Select 'GER1', 'Gerente', 'x', CodPerfil, 'A' From CadPerfilUsu Where UsuPerfil = 'GERENTE'");
    const std::function<forms::CheckBox *(F &)> chaves[] = {CA(Check2, 0), CA(chkItem, 0), CA(Check2, 1),
                                                            CA(chkItem, 2)};
    for (const auto &chave : chaves) {
        auto &f = abre();
        // Turns off every switch, including the one the pass before has stored, so that the notice
        // can come from a single switch. The one under test is ticked only after this loop, which
        // would otherwise clear it.
        for (const auto &outra : chaves)
            outra(f)->setValue(0);
        chave(f)->setValue(1);
        const auto antes = avisos();
        salva(f, forms::vbYes, false, true);
        EXPECT_FALSE(f.isLoaded());
        EXPECT_EQ(avisos() - antes, 1) << chave(f)->Name().toStdString();
    }
    EXPECT_TRUE(FrmParametros2::SemSupervisor().contains("perfil SUPERVISOR ou ADMINISTRADOR"));
    // The path is compared letter by letter, including the two spaces after "Cadastro".
    EXPECT_TRUE(FrmParametros2::SemSupervisor().contains("Administração > Cadastro  de Usuários"));
    // This is the column of the last switch in the list. The notice only informs, and the switch
    // is stored as on all the same.
    EXPECT_EQ(coluna("CliDono", "BaixaExcluiItem"), "S");

    // Switches off, or a supervisor who can confirm: nothing to say.
    auto &f = abre();
    for (const auto &chave : chaves)
        chave(f)->setValue(0);
    const auto antes = avisos();
    salva(f);
    // The profile code is looked up by its name. This user has the SUPERVISOR profile, so the same
    // switch can now be saved without the notice.
    executa("Insert Into CadUsuarios (UsuCodigo, UsuNome, UsuSenha, CodPerfil, UsuSituacao) "
            "Select 'SUP1', 'Supervisora', 'x', CodPerfil, 'A' From CadPerfilUsu Where UsuPerfil = 'SUPERVISOR'");
    auto &g = abre();
    g.Check2[0]->setValue(1);
    salva(g);
    // One comparison covers both saves, the one with the switches off and the one with a
    // supervisor present.
    EXPECT_EQ(avisos(), antes);
    EXPECT_EQ(coluna("CliDono", "LoginUsuario"), "S");
}
