/*
 * Builds a mount table and a device tree in a test's folder and points the drive list at them
 * through setVolumeSources. Construction starts with an empty table, each write rebuilds both
 * parts before setting the sources, and destruction sets them to empty strings.
 */
#pragma once
// A mount table and block-device folder of a test's own for the drive list:
// each volume a line of the table, each disk a folder with its removable flag,
// on a PCI or a USB bus.
#include "platform/forms/FileLists.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

namespace platform::forms::testing {

struct FakeVolume {
    enum Disk { Fixed, Removable, OnUsb, NoDevice };
    QString point;
    QString type = QStringLiteral("ext4");
    QString options = QStringLiteral("rw,relatime");
    Disk disk = Fixed;
    QString superOptions = QStringLiteral("rw");
};

class FakeVolumes {
public:
    explicit FakeVolumes(const QString &folder) : m_folder(folder) { write({}); }
    ~FakeVolumes() { setVolumeSources(QString(), QString()); }
    // A copy's destructor would reset the sources while the first object was still in use.
    FakeVolumes(const FakeVolumes &) = delete;
    FakeVolumes &operator=(const FakeVolumes &) = delete;

    // Replaces the mount table with these volumes, in this order.
    void write(const QList<FakeVolume> &volumes)
    {
        // Disks and links of the previous list would otherwise remain beside the new ones.
        QDir(m_folder + "/sys").removeRecursively();
        QDir().mkpath(m_folder + "/sys/dev/block");
        QByteArray table;
        int id = 20;
        for (const FakeVolume &v : volumes) {
            // Counts from 0, as id grows only when the line is added. The second volume has n = 1:
            // sdb, device 8:17 and source /dev/sdb1, or device 0:41 with its type as source when
            // it has no device.
            const int n = id - 20;
            QString device = QStringLiteral("0:%1").arg(40 + n);
            QString source = v.type;
            if (v.disk != FakeVolume::NoDevice) {
                const QString disk = QStringLiteral("sd") + QChar('a' + n);
                const QString bus = v.disk == FakeVolume::OnUsb ? QStringLiteral("pci0000:00/usb1/1-1") : QStringLiteral("pci0000:00/ata1");
                const QString diskFolder = m_folder + "/sys/devices/" + bus + "/block/" + disk;
                // The partition's folder lies inside the disk's, and the removable flag beside it,
                // one level above where the device link leads.
                QDir().mkpath(diskFolder + "/" + disk + "1");
                QFile flag(diskFolder + "/removable");
                flag.open(QIODevice::WriteOnly);
                flag.write(v.disk == FakeVolume::Removable ? "1\n" : "0\n");
                device = QStringLiteral("8:%1").arg(16 * n + 1);
                QFile::link(diskFolder + "/" + disk + "1", m_folder + "/sys/dev/block/" + device);
                source = "/dev/" + disk + "1";
            }
            QString point = v.point;
            // Spaces separate the table's fields, so one inside a mount point is written as its
            // octal escape.
            point.replace(' ', QStringLiteral("\\040"));
            table += QStringLiteral("%1 1 %2 / %3 %4 - %5 %6 %7\n")
                         .arg(id++)
                         .arg(device, point, v.options, v.type, source, v.superOptions)
                         .toUtf8();
        }
        QFile f(m_folder + "/mountinfo");
        f.open(QIODevice::WriteOnly);
        f.write(table);
        // Closing flushes the table before the drive list is pointed at it.
        f.close();
        setVolumeSources(m_folder + "/mountinfo", m_folder + "/sys/dev/block");
    }

private:
    QString m_folder;
};

} // namespace platform::forms::testing
