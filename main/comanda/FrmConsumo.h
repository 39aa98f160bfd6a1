#pragma once
// The consumption kinds a comanda can carry (table Consumo), each with the
// value the order takes as its credit. Opened by its lookup, gConsConsumo.
#include "main/lookup/FormCadastroSimples.h"

class FrmConsumo : public FormCadastroSimples {
public:
    explicit FrmConsumo(QWidget *parent = nullptr);

    forms::ControlArray<forms::Label> Lb1{this, "Lb1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> lbProduto{this, "lbProduto"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};
    forms::Ref<forms::Label> lblVendaAtual{this, "lblVendaAtual"};
    forms::Ref<forms::TextBox> txtVendaAtual{this, "txtVendaAtual"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TBNome; }
};
