#pragma once
// Windows INI files as the profile calls read and write them: "[section]"
// lines, then "key=value" lines; section and key names compared without
// regard to case; Windows-1252 text with CR LF line ends.
#include <QString>

namespace platform::devices {

// The value of the key, without blanks around it; defaultValue when the file,
// the section or the key is missing.
QString readProfileString(const QString &file, const QString &section, const QString &key,
                          const QString &defaultValue = QString());

// Writes "key=value" in place of the key's line, or at the end of its
// section, or in a new section at the end of the file (created when
// missing). Every other line stays as it was. False when the file cannot be
// read or written. A file that holds a secret (secret) is made readable by
// its user only (vb::writePrivateFile).
bool writeProfileString(const QString &file, const QString &section, const QString &key, const QString &value,
                        bool secret = false);

} // namespace platform::devices
