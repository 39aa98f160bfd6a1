#include "main/finance/FrmCadContasMov.h"

FrmCadContasMov::FrmCadContasMov()
    : CadastroPendente(QStringLiteral("Conta Corrente de Movimento"), true, QString(), QString(),
                       QStringLiteral("Select * from  ContaMovimento Where idContaMov = "))
{
}
