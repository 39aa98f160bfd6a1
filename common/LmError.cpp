#include "common/LmError.h"

#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/LmDAO.h"
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>
#include <QThread>
#include <algorithm>

using namespace platform;

namespace {

const QString kTitulo = QStringLiteral("O Sistema detectou o seguinte Erro:");
const QString kRegistroEmUso =
    QStringLiteral("O Registro não pode ser excluído, porque existe operação cadastrada no sistema!");
const QString kRegistroDuplicado = QStringLiteral("Nome do Registro já cadastrado");
// The engine's code of an exception a trigger or a procedure raised.
constexpr qint32 kExcecao = 335544517;

struct PendingError {
    qint32 number = 0;
    QString description;
    std::vector<vb::ErrorEntry> entries;
    std::vector<qint32> codigos; // the database engine's error codes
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
    if (auto *db = dynamic_cast<const data::DbError *>(e))
        p.codigos = db->EngineCodes;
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

// The engine's errors that still reach a user, in the system's words and
// with what to do; "" for any other.
bool temCodigo(const PendingError &erro, qint32 codigo)
{
    return std::find(erro.codigos.begin(), erro.codigos.end(), codigo) != erro.codigos.end();
}

QString erroDoBanco(const PendingError &erro)
{
    namespace motor = data::engine;
    if (temCodigo(erro, motor::foreign_key_target_doesnt_exist))
        return QStringLiteral("O registro aponta para um cadastro que não existe mais (excluído em outro computador?). "
                              "Escolha-o de novo na pesquisa e salve outra vez.");
    // The forms refuse such a text naming its field before they write; this
    // is what a statement of some other screen still meets.
    if (temCodigo(erro, motor::transliteration_failed))
        return QStringLiteral("Um texto digitado tem um caractere que o banco de dados não aceita. "
                              "Retire-o ou troque-o por outro e tente outra vez.");
    if (temCodigo(erro, motor::string_truncation)) {
        static const QRegularExpression tamanho(QStringLiteral("expected length (\\d+)"));
        const QRegularExpressionMatch m = tamanho.match(erro.description);
        const QString maximo = m.hasMatch() ? " (no máximo " + m.captured(1) + " caracteres)" : QString();
        return "Um texto digitado é maior do que o campo aceita" + maximo +
               QStringLiteral(". Encurte o texto e salve outra vez.");
    }
    if (temCodigo(erro, motor::numeric_out_of_range) || temCodigo(erro, motor::integer_overflow))
        return QStringLiteral("Um número digitado é maior do que o campo aceita. Confira o valor e salve outra vez.");
    if (temCodigo(erro, motor::convert_error))
        return QStringLiteral("Um valor digitado não está no formato esperado (número ou data). "
                              "Confira o valor e tente outra vez.");
    if (temCodigo(erro, motor::not_valid)) {
        static const QRegularExpression coluna(QStringLiteral("column \"[^\"]*\"\\.\"([^\"]*)\""));
        const QRegularExpressionMatch m = coluna.match(erro.description);
        const QString nome = m.hasMatch() ? " (" + m.captured(1) + ")" : QString();
        return "Falta preencher um campo obrigatório" + nome + QStringLiteral(". Preencha-o e salve outra vez.");
    }
    if (temCodigo(erro, motor::check_constraint))
        return QStringLiteral("Um valor digitado não é aceito pelo cadastro. Confira os valores e salve outra vez.");
    if (temCodigo(erro, motor::lock_conflict) || temCodigo(erro, motor::update_conflict) ||
        temCodigo(erro, motor::deadlock) || temCodigo(erro, motor::lock_timeout))
        return QStringLiteral("O registro está sendo alterado em outro computador. "
                              "Aguarde um instante e tente outra vez.");
    return QString();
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
        // A row that points to one deleted meanwhile is no row in use.
        const QString doBanco = erroDoBanco(erro);
        if (temCodigo(erro, data::engine::foreign_key_target_doesnt_exist))
            texto = doBanco;
        else if (erro.description.contains("-530", Qt::CaseInsensitive))
            texto = kRegistroEmUso;
        else if (erro.description.contains("-803", Qt::CaseInsensitive))
            texto = kRegistroDuplicado;
        else if (!doBanco.isEmpty())
            texto = doBanco;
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
    // A search's text refused before any statement ran: its own words, on its box.
    if (const auto *recusa = dynamic_cast<const LmDAO::FiltroRecusado *>(&e)) {
        if (!desfaz.isEmpty())
            LmDAO::DesfazTrans();
        LmDAO::MostraRecusa(recusa->caixa, recusa->mensagem, recusa->inicio, recusa->tamanho);
        return;
    }
    // An amount outside its column's domain, refused before it was written:
    // its own words, the transaction undone when the caller asks it.
    if (const auto *recusa = dynamic_cast<const Grandezas::Recusa *>(&e)) {
        if (!desfaz.isEmpty())
            LmDAO::DesfazTrans();
        forms::MsgBox(recusa->texto, forms::vbInformation);
        return;
    }
    // A new value outside its column's domain, refused by the engine's check:
    // told as the writers tell it, naming the box or the column, never in the
    // engine's words; the transaction undone when the caller asks it.
    if (const auto *db = dynamic_cast<const data::DbError *>(&e);
        db && db->hasEngineCode(kExcecao)) {
        static const QRegularExpression recusa(Grandezas::kRecusaDoMotor +
                                               QStringLiteral("\\W+([A-Z0-9_$]+)\\.([A-Z0-9_$]+)"));
        if (const QRegularExpressionMatch m = recusa.match(vb::errorDescription(e)); m.hasMatch()) {
            if (!desfaz.isEmpty())
                LmDAO::DesfazTrans();
            forms::MsgBox(Grandezas::recusaDoMotor(m.captured(1), m.captured(2)), forms::vbInformation);
            return;
        }
    }
    mostra(pendingOf(&e), mensagem, origem, desfaz);
}

void MostraErro(const QString &mensagem, const QString &origem, const QString &desfaz)
{
    mostra(pendingOf(nullptr), mensagem, origem, desfaz);
}

// Stands in for the installed notice: the attempts show as they would, the
// report is kept.
struct PerdaDeConexao::Aviso : data::ReconnectNotice {
    data::ReconnectNotice *anterior = data::reconnectNotice();
    QString texto;
    bool contada = false;

