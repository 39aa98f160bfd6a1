#pragma once
// This computer's own services.
#include "platform/os/Services.h"

namespace platform::os {

class RealProcessStarter : public ProcessStarter {
public:
    RunResult runAndWait(const QString &commandLine) override;
    RunResult startDetached(const QString &commandLine, WindowStyle style = WindowStyle::Normal) override;
};

// Port rules are left to this computer's administrator: the rule is logged.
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
