#pragma once
// The supplier registry (table Fornecedor), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmCadFornecedor : public CadastroPendente {
public:
    FrmCadFornecedor();

    // The classification search, into its code and name boxes.
    forms::Ref<forms::TextBox> txtProcura8{this, "txtProcura8"};
    forms::Ref<forms::CommandButton> cmdBusca8{this, "cmdBusca8"};
    forms::Ref<forms::TextBox> txtCodigo8{this, "txtCodigo8"};
    forms::Ref<forms::TextBox> txtNome8{this, "txtNome8"};

    void cmdBusca8_Click();

protected:
    void createControls() override;
};
