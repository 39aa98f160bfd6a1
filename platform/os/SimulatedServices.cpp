/*
 * Stands in for all five services with one object that records what it was asked and answers from
 * a script. Both forms of runAndWait and startDetached log a Call, then meet in
 * start(StartedCommand), which records the translated command and decides the result. Time is the
 * member current, which sleep() moves forward.
 */
#include "platform/os/SimulatedServices.h"

namespace platform::os {

SimulatedServices::SimulatedServices() : current(QDate(2024, 5, 10), QTime(10, 0)) {}

RunResult SimulatedServices::start(const QString &commandLine, bool wait, WindowStyle style)
{
    calls.push_back({"ProcessStarter", wait ? "runAndWait" : "startDetached", {commandLine}});
    return start(StartedCommand{commandLine, {}, translateCommandLine(commandLine), wait, style});
}

RunResult SimulatedServices::runAndWait(const QString &program, const QStringList &arguments)
{
    calls.push_back({"ProcessStarter", "runAndWait", QStringList{program} + arguments});
    return start(StartedCommand{QStringList(QStringList{program} + arguments).join(' '), arguments,
                                translateProgram(program, arguments), true, WindowStyle::Normal});
}

RunResult SimulatedServices::start(StartedCommand command)
{
    const bool wait = command.waited;
    // Recorded before the kind is looked at, so commands also holds those that are unavailable or
    // need nothing run.
    commands.push_back(command);
    switch (command.translation.kind) {
    case Translation::Kind::Unavailable: return {false, -1, command.translation.message};
    case Translation::Kind::Nothing: return {true, 0, command.translation.message};
    // A firewall command line therefore leaves two entries in calls: the starter's own and then
    // addPortRule's.
    case Translation::Kind::FirewallRule: return addPortRule(command.translation.rule);
    case Translation::Kind::Program: break;
    }
    if (onStart)
        onStart(command);
    int code = 0;
    // Only Program commands use up an exit code. startDetached takes one too, although it reports
    // 0.
    if (!exitCodes.empty()) {
        code = exitCodes.front();
        exitCodes.pop_front();
    }
    return {true, wait ? code : 0, QString()};
}

RunResult SimulatedServices::runAndWait(const QString &commandLine) { return start(commandLine, true, WindowStyle::Normal); }

RunResult SimulatedServices::startDetached(const QString &commandLine, WindowStyle style)
{
    return start(commandLine, false, style);
}

RunResult SimulatedServices::addPortRule(const PortRule &rule)
{
    calls.push_back({"Firewall", "addPortRule", {rule.name, rule.protocol, QString::number(rule.port)}});
    rules.push_back(rule);
    return {true, 0, QString()};
}

QString SimulatedServices::userName()
{
    calls.push_back({"Identity", "userName", {}});
    return fitUserName(user);
}

QString SimulatedServices::workstationName()
{
    calls.push_back({"Identity", "workstationName", {}});
    return workstation;
}

// Reading the clock leaves no entry in calls.
QDateTime SimulatedServices::now() { return current; }

void SimulatedServices::sleep(qint64 milliseconds)
{
    calls.push_back({"Sleeper", "sleep", {QString::number(milliseconds)}});
    // Zero and negative waits are logged but move neither the clock nor the total.
    if (milliseconds <= 0)
        return;
    sleptMilliseconds += milliseconds;
    current = current.addMSecs(milliseconds);
}

} // namespace platform::os
