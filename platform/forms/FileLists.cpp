/*
 * Works out which mounted volumes a user can write to and shows them, and the folders below a
 * path, in two list controls. The mount table is parsed into records, which are then filtered by
 * type, access and whether the medium is removable. The drive list fills itself from that result
 * and maps a path to its drive by the longest mount point above it. The mount sources are shared
 * by the whole process and read on every call, so a change to them shows at the next fill or
 * refresh.
 */
#include "platform/forms/FileLists.h"

#include "platform/forms/Form.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>

#include <unistd.h>

namespace platform::forms {

namespace {

QString g_mountTable;
QString g_blockDevices;

// File systems that hold no user files: the kernel's own views, memory-backed
// folders that vanish at shutdown, and automounter placeholders.
const QStringList kPseudo{
    "proc",      "sysfs",    "devtmpfs",    "devpts",   "tmpfs",       "ramfs",      "cgroup",
    "cgroup2",   "securityfs", "pstore",    "bpf",      "debugfs",     "tracefs",    "configfs",
    "fusectl",   "mqueue",   "hugetlbfs",   "autofs",   "binfmt_misc", "efivarfs",   "nsfs",
    "rpc_pipefs", "selinuxfs", "squashfs",  "fuse.gvfsd-fuse", "fuse.portal",
};

struct Mount {
    QString point;
    QString device;   // major:minor
    QString type;
    bool readOnly = false;
};

// The mount table writes blanks, tabs, new lines and backslashes in a mount
// point as octal escapes.
QString unescape(const QString &field)
{
    QByteArray out;
    const QByteArray in = field.toUtf8();
    for (qsizetype i = 0; i < in.size(); ++i) {
        // Needs three digits after the backslash: "\040" is octal 40, byte 32, a blank. Anything
        // else is copied as it stands. Working on bytes and decoding at the end keeps multi-byte
        // letters whole.
        if (in[i] == '\\' && i + 3 < in.size()) {
            bool ok = false;
            const int code = in.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(in[i]);
    }
    return QString::fromUtf8(out);
}

QList<Mount> readMounts()
{
    QFile table(g_mountTable.isEmpty() ? QStringLiteral("/proc/self/mountinfo") : g_mountTable);
    QList<Mount> mounts;
    if (!table.open(QIODevice::ReadOnly))
        return mounts;
    for (const QByteArray &raw : table.readAll().split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split(' ', Qt::SkipEmptyParts);
        // A varying number of optional fields stands before the lone dash, so the fields after it
        // are counted from there. In "40 25 8:17 / /media/a rw shared:5 - ext4 /dev/sdb1 ro" the
        // dash is field 7, the type field 8 and the file system's own options field 10.
        const qsizetype dash = f.indexOf(QStringLiteral("-"), 6);
        if (f.size() < 6 || dash < 0 || dash + 1 >= f.size())
            continue;
        Mount m;
        m.point = unescape(f.at(4));
        m.device = f.at(2);
        m.type = f.at(dash + 1);
        const QString super = dash + 3 < f.size() ? f.at(dash + 3) : QString();
        // Either list can make the volume read-only: the example above has "rw" for the mount but
        // "ro" for the file system, and counts as read-only.
        m.readOnly = f.at(5).split(',').contains("ro") || super.split(',').contains("ro");
        // A later mount on the same point hides the earlier one.
        mounts.removeIf([&](const Mount &o) { return o.point == m.point; });
        mounts.append(m);
    }
    return mounts;
}

bool flagSet(const QString &file)
{
    QFile f(file);
    // A file that is missing or can't be opened counts as not set. The trim drops the line end
    // after the digit.
    return f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "1";
}

bool removable(const Mount &m)
{
    const QString base = g_blockDevices.isEmpty() ? QStringLiteral("/sys/dev/block") : g_blockDevices;
    // Links are resolved first, because both the step up to the parent folder and the search for
    // "/usb" need the device's real path.
    const QString device = QFileInfo(base + '/' + m.device).canonicalFilePath();
    if (device.isEmpty())
        return false;
    // A partition's flag is on its disk, the folder above it.
    return flagSet(device + "/removable") || flagSet(device + "/../removable") || device.contains("/usb");
}

bool under(const QString &path, const QString &point)
{
    // The added slash keeps "/media/a" from claiming "/media/ab". The root needs its own test,
    // since "//" would match no ordinary path.
    return path == point || point == "/" || path.startsWith(point + '/');
}

// The mount point holding the path: the longest one above it.
QString holder(const QStringList &points, const QString &path)
{
    QString best;
    for (const QString &p : points)
        if (under(path, p) && p.size() > best.size())
            best = p;
    return best;
}

} // namespace

void setVolumeSources(const QString &mountTable, const QString &blockDevices)
{
    g_mountTable = mountTable;
    g_blockDevices = blockDevices;
}

QStringList writableVolumes()
{
    const QList<Mount> mounts = readMounts();
    QStringList points;
    for (const Mount &m : mounts)
        points.append(m.point);
    // Found among all mounts, before any filtering, so the current folder's volume is listed even
    // when it is read-only or a pseudo file system.
    const QString current = holder(points, QDir::currentPath());
    QStringList first, rest;
    for (const Mount &m : mounts) {
        const bool usable = !kPseudo.contains(m.type) && !m.readOnly && QFileInfo(m.point).isDir() &&
                            ::access(QFile::encodeName(m.point).constData(), W_OK) == 0;
        if (usable && removable(m))
            first.append(m.point);
        else if (usable || m.point == current)
            rest.append(m.point);
    }
    return first + rest;
}

DriveListBox::DriveListBox(Form *form, const QString &name) : QComboBox(form), Control(this, form, name)
{
    // Filled before the signal is connected, so building the control raises no Change.
    fill();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { raiseChange(); });
}

void DriveListBox::fill()
{
    clear();
    for (const QString &point : writableVolumes())
        addItem(QDir::toNativeSeparators(point));
    setCurrentIndex(driveOf(QDir::currentPath()));
}

int DriveListBox::driveOf(const QString &path) const
{
    const QString wanted = QDir::cleanPath(QDir::fromNativeSeparators(path));
    QStringList points;
    for (int i = 0; i < count(); ++i)
        points.append(QDir::fromNativeSeparators(itemText(i)));
    // Only listed drives compete: with "/" and "/media/a" in the list, "/media/a/x" gives 1 and
    // "/media/b" falls back to 0.
    return wanted.isEmpty() ? -1 : int(points.indexOf(holder(points, wanted)));
}

void DriveListBox::setDrive(const QString &drive)
{
    const int found = driveOf(drive);
    if (found < 0)
        throw vb::Error(68, QStringLiteral("Dispositivo não disponível"));
    setCurrentIndex(found);
}

void DriveListBox::Refresh()
{
    const QString before = Drive();
    {
        // Clearing and refilling moves the current index several times; unblocked, each move would
        // raise a Change.
        const QSignalBlocker quiet(this);
        fill();
        const int kept = findText(before);
        if (kept >= 0)
            setCurrentIndex(kept);
    }
    // Compared by text, not by index: a drive that only moved to another row raises nothing.
    if (Drive() != before)
        raiseChange();
    repaint();
}

DirListBox::DirListBox(Form *form, const QString &name)
    : QListView(form), Control(this, form, name), m_model(new QFileSystemModel(this))
{
    // The ".." entry stays visible, so the user can go up by activating it.
    m_model->setFilter(QDir::AllDirs | QDir::NoDot | QDir::Drives);
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_path = QDir::currentPath();
    setRootIndex(m_model->setRootPath(m_path));
    connect(this, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { callHandler([this, index] { setPath(m_model->filePath(index)); }); });
}

void DirListBox::setPath(const QString &path)
{
    const QFileInfo info(QDir::fromNativeSeparators(path));
    if (!info.isDir())
        throw vb::Error(76, QStringLiteral("Caminho não encontrado"));
    // Cleaning turns "/a/b/.." into "/a", so going up stores a plain path and the same folder
    // written differently raises no Change.
    const QString clean = QDir::cleanPath(info.absoluteFilePath());
    if (clean == m_path)
        return;
    m_path = clean;
    setRootIndex(m_model->setRootPath(m_path));
    raiseChange();
}

QStringList DirListBox::folders() const
{
    // Read from the disk on each call, not from the model, which loads its folders in the
    // background. The ".." row of the view is not counted here.
    QStringList names = QDir(m_path).entryList(QDir::AllDirs | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

int DirListBox::ListCount() const
{
    return int(folders().size());
}

QString DirListBox::List(int index) const
{
    const QStringList names = folders();
    // The folders may have changed since ListCount was called, so an index that was valid then can
    // be out of range now.
    if (index < 0 || index >= names.size())
        return QString();
    return QDir(m_path).filePath(names.at(index));
}

} // namespace platform::forms
