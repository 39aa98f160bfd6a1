// The consumption, table and preparation registries through their lookups:
// new rows numbered max + 1 and "NS", edits with "ES", the required-field
// messages, the delete lock of preparation kinds 1 to 3, the value box.
#include "main/registries/tests/CenarioCadastro.h"

#include "main/comanda/FrmConsumo.h"
#include "main/comanda/FrmTipoPreparo.h"
#include "main/comanda/FrmcadMesa.h"

#include <functional>

namespace {

// What differs between one registry and the next, so that the same tests can run on all of them.
// The form is given as a function because the table of cases is built before main, when there is
// no QApplication yet to create a window under.
struct Caso {
    const char *nome;
    std::function<FormCadastroSimples &()> form;
    const char *titulo, *tabela, *chave, *colunaNome;
    const char *legendaNovo, *legendaEdita, *obrigatorio;
    const char *carga; // the load statement of key 7
};

// GoogleTest finds this by the type of its argument and prints the case's name instead of its raw
// bytes.
void PrintTo(const Caso &k, std::ostream *os) { *os << k.nome; }

// The values follow the order of Caso's fields. Captions and load statements are compared exactly,
// so the trailing blank in "Edita Tipo de Preparo " and the double blanks in the statements count.
const Caso kCasos[] = {
    {"Consumo", [] () -> FormCadastroSimples & { return forms::Default<FrmConsumo>(); },
     "Cadastro de Consumo por Comanda", "Consumo", "idConsumo", "Consumo", "Novo - Cadastro de Consumo",
     "Edita Cadastro de Consumo", "O CONSUMO é de preenchimento obrigatório!!!",
     "Select * from  Consumo Where  idConsumo = 7"},
    {"Mesa", [] () -> FormCadastroSimples & { return forms::Default<FrmcadMesa>(); },
     "Cadastro de Mesa Ponto de Venda", "Mesa", "idMesa", "Localizacao",
     "Novo - Cadastro de Localização da Mesa - Ponto de Venda",
     "Edita Cadastro de Localização da Mesa - Ponto de Venda",
     "A LOCALIZAÇÃO DA MESA/BALCÃO é de preenchimento obrigatório!!!", "Select * from  Mesa Where  idMesa = 7"},
    {"TipoPreparo", [] () -> FormCadastroSimples & { return forms::Default<FrmTipoPreparo>(); },
     "Cadastro Tipo de Preparo ", "TipoPreparo", "idTipo", "Preparo", "Novo Tipo de Preparo",
     "Edita Tipo de Preparo ", "O PREPARO é de preenchimento obrigatório!!!",
     "Select * from  TipoPreparo Where  idTipo = 7"},
};

class Cadastros : public CenarioCadastro, public ::testing::WithParamInterface<Caso> {
protected:
    // Opens the lookup on the registry's key and name columns. The form is attached before the
    // lookup is shown, so its buttons have a window to open.
    FrmConsulta1 &lista(const Caso &k)
    {
        FrmConsulta1 &c = nova(k.titulo, k.tabela, "",
                               {{k.chave, "&Código", 1100, 1, "", true, true}, {k.colunaNome, "&Nome", 3000}});
        c.setFrmCadastro(&k.form());
        forms::showActive(c);
        return c;
    }
};

// Follows one registry from a new row to an edit in the same lookup, so each part relies on the
// rows and the form state left by the one before.
TEST_P(Cadastros, NewRowsAreNumberedAndEditsAreSavedThroughTheLookup)
{
    const Caso &k = GetParam();
    // Row 7 fixes the number of the next new row at 7 + 1 = 8, and is the one edited later.
    executa(QString("Insert Into %1 (%2, %3) Values (7, 'SETE')").arg(k.tabela, k.chave, k.colunaNome));
    FrmConsulta1 &c = lista(k);
    procura(c, "");
    botao(c, 1);
    FormCadastroSimples &f = k.form();
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.Caption(), k.legendaNovo);
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    EXPECT_EQ(focado(), "TbCodigo");

