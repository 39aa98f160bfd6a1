/*
 * Finds form classes by matching the source text with regular expressions, and compares them with
 * lists of screen names. formClasses first gathers the classes that have bases from all the
 * folders and only then follows the chains, since a base may be read after the class deriving from
 * it. unnamedForms takes that map and reports differences in both directions.
 */
#include "platform/forms/testing/FormClasses.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <functional>

namespace platform::forms::testing {

namespace {

// The text without its comments.
QString withoutComments(const QString &text)
{
    static const QRegularExpression block(QStringLiteral("/\\*.*?\\*/"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral("//[^\\n]*"));
    QString t = text;
    t.replace(block, QStringLiteral(" "));
    t.replace(line, QString());
    return t;
}

// "public platform::forms::Form" -> "Form"; template arguments dropped.
QString baseName(QString base)
{
    static const QRegularExpression arguments(QStringLiteral("<[^<>]*>"));
    // The pattern matches only innermost brackets, so nested ones take several passes:
    // Base<List<A>> becomes Base<List>, then Base.
    while (base.contains(arguments))
        base.remove(arguments);
    static const QRegularExpression keywords(QStringLiteral("\\b(public|protected|private|virtual)\\b"));
    base.remove(keywords);
    base = base.trimmed();
    // For "forms::Form" the index is 5, and 5 + 2 leaves "Form". Without "::" the index is -1 and
    // mid(-1) gives the whole name.
    return base.mid(base.lastIndexOf(QStringLiteral("::")) + (base.contains(QStringLiteral("::")) ? 2 : 0)).trimmed();
}

// The body of the class whose opening brace is at open.
QString body(const QString &text, qsizetype open)
{
    // The text at open must be the brace itself, which brings the depth to 1; the brace that
    // brings it back to 0 ends the body. If none does, the rest of the text is taken.
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('{'))
            ++depth;
        else if (text.at(i) == QLatin1Char('}') && --depth == 0)
            return text.mid(open, i - open + 1);
    }
    return text.mid(open);
}

} // namespace

std::map<QString, FormClass> formClasses(const QString &sourceDir, const QStringList &folders)
{
    // The lookahead keeps the first colon of a "::" from passing for the start of a base list.
    // Forward declarations and classes without bases do not match.
    static const QRegularExpression declaration(
        QStringLiteral("\\b(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?:(?!:)\\s*([^{;]*)\\{"));
    static const QRegularExpression pureVirtual(
        QStringLiteral("\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?(?:override\\s*)?=\\s*0\\s*;"));
    std::map<QString, FormClass> all;
    for (const QString &folder : folders) {
        QDirIterator it(sourceDir + QLatin1Char('/') + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(sourceDir.size() + 1);
            if (relative.contains(QStringLiteral("/tests/")) || relative.contains(QStringLiteral("/testing/")))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = withoutComments(QString::fromUtf8(file.readAll()));
            for (auto m = declaration.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch d = m.next();
                FormClass c;
                c.name = d.captured(1);
                c.file = relative;
                for (const QString &base : d.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    c.bases << baseName(base);
                // The declaration's match ends with the opening brace, so the brace is one before
                // capturedEnd.
                c.abstract = body(text, d.capturedEnd() - 1).contains(pureVirtual);
                // Classes are keyed by their unqualified name, and emplace keeps the first one
                // read under a name.
                all.emplace(c.name, c);
            }
        }
    }
    std::function<bool(const QString &, int)> derivesFromForm = [&](const QString &name, int level) {
        if (name == QLatin1String("Form"))
            return true;
        const auto c = all.find(name);
        // A name not gathered ends its chain. The level limit ends a loop of names, such as a::X
        // deriving from b::X, where both are kept as X.
        if (c == all.end() || level > 32)
            return false;
        for (const QString &base : c->second.bases)
            if (derivesFromForm(base, level + 1))
                return true;
        return false;
    };
    std::map<QString, FormClass> forms;
    // Form itself passes derivesFromForm, so it is left out by name.
    for (const auto &[name, c] : all)
        if (name != QLatin1String("Form") && derivesFromForm(name, 0))
            forms.emplace(name, c);
    return forms;
}

QStringList unnamedForms(const std::map<QString, FormClass> &forms, const QString &prefix, const QStringList &names)
{
    QStringList classes;
    // "Class:mode" is cut at the colon, so several modes of a screen all stand for its one class.
    for (const QString &name : names)
        classes << name.left(name.contains(QLatin1Char(':')) ? name.indexOf(QLatin1Char(':')) : name.size());
    QStringList missing;
    QStringList shown;
    for (const auto &[name, c] : forms) {
        // A form skipped here does not enter shown either, so a list that names an abstract class,
        // or one outside prefix, gets it reported below.
        if (!c.file.startsWith(prefix) || c.abstract)
            continue;
        shown << name;
        if (!classes.contains(name))
            missing << name + QStringLiteral(" (") + c.file + QStringLiteral(") is named by no list of screens");
    }
    for (const QString &name : classes)
        if (!shown.contains(name))
            missing << name + QStringLiteral(" is listed but is no form below ") + prefix;
    return missing;
}

} // namespace platform::forms::testing
