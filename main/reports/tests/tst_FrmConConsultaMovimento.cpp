// The sales movement query: its lists, its statement for every filter, the
// listing with status labels and exact totals, the customer search, the
// print, the order detail and the single-order mode.
#include "CenarioRelatorios.h"

#include "main/lookup/Consultas.h"
#include "main/shell/Telas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/reports/ApoioConsulta.h"
#include "main/reports/FrmConConsultaMovimento.h"
#include "platform/forms/testing/PdfText.h"
#include "platform/report/Renderer.h"
#include "platform/vb/Format.h"

#include <QTemporaryDir>

namespace {

// Seeds eight orders, 11 to 18, that differ in status, cancel flag, payment, register, user and
// seller. The expected keys, labels and totals of the tests below are worked out from these rows,
// so changing one amount or hour here moves the figures of several tests.
class Movimento : public CenarioRelatorios {
protected:
    void SetUp() override
    {
        CenarioRelatorios::SetUp();
        RegistraTelas();
        vENDAS::ConfiguraConsultas();
        dono(2);
        usuario("ANA", "ANA MARIA");
        usuario("BIA", "BEATRIZ D'ÁVILA");
        // Seller names differ from the user names, so a cell of the person column tells which of
        // the two sources it was read from.
        executa("Insert Into Vendedor (idVendedor, Vendedor) Values (5, 'CARLOS')");
        executa("Insert Into Vendedor (idVendedor, Vendedor) Values (6, 'DORA')");
        executa("Insert Into Cliente (idCliente, Cliente) Values (7, 'JOAO DA SILVA')");
        //      key  day   opened                  status cancel total    paid    discount baixa reg user vend cli
        comanda(11, 1, "2024-06-13 08:00:00", "F", "N", "10.10", "10.10", "0", "S", 1, "ANA", 5, 7);
        // No daily number and no customer, so the list has to fall back on the key 12. It is also
        // the one order with a real discount: 20.05 - 5.00 - 1.10 leaves 13.95 pending.
        comanda(12, {}, "2024-06-13 09:00:00", "P", "N", "20.05", "5.00", "1.10", "N", 2, "BIA", 6, {});
        // Cancelled, and its discount is a database NULL rather than zero; the list shows that
        // cell empty.
        comanda(13, 3, "2024-06-13 10:00:00", "F", "S", "7.00", "0", "NULL", "N", 1, "ANA", 5, {});
        comanda(14, 4, "2024-06-13 11:00:00", "C", "N", "3.34", "0", "0", "N", 1, "ANA", 5, {});
        // The cancel flag O is neither N nor S. A filter for 'N' drops this order, while one for
        // "not S" keeps it, which is what separates the two pending cases of the statement test.
        comanda(15, 5, "2024-06-13 12:00:00", "P", "O", "4.00", "0", "0", "N", 1, "ANA", 5, {});
        comanda(16, 6, "2024-06-13 13:00:00", "D", "N", "1.00", "1.00", "0", "S", 1, "ANA", 5, {});
        // The only order opened the day before: it comes first when no dates are given and drops
        // out of a query for the 13th. Its paid amount is NULL.
        comanda(17, 7, "2024-06-12 23:00:00", "T", "N", "2.00", "NULL", "0", "N", 2, "BIA", 6, {});
        // Opened in the last second of the day, so it is found only while the upper bound of the
        // period reaches 23:59:59 inclusive.
        comanda(18, 8, "2024-06-13 23:59:59", "P", "S", "6.00", "0", "0", "N", 2, "BIA", 6, {});
    }
    void TearDown() override
    {
        // Lookup screens are reached through global pointers that outlive a test. Each one still
        // loaded is unloaded before the base scenario is taken down, and the null check comes
        // first because a lookup may not have been created.
        for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas())
            if (*i.global && (*i.global)->isLoaded())
                (*i.global)->Unload();
        CenarioRelatorios::TearDown();
    }
    static void comanda(int chave, QVariant dia, const char *abertura, const char *status, const char *cancelado,
                        const char *total, const char *pago, const char *desconto, const char *baixa, int caixa,
                        const char *usuario, int vendedor, QVariant cliente)
    {
        // The amounts are pasted into the statement as text, which lets a caller pass "NULL" and
        // keeps decimals exactly as written; the other columns are bound. One opening text feeds
        // three columns: "2024-06-13 09:00:00" gives the full DataAbertura, the date 2024-06-13
        // and the hour 09:00.
        executa(
            QString("Insert Into Comanda (idComanda, ComandaDia, DataAbertura, DataInicio, HoraInicio, Status,"
                    " Cancelado, Total, TotalPago, TotalDesconto, BaixaSN, Caixa, UsuCodigoVenda, idVendedor,"
                    " idCliente) Values (?, ?, '%1', '%2', ?, ?, ?, %3, %4, %5, ?, ?, ?, ?, ?)")
                .arg(abertura, QString(abertura).left(10), total, pago, desconto),
            {chave, dia, QString(abertura).mid(11, 5), status, cancelado, baixa, caixa, usuario, vendedor, cliente});
    }
    // Shows the default instance of the screen, so whatever must be set before it opens cannot go
    // through here; the single-order test shows the screen itself for that reason.
    FrmConConsultaMovimento &tela()
    {
        auto &t = forms::Default<FrmConConsultaMovimento>();
        mostra(t);
        return t;
    }
    // Picks an entry by its text. The selection is cleared first, so a text that is not in the
    // list leaves nothing chosen instead of the previous entry, as happens with "" in the seller
    // list, which has no blank.
    static void escolhe(forms::ComboBox &cbo, const QString &texto)
    {
        cbo.setListIndex(-1);
        for (int i = 0; i < cbo.ListCount(); ++i)
            if (cbo.List(i) == texto)
                cbo.setListIndex(i);
    }
    static QStringList itens(forms::ComboBox &cbo)
    {
        QStringList l;
        for (int i = 0; i < cbo.ListCount(); ++i)
            l << cbo.List(i);
        return l;
    }
    // Reads rows 1 to linhas of one column. Callers often ask for one row more than they expect
    // and compare it with "", which proves that the list ends there.
    static QStringList coluna(forms::Spread &g, int col, int linhas)
    {
        QStringList l;
        for (int r = 1; r <= linhas; ++r)
            l << celula(g, col, r);
        return l;
    }
};

