/*
 * Sends the operations of a fiscal printer to one of five vendor libraries, picked on each call
 * from the configured model text. The methods put their arguments in the form the library takes
 * and mostly pass its answer through a small adapter for the family. A coupon goes through
 * AbreCupom, VendeItem, IniciaFechamento, EfetuaFormaPgto and FechaCupom, and VendeItem opens it
 * by itself while idComanda is 0. The customer's data are members shared by opening and
 * cancelling. ReducaoZ also stores what it reads back from the printer, and CortaPapel follows a
 * setting of its own.
 */
#include "main/fiscal/BemaFiscal.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/fiscal/ImpressoraFiscal.h"
#include "platform/data/Connection.h"
#include "platform/data/Sql.h"
#include "platform/devices/Devices.h"
#include "platform/devices/PortWriter.h"
#include "platform/forms/MsgBox.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QByteArray>

namespace devices = platform::devices;
namespace os = platform::os;

namespace {

// The grand total a Z reduction reads from the printer, as the refusal names it.
const QString kCampoGrandeTotal = QStringLiteral("o Grande Total da Redução Z");

// Nenhuma stands for a model text that matches no family. The switches then reach no library and
// the method ends with 0.
enum class Familia { Nenhuma, Bematech, Epson, Daruma, Elgin, Sweda };

// The family of the configured model, compared case-sensitively in this order.
Familia familia()
{
    // Only the first 11 characters are compared, because a variant may follow them:
    // "BemaFiscal1MDF" is Bematech here and makes mfd() true. The Epson, Daruma and Sweda texts
    // must match whole.
    if (gModeloImpressora.left(11) == "BemaFiscal1")
        return Familia::Bematech;
    if (gModeloImpressora == "epson1")
        return Familia::Epson;
    if (gModeloImpressora == "daruma1")
        return Familia::Daruma;
    if (gModeloImpressora.left(11) == "ElgiFiscal1")
        return Familia::Elgin;
    if (gModeloImpressora == "sweda1")
        return Familia::Sweda;
    return Familia::Nenhuma;
}

// The MFD functions of the Bematech and Elgin libraries.
bool mfd()
{
    // Reads the three characters after the 11 of the family prefix. The setting spells them MDF,
    // unlike the MFD of the library functions, so the two must not be made alike. A plain
    // "BemaFiscal1" yields an empty text and so false.
    return gModeloImpressora.mid(11, 3) == "MDF";
}

// ---- result conventions of the families ----

qint16 bematech(int retorno, const QString &titulo)
{
    // The analysis works on local copies, so whatever it changes in them ends here and only its
    // result goes back to the caller.
    QString texto1, texto2, sTitulo = titulo;
    qint16 codigo = qint16(retorno);
    return ImpressoraFiscal::AnalisaRetornoBematech(texto1, texto2, sTitulo, codigo);
}

// The result is 1 whatever the library answered. A failure can only be told by AnalisaEstadoEpson,
// which gets the function's name, so callers cannot branch on this value.
qint16 epson(int retorno, const QString &funcao)
{
    ImpressoraFiscal::AnalisaEstadoEpson(qint16(retorno), funcao);
    return 1;
}

qint16 daruma(int retorno)
{
    // The analysis gets a copy, and the library's own code is returned rather than the analysed
    // one.
    qint16 copia = qint16(retorno);
    ImpressoraFiscal::AnalisaRetornoDaruma(copia);
    return qint16(retorno);
}

// Turns the yes or no of the analysis into 1 or -1; the -1 is what makes VendeItem stop at its
// test for less than 1.
qint16 elgin(int retorno)
{
    return ImpressoraFiscal::AnalisaRetornoElgin(qint16(retorno), true) ? 1 : -1;
}

// For this library any answer but 0 is success. Some Sweda calls below skip this adapter and
// return the library's number as it is, so there a failure is 0 and not -1.
qint16 sweda(int retorno)
{
    return retorno != 0 ? 1 : -1;
}

// Format(text, pattern) of an amount or quantity text; a text that is no
// number stays as it is.
QString formata(const QString &texto, const QString &padrao)
{
    vb::Decimal valor;
    if (!vb::parseRegionalNumber(texto, valor))
        return texto;
    return vb::formatNumber(valor, padrao);
}

// Turns an amount into a whole count of its last decimal place: "12,50" becomes "1250", and the
// call states the 2 decimals apart. The text must already have that many decimals, since "12,5"
// would give "125". The parameter is a copy, so the caller's text changes only where the result is
// assigned back.
QString semPontuacao(QString texto)
{
    return texto.remove(',').remove('.');
}

// Elgin's non-fiscal receipt: each call analysed, the answer of the last.
qint16 recebimentoElgin(const QString &codigo, const QString &forma, const QString &valor)
{
    // The calls make up one receipt and must keep this order: open, enter the amount, pay, close.
    // A bad answer does not stop the later ones, so the closing is tried whatever came before.
    devices::ElginLibrary &lib = devices::elgin();
    ImpressoraFiscal::AnalisaRetornoElgin(qint16(lib.Elgin_AbreRecebimentoNaoFiscalMFD("", "", "")), true);
    ImpressoraFiscal::AnalisaRetornoElgin(qint16(lib.Elgin_EfetuaRecebimentoNaoFiscalMFD(codigo, valor)), true);
    // An empty forma leaves the payment step out; SangriaFiscal relies on this for its code "06".
    if (!forma.isEmpty())
        ImpressoraFiscal::AnalisaRetornoElgin(qint16(lib.Elgin_EfetuaFormaPagamento(forma, valor)), true);
    return elgin(lib.Elgin_TerminaFechamentoCupom(""));
}

} // namespace

