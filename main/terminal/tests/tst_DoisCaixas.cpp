// Two registers on one order: register 1 has the order on its screen, register
// 2 opens it from its own screen and sells, deletes, changes, pays, cancels or
// merges it; register 1 then acts on what its screen still shows. Every
// command works from the order as stored: stock and cash move by the stored
// lines once, and register 1 is told what happened. Both registers are sales
// screens driven by their handlers and keys, each with its own drawer: what
// one register pays out is handed over from its drawer, and each register's
// closing counts its own.
#include "common/Tarvo.h"
#include "database/DeliveredDatabase.h"
#include "main/access/FrmUsuario.h"
#include "main/cash/ConsultaCaixa.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/comanda/FrmVendaConsulta.h"
#include "main/comanda/TransferenciaComanda.h"
#include "main/reports/FrmRelMovProdutoCons.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/tests/Balcao.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Connection.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"

#include <QRegularExpression>
#include <cmath>

namespace {

class DoisCaixas : public pagamento::Tela {
public:
    void SetUp() override
    {
        pagamento::Tela::SetUp();
        segundoCaixa();
    }
    void TearDown() override
    {
        forms::Default<frmcaixaFechamento>().Unload();
        gCaixa = 1;
        pagamento::Tela::TearDown();
    }

    // Register 2 opens the order by its key, as its open-orders list does, and
    // acts on it at its own drawer.
    void caixa2(const QString &chave, const std::function<void(FrmVendaTerminal &)> &faz)
    {
        naOutraCaixa(
            [&](FrmVendaTerminal &outra) {
                abreNaOutraTela(outra, chave);
                EXPECT_EQ(outra.txtIdComanda->Text(), chave);
            },
            faz);
    }

    // The line of the grid picked, its quantity typed and confirmed.
    static void mudaQuantidade(FrmVendaTerminal &t, int linha, const QString &quantidade)
    {
        t.SelecionaLinhaVenda(4, linha);
        t.txtQuantidade->SetFocus();
        t.txtQuantidade->setText(quantidade);
        forms::press(Qt::Key_Return);
        forms::processPosted();
    }
    void excluiLinha(FrmVendaTerminal &t, int linha)
    {
        t.SelecionaLinhaVenda(4, linha);
        boxes.answer(forms::vbYes, "Exclui produto");
        t.cmdExcluiReg_Click();
    }
    // F7 on the grid's line, answering Yes.
    void estorna(FrmVendaTerminal &t, int linha)
    {
        t.SelecionaLinhaVenda(4, linha);
        boxes.answer(forms::vbYes, "Extorna produto");
        t.cmdExtornar_Click();
    }
    // The line picked, its price and quantity typed and confirmed.
    static void mudaPrecoEQuantidade(FrmVendaTerminal &t, int linha, const QString &preco, const QString &quantidade)
    {
        t.SelecionaLinhaVenda(4, linha);
        t.lblValorVenda->setText(preco);
        t.txtQuantidade->SetFocus();
        t.txtQuantidade->setText(quantidade);
        forms::press(Qt::Key_Return);
        forms::processPosted();
    }
    void cancela(FrmVendaTerminal &t)
    {
        boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
        t.cmdCancelar_Click();
    }
    // F9, the amount charged in cash, F8.
    void abrePainel(FrmVendaTerminal &t)
    {
        forms::press(Qt::Key_F9);
        forms::processPosted();
        ASSERT_TRUE(t.cmdImprimir->Enabled());
    }
    static QString texto(const QString &sql) { return valor(sql); }
    QString m_mesa; // the table's order an order is merged into
    // A table's own open order, a pizza of 30,00, sold on a screen closed afterwards.
    QString pedidoDaMesa()
    {
        // A table holds one open order: the one an earlier case put there
        // is taken off it, as the map's "Liberar" does.
        executa("Update Comanda Set idMesa = Null, FlTipo = 'S' Where idMesa = 5");
        FrmVendaTerminal &m = abreVenda();
        vende(m, "1101", "1");
        const QString mesa = m.txtIdComanda->Text();
        novaTela();
        return mesa;
    }
    // The messages since the n-th box, without the commands' own questions.
    QStringList ditasDesde(int n) const
    {
        QStringList ditas = mensagens().mid(n);
        ditas.removeAll(QStringLiteral("Tem certeza que deseja cancelar esta Venda"));
        ditas.removeAll(QStringLiteral("Exclui produto"));
        ditas.removeAll(QStringLiteral("Extorna produto"));
        return ditas;
    }
    // The stock of PO DE CAFE against the lines of it that are sold and not
    // reversed, over every order: what is missing or over.
    static double desvioEstoque()
    {
        const double estoque = valor("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 2").toDouble();
        const double vendido = valor("Select Coalesce(Sum(Quantidade), 0) From ComandaMovimentoDia Where "
                                     "idItemProduto = 2 And Normal = 'N' And (Extorno = 'N' Or Extorno Is Null)")
                                   .toDouble();
        return estoque - (100 - vendido);
    }
    // Each drawer's cash rows: kind and amount, by register.
    static QString gaveta(int registro)
    {
        return valor("Select Coalesce(List(TipoMovimento || ' ' || ValorCobrado, ', '), '') From (Select "
                     "TipoMovimento, ValorCobrado From Caixa Where Caixa = " +
                     QString::number(registro) + " Order By idCaixa)");
    }
    // Both registers start the day at 08:30 with empty drawers; register 2
    // may close its day too, and a reversal has its payment type.
    static void novoDia()
    {
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        executa("Delete From CaixaFechamento");
        executa("Update Geral Set DataAtual = Current_Date, DataAbertura = DateAdd(510 Minute To Cast(Current_Date As "
                "Timestamp))");
        executa("Update CliDono Set QuantCaixa = 2");
        executa("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (100, 'EXTORNO', 'N') "
                "Matching (TipoPagamento)");
    }
    // Part of the order paid in cash: the amount typed into "Valor Recebido", F8.
    void pagaParte(FrmVendaTerminal &t, const QString &quantia)
    {
        abrePainel(t);
        t.lblcxValorCobrado->setText(quantia);
        t.lblcxValorCobrado_LostFocus();
        linha(t, 0, kDinheiro, quantia);
        forms::press(Qt::Key_F8);
        forms::processPosted();
    }
    void extorna(FrmVendaTerminal &t, int linha)
    {
        t.SelecionaLinhaVenda(4, linha);
        boxes.answer(forms::vbYes, "Extorna produto");
        t.cmdExtornar_Click();
    }
    // The register's day closed through the closing screen: entries, exits
    // and the day's balance as the closing stored them.
    QString fecha(int registro)
    {
        fechaPelaTela(registro);
        return texto("Select cxTotalEntrada || '/' || cxTotalSaida || '/' || cxSaldoDia From CaixaFechamento Where "
                     "idFechamento = (Select Max(idFechamento) From CaixaFechamento Where Caixa = " +
                     QString::number(registro) + ")");
    }
    static QDate hoje()
    {
        return data::Recordset(gConexao, "Select Current_Date From rdb$database").value(0).toDateTime().date();
    }
    // The register's daily cash report of today, every row and column.
    static QString relatorioDoDia(int registro)
    {
        ConsultaCaixa::Entradas e;
        e.tipo = QStringLiteral("2");
        e.caixa = registro;
        e.tipoBanco = gTipoBanco;
        e.dataDe = e.dataAte = hoje().toString(QStringLiteral("dd/MM/yyyy"));
        data::Recordset rs(gConexao, ConsultaCaixa::Movimentos(e));
        QStringList linhas;
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList l;
            for (int i = 0; i < rs.FieldCount(); ++i)
                l << rs.value(i).text();
            linhas << l.join('|');
        }
        return linhas.join('\n');
    }
    // The profit of today's sales in the products-sold report.
    static double lucroDoDia()
    {
        FrmRelMovProdutoCons &r = forms::Default<FrmRelMovProdutoCons>();
        r.TipoRel = QStringLiteral("V");
        r.RelPizzaMeioMeio = QStringLiteral("N");
        r.Show();
        r.txtDataDe->setText(hoje().toString(QStringLiteral("dd/MM/yyyy")));
        r.txtDataAte->setText(r.txtDataDe->Text());
        data::Recordset rs;
        r.MontaSqlRelatorio(rs);
        double lucro = 0;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            lucro += rs("ValorLucro").toDouble();
        r.Unload();
        return std::round(lucro * 100) / 100;
    }
    // The register's day closed through the closing screen, answering Yes to
    // keep its card orders open; the closing asked it.
    void fechaMantendo(int registro)
    {
        const int antes = int(mensagens().size());
        boxes.answer(forms::vbYes, "Existem Comanda aberto");
        fecha(registro);
        ASSERT_FALSE(mensagens().mid(antes).filter(QRegularExpression("^Existem Comanda aberto")).isEmpty());
    }
    static void comCartoes(FrmVendaTerminal &t)
    {
        t.PedidoAutoManu = "M";
        t.CriaComandaBalcao = "S";
    }
    // "+" and the other order's daily number in the card dialog.
    void junta(FrmVendaTerminal &t, const QString &numero)
    {
        cartoes({numero});
        t.txtProcura4->SetFocus();
        forms::press(Qt::Key_Plus, {}, "+");
        forms::processPosted();
    }
    // The order's lines in the day's table and in the history.
    static QString tabelas(const QString &chave)
    {
        return valor("Select (Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave +
                     ") || '/' || (Select Count(*) From ComandaMovimento Where idComanda = " + chave +
                     ") From rdb$database");
    }
    static QString pedido(const QString &chave)
    {
        return valor("Select Coalesce(Max(Status || ' ' || Cancelado || ' ' || Coalesce(TotalPago, 0)), 'sem "
                     "pedido') From Comanda Where idComanda = " +
                     chave);
    }
};

} // namespace

