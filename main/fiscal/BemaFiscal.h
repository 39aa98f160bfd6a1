#pragma once
// The fiscal command class of the receipt printers: the paper cut.

#include <QtGlobal>

class BemaFiscal {
public:
    // Cuts the paper in the cut model of qel.ini (gModeloCortaPapel); does
    // nothing without one. Failures reach the caller.
    qint16 CortaPapel();
};
