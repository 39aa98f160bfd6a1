#pragma once
// The user's desktop services the programs use besides windows: the
// clipboard (plain text, replaced as a whole) and the per-user settings store
// of the forms runtime (SaveSetting / GetSetting: application, section, key).
#include <QString>

namespace platform::os {

// Clears the clipboard and puts the text on it, carriage returns as given.
void setClipboardText(const QString &text);
QString clipboardText();

// The per-user settings store. Values live in one INI file per application
// under the user's configuration folder (QSettings' user scope, which tests
// point elsewhere with QSettings::setPath).
void SaveSetting(const QString &appName, const QString &section, const QString &key, const QString &setting);
QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue = QString());

} // namespace platform::os