// "Operador(a)" is never empty for a sale: the user's name, else the login
// that made it (the administrator's as it logs in), else the sale's seller.
TEST_F(Movimento, TheOperatorColumnNamesSomeoneForEverySale)
{
    // The seeded orders are removed so that rows 1 to 5 are exactly orders 21 to 25.
    executa("Delete From Comanda");
    comanda(21, 1, "2024-06-13 08:00:00", "F", "N", "10.00", "10.00", "0", "S", 1, "ANA", 5, {});
    // The login -1 is the administrator's and has to appear as ADM, not as the raw code.
    comanda(22, 2, "2024-06-13 09:00:00", "F", "N", "10.00", "10.00", "0", "S", 1, "-1", 5, {});
    comanda(23, 3, "2024-06-13 10:00:00", "F", "N", "10.00", "10.00", "0", "S", 1, "", 6, {});
    // ZE was not registered as a user, so the login itself is shown; the seller CARLOS must not
    // take its place.
    comanda(24, 4, "2024-06-13 11:00:00", "F", "N", "10.00", "10.00", "0", "S", 1, "ZE", 5, {});
    comanda(25, 5, "2024-06-13 12:00:00", "F", "N", "10.00", "10.00", "0", "S", 1, "", 5, {});
    // An empty login and a NULL one are separate cases that must both end at the seller. The
    // helper takes the login as text, so the NULL is written afterwards.
    executa("Update Comanda Set UsuCodigoVenda = Null Where idComanda = 25");
    auto &t = tela();
    forms::click(t.cmdExibir);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(coluna(*t.GrdComanda, 10, 5), QStringList({"ANA MARIA", "ADM", "DORA", "ZE", "CARLOS"}));
}

TEST_F(Movimento, OpensWithTodayAndItsLists)
{
    auto &t = tela();
    EXPECT_EQ(t.Caption(), "Consulta Movimentação de Vendas");
    // The expected period is a literal, so the scenario has to present 13/06/2024 as the current
    // day.
    EXPECT_EQ(t.txtDataDe->Text(), "13/06/2024");
    EXPECT_EQ(t.txtDataAte->Text(), "13/06/2024");
    EXPECT_EQ(itens(*t.cboCaixa), QStringList({"", "1", "2"}));
    EXPECT_EQ(itens(*t.cboTrabalhador), QStringList({"Operador(a)", "Vendedor(a)"}));
    EXPECT_EQ(t.cboTrabalhador->ListIndex(), 0);
    EXPECT_EQ(itens(*t.cboOperadora).value(0), "");
    EXPECT_TRUE(itens(*t.cboOperadora).contains("BEATRIZ D'ÁVILA"));
    EXPECT_TRUE(t.optTodasVenda->Value());
    EXPECT_TRUE(t.optConsultar[0]->Value());
    EXPECT_TRUE(t.fraComanda->Visible());
    EXPECT_FALSE(t.FraDetalheVenda->Visible());
    EXPECT_FALSE(t.frmForma->Visible());
    EXPECT_FALSE(t.lblTotalCom->Visible());
    EXPECT_EQ(celula(*t.GrdComanda, 1, 1), "");
    // Sellers are listed by their codes, without a blank entry.
    t.cboTrabalhador->setListIndex(1);
    EXPECT_EQ(itens(*t.cboOperadora), QStringList({"5", "6"}));
    // Going back to operators must rebuild the list with its blank first entry, the one that means
    // no person filter.
    t.cboTrabalhador->setListIndex(0);
    EXPECT_EQ(itens(*t.cboOperadora).value(0), "");

    // The cancelled option forces "Todos" and locks the pending filter.
    t.optConsultar[1]->setValue(true);
    t.optCancelada->setValue(true);
    EXPECT_TRUE(t.optConsultar[0]->Value());
    EXPECT_FALSE(t.optConsultar[0]->Enabled());
    EXPECT_FALSE(t.optConsultar[1]->Enabled());
    t.optVenda->setValue(true);
    EXPECT_TRUE(t.optConsultar[1]->Enabled());
    // Cancelled is chosen again to lock the filter once more; otherwise the check on optTodasVenda
    // would pass on the unlocking already done by optVenda.
    t.optCancelada->setValue(true);
    t.optTodasVenda->setValue(true);
    EXPECT_TRUE(t.optConsultar[1]->Enabled());
}