    // Only blanks: refused with the field's own message.
    caixa(f, "TBNome")->setText("   ");
    // The answer is queued before the click because the box opens, and must be answered, while the
    // click is still running.
    boxes.answer(forms::vbOK, k.obrigatorio);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(focado(), "TBNome");
    // Still only row 7: the refused save inserted nothing.
    EXPECT_EQ(conta(QString("Select Count(*) From %1").arg(k.tabela)), 1);

    caixa(f, "TBNome")->setText("OITO");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(valor(QString("Select %1 From %2 Where %3 = 8").arg(k.colunaNome, k.tabela, k.chave)).text(), "OITO");
    // "NS" marks that a new row was saved; the form stays loaded with an empty name, ready for the
    // next one.
    EXPECT_EQ(f.Tipo(), "NS");
    EXPECT_TRUE(caixa(f, "TBNome")->Text().isEmpty());
    EXPECT_EQ(focado(), "TBNome");
    // A typed code is stored as typed; the window stays for the next one.
    caixa(f, "TbCodigo")->setText("20");
    caixa(f, "TBNome")->setText("VINTE");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(valor(QString("Select %1 From %2 Where %3 = 20").arg(k.colunaNome, k.tabela, k.chave)).text(), "VINTE");
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    f.Unload();

    // The lookup searches again, then edits the first row.
    forms::activate(&c);
    // Activating the lookup turned "NS" back into "N", so the saved mark does not linger into the
    // next opening.
    EXPECT_EQ(f.Tipo(), "N");
    // Of the codes 7, 8 and 20 this search is for the first, so the edit opens on the row inserted
    // at the start.
    procura(c, "7");
    botao(c, 3);
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.Caption(), k.legendaEdita);
    EXPECT_EQ(f.Key(0), "7");
    EXPECT_EQ(f.ConsultaCarga(), k.carga);
    EXPECT_FALSE(caixa(f, "TbCodigo")->Enabled());
    EXPECT_EQ(caixa(f, "TBNome")->Text(), "SETE");
    caixa(f, "TBNome")->setText("SETE B");
    // Answering no keeps the window open with the typed name, which is why the second click can
    // store "SETE B" without typing it again.
    boxes.answer(forms::vbNo, "ALTERAÇÃO");
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(f.isLoaded());
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    forms::click(f.cmdSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_EQ(valor(QString("Select %1 From %2 Where %3 = 7").arg(k.colunaNome, k.tabela, k.chave)).text(), "SETE B");
}

TEST_P(Cadastros, ACodeThatIsGoneIsReportedAndTheWindowCloses)
{
    // No row 7 is inserted here, so the load finds nothing. The type and key are set before the
    // form is shown, because its load needs them.
    const Caso &k = GetParam();
    boxes.answer(forms::vbOK, QString(k.legendaEdita) + "(CarregaDados)");
    FormCadastroSimples &f = k.form();
    f.setTipo("E");
    f.setKeys(0);
    f.setKey(0, "7");
    mostra(f);
    EXPECT_FALSE(f.isLoaded());
}

// Puts the case's name into the test's name in place of a number; GoogleTest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Registros, Cadastros, ::testing::ValuesIn(kCasos),
                         [](const auto &info) { return std::string(info.param.nome); });

// A fixture of its own, because these tests take no parameter and each concerns a particular
// registry.
class Registro : public CenarioCadastro {};

