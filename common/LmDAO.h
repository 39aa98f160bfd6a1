#pragma once
// Data access routines of the helper library: transactions on gConexao, the
// Tag-driven writers that save a form without SQL of its own, and the
// loaders that show a row in a form's tagged controls.
#include "platform/vb/Decimal.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform::data {
class Connection;
class Recordset;
}
namespace platform::forms {
class Control;
class Form;
}

namespace LmDAO {

// ---- Transactions on gConexao --------------------------------------------------

// Commits the pending transaction of gConexao: True on success or when the
// failure only lists server error 3902; False otherwise (reported, except 3903).
bool ConfirmaTrans();
// Rolls back the pending transaction of gConexao; a failure is reported unless
// it lists server error 3902 or 3903. The name is not used.
void DesfazTrans(QString &nome);
void DesfazTrans();

// ---- Writing a form ---------------------------------------------------------------
// The controls' A sections name the columns: text boxes, masked boxes, combo
// boxes, option buttons and check boxes (both kinds). The operation's first
// three letters count: "INC" insert, "ALT" update, "EXC" delete. On insert an
// empty key column gets the column's maximum plus 1.

// The optional arguments of the writers; every form leaves them out.
struct OpcoesAutoSql {
    // More conditions for update and delete: column expression and a literal
    // (used as given).
    std::vector<std::pair<QString, QString>> CondicoesExtras;
    // More columns: type code followed by the column name ("INQuantidade"),
    // and the raw value; an empty name is skipped.
    std::vector<std::pair<QString, platform::vb::Variant>> CamposExtras;
    // Not empty: an incomplete call shows no warning and writes nothing.
    QString SemAviso;
    // Further statements, run in the same transaction when ExecutaSqls is "S"
    // (AutoSql only).
    QStringList Sqls;
    QString ExecutaSqls;
};

// Inserts, updates or deletes the form's row of tabela in a transaction of its
// own. operacao comes back as its upper-cased three-letter code. Result: 1
// written, 0 failed (reported), -1 incomplete (a warning has been shown).
qint16 AutoSql(platform::forms::Form *form, const QString &tabela, QString &operacao,
               const OpcoesAutoSql &opcoes = {});
// The same with a literal operation ("INC"), which nobody reads back.
qint16 AutoSql(platform::forms::Form *form, const QString &tabela, const QString &operacao,
               const OpcoesAutoSql &opcoes = {});

struct RetornoInsere {
    bool Gravou = false;
    // The key numbered for the new row, as text; -1 when nothing was numbered;
    // "" after a failure.
    platform::vb::Variant Chave;
    // A text the columns cannot hold was refused (told, nothing written).
    bool Recusado = false;
};

// AutoSql for forms that save several tables: writes only the controls whose
// B section names tabela. transacao "" opens and ends its own transactions;
// any other text ("S") runs inside the caller's transaction, which a failure
// rolls back.
RetornoInsere InsereAutoSQL(platform::forms::Form *form, const QString &tabela, QString &operacao,
                            const QString &transacao = QString(), const OpcoesAutoSql &opcoes = {});
RetornoInsere InsereAutoSQL(platform::forms::Form *form, const QString &tabela, const QString &operacao,
                            const QString &transacao = QString(), const OpcoesAutoSql &opcoes = {});

// Both writers first check every value typed for a column (RecusaTexto):
// the first one a column cannot hold is told in a box naming its field, the
// control gets the focus with the part at fault selected, and nothing is
// written (AutoSql answers -1; InsereAutoSQL Recusado, and rolls back the
// caller's transaction as a failure does).

// ---- Texts a column cannot hold (LmDAO_Textos.cpp) --------------------------------

// The field as a box names it: the label of the control's D section ("O Nome
// do Banco"), else "O campo " and the label beside it ("O campo Telefone"),
// else "O campo " and the column.
QString NomeDoCampo(platform::forms::Control *controle, const QString &coluna);
// Why texto (as it is written, trimmed) cannot be the value of tabela.coluna,
// in words naming the field campo; "" when it can. A text of a numeric type
// (tipo, the A section's two letters: FL, IN, MO...) must be a number; one of
// a text type (CH, VC, CM) must hold only characters the column's character
// set holds (no control character but tab and line breaks, no half of a
// UTF-16 pair), and no more characters than the column. inicio and tamanho:
// the part of texto at fault.
QString RecusaTexto(const QString &campo, const QString &texto, const QString &tabela, const QString &coluna,
                    const QString &tipo = QStringLiteral("CH"), qsizetype *inicio = nullptr,
                    qsizetype *tamanho = nullptr);
// The refusal's box, after the focus is given to the control (when it can
// take it) with the part at fault selected.
void MostraRecusa(platform::forms::Control *controle, const QString &mensagem, qsizetype inicio = -1,
                  qsizetype tamanho = 0);
// For a statement a screen builds itself: the control's text checked for
// tabela.coluna and, when refused, told (MostraRecusa). True when refused.
bool RecusaCampo(platform::forms::Control *controle, const QString &tabela, const QString &coluna,
                 const QString &tipo = QStringLiteral("CH"));

// ---- Texts a search or a filter compares (LmDAO_Filtros.cpp) -----------------------

// A filter's text the database cannot compare: the words naming the box and
// the character (as a save says them, "... Retire-o ou troque-o por outro
// para pesquisar."). The one error reporter (LmError::MostraErro) shows them
// as they are, with the focus on the box; a routine's name is not added.
class FiltroRecusado : public std::runtime_error {
public:
    FiltroRecusado(platform::forms::Control *caixa, const QString &mensagem, qsizetype inicio, qsizetype tamanho);
    platform::forms::Control *caixa;
    QString mensagem;
    qsizetype inicio, tamanho;
};

// How a filter compares its text with the column.
enum class Comparacao {
    Igual,  // the column equals the text
    Contem, // Like '%text%': the text anywhere, its "%" and "_" as themselves
    Comeca, // Like 'text%'
    Desde,  // the column from the text on (>=)
    Ate,    // the column up to the text (<=)
};

// The one way a typed text of a search or a filter reaches a statement: the
// comparison of the expression campo (a column of tabela.coluna) with the
// text, the text (as typed, or trimmed when the caller trims it) bound and
// appended to valores. The placeholder is a text of the value's own length,
// never the column's: a pattern's wildcards and a text longer than the
// column are no error (such a text just finds nothing). A character the
// column cannot hold (outside its set, a control character such as NUL, half
// of a UTF-16 pair met alone) throws FiltroRecusado naming the box (caixa,
// NomeDoCampo) and the character.
QString FiltroTexto(platform::forms::Control *caixa, const QString &campo, const QString &tabela, const QString &coluna,
                    const QString &texto, Comparacao comparacao, QVariantList &valores);
// A typed code or number of a filter as the statement writes it (" 7"); a
// text that is no number throws FiltroRecusado: "<the box> aceita somente
// números.", as a save says it.
QString FiltroNumero(platform::forms::Control *caixa, const QString &texto);
// The same check for a code bound as a value: the whole number it holds, or
// the number (a decimal one) as a double.
QVariant FiltroCodigo(platform::forms::Control *caixa, const QString &texto);
// A typed date of a filter as a date; a text that is no date (a blank one
// too) throws FiltroRecusado: "<the box>: data inválida.", the words of the
// date boxes' own check.
QDateTime FiltroData(platform::forms::Control *caixa, const QString &texto);

// ---- Loading a form ---------------------------------------------------------------

// Shows the recordset's current row in every tagged control of the form, numbers
// and documents through the mask of their C section. Errors reach the caller.
void CarregaCampos(platform::forms::Form *form, const platform::data::Recordset &rs);
// The same for the controls whose B section names tabela; a failure shows which
// table and column and stops the loading.
void CarregaCamposConsulta(platform::forms::Form *form, const platform::data::Recordset &rs,
                           const QString &tabela);

// ---- Column lengths (LmDAO_Colunas.cpp) -------------------------------------------

// The length in characters of a text column (CHAR or VARCHAR) of a table, as
// the database's catalogue declares it; 0 for a column that is not text or
// not there. Each table's columns are read once per database.
int TamanhoColuna(const QString &tabela, const QString &coluna);

// What the database's catalogue declares of a column: its type
// (RDB$FIELD_TYPE), a text column's length, a NUMERIC's or DECIMAL's digits
// and decimals (0 digits: a plain integer or float).
struct ColunaCatalogo {
    int tipo = 0;
    int texto = 0;
    int precisao = 0;
    int escala = 0;
    bool numerica() const { return tipo == 7 || tipo == 8 || tipo == 16 || tipo == 10 || tipo == 27; }
    bool deData() const { return tipo == 12 || tipo == 35; }
};
// The column of a table as the catalogue declares it; none when the table
// has no such column (or there is no Firebird connection to read).
std::optional<ColunaCatalogo> DescreveColuna(const QString &tabela, const QString &coluna);
// The largest value a numeric column holds as a mask shows it: its whole
// digits all nines, with the decimals the mask shows (nines too), or, with
// no mask that shows decimals, the column's own.
platform::vb::Decimal MaiorNumero(const ColunaCatalogo &coluna, const QString &mascara);

// Whether the widest value of a number carries a minus sign: as its column
// says (an amount or a quantity, a number with decimals, may be negative; an
// integer is a key, a code or a count), or as the box that shows it says
// (one that takes a sign typed, or none).
enum class Sinal { DaColuna, Com, Sem };
// The widest text of a column's values as the format writes it (vb::Format's;
// "" the value's own text), the one rule that sizes the boxes and the grid
// columns that show a column: a date at its longest (30/12/2026 23:59:59,
// or the longest name of a month or a day the format writes); a number at
// its column's largest (MaiorNumero), negative as sinal says, one character
// wider; a text at its length, at most 20 characters (a code whole; a longer
// text, a name, scrolls). "" for a column of another kind.
QString MaiorValor(const ColunaCatalogo &coluna, const QString &formato, Sinal sinal = Sinal::DaColuna);

// The table the form's plain writer (AutoSql) writes, declared by a form
// whose bound controls do not all name their table in a B section, before
// it loads (in its constructor).
void DefineTabelaDoForm(platform::forms::Form *form, const QString &tabela);
// The table given by DefineTabelaDoForm; "" when none.
QString TabelaDoForm(platform::forms::Form *form);

// Gives every text box of the form that the Tags bind to a text column (an A
// section of type CH or VC; a masked box without a mask alike) at most that
// column's length. A text box takes it as a maximum of what is typed
// (TextBox::setTypedMaxLength): a text pasted longer is kept whole and the
// writers refuse it naming the field, never cut without a word; a smaller
// maximum of the box's own design cuts as before, and so does a masked box.
// The column is looked for in the table of
// the control's B section and in the form's table (DefineTabelaDoForm); the
// shorter counts, and a box keeps a smaller maximum of its own. controle:
// only that control (its Tag changed); null: every control. Runs for every
// form as it loads, before its Form_Load, and for each Tag changed
// afterwards (installed with the global connection); does nothing without an
// open Firebird connection.
void LimitaCampos(platform::forms::Form *form, platform::forms::Control *controle = nullptr);

// Gives every single-line box of the form bound by its Tag the width of the
// widest value of its kind (TextBox::setWidestValue): a date whole; a number
// at its column's largest (NUMERIC(15,3): twelve digits and the decimals the
// box's mask shows), written with the mask, or the largest its mask takes
// with no column to read; a formatted code (C section CM) its mask; a text
// its length in digits (a code whole), at most 20 (a longer text, a name,
// scrolls in its box). controle: only that control; null: every control.
// Runs with LimitaCampos, after it (the boxes' maximum counts). A box whose
// Tag cannot be read keeps its width: the window opens, and the writers tell
// the Tag's fault when they read it.
void DimensionaCampos(platform::forms::Form *form, platform::forms::Control *controle = nullptr);

// ---- Index statistics -------------------------------------------------------------

// Recomputes the selectivity of every index of the shop's tables (the
// engine's own are left alone, and so are inactive ones) in one short
// transaction of its own on conexao, or in the caller's when one is open.
// The engine keeps the figure an index had when it was made, on an empty
// table, and plans every statement by it until told again. progresso gets
// (done, total) as the indexes are handled. An index that cannot be
// recomputed (another station is at it) keeps its old figure and the others
// go on; the first such failure is then thrown, after the others are
// committed. Result: how many indexes were recomputed.
int AtualizaEstatisticasIndices(platform::data::Connection &conexao,
                                const std::function<void(int, int)> &progresso = {});
// The same where the figures only speed later work up (after a closing, an
// update, a load): a failure leaves the old ones and is not reported.
// False when anything failed.
bool TentaAtualizarEstatisticasIndices(platform::data::Connection &conexao) noexcept;

namespace testing {
// Sees each statement the writers built, just before it runs (tests only).
void observaComandos(std::function<void(const QString &)> observador);
} // namespace testing

} // namespace LmDAO
