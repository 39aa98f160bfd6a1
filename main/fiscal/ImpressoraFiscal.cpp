/*
 * Opens the cash drawer by the configured mode and turns the answers of four makes of fiscal
 * printer into message boxes and simple results. The drawer routine looks its mode up in a table,
 * which gives both the route and the bytes to send. The make-specific routines ask the device
 * library for the status behind a code and translate it by tables or by the library's own texts.
 * Two small helpers filter text read back from a printer and build a command from decimal codes.
 */
#include "main/fiscal/ImpressoraFiscal.h"
#include "main/fiscal/ComandoFiscal.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "platform/devices/Devices.h"
#include "platform/devices/PortWriter.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Error.h"

namespace devices = platform::devices;

#include <QByteArray>

namespace ImpressoraFiscal {

namespace {

// How a drawer mode reaches the drawer.
enum class Via { Porta, Codigos, Bematech, Elgin, Fiscal };

// One drawer mode. The bytes stay empty for Fiscal, which calls a method instead, and for Codigos,
// which builds them from the configuration; erro is the text added to the failure box and may be
// empty.
struct ModoGaveta {
    const char *modo;
    Via via;
    QByteArray bytes;
    const char *erro;
};

} // namespace

// Finds the row of the configured mode, then sends by that row's route. A failure on the way ends
// in one box that names the row's text and the mode, and the exception's own text is not shown.
void AbrirGavetaCaixa()
{
    // The lengths are given because a command may hold a zero byte, as in the "MAE" row: taken as
    // a plain C string it would end there and lose its third byte.
    static const ModoGaveta modos[] = {
        {"FIS", Via::Fiscal, QByteArray(), ""},
        {"MAB", Via::Porta, QByteArray("\x1b\x76\x8c", 3), "Erro ao Abrir a Gaveta - Ligação Direta Serial - PC"},
        {"BE2", Via::Porta, QByteArray("\x1b\x76", 2), "Erro ao Abrir a Gaveta - Ligação Direta Serial - Bematech"},
        {"MAE", Via::Porta, QByteArray("\x1b\x70\x00", 3), "Erro ao Abrir a Gaveta - Cabo Original RS11 - Elgin "},
        {"MAD", Via::Porta, QByteArray("\x1b\x70\x8c", 3), "Erro ao Abrir a Gaveta - Ligação Direta Serial - DARUMA"},
        {"ORB", Via::Bematech, QByteArray("\x1b\x76\x8c", 3), "Erro ao Abrir a Gaveta - Usando o Software Bematech"},
        {"MEC", Via::Porta, QByteArray("\x1b\x70\x30", 3), ""},
        {"OUT", Via::Codigos, QByteArray(), ""},
        {"TP3", Via::Elgin, QByteArray("\x1b\x76\x41", 3), ""},
        {"DAN", Via::Porta, QByteArray("\x1b\x70", 2),
         "Erro ao Abrir a Gaveta - Usando a DLL Daruma não fiscal DarumaFrameWork.dll "},
        {"DEB", Via::Porta, QByteArray("\x1b\x26\x30", 3), ""},
    };
    const ModoGaveta *modo = nullptr;
    // The comparison is case-sensitive, so "fis" finds no row. The loop does not stop at a match,
    // which does no harm as long as the modes in the table are distinct.
    for (const ModoGaveta &m : modos)
        if (gModoAbrirGaveta == QLatin1String(m.modo))
            modo = &m;
    if (!modo)
        return;
    try {
        switch (modo->via) {
        case Via::Fiscal:
            ComandoFiscal().AbrirGaveta();
            break;
        case Via::Bematech: {
            // With ParImprBematech28 the library's port stays open from start-up.
            devices::NonFiscalPrinter &mp2032 = devices::mp2032();
            // The port is opened and closed here only when it is not held open for the whole
            // session; closing it in the other case would take it from the later line printing.
            if (gImprBematech28 != "S")
                mp2032.IniciaPorta(gPortaImpressora);
            // The 3 is the length of the command. A new row for this route needs three bytes too,
            // or this count must change with it.
            mp2032.ComandoTX(modo->bytes, 3);
            if (gImprBematech28 != "S")
                mp2032.FechaPorta();
            break;
        }
        case Via::Elgin:
            // The fixed length again fits the one row that uses this route.
            devices::elgin().Wind_EnviaComando(modo->bytes, 3);
            break;
        case Via::Porta:
        case Via::Codigos: {
            // Codes are checked before the port opens: a bad one leaves it untouched.
            const QByteArray comando = modo->via == Via::Codigos
                                           ? BytesDosCodigos(gTabelaCodigo1, gTabelaCodigo2, gTabelaCodigo3)
                                           : modo->bytes;
            // The port name is configured without its colon, which is added here: "LPT1" is opened
            // as "LPT1:".
            devices::PortFile porta(gPortaImpressora + ":");
            porta.write(comando + "\r\n");
            porta.close();
            break;
        }
        }
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Erro ao Abrir Gavega Função AbrirGavetaCaixa ") + QString::fromUtf8(modo->erro) +
                          " Variavel ParModoAbrirGaveta = " + gModoAbrirGaveta,
                      forms::vbOKOnly);
    }
}

