#pragma once
// The main program's configuration reading and its one database connection.
#include <QString>

namespace Conexao {

// Reads qel.ini into the process-wide settings (register, database kind,
// date formats, printing, drawer and printer-port values) and opens
// gConexao. Does not return when the file is missing or cannot be read (the
// program ends); a failure of the second connection attempt reaches the caller.
void AbreConexao();

// The connection texts, by database kind ("FIRE", "SQL", "Acess"), for the
// location of qel.ini's line 1; and the text of the second attempt.
QString TextoConexao(const QString &tipoBanco, const QString &local);
QString TextoConexaoAlternativa(const QString &local);

// What a failed opening of the database at the location (line 1 of qel.ini)
// means for the user, from the error's description: the server out of reach,
// the database file missing, a wrong database password, or a location that
// names a file instead of its folder; empty when none of these.
QString MotivoFalha(const QString &descricao, const QString &local);

// An error's description as a box shows it to the shop: the engine's words
// without the lines of codes (SQLCODE and the engine's error names) that the
// checks above read.
QString DescricaoSemCodigos(const QString &descricao);

} // namespace Conexao
