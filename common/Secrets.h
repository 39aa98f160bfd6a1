#pragma once
// Passwords that the system has built in, as settings of this installation:
// each comes from the environment, with the system's own value as default.
#include <QString>

namespace qel {

// The database password of the connection texts (QEL_DB_PASSWORD).
QString databasePassword();

// The database account of the connections to the checkout terminals and to
// their server (QEL_CHECKOUT_DB_USER); its password is databasePassword().
QString checkoutDatabaseUser();

// A connection text fit to be shown or logged: the value of its password
// (any "password=" item, in any case) replaced by asterisks.
QString maskedConnectionText(QString text);

} // namespace qel
