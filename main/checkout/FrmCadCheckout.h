#pragma once
// The checkout terminal registry (table Checkout), opened by its lookup: a
// terminal's register number, computer and database folder, the server's
// name (CliDono), and every sellable item queued for the terminal at each save.
#include "main/lookup/FormCadastroSimples.h"

class FrmCadCheckout : public FormCadastroSimples {
public:
    explicit FrmCadCheckout(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::TextBox> Text1{this, "Text1"};
    forms::Ref<forms::Label> Label4{this, "Label4"};
    forms::Ref<forms::TextBox> txtServidor{this, "txtServidor"};
    forms::Ref<forms::ProgressBar> Trm{this, "Trm"};
    forms::Ref<forms::CommandButton> cmdAtualizaprodutos{this, "cmdAtualizaprodutos"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    void aposCarregar() override;

private:
    // The server's name and the terminal's queue rebuilt with every item, on
    // gConexao inside the caller's transaction; throws on failure.
    void AtualizaCheckout();
    void cmdSalvar_Click();
    void cmdExcluir_Click();
    void cmdAtualizaprodutos_Click();
    // The register number typed is a whole number; else the check's message.
    bool caixaValida();
};
