// The fiscal command facade and the Z reduction's rows, on the delivered
// database and the simulated printer.
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "main/fiscal/BemaFiscal.h"
#include "main/fiscal/ComandoFiscal.h"
#include "platform/Aliases.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/forms/testing/ErrorOf.h"
#include "platform/os/SimulatedServices.h"

#include <gtest/gtest.h>

namespace devices = platform::devices;

namespace {

// Runs the fiscal command facade from its setters down to the library calls, then checks the
// arguments the simulated printer recorded and the rows left in ECFREDUCAOZ. Tests start with the
// model "BemaFiscal1", register 3 and the clock at 07/03/2024 14:05:09, and move to another
// printer family by changing gModeloImpressora. The model, the register and the simulated devices
// are process-wide, so the teardown puts them back. A test steers the printer through sim
// (statuses, texts read back, missing libraries) and the operator through boxes, whose answers are
// queued before the call that shows the box.
class Comando : public database::testing::FreshDatabase {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        sim = &devices::useSimulatedDevices();
        platform::os::useSimulatedServices().current = QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9));
        // Lets a test that queues no answer still get past an OK box. The failure tests at the end
        // rely on this: they run the reduction first and read the text of the last box afterwards.
        boxes.acknowledgeOkBoxes();
        gModeloImpressora = "BemaFiscal1";
        gCaixa = 3;
    }
    void TearDown() override
    {
        devices::useRealDevices();
        platform::os::useRealServices();
        gModeloImpressora.clear();
        gCaixa = 0;
        FreshDatabase::TearDown();
    }
    // The arguments of the last call of a function.
    QStringList argumentos(const QString &funcao) const
    {
        // Searches from the newest call back, because the loops below sell again and again without
        // clearing the recorded calls. If the function was not called the result is an empty list,
        // on which value(n) gives an empty string instead of running out of range.
        for (auto it = sim->calls.rbegin(); it != sim->calls.rend(); ++it)
            if (it->function == funcao)
                return it->arguments;
        return {};
    }
    static ComandoFiscal item(const QString &codigo = "789")
    {
        // One unit at 2,50. With idComanda 0 the sale opens the coupon before selling the item; a
        // test that cares about the item alone sets another number.
        ComandoFiscal c;
        c.setidComanda(0);
        c.setCodBarra(codigo);
        c.setDescricaoPrd("CAFE");
        c.setQuantidade("1");
        c.setValorUnitario("2,50");
        c.setUnidade("UN");
        return c;
    }
    devices::SimulatedDevices *sim = nullptr;
    forms::ScriptedBoxes boxes;
};

} // namespace

TEST_F(Comando, StatusesAreMappedAndFiftyPassesThroughTheItemSale)
{
    sim->st1 = 64; // the status bit that the analysis answers 50 for
    ComandoFiscal venda = item();
    venda.setidComanda(5);
    EXPECT_EQ(venda.VendeItem(), 50);
    // The same status gives 50 from the item sale but 1 here: the X reading folds it into an
    // ordinary success.
    EXPECT_EQ(ComandoFiscal().LeituraX(), 1);
    // With the status bit cleared, the function's own result decides: -27 and 0 must come back
    // unchanged.
    sim->st1 = 0;
    sim->results["Bematech_FI_LeituraX"] = -27;
    EXPECT_EQ(ComandoFiscal().LeituraX(), -27);
    sim->results["Bematech_FI_LeituraX"] = 0;
    EXPECT_EQ(ComandoFiscal().LeituraX(), 0);
    gModeloImpressora = "sweda1";
    sim->results["ECF_EfetuaFormaPagamento"] = 7;
    // A positive Sweda status other than 1 is brought down to 1 by the facade, so 7 becomes 1,
    // while the 0 of the withdrawal below stays 0.
    EXPECT_EQ(ComandoFiscal().EfetuaFormaPgto(), 1);
    sim->results["ECF_Sangria"] = 0;
    QString valor = "10,00", descricao, id;
    EXPECT_EQ(ComandoFiscal().SangriaFiscal(valor, descricao, id), 0);
}

