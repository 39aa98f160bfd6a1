// What each registry does beyond the pattern.
#include "CenarioCadastro.h"

#include "main/registries/FrmCadAgencia.h"
#include "main/registries/FrmCadConvenio.h"
#include "main/registries/FrmCadFabricante.h"
#include "main/registries/FrmCadVendedor.h"
#include "main/registries/FrmConfCliente.h"
#include "main/registries/FrmGrupoProduto.h"
#include "main/registries/FrmTipoPagamento.h"
#include "main/registries/FrmUnidade.h"

namespace {

// Adds nothing to the fixture but its own suite name. The fixture's SetUp runs before each test
// and sets the simulated clock to 13/06/2024, the date the agreement and seller tests expect.
class Formularios : public CenarioCadastro {};

// ---- branches ------------------------------------------------------------------------

TEST_F(Formularios, TheBranchListsTheBanksByNameAndSelectsTheRowsBank)
{
    // ZETA has the lower id and goes in first, so a list ordered by id or by insertion would put
    // it at the top and fail the check on entry 0.
    executa("Insert Into Banco (idBanco, Numero, Nome) Values (1, '001', 'ZETA')");
    executa("Insert Into Banco (idBanco, Numero, Nome) Values (2, '002', 'ALFA')");
    executa("Insert Into Agencia (idAgencia, idBanco, AgeNumero, AgeNome) Values (3, 1, '10', 'CENTRO')");
    // Branch 4 names no bank, which gives the Null for the second opening below.
    executa("Insert Into Agencia (idAgencia, AgeNumero, AgeNome) Values (4, '11', 'SEM BANCO')");
    // The key comes padded, as 0003, while the row holds 3. The row must still be found, and the
    // code box shows the padded text.
    FrmCadAgencia &f = abre<FrmCadAgencia>("E", "0003");
    ASSERT_EQ(f.CbBanco->ListCount(), 2);
    EXPECT_EQ(f.CbBanco->List(0), "ALFA");
    // ItemData holds the bank's id. ALFA is at position 0 with id 2, so position and id can't be
    // confused unnoticed.
    EXPECT_EQ(f.CbBanco->ItemData(0), 2);
    EXPECT_EQ(f.CbBanco->Text(), "ZETA");
    EXPECT_EQ(f.TbCodigo->Text(), "0003");
    // abre works on the form's default instance, so it is unloaded before branch 4 is opened
    // through it.
    f.Unload();
    FrmCadAgencia &g = abre<FrmCadAgencia>("E", "0004");
    // -1 is no selection: a branch without a bank must not show the first bank in the list.
    EXPECT_EQ(g.CbBanco->ListIndex(), -1);
}

// The first save is refused for want of a bank, writes no row and leaves Tipo at N. Once the bank
// is chosen the same form saves, Tipo becomes NS and the list goes back to -1 for the next branch.
TEST_F(Formularios, ANewBranchNeedsItsBank)
{
    executa("Insert Into Banco (idBanco, Numero, Nome) Values (1, '001', 'ZETA')");
    FrmCadAgencia &f = abre<FrmCadAgencia>("N");
    // The code can't be typed here; the save gives the key, found below as idAgencia 1.
    EXPECT_FALSE(f.TbCodigo->Enabled());
    f.TbNumero->setText("10");
    f.TbNomAgencia->setText("CENTRO");
    // The reply is queued before the click, because the box comes up while the save is still
    // running.
    boxes.answer(forms::vbOK, "O BANCO é de preenchimento obrigatório!!!");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(conta("Select Count(*) From Agencia"), 0);
    EXPECT_EQ(f.Tipo(), "N");
    f.CbBanco->setListIndex(0);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(valor("Select idBanco From Agencia Where idAgencia = 1").toLong(), 1);
    EXPECT_EQ(f.Tipo(), "NS");
    EXPECT_EQ(f.CbBanco->ListIndex(), -1);
}

// ---- units ---------------------------------------------------------------------------

struct CasoUnidade {
    // Passed to SCOPED_TRACE, so a failure says which case it was in.
    const char *nome;
    // Runs on a new unit once its code and name are filled in, just before the save.
    std::function<void(FrmUnidade &)> usa;
    const char *mensagem; // the decimals message, or nothing written
    const char *medida;   // MedidaFracao stored
    QVariant decimais;    // QTDecimal stored (null: Null)
};

// Each case opens a new unit, fills it, works the two controls and saves. A case with a message
// expects the save to be refused and no row to be written; the others expect the stored fraction
// flag and decimals to match.
TEST_F(Formularios, AUnitsDecimalsFollowItsFractionBox)
{
    // Flips the box: 1 - 0 ticks it and, on a second call, 1 - 1 clears it.
    const auto marca = [](FrmUnidade &f) { f.chkMedidaDec->setValue(1 - f.chkMedidaDec->Value()); };
    // The last case chooses 000 without ever ticking the fraction box. Decimals are demanded only
    // when it is ticked, so the save passes and stores N together with 000.
    const CasoUnidade casos[] = {
        {"fração com 00",
         [&](FrmUnidade &f) {
             marca(f);
             f.cboQTDecimais->setListIndex(1);
         },
         "", "S", "00"},
        {"fração sem casas", marca, "É obrigatório preencher as casas decimais", "", {}},
        {"fração com a entrada vazia",
         [&](FrmUnidade &f) {
             marca(f);
             // The empty entry counts as no choice, the same as -1 in the case before.
             f.cboQTDecimais->setListIndex(0);
         },
         "É obrigatório preencher as casas decimais",
         "",
         {}},
        {"desmarcada depois de escolher",
         [&](FrmUnidade &f) {
             // Ticks, picks 000 and unticks. The untick moves the list to its empty entry, whose
             // click clears the hidden box, so a Null is stored instead of 000.
             marca(f);
             f.cboQTDecimais->setListIndex(2);
             marca(f);
         },
         "",
         "N",
         {}},
        {"lista usada sem marcar", [](FrmUnidade &f) { f.cboQTDecimais->setListIndex(2); }, "", "N", "000"},
    };
    // Goes up for refused cases too, so each case looks for a row under a code that no other case
    // has used.
    int codigo = 0;
    for (const CasoUnidade &k : casos) {
        SCOPED_TRACE(k.nome);
        FrmUnidade &f = abre<FrmUnidade>("N");
        // These three checks also guard against leftovers: the case that unticks the box leaves
        // the list disabled and at 0, and the case after it must start enabled and at -1.
        EXPECT_TRUE(f.cboQTDecimais->Enabled());
        EXPECT_EQ(f.cboQTDecimais->ListIndex(), -1);
        EXPECT_EQ(f.chkMedidaDec->Value(), 0);
        f.txtCodigo->setText(QString::number(++codigo));
        f.txtNome->setText("UN");
        k.usa(f);
        // Reads the first character, which is zero for the empty string: no message, so the save
        // must go through.
        if (*k.mensagem)
            boxes.answer(forms::vbOK, QString::fromUtf8(k.mensagem));
        forms::click(f.cmdSalvar);
        if (*k.mensagem) {
            EXPECT_EQ(boxes.boxes().back().title, "BORVANTE");
            EXPECT_EQ(f.Tipo(), "N");
            EXPECT_EQ(conta(QString("Select Count(*) From Unidade Where idUnidade = %1").arg(codigo)), 0);
        } else {
            EXPECT_EQ(f.Tipo(), "NS");
            const auto rs = le(QString("Select MedidaFracao, QTDecimal From Unidade Where idUnidade = %1").arg(codigo));
            EXPECT_EQ(rs.value(0).text(), k.medida);
            // Whether it is Null is checked apart from the text, which is compared only when a
            // value is expected.
            EXPECT_EQ(rs.value(1).isNull(), k.decimais.isNull());
            if (!k.decimais.isNull()) {
                EXPECT_EQ(rs.value(1).text(), k.decimais.toString());
            }
        }
        f.Unload();
    }
}

// A number column's box takes no letter: typed, one word and the box stays
// as it was; put there otherwise, one word at the save and nothing written,
// never the database's refusal and the writer's boxes after it.
TEST_F(Formularios, ANumericCodeRefusesLettersWithOneWord)
{
    FrmUnidade &f = abre<FrmUnidade>("N");
    f.txtCodigo->SetFocus();
    // U7N holds two letters, so two replies are queued: one for the U and one for the N. The 7
    // between them is kept.
    boxes.answer(forms::vbOK, "Este campo aceita somente números!!!");
    boxes.answer(forms::vbOK, "Este campo aceita somente números!!!");
    forms::type("U7N");
    EXPECT_EQ(f.txtCodigo->Text(), "7");
    EXPECT_EQ(boxes.texts(), QStringList(2, "Este campo aceita somente números!!!"));
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);

