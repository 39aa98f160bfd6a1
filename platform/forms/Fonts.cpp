#include "platform/forms/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform::forms {

const std::vector<std::pair<QString, QString>> &familySubstitutes()
{
    static const std::vector<std::pair<QString, QString>> substitutes = {
        // Metric-compatible: the same widths, so the same layout.
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
        // No free family has their metrics: the nearest of the installed ones.
        // MS Sans Serif's own successor (Microsoft Sans Serif) has Arial's
        // proportions; the dot-matrix printer's fonts are fixed-pitch.
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Monotype Corsiva"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Roman 17cpi"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("Roman 12cpi"), QStringLiteral("Liberation Mono")},
    };
    return substitutes;
}

void useProgramFonts()
{
    // A substitute comes before whatever the computer's own font
    // configuration offers for a family it lacks.
    for (const auto &[windows, installed] : familySubstitutes())
        QFont::insertSubstitution(windows, installed);
    QFont font(kProgramFontFamily);
    font.setPointSizeF(kProgramFontPoints);
    QApplication::setFont(font);
}

bool useQtTranslations()
{
    static QTranslator *qt = nullptr;
    if (qt)
        return true;
    auto *translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    qt = translator;
    return true;
}

} // namespace platform::forms
