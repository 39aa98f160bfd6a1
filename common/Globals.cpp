#include "common/Globals.h"

#include "platform/data/Connection.h"
#include "platform/vb/Convert.h"

namespace {
platform::data::Connection &globalConnection()
{
    static platform::data::Connection connection;
    return connection;
}
} // namespace

platform::data::Connection &gConexao = globalConnection();
QString gTipoBanco = "FIRE";
QString gFormatoData = "mm/dd/yyyy";
QString gFormatoDataHora = "mm/dd/yyyy hh:mm:ss";
qint16 gCaixa = 0;
QString gUsuario;
QDateTime gDataMovimento;
QDateTime gDataAtual = platform::vb::zeroDate();
qint16 gNumeroPagina = 0;
