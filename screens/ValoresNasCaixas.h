#pragma once
// Every box of a window filled with a value a shop may have in it, as the box
// shows it, and measured with the box's font: the layout check of the values.
//
// The value of a box comes from what it is bound to:
//   - a masked box: its mask filled (a date mask with 30/12/2026);
//   - a date (Tag C section DT or SD, or A section of type DT): 30/12/2026;
//   - a number (C section NU, N+, N-, IN, I+, I-; or an A section bound to a
//     numeric column): the largest value of its column (NUMERIC(15,3): twelve
//     nines and three decimals) written with the box's mask, or, with no
//     column in the database, the largest its mask or length takes; with a
//     minus sign before it when the box takes one typed (NU, IN) or, of no
//     kind of its own, when its column is an amount or a quantity;
//   - a text (a text column, C section CH/VC or the column's own length):
//     that many digits, a code whole; of a longer text (a name, an address)
//     the first 20 characters, as much as a box shows before it scrolls;
//   - a formatted code (C section CM, CPF, CEP...): its mask filled;
//   - a box bound to nothing: a date when the widest value its form gives
//     it is a date ("99/99/9999"); else, by its name, a phone number
//     (...Fone..., ...Celular...), a quantity (...Qtd..., ...Quant...) or a
//     name in a search box (txtProcura...): "Maria da Silva", or the widest
//     value its form gives it when that is wider (a bar code); else none. A
//     box named for a date (txtData..., txtDt...) that says nothing of its
//     kind (no Tag, mask or widest value) is a fault of its own.
// A list box (combo box) shows its widest item whole. A grid's column that
// lists a column of the database shows, in its first row, the widest of the
// check's own hard values of the column's kind (dates of long month and day
// names and of every digit; a number at its column's largest, negative when
// it is an amount or a quantity; a text at its length, at most 20
// characters: a bar code whole) written as the grid writes it, whole within
// the column. The values are the check's own, apart from the rule that sizes
// the program's boxes and grids, so that a mistake of that rule shows.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;
class QObject;
class QTableWidget;

namespace screens {

// A grid's column that lists a column of the database: the grid's column
// (QTableWidget's), the database's ("TABLE.COLUMN"; "" an expression), the
// format its cells are written with ("": the value's own text) and its heading.
struct ColunaDaGrade {
    int coluna = 0;
    QString campo;
    QString formato;
    QString cabecalho;
};
// Says what a window's grids list, the shown columns of each: a program's
// screens know their grids. A grid it lists nothing of is not filled.
using LeitorDeGrades = std::function<std::vector<ColunaDaGrade>(QTableWidget *grade)>;
void defineLeitorDeGrades(LeitorDeGrades leitor);

// The value the box is filled with; empty when it has no kind.
QString valorDoTipo(QObject *caixa);

// Fills every visible box of the window (signals blocked: no handler runs)
// and returns, one line each, the boxes whose value does not fit:
// "cut value: txtVendaAtual \"999.999.999.999,99\" needs 121 px, has 24".
QStringList valoresCortados(QWidget *window);

} // namespace screens
