/*
 * Checks the serial control and the naming of ports without any hardware. The first two tests use
 * the simulated devices, which record calls and can refuse to open a port, and go back to the real
 * ones at the end. The third works on the computer map and reloads it, so that its entries do not
 * reach later tests.
 */
#include "platform/Aliases.h"
#include "platform/forms/testing/ErrorOf.h"
#include "platform/devices/MSComm.h"
#include "platform/devices/PortWriter.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

using namespace platform;

using platform::forms::errorOf;

TEST(MSComm, RefusesLineSettingsThePortCannotTake)
{
    devices::useSimulatedDevices();
    devices::MSComm port;
    struct Case {
        const char *settings;
        int error;
    };
    // The parity letter may be in either case and 1.5 stop bits are accepted. An unknown parity, 9
    // data bits, a missing field, an empty speed and 3 stop bits each give 380.
    const Case cases[] = {
        {"9600,N,8,1", 0},   {"4800,e,7,2", 0}, {"19200,O,8,1.5", 0}, {"9600,X,8,1", 380},
        {"9600,N,9,1", 380}, {"9600,N,8", 380}, {",N,8,1", 380},      {"9600,N,8,3", 380},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorOf([&] { port.setSettings(c.settings); }), c.error) << c.settings;
    // The refused settings came after this one, so a refusal leaves the last accepted value in
    // place.
    EXPECT_EQ(port.Settings(), "19200,O,8,1.5");
    EXPECT_EQ(errorOf([&] { port.setCommPort(0); }), 380);
    devices::useRealDevices();
}

TEST(MSComm, SimulatedPortsLogEveryChangeAndMayRefuseToOpen)
{
    auto &sim = devices::useSimulatedDevices();
    sim.busySerialPorts.insert(4);
    devices::MSComm port;
    port.setCommPort(2);
    port.setSettings("9600,N,8,1");
    port.setPortOpen(true);
    // The port number cannot change while the port is open.
    EXPECT_EQ(errorOf([&] { port.setCommPort(3); }), 8005);
    port.setPortOpen(false);
    port.setCommPort(4);
    EXPECT_EQ(errorOf([&] { port.setPortOpen(true); }), 8002);
    EXPECT_FALSE(port.PortOpen());
    // The refused change to port 3 is not in the log, but the failed opening of port 4 is.
    const std::vector<devices::DeviceCall> expected = {
        {"MSComm", "CommPort", {"2"}},       {"MSComm", "Settings", {"9600,N,8,1"}}, {"MSComm", "PortOpen", {"True"}},
        {"MSComm", "PortOpen", {"False"}},   {"MSComm", "CommPort", {"4"}},          {"MSComm", "PortOpen", {"True"}},
    };
    EXPECT_EQ(sim.callsOf("MSComm"), expected);
    devices::useRealDevices();
}

TEST(MSComm, ComPortsAreTheMappedDevices)
{
    EXPECT_EQ(devices::MSComm::devicePath(1), "/dev/ttyS0");
    EXPECT_EQ(devices::MSComm::devicePath(3), "/dev/ttyS2");
    // A serial target of the map: the device for the control, the line
    // settings for the port writer.
    vb::ComputerMap::set("devices", "COM2", "serial:/dev/ttyUSB0,4800,E,7,2");
    // With no line settings after the device, 9600,N,8,1 applies, and the space after "serial:" is
    // dropped.
    vb::ComputerMap::set("devices", "COM5", "serial: /dev/ttyUSB1");
    EXPECT_EQ(devices::MSComm::devicePath(2), "/dev/ttyUSB0");
    const devices::PortTarget alvo = devices::portTarget("COM2:");
    EXPECT_EQ(alvo.kind, devices::PortTarget::Kind::Serial);
    EXPECT_EQ(alvo.path, "/dev/ttyUSB0");
    EXPECT_EQ(alvo.settings, "4800,E,7,2");
    EXPECT_EQ(devices::portTarget("com5").settings, "9600,N,8,1");
    EXPECT_EQ(devices::PortFile::devicePath("COM5:"), "/dev/ttyUSB1");
    vb::ComputerMap::reload();
}
