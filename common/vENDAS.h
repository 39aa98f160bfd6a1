#pragma once
// The module vENDAS's small routines that the helper library and the
// screens of every folder call; its start-up part is the shell's
// (main/shell/vENDAS.h).
#include "platform/vb/Variant.h"

#include <QString>

namespace platform::data {
class Recordset;
}

namespace vENDAS {

// The next key of a table: the column's maximum plus 1, or 1 for an empty
// table. Nothing is locked or reserved.
qint32 BuscaProximoCodigo(const QString &Campo, const QString &Tabela);

// Opens the register's dates of Geral (DataAtual, DataAbertura,
// DataFechamento, DataFechamentoAntes) into rs, forward-only.
void BuscaGeral(platform::data::Recordset &rs, const platform::vb::Variant &caixa);
// 0 for a Null field, else the field's value.
platform::vb::Variant ConverteNuloZero(const platform::vb::Variant &campo);
// "S" when some row of CliDono2 holds 'S' in the column, else "N".
QString LeFlagCliDono2(const QString &campo);
// The owner company's row of CliDono into gNomeEstabelecimento, gEndereco ...
void CarregaDadosEmpresa();

// The columns an order line keeps when it moves from one lines table to the
// other (the day's and the history's; its key is the new table's), and those
// of its service row.
inline const QString kColunasLinha = QStringLiteral(
    "idSequencia, idItemProduto, idComanda, Quantidade, valorUnitario, SubTotal, idLink, meia, normal, idTipo, "
    "EXTORNO, METRLARGURA, METRALTURA, USUCODIGOCANCELA, IPIPORCENTAGEM, ALIQICMS, Tamanho, VALORICMS, VALORIPI, "
    "CUSTOBRUTO, IDNFSAIDA, CREDITOREPRES, CUSTOBRUTOTOTAL, IMPRIMECONSERTO, PORCSERVICO, PORCAPARELHADO, "
    "VALORUNITARIOORIGINAL, ESTOQUEITEMDETALHES");
inline const QString kColunasServico = QStringLiteral(
    "Diagnostico, Conserto, DataEntregaCli, EntregouCli, Pes, DataLigCli, FeitoTecnico, garantiaAte, idVendedor, "
    "Contato");

} // namespace vENDAS
