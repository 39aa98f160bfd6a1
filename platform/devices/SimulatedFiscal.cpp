// The simulated fiscal printer: logs, answers from the script and keeps the
// counters that a Z reduction reads back.
#include "platform/devices/SimulatedDevices.h"

#include <QDate>

namespace platform::devices {

namespace {

// Writes a value over the start of a blank buffer, keeping its width, as the
// libraries fill the texts they are given.
void fill(QString *buffer, const QString &value)
{
    // The shorter length wins: over four blanks, "12" leaves two blanks behind it and "12345" is
    // cut to "1234". An empty value changes nothing.
    const int n = int(qMin(buffer->size(), value.size()));
    buffer->replace(0, n, value.left(n));
}

// Pads with zeros and never cuts: 7 in width 6 gives "000007", while a longer number keeps all its
// digits. The plain counters use it too.
QString centavos(qint64 valor, int largura)
{
    return QString::number(valor).rightJustified(largura, '0');
}

bool opensCoupon(const QString &function)
{
    // startsWith takes in every function whose name has that beginning; the names compared with ==
    // must match whole.
    return function.startsWith("Bematech_FI_AbreCupom") || function.startsWith("Elgin_AbreCupom") ||
           function == "EPSON_Fiscal_Abrir_Cupom" || function.startsWith("iCFAbrir") || function == "ECF_AbreCupomMFD";
}

bool reducesZ(const QString &function)
{
    return function == "Bematech_FI_ReducaoZ" || function == "Elgin_ReducaoZ" ||
           function == "EPSON_RelatorioFiscal_RZ" || function == "iReducaoZ_ECF_Daruma" || function == "ECF_ReducaoZ";
}

} // namespace

QString SimulatedDevices::counterText(const QString &key) const
{
    // A scripted text wins over the counters. Its key is the one tested below: a function name, a
    // short name such as "marca", or the Daruma function with its index.
    if (texts.contains(key))
        return texts.value(key);
    if (key == "Bematech_FI_DataMovimentoUltimaReducaoMFD")
        return dataUltimaReducao;
    // Turns ddmmyy into ddmmyyyy by putting "20" before the year; the six zeros that stand for no
    // reduction become eight.
    if (key == "rRetornarInformacao_ECF_Daruma:154")
        return dataUltimaReducao == "000000" ? QStringLiteral("00000000")
                                             : dataUltimaReducao.left(4) + "20" + dataUltimaReducao.mid(4);
    if (key == "Bematech_FI_NumeroReducoes" || key == "rRetornarInformacao_ECF_Daruma:24")
        return centavos(reducoes, 4);
    if (key == "Bematech_FI_NumeroIntervencoes" || key == "rRetornarInformacao_ECF_Daruma:23")
        return centavos(intervencoes, 4);
    if (key == "Bematech_FI_NumeroCupom" || key == "rRetornarInformacao_ECF_Daruma:26")
        return centavos(cupons, 6);
    if (key == "Bematech_FI_GrandeTotalUltimaReducaoMFD")
        return centavos(totalUltimaReducaoCentavos, 18);
    if (key == "Bematech_FI_NumeroCaixa")
        return numeroCaixa;
    if (key == "rRetornarInformacao_ECF_Daruma:1")
        return numeroCaixa;
    if (key == "Bematech_FI_NumeroSerieMFD" || key == "rRetornarInformacao_ECF_Daruma:77")
        return numeroSerie;
    if (key == "marca" || key == "rRetornarInformacao_ECF_Daruma:80")
        return marca;
    if (key == "modelo" || key == "rRetornarInformacao_ECF_Daruma:81")
        return modelo;
    if (key == "tipo" || key == "rRetornarInformacao_ECF_Daruma:79")
        return tipo;
    return QString();
}

int SimulatedDevices::dispatch(LibraryCall &call)
{
    // Logged first, so a call to a missing library still shows in calls.
    log(call.library, call.function, call.arguments);
    if (missingLibraries.contains(call.library))
        missingLibrary(call.file);
    const QString &f = call.function;
    // A scripted result of 0 or less also stops the counters below.
    const int status = results.value(f, f == "EPSON_Obter_Estado_ImpressoraEX" ? 0 : 1);
    // The counters move only for what the printer carried out.
    if (status > 0 && opensCoupon(f))
        ++cupons;
    if (status > 0 && reducesZ(f)) {
        ++reducoes;
        dataUltimaReducao = QDate::currentDate().toString("ddMMyy");
        // Copies the running total, which is not reset, so later sales do not alter the total of
        // the last reduction.
        totalUltimaReducaoCentavos = totalCentavos;
    }
    // Dots group thousands and the comma marks decimals, so "1.234,500" is read as 1234.5.
    // Arguments 3 and 4 must be present.
    if (status > 0 && (f == "Bematech_FI_VendeItemDepartamento" || f == "ECF_VendeItemDepartamento")) {
        // Unit value × quantity, both "0,000".
        const double valor = QString(call.arguments[3]).replace('.', "").replace(',', '.').toDouble();
        const double quantidade = QString(call.arguments[4]).replace('.', "").replace(',', '.').toDouble();
        // Rounded to whole cents: "2,500" times "3,000" is 7.5, which adds 750.
        totalCentavos += qRound64(valor * quantidade * 100);
    }

    // The outputs are filled whatever the status, so a scripted failure still returns data.
    if (f == "Bematech_FI_RetornoImpressora" || f == "Elgin_VerificaEstadoImpressora") {
        *call.shorts[0] = ack;
        *call.shorts[1] = st1;
        *call.shorts[2] = st2;
    } else if (f == "Bematech_FI_MarcaModeloTipoImpressoraMFD") {
        fill(call.texts[0], counterText("marca"));
        fill(call.texts[1], counterText("modelo"));
        fill(call.texts[2], counterText("tipo"));
    } else if (f == "rRetornarInformacao_ECF_Daruma") {
        // Index "26", for instance, asks for the key "rRetornarInformacao_ECF_Daruma:26", which
        // gives the coupon count in six digits.
        fill(call.texts[0], counterText(f + ":" + call.arguments[0]));
    } else if (f == "Elgin_RetornoImpressora") {
        *call.shorts[0] = elginErro;
        fill(call.texts[0], texts.value(f));
    } else if (f == "rStatusUltimoCmdInt_ECF_Daruma") {
        *call.longs[0] = darumaErro;
        *call.longs[1] = darumaAviso;
    } else if (f == "eInterpretarErro_ECF_Daruma") {
        // A scripted text comes first; otherwise a darumaErro of 0 gives "Sem Erro" and 5 gives
        // "Erro 5".
        fill(call.texts[0], texts.value(f, darumaErro == 0 ? QStringLiteral("Sem Erro")
                                                           : "Erro " + QString::number(darumaErro)));
    } else if (f == "eInterpretarAviso_ECF_Daruma") {
        fill(call.texts[0], texts.value(f, darumaAviso == 0 ? QStringLiteral("Sem Aviso")
                                                            : "Aviso " + QString::number(darumaAviso)));
    } else if (f == "eInterpretarRetorno_ECF_Daruma") {
        fill(call.texts[0], texts.value(f, QStringLiteral("Retorno ") + call.arguments[0]));
    } else if (f == "EPSON_Obter_Estado_ImpressoraEX") {
        fill(call.texts[0], epsonImpressora);
        fill(call.texts[1], epsonFiscal);
    } else if (call.texts.size() == 1) {
        // Takes the remaining functions that have a single text buffer. A name that counterText
        // does not know gives a null text, and the buffer stays as passed.
        fill(call.texts[0], counterText(f));
    }
    return status;
}

} // namespace platform::devices
