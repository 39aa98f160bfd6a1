// The order on card 15 in each status an open order takes (a paid one kept
// open too), through its register's daily closing and the counter restart,
// as the owner drives the closing screen and the cashier types the card:
// the closing asks about it (No leaves the day open) and keeps it open with
// what it was paid, the restart, answered Yes or No, leaves it its card and
// its daily number, and card 15 typed again at the register opens that
// order, not a new one.
#include "main/cash/frmcaixaFechamento.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/forms/testing/FormDriver.h"

namespace {

class CartaoNoFechamento : public pagamento::Tela {
protected:
    void SetUp() override
    {
        Tela::SetUp();
        segundoCaixa();
        executa("Update CliDono Set QuantCaixa = 2");
        cliDono2("ReiniciaComanda", "S");
    }
    void TearDown() override
    {
        forms::Default<frmcaixaFechamento>().Unload();
        novaTela();
        Tela::TearDown();
    }
    // A register whose cashier types the card of each order.
    static void comCartoes(FrmVendaTerminal &t)
    {
        t.PedidoAutoManu = "M";
        t.CriaComandaBalcao = "S";
    }
    // The closing screen on register 1, its report not printed, at hora.
    frmcaixaFechamento &fechamento(const QString &hora)
    {
        frmcaixaFechamento &f = forms::Default<frmcaixaFechamento>();
        f.Show();
        f.cboCaixa->setListIndex(0);
        f.chkPapel->setValue(true);
        f.mskHoras->setText(hora);
        return f;
    }
    bool perguntou(qsizetype desde, const QString &texto) const
    {
        for (const QString &t : boxes.texts().mid(desde))
            if (t.startsWith(texto))
                return true;
        return false;
    }
};

} // namespace

TEST_F(CartaoNoFechamento, AnOpenOrderOnACardIsAskedAboutKeptThroughTheRestartAndOpenedByItsCardAgain)
{
    const struct {
        const char *nome;
        const char *status;
        bool pago; // paid whole at the register with "Manter Comanda Aberta" ticked
    } estados[] = {
        {"open", "'P'", false}, {"sent to the cashier", "'C'", false}, {"at the terminal", "'T'", false},
        {"D", "'D'", false},    {"no status", "Null", false},          {"paid whole, kept open", "'P'", true}};
    enum Reinicio { BotaoSim, BotaoNao, AposOFechamento };
    const struct {
        const char *nome;
        Reinicio reinicio;
    } reinicios[] = {{"the restart button, Yes", BotaoSim},
                     {"the restart button, No", BotaoNao},
                     {"the restart the closing offers, Yes (the order at register 2)", AposOFechamento}};
    const QString zerar = "Deseja Zerar Todos os Contador de Pedidos na Tela de Comanda ";
    for (const auto &e : estados) {
        for (const auto &r : reinicios) {
            SCOPED_TRACE(QString("%1, %2").arg(e.nome, r.nome).toStdString());
            // Each case closes the period the test opened at 08:30.
            executa("Delete From CaixaFechamento");
            executa("Update Comanda Set ComandaFicha = Null");
            executa("Update Geral Set DataAbertura = DateAdd(510 Minute To Cast(Current_Date As Timestamp))");
            novaTela();
            // Paid, the screen asks the next card, which the cashier leaves.
            cartoes(e.pago ? QStringList{"15", ""} : QStringList{"15"});
            FrmVendaTerminal &t = vendaDe(1, comCartoes);
            const QString chave = t.txtIdComanda->Text();
            ASSERT_FALSE(chave.isEmpty());
            if (e.pago) {
                t.chkMaterComanda->setValue(1);
                pagaTudo(t);
                ASSERT_EQ(valor("Select Status || '/' || (Total - TotalPago) From Comanda Where idComanda = " + chave),
                          "P/0.00");
            }
            novaTela();
            executa(QString("Update Comanda Set Status = %1, Caixa = %2 Where idComanda = %3")
                        .arg(e.status)
                        .arg(r.reinicio == AposOFechamento ? 2 : 1)
                        .arg(chave));
            const QString estado = "Select ComandaFicha || '/' || ComandaDia || '/' || Coalesce(Status, '-') || '/' "
                                   "|| Cancelado || '/' || Coalesce(TotalPago, 0) From Comanda Where idComanda = ";
            const QString antes = valor(estado + chave);
            ASSERT_TRUE(antes.startsWith("15/")) << antes.toStdString();
            const QString dia = antes.section('/', 1, 1);
            const int pedidosAntes = pedidos();

            const QString pergunta =
                "Existem Comanda aberto, favor receber / Cancelar \rComanda 15 (pedido " + dia + ")";
            frmcaixaFechamento &f = fechamento("15:00");
            qsizetype vistas = boxes.texts().size();
            if (r.reinicio == BotaoNao) {
                // Not kept: the day stays open.
                boxes.answer(forms::vbNo, pergunta);
                boxes.answer(forms::vbOK, "Caixa não foi fechado");
                f.cmdSalvar_Click();
                EXPECT_TRUE(perguntou(vistas, pergunta));
                EXPECT_EQ(valor("Select Count(*) From CaixaFechamento"), "0");
                vistas = boxes.texts().size();
            }
            if (r.reinicio != AposOFechamento)
                boxes.answer(forms::vbYes, pergunta);
            boxes.answer(forms::vbYes, "Confirme o Próximo Fechamento : ");
            if (r.reinicio == AposOFechamento)
                boxes.answer(forms::vbYes, zerar);
            f.cmdSalvar_Click();
            EXPECT_EQ(valor("Select Count(*) From CaixaFechamento"), "1");
            // The register's own card order is asked about; another's is not,
            // and the closing then offers the restart.
            EXPECT_EQ(perguntou(vistas, pergunta), r.reinicio != AposOFechamento);
            EXPECT_EQ(perguntou(vistas, zerar), r.reinicio == AposOFechamento);
            if (r.reinicio != AposOFechamento) {
                boxes.answer(r.reinicio == BotaoSim ? forms::vbYes : forms::vbNo, zerar);
                f.cmdZerar_Click();
            }
            f.Unload();
            EXPECT_EQ(valor("Select Min(ZerarComandaDia) From Geral"), r.reinicio == BotaoNao ? "N" : "S");
            // Still open, on its card, with its number.
            EXPECT_EQ(valor(estado + chave), antes);

            // Card 15 typed again at the register: the same order.
            cartoes({"15"});
            FrmVendaTerminal &n = abreVenda(comCartoes);
            EXPECT_EQ(n.txtIdComanda->Text(), chave);
            EXPECT_EQ(n.txtComandaFicha->Caption().trimmed(), "15");
            EXPECT_EQ(pedidos(), pedidosAntes);
            EXPECT_EQ(valor("Select Count(*) From Comanda Where ComandaFicha = 15"), "1");
            novaTela();
            executa("Update Geral Set ZerarComandaDia = 'N'");
        }
    }
}