    // setText puts the letters in without typing, so they are caught only at the save. That makes
    // the third message, and the focus goes to the box at fault.
    f.txtCodigo->setText("UN");
    f.txtNome->setText("UNIDADE");
    boxes.answer(forms::vbOK, "Este campo aceita somente números!!!");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(boxes.texts().size(), 3);
    EXPECT_EQ(focado(), "txtCodigo");
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(conta("Select Count(*) From Unidade"), 0);

    // A number goes through.
    f.txtCodigo->setText("7");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(f.Tipo(), "NS");
    EXPECT_EQ(valor("Select Descricao From Unidade Where idUnidade = 7").text(), "UNIDADE");
    // Still three, so the save of the number raised no box.
    EXPECT_EQ(boxes.texts().size(), 3);
}

TEST_F(Formularios, AStoredUnitShowsItsDecimalsOnlyWhenFractional)
{
    // One row for each way a load can go: decimals found in the list, decimals without the
    // fraction flag, and a fraction whose decimals the list doesn't have.
    executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, QTDecimal) Values (1, 'KG', 'S', '00')");
    executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, QTDecimal) Values (2, 'CX', 'N', '000')");
    executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, QTDecimal) Values (3, 'LT', 'S', '9')");
    FrmUnidade &f = abre<FrmUnidade>("E", "1");
    // The text must match to the letter, spaces included. The column is expected in capitals
    // although the Tag has idUnidade; unquoted names in SQL ignore case.
    EXPECT_EQ(f.ConsultaCarga(), "Select * from   Unidade Where  IDUNIDADE = 1");
    EXPECT_EQ(f.cboQTDecimais->Text(), "00");
    EXPECT_TRUE(f.cboQTDecimais->Enabled());
    f.Unload();

    // Not fractional: the list shows nothing and a save keeps the decimals.
    FrmUnidade &g = abre<FrmUnidade>("E", "2");
    EXPECT_FALSE(g.cboQTDecimais->Enabled());
    EXPECT_EQ(g.cboQTDecimais->ListIndex(), -1);
    // Saving a row that already exists asks first; Yes lets the change go on.
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    forms::click(g.cmdSalvar);
    EXPECT_EQ(valor("Select QTDecimal From Unidade Where idUnidade = 2").text(), "000");

    // Decimals outside the list: nothing chosen, and the save asks for them.
    FrmUnidade &h = abre<FrmUnidade>("E", "3");
    EXPECT_EQ(h.cboQTDecimais->ListIndex(), -1);
    boxes.answer(forms::vbOK, "É obrigatório preencher as casas decimais");
    forms::click(h.cmdSalvar);
    // A refused save keeps the form open for the user to choose.
    EXPECT_TRUE(h.Visible());
}

