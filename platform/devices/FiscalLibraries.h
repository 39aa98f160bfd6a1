/*
 * Turns named library functions into uniform records that a single virtual method can answer. An
 * inline method lists its inputs as text under the function's own name, a small helper wraps them
 * in a LibraryCall, and dispatch() supplies the status. Inputs travel as copies, while outputs
 * travel as pointers to the caller's variables and are filled before dispatch() returns. The
 * makers' classes inherit LibraryCalls virtually, so an object built from several of them has one
 * dispatch() to override. They hold no state, so the order of calls that a receipt needs is for
 * the caller to keep.
 */
#pragma once
// The fiscal printer makers' libraries as the system calls them: BEMAFI32.DLL
// (Bematech), Elgin.dll, InterfaceEpson.dll, DarumaFramework.dll and
// CONVECF.DLL (Sweda). Names, argument order and kinds are the libraries'
// own: texts in, output texts passed as blanks of a fixed width and written
// back, 16-bit integers by value unless marked, integers by reference
// written back; each function answers a 16-bit status.
//
// Every function hands its call to dispatch(). This computer has none of
// these libraries (they exist for Windows only), so the default dispatch
// fails as a library that cannot be loaded (error 53 naming its file), which
// reaches the screen's handler. The simulated devices answer instead.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform::devices {

// One call of a library function, as passed.
struct LibraryCall {
    // The bare name without the extension, apart from file, so that a log or script can name the
    // library while an error names its file.
    QString library; // "BEMAFI32", "Elgin", "InterfaceEpson", "DarumaFramework", "CONVECF"
    // The one field the default dispatch() reads.
    QString file;    // "BEMAFI32.DLL" ...
    QString function;
    // A snapshot taken before the call, including the blanks of output texts. By-reference
    // integers are listed for some functions (Elgin_RetornoImpressora, ECF_VerificaFlagCorteMFD)
    // and left out for others (Bematech_FI_RetornoImpressora), so read the positions function by
    // function.
    QStringList arguments;            // texts as passed, integers in decimal
    // Borrowed pointers to the caller's variables. They hold good only while the call runs, so a
    // dispatch() must write through them before it returns and must not keep them. The list is
    // empty when the function gives back no text.
    std::vector<QString *> texts;     // output texts, in argument order
    // Kept apart from texts by type, so the order between the two lists is not recorded:
    // Elgin_RetornoImpressora has erro at shorts[0] and descricao at texts[0], though they are its
    // first and second arguments.
    std::vector<qint16 *> shorts;     // 16-bit integers by reference
    // For rStatusUltimoCmdInt_ECF_Daruma, longs[0] is the error and longs[1] the warning.
    std::vector<qint32 *> longs;      // 32-bit integers by reference
};

// The common base of the makers' classes. An override of dispatch() answers every function that is
// not itself overridden; a function overridden on its own reaches dispatch() only if the override
// passes it on.
class LibraryCalls {
public:
    // Virtual, so that deleting an implementation through a pointer to this base also runs the
    // derived destructor.
    virtual ~LibraryCalls() = default;

protected:
    // This computer's answer to every call: the library is not installed.
    virtual int dispatch(LibraryCall &call);
};

// Raises error 53 for a library file that cannot be loaded.
[[noreturn]] void missingLibrary(const QString &file);

