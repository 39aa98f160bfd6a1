#pragma once
// The text of a PDF file, laid out as on the page (pdftotext), for tests
// that check what a printout or an export says.
#include <QString>

namespace platform::forms::testing {

QString pdfText(const QString &pdfFile);

} // namespace platform::forms::testing
