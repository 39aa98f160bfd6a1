#include "main/access/LogAcesso.h"

#include "common/Globals.h"
#include "common/LmMisc.h"
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Text.h"

#include <QVariantList>

namespace LogAcesso {

QString cabe(const QString &texto, int largura)
{
    // A character outside the basic plane takes two units; it becomes one "?".
    QString simples;
    simples.reserve(texto.size());
    for (const char32_t c : texto.toUcs4())
        simples += c > 0xFFFF ? QChar(u'?') : QChar(char16_t(c));
    return platform::vb::fromCp1252(platform::vb::toCp1252(simples)).left(largura);
}

bool grava(const QString &login, const QString &mensagem)
{
    bool comecou = false;
    try {
        LmMisc::BuscaInfoRede();
        const QVariantList valores = {cabe(login, kLarguraUsuCodigo), gDataMovimento.date(),
                                      cabe(gEstacao, kLarguraEstacao),
                                      cabe(LmMisc::CortaNulo(LmMisc::BuscaUsuarioWindows()).toUpper(), kLarguraUsuSO),
                                      cabe(mensagem, kLarguraObservacao)};
        gConexao.BeginTrans();
        comecou = true;
        gConexao.Execute(QStringLiteral("Insert Into UsLog (UsuCodigo, LogData, LogEstacao, LogUsuSO, LogObservacao) "
                                        "Values (?, ?, ?, ?, ?)"),
                         valores);
        gConexao.CommitTrans();
        return true;
    } catch (const std::exception &e) {
        if (comecou && gConexao.inTransaction()) {
            try {
                gConexao.RollbackTrans();
            } catch (const std::exception &) {
                // The box below tells what failed first.
            }
        }
        platform::forms::MsgBox(QStringLiteral("Não foi possível gravar o registro de acesso (UsLog):\r\n") +
                                    QString::fromUtf8(e.what()) +
                                    QStringLiteral("\r\n\r\nAvise o Administrador do sistema."),
                                platform::forms::vbExclamation, QStringLiteral("Atenção"));
        return false;
    }
}

} // namespace LogAcesso
