#include "main/fiscal/BemaFiscal.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "main/fiscal/ImpressoraFiscal.h"
#include "platform/devices/PortWriter.h"

#include <QByteArray>

namespace devices = platform::devices;

qint16 BemaFiscal::CortaPapel()
{
    // The printer libraries' models (Bema2000, Bema4000, ElginTP3000,
    // epson1, daruma1, ElginFis, sweda1) come with the fiscal printers' work.
    if (gModeloCortaPapel != QLatin1String("Generic"))
        return 0;
    const QByteArray linha = ImpressoraFiscal::BytesDosCodigos(gCortaCodigo1, gCortaCodigo2, gCortaCodigo3);
    devices::PortFile porta(gPortaImpressora + ":");
    porta.write(linha + "\r\n");
    porta.close();
    return 0;
}