// ---- coupon -------------------------------------------------------------------------

qint16 BemaFiscal::AbreCupom()
{
    const QString titulo = QStringLiteral("Emissão de Cupom Fiscal");
    if (!NomeCliente.isEmpty())
        NomeCliente = NomeCliente.left(30);
    qint16 resultado = 0;
    switch (familia()) {
    case Familia::Bematech:
        // Only the MFD opening takes the name and address; the plain one sends the document number
        // alone.
        resultado = bematech(mfd() ? devices::bemafi32().Bematech_FI_AbreCupomMFD(CPFCNPJ, NomeCliente, Endereco)
                                   : devices::bemafi32().Bematech_FI_AbreCupom(CPFCNPJ),
                             titulo);
        break;
    case Familia::Epson: {
        devices::EpsonLibrary &lib = devices::interfaceEpson();
        int r;
        // The last argument goes with the document: 1 with every field blank when there is none, 2
        // when the number and name are sent.
        if (CPFCNPJ.isEmpty())
            r = lib.EPSON_Fiscal_Abrir_Cupom("", "", "", "", 1);
        else
            r = lib.EPSON_Fiscal_Abrir_Cupom(CPFCNPJ, NomeCliente, "", "", 2);
        resultado = epson(r, "EPSON_Fiscal_Abrir_Cupom");
        break;
    }
    case Familia::Daruma: {
        devices::DarumaLibrary &lib = devices::darumaFramework();
        // A number made only of blanks counts as none here and opens the standard coupon.
        qint16 r = qint16(CPFCNPJ.trimmed().isEmpty() ? lib.iCFAbrirPadrao_ECF_Daruma()
                                                        : lib.iCFAbrir_ECF_Daruma(CPFCNPJ, NomeCliente, Endereco));
        // Returns what the analysis answers, while the daruma() adapter used by the other methods
        // returns the library's code.
        resultado = ImpressoraFiscal::AnalisaRetornoDaruma(r);
        break;
    }
    case Familia::Elgin:
        resultado = elgin(mfd() ? devices::elgin().Elgin_AbreCupomMFD(CPFCNPJ, NomeCliente, "")
                                : devices::elgin().Elgin_AbreCupom(CPFCNPJ));
        break;
    case Familia::Sweda:
        resultado = sweda(devices::convecf().ECF_AbreCupomMFD(CPFCNPJ, NomeCliente, Endereco));
        break;
    case Familia::Nenhuma:
        break;
    }
    // The name is dropped whether or not the coupon opened, so the next one does not carry this
    // customer's name. CPFCNPJ and Endereco stay as they are, and CancelaCupom still reads
    // CPFCNPJ.
    NomeCliente.clear();
    return resultado;
}

