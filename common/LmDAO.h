#pragma once
// Data access routines of the helper library.
#include <QString>

namespace LmDAO {

// Commits the pending transaction of gConexao: True on success or when the
// failure only lists server error 3902; False otherwise (reported, except 3903).
bool ConfirmaTrans();
// Rolls back the pending transaction of gConexao; a failure is reported unless
// it lists server error 3902 or 3903. The name is not used.
void DesfazTrans(QString &nome);
void DesfazTrans();

} // namespace LmDAO
