#pragma once
// A save told after a lost connection by what it wrote, never by "may not
// have been saved": whether its own rows are stored is known by the commits
// it sent and, when its commit's answer was lost, by those rows read back by
// what identifies them once the connection is back.
#include "common/LmError.h"

#include <QString>
#include <functional>

namespace platform::data {
class Connection;
}

namespace LmError {

// What a save wrote, for the tell after a lost connection.
class Recibo {
public:
    explicit Recibo(platform::data::Connection &cn) : m_cn(cn) {}

    // How the save's rows are found once stored: true when they are there.
    // Given inside the save's transaction, as soon as what identifies them is
    // known and before its commit; read on the connection as it is after
    // the loss.
    void identifica(std::function<bool(platform::data::Connection &)> achaGravado);

    enum class Gravado { Nao, Sim, NaoSeSabe };
    // Not identified, or its commit never sent: not stored. Otherwise its
    // rows are read back; its commit answered stands for them when they
    // cannot be read (the connection not back).
    Gravado gravado() const;
    // The same without reading, for a connection that is not back: stored
    // when its commit answered, not known when the answer was lost.
    Gravado semLer() const;
    // Read back when the connection is attached, else as semLer.
    Gravado comoFicou() const;

private:
    platform::data::Connection &m_cn;
    quint64 m_enviados = 0;
    quint64 m_feitos = 0;
    std::function<bool(platform::data::Connection &)> m_acha;
};

// The rows a save finds by a query: true when it gives a row.
bool temLinha(platform::data::Connection &cn, const QString &sql);

// A save of the back office held for its whole run: a lost connection met
// by any of its statements, its commit or the read of its rows just after
// the commit is told once, when the save tells it (conta) or when the scope
// ends, as
//   "<the connection> Foi gravado: <oQue>."
//   "<the connection> Não foi gravado: <oQue>."
//   "<the connection> Não foi possível ler se foi gravado: <oQue>. Confira
//    <confira> antes de fazê-lo de novo."
class GravacaoContada {
public:
    // oQue: the save in the user's words ("a entrada de R$ 50,00 no Caixa 1");
    // confira: where the user sees whether it is stored ("os movimentos do Caixa 1").
    GravacaoContada(QString oQue, QString confira);
    ~GravacaoContada();
    GravacaoContada(const GravacaoContada &) = delete;
    GravacaoContada &operator=(const GravacaoContada &) = delete;

    // How the save's rows are found once stored (Recibo::identifica).
    void identifica(std::function<bool(platform::data::Connection &)> achaGravado);
    // The same for rows the save changes or inserts, found by a condition
    // on their table and written by the save's own transaction: called
    // inside that transaction before its commit, or just before a save that
    // runs a transaction of its own (a row written by a later transaction
    // then stands for the save's).
    void identificaEscrita(const QString &tabela, const QString &condicao);
    // Right after the save's commit: its rows read back once, so that a
    // connection lost just after the commit is met here and told with the
    // save. Raises nothing.
    void confirma();
    // The connection was lost during the save.
    bool caiu() const;
    // Tells the loss once, if there was one: true when the save is stored
    // (no loss: true). Later calls give the first answer.
    bool conta();
    // The save in the user's words, once what names it is known (its key);
    // seGravado follows them when the save is stored.
    void nomeia(const QString &oQue, const QString &seGravado = QString())
    {
        m_oQue = oQue;
        m_seGravado = seGravado;
    }

private:
    PerdaDeConexao m_perda;
    Recibo m_recibo;
    QString m_oQue;
    QString m_seGravado;
    QString m_confira;
    bool m_contada = false;
    bool m_gravada = true;
};

} // namespace LmError