// Several parameters are rewritten in place for the configured family, so after the call the
// caller holds the texts as they were sent and not as it gave them.
qint16 BemaFiscal::VendeItem(QString &CodBarra, QString &DescricaoPrd, QString &Aliquota, QString &TipoQuantidade,
                             QString &Quantidade, qint16 &CasasDecimais, QString &ValorUnitario,
                             QString &TipoDesconto, QString &ValorDesconto, QString &Unidade)
{
    const QString titulo = QStringLiteral("Impressão do Item Fiscal");
    // Any unit of exactly three characters is sold as UN, so "KIT" goes out as "UN" while "KG"
    // passes as it is.
    if (Unidade.size() == 3)
        Unidade = QStringLiteral("UN");
    // An item with no price counts as done: 1 comes back with nothing sent. The test stands before
    // the opening, so such an item does not open a coupon either.
    if (LmMisc::RetornaValor(ValorUnitario) == 0)
        return 1;
    // The first item opens the coupon. Nothing here changes idComanda, so the caller must give it
    // a value before the next item, or another opening is tried.
    if (idComanda == 0) {
        const qint16 aberto = AbreCupom();
        NomeCliente.clear();
        // A coupon that did not open ends the sale of the item, and the opening's own code goes
        // back to the caller.
        if (aberto < 1)
            return aberto;
    }
    const Familia f = familia();
    // An item without a rate needs a code that differs by library. Only an empty text or exactly
    // "00,00" is replaced; another spelling of zero, such as "0,00", goes on unchanged.
    if (Aliquota == "00,00" || Aliquota.isEmpty()) {
        switch (f) {
        case Familia::Bematech:
        case Familia::Elgin: Aliquota = QStringLiteral("FF"); break;
        case Familia::Epson: Aliquota = QStringLiteral("F"); break;
        case Familia::Daruma:
        case Familia::Sweda: Aliquota = QStringLiteral("F1"); break;
        case Familia::Nenhuma: break;
        }
    }
    switch (f) {
    case Familia::Bematech:
        // The discount is set to zero for this family, in the caller's text as well, so one given
        // for the item is not sent.
        ValorDesconto = QStringLiteral("0");
        Quantidade = formata(Quantidade, "0.000");
        ValorUnitario = formata(ValorUnitario, "0.000");
        return bematech(devices::bemafi32().Bematech_FI_VendeItemDepartamento(
                            CodBarra, DescricaoPrd, Aliquota, ValorUnitario, Quantidade, "0", ValorDesconto, "00",
                            Unidade),
                        titulo);
    case Familia::Epson:
        // Builds a pattern with at least two decimals: CasasDecimais 3 gives "0.000", so a
        // quantity of one and a half is written with three decimals and then stripped to "1500".
        // The padding has to come before the stripping, or the count of decimals sent with it
        // would not fit.
        Quantidade = formata(Quantidade, "0." + QString(CasasDecimais <= 2 ? 2 : CasasDecimais, '0'));
        Quantidade = semPontuacao(Quantidade);
        // The price is sent with a fixed 2 decimals, so its text must come with two: "3,50" goes
        // as "350".
        ValorUnitario = semPontuacao(ValorUnitario);
        return epson(devices::interfaceEpson().EPSON_Fiscal_Vender_Item(CodBarra, DescricaoPrd, Quantidade,
                                                                         CasasDecimais, Unidade, ValorUnitario, 2,
                                                                         Aliquota, 1),
                     "EPSON_Fiscal_Vender_Item");
    case Familia::Daruma:
        // The texts go as the caller gave them, with no formatting, and in an order of this
        // library's own: the rate comes first and the description last.
        return daruma(devices::darumaFramework().iCFVender_ECF_Daruma(Aliquota, Quantidade, ValorUnitario,
                                                                      TipoDesconto, ValorDesconto, CodBarra, Unidade,
                                                                      DescricaoPrd));
    case Familia::Elgin:
        return elgin(devices::elgin().Elgin_VendeItem(CodBarra, DescricaoPrd, Aliquota, TipoQuantidade, Quantidade,
                                                      CasasDecimais, ValorUnitario, TipoDesconto, ValorDesconto));
    case Familia::Sweda:
        // CasasDecimais and TipoDesconto are not arguments of this call; they are set only for the
        // caller, to agree with the three decimals and with a discount in money.
        CasasDecimais = 3;
        Quantidade = formata(Quantidade, "0.000");
        ValorUnitario = formata(ValorUnitario, "0.000");
        TipoDesconto = QStringLiteral("$");
        return sweda(devices::convecf().ECF_VendeItemDepartamento(CodBarra, DescricaoPrd, Aliquota, ValorUnitario,
                                                                  Quantidade, "0", ValorDesconto, "0", Unidade));
    case Familia::Nenhuma:
        break;
    }
    return 0;
}

qint16 BemaFiscal::IniciaFechamento(QString &TipoAcrescimoDescontoTotal, QString &TipoDescontoTotal,
                                    QString &ValorDescontoTotal, QString &ValorAcrescimo)
{
    const QString titulo = QStringLiteral("Fechando Cupom Fiscal");
    switch (familia()) {
    case Familia::Bematech:
        // The MFD call is the only one here that takes a surcharge, and it wants the surcharge
        // before the discount. ValorAcrescimo has no effect on the other paths.
        if (mfd())
            return bematech(devices::bemafi32().Bematech_FI_IniciaFechamentoCupomMFD(
                                TipoAcrescimoDescontoTotal, TipoDescontoTotal, ValorAcrescimo, ValorDescontoTotal),
                            titulo);
        return bematech(devices::bemafi32().Bematech_FI_IniciaFechamentoCupom(TipoAcrescimoDescontoTotal,
                                                                              TipoDescontoTotal, ValorDescontoTotal),
                        titulo);
    case Familia::Epson:
        // The discount is a separate call, made only when there is one. "10,00" is sent as "1000"
        // with 2 decimals, and the caller's text keeps the stripped form. The method gives 1
        // either way.
        if (LmMisc::RetornaValor(ValorDescontoTotal) > 0) {
            ValorDescontoTotal = semPontuacao(ValorDescontoTotal);
            epson(devices::interfaceEpson().EPSON_Fiscal_Desconto_Acrescimo_Subtotal(ValorDescontoTotal, 2, -1, 0),
                  "EPSON_Fiscal_Desconto_Acrescimo_Subtotal");
        }
        return 1;
    case Familia::Daruma:
        // The caller's discount type is replaced, so the value is taken as money and not as a
        // percentage.
        TipoDescontoTotal = QStringLiteral("D$");
        return daruma(devices::darumaFramework().iCFTotalizarCupom_ECF_Daruma(TipoDescontoTotal, ValorDescontoTotal));
    // No library call is made at this step for Elgin; the 1 lets the caller go on to the payment.
    case Familia::Elgin:
        return 1;
    case Familia::Sweda: {
        devices::SwedaLibrary &lib = devices::convecf();
        // The subtotal has to be made before a discount can apply to it. With a discount, its
        // answer takes the place of the subtotal's, and the library's number is returned as it is.
        int r = lib.ECF_SubTotalizaCupomMFD();
        // A discount that is no number counts as none.
        vb::Decimal desconto;
        if (vb::parseRegionalNumber(ValorDescontoTotal, desconto) && desconto > vb::Decimal(0))
            r = lib.ECF_AcrescimoDescontoSubtotalMFD("D", TipoDescontoTotal, ValorDescontoTotal);
        return qint16(r);
    }
    case Familia::Nenhuma:
        break;
    }
    return 0;
}

