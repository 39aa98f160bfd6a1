// The tables map (sizes, red tables, the hand-over, transfer and release),
// the card transfer dialog and the split dialog.
#include "CenarioComanda.h"

#include "main/comanda/Comanda.h"
#include "main/comanda/FrmDividirConta.h"
#include "main/comanda/FrmTransfereComanda.h"
#include "main/comanda/TransferenciaComanda.h"
#include "main/comanda/frmMesa.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/data/testing/LostConnection.h"

#include <cmath>

namespace {

constexpr qint64 kVermelho = 0x000000FF;

class Mesas : public CenarioComanda {
protected:
    static void mesas(int quantas)
    {
        for (int i = 1; i <= quantas; ++i)
            executa(QString("Insert Into Mesa (idMesa, Localizacao) Values (%1, 'SALAO %1')").arg(i * 10));
    }
    frmMesa &abre()
    {
        frmMesa &m = forms::Default<frmMesa>();
        mostra(m);
        return m;
    }
    // The sales screen in table service, as the map's hand-over finds it.
    void abreTela()
    {
        Terminal::abre([](FrmVendaTerminal &t) { t.TrabalhaMesa = "S"; });
    }
    // Two orders on tables 10 and 20 with lines, notes, a service row and a
    // settlement on the first; the database as a text to compare.
    static void doisPedidos()
    {
        pedido(1, "idMesa = 10, FlTipo = 'M', TotalPago = 5, TotalRecebido = 5, ComandaFicha = 70");
        pedido(2, "idMesa = 20, FlTipo = 'M', TotalPago = 1, TotalRecebido = 1, ComandaFicha = 71");
        linha(101, 1, 10);
        linha(102, 1, 4, "S");      // a detail line
        linha(103, 1, 7, "N", "S"); // reversed
        linha(201, 2, 20);
        executa("Insert Into MovimentoObs (IDCOMANDA, IDITEMCOMANDA, itemObs) Values (1, 101, 'SEM SAL')");
        executa("Insert Into ServicoDia (idServico, IDITEMCOMANDA, idComanda) Values (1, 101, 1)");
        executa("Insert Into BaixaReceber (idBaixa, idComanda, ValorRecebido) Values (1, 1, 5)");
    }
    static QString retrato()
    {
        QStringList s;
        for (const char *sql :
             {"Select idComanda, idMesa, FlTipo, ComandaFicha, Total, TotalPago, TotalRecebido From Comanda Order by 1",
              "Select idComanda, SubTotal From ComandaMovimentoDia Order by 2",
              "Select IDCOMANDA, itemObs From MovimentoObs", "Select idComanda From ServicoDia",
              "Select idComanda From BaixaReceber"}) {
            platform::data::Recordset rs(gConexao, sql);
            for (; !rs.EOF_(); rs.MoveNext()) {
                QStringList l;
                for (int i = 0; i < rs.FieldCount(); ++i)
                    l << rs.value(i).text();
                s << l.join('|');
            }
        }
        return s.join('\n');
    }
};

TEST_F(Mesas, ButtonSizesAndRowsFollowTheNumberOfTables)
{
    struct Caso {
        int mesas, lado, porLinha;
    };
    for (const Caso &k : {Caso{1, 3385, 1}, Caso{10, 2141, 5}, Caso{49, 967, 11}, Caso{50, 1133, 9}}) {
        executa("Delete From Mesa");
        mesas(k.mesas);
        frmMesa &m = abre();
        ASSERT_EQ(m.Mesas(), k.mesas);
        forms::CommandButton *primeiro = m.cmdMesa[1];
        EXPECT_NEAR(primeiro->Width(), k.lado, 15) << k.mesas;
        EXPECT_NEAR(primeiro->Height(), k.lado * 0.9, 15) << k.mesas;
        EXPECT_EQ(primeiro->Caption(), "10");
        EXPECT_EQ(primeiro->ToolTipText(), "SALAO 10");
        EXPECT_NEAR(primeiro->Left(), 60, 15);
        EXPECT_NEAR(primeiro->Top(), 200, 15);
        // The first button of the second row.
        if (k.mesas > k.porLinha) {
            forms::CommandButton *b = m.cmdMesa[k.porLinha + 1];
            EXPECT_NEAR(b->Left(), 60, 15) << k.mesas;
            EXPECT_GT(b->Top(), primeiro->Top()) << k.mesas;
            EXPECT_EQ(m.cmdMesa[k.porLinha]->Top(), primeiro->Top()) << k.mesas;
        }
        EXPECT_FALSE(m.cmdMesa[0]->Visible());
        m.cmdFechar_Click();
        EXPECT_FALSE(m.isLoaded());
    }
}

// The map names itself, has a way out by button and by Esc, and its panels
// open beside the tables, never over them.
TEST_F(Mesas, TheMapHasItsTitleAWayOutAndPanelsBesideTheTables)
{
    mesas(10);
    frmMesa &m = abre();
    EXPECT_EQ(m.Caption(), "Mapa de Mesas");
    EXPECT_EQ(m.cmdFechar->Caption(), "&Fechar");
    const auto cobre = [&m](forms::Frame *painel) {
        const QRect area(painel->mapTo(&m, QPoint(0, 0)), painel->size());
        for (int i = 1; i <= m.Mesas(); ++i) {
            forms::CommandButton *b = m.cmdMesa[i];
            if (QRect(b->mapTo(&m, QPoint(0, 0)), b->size()).intersects(area))
                return true;
        }
        return false;
    };
    struct Painel {
        forms::CommandButton *abre;
        forms::Frame *painel;
    };
    for (const Painel &p : {Painel{m.cmdTransferir, m.FrmTransMesa}, Painel{m.cmdMesaLimpa, m.fraLimpar}}) {
        forms::click(p.abre);
        forms::processPosted();
        ASSERT_TRUE(p.painel->Visible()) << p.painel->Name().toStdString();
        EXPECT_FALSE(cobre(p.painel)) << p.painel->Name().toStdString();
        // Esc closes the open panel first, and leaves the map open.
        forms::press(Qt::Key_Escape);
        forms::processPosted();
        EXPECT_FALSE(p.painel->Visible()) << p.painel->Name().toStdString();
        EXPECT_TRUE(m.isLoaded());
    }
    // Then Esc leaves the map, no table chosen.
    m.cmdMesa[1]->SetFocus();
    forms::press(Qt::Key_Escape);
    forms::processPosted();
    EXPECT_FALSE(m.isLoaded());
    abre();
    forms::click(forms::Default<frmMesa>().cmdFechar);
    EXPECT_FALSE(forms::Default<frmMesa>().isLoaded());
}

TEST_F(Mesas, OpenTableOrdersAreRedAtTheFirstTickAndTheNextComesInFiveSeconds)
{
    mesas(3);
    pedido(1, "idMesa = 20, FlTipo = 'M'");
    pedido(2, "idMesa = 30, FlTipo = 'S', idVendedor = 1");
    abreTela();
    // Loaded, not yet run by the event loop: the first tick comes at once.
    EXPECT_EQ(forms::Default<frmMesa>().TimeDebito->Interval(), 1);
    frmMesa &m = abre();
    m.TimeDebito_Timer();
    EXPECT_EQ(m.TimeDebito->Interval(), 5000);
    EXPECT_NE(m.cmdMesa[1]->BackColor(), kVermelho);
    EXPECT_EQ(m.cmdMesa[2]->BackColor(), kVermelho);
    // Not a table order: not painted, yet a click opens it.
    EXPECT_NE(m.cmdMesa[3]->BackColor(), kVermelho);
    m.cmdMesa_Click(3);
    EXPECT_EQ(tela().Key(0), "2");
    EXPECT_EQ(tela().txtIdComanda->Text(), "2");
    EXPECT_FALSE(m.isLoaded());
}

TEST_F(Mesas, AnEmptyRegistryGivesAnEmptyMapThatStillRefreshes)
{
    frmMesa &m = abre();
    EXPECT_EQ(m.Mesas(), 0);
    m.TimeDebito_Timer();
    EXPECT_EQ(m.TimeDebito->Interval(), 5000);
    forms::click(m.cmdFechar);
    EXPECT_FALSE(m.isLoaded());
}

TEST_F(Mesas, AClickHandsTheTableOverWithTheTableNumberLast)
{
    mesas(2);
    pedido(7, "idMesa = 20, FlTipo = 'M', idVendedor = 1");
    abreTela();
    frmMesa &m = abre();
    tela().MesaVazia = false;
    m.Mesa_Click(10);
    EXPECT_TRUE(tela().MesaVazia);
    EXPECT_EQ(tela().idMesa(), 10);
    EXPECT_FALSE(m.isLoaded());

    frmMesa &n = abre();
    // The table's open order is handed over; the table label takes it.
    n.Mesa_Click(20);
    EXPECT_EQ(tela().Keys(), 0);
    EXPECT_EQ(tela().Key(0), "7");
    EXPECT_EQ(tela().VeioMesa, "S");
    EXPECT_EQ(tela().idMesa(), 20);
    EXPECT_EQ(tela().TelaConsulta, "N");

    // Moving the order on screen: an occupied table too, nothing looked up.
    frmMesa &o = abre();
    o.idComandaClienteMesa = "99";
    tela().MudaClienteMesa = false;
    tela().setKey(0, "x");
    o.Mesa_Click(20);
    EXPECT_TRUE(tela().MudaClienteMesa);
    EXPECT_EQ(tela().Key(0), "x");
    o.idComandaClienteMesa.clear();
}

TEST_F(Mesas, TransferOntoAFreeTableMovesTheOrderOnly)
{
    mesas(3);
    doisPedidos();
    frmMesa &m = abre();
    m.TimeDebito_Timer();
    forms::click(m.cmdTransferir);
    EXPECT_TRUE(m.FrmTransMesa->Visible());
    EXPECT_EQ(focado(), "lblMesaOrigem");
    m.lblMesaOrigem->setText("10");
    m.lblMesaDestino->setText("30");
    boxes.answer(forms::vbOK, "Comanda Transferida");
    forms::click(m.cmdConfirmar);
    EXPECT_EQ(boxes.boxes().back().text, "Comanda Transferida");
    EXPECT_EQ(valor("Select idMesa From Comanda Where idComanda = 1"), "30");
    EXPECT_EQ(valor("Select Cast(Total As Integer) From Comanda Where idComanda = 1"), "0");
    EXPECT_NE(m.cmdMesa[1]->BackColor(), kVermelho);
    EXPECT_FALSE(m.FrmTransMesa->Visible());
    EXPECT_EQ(m.lblMesaOrigem->Text(), "");
    m.TimeDebito_Timer();
    EXPECT_EQ(m.cmdMesa[3]->BackColor(), kVermelho);
}

TEST_F(Mesas, TransferOntoAnOccupiedTableMergesLinesTotalsNotesAndSettlements)
{
    mesas(2);
    doisPedidos();
    frmMesa &m = abre();
    forms::click(m.cmdTransferir);
    m.lblMesaOrigem->setText("10");
    m.lblMesaDestino->setText("20");
    boxes.answer(forms::vbOK, "Comanda Transferida");
    forms::click(m.cmdConfirmar);
    // A join, told as one.
    EXPECT_EQ(boxes.boxes().back().text,
              "Comanda Transferida\rA comanda da Mesa 10 foi juntada à comanda aberta da Mesa 20");
    EXPECT_EQ(valor("Select Count(*) From Comanda Where idComanda = 1"), "0");
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = 2"), "4");
    // Main lines not reversed: 10 + 20.
    EXPECT_EQ(valor("Select Cast(Total As Integer) From Comanda Where idComanda = 2"), "30");
    EXPECT_EQ(valor("Select Cast(TotalPago As Integer) From Comanda Where idComanda = 2"), "6");
    EXPECT_EQ(valor("Select Cast(TotalRecebido As Integer) From Comanda Where idComanda = 2"), "6");
    EXPECT_EQ(valor("Select idMesa From Comanda Where idComanda = 2"), "20");
    EXPECT_EQ(valor("Select ComandaFicha From Comanda Where idComanda = 2"), "71");
    EXPECT_EQ(valor("Select IDCOMANDA From MovimentoObs"), "2");
    EXPECT_EQ(valor("Select idComanda From ServicoDia"), "2");
    EXPECT_EQ(valor("Select idComanda From BaixaReceber"), "2");
}

TEST_F(Mesas, TheRefusalsOfATransferChangeNothing)
{
    mesas(2);
    doisPedidos();
    const QString antes = retrato();
    frmMesa &m = abre();
    forms::click(m.cmdTransferir);
    struct Caso {
        const char *origem, *destino, *mensagem;
    };
    const Caso casos[] = {
        {"", "20", "Falta Selecionar a Mesa Origem"},
        {"10", "", "Falta Selecionar a Mesa Destino"},
        {"40", "20", "Mesa Origem Não Existe"},
        // The same table twice would delete its order.
        {"10", "10", "Falta Selecionar a Mesa Destino"},
        {"1x", "20", "Erro ao Transferir Comanda entre Mesas "},
    };
    for (const Caso &k : casos) {
        m.lblMesaOrigem->setText(k.origem);
        m.lblMesaDestino->setText(k.destino);
        boxes.answer(forms::vbOK, k.mensagem);
        forms::click(m.cmdConfirmar);
        EXPECT_TRUE(m.isLoaded()) << k.mensagem;
    }
    EXPECT_EQ(retrato(), antes);
}

// A table holds one open order. A card's order the back office put on table
// 30 is not the map's table order there: the map's move of table 10 onto 30
// is refused naming it, as is any transfer whose assignment puts an order on
// a table that holds another; onto the table's own order it is a join.
TEST_F(Mesas, ATransferOntoATableThatHoldsAnotherOpenOrderIsRefused)
{
    mesas(3);
    doisPedidos();
    pedido(3, "idMesa = 30, FlTipo = 'F', ComandaFicha = 72, ComandaDia = 8");
    executa("Update Comanda Set ComandaDia = 6 Where idComanda = 2");
    const QString antes = retrato();
    const auto recusa = [](int mesa, int pedido) {
        return QString("A Mesa %1 já tem uma Comanda aberta (Pedido %2): a Comanda não foi mudada para ela e "
                       "continua onde estava. Escolha a Mesa %1 no mapa de mesas para lançar nela. Nada foi gravado.")
            .arg(mesa)
            .arg(pedido);
    };
    frmMesa &m = abre();
    forms::click(m.cmdTransferir);
    m.lblMesaOrigem->setText("10");
    m.lblMesaDestino->setText("30");
    boxes.answer(forms::vbOK, recusa(30, 8));
    forms::click(m.cmdConfirmar);
    EXPECT_EQ(retrato(), antes);
    // The move itself, whoever calls it.
    const struct {
        const char *origem, *destino, *atribuicao;
        int mesa, pedido;
    } casos[] = {
        {"1", "", " idMesa = 20", 20, 6},
        {"1", "", " idMesa = 20, FlTipo = 'M'", 20, 6},
        {"3", "", " idMesa = 20", 20, 6},
        {"1", "3", " idMesa = 20", 20, 6},
        {"2", "", " idMesa = 30", 30, 8},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.origem) + " > " + c.destino + c.atribuicao);
        try {
            TransferenciaComanda::Transfere(c.origem, c.destino, c.atribuicao);
            ADD_FAILURE() << "moved";
        } catch (const Comanda::Recusa &r) {
            EXPECT_EQ(r.texto, recusa(c.mesa, c.pedido));
        }
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(retrato(), antes);
    }
    // Joined into the table's own order, it takes the table.
    TransferenciaComanda::Transfere("1", "2", " idMesa = 20");
    EXPECT_EQ(valor("Select idMesa From Comanda Where idComanda = 2"), "20");
    EXPECT_EQ(valor("Select Count(*) From Comanda Where idComanda = 1"), "0");
}

