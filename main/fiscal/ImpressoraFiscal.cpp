#include "main/fiscal/ImpressoraFiscal.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "platform/devices/Devices.h"
#include "platform/devices/PortWriter.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Error.h"

namespace devices = platform::devices;

#include <QByteArray>
#include <QStringList>

namespace ImpressoraFiscal {

namespace {

struct ModoGaveta {
    const char *modo;
    QByteArray bytes; // empty: not written to the port
    const char *erro;
};

} // namespace

void AbrirGavetaCaixa()
{
    static const ModoGaveta modos[] = {
        {"MAB", QByteArray("\x1b\x76\x8c", 3), "Erro ao Abrir a Gaveta - Ligação Direta Serial - PC"},
        {"BE2", QByteArray("\x1b\x76", 2), "Erro ao Abrir a Gaveta - Ligação Direta Serial - Bematech"},
        {"MAE", QByteArray("\x1b\x70\x00", 3), "Erro ao Abrir a Gaveta - Cabo Original RS11 - Elgin "},
        {"MAD", QByteArray("\x1b\x70\x8c", 3), "Erro ao Abrir a Gaveta - Ligação Direta Serial - DARUMA"},
        {"MEC", QByteArray("\x1b\x70\x30", 3), ""},
        {"OUT", QByteArray(), ""},
        {"DAN", QByteArray("\x1b\x70", 2),
         "Erro ao Abrir a Gaveta - Usando a DLL Daruma não fiscal DarumaFrameWork.dll "},
        {"DEB", QByteArray("\x1b\x26\x30", 3), ""},
    };
    const ModoGaveta *modo = nullptr;
    for (const ModoGaveta &m : modos)
        if (gModoAbrirGaveta == QLatin1String(m.modo))
            modo = &m;
    if (!modo) {
        // The library and fiscal wirings come with the fiscal printers' work.
        static const QStringList pendentes = {"FIS", "ORB", "TP3"};
        if (pendentes.contains(gModoAbrirGaveta))
            forms::MsgBox("Erro ao Abrir a Gaveta - a abertura da gaveta ainda não está disponível nesta versão do "
                          "sistema.",
                          forms::vbExclamation);
        return;
    }
    try {
        const QByteArray comando =
            modo->bytes.isEmpty() ? BytesDosCodigos(gTabelaCodigo1, gTabelaCodigo2, gTabelaCodigo3) : modo->bytes;
        devices::PortFile porta(gPortaImpressora + ":");
        porta.write(comando + "\r\n");
        porta.close();
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Erro ao Abrir Gavega Função AbrirGavetaCaixa ") + QString::fromUtf8(modo->erro) +
                          " Variavel ParModoAbrirGaveta = " + gModoAbrirGaveta,
                      forms::vbOKOnly);
    }
}

QByteArray BytesDosCodigos(const QString &sCodigo1, const QString &sCodigo2, const QString &sCodigo3)
{
    auto byte = [](const QString &codigo) {
        bool ok = false;
        const int valor = codigo.trimmed().toInt(&ok);
        if (!ok)
            throw vb::Error(vb::err::TypeMismatch, QStringLiteral("Tipos incompatíveis"));
        if (valor < 0 || valor > 255)
            throw vb::Error(vb::err::InvalidCall, QStringLiteral("Chamada de procedimento ou argumento inválido"));
        return char(valor);
    };
    QByteArray bytes(1, byte(sCodigo1));
    if (sCodigo2.isEmpty() && sCodigo3.isEmpty())
        return bytes;
    bytes += byte(sCodigo2);
    if (!sCodigo3.isEmpty())
        bytes += byte(sCodigo3);
    return bytes;
}