// ---- product groups ------------------------------------------------------------------

TEST_F(Formularios, AGroupKeepsItsAutomaticChoiceForTheNextAndShowsItsMargins)
{
    // Saves one group with the automatic box ticked and finds it still ticked for the next group,
    // then opens a stored group to see how its margin is shown.
    FrmGrupoProduto &f = abre<FrmGrupoProduto>("N");
    EXPECT_EQ(focado(), "TBNome");
    f.TBNome->setText("BEBIDAS");
    f.chkatu->setValue(1);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(valor("Select PorcAuto From ProdutoGrupo Where Descricao = 'BEBIDAS'").text(), "S");
    // A margin box left blank is stored as Null, not as zero.
    EXPECT_TRUE(valor("Select PorcMargemVenda From ProdutoGrupo Where Descricao = 'BEBIDAS'").isNull());
    EXPECT_EQ(f.chkatu->Value(), 1);
    f.Unload();

    executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao, PorcMargemVenda, PorcAuto) Values (90, 'X', 12.5, 'N')");
    FrmGrupoProduto &g = abre<FrmGrupoProduto>("E", "90");
    // The stored 12.5 is shown with a comma and two decimals.
    EXPECT_EQ(g.txtMargemVendaPorc->Text(), "12,50");
    EXPECT_EQ(g.Text1->Text(), "");
    EXPECT_EQ(g.chkatu->Value(), 0);
    // Enter in the name box moves to the retail margin.
    g.TBNome->SetFocus();
    forms::press(Qt::Key_Return);
    forms::processPosted();
    EXPECT_EQ(focado(), "txtMargemVendaPorc");
}

