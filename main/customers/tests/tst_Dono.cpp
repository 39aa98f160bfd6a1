// The owner company's record, opened as the menu and the first-run check open it.
#include "CenarioClientes.h"

#include "main/customers/FrmCadCliDono.h"

namespace {

class Dono : public CenarioClientes {
protected:
    FrmCadCliDono &dono() { return forms::Default<FrmCadCliDono>(); }
    FrmCadCliDono &abreDono(const QString &tipo)
    {
        dono().setTipo(tipo);
        mostra(dono());
        return dono();
    }
    void preenche(FrmCadCliDono &f)
    {
        f.txtReferencia->setText("PIZZARIA BOA");
        f.txtCidade->setText("CAMPINAS");
        f.txtBairro->setText("CENTRO");
        f.txtEndereco->setText("RUA A");
        f.txtFone->setText("0193232");
    }
};

TEST_F(Dono, FirstRunCreatesTheRowWithKeyOne)
{
    executa("Delete From CliDono");
    gNomeEstabelecimento.clear();
    // Whatever the opener says, an empty table means a new record.
    FrmCadCliDono &f = abreDono("E");
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(f.Caption(), "Empresa Usuária do Sistema QEL");
    EXPECT_FALSE(f.txtCodigo->Enabled());
    EXPECT_EQ(f.Top(), 600);
    // The required fields, in control order, before anything is asked.
    boxes.answer(forms::vbOK, "Nome da Empresa é Obrigatório");
    forms::click(f.cmdSair);
    EXPECT_TRUE(f.Visible());
    f.txtReferencia->setText("PIZZARIA BOA");
    boxes.answer(forms::vbOK, "A CIDADE é de preenchimento obrigatório!!!");
    forms::click(f.cmdSair);
    EXPECT_TRUE(f.Visible());
    preenche(f);
    // The receipt lines hold 50 characters.
    f.txtPropagandaNota1->setText(QString(70, 'x'));
    EXPECT_EQ(f.txtPropagandaNota1->Text().size(), 50);
    boxes.answer(forms::vbYes, "Você deseja salvar os Dados ");
    forms::click(f.cmdSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_EQ(texto("Select IDCLIENTE || '/' || Cliente || '/' || FONE || '/' || Char_Length(Mens1) From CliDono"),
              "1/PIZZARIA BOA/193232/50");
    // This run's receipts name the company from its first sale on.
    EXPECT_EQ(gNomeEstabelecimento, "PIZZARIA BOA");
    EXPECT_EQ(gEndereco, "RUA A");
    gNomeEstabelecimento.clear();
    gEndereco.clear();

    // The phone shows padded to 12 digits from the menu's opening.
    FrmCadCliDono &g = abreDono("ES");
    EXPECT_EQ(g.txtFone->Text(), "000000193232");
    EXPECT_EQ(g.txtCodigo->Text(), "1");
    g.txtCidade->setText("SUMARE");
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    forms::click(g.cmdSalvar);
    EXPECT_FALSE(g.isLoaded());
    EXPECT_EQ(texto("Select Cidade From CliDono"), "SUMARE");
}

TEST_F(Dono, TheCloseButtonSavesFirstAndClosesWhateverTheAnswer)
{
    executa("Delete From CliDono");
    executa(
        "Insert Into CliDono (IDCLIENTE, Cliente, Cidade, Bairro, Endereco, Fone) Values (1, 'LOJA', 'A', 'B', 'C', "
        "'1')");
    executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (2, 'OUTRA')");
    FrmCadCliDono &f = abreDono("ES");
    EXPECT_EQ(f.txtReferencia->Text(), "LOJA");
    f.txtReferencia->setText("MUDOU");
    boxes.answer(forms::vbNo, "ALTERAÇÃO");
    forms::click(f.cmdSair);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(texto("Select Cliente From CliDono Where IDCLIENTE = 1"), "LOJA");

    // Answered Yes, only the first row changes.
    FrmCadCliDono &g = abreDono("ES");
    g.txtReferencia->setText("MUDOU");
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    forms::click(g.cmdSair);
    EXPECT_FALSE(g.isLoaded());
    EXPECT_EQ(texto("Select List(Cliente, ',') From (Select Cliente From CliDono Order By IDCLIENTE)"), "MUDOU,OUTRA");
}

} // namespace
