#pragma once
// The shop's bank and cash accounts (table ContaMovimento), which accounts
// payable and receivable name. Opened only by its lookup, for a new account or
// the chosen one.
#include "main/lookup/FormCadastroSimples.h"

class FrmCadContasMov : public FormCadastroSimples {
public:
    explicit FrmCadContasMov(QWidget *parent = nullptr);

    forms::Ref<forms::Frame> SSFrame1{this, "SSFrame1"};
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> Label5{this, "Label5"};
    forms::Ref<forms::ComboBox> CbTpConta{this, "CbTpConta"};
    forms::Ref<forms::Label> Label4{this, "Label4"};
    forms::Ref<forms::ComboBox> CbBanco{this, "CbBanco"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TbConta{this, "TbConta"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::TextBox> Text1{this, "Text1"};
    forms::Ref<forms::Label> Label6{this, "Label6"};
    forms::Ref<forms::ComboBox> CbAgencia{this, "CbAgencia"};
    forms::Ref<forms::CheckBox> CkAtiva{this, "CkAtiva"};

    // Narrows the branches to the chosen bank's.
    void CbBanco_Click();

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    // The three lists, filled at every opening.
    void antesDoModo() override;
    // Chooses the bank of the loaded branch.
    void aposCarregar() override;

private:
    void PreencheCbs();

    // True while the load chooses the bank, so that its click keeps the branch list.
    bool m_carregando = false;
};
