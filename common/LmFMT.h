#pragma once
// Input formats of the helper library: the SQL literal of a value by type
// code, the regional symbols the programs accept, and the keystroke filter
// and display masks that the C section of a control's Tag declares.
#include "platform/vb/Variant.h"

#include <QString>
#include <functional>
#include <map>

namespace platform::forms {
class ComboBox;
class Control;
class Form;
} // namespace platform::forms

namespace LmFMT {

// ---- SQL literals -------------------------------------------------------------
// Type codes (exact case): CH VC text; CM masked document (digits only); DT SD
// date; DH date and time; MO SM IN SI TI FL RE number.

// The literal of ValorDado for the type code, ready to be joined into a
// statement: 'text' with apostrophes doubled, '12/25/2024' (# for the Jet
// kind), ' 1234.56', or Null for an empty value. A code outside the list shows
// a warning and gives "". A text that is not a date or number raises error 13.
QString ConverteSQL(const platform::vb::Variant &ValorDado, const QString &TipoDeDado);
// For "CM" the decimal digits of the text; any other code: the text unchanged.
QString DesformataDado(const QString &ValorDado, const QString &TipoDeDado);

// ---- Regional settings --------------------------------------------------------

// 1 for the decimal "," and grouping "." pair, 2 for "." and ",". Any other
// pair, or a change of pair while the program runs, shows why and ends the
// program.
int RetornaConfigWin();

// ---- Keystroke filter and display masks ---------------------------------------
// The C section of a box's Tag: "TTnnnMASK". TT the input type (IN I+ I- whole
// numbers, NU N+ N- decimals, CM document digits, CH any text, DT dates; any
// other code is not filtered), nnn the maximum length, MASK the display mask.
// With a mask the mask's length is the maximum.

// What to do with a key typed into a full box (FormataKeyPress's acao).
enum AcaoNoMaximo : int { RecusaTecla = 1, RecusaEAvanca = 2, RecusaEAvisa = 3 };

// Applies the box's C section to one typed key: returns the key to let
// through (0 swallows it). Numeric and document boxes with a mask are
// re-formatted as the user types (the key is then inserted here and 0 comes
// back). On a combo box only Enter does something: it completes the text.
// A letter typed into a code box (codigoNumerico) that has no C section to
// filter it is refused with avisoSomenteNumeros().
int FormataKeyPress(platform::forms::Control *controle, int KeyAscii, int acao = RecusaTecla);
// A text or masked box without a mask whose A section binds a numeric key
// column: a record's code.
bool codigoNumerico(platform::forms::Control *controle);
// "Este campo aceita somente números!!!"
QString avisoSomenteNumeros();
// The control's text formatted with the mask of its C section; an empty date
// box and a box without a mask give their text as it is.
QString RetornaTextoFormatado(platform::forms::Control *controle);
// The text with only the characters the numeric type keeps: digits, and the
// signs for IN and NU, the regional decimal symbol for NU, N+ and N-. Types
// not beginning with "I" or "N" keep everything.
QString FiltraNumeros(const QString &texto, const QString &tipo);
// On an editable drop-down combo: selects the first item whose text begins
// with the typed text (case and blanks aside), or empties the text.
void AutoCompletaCombo(platform::forms::ComboBox *combo);
// Empties the text boxes and masked boxes of the form, or only those whose B
// section names grupo; a masked box gets its mask with blanks for "#".
void LimpaMascaras(platform::forms::Form *form, const QString &grupo);
// Empties every text box and masked box of the form and clears the selection
// of every combo box.
void LimpaCampos(platform::forms::Form *form);

// What the boxes, lists, marks and choices of a form hold, each by its name
// and index (the boxes of a control array share one name): the form as it
// first opened, or as it was last saved.
class RetratoCampos {
public:
    // What the form's controls hold now.
    static RetratoCampos De(platform::forms::Form *form);
    // What one control holds, as compared; empty for one that holds no value.
    static QString Estado(platform::forms::Control *controle);
    // The control's key in the picture: its name, and its index in its array.
    static QString Chave(platform::forms::Control *controle);
    bool vazio() const { return m_estados.empty(); }
    // The control holds what it held in the picture (a control the picture
    // did not see holds something else, unless it holds no value).
    bool Igual(platform::forms::Control *controle) const;
    // Puts every control back as the picture has it, but those mantem keeps.
    void Restaura(platform::forms::Form *form,
                  const std::function<bool(platform::forms::Control *)> &mantem = {}) const;

private:
    std::map<QString, QString> m_estados;
};

namespace testing {
// Forgets the pair found earlier in this run (tests only).
void esqueceConfigWin();
} // namespace testing

} // namespace LmFMT