// Functions with inputs alone go through c(), those with one output text through out(). The two
// with three outputs are defined in the .cpp file, where they attach their pointers themselves.
class BematechFiscalLibrary : public virtual LibraryCalls {
public:
    // The function name is written twice, as the method and as the string. The string is what
    // dispatch() sees, so a rename or a copied line must change both.
    virtual int Bematech_FI_AbreCupom(const QString &documento) { return c("Bematech_FI_AbreCupom", {documento}); }
    // An empty text still takes its place in the list, so the call carries three arguments even
    // when the name or address is blank.
    virtual int Bematech_FI_AbreCupomMFD(const QString &documento, const QString &nome, const QString &endereco)
    {
        return c("Bematech_FI_AbreCupomMFD", {documento, nome, endereco});
    }
    // Nine texts of one type, so the compiler cannot catch two that are swapped. The unit price
    // comes before the quantity here and in ECF_VendeItemDepartamento; the Elgin, Epson and Daruma
    // sale calls put the quantity first.
    virtual int Bematech_FI_VendeItemDepartamento(const QString &codigo, const QString &descricao,
                                                  const QString &aliquota, const QString &valorUnitario,
                                                  const QString &quantidade, const QString &acrescimo,
                                                  const QString &desconto, const QString &departamento,
                                                  const QString &unidade)
    {
        return c("Bematech_FI_VendeItemDepartamento", {codigo, descricao, aliquota, valorUnitario, quantidade,
                                                       acrescimo, desconto, departamento, unidade});
    }
    virtual int Bematech_FI_CancelaItemGenerico(const QString &item) { return c("Bematech_FI_CancelaItemGenerico", {item}); }
    virtual int Bematech_FI_CancelaCupom() { return c("Bematech_FI_CancelaCupom", {}); }
    // The third parameter is d because one named c would hide the helper c() that the body calls.
    virtual int Bematech_FI_CancelaCupomMFD(const QString &a, const QString &b, const QString &d)
    {
        return c("Bematech_FI_CancelaCupomMFD", {a, b, d});
    }
    virtual int Bematech_FI_LeituraX() { return c("Bematech_FI_LeituraX", {}); }
    virtual int Bematech_FI_AcionaGaveta() { return c("Bematech_FI_AcionaGaveta", {}); }
    // One valor serves for either a surcharge or a discount, whereas the MFD form below takes the
    // two amounts as separate arguments.
    virtual int Bematech_FI_IniciaFechamentoCupom(const QString &acrescimoDesconto, const QString &tipo,
                                                  const QString &valor)
    {
        return c("Bematech_FI_IniciaFechamentoCupom", {acrescimoDesconto, tipo, valor});
    }
    virtual int Bematech_FI_IniciaFechamentoCupomMFD(const QString &acrescimoDesconto, const QString &tipo,
                                                     const QString &acrescimo, const QString &desconto)
    {
        return c("Bematech_FI_IniciaFechamentoCupomMFD", {acrescimoDesconto, tipo, acrescimo, desconto});
    }
    virtual int Bematech_FI_EfetuaFormaPagamento(const QString &forma, const QString &valor)
    {
        return c("Bematech_FI_EfetuaFormaPagamento", {forma, valor});
    }
    // Extends the plain form with parcelas and descricao at the end; the first two arguments keep
    // their places.
    virtual int Bematech_FI_EfetuaFormaPagamentoMFD(const QString &forma, const QString &valor, const QString &parcelas,
                                                    const QString &descricao)
    {
        return c("Bematech_FI_EfetuaFormaPagamentoMFD", {forma, valor, parcelas, descricao});
    }
    virtual int Bematech_FI_TerminaFechamentoCupom(const QString &mensagem)
    {
        return c("Bematech_FI_TerminaFechamentoCupom", {mensagem});
    }
    virtual int Bematech_FI_ReducaoZ(const QString &data, const QString &hora)
    {
        return c("Bematech_FI_ReducaoZ", {data, hora});
    }
    // This and the other calls through out() need a buffer the caller has already filled with
    // blanks to the width the library expects. Nothing here sets or checks that width.
    virtual int Bematech_FI_DataMovimentoUltimaReducaoMFD(QString &data) { return out("Bematech_FI_DataMovimentoUltimaReducaoMFD", data); }
    virtual int Bematech_FI_NumeroReducoes(QString &numero) { return out("Bematech_FI_NumeroReducoes", numero); }
    virtual int Bematech_FI_NumeroIntervencoes(QString &numero) { return out("Bematech_FI_NumeroIntervencoes", numero); }
    virtual int Bematech_FI_NumeroCupom(QString &numero) { return out("Bematech_FI_NumeroCupom", numero); }
    virtual int Bematech_FI_GrandeTotalUltimaReducaoMFD(QString &total) { return out("Bematech_FI_GrandeTotalUltimaReducaoMFD", total); }
    virtual int Bematech_FI_NumeroCaixa(QString &numero) { return out("Bematech_FI_NumeroCaixa", numero); }
    virtual int Bematech_FI_NumeroSerieMFD(QString &serie) { return out("Bematech_FI_NumeroSerieMFD", serie); }
    // Needs three separate variables: the same one passed twice would have its first result
    // overwritten by the later one.
    virtual int Bematech_FI_MarcaModeloTipoImpressoraMFD(QString &marca, QString &modelo, QString &tipo);
    // The amount goes on exactly as given. No decimal sign is added or removed and no format is
    // checked, so the caller must write it as the library wants it.
    virtual int Bematech_FI_Sangria(const QString &valor) { return c("Bematech_FI_Sangria", {valor}); }
    virtual int Bematech_FI_RecebimentoNaoFiscal(const QString &indice, const QString &valor, const QString &forma)
    {
        return c("Bematech_FI_RecebimentoNaoFiscal", {indice, valor, forma});
    }
    // The number is recorded in decimal, so a modo of 1 arrives as the text "1".
    virtual int Bematech_FI_AcionaGuilhotinaMFD(int modo) { return c("Bematech_FI_AcionaGuilhotinaMFD", {QString::number(modo)}); }
    // Starts a report whose lines go through Bematech_FI_UsaRelatorioGerencialMFD and which
    // Bematech_FI_FechaRelatorioGerencial ends. The class does not remember that a report is open,
    // so a caller that stops halfway must still close it.
    virtual int Bematech_FI_AbreRelatorioGerencialMFD(const QString &indice)
    {
        return c("Bematech_FI_AbreRelatorioGerencialMFD", {indice});
    }
    // A line of the managerial report; 1 done.
    virtual int Bematech_FI_UsaRelatorioGerencialMFD(const QString &texto)
    {
        return c("Bematech_FI_UsaRelatorioGerencialMFD", {texto});
    }
    virtual int Bematech_FI_FechaRelatorioGerencial() { return c("Bematech_FI_FechaRelatorioGerencial", {}); }
    // The acknowledge byte (6, or 21 when refused) and the two status bytes
    // of the last command.
    virtual int Bematech_FI_RetornoImpressora(qint16 &ack, qint16 &st1, qint16 &st2);

private:
    // For calls without outputs: the three pointer lists stay empty and the status is the whole
    // answer.
    int c(const char *function, const QStringList &arguments);
    // Takes the buffer by non-const reference since the answer is written into it; a temporary
    // text cannot be passed.
    int out(const char *function, QString &buffer);
};

