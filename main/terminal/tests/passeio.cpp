// A random walk of two registers: from a seed, a sequence of the cashier's
// commands, each on either of two sales screens of one process (register 1
// works with tables, register 2 with comanda cards), on the same few orders.
// After every step every order, both panels, the stock and the money are
// checked against the one formula of what an order owes. A failure prints
// the seed, each failed check with its mark (the first time a mark fails on
// an order; the walk goes on to its last step), and the steps in words, so
// that a person can replay them; the same seed replays them here.
//
// The marks: PAINEL (what a panel asks against what the stored order owes,
// or F9 opening no panel untold), TOTAL (a stored Total that is not the one
// formula), ABAIXO-DE-ZERO (an order owing below zero), FECHADA-DEVE (a
// closed order owing), SERVICO (service charged above the percentage of the
// lines kept), PAGO (what was paid against the settlements less what was
// given back), GAVETA (a drawer against its rows), ESTOQUE (an item's stock
// against its start less the lines kept), RECUSA (a refusal that does not
// name the order, or writes), ROTINA (a box naming a routine, a procedure or
// the engine), F2 (F2 on an order that is no quote asking the quote's
// question), EXCECAO (an error nobody handled), ERRO (an error that
// escaped a handler of a form, told by the program), FIM (the program would
// end by itself), TELA (a screen without an
// order that takes no sale), FECHAMENTO (an order kept open through a
// closing with lines in both line tables).
//
// The fixed seeds and the seeds that ever failed run in the test command;
// QEL_PASSEIO_SEMENTES="first:count" walks that many more (scripts/walk.sh),
// QEL_PASSEIO_PASSOS the steps of each seed. No check can be turned off.
#include "main/cash/frmcaixaFechamento.h"
#include "main/comanda/DebitoPedido.h"
#include "main/comanda/TransferenciaComanda.h"
#include "main/terminal/tests/Balcao.h"
#include "main/terminal/tests/PasseioDeCaixas.h"
#include "platform/forms/testing/FormDriver.h"

#include <algorithm>
#include <iterator>
#include <ostream>

namespace {

using DebitoPedido::Decimal;

// A walk: its seed and how many steps it takes.
struct Caso {
    unsigned semente;
    int passos;
};
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << "semente " << c.semente << ", " << c.passos << " passos";
}

constexpr int kPassosPadrao = 60;
// The walks of the test command: a few seeds of their own.
const std::vector<Caso> kFixos{{1, 40}, {2, 40}};
// Every seed that failed stays here as a case (one seed of each fault found),
// walked to the step where the check failed.
const std::vector<Caso> kQueFalharam{
    {20004, 4},  // a discount confirmed, F12: the panel asks without it, the order keeps it
    {20003, 4},  // F2 on an order asks the quote's question
    {20007, 26}, // a part payment with the service ticked stores the screen's total
    {20003, 13}, // a card register opens a table's order by the list: F9 asks a card, a box names a routine
    {20101, 25}, // after F9 on an order whose last line was deleted elsewhere, the screen sells nothing
    {20047, 28}, // F7 on a part-paid order deletes the line and gives nothing back
    {20004, 29}, // the discount of the order before comes onto the next sale
    {20147, 10}, // a fee typed on a closed order: it owes again
    {20107, 10}, // a line's quantity lowered on a part-paid order: it owes below zero
    {20137, 9},  // a reversal keeps the service of the line
    {20169, 28}, // a reversal takes the lines below the discount
    {1004, 28},  // "+" on an order paid on the other register took the other order in
    {5, 24},     // a deleted line of a cancelled order gave its stock back again
    {20337, 30}, // an order kept open through a closing: the screen drops it, its lines end split
    {40072, 16}, // a line deleted below the discount of an unpaid order: it owes below zero
    {40105, 10}, // an order kept through a closing: F9 waits for the typed item refused on it
    {40048, 44}, // an order opened by the list: the seller's search moves the focus to a box not yet enabled
    {60347, 27}, // a paid order taken in by "+": the panel asks without the service its payment charged
    {61655, 16}, // a part payment past the lines with the service ticked: the order reads as owing below zero
    {61790, 55}, // a fee lowered below what an order's payments cover: it owes below zero
    {40509, 60}, // the same focus move as 40048
    {40998, 60}, // the same focus move as 40048
    {61701, 60}, // the same panel without the service paid as 60347
    {62438, 49}, // the same panel without the service paid as 60347
    {73861, 14}, // a line deleted off a settled order whose payments were given back: its service stays
    {120713, 52}, // F7 closing an order: the service box set as stored writes, "já está paga" told
};

