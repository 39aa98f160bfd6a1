#pragma once
// A smaller customer form: no status, sex or delivery fee, the state chosen
// from a list, every edit confirmed. Nothing in the program opens it; an
// opener would set its members and show it as the lookups do.
#include "main/customers/CadastroCliente.h"

class frmCadClienteCompacto : public CadastroCliente {
public:
    explicit frmCadClienteCompacto(QWidget *parent = nullptr);

    forms::Ref<forms::ComboBox> cboEstado{this, "cboEstado"};

protected:
    bool compacto() const override { return true; }
    QWidget *criaEstado() override;
    forms::ComboBox *listaEstado() override { return cboEstado; }
};
