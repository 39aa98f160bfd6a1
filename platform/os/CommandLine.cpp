/*
 * Turns a Windows command line, or a program with ready-made arguments, into a Translation that
 * says what to do on this computer; nothing is started here. A command line is cut into its first
 * word and the raw rest, and the first word's base name picks a special handler, the batch file
 * route or the general program lookup. Paths in arguments pass through hostArgument and hostPath,
 * which rely on the shared ComputerMap for drive letters. A request that cannot be met comes back
 * as a result with a message.
 */
#include "platform/os/CommandLine.h"

#include "platform/vb/App.h"
#include "platform/vb/ComputerMap.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform::os {

namespace {

// Splits at blanks (and at the extra separators given) outside double quotes;
// the quotes themselves are dropped.
QStringList splitWords(const QString &text, const QString &separators)
{
    QStringList out;
    QString cur;
    // any records that a word has begun, even an empty one: a "" b gives three words, while a run
    // of blanks gives none. Separators in a row also collapse, so a,,b gives two words.
    bool quoted = false, any = false;
    for (const QChar c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
            continue;
        }
        if (!quoted && (c.isSpace() || separators.contains(c))) {
            if (any)
                out << cur;
            cur.clear();
            any = false;
            continue;
        }
        cur += c;
        any = true;
    }
    // The last word has no separator after it. An unclosed quote simply runs to the end of the
    // text.
    if (any)
        out << cur;
    return out;
}


// The first word of a command line and the raw text after it.
void firstWord(const QString &commandLine, QString &word, QString &rest)
{
    const QString s = commandLine.trimmed();
    int i = 0;
    bool quoted = false;
    word.clear();
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && c.isSpace())
            break;
        word += c;
    }
    // The rest keeps its quotes, because netsh matches a quoted name in it and cmd splits it
    // again. "C:\A B\x.exe" "f 1" gives the word C:\A B\x.exe and the rest "f 1", still quoted.
    rest = s.mid(i).trimmed();
}

// "C:\Windows\System32\notepad.exe" -> "notepad"
QString baseName(const QString &program)
{
    QString name = program;
    name.replace('\\', '/');
    name = name.section('/', -1);
    // Only a final program extension is removed: a.b.exe becomes a.b.
    static const QRegularExpression ext(R"(\.(exe|com|bat|cmd)$)", QRegularExpression::CaseInsensitiveOption);
    name.remove(ext);
    return name.toLower();
}

bool isDrivePath(const QString &path)
{
    // A separator must follow the colon, so C:file does not count as a drive path.
    static const QRegularExpression re(R"(^[A-Za-z]:[\\/])");
    return re.match(path.trimmed()).hasMatch();
}

Translation unavailable(const QString &message)
{
    Translation t;
    t.kind = Translation::Kind::Unavailable;
    t.message = message;
    return t;
}

Translation nothing(const QString &message)
{
    Translation t;
    t.kind = Translation::Kind::Nothing;
    t.message = message;
    return t;
}

// A program with its leading arguments, as a map entry writes it
// ("mousepad --new-window").
Translation program(const QString &entry, const QStringList &arguments)
{
    // The entry is split into words, so a path with blanks has to arrive in quotes. Words after
    // the program come before the caller's arguments: "mousepad --new-window" with a.txt gives
    // --new-window, a.txt.
    const QStringList words = splitCommandLine(entry);
    Translation t;
    t.kind = Translation::Kind::Program;
    t.program = words.value(0);
    t.arguments = words.mid(1) + arguments;
    return t;
}

// The arguments of a batch file: blanks, commas and semicolons separate them.
QStringList batchArguments(const QString &rest) { return splitWords(rest, QStringLiteral(",;")); }

QString hostArgument(const QString &argument)
{
    if (isDrivePath(argument)) {
        const QString mapped = hostPath(argument);
        return mapped.isEmpty() ? argument : mapped;
    }
    if (argument.contains('\\') && !argument.startsWith("\\\\"))
        return hostPath(argument);
    return argument;
}

