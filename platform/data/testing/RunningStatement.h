#pragma once
// What the tests of two connections on one database look at while one of
// them waits for a row the other holds.
#include <QString>

namespace platform::data {
class Connection;
}

namespace platform::data::testing {

// Waits until `statements` statements of other attachments whose text
// contains `fragment` are running on cn's database and wait for a row another
// transaction holds. A statement only started may not have reached the row
// yet: a holder that commits then lets it read the committed row, and the wait
// being tested never happens. The engine's monitoring tables show another
// attachment's figures as they stood at the first look during its current
// call, so a statement looked at before it read its row shows no reads for as
// long as it waits: such a statement counts once the lock table has as many
// requests waiting for a transaction (the engine's fb_lock_print, with the
// lock folder of the engine that runs the database: the server's, or
// FIREBIRD_LOCK's when empty). False when they are not after timeoutMs.
bool waitForRunningStatement(platform::data::Connection &cn, const QString &fragment, int timeoutMs = 60000,
                             int statements = 1, const QString &lockFolder = QString());

} // namespace platform::data::testing