qint16 BemaFiscal::EfetuaFormaPgto(QString &FormaPagamento, QString &ValorPago, qint16 &CasasDecimais)
{
    const QString titulo = QStringLiteral("Forma de Pagamento Cupom Fiscal");
    // The default reaches only the caller's variable: no payment call below is given
    // CasasDecimais, and Epson gets a fixed 2.
    if (CasasDecimais == 0)
        CasasDecimais = 2;
    switch (familia()) {
    case Familia::Bematech:
        return bematech(mfd() ? devices::bemafi32().Bematech_FI_EfetuaFormaPagamentoMFD(FormaPagamento, ValorPago,
                                                                                        "1", "1")
                              : devices::bemafi32().Bematech_FI_EfetuaFormaPagamento(FormaPagamento, ValorPago),
                        titulo);
    case Familia::Epson:
        CasasDecimais = 2;
        // Sends "80,00" as "8000". The stripping is done on a copy, so ValorPago keeps its
        // punctuation, unlike the discount in IniciaFechamento.
        return epson(devices::interfaceEpson().EPSON_Fiscal_Pagamento(FormaPagamento, semPontuacao(ValorPago), 2, "",
                                                                       ""),
                     "EPSON_Fiscal_Pagamento");
    case Familia::Daruma:
        return daruma(devices::darumaFramework().iCFEfetuarPagamentoFormatado_ECF_Daruma(FormaPagamento, ValorPago));
    case Familia::Elgin:
        return elgin(mfd() ? devices::elgin().Elgin_EfetuaFormaPagamentoMFD(FormaPagamento, ValorPago, "1", "")
                           : devices::elgin().Elgin_EfetuaFormaPagamento(FormaPagamento, ValorPago));
    case Familia::Sweda:
        return qint16(devices::convecf().ECF_EfetuaFormaPagamento(FormaPagamento, ValorPago));
    case Familia::Nenhuma:
        break;
    }
    return 0;
}

qint16 BemaFiscal::FechaCupom(QString &Mensagem)
{
    const QString titulo = QStringLiteral("Emissão de Cupom Fiscal");
    switch (familia()) {
    case Familia::Bematech:
        return bematech(devices::bemafi32().Bematech_FI_TerminaFechamentoCupom(Mensagem), titulo);
    case Familia::Epson: {
        devices::EpsonLibrary &lib = devices::interfaceEpson();
        // The closing call takes no text, so the message must be sent before it. Only the answer
        // of the closing is analysed.
        lib.EPSON_Fiscal_Imprimir_Mensagem("<AN>" + Mensagem, "<AL>", "3", "4", "5", "6", "7", "8");
        return epson(lib.EPSON_Fiscal_Fechar_Cupom(0, 0), "EPSON_Fiscal_Fechar_Cupom");
    }
    case Familia::Daruma:
        return daruma(devices::darumaFramework().iCFEncerrarConfigMsg_ECF_Daruma(Mensagem));
    case Familia::Elgin:
        return elgin(devices::elgin().Elgin_TerminaFechamentoCupom(Mensagem));
    case Familia::Sweda:
        return qint16(devices::convecf().ECF_TerminaFechamentoCupom(Mensagem));
    case Familia::Nenhuma:
        break;
    }
    return 0;
}

qint16 BemaFiscal::CancelaCupom()
{
    const QString titulo = QStringLiteral("Cancelando Cupom Fiscal");
    switch (familia()) {
    case Familia::Bematech:
        // The MFD cancel names the customer by the number kept since the opening; the name goes
        // empty, as AbreCupom has already cleared it.
        return bematech(mfd() ? devices::bemafi32().Bematech_FI_CancelaCupomMFD(CPFCNPJ, "", "")
                              : devices::bemafi32().Bematech_FI_CancelaCupom(),
                        titulo);
    case Familia::Epson:
        return epson(devices::interfaceEpson().EPSON_Fiscal_Cancelar_Cupom(), "EPSON_Fiscal_Cancelar_Cupom");
    case Familia::Daruma:
        return daruma(devices::darumaFramework().iCFCancelar_ECF_Daruma());
    case Familia::Elgin:
        return elgin(mfd() ? devices::elgin().Elgin_CancelaCupomMFD(CPFCNPJ, "", "")
                           : devices::elgin().Elgin_CancelaCupom());
    case Familia::Sweda:
        return sweda(devices::convecf().ECF_CancelaCupom());
    case Familia::Nenhuma:
        break;
    }
    return 0;
}