TEST_F(DoisCaixas, ACommandOnAnOrderAnotherRegisterChangedIsRefusedAndShowsTheOrderAsStored)
{
    struct Acao {
        const char *nome;
        std::function<void(DoisCaixas &, FrmVendaTerminal &)> faz;
    };
    // What register 2 does to the order, and what follows it.
    struct Caixa2 {
        const char *nome;
        std::function<void(DoisCaixas &, FrmVendaTerminal &)> faz;
        const char *como;    // what register 1 is told happened
        const char *gaveta2; // register 2's drawer afterwards
    };
    const Caixa2 segundos[] = {
        {"sells a line", [](DoisCaixas &, FrmVendaTerminal &o) { vende(o, "790", "1"); }, "alterada", ""},
        {"deletes line 1", [](DoisCaixas &d, FrmVendaTerminal &o) { d.excluiLinha(o, 1); }, "alterada", ""},
        {"changes line 1 to 3", [](DoisCaixas &, FrmVendaTerminal &o) { mudaQuantidade(o, 1, "3"); }, "alterada", ""},
        {"pays and closes",
         [](DoisCaixas &d, FrmVendaTerminal &o) {
             d.abrePainel(o);
             d.pagaComF8(o);
         },
         "fechada", "E 20.00"},
        {"cancels", [](DoisCaixas &d, FrmVendaTerminal &o) { d.cancela(o); }, "cancelada", ""},
        {"merges it into a table's order",
         [](DoisCaixas &d, FrmVendaTerminal &o) {
             TransferenciaComanda::Transfere(o.txtIdComanda->Text(), d.m_mesa, " idMesa = 5");
         },
         "transferida", ""},
    };
    const Acao primeiros[] = {
        {"cancels", [](DoisCaixas &d, FrmVendaTerminal &t) { d.cancela(t); }},
        {"deletes line 1", [](DoisCaixas &d, FrmVendaTerminal &t) { d.excluiLinha(t, 1); }},
        {"changes line 1 to 3", [](DoisCaixas &, FrmVendaTerminal &t) { mudaQuantidade(t, 1, "3"); }},
        {"reverses line 1 (F7)", [](DoisCaixas &d, FrmVendaTerminal &t) { d.estorna(t, 1); }},
    };
    for (const Caixa2 &s : segundos)
        for (const Acao &p : primeiros) {
            SCOPED_TRACE(std::string("register 2 ") + s.nome + ", register 1 " + p.nome);
            executa("Delete From CaixaPagDet");
            executa("Delete From Caixa");
            const bool transferida = std::string(s.como) == "transferida";
            if (transferida)
                m_mesa = pedidoDaMesa();
            FrmVendaTerminal &t = vendaDe(1);
            vende(t, "790", "1");
            const QString chave = t.txtIdComanda->Text();
            const QString numero = t.txtComandaDia->Caption();
            caixa2(chave, [&](FrmVendaTerminal &o) { s.faz(*this, o); });
            const QString guardado = pedido(chave) + " " +
                                     texto("Select List(idItemComanda || ':' || Quantidade || "
                                           "':' || Extorno) From ComandaMovimentoDia Where "
                                           "idComanda = " +
                                           chave);
            const int antes = int(mensagens().size());
            p.faz(*this, t);
            const QStringList ditas = ditasDesde(antes);
            const QString esperado =
                std::string(p.nome) == "changes line 1 to 3" && std::string(s.como) != "alterada"
                    ? "O item não foi gravado: a Comanda " + numero + " foi " + s.como +
                          " em outro terminal e não recebe novos itens."
                : transferida
                    ? "A Comanda " + numero +
                          " foi transferida em outro terminal. Nada foi gravado; a tela começa uma nova venda."
                    : "A Comanda " + numero + " foi " + s.como +
                          " em outro terminal. Nada foi gravado: a tela mostra a Comanda como "
                          "está gravada; confira-a e faça a operação novamente.";
            EXPECT_EQ(ditas, QStringList{esperado});
            EXPECT_EQ(pedido(chave) + " " +
                          texto("Select List(idItemComanda || ':' || Quantidade || ':' || Extorno) "
                                "From ComandaMovimentoDia Where idComanda = " +
                                chave),
                      guardado)
                << "nothing written";
            EXPECT_EQ(desvioEstoque(), 0.0);
            EXPECT_EQ(gaveta(1), "");
            EXPECT_EQ(gaveta(2), QString(s.gaveta2));
            // The screen shows the order as stored: its total is the stored one;
            // a new sale when the order is gone.
            if (transferida) {
                EXPECT_TRUE(t.txtIdComanda->Text().isEmpty());
                EXPECT_EQ(valor("Select Total From Comanda Where idComanda = " + m_mesa).toDouble(), 50.0);
                novaTela();
                continue;
            }
            EXPECT_EQ(t.txtIdComanda->Text(), chave);
            EXPECT_EQ(t.lblTotal->Caption(),
                      dinheiro::moeda(DebitoPedido::LeEstado(gConexao, "ComandaMovimentoDia", chave).total()));
            // Acting again on the order as now shown works from it.
            if (std::string(s.como) == "alterada") {
                const int depois = int(mensagens().size());
                p.faz(*this, t);
                EXPECT_EQ(ditasDesde(depois), QStringList{}) << "the second try";
                EXPECT_EQ(desvioEstoque(), 0.0) << "the second try";
                EXPECT_EQ(gaveta(1), "");
            }
            novaTela();
        }
}

