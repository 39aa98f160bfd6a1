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
