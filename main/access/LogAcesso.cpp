#include "main/access/LogAcesso.h"

#include "common/CaractereBanco.h"
#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/os/Services.h"

#include <QStringList>
#include <QVariantList>

namespace LogAcesso {

namespace {

const QString kCorte = QStringLiteral("…");

// The character set of the log's texts.
QString conjunto()
{
    return CaractereBanco::conjuntoDaColuna(QStringLiteral("USLOG"), QStringLiteral("LOGOBSERVACAO"));
}

// The text as readable pieces: a character, or the code of one the column
// cannot keep; when citado (what a person typed, between quotes), a quote
// and a "<" as their codes too, so that nothing typed closes the quotes or
// reads as a code.
QStringList pedacos(const QString &texto, const QString &cs, bool citado)
{
    QStringList lista;
    for (qsizetype i = 0; i < texto.size();) {
        const QString c = CaractereBanco::caractere(texto, i);
        i += c.size();
        if (citado && (c == u"\"" || c == u"<"))
            lista << "<" + CaractereBanco::codigo(c.at(0).unicode()) + ">";
        else
            lista << CaractereBanco::legivel(c, cs);
    }
    return lista;
}

// The pieces within the width; cut with the mark when they pass it.
QString corta(const QStringList &lista, int largura)
{
    const QString inteiro = lista.join(QString());
    if (inteiro.size() <= largura)
        return inteiro;
    QString parte;
    for (const QString &p : lista) {
        if (parte.size() + p.size() + kCorte.size() > largura)
            break;
        parte += p;
    }
    return parte + kCorte;
}

} // namespace

QString cabe(const QString &texto, int largura)
{
    return corta(pedacos(texto, conjunto(), false), largura);
}

QString observacao(const QString &antes, const QString &digitado, const QString &depois)
{
    const int espaco = kLarguraObservacao - int(antes.size() + depois.size()) - 2;
    return antes + "\"" + corta(pedacos(digitado, conjunto(), true), qMax(1, espaco)) + "\"" + depois;
}

bool grava(const QString &login, const QString &mensagem)
{
    bool comecou = false;
    try {
        LmMisc::BuscaInfoRede();
        // The name as the system gives it, not the low bytes the older
        // reading keeps: a name in any script stays readable.
        const QString estacao = platform::os::identity().workstationName();
        const QVariantList valores = {cabe(login, kLarguraUsuCodigo), gDataMovimento.date(),
                                      cabe(estacao, kLarguraEstacao),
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
        // A lost connection is told as everywhere, once, in the system's words.
        if (dynamic_cast<const platform::data::ConnectionLost *>(&e)) {
            LmError::MostraErro(e);
            return false;
        }
        platform::forms::MsgBox(QStringLiteral("Não foi possível gravar o registro de acesso (UsLog):\r\n") +
                                    QString::fromUtf8(e.what()) +
                                    QStringLiteral("\r\n\r\nAvise o Administrador do sistema."),
                                platform::forms::vbExclamation, QStringLiteral("Atenção"));
        return false;
    }
}

} // namespace LogAcesso