TEST_F(DoisCaixas, F8OnAnOrderAnotherRegisterChangedWhileThePanelWasOpenChargesNothing)
{
    const struct {
        const char *nome;
        std::function<void(DoisCaixas &, FrmVendaTerminal &, const QString &)> faz;
        QString mensagem; // %1: the order's number
        bool novaVenda;   // register 1 starts a new sale
        const char *gaveta2;
    } casos[] = {
        {"sells a line", [](DoisCaixas &, FrmVendaTerminal &o, const QString &) { vende(o, "790", "1"); },
         "A Comanda %1 foi alterada em outro terminal, confira o novo Total R$ 30,00", false, ""},
        {"deletes line 1", [](DoisCaixas &d, FrmVendaTerminal &o, const QString &) { d.excluiLinha(o, 1); },
         "A Comanda %1 foi alterada em outro terminal, confira o novo Total R$ 10,00", false, ""},
        {"changes line 1 to 3", [](DoisCaixas &, FrmVendaTerminal &o, const QString &) { mudaQuantidade(o, 1, "3"); },
         "A Comanda %1 foi alterada em outro terminal, confira o novo Total R$ 40,00", false, ""},
        // The lines' sum is the same: the lines are not.
        {"changes line 1 to 2 at 5,00",
         [](DoisCaixas &, FrmVendaTerminal &o, const QString &) {
             mudaPrecoEQuantidade(o, 1, "5,00", "2");
             EXPECT_EQ(texto("Select List(L, ' ') From (Select Cast(Quantidade As Integer) || 'x' || "
                             "Cast(SubTotal As Numeric(9,2)) As L From ComandaMovimentoDia Where idComanda = " +
                             o.txtIdComanda->Text() + " Order By idItemComanda)"),
                       "2x10.00 1x10.00");
         },
         "A Comanda %1 foi alterada em outro terminal, confira o novo Total R$ 20,00", false, ""},
        {"pays and closes",
         [](DoisCaixas &d, FrmVendaTerminal &o, const QString &) {
             d.abrePainel(o);
             d.pagaComF8(o);
         },
         "Comanda %1 já está Fechada, não pode ser recebida novamente", false, "E 20.00"},
        {"cancels", [](DoisCaixas &d, FrmVendaTerminal &o, const QString &) { d.cancela(o); },
         "A Comanda %1 foi cancelada em outro terminal, não pode ser recebida", false, ""},
        {"merges it into a table's order",
         [](DoisCaixas &, FrmVendaTerminal &o, const QString &mesa) {
             TransferenciaComanda::Transfere(o.txtIdComanda->Text(), mesa, " idMesa = 5");
         },
         "A Comanda %1 foi transferida em outro terminal, não pode ser recebida. A tela começa uma nova venda.", true,
         ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        const QString mesa = pedidoDaMesa();
        FrmVendaTerminal &t = vendaDe(1);
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption();
        abrePainel(t);
        ASSERT_EQ(t.lblcxValorCobrado->Text(), "20,00");
        caixa2(chave, [&](FrmVendaTerminal &o) { c.faz(*this, o, mesa); });
        const int antes = int(mensagens().size());
        pagaComF8(t);
        const QStringList ditas = mensagens().mid(antes);
        ASSERT_FALSE(ditas.isEmpty());
        EXPECT_EQ(ditas.first(), c.mensagem.arg(numero));
        EXPECT_EQ(gaveta(1), "") << "register 1 took nothing";
        EXPECT_EQ(gaveta(2), QString(c.gaveta2));
        EXPECT_EQ(texto("Select Count(*) From BaixaReceber B Join Caixa C On C.idBaixa = B.idBaixa Where C.Caixa = 1"),
                  "0");
        EXPECT_EQ(desvioEstoque(), 0.0);
        if (c.novaVenda)
            EXPECT_TRUE(t.txtIdComanda->Text().isEmpty());
        else
            EXPECT_EQ(t.txtIdComanda->Text(), chave);
        novaTela();
    }
    // The merged order owes its own lines and the moved ones: 30,00 + 20,00.
    EXPECT_EQ(valor("Select Total From Comanda Where idMesa = 5").toDouble(), 50.0);
}

TEST_F(DoisCaixas, ALineOnAnOrderClosedCancelledOrMergedIsRefusedNamingItAndKeptForANewSale)
{
    const struct {
        const char *nome;
        std::function<void(DoisCaixas &, FrmVendaTerminal &)> faz; // on register 2, before register 1 loads
        const char *como;
    } casos[] = {
        {"closed before the load",
         [](DoisCaixas &d, FrmVendaTerminal &o) {
             d.abrePainel(o);
             d.pagaComF8(o);
         },
         "está fechada"},
        {"cancelled before the load", [](DoisCaixas &d, FrmVendaTerminal &o) { d.cancela(o); }, "está cancelada"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &v = vendaDe(2);
        const QString chave = v.txtIdComanda->Text();
        const QString numero = v.txtComandaDia->Caption();
        caixa2(chave, [&](FrmVendaTerminal &o) { c.faz(*this, o); });
        novaTela();
        // Register 1 loads the order by its key afterwards, as its list does.
        FrmVendaTerminal &t = carrega(chave);
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        const QString guardado = pedido(chave);
        const int linhas = texto("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave).toInt();
        const int antes = int(mensagens().size());
        vende(t, "1101", "1");
        const QStringList ditas = mensagens().mid(antes);
        ASSERT_FALSE(ditas.isEmpty());
        EXPECT_EQ(ditas.first(), "O item não foi gravado: a Comanda " + numero + " " + c.como +
                                     " e não recebe novos itens. O item continua na tela para uma nova Comanda: "
                                     "confirme-o (Enter) ou limpe-o (Alt+O).");
        EXPECT_EQ(pedido(chave), guardado);
        EXPECT_EQ(texto("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave).toInt(), linhas);
        // The item waits in the fields of a new sale.
        EXPECT_TRUE(t.txtIdComanda->Text().isEmpty());
        EXPECT_EQ(t.txtCodigo4->Text(), "11");
        novaTela();
    }
    // An order merged away while a screen shows it: a line sold on it is kept for a new order.
    const QString mesa = pedidoDaMesa();
    FrmVendaTerminal &t = vendaDe(2);
    const QString chave = t.txtIdComanda->Text();
    const QString numero = t.txtComandaDia->Caption();
    TransferenciaComanda::Transfere(chave, mesa, " idMesa = 5");
    const int antes = int(mensagens().size());
    vende(t, "1101", "1");
    const QStringList ditas = mensagens().mid(antes);
    ASSERT_FALSE(ditas.isEmpty());
    EXPECT_EQ(ditas.first(), "O item não foi gravado: a Comanda " + numero +
                                 " foi transferida em outro terminal e não recebe novos itens. O item continua na "
                                 "tela para uma nova Comanda: confirme-o (Enter) ou limpe-o (Alt+O).");
    EXPECT_EQ(texto("Select Count(*) From Comanda Where idComanda = " + chave), "0");
    EXPECT_EQ(desvioEstoque(), 0.0);
}

TEST_F(DoisCaixas, ALineSoldAfterAnotherRegistersLineIsWrittenAndTheScreenShowsTheOrderAsStored)
{
    FrmVendaTerminal &t = vendaDe(1);
    vende(t, "790", "1");
    const QString chave = t.txtIdComanda->Text();
    const QString numero = t.txtComandaDia->Caption();
    caixa2(chave, [](FrmVendaTerminal &o) { vende(o, "790", "1"); });
    const int antes = int(mensagens().size());
    vende(t, "1101", "1");
    EXPECT_EQ(mensagens().mid(antes),
              QStringList{"A Comanda " + numero +
                          " foi alterada em outro terminal: o item foi gravado e a tela mostra a Comanda como está "
                          "gravada."});
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), "4");
    EXPECT_EQ(t.lblTotal->Caption(), "60,00");
    int mostradas = 0;
    for (int r = 1; r <= t.GridVenda->MaxRows(); ++r) {
        t.GridVenda->setRow(r);
        t.GridVenda->setCol(1);
        mostradas += t.GridVenda->Text().trimmed().isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(mostradas, 4) << "the other register's line shown";
    // The screen knows the order as stored: a cancel now goes through and gives
    // back the stock of every line.
    cancela(t);
    EXPECT_EQ(desvioEstoque(), 0.0);
    EXPECT_EQ(valor("Select Cancelado From Comanda Where idComanda = " + chave), "S");
    EXPECT_EQ(valor("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 2").toDouble(), 100.0);
    EXPECT_EQ(valor("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 11").toDouble(), 100.0);
}

TEST_F(DoisCaixas, AnOrderPaidElsewhereIsCancelledOnlyThroughThePaidPathAndRefundedByTheDrawerThatGivesItBack)
{
    // A cancel asks a supervisor only of a paid order.
    executa("Update CliDono Set LoginUsuario = 'N', BaixaLoginUsuario = 'S'");
    QStringList autorizacoes;
    boxes.onModal<FrmUsuario>([&](FrmUsuario *) {
        autorizacoes << QStringLiteral("supervisor");
        dynamic_cast<FrmVendaTerminal *>(forms::Screen::ActiveForm())->TipoOperador = "SUPERVISOR";
        return 0;
    });
    FrmVendaTerminal &t = vendaDe(1);
    vende(t, "790", "1");
    const QString chave = t.txtIdComanda->Text();
    const QString numero = t.txtComandaDia->Caption();
    caixa2(chave, [this](FrmVendaTerminal &o) {
        abrePainel(o);
        pagaComF8(o);
    });
    ASSERT_EQ(gaveta(2), "E 20.00");
    // The screen still shows the order unpaid: the cancel is refused before any question.
    int antes = int(mensagens().size());
    cancela(t);
    EXPECT_EQ(ditasDesde(antes), QStringList{"A Comanda " + numero +
                                             " foi fechada em outro terminal. Nada foi gravado: a tela mostra a "
                                             "Comanda como está gravada; confira-a e faça a operação novamente."});
    EXPECT_TRUE(autorizacoes.isEmpty());
    EXPECT_EQ(pedido(chave), "F N 20.00");
    EXPECT_EQ(t.lblTotal2->Caption(), "PAGO");
    // Again, on the order as shown: the paid order's own path.
    antes = int(mensagens().size());
    cancela(t);
    EXPECT_EQ(ditasDesde(antes), QStringList{});
    EXPECT_EQ(autorizacoes, QStringList{"supervisor"});
    EXPECT_EQ(pedido(chave), "F S 0.00");
    // The cashier of register 1 hands the money back from the drawer in front of them.
    EXPECT_EQ(gaveta(1), "S 20.00");
    EXPECT_EQ(gaveta(2), "E 20.00");
    EXPECT_EQ(desvioEstoque(), 0.0);
}

TEST_F(DoisCaixas, F9OnAnOrderMergedElsewhereOpensNoPanelAndStartsANewSale)
{
    const QString mesa = pedidoDaMesa();
    FrmVendaTerminal &t = vendaDe(2);
    const QString chave = t.txtIdComanda->Text();
    const QString numero = t.txtComandaDia->Caption();
    caixa2(chave, [&](FrmVendaTerminal &) { TransferenciaComanda::Transfere(chave, mesa, " idMesa = 5"); });
    const int antes = int(mensagens().size());
    forms::press(Qt::Key_F9);
    forms::processPosted();
    EXPECT_EQ(ditasDesde(antes), QStringList{"A Comanda " + numero +
                                             " foi transferida em outro terminal. Nada foi gravado; a tela começa "
                                             "uma nova venda."});
    EXPECT_FALSE(t.pnlFechar->Visible());
    EXPECT_TRUE(t.txtIdComanda->Text().isEmpty());
    EXPECT_EQ(valor("Select Total From Comanda Where idComanda = " + mesa).toDouble(), 50.0);
}

TEST_F(DoisCaixas, AJoinIntoAnOrderAnotherRegisterChangedMovesNothing)
{
    FrmVendaTerminal &b = vendaDe(1);
    const QString outro = b.txtIdComanda->Text();
    const QString numeroOutro = b.txtComandaDia->Caption();
    novaTela();
    FrmVendaTerminal &t = vendaDe(2);
    const QString chave = t.txtIdComanda->Text();
    const QString numero = t.txtComandaDia->Caption();
    caixa2(chave, [](FrmVendaTerminal &o) { vende(o, "790", "1"); });
    const int antes = int(mensagens().size());
    t.JuntaComandas(numeroOutro);
    EXPECT_EQ(ditasDesde(antes), QStringList{"A Comanda " + numero +
                                             " foi alterada em outro terminal. Nada foi gravado: a tela mostra a "
                                             "Comanda como está gravada; confira-a e faça a operação novamente."});
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + outro), "1");
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), "2");
    // Joined again on the order as shown: the other order's line moves over.
    t.JuntaComandas(numeroOutro);
    EXPECT_EQ(valor("Select Count(*) From Comanda Where idComanda = " + outro), "0");
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), "3");
    EXPECT_EQ(desvioEstoque(), 0.0);
    EXPECT_EQ(t.lblTotal->Caption(), "40,00");
}

// F9 on a screen that still shows the order before another register's line:
// the panel charges the order as stored, and the order's total is written
// from its stored lines, not from the screen's older total.
TEST_F(DoisCaixas, F9AfterAnotherRegistersLineChargesAndWritesTheOrderAsStored)
{
    FrmVendaTerminal &t = vendaDe(1);
    vende(t, "790", "1");
    const QString chave = t.txtIdComanda->Text();
    caixa2(chave, [](FrmVendaTerminal &o) { vende(o, "790", "1"); });
    const QString naTela = t.lblTotal->Caption();
    abrePainel(t);
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "30,00") << "the screen showed " << naTela.toStdString();
    EXPECT_EQ(valor("Select Total From Comanda Where idComanda = " + chave).toDouble(), 30.0);
    pagaComF8(t);
    EXPECT_EQ(valor("Select Status From Comanda Where idComanda = " + chave), "F");
    EXPECT_EQ(valor("Select Sum(ValorCobrado) From Caixa Where Caixa = 1").toDouble(), 30.0);
    EXPECT_EQ(desvioEstoque(), 0.0);
}

// A table's order on register 1; meanwhile a delivery order of 10,00 with a
// fee of 5,00 is merged into it and register 2 gives it a discount of 2,00 in
// its panel. Register 1 then sells, changes a line and closes: every write
// keeps the fee and the discount as stored, and the close charges them.
TEST_F(DoisCaixas, AFeeAndADiscountAnotherRegisterGaveTheOrderStayThroughRegister1sCommands)
{
    const QString mesa = pedidoDaMesa();
    FrmVendaTerminal &e = vendaDe(1);
    e.txtTaxaEntrega->setText("5,00");
    e.txtTaxaEntrega_LostFocus();
    const QString entrega = e.txtIdComanda->Text();
    ASSERT_EQ(texto("Select Total || ' ' || VALORFRETE From Comanda Where idComanda = " + entrega), "15.00 5.00");
    novaTela();
    FrmVendaTerminal &t = carrega(mesa);
    const QString numero = t.txtComandaDia->Caption();
    ASSERT_EQ(t.lblTotal->Caption(), "30,00");
    TransferenciaComanda::Transfere(entrega, mesa, " idMesa = 5");
    caixa2(mesa, [this](FrmVendaTerminal &o) {
        abrePainel(o);
        EXPECT_EQ(o.lblcxValorCobrado->Text(), "45,00");
        o.txtcxValorDesconto->setText("2,00");
        o.txtcxValorDesconto_LostFocus();
        EXPECT_EQ(o.lblcxValorCobrado->Text(), "43,00");
        o.cmdVoltar_Click();
    });
    const auto guardado = [&] {
        return texto("Select Total || ' ' || VALORFRETE || ' ' || TotalDesconto || ' ' || Status From Comanda Where "
                     "idComanda = " +
                     mesa);
    };
    ASSERT_EQ(guardado(), "45.00 5.00 2.00 P");
    // A line: written, and the screen shows the order as stored, its fee included.
    int antes = int(mensagens().size());
    vende(t, "790", "1");
    EXPECT_EQ(ditasDesde(antes), QStringList{"A Comanda " + numero +
                                             " foi alterada em outro terminal: o item foi gravado e a tela mostra a "
                                             "Comanda como está gravada."});
    EXPECT_EQ(guardado(), "55.00 5.00 2.00 P");
    EXPECT_EQ(t.lblTotal->Caption(), "55,00");
    EXPECT_EQ(t.txtTaxaEntrega->Text(), "5,00");
    // A change of the new line, on the order as now shown.
    antes = int(mensagens().size());
    mudaQuantidade(t, 3, "2");
    EXPECT_EQ(ditasDesde(antes), QStringList{});
    EXPECT_EQ(guardado(), "65.00 5.00 2.00 P");
    // The close charges the lines and the fee less the discount.
    abrePainel(t);
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "63,00");
    pagaComF8(t);
    EXPECT_EQ(ditasDesde(antes), QStringList{});
    EXPECT_EQ(guardado(), "65.00 5.00 2.00 F");
    EXPECT_EQ(gaveta(1), "E 63.00");
    EXPECT_EQ(desvioEstoque(), 0.0);
}

