#pragma once
// Date routines of the helper library: month arithmetic, Portuguese names,
// the short-date setting of this computer, the keystroke filter of date
// boxes, the date spinner and the check of a date box.
#include <QDateTime>
#include <QString>

class QObject;

namespace platform::forms {
class Control;
class Form;
class TextControl;
class VScrollBar;
} // namespace platform::forms

namespace LmDate {

// The same day one month later as "d/m/yyyy" without leading zeros, the day
// clamped to the month's end. The second argument is not used.
QString RetornaProximoMes(const QDateTime &Data, int iNaoUsado = 1);
// A valid date of at least 8 characters (blanks around not counted).
bool ValidaData(const QString &Data);
// iTipo 1: the Portuguese weekday name ("Domingo" ... "Sábado"); any other
// mode: the weekday number, Sunday 1.
QString RetornaDiaSemana(const QDateTime &Data, int iTipo = 1);
// The Portuguese month name ("Janeiro" ... "Dezembro", "Marco" without cedilla).
QString RetornaNomeMes(const QDateTime &Data);
QDateTime RetornaUltimoDiaMes(const QDateTime &Data);
QDateTime RetornaPrimeiroDiaMes(const QDateTime &Data);

// The short-date setting read through the probe date 31/12/1987: "M" the
// mask (@@/@@/@@@@), "S" the separator, "T" the digit count, "L" the length,
// "E" the edit format (dd/mm/aaaa); any other selector "". An unusable
// setting shows a warning and gives "".
QString RetornaFormatoData(const QString &sTipo = QStringLiteral("M"));

// The keystroke filter of a date box: lays the typed digits into the
// short-date mask so that the separators appear by themselves. Returns the
// key to pass on: Enter and Backspace unchanged, anything else 0 (a digit is
// already in the box).
int FiltraTeclaData(platform::forms::TextControl &Caixa, int KeyAscii);
int FiltraTeclaData(QObject *Caixa, int KeyAscii);

// The date spinner, from the Change event of the scroll bar beside a date
// box: Value 1 moves the box's date a day on, -1 a day back (an empty box
// starts from today), and the bar goes back to 0. The third argument is not used.
void ConsisteDataCheck(platform::forms::VScrollBar *Barra, QObject *Caixa, const QString &sNaoUsado = QString());

// The box's Up and Down keys step its spinner as the spinner's own arrows
// do (Up towards the bar's top, Min: a day on with the spinners' Min 1 and
// Max -1), so that the date moves a day from the keyboard too. A form's
// KeyDown that cancels the key keeps it from the spinner.
void SetasDoSpinner(platform::forms::VScrollBar *Barra, QObject *Caixa);

// Date boxes (C section DT) are typed over whole: entered by Tab or by a
// click they select their whole date (TextBox::setSelectsOnEntry), so that a
// date typed replaces it through the keystroke filter. A box whose Tag
// cannot be read is left as it is. controle: only that control; null:
// every control of the form. Run by the tag observer, as the boxes are sized.
void PreparaCaixasData(platform::forms::Form *form, platform::forms::Control *controle = nullptr);

// The check of a date box (Validate): True for a blank box or a valid date,
// rewritten in the display format of its Tag's C section; "Data inválida."
// and False otherwise.
bool ConsisteData(QObject *Controle);

} // namespace LmDate