// The items sold: bar code and item key (no item here is another's ingredient).
const char *const kBarras[] = {"790", "1101", "1401", "1501"};
const int kItens[] = {2, 11, 14, 15};

std::vector<Caso> casosFixos()
{
    std::vector<Caso> c = kFixos;
    c.insert(c.end(), kQueFalharam.begin(), kQueFalharam.end());
    return c;
}

// QEL_PASSEIO_SEMENTES="first:count", each of QEL_PASSEIO_PASSOS steps.
std::vector<Caso> maisCasos()
{
    std::vector<Caso> c;
    for (const auto &[semente, passos] : passeio::sementesPedidas(kPassosPadrao))
        c.push_back({semente, passos});
    return c;
}

class Passeio : public passeio::PasseioDeCaixas, public ::testing::WithParamInterface<Caso> {
protected:
    void preparaOPasseio() override
    {
        executa("Update CliDono Set PorcGarcom = 10, QuantCaixa = 2, LoginUsuario = 'N', BaixaLoginUsuario = 'S'");
    }
    // Register 1 works with tables, register 2 with comanda cards at its counter.
    void modoDoCaixa(int caixa, FrmVendaTerminal &t) override
    {
        if (caixa == 2) {
            balcao::prepara(t);
            t.PedidoAutoManu = "M";
            t.CriaComandaBalcao = "S";
        }
        t.TrabalhaMesa = "S";
    }

    // One step: a command on a register (or the back office), told in words.
    void passo()
    {
        const int caixa = 1 + int(sorteia(2));
        FrmVendaTerminal &t = vai(caixa);
        const QString naTela = t.txtIdComanda->Text().trimmed();
        const QString quem = quemAge(t, caixa, naTela);
        const QStringList abertos = pedidosAbertos();
        // The commands and how often each comes.
        static const std::vector<std::pair<Comando, int>> pesos{
            {Vende, 18},  {Muda, 5},  {Exclui, 4}, {F7, 6},    {Taxa, 3},      {Desconto, 5}, {Servico, 5},
            {F9F12, 3},   {Parte, 6}, {F8, 6},     {Junta, 3}, {Transfere, 2}, {Mesa, 2},     {Envia, 2},
            {Cancela, 3}, {F2, 2},    {Lista, 6},  {Mapa, 3},  {Cartao, 3},    {Nova, 4},     {Fechamento, 1}};
        Comando cmd = sorteiaComando(pesos);
        const bool temPedido = !naTela.isEmpty();
        const int n = temPedido ? linhas(t) : 0;
        cmd = possivel(cmd, caixa, naTela, n, abertos);
        m_naoOrcamento = false;

        switch (cmd) {
        case Vende:
            vendePeloLeitor(t, quem, caixa, temPedido, kBarras[sorteia(4)]);
            break;
        case Muda: {
            const int l = 1 + int(sorteia(unsigned(n)));
            const QString q = QString::number(1 + sorteia(4));
            anota(quem + QString(": muda a linha %1 para %2 (Enter)").arg(l).arg(q));
            selecionaLinha(t, l);
            if (!foca(t.txtQuantidade))
                break;
            t.txtQuantidade->setText(q);
            tecla(Qt::Key_Return);
            break;
        }
        case Taxa: {
            const QString taxa = QString::number(sorteia(6)) + ",00";
            anota(quem + ": digita a taxa de entrega " + taxa + " (Tab)");
            t.txtTaxaEntrega->setText(taxa);
            t.txtTaxaEntrega_LostFocus();
            break;
        }
        case Desconto: {
            const QString d = QString::number(1 + sorteia(8)) + ",00";
            anota(quem + ": F9, digita o desconto " + d + " e confirma (Tab)");
            if (!t.pnlFechar->Visible())
                tecla(Qt::Key_F9);
            if (t.pnlFechar->Visible()) {
                t.txtcxValorDesconto->setText(d);
                t.txtcxValorDesconto_LostFocus();
            } else {
                anota("    o painel não abriu");
            }
            break;
        }
        case Parte: {
            const QString q = QString::number(1 + sorteia(15)) + ",00";
            anota(quem + ": F9, paga uma parte de " + q + " em dinheiro, F8");
            if (!abrePainel(t))
                break;
            const int ditas = int(m_ditas.size());
            t.lblcxValorCobrado->setText(q);
            t.lblcxValorCobrado_LostFocus();
            // A part past what the order owes is refused: the step ends there.
            if (std::any_of(m_ditas.begin() + ditas, m_ditas.end(), [](const QString &d) { return recusa(d); })) {
                anota("    recusado: o caixa não recebe neste passo");
                break;
            }
            linha(t, 0, kDinheiro, q);
            tecla(Qt::Key_F8);
            break;
        }
        case F8: {
            anota(quem + ": F9, recebe o valor cobrado em dinheiro, F8");
            if (!abrePainel(t))
                break;
            anota("    o painel cobra " + t.lblcxValorCobrado->Text());
            linha(t, 0, kDinheiro, t.lblcxValorCobrado->Text());
            tecla(Qt::Key_F8);
            break;
        }
        case Lista: {
            const QString outro = pedidoParaALista(abertos, naTela);
            anota(quem + ": abre pela lista de pedidos a Comanda " + numeroDe(outro) + " (chave " + outro + ")");
            balcao::carrega(t, outro);
            break;
        }
        case Fechamento:
            fechamento(caixa);
            break;
        default:
            comandoComum(cmd, t, quem, caixa, n, abertos, naTela);
            break;
        }
        vendedorDeNovo();
    }

