#pragma once
// The main program's module vENDAS: the start-up up to the login. Its small
// routines that many screens call (the next key, the register's dates, the
// owner's flags and data) live in the helper library.
#include "common/vENDAS.h"
#include "platform/vb/Variant.h"

namespace platform::data {
class Recordset;
}

namespace vENDAS {

// Connection, owner company's data, splash, server date and login. Ends the
// program when something fails or nobody logs in.
void IniciaSistema();

// Links a stock item (tipo "P") to every supplier, or a supplier (tipo "F")
// to every stock item, one new ProdutoFornecedor row a pair; True.
bool AssociaFornecedorProduto(qint64 id, const QString &tipo);

} // namespace vENDAS