TEST_F(Comando, TheCustomerIsLookedUpByCpfOrCnpj)
{
    gConexao.Execute("Insert Into Cliente (idCliente, Cliente, CPF, Endereco, nro, Cidade) "
                     "Values (9001, 'MARIA', '12345678901', Null, '12', 'LINS')");
    gConexao.Execute("Insert Into Cliente (idCliente, Cliente, CGC, Endereco, nro, Cidade) "
                     "Values (9002, 'PADARIA BOA', '12345678000199', 'RUA A', Null, 'BAURU')");
    // A stored CPF of ten digits shows that the length alone picks the column: eleven characters
    // are sought in CPF, these ten in CGC. JOAO is therefore not found, although his CPF matches
    // exactly.
    gConexao.Execute("Insert Into Cliente (idCliente, Cliente, CPF, Endereco) Values (9003, 'JOAO', '1234567890', 'X')");
    // This model's opening call carries the document, the name and the address; the one of plain
    // "BemaFiscal1" carries the document alone and could not show what the lookup found.
    gModeloImpressora = "BemaFiscal1MDF";
    const struct {
        QString documento;
        // Document, name and address as the opening call gets them. The address joins street,
        // number and city: a Null street leaves ", 12, LINS" with its leading comma, while a Null
        // number goes together with its comma, giving "RUA A, BAURU". A customer not found leaves
        // name and address empty, but the document is still sent as typed, even with quotes in it.
        QStringList abertura;
    } casos[] = {
        {"", {"", "", ""}},
        {"12345678901", {"12345678901", "MARIA", ", 12, LINS"}},
        {"12345678000199", {"12345678000199", "PADARIA BOA", "RUA A, BAURU"}},
        {"1234567890", {"1234567890", "", ""}}, // ten characters: a CNPJ, not found
        {"1' or '1'='1", {"1' or '1'='1", "", ""}},
    };
    for (const auto &c : casos) {
        ComandoFiscal venda = item();
        venda.setCPFCNPJ(c.documento);
        EXPECT_EQ(venda.VendeItem(), 1) << c.documento.toStdString();
        EXPECT_EQ(argumentos("Bematech_FI_AbreCupomMFD"), c.abertura) << c.documento.toStdString();
    }
}

TEST_F(Comando, ItemCodeDiscountKindAndAmounts)
{
    // At most 13 characters are sent. A 14-digit code that begins with 0 loses that zero
    // ("01234567890123" gives "1234567890123"); the one that begins with 9 keeps its first 13 and
    // loses the last digit.
    const struct {
        QString codigo, enviado;
    } codigos[] = {
        {"7891234567895", "7891234567895"},
        {"01234567890123", "1234567890123"},
        {"91234567890123", "9123456789012"},
        {"", ""},
    };
    for (const auto &c : codigos) {
        ComandoFiscal venda = item(c.codigo);
        venda.setidComanda(1);
        venda.VendeItem();
        EXPECT_EQ(argumentos("Bematech_FI_VendeItemDepartamento").value(0), c.enviado) << c.codigo.toStdString();
    }
    // The discount kind "D$" replaces the one set.
    gModeloImpressora = "daruma1";
    ComandoFiscal venda = item();
    venda.setidComanda(1);
    venda.setTipoDesconto("%");
    venda.VendeItem();
    // Argument 3 of Daruma's sale is the discount kind; the tax code, the quantity and the price
    // come before it.
    EXPECT_EQ(argumentos("iCFVender_ECF_Daruma").value(3), "D$");

    // Exact amounts formatted "#,###,###,##0.00".
    gModeloImpressora = "BemaFiscal1";
    ComandoFiscal pagamento;
    pagamento.setFormaPagto("DINHEIRO");
    // The first number counts units of the given decimal place: 123450 with 2 decimals is 1234.50.
    pagamento.setValorPago(vb::Decimal::fromUnits(123450, 2));
    EXPECT_EQ(pagamento.EfetuaFormaPgto(), 1);
    EXPECT_EQ(argumentos("Bematech_FI_EfetuaFormaPagamento"), (QStringList{"DINHEIRO", "1.234,50"}));
    // Ten significant digits: a single-precision number would lose the last cent.
    pagamento.setValorPago(vb::Decimal::fromUnits(1000000001, 2));
    pagamento.EfetuaFormaPgto();
    EXPECT_EQ(argumentos("Bematech_FI_EfetuaFormaPagamento").value(1), "10.000.000,01");
    ComandoFiscal fechamento;
    fechamento.setTipoAcrescimoDescontoTotal("D");
    fechamento.setTipoDescontoTotal("$");
    fechamento.setValorDescontoTotal("0,1");
    EXPECT_EQ(fechamento.IniciaFechamento(), 1);
    EXPECT_EQ(argumentos("Bematech_FI_IniciaFechamentoCupom"), (QStringList{"D", "$", "0,10"}));
    // The setter converts the text at once, so words raise error 13 (type mismatch) there, before
    // anything is sent to the printer.
    EXPECT_EQ(forms::errorOf([&] { fechamento.setValorDescontoTotal("dez"); }), 13);

    // The printer object's rewriting reaches the caller's variables.
    gModeloImpressora = "epson1";
    QString valor = "1.050,00", descricao = "SAIDA", id = "2";
    EXPECT_EQ(ComandoFiscal().SangriaFiscal(valor, descricao, id), 1);
    // Epson takes amounts as digits with the decimals counted apart, so 1.050,00 becomes 105000 in
    // the caller's own variable. A caller that needs the formatted amount afterwards must keep a
    // copy.
    EXPECT_EQ(valor, "105000");
    QString modelo = "1";
    ComandoFiscal().ModeloImpressora(modelo);
    EXPECT_EQ(modelo, "1");
}