// A table's order holds its table until it is paid, whatever register or
// mode it is at: sent to the cashier ('C'), at a register of the terminal and
// cashier ('T'), 'D', or with no status yet. The map paints the table red,
// a click opens that order, and a move of table 10 onto it joins the two;
// a paid or cancelled order leaves its table free, and the move moves.
TEST_F(Mesas, AnOrderInAnyStatusButPaidHoldsItsTable)
{
    mesas(3);
    abreTela();
    // depois: every order on table 20 after the move (key:status:cancelled:total).
    const struct {
        const char *nome, *colunas;
        bool ocupa;
        const char *depois;
    } casos[] = {
        {"open", "Status = 'P'", true, "2:P:N:12.50"},
        {"sent to the cashier", "Status = 'C'", true, "2:C:N:12.50"},
        {"at the terminal and cashier", "Status = 'T'", true, "2:T:N:12.50"},
        {"D", "Status = 'D'", true, "2:D:N:12.50"},
        {"no status", "Status = Null", true, "2:-:N:12.50"},
        {"paid", "Status = 'F'", false, "1:P:N:0.00 2:F:N:0.00"},
        {"cancelled", "Cancelado = 'S'", false, "1:P:N:0.00 2:P:S:0.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        executa("Delete From ComandaMovimentoDia");
        executa("Delete From Comanda");
        pedido(1, "idMesa = 10, FlTipo = 'M'");
        pedido(2, QString("idMesa = 20, FlTipo = 'M', idVendedor = 1, ") + c.colunas);
        linha(101, 1, 2.5);
        linha(201, 2, 10);
        frmMesa &m = abre();
        m.TimeDebito_Timer();
        EXPECT_EQ(m.cmdMesa[2]->BackColor() == kVermelho, c.ocupa);
        tela().MesaVazia = false;
        tela().setKeys(0);
        tela().setKey(0, "x");
        m.Mesa_Click(20);
        EXPECT_EQ(tela().MesaVazia, !c.ocupa);
        EXPECT_EQ(tela().Key(0), c.ocupa ? "2" : "x");
        frmMesa &n = abre();
        forms::click(n.cmdTransferir);
        n.lblMesaOrigem->setText("10");
        n.lblMesaDestino->setText("20");
        const QString dito = c.ocupa ? QStringLiteral("Comanda Transferida\rA comanda da Mesa 10 foi juntada à "
                                                      "comanda aberta da Mesa 20")
                                     : QStringLiteral("Comanda Transferida");
        boxes.answer(forms::vbOK, dito);
        forms::click(n.cmdConfirmar);
        EXPECT_EQ(boxes.boxes().back().text, dito);
        // Every order on table 20: joined into the one that holds it, or moved beside the one that left it.
        EXPECT_EQ(valor("Select List(idComanda || ':' || Coalesce(Status, '-') || ':' || Cancelado || ':' || Total, "
                        "' ') From (Select * From Comanda Where idMesa = 20 Order By idComanda)"),
                  c.depois);
        n.Unload();
    }
}

TEST_F(Mesas, AFailureHalfWayThroughAMergeLeavesTheDatabaseAsItWas)
{
    mesas(2);
    doisPedidos();
    const QString antes = retrato();
    for (int falha = 1; falha <= 7; ++falha) {
        frmMesa &m = abre();
        forms::click(m.cmdTransferir);
        int execucoes = 0;
        gConexao.setFaultHook([&](const QString &operacao) {
            if ((operacao == "execute" || operacao == "commit") && ++execucoes == falha)
                throw platform::data::DbError(QStringLiteral("lock conflict"), -901);
        });
        m.lblMesaOrigem->setText("10");
        m.lblMesaDestino->setText("20");
        boxes.answer(forms::vbOK);
        forms::click(m.cmdConfirmar);
        gConexao.setFaultHook(nullptr);
        EXPECT_EQ(retrato(), antes) << "failure at " << falha;
        m.Unload();
    }
    EXPECT_EQ(boxes.texts().count("Erro ao Transferir Comanda entre Mesas "), 7);
}

TEST_F(Mesas, ReleasingATableTurnsItsOrdersIntoCounterSales)
{
    mesas(2);
    pedido(1, "idMesa = 20, FlTipo = 'M'");
    pedido(2, "idMesa = 20, FlTipo = 'M', Status = 'F'");
    frmMesa &m = abre();
    m.TimeDebito_Timer();
    forms::click(m.cmdMesaLimpa);
    EXPECT_TRUE(m.fraLimpar->Visible());
    boxes.answer(forms::vbOK, "Não escolida nenhuma mesaLiberar");
    forms::click(m.cmdConfLibMesa);
    m.txtLiberarMesa->setText("2x");
    boxes.answer(forms::vbOK, "Erro ao Limpar Mesa : Liberar");
    forms::click(m.cmdConfLibMesa);
    m.txtLiberarMesa->setText("20");
    forms::click(m.cmdConfLibMesa);
    EXPECT_EQ(valor("Select Coalesce(idMesa, -1) From Comanda Where idComanda = 1"), "-1");
    EXPECT_EQ(valor("Select FlTipo From Comanda Where idComanda = 1"), "S");
    EXPECT_EQ(valor("Select idMesa From Comanda Where idComanda = 2"), "20");
    EXPECT_NE(m.cmdMesa[2]->BackColor(), kVermelho);
    EXPECT_FALSE(m.fraLimpar->Visible());
    EXPECT_EQ(m.txtLiberarMesa->Text(), "");
}

class Transfere : public Mesas {
protected:
    FrmTransfereComanda &abreTransfere(const QString &tipo)
    {
        FrmTransfereComanda &t = forms::Default<FrmTransfereComanda>();
        t.setTipoTransferencia(tipo);
        mostra(t);
        return t;
    }
};

TEST_F(Transfere, TheCaptionFollowsTheKind)
{
    EXPECT_EQ(abreTransfere("C").Caption(), "Transferência de Comanda");
    forms::Default<FrmTransfereComanda>().Unload();
    EXPECT_EQ(abreTransfere("Comanda").Caption(), "Transferência de Comanda");
    forms::Default<FrmTransfereComanda>().Unload();
    EXPECT_EQ(abreTransfere("Mesa").Caption(), "Transferência de Mesa");
}

TEST_F(Transfere, ACardMovesToAFreeNumberOrMergesIntoTheOpenOne)
{
    doisPedidos();
    executa("Update Comanda Set ComandaDia = 12 Where idComanda = 1");
    FrmTransfereComanda &t = abreTransfere("C");
    t.lblMesaOrigem->setText("70");
    t.lblMesaDestino->setText("75");
    boxes.answer(forms::vbOK, "Comanda Transferida");
    forms::click(t.cmdConfirmar);
    EXPECT_FALSE(t.isLoaded());
    EXPECT_EQ(valor("Select ComandaFicha || '/' || ComandaDia || '/' || idMesa From Comanda Where idComanda = 1"),
              "75/12/10");

    FrmTransfereComanda &u = abreTransfere("C");
    u.lblMesaOrigem->setText("75");
    u.lblMesaDestino->setText("71");
    boxes.answer(forms::vbOK, "Comanda Transferida");
    forms::click(u.cmdConfirmar);
    EXPECT_EQ(valor("Select Count(*) From Comanda"), "1");
    EXPECT_EQ(valor("Select Total || '/' || TotalPago || '/' || ComandaFicha From Comanda Where idComanda = 2"),
              "30.00/6.00/71");
    EXPECT_EQ(valor("Select IDCOMANDA From MovimentoObs"), "2");
}

// Card 71's order (2,50) moved onto card 70 by the back office's transfer. A
// card holds one open order until it is paid, whatever its status: the order
// on card 70 sent to the cashier ("Enviar Caixa"), opened at a register of
// "Venda por Terminal e Caixa", 'D' or with no status yet takes card 71's
// into it, and card 70 then holds one order of 12,50; a paid, cancelled or
// quoted order leaves the card free and card 71's order moves onto it. An
// order at the cashier on card 71 moves as well.
TEST_F(Transfere, ACardHoldsItsOpenOrderInAnyStatusAndTheTransferJoinsIt)
{
    // setenta: card 70's order (none: the card is free); depois: every order
    // on card 70 afterwards (key:status:cancelled:total).
    const struct {
        const char *nome, *setenta, *setentaEUm, *depois;
    } casos[] = {
        {"open", "Status = 'P'", "Status = 'P'", "1:P:N:12.50"},
        {"sent to the cashier", "Status = 'C'", "Status = 'P'", "1:C:N:12.50"},
        {"at the terminal and cashier", "Status = 'T'", "Status = 'P'", "1:T:N:12.50"},
        {"D", "Status = 'D'", "Status = 'P'", "1:D:N:12.50"},
        {"no status", "Status = Null", "Status = 'P'", "1:-:N:12.50"},
        {"both at the cashier", "Status = 'C'", "Status = 'T'", "1:C:N:12.50"},
        {"paid", "Status = 'F'", "Status = 'P'", "1:F:N:10.00 2:P:N:2.50"},
        {"cancelled", "Cancelado = 'S'", "Status = 'P'", "1:P:S:10.00 2:P:N:2.50"},
        {"a quote", "Cancelado = 'O'", "Status = 'P'", "1:P:O:10.00 2:P:N:2.50"},
        {"free", nullptr, "Status = 'P'", "2:P:N:2.50"},
        {"free, from the cashier", nullptr, "Status = 'C'", "2:C:N:2.50"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        executa("Delete From ComandaMovimentoDia");
        executa("Delete From Comanda");
        pedido(1, QString("ComandaFicha = %1, Total = 10, ").arg(c.setenta ? 70 : 69) +
                      (c.setenta ? c.setenta : "Status = 'P'"));
        pedido(2, QString("ComandaFicha = 71, Total = 2.5, ") + c.setentaEUm);
        linha(101, 1, 10);
        linha(201, 2, 2.5);
        FrmTransfereComanda &t = abreTransfere("C");
        t.lblMesaOrigem->setText("71");
        t.lblMesaDestino->setText("70");
        boxes.answer(forms::vbOK, "Comanda Transferida");
        forms::click(t.cmdConfirmar);
        // A join names both cards, as the tables map names both tables.
        const bool junta = QString(c.depois).startsWith("1:") && !QString(c.depois).contains(' ');
        EXPECT_EQ(boxes.boxes().back().text,
                  junta ? QStringLiteral("Comanda Transferida\rA Comanda 71 foi juntada à Comanda 70, que estava aberta")
                        : QStringLiteral("Comanda Transferida"));
        EXPECT_FALSE(t.isLoaded());
        EXPECT_EQ(valor("Select List(idComanda || ':' || Coalesce(Status, '-') || ':' || Cancelado || ':' || Total, "
                        "' ') From (Select * From Comanda Where ComandaFicha = 70 Order By idComanda)"),
                  c.depois);
        EXPECT_EQ(valor("Select Count(*) From Comanda Where ComandaFicha = 71"), "0");
    }
}

// The move is checked where it is written: a card found free by the dialog
// that holds another open order by the time the move holds it (another
// register opened or moved one onto it meanwhile) refuses the move in words,
// as a table does, and nothing is written; onto a table's or card's own
// order it is a join.
TEST_F(Transfere, AMoveOntoACardThatAnotherOpenOrderHoldsByThenIsRefused)
{
    doisPedidos();
    pedido(3, "ComandaFicha = 72, Status = 'C', ComandaDia = 8");
    pedido(4, "ComandaFicha = 73, Status = 'T'");
    const QString antes = retrato();
    const struct {
        const char *origem, *destino, *atribuicao, *dito;
    } casos[] = {
        {"1", "", "  ComandaFicha = 72",
         "A Comanda 72 já está aberta (Pedido 8): a Comanda não foi mudada para ela e continua onde estava. "
         "Transfira de novo para juntar as duas. Nada foi gravado."},
        {"2", "", "  ComandaFicha = 73",
         "A Comanda 73 já está aberta: a Comanda não foi mudada para ela e continua onde estava. Transfira de novo "
         "para juntar as duas. Nada foi gravado."},
        {"1", "2", "  ComandaFicha = 72",
         "A Comanda 72 já está aberta (Pedido 8): a Comanda não foi mudada para ela e continua onde estava. "
         "Transfira de novo para juntar as duas. Nada foi gravado."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.origem) + " > " + c.destino + c.atribuicao);
        try {
            TransferenciaComanda::Transfere(c.origem, c.destino, c.atribuicao);
            ADD_FAILURE() << "moved";
        } catch (const Comanda::Recusa &r) {
            EXPECT_EQ(r.texto, c.dito);
        }
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(retrato(), antes);
    }
    // A place that is no whole number would be written as another than the one found free.
    EXPECT_THROW(TransferenciaComanda::Transfere("1", "", "  ComandaFicha = 75.5"), std::exception);
    EXPECT_EQ(retrato(), antes);
    // Joined into the card's own order, it keeps the card.
    TransferenciaComanda::Transfere("1", "3", "  ComandaFicha = 72");
    EXPECT_EQ(valor("Select ComandaFicha || '/' || Status From Comanda Where idComanda = 3"), "72/C");
    EXPECT_EQ(valor("Select Count(*) From Comanda Where idComanda = 1"), "0");
}

TEST_F(Transfere, TheRefusalsChangeNothingAndAFailureHalfWayIsUndone)
{
    doisPedidos();
    const QString antes = retrato();
    FrmTransfereComanda &t = abreTransfere("C");
    struct Caso {
        const char *origem, *destino, *mensagem;
    };
    const Caso casos[] = {
        {"", "71", "Falta Selecionar a Comanda Origem"},
        {"70", "", "Falta Selecionar a Comanda Destino"},
        {"79", "71", "Comanda Origem Não Existe"},
        {"70", "70", "Falta Selecionar a Comanda Destino"},
        {"70", "7 or 1=1", "Erro ao Transferir Comanda entre Mesas "},
    };
    for (const Caso &k : casos) {
        t.lblMesaOrigem->setText(k.origem);
        t.lblMesaDestino->setText(k.destino);
        boxes.answer(forms::vbOK, k.mensagem);
        forms::click(t.cmdConfirmar);
        EXPECT_TRUE(t.isLoaded()) << k.mensagem;
    }
    int execucoes = 0;
    gConexao.setFaultHook([&](const QString &operacao) {
        if (operacao == "execute" && ++execucoes == 5)
            throw platform::data::DbError(QStringLiteral("lock conflict"), -901);
    });
    t.lblMesaOrigem->setText("70");
    t.lblMesaDestino->setText("71");
    boxes.answer(forms::vbOK, "Erro ao Transferir Comanda entre Mesas ");
    forms::click(t.cmdConfirmar);
    gConexao.setFaultHook(nullptr);
    EXPECT_TRUE(t.isLoaded());
    EXPECT_EQ(retrato(), antes);
    forms::click(t.cmdNaoTransferir);
    EXPECT_FALSE(t.isLoaded());
}

class Divide : public CenarioComanda {
protected:
    FrmDividirConta &abre(double total)
    {
        FrmDividirConta &d = forms::Default<FrmDividirConta>();
        d.setTotalConta(total);
        mostra(d);
        return d;
    }
};

TEST_F(Divide, TheTotalIsSplitAsThePersonsAreTypedAndHandedBackOnClosing)
{
    auto &tela = forms::Default<FrmVendaTerminal>();
    FrmDividirConta &d = abre(100);
    EXPECT_EQ(d.lblValor->Caption(), "100,00");
    d.txtQT->setText("3");
    EXPECT_EQ(d.lblValor->Caption(), "33,33");
    d.txtQT->setText("2,5");
    EXPECT_EQ(d.lblValor->Caption(), "40,00");
    d.txtQT->setText("");
    EXPECT_EQ(d.lblValor->Caption(), "100,00");
    d.txtQT->setText("4");
    forms::click(d.cmdFechar);
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(tela.DivPessoa, "4");
    EXPECT_EQ(tela.DivValor, "25,00");

    tela.DivPessoa.clear();
    tela.DivValor.clear();
    FrmDividirConta &e = abre(1234.5);
    EXPECT_EQ(e.lblValor->Caption(), "1.234,50");
    forms::click(e.cmdFechar);
    EXPECT_EQ(tela.DivPessoa, "");
    EXPECT_EQ(tela.DivValor, "");
    FrmDividirConta &g = abre(10);
    g.txtQT->SetFocus();
    forms::type("a2");
    EXPECT_EQ(g.txtQT->Text(), "2");
    EXPECT_EQ(g.lblValor->Caption(), "5,00");
}

} // namespace

