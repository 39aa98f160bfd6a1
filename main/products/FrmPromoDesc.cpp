#include "main/products/FrmPromoDesc.h"

FrmPromoDesc::FrmPromoDesc()
    : CadastroPendente(QStringLiteral("Cadastro Descrição de Promoção"), true, QString(), QString(),
                       QStringLiteral("Select * from  PromoDesc Where idPromoDesc = "))
{
}
