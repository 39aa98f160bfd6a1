#pragma once
// What the programs take from the operating system besides files and the
// database: starting other programs, the firewall, the user's and the
// computer's names, the clock and waiting. Each is an interface with a real
// implementation for this computer and a simulated one that logs every call;
// one registry chooses them, before the first form loads. Tests choose the
// simulated ones.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace platform::os {

// What became of a command line.
struct RunResult {
    bool started = false;   // the command ran (or needed nothing run here)
    int exitCode = 0;       // the program's exit code; nobody in the system reads it
    QString message;        // why it did not start; logged, never shown by the starter
};

// The window a started program opens in (Windows' show modes). Programs on
// this computer open their windows as they like; the style is recorded.
enum class WindowStyle { Normal, Minimized, Hidden };

// Starts the Windows command lines that the system builds ("notepad.exe file",
// "net use lpt1 \\pc\printer", a batch file of the program folder ...), after
// translating them for this computer (CommandLine.h). A command that cannot
// run here fails at once with a message, never hangs.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // Waits without a time limit, and without serving the event loop, until
    // the started program ends.
    virtual RunResult runAndWait(const QString &commandLine) = 0;
    // The same for a program and its arguments, each handed over whole (a
    // folder "Meus Backups" or "A,B;C" stays one argument).
    virtual RunResult runAndWait(const QString &program, const QStringList &arguments) = 0;
    // Returns as soon as the program is started.
    virtual RunResult startDetached(const QString &commandLine, WindowStyle style = WindowStyle::Normal) = 0;
};

// A port rule of the firewall ("netsh ... portopening protocol=tcp port=3050 name=QEL").
struct PortRule {
    QString name;
    QString protocol;
    int port = 0;
};

class Firewall {
public:
    virtual ~Firewall() = default;
    virtual RunResult addPortRule(const PortRule &rule) = 0;
};

class Identity {
public:
    virtual ~Identity() = default;
    // The logged-in user's name as Windows hands it to a 25-character buffer:
    // "" for a name of 25 characters or more.
    virtual QString userName() = 0;
    virtual QString workstationName() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // This computer's local date and time.
    virtual QDateTime now() = 0;
};

class Sleeper {
public:
    virtual ~Sleeper() = default;
    // Blocks the calling thread; no events are served meanwhile.
    virtual void sleep(qint64 milliseconds) = 0;
};

// The services in use.
ProcessStarter &processStarter();
Firewall &firewall();
Identity &identity();
Clock &clock();
Sleeper &sleeper();

class SimulatedServices;
// Installs this computer's own services (the default).
void useRealServices();
// Installs a fresh set of simulated services and returns it for scripting
// and inspection; it stays in use until the next call of either routine.
SimulatedServices &useSimulatedServices();

// The 25-character rule of the user name.
QString fitUserName(const QString &name);

} // namespace platform::os