TEST_F(Registro, TheFirstThreePreparationKindsCannotBeDeletedTheFourthCan)
{
    // arg replaces each %1 in the text, so i = 2 inserts (2, 'K2').
    for (int i = 1; i <= 4; ++i)
        executa(QString("Insert Into TipoPreparo (idTipo, Preparo) Values (%1, 'K%1')").arg(i));
    for (int i = 1; i <= 4; ++i) {
        FrmTipoPreparo &f = abre<FrmTipoPreparo>("E", QString::number(i));
        // Only kind 4 may be deleted; the number is streamed so that a failure tells which kind it
        // was.
        EXPECT_EQ(f.cmdExcluir->Enabled(), i == 4) << i;
        if (i < 4) {
            // Still renamed and saved.
            f.TBNome->setText(QString("NOVO%1").arg(i));
            boxes.answer(forms::vbYes, "ALTERAÇÃO");
            forms::click(f.cmdSalvar);
            EXPECT_EQ(valor(QString("Select Preparo From TipoPreparo Where idTipo = %1").arg(i)).text(),
                      QString("NOVO%1").arg(i));
        } else {
            boxes.answer(forms::vbYes, "EXCLUSÃO");
            forms::click(f.cmdExcluir);
            EXPECT_FALSE(f.isLoaded());
            // A deletion leaves the same mark as a saved edit.
            EXPECT_EQ(f.Tipo(), "ES");
        }
    }
    // Four kinds less the one deleted; the three locked ones were renamed but are still there.
    EXPECT_EQ(conta("Select Count(*) From TipoPreparo"), 3);
}

TEST_F(Registro, TheConsumptionValueShowsInItsMaskAndAnEmptyOneIsNull)
{
    // 1234.5 must appear with a point for the thousands, a decimal comma and two places.
    executa("Insert Into Consumo (idConsumo, Consumo, ConsumoValor) Values (3, 'VIP', 1234.5)");
    FrmConsumo &f = abre<FrmConsumo>("E", "3");
    EXPECT_EQ(f.txtVendaAtual->Text(), "1.234,50");
    f.txtVendaAtual->setText("");
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    forms::click(f.cmdSalvar);
    // An emptied value is stored as null, not as zero.
    EXPECT_TRUE(valor("Select ConsumoValor From Consumo Where idConsumo = 3").isNull());
    FrmConsumo &n = abre<FrmConsumo>("N");
    n.TBNome->setText("SEM VALOR");
    // No answer is queued here: unlike an edit, saving a new row asks for no confirmation. It is
    // numbered 3 + 1 = 4.
    forms::click(n.cmdSalvar);
    EXPECT_TRUE(valor("Select ConsumoValor From Consumo Where idConsumo = 4").isNull());
    EXPECT_EQ(valor("Select Consumo From Consumo Where idConsumo = 4").text(), "SEM VALOR");
}

TEST_F(Registro, TheDescriptionsDropTheKeyPastTheirLengthAndEnterMovesOn)
{
    FrmTipoPreparo &t = abre<FrmTipoPreparo>("N");
    t.TBNome->SetFocus();
    // Fourteen letters are typed and the first twelve kept; for the table's description below,
    // twenty of twenty-four.
    forms::type("ABCDEFGHIJKLMN");
    EXPECT_EQ(t.TBNome->Text(), "ABCDEFGHIJKL");
    forms::press(Qt::Key_Return);
    // The move to the next field is posted, so the focus is read only after the posted events have
    // run.
    forms::processPosted();
    EXPECT_EQ(focado(), "cmdSalvar");
    // The preparation name is not trimmed on leaving; the others are.
    t.TBNome->setText(" A ");
    // Moving the focus away is what sets off the trimming, so each text is read only after another
    // field has taken it.
    t.TbCodigo->SetFocus();
    EXPECT_EQ(t.TBNome->Text(), " A ");
    FrmcadMesa &m = abre<FrmcadMesa>("N");
    m.TBNome->SetFocus();
    forms::type("123456789012345678901234");
    EXPECT_EQ(m.TBNome->Text(), "12345678901234567890");
    m.TBNome->setText("  SALAO  ");
    m.TbCodigo->SetFocus();
    EXPECT_EQ(m.TBNome->Text(), "SALAO");
}

} // namespace
