/*
 * Reads the shop's number of registers from CliDono and turns a missing company or a missing
 * number into the text a cash screen shows, with an empty text as the sign that registers exist.
 */
#include "main/cash/Caixas.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"

namespace caixa {

namespace {

const QString kSemEmpresa = QStringLiteral(
    "Nenhum caixa cadastrado: a empresa usuária do sistema ainda não foi cadastrada.\r\n"
    "Cadastre a empresa em Administração > Indentificação do Cliente; ela começa com um caixa.");
const QString kSemQuantidade = QStringLiteral(
    "Nenhum caixa cadastrado: a quantidade de caixas da empresa está em branco.\r\n"
    "Informe a quantidade em Administração > Configuração por Cliente, \"Quantidade de Caixas\".");

} // namespace

QString FaltaCaixa()
{
    const data::Recordset rs(gConexao, QStringLiteral("Select QuantCaixa From CliDono "));
    if (rs.EOF_())
        return kSemEmpresa;
    // Null is tested before the conversion, so a blank quantity is not read as a number; 0 and
    // negative values count as missing too.
    if (rs("QuantCaixa").isNull() || rs("QuantCaixa").toLong() < 1)
        return kSemQuantidade;
    return QString();
}

bool AvisaSemCaixa()
{
    const QString falta = FaltaCaixa();
    if (falta.isEmpty())
        return false;
    forms::MsgBox(falta, forms::vbInformation);
    return true;
}

} // namespace caixa
