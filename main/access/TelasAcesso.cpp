#include "main/access/TelasAcesso.h"

#include "main/access/FrmAdmCadUsuarios.h"
#include "main/access/FrmPerfilUsu.h"
#include "platform/forms/FormRegistry.h"

void RegistraTelasAcesso()
{
    platform::forms::registerForm<FrmAdmCadUsuarios>("FrmAdmCadUsuarios");
    platform::forms::registerForm<FrmPerfilUsu>("FrmPerfilUsu");
}