TEST_F(Movimento, TheStatementForEveryFilter)
{
    // One case is a set of screen inputs plus what they must produce: the Where text, the values
    // bound to it in order, and the keys the statement returns in order.
    struct Caso {
        const char *de, *ate;
        int trabalhador;
        const char *pessoa, *cliente, *caixa;
        int cancelamento; // 0 all, 1 concluded, 2 cancelled
        bool pendentes;
        const char *condicoes;
        QVariantList valores;
        QList<int> chaves;
    };
    // Dates are typed day first but reach the statement month first, with the hours 00:00:00 and
    // 23:59:59 added. A user's name is turned into the login and bound, so BEATRIZ D'ÁVILA becomes
    // the value BIA and her apostrophe never enters the text. For seller 5 not cancelled, 13 (S)
    // and 15 (O) fall out, leaving 11, 14 and 16.
    const Caso casos[] = {
        {"", "", 0, "", "", "", 0, false, "", {}, {17, 11, 12, 13, 14, 15, 16, 18}},
        {"13/06/2024",
         "13/06/2024",
         0,
         "",
         "",
         "",
         0,
         false,
         " Where T.DataAbertura >= '06/13/2024 00:00:00' And T.DataAbertura <= '06/13/2024 23:59:59'",
         {},
         {11, 12, 13, 14, 15, 16, 18}},
        {"", "", 0, "BEATRIZ D'ÁVILA", "", "", 0, false, " Where T.USUCODIGOVENDA = ?", {"BIA"}, {17, 12, 18}},
        {"", "", 1, "5", "", "", 1, false, " Where T.IDVENDEDOR = ? And T.Cancelado = 'N'", {"5"}, {11, 14, 16}},
        {"", "", 0, "", "7", "1", 0, false, " Where T.IdCliente = ? And T.Caixa = ?", {7, 1}, {11}},
        {"", "", 0, "", "", "", 2, false, " Where T.Cancelado = 'S'", {}, {13, 18}},
        // Pending: not paid, whatever the status (at the terminal, sent to the cashier).
        {"", "", 0, "", "", "", 1, true,
         " Where T.BaixaSN = 'N' And T.Cancelado = 'N' And Coalesce(T.Status, 'P') <> 'F'", {}, {17, 12, 14}},
        // All sales, pending only: a cancelled order is pending no more.
        {"", "", 0, "", "", "", 0, true,
         " Where T.BaixaSN = 'N' And Coalesce(T.Cancelado, 'N') <> 'S' And Coalesce(T.Status, 'P') <> 'F'", {},
         {17, 12, 14, 15}},
        // A name no user carries any more applies no condition.
        {"", "", 0, "NINGUEM", "", "2", 0, false, " Where T.Caixa = ?", {2}, {17, 12, 18}},
    };
    auto &t = tela();
    // The same screen serves all the cases, so each pass writes every filter, empty ones included;
    // a filter left out would carry over from the case before.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.condicoes);
        t.txtDataDe->setText(k.de);
        t.txtDataAte->setText(k.ate);
        // This goes before the person is chosen because changing it refills cboOperadora, which
        // would drop a selection made earlier.
        t.cboTrabalhador->setListIndex(k.trabalhador);
        // Stands for a name still in the list but no longer in the user table. It is added after
        // the refill, or it would be wiped before being picked.
        if (QString(k.pessoa) == "NINGUEM")
            t.cboOperadora->AddItem("NINGUEM");
        escolhe(*t.cboOperadora, k.pessoa);
        t.txtCodigo5->setText(k.cliente);
        escolhe(*t.cboCaixa, k.caixa);
        (k.cancelamento == 0 ? t.optTodasVenda : k.cancelamento == 1 ? t.optVenda : t.optCancelada)->setValue(true);
        t.optConsultar[k.pendentes ? 1 : 0]->setValue(true);
        const FrmConConsultaMovimento::Consulta c = t.MontaConsulta();
        // Only the end of the statement is compared: table, conditions and order. The selected
        // columns are covered by the field count further down.
        EXPECT_TRUE(c.sql.endsWith(" From Comanda T" + QString(k.condicoes) +
                                   " Order by T.DataAbertura, T.Caixa, T.HoraInicio "))
            << c.sql.toStdString();
        EXPECT_EQ(c.valores, k.valores);
        // Running the statement checks what its text cannot: that the database accepts it, that
        // the bound values match its markers, and that rows come in opening order.
        data::Recordset rs(gConexao, c.sql, c.valores);
        QList<int> chaves;
        for (; !rs.EOF_(); rs.MoveNext())
            chaves << int(rs("idChave").toLong());
        EXPECT_EQ(chaves, k.chaves);
        // The order's columns and who cancelled it.
        EXPECT_EQ(rs.FieldCount(), 15);
    }
}

