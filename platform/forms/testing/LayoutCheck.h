#pragma once
// The layout check of the screens: what a person would see as a fault on a
// shown window.
//
//   - two visible controls that are not parent and child overlap (controls
//     are the named widgets: the system's controls and the frames, panels and
//     tab controls that hold them; Qt's own inner widgets are not counted);
//   - a visible control lies partly outside its window or its container, or
//     inside a captioned frame on its caption or border;
//   - a label's, a button's, a check box's or an option button's caption or
//     a grid's column heading is wider or taller than the room it has (a
//     mark's caption has the room its style leaves beside the mark);
//   - a toolbar button has not the room its caption and picture need, or
//     none at all (Qt moves it into the toolbar's overflow menu).
//
// Tolerances: an overlap counts only when it is more than 1 pixel each way
// (twips rounded to pixels make neighbours touch), a control may stand out of
// its container by 1 pixel, and a toolbar button may be 2 pixels smaller than
// it asks. A caption gets no tolerance in its width nor in its height: the
// fonts are the project's own, measured as a display draws them, and a pixel
// too few already cuts a letter's stroke ("Atualizaçãc", an accent off "Ú").
#include <QString>
#include <QStringList>

class QWidget;

namespace platform::forms {

// Each fault as one line: "overlap: lblA x txtB", "outside: txtB in fraC",
// "on the border: optD in fraC", "cut: Toolbar2 button \"Procura\" needs ...",
// "cut: lblA \"Caption\" needs 80 px, has 60", "cut: lblA \"Caption\" needs 21 px
// high, has 19", "cut heading: GridX column 2 ...".
// `allowed` lists faults (exact lines) that are deliberate and pass.
QStringList layoutFaults(QWidget *window, const QStringList &allowed = {});

} // namespace platform::forms
