#pragma once
// The main program's module vENDAS: the start-up up to the login, the owner
// company's data, and small routines that many screens call. Its next-key
// routine lives in the helper library, which calls it too.
#include "common/vENDAS.h"
#include "platform/vb/Variant.h"

namespace platform::data {
class Recordset;
}

namespace vENDAS {

// Connection, owner company's data, splash, server date and login. Ends the
// program when something fails or nobody logs in.
void IniciaSistema();
// The owner company's row of CliDono into gNomeEstabelecimento, gEndereco ...
void CarregaDadosEmpresa();

// Opens the register's dates of Geral (DataAtual, DataAbertura,
// DataFechamento, DataFechamentoAntes) into rs, forward-only.
void BuscaGeral(platform::data::Recordset &rs, const platform::vb::Variant &caixa);
// 0 for a Null field, else the field's value.
platform::vb::Variant ConverteNuloZero(const platform::vb::Variant &campo);
// "S" when some row of CliDono2 holds 'S' in the column, else "N".
QString LeFlagCliDono2(const QString &campo);
// Links a stock item (tipo "P") to every supplier, or a supplier (tipo "F")
// to every stock item, one new ProdutoFornecedor row a pair; True.
bool AssociaFornecedorProduto(qint64 id, const QString &tipo);

} // namespace vENDAS