    // ---- the checks ----

    // What the panel of a screen asks, against what the stored order owes.
    void conferePainel(int caixa) override
    {
        QString numero;
        QStringList ditas;
        const QString chave = f9DaConferencia(caixa, numero, ditas);
        if (chave.isEmpty())
            return;
        const DebitoPedido::Estado e = DebitoPedido::LeEstado(gConexao, tabelaDe(chave), chave);
        if (!painelDaConferencia(caixa, chave, numero, ditas, e.existe, e.fechada, e.cancelada))
            return;
        FrmVendaTerminal &t = tela(caixa);
        const bool comServico = t.cmdGarcom->Value() == 1;
        const Decimal servico = comServico ? e.servico(Decimal(10)) : e.servicoCobrado;
        const Decimal deve = e.total() + servico - e.desconto - e.pago;
        const QString pede =
            t.lblcxValorCobrado->Text() +
            (tabelaDe(chave) == "ComandaMovimento" ? QStringLiteral(" (linhas no histórico)") : QString());
        if (!e.fechada && t.lblcxValorCobrado->Text() != moeda(deve))
            falha("PAINEL",
                  QString("o painel do caixa %1 pede %2 pela Comanda %3; a Comanda gravada deve %4 (itens %5 + taxa %6 "
                          "+ serviço %7%8 - desconto %9 - pago %10)")
                      .arg(caixa)
                      .arg(pede, numero, moeda(deve), moeda(e.itens), moeda(e.taxaEntrega), moeda(servico),
                           comServico ? QStringLiteral(" marcado") : QString(), moeda(e.desconto))
                      .arg(moeda(e.pago)));
        fechaPainelDaConferencia(t);
    }

    void confereGravado()
    {
        for (data::Recordset rs = le("Select idComanda, ComandaDia, Total, Status, Cancelado, Coalesce(TotalPago, "
                                     "0) As Pago From Comanda Order By idComanda");
             !rs.EOF_(); rs.MoveNext()) {
            const QString chave = rs("idComanda").text();
            const QString numero = rs("ComandaDia").text();
            m_pedidoDaFalha = chave;
            const QString tabela = tabelaDe(chave);
            const DebitoPedido::Estado e = DebitoPedido::LeEstado(gConexao, tabela, chave);
            if (linhasDivididas(chave, numero, tabela))
                continue;
            const Decimal total = rs("Total").isNull() ? Decimal() : rs("Total").toDecimal().rounded(2);
            const Decimal formula = data::Recordset(gConexao, "Select " + DebitoPedido::sqlTotal(tabela, chave) +
                                                                  " From Comanda Where idComanda = " + chave)
                                        .value(0)
                                        .toDecimal()
                                        .rounded(2);
            const QString qual = PasseioDeCaixas::qual(numero, chave, e.cancelada, e.fechada);
            // A cancelled order keeps the total it was cancelled with (the cancellations report lists it).
            if (!e.cancelada && total != formula)
                falha("TOTAL", qual + QString(": Total gravado %1, a fórmula dá %2").arg(moeda(total), moeda(formula)));
            if (!e.cancelada) {
                const Decimal deve = e.devido();
                if (deve < Decimal())
                    falha("ABAIXO-DE-ZERO", qual + " deve " + moeda(deve) +
                                                QString(" (itens %1 + taxa %2 + serviço %3 - desconto %4 - pago %5)")
                                                    .arg(moeda(e.itens), moeda(e.taxaEntrega), moeda(e.servicoCobrado),
                                                         moeda(e.desconto), moeda(e.pago)));
                else if (e.fechada && deve != Decimal())
                    falha("FECHADA-DEVE", qual + " fechada deve " + moeda(deve));
                if (e.servicoCobrado > e.servico(Decimal(10)))
                    falha("SERVICO",
                          qual + QString(": serviço cobrado %1, mais que 10% dos itens mantidos e da taxa "
                                         "(%2 de %3)")
                                     .arg(moeda(e.servicoCobrado), moeda(e.servico(Decimal(10))), moeda(e.total())));
            }
            if (e.pago < Decimal())
                falha("PAGO", qual + " pago " + moeda(e.pago));
        }
        m_pedidoDaFalha.clear();
        confereDinheiroEEstoque({std::begin(kItens), std::end(kItens)});
    }

