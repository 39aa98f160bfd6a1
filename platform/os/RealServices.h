#pragma once
// This computer's own services.
#include "platform/os/CommandLine.h"
#include "platform/os/Services.h"

namespace platform::os {

class RealProcessStarter : public ProcessStarter {
public:
    RunResult runAndWait(const QString &commandLine) override;
    RunResult runAndWait(const QString &program, const QStringList &arguments) override;
    RunResult startDetached(const QString &commandLine, WindowStyle style = WindowStyle::Normal) override;

private:
    RunResult run(const QString &shown, const Translation &t);
};

// Port rules go to the system's firewall tool (ufw or firewall-cmd); without
// one, or without the rights to change it, the rule is reported as not added.
class RealFirewall : public Firewall {
public:
    RunResult addPortRule(const PortRule &rule) override;
};

class RealIdentity : public Identity {
public:
    QString userName() override;
    QString workstationName() override;
};

class RealClock : public Clock {
public:
    QDateTime now() override;
};

class RealSleeper : public Sleeper {
public:
    void sleep(qint64 milliseconds) override;
};

} // namespace platform::os