// The item's number goes to the library exactly as given, with no padding or conversion, so its
// text must suit the configured printer.
qint16 BemaFiscal::CancelaItem(QString &Item)
{
    const QString titulo = QStringLiteral("Cancelando Item Cupom Fiscal");
    switch (familia()) {
    case Familia::Bematech:
        return bematech(devices::bemafi32().Bematech_FI_CancelaItemGenerico(Item), titulo);
    case Familia::Epson:
        return epson(devices::interfaceEpson().EPSON_Fiscal_Cancelar_Item(Item), "EPSON_Fiscal_Cancelar_Item");
    case Familia::Daruma:
        return daruma(devices::darumaFramework().iCFCancelarItem_ECF_Daruma(Item));
    case Familia::Elgin:
        return elgin(devices::elgin().Elgin_CancelaItemGenerico(Item));
    case Familia::Sweda:
        return sweda(devices::convecf().ECF_CancelaItemGenerico(Item));
    case Familia::Nenhuma:
        break;
    }
    return 0;
}

// ---- reports and non-fiscal operations --------------------------------------------------

qint16 BemaFiscal::LeituraX()
{
    switch (familia()) {
    case Familia::Bematech:
        return bematech(devices::bemafi32().Bematech_FI_LeituraX(), "Leitura X Cupom Fiscal");
    case Familia::Epson:
        return epson(devices::interfaceEpson().EPSON_RelatorioFiscal_LeituraX(), "EPSON_RelatorioFiscal_LeituraX");
    case Familia::Daruma:
        return daruma(devices::darumaFramework().iLeituraX_ECF_Daruma());
    case Familia::Elgin:
        return elgin(devices::elgin().Elgin_LeituraX());
    case Familia::Sweda:
        return sweda(devices::convecf().ECF_LeituraX());
    case Familia::Nenhuma:
        break;
    }
    return 0;
}

