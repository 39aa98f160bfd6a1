#pragma once
// The one writer of a file at a path a user typed or chose (the scale's
// product file, a report exported to PDF ...). Such a path never replaces the
// programs' own files: the database, qel.ini, qel.secrets, a program or a
// library, the map of this computer; and a file that is there and that no
// program of the system wrote is replaced only after a question.
#include <QByteArray>
#include <QString>

namespace platform::forms {

// Why the file at the local path cannot be written, in the user's words
// ("é o banco de dados"); empty when it may be.
QString protectedFileReason(const QString &localPath);

// Whether the file at the local path holds what a program of the system
// wrote there last (it is then replaced without a question).
bool writtenBySystem(const QString &localPath);

// Who may read a file written at a typed path: what can hold a secret (a
// query's rows of any table, the users' password hashes among them) is
// readable by the user who wrote it only (0600), from its first byte on.
enum class UserFileReaders { AsFolder, OwnerOnly };

// Writes the bytes at the local path, replacing the file whole. A protected
// path is refused in a box naming it as shown (the path as typed) and why; a
// file the system did not write is replaced after "Yes" to the question.
// True when written; false when refused or not confirmed (the user was
// told or asked). A file that cannot be written throws error 75.
bool writeUserFile(const QString &localPath, const QByteArray &bytes, const QString &shown = QString(),
                   UserFileReaders readers = UserFileReaders::AsFolder);

} // namespace platform::forms