// ---- makers --------------------------------------------------------------------------

TEST_F(Formularios, AMakersStateIsShownWhenInTheListAndNeverWrittenByTheLoad)
{
    // The three states are one from the list, one that differs from it only in case, and none at
    // all.
    executa("Insert Into Fabricante (idFabricante, NomeRazao, Apelido, Estado) Values (1, 'A', 'A', 'SP')");
    executa("Insert Into Fabricante (idFabricante, NomeRazao, Apelido, Estado) Values (2, 'B', 'B', 'sp')");
    executa("Insert Into Fabricante (idFabricante, NomeRazao, Apelido) Values (3, 'C', 'C')");
    FrmCadFabricante &f = abre<FrmCadFabricante>("E", "1");
    EXPECT_EQ(f.cboEstado->Text(), "SP");
    EXPECT_EQ(f.cboEstado->ListCount(), 28);
    f.Unload();
    FrmCadFabricante &g = abre<FrmCadFabricante>("E", "3");
    EXPECT_EQ(g.cboEstado->ListIndex(), -1);
    g.Unload();

    // Opened and closed unsaved: the stored state stays.
    FrmCadFabricante &h = abre<FrmCadFabricante>("E", "2");
    ASSERT_TRUE(h.isLoaded());
    // sp is not taken as SP, so nothing is selected even though the row has a state.
    EXPECT_EQ(h.cboEstado->ListIndex(), -1);
    EXPECT_EQ(h.txtVendedor->Text(), "B");
    forms::click(h.cmdSair);
    // Closing through cmdSair writes nothing, so the lower-case text is still in the row.
    EXPECT_EQ(valor("Select Estado From Fabricante Where idFabricante = 2").text(), "sp");
    // Only a save changes it.
    FrmCadFabricante &i = abre<FrmCadFabricante>("E", "2");
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    forms::click(i.cmdSalvar);
    // With nothing selected in the list, the save puts a Null in place of sp.
    EXPECT_TRUE(valor("Select Estado From Fabricante Where idFabricante = 2").isNull());
}

