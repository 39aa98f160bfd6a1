#pragma once
// Whether a statement that ran into a row another transaction changed and
// committed while the statement waited may run again on the row as now
// committed. Read committed, the engine undoes such a statement and reports an
// update conflict; running it again is what later engines do by themselves,
// and it is sound only when what the statement writes does not rest on the
// row's old values:
//   - a select, insert or delete: it reads (or removes) the rows as they are
//     when it runs again;
//   - an update whose new values are given (literals, parameters, context
//     variables, uncorrelated sub-selects of other rows), or a column set to
//     itself (the row taken, nothing changed);
//   - an update or insert: its values are given.
// Not an update whose new value reads the row (`Set Pago = Pago + 10`,
// `Coalesce(Pago, 0) + 10`, `Set Custo = Preco * 2`, a sub-select correlated
// with the row): run again, it would add to what the other transaction
// committed, which the caller never saw. Nor a merge, a procedure or a block,
// whose writes the statement does not show. Those report the conflict to the
// caller, who reads the row again or gives up.
#include <QString>

namespace platform::data {

bool mayRunAgainOnCommittedRow(const QString &sql);

} // namespace platform::data
