#pragma once
// Program-wide state of OSTRELVIN.
#include <QString>

// True while the configuration window's load runs: the handlers that act on
// other controls stay quiet meanwhile.
extern bool CarregandoTela;
// The value of the "iCloud" line of qel.ini as last read; "S" means the
// database is the hosted one and line 1 stays empty.
extern QString gHosted;