TEST_F(Formularios, ANewMakerStartsAndEndsInTheLegalName)
{
    FrmCadFabricante &f = abre<FrmCadFabricante>("N");
    EXPECT_EQ(focado(), "txtVendedor");
    // The blanks around the name are there to be trimmed; the stored text is checked further down.
    f.txtVendedor->setText(" ACME ");
    boxes.answer(forms::vbOK, "NOME RESUMIDO é de preenchimento obrigatório!!!");
    forms::click(f.cmdSalvar);
    // The refusal moves the focus to the box that was left empty.
    EXPECT_EQ(focado(), "Text2");
    f.Text2->setText("ACME");
    f.cboEstado->setText("RJ");
    forms::click(f.cmdSalvar);
    // Joining the columns checks both at once: ACMERJ shows that the blanks are gone and the state
    // was stored. A Null in either would make the whole result Null.
    EXPECT_EQ(valor("Select NomeRazao || Estado From Fabricante").text(), "ACMERJ");
    EXPECT_EQ(f.cboEstado->ListIndex(), -1);
    EXPECT_EQ(f.txtVendedor->Text(), "");
    EXPECT_EQ(focado(), "txtVendedor");
}

// ---- payment types -------------------------------------------------------------------

TEST_F(Formularios, PaymentTypeTenIsNotDeletedAndANewOneIsActive)
{
    // Type 10 may already be in the copied database, where a plain insert would clash with its
    // key; this form updates the row if it is there and inserts it if not.
    executa("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (10, 'DEZ', 'S') "
            "Matching (TipoPagamento)");
    FrmTipoPagamento &f = abre<FrmTipoPagamento>("E", "10");
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    f.TBNome->setText("DEZ MUDADO");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(valor("Select Descricao From TipoPagamento Where TipoPagamento = 10").text(), "DEZ MUDADO");
    // 100 begins with the same digits as 10 but keeps its delete button, so the code is compared
    // as a whole. It also shows the button enabled again after type 10 was open.
    FrmTipoPagamento &g = abre<FrmTipoPagamento>("E", "100");
    EXPECT_TRUE(g.cmdExcluir->Enabled());
    g.Unload();

    FrmTipoPagamento &h = abre<FrmTipoPagamento>("N");
    // A new type starts as active and with the box that keeps the sale open unticked.
    EXPECT_TRUE(h.optAtivo[0]->Value());
    EXPECT_EQ(h.chkBalanca->Value(), 0);
    h.TbCodigo->setText("555");
    h.TBNome->setText("PIX");
    forms::click(h.cmdSalvar);
    // S is the active option and N the unticked box, which must be stored as N: a Null would turn
    // the joined text into Null.
    EXPECT_EQ(valor("Select Ativo || NaoFechaVenda From TipoPagamento Where TipoPagamento = 555").text(), "SN");
    EXPECT_TRUE(h.optAtivo[0]->Value());
}

TEST_F(Formularios, APaymentTypeNeitherActiveNorInactiveKeepsItsValue)
{
    // A blank is neither of the two stored answers, so neither option may light up, and the save
    // must not pick one.
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (556, 'X', ' ')");
    FrmTipoPagamento &f = abre<FrmTipoPagamento>("E", "556");
    EXPECT_FALSE(f.optAtivo[0]->Value());
    EXPECT_FALSE(f.optAtivo[1]->Value());
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    forms::click(f.cmdSalvar);
    // The brackets make the blank visible, so it can be told from an empty text.
    EXPECT_EQ(valor("Select '[' || Ativo || ']' From TipoPagamento Where TipoPagamento = 556").text(), "[ ]");
}

// ---- agreements and sellers ----------------------------------------------------------

