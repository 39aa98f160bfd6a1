/*
 * Keeps one fixed table that pairs the name of each window the tool opens with a sentence on its
 * purpose, in the form the platform's form registry declares.
 */
#include "config/TelasOstrelvin.h"

#include "platform/forms/FormRegistry.h"

// The static list is built on the first call, and later calls return a reference to that same
// list, valid until the program ends.
const std::vector<platform::forms::OpenScreen> &TelasOstrelvin()
{
    // clang-format off
    static const std::vector<platform::forms::OpenScreen> lista = {
        {"FrmMDIinicio", "the first window: asks for the service password of the day, and ends the program on a "
                         "wrong one"},
        {"frmConfiguraINI", "the configuration of this computer, opened by the first window once the service "
                            "password of the day was typed"},
        {"FrmEntrada", "a picture chooser of the configuration window: the sales terminal's entry screen"},
        {"FrmQelVenda", "a picture chooser of the configuration window: the sales screen"},
        {"FrmQelTerminal", "a picture chooser of the configuration window: the receive screen"},
        {"FrmMDI", "a picture chooser of the configuration window: the back office's main window"},
    };
    // clang-format on
    return lista;
}