// Walks one screen through a series of listings, each starting from the filters the previous one
// left, so the order of the steps matters. In the first listing status F and P give Pedido, C
// gives Caixa, D gives no label, and the cancel flag decides before the status: 15 has status P
// but flag O and shows Orçamento.
TEST_F(Movimento, ListsWithStatusLabelsAndExactTotals)
{
    auto &t = tela();
    forms::click(t.cmdExibir);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // Row 2 is order 12 and row 3 the cancelled 13 in the checks that follow, because rows follow
    // the opening hour. Order 17 belongs to the day before and is not listed.
    auto &g = *t.GrdComanda;
    // The orders of the day in the order they were opened.
    EXPECT_EQ(coluna(g, 1, 8), QStringList({"1", "12", "3", "4", "5", "6", "8", ""}));
    // A cancelled order is labelled so whatever its status.
    EXPECT_EQ(coluna(g, 9, 7), QStringList({"Pedido", "Pedido", "Cancelada", "Caixa", "Orçamento", "", "Cancelada"}));
    // Each label whole in its column, and an hour as the sale stores it.
    for (const QString &rotulo : coluna(g, 9, 7))
        EXPECT_LE(forms::widthToShowInCell(&g, rotulo), g.columnWidth(8)) << rotulo.toStdString();
    // columnWidth counts columns from 0 while celula and coluna count from 1, so 2 here is the
    // hour, column 3.
    EXPECT_LE(forms::widthToShowInCell(&g, "23:59:59"), g.columnWidth(2));
    // ... and owes nothing.
    EXPECT_EQ(coluna(g, 7, 7), QStringList({"0,00", "13,95", "0,00", "3,34", "4,00", "0,00", "0,00"}));
    // Column 13 holds the order's key, needed because column 1 normally shows the daily number;
    // column 12 holds the cancel flag.
    EXPECT_EQ(coluna(g, 13, 7), QStringList({"11", "12", "13", "14", "15", "16", "18"}));
    EXPECT_EQ(coluna(g, 12, 3), QStringList({"N", "N", "S"}));
    // The whole of row 2, columns 1 to 11. It starts with the key because the order has no daily
    // number, and ends empty because it has no customer.
    const QStringList linha12 = {"12",    "13/06/2024", "09:00",  "13/06/2024",      "20,05", "5,00",
                                 "13,95", "1,10",       "Pedido", "BEATRIZ D'ÁVILA", ""};
    for (int c = 1; c <= 11; ++c)
        EXPECT_EQ(celula(g, c, 2), linha12[c - 1]) << c;
    EXPECT_EQ(celula(g, 8, 3), "");
    EXPECT_EQ(celula(g, 10, 1), "ANA MARIA");
    EXPECT_EQ(celula(g, 11, 1), "7");
    // The orders kept, the cancelled 7 and 6 listed but left out: 10.10 +
    // 20.05 + 3.34 + 4 + 1; received 10.10 + 5 + 1; pending 13.95 + 3.34 + 4.
    EXPECT_EQ(t.lblTotalCom->Caption(), "38,49");
    EXPECT_EQ(t.lblTotalRec->Caption(), "16,10");
    EXPECT_EQ(t.lblTotalDeb->Caption(), "21,29");
    // The totals are hidden when the screen opens and appear with the first listing.
    EXPECT_TRUE(t.lblTotalDeb->Visible());
    // The cancelled orders asked for: their totals.
    t.optCancelada->setValue(true);
    forms::click(t.cmdExibir);
    EXPECT_EQ(coluna(g, 9, 2), QStringList({"Cancelada", "Cancelada"}));
    // With only cancelled orders listed they do count: 7.00 + 6.00. Their pending amount remains
    // zero.
    EXPECT_EQ(t.lblTotalCom->Caption(), "13,00");
    EXPECT_EQ(t.lblTotalDeb->Caption(), "0,00");
    t.optTodasVenda->setValue(true);
    // Twice in a row with an operator chosen: the same list and totals.
    escolhe(*t.cboOperadora, "ANA MARIA");
    forms::click(t.cmdExibir);
    const QString primeiro = t.lblTotalCom->Caption();
    // A second Show must replace the rows and restart the sums. ANA MARIA has five orders that
    // day, so row 6 has to stay blank; rows added below the old ones would fill it.
    forms::click(t.cmdExibir);
    EXPECT_EQ(t.lblTotalCom->Caption(), primeiro);
    EXPECT_EQ(celula(g, 1, 6), "");

    // With sellers, the list's person column shows the seller's name.
    t.cboTrabalhador->setListIndex(1);
    escolhe(*t.cboOperadora, "6");
    // The final date is still the 13th, so the two days bring in all of seller 6: orders 17, 12
    // and 18.
    t.txtDataDe->setText("12/06/2024");
    forms::click(t.cmdExibir);
    EXPECT_EQ(coluna(g, 10, 3), QStringList({"DORA", "DORA", "DORA"}));
    // An order without a daily number shows its key.
    EXPECT_EQ(celula(g, 1, 2), "12");

    // The romaneio flag renames the orders.
    executa("Update CliDono2 Set Romaneio = 'S'");
    // The seller and period are unchanged, so row 1 is order 17.
    forms::click(t.cmdExibir);
    EXPECT_EQ(celula(g, 9, 1), "Romaneio");

    // One date refused by Show; nothing found leaves the totals blank.
    t.txtDataAte->setText("");
    // The answer is queued before the click because the message opens while the click is being
    // handled. The refusal also has to empty the grid, or the previous rows would pass for the
    // result.
    boxes.answer(forms::vbOK, "Falta preencher um dos Campo Data");
    forms::click(t.cmdExibir);
    EXPECT_EQ(celula(g, 1, 1), "");
    t.txtDataDe->setText("01/01/2020");
    t.txtDataAte->setText("01/01/2020");
    boxes.answer(forms::vbOK, "Consulta Inexistente ");
    forms::click(t.cmdExibir);
    // Blank, not 0,00, so a search that found nothing does not look like a list adding up to zero.
    EXPECT_EQ(t.lblTotalCom->Caption(), "");
    EXPECT_EQ(t.lblTotalDeb->Caption(), "");
    // A typed date or customer code that is none is refused naming its box,
    // never an order's error on a screen with no order.
    const struct {
        // The box to spoil, the text typed into it and the exact message expected. 31/02/2024 is
        // well formed but no such day exists, while 1/1/20x is not even a number.
        forms::TextBox *caixa;
        const char *texto, *palavras;
    } recusas[] = {
        {t.txtDataDe.get(), "31/02/2024", "DATA INICIAL: data inválida."},
        {t.txtDataAte.get(), "1/1/20x", "DATA FINAL: data inválida."},
        {t.txtCodigo5.get(), "12A", "O CODIGO DO CLIENTE aceita somente números."},
    };
    for (const auto &k : recusas) {
        SCOPED_TRACE(k.texto);
        // Both dates are made valid on each pass before one box is spoiled, so the message can
        // only come from the box under test.
        t.txtDataDe->setText("01/01/2020");
        t.txtDataAte->setText("01/01/2020");
        k.caixa->setText(QString::fromUtf8(k.texto));
        boxes.answer(forms::vbOK, QString::fromUtf8(k.palavras));
        forms::click(t.cmdExibir);
        EXPECT_EQ(boxes.texts().last(), QString::fromUtf8(k.palavras));
        EXPECT_EQ(boxes.texts().filter("Erro ao gravar a Comanda").size(), 0);
        k.caixa->setText("");
    }
}

