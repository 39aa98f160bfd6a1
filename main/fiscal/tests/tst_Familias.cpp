// The printer object's operations on each printer family, on the simulated
// printer: the library calls as passed, values written back, results.
#include "common/Globals.h"
#include "main/fiscal/BemaFiscal.h"
#include "platform/Aliases.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/forms/testing/ErrorOf.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/os/SimulatedServices.h"

#include <gtest/gtest.h>

namespace devices = platform::devices;

namespace {

// Sends the same operations to each printer family and compares three things: the library calls,
// the result and the values written back into the arguments. gModeloImpressora picks the family at
// the moment of the call, so one test can go through several. The simulated printer adds up its
// calls in sim->calls and takes its statuses from sim->results; both outlive a case, so the tests
// clear them where an earlier case would show. The tables name just a model and an operation,
// since executa supplies fixed arguments. No database is needed.
class Familias : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim = &devices::useSimulatedDevices();
        boxes.acknowledgeOkBoxes();
        // Cleared here as well as in the teardown, so a test starts without a family whatever ran
        // before it.
        gModeloImpressora.clear();
        gModeloImpBema.clear();
    }
    void TearDown() override
    {
        devices::useRealDevices();
        gModeloImpressora.clear();
        gModeloImpBema.clear();
    }
    // The calls that carry the operation out, as "Function(a|b)": the state
    // readings of the return-code routines are left out.
    QStringList comandos() const
    {
        // Reading the status after a command is part of checking its result and would bury the
        // command itself in the lists. A return-code routine that calls another library function
        // needs that function added here, or the expected lists of its family no longer match.
        static const QStringList estado = {
            "Bematech_FI_RetornoImpressora",  "Elgin_VerificaEstadoImpressora", "Elgin_RetornoImpressora",
            "EPSON_Obter_Estado_ImpressoraEX", "eInterpretarRetorno_ECF_Daruma", "rStatusUltimoCmdInt_ECF_Daruma",
            "eInterpretarErro_ECF_Daruma",    "eInterpretarAviso_ECF_Daruma"};
        QStringList out;
        for (const devices::DeviceCall &c : sim->calls)
            if (!estado.contains(c.function))
                out << c.function + "(" + c.arguments.join('|') + ")";
        return out;
    }
    devices::SimulatedDevices *sim = nullptr;
    forms::ScriptedBoxes boxes;
};

// Runs one operation with the arguments every case uses.
qint16 executa(const QString &operacao)
{
    // A new object for each operation, so nothing one case leaves in it reaches the next. With
    // idComanda 1 an item sale does not open a coupon, and the document "123" is what the MFD
    // cancellations send.
    BemaFiscal fiscal;
    fiscal.idComanda = 1;
    fiscal.CPFCNPJ = "123";
    if (operacao == "VendeItem") {
        // Named variables, because the printer object takes its arguments by reference and
        // rewrites some of them. The values are chosen so that a conversion shows: a tax code of
        // "00,00", a quantity with one decimal and the unit UND.
        QString cod = "789", des = "CAFE", ali = "00,00", tq = "I", q = "1,5", vu = "2,50", td = "D$", vd = "0,10",
                un = "UND";
        qint16 casas = 3;
        return fiscal.VendeItem(cod, des, ali, tq, q, casas, vu, td, vd, un);
    }
    if (operacao == "IniciaFechamento") {
        QString a = "A", t = "$", v = "1.234,50", acr = "0,00";
        return fiscal.IniciaFechamento(a, t, v, acr);
    }
    if (operacao == "EfetuaFormaPgto") {
        QString f = "DINHEIRO", v = "1.234,50";
        // No decimals asked for, as a caller may leave it; the operation works with 2 instead.
        qint16 casas = 0;
        return fiscal.EfetuaFormaPgto(f, v, casas);
    }
    if (operacao == "FechaCupom") {
        QString m = "OBRIGADO";
        return fiscal.FechaCupom(m);
    }
    if (operacao == "CancelaCupom")
        return fiscal.CancelaCupom();
    if (operacao == "CancelaItem") {
        QString item = "3";
        return fiscal.CancelaItem(item);
    }
    if (operacao == "LeituraX")
        return fiscal.LeituraX();
    if (operacao == "SangriaFiscal") {
        QString v = "1.050,00", d = "SAIDA", id = "2";
        return fiscal.SangriaFiscal(v, d, id);
    }
    if (operacao == "EntradaCaixa") {
        QString v = "1.050,00", f = "ABERTURA DE CAIXA TROCO", id = "1";
        return fiscal.EntradaCaixa(v, f, id);
    }
    if (operacao == "AbrirGaveta")
        return fiscal.AbrirGaveta();
    if (operacao == "SegundaViaRecibo") {
        QString v = "50,00", f = "DINHEIRO", id, emp, cli;
        return fiscal.SegundaViaRecibo(v, f, id, emp, cli);
    }
    if (operacao == "ReducaoZ") {
        QString data;
        return fiscal.ReducaoZ(data);
    }
    // A mistyped operation name fails the test by itself, and -999 is a result that no table
    // expects.
    ADD_FAILURE() << operacao.toStdString();
    return -999;
}

} // namespace

