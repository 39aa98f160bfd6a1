#pragma once
// The payment conditions. Bound to a lookup that nothing shows.
#include "main/lookup/FormCadastroSimples.h"

class FrmCondPagto : public FormCadastroSimples {
public:
    explicit FrmCondPagto(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> txtNome{this, "txtNome"};

    // The key column comes from the code box's Tag.
    QString ConsultaCarga() const override;

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return txtCodigo; }
    forms::Control *caixaNome() override { return txtNome; }
};