// Compares the DataLista and MoedaLista objects, called again and again over a column, with the
// plain functions of ApoioConsulta given each value alone. Whatever an object keeps from one call
// to the next must never change a text.
TEST(ColunaDaLista, RepeatedValuesGiveTheTextsEachValueGivesAlone)
{
    using vb::Decimal;
    using vb::Variant;
    // Builds a decimal from units and a number of decimals: 4000 with 2 is 40.00 and 40 with 0 is
    // 40, equal in value but stored differently.
    const auto dec = [](qint64 unidades, int casas) { return Variant(Decimal::fromUnits(unidades, casas)); };
    const QDate dia(2024, 6, 13);
    // Runs of one value, the same number written with other decimals, a
    // break by a null or another type, and the first value again.
    const std::vector<Variant> datas = {
        Variant(QDateTime(dia, QTime(8, 0))),  Variant(QDateTime(dia, QTime(23, 59, 59))),
        Variant::null(),                       Variant(QDateTime(dia, QTime(9, 0))),
        Variant(QDateTime(dia.addDays(1), QTime(0, 0))), Variant(QString("13/06/2024")),
        Variant(QDateTime(dia, QTime(10, 0))), Variant(dia)};
    // Besides the repeats there is a sign change, 40 as an integer, 40.5 as a floating number, and
    // 12345.678, whose three decimals exceed the two of the list.
    const std::vector<Variant> valores = {dec(4000, 2), dec(40, 0),  dec(4000, 2), Variant::null(),
                                          dec(4000, 2), dec(-4000, 2), Variant(qint64(40)), Variant(40.5),
                                          dec(12345678, 3), dec(12345678, 3), dec(40, 0)};
    // One object serves the whole sequence; a new one per value would have no earlier value to
    // confuse and would prove nothing.
    ApoioConsulta::DataLista dataLista;
    for (const Variant &v : datas)
        EXPECT_EQ(dataLista(v), ApoioConsulta::dataLista(v));
    ApoioConsulta::MoedaLista moeda;
    for (const Variant &v : valores)
        EXPECT_EQ(moeda(v), ApoioConsulta::moeda(v));
    // The overload taking a Decimal directly must agree as well. It runs on the same object, which
    // has already been through the whole sequence once.
    for (const Variant &v : valores)
        if (v.type() == Variant::Type::Decimal)
            EXPECT_EQ(moeda(v.decimalValue()), ApoioConsulta::moeda(v));
}

TEST_F(Movimento, TheListGrowsToEveryOrder)
{
    // Keys 100 to 609 do not collide with the seeded 11 to 18, and the 14th has no other orders,
    // so both the row count and the total are exact.
    for (int i = 0; i < 510; ++i)
        comanda(100 + i, 100 + i, "2024-06-14 08:00:00", "F", "N", "1.00", "1.00", "0", "S", 1, "ANA", 5, {});
    auto &t = tela();
    t.txtDataDe->setText("14/06/2024");
    t.txtDataAte->setText("14/06/2024");
    forms::click(t.cmdExibir);
    EXPECT_FALSE(celula(*t.GrdComanda, 13, 510).isEmpty());
    // Row 511 must read as blank: the grid may have room to spare but no leftover or repeated
    // order.
    EXPECT_EQ(celula(*t.GrdComanda, 13, 511), "");
    EXPECT_EQ(t.lblTotalCom->Caption(), "510,00");
}