TEST_F(Familias, EveryOperationCallsItsFamilysLibraryAsPassed)
{
    platform::os::SimulatedServices &servicos = platform::os::useSimulatedServices();
    // Sweda's Z reduction sends the date and the time of the clock, so the clock is fixed: 7 March
    // 2024, 14:05:09 becomes 070324 and 140509.
    servicos.current = QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9));
    // Each family wants its numbers in its own form. Epson gets plain digits followed by the count
    // of decimals, so 1,5 with 3 decimals is 1500 and 3, and 1.234,50 is 123450 and 2. Daruma gets
    // quantity and price as typed, and Elgin's receipts lose the thousands point, 1.050,00
    // becoming 1050,00. Models ending in MDF use the library's MFD functions in the rows that show
    // them. An empty list means the operation sends nothing: Elgin's start of the closing still
    // answers 1, the second copy on Daruma and Sweda answers 0.
    const struct {
        QString modelo, operacao;
        QStringList chamadas;
        qint16 resultado;
    } casos[] = {
        // Item sale: Bematech "FF", 1,500 and department "00"; Epson 1500 and 250.
        {"BemaFiscal1", "VendeItem", {"Bematech_FI_VendeItemDepartamento(789|CAFE|FF|2,500|1,500|0|0|00|UN)"}, 1},
        {"epson1", "VendeItem", {"EPSON_Fiscal_Vender_Item(789|CAFE|1500|3|UN|250|2|F|1)"}, 1},
        {"daruma1", "VendeItem", {"iCFVender_ECF_Daruma(F1|1,5|2,50|D$|0,10|789|UN|CAFE)"}, 1},
        {"ElgiFiscal1", "VendeItem", {"Elgin_VendeItem(789|CAFE|FF|I|1,5|3|2,50|D$|0,10)"}, 1},
        {"sweda1", "VendeItem", {"ECF_VendeItemDepartamento(789|CAFE|F1|2,500|1,500|0|0,10|0|UN)"}, 1},
        // Start of the closing.
        {"BemaFiscal1", "IniciaFechamento", {"Bematech_FI_IniciaFechamentoCupom(A|$|1.234,50)"}, 1},
        {"BemaFiscal1MDF", "IniciaFechamento", {"Bematech_FI_IniciaFechamentoCupomMFD(A|$|0,00|1.234,50)"}, 1},
        {"epson1", "IniciaFechamento", {"EPSON_Fiscal_Desconto_Acrescimo_Subtotal(123450|2|-1|0)"}, 1},
        {"daruma1", "IniciaFechamento", {"iCFTotalizarCupom_ECF_Daruma(D$|1.234,50)"}, 1},
        {"ElgiFiscal1", "IniciaFechamento", {}, 1},
        {"sweda1", "IniciaFechamento",
         {"ECF_SubTotalizaCupomMFD()", "ECF_AcrescimoDescontoSubtotalMFD(D|$|1.234,50)"}, 1},
        // Payment.
        {"BemaFiscal1", "EfetuaFormaPgto", {"Bematech_FI_EfetuaFormaPagamento(DINHEIRO|1.234,50)"}, 1},
        {"BemaFiscal1MDF", "EfetuaFormaPgto", {"Bematech_FI_EfetuaFormaPagamentoMFD(DINHEIRO|1.234,50|1|1)"}, 1},
        {"epson1", "EfetuaFormaPgto", {"EPSON_Fiscal_Pagamento(DINHEIRO|123450|2||)"}, 1},
        {"daruma1", "EfetuaFormaPgto", {"iCFEfetuarPagamentoFormatado_ECF_Daruma(DINHEIRO|1.234,50)"}, 1},
        {"ElgiFiscal1", "EfetuaFormaPgto", {"Elgin_EfetuaFormaPagamento(DINHEIRO|1.234,50)"}, 1},
        {"ElgiFiscal1MDF", "EfetuaFormaPgto", {"Elgin_EfetuaFormaPagamentoMFD(DINHEIRO|1.234,50|1|)"}, 1},
        {"sweda1", "EfetuaFormaPgto", {"ECF_EfetuaFormaPagamento(DINHEIRO|1.234,50)"}, 1},
        // End of the coupon.
        {"BemaFiscal1", "FechaCupom", {"Bematech_FI_TerminaFechamentoCupom(OBRIGADO)"}, 1},
        {"epson1", "FechaCupom",
         {"EPSON_Fiscal_Imprimir_Mensagem(<AN>OBRIGADO|<AL>|3|4|5|6|7|8)", "EPSON_Fiscal_Fechar_Cupom(0|0)"}, 1},
        {"daruma1", "FechaCupom", {"iCFEncerrarConfigMsg_ECF_Daruma(OBRIGADO)"}, 1},
        {"ElgiFiscal1", "FechaCupom", {"Elgin_TerminaFechamentoCupom(OBRIGADO)"}, 1},
        {"sweda1", "FechaCupom", {"ECF_TerminaFechamentoCupom(OBRIGADO)"}, 1},
        // Cancellations.
        {"BemaFiscal1", "CancelaCupom", {"Bematech_FI_CancelaCupom()"}, 1},
        {"BemaFiscal1MDF", "CancelaCupom", {"Bematech_FI_CancelaCupomMFD(123||)"}, 1},
        {"epson1", "CancelaCupom", {"EPSON_Fiscal_Cancelar_Cupom()"}, 1},
        {"daruma1", "CancelaCupom", {"iCFCancelar_ECF_Daruma()"}, 1},
        {"ElgiFiscal1", "CancelaCupom", {"Elgin_CancelaCupom()"}, 1},
        {"ElgiFiscal1MDF", "CancelaCupom", {"Elgin_CancelaCupomMFD(123||)"}, 1},
        {"sweda1", "CancelaCupom", {"ECF_CancelaCupom()"}, 1},
        {"BemaFiscal1", "CancelaItem", {"Bematech_FI_CancelaItemGenerico(3)"}, 1},
        {"epson1", "CancelaItem", {"EPSON_Fiscal_Cancelar_Item(3)"}, 1},
        {"daruma1", "CancelaItem", {"iCFCancelarItem_ECF_Daruma(3)"}, 1},
        {"ElgiFiscal1", "CancelaItem", {"Elgin_CancelaItemGenerico(3)"}, 1},
        {"sweda1", "CancelaItem", {"ECF_CancelaItemGenerico(3)"}, 1},
        // X reading; the Z reductions that store no row.
        {"BemaFiscal1", "LeituraX", {"Bematech_FI_LeituraX()"}, 1},
        {"epson1", "LeituraX", {"EPSON_RelatorioFiscal_LeituraX()"}, 1},
        {"daruma1", "LeituraX", {"iLeituraX_ECF_Daruma()"}, 1},
        {"ElgiFiscal1", "LeituraX", {"Elgin_LeituraX()"}, 1},
        {"sweda1", "LeituraX", {"ECF_LeituraX()"}, 1},
        {"epson1", "ReducaoZ", {"EPSON_RelatorioFiscal_RZ(||2|    \r\n)"}, 1},
        {"ElgiFiscal1", "ReducaoZ", {"Elgin_ReducaoZ(|)"}, 1},
        {"sweda1", "ReducaoZ", {"ECF_ReducaoZ(070324|140509)"}, 1},
        // Withdrawal of 1.050,00.
        {"BemaFiscal1", "SangriaFiscal", {"Bematech_FI_Sangria(1.050,00)"}, 1},
        {"epson1", "SangriaFiscal", {"EPSON_NaoFiscal_Sangria(105000|2)"}, 1},
        {"daruma1", "SangriaFiscal", {"iSangria_ECF_Daruma(1.050,00|Sangria)"}, 1},
        {"ElgiFiscal1", "SangriaFiscal",
         {"Elgin_AbreRecebimentoNaoFiscalMFD(||)", "Elgin_EfetuaRecebimentoNaoFiscalMFD(06|1050,00)",
          "Elgin_TerminaFechamentoCupom()"},
         1},
        {"sweda1", "SangriaFiscal", {"ECF_Sangria(1.050,00)"}, 1},
        // Cash entry.
        {"BemaFiscal1", "EntradaCaixa", {"Bematech_FI_RecebimentoNaoFiscal(1|1.050,00|ABERTURA DE CAIXA TROCO)"}, 1},
        {"epson1", "EntradaCaixa", {"EPSON_NaoFiscal_Fundo_Troco(105000|2)"}, 1},
        {"daruma1", "EntradaCaixa",
         {"confCadastrarPadrao_ECF_Daruma(|)", "iCNFAbrirPadrao_ECF_Daruma()", "iCNFReceberSemDesc_ECF_Daruma(03|1.050,00)",
          "iCNFTotalizarComprovantePadrao_ECF_Daruma()", "iCNFEfetuarPagamentoPadrao_ECF_Daruma()",
          "iCNFEncerrarPadrao_ECF_Daruma()"},
         1},
        {"ElgiFiscal1", "EntradaCaixa",
         {"Elgin_AbreRecebimentoNaoFiscalMFD(||)", "Elgin_EfetuaRecebimentoNaoFiscalMFD(12|1050,00)",
          "Elgin_EfetuaFormaPagamento(ENTRADA|1050,00)", "Elgin_TerminaFechamentoCupom()"},
         1},
        {"sweda1", "EntradaCaixa", {"ECF_RecebimentoNaoFiscal(01|1.050,00|ABERTURA DE CAIXA TROCO)"}, 1},
        // Drawer: Sweda's answers 0 whatever the printer said.
        {"BemaFiscal1", "AbrirGaveta", {"Bematech_FI_AcionaGaveta()"}, 1},
        {"epson1", "AbrirGaveta", {"EPSON_Impressora_Abrir_Gaveta()"}, 1},
        {"daruma1", "AbrirGaveta", {"eAbrirGaveta_ECF_Daruma()"}, 1},
        {"ElgiFiscal1", "AbrirGaveta", {"Elgin_AcionaGaveta()"}, 1},
        {"sweda1", "AbrirGaveta", {"ECF_AcionaGaveta()"}, 0},
        // Second copy: nothing on Daruma and Sweda.
        {"BemaFiscal1", "SegundaViaRecibo",
         {"Bematech_FI_AbreRelatorioGerencialMFD(01)", "Bematech_FI_UsaRelatorioGerencialMFD(Pagamento: DINHEIRO)",
          "Bematech_FI_UsaRelatorioGerencialMFD(Valor    : 50,00)", "Bematech_FI_FechaRelatorioGerencial()"},
         1},
        {"epson1", "SegundaViaRecibo", {"EPSON_NaoFiscal_Fundo_Troco(50,00|2)"}, 1},
        {"daruma1", "SegundaViaRecibo", {}, 0},
        {"ElgiFiscal1", "SegundaViaRecibo",
         {"Elgin_AbreRecebimentoNaoFiscalMFD(||)", "Elgin_EfetuaRecebimentoNaoFiscalMFD(12|50,00)",
          "Elgin_EfetuaFormaPagamento(ENTRADA|50,00)", "Elgin_TerminaFechamentoCupom()"},
         1},
        {"sweda1", "SegundaViaRecibo", {}, 0},
    };
    for (const auto &c : casos) {
        // Without this the list would still hold the calls of the cases before.
        sim->calls.clear();
        gModeloImpressora = c.modelo;
        const QString nome = c.modelo + " " + c.operacao;
        EXPECT_EQ(executa(c.operacao), c.resultado) << nome.toStdString();
        // Compares the whole list, so a call too many, one missing or two in the wrong order fails
        // as much as a wrong argument.
        EXPECT_EQ(comandos(), c.chamadas) << nome.toStdString();
    }
    // No box may come up while the printer accepts what it is sent.
    EXPECT_TRUE(boxes.boxes().empty());
    // The fixture switches the devices back but not the clock, so the test does that itself.
    platform::os::useRealServices();
}