    void show(const QString &t) override
    {
        if (anterior)
            anterior->show(t);
    }
    bool wait(int ms) override
    {
        if (anterior)
            return anterior->wait(ms);
        QThread::msleep(ulong(ms));
        return true;
    }
    void close() override
    {
        if (anterior)
            anterior->close();
    }
    void report(const QString &t) override
    {
        if (texto.isEmpty())
            texto = t;
    }
    void diz(const QString &t)
    {
        contada = true;
        if (anterior)
            anterior->report(t);
        else
            forms::MsgBox(t, forms::vbExclamation + forms::vbOKOnly);
    }
};

namespace {
// The PerdaDeConexao scopes open: the work that holds one tells its loss.
int perdasGuardadas = 0;
} // namespace

PerdaDeConexao::PerdaDeConexao() : m_aviso(std::make_unique<Aviso>())
{
    data::setReconnectNotice(m_aviso.get());
    ++perdasGuardadas;
}

PerdaDeConexao::~PerdaDeConexao()
{
    --perdasGuardadas;
    data::setReconnectNotice(m_aviso->anterior);
    if (houve() && !m_aviso->contada)
        m_aviso->diz(m_aviso->texto);
}

bool PerdaDeConexao::houve() const
{
    return !m_aviso->texto.isEmpty();
}

QString PerdaDeConexao::conexao() const
{
    return gConexao.attached() ? data::kReattachedText : data::kNotReattachedText;
}

bool PerdaDeConexao::aContar()
{
    const auto *aviso = dynamic_cast<const Aviso *>(data::reconnectNotice());
    return aviso && !aviso->texto.isEmpty();
}

void PerdaDeConexao::conta(const QString &texto)
{
    if (!m_aviso->contada)
        m_aviso->diz(texto);
}

void LeDeNovoSeCaiu(const std::function<void()> &le)
{
    try {
        le();
        return;
    } catch (const std::exception &e) {
        // Within a work that holds the loss, the work learns it and tells
        // what became of it.
        if (perdasGuardadas > 0 || gConexao.inTransaction() || vb::errorNumber(e) != vb::err::ConnectionLost ||
            !vb::errorDescription(e).startsWith(data::kReattachedText))
            throw;
    }
    le();
}

void MostraDeNovoSeCaiu(const std::function<void()> &le)
{
    try {
        le();
        return;
    } catch (const std::exception &e) {
        if (gConexao.inTransaction() || vb::errorNumber(e) != vb::err::ConnectionLost || !gConexao.attached())
            throw;
    }
    le();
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
