#include "main/comanda/FrmcadMesa.h"

FrmcadMesa::FrmcadMesa()
    : CadastroPendente(QStringLiteral("Cadastro de Mesa"), true,
                       QStringLiteral("Novo - Cadastro de Localização da Mesa - Ponto de Venda"),
                       QStringLiteral("Edita Cadastro de Localização da Mesa - Ponto de Venda"),
                       QStringLiteral("Select * from  Mesa Where idMesa = "))
{
}
