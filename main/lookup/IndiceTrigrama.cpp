#include "main/lookup/IndiceTrigrama.h"

#include "common/Globals.h"
#include "main/lookup/ConsultaPaginada.h"
#include "platform/data/Recordset.h"

#include <QSet>

namespace IndiceTrigrama {

const QString kTabela = QStringLiteral(", ProdutoTrigrama X ");
const QString kJuncao = QStringLiteral(" And X.Trigrama = ? And X.idProduto = B.idProduto ");
// The piece is fixed, so this is the description and then the product; each
// product's items follow as they are stored, as in the whole list's walk.
const QString kOrdem = QStringLiteral("X.Trigrama, X.Descricao, X.idProduto");
const QString kPlano = QStringLiteral("Plan Join (X Order idxProdutoTrigrama, B Index (PK_PRODUTO), "
                                      "T Index (idxProdEstoqueProduto), C Index (PK_PRODUTOGRUPO))");
const QString kPlanoContagem = QStringLiteral("Plan Join (X Index (idxProdutoTrigrama), B Index (PK_PRODUTO), "
                                              "T Index (idxProdEstoqueProduto), C Index (PK_PRODUTOGRUPO))");

namespace {

constexpr int kTamanho = 3;
// Enough to tell a rare piece from a common one.
constexpr int kLimiteContagem = 100;

// A character stored the same in the descriptions' character set (WIN1252).
bool caractereSimples(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF);
}

} // namespace

QString maisRaro(const QString &texto)
{
    if (texto.size() < kTamanho || texto.contains('%') || texto.contains('_'))
        return QString();
    for (QChar c : texto)
        if (!caractereSimples(c))
            return QString();
    if (!indicesExistem({"idxProdutoTrigrama", "idxProdEstoqueProduto", "PK_PRODUTO", "PK_PRODUTOGRUPO"}))
        return QString();
    QString escolhido;
    int menor = kLimiteContagem + 1;
    QSet<QString> vistos;
    for (int i = 0; i + kTamanho <= texto.size() && menor > 0; ++i) {
        const QString pedaco = texto.mid(i, kTamanho);
        if (vistos.contains(pedaco))
            continue;
        vistos.insert(pedaco);
        const data::Recordset rs(gConexao,
                                 "Select Count(*) From (Select First " + QString::number(kLimiteContagem) +
                                     " 1 As Um From ProdutoTrigrama Where Trigrama = ?)",
                                 {pedaco});
        const int quantos = int(rs.value(0).toLong());
        if (quantos < menor) {
            menor = quantos;
            escolhido = pedaco;
        }
    }
    return escolhido;
}

} // namespace IndiceTrigrama