TEST_F(Comando, FinalImpressaoFeedsTheLinesAfterAPrintout)
{
    gImprBematech28 = "S";
    gLinhasAposImprim = 8;
    ComandoFiscal().FinalImpressao();
    // One line feed more than gLinhasAposImprim: 8 gives 9 calls.
    EXPECT_EQ(sim->callsOf("MP2032").size(), 9u);
    for (const auto &c : sim->callsOf("MP2032"))
        EXPECT_EQ(c.arguments.value(0), "\r\n");
    // The fixture's teardown does not touch these two globals, so the test sets them itself before
    // it ends.
    gImprBematech28.clear();
    gLinhasAposImprim = 8;
}

TEST_F(Comando, ZReductionRows)
{
    // Turns each row into one text, in key order, so that whole rows compare at once. Column 2 is
    // the date and is written out as dd/MM/yyyy; a Null becomes an empty field and so looks the
    // same as an empty text.
    auto linhas = [] {
        QStringList out;
        data::Recordset rs(gConexao, "Select IDECF, ECF_CX, DT_DOC, CRO, CRZ, NUM_COO_FIN, GT_FIN, COD_MOD, ECF_MOD, "
                                     "ECF_SERIE, CaixaTerminal From ECFREDUCAOZ Order By IDECF");
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const vb::Variant v = rs.value(i);
                campos << (v.isNull() ? QString() : i == 2 ? v.toDateTime().toString("dd/MM/yyyy") : v.toString());
            }
            out << campos.join('|');
        }
        return out;
    };
    // Bematech before any reduction ("000000"): today's date; the first key is 1.
    sim->texts["Bematech_FI_DataMovimentoUltimaReducaoMFD"] = "000000";
    // The total is read as a number: the leading zeros go and the row keeps 123450.
    sim->texts["Bematech_FI_GrandeTotalUltimaReducaoMFD"] = "000000000000123450";
    sim->cupons = 41;
    EXPECT_EQ(ComandoFiscal().ReducaoZ(), 1);
    // Refused by the printer: the box, and the row all the same.
    sim->texts["Bematech_FI_DataMovimentoUltimaReducaoMFD"] = "060324";
    sim->results["Bematech_FI_ReducaoZ"] = -6;
    boxes.answer(forms::vbOK, "Impressora desligada");
    EXPECT_EQ(ComandoFiscal().ReducaoZ(), -6);
    EXPECT_EQ(boxes.boxes().back().title, "Redução Z Cupom Fiscal");
    // Daruma: a row only when the reduction was done.
    gModeloImpressora = "daruma1";
    // A result of 0 stores nothing and uses up no key, which is why the next Daruma row below has
    // key 3.
    sim->results["iReducaoZ_ECF_Daruma"] = 0;
    EXPECT_EQ(ComandoFiscal().ReducaoZ(), 0);
    sim->results["iReducaoZ_ECF_Daruma"] = 1;
    // Daruma gives the date with a four-digit year, Bematech above with two; "06032024" and
    // "060324" must both be stored as 06/03/2024.
    sim->texts["rRetornarInformacao_ECF_Daruma:154"] = "06032024";
    sim->texts["rRetornarInformacao_ECF_Daruma:80"] = "daruma";
    EXPECT_EQ(ComandoFiscal().ReducaoZ(), 1);
    EXPECT_EQ(linhas(), (QStringList{
                            "1|1|07/03/2024|1|1|41|123450|BE|MP4000 TH FI|BE0123456789|3",
                            "2|1|06/03/2024|1|1|41|123450|BE|MP4000 TH FI|BE0123456789|3",
                            "3|1|06/03/2024|1|2|41|1||MP4000 TH FI|BE0123456789|3",
                        }));
}

// A grand total the printer reads back past what the row keeps: the
// reduction stands, its row is refused in words and not written.
TEST_F(Comando, AGrandTotalPastTheZReductionsColumnIsToldAndNoRowWritten)
{
    sim->texts["Bematech_FI_DataMovimentoUltimaReducaoMFD"] = "060324";
    sim->texts["Bematech_FI_GrandeTotalUltimaReducaoMFD"] = "1000000000000";
    // Counts before and after, so the check does not depend on the table being empty at the start.
    const auto linhas = [] { return data::Recordset(gConexao, "Select Count(*) From ECFREDUCAOZ").value(0).toLong(); };
    const qint64 antes = linhas();
    boxes.answer(forms::vbOK, "Grande Total da Redução Z inválido: o Grande Total da Redução Z deve ser um número de "
                              "0,00 até 9.999.999.999,99. Nada foi gravado.");
    EXPECT_EQ(ComandoFiscal().ReducaoZ(), 1);
    EXPECT_EQ(linhas(), antes);
}

