// The supplier registry.
#include "CenarioClientes.h"

#include "main/customers/FrmCadFornecedor.h"

namespace {

// Covers creating, editing and deleting suppliers, with the form opened from the supplier lookup
// or directly by key. Saves are checked in the stored row and in what the form shows next: a new
// supplier leaves it open and blank, an edit closes it. Deletion depends on other tables, so those
// tests first plant rows in ContaDet or EstoqueMov that name the supplier, then remove or change
// them and try again.
class Fornecedores : public CenarioClientes {
protected:
    FrmCadFornecedor &fornecedor() { return forms::Default<FrmCadFornecedor>(); }
};

TEST_F(Fornecedores, NewSuppliersThroughTheLookup)
{
    FrmConsulta1 &c = *gConsFornecedor;
    forms::showActive(c);
    // Button 1 of the lookup opens the supplier form for a new record, so this test does not call
    // abre.
    botao(c, 1);
    FrmCadFornecedor &f = fornecedor();
    ASSERT_TRUE(f.Visible());
    EXPECT_EQ(f.Caption(), "Novo Fornecedor");
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    // The short name is checked first.
    boxes.answer(forms::vbOK, "NOME RESUMIDO é de preenchimento obrigatório!!!");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(focado(), "Text2");
    // Text2 is stored as Apelido and txtVendedor as NomeRazao, as the query after the save shows.
    f.Text2->setText("ALFA");
    boxes.answer(forms::vbOK, "O FORNECEDOR é de preenchimento obrigatório!!!");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(focado(), "txtVendedor");
    f.txtVendedor->setText("ALFA DISTRIBUIDORA LTDA");
    f.txtCGC->setText("12.345.678/0001-99");
    f.cboEstado->setListIndex(f.cboEstado->ListCount() - 2);
    // The search ignores case and takes part of a name: "ata" finds classification 1.
    f.txtProcura8->setText("ata");
    f.cmdBusca8_Click();
    forms::click(f.cmdSalvar);
    // The CGC loses its dots, slash and dash, leaving 14 digits, and the state is the second entry
    // from the end of the list.
    EXPECT_EQ(texto("Select NomeRazao || '/' || Apelido || '/' || cgc || '/' || Estado || '/' || idClass From "
                    "Fornecedor Where idFornecedor = 1"),
              "ALFA DISTRIBUIDORA LTDA/ALFA/12345678000199/SP/1");
    // The form stays open and blank for another supplier, its type now "NS". The save that follows
    // must still insert a new row and not change supplier 1.
    EXPECT_EQ(f.Tipo(), "NS");
    EXPECT_EQ(f.txtVendedor->Text(), "");
    EXPECT_EQ(f.txtProcura8->Text(), "");
    EXPECT_EQ(focado(), "txtVendedor");
    f.txtVendedor->setText("BETA SA");
    f.Text2->setText("BETA");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select Apelido From Fornecedor Where idFornecedor = 2"), "BETA");
    // No classification is chosen for the second supplier, so this shows that the first one's code
    // was not carried over.
    EXPECT_EQ(texto("Select Coalesce(idClass, 0) From Fornecedor Where idFornecedor = 2"), "0");
    f.Unload();
}

TEST_F(Fornecedores, EditingClearsAStateOutsideTheListAndShowsTheClassification)
{
    executa("Insert Into Fornecedor (idFornecedor, NomeRazao, Apelido, Estado, idClass) Values (3, 'X', 'X', 'sp', 2)");
    FrmCadFornecedor &f = abre<FrmCadFornecedor>("E", "3");
    EXPECT_EQ(f.Caption(), "Edita Fornecedor");
    // As soon as the form opens, a state outside the list is erased from the row itself, not just
    // from the box.
    EXPECT_EQ(texto("Select Estado From Fornecedor Where idFornecedor = 3"), "<null>");
    EXPECT_EQ(f.txtProcura8->Text(), "VAREJO");
    EXPECT_FALSE(f.txtCodigo->Enabled());
    // Typing in the classification drops it; Enter there does not search.
    f.txtProcura8->SetFocus();
    forms::type("A");
    forms::press(Qt::Key_Return);
    EXPECT_FALSE(gConsCliClass->isLoaded());
    // The typed letter empties the code behind the name. The save below therefore stores null in
    // place of classification 2, even though the box still holds text.
    EXPECT_EQ(f.txtCodigo8->Text(), "");
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    forms::click(f.cmdSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(texto("Select idClass From Fornecedor Where idFornecedor = 3"), "<null>");
    // The classification button with nothing typed and nothing chosen does nothing.
    FrmCadFornecedor &g = abre<FrmCadFornecedor>("N");
    g.cmdBusca8_Click();
    EXPECT_FALSE(gConsCliClass->isLoaded());
    g.Unload();
}

// The instalment stops the deletion only after the user has confirmed it, so three boxes come in
// this order: the question, the reason, and the notice that nothing was deleted. The form stays
// open, and the same click succeeds once the instalment is gone.
TEST_F(Fornecedores, ASupplierThatAnInstalmentNamesIsNotDeleted)
{
    executa("Insert Into Fornecedor (idFornecedor, NomeRazao, Apelido) Values (3, 'X', 'X')");
    executa("Insert Into ContaDet (CODCONTADET, idFornecedor) Values (1, 3)");
    FrmCadFornecedor &f = abre<FrmCadFornecedor>("E", "3");
    boxes.answer(forms::vbYes, "EXCLUSÃO");
    boxes.answer(forms::vbOK, "O Registro não pode ser excluído, porque existe operação cadastrada no sistema!");
    boxes.answer(forms::vbOK, "Exclusão no SQL não foi procedida!");
    forms::click(f.cmdExcluir);
    EXPECT_TRUE(f.Visible());
    executa("Delete From ContaDet");
    boxes.answer(forms::vbYes, "EXCLUSÃO");
    forms::click(f.cmdExcluir);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_EQ(conta("Select Count(*) From Fornecedor"), 0);
}

// Movement 1 is not yet posted ('N') and movement 2 is ('S'); a single unposted entry note is
// enough to refuse.
TEST_F(Fornecedores, ASupplierWithAnEntryNoteNotYetPostedIsNotDeleted)
{
    executa("Insert Into Fornecedor (idFornecedor, NomeRazao, Apelido) Values (3, 'X', 'X')");
    executa("Insert Into EstoqueMov (idMovimento, Tipo, BaixaMovimento, idFornecedor) Values (1, 'E', 'N', 3)");
    executa("Insert Into EstoqueMov (idMovimento, Tipo, BaixaMovimento, idFornecedor) Values (2, 'E', 'S', 3)");
    FrmCadFornecedor &f = abre<FrmCadFornecedor>("E", "3");
    boxes.answer(forms::vbOK,
                 "O Fornecedor não pode ser excluído, porque tem Nota de Entrada ainda não baixada no estoque!");
    forms::click(f.cmdExcluir);
    EXPECT_TRUE(f.isLoaded());
    // One box in all means the refusal came before any question, unlike the instalment case, where
    // the user confirms first.
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(conta("Select Count(*) From Fornecedor"), 1);
    // Once the note is posted the supplier may go; the posted notes keep their rows.
    executa("Update EstoqueMov Set BaixaMovimento = 'S'");
    boxes.answer(forms::vbYes, "EXCLUSÃO");
    forms::click(f.cmdExcluir);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(conta("Select Count(*) From Fornecedor"), 0);
    EXPECT_EQ(conta("Select Count(*) From EstoqueMov"), 2);
}

} // namespace