TEST_F(Familias, AModelOfNoFamilySendsNothingAndAnswersZero)
{
    // Near misses as well as the empty model: the family names are matched with their capitals, so
    // "EPSON1" is not "epson1", "Bematech" is not "BemaFiscal1", and "sweda" without its number
    // belongs to no family.
    for (const QString modelo : {"", "EPSON1", "Bematech", "sweda"}) {
        gModeloImpressora = modelo;
        for (const QString operacao :
             {"VendeItem", "IniciaFechamento", "EfetuaFormaPgto", "FechaCupom", "CancelaCupom", "CancelaItem",
              "LeituraX", "ReducaoZ", "SangriaFiscal", "EntradaCaixa", "AbrirGaveta", "SegundaViaRecibo"})
            EXPECT_EQ(executa(operacao), 0) << modelo.toStdString() << " " << operacao.toStdString();
    }
    // Checked on the raw calls and not through comandos, so not even a status reading may have
    // been made.
    EXPECT_TRUE(sim->calls.empty());
}

TEST_F(Familias, ResultsFollowEachFamilysConvention)
{
    // A status means something else in each family. Bematech and Daruma hand a negative one on as
    // it is, and 0 is success for Epson but a refused item for Elgin and Sweda, answered as -1.
    // Sweda's payment and withdrawal return the raw status, so 0 stays 0 and 7 stays 7. Where
    // several calls make up one operation the last one decides: a failed opening of Elgin's cash
    // entry or of Bematech's second copy still gives 1, a failed closing does not.
    const struct {
        QString modelo, funcao;
        int status;
        QString operacao;
        qint16 resultado;
    } casos[] = {
        {"BemaFiscal1", "Bematech_FI_VendeItemDepartamento", -2, "VendeItem", -2},
        {"epson1", "EPSON_Fiscal_Vender_Item", 0, "VendeItem", 1},
        {"daruma1", "iCFVender_ECF_Daruma", -12, "VendeItem", -12},
        {"ElgiFiscal1", "Elgin_VendeItem", 0, "VendeItem", -1},
        {"sweda1", "ECF_VendeItemDepartamento", 0, "VendeItem", -1},
        {"sweda1", "ECF_EfetuaFormaPagamento", 0, "EfetuaFormaPgto", 0},
        {"sweda1", "ECF_Sangria", 7, "SangriaFiscal", 7},
        {"sweda1", "ECF_AcionaGaveta", 1, "AbrirGaveta", 0},
        {"ElgiFiscal1", "Elgin_AbreRecebimentoNaoFiscalMFD", -5, "EntradaCaixa", 1},
        {"ElgiFiscal1", "Elgin_TerminaFechamentoCupom", -5, "SangriaFiscal", -1},
        {"daruma1", "iCNFEncerrarPadrao_ECF_Daruma", -3, "EntradaCaixa", -3},
        {"BemaFiscal1", "Bematech_FI_FechaRelatorioGerencial", -6, "SegundaViaRecibo", -6},
        {"BemaFiscal1", "Bematech_FI_AbreRelatorioGerencialMFD", -6, "SegundaViaRecibo", 1},
    };
    for (const auto &c : casos) {
        // A function without an entry answers success, so clearing leaves the one named by this
        // case as the sole failure.
        sim->results.clear();
        sim->results[c.funcao] = c.status;
        gModeloImpressora = c.modelo;
        EXPECT_EQ(executa(c.operacao), c.resultado) << c.funcao.toStdString();
    }
}

