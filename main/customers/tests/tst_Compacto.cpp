// The compact customer form, tested through its members (nothing opens it).
#include "CenarioClientes.h"

#include "main/customers/frmCadClienteCompacto.h"

namespace {

// Opens the compact customer form on the test database, works its controls and reads the stored
// rows back by SQL. Each test goes through abreCompacto, with "N" for a new customer or "E" and a
// key for an edit. Answers to message boxes are queued before the click that raises them, so their
// order in a test must follow the order of the form's questions.
class Compacto : public CenarioClientes {
protected:
    frmCadClienteCompacto &abreCompacto(const QString &tipo, int codigo = 0)
    {
        // Convenio goes onto the default instance before abre shows it, so the form already holds
        // the value while it opens.
        forms::Default<frmCadClienteCompacto>().Convenio = "N";
        return abre<frmCadClienteCompacto>(tipo, QString::number(codigo));
    }
};

// The list match is case-sensitive: 'sp' is not an entry, so merely opening customer 1 writes null
// to the row without any save, while 'SP' on customer 2 is selected and kept.
TEST_F(Compacto, AStateOutsideTheListIsClearedWhenOpened)
{
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Estado) Values (1, 'ANA', 'sp')");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Estado) Values (2, 'BIA', 'SP')");
    frmCadClienteCompacto &f = abreCompacto("E", 1);
    EXPECT_EQ(texto("Select Estado From Cliente Where IDCLIENTE = 1"), "<null>");
    EXPECT_EQ(f.cboEstado->ListIndex(), -1);
    EXPECT_EQ(f.TopoCliente(), 420);
    EXPECT_FALSE(f.fraConvenio->Visible());
    f.Unload();
    frmCadClienteCompacto &g = abreCompacto("E", 2);
    EXPECT_EQ(g.cboEstado->Text(), "SP");
    EXPECT_EQ(texto("Select Estado From Cliente Where IDCLIENTE = 2"), "SP");
    g.Unload();
}

TEST_F(Compacto, SavingNewAndEditedCustomers)
{
    frmCadClienteCompacto &f = abreCompacto("N");
    EXPECT_EQ(f.Caption(), "Novo Cliente");
    EXPECT_EQ(f.cboEstado->ListCount(), 28);
    f.txtReferencia->setText("ANA");
    // The list has 28 entries, so this picks index 26, which the saved row below shows to be SP.
    f.cboEstado->setListIndex(f.cboEstado->ListCount() - 2);
    // A dashed phone is no number: refused naming the field, the box keeping it.
    f.txtFone->setText("3232-1234");
    boxes.answer(forms::vbOK, "O campo Telefone aceita somente números.");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(boxes.texts(), QStringList("O campo Telefone aceita somente números."));
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.txtFone->Text(), "3232-1234");
    EXPECT_EQ(conta("Select Count(*) From Cliente"), 0);
    f.txtFone->setText("32321234");
    forms::click(f.cmdSalvar);
    // The refused attempt used up no key, so the first customer stored is number 1.
    EXPECT_EQ(texto("Select Estado || '/' || Fone From Cliente Where IDCLIENTE = 1"), "SP/32321234");
    // Coalesce makes nulls visible, since joining a null to text would make the whole result null.
    // A new customer gets neither Ativo nor Sexo from this form.
    EXPECT_EQ(texto("Select Coalesce(Ativo, 'nulo') || Coalesce(Sexo, 'nulo') || Coalesce(TaxaEntrega, 0) From "
                    "Cliente Where IDCLIENTE = 1"),
              "nulonulo0.00");
    f.Unload();

    // These columns are filled behind the form's back so that the last check can show an edit
    // leaving them alone: ANA MARIA, S, F and 5 run together as "ANA MARIASF5".
    executa("Update Cliente Set Ativo = 'S', Sexo = 'F', TaxaEntrega = 5 Where IDCLIENTE = 1");
    frmCadClienteCompacto &g = abreCompacto("E", 1);
    g.txtReferencia->setText("ANA MARIA");
    // Answering No keeps the form open with the typed name and leaves the row as it was; the same
    // click answered Yes saves and unloads the form.
    boxes.answer(forms::vbNo, "Você deseja realmente fazer esta ALTERAÇÃO");
    forms::click(g.cmdSalvar);
    EXPECT_TRUE(g.Visible());
    EXPECT_EQ(texto("Select Cliente From Cliente Where IDCLIENTE = 1"), "ANA");
    boxes.answer(forms::vbYes, "Você deseja realmente fazer esta ALTERAÇÃO");
    forms::click(g.cmdSalvar);
    EXPECT_FALSE(g.isLoaded());
    EXPECT_EQ(texto("Select Cliente || Ativo || Sexo || Cast(TaxaEntrega As Integer) From Cliente Where IDCLIENTE = 1"),
              "ANA MARIASF5");
}

// With the box empty the handler returns without opening the lookup. With "VAR" typed it settles
// on classification 2, so a partial name is enough.
TEST_F(Compacto, AnEmptyClassificationBoxDoesNotSearch)
{
    frmCadClienteCompacto &f = abreCompacto("N");
    f.cmdBusca8_Click();
    EXPECT_FALSE(gConsCliClass->isLoaded());
    f.txtProcura8->setText("VAR");
    f.cmdBusca8_Click();
    EXPECT_EQ(f.txtCodigo8->Text(), "2");
    f.Unload();
}

} // namespace