// Converts the codes in order and stops at the first bad one. "27", "112", "0" give the bytes 1B
// 70 00, and "27" with two empty codes gives the single byte 1B. An empty second code is accepted
// only when the third is empty too: "27", "", "5" raises the type mismatch.
QByteArray BytesDosCodigos(const QString &sCodigo1, const QString &sCodigo2, const QString &sCodigo3)
{
    auto byte = [](const QString &codigo) {
        bool ok = false;
        // toInt also fails on an empty text, so an empty code takes the same path as letters do.
        const int valor = codigo.trimmed().toInt(&ok);
        if (!ok)
            throw vb::Error(vb::err::TypeMismatch, QStringLiteral("Tipos incompatíveis"));
        if (valor < 0 || valor > 255)
            throw vb::Error(vb::err::InvalidCall, QStringLiteral("Chamada de procedimento ou argumento inválido"));
        // A value above 127 may turn negative as a char but keeps its bit pattern: 140 is still
        // sent as 8C.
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

namespace {

// A status byte as the messages show it: a blank before a number not negative.
QString numero(qint16 n)
{
    // Thus 6 shows as " 6" and -1 as "-1".
    return (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n);
}

} // namespace

// Codes 1 and -27 are the ones for which the printer's status bytes are fetched and judged; the
// others are looked up in the table at the end. Callers can tell the outcomes apart by the value:
// -100 for a condition shown to the user, 50 for the status bit that is passed over in silence,
// otherwise the code that came in.
qint16 AnalisaRetornoBematech(QString &sTexto1, QString &sTexto2, QString &sTitulo, qint16 &iRetorno)
{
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
            // One row for each bit of the two status bytes. The rows are tested in this order and
            // each match overwrites the result, so the last match decides. With st1 = 64 alone the
            // result is 50 and no box opens; with st1 = 66 (64 + 2) the row of bit 2 comes later,
            // so the result is -100 and the box lists "Cupom fiscal aberto".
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
                    // The row of bit 64 has no text and so adds no line to the list.
                    if (b.texto)
                        lista += QString::fromUtf8(b.texto) + "\r";
                }
            // For ack 6, st1 0 and st2 2 the status part reads " 6, 0, 2", followed by the text of
            // bit 2 of the second byte.
            QString mensagem = "Status da Impressora: " + status + "\r\n" + lista;
            if (!sTexto1.isEmpty() && !sTexto2.isEmpty())
                mensagem += "\r\n" + sTexto1 + sTexto2;
            if (resultado != 50)
                forms::MsgBox(mensagem, forms::vbInformation, sTitulo);
            return resultado;
        }
        // Both status bytes are zero here. The caller's texts count only as a pair: with one of
        // them empty neither is shown.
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
    // There is no row for -27, as it is handled above with the status bytes.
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
    // A code without a row, such as 2, opens no box and goes back unchanged.
    for (const Codigo &c : codigos)
        if (c.codigo == iRetorno) {
            forms::MsgBox(QString::fromUtf8(c.texto), c.icone, sTitulo);
            break;
        }
    return iRetorno;
}

