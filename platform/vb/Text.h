#pragma once
// Windows-1252 text with CR LF line ends: the files the shops' computers
// read and write (qel.ini, receipts, settings files).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform::vb {

QString fromCp1252(const QByteArray &bytes);
// Characters outside the code page become "?".
QByteArray toCp1252(const QString &text);
// Where in the text (in UTF-16 units) the first character stands that the
// code page cannot hold (a lone half of a surrogate pair among them); -1
// when it holds them all.
qsizetype outsideCp1252(const QString &text);

// Reads a file's lines (CR LF, LF or CR alone end a line). Throws error 53
// when the file does not exist.
QStringList readLines(const QString &path);
// Writes the lines, each ended by CR LF; append adds to the end.
void writeLines(const QString &path, const QStringList &lines, bool append = false);
// Replaces the file whole with the bytes, as a file readable and writable by
// its user only from the moment it is made (a file that holds a secret): a
// new file beside it, renamed over it. Throws error 75 when it cannot.
void writePrivateFile(const QString &path, const QByteArray &bytes);

} // namespace platform::vb
