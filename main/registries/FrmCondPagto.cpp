#include "main/registries/FrmCondPagto.h"

FrmCondPagto::FrmCondPagto()
    : CadastroPendente(QStringLiteral("Condição de Pagamento"), true, QString(), QString(),
                       QStringLiteral("Select * from  CondPagto Where idCondPagto = "))
{
}
