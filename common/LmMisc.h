#pragma once
// Small routines of the helper library that almost every form calls.
#include "platform/vb/Variant.h"

#include <QString>

class QObject;
namespace platform::forms {
class Form;
class ComboBox;
}

namespace LmMisc {

// ---- The control Tag language ----------------------------------------------
// A Tag holds sections "K(value)": A the column binding, B the table or group,
// C input type / length / mask, D the required-field rule, R the menu access id.

// The value of the section of key letter chave ("A", "B", "C", "D", "R") in the
// control's Tag, upper-cased; "" when the section is absent. Only the first
// section of a letter counts. A section without its ")" raises error 5.
QString LeTag(const QString &chave, const QObject *controle);
// The same reading on a Tag text.
QString LeTag(const QString &chave, const QString &tag);

// The design size a form's Tag holds, in twips: "W7440H3510" or "H3510W7440",
// letters of either case, numbers read from their leading digits. False for an
// empty Tag (the form keeps its size); a Tag without the second letter raises
// error 5.
bool LeTamanhoForm(const QString &tag, double &largura, double &altura);
bool LeTamanhoForm(const QObject *form, double &largura, double &altura);

// ---- Forms, combos and values (LmMisc_Forms.cpp) ---------------------------

// Sizes the form from its Tag ("W7440H3510"; an empty Tag keeps the size) and
// centres it: an MDI child in the main window's client area, any other form
// on the screen. Positions are twips and may be negative.
void CentraForm(platform::forms::Form *form);

// The required-field check of a form before it is saved: the text boxes,
// masked boxes and combo boxes with a D section, in the form's control
// order, limited to the controls whose B is grupo when grupo is not "". At
// the first failure a warning box names the field (the focus goes to it when
// it can take it) and the result is True; False when every field passed.
// operacao: only its first character counts ("N" new, "E" edit), and the
// caller's variable is cut to it.
bool ConsisteCampos(platform::forms::Form *form, QString &operacao, const QString &grupo = QString());
// The same on a copy of the operation.
bool ConsisteCampos(platform::forms::Form *form, const QString &operacao, const QString &grupo = QString());

// Fills the combo from a SELECT whose first column is the text and second the
// item datum, sorted by the text unless the statement orders itself.
// primeiro: "S" an empty first item, "N" (or "", turned into "N") none, any
// other text that text as first item (datum 0). selecao: "" leaves the
// selection alone, else the list index it reads as ("-1": none). A failing
// query is reported ("Lumetra(InsereDadosCb)").
void InsereDadosCb(platform::forms::ComboBox *combo, const QString &sql, QString &primeiro, const QString &selecao);
void InsereDadosCb(platform::forms::ComboBox *combo, const QString &sql, const QString &primeiro, const QString &selecao);

// Appends a fixed list (1 states, 2 marital status, 3 nationality, 4 investor
// kind) and selects the item whose text is texto ("" or "-1": none; no match:
// the first item).
void PreencheCbsEstaticos(platform::forms::ComboBox *combo, qint16 lista, const QString &texto);

// The 1-based position of texto1 in inicio; with texto2, of texto2 in texto1
// from the position inicio reads as. Case matters; 0 when not found or when
// the searched text is empty.
qint16 InString(const QString &inicio, const QString &texto1);
qint16 InString(const QString &inicio, const QString &texto1, const QString &texto2);

// A typed number under the regional settings; 0 for a blank text; error 13
// for a text that is no number.
double RetornaValor(const QString &texto);

// The highest value of the key column (plus 1 when Proximo); 1 for a table
// without values.
platform::vb::Variant BuscaUltimoID(const QString &Tabela, const QString &NomeChave, bool Proximo);

// gDataAtual as text: 1 "dd/mm/yyyy", 2 "hh:mm:ss", any other kind its
// default text. A failure is reported ("(Data do servidor)") and gives Empty.
platform::vb::Variant FormataDataServidor(quint8 tipo);

// The password scrambler: every character but the blank becomes the one whose
// code is the constant minus its own; a blank restarts the result. Applied
// twice to a text without blanks it gives the text back.
QString CodificaSenha(const QString &texto);
constexpr int ConstanteSenha = 187;
// The stored password of a user who has none yet (the built-in PROGRAMADOR
// until an administrator gives it one). The blank inside keeps it apart from
// every scrambled password (a blank restarts the scrambler's result) and from
// every hash, so no typed password matches it.
inline const QString SenhaNaoDefinida = QStringLiteral("SEM SENHA");

// Sets gEstacao to this computer's workstation name.
platform::vb::Variant BuscaInfoRede();
// The logon user's name in its 25-character buffer, trailing NULs included;
// "" when it cannot be read (a name of 25 characters or more).
QString BuscaUsuarioWindows();
// The text up to its first NUL character.
QString CortaNulo(const QString &texto);

} // namespace LmMisc

