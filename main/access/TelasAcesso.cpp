#include "main/access/TelasAcesso.h"

#include "main/access/FrmAdmCadUsuarios.h"
#include "main/access/FrmPerfilUsu.h"
#include "main/access/LmAcesso.h"
#include "platform/forms/FormRegistry.h"

void RegistraTelasAcesso()
{
    platform::forms::registerForm<FrmAdmCadUsuarios>("FrmAdmCadUsuarios");
    platform::forms::registerForm<FrmPerfilUsu>("FrmPerfilUsu");
    // A screen's right goes with the screen, whatever shows it.
    platform::forms::setShowGuard(&LmAcesso::PodeAbrirTela);
}
