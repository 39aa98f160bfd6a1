#include "main/comanda/FrmConsumo.h"

FrmConsumo::FrmConsumo()
    : CadastroPendente(QStringLiteral("Cadastro de Consumo"), true, QStringLiteral("Novo - Cadastro de Consumo"),
                       QStringLiteral("Edita Cadastro de Consumo"),
                       QStringLiteral("Select * from  Consumo Where  idConsumo = "))
{
}