TEST_F(Familias, TheCouponOpensBeforeTheFirstItem)
{
    // What the opening carries depends on the family. Plain Bematech and Elgin take the document
    // alone, and Elgin's MDF model leaves the address empty. Bematech's MDF model cuts a name of
    // 40 letters to 30. Epson's last argument is 2 with a document and 1 without. Daruma treats a
    // document of blanks as none and opens the standard coupon, without the name.
    const struct {
        QString modelo, cpf, nome;
        QString abertura;
    } casos[] = {
        {"BemaFiscal1", "12345678901", "MARIA", "Bematech_FI_AbreCupom(12345678901)"},
        {"BemaFiscal1MDF", "12345678901", QString(40, 'N'),
         "Bematech_FI_AbreCupomMFD(12345678901|" + QString(30, 'N') + "|RUA A, 12)"},
        {"epson1", "12345678901", "", "EPSON_Fiscal_Abrir_Cupom(12345678901||||2)"},
        {"epson1", "12345678901", "MARIA", "EPSON_Fiscal_Abrir_Cupom(12345678901|MARIA|||2)"},
        {"epson1", "", "", "EPSON_Fiscal_Abrir_Cupom(||||1)"},
        {"daruma1", "  ", "MARIA", "iCFAbrirPadrao_ECF_Daruma()"},
        {"daruma1", "12345678901", "MARIA", "iCFAbrir_ECF_Daruma(12345678901|MARIA|RUA A, 12)"},
        {"ElgiFiscal1", "12345678901", "MARIA", "Elgin_AbreCupom(12345678901)"},
        {"ElgiFiscal1MDF", "12345678901", "MARIA", "Elgin_AbreCupomMFD(12345678901|MARIA|)"},
        {"sweda1", "12345678901", "MARIA", "ECF_AbreCupomMFD(12345678901|MARIA|RUA A, 12)"},
    };
    for (const auto &c : casos) {
        sim->calls.clear();
        gModeloImpressora = c.modelo;
        // idComanda is not set here, unlike in executa, so the sale has to open the coupon first.
        BemaFiscal fiscal;
        fiscal.CPFCNPJ = c.cpf;
        fiscal.NomeCliente = c.nome;
        fiscal.Endereco = "RUA A, 12";
        QString cod = "1", des = "X", ali = "FF", tq = "I", q = "1", vu = "1,00", td = "D$", vd = "0", un = "UN";
        qint16 casas = 2;
        EXPECT_EQ(fiscal.VendeItem(cod, des, ali, tq, q, casas, vu, td, vd, un), 1) << c.abertura.toStdString();
        const QStringList feitas = comandos();
        // Stops the test when the opening or the sale is missing, because the next line reads the
        // first element.
        ASSERT_EQ(feitas.size(), 2) << c.abertura.toStdString();
        EXPECT_EQ(feitas[0], c.abertura);
        // The sale empties the name it used, so the next coupon does not carry this customer's; a
        // caller has to set it again each time.
        EXPECT_TRUE(fiscal.NomeCliente.isEmpty());
    }
    // A refused opening sells nothing; a price of 0 opens nothing.
    gModeloImpressora = "sweda1";
    sim->calls.clear();
    sim->results["ECF_AbreCupomMFD"] = 0;
    BemaFiscal fiscal;
    QString cod = "1", des = "X", ali = "", tq = "I", q = "1", vu = "1,00", td = "", vd = "0", un = "KG";
    qint16 casas = 2;
    // Sweda's 0 for the opening comes back as -1 and the list ends there: an item sent now would
    // have no coupon to go into.
    EXPECT_EQ(fiscal.VendeItem(cod, des, ali, tq, q, casas, vu, td, vd, un), -1);
    EXPECT_EQ(comandos(), QStringList{"ECF_AbreCupomMFD(||)"});
    sim->calls.clear();
    vu = "0,00";
    // A price of 0 counts as done, with result 1, although the opening is still set to fail: the
    // price is looked at before the printer is touched.
    EXPECT_EQ(fiscal.VendeItem(cod, des, ali, tq, q, casas, vu, td, vd, un), 1);
    EXPECT_TRUE(sim->calls.empty());
    // A model of no family still empties the name.
    gModeloImpressora = "";
    fiscal.NomeCliente = "MARIA";
    vu = "1,00";
    EXPECT_EQ(fiscal.VendeItem(cod, des, ali, tq, q, casas, vu, td, vd, un), 0);
    EXPECT_TRUE(fiscal.NomeCliente.isEmpty());
}

