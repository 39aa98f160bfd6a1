#pragma once
// Routines of the application shell that the helper library calls.
// The shell (main/shell) owns this module; it lives here until the shell is built.
#include <QString>

namespace vENDAS {

// The next key of a table: the column's maximum plus 1, or 1 for an empty
// table. Nothing is locked or reserved.
qint32 BuscaProximoCodigo(const QString &Campo, const QString &Tabela);

} // namespace vENDAS