TEST_F(Formularios, AgreementDatesAreStoredAsShownAndTheLimitIsFormatted)
{
    FrmCadConvenio &f = abre<FrmCadConvenio>("N");
    // The date comes from the simulated clock and can't be edited in its box.
    EXPECT_EQ(f.txtCadastro->Text(), "13/06/2024");
    EXPECT_FALSE(f.txtCadastro->Enabled());
    EXPECT_EQ(f.cboEstado->ListIndex(), -1);
    EXPECT_TRUE(f.optAtivo[0]->Value());
    EXPECT_TRUE(f.optRestricao[1]->Value());
    EXPECT_EQ(focado(), "txtProcura5");

    // Leaving the limit empty fills in 0,00. The box is cleared again before 1500 is typed, so
    // that the digits don't join that text.
    digitaESai(f.txtLimite, "");
    EXPECT_EQ(f.txtLimite->Text(), "0,00");
    f.txtLimite->setText("");
    digitaESai(f.txtLimite, "1500");
    EXPECT_EQ(f.txtLimite->Text(), "1.500,00");
    // A pasted text that is not a number is refused in words naming the box
    // and the text, and stays as pasted: never 0,00.
    f.txtLimite->setText("abc");
    // The queued text is only the start of the message, up to the upper limit.
    boxes.answer(forms::vbOK, "\"abc\" não serve. O campo Limite de Compra R$ deve ser um número de 0,00 até");
    EXPECT_TRUE(f.txtLimite->raiseValidate());
    EXPECT_EQ(f.txtLimite->Text(), "abc");
    f.txtLimite->setText("");

    // One of the two names is filled in and the other is missing, so the save stops at RAZÃO
    // SOCIAL.
    f.txtProcura5->setText("EMPRESA");
    boxes.answer(forms::vbOK, "A RAZÃO SOCIAL é de preenchimento obrigatório!!!");
    forms::click(f.cmdSalvar);
    f.txtReferencia->setText("EMPRESA LTDA");
    f.txtLimite->setText("1.500,00");
    forms::click(f.cmdSalvar);
    const auto rs = le("Select DataCadastro, LimiteCompra, Ativo, Restricao From Convenio");
    EXPECT_EQ(rs.value(0).toDateTime().date(), QDate(2024, 6, 13));
    EXPECT_EQ(rs.value(1).text(), "1500");
    // Ativo is S from option 0 and Restricao is N from option 1, the two choices the form opened
    // with.
    EXPECT_EQ(rs.value(2).text() + rs.value(3).text(), "SN");
    EXPECT_EQ(f.Tipo(), "NS");
    EXPECT_EQ(f.Caption(), "Novo Convênio");
    // After the save the form is emptied for the next agreement, but the date is filled in again.
    EXPECT_EQ(f.txtProcura5->Text(), "");
    EXPECT_EQ(f.txtCadastro->Text(), "13/06/2024");
    EXPECT_EQ(focado(), "cmdSalvar");

    // Saved from the same form without opening it again. Two rows show that a form at NS inserts
    // another agreement instead of changing the first.
    f.txtProcura5->setText("OUTRA");
    f.txtReferencia->setText("OUTRA LTDA");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(conta("Select Count(*) From Convenio"), 2);
}

TEST_F(Formularios, SellerDatesAfterTheTwelfthAreStoredAndShownDayFirst)
{
    FrmCadVendedor &f = abre<FrmCadVendedor>("N");
    EXPECT_EQ(f.chkMotoBoy->Value(), 0);
    EXPECT_EQ(f.txtCadastro->Text(), "13/06/2024");
    f.txtVendedor->setText("JOANA");
    // 25/03 can only be read day first, while 05/04 would also pass as the 4th of May; the check
    // for the 5th of April catches a swap.
    f.txtAdmissao->setText("25/03/2024");
    f.txtDemissao->setText("05/04/2024");
    f.chkMotoBoy->setValue(1);
    forms::click(f.cmdSalvar);
    const auto rs = le("Select DataAdmissao, DataDemissao, DataCadastro, MotoBoy, idVendedor From Vendedor");
    EXPECT_EQ(rs.value(0).toDateTime().date(), QDate(2024, 3, 25));
    EXPECT_EQ(rs.value(1).toDateTime().date(), QDate(2024, 4, 5));
    EXPECT_EQ(rs.value(2).toDateTime().date(), QDate(2024, 6, 13));
    EXPECT_EQ(rs.value(3).text(), "S");
    EXPECT_EQ(focado(), "txtVendedor");
    // The next seller starts as the form opened: no rider unless ticked.
    EXPECT_EQ(f.chkMotoBoy->Value(), 0);
    // The key is given by the save, so it is read back from the row to open the seller again.
    const QString chave = rs.value(4).text();
    f.Unload();

    FrmCadVendedor &g = abre<FrmCadVendedor>("E", chave);
    EXPECT_EQ(g.ConsultaCarga(), "Select * from  Vendedor Where  idVendedor= " + chave);
    EXPECT_EQ(g.txtAdmissao->Text(), "25/03/2024");
    EXPECT_EQ(g.txtDemissao->Text(), "05/04/2024");
    EXPECT_EQ(g.txtCadastro->Text(), "13/06/2024");
    // The reply names the message expected when the seller's name is emptied and the form is
    // saved.
    boxes.answer(forms::vbOK, "O VENDEDOR é de preenchimento obrigatório!!!");
    g.txtVendedor->setText("");
    forms::click(g.cmdSalvar);
}

