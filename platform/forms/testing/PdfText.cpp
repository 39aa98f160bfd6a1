/*
 * Runs pdftotext, waits for it without a time limit and returns its output read as UTF-8.
 */
#include "platform/forms/testing/PdfText.h"

#include <QProcess>

namespace platform::forms::testing {

QString pdfText(const QString &pdfFile)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdfFile, "-"});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace platform::forms::testing