// Elgin.dll: the Elgin fiscal printers, and the raw calls of its receipt
// printers (Wind_...), which do reach a printer here.
class ElginLibrary : public virtual LibraryCalls {
public:
    // The first `tamanho` bytes of the command.
    virtual int Wind_EnviaComando(const QByteArray &comando, int tamanho);
    // Passes the text as Unicode, with no conversion to a code page or to hexadecimal, so the code
    // that answers the call must choose the encoding.
    virtual int Wind_EnviaBuffer(const QString &texto) { return c("Wind_EnviaBuffer", {texto}); }

    virtual int Elgin_AbreCupom(const QString &documento) { return c("Elgin_AbreCupom", {documento}); }
    virtual int Elgin_AbreCupomMFD(const QString &documento, const QString &nome, const QString &endereco)
    {
        return c("Elgin_AbreCupomMFD", {documento, nome, endereco});
    }
    // Of the nine arguments only casasDecimais is a number. It is sixth, right after the quantity
    // and before the unit price, and is turned into text: 3 becomes "3".
    virtual int Elgin_VendeItem(const QString &codigo, const QString &descricao, const QString &aliquota,
                                const QString &tipoQuantidade, const QString &quantidade, int casasDecimais,
                                const QString &valorUnitario, const QString &tipoDesconto, const QString &desconto)
    {
        return c("Elgin_VendeItem", {codigo, descricao, aliquota, tipoQuantidade, quantidade,
                                     QString::number(casasDecimais), valorUnitario, tipoDesconto, desconto});
    }
    virtual int Elgin_CancelaItemGenerico(const QString &item) { return c("Elgin_CancelaItemGenerico", {item}); }
    virtual int Elgin_CancelaCupom() { return c("Elgin_CancelaCupom", {}); }
    virtual int Elgin_CancelaCupomMFD(const QString &a, const QString &b, const QString &d)
    {
        return c("Elgin_CancelaCupomMFD", {a, b, d});
    }
    virtual int Elgin_LeituraX() { return c("Elgin_LeituraX", {}); }
    virtual int Elgin_AcionaGaveta() { return c("Elgin_AcionaGaveta", {}); }
    virtual int Elgin_EfetuaFormaPagamento(const QString &forma, const QString &valor)
    {
        return c("Elgin_EfetuaFormaPagamento", {forma, valor});
    }
    virtual int Elgin_EfetuaFormaPagamentoMFD(const QString &forma, const QString &valor, const QString &parcelas,
                                              const QString &descricao)
    {
        return c("Elgin_EfetuaFormaPagamentoMFD", {forma, valor, parcelas, descricao});
    }
    virtual int Elgin_TerminaFechamentoCupom(const QString &mensagem)
    {
        return c("Elgin_TerminaFechamentoCupom", {mensagem});
    }
    virtual int Elgin_ReducaoZ(const QString &data, const QString &hora) { return c("Elgin_ReducaoZ", {data, hora}); }
    // As in Elgin_CancelaCupomMFD, the parameter names skip c so that the helper stays visible in
    // the body.
    virtual int Elgin_AbreRecebimentoNaoFiscalMFD(const QString &a, const QString &b, const QString &d)
    {
        return c("Elgin_AbreRecebimentoNaoFiscalMFD", {a, b, d});
    }
    virtual int Elgin_EfetuaRecebimentoNaoFiscalMFD(const QString &indice, const QString &valor)
    {
        return c("Elgin_EfetuaRecebimentoNaoFiscalMFD", {indice, valor});
    }
    virtual int Elgin_AcionaGuilhotinaMFD(int modo) { return c("Elgin_AcionaGuilhotinaMFD", {QString::number(modo)}); }
    // The error number and its description (100 blanks written back); 1 when answered.
    virtual int Elgin_RetornoImpressora(qint16 &erro, QString &descricao);
    // ACK, ST1 and ST2; 1 when the printer answers normally.
    virtual int Elgin_VerificaEstadoImpressora(qint16 &ack, qint16 &st1, qint16 &st2);

protected:
    // Protected, while the other makers' helpers are private: a class derived from this one can
    // override a function and still hand its call to dispatch() in the usual form.
    int c(const char *function, const QStringList &arguments);
};

