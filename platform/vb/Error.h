#pragma once
// The run-time error object: every failure of the layers below the system's
// code travels as a vb::Error carrying the number and description that the
// system's error handlers read.
#include <QString>
#include <stdexcept>
#include <vector>

namespace platform::vb {

// One entry of a database engine's error collection.
struct ErrorEntry {
    qint32 Number = 0;
    QString Description;
};

class Error : public std::runtime_error {
public:
    Error(qint32 number, const QString &description, const QString &source = QString());

    qint32 Number;
    QString Description;
    QString Source;
    // The engine's error collection when the error came from a database
    // engine that lists the server's errors under its own (error 3146).
    std::vector<ErrorEntry> Entries;
};

// Common run-time errors, numbered as the system expects them.
namespace err {
constexpr qint32 InvalidCall = 5;     // e.g. focus on a disabled control
constexpr qint32 Overflow = 6;
constexpr qint32 TypeMismatch = 13;
constexpr qint32 FileNotFound = 53;
constexpr qint32 GenericDatabase = -2147467259;   // 0x80004005
// The database connection was lost: the connection has tried to attach again
// and has told the user what became of the operation (ADO's 3709).
constexpr qint32 ConnectionLost = 3709;
}

// Builds the number/description pair of any exception the system catches.
qint32 errorNumber(const std::exception &e);
QString errorDescription(const std::exception &e);

} // namespace platform::vb
