/*
 * Defines the one 16-bit global gResposta, which starts at 0.
 */
#include "main/shell/Resposta.h"

qint16 gResposta = 0;
