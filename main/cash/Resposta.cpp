/*
 * Defines the shared answer, zero until a screen stores one.
 */
#include "main/cash/Resposta.h"

qint16 gResposta = 0;