// ---- the company's printing settings -------------------------------------------------

// The save says what it stored: the number of registers (with the qel.ini
// line each register's computer gives) and the printing settings; the hidden
// sales-screen option is saved as loaded.
TEST_F(Formularios, TheCompanysSettingsAreSavedAndToldAsSaved)
{
    // The two cases cover the plural and the singular wording for the registers, and a voucher
    // number that is given or left blank. pedido is the stored sales-screen option, which the test
    // never touches on the form.
    const struct {
        const char *pedido;
        int caixas;
        QString dito;
    } casos[] = {
        {"N", 2,
         "Configuração gravada.\r\n\r\nQuantidade de Caixas: 2 (os caixas 1 a 2; cada computador que vende usa o seu "
         "número na linha 2 do qel.ini, como Caixa:2)\r\nImprime Recibo Normal - Cupom Padrão: Sim\r\nImprime Vale por "
         "cada Produto Vendido: Sim\r\nNúmero Entre Vale: 3"},
        {"S", 1,
         "Configuração gravada.\r\n\r\nQuantidade de Caixas: 1 (o caixa 1; cada computador que vende usa o seu número "
         "na linha 2 do qel.ini, como Caixa:1)\r\nImprime Recibo Normal - Cupom Padrão: Sim\r\nImprime Vale por cada "
         "Produto Vendido: Sim\r\nNúmero Entre Vale: em branco"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.pedido);
        // Removes the row that came with the database or was left by the case before, so the form
        // can only load the one inserted next.
        executa("Delete From CliDono");
        executa(QString("Insert Into CliDono (IDCLIENTE, ImprimeRecibo, ImprimeVale, NrEntreVale, PedidoAutoManu, "
                        "QuantCaixa) Values (1, 'S', 'N', 3, '%1', 1)")
                    .arg(caso.pedido));
        auto &f = forms::Default<FrmConfCliente>();
        mostra(f);
        EXPECT_EQ(focado(), "cmdSalvar");
        EXPECT_EQ(f.Check12->Value(), 1);
        EXPECT_EQ(f.txtNrEntreVale->Text(), "3");
        // The row has N for the vouchers; ticking the box must turn it into S, both in the message
        // and in the table.
        f.Check13->setValue(1);
        f.txtQuantCaixa->setText(QString::number(caso.caixas));
        if (caso.caixas == 1)
            f.txtNrEntreVale->setText("");
        // Two boxes in this order: the question before the write, then the report of what was
        // stored.
        boxes.answer(forms::vbYes, "Você deseja realmente fazer esta ALTERAÇÃO");
        boxes.answer(forms::vbOK, caso.dito);
        forms::click(f.cmdSalvar);
        EXPECT_EQ(boxes.texts().last(), caso.dito);
        // The save closes the form, yet the object stays usable and its Tipo reads ES.
        EXPECT_FALSE(f.isLoaded());
        EXPECT_EQ(f.Tipo(), "ES");
        // The four columns are joined, giving SN23 for the first case and SS1- for the second.
        // Coalesce stands in for the blank number, since one Null would make the whole text Null.
        EXPECT_EQ(valor("Select ImprimeVale || PedidoAutoManu || QuantCaixa || Coalesce(NrEntreVale, '-') From CliDono")
                      .text(),
                  QString("S") + caso.pedido + QString::number(caso.caixas) + (caso.caixas == 1 ? "-" : "3"));
    }
}

