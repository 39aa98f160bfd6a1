/*
 * Turns translated Windows command lines into child processes, and takes the firewall tool, user
 * name, host name, time and sleep from the operating system. A command line or a program with its
 * arguments first becomes a Translation; handledHere settles the kinds that start no program, and
 * the rest goes to QProcess. A port rule found in a command line goes through firewall(), the
 * service in use, like a direct call. Whatever cannot start comes back from notStarted with
 * started false, exit code -1 and the reason, after a warning in the log.
 */
#include "platform/os/RealServices.h"

#include "platform/os/CommandLine.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

namespace platform::os {

namespace {

Q_LOGGING_CATEGORY(lcProcess, "qel.os.process")

RunResult notStarted(const QString &commandLine, const QString &why)
{
    qCWarning(lcProcess).noquote() << "não executado:" << commandLine << "-" << why;
    return {false, -1, why};
}

// What a translation asks for that runs nothing here.
bool handledHere(const QString &commandLine, const Translation &t, RunResult &result)
{
    // The result is written only on the branches that return true. For Program it stays untouched,
    // and the caller starts t.program itself.
    switch (t.kind) {
    case Translation::Kind::Unavailable: result = notStarted(commandLine, t.message); return true;
    case Translation::Kind::Nothing:
        qCInfo(lcProcess).noquote() << commandLine << "-" << t.message;
        result = {true, 0, t.message};
        return true;
    case Translation::Kind::FirewallRule: result = firewall().addPortRule(t.rule); return true;
    case Translation::Kind::Program: break;
    }
    return false;
}

} // namespace

RunResult RealProcessStarter::runAndWait(const QString &commandLine)
{
    return run(commandLine, translateCommandLine(commandLine));
}

RunResult RealProcessStarter::runAndWait(const QString &program, const QStringList &arguments)
{
    // The joined text serves only the log. The translation gets the list, so a folder "Meus
    // Backups" is not split at its blank.
    return run(QStringList(QStringList{program} + arguments).join(' '), translateProgram(program, arguments));
}

RunResult RealProcessStarter::run(const QString &shown, const Translation &t)
{
    RunResult result;
    if (handledHere(shown, t, result))
        return result;
    QProcess process;
    process.setProgram(t.program);
    process.setArguments(t.arguments);
    // The started program shares the caller's console, environment and folder.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start();
    // With -1 the 30-second default limit of QProcess does not apply, so false means the start
    // itself failed, for example on a missing executable.
    if (!process.waitForStarted(-1))
        return notStarted(shown, process.errorString());
    process.waitForFinished(-1);
    // An exit code means something only after a normal end; a program that crashed reports -1 but
    // still counts as started.
    return {true, process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString()};
}

// The window style has no effect here. Exit code 0 says only that the launch worked, since nobody
// waits for the program's own code.
RunResult RealProcessStarter::startDetached(const QString &commandLine, WindowStyle)
{
    const Translation t = translateCommandLine(commandLine);
    RunResult result;
    if (handledHere(commandLine, t, result))
        return result;
    if (!QProcess::startDetached(t.program, t.arguments))
        return notStarted(commandLine, QStringLiteral("não foi possível iniciar %1").arg(t.program));
    return {true, 0, QString()};
}

RunResult RealFirewall::addPortRule(const PortRule &rule)
{
    // The system's own firewall tool, where one is installed; it needs the
    // administrator's rights, so a refusal is an expected outcome.
    const QString porta = QString::number(rule.port) + QLatin1Char('/') + rule.protocol.toLower();
    // ufw wins when both tools are installed. Port 3050 with protocol "TCP" becomes "3050/tcp",
    // passed as "allow 3050/tcp comment <name>" to ufw or as "--add-port=3050/tcp" to
    // firewall-cmd, which does not get the rule's name.
    QString programa = QStandardPaths::findExecutable(QStringLiteral("ufw"));
    QStringList argumentos{QStringLiteral("allow"), porta, QStringLiteral("comment"), rule.name};
    if (programa.isEmpty()) {
        programa = QStandardPaths::findExecutable(QStringLiteral("firewall-cmd"));
        argumentos = {QStringLiteral("--permanent"), QStringLiteral("--add-port=") + porta};
    }
    const QString pedido = QStringLiteral("regra de firewall %1 %2").arg(rule.name, porta);
    if (programa.isEmpty())
        return notStarted(pedido, QStringLiteral("nenhuma ferramenta de firewall instalada neste computador"));
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForStarted(-1))
        return notStarted(pedido, processo.errorString());
    // A tool waiting for a password must not hold the caller for long.
    if (!processo.waitForFinished(10000)) {
        processo.kill();
        // kill() does not wait for the end; this second wait does, so the QProcess is not
        // destroyed with its child still running.
        processo.waitForFinished(-1);
        return notStarted(pedido, QStringLiteral("a ferramenta de firewall não respondeu"));
    }
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        return notStarted(pedido, QString::fromLocal8Bit(processo.readAllStandardError()).trimmed());
    qCInfo(lcProcess).noquote() << pedido << "aplicada";
    return {true, 0, QString()};
}

QString RealIdentity::userName()
{
    // An unset variable and an empty one both read as "", so either case falls back to LOGNAME.
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    return fitUserName(name);
}

QString RealIdentity::workstationName()
{
    return QSysInfo::machineHostName();
}

QDateTime RealClock::now() { return QDateTime::currentDateTime(); }

void RealSleeper::sleep(qint64 milliseconds)
{
    // Without this test a negative value would become a huge unsigned wait in the cast.
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

} // namespace platform::os
