// The start-up up to the login.
#include "main/shell/vENDAS.h"

#include "common/Globals.h"
#include "common/Tarvo.h"
#include "main/access/FrmAcesso.h"
#include "main/admin/FrmSobre.h"
#include "main/shell/Conexao.h"
#include "common/QelIni.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

namespace vENDAS {

void IniciaSistema()
{
    try {
        Conexao::AbreConexao();
        CarregaDadosEmpresa();
        // Loads the splash without showing it.
        forms::Default<FrmSobre>().Load();
        gDataMovimento = QDateTime(Tarvo::BuscaDataHoraServidor().date(), QTime(0, 0));
        gCodProduto = "0002";
        forms::Default<FrmAcesso>().Show(forms::vbModal);
        if (!gLoginEfetuado) {
            forms::Screen::setMousePointer(forms::vbDefault);
            vb::End();
        }
    } catch (const std::exception &e) {
        forms::MsgBox("Erro nº: " + QString::number(vb::errorNumber(e)) + " Descrição : " + vb::errorDescription(e) +
                          "\r\n" + "Contate o Desenvolvedor/Analista de Sistemas!",
                      forms::vbCritical, "Erro");
        // The second box says what failed, when the error tells.
        QString local;
        try {
            const QStringList linhas = qelini::lines();
            if (!linhas.isEmpty())
                local = linhas.at(0).trimmed();
        } catch (const std::exception &) {
        }
        const QString motivo = Conexao::MotivoFalha(vb::errorDescription(e), local);
        if (!motivo.isEmpty())
            forms::MsgBox(motivo);
        vb::End();
    }
}

} // namespace vENDAS