// Gathers the conditions into one text, each ending in " - ", and shows them together, so a
// printer with an open cover and no paper gives one box, not two.
qint16 AnalisaEstadoEpson(qint16, const QString &)
{
    // The library fills these texts, so they are handed over already at full length: 16 flags for
    // each state, 4 characters of return code and 100 of message.
    QString impressora(16, ' '), fiscal(16, ' '), retorno(4, ' '), mensagem(100, ' ');
    const int estado = devices::interfaceEpson().EPSON_Obter_Estado_ImpressoraEX(impressora, fiscal, retorno, mensagem);
    QString sMensagem;
    // When the call itself fails the flags are not read; the box just says "ERRO".
    if (estado != 0) {
        sMensagem = QStringLiteral("ERRO");
    } else {
        static const struct {
            int posicao;
            const char *texto;
        } condicoes[] = {
            {1, "Impressora Offline - "},
            {2, "Erro de impressão - "},
            {3, "Tampa superior aberta - "},
            {8, "Aguardando retirada do papel - "},
            {9, "Aguardando inserção do papel - "},
            {10, "Sensor inferior da estação de cheque Acionado - "},
            {11, "Sensor superior da estação do cheque Acionado - "},
            {12, "Sensor de autenticação Acionado - "},
            {15, "Sem papel - "},
        };
        // The table counts positions from 1 while mid counts from 0, hence the minus one: position
        // 15 is index 14.
        for (const auto &c : condicoes)
            if (impressora.mid(c.posicao - 1, 1) == "1")
                sMensagem += QString::fromUtf8(c.texto);
        // The fiscal state is indexed directly from 0, so this is its fourth character.
        if (fiscal.mid(3, 1) == "1")
            sMensagem += QStringLiteral("Modo de Intervenção Técnica - ");
        // The fifth and sixth characters form one two-digit code and must be read together; "00"
        // adds no text.
        const QString memoria = fiscal.mid(4, 2);
        if (memoria == "01")
            sMensagem += QStringLiteral("Memória Fiscal em esgotamento - ");
        else if (memoria == "10")
            sMensagem += QStringLiteral("Memória Fiscal cheia - ");
        else if (memoria == "11")
            sMensagem += QStringLiteral("Erro de leitura/escrita da Memória Fiscal - ");
    }
    if (sMensagem.isEmpty())
        return 0;
    forms::MsgBox(sMensagem, forms::vbOKOnly);
    return 1;
}

// The state check at the end runs for each status, 1 included, so a second box can follow and a
// command that succeeded can still show one. The check does not change the answer.
bool AnalisaRetornoElgin(qint16 iRetorno, bool bMostra)
{
    bool resposta = false;
    const QString titulo = QStringLiteral("ElginFit32");
    switch (iRetorno) {
    case 1:
        resposta = true;
        break;
    case 0:
        if (bMostra) {
            QString sMensagem;
            // The library's own error text is preferred; the fixed text stands in when it cannot
            // be fetched.
            if (MensagemRetornoElgin(sMensagem))
                forms::MsgBox(sMensagem, forms::vbCritical, "ElginFit32 - Erro na comunicação.");
            else
                forms::MsgBox("Erro na comunicação.", forms::vbCritical, titulo);
        }
        break;
    case -2:
        forms::MsgBox("Parâmetro inválido na função.", forms::vbCritical, titulo);
        break;
    case -4:
        forms::MsgBox("O arquivo de inicialização Elgin.ini não foi encontrado no diretório de sistema do Windows.",
                      forms::vbCritical, titulo);
        break;
    case -5:
        forms::MsgBox("Erro ao abrir a porta de comunicação.", forms::vbCritical, titulo);
        break;
    case -27:
        forms::MsgBox("Status da impressora diferente de 6,0,0 (ACK, ByVal ST1 e ST2).", forms::vbCritical, titulo);
        break;
    default:
        forms::MsgBox("Ocorreu um erro desconhecido. Erro nº " + QString::number(iRetorno), forms::vbCritical, titulo);
        break;
    }
    VerificaEstadoElgin();
    return resposta;
}