// InterfaceEpson.dll. The statuses decide nothing: the state texts do.
class EpsonLibrary : public virtual LibraryCalls {
public:
    virtual int EPSON_Fiscal_Abrir_Cupom(const QString &documento, const QString &nome, const QString &a,
                                         const QString &b, int modo)
    {
        return c("EPSON_Fiscal_Abrir_Cupom", {documento, nome, a, b, QString::number(modo)});
    }
    // Quantity and unit price each have their own count of decimal places. With casasQuantidade 3
    // and casasValor 2, arguments[3] is "3" and arguments[6] is "2"; exchanging them would scale
    // both figures wrongly.
    virtual int EPSON_Fiscal_Vender_Item(const QString &codigo, const QString &descricao, const QString &quantidade,
                                         int casasQuantidade, const QString &unidade, const QString &valorUnitario,
                                         int casasValor, const QString &aliquota, int linhas)
    {
        return c("EPSON_Fiscal_Vender_Item", {codigo, descricao, quantidade, QString::number(casasQuantidade), unidade,
                                              valorUnitario, QString::number(casasValor), aliquota,
                                              QString::number(linhas)});
    }
    virtual int EPSON_Fiscal_Cancelar_Item(const QString &item) { return c("EPSON_Fiscal_Cancelar_Item", {item}); }
    virtual int EPSON_Fiscal_Cancelar_Cupom() { return c("EPSON_Fiscal_Cancelar_Cupom", {}); }
    virtual int EPSON_RelatorioFiscal_LeituraX() { return c("EPSON_RelatorioFiscal_LeituraX", {}); }
    virtual int EPSON_Impressora_Abrir_Gaveta() { return c("EPSON_Impressora_Abrir_Gaveta", {}); }
    virtual int EPSON_Impressora_Cortar_Papel() { return c("EPSON_Impressora_Cortar_Papel", {}); }
    // The amount is text and the three settings are integers, so ("500", 2, 1, 0) is recorded as
    // "500", "2", "1", "0". The compiler accepts the last three in any order.
    virtual int EPSON_Fiscal_Desconto_Acrescimo_Subtotal(const QString &valor, int casas, int desconto, int percentual)
    {
        return c("EPSON_Fiscal_Desconto_Acrescimo_Subtotal",
                 {valor, QString::number(casas), QString::number(desconto), QString::number(percentual)});
    }
    virtual int EPSON_Fiscal_Pagamento(const QString &forma, const QString &valor, int casas, const QString &a,
                                       const QString &b)
    {
        return c("EPSON_Fiscal_Pagamento", {forma, valor, QString::number(casas), a, b});
    }
    // There are no default values, so a caller with fewer lines must still pass all eight, and the
    // record has eight entries every time.
    virtual int EPSON_Fiscal_Imprimir_Mensagem(const QString &l1, const QString &l2, const QString &l3,
                                               const QString &l4, const QString &l5, const QString &l6,
                                               const QString &l7, const QString &l8)
    {
        return c("EPSON_Fiscal_Imprimir_Mensagem", {l1, l2, l3, l4, l5, l6, l7, l8});
    }
    // Two adjacent integers, cutting first and drawer second, which are easy to exchange
    // unnoticed.
    virtual int EPSON_Fiscal_Fechar_Cupom(int cortar, int abrirGaveta)
    {
        return c("EPSON_Fiscal_Fechar_Cupom", {QString::number(cortar), QString::number(abrirGaveta)});
    }
    // retorno is an in-out text: its content before the call is the fourth argument and the answer
    // replaces it.
    virtual int EPSON_RelatorioFiscal_RZ(const QString &a, const QString &b, int modo, QString &retorno);
    // The decimal places go beside the amount, unlike the withdrawal calls of the Bematech and
    // Sweda classes, which take the amount alone.
    virtual int EPSON_NaoFiscal_Sangria(const QString &valor, int casas)
    {
        return c("EPSON_NaoFiscal_Sangria", {valor, QString::number(casas)});
    }
    virtual int EPSON_NaoFiscal_Fundo_Troco(const QString &valor, int casas)
    {
        return c("EPSON_NaoFiscal_Fundo_Troco", {valor, QString::number(casas)});
    }
    // Printer state and fiscal state (16 characters each, "1" where a
    // condition holds) and two texts not read; 0 when read.
    virtual int EPSON_Obter_Estado_ImpressoraEX(QString &impressora, QString &fiscal, QString &retorno,
                                                QString &mensagem);

private:
    // Returns the status just as dispatch() gives it; no Epson status is interpreted or turned
    // into an error here.
    int c(const char *function, const QStringList &arguments);
};