// F9 on an order another register changed says what happened before the panel
// opens: a cancelled or closed order opens none; one with another line opens on
// the order as stored, its new total told first.
TEST_F(DoisCaixas, F9SaysWhatAnotherRegisterDidBeforeThePanelOpens)
{
    const struct {
        const char *nome;
        std::function<void(DoisCaixas &, FrmVendaTerminal &)> faz;
        QString mensagem; // %1: the order's number
        bool abre;
    } casos[] = {
        {"cancels", [](DoisCaixas &d, FrmVendaTerminal &o) { d.cancela(o); },
         "A Comanda %1 foi cancelada em outro terminal, não pode ser recebida", false},
        {"pays and closes",
         [](DoisCaixas &d, FrmVendaTerminal &o) {
             d.abrePainel(o);
             d.pagaComF8(o);
         },
         "Comanda %1 já está Fechada, não pode ser recebida novamente", false},
        {"sells a line", [](DoisCaixas &, FrmVendaTerminal &o) { vende(o, "790", "2"); },
         "A Comanda %1 foi alterada em outro terminal, confira o novo Total R$ 40,00", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = vendaDe(2);
        const QString chave = t.txtIdComanda->Text();
        caixa2(chave, [&](FrmVendaTerminal &o) { c.faz(*this, o); });
        const int antes = int(mensagens().size());
        forms::press(Qt::Key_F9);
        forms::processPosted();
        EXPECT_EQ(ditasDesde(antes), QStringList{c.mensagem.arg(t.txtComandaDia->Caption())});
        EXPECT_EQ(t.pnlFechar->Visible(), c.abre);
        EXPECT_EQ(t.txtIdComanda->Text(), chave);
        if (c.abre) {
            EXPECT_EQ(t.lblcxValorCobrado->Text(), "40,00");
            pagaComF8(t);
            EXPECT_EQ(gaveta(1), "E 40.00");
        } else {
            EXPECT_EQ(gaveta(1), "");
        }
        EXPECT_EQ(desvioEstoque(), 0.0);
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        novaTela();
    }
}

// Another register moved the order to another table: register 1's next line
// goes to the order, and its screen shows the order's table as stored.
TEST_F(DoisCaixas, ALineSoldAfterAnotherRegisterMovedTheTableShowsTheNewTable)
{
    const QString mesa = pedidoDaMesa();
    TransferenciaComanda::Transfere(mesa, QString(), " idMesa = 5, FlTipo = 'M'");
    FrmVendaTerminal &t = carrega(mesa);
    ASSERT_EQ(t.lblMesa->Caption(), "5");
    const QString numero = t.txtComandaDia->Caption();
    TransferenciaComanda::Transfere(mesa, QString(), " idMesa = 7");
    const int antes = int(mensagens().size());
    vende(t, "790", "1");
    EXPECT_EQ(ditasDesde(antes), QStringList{"A Comanda " + numero +
                                             " foi alterada em outro terminal: o item foi gravado e a tela mostra a "
                                             "Comanda como está gravada."});
    EXPECT_EQ(texto("Select idMesa || ' ' || Total From Comanda Where idComanda = " + mesa), "7 40.00");
    EXPECT_EQ(t.lblMesa->Caption(), "7");
    EXPECT_EQ(t.txtMesa->Text(), "7");
    // The next line, on the order as now shown, is told nothing.
    const int depois = int(mensagens().size());
    vende(t, "790", "1");
    EXPECT_EQ(ditasDesde(depois), QStringList{});
}

// The engine now and then finds no row for an order other registers are
// rewriting, and a hold by its key then changes nothing. Here the other
// register moves the order's row to another key right before the hold and
// back right before the register looks for it: a hold that changed no row is
// sent again while the row is there, and the command goes on as it should. A
// row that every hold misses fails the command, nothing of it written.
TEST_F(DoisCaixas, AHoldThatChangedNoRowIsSentAgainAndTheCommandGoesOn)
{
    platform::data::Connection outro;
    outro.Open(database::connectionTextFor(path));
    QString chave;
    int sumicos = 0;
    int holds = 0;
    bool fora = false;
    gConexao.setStatementFaultHook([&](const QString &sql) {
        const QString s = sql.trimmed();
        if (chave.isEmpty())
            return;
        if (s == "Update Comanda Set Status = Status Where idComanda = " + chave ||
            s == "Update Comanda Set ServAtualizado = 'N' Where idComanda = " + chave) {
            ++holds;
            if (sumicos > 0) {
                --sumicos;
                outro.Execute("Update Comanda Set idComanda = 999999 Where idComanda = " + chave);
                fora = true;
            }
        } else if (fora && s == "Select idComanda From Comanda Where idComanda = " + chave) {
            outro.Execute("Update Comanda Set idComanda = " + chave + " Where idComanda = 999999");
            fora = false;
        }
    });
    const struct {
        const char *nome;
        std::function<void(DoisCaixas &, FrmVendaTerminal &)> faz;
        const char *guardado; // status, cancelled, paid; the lines' quantities and reversals
    } casos[] = {
        {"sells a line", [](DoisCaixas &, FrmVendaTerminal &t) { vende(t, "790", "1"); }, "P N 0.00 1:N 1:N 1:N"},
        {"changes line 1 to 3", [](DoisCaixas &, FrmVendaTerminal &t) { mudaQuantidade(t, 1, "3"); },
         "P N 0.00 3:N 1:N"},
        {"deletes line 1", [](DoisCaixas &d, FrmVendaTerminal &t) { d.excluiLinha(t, 1); }, "P N 0.00 1:N"},
        {"reverses line 1 (F7)", [](DoisCaixas &d, FrmVendaTerminal &t) { d.estorna(t, 1); }, "P N 0.00 1:S 1:N"},
        {"cancels", [](DoisCaixas &d, FrmVendaTerminal &t) { d.cancela(t); }, "P S 0.00 1:S 1:S"},
        {"pays and closes (F9, F8)",
         [](DoisCaixas &d, FrmVendaTerminal &t) {
             d.abrePainel(t);
             d.pagaComF8(t);
         },
         "F N 20.00 1:N 1:N"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = vendaDe(1);
        vende(t, "790", "1");
        chave = t.txtIdComanda->Text();
        sumicos = 1;
        holds = 0;
        const int antes = int(mensagens().size());
        c.faz(*this, t);
        EXPECT_EQ(ditasDesde(antes), QStringList{});
        EXPECT_EQ(holds, 2) << "held again once";
        EXPECT_FALSE(fora);
        EXPECT_EQ(pedido(chave) + " " +
                      texto("Select Coalesce(List(L, ' '), '') From (Select Cast(Quantidade As Integer) || ':' || "
                            "Coalesce(Extorno, 'N') As L From ComandaMovimentoDia Where idComanda = " +
                            chave + " And Normal = 'N' Order By idItemComanda)"),
                  c.guardado);
        EXPECT_EQ(desvioEstoque(), 0.0);
        chave.clear();
        novaTela();
    }
    // Missed at every hold: the line is not written.
    FrmVendaTerminal &t = vendaDe(1);
    const QString numero = t.txtComandaDia->Caption();
    chave = t.txtIdComanda->Text();
    sumicos = 1000;
    const int antes = int(mensagens().size());
    vende(t, "790", "1");
    const QStringList ditas = ditasDesde(antes);
    ASSERT_EQ(ditas.size(), 1) << ditas.join('|').toStdString();
    EXPECT_TRUE(ditas.first().contains("a Comanda não pôde ser reservada")) << ditas.first().toStdString();
    EXPECT_FALSE(fora);
    EXPECT_EQ(texto("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), "1");
    EXPECT_EQ(desvioEstoque(), 0.0);
    gConexao.setStatementFaultHook(nullptr);
    chave.clear();
}

// Two orders of one command are held in the order of their keys, whichever
// the command's own is: two registers joining the same two orders in opposite
// directions never hold one each and wait for the other.
TEST_F(DoisCaixas, AJoinAndATransferHoldTheTwoOrdersInTheOrderOfTheirKeys)
{
    QStringList holds;
    gConexao.setStatementFaultHook([&](const QString &sql) {
        static const QRegularExpression hold(QStringLiteral("^Update Comanda Set Status = Status Where idComanda = (\\d+)$"));
        const QRegularExpressionMatch m = hold.match(sql.trimmed());
        if (m.hasMatch())
            holds << m.captured(1);
    });
    const QString primeiro = vendaDe(1).txtIdComanda->Text();
    novaTela();
    FrmVendaTerminal &t = vendaDe(1);
    const QString segundo = t.txtIdComanda->Text();
    ASSERT_LT(primeiro.toInt(), segundo.toInt());
    const QString numeroPrimeiro = texto("Select ComandaDia From Comanda Where idComanda = " + primeiro);
    // The second order on the screen takes the first in.
    holds.clear();
    t.JuntaComandas(numeroPrimeiro);
    EXPECT_EQ(holds, (QStringList{primeiro, segundo}));
    EXPECT_EQ(texto("Select Count(*) From Comanda Where idComanda = " + primeiro), "0");
    novaTela();
    // The back office's transfer, either way.
    const QString terceiro = vendaDe(1).txtIdComanda->Text();
    novaTela();
    holds.clear();
    TransferenciaComanda::Transfere(terceiro, segundo, " idMesa = 5");
    EXPECT_EQ(holds, (QStringList{segundo, terceiro}));
    const QString quarto = vendaDe(1).txtIdComanda->Text();
    novaTela();
    holds.clear();
    TransferenciaComanda::Transfere(segundo, quarto, " idMesa = 5");
    EXPECT_EQ(holds, (QStringList{segundo, quarto}));
    gConexao.setStatementFaultHook(nullptr);
    EXPECT_EQ(desvioEstoque(), 0.0);
}

// The orders list is current whenever it comes in front: opened after
// register 2 took part of an order, or brought in front again after it took
// more, "Não Pago" lists the order with what it still owes, nothing clicked.
TEST_F(DoisCaixas, TheOrdersListShowsWhatAnotherRegisterPaidWhenItComesInFront)
{
    parametro(19, "S"); // part payments
    parametro(16, "N");
    // The list's dates start at this computer's day, the register's day.
    servicos->current = QDateTime(gDataMovimento.date(), QTime(14, 7, 30));
    // A calabresa, 30,00.
    FrmVendaTerminal &b = abreVenda();
    vende(b, "1101", "1");
    const QString chave = b.txtIdComanda->Text();
    novaTela();
    caixa2(chave, [this](FrmVendaTerminal &o) { pagaParte(o, "10,00"); });
    ASSERT_EQ(pedido(chave), "P N 10.00");
    const auto pendente = [&chave](FrmVendaConsulta &l) {
        for (int r = 1; r <= l.GrdComanda->MaxRows(); ++r) {
            l.GrdComanda->setRow(r);
            l.GrdComanda->setCol(14);
            if (l.GrdComanda->Text().trimmed() == chave) {
                l.GrdComanda->setCol(6);
                return l.GrdComanda->Text();
            }
        }
        return QString("não listado");
    };
    FrmVendaConsulta &l = forms::Default<FrmVendaConsulta>();
    forms::showActive(l);
    EXPECT_TRUE(l.optPago[2]->Value());
    EXPECT_EQ(pendente(l), "20,00");
    // Register 2 takes 5,00 more while the list waits behind another window.
    caixa2(chave, [this](FrmVendaTerminal &o) { pagaParte(o, "5,00"); });
    ASSERT_EQ(pedido(chave), "P N 15.00");
    forms::activate(&l);
    EXPECT_EQ(pendente(l), "15,00");
    l.Unload();
}

// A counter order with a delivery fee, part-paid on register 2 and taken into
// register 1's order with "+": what was paid and the fee come with it. The
// panel charges the lines and the fee less what was paid, the settlement and
// its cash row belong to the order that now owes the lines, the customer pays
// the rest once, and the lines keep their cost.
TEST_F(DoisCaixas, AnOrderPartPaidOnTheOtherRegisterJoinedWithPlusBringsWhatWasPaidAndItsCost)
{
    parametro(19, "S"); // part payments: the panel charges what is still owed
    // The counter order: a calabresa and three coffees, 37,50, and a delivery
    // fee of 5,00.
    FrmVendaTerminal &b = abreVenda();
    vende(b, "1101", "1");
    vende(b, "789", "3");
    b.txtTaxaEntrega->setText("5,00");
    b.txtTaxaEntrega_LostFocus();
    const QString outro = b.txtIdComanda->Text();
    const QString numeroOutro = b.txtComandaDia->Caption();
    novaTela();
    // Register 2 takes 10,00 of it.
    caixa2(outro, [this](FrmVendaTerminal &o) { pagaParte(o, "10,00"); });
    ASSERT_EQ(gaveta(2), "E 10.00");
    ASSERT_EQ(pedido(outro), "P N 10.00");
    // Register 1's order: two onions, 6,00; "+" and the other order's number.
    FrmVendaTerminal &t = abreVenda();
    vende(t, "1501", "2");
    const QString chave = t.txtIdComanda->Text();
    cartoes({numeroOutro});
    t.txtProcura4->SetFocus();
    forms::press(Qt::Key_Plus, {}, "+");
    forms::processPosted();
    EXPECT_EQ(texto("Select Count(*) From Comanda Where idComanda = " + outro), "0");
    EXPECT_EQ(pedido(chave), "P N 10.00");
    EXPECT_EQ(t.TotalPago->Caption(), "10,00");
    // Its fee comes with it.
    EXPECT_EQ(texto("Select '' || VALORFRETE From Comanda Where idComanda = " + chave), "5.00");
    EXPECT_EQ(t.txtTaxaEntrega->Text(), "5,00");
    // The settlement and the cash row that took the money follow the order.
    EXPECT_EQ(texto("Select List(B.idComanda || ' ' || C.Caixa || ' ' || C.ValorCobrado) From Caixa C Join "
                    "BaixaReceber B On B.idBaixa = C.idBaixa"),
              chave + " 2 10.00");
    // The panel asks the lines and the fee less what was paid: 37,50 + 5,00
    // + 6,00 - 10,00.
    abrePainel(t);
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "38,50");
    pagaComF8(t);
    EXPECT_EQ(pedido(chave), "F N 48.50");
    EXPECT_EQ(gaveta(1), "E 38.50");
    EXPECT_EQ(gaveta(2), "E 10.00");
    EXPECT_EQ(texto("Select '' || Sum(C.ValorCobrado) From Caixa C Join BaixaReceber B On B.idBaixa = C.idBaixa Where "
                    "B.idComanda = " +
                    chave),
              "48.50");
    // Every cash row of a sale names a settlement of an order that is there.
    EXPECT_EQ(texto("Select Count(*) From Caixa C Join BaixaReceber B On B.idBaixa = C.idBaixa Where Not Exists "
                    "(Select 1 From Comanda K Where K.idComanda = B.idComanda)"),
              "0");
    // The lines keep their cost, and the products-sold report its profit:
    // 30,00 - 12,00, 3 x (2,50 - 1,20) and 2 x (3,00 - 1,00).
    EXPECT_EQ(texto("Select List(idItemProduto || ' ' || CustoBrutoTotal) From (Select idItemProduto, "
                    "CustoBrutoTotal From ComandaMovimentoDia Where idComanda = " +
                    chave + " Order By idItemProduto)"),
              "1 3.60,11 12.00,15 2.00");
    EXPECT_EQ(lucroDoDia(), 25.9);
}

// Money given back on the other register leaves the drawer in front of its
// cashier: register 1 takes 20,00, register 2 reverses a line, cancels the
// order, or both. Each drawer's closing is the cash it took less the cash it
// handed out.
TEST_F(DoisCaixas, MoneyGivenBackOnTheOtherRegisterLeavesThatRegistersDrawer)
{
    const struct {
        const char *nome;
        bool extorna, cancela;
        const char *gaveta2;
        const char *fechamento2; // entries/exits/day of register 2's closing
    } casos[] = {
        {"a cancel", false, true, "S 20.00", "0.00/20.00/-20.00"},
        {"a reversal", true, false, "S 10.00", "0.00/10.00/-10.00"},
        {"a reversal then a cancel", true, true, "S 10.00, S 10.00", "0.00/20.00/-20.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        novoDia();
        FrmVendaTerminal &t = abreVenda();
        vende(t, "790", "1");
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        abrePainel(t);
        pagaComF8(t);
        novaTela();
        caixa2(chave, [&](FrmVendaTerminal &o) {
            if (c.extorna)
                extorna(o, 1);
            if (c.cancela)
                cancela(o);
        });
        EXPECT_EQ(pedido(chave), c.cancela ? "F S 0.00" : "F N 10.00");
        EXPECT_EQ(gaveta(1), "E 20.00");
        EXPECT_EQ(gaveta(2), QString(c.gaveta2));
        EXPECT_EQ(fecha(1), "20.00/0.00/20.00");
        EXPECT_EQ(fecha(2), QString(c.fechamento2));
    }
}

// Register 1 closes its day; then register 2 cancels an order paid partly on
// each. The money leaves register 2's drawer, and nothing is written into
// register 1's closed day: its closing and its day's cash report stand, and
// the next morning it moves on to the new day and sells, whether or not the
// daily cash is enforced.
TEST_F(DoisCaixas, ACancelAfterTheRegisterThatTookTheMoneyClosedLeavesItsClosedDayAlone)
{
    parametro(19, "S"); // part payments
    novoDia();
    // The order is register 2's: register 1's closing leaves its lines in the day.
    gCaixa = 2;
    FrmVendaTerminal &v = abreVenda();
    vende(v, "790", "1");
    vende(v, "790", "1");
    const QString chave = v.txtIdComanda->Text();
    novaTela();
    gCaixa = 1;
    // Register 1 takes 10,00 of it, register 2 the rest.
    FrmVendaTerminal &t = tela();
    abreNaOutraTela(t, chave);
    t.txtCodigo1->setText("1");
    pagaParte(t, "10,00");
    novaTela();
    caixa2(chave, [this](FrmVendaTerminal &o) {
        abrePainel(o);
        pagaComF8(o);
    });
    ASSERT_EQ(pedido(chave), "F N 20.00");
    EXPECT_EQ(fecha(1), "10.00/0.00/10.00");
    const QString relatorio = relatorioDoDia(1);
    caixa2(chave, [this](FrmVendaTerminal &o) { cancela(o); });
    EXPECT_EQ(pedido(chave), "F S 0.00");
    EXPECT_EQ(gaveta(1), "E 10.00");
    EXPECT_EQ(gaveta(2), "E 10.00, S 20.00");
    EXPECT_EQ(texto("Select Count(*) From Caixa Where Caixa = 1 And Status = 'A'"), "0");
    EXPECT_EQ(fecha(2), "10.00/20.00/-10.00");
    EXPECT_EQ(texto("Select cxTotalEntrada || '/' || cxTotalSaida From CaixaFechamento Where Caixa = 1"), "10.00/0.00");
    // The next morning register 1 starts on the new day.
    const QDate amanha = amanhaNoServidor().date();
    entraNoDia(amanhaNoServidor());
    EXPECT_EQ(data::Recordset(gConexao, "Select DataAtual From Geral Where Caixa = 1").value(0).toDateTime().date(),
              amanha);
    for (const char *diario : {"S", "N"}) {
        SCOPED_TRACE(std::string("CaixaDiario ") + diario);
        executa(QString("Update CliDono Set CaixaDiario = '%1'").arg(diario));
        const int antes = int(mensagens().size());
        FrmVendaTerminal &m = vendaDe(1);
        const QString nova = m.txtIdComanda->Text();
        abrePainel(m);
        pagaComF8(m);
        EXPECT_EQ(mensagens().mid(antes), QStringList{});
        EXPECT_EQ(pedido(nova), "F N 10.00");
        EXPECT_EQ(data::Recordset(gConexao, "Select C.DataOperacao From Caixa C Join BaixaReceber B On B.idBaixa = "
                                            "C.idBaixa Where B.idComanda = " +
                                                nova)
                      .value(0)
                      .toDateTime()
                      .date(),
                  amanha);
        novaTela();
    }
    EXPECT_EQ(relatorioDoDia(1), relatorio);
}

// Every write of the order's row that register 1's screen makes, after
// register 2 gave the order a discount, paid and closed it, cancelled it or
// merged it into a table's order: refused with the words every command uses,
// and nothing of either order's row written.
TEST_F(DoisCaixas, EachWriteOfTheOrderRowAfterTheOtherRegisterActedIsRefusedAndWritesNothing)
{
    executa("Insert Into Cliente (idCliente, Cliente) Values (8, 'JOAO')");
    executa("Insert Into Mesa (idMesa) Values (4)");
    executa("Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (4, 'SALAO')");
    executa("Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (5, 'BAR')");
    executa("Update CliDono Set GrupoVendasSeg = 'S'");
    const struct {
        const char *nome;
        bool modoP;  // the screen in mode P (terminal and cashier)
        bool naMesa; // the order on table 4 first
        bool painel; // the panel open before register 2 acts
        std::function<void(DoisCaixas &, FrmVendaTerminal &)> escreve;
    } escritas[] = {
        {"Enviar Caixa (F9 in mode P)", true, false, false,
         [this](DoisCaixas &, FrmVendaTerminal &) {
             boxes.answer(forms::vbYes, "Confirma Venda");
             forms::press(Qt::Key_F9);
             forms::processPosted();
         }},
        {"a customer picked", false, false, false,
         [](DoisCaixas &, FrmVendaTerminal &t) {
             t.txtNome2->setText("JOAO");
             t.txtCodigo2->setText("8");
         }},
        {"moved to table 4", false, false, false,
         [](DoisCaixas &, FrmVendaTerminal &t) {
             t.MudaClienteMesa = true;
             t.setidMesa(4);
         }},
        {"taken off its table", false, true, false, [](DoisCaixas &, FrmVendaTerminal &t) { t.RetiraComandaMesa(); }},
        {"the lock ticked and F11", false, false, false,
         [](DoisCaixas &, FrmVendaTerminal &t) {
             t.chkTravada->setValue(1);
             t.cmdCancelar_Click();
         }},
        {"the card number", false, false, false,
         [](DoisCaixas &, FrmVendaTerminal &t) {
             t.txtComandaFicha->setCaption("44");
             t.GravaComandaFicha();
         }},
        {"the sales group", false, false, false,
         [](DoisCaixas &, FrmVendaTerminal &t) { t.cboGrupoVendas->setListIndex(1 - t.cboGrupoVendas->ListIndex()); }},
        {"the payment forecast", false, false, true,
         [](DoisCaixas &, FrmVendaTerminal &t) {
             linha(t, 0, kDinheiro, "10,00");
             t.cmdPrevisao_Click();
         }},
    };
    const struct {
        const char *nome;
        std::function<void(DoisCaixas &, FrmVendaTerminal &)> faz;
        const char *como;
    } segundos[] = {
        {"gives a discount",
         [](DoisCaixas &d, FrmVendaTerminal &o) {
             d.abrePainel(o);
             o.txtcxValorDesconto->setText("2,00");
             o.txtcxValorDesconto_LostFocus();
             o.cmdVoltar_Click();
         },
         "alterada"},
        {"pays and closes",
         [](DoisCaixas &d, FrmVendaTerminal &o) {
             d.abrePainel(o);
             d.pagaComF8(o);
         },
         "fechada"},
        {"cancels", [](DoisCaixas &d, FrmVendaTerminal &o) { d.cancela(o); }, "cancelada"},
        {"merges it into a table's order",
         [](DoisCaixas &d, FrmVendaTerminal &o) {
             TransferenciaComanda::Transfere(o.txtIdComanda->Text(), d.m_mesa, " idMesa = 5");
         },
         "transferida"},
    };
    // Every column these writes set, of every order.
    const auto linhas = [] {
        return texto("Select List(L, ' | ') From (Select idComanda || ':' || Status || Cancelado || ':' || "
                     "Coalesce(idCliente, '-') || ':' || Coalesce(idMesa, '-') || Coalesce(FlTipo, '-') || ':' || "
                     "Coalesce(Bloqueada, '-') || ':' || Coalesce(ComandaFicha, '-') || ':' || "
                     "Coalesce(idGrupoVenda, '-') || ':' || Coalesce(FormaPrev1, '-') || '/' || "
                     "Coalesce(FormaPrev1Valor, '-') || ':' || Coalesce(idVendedor, '-') || ':' || Coalesce(Total, "
                     "'-') As L From Comanda Order By idComanda)");
    };
    for (const auto &e : escritas)
        for (const auto &s : segundos) {
            SCOPED_TRACE(std::string(e.nome) + " after register 2 " + s.nome);
            const bool transferida = std::string(s.como) == "transferida";
            if (transferida)
                m_mesa = pedidoDaMesa();
            FrmVendaTerminal &t = vendaDe(1, [&](FrmVendaTerminal &v) {
                if (e.modoP)
                    v.TipoVenda = "P";
            });
            const QString chave = t.txtIdComanda->Text();
            const QString numero = t.txtComandaDia->Caption();
            ASSERT_FALSE(chave.isEmpty());
            if (e.naMesa) {
                // Table 4 free of the orders earlier cases left open on it.
                executa("Update Comanda Set idMesa = Null, FlTipo = 'S' Where idMesa = 4");
                t.MudaClienteMesa = true;
                t.setidMesa(4);
                t.txtMesa->setText("4");
                ASSERT_EQ(texto("Select idMesa From Comanda Where idComanda = " + chave), "4");
            }
            if (e.painel)
                abrePainel(t);
            caixa2(chave, [&](FrmVendaTerminal &o) { s.faz(*this, o); });
            const QString guardado = linhas();
            const int antes = int(mensagens().size());
            e.escreve(*this, t);
            QStringList ditas = ditasDesde(antes);
            ditas.removeAll(QStringLiteral("Confirma Venda"));
            // The forecast opens the panel again on an order whose lines
            // changed, and is told as the panel tells it.
            const bool painelDeNovo = e.painel && std::string(s.como) == "cancelada";
            EXPECT_EQ(ditas, QStringList{painelDeNovo ? "A Comanda " + numero +
                                                            " foi cancelada em outro terminal, não pode ser recebida"
                                         : transferida ? "A Comanda " + numero +
                                                             " foi transferida em outro terminal. Nada foi gravado; a "
                                                             "tela começa uma nova venda."
                                                       : "A Comanda " + numero + " foi " + s.como +
                                                             " em outro terminal. Nada foi gravado: a tela mostra a "
                                                             "Comanda como está gravada; confira-a e faça a operação "
                                                             "novamente."});
            EXPECT_EQ(linhas(), guardado) << "nothing written";
            EXPECT_FALSE(gConexao.inTransaction());
            EXPECT_EQ(t.txtIdComanda->Text(), transferida ? QString() : chave);
            if (!transferida) {
                // The screen shows the order as stored: its customer and lock, its total.
                EXPECT_EQ(t.txtCodigo2->Text(), "");
                EXPECT_EQ(t.chkTravada->Value(), 0);
                EXPECT_EQ(t.lblTotal->Caption(),
                          dinheiro::moeda(DebitoPedido::LeEstado(gConexao, "ComandaMovimentoDia", chave).total()));
            }
            EXPECT_EQ(gaveta(1), "");
            novaTela();
        }
}

// A cancel whose write fails says so, keeps the order on the screen as
// stored, and cancels it once the database takes the write.
TEST_F(DoisCaixas, ACancelWhoseWriteFailsKeepsTheOrderOnTheScreen)
{
    FrmVendaTerminal &t = vendaDe(2);
    const QString chave = t.txtIdComanda->Text();
    const QString guardado = pedido(chave);
    gConexao.setFaultHook([](const QString &operacao) {
        if (operacao == "commit")
            throw platform::data::DbError("lock conflict on no wait transaction", -901);
    });
    const int antes = int(mensagens().size());
    cancela(t);
    gConexao.setFaultHook({});
    EXPECT_EQ(ditasDesde(antes), QStringList{"Erro ao excluir um registro"});
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(pedido(chave), guardado);
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where Extorno = 'S'"), "0");
    EXPECT_EQ(desvioEstoque(), 0.0);
    EXPECT_EQ(gaveta(1), "");
    // Still on the screen, as stored, the item fields empty.
    EXPECT_EQ(t.txtIdComanda->Text(), chave);
    EXPECT_EQ(t.lblTotal->Caption(), "20,00");
    EXPECT_EQ(t.txtidItemComanda->Text(), "");
    EXPECT_EQ(t.EstadoItem, "N");
    EXPECT_EQ(t.txtCancelado->Text(), "N");
    // The same cancel goes through afterwards, and the screen starts a new sale.
    cancela(t);
    EXPECT_EQ(valor("Select Cancelado From Comanda Where idComanda = " + chave), "S");
    EXPECT_TRUE(t.txtIdComanda->Text().isEmpty());
    EXPECT_EQ(desvioEstoque(), 0.0);
}

// F9 after another register moved the order to another table, or took it off
// its table, tells the move; the panel opens on the same total.
TEST_F(DoisCaixas, F9AfterAnotherRegisterMovedTheTableTellsTheMove)
{
    executa("Insert Into Mesa (idMesa) Values (4)");
    executa("Insert Into Mesa (idMesa) Values (7)");
    const struct {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> faz;
        QString mensagem; // %1: the order's number
    } casos[] = {
        {"moves it to table 7",
         [](FrmVendaTerminal &o) {
             o.MudaClienteMesa = true;
             o.setidMesa(7);
         },
         "A Comanda %1 foi mudada para a Mesa 7 em outro terminal"},
        {"takes it off table 4", [](FrmVendaTerminal &o) { o.RetiraComandaMesa(); },
         "A Comanda %1 foi retirada da Mesa 4 em outro terminal"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = vendaDe(2);
        const QString chave = t.txtIdComanda->Text();
        t.MudaClienteMesa = true;
        t.setidMesa(4);
        t.txtMesa->setText("4");
        caixa2(chave, [&](FrmVendaTerminal &o) { c.faz(o); });
        const int antes = int(mensagens().size());
        forms::press(Qt::Key_F9);
        forms::processPosted();
        EXPECT_EQ(ditasDesde(antes), QStringList{c.mensagem.arg(t.txtComandaDia->Caption())});
        EXPECT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(t.lblcxValorCobrado->Text(), "20,00");
        pagaComF8(t);
        EXPECT_EQ(pedido(chave), "F N 20.00");
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        novaTela();
    }
}

// A close whose last write fails tells the step in the cashier's words, with
// the order's number, and no procedure's name.
TEST_F(DoisCaixas, ACloseCutAtItsCommitTellsTheStepInWords)
{
    FrmVendaTerminal &t = vendaDe(2);
    const QString chave = t.txtIdComanda->Text();
    const QString numero = t.txtComandaDia->Caption();
    abrePainel(t);
    gConexao.setFaultHook([](const QString &operacao) {
        if (operacao == "commit")
            throw platform::data::DbError("connection lost to database", -901);
    });
    const int antes = int(mensagens().size());
    pagaComF8(t);
    gConexao.setFaultHook({});
    EXPECT_EQ(ditasDesde(antes), (QStringList{"O Caixa não foi Fechado ao gravar o caixa da Comanda " + numero + ".",
                                              "A Venda não foi realizada"}));
    EXPECT_EQ(pedido(chave), "P N 0.00");
    EXPECT_EQ(gaveta(1), "");
}

// A write of the order's row that the database refuses at its commit is told,
// nothing of it stays, and the screen keeps the order as stored: the customer
// picked is dropped from it, and "Enviar Caixa" leaves the order on it.
TEST_F(DoisCaixas, AWriteOfTheOrderRowThatFailsIsToldAndTheScreenKeepsTheOrder)
{
    executa("Insert Into Cliente (idCliente, Cliente) Values (8, 'JOAO')");
    FrmVendaTerminal &t = vendaDe(1, [](FrmVendaTerminal &v) { v.TipoVenda = "P"; });
    const QString chave = t.txtIdComanda->Text();
    const auto guardado = [&] {
        return texto("Select Status || ' ' || Coalesce(idCliente, '-') From Comanda Where idComanda = " + chave);
    };
    const QString antes = guardado();
    gConexao.setFaultHook([](const QString &operacao) {
        if (operacao == "commit")
            throw platform::data::DbError("lock conflict on no wait transaction", -901);
    });
    int n = int(mensagens().size());
    t.txtNome2->setText("JOAO");
    t.txtCodigo2->setText("8");
    QStringList ditas = ditasDesde(n);
    ASSERT_EQ(ditas.size(), 1) << ditas.join('\n').toStdString();
    EXPECT_TRUE(ditas.first().startsWith("Erro ao Alterar a Comanda ")) << ditas.first().toStdString();
    EXPECT_EQ(t.txtCodigo2->Text(), "");
    n = int(mensagens().size());
    boxes.answer(forms::vbYes, "Confirma Venda");
    forms::press(Qt::Key_F9);
    forms::processPosted();
    gConexao.setFaultHook({});
    ditas = ditasDesde(n);
    ASSERT_EQ(ditas.size(), 2) << ditas.join('\n').toStdString();
    EXPECT_EQ(ditas.first(), "Confirma Venda");
    EXPECT_TRUE(ditas.last().startsWith("Erro ao Alterar a Comanda ")) << ditas.last().toStdString();
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(guardado(), antes);
    EXPECT_EQ(t.txtIdComanda->Text(), chave);
    EXPECT_EQ(t.GridVenda->MaxRows() > 0 ? celula(t.GridVenda, 4, 1) : QString(), "PO DE CAFE");
    // Sent once the database takes it.
    boxes.answer(forms::vbYes, "Confirma Venda");
    forms::press(Qt::Key_F9);
    forms::processPosted();
    EXPECT_EQ(guardado(), "C -");
}

// An order of register 2 kept open through register 2's closing has its
// lines in the history: register 1 sells a line on it there, with the order's
// total, and is paid the whole. Once paid, it takes no line.
TEST_F(DoisCaixas, ALineOnAnOrderKeptOpenThroughTheOtherRegistersClosingIsTakenWhereItsLinesAre)
{
    novoDia();
    gCaixa = 2;
    FrmVendaTerminal &v = vendaDe(1);
    const QString chave = v.txtIdComanda->Text();
    novaTela();
    gCaixa = 1;
    fecha(2);
    const auto linhas = [&](const QString &tabela) {
        return texto("Select Count(*) || ' ' || Coalesce(Sum(Quantidade), 0) From " + tabela +
                     " Where idComanda = " + chave);
    };
    ASSERT_EQ(linhas("ComandaMovimento"), "1 1.000");
    FrmVendaTerminal &t = tela();
    abreNaOutraTela(t, chave);
    t.txtCodigo1->setText("1");
    int antes = int(mensagens().size());
    vende(t, "790", "2");
    EXPECT_EQ(mensagens().mid(antes), QStringList{});
    EXPECT_EQ(linhas("ComandaMovimento"), "2 3.000");
    EXPECT_EQ(linhas("ComandaMovimentoDia"), "0 0.000");
    EXPECT_EQ(texto("Select '' || Total From Comanda Where idComanda = " + chave), "30.00");
    abrePainel(t);
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "30,00");
    pagaComF8(t);
    EXPECT_EQ(pedido(chave), "F N 30.00");
    // Paid and closed: no line more.
    abreNaOutraTela(t, chave);
    t.txtCodigo1->setText("1");
    vende(t, "790", "1");
    EXPECT_EQ(linhas("ComandaMovimento"), "2 3.000");
    EXPECT_EQ(linhas("ComandaMovimentoDia"), "0 0.000");
    EXPECT_EQ(pedido(chave), "F N 30.00");
}

// Register 2's card orders kept open through its closing (Yes at the closing
// screen) have their lines in the history. There register 1 sells a line on
// one, joins a day order of its own into it with "+" and is paid the whole;
// the other is joined with "+" into a day order of register 1, whose lines
// stay in the day's table, and that order is paid. Each order's lines are in
// one table and its total is its lines.
TEST_F(DoisCaixas, OrdersKeptOpenThroughTheOtherRegistersClosingTakeLinesJoinsAndPayments)
{
    novoDia();
    gCaixa = 2;
    const auto cartao = [&](const QString &numero, const QString &barra) {
        cartoes({numero});
        FrmVendaTerminal &v = abreVenda(comCartoes);
        vende(v, barra, "1");
        const QStringList pedido{v.txtIdComanda->Text(), v.txtComandaDia->Caption().trimmed()};
        novaTela();
        return pedido;
    };
    const QStringList a = cartao("90", "790");  // 10,00
    const QStringList e = cartao("91", "1101"); // 30,00
    gCaixa = 1;
    fechaMantendo(2);
    ASSERT_EQ(tabelas(a[0]), "0/1");
    ASSERT_EQ(tabelas(e[0]), "0/1");
    // A day order of register 1: two onions, 6,00.
    FrmVendaTerminal &c = abreVenda();
    vende(c, "1501", "2");
    const QString diaC = c.txtIdComanda->Text();
    const QString numeroC = c.txtComandaDia->Caption().trimmed();
    novaTela();
    // Register 1 on the first: two coffees more, "+" the day order, paid.
    FrmVendaTerminal &t = tela();
    abreNaOutraTela(t, a[0]);
    t.txtCodigo1->setText("1");
    int desde = int(mensagens().size());
    vende(t, "790", "2");
    junta(t, numeroC);
    EXPECT_EQ(mensagens().mid(desde), QStringList{});
    EXPECT_EQ(pedido(diaC), "sem pedido");
    EXPECT_EQ(tabelas(a[0]), "0/3");
    EXPECT_EQ(texto("Select '' || Total From Comanda Where idComanda = " + a[0]), "36.00");
    abrePainel(t);
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "36,00");
    pagaComF8(t);
    EXPECT_EQ(pedido(a[0]), "F N 36.00");
    novaTela();
    // A day order of register 1, two cups (5,00), takes the second with "+".
    FrmVendaTerminal &d = abreVenda();
    vende(d, "789", "2");
    const QString diaD = d.txtIdComanda->Text();
    desde = int(mensagens().size());
    junta(d, e[1]);
    EXPECT_EQ(mensagens().mid(desde), QStringList{});
    EXPECT_EQ(pedido(e[0]), "sem pedido");
    EXPECT_EQ(tabelas(diaD), "2/0");
    abrePainel(d);
    EXPECT_EQ(d.lblcxValorCobrado->Text(), "35,00");
    pagaComF8(d);
    EXPECT_EQ(pedido(diaD), "F N 35.00");
    EXPECT_EQ(gaveta(1), "E 36.00, E 35.00");
}

// Register 1's own closing moves the open order on its screen to the
// history, each line under a new key and nothing else changed: a line's
// quantity changed then is written on the line where it is, and F9 opens the
// panel without a word of another terminal. An order of register 2 on
// register 1's screen, moved by register 2's closing and then changed there
// (a line's quantity and price, to the same total), is told at the next F9.
TEST_F(DoisCaixas, TheMoveOfAnOpenOrdersLinesByAClosingIsNoChangeByAnotherTerminal)
{
    novoDia();
    gCaixa = 2;
    const QString doCaixa2 = vendaDe(1).txtIdComanda->Text();
    novaTela();
    gCaixa = 1;
    FrmVendaTerminal &t = vendaDe(1);
    vende(t, "789", "2");
    const QString chave = t.txtIdComanda->Text();
    const DebitoPedido::Estado antes = DebitoPedido::LeEstado(gConexao, "ComandaMovimentoDia", chave);
    fecha(1);
    // The cashier goes back to the sales screen.
    forms::activate(&t);
    ASSERT_EQ(tabelas(chave), "0/2");
    // The one reader sees the order as it was.
    EXPECT_EQ(DebitoPedido::Compara(gConexao, "ComandaMovimento", chave, &antes).como(), "");
    int desde = int(mensagens().size());
    mudaQuantidade(t, 1, "2");
    EXPECT_EQ(mensagens().mid(desde), QStringList{});
    EXPECT_EQ(texto("Select List(Quantidade, ' ') From (Select Quantidade From ComandaMovimento Where idComanda = " +
                    chave + " Order By idSequencia)"),
              "2.000 2.000");
    abrePainel(t);
    EXPECT_EQ(mensagens().mid(desde), QStringList{});
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "25,00");
    pagaComF8(t);
    EXPECT_EQ(pedido(chave), "F N 25.00");

    novaTela();
    FrmVendaTerminal &r = tela();
    abreNaOutraTela(r, doCaixa2);
    r.txtCodigo1->setText("1");
    ASSERT_EQ(r.txtIdComanda->Text(), doCaixa2);
    fecha(2);
    forms::activate(&r);
    ASSERT_EQ(tabelas(doCaixa2), "0/1");
    caixa2(doCaixa2, [](FrmVendaTerminal &o) { mudaPrecoEQuantidade(o, 1, "5,00", "2"); });
    ASSERT_EQ(texto("Select Quantidade || ' ' || SubTotal From ComandaMovimento Where idComanda = " + doCaixa2),
              "2.000 10.00");
    desde = int(mensagens().size());
    abrePainel(r);
    const QStringList ditas = mensagens().mid(desde);
    EXPECT_EQ(ditas.size() == 1 ? ditas[0].section(' ', 3) : ditas.join('|'),
              "foi alterada em outro terminal, confira o novo Total R$ 10,00");
    pagaComF8(r);
    EXPECT_EQ(pedido(doCaixa2), "F N 10.00");
}

// Register 1's lines show their items' stock as stored after its next line:
// register 2's sale of the same item on an order of its own is counted, and
// so is the sub-product the new line moves.
TEST_F(DoisCaixas, ALineSoldShowsEachLinesStockAsStoredWithTheOtherRegistersSales)
{
    const auto estoque = [](FrmVendaTerminal &t, int linha) { return celula(t.GridVenda.get(), 11, linha); };
    FrmVendaTerminal &t = vendaDe(1);
    ASSERT_EQ(estoque(t, 1), "99");
    naOutraCaixa(
        abreNovaVenda,
        [&](FrmVendaTerminal &outra) { vende(outra, "790", "3"); });
    ASSERT_EQ(pedidos(), 2);
    // CAFE takes 0,2 of PO DE CAFE with it.
    vende(t, "789", "1");
    EXPECT_EQ(estoque(t, 1), "95,8");
    EXPECT_EQ(estoque(t, 2), "99");
}

// With the panel open over an order register 2 cancelled, merged into a
// table's order or joined into its own order, a click on the service box is
// refused in words and writes nothing: the screen shows the order as stored,
// and an order that is gone leaves the screen for a new sale.
TEST_F(DoisCaixas, AClickOnTheServiceBoxOverAnOrderChangedElsewhereIsRefusedAndShowsItAsStored)
{
    parametro(9, "S");
    executa("Update CliDono Set PorcGarcom = 10");
    const struct {
        const char *nome;
        // mesa: a table's order register 2 holds
        std::function<void(DoisCaixas &, const QString &chave, const QString &numero, const QString &mesa)> faz;
        bool some; // the order is gone: merged or joined into another
    } casos[] = {
        {"cancels",
         [](DoisCaixas &d, const QString &chave, const QString &, const QString &) {
             d.caixa2(chave, [&](FrmVendaTerminal &o) { d.cancela(o); });
         },
         false},
        {"merges it into a table's order",
         [](DoisCaixas &d, const QString &chave, const QString &, const QString &mesa) {
             d.caixa2(chave, [&](FrmVendaTerminal &) { TransferenciaComanda::Transfere(chave, mesa, " idMesa = 5"); });
         },
         true},
        {"joins it into its own order",
         [](DoisCaixas &d, const QString &, const QString &numero, const QString &mesa) {
             d.caixa2(mesa, [&](FrmVendaTerminal &o) { o.JuntaComandas(numero); });
         },
         true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString mesa = pedidoDaMesa();
        FrmVendaTerminal &t = vendaDe(2);
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption();
        abrePainel(t);
        ASSERT_EQ(t.cmdGarcom->Value(), 0);
        c.faz(*this, chave, numero, mesa);
        const QString guardado = pedido(chave) + " " +
                                 texto("Select Coalesce(Max(ValorGarcom), -1) From Comanda Where "
                                       "idComanda = " +
                                       chave);
        const int antes = int(mensagens().size());
        forms::click(t.cmdGarcom);
        EXPECT_EQ(ditasDesde(antes),
                  QStringList{c.some ? "A Comanda " + numero +
                                           " foi transferida em outro terminal. Nada foi gravado; a tela começa uma "
                                           "nova venda."
                                     : "A Comanda " + numero +
                                           " foi cancelada em outro terminal. Nada foi gravado: a tela mostra a "
                                           "Comanda como está gravada; confira-a e faça a operação novamente."});
        EXPECT_EQ(pedido(chave) + " " +
                      texto("Select Coalesce(Max(ValorGarcom), -1) From Comanda Where idComanda = " + chave),
                  guardado)
            << "nothing written";
        EXPECT_FALSE(t.pnlFechar->Visible());
        EXPECT_EQ(t.cmdGarcom->Value(), 0);
        EXPECT_EQ(t.txtIdComanda->Text(), c.some ? QString() : chave);
        if (!c.some)
            EXPECT_EQ(t.txtCancelado->Text().trimmed(), "S");
        novaTela();
    }
}

// Register 1 picks MARIA (registry fee -5,00) by telephone on its order;
// register 2 opens the order from the orders list; register 1 cancels it
// with F2; register 2, told of the cancel by F9 or not yet, types a
// telephone in its box and searches ("..." or Enter). The cancelled order
// keeps its customer and fee as stored, and register 2 shows them.
TEST_F(DoisCaixas, ATelephoneTypedOnAnOrderTheOtherRegisterCancelledWritesNoCustomer)
{
    parametro(1, "S");                // restaurant mode: the delivery frame
    cliDono2("ComandaDelivery", "S"); // the orders list opens its orders as deliveries
    // Registered before the database checked the customers' fees.
    executa("Alter Trigger DOMINIO_CLIENTE Inactive");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (9, 'MARIA', '4444', -5, 'S')");
    executa("Alter Trigger DOMINIO_CLIENTE Active");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (8, 'JOAO', '3333', 4, 'S')");
    const auto entrega = [](FrmVendaTerminal &v) { v.Delivery21 = "S"; };
    const struct {
        const char *nome;
        const char *fone;
        bool sabe;  // register 2 pressed F9 after the cancel: its screen knows
        bool enter; // Enter in the telephone box, else "..."
    } casos[] = {
        {"her own telephone, '...', not told", "4444", false, false},
        {"another's telephone, Enter, not told", "3333", false, true},
        {"her own telephone, '...', told by F9", "4444", true, false},
        {"her own telephone, Enter, told by F9", "4444", true, true},
        {"another's telephone, Enter, told by F9", "3333", true, true},
    };
    const auto pedido = [](const QString &chave) {
        return texto("Select Coalesce(IdCliente, '-') || ':' || Coalesce(VALORFRETE, 0) || ':' || Cancelado From "
                     "Comanda Where idComanda = " +
                     chave);
    };
    const auto digitaOFone = [](FrmVendaTerminal &t, const QString &fone) {
        t.txtProcura7->SetFocus();
        forms::press(Qt::Key_End);
        for (int i = int(t.txtProcura7->Text().size()); i > 0; --i)
            forms::press(Qt::Key_Backspace);
        forms::type(fone);
        forms::processPosted();
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Register 2's screen, in delivery mode, waits with no order.
        abreVenda(entrega);
        QString chave;
        {
            // Register 1: a sale, MARIA picked by telephone; her fee is refused in words.
            FrmVendaTerminal um;
            balcao::prepara(um);
            entrega(um);
            um.setTipo("N");
            forms::showActive(um);
            forms::processPosted();
            um.txtCodigo1->setText("1");
            vende(um, "790", "2");
            chave = um.txtIdComanda->Text();
            ASSERT_FALSE(chave.isEmpty());
            digitaOFone(um, "4444");
            forms::press(Qt::Key_Return);
            forms::processPosted();
            ASSERT_EQ(pedido(chave), "9:0.00:N");

            // Register 2 opens it from the orders list.
            gCaixa = 2;
            FrmVendaTerminal &dois = pelaLista(chave);
            dois.txtCodigo1->setText("1");
            ASSERT_EQ(dois.txtCodigo2->Text(), "9");
            gCaixa = 1;

            // Register 1 cancels it with F2.
            forms::activate(&um);
            boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
            forms::press(Qt::Key_F2);
            forms::processPosted();
            ASSERT_EQ(pedido(chave), "9:0.00:S");
            um.Unload();
        }
        gCaixa = 2;
        FrmVendaTerminal &dois = tela();
        forms::activate(&dois);
        forms::processPosted();
        if (c.sabe) {
            forms::press(Qt::Key_F9);
            forms::processPosted();
            ASSERT_EQ(dois.txtCancelado->Text(), "S");
        }
        const int antes = int(mensagens().size());
        if (!dois.txtProcura7->Visible())
            forms::click(dois.cmdCliente->widget());
        forms::processPosted();
        digitaOFone(dois, c.fone);
        if (c.enter) {
            forms::press(Qt::Key_Return);
        } else if (dois.cmdBusca7->Visible() && dois.cmdBusca7->Enabled()) {
            forms::click(dois.cmdBusca7->widget());
        }
        forms::processPosted();
        const QStringList ditas = ditasDesde(antes);
        EXPECT_EQ(pedido(chave), "9:0.00:S") << ditas.join('\n').toStdString();
        // The screen that did not know is told once that the order was cancelled.
        if (!c.sabe)
            EXPECT_TRUE(ditas.value(0).startsWith("A Comanda " + dois.txtComandaDia->Caption() +
                                                  " foi cancelada em outro terminal"))
                << ditas.join('\n').toStdString();
        else
            EXPECT_EQ(ditas, QStringList()) << ditas.join('\n').toStdString();
        // Its customer as stored, in every customer box.
        EXPECT_EQ(dois.txtIdComanda->Text(), chave);
        EXPECT_EQ(dois.txtCodigo2->Text(), "9");
        EXPECT_EQ(dois.txtNome2->Text(), "MARIA");
        EXPECT_EQ(dois.txtCodigo7->Text(), "4444");
        EXPECT_EQ(dois.txtProcura7->Text(), "4444");
        EXPECT_EQ(dois.lblCliente->Caption(), "MARIA");
        EXPECT_EQ(dinheiro::moeda(dinheiro::valor(dois.txtTaxaEntrega->Text())), "0,00");
        gCaixa = 1;
        novaTela();
    }
}
