#include "main/registries/FrmMotivoSaida.h"

FrmMotivoSaida::FrmMotivoSaida()
    : CadastroPendente(QStringLiteral("Motivo da Saída em Estoque"), true, QString(), QString(),
                       QStringLiteral("Select * from  MotivoSaida Where CodMotivo = "))
{
}
