/*
 * Gives the programs a plain text clipboard and a small per-user settings store. Each settings
 * call opens the application's INI file afresh, so no QSettings object is kept between calls.
 */
#include "platform/os/Desktop.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSettings>

namespace platform::os {

namespace {

// The store the forms runtime used on Windows, one file per application.
QSettings store(const QString &appName)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VB and VBA Program Settings"),
                     appName);
}

} // namespace

void setClipboardText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

void SaveSetting(const QString &appName, const QString &section, const QString &key, const QString &setting)
{
    QSettings settings = store(appName);
    // The slash makes the section an INI group.
    settings.setValue(section + '/' + key, setting);
    // Writes the value out at once and picks up changes made by other processes.
    settings.sync();
}

QString GetSetting(const QString &appName, const QString &section, const QString &key, const QString &defaultValue)
{
    return store(appName).value(section + '/' + key, defaultValue).toString();
}

} // namespace platform::os
