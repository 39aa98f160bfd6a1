#pragma once
// The index of three-character pieces of the product descriptions
// (ProdutoTrigrama, kept by the products' triggers): one row for each product
// and each distinct piece of its description, with a copy of the description.
// Pieces compare without regard to case or accents, as the searches compare
// the descriptions: the piece "PAO" finds the products holding "Pão" or "pao".
// A word search that joins the item lists to the rows of one piece of the
// word, walking them in (piece, description, product) order, reads only the
// products that can match, already in the lists' order, and stops at the page
// it shows; the Like of the search stays the filter, so the rows found are
// the same.
#include <QString>

namespace IndiceTrigrama {

// What a product list's statement adds: the table, the join with its
// products (one placeholder: the piece), the order and the access plans of
// the page and of the count.
extern const QString kTabela;
extern const QString kJuncao;
extern const QString kOrdem;
extern const QString kPlano;
extern const QString kPlanoContagem;

// The piece of the text that the fewest products hold; "" when the index
// cannot serve the text: shorter than a piece, with a "%" or "_", a
// character the descriptions' character set lacks, or a database without
// the index.
QString maisRaro(const QString &texto);

} // namespace IndiceTrigrama
