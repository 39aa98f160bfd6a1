#pragma once
// The database secrets of this installation. Each comes from its setting (the
// environment) when given, otherwise from the file qel.secrets of the program
// folder, which a new private server writes with passwords of its own,
// readable by the programs' user only. Nothing secret is built in.
#include <QString>

namespace qel {

// The database password of the connection texts (QEL_DB_PASSWORD); empty when
// neither the setting nor the file gives one.
QString databasePassword();

// The database account of the connections to the checkout terminals and to
// their server (QEL_CHECKOUT_DB_USER).
QString checkoutDatabaseUser();
// Its password (QEL_CHECKOUT_DB_PASSWORD); databasePassword() when neither the
// setting nor the file gives one of its own.
QString checkoutDatabasePassword();

// The password of the protected NFC-e certificate files of the configuration
// tool (QEL_NFCE_CERT_PASSWORD); empty when neither gives one.
QString nfceCertificatePassword();

// The file of the program folder that holds the secrets, one KEY=value a line.
QString secretsFile();
// The value of a key in such a file; empty when the file or the key is
// missing. The file is UTF-8 text (a byte-order mark first is skipped), its
// lines end with LF, CR LF or CR alone; the value runs from the first "=" to
// the line's end, less the blanks and tabs at its end; a value between double
// quotes is what stands between them, blanks and tabs included, "" being one
// quote. scripts/server.sh writes it so (a value with a blank or tab at an
// end, or beginning with a quote, between quotes); QELBackp.sh reads it so.
QString secretInFile(const QString &path, const QString &key);

// For a connection the engine refused for its user name and password (its
// description of the failure), what keeps the database password from being
// read, as a message naming qel.secrets and saying what to do: the file
// missing, a folder, a link to nothing, unreadable, or without a line
// QEL_DB_PASSWORD= (one written with a blank before the "=" named by its
// line). Empty for any other failure, when the setting gives the password, or
// when the file gives one.
QString secretsProblem(const QString &failure);

// qel.secrets that every account of the computer may read, as a message
// naming it and saying what to do; empty when it is not so.
QString secretsExposure();
// Tells secretsExposure() in a box, when there is something to tell: each
// program's start.
void warnOfExposedSecrets();

} // namespace qel
