#pragma once
// What the query screens of the movement and cancelled items share: the
// period boxes with their one-day steppers, the register and user lists, the
// period bounds as the statements write them, the money format and the
// listing grid's clearing and growth.
#include "platform/data/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Variant.h"

class QGridLayout;

namespace ApoioConsulta {

extern const QString FormatoMoeda;        // "#,###,###,##0.00"
extern const QString FaltaData;           // "Falta preencher um dos Campo Data"
extern const QString ConsultaInexistente; // "Consulta Inexistente "

// A period box and its stepper: date input, centred, at most 11 characters,
// checked when left with a text, moved a day by the stepper.
void criaData(forms::Ref<forms::TextBox> &caixa, forms::Ref<forms::VScrollBar> &barra);

// The period row: its label over the two boxes with their steppers.
QGridLayout *criaPeriodo(forms::Ref<forms::Label> &rotulo, forms::Ref<forms::TextBox> &de,
                         forms::Ref<forms::VScrollBar> &vsDe, forms::Ref<forms::TextBox> &ate,
                         forms::Ref<forms::VScrollBar> &vsAte);
// A picture button without a caption (its tool tip says what it does).
forms::CommandButton *botaoFigura(forms::Ref<forms::CommandButton> &botao, const QString &dica);
// The header row and the widths (in characters; 0 hides) of a listing grid.
void cabecalhos(forms::Spread &grade, const QStringList &nomes, const QList<double> &larguras, int linhas = 500);

// A blank entry, then "1" to the owner's register count (none when the
// count is missing); the blank entry chosen.
void PreencheCaixas(forms::ComboBox &cbo);
// A blank entry, then every user name as the server returns them.
void PreencheUsuarios(forms::ComboBox &cbo);
// The code of the first user of that name (bound, so any name is safe);
// empty when there is none.
QString CodigoUsuario(const QString &nome);

// The period bounds with the date-time format of hand-built SQL: the day's
// first second, and its last ("23:59:59"), of the box's date. A text that is
// no date is refused naming the box (LmDAO::FiltroData).
QString inicioDoDia(forms::TextBox *caixa);
QString fimDoDia(forms::TextBox *caixa);
// The position of a recordset's column by name (letter case ignored), -1
// when it has none: a listing looks its columns up once, not at every row.
int coluna(const platform::data::Recordset &rs, const QString &nome);
// A value as a cell shows it; empty for Null.
QString texto(const vb::Variant &v);
// A date as the lists show it ("dd/mm/yyyy"); empty for Null.
QString dataLista(const vb::Variant &v);
// A date box as the reports' period fields take it: "dd/mm/yyyy" when it
// holds a date, else its text as it stands.
QString dataRelatorio(const QString &caixa);
// Money as the lists show it; Null as 0.
QString moeda(const vb::Variant &v);

// dataLista and moeda for one column of a list filled row after row: a
// value that comes again in the next rows (the day of orders listed in
// time order, the same amount on many orders) is formatted once for the
// whole run of rows, its text shared.
class DataLista {
public:
    QString operator()(const vb::Variant &v);

private:
    QDate m_dia;
    QString m_texto;
};
class MoedaLista {
public:
    QString operator()(const vb::Variant &v);
    QString operator()(const vb::Decimal &valor);

private:
    vb::Decimal m_valor;
    QString m_texto;
    bool m_feito = false;
};

// Clears the text of every cell of the grid (headers kept) and paints it
// light cyan.
void limpaGrade(forms::Spread &grade, bool pinta = true);
// Empties the text of every row past the first linhas, and of the columns
// past colunas in those rows: what a fill of linhas rows by colunas columns
// does not write over.
void limpaAlem(forms::Spread &grade, int linhas, int colunas);
// Grows the grid at once to hold that many rows (new rows light cyan).
void garanteLinhas(forms::Spread &grade, int linhas);
// Writes one cell, growing the grid when the row lies beyond its last.
void escreve(forms::Spread &grade, int col, int row, const QString &texto);

} // namespace ApoioConsulta
