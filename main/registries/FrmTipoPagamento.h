#pragma once
// The forms of payment; the sales screen offers the active ones, and one
// marked "Não Fechar a Venda" keeps the order open when chosen there.
#include "main/lookup/FormCadastroSimples.h"

class FrmTipoPagamento : public FormCadastroSimples {
public:
    explicit FrmTipoPagamento(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};
    forms::Ref<forms::Frame> FraAtivo{this, "FraAtivo"};
    forms::ControlArray<forms::OptionButton> optAtivo{this, "optAtivo"};
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::CheckBox> chkBalanca{this, "chkBalanca"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TBNome; }
    // Payment type 10 can be changed here but not deleted.
    void aposCarregar() override;
};