Translation netUse(const QStringList &words)
{
    // value() gives an empty string for a missing word, so a bare "net" also ends up here.
    if (words.value(1).compare("use", Qt::CaseInsensitive) != 0)
        return unavailable(QStringLiteral("Comando não disponível neste computador: net %1").arg(words.mid(1).join(' ')));
    return nothing(QStringLiteral("%1 segue o mapa deste computador; net use não é executado.").arg(words.value(2).toUpper()));
}

Translation netsh(const QString &rest)
{
    static const QRegularExpression name(R"(\bname\s*=\s*("[^"]*"|\S+))", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression protocol(R"(\bprotocol\s*=\s*(\S+))", QRegularExpression::CaseInsensitiveOption);
    // The word boundary accepts port= and localport= but not remoteport=.
    static const QRegularExpression port(R"(\b(?:local)?port\s*=\s*(\d+))", QRegularExpression::CaseInsensitiveOption);
    const auto p = port.match(rest);
    // A rule needs a port number and one of the two keywords. For example, portopening
    // protocol=TCP port=8080 name="Meu app" gives port 8080, protocol tcp and the name without
    // quotes.
    if (!p.hasMatch() || !(rest.contains("portopening", Qt::CaseInsensitive) || rest.contains("rule", Qt::CaseInsensitive)))
        return unavailable(QStringLiteral("Comando netsh não disponível neste computador: %1").arg(rest));
    Translation t;
    t.kind = Translation::Kind::FirewallRule;
    t.rule.port = p.captured(1).toInt();
    QString n = name.match(rest).captured(1);
    n.remove('"');
    t.rule.name = n;
    t.rule.protocol = protocol.match(rest).captured(1).toLower();
    if (t.rule.protocol.isEmpty())
        t.rule.protocol = "tcp";
    return t;
}

// Declared early because explorer calls it before its definition.
Translation anyProgram(const QString &name, const QStringList &arguments);

Translation notepad(const QString &rest)
{
    const QString editor = vb::ComputerMap::entry("programs", "editor");
    if (editor.isEmpty())
        return unavailable(QStringLiteral("Nenhum editor de texto no mapa deste computador (%1: [programs] editor = ...).")
                               .arg(vb::ComputerMap::file()));
    // The whole rest is taken as one file name, so a path with blanks works without quotes.
    QString file = rest;
    file.remove('"');
    QStringList arguments;
    if (!file.isEmpty())
        arguments << hostArgument(file);
    return program(editor, arguments);
}

Translation explorer(const QString &rest)
{
    QString target = rest;
    target.remove('"');
    if (target.startsWith("\\\\")) {
        target = "smb://" + target.mid(2);
        target.replace('\\', '/');
    } else if (!target.isEmpty()) {
        target = hostArgument(target);
    }
    return anyProgram("xdg-open", {target});
}

Translation batchFile(const QString &batch, const QStringList &arguments)
{
    const QString path = hostPath(batch);
    if (path.isEmpty())
        return unavailable(QStringLiteral("Pasta não mapeada neste computador: %1").arg(batch));
    QFileInfo info(path);
    // Looks for a script of the same name in the batch file's folder; completeBaseName drops only
    // the last extension, so a.b.bat leads to a.b.sh.
    const QString script = vb::resolveBelow(info.absolutePath(), info.completeBaseName() + ".sh");
    if (!QFileInfo::exists(script))
        return unavailable(QStringLiteral("Não existe neste computador o script %1, que faz aqui o papel de %2.")
                               .arg(script, batch));
    Translation t;
    t.kind = Translation::Kind::Program;
    // sh reads the script as a file, so the script needs no execute permission.
    t.program = "/bin/sh";
    t.arguments << script;
    for (const QString &a : arguments)
        t.arguments << hostArgument(a);
    return t;
}

