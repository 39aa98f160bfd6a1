#include "main/cash/FrmCadMovCaixa.h"

FrmCadMovCaixa::FrmCadMovCaixa()
    : CadastroPendente(QStringLiteral("Movimento no Caixa"), true, QString(), QString(),
                       QStringLiteral("Select * from  MovimentoCaixa Where  idMovimento = "))
{
}

void FrmCadMovCaixa::Form_Unload(int &)
{
    UsuarioGerente.clear();
}
