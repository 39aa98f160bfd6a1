#pragma once
// Program-wide state of OSTRELVIN and its database layer: the tool opens
// the shop's database only to read the owner company's tax data, on the
// program's one connection gConexao.
#include "platform/data/Recordset.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <exception>

// True while the configuration window's load runs: the handlers that act on
// other controls stay quiet meanwhile.
extern bool CarregandoTela;
// The value of the "iCloud" line of qel.ini as last read; "S" means the
// database is the hosted one and line 1 stays empty.
extern QString gHosted;

namespace MDL {

// Opens gConexao (a new connection each call) on the database at local, the
// location of qel.ini's line 1. True when it opened; False when the user
// chose to restore the backup after a failure; Empty after any other
// reported failure. Ends the program when qel.ini is missing, the network
// is down or the server is stopped.
platform::vb::Variant AbreBanco(const QString &local);

// The connection text AbreBanco uses for a location.
QString TextoConexao(const QString &local);

// Opens the statement as a read-only recordset on gConexao; when that fails,
// reconnects (three attempts ten seconds apart, then a question). rs and the
// result are copies of the opened recordset.
platform::data::Recordset RetornaRST(platform::data::Recordset &rs, const platform::vb::Variant &sql);

// The error reporter of the tool: LmError::MostraErro without the database
// kinds (no Firebird rule, no server-error list).
void MostraErro(const std::exception &e, const QString &mensagem = QString(), const QString &origem = QString(),
                const QString &desfaz = QString());
void MostraErro(const QString &mensagem = QString(), const QString &origem = QString(),
                const QString &desfaz = QString());
// True only for the database-engine error 3146 with numero 0.
bool ExisteErroAdo(const std::exception &e, qint32 numero);
// Rolls back gConexao's transaction, reporting a failure as "QEL(DesfazTrans)".
void DesfazTrans();

// LmFMT::ConverteSQL with dates always between apostrophes: the tool has no
// database kind.
QString ConverteSQL(const platform::vb::Variant &ValorDado, const QString &TipoDeDado);

// The text without accents and signs (keep non-zero keeps "$" and "%"),
// trimmed first.
QString RemoveAcentos(const QString &texto, int manter);
// Every apostrophe becomes a blank, in texto and in the result.
QString TiraApostrofo(QString &texto);
// Keeps no log.
void GravaLogErro(QString &alvo, QString &sql, QString &origem, QString &texto1, QString &texto2, QString &texto3,
                  QString &texto4);

// The restore the backup offer starts: the newest backup of the backup folder
// of qel.ini, restored with gbak into a new file beside the tool's database,
// put in place only once it opens; a file that was there stays under a dated
// name. Says how it went; True when the database was replaced.
bool RestauraBackup();

namespace detail {
// The messages of a failed opening, chosen by the error's description (the
// classification of AbreBanco, apart for tests): AbreBanco's result.
platform::vb::Variant ReportaFalhaAbertura(const QString &local, const QString &texto, const QString &descricao);
} // namespace detail

} // namespace MDL
