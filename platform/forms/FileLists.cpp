#include "platform/forms/FileLists.h"

#include "platform/forms/Form.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFileSystemModel>

namespace platform::forms {

DriveListBox::DriveListBox(Form *form, const QString &name) : QComboBox(form), Control(this, form, name)
{
    for (const QFileInfo &drive : QDir::drives())
        addItem(QDir::toNativeSeparators(drive.absoluteFilePath()));
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { raiseChange(); });
}

void DriveListBox::setDrive(const QString &drive)
{
    const QString wanted = QDir::toNativeSeparators(drive);
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i) {
        const QString item = itemText(i);
        if (!wanted.isEmpty() &&
            (wanted.startsWith(item, Qt::CaseInsensitive) || item.startsWith(wanted, Qt::CaseInsensitive)))
            found = i;
    }
    if (found < 0)
        throw vb::Error(68, QStringLiteral("Dispositivo não disponível"));
    setCurrentIndex(found);
}

DirListBox::DirListBox(Form *form, const QString &name)
    : QListView(form), Control(this, form, name), m_model(new QFileSystemModel(this))
{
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
    const QString clean = QDir::cleanPath(info.absoluteFilePath());
    if (clean == m_path)
        return;
    m_path = clean;
    setRootIndex(m_model->setRootPath(m_path));
    raiseChange();
}

QStringList DirListBox::folders() const
{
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
    if (index < 0 || index >= names.size())
        return QString();
    return QDir(m_path).filePath(names.at(index));
}

} // namespace platform::forms