    // The walk of one seed.
    void anda(unsigned semente, int passos)
    {
        m_aleatorio.seed(semente);
        abreTelas();
        for (m_passo = 1; m_passo <= passos; ++m_passo) {
            anota(QString("%1.").arg(m_passo));
            const QString antes = retrato();
            const int ditas = int(m_ditas.size());
            try {
                passo();
            } catch (const std::exception &e) {
                falha("EXCECAO", QString("o comando saiu com um erro que ninguém tratou: \"%1\"").arg(e.what()));
            }
            // A command refused: told naming the order, nothing written.
            confereRecusa(ditas, antes);
            const int doComando = int(m_ditas.size());
            conferePaineis();
            confereGravado();
            confereRecusasDasConferencias(doComando);
        }
        relata(semente, passos);
    }
};

TEST_P(Passeio, EveryOrderOwesTheOneFormulaAfterEveryStep)
{
    anda(GetParam().semente, GetParam().passos);
}

INSTANTIATE_TEST_SUITE_P(Fixas, Passeio, ::testing::ValuesIn(casosFixos()));
INSTANTIATE_TEST_SUITE_P(Mais, Passeio, ::testing::ValuesIn(maisCasos()));
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Passeio);

// Faults the walk found, each its own test: commands on an order another
// register paid or cancelled, once the screen shows it as stored.
class AchadosDoPasseio : public pagamento::Tela {
protected:
    void SetUp() override
    {
        pagamento::Tela::SetUp();
        segundoCaixa();
    }
    void TearDown() override
    {
        gCaixa = 1;
        pagamento::Tela::TearDown();
    }
};

// "+" took the other order's lines into the paid or cancelled one.
TEST_F(AchadosDoPasseio, APaidOrCancelledOrderTakesNoOtherOrderIn)
{
    for (const bool cancela : {false, true}) {
        SCOPED_TRACE(cancela ? "cancelled" : "paid");
        const QString outro = vendaDe(1).txtIdComanda->Text();
        const QString numeroOutro = valor("Select ComandaDia From Comanda Where idComanda = " + outro);
        novaTela();
        FrmVendaTerminal &t = vendaDe(2);
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption();
        naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                     [&](FrmVendaTerminal &o) {
                         if (cancela) {
                             boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
                             o.cmdCancelar_Click();
                             return;
                         }
                         forms::press(Qt::Key_F9);
                         forms::processPosted();
                         linha(o, 0, kDinheiro, o.lblcxValorCobrado->Text());
                         forms::press(Qt::Key_F8);
                         forms::processPosted();
                     });
        // F9 tells what happened and the screen shows the order as stored.
        forms::press(Qt::Key_F9);
        forms::processPosted();
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        const auto guardado = [&] {
            return valor("Select List(idComanda || ':' || Status || Cancelado || ':' || Total || ':' || "
                         "Coalesce(TotalPago, 0)) From Comanda") +
                   " " +
                   valor("Select List(idComanda || ':' || Quantidade || ':' || Coalesce(Extorno, 'N')) From "
                         "ComandaMovimentoDia");
        };
        const QString antes = guardado();
        const int n = int(mensagens().size());
        t.JuntaComandas(numeroOutro);
        EXPECT_EQ(mensagens().mid(n),
                  QStringList{"O Pedido " + numeroOutro + " não foi juntado: a Comanda " + numero +
                              (cancela ? " está cancelada." : " já está paga.") + " Nada foi gravado."});
        EXPECT_EQ(guardado(), antes);
        novaTela();
    }
}

