#include "common/LmError.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

using namespace platform;

namespace {

const QString kTitulo = QStringLiteral("O Sistema detectou o seguinte Erro:");
const QString kRegistroEmUso =
    QStringLiteral("O Registro não pode ser excluído, porque existe operação cadastrada no sistema!");
const QString kRegistroDuplicado = QStringLiteral("Nome do Registro já cadastrado");

struct PendingError {
    qint32 number = 0;
    QString description;
    std::vector<vb::ErrorEntry> entries;
    bool perdida = false;  // the database connection was lost
    bool relatada = false; // ... and the connection has shown why
};

PendingError pendingOf(const std::exception *e)
{
    PendingError p;
    if (!e)
        return p;
    p.number = vb::errorNumber(*e);
    p.description = vb::errorDescription(*e);
    if (auto *ve = dynamic_cast<const vb::Error *>(e))
        p.entries = ve->Entries;
    if (auto *perdida = dynamic_cast<const data::ConnectionLost *>(e)) {
        p.perdida = true;
        p.relatada = perdida->Reported;
    }
    return p;
}

// The description without blanks around it and without the bracketed
// driver and server prefixes.
QString semPrefixos(const QString &description)
{
    QString s = description.trimmed();
    while (s.contains(']'))
        s = s.mid(s.indexOf(']') + 1);
    return s;
}

QString linhaDoServidor(const vb::ErrorEntry &entry)
{
    switch (entry.Number) {
    case 547: {
        const QString upper = entry.Description.toUpper();
        if (upper.contains("DELETE"))
            return QStringLiteral("Dados não podem ser excluidos. Há referências em outras tabelas");
        if (upper.contains("INSERT"))
            return QStringLiteral("Dados não podem ser incluidos. Não há referências em outras tabelas");
        if (upper.contains("UPDATE"))
            return QStringLiteral("Dados não podem ser salvos. Não há referências em outras tabelas");
        return semPrefixos(entry.Description);
    }
    case 2601: return QStringLiteral("Tentativa de inserção de dado(s) já existente(s) em uma CHAVE ÚNICA");
    case 2627: return QStringLiteral("Código já cadastrado");
    case 3621: return QStringLiteral("Comando Abortado");
    default: return semPrefixos(entry.Description);
    }
}

void mostra(const PendingError &erro, const QString &mensagem, const QString &origem, const QString &desfaz)
{
    const QString sufixo = origem.isEmpty() ? QString() : " Sistema: " + origem;
    QString titulo = kTitulo;
    QString texto;
    bool desfeita = false;

    if (erro.perdida && mensagem.isEmpty()) {
        // The connection told what became of the operation when it could.
        if (!desfaz.isEmpty())
            LmDAO::DesfazTrans();
        desfeita = true;
        if (erro.relatada)
            return;
        texto = erro.description;
    } else if (!mensagem.isEmpty()) {
        texto = mensagem;
    } else if (gTipoBanco == "FIRE") {
        if (erro.description.contains("-530", Qt::CaseInsensitive))
            texto = kRegistroEmUso;
        else if (erro.description.contains("-803", Qt::CaseInsensitive))
            texto = kRegistroDuplicado;
        else
            texto = "Nome Erro :" + erro.description;
    } else if (erro.number == LmError::ErroDAO) {
        const int n = int(erro.entries.size());
        if (n - 2 > 0)
            titulo = "O \"" + vb::App::Title() + "\" detectou os seguintes Erros:";
        for (int i = 0; i <= n - 2; ++i) {
            const vb::ErrorEntry &entry = erro.entries[size_t(i)];
            if (n - 2 > 0)
                texto += "Erro " + QString::number(i + 1) + ": " + "\r";
            texto += linhaDoServidor(entry) + " (Nº: " + QString::number(entry.Number) + ")" + "\r\r";
        }
    } else if (erro.number == -2147217904) {
        texto = QStringLiteral("Pesquisa cancelada -- >>tente novamente( letra Sublinhada = texto pesquisa)   !");
    } else if (erro.number == -2147467259) {
        texto = kRegistroEmUso;
    } else {
        texto = erro.description.trimmed() + "(Nº: " + QString::number(erro.number) + ")" + "\r";
    }
    texto += sufixo;

    if (!desfaz.isEmpty() && !desfeita)
        LmDAO::DesfazTrans();

    forms::Beep();
    forms::MsgBox(texto, forms::vbExclamation + forms::vbOKOnly, titulo);
}

} // namespace

namespace LmError {

void MostraErro(const std::exception &e, const QString &mensagem, const QString &origem, const QString &desfaz)
{
    mostra(pendingOf(&e), mensagem, origem, desfaz);
}

void MostraErro(const QString &mensagem, const QString &origem, const QString &desfaz)
{
    mostra(pendingOf(nullptr), mensagem, origem, desfaz);
}

bool ExisteErroDAO(const std::exception &e, qint32 numero)
{
    const PendingError erro = pendingOf(&e);
    if (erro.number != ErroDAO)
        return false;
    if (numero == 0)
        return true;
    const int n = int(erro.entries.size());
    for (int i = 0; i <= n - 2; ++i)
        if (erro.entries[size_t(i)].Number == numero)
            return true;
    return false;
}

} // namespace LmError
