#pragma once
// The error reporter: turns a failure into the system's words, adds the
// caller's label, rolls back the pending transaction when asked, beeps and
// shows a warning box.
#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace LmError {

// Reports the error e. A non-empty mensagem replaces every analysis of the
// error; origem is the caller's label; a non-empty desfaz rolls back the
// pending transaction of gConexao. On Firebird the engine's errors that can
// still reach a user (a text or number longer than its column, a value of
// the wrong kind, a character the database's character set does not hold,
// a required column left empty, a row pointing to one
// deleted meanwhile, a row another computer holds) are told in the system's
// words with what to do; a row in use (-530) and a duplicate key (-803) keep
// their texts; any other shows "Nome Erro :" and the engine's description.
void MostraErro(const std::exception &e, const QString &mensagem = QString(), const QString &origem = QString(),
                const QString &desfaz = QString());
// The same when no error is pending.
void MostraErro(const QString &mensagem = QString(), const QString &origem = QString(),
                const QString &desfaz = QString());

// True when e is the database-engine error 3146 and numero is 0 or one of the
// server errors listed under it.
bool ExisteErroDAO(const std::exception &e, qint32 numero);

// The database-engine error that lists the server's errors.
constexpr qint32 ErroDAO = 3146;

// Within its scope a lost connection is not told by the connection when an
// operation meets it: the work that holds it learns it (houve) and tells it
// once, with what became of that work (conta). A loss not told so by the end
// of the scope is told then, in the connection's own words.
class PerdaDeConexao {
public:
    PerdaDeConexao();
    ~PerdaDeConexao();
    PerdaDeConexao(const PerdaDeConexao &) = delete;
    PerdaDeConexao &operator=(const PerdaDeConexao &) = delete;
    bool houve() const;
    // Whether the connection is back, in the connection's words, as it
    // stands now: a read made since the loss may have attached it again (its
    // rows read, the connection is back) or found it still gone.
    QString conexao() const;
    // Tells the loss in these words instead of the connection's.
    void conta(const QString &texto);
    // Within a scope that has learnt a loss: the work tells it, and what it
    // calls tells nothing of its own about the operation the loss cut.
    static bool aContar();

private:
    struct Aviso;
    std::unique_ptr<Aviso> m_aviso;
};

// A read of what is stored for a screen, outside any transaction: cut by a
// lost connection that came back (the loss told by the connection), it is
// made once more, so that the screen shows what is stored and not half of
// it. Cut again, the connection not back, or within a PerdaDeConexao scope
// (whose work tells the loss with what became of it), the error goes on.
void LeDeNovoSeCaiu(const std::function<void()> &le);
// The same for a read that only names what a screen shows of a row already
// read (a pizza's flavours on its line): made once more inside a work that
// holds the loss too, since the work tells what became of it by its own rows,
// never by this read, and what this read shows is read whole or not at all.
void MostraDeNovoSeCaiu(const std::function<void()> &le);

} // namespace LmError
