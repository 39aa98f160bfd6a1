/*
 * Builds the record of a fiscal library call and passes it to the one place that answers it. A
 * method collects its arguments as text through makeCall(), adds pointers to the variables that
 * take results, and returns whatever dispatch() returns. The five makers' sections differ just in
 * the name pair they use and in the outputs they attach. Nothing is stored between calls, so the
 * records live on the stack and end with the method. Unless a derived class overrides dispatch(),
 * the path ends in missingLibrary(), which throws, and the caller gets no status.
 */
#include "platform/devices/FiscalLibraries.h"

#include "platform/vb/Error.h"

namespace platform::devices {

namespace {

// Fills the four descriptive fields and leaves texts, shorts and longs empty. A method with
// outputs must attach its pointers after this and before dispatch(), or the answer has nowhere to
// go.
LibraryCall makeCall(const char *library, const char *file, const char *function, const QStringList &arguments)
{
    LibraryCall call;
    call.library = QLatin1String(library);
    call.file = QLatin1String(file);
    call.function = QLatin1String(function);
    call.arguments = arguments;
    return call;
}

// In these pairs entry 0 is the library name recorded in the call and entry 1 the file name that
// the error message shows, so their order matters to makeCall().
constexpr const char *bematech[] = {"BEMAFI32", "BEMAFI32.DLL"};
constexpr const char *elginLib[] = {"Elgin", "Elgin.dll"};
constexpr const char *epson[] = {"InterfaceEpson", "InterfaceEpson.dll"};
constexpr const char *daruma[] = {"DarumaFramework", "DarumaFramework.dll"};
constexpr const char *sweda[] = {"CONVECF", "CONVECF.DLL"};

} // namespace

// Throws and never returns, which is what lets dispatch() below end without a return statement.
void missingLibrary(const QString &file)
{
    throw vb::Error(vb::err::FileNotFound, QStringLiteral("Arquivo não encontrado: ") + file);
}

// Reads just the file name: a call on CONVECF raises "Arquivo não encontrado: CONVECF.DLL". The
// output variables keep what the caller put in them.
int LibraryCalls::dispatch(LibraryCall &call)
{
    missingLibrary(call.file);
}

// ---- BEMAFI32.DLL ---------------------------------------------------------------------

int BematechFiscalLibrary::c(const char *function, const QStringList &arguments)
{
    LibraryCall call = makeCall(bematech[0], bematech[1], function, arguments);
    return dispatch(call);
}

// The buffer is used twice: its present text is copied into the arguments, and its address lets
// the answer replace that text in the caller's variable.
int BematechFiscalLibrary::out(const char *function, QString &buffer)
{
    LibraryCall call = makeCall(bematech[0], bematech[1], function, {buffer});
    call.texts = {&buffer};
    return dispatch(call);
}

// The pointers follow the argument order, so texts[0] is marca, texts[1] modelo and texts[2] tipo.
int BematechFiscalLibrary::Bematech_FI_MarcaModeloTipoImpressoraMFD(QString &marca, QString &modelo, QString &tipo)
{
    LibraryCall call =
        makeCall(bematech[0], bematech[1], "Bematech_FI_MarcaModeloTipoImpressoraMFD", {marca, modelo, tipo});
    call.texts = {&marca, &modelo, &tipo};
    return dispatch(call);
}

// The three integers are results only, so the argument list stays empty and they travel solely as
// pointers.
int BematechFiscalLibrary::Bematech_FI_RetornoImpressora(qint16 &ack, qint16 &st1, qint16 &st2)
{
    LibraryCall call = makeCall(bematech[0], bematech[1], "Bematech_FI_RetornoImpressora", {});
    call.shorts = {&ack, &st1, &st2};
    return dispatch(call);
}

// ---- Elgin.dll ------------------------------------------------------------------------

int ElginLibrary::c(const char *function, const QStringList &arguments)
{
    LibraryCall call = makeCall(elginLib[0], elginLib[1], function, arguments);
    return dispatch(call);
}

// The bytes are recorded as spaced hexadecimal, because a text could not show control bytes: 1B 40
// with a length of 2 becomes "1b 40" and "2". The whole array is written out, whatever tamanho
// says.
int ElginLibrary::Wind_EnviaComando(const QByteArray &comando, int tamanho)
{
    return c("Wind_EnviaComando", {QString::fromLatin1(comando.toHex(' ')), QString::number(tamanho)});
}

// Here erro is also listed with its value before the call, so arguments has two entries while
// shorts and texts have one each.
int ElginLibrary::Elgin_RetornoImpressora(qint16 &erro, QString &descricao)
{
    LibraryCall call = makeCall(elginLib[0], elginLib[1], "Elgin_RetornoImpressora", {QString::number(erro), descricao});
    call.shorts = {&erro};
    call.texts = {&descricao};
    return dispatch(call);
}

int ElginLibrary::Elgin_VerificaEstadoImpressora(qint16 &ack, qint16 &st1, qint16 &st2)
{
    LibraryCall call = makeCall(elginLib[0], elginLib[1], "Elgin_VerificaEstadoImpressora", {});
    call.shorts = {&ack, &st1, &st2};
    return dispatch(call);
}

// ---- InterfaceEpson.dll ---------------------------------------------------------------

int EpsonLibrary::c(const char *function, const QStringList &arguments)
{
    LibraryCall call = makeCall(epson[0], epson[1], function, arguments);
    return dispatch(call);
}

int EpsonLibrary::EPSON_RelatorioFiscal_RZ(const QString &a, const QString &b, int modo, QString &retorno)
{
    LibraryCall call = makeCall(epson[0], epson[1], "EPSON_RelatorioFiscal_RZ", {a, b, QString::number(modo), retorno});
    call.texts = {&retorno};
    return dispatch(call);
}

int EpsonLibrary::EPSON_Obter_Estado_ImpressoraEX(QString &impressora, QString &fiscal, QString &retorno,
                                                  QString &mensagem)
{
    LibraryCall call = makeCall(epson[0], epson[1], "EPSON_Obter_Estado_ImpressoraEX",
                                {impressora, fiscal, retorno, mensagem});
    call.texts = {&impressora, &fiscal, &retorno, &mensagem};
    return dispatch(call);
}

// ---- DarumaFramework.dll --------------------------------------------------------------

int DarumaLibrary::c(const char *function, const QStringList &arguments)
{
    LibraryCall call = makeCall(daruma[0], daruma[1], function, arguments);
    return dispatch(call);
}

int DarumaLibrary::rRetornarInformacao_ECF_Daruma(const QString &indice, QString &valor)
{
    LibraryCall call = makeCall(daruma[0], daruma[1], "rRetornarInformacao_ECF_Daruma", {indice, valor});
    call.texts = {&valor};
    return dispatch(call);
}

int DarumaLibrary::eInterpretarRetorno_ECF_Daruma(int status, QString &descricao)
{
    LibraryCall call =
        makeCall(daruma[0], daruma[1], "eInterpretarRetorno_ECF_Daruma", {QString::number(status), descricao});
    call.texts = {&descricao};
    return dispatch(call);
}

// Uses longs, as these integers are 32 bits wide; a dispatch that looked in shorts would find
// nothing.
int DarumaLibrary::rStatusUltimoCmdInt_ECF_Daruma(qint32 &erro, qint32 &aviso)
{
    LibraryCall call = makeCall(daruma[0], daruma[1], "rStatusUltimoCmdInt_ECF_Daruma", {});
    call.longs = {&erro, &aviso};
    return dispatch(call);
}

int DarumaLibrary::eInterpretarErro_ECF_Daruma(qint32 erro, QString &descricao)
{
    LibraryCall call = makeCall(daruma[0], daruma[1], "eInterpretarErro_ECF_Daruma", {QString::number(erro), descricao});
    call.texts = {&descricao};
    return dispatch(call);
}

int DarumaLibrary::eInterpretarAviso_ECF_Daruma(qint32 aviso, QString &descricao)
{
    LibraryCall call =
        makeCall(daruma[0], daruma[1], "eInterpretarAviso_ECF_Daruma", {QString::number(aviso), descricao});
    call.texts = {&descricao};
    return dispatch(call);
}

// ---- CONVECF.DLL ----------------------------------------------------------------------

int SwedaLibrary::c(const char *function, const QStringList &arguments)
{
    LibraryCall call = makeCall(sweda[0], sweda[1], function, arguments);
    return dispatch(call);
}

int SwedaLibrary::ECF_VerificaFlagCorteMFD(qint32 &flag)
{
    LibraryCall call = makeCall(sweda[0], sweda[1], "ECF_VerificaFlagCorteMFD", {QString::number(flag)});
    call.longs = {&flag};
    return dispatch(call);
}

} // namespace platform::devices
