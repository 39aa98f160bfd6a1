#pragma once
// The main window started as the program starts it.
#include "ShellTeste.h"

class FrmMDI;
namespace platform::forms {
class Form;
}

namespace shell_teste {

// The main window started as the program starts it: qel.ini, the connection,
// the login (answered by the test) and the rest of the start-up.
class Inicio : public NaBase {
protected:
    void SetUp() override;
    // The login window, when start-up shows it, logs this user in.
    void entraComo(const QString &login, const QString &senha);
    // The login window is closed without a login.
    void desisteDoLogin();
    // Shows the main window, which runs the start-up.
    FrmMDI &inicia();
    // Rights rows of the profile: every menu of the table seen and
    // changeable, except the ids denied.
    void perfilCom(int perfil, const QStringList &negados);
    // The visible windows of the given class that the start-up left open.
    static bool visivel(forms::Form &form);
};

} // namespace shell_teste
