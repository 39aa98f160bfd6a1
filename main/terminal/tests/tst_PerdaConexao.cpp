// A connection that drops and comes straight back while the cashier closes a
// sale: the cashier reads one box, the order as it is stored, and nothing is
// closed on the new connection until the cashier confirms again.
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Connection.h"

namespace {

class PerdaConexao : public pagamento::Tela {
protected:
    void TearDown() override
    {
        gConexao.setStatementFaultHook(nullptr);
        Tela::TearDown();
    }
};

} // namespace

TEST_F(PerdaConexao, TheFirstStatementOfTheCloseMeetsTheLossAndTheOrderIsToldAsStored)
{
    FrmVendaTerminal &t = vendaDe(2);
    const QString chave = t.txtIdComanda->Text();
    t.CmdReceber_Click();
    linha(t, 0, kDinheiro, t.lblcxTotalRec->Caption());
    // The close starts by reading the order's lock flag: that statement meets the loss.
    data::ProviderError perda;
    perda.Number = -902;
    perda.Description = "Error writing data to the connection.\nisc_net_write_err";
    perda.NativeError = 335544727;
    perda.EngineCodes = {335544727};
    bool caiu = false;
    gConexao.setStatementFaultHook([&](const QString &sql) {
        if (!caiu && sql.contains("Bloqueada")) {
            caiu = true;
            throw data::DbError(perda);
        }
    });
    const qsizetype antes = mensagens().size();
    t.cmdImprimir_Click();
    gConexao.setStatementFaultHook(nullptr);
    ASSERT_TRUE(caiu);
    EXPECT_EQ(mensagens().mid(antes), QStringList({"A conexão com o banco de dados caiu e foi restabelecida. O "
                                                   "recebimento não foi gravado: a Comanda 1 está aberta, devendo R$ "
                                                   "20,00."}));
    // Nothing was closed on the connection that came back: the order as stored, the panel down.
    EXPECT_EQ(valor("Select Status || ' ' || Coalesce(TotalPago, 0) From Comanda Where idComanda = " + chave),
              "P 0.00");
    EXPECT_EQ(valor("Select Count(*) From BaixaReceber Where idComanda = " + chave), "0");
    EXPECT_FALSE(t.pnlFechar->Visible());
    EXPECT_EQ(t.txtIdComanda->Text(), chave);
    // Confirmed again, the sale closes whole, once.
    pagaTudo(t);
    EXPECT_EQ(valor("Select Status || ' ' || TotalPago || ' ' || Total From Comanda Where idComanda = " + chave),
              "F 20.00 20.00");
    EXPECT_EQ(valor("Select Count(*) From BaixaReceber Where idComanda = " + chave), "1");
}