// DarumaFramework.dll.
class DarumaLibrary : public virtual LibraryCalls {
public:
    virtual int iCFAbrir_ECF_Daruma(const QString &documento, const QString &nome, const QString &endereco)
    {
        return c("iCFAbrir_ECF_Daruma", {documento, nome, endereco});
    }
    // Carries no customer data; a receipt that must show the document, name or address needs
    // iCFAbrir_ECF_Daruma.
    virtual int iCFAbrirPadrao_ECF_Daruma() { return c("iCFAbrirPadrao_ECF_Daruma", {}); }
    // The order is this library's own: rate, quantity and price come first and the description
    // last, whereas the other makers start with code and description. Copying an argument list
    // from another class would compile and send the wrong fields.
    virtual int iCFVender_ECF_Daruma(const QString &aliquota, const QString &quantidade, const QString &valorUnitario,
                                     const QString &tipoDesconto, const QString &desconto, const QString &codigo,
                                     const QString &unidade, const QString &descricao)
    {
        return c("iCFVender_ECF_Daruma",
                 {aliquota, quantidade, valorUnitario, tipoDesconto, desconto, codigo, unidade, descricao});
    }
    virtual int iCFCancelarItem_ECF_Daruma(const QString &item) { return c("iCFCancelarItem_ECF_Daruma", {item}); }
    virtual int iCFCancelar_ECF_Daruma() { return c("iCFCancelar_ECF_Daruma", {}); }
    // Takes the kind and the amount as two texts, in that order; both are passed on unread.
    virtual int iCFTotalizarCupom_ECF_Daruma(const QString &tipo, const QString &valor)
    {
        return c("iCFTotalizarCupom_ECF_Daruma", {tipo, valor});
    }
    virtual int iCFEfetuarPagamentoFormatado_ECF_Daruma(const QString &forma, const QString &valor)
    {
        return c("iCFEfetuarPagamentoFormatado_ECF_Daruma", {forma, valor});
    }
    virtual int iCFEncerrarConfigMsg_ECF_Daruma(const QString &mensagem)
    {
        return c("iCFEncerrarConfigMsg_ECF_Daruma", {mensagem});
    }
    virtual int iLeituraX_ECF_Daruma() { return c("iLeituraX_ECF_Daruma", {}); }
    virtual int iReducaoZ_ECF_Daruma(const QString &data, const QString &hora)
    {
        return c("iReducaoZ_ECF_Daruma", {data, hora});
    }
    // The information of an index ("154", "24" ...) into the blank buffer.
    virtual int rRetornarInformacao_ECF_Daruma(const QString &indice, QString &valor);
    virtual int iSangria_ECF_Daruma(const QString &valor, const QString &mensagem)
    {
        return c("iSangria_ECF_Daruma", {valor, mensagem});
    }
    virtual int eAbrirGaveta_ECF_Daruma() { return c("eAbrirGaveta_ECF_Daruma", {}); }
    virtual int confCadastrarPadrao_ECF_Daruma(const QString &a, const QString &b)
    {
        return c("confCadastrarPadrao_ECF_Daruma", {a, b});
    }
    // Among the five iCNF calls only iCNFReceberSemDesc_ECF_Daruma carries data, the totalizer and
    // the amount. The others are bare names that act on whatever the printer has open, since this
    // class keeps no trace of it.
    virtual int iCNFAbrirPadrao_ECF_Daruma() { return c("iCNFAbrirPadrao_ECF_Daruma", {}); }
    virtual int iCNFReceberSemDesc_ECF_Daruma(const QString &totalizador, const QString &valor)
    {
        return c("iCNFReceberSemDesc_ECF_Daruma", {totalizador, valor});
    }
    virtual int iCNFTotalizarComprovantePadrao_ECF_Daruma() { return c("iCNFTotalizarComprovantePadrao_ECF_Daruma", {}); }
    virtual int iCNFEfetuarPagamentoPadrao_ECF_Daruma() { return c("iCNFEfetuarPagamentoPadrao_ECF_Daruma", {}); }
    virtual int iCNFEncerrarPadrao_ECF_Daruma() { return c("iCNFEncerrarPadrao_ECF_Daruma", {}); }
    // The mode is already text here, while the Bematech and Elgin cutter calls take an integer and
    // convert it.
    virtual int eAcionarGuilhotina_ECF_Daruma(const QString &modo) { return c("eAcionarGuilhotina_ECF_Daruma", {modo}); }
    // The description of a status (200 blanks written back).
    virtual int eInterpretarRetorno_ECF_Daruma(int status, QString &descricao);
    // The error and warning numbers of the last command.
    virtual int rStatusUltimoCmdInt_ECF_Daruma(qint32 &erro, qint32 &aviso);
    // Descriptions beginning "Sem Erro" / "Sem Aviso" when there is none.
    virtual int eInterpretarErro_ECF_Daruma(qint32 erro, QString &descricao);
    // The warning number, as read by rStatusUltimoCmdInt_ECF_Daruma, goes in by value, so it
    // appears in the arguments and not in longs; only the description is written back.
    virtual int eInterpretarAviso_ECF_Daruma(qint32 aviso, QString &descricao);

private:
    // Private, so an override in a derived class that wants the usual record must call the base
    // method instead of this helper.
    int c(const char *function, const QStringList &arguments);
};

