#pragma once
// The customer registry (table Cliente), opened by the customer lookups and
// by the sales screen, which takes a customer saved here into its order.
#include "main/customers/CadastroCliente.h"

class FrmCadCliente : public CadastroCliente {
public:
    explicit FrmCadCliente(QWidget *parent = nullptr);

    // A mobile number put into a new customer.
    QString Celular;

    forms::Ref<forms::TextBox> Text2{this, "Text2"};
    forms::Ref<forms::Frame> fraStatus{this, "fraStatus"};
    forms::Ref<forms::OptionButton> optAtivo{this, "optAtivo"};
    forms::Ref<forms::OptionButton> optInativo{this, "optInativo"};
    forms::Ref<forms::Frame> fraSexo{this, "fraSexo"};
    forms::Ref<forms::OptionButton> OptSexo{this, "OptSexo"};
    forms::Ref<forms::OptionButton> OptSexoF{this, "OptSexoF"};
    forms::Ref<forms::Label> lblTaxaEntrega{this, "lblTaxaEntrega"};
    forms::Ref<forms::TextBox> txtTaxaEntrega{this, "txtTaxaEntrega"};

protected:
    bool compacto() const override { return false; }
    QWidget *criaEstado() override;
    void criaExtras(QGridLayout *grade) override;
    void preencheNovo() override;
    void Form_Unload(int &Cancel) override;
};
