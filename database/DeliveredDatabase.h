#pragma once
// Builds the database the programs start from: the base tables, every schema
// step replayed in run order as the updater sends it, the delivered rows, and
// every step number recorded in TREVANDIL.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace database {

struct FailedStep {
    int number = 0;
    int action = 0;          // 0-based place of the failing action in the step
    QString description;     // the engine's description
};

struct ReplayReport {
    std::vector<FailedStep> failed;
    QStringList changeList;       // the lines the steps added
    QStringList messages;         // boxes the steps showed (answered by the builder)
    QStringList routinesNotRun;   // support routines that the builder does not run
};

// Creates an empty dialect-3 database file with WIN1252 as default character set.
void createEmptyDatabase(const QString &path);

// Builds the base that the steps start from (the tables no step creates and an
// empty version table) in path, which must not exist. It is built without
// forced writes (see setForcedWrites).
void buildBaseDatabase(const QString &path);

// Whether each commit on the database file waits for the disk (the engine's
// forced writes). A database is built without them, a thousand steps each
// committing, and handed to a shop with them (dbcreate); the tests' template
// keeps them off, so that the tests' copies do not wait for the disk either.
void setForcedWrites(const QString &path, bool on);

// Builds the delivered database in path (which must not exist). progress gets
// (done, total) as steps are replayed.
ReplayReport buildDeliveredDatabase(const QString &path, const std::function<void(int, int)> &progress = {});

// The database password of the connection texts: the setting QEL_DB_PASSWORD,
// with the system's value as default.
QString databasePassword();

// The connection text the system uses for a database file (the password is
// the setting QEL_DB_PASSWORD, with the system's default).
QString connectionTextFor(const QString &path);

} // namespace database
