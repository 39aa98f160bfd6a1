/*
 * Holds the one registry through which callers reach the operating system services. The accessors
 * follow its pointers at the time of each call, so switching between the real and the simulated
 * set affects later calls but not references already fetched.
 */
#include "platform/os/Services.h"

#include "platform/os/RealServices.h"
#include "platform/os/SimulatedServices.h"

#include <memory>

namespace platform::os {

namespace {

// The pointers start out aimed at members of the same object, so a copied Registry would still
// point into the original.
struct Registry {
    RealProcessStarter realStarter;
    RealFirewall realFirewall;
    RealIdentity realIdentity;
    RealClock realClock;
    RealSleeper realSleeper;
    std::unique_ptr<SimulatedServices> simulated;

    ProcessStarter *starter = &realStarter;
    Firewall *wall = &realFirewall;
    Identity *who = &realIdentity;
    Clock *time = &realClock;
    Sleeper *sleeper = &realSleeper;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

ProcessStarter &processStarter() { return *registry().starter; }
Firewall &firewall() { return *registry().wall; }
Identity &identity() { return *registry().who; }
Clock &clock() { return *registry().time; }
Sleeper &sleeper() { return *registry().sleeper; }

void useRealServices()
{
    Registry &r = registry();
    r.starter = &r.realStarter;
    r.wall = &r.realFirewall;
    r.who = &r.realIdentity;
    r.time = &r.realClock;
    r.sleeper = &r.realSleeper;
    r.simulated.reset();
}

SimulatedServices &useSimulatedServices()
{
    Registry &r = registry();
    // Destroys an earlier simulated set, so references to that one must no longer be used.
    r.simulated = std::make_unique<SimulatedServices>();
    SimulatedServices *s = r.simulated.get();
    r.starter = s;
    r.wall = s;
    r.who = s;
    r.time = s;
    r.sleeper = s;
    return *s;
}

QString fitUserName(const QString &name)
{
    // GetUserName into a 25-character buffer: the terminating zero must fit.
    return name.size() >= 25 ? QString() : name;
}

} // namespace platform::os
