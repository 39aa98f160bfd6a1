#pragma once
// "Acompanhamento de Pedido": one order followed through the activities of
// AtividadePed. The first opening of an order creates its tracking header
// (AcompPedido) and one detail row per activity (AcompPedidoDet); each opening
// shows the activities, lets the user pick one, edit its flag and dates and
// the delivery date, and save. Opened by the open-orders list with Tipo "N",
// Keys 0 and Key(0) = the order's idComanda.
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"

class FrmAcompPedido : public forms::Form, public FormCadastro {
public:
    explicit FrmAcompPedido(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::Label> lblPedido{this, "lblPedido"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> txtDataentrega{this, "txtDataentrega"};
    forms::Ref<forms::TextBox> txtIdAcomp{this, "txtIdAcomp"};
    forms::Ref<forms::Spread> gridAcomp{this, "gridAcomp"};
    forms::Ref<forms::TextBox> txtIdItemPedidoItem{this, "txtIdItemPedidoItem"};
    forms::Ref<forms::Label> lblAtividade{this, "lblAtividade"};
    forms::ControlArray<forms::OptionButton> optAtivo{this, "optAtivo"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::TextBox> txtDataInicio{this, "txtDataInicio"};
    forms::Ref<forms::Label> Label4{this, "Label4"};
    forms::Ref<forms::TextBox> txtDataConclusao{this, "txtDataConclusao"};
    forms::Ref<forms::Label> Label5{this, "Label5"};
    forms::Ref<forms::Label> lblSeq{this, "lblSeq"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    // A click on a grid row (row 0, the headers, is ignored).
    void gridAcomp_Click(int Col, int Row);

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    // The load of a registry form is the grid's.
    void CarregaDados() override { CarregaGrid(); }
    void CriaAcompanhamento();
    void CarregaGrid();
    void LimpaGrid();
    void LimpaDetalhe();
    void cmdSalvar_Click();
    void cmdSair_Click();
    // The order of Key(0) as a number literal.
    QString comanda() const;
};
