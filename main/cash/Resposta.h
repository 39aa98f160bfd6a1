#pragma once
// The answer of the last confirmation box a screen keeps for later (6 for Yes).
#include <QtGlobal>

extern qint16 gResposta;