// The text is composed even when the library did not answer, so the caller must look at the result
// before using it.
bool MensagemRetornoElgin(QString &sMensagem)
{
    qint16 erro = 0;
    QString descricao(100, ' ');
    const int retorno = devices::elgin().Elgin_RetornoImpressora(erro, descricao);
    sMensagem = "Erro nº: " + QString::number(erro) + " - " + descricao;
    return retorno == 1;
}

void VerificaEstadoElgin()
{
    qint16 ack = 0, st1 = 0, st2 = 0;
    const int retorno = devices::elgin().Elgin_VerificaEstadoImpressora(ack, st1, st2);
    if (retorno != 1)
        forms::MsgBox("Erro conexão Elgin ACK = " + numero(ack) + ", ST1 = " + numero(st1) + ", ST2 = " + numero(st2) +
                          " Variavel iRetorno = " + QString::number(retorno),
                      forms::vbOKOnly);
}

// The steps depend on each other: the status call yields the error and warning numbers, and the
// two interpreting calls turn these into texts. The incoming code is overwritten on the way, so a
// caller that still needs it must keep a copy.
qint16 AnalisaRetornoDaruma(qint16 &iRetorno)
{
    devices::DarumaLibrary &daruma = devices::darumaFramework();
    QString retorno(200, ' ');
    iRetorno = qint16(daruma.eInterpretarRetorno_ECF_Daruma(iRetorno, retorno));
    qint32 erro = 0, aviso = 0;
    iRetorno = qint16(daruma.rStatusUltimoCmdInt_ECF_Daruma(erro, aviso));
    QString sErro(200, ' '), sAviso(200, ' ');
    iRetorno = qint16(daruma.eInterpretarErro_ECF_Daruma(erro, sErro));
    iRetorno = qint16(daruma.eInterpretarAviso_ECF_Daruma(aviso, sAviso));
    // Drops texts that are blank, such as a buffer the library left untouched, and those that
    // begin with "Sem Aviso" (9 characters) or "Sem Erro" (8). The comparison is case-sensitive.
    auto mostra = [](const QString &prefixo, const QString &texto) {
        if (!texto.trimmed().isEmpty() && texto.left(9) != "Sem Aviso" && texto.left(8) != "Sem Erro")
            forms::MsgBox(prefixo + texto, forms::vbOKOnly);
    };
    mostra(QStringLiteral("Mensagem de Erro:  "), sErro);
    mostra(QStringLiteral("Mensagem de Aviso:  "), sAviso);
    return iRetorno;
}

// For example "  AB-12 c D " gives "AB12  D": the outer blanks are trimmed, the hyphen and the
// small letter dropped, and the blanks on either side of that letter both stay. Accented letters
// are dropped as well.
QString FiltraTextoFiscal(const QString &sTexto)
{
    // Only blanks are trimmed, as the runtime's Trim does.
    qsizetype inicio = 0, fim = sTexto.size();
    // The bound on inicio matters for a text of blanks alone: it stops at the end, the second loop
    // has nothing to do and the result is empty.
    while (inicio < fim && sTexto[inicio] == ' ')
        ++inicio;
    while (fim > inicio && sTexto[fim - 1] == ' ')
        --fim;
    QString resultado;
    for (const QChar c : sTexto.mid(inicio, fim - inicio))
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
            resultado += c;
    return resultado;
}

} // namespace ImpressoraFiscal
