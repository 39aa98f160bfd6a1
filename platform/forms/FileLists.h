#pragma once
// DriveListBox and DirListBox: the drives of this computer (the roots of its
// file systems) and the folders below a path. Change when Drive or Path
// changes, by the user or by code.
#include "platform/forms/Control.h"

#include <QComboBox>
#include <QListView>

class QFileSystemModel;

namespace platform::forms {

class DriveListBox : public QComboBox, public Control {
public:
    DriveListBox(Form *form, const QString &name);
    ControlKind kind() const override { return ControlKind::DriveListBox; }
    QString Drive() const { return currentText(); }
    // The drive that names the path's root; error 68 when there is none.
    void setDrive(const QString &drive);
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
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