// Makes the printer's daily reduction and, where the figures are read back, stores them in
// ECFREDUCAOZ. That is so for Bematech, and for Daruma when it answers 1; the other families only
// print. The unnamed parameter is not used.
qint16 BemaFiscal::ReducaoZ(QString &)
{
    // Names the step under way for the error box; it changes to the storing step before the row is
    // built.
    QString passo = QStringLiteral(" Redução Z ");
    qint16 resultado = 0;
    // Tells the last handler how far the work got: once true, the printer's part is over and its
    // result still counts even if storing fails.
    bool gravando = false;
    try {
        const QString titulo = QStringLiteral("Redução Z Cupom Fiscal");
        // What the printer reads back, cleaned; the date as day/month/year.
        struct {
            QString data, intervencoes, reducoes, cupom, grandeTotal, caixa, serie, marca, modelo;
        } z;
        // The values come back in strings made of blanks, so each is filtered and trimmed before
        // it can be stored.
        auto limpo = [](const QString &texto) { return ImpressoraFiscal::FiltraTextoFiscal(texto).trimmed(); };
        bool grava = false;
        switch (familia()) {
        case Familia::Bematech: {
            devices::BematechFiscalLibrary &lib = devices::bemafi32();
            resultado = bematech(lib.Bematech_FI_ReducaoZ("", ""), titulo);
            // The strings are made at full width before the calls because the library writes into
            // them. A width must not be cut without checking what its function returns.
            QString data(7, ' '), cro(5, ' '), crz(5, ' '), coo(7, ' '), gt(19, ' '), caixa(19, ' '), serie(60, ' '),
                marca(16, ' '), modelo(21, ' '), tipo(8, ' ');
            lib.Bematech_FI_DataMovimentoUltimaReducaoMFD(data);
            lib.Bematech_FI_NumeroIntervencoes(cro);
            lib.Bematech_FI_NumeroReducoes(crz);
            lib.Bematech_FI_NumeroCupom(coo);
            lib.Bematech_FI_GrandeTotalUltimaReducaoMFD(gt);
            lib.Bematech_FI_NumeroCaixa(caixa);
            lib.Bematech_FI_NumeroSerieMFD(serie);
            lib.Bematech_FI_MarcaModeloTipoImpressoraMFD(marca, modelo, tipo);
            // The date comes as six digits, day, month and year: "310325" becomes "31/03/25". All
            // zeros means that the printer gave no date, and today's is put in the same form.
            QString dia = data.left(6);
            if (dia == "000000")
                dia = vb::formatDate(os::clock().now(), "ddmmyy");
            z = {dia.mid(0, 2) + "/" + dia.mid(2, 2) + "/" + dia.mid(4, 2),
                 limpo(cro),
                 limpo(crz),
                 limpo(coo),
                 limpo(gt),
                 limpo(caixa),
                 limpo(serie),
                 limpo(marca),
                 limpo(modelo)};
            grava = true;
            break;
        }
        case Familia::Epson: {
            QString retorno = QStringLiteral("    \r\n");
            resultado = epson(devices::interfaceEpson().EPSON_RelatorioFiscal_RZ("", "", 2, retorno),
                              "EPSON_RelatorioFiscal_RZ");
            break;
        }
        case Familia::Daruma: {
            devices::DarumaLibrary &lib = devices::darumaFramework();
            const int r = lib.iReducaoZ_ECF_Daruma("", "");
            resultado = daruma(r);
            // Only the answer 1 leads to the reading and the row; with any other, the method just
            // returns the code.
            if (r == 1) {
                // Makes a blank text of the given width, lets the library fill it for that index
                // and returns it, so each field below is one read.
                auto le = [&lib](int indice, int largura) {
                    QString valor(largura, ' ');
                    lib.rRetornarInformacao_ECF_Daruma(QString::number(indice), valor);
                    return valor;
                };
                // Eight digits here, with the year in four: "31032025" becomes "31/03/2025", where
                // the Bematech date has two.
                const QString data = le(154, 8);
                z = {data.mid(0, 2) + "/" + data.mid(2, 2) + "/" + data.mid(4, 4),
                     limpo(le(23, 5)),
                     limpo(le(24, 5)),
                     limpo(le(26, 7)),
                     limpo(le(1, 19)),
                     limpo(le(1, 19)),
                     limpo(le(77, 60)),
                     limpo(le(80, 16)),
                     limpo(le(81, 21))};
                le(79, 8);
                grava = true;
            }
            break;
        }
        case Familia::Elgin:
            resultado = elgin(devices::elgin().Elgin_ReducaoZ("", ""));
            break;
        case Familia::Sweda: {
            // The clock is read once, so the date and the time sent belong to the same moment even
            // around midnight.
            const QDateTime agora = os::clock().now();
            resultado = sweda(devices::convecf().ECF_ReducaoZ(vb::formatDate(agora, "ddmmyy"),
                                                               vb::formatDate(agora, "hhmmss")));
            break;
        }
        case Familia::Nenhuma:
            break;
        }
        if (grava) {
            passo = QStringLiteral(" SPEED ");
            gravando = true;
            // The values are joined by position: this piece covers ECF_CX to NUM_COO_FIN and ends
            // in a comma, ready for GT_FIN. A change in the column list must be made here in the
            // same order.
            const QString linha = LmFMT::ConverteSQL(vb::Variant(z.caixa), "FL") + "," +
                                  LmFMT::ConverteSQL(vb::Variant(z.data), "DT") + "," +
                                  LmFMT::ConverteSQL(vb::Variant(z.intervencoes), "FL") + "," +
                                  LmFMT::ConverteSQL(vb::Variant(z.reducoes), "FL") + "," +
                                  LmFMT::ConverteSQL(vb::Variant(z.cupom), "FL") + ",";
            // Covers the columns after GT_FIN and closes the bracket of the values, so it has to
            // stay last. COD_MOD takes only the first two characters of the brand.
            const QString marca = LmFMT::ConverteSQL(vb::Variant(z.marca.left(2)), "CH") + "," +
                                  LmFMT::ConverteSQL(vb::Variant(z.modelo), "CH") + "," +
                                  LmFMT::ConverteSQL(vb::Variant(z.serie), "CH") + "," +
                                  LmFMT::ConverteSQL(vb::Variant(gCaixa), "FL") + ")";
            // Another register may take the key between reading and inserting:
            // the row then goes in under a fresh one.
            data::insertWithNextKey([&] {
                const QString id = data::nextKey(gConexao, "ECFREDUCAOZ", "IDECF").toString();
                // The grand total the printer gave, as its column takes it:
                // past it, Grandezas::Recusa and no row.
                gConexao.Execute("INSERT INTO ECFREDUCAOZ (   IDECF        ,    ECF_CX       ,    DT_DOC       ,"
                                 "   CRO          ,   CRZ          ,   NUM_COO_FIN  ,   GT_FIN       ,"
                                 "   COD_MOD      ,   ECF_MOD      ,   ECF_SERIE    ,   CaixaTerminal   )"
                                 " values (" +
                                 id + "," + linha +
                                 (z.grandeTotal.trimmed().isEmpty()
                                      ? QStringLiteral("Null")
                                      : Grandezas::literais(QStringLiteral("ECFREDUCAOZ"),
                                                            {{QStringLiteral("GT_FIN"),
                                                              vb::Variant(z.grandeTotal).toDecimal(),
                                                              kCampoGrandeTotal}})
                                            .join(',')) +
                                 "," + marca);
            });
        }
        return resultado;
    } catch (const Grandezas::Recusa &r) {
        // The printer has reduced its day; only the row is refused.
        forms::MsgBox(r.texto, forms::vbInformation);
        return resultado;
    } catch (const std::exception &) {
        forms::MsgBox("Erro ao gerar o arquivo para :" + passo, forms::vbOKOnly);
        // A failure before the storing step gives 0. One during it gives the printer's result,
        // because the reduction has been made and must not look undone for want of a row.
        return gravando ? resultado : 0;
    }
}