// CONVECF.DLL (Sweda). A non-zero status is taken as done.
class SwedaLibrary : public virtual LibraryCalls {
public:
    virtual int ECF_AbreCupomMFD(const QString &documento, const QString &nome, const QString &endereco)
    {
        return c("ECF_AbreCupomMFD", {documento, nome, endereco});
    }
    // Has the same nine arguments in the same order as the Bematech department sale, so a change
    // to one list is worth comparing with the other.
    virtual int ECF_VendeItemDepartamento(const QString &codigo, const QString &descricao, const QString &aliquota,
                                          const QString &valorUnitario, const QString &quantidade,
                                          const QString &acrescimo, const QString &desconto,
                                          const QString &departamento, const QString &unidade)
    {
        return c("ECF_VendeItemDepartamento", {codigo, descricao, aliquota, valorUnitario, quantidade, acrescimo,
                                               desconto, departamento, unidade});
    }
    virtual int ECF_CancelaItemGenerico(const QString &item) { return c("ECF_CancelaItemGenerico", {item}); }
    virtual int ECF_CancelaCupom() { return c("ECF_CancelaCupom", {}); }
    virtual int ECF_SubTotalizaCupomMFD() { return c("ECF_SubTotalizaCupomMFD", {}); }
    // tipo and tipoValor are separate texts placed before the amount; the subtotal itself is a
    // call of its own, ECF_SubTotalizaCupomMFD, which this method does not make.
    virtual int ECF_AcrescimoDescontoSubtotalMFD(const QString &tipo, const QString &tipoValor, const QString &valor)
    {
        return c("ECF_AcrescimoDescontoSubtotalMFD", {tipo, tipoValor, valor});
    }
    virtual int ECF_EfetuaFormaPagamento(const QString &forma, const QString &valor)
    {
        return c("ECF_EfetuaFormaPagamento", {forma, valor});
    }
    virtual int ECF_TerminaFechamentoCupom(const QString &mensagem) { return c("ECF_TerminaFechamentoCupom", {mensagem}); }
    virtual int ECF_LeituraX() { return c("ECF_LeituraX", {}); }
    virtual int ECF_ReducaoZ(const QString &data, const QString &hora) { return c("ECF_ReducaoZ", {data, hora}); }
    virtual int ECF_Sangria(const QString &valor) { return c("ECF_Sangria", {valor}); }
    virtual int ECF_RecebimentoNaoFiscal(const QString &indice, const QString &valor, const QString &forma)
    {
        return c("ECF_RecebimentoNaoFiscal", {indice, valor, forma});
    }
    virtual int ECF_AcionaGaveta() { return c("ECF_AcionaGaveta", {}); }
    // The flag's value before the call is listed in decimal and its address goes into longs, so
    // the caller should set it to a known value first.
    virtual int ECF_VerificaFlagCorteMFD(qint32 &flag);

private:
    // Passes a zero status back like any other; deciding that it means failure is left to the
    // caller.
    int c(const char *function, const QStringList &arguments);
};

// The libraries in use (see Devices.h for the registry).
BematechFiscalLibrary &bemafi32();
// Ask for the reference at each use instead of keeping it: useRealDevices() and
// useSimulatedDevices() change which set is in use.
ElginLibrary &elgin();
EpsonLibrary &interfaceEpson();
DarumaLibrary &darumaFramework();
SwedaLibrary &convecf();

} // namespace platform::devices