// A delete of a cancelled order's line gave its stock back a second time.
TEST_F(AchadosDoPasseio, AReversedLineIsNotDeletedNorItsStockGivenBackAgain)
{
    FrmVendaTerminal &t = vendaDe(2);
    const QString chave = t.txtIdComanda->Text();
    naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                 [&](FrmVendaTerminal &o) {
                     boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
                     o.cmdCancelar_Click();
                 });
    forms::press(Qt::Key_F9);
    forms::processPosted();
    ASSERT_EQ(t.txtIdComanda->Text(), chave);
    ASSERT_EQ(valor("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 2").toDouble(), 100.0);
    ASSERT_TRUE(t.cmdExcluiReg->Enabled());
    t.SelecionaLinhaVenda(4, 1);
    const int n = int(mensagens().size());
    boxes.answer(forms::vbYes, "Exclui produto");
    t.cmdExcluiReg_Click();
    EXPECT_EQ(mensagens().mid(n), (QStringList{"Exclui produto", "Produto já extornado"}));
    EXPECT_EQ(valor("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 2").toDouble(), 100.0);
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), "1");
}

// A card register opened from the orders list an order of another register
// (one without a card): the focus going from the quantity box into the panel
// asked a card, and the panel never opened.
TEST_F(AchadosDoPasseio, AnOrderOpenedFromTheListIsReceivedWithoutAskingACard)
{
    const QString chave = vendaDe(3).txtIdComanda->Text();
    for (const bool naQuantidade : {true, false}) {
        SCOPED_TRACE(naQuantidade ? "focus on the quantity" : "focus on the search");
        naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                     [&](FrmVendaTerminal &o) {
                         o.PedidoAutoManu = "M";
                         o.CriaComandaBalcao = "S";
                         (naQuantidade ? o.txtQuantidade : o.txtProcura4)->SetFocus();
                         const int n = int(mensagens().size()), cartoes = cartoesPedidos;
                         forms::press(Qt::Key_F9);
                         forms::processPosted();
                         EXPECT_EQ(mensagens().mid(n), QStringList());
                         EXPECT_EQ(cartoesPedidos, cartoes);
                         EXPECT_TRUE(o.pnlFechar->Visible());
                         EXPECT_EQ(o.txtIdComanda->Text(), chave);
                     });
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), "1");
    }
}

// The same register with the focus in the quantity box, after register 1 sold
// on the order: F9 shows the order as stored, and that reload, moving the
// focus, asked a card and left the order for a new sale.
TEST_F(AchadosDoPasseio, AnOrderReloadedByF9OnACardRegisterAsksNoCard)
{
    FrmVendaTerminal &t = vendaDe(3);
    const QString chave = t.txtIdComanda->Text();
    naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                 [&](FrmVendaTerminal &o) {
                     o.PedidoAutoManu = "M";
                     o.CriaComandaBalcao = "S";
                     gCaixa = 1;
                     vende(t, "790", "1");
                     gCaixa = 2;
                     forms::activate(&o);
                     o.txtQuantidade->SetFocus();
                     const int n = int(mensagens().size()), cartoes = cartoesPedidos;
                     forms::press(Qt::Key_F9);
                     forms::processPosted();
                     EXPECT_FALSE(mensagens().mid(n).join("|").contains("Digitação da comanda"));
                     EXPECT_EQ(cartoesPedidos, cartoes);
                     EXPECT_EQ(o.txtIdComanda->Text(), chave);
                 });
}