// Tries the map first, under the name as passed, so an entry there wins over the disk. After that
// a drive path, a path with separators and a bare name each have their own lookup, and a miss in
// one does not fall through to the next.
Translation anyProgram(const QString &name, const QStringList &arguments)
{
    const QString entry = vb::ComputerMap::entry("programs", name);
    if (!entry.isEmpty())
        return program(entry, arguments);
    if (isDrivePath(name)) {
        const QString mapped = hostPath(name);
        // The quotes keep a path with blanks in one piece when program() splits it.
        if (!mapped.isEmpty() && QFileInfo(mapped).isExecutable())
            return program("\"" + mapped + "\"", arguments);
        return unavailable(QStringLiteral("O programa %1 não existe neste computador.").arg(name));
    }
    if (name.contains('/') || name.contains('\\')) {
        const QString local = hostPath(name);
        if (QFileInfo(local).isExecutable() && QFileInfo(local).isFile())
            return program("\"" + local + "\"", arguments);
        return unavailable(QStringLiteral("O programa %1 não existe neste computador.").arg(name));
    }
    QString bare = name;
    // Programs here carry no Windows extension, so name.exe is searched for as name.
    bare.remove(QRegularExpression(R"(\.(exe|com)$)", QRegularExpression::CaseInsensitiveOption));
    const QString found = QStandardPaths::findExecutable(bare);
    if (found.isEmpty())
        return unavailable(QStringLiteral("O programa %1 não existe neste computador.").arg(name));
    return program("\"" + found + "\"", arguments);
}

} // namespace

QStringList splitCommandLine(const QString &commandLine) { return splitWords(commandLine, QString()); }

// Returns an empty string for blank input or a drive path the map does not cover, and callers test
// for that. A relative path only has its separators changed.
QString hostPath(const QString &windowsPath)
{
    const QString p = windowsPath.trimmed();
    if (p.isEmpty())
        return p;
    if (isDrivePath(p)) {
        const QString mapped = vb::ComputerMap::mapPath(p);
        return mapped.isEmpty() ? QString() : vb::resolveBelow("/", mapped);
    }
    // This must come before the separators are changed: \\pc\share would turn into //pc/share and
    // be resolved as a local path.
    if (p.startsWith("\\\\"))
        return p;
    QString local = p;
    local.replace('\\', '/');
    if (local.startsWith('/'))
        return vb::resolveBelow("/", local);
    return local;
}

Translation translateCommandLine(const QString &commandLine)
{
    QString word, rest;
    firstWord(commandLine, word, rest);
    if (word.isEmpty())
        return unavailable(QStringLiteral("Linha de comando vazia."));
    // Folder, extension and case are gone here, so C:\Windows\System32\NET.EXE is handled as net.
    const QString base = baseName(word);
    const QStringList words = splitCommandLine(commandLine);

    if (base == "net")
        return netUse(words);
    if (base == "netsh")
        return netsh(rest);
    if (base == "notepad")
        return notepad(rest);
    if (base == "explorer")
        return explorer(rest);
    if (base == "cmd") {
        QString flag, inner;
        firstWord(rest, flag, inner);
        if (flag.compare("/c", Qt::CaseInsensitive) != 0 && flag.compare("/k", Qt::CaseInsensitive) != 0)
            return unavailable(QStringLiteral("Comando não disponível neste computador: %1").arg(commandLine.trimmed()));
        // The inner command goes through the same translation: cmd /c net use lpt1 /delete gives
        // the result of net use.
        Translation t = translateCommandLine(inner);
        // Behind cmd, a command that cannot run here counts as nothing to run, and its message is
        // kept.
        if (t.kind == Translation::Kind::Unavailable)
            return nothing(t.message);
        return t;
    }
    // Tests the word itself, because baseName has already dropped the extension.
    if (word.endsWith(".bat", Qt::CaseInsensitive) || word.endsWith(".cmd", Qt::CaseInsensitive))
        return batchFile(word, batchArguments(rest));

    QStringList arguments;
    for (const QString &a : words.mid(1))
        arguments << hostArgument(a);
    return anyProgram(word, arguments);
}

// Takes arguments that are already separate, so they are never split. The special handling of net,
// netsh, notepad, explorer and cmd does not apply here.
Translation translateProgram(const QString &program, const QStringList &arguments)
{
    if (program.trimmed().isEmpty())
        return unavailable(QStringLiteral("Linha de comando vazia."));
    // The arguments go in unconverted, since batchFile converts them itself.
    if (program.endsWith(".bat", Qt::CaseInsensitive) || program.endsWith(".cmd", Qt::CaseInsensitive))
        return batchFile(program, arguments);
    QStringList mapped;
    for (const QString &a : arguments)
        mapped << hostArgument(a);
    return anyProgram(program, mapped);
}

} // namespace platform::os
