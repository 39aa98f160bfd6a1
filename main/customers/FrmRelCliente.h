#pragma once
// The customer and supplier report.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmRelCliente : public PendingScreen {
public:
    FrmRelCliente();

    // "C" customers, "F" suppliers.
    QString TipoRel;

    // The classification search, into its code and name boxes.
    forms::Ref<forms::TextBox> txtProcura8{this, "txtProcura8"};
    forms::Ref<forms::CommandButton> cmdBusca8{this, "cmdBusca8"};
    forms::Ref<forms::TextBox> txtCodigo8{this, "txtCodigo8"};
    forms::Ref<forms::TextBox> txtNome8{this, "txtNome8"};

    void cmdBusca8_Click();

protected:
    void createControls() override;
};
