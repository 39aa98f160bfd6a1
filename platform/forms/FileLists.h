#pragma once
// DriveListBox and DirListBox: the drives of this computer and the folders
// below a path. Change when Drive or Path changes, by the user or by code.
//
// A drive here is a mounted volume the user can write to (a backup copy goes
// to it): removable media first, then the other volumes in mount order, and
// always the volume of the process's current folder, where the list starts.
// Pseudo file systems, read-only mounts and volumes whose root the user cannot
// write to are left out.
#include "platform/forms/Control.h"

#include <QComboBox>
#include <QListView>

class QFileSystemModel;

namespace platform::forms {

// The mount points the drive list offers, read from a mount table in the
// layout of /proc/self/mountinfo; a volume is removable when its block device
// (found under the kernel's block-device folder by its major:minor numbers)
// or that device's disk says so, or when it hangs off a USB bus.
QStringList writableVolumes();
// Where writableVolumes reads: the mount table and the block-device folder
// (/proc/self/mountinfo and /sys/dev/block when empty). Tests point them at
// files of their own.
void setVolumeSources(const QString &mountTable, const QString &blockDevices);

class DriveListBox : public QComboBox, public Control {
public:
    DriveListBox(Form *form, const QString &name);
    ControlKind kind() const override { return ControlKind::DriveListBox; }
    QString Drive() const { return currentText(); }
    // The drive that holds the path (the longest mount point above it); error
    // 68 when there is none.
    void setDrive(const QString &drive);
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    // Reads the drives again (media added or removed). The chosen drive stays
    // when it is still there; otherwise the current folder's drive is chosen,
    // with a Change.
    void Refresh();

private:
    int driveOf(const QString &path) const;
    void fill();
};

class DirListBox : public QListView, public Control {
public:
    DirListBox(Form *form, const QString &name);
    ControlKind kind() const override { return ControlKind::DirListBox; }
    QString Path() const { return m_path; }
    // An existing folder (relative to the current one); error 76 otherwise.
    void setPath(const QString &path);
    // The folders in Path, by name, without regard to case.
    int ListCount() const;
    QString List(int index) const;

private:
    QStringList folders() const;
    QFileSystemModel *m_model;
    QString m_path;
};

} // namespace platform::forms
