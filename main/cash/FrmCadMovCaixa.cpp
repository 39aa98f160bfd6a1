#include "main/cash/FrmCadMovCaixa.h"

FrmCadMovCaixa::FrmCadMovCaixa() : PendingScreen(QStringLiteral("Movimento no Caixa"), true) {}

void FrmCadMovCaixa::Form_Unload(int &)
{
    UsuarioGerente.clear();
}
