#pragma once
// What the main window (main/shell/FrmMDI.h) lends the windows below it: its
// serial port, which the sales screen reads the scale through, and its printer
// dialog, which the label printing offers. It is registered by name as
// "FrmMDI"; they reach it through janelaPrincipal() instead of including it.
#include "platform/devices/MSComm.h"

class JanelaPrincipal {
public:
    virtual ~JanelaPrincipal() = default;
    // The serial port of the barcode reader, the printer port and the scale.
    virtual platform::devices::MSComm &portaSerial() = 0;
    // Shows the printer set-up dialog.
    virtual void mostraDialogoImpressora() = 0;
};

// The main window's one instance, made on first use; std::logic_error when no
// form is registered as "FrmMDI".
JanelaPrincipal &janelaPrincipal();
