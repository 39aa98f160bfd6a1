#pragma once
// The engine's check of the amounts: for every table whose amount columns
// the domain table (common/Grandezas) names, one trigger before its inserts
// and updates refuses a new value outside a column's domain, raising the
// exception DOMINIO_RECUSADO with the table and the column
// ("CAIXA.VALORGARCOM"). A row stored before stays writable while the column
// keeps the value it held. The triggers are the domain table's: each update
// makes them what it says now (reconcileDomainChecks).
#include "common/Grandezas.h"

#include <QString>
#include <QStringList>
#include <map>

namespace platform::data {
class Connection;
}

namespace database {

// The name of the triggers the domains own begins so; no other object's does.
inline const QString kDomainTriggerPrefix = QStringLiteral("DOMINIO_");
// The exception they raise, its text "TABLE.COLUMN".
inline const QString &kDomainException = Grandezas::kRecusaDoMotor;

// The context variable that lets a copy of stored rows pass
// (Grandezas::kCopiaComoGuardada).
inline const QString &kCopyContext = Grandezas::kCopiaComoGuardada;

// The trigger's name of a table.
QString domainTriggerName(const QString &table);

// Each table's trigger source (from its "AS"), as the domain table makes it,
// for the tables and columns the database holds (columns: "TABLE.COLUMN" of
// the database; empty: every one the domain table names).
std::map<QString, QString> domainTriggerSources(const QStringList &columns = {});

// Makes the engine's checks what the domain table says: the exception made
// when missing, each table's trigger made or replaced when it is missing or
// differs, and each trigger of the prefix whose table the domain table no
// longer names dropped. Runs on the connection's transaction (a step's);
// returns what it changed, one line each.
QStringList reconcileDomainChecks(platform::data::Connection &cn);

} // namespace database
