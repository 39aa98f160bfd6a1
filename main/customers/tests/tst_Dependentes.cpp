// The dependants registry, tested through its members (nothing opens it).
#include "CenarioClientes.h"

#include "main/customers/FrmCadDependente.h"

namespace {

// Checks the dependants form from entry through grid editing to deletion, with customer 5 as the
// owner of the dependants. Tests open the form with abre, choose the customer by its code where
// the dependant is new, save or delete by clicking, and then compare the database with the grid.
// The helpers and the tests share the form's default instance, so celula reads the grid of
// whichever opening is current.
class Dependentes : public CenarioClientes {
protected:
    // The customer goes in after the base set-up. Its phone, address and district are filled
    // because the form copies them to its labels once the customer is chosen.
    void SetUp() override
    {
        CenarioClientes::SetUp();
        executa("Insert Into Cliente (IDCLIENTE, Cliente, NomeContato, Fone, Endereco, Bairro) Values "
                "(5, 'ANA', 'CONTATO', '32321234', 'RUA A', 'CENTRO')");
    }
    FrmCadDependente &dependente() { return forms::Default<FrmCadDependente>(); }
    // Reading a cell moves the grid's current column and row there and leaves them there. Row 0 is
    // the header; columns 1 to 4 hold the code, name, birth date and authorisation.
    QString celula(int coluna, int linha)
    {
        dependente().GridDep->setCol(coluna);
        dependente().GridDep->setRow(linha);
        return dependente().GridDep->Text();
    }
    // Searching by the code fills txtCodigo1 with 5 and replaces the text in the search box with
    // the customer's name.
    void escolheAna(FrmCadDependente &f)
    {
        f.txtProcura1->setText("5");
        f.cmdBusca1_Click();
    }
};

TEST_F(Dependentes, NewDependantsKeepTheCustomer)
{
    FrmCadDependente &f = abre<FrmCadDependente>("N");
    EXPECT_EQ(f.Caption(), "Novo Dependente");
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    EXPECT_EQ(f.txtCadastro->Text(), "13/06/2024");
    // The customer is checked before the name.
    boxes.answer(forms::vbOK, "O CODIGO DO CLIENTE é de preenchimento obrigatório!!!");
    forms::click(f.cmdSalvar);
    // A blank search does nothing.
    f.cmdBusca1_Click();
    EXPECT_FALSE(gConsCliente->isLoaded());
    escolheAna(f);
    EXPECT_EQ(f.txtCodigo1->Text(), "5");
    EXPECT_EQ(f.txtProcura1->Text(), "ANA");
    EXPECT_EQ(f.lblFone->Caption(), "32321234");
    EXPECT_EQ(f.lblEndereco->Caption(), "RUA A");
    EXPECT_EQ(f.lblBairro->Caption(), "CENTRO");
    boxes.answer(forms::vbOK, "O DEPENDENTE é de preenchimento obrigatório!!!");
    forms::click(f.cmdSalvar);
    f.txtDependente->setText("JOAO");
    // The CPF is stored without its punctuation. In the next line the date is read day first and
    // its two-digit year as 2010, giving 5 March 2010.
    f.txtCPF->setText("123.456.789-01");
    f.txtDataNasc->setText("05/03/10");
    forms::click(f.cmdSalvar);
    // Autorizado is S although the test has not touched the option buttons, so authorised is what
    // a new dependant starts with.
    EXPECT_EQ(texto("Select Dependente || '/' || CPF || '/' || Autorizado || '/' || IDCliente From Dependente Where "
                    "IDDependente = 1"),
              "JOAO/12345678901/S/5");
    EXPECT_EQ(valor("Select DataNasc From Dependente").toDateTime().date(), QDate(2010, 3, 5));
    // After saving a new dependant only the customer stays. The name is blank and has the focus,
    // ready for the next dependant of the same customer, and the grid already lists the saved one.
    EXPECT_EQ(f.txtDependente->Text(), "");
    EXPECT_EQ(f.txtCodigo1->Text(), "5");
    EXPECT_EQ(focado(), "txtDependente");
    EXPECT_EQ(celula(1, 1), "1");
    EXPECT_EQ(celula(2, 1), "JOAO");
    EXPECT_EQ(celula(3, 1), "05/03/2010");
    EXPECT_EQ(celula(4, 1), "Sim");
    f.txtDependente->setText("MARIA");
    // Option 1 is the one that stores a dependant as not authorised, shown as "Não" in the grid.
    f.optAtivo[1]->setValue(true);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(celula(2, 2), "MARIA");
    EXPECT_EQ(celula(4, 2), "Não");
    EXPECT_EQ(f.Tipo(), "N");
    f.Unload();
    // The form object outlives Unload, so its Tipo can still be read; it has gone from "N" to
    // "NS".
    EXPECT_EQ(f.Tipo(), "NS");
}

TEST_F(Dependentes, RegistrationDatesAreWrittenAsDates)
{
    // Days 13 and 31 cannot be months, so a swapped order would fail on them. 5 June would pass
    // unnoticed as 6 May, which is why the stored date is compared as well.
    const QDate dias[] = {QDate(2024, 6, 13), QDate(2024, 1, 31), QDate(2024, 6, 5)};
    int codigo = 0;
    for (const QDate &dia : dias) {
        // The clock is set before the form opens, because the registration date is filled in at
        // that moment.
        sim->current = QDateTime(dia, QTime(9, 0));
        FrmCadDependente &f = abre<FrmCadDependente>("N");
        escolheAna(f);
        f.txtDependente->setText("D");
        forms::click(f.cmdSalvar);
        // The table starts empty and each pass saves one dependant, so the keys run 1, 2, 3 along
        // with the counter.
        ++codigo;
        EXPECT_EQ(valor("Select DataCadastro From Dependente Where IDDependente = " + QString::number(codigo)).toDateTime().date(),
                  dia);
        f.Unload();
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// The date is judged when the focus leaves its box, not on saving. A refused date pulls the focus
// back, so the answer must be queued before the focus moves; an emptied box lets it go.
TEST_F(Dependentes, TheThirtyFirstOfFebruaryIsRefused)
{
    FrmCadDependente &f = abre<FrmCadDependente>("N");
    f.txtDataNasc->SetFocus();
    forms::type("31/02/24");
    boxes.answer(forms::vbOK, "Data inválida.");
    f.txtDependente->SetFocus();
    EXPECT_EQ(focado(), "txtDataNasc");
    f.txtDataNasc->setText("");
    f.txtDependente->SetFocus();
    EXPECT_EQ(focado(), "txtDependente");
    f.Unload();
}

TEST_F(Dependentes, EditingFromTheGridAndDeletingTheLast)
{
    // 'X' is neither S nor N, and the grid must show it as "Não" rather than as authorised.
    executa("Insert Into Dependente (IDDependente, IDCliente, Dependente, Autorizado) Values (3, 5, 'JOAO', 'X')");
    executa("Insert Into Dependente (IDDependente, IDCliente, Dependente, Autorizado) Values (4, 5, 'MARIA', 'S')");
    FrmCadDependente &f = abre<FrmCadDependente>("E", "3");
    EXPECT_EQ(f.Caption(), "Edita Dependente");
    EXPECT_FALSE(f.txtCodigo->Enabled());
    EXPECT_EQ(f.txtProcura1->Text(), "ANA");
    EXPECT_EQ(celula(4, 1), "Não");
    // Opening dependant 3 lists all of customer 5's dependants, so number 4 sits in row 2.
    EXPECT_EQ(celula(2, 2), "MARIA");
    // The header row loads nothing.
    f.GridDep_Click(1, 0);
    EXPECT_EQ(f.txtDependente->Text(), "JOAO");
    // Clicking a filled row loads that dependant for editing, so from here the save applies to
    // number 4 and no longer to the one the form was opened with.
    f.GridDep_Click(1, 2);
    EXPECT_EQ(f.txtDependente->Text(), "MARIA");
    EXPECT_EQ(f.Tipo(), "ES");
    f.txtDependente->setText("MARIA JOSE");
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    forms::click(f.cmdSalvar);
    // Saving an edit refreshes the grid and keeps the dependant loaded, whereas saving a new one
    // clears the name.
    EXPECT_EQ(celula(2, 2), "MARIA JOSE");
    EXPECT_EQ(f.txtDependente->Text(), "MARIA JOSE");
    // A free row starts a new dependant of the same customer.
    f.GridDep_Click(1, 7);
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(f.txtDependente->Text(), "");
    EXPECT_EQ(f.txtCodigo1->Text(), "5");

    // Row 1 is clicked both times because the rows move up: the first pass deletes dependant 3,
    // the second deletes 4. With none left the form stays open and turns to "N" for a new entry.
    for (int i = 0; i < 2; ++i) {
        f.GridDep_Click(1, 1);
        boxes.answer(forms::vbYes, "EXCLUSÃO");
        forms::click(f.cmdExcluir);
    }
    EXPECT_EQ(conta("Select Count(*) From Dependente"), 0);
    EXPECT_EQ(celula(1, 1), "");
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(f.txtDependente->Text(), "");
    EXPECT_TRUE(f.Visible());
    f.Unload();
}

TEST_F(Dependentes, TheGridGrowsPastItsRows)
{
    // arg fills both marks with the same number, so dependant 25 is named D25. With keys 1 to 25
    // in order, row 25 must show it, which needs the grid to have grown at least that far.
    for (int i = 1; i <= 25; ++i)
        executa(QString("Insert Into Dependente (IDDependente, IDCliente, Dependente) Values (%1, 5, 'D%1')").arg(i));
    FrmCadDependente &f = abre<FrmCadDependente>("E", "1");
    EXPECT_GE(f.GridDep->MaxRows(), 25);
    EXPECT_EQ(celula(2, 25), "D25");
    f.Unload();
}

} // namespace