TEST_F(Formularios, TheCompanysNumberOfRegistersIsSavedAndNeverBelowOne)
{
    executa("Delete From CliDono");
    executa("Insert Into CliDono (IDCLIENTE, QuantCaixa, PedidoAutoManu) Values (1, 2, 'S')");
    auto &f = forms::Default<FrmConfCliente>();
    mostra(f);
    EXPECT_EQ(f.txtQuantCaixa->Text(), "2");
    // An empty box and a zero are refused alike: the form stays open with the focus on the box,
    // and the row keeps its 2.
    for (const char *refusado : {"", "0"}) {
        SCOPED_TRACE(refusado);
        f.txtQuantCaixa->setText(refusado);
        boxes.answer(forms::vbOK, "A Quantidade de Caixas deve ser 1 ou mais.");
        forms::click(f.cmdSalvar);
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(focado(), "txtQuantCaixa");
        EXPECT_EQ(valor("Select QuantCaixa From CliDono").toLong(), 2);
    }
    f.txtQuantCaixa->setText("3");
    boxes.answer(forms::vbYes, "Você deseja realmente fazer esta ALTERAÇÃO");
    // Only a part of the report is given, enough to check the number and the range of registers.
    boxes.answer(forms::vbOK, "Quantidade de Caixas: 3 (os caixas 1 a 3;");
    forms::click(f.cmdSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(valor("Select QuantCaixa From CliDono").toLong(), 3);
}

// With no row to load, the code box is empty and the first option is on. The save must say that
// nothing was stored, stay open and not insert a row of its own.
TEST_F(Formularios, WithoutTheCompanysRowTheSettingsSayNothingWasSaved)
{
    executa("Delete From CliDono");
    auto &f = forms::Default<FrmConfCliente>();
    forms::showActive(f);
    EXPECT_EQ(f.txtCodigo->Text(), "");
    EXPECT_TRUE(f.opConfCliente[0]->Value());
    boxes.answer(forms::vbOK, "O cadastro da empresa não existe: nada foi gravado.");
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(conta("Select Count(*) From CliDono"), 0);
}

} // namespace

// What an amount box shows is what is stored: 0,005 in the seller's
// commission shows 0,01 once left, and 0,01 is stored; 0,005 in the limit,
// saved without leaving its box, is stored and shown as 0,01 too.
TEST_F(Formularios, ASellersAmountsStoreWhatTheirBoxesShow)
{
    FrmCadVendedor &f = abre<FrmCadVendedor>("N");
    f.txtVendedor->setText("ANA");
    // The focus has to be in the commission box first, because moving it to the seller's name is
    // what rounds 0,005 to 0,01.
    f.txtComissao->SetFocus();
    f.txtComissao->setText("0,005");
    f.txtVendedor->SetFocus();
    EXPECT_EQ(f.txtComissao->Text(), "0,01");
    // This box never has the focus, so its rounding can only come from the save.
    f.txtLimite->setText("0,005");
    forms::click(f.cmdSalvar);
    // On a failure the texts of the boxes that came up are printed, which tells why the save was
    // stopped.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    const auto rs = le("Select PerComissao, LimiteCompra From Vendedor Where Vendedor = 'ANA'");
    // One unit at two decimals is exactly 0,01, so the comparison involves no floating point.
    EXPECT_EQ(rs.value(0).toDecimal(), platform::vb::Decimal::fromUnits(1, 2));
    EXPECT_EQ(rs.value(1).toDecimal(), platform::vb::Decimal::fromUnits(1, 2));
}