TEST_F(Movimento, SearchesTheCustomer)
{
    auto &t = tela();
    t.txtProcura5->setText("JOAO");
    // The key press names no control, so the search box must hold the focus to receive it.
    t.txtProcura5->SetFocus();
    forms::press(Qt::Key_Return);
    EXPECT_EQ(t.txtCodigo5->Text(), "7");
    EXPECT_EQ(t.txtProcura5->Text(), "JOAO DA SILVA");
    // The lookup has filled code and full name and closed itself, without a choice being made in
    // it.
    EXPECT_FALSE(gConsCliente->isLoaded());
    // Editing the search drops the chosen customer.
    t.txtProcura5->setText("JOAO D");
    // The code is what the statement filters by. If it survived the edit, the list would be
    // limited to a customer whose name is no longer on the screen.
    EXPECT_EQ(t.txtCodigo5->Text(), "");
    EXPECT_EQ(t.txtNome5->Text(), "");
}

TEST_F(Movimento, PrintsTheListWithItsPeriod)
{
    auto &t = tela();
    // Orders flagged N on that day are 11, 12, 14 and 16: four rows, and 10.10 + 20.05 + 3.34 +
    // 1.00 gives the 34,49 looked for in the printed page.
    t.optVenda->setValue(true);
    // Show was never clicked, so printing has to run the query and fill the list by itself.
    forms::click(t.cmdImprimir);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    ASSERT_TRUE(preview().Visible());
    auto &r = *preview().Report;
    EXPECT_EQ(r.name(), "RelMovimentacaoVenda.rpt");
    EXPECT_EQ(r.formulaValue("{@Datade}"), "13/06/2024");
    EXPECT_EQ(r.formulaValue("{@Dataate}"), "13/06/2024");
    EXPECT_EQ(r.data().rows.size(), 4u);
    EXPECT_EQ(r.data().fields.size(), 15);
    // The list is filled as Show fills it.
    EXPECT_EQ(celula(*t.GrdComanda, 13, 1), "11");

    const QTemporaryDir pasta;
    const QString pdf = pasta.filePath("movimento.pdf");
    // The texts are read back from an exported file, which checks the drawn page and not just the
    // data handed to the report. The folder is deleted with its contents when pasta goes out of
    // scope.
    platform::report::exportPdf(r, pdf);
    const QString texto = platform::forms::testing::pdfText(pdf);
    for (const char *esperado : {"Movimentação de Vendas", "13/06/2024 a 13/06/2024", "Total Comanda", "Total Recebido",
                                 "ANA MARIA", "20,05", "Total Geral", "34,49"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    t.txtDataDe->setText("01/01/2020");
    t.txtDataAte->setText("01/01/2020");
    // Two messages in this order: the empty list is reported first, then the report without data.
    // The preview left by the first print must be gone as well.
    boxes.answer(forms::vbOK, "Consulta Inexistente ");
    boxes.answer(forms::vbOK, "Não existem dados para visualização do relatório.");
    forms::click(t.cmdImprimir);
    EXPECT_FALSE(preview().isLoaded());
}

// Keeps the printed pending amount equal to the one on screen. Order 12 is the one that tells them
// apart: without its discount of 1.10 it would owe 15.05 and the sum would be 22,39.
TEST_F(Movimento, ThePrintedPendingTotalIsTheListsWithTheDiscountsTakenOff)
{
    auto &t = tela();
    forms::click(t.cmdImprimir);
    ASSERT_TRUE(preview().Visible());
    auto &r = *preview().Report;
    const int debito = r.data().fieldIndex("TotalDebito");
    // Stops the test here, since the index is converted to an unsigned position below and a
    // negative one would read far outside the row.
    ASSERT_GE(debito, 0);
    vb::Decimal soma;
    // A missing amount counts as zero. The cancelled orders are rows of the report too, and the
    // sum only matches the label if they owe nothing.
    for (const auto &linha : r.data().rows)
        soma += linha[size_t(debito)].isNull() ? vb::Decimal() : linha[size_t(debito)].toDecimal();
    EXPECT_EQ(vb::Format(vb::Variant(soma), "#,###,###,##0.00"), t.lblTotalDeb->Caption());
    EXPECT_EQ(t.lblTotalDeb->Caption(), "21,29");

    const QTemporaryDir pasta;
    const QString pdf = pasta.filePath("pendente.pdf");
    platform::report::exportPdf(r, pdf);
    const QString texto = platform::forms::testing::pdfText(pdf);
    for (const char *esperado : {"Total Pendente", "13,95", "21,29"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QString::fromUtf8("Total Débito")));
}

// Adds item lines and payments to order 11 alone; order 12 stays without either and serves as the
// empty case.
class Detalhe : public Movimento {
protected:
    void SetUp() override
    {
        Movimento::SetUp();
        item(1, "111", "PIZZA GRANDE");
        item(2, "222", "REFRI");
        item(3, "333", "CALABRESA");
        item(4, "444", "CEBOLA");
        // Order 11: a pizza closed in an earlier period with its halves, a soda
        // and a reversed line of the open period.
        const qint64 pizza = linha("ComandaMovimento", 11, 1, "1", "10.00", "S", "N", "N", {}, {});
        // Modifiers carry M in NORMAL, the key of their main line in IDLINK and a kind in IDTIPO:
        // 1 is shown as "Meia ", 3 as "Sem " and 4 without a prefix. They are split over both
        // tables, so reading one table alone loses part of the pizza.
        linha("ComandaMovimento", 11, 3, "1", "4.00", "N", "M", "N", pizza, 1);
        linha("ComandaMovimentoDia", 11, 4, "1", "0", "N", "M", "N", pizza, 3);
        linha("ComandaMovimentoDia", 11, 3, "1", "1.50", "N", "M", "N", pizza, 4);
        linha("ComandaMovimentoDia", 11, 2, "2", "3.25", "N", "N", "N", {}, {});
        // The same soda marked as reversed: it must neither appear as a third line nor change the
        // 6,50 of the kept one.
        linha("ComandaMovimentoDia", 11, 2, "1", "3.25", "N", "N", "S", {}, {});
        // Its payment: four lines over two cash rows of two settlements.
        for (int tipo = 51; tipo <= 54; ++tipo)
            executa("Insert Into TipoPagamento (TipoPagamento, Descricao) Values (?, ?)",
                    {tipo, QStringLiteral("FORMA %1").arg(tipo)});
        pagamento(11, "8.00", "0", {{51, "5.00"}, {52, "3.00"}});
        pagamento(11, "20.00", "3.20", {{53, "10.00"}, {54, "10.00"}});
    }
    // Inserts one item line in either table and returns the key the database gave it, which
    // callers use to link modifiers. The subtotal is computed in the statement from the same
    // quantity and price, so 2 at 3.25 is stored as 6.50. The table name is pasted because a name
    // cannot be bound.
    static qint64 linha(const char *tabela, int comanda, int item, const char *qtde, const char *valor,
                        const char *meia, const char *normal, const char *extorno, QVariant link, QVariant tipo)
    {
        const data::Recordset rs(gConexao,
                                 QString("Insert Into %1 (IDITEMCOMANDA, IDCOMANDA, IDITEMPRODUTO, QUANTIDADE,"
                                         " VALORUNITARIO, SUBTOTAL, MEIA, NORMAL, EXTORNO, IDLINK, IDTIPO)"
                                         " Values (0, ?, ?, %2, %3, %2 * %3, ?, ?, ?, ?, ?) Returning IDITEMCOMANDA")
                                     .arg(tabela, qtde, valor),
                                 {comanda, item, meia, normal, extorno, link, tipo});
        return rs.value(0).toLong();
    }
    // Builds one settlement from the top down: a BaixaReceber row, a Caixa row pointing to it, and
    // a CaixaPagDet row for each payment line. Each level needs the key returned by the one above,
    // so the order is fixed.
    static void pagamento(int comanda, const char *recebido, const char *troco,
                          const std::vector<std::pair<int, const char *>> &linhas)
    {
        const qint64 baixa = data::Recordset(gConexao,
                                             QString("Insert Into BaixaReceber (idBaixa, idComanda, ValorRecebido,"
                                                     " ValorTroco) Values (0, ?, %1, %2) Returning idBaixa")
                                                 .arg(recebido, troco),
                                             {comanda})
                                 .value(0)
                                 .toLong();
        const qint64 caixa =
            data::Recordset(gConexao, "Insert Into Caixa (idCaixa, idBaixa) Values (0, ?) Returning idCaixa", {baixa})
                .value(0)
                .toLong();
        for (const auto &[tipo, valor] : linhas)
            executa(QString("Insert Into CaixaPagDet (idCaixaDet, idCaixa, TipoPagamento, ValorPagto)"
                            " Values (0, ?, ?, %1)")
                        .arg(valor),
                    {caixa, tipo});
    }
};

TEST_F(Detalhe, ShowsTheItemsTheirModifiersAndThePayments)
{
    auto &t = tela();
    // The double click takes a column and a row of the list, so the list must be filled first; row
    // 1 is order 11.
    forms::click(t.cmdExibir);
    t.GrdComanda_DblClick(1, 1);
    ASSERT_TRUE(t.FraDetalheVenda->Visible());
    EXPECT_FALSE(t.fraComanda->Visible());
    auto &v = *t.GridVenda;
    // Main lines of both periods, reversed and modifier lines left out, in key order.
    EXPECT_EQ(coluna(v, 3, 3), QStringList({"PIZZA GRANDE", "REFRI", ""}));
    EXPECT_EQ(coluna(v, 2, 2), QStringList({"1", "2"}));
    EXPECT_EQ(coluna(v, 4, 2), QStringList({"1", "2"}));
    EXPECT_EQ(coluna(v, 5, 2), QStringList({"10,00", "3,25"}));
    EXPECT_EQ(coluna(v, 6, 2), QStringList({"10,00", "6,50"}));
    // Column 7 repeats column 1 for the line with MEIA = S and is empty for the ordinary one.
    EXPECT_EQ(celula(v, 7, 1), celula(v, 1, 1));
    EXPECT_EQ(celula(v, 7, 2), "");

    // The pizza's modifiers from both tables, with their kinds.
    t.GridVenda_Click(3, 1);
    auto &m = *t.GridGosto;
    EXPECT_EQ(coluna(m, 3, 4), QStringList({"CALABRESA", "CEBOLA", "CALABRESA", ""}));
    EXPECT_EQ(coluna(m, 2, 3), QStringList({"Meia ", "Sem ", ""}));
    EXPECT_EQ(coluna(m, 4, 3), QStringList({"4,00", "0,00", "1,50"}));
    // A line without modifiers clears them and shows none.
    t.GridVenda_Click(3, 2);
    EXPECT_EQ(celula(m, 3, 1), "");

    // The payment panel: the first three lines, the last row's received and change.
    forms::click(t.cmdAbrirForma);
    ASSERT_TRUE(t.frmForma->Visible());
    EXPECT_EQ(t.lblCod1->Caption(), "FORMA 51");
    EXPECT_EQ(t.lblCond2->Caption(), "FORMA 52");
    EXPECT_EQ(t.lblCond3->Caption(), "FORMA 53");
    EXPECT_EQ(t.txtcxMoedaRec[0]->Text(), "5,00");
    EXPECT_EQ(t.txtcxMoedaRec[2]->Text(), "10,00");
    EXPECT_EQ(t.lblcxTotalRec->Caption(), "20,00");
    EXPECT_EQ(t.lblcxTroco->Caption(), "3,20");
    // The charged amount covers both settlements, 8.00 + 20.00, although the three visible lines
    // add up to only 18.00.
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "28,00");
    forms::click(t.cmdFecharForma);
    EXPECT_FALSE(t.frmForma->Visible());
    // Closing the panel clears it, so one order's payment cannot show up under the next.
    EXPECT_EQ(t.lblCod1->Caption(), "");

    // Back to the list; an order without lines and without payment.
    forms::click(t.cmdVoltar);
    EXPECT_TRUE(t.fraComanda->Visible());
    EXPECT_EQ(celula(v, 3, 1), "");
    t.GrdComanda_DblClick(1, 2);
    EXPECT_TRUE(t.fraComanda->Visible());
    EXPECT_FALSE(t.FraDetalheVenda->Visible());
    // The handler is called directly, with the detail panel hidden. The payment panel still opens,
    // and its blanks show that nothing of order 11 was kept.
    t.cmdAbrirForma_Click();
    EXPECT_TRUE(t.frmForma->Visible());
    EXPECT_EQ(t.lblCond2->Caption(), "");
    EXPECT_EQ(t.txtcxMoedaRec[1]->Text(), "");
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "");
}

