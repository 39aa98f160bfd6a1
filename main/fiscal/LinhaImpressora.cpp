// The line printer: one line in the output mode that qel.ini selects.
#include "main/fiscal/LinhaImpressora.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "main/fiscal/ImpressoraFiscal.h"
#include "platform/devices/Devices.h"
#include "platform/devices/PortWriter.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Printer.h"
#include "platform/os/Services.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

namespace devices = platform::devices;
namespace os = platform::os;

namespace Tarvo {

namespace {

// A Windows printer that the map sends raw gets its font size as an ESC/POS
// character size (GS !): below 10 points normal, below 13 double height,
// below 20 double width and height, from 20 triple.
QByteArray tamanhoEscPos(double pontos)
{
    // The thresholds are tested from the largest down, so the first that fits decides: 12 points
    // give 01, and the default of 8.16 stays at 00.
    char n = 0x00;
    if (pontos >= 20)
        n = 0x22;
    else if (pontos >= 13)
        n = 0x11;
    else if (pontos >= 10)
        n = 0x01;
    // The size byte is appended as a single char because it may be zero, which a C string would
    // lose.
    return QByteArray("\x1d\x21", 2) + n;
}

QString brancos(qint16 n)
{
    // A negative margin counts as none.
    return QString(qMax<int>(0, n), ' ');
}

// No printer mode of its own in qel.ini (nothing, the MP-2032 library, the
// port, a Windows printer or an Elgin model).
bool semModoImpressao()
{
    // Must be kept in step with the branches of ImprimeLinha: a mode added there and not here
    // would make ImprimeNaPorta take its lines for port output.
    return gImprimeNada != "S" && gImprBematech28 != "S" && gSemImpressora != "S" && gImprWindows != "S" &&
           gModeloImpressora != "ElginTP3000S" && gModeloImpressora != "ElginTP3000P";
}

// One line straight to the receipt printer's port: margin, text, a blank, CR LF.
void imprimeNaPorta(const QString &texto)
{
    // The port is opened and closed for each line, so it is not held between lines. With a margin
    // of 2, "AB" goes out as "  AB " and CR LF.
    devices::PortFile porta(gPortaImpressora + ":");
    porta.write(vb::toCp1252(brancos(gMargemEsqImpr) + texto + " ") + "\r\n");
    porta.close();
}

} // namespace

bool ImprimeEmAlgumaImpressora()
{
    // As ImprimeLinha chooses where a line goes.
    if (gImprimeNada == "S")
        return false;
    // With both settings on, ImprimeLinha sends nothing to the library, so there is no printer to
    // speak of.
    if (gImprBematech28 == "S")
        return gSemImpressora != "S";
    if (gSemImpressora == "S" || gModeloImpressora == "ElginTP3000S" || gModeloImpressora == "ElginTP3000P")
        return true;
    if (gImprWindows == "S")
        return !forms::Printers().empty() || devices::hasMappedTarget(forms::Printer().DeviceName());
    return devices::hasMappedTarget(gPortaImpressora);
}

bool ImprimeNaPorta()
{
    if (gImprimeNada == "S" || gImprBematech28 == "S")
        return false;
    // The port is used either because it was chosen, whatever the map says, or as the fallback
    // when no mode is set and the map names a target for it.
    return gSemImpressora == "S" || (semModoImpressao() && devices::hasMappedTarget(gPortaImpressora));
}

// Opens and closes the port without writing, so no paper is used. An exception from opening is not
// caught here and reaches the caller.
void VerificaPortaImpressora()
{
    if (!ImprimeNaPorta())
        return;
    devices::PortFile porta(gPortaImpressora + ":");
    porta.close();
}

// Chooses its advice by the map alone: one text when the port has no entry, another when it has
// one. It does not try the printer itself, so the second text fits only after a failed print or
// port check. The answer is empty when lines do not go to the port.
QString OrientacaoPortaImpressora()
{
    if (!ImprimeNaPorta())
        return QString();
    // The map is looked up by the bare upper-case name, so " lpt1: " becomes "LPT1".
    QString porta = gPortaImpressora.trimmed().toUpper();
    if (porta.endsWith(':'))
        porta.chop(1);
    const QString destino = vb::ComputerMap::entry(QStringLiteral("devices"), porta).trimmed();
    const QString mapa = vb::ComputerMap::file();
    if (destino.isEmpty())
        return "A impressora do recibo está na porta " + porta + ", que o mapa deste computador (" + mapa +
               ") não indica.\r\nIndique a impressora na seção [devices] do mapa, por exemplo: " + porta +
               " = cups:<fila da impressora>";
    return "A impressora do recibo (" + porta + " = " + destino +
           ") não respondeu.\r\nVerifique se ela está ligada e conectada, ou corrija a linha " + porta +
           " da seção [devices] de " + mapa + ".";
}

// A failed pause is reported here and goes no further, so that ImprimeLinha does not report a line
// already sent as a printing error.
void TempoImprimirLinha()
{
    try {
        if (gTempoImprLinha > 0)
            os::sleeper().sleep(gTempoImprLinha);
    } catch (const std::exception &) {
        forms::MsgBox("Função TempoImprimir : TempoImprimirLinha ", forms::vbOKOnly);
    }
}

// The modes are tested in a fixed order and the first that holds takes the line and returns:
// nothing, fiscal report, Bematech library, port, Windows printer, Elgin, and last the mapped
// port. Moving a branch changes which printer wins when several settings are on. Exceptions end in
// a box, so the caller goes on with its next line.
void ImprimeLinha(QString &sLinha, QString &sPulaLinha, QString &sDescricao, QString &sFiscal, QString &sFormata,
                  QString &sEnfatizado, QString &sExpandido, qint16 &iTamanhoFonte)
{
    QString status;
    try {
        if (gImprimeNada == "S")
            return;
        const bool enfatizado = sEnfatizado == "S";
        const bool expandido = sExpandido == "S";
        // The word "risca" stands for a rule of 40 hyphens. Both arguments are references, so the
        // caller's variables change too; the overload below avoids that.
        if (sLinha == "risca") {
            sPulaLinha = "S";
            sLinha = QString(40, '-');
        }
        QString copia = sLinha;
        // Only the modes that do not end the line themselves or need the extra feed get it here,
        // which is why the rule above must set sPulaLinha first.
        if (sPulaLinha == "S" && gSemImpressora != "S" && gImprWindows != "S" && gImprBematech28 != "S")
            copia += '\n';

        if (gModeloImpressora.left(11) == "BemaFiscal1" && sFiscal == "S") {
            qint16 retorno = qint16(devices::bemafi32().Bematech_FI_UsaRelatorioGerencialMFD(copia));
            QString texto1, texto2, titulo = QStringLiteral("Imprime Recibo Não Fiscal");
            ImpressoraFiscal::AnalisaRetornoBematech(texto1, texto2, titulo, retorno);
            TempoImprimirLinha();
            return;
        }
        if (gImprBematech28 == "S") {
            // With gSemImpressora also on, nothing is sent, but the pause still runs and the line
            // counts as handled.
            if (gSemImpressora != "S") {
                status = "Imprimindo na impressora Bematech " + sDescricao;
                const QString texto = copia + "\r\n";
                // Expanded and emphasised print reach only this model, and only when the caller
                // asks for formatting; otherwise both flags go as 0.
                if (gModeloImpBema == "4000-TH" && sFormata == "S")
                    devices::mp2032().FormataTX(texto, 3, 0, 0, expandido ? 1 : 0, enfatizado ? 1 : 0);
                else
                    devices::mp2032().FormataTX(texto, 3, 0, 0, 0, 0);
            }
            TempoImprimirLinha();
            return;
        }
        if (gSemImpressora == "S") {
            status = "Imprimindo direto para impressora - LPT1/Com " + sDescricao;
            imprimeNaPorta(copia);
            TempoImprimirLinha();
            return;
        }
        if (gImprWindows == "S") {
            status = "Imprimindo na impressora configurada no Windows " + sDescricao;
            forms::PrinterObject &impressora = forms::Printer();
            // A size of 0 or less means the default of 8.16 points.
            const double tamanho = iTamanhoFonte > 0 ? double(iTamanhoFonte) : 8.16;
            // A mapped printer gets raw bytes, with the size as a command in front; an unmapped
            // one is driven through the printer object, where font and size are set before
            // printing.
            if (devices::hasMappedTarget(impressora.DeviceName())) {
                devices::PortFile porta(impressora.DeviceName());
                porta.write(tamanhoEscPos(tamanho) + vb::toCp1252(brancos(gMargemEsqImpr) + copia) + "\r\n");
                porta.close();
            } else {
                impressora.setFontName(QStringLiteral("Roman 17cpi"));
                impressora.setFontSize(tamanho);
                impressora.Print(brancos(gMargemEsqImpr) + copia);
            }
            TempoImprimirLinha();
            return;
        }
        if (gModeloImpressora == "ElginTP3000S" || gModeloImpressora == "ElginTP3000P") {
            status = QStringLiteral("1 - Imprimindo Elgin");
            // Lengths are explicit because some commands end in a zero byte. The whole set goes
            // ahead of each line, so no line depends on the settings left by the one before.
            static const QByteArray comandos[] = {
                QByteArray("\x1b\x2d\x00", 3), QByteArray("\x1b\x46", 2),     QByteArray("\x1b\x35", 2),
                QByteArray("\x1b\x54", 2),     QByteArray("\x1b\x4d\x00", 3), QByteArray("\x1b\x57\x00", 3),
                QByteArray("\x1b\x20\x01", 3),
            };
            for (const QByteArray &comando : comandos)
                devices::elgin().Wind_EnviaComando(comando, int(comando.size()));
            devices::elgin().Wind_EnviaBuffer(copia + "\n");
            forms::MsgBox(QStringLiteral("Impressão"), forms::vbOKOnly);
            TempoImprimirLinha();
            return;
        }
        // No printer mode chosen: the port, when this computer's map names a
        // printer for it, as the port mode prints.
        if (devices::hasMappedTarget(gPortaImpressora)) {
            status = "Imprimindo direto para impressora - LPT1/Com " + sDescricao;
            // Passes sLinha and not copia, which may already hold a line feed; imprimeNaPorta adds
            // the line end itself.
            imprimeNaPorta(sLinha);
        }
        TempoImprimirLinha();
    } catch (const std::exception &e) {
        // The status names the mode that was under way when the error came; it is still empty if
        // the fiscal report branch failed.
        forms::MsgBox("Erro função ImprimeLinha() : " + status + " -" + vb::errorDescription(e), forms::vbOKOnly);
    }
}

// Works on copies, as the full version may rewrite its line and feed arguments. The other texts
// stay empty, so the fiscal report branch is not taken and no emphasis or expansion is asked for.
void ImprimeLinha(const QString &sLinha, const QString &sPulaLinha, qint16 iTamanhoFonte)
{
    QString linha = sLinha, pula = sPulaLinha, vazio1, vazio2, vazio3, vazio4, vazio5;
    ImprimeLinha(linha, pula, vazio1, vazio2, vazio3, vazio4, vazio5, iTamanhoFonte);
}

} // namespace Tarvo
