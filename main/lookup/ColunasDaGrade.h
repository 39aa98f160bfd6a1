#pragma once
// The columns of the database that a lookup's grid lists, and the width each
// grid column needs to show the widest value it may hold: a bar code whole,
// a price at its column's largest, a date whole.
#include <QString>
#include <QStringList>

#include <vector>

class QTableView;
namespace platform::forms {
class Spread;
}

namespace ColunasDaGrade {

// The items of a "Select a, b, ... From t" statement, split at the commas
// outside brackets and quotes, and in tabelas its FROM list (up to Where or
// Order).
QStringList itensDoSelect(const QString &sql, QString *tabelas = nullptr);

// The column of the database an item lists ("T.Barra", "T.Barra idItemProduto",
// "Descricao as Nome"), as "TABLE.COLUMN" in upper case: its alias's table in
// the FROM list ("ProdutoEstoque T, Produto B"), or, unqualified, the first
// table that holds it. "" for an expression, a literal or a column no table
// of the list holds.
QString colunaDoItem(const QString &tabelas, const QString &item);

// The widest text the grid shows of the column ("TABLE.COLUMN") written with
// the format, by the rule that sizes the boxes too (LmDAO::MaiorValor): a
// date; a number at its column's largest, negative when it may be; a text
// at its length, at most 20 characters (a longer one, a name, gets the width
// its form gives it). "" when not known.
QString maiorValor(const QString &coluna, const QString &formato);

// The width in twips of a grid column that shows the text whole in the
// grid's font, with the cell's margins (forms::widthToShowInCell).
int larguraEmTwips(const QTableView *grade, const QString &texto);

// The width in twips a grid column needs for the item of the FROM list
// shown with the format; 0 when its kind is not known (an expression).
int larguraDoItem(const QTableView *grade, const QString &tabelas, const QString &item, const QString &formato);

// A column of a spreadsheet grid (1-based) and the database column
// ("Table.Column") whose values it shows with the format.
struct ValorDaColuna {
    int coluna;
    QString campo;
    QString formato;
};
// Gives each of the grid's columns the widest value of its database column
// as the format writes it (Spread::setWidestValue).
void ajusta(platform::forms::Spread &grade, const std::vector<ValorDaColuna> &colunas);

} // namespace ColunasDaGrade
