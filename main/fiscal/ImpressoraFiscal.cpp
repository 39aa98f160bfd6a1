#include "platform/Aliases.h"
#include "main/fiscal/ImpressoraFiscal.h"

#include "common/Globals.h"
#include "platform/forms/MsgBox.h"

#include <QStringList>

namespace ImpressoraFiscal {

void AbrirGavetaCaixa()
{
    static const QStringList modos = {"FIS", "MAB", "ORB", "BE2", "MAE", "MAD", "MEC", "DAN", "DEB", "OUT", "TP3"};
    if (!modos.contains(gModoAbrirGaveta))
        return;
    // The drawer commands come with the fiscal printers' work.
    forms::MsgBox("Erro ao Abrir a Gaveta - a abertura da gaveta ainda não está disponível nesta versão do sistema.",
                  forms::vbExclamation);
}

} // namespace ImpressoraFiscal