TEST_F(Comando, TheZReductionRowTakesAFreshKeyUpToTenTimes)
{
    sim->texts["Bematech_FI_DataMovimentoUltimaReducaoMFD"] = "060324";
    sim->texts["Bematech_FI_GrandeTotalUltimaReducaoMFD"] = "000000000000123450";
    // Another register stores its row under the key this one has just read,
    // before this one's insert reaches the server, as many times in a row as asked.
    data::Connection outra;
    // A second connection to the same database plays the other register. It has no hook of its
    // own, so its inserts do not set off the hook below again.
    outra.Open(database::connectionTextFor(path));
    QString ultima;
    int tomadas = 0, vezes = 0;
    // The fault hook is told the kind of operation but not its SQL, so the observer keeps the
    // latest statement for it. This works because the observer runs before the hook.
    gConexao.setStatementObserver([&](const QString &sql, const QVariantList &, bool) { ultima = sql; });
    gConexao.setFaultHook([&](const QString &operacao) {
        if (operacao != "execute" || !ultima.startsWith("INSERT INTO ECFREDUCAOZ") || tomadas >= vezes)
            return;
        ++tomadas;
        // Takes the key from the statement's text, up to the first comma: "values (7, ..." gives
        // 7. The key must therefore stay the first value of the insert and be written in the SQL
        // itself, not bound.
        const QString chave = ultima.section("values (", 1).section(',', 0, 0);
        outra.Execute("Insert Into ECFREDUCAOZ (IDECF, ECF_CX, DT_DOC, CRO, CRZ, NUM_COO_FIN, GT_FIN, COD_MOD, "
                      "ECF_MOD, ECF_SERIE, CaixaTerminal) Values (" +
                      chave + ", 2, '2024-03-06', 1, 1, 1, 1, 'EL', 'X', 'Y', 9)");
    });
    // The other register's rows carry CaixaTerminal 9, so filtering on 3 leaves this register's
    // own.
    const auto proprias = [] {
        QStringList chaves;
        data::Recordset rs(gConexao, "Select IDECF From ECFREDUCAOZ Where CaixaTerminal = 3 Order By IDECF");
        for (; !rs.EOF_(); rs.MoveNext())
            chaves << rs.value(0).toString();
        return chaves;
    };

    // Nine keys taken: the tenth try stores the row.
    vezes = 9;
    EXPECT_EQ(ComandoFiscal().ReducaoZ(), 1);
    EXPECT_EQ(tomadas, 9);
    // Keys 1 to 9 went to the other register, so the row lands on 10, and the retries show no box.
    EXPECT_EQ(proprias(), QStringList{"10"});
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();

    // Ten in a row: the register gives up and names the step; its row is not stored.
    tomadas = 0;
    vezes = 10;
    EXPECT_EQ(ComandoFiscal().ReducaoZ(), 1);
    EXPECT_EQ(tomadas, 10);
    EXPECT_EQ(proprias(), QStringList{"10"});
    // Nine and ten rows of the other register plus this register's single one.
    EXPECT_EQ(data::Recordset(gConexao, "Select Count(*) From ECFREDUCAOZ").value(0).toLong(), 20);
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes().back().text, "Erro ao gerar o arquivo para : SPEED ");
    // Both functions hold references to local variables, so they are removed before the test
    // returns and the teardown can use the connection.
    gConexao.setFaultHook(nullptr);
    gConexao.setStatementObserver(nullptr);
    outra.Close();
}

TEST_F(Comando, ZReductionFailuresNameTheirStep)
{
    // Before the row: the library is missing.
    sim->missingLibraries = {"BEMAFI32"};
    // Nothing was printed, so the result is 0 and the box names the reduction as the failed step.
    EXPECT_EQ(ComandoFiscal().ReducaoZ(), 0);
    EXPECT_EQ(boxes.boxes().back().text, "Erro ao gerar o arquivo para : Redução Z ");
    // While storing it: the register number comes back empty (a column that takes no Null).
    sim->missingLibraries.clear();
    sim->texts["Bematech_FI_NumeroCaixa"] = "";
    // The printer has already done the reduction, so the result stays 1 although storing the row
    // fails; the box then names the storing step.
    EXPECT_EQ(ComandoFiscal().ReducaoZ(), 1);
    EXPECT_EQ(boxes.boxes().back().text, "Erro ao gerar o arquivo para : SPEED ");
    EXPECT_EQ(data::Recordset(gConexao, "Select Count(*) From ECFREDUCAOZ").value(0).toLong(), 0);
}
