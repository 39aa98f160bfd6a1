/*
 * Drives the program's real start-up from a test. entraComo or desisteDoLogin queues the answer to
 * the login window, so it has to be called before inicia(), whose Show brings that window up.
 */
#include "InicioTeste.h"

#include "main/access/FrmAcesso.h"
#include "main/access/LmAcesso.h"
#include "main/access/SenhaSegura.h"
#include "main/shell/FrmMDI.h"

using namespace platform;

namespace shell_teste {

void Inicio::SetUp()
{
    NaBase::SetUp();
    SenhaSegura::defineCusto(SenhaSegura::Custo::Teste);
    forms::useMdiMainForm<FrmMDI>();
}

void Inicio::entraComo(const QString &login, const QString &senha)
{
    boxes.onModal<FrmAcesso>([login, senha](FrmAcesso *acesso) {
        // The installation's administrator, as its first start left it.
        if (login == "ADM" && SenhaSegura::hashAdministrador().isEmpty())
            SenhaSegura::gravaAdministrador(senha);
        acesso->cbLogin->setText(login);
        acesso->TbSenha->setText(senha);
        acesso->BuOk->raiseClick();
        return 1;
    });
}

void Inicio::desisteDoLogin()
{
    boxes.onModal<FrmAcesso>([](FrmAcesso *acesso) {
        acesso->BuCancelar->raiseClick();
        return 0;
    });
}

FrmMDI &Inicio::inicia()
{
    auto &mdi = forms::Default<FrmMDI>();
    mdi.Show();
    return mdi;
}

void Inicio::perfilCom(int perfil, const QStringList &negados)
{
    // A denied id gets AceSN N, yet its AceAltera stays S, the default of direito.
    for (const LmAcesso::MenuAcesso &m : LmAcesso::MenusComAcesso())
        direito(perfil, m.id, negados.contains(m.id) ? "N" : "S");
}

bool Inicio::visivel(forms::Form &form)
{
    // isLoaded is asked first, so isVisible is not reached for a form that is not loaded.
    return form.isLoaded() && form.isVisible();
}

} // namespace shell_teste