// An order kept open through its register's closing has its lines in the
// history: the screen showing it read its total in the day table (R$ 0,00)
// and wrote the next line there, and a transfer into it left the other
// order's lines there too, so the order ended split across both tables.
TEST_F(AchadosDoPasseio, AnOrderKeptOpenThroughAClosingKeepsAllItsLinesInTheHistory)
{
    FrmVendaTerminal &t = vendaDe(1);
    const QString chave = t.txtIdComanda->Text();
    boxes.answer(forms::vbYes, "Confirme o Próximo Fechamento");
    frmcaixaFechamento &f = forms::Default<frmcaixaFechamento>();
    f.Show();
    f.cboCaixa->setListIndex(0);
    f.chkPapel->setValue(true);
    f.cmdSalvar_Click();
    f.Unload();
    t.Show();
    const auto linhas = [&](const QString &tabela) {
        return valor("Select Count(*) From " + tabela + " Where idComanda = " + chave);
    };
    ASSERT_EQ(linhas("ComandaMovimento"), "1");
    // F9 tells the order's total as stored; a sale on it, still open, goes
    // to the history with its other lines, and nothing to the day's lines.
    int n = int(mensagens().size());
    forms::press(Qt::Key_F9);
    forms::processPosted();
    if (t.pnlFechar->Visible()) {
        forms::press(Qt::Key_F12);
        forms::processPosted();
    }
    vende(t, "790", "2");
    EXPECT_EQ(mensagens().mid(n).filter("Comanda está Fechada").size(), 0) << mensagens().mid(n).join('\n').toStdString();
    EXPECT_EQ(linhas("ComandaMovimento"), "2");
    EXPECT_EQ(linhas("ComandaMovimentoDia"), "0");
    EXPECT_EQ(valor("Select Total From Comanda Where idComanda = " + chave).toDouble(), 30.0);
    // Another order joined into it with "+" on a screen brings its lines
    // into the history with it, as one the back office merges into it does.
    novaTela();
    FrmVendaTerminal &o = vendaDe(2);
    const QString outro = o.txtIdComanda->Text();
    const QString numeroOutro = o.txtComandaDia->Caption();
    ASSERT_NE(outro, chave);
    n = int(mensagens().size());
    naOutraCaixa([&](FrmVendaTerminal &c) { abreNaOutraTela(c, chave); },
                 [&](FrmVendaTerminal &c) { c.JuntaComandas(numeroOutro); });
    EXPECT_EQ(mensagens().mid(n), QStringList{});
    EXPECT_EQ(valor("Select Count(*) From Comanda Where idComanda = " + outro), "0");
    EXPECT_EQ(linhas("ComandaMovimento"), "3");
    EXPECT_EQ(linhas("ComandaMovimentoDia"), "0");
    EXPECT_EQ(valor("Select Sum(Quantidade) From ComandaMovimento Where idComanda = " + chave).toDouble(), 5.0);
    EXPECT_EQ(valor("Select Total From Comanda Where idComanda = " + chave).toDouble(), 50.0);
    novaTela();
    const QString terceiro = vendaDe(1).txtIdComanda->Text();
    novaTela();
    TransferenciaComanda::Transfere(terceiro, chave, " idMesa = 5");
    EXPECT_EQ(linhas("ComandaMovimento"), "4");
    EXPECT_EQ(linhas("ComandaMovimentoDia"), "0");
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + terceiro), "0");
    EXPECT_EQ(valor("Select Sum(Quantidade) From ComandaMovimento Where idComanda = " + chave).toDouble(), 6.0);
    EXPECT_EQ(valor("Select Total From Comanda Where idComanda = " + chave).toDouble(), 60.0);
}


// A paid order opened on the other register: a delivery fee typed (Tab) made
// it owe again.
TEST_F(AchadosDoPasseio, APaidOrCancelledOrderTakesNoFee)
{
    for (const bool cancela : {false, true}) {
        SCOPED_TRACE(cancela ? "cancelled" : "paid");
        FrmVendaTerminal &t = vendaDe(2);
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption();
        if (cancela) {
            boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
            t.cmdCancelar_Click();
        } else {
            forms::press(Qt::Key_F9);
            forms::processPosted();
            linha(t, 0, kDinheiro, t.lblcxValorCobrado->Text());
            forms::press(Qt::Key_F8);
            forms::processPosted();
        }
        const auto guardado = [&] {
            return valor("Select Status || Coalesce(Cancelado, 'N') || ':' || Total || ':' || "
                         "Coalesce(VALORFRETE, 0) || ':' || Coalesce(TotalPago, 0) From Comanda Where idComanda = " +
                         chave);
        };
        const QString antes = guardado();
        naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                     [&](FrmVendaTerminal &o) {
                         o.txtTaxaEntrega->setText("3,00");
                         const int n = int(mensagens().size());
                         o.txtTaxaEntrega_LostFocus();
                         EXPECT_EQ(mensagens().mid(n),
                                   QStringList{"A Comanda " + numero +
                                               (cancela ? " está cancelada" : " já está paga") +
                                               ": a taxa de entrega, o desconto e o serviço não são alterados. "
                                               "Nada foi gravado."});
                         EXPECT_NE(o.txtTaxaEntrega->Text(), "3,00");
                     });
        EXPECT_EQ(guardado(), antes);
        novaTela();
    }
}

} // namespace
