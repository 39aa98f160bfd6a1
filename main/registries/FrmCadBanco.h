#pragma once
// The bank registry, the model of the simple registry forms: opened by its
// lookup for a new bank (Tipo "N") or on the chosen one (Tipo "E", Key(0) its
// code); saves through the control Tags and tells the lookup what it saved.
#include "main/lookup/FormCadastroSimples.h"

class FrmCadBanco : public FormCadastroSimples {
public:
    explicit FrmCadBanco(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> Label7{this, "Label7"};
    forms::Ref<forms::TextBox> TbNumero{this, "TbNumero"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TbNome{this, "TbNome"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TbNome; }
};
