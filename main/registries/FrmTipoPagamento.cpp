#include "main/registries/FrmTipoPagamento.h"

FrmTipoPagamento::FrmTipoPagamento()
    : CadastroPendente(QStringLiteral("Tipo de Pagamento"), true, QString(), QString(),
                       QStringLiteral("Select * from  TipoPagamento Where TipoPagamento = "))
{
}
