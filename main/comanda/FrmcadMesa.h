#pragma once
// The tables and counters of the establishment (table Mesa), each with its
// location; the tables map draws one button per row. Opened by its lookup,
// gConsMesa.
#include "main/lookup/FormCadastroSimples.h"

class FrmcadMesa : public FormCadastroSimples {
public:
    explicit FrmcadMesa(QWidget *parent = nullptr);

    forms::ControlArray<forms::Label> Lb1{this, "Lb1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> lbProduto{this, "lbProduto"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TBNome; }
};
