// The start-up up to the login.
#include "main/shell/vENDAS.h"

#include "common/Globals.h"
#include "common/QelIni.h"
#include "common/Secrets.h"
#include "common/Tarvo.h"
#include "main/access/FrmAcesso.h"
#include "main/admin/FrmSobre.h"
#include "main/shell/Conexao.h"
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

namespace vENDAS {

// The order matters: the company's data and the server's date need the open connection, and the
// login comes last.
void IniciaSistema()
{
    qel::warnOfExposedSecrets();
    try {
        Conexao::AbreConexao();
        CarregaDadosEmpresa();
        // Loads the splash without showing it.
        forms::Default<FrmSobre>().Load();
        // Keeps the server's day and drops the time: 14:35 becomes 00:00 of the same day.
        gDataMovimento = QDateTime(Tarvo::BuscaDataHoraServidor().date(), QTime(0, 0));
        gCodProduto = "0002";
        // Modal, so the next line runs only after the login window has closed and gLoginEfetuado
        // holds its outcome.
        forms::Default<FrmAcesso>().Show(forms::vbModal);
        if (!gLoginEfetuado) {
            forms::Screen::setMousePointer(forms::vbDefault);
            vb::End();
        }
    } catch (const std::exception &e) {
        // One box: what failed and what to do, then the engine's words for
        // whoever supports the shop.
        QString motivo;
        // A closed connection means that the database did not open; with it open, a later step
        // failed and the general text is used.
        if (!gConexao.isOpen()) {
            QString local;
            try {
                // Only the first line is used, as the database's place. An error in reading it is
                // swallowed, so that the box still reports the first failure.
                const QStringList linhas = qelini::lines();
                if (!linhas.isEmpty())
                    local = linhas.at(0).trimmed();
            } catch (const std::exception &) {
            }
            motivo = Conexao::MotivoFalha(vb::errorDescription(e), local);
            if (motivo.isEmpty())
                motivo = "Erro ao Abrir o Banco de Dados " + QelIni::mostraLinha(local + "/VENDAS.FDB") +
                         ". Contate o Desenvolvedor/Analista de Sistemas!";
        } else {
            motivo = QStringLiteral("Erro ao iniciar o sistema. Contate o Desenvolvedor/Analista de Sistemas!");
        }
        // The box is shown before the program ends, as it is the user's only word on the failure.
        forms::MsgBox(motivo + "\r\n\r\nDescrição : " + Conexao::DescricaoSemCodigos(vb::errorDescription(e)),
                      forms::vbCritical, "Erro");
        vb::End();
    }
}

} // namespace vENDAS