// Plays the closing by moving the open period's lines into ComandaMovimento; items and modifiers
// must then read the same as before the move.
TEST_F(Detalhe, TheDailyClosingChangesNothingOnView)
{
    const QString colunas = "IDCOMANDA, IDITEMPRODUTO, QUANTIDADE, VALORUNITARIO, SUBTOTAL, MEIA, NORMAL, EXTORNO,"
                            " IDLINK, IDTIPO";
    // The keys are copied along with the rows. The view lists lines in key order and modifiers
    // point to a main line by key, so new keys could break both.
    executa("Insert Into ComandaMovimento (IDITEMCOMANDA, " + colunas + ") Select IDITEMCOMANDA, " + colunas +
            " From ComandaMovimentoDia Order by IDITEMCOMANDA");
    executa("Delete From ComandaMovimentoDia");
    auto &t = tela();
    forms::click(t.cmdExibir);
    t.GrdComanda_DblClick(1, 1);
    EXPECT_EQ(coluna(*t.GridVenda, 3, 3), QStringList({"PIZZA GRANDE", "REFRI", ""}));
    t.GridVenda_Click(3, 1);
    EXPECT_EQ(coluna(*t.GridGosto, 3, 3), QStringList({"CALABRESA", "CEBOLA", "CALABRESA"}));
}

