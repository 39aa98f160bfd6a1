#include "main/comanda/FrmTipoPreparo.h"

FrmTipoPreparo::FrmTipoPreparo()
    : CadastroPendente(QStringLiteral("Cadastro Tipo de Preparo"), true, QString(), QString(),
                       QStringLiteral("Select * from  TipoPreparo Where idTipo = "))
{
}
