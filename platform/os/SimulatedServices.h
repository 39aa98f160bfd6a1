#pragma once
// The simulated services of tests: every call is logged as passed, nothing
// runs, the clock stands still until the sleeper advances it.
#include "platform/os/CommandLine.h"
#include "platform/os/Services.h"

#include <deque>
#include <functional>
#include <vector>

namespace platform::os {

// One call of a simulated service.
struct Call {
    QString interface;   // "ProcessStarter", "Firewall", "Sleeper" ...
    QString function;    // "runAndWait", "addPortRule", "sleep" ...
    QStringList arguments;
    bool operator==(const Call &) const = default;
};

// A command line handed to the simulated starter.
struct StartedCommand {
    QString commandLine;      // exactly as the system built it (a program and its arguments: joined by blanks)
    QStringList arguments;    // the arguments handed whole, when the system gave a program and its arguments
    Translation translation;  // what this computer would have run
    bool waited = false;      // runAndWait rather than startDetached
    WindowStyle style = WindowStyle::Normal;
};

class SimulatedServices : public ProcessStarter, public Firewall, public Identity, public Clock, public Sleeper {
public:
    SimulatedServices();

    // ---- script ----
    // Exit codes of the next programs run (0 when the queue is empty).
    std::deque<int> exitCodes;
    // Runs when a command would start, before runAndWait returns: a test
    // makes the program's effects here (the file a batch file writes ...).
    std::function<void(const StartedCommand &)> onStart;
    QString user = "caixa";
    QString workstation = "CAIXA01";
    QDateTime current;   // the clock's time: fixed until the sleeper moves it

    // ---- what happened ----
    std::vector<Call> calls;
    std::vector<StartedCommand> commands;
    std::vector<PortRule> rules;
    qint64 sleptMilliseconds = 0;

    // ---- the services ----
    RunResult runAndWait(const QString &commandLine) override;
    RunResult runAndWait(const QString &program, const QStringList &arguments) override;
    RunResult startDetached(const QString &commandLine, WindowStyle style = WindowStyle::Normal) override;
    RunResult addPortRule(const PortRule &rule) override;
    QString userName() override;
    QString workstationName() override;
    QDateTime now() override;
    void sleep(qint64 milliseconds) override;

private:
    RunResult start(const QString &commandLine, bool wait, WindowStyle style);
    RunResult start(StartedCommand command);
};

} // namespace platform::os
