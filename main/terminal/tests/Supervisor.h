#pragma once
// A sales screen whose supervisor's box is answered as a person answers it:
// a SUPERVISOR (SUP1, password "chefe") typed in when autoriza, Esc on the
// empty login when nobody comes; pedidas counts the boxes asked.
#include "main/access/FrmUsuario.h"
#include "main/access/SenhaSegura.h"
#include "main/terminal/tests/Mostra.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/FormDriver.h"

namespace supervisor {

class Tela : public pagamento::Tela {
protected:
    void SetUp() override
    {
        pagamento::Tela::SetUp();
        SenhaSegura::defineCusto(SenhaSegura::Custo::Teste);
        // A SUPERVISOR (profile 7) for the authorisations given.
        gConexao.Execute("Insert Into CadUsuarios (UsuCodigo, UsuNome, UsuSenha, CodPerfil, UsuSituacao, "
                         "UsuTentativas, UsuDataInicio, UsuNivel) Values ('SUP1', 'Chefe', ?, 7, 'A', 0, "
                         "Current_Date, 0)",
                         {SenhaSegura::gera("chefe")});
        boxes.onModal<FrmUsuario>([this](FrmUsuario *f) {
            ++pedidas;
            terminal_teste::mostra(*f);
            f->cbLogin->SetFocus();
            if (!autoriza) {
                forms::press(Qt::Key_Escape);
                return 0;
            }
            forms::type("SUP1");
            forms::press(Qt::Key_Return);
            forms::type("chefe");
            forms::press(Qt::Key_Return);
            return 0;
        });
    }

    int pedidas = 0;
    bool autoriza = false;
};

} // namespace supervisor