TEST_F(Familias, WhatTheOperationsWriteBackReachesTheCaller)
{
    BemaFiscal fiscal;
    fiscal.idComanda = 1;
    // Bematech item: tax code, discount, quantity and price rewritten; UND becomes UN, KG stays.
    gModeloImpressora = "BemaFiscal1";
    // The values before the sale; the checks below show each one rewritten. "1,5" becomes "1,500"
    // and "3" becomes "3,000", both filled up to three decimals, whatever casas says.
    QString cod = "1", des = "X", ali = "00,00", tq = "I", q = "1,5", vu = "3", td = "D$", vd = "0,50", un = "KG";
    qint16 casas = 0;
    fiscal.VendeItem(cod, des, ali, tq, q, casas, vu, td, vd, un);
    EXPECT_EQ(ali, "FF");
    EXPECT_EQ(vd, "0");
    EXPECT_EQ(q, "1,500");
    EXPECT_EQ(vu, "3,000");
    EXPECT_EQ(un, "KG");
    // Epson, 2 decimals: 150.
    gModeloImpressora = "epson1";
    // The Bematech sale is still recorded, and it has also rewritten the quantity, the price and
    // the tax code. All three are set again below, or Epson would start from "1,500" instead of
    // "1,5".
    sim->calls.clear();
    ali = "";
    q = "1,5";
    vu = "3,00";
    casas = 2;
    fiscal.VendeItem(cod, des, ali, tq, q, casas, vu, td, vd, un);
    // With 2 decimals 1,5 is sent as 150, where the table above has 1500 for 3 decimals; the price
    // of 3,00 is sent as 300.
    EXPECT_EQ(comandos(), QStringList{"EPSON_Fiscal_Vender_Item(1|X|150|2|KG|300|2|F|1)"});
    EXPECT_EQ(q, "150");
    // Sweda: 3 decimals and "$".
    gModeloImpressora = "sweda1";
    // Goes on with what the Epson sale left: casas is 2 and the discount kind "D$" going in, 3 and
    // "$" coming out.
    fiscal.VendeItem(cod, des, ali, tq, q, casas, vu, td, vd, un);
    EXPECT_EQ(casas, 3);
    EXPECT_EQ(td, "$");
    // Payment decimals 0 become 2.
    QString forma = "CARTAO", pago = "10,00";
    qint16 decimais = 0;
    // Runs on the Sweda model, still set from the sale before.
    fiscal.EfetuaFormaPgto(forma, pago, decimais);
    EXPECT_EQ(decimais, 2);
    // Epson withdrawal of 50,00: 5000 in the library and in the caller's amount.
    gModeloImpressora = "epson1";
    sim->calls.clear();
    QString valor = "50,00", descricao, id;
    // The description and the id stay empty: Epson's withdrawal sends the amount and its 2
    // decimals, nothing else.
    fiscal.SangriaFiscal(valor, descricao, id);
    EXPECT_EQ(valor, "5000");
    EXPECT_EQ(comandos(), QStringList{"EPSON_NaoFiscal_Sangria(5000|2)"});
    // Epson discount 0,00: nothing sent, result 1.
    sim->calls.clear();
    QString a = "A", t = "$", desconto = "0,00", acr;
    EXPECT_EQ(fiscal.IniciaFechamento(a, t, desconto, acr), 1);
    EXPECT_TRUE(comandos().isEmpty());
    // Daruma: the discount kind becomes "D$".
    gModeloImpressora = "daruma1";
    // The same discount of 0,00, now on Daruma: the kind is rewritten in the caller's variable
    // even though there is nothing to take off.
    fiscal.IniciaFechamento(a, t, desconto, acr);
    EXPECT_EQ(t, "D$");
    // Sweda: a discount that is no number counts as none.
    gModeloImpressora = "sweda1";
    sim->calls.clear();
    desconto = "abc";
    fiscal.IniciaFechamento(a, t, desconto, acr);
    // The subtotal is still taken; it is the discount call after it that drops out. The text
    // raises no error, unlike in the facade's setter for the total discount.
    EXPECT_EQ(comandos(), QStringList{"ECF_SubTotalizaCupomMFD()"});
    // Elgin withdrawal with a printer model beginning "ElginK": "00" and "DINHEIRO".
    gModeloImpressora = "ElgiFiscal1";
    // The second model setting changes the withdrawal within the same family. Without it the table
    // above has code 06 and no payment; with a name beginning "ElginK" the code is 00 and a
    // payment in DINHEIRO follows.
    gModeloImpBema = "ElginK9";
    sim->calls.clear();
    valor = "1.050,00";
    fiscal.SangriaFiscal(valor, descricao, id);
    EXPECT_EQ(comandos(), (QStringList{"Elgin_AbreRecebimentoNaoFiscalMFD(||)",
                                       "Elgin_EfetuaRecebimentoNaoFiscalMFD(00|1050,00)",
                                       "Elgin_EfetuaFormaPagamento(DINHEIRO|1050,00)", "Elgin_TerminaFechamentoCupom()"}));
    // Elgin drops the thousands point just in what it sends. The caller's amount keeps it, unlike
    // with Epson, which rewrites the variable.
    EXPECT_EQ(valor, "1.050,00");
    // Elgin entry: the payment text cut to 19 characters, not sent.
    QString entra = "10,00", texto = "ABERTURA DE CAIXA TROCO INICIAL";
    // The cut is made in the caller's variable, while the payment call of the table above sends
    // the fixed text "ENTRADA". A caller that shows the text later gets the short one.
    fiscal.EntradaCaixa(entra, texto, id);
    EXPECT_EQ(texto, "ABERTURA DE CAIXA T");
}

TEST_F(Familias, AMissingLibraryReachesTheCaller)
{
    // Leaves the simulation, so the call really tries to load the printer's library, which the
    // test expects not to be there.
    devices::useRealDevices();
    gModeloImpressora = "daruma1";
    // Error 53, file not found, leaves the printer object as an error and not as a result or a
    // box. Turning it into a message is up to the caller, as the facade's Z reduction does.
    EXPECT_EQ(forms::errorOf([] { executa("LeituraX"); }), 53);
    gModeloImpressora = "BemaFiscal1";
    EXPECT_EQ(forms::errorOf([] { executa("AbrirGaveta"); }), 53);
}