qint16 BemaFiscal::SangriaFiscal(QString &ValorSangria, QString &, QString &)
{
    switch (familia()) {
    case Familia::Bematech:
        return bematech(devices::bemafi32().Bematech_FI_Sangria(ValorSangria), "Sangria Não Fiscal");
    case Familia::Epson:
        // The stripped amount is written back to the caller: "50,00" becomes "5000", sent with 2
        // decimals.
        ValorSangria = semPontuacao(ValorSangria);
        return epson(devices::interfaceEpson().EPSON_NaoFiscal_Sangria(ValorSangria, 2), "EPSON_NaoFiscal_Sangria");
    case Familia::Daruma:
        return daruma(devices::darumaFramework().iSangria_ECF_Daruma(ValorSangria, "Sangria"));
    case Familia::Elgin: {
        // Only the thousands points go and the comma stays: "1.250,00" becomes "1250,00". This is
        // a copy, so the caller's text is kept.
        const QString v = QString(ValorSangria).remove('.');
        // Looks at gModeloImpBema, a different setting from the one that picked the family. Models
        // starting with ElginK take code "00" with a payment step; the others take "06" without
        // one.
        if (gModeloImpBema.left(6) == "ElginK")
            return recebimentoElgin("00", "DINHEIRO", v);
        return recebimentoElgin("06", "", v);
    }
    case Familia::Sweda:
        return qint16(devices::convecf().ECF_Sangria(ValorSangria));
    case Familia::Nenhuma:
        break;
    }
    return 0;
}

qint16 BemaFiscal::EntradaCaixa(QString &ValorEntra, QString &FormaPagto, QString &)
{
    switch (familia()) {
    case Familia::Bematech:
        return bematech(devices::bemafi32().Bematech_FI_RecebimentoNaoFiscal("1", ValorEntra, FormaPagto),
                        "Entrada Não Fiscal");
    case Familia::Epson:
        // Stripped in place, so a caller that shows the amount after this call shows it without
        // its comma.
        ValorEntra = semPontuacao(ValorEntra);
        return epson(devices::interfaceEpson().EPSON_NaoFiscal_Fundo_Troco(ValorEntra, 2),
                     "EPSON_NaoFiscal_Fundo_Troco");
    case Familia::Daruma: {
        devices::DarumaLibrary &lib = devices::darumaFramework();
        lib.confCadastrarPadrao_ECF_Daruma("", "");
        // The receipt is opened, given its amount, totalled, paid and closed, in that order. The
        // answers on the way are only analysed; the caller gets the closing's code as the library
        // gave it.
        daruma(lib.iCNFAbrirPadrao_ECF_Daruma());
        daruma(lib.iCNFReceberSemDesc_ECF_Daruma("03", ValorEntra));
        daruma(lib.iCNFTotalizarComprovantePadrao_ECF_Daruma());
        daruma(lib.iCNFEfetuarPagamentoPadrao_ECF_Daruma());
        return qint16(lib.iCNFEncerrarPadrao_ECF_Daruma());
    }
    case Familia::Elgin: {
        const QString v = QString(ValorEntra).remove('.');
        FormaPagto = FormaPagto.left(19);
        // Uses the same receipt as SangriaFiscal, with code "12" and the payment step under the
        // fixed name ENTRADA.
        return recebimentoElgin("12", "ENTRADA", v);
    }
    case Familia::Sweda:
        return qint16(devices::convecf().ECF_RecebimentoNaoFiscal("01", ValorEntra, FormaPagto));
    case Familia::Nenhuma:
        break;
    }
    return 0;
}

qint16 BemaFiscal::AbrirGaveta()
{
    switch (familia()) {
    case Familia::Bematech:
        return bematech(devices::bemafi32().Bematech_FI_AcionaGaveta(), "Entrada Não Fiscal");
    case Familia::Epson:
        return epson(devices::interfaceEpson().EPSON_Impressora_Abrir_Gaveta(), "EPSON_Impressora_Abrir_Gaveta");
    case Familia::Daruma:
        return daruma(devices::darumaFramework().eAbrirGaveta_ECF_Daruma());
    case Familia::Elgin:
        return elgin(devices::elgin().Elgin_AcionaGaveta());
    case Familia::Sweda:
        // The library's answer is not looked at, so the 0 that follows says nothing about whether
        // the drawer opened.
        devices::convecf().ECF_AcionaGaveta();
        return 0;
    case Familia::Nenhuma:
        break;
    }
    return 0;
}

