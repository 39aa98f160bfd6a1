#pragma once
// The fonts of the programs. The system's forms, printouts and reports name
// Windows families ("Arial", "MS Sans Serif", "Times New Roman", the
// printer's "Roman 17cpi"); each is drawn with a family this project installs
// (scripts/install-deps.sh: Debian's fonts-liberation2, metric-compatible
// with Arial, Times New Roman and Courier New, and fonts-dejavu-core), so that
// a window is laid out the same on every computer, whatever else it has.
// The controls that name no family use the programs' own font.
#include <QString>
#include <utility>
#include <vector>

namespace platform::forms {

// The programs' own font: what a control shows unless its form names another.
inline const QString kProgramFontFamily = QStringLiteral("DejaVu Sans");
constexpr double kProgramFontPoints = 9;

// Each family the system names, with the installed family that draws it.
const std::vector<std::pair<QString, QString>> &familySubstitutes();

// Makes every family the system names resolve to its installed family and
// sets the programs' own font. Once the application object exists.
void useProgramFonts();

// Qt's own texts (the window menu of a form inside the main window, the
// standard dialogs' buttons) in Brazilian Portuguese, from Qt's translations
// (Debian's qt6-translations-l10n). False when they are not installed.
bool useQtTranslations();

} // namespace platform::forms
