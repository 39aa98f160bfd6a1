// Cash entries and withdrawals of this register, started from the menu and
// the tool bar: a supervisor may have to authorise, and a withdrawal makes
// sure its movement type exists.
#include "main/shell/FrmMDI.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/Tarvo.h"
#include "main/access/FrmUsuario.h"
#include "main/cash/FrmCadMovCaixa.h"
#include "main/shell/vENDAS.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"

void FrmMDI::MovimentaCaixa(const QString &tipo, const QString &flag)
{
    try {
        auto &movimento = forms::Default<FrmCadMovCaixa>();
        if (flag == "S") {
            GaranteTipoMovimento(tipo);
            movimento.DescricaoMovimento = tipo == "S" ? "SAIDA" : "ABERTURA DE CAIXA";
        }
        if (Tarvo::LeFlagCliDono("GerenteMovimenta") == "S") {
            movimento.UsuarioGerente = "S";
            // A manager may authorise the movement too.
            const QStringList perfis{QStringLiteral("GERENTE"), QStringLiteral("SUPERVISOR"),
                                     QStringLiteral("ADMINISTRADOR")};
            auto &supervisor = forms::Default<FrmUsuario>();
            supervisor.setPerfisAceitos(perfis);
            supervisor.setUsuarioExclui("S");
            supervisor.setUsuarioCaixa("S");
            supervisor.setUsuarioTerminal("S");
            supervisor.Show(forms::vbModal);
            supervisor.setUsuarioTerminal("N");
            const QString perfil = supervisor.PerfilUsuario().toUpper();
            if (!perfis.contains(perfil.trimmed())) {
                forms::MsgBox("Operador não autorizado", forms::vbOKOnly);
                return;
            }
        }
        movimento.UsadoTerminal = "S";
        movimento.TipoMovimento = tipo;
        movimento.setTipo("N");
        movimento.Caixa = gCaixa;
        movimento.Show();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "", "(MovimentaCaixa)");
    }
}

void FrmMDI::GaranteTipoMovimento(const QString &tipo)
{
    const QString nome = tipo == "S" ? "SAIDA" : "ABERTURA DE CAIXA";
    data::Recordset rs(gConexao, "Select MOVIMENTO from TipoMovimento where MOVIMENTO = '" + nome + "'");
    if (rs.EOF_()) {
        // A key past the 16-bit range is refused (overflow) before anything is written.
        const qint16 chave = vb::CInt(vENDAS::BuscaProximoCodigo("IDTIPOMOV", "TipoMovimento"));
        gConexao.Execute(" INSERT INTO TipoMovimento (IDTIPOMOV,MOVIMENTO) VALUES (" + QString::number(chave) + ",'" +
                         nome + "')");
    }
    rs.Close();
}