// The map's move and join cut by a lost connection before each statement,
// at the commit (not sent) and with the commit's answer lost: one box, with
// the connection's word, says whether the move is stored and how the order
// stands; never "Erro ao Transferir Comanda entre Mesas ".
TEST_F(Mesas, AMoveOrAJoinCutByALostConnectionIsToldAsStored)
{
    mesas(3);
    boxes.acknowledgeOkBoxes();
    const auto rede = platform::data::testing::lostConnection();
    const QString voltou = QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida. ");
    struct Caso {
        const char *nome;
        const char *destino;
        QString gravada, naoGravada;
    };
    const Caso casos[] = {
        {"the move", "30",
         "A comanda da Mesa 10 foi transferida para a Mesa 30: a Comanda 1 está aberta, devendo R$ 10,00.",
         "A comanda da Mesa 10 não foi transferida para a Mesa 30: a Comanda 1 está aberta, devendo R$ 10,00."},
        {"the join", "20",
         "A comanda da Mesa 10 foi juntada à comanda aberta da Mesa 20: a Comanda 2 está aberta, devendo R$ 30,00.",
         "A comanda da Mesa 10 não foi juntada à comanda aberta da Mesa 20: a Comanda 1 está aberta, devendo R$ "
         "10,00."},
    };
    // Two table orders: 10,00 on table 10, 20,00 on table 20.
    const auto pedidos = [] {
        executa("Delete From ComandaMovimentoDia");
        executa("Delete From Comanda");
        pedido(1, "idMesa = 10, FlTipo = 'M'");
        pedido(2, "idMesa = 20, FlTipo = 'M'");
        linha(101, 1, 10);
        linha(201, 2, 20);
    };
    // The map open, the tables typed into the transfer panel.
    const auto painel = [&](const char *destino) -> frmMesa & {
        frmMesa &m = abre();
        forms::click(m.cmdTransferir);
        m.lblMesaOrigem->setText("10");
        m.lblMesaDestino->setText(destino);
        return m;
    };
    const auto gravada = [](const Caso &c) {
        return QString(c.destino) == "30" ? valor("Select idMesa From Comanda Where idComanda = 1") == "30"
                                          : valor("Select Count(*) From Comanda Where idComanda = 1") == "0";
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The statements of a move that goes through.
        pedidos();
        int n = 0;
        bool commit = false;
        frmMesa &primeiro = painel(c.destino);
        gConexao.setStatementFaultHook([&](const QString &) { n += commit ? 0 : 1; });
        gConexao.setFaultHook([&](const QString &op) { commit = commit || op == "commit"; });
        forms::click(primeiro.cmdConfirmar);
        primeiro.Unload();
        gConexao.setStatementFaultHook({});
        gConexao.setFaultHook({});
        ASSERT_TRUE(gravada(c));
        // Before each statement, at the commit (-1), its answer lost (0).
        for (int k = -1; k <= n; ++k) {
            SCOPED_TRACE(k == -1  ? std::string("commit")
                         : k == 0 ? "the commit's answer"
                                  : "statement " + std::to_string(k));
            pedidos();
            frmMesa &m = painel(c.destino);
            bool caiu = false;
            gConexao.setStatementFaultHook([&, i = 0](const QString &) mutable {
                if (!caiu && k > 0 && ++i == k) {
                    caiu = true;
                    throw platform::data::DbError(rede);
                }
            });
            gConexao.setFaultHook([&](const QString &op) {
                if (op != "commit" || caiu || k > 0)
                    return;
                caiu = true;
                if (k == 0) {
                    gConexao.CommitTrans();
                    gConexao.BeginTrans();
                }
                throw platform::data::DbError(rede);
            });
            const qsizetype antes = boxes.boxes().size();
            forms::click(m.cmdConfirmar);
            gConexao.setStatementFaultHook({});
            gConexao.setFaultHook({});
            ASSERT_TRUE(caiu);
            const bool g = gravada(c);
            EXPECT_EQ(g, k == 0);
            QStringList ditas;
            for (qsizetype i = antes; i < boxes.boxes().size(); ++i)
                ditas << boxes.boxes().at(size_t(i)).text;
            EXPECT_EQ(ditas, QStringList{voltou + (g ? c.gravada : c.naoGravada)});
            // Stored, the panel is done; not stored, it stays to confirm again.
            EXPECT_EQ(m.FrmTransMesa->Visible(), !g);
            EXPECT_FALSE(gConexao.inTransaction());
            m.Unload();
        }
    }
}