TEST_F(Detalhe, OneOrderAlone)
{
    auto &t = forms::Default<FrmConConsultaMovimento>();
    // The order is set before the screen is shown, because opening is when it goes straight to the
    // detail and locks the filters.
    t.setHistoricoVenda("11");
    mostra(t);
    EXPECT_TRUE(t.FraDetalheVenda->Visible());
    EXPECT_EQ(celula(*t.GridVenda, 3, 1), "PIZZA GRANDE");
    for (forms::Control *c :
         std::initializer_list<forms::Control *>{t.txtDataDe.get(), t.cboCaixa.get(), t.cmdExibir.get(),
                                                 t.cmdVoltar.get(), t.optCancelada.get(), t.fraConsulta.get()})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_TRUE(t.cmdImprimir->Enabled());
    forms::click(t.cmdImprimir);
    ASSERT_TRUE(preview().Visible());
    // One row, although the default period would bring in seven orders: in this mode the print
    // follows the chosen order and not the date boxes.
    ASSERT_EQ(preview().Report->data().rows.size(), 1u);
    // The list stays as it was; the panel reads the one order.
    EXPECT_EQ(celula(*t.GrdComanda, 1, 1), "");
    forms::click(t.cmdAbrirForma);
    EXPECT_EQ(t.lblCod1->Caption(), "FORMA 51");
    // Closing forgets the order.
    t.Unload();
    // Otherwise the next normal opening would still be tied to this order, with its filters
    // disabled.
    EXPECT_EQ(t.HistoricoVenda(), "");
}

} // namespace