qint16 AnalisaRetornoBematech(QString &sTexto1, QString &sTexto2, QString &sTitulo, qint16 &iRetorno)
{
    auto numero = [](qint16 n) { return (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n); };
    if (iRetorno == 1 || iRetorno == -27) {
        qint16 ack = 0, st1 = 0, st2 = 0;
        devices::bemafi32().Bematech_FI_RetornoImpressora(ack, st1, st2);
        const QString status = numero(ack) + "," + numero(st1) + "," + numero(st2);
        qint16 resultado = 1;
        if (ack == 21) {
            forms::MsgBox("Status da Impressora: 21\r\nComando não executado", forms::vbInformation, sTitulo);
            resultado = -100;
        }
        if (st1 != 0 || st2 != 0) {
            struct Bit {
                int byte;
                int valor;
                const char *texto;
                qint16 resultado;
            };
            static const Bit bits[] = {
                {1, 128, "Fim de Papel", -100},
                {1, 64, nullptr, 50},
                {1, 32, "Erro no relógio", -100},
                {1, 16, "Impressora em erro", -100},
                {1, 8, "Primeiro dado do comando não foi Esc", -100},
                {1, 4, "Comando inexistente", -100},
                {1, 2, "Cupom fiscal aberto", -100},
                {1, 1, "Número de parâmetros inválido no comando", -100},
                {2, 128, "Tipo de Parâmetro de comando inválido", -100},
                {2, 64, "Memória fiscal lotada", -100},
                {2, 32, "Erro na CMOS", -100},
                {2, 16, "Alíquota não programada", -100},
                {2, 8, "Capacidade de alíquota programáveis lotada", -100},
                {2, 4, "Cancelamento não permitido", -100},
                {2, 2, "CGC/IE do proprietário não programados", -100},
                {2, 1, "Comando não executado", -100},
            };
            QString lista;
            for (const Bit &b : bits)
                if (((b.byte == 1 ? st1 : st2) & b.valor) != 0) {
                    resultado = b.resultado;
                    if (b.texto)
                        lista += QString::fromUtf8(b.texto) + "\r";
                }
            QString mensagem = "Status da Impressora: " + status + "\r\n" + lista;
            if (!sTexto1.isEmpty() && !sTexto2.isEmpty())
                mensagem += "\r\n" + sTexto1 + sTexto2;
            if (resultado != 50)
                forms::MsgBox(mensagem, forms::vbInformation, sTitulo);
            return resultado;
        }
        if (!sTexto1.isEmpty() && !sTexto2.isEmpty()) {
            forms::MsgBox(sTexto1 + sTexto2, forms::vbInformation, sTitulo);
            return resultado;
        }
        return iRetorno;
    }
    struct Codigo {
        qint16 codigo;
        const char *texto;
        int icone;
    };
    static const Codigo codigos[] = {
        {0, "Erro de comunicação com a impressora.", forms::vbCritical},
        {-1, "Erro de execução da função.", forms::vbCritical},
        {-2, "Parâmetro inválido na função.", forms::vbExclamation},
        {-3, "Alíquota não programada.", forms::vbExclamation},
        {-4,
         "O arquivo de inicialização BemaFI32.ini não foi encontrado no diretório default. \rPor favor, copie esse "
         "arquivo para o diretório de sistema do Windows.\rSe for o Windows 95 ou 98 é o diretório 'System' se for o "
         "Windows NT é o diretório 'System32'.",
         forms::vbExclamation},
        {-5, "Erro ao abrir a porta de comunicação.", forms::vbExclamation},
        {-6, "Impressora desligada ou cabo de comunicação desconectado.", forms::vbExclamation},
        {-7, "Banco não encontrado no arquivo BemaFI32.ini.", forms::vbExclamation},
        {-8, "Erro ao criar ou gravar no arquivo status.txt ou retorno.txt.", forms::vbExclamation},
        {-18, "Não foi possível abrir arquivo INTPOS.001 !", forms::vbExclamation},
        {-19, "Parâmetro diferentes !", forms::vbExclamation},
        {-20, "Transação cancelada pelo Operador !", forms::vbExclamation},
        {-21, "A Transação não foi aprovada !", forms::vbExclamation},
        {-22, "Não foi possível terminal a Impressão !", forms::vbExclamation},
        {-23, "Não foi possível terminal a Operação !", forms::vbExclamation},
        {-24, "Forma de pagamento não programada.", forms::vbExclamation},
        {-25, "Totalizador não fiscal não programado.", forms::vbExclamation},
        {-26, "Transação já realizada.", forms::vbExclamation},
        {-28, "Não há dados para serem impressos.", forms::vbExclamation},
    };
    for (const Codigo &c : codigos)
        if (c.codigo == iRetorno) {
            forms::MsgBox(QString::fromUtf8(c.texto), c.icone, sTitulo);
            break;
        }
    return iRetorno;
}

} // namespace ImpressoraFiscal
