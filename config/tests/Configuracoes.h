#pragma once
// Configurations set on the window as a user would set them, shared by the
// tests of the file.
#include "config/frmConfiguraINI.h"

// A checkout terminal with a database location and register 1.
void baseTerminal(frmConfiguraINI &f);
// A back-office computer: Windows printer, A4 receipts, the general list,
// pictures, fonts and the customer logo at logo.
void retaguarda(frmConfiguraINI &f, const QString &logo);
// A checkout with every device: scale, reader, serial printer, drawer codes,
// TEF, custom scale label, NFC-e and the checkout flags.
void checkoutCompleto(frmConfiguraINI &f);

// A copy of the delivered database for the whole run (no owner company row),
// for the switches that read the company's tax data when ticked.
QString bancoDeTeste();
// A SAT settings file in the program folder, as the updater's template leaves it.
void criaArquivoSat();
// Ticks a switch whose handler reads the company's data from the database:
// the location points at the test database meanwhile.
void marcaComBanco(frmConfiguraINI &f, int indice);