qint16 BemaFiscal::SegundaViaRecibo(QString &ValorEntra, QString &FormaPagto, QString &, QString &,
                                    QString &CLIENTE)
{
    switch (familia()) {
    case Familia::Bematech: {
        devices::BematechFiscalLibrary &lib = devices::bemafi32();
        // The copy is printed as a management report: opened, written line by line and closed. The
        // closing call has to stay last, and its result is the one returned.
        bematech(lib.Bematech_FI_AbreRelatorioGerencialMFD("01"), "Abre Recibo Não Fiscal");
        // The customer's line is left out when there is no name, so the paper has no blank line in
        // its place.
        if (!CLIENTE.isEmpty())
            lib.Bematech_FI_UsaRelatorioGerencialMFD(CLIENTE);
        bematech(lib.Bematech_FI_UsaRelatorioGerencialMFD("Pagamento: " + FormaPagto), "Imprime Recibo Não Fiscal");
        bematech(lib.Bematech_FI_UsaRelatorioGerencialMFD("Valor    : " + ValorEntra), "Imprime Recibo Não Fiscal");
        return bematech(lib.Bematech_FI_FechaRelatorioGerencial(), "Fecha cupom não Fiscal");
    }
    case Familia::Epson:
        // The amount goes as it comes, so it must already be without punctuation, as EntradaCaixa
        // leaves the caller's text for this family.
        return epson(devices::interfaceEpson().EPSON_NaoFiscal_Fundo_Troco(ValorEntra, 2),
                     "EPSON_NaoFiscal_Fundo_Troco");
    case Familia::Elgin: {
        const QString v = QString(ValorEntra).remove('.');
        FormaPagto = FormaPagto.left(19);
        return recebimentoElgin("12", "ENTRADA", v);
    }
    // No second copy is printed for these two families; they end with 0 like an unknown model.
    case Familia::Daruma:
    case Familia::Sweda:
    case Familia::Nenhuma:
        break;
    }
    return 0;
}

// ---- paper cut ----------------------------------------------------------------------

qint16 BemaFiscal::CortaPapel()
{
    // The cutter has a setting of its own and does not go through familia(), so it may belong to
    // another maker than the fiscal printer. The value returned depends on the branch and is no
    // common sign of success.
    if (gModeloCortaPapel == "Bema2000") {
        bematech(devices::bemafi32().Bematech_FI_AcionaGuilhotinaMFD(1),
                 QStringLiteral("Cortar Final Papel - OSTRELVINura desativar "));
        return 1;
    }
    if (gModeloCortaPapel == "Bema4000") {
        devices::NonFiscalPrinter &lib = devices::mp2032();
        // False only for an MP-4200TH with gUsaImpressoraFiscal at "N"; either condition alone
        // leaves it true.
        const bool modeloZero = gUsaImpressoraFiscal != "N" || gModeloImpBema != "MP-4200TH";
        const bool corteParcial = gModeloImpBema != "4000-TH" && gModeloImpBema != "MP-2500TH";
        // Both must hold for the cut with 1, which first sets the printer model to 0. So a
        // 4000-TH, an MP-2500TH, or an MP-4200TH with the fiscal printer off gets the cut with 0
        // and no model set.
        if (modeloZero && corteParcial) {
            lib.ConfiguraModeloImpressora(0);
            lib.AcionaGuilhotina(1);
        } else {
            lib.AcionaGuilhotina(0);
        }
        return 0;
    }
    if (gModeloCortaPapel.left(11) == "ElginTP3000") {
        // A raw command of three bytes, with the length given both to the byte array and to the
        // library; the two must change together if the command does.
        devices::elgin().Wind_EnviaComando(QByteArray("\x1d\x56\x01", 3), 3);
        return 1;
    }
    if (gModeloCortaPapel == "epson1")
        return epson(devices::interfaceEpson().EPSON_Impressora_Cortar_Papel(), "EPSON_Impressora_Cortar_Papel");
    if (gModeloCortaPapel == "daruma1")
        return daruma(devices::darumaFramework().eAcionarGuilhotina_ECF_Daruma("0"));
    // This setting is spelled with an n, while the model setting begins with "ElgiFiscal1". They
    // are separate texts and neither prefix can stand in for the other.
    if (gModeloCortaPapel.left(8) == "ElginFis")
        return elgin(devices::elgin().Elgin_AcionaGuilhotinaMFD(1));
    if (gModeloCortaPapel == "Generic") {
        // The codes are checked before the port opens: a bad one raises with
        // the port untouched.
        const QByteArray linha = ImpressoraFiscal::BytesDosCodigos(gCortaCodigo1, gCortaCodigo2, gCortaCodigo3);
        // The port's name is kept without its colon in the setting: "LPT1" is opened as "LPT1:".
        devices::PortFile porta(gPortaImpressora + ":");
        porta.write(linha + "\r\n");
        porta.close();
        return 0;
    }
    if (gModeloCortaPapel == "sweda1") {
        qint32 corte = 1;
        devices::convecf().ECF_VerificaFlagCorteMFD(corte);
        return 0;
    }
    // Any other setting, an empty one included, cuts nothing and gives 0.
    return 0;
}
