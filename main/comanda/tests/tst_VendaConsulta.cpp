// The open-orders list: the statement and its filters, the columns by profile
// and settings, the "Local Venda" colours, highlighting, reopening and new
// orders, the refreshes on return and by the timer, more than 500 orders.
#include "CenarioComanda.h"

#include "main/comanda/FrmVendaConsulta.h"
#include "main/customers/FrmCadCliente.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/terminal/FrmAcompPedido.h"

#include "common/Globals.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/Services.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/Error.h"

#include <QApplication>

namespace {

// Packs a colour with red in the lowest byte, then green, then blue: rgb(255, 255, 128) is 255 +
// 65280 + 8388608 = 8454143. The qint64 makes the result the same type as the one cor() returns.
constexpr qint64 rgb(int r, int g, int b) { return r + g * 256 + qint64(b) * 65536; }

// The fixture for the open-orders list. Tests insert rows with pedido(), open the window with
// lista(), refresh it, and read the grid back through celula(), cor() and listados().
class VendaConsulta : public CenarioComanda {
protected:
    void SetUp() override
    {
        // The base set-up has to come first; then the five parameters are put to "N", so that a
        // test turns on only the setting it is about.
        CenarioComanda::SetUp();
        for (int p : {1, 14, 15, 16, 25})
            parametro(p, "N");
    }
    FrmVendaConsulta &lista()
    {
        // The window is the shared default instance, so a second call gives the same one. Settings
        // read while it loads must be in place before this call, or the window unloaded and opened
        // again.
        FrmVendaConsulta &l = forms::Default<FrmVendaConsulta>();
        mostra(l);
        return l;
    }
    // An order of 5 March 2024 with its daily number.
    using CenarioComanda::pedido;
    // The using line above keeps the base class's own pedido() overloads reachable, which this
    // declaration would otherwise hide.
    static void pedido(int id, int dia, const QString &colunas = QString())
    {
        // The minute comes from the id, so id 1 starts at 10:01 and id 2 at 10:02. As the list
        // sorts by hour descending, higher ids come first, which holds while ids stay below 60.
        executa(QString("Insert Into Comanda (idComanda, ComandaDia, DataInicio, HoraInicio, Status, Cancelado, "
                        "Caixa, Total, TotalPago, TotalDesconto, idVendedor) Values (%1, %2, '2024-03-05', '10:%3:00', "
                        "'P', 'N', 1, 30, 10, 2, 1)")
                    .arg(id)
                    .arg(dia)
                    .arg(id % 60, 2, 10, QChar('0')));
        // The text goes into the Set clause as it stands, so a test can replace any default above
        // or fill further columns, several at once if separated by commas.
        if (!colunas.isEmpty())
            executa("Update Comanda Set " + colunas + " Where idComanda = " + QString::number(id));
    }
    // Text() reads the current cell, so the cell is selected first. The selection stays there
    // afterwards.
    static QString celula(FrmVendaConsulta &l, int col, int row)
    {
        l.GrdComanda->setCol(col);
        l.GrdComanda->setRow(row);
        return l.GrdComanda->Text();
    }
    // Selects the cell as celula() does, and likewise leaves it selected.
    static qint64 cor(FrmVendaConsulta &l, int col, int row)
    {
        l.GrdComanda->setCol(col);
        l.GrdComanda->setRow(row);
        return l.GrdComanda->BackColor();
    }
    // The daily numbers listed, in order.
    static QStringList listados(FrmVendaConsulta &l)
    {
        // Column 14 holds idComanda, so an empty cell there marks the first unused row. MaxRows
        // alone cannot tell how many orders are listed, because the grid may have blank rows.
        QStringList s;
        for (int r = 1; r <= l.GrdComanda->MaxRows() && !celula(l, 14, r).isEmpty(); ++r)
            s << celula(l, 1, r);
        return s;
    }
};

TEST_F(VendaConsulta, TheStatementOfTheExample)
{
    FrmVendaConsulta &l = lista();
    EXPECT_EQ(l.txtDataDe->Text(), "05/03/2024");
    EXPECT_TRUE(l.optPago[2]->Value());
    EXPECT_EQ(l.cboStatus->Text(), "Pedido");
    // Asking for the statement without refreshing lets its text be compared alone. The dates in it
    // are month first, 03/05/2024, while the boxes show day first, and Coalesce makes an order
    // with no status count as not paid.
    const QString sql = l.MontaSql();
    EXPECT_TRUE(sql.endsWith(" Left Join Cliente C  On c.idCliente = t.idCliente Where       T.DataInicio >= "
                             "'03/05/2024'  And T.DataInicio <= '03/05/2024' And   Coalesce(T.Status, 'P') <> 'F' And   "
                             "T.Cancelado = 'N' Order by  T.DataInicio Desc ,  T.HoraInicio Desc "))
        << sql.toStdString();
    EXPECT_FALSE(sql.contains("StatusServico"));
    // The to-date covers its whole day; an order of the day before is out.
    pedido(1, 11);
    // One day too early for the default dates, so only order 11 may be listed.
    pedido(2, 12, "DataInicio = '2024-03-04'");
    l.cmdExibir_Click();
    EXPECT_EQ(listados(l), QStringList{"11"});
    EXPECT_EQ(celula(l, 2, 1), "05/03/2024");
    EXPECT_EQ(celula(l, 3, 1), "10:01");
    // The hour whole in its column, and each word of "Pago" in its own.
    EXPECT_LE(forms::widthToShowInCell(l.GrdComanda, "23:59"), l.GrdComanda->columnWidth(2));
    // columnWidth() counts from 0 while the grid's own columns count from 1: index 12 is column
    // 13, and index 2 above is column 3.
    for (const char *pago : {"Sim", "Não", "Term"})
        EXPECT_LE(forms::widthToShowInCell(l.GrdComanda, QString::fromUtf8(pago)), l.GrdComanda->columnWidth(12))
            << pago;
    EXPECT_EQ(celula(l, 4, 1), "30,00");
    EXPECT_EQ(celula(l, 5, 1), "10,00");
    // What remains to pay: total 30, less 10 paid, less 2 of discount.
    EXPECT_EQ(celula(l, 6, 1), "18,00");
    EXPECT_EQ(celula(l, 13, 1), "Não");
    // The idComanda, not the daily number; reopening an order and listados() both depend on it.
    EXPECT_EQ(celula(l, 14, 1), "1");
}

TEST_F(VendaConsulta, TheDateSpinnersRestAtZeroAndStepOneDay)
{
    FrmVendaConsulta &l = lista();
    // The same steps run on both pairs of bar and box, since each bar must move only its own date.
    for (auto [barra, caixa] : {std::pair{l.VsDe.get(), l.txtDataDe.get()}, std::pair{l.VsAte.get(), l.txtDataAte.get()}}) {
        caixa->setText("05/03/2024");
        EXPECT_EQ(barra->Value(), 0);
        barra->setValue(1);
        EXPECT_EQ(caixa->Text(), "06/03/2024");
        EXPECT_EQ(barra->Value(), 0);
        // Two equal steps in a row count as two days only because the bar went back to zero after
        // the first; otherwise the second would change nothing. From 06/03 this gives 04/03.
        barra->setValue(-1);
        barra->setValue(-1);
        EXPECT_EQ(caixa->Text(), "04/03/2024");
        EXPECT_EQ(barra->Value(), 0);
    }
}

TEST_F(VendaConsulta, EachFilterNarrowsTheList)
{
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone) Values (7, 'ANA', '5551234')");
    pedido(1, 11);
    pedido(2, 12, "Status = 'F', idCliente = 7");
    pedido(3, 13, "Status = 'T'");
    pedido(4, 14, "Cancelado = 'O'");
    pedido(5, 15, "Cancelado = 'S', DataInicio = '2024-01-10'");
    pedido(6, 16, "Cancelado = 'H'");
    pedido(7, 17, "Status = 'C', ComandaVendadia = 'S'");
    FrmVendaConsulta &l = lista();
    // A case changes only what it is about, on top of the defaults that the loop restores before
    // calling it.
    struct Caso {
        const char *nome;
        std::function<void(FrmVendaConsulta &)> filtro;
        QStringList esperados;
    };
    const Caso casos[] = {
        // Every order not paid, at the terminal and sent to the cashier too.
        {"não pago", [](FrmVendaConsulta &) {}, {"17", "13", "11"}},
        {"pago", [](FrmVendaConsulta &l) { l.optPago[1]->setValue(true); }, {"12"}},
        {"no terminal", [](FrmVendaConsulta &l) { l.optPago[3]->setValue(true); }, {"13"}},
        {"todos", [](FrmVendaConsulta &l) { l.optPago[0]->setValue(true); }, {"17", "13", "12", "11"}},
        {"orçamento", [](FrmVendaConsulta &l) {
             // Choosing option 0 lifts the condition on payment, so that only the status box
             // decides.
             l.optPago[0]->setValue(true);
             l.cboStatus->setListIndex(1);
         }, {"14"}},
        {"cancelado sem datas", [](FrmVendaConsulta &l) {
             l.optPago[0]->setValue(true);
             l.cboStatus->setListIndex(2);
             // Order 15 is of January, outside the default dates. Both boxes are emptied because a
             // single empty one is refused.
             l.txtDataDe->setText("");
             l.txtDataAte->setText("");
         }, {"15"}},
        {"número", [](FrmVendaConsulta &l) {
             // Order 12 is paid, and the default "not paid" would hide it whatever number is
             // typed. The customer and phone cases open the choice for the same reason.
             l.optPago[0]->setValue(true);
             // The number typed is the daily one: 12 finds the order whose idComanda is 2.
             l.txtPedido->setText("12");
         }, {"12"}},
        {"cliente", [](FrmVendaConsulta &l) {
             l.optPago[0]->setValue(true);
             l.txtCodigo5->setText("7");
         }, {"12"}},
        {"fone", [](FrmVendaConsulta &l) {
             l.optPago[0]->setValue(true);
             // The order itself holds only idCliente 7; the phone is found in the customer joined
             // to it.
             l.txtFone->setText("5551234");
         }, {"12"}},
        {"fechamento atual", [](FrmVendaConsulta &l) {
             l.optPago[0]->setValue(true);
             l.chkComandaVendadia->setValue(1);
         }, {"17"}},
    };
    for (const Caso &k : casos) {
        // The window is not reopened between cases, so every filter a case may touch is put back
        // here; a leftover one would narrow the cases after it.
        l.optPago[2]->setValue(true);
        l.cboStatus->setListIndex(0);
        l.txtDataDe->setText("05/03/2024");
        l.txtDataAte->setText("05/03/2024");
        l.txtPedido->setText("");
        l.txtCodigo5->setText("");
        l.txtFone->setText("");
        l.chkComandaVendadia->setValue(0);
        k.filtro(l);
        l.cmdExibir_Click();
        EXPECT_EQ(listados(l), k.esperados) << k.nome;
    }
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// The phone is text: a customer's phone written with signs neither breaks
// the filter for the others nor hides its own orders; what is typed is a
// value, never part of the statement.
TEST_F(VendaConsulta, ThePhoneFilterComparesAsText)
{
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone) Values (7, 'ANA', '5551234')");
    // Brackets and hyphen make this phone impossible to convert to a number, so a numeric
    // comparison would fail on this row even when another phone is searched.
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone) Values (8, 'BIA', '(55)512-3456')");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone) Values (9, 'CAIO', '555-1234')");
    pedido(1, 11, "idCliente = 7");
    pedido(2, 12, "idCliente = 8");
    pedido(3, 13, "idCliente = 9");
    FrmVendaConsulta &l = lista();
    // The spaces around " 555-1234 " are dropped before comparing. The whole phone must match:
    // 055551234 ends in the stored 5551234 and still finds nothing. The text with quotes is just a
    // phone nobody has.
    const struct {
        const char *fone;
        QStringList esperados;
    } casos[] = {
        {"5551234", {"11"}}, {"(55)512-3456", {"12"}}, {" 555-1234 ", {"13"}}, {"055551234", {}}, {"1' or '1'='1", {}},
    };
    for (const auto &c : casos) {
        l.txtFone->setText(c.fone);
        l.cmdExibir_Click();
        EXPECT_EQ(listados(l), c.esperados) << c.fone;
    }
    l.txtFone->setText("");
    l.cmdExibir_Click();
    // With the phone box emptied the condition goes away and all three orders return.
    EXPECT_EQ(listados(l), (QStringList{"13", "12", "11"}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(VendaConsulta, BadFilterTextsStopTheRefreshInWords)
{
    pedido(1, 11);
    FrmVendaConsulta &l = lista();
    struct Caso {
        forms::TextBox *caixa;
        const char *texto;
    };
    // In "1 or 1=1" the first character that is no digit is the space after the 1, so the message
    // names U+0020.
    for (const Caso &k : {Caso{l.txtPedido, "1 or 1=1"}}) {
        l.txtFone->setText("");
        l.txtPedido->setText("");
        l.txtDataDe->setText("05/03/2024");
        k.caixa->setText(k.texto);
        boxes.answer(forms::vbOK, "O Pedido nº tem o caractere \" \" (U+0020): digite só os algarismos do pedido.");
        l.cmdExibir_Click();
        // Order 11 meets the other filters, so an empty list shows that the refresh stopped and
        // did not run without the bad one.
        EXPECT_TRUE(listados(l).isEmpty()) << k.texto;
    }
    // A date that is no date, in either box, is told in the system's words.
    l.txtFone->setText("");
    l.txtPedido->setText("");
    // The first date has no such day or month. The second is well formed, but February has no
    // 31st.
    for (const Caso &k : {Caso{l.txtDataDe, "32/13/2024"}, Caso{l.txtDataAte, "31/02/2024"}}) {
        l.txtDataDe->setText("05/03/2024");
        l.txtDataAte->setText("05/03/2024");
        k.caixa->setText(k.texto);
        // Counting the boxes shown so far lets mid(antes) pick out only those of this refresh,
        // which must be exactly one.
        const qsizetype antes = boxes.texts().size();
        boxes.answer(forms::vbOK, "Data inválida.");
        l.cmdExibir_Click();
        EXPECT_EQ(boxes.texts().mid(antes), QStringList("Data inválida.")) << k.texto;
        EXPECT_TRUE(listados(l).isEmpty()) << k.texto;
    }
    l.txtDataAte->setText("05/03/2024");
    // Only one of the two dates is missing here, and that is refused; with both empty, as further
    // down, the refresh runs.
    l.txtDataDe->setText("");
    boxes.answer(forms::vbOK, "Falta preencher um dos Campo Data");
    l.cmdExibir_Click();
    // Leaving the order number empties the dates.
    l.txtDataDe->setText("05/03/2024");
    // The dates are emptied when the focus leaves the number box, so the test has to enter it,
    // type and move on. Setting the text alone would not do it.
    l.txtPedido->SetFocus();
    l.txtPedido->setText("11");
    l.txtFone->SetFocus();
    EXPECT_EQ(l.txtDataDe->Text(), "");
    EXPECT_EQ(l.txtDataAte->Text(), "");
    l.cmdExibir_Click();
    EXPECT_EQ(listados(l), QStringList{"11"});
}

TEST_F(VendaConsulta, TheColumnsFollowTheProfileAndTheSettings)
{
    struct Caso {
        const char *nome;
        std::function<void()> ajuste;
        std::vector<int> visiveis, escondidas;
    };
    // Each case starts from profile 3 with these settings off. A column counts as hidden when its
    // width is 0.
    const Caso casos[] = {
        {"perfil 3", [] {}, {4, 5, 6, 10}, {1, 7, 9, 12, 14, 15}},
        {"outro perfil", [] { gPerfil = "1"; }, {10}, {4, 5, 6}},
        {"mesa", [] { parametro(1, "S"); }, {9}, {}},
        {"conserto", [] { parametro(14, "S"); }, {7}, {}},
        {"endereço", [] { cliDono2("MostraEndereco", "S"); }, {12}, {}},
        {"restante", [] { cliDono2("TotalComandaRec", "S"); }, {6}, {4, 5}},
    };
    for (const Caso &k : casos) {
        // The profile is a global and the settings are stored, so both would carry over from the
        // previous case if not put back.
        gPerfil = "3";
        for (int p : {1, 14})
            parametro(p, "N");
        cliDono2("MostraEndereco", "N");
        cliDono2("TotalComandaRec", "N");
        k.ajuste();
        // Opened only after the settings are changed, because the columns are laid out as the
        // window loads.
        FrmVendaConsulta &l = lista();
        for (int c : k.visiveis)
            EXPECT_GT(l.GrdComanda->ColWidth(c), 0) << k.nome << " column " << c;
        for (int c : k.escondidas)
            EXPECT_EQ(l.GrdComanda->ColWidth(c), 0) << k.nome << " column " << c;
        if (std::string(k.nome) == "outro perfil") {
            // Column 10 takes over the width of columns this profile does not see: the terms add
            // up to 62.61. The tolerance is for floating-point rounding.
            EXPECT_NEAR(l.GrdComanda->ColWidth(10), 13 + 7.87 + 8 + 7.62 + 12 + 7.12 + 7, 0.01);
        }
        if (std::string(k.nome) == "perfil 3") {
            EXPECT_FALSE(l.fraConsulta->Visible());
        }
        if (std::string(k.nome) == "conserto") {
            EXPECT_TRUE(l.fraConsulta->Visible());
        }
        if (std::string(k.nome) == "endereço") {
            EXPECT_EQ(l.GrdComanda->ColWidth(12), 40);
            EXPECT_EQ(l.Tag(), "W14955H6345");
        }
        // Without this, the next lista() would return the window already loaded, with the columns
        // of this case.
        l.Unload();
    }
}

TEST_F(VendaConsulta, WhereTheSaleTakesPlaceHasItsOwnColourAndAClickHighlightsTheRow)
{
    parametro(1, "S");
    cliDono2("MostraEndereco", "S");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, Endereco, Bairro) Values (7, 'ANA', '555', 'RUA A', "
            "'CENTRO')");
    executa("Insert Into Cliente (IDCLIENTE, Cliente) Values (8, 'SEM FONE')");
    // One order for each kind of place: a table, a card number, a customer with only a name, and a
    // customer with phone and address. The last two give "Balcão" and "Entrega".
    pedido(1, 11, "idMesa = 4");
    pedido(2, 12, "ComandaFicha = 33");
    pedido(3, 13, "idCliente = 8");
    pedido(4, 14, "idCliente = 7, Status = 'F'");
    FrmVendaConsulta &l = lista();
    // Order 14 is paid and would be missing under the default choice.
    l.optPago[0]->setValue(true);
    l.cmdExibir_Click();
    // The latest hour comes first, so row 1 is order 14 and row 4 is order 11; the checks below
    // count on it.
    ASSERT_EQ(listados(l), (QStringList{"14", "13", "12", "11"}));
    EXPECT_EQ(celula(l, 9, 1), "Entrega 14");
    EXPECT_EQ(cor(l, 9, 1), rgb(255, 255, 128));
    EXPECT_EQ(celula(l, 12, 1), "RUA A - CENTRO");
    EXPECT_EQ(celula(l, 13, 1), "Sim");
    EXPECT_EQ(cor(l, 13, 1), rgb(87, 172, 83));
    EXPECT_EQ(celula(l, 9, 2), "Balcão 13");
    EXPECT_EQ(cor(l, 9, 2), rgb(128, 255, 128));
    EXPECT_EQ(celula(l, 9, 3), "Com: 33");
    EXPECT_EQ(cor(l, 9, 3), rgb(0, 128, 255));
    EXPECT_EQ(celula(l, 9, 4), "Mesa: 4");
    EXPECT_EQ(cor(l, 9, 4), rgb(255, 0, 0));
    // The plain colour of a row that is not highlighted, outside the columns with colours of their
    // own.
    EXPECT_EQ(cor(l, 1, 2), rgb(185, 255, 255));

    // The arguments are column, then row. On row 2 the highlight and the "Balcão" colour are the
    // same value, so it is row 1, clicked next, that shows column 9 keeping its own.
    l.GrdComanda_Click(3, 2);
    EXPECT_EQ(cor(l, 1, 2), rgb(128, 255, 128));
    EXPECT_EQ(cor(l, 9, 2), rgb(128, 255, 128));
    l.GrdComanda_Click(3, 1);
    // Row 2 must get its plain colour back, since only one row is highlighted at a time.
    EXPECT_EQ(cor(l, 10, 2), rgb(185, 255, 255));
    // The highlight covers the green of "Pago" too, while column 9 stays as it was.
    EXPECT_EQ(cor(l, 13, 1), rgb(128, 255, 128));
    EXPECT_EQ(cor(l, 9, 1), rgb(255, 255, 128));
}

TEST_F(VendaConsulta, MoreThanFiveHundredOrdersAreAllListed)
{
    // One block inserts the 520 orders in a single call. They share date and hour, so their order
    // is not settled, and the checks look only at the count and the last row.
    executa("Execute block as declare i int = 1; begin while (i <= 520) do begin "
            "Insert Into Comanda (idComanda, ComandaDia, DataInicio, HoraInicio, Status, Cancelado, Caixa) "
            "Values (:i, :i, '2024-03-05', '10:00:00', 'P', 'N', 1); i = i + 1; end end");
    FrmVendaConsulta &l = lista();
    l.cmdExibir_Click();
    EXPECT_EQ(l.GrdComanda->MaxRows(), 520);
    EXPECT_FALSE(celula(l, 14, 520).isEmpty());
    EXPECT_EQ(cor(l, 1, 520), rgb(185, 255, 255));
}

TEST_F(VendaConsulta, ADoubleClickReopensTheOrderAndTheListComesBackFresh)
{
    // Set before the order is opened, as Delivery21 is expected to carry it below.
    cliDono2("ComandaDelivery", "S");
    pedido(1, 11);
    FrmVendaConsulta &l = lista();
    l.cmdExibir_Click();
    ASSERT_EQ(listados(l), QStringList{"11"});
    // Header and rows past the last do nothing.
    l.GrdComanda_DblClick(2, 0);
    l.GrdComanda_DblClick(2, 5);
    EXPECT_FALSE(tela().isLoaded());
    // A value other than the expected "T", so the check below proves that reopening sets it.
    tela().TipoVenda = "P";
    l.GrdComanda_DblClick(2, 1);
    ASSERT_TRUE(tela().isLoaded());
    // The key is the idComanda from column 14, not the daily number 11.
    EXPECT_EQ(tela().Key(0), "1");
    EXPECT_EQ(tela().Keys(), 1);
    EXPECT_EQ(tela().nova(), "E");
    EXPECT_EQ(tela().txtIdComanda->Text(), "1");
    EXPECT_EQ(tela().Delivery21, "S");
    EXPECT_EQ(tela().TipoVenda, "T");
    // An order added meanwhile shows when the list is active again.
    pedido(2, 12);
    // The order window comes in front and is closed, so that activating the list is a real return
    // to it. No refresh is asked for: the activation itself must read order 12.
    forms::activate(&tela());
    tela().Unload();
    forms::activate(&l);
    EXPECT_EQ(listados(l), (QStringList{"12", "11"}));
    // And at each time it comes in front, whatever opened the window before.
    pedido(3, 13);
    forms::showActive(tela());
    tela().Unload();
    forms::activate(&l);
    EXPECT_EQ(listados(l).size(), 3);
    pedido(4, 14);
    // The timer's handler is called directly, so the test need not wait for the interval.
    l.tmMostra_Timer();
    EXPECT_EQ(listados(l).size(), 4);
}

TEST_F(VendaConsulta, TheTrackingOpensForTheHighlightedOrderOnly)
{
    pedido(1, 11);
    FrmVendaConsulta &l = lista();
    l.cmdExibir_Click();
    // Orders are listed but no row has been clicked yet, so there is none to track.
    forms::click(l.cmdAcompanhamento);
    EXPECT_FALSE(forms::Default<FrmAcompPedido>().isLoaded());
    // Row 3 is past the only order; clicking it must not count as highlighting one.
    l.GrdComanda_Click(2, 3);
    forms::click(l.cmdAcompanhamento);
    EXPECT_FALSE(forms::Default<FrmAcompPedido>().isLoaded());
    l.GrdComanda_Click(2, 1);
    forms::click(l.cmdAcompanhamento);
    FrmAcompPedido &a = forms::Default<FrmAcompPedido>();
    ASSERT_TRUE(a.isLoaded());
    EXPECT_EQ(a.Key(0), "1");
    EXPECT_EQ(a.Keys(), 0);
}

TEST_F(VendaConsulta, NewOrdersAreRefusedOnTheBackOfficeExceptByF3)
{
    parametro(25, "S");
    FrmVendaConsulta &l = lista();
    EXPECT_TRUE(l.tmMostra->Enabled());
    // In milliseconds, so the list refreshes every ten seconds.
    EXPECT_EQ(l.tmMostra->Interval(), 10000);
    // With cashier 0 a sale is refused, both from the button and from F4, so one answer is set up
    // before each.
    gCaixa = 0;
    boxes.answer(forms::vbOK, "Sistema Retarguarda não faz venda");
    forms::click(l.cmdNovo);
    boxes.answer(forms::vbOK, "Sistema Retarguarda não faz venda");
    forms::press(Qt::Key_F4);
    EXPECT_FALSE(tela().isLoaded());
    gCaixa = 1;
    forms::click(l.cmdNovo);
    EXPECT_TRUE(tela().isLoaded());
    EXPECT_EQ(tela().nova(), "N");
}

} // namespace

TEST_F(VendaConsulta, TheCustomerSearchSetsTheFilterOfTheNextRefresh)
{
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone) Values (7, 'ANA MARIA', '5551234')");
    executa("Insert Into Cliente (IDCLIENTE, Cliente) Values (8, 'ANA PAULA')");
    executa("Insert Into Cliente (IDCLIENTE, Cliente) Values (9, 'BRUNO')");
    // Order 13 has no customer. It still shows in the unfiltered list, because the customer is
    // joined with a left join.
    pedido(1, 11, "idCliente = 7");
    pedido(2, 12, "idCliente = 9");
    pedido(3, 13);
    pedido(4, 14, "idCliente = 8");
    // The customer lookup as the catalogue makes it: the code as key, the name.
    gConsCliente = new FrmConsulta1();
    gConsCliente->setNome("Clientes");
    gConsCliente->setSqlTabela("Cliente");
    gConsCliente->setCols(2);
    gConsCliente->setNomCampo(0, "idCliente");
    gConsCliente->setCabCampo(0, "&Codigo");
    gConsCliente->setKeyCampo(0, true);
    gConsCliente->setNumCampo(0, true);
    gConsCliente->setTamCampo(0, 1100);
    gConsCliente->setNomCampo(1, "Cliente");
    gConsCliente->setCabCampo(1, "&Nome");
    gConsCliente->setTamCampo(1, 3000);
    // Starts as "S" so that the "N" expected after the search can only come from the search.
    forms::Default<FrmCadCliente>().Convenio = "S";
    FrmVendaConsulta &l = lista();
    l.cmdExibir_Click();
    EXPECT_EQ(listados(l), (QStringList{"14", "13", "12", "11"}));

    // One customer found: the hidden boxes filled at once, the list cleared
    // and left for the next refresh, which lists that customer's orders.
    l.txtProcura5->setText("BRUNO");
    forms::click(l.cmdBusca5);
    EXPECT_EQ(l.txtCodigo5->Text(), "9");
    EXPECT_EQ(l.txtNome5->Text(), "BRUNO");
    EXPECT_EQ(l.txtProcura5->Text(), "BRUNO");
    EXPECT_EQ(forms::Default<FrmCadCliente>().Convenio, "N");
    EXPECT_TRUE(listados(l).isEmpty());
    l.cmdExibir_Click();
    EXPECT_EQ(listados(l), QStringList{"12"});

    // Another text drops the filter; several customers open the lookup,
    // and the one the operator picks is the next filter.
    l.txtProcura5->setText("ANA");
    // "ANA" no longer matches the name found before, so code 9 must go; kept, it would list
    // BRUNO's orders under another name.
    EXPECT_EQ(l.txtCodigo5->Text(), "");
    forms::click(l.cmdBusca5);
    ASSERT_TRUE(gConsCliente->Visible());
    EXPECT_EQ(l.txtCodigo5->Text(), "");
    // Activating the list refreshes it, here with the lookup still open. The pick that follows
    // must still reach its boxes.
    forms::activate(&l);
    forms::activate(gConsCliente);
    gConsCliente->GrdGrid->SetFocus();
    forms::press(Qt::Key_Return);
    // Which of the two customers is on the first row is not assumed. The checks follow the code
    // picked: 7 leads to order 11 and 8 to order 14.
    const QString escolhido = l.txtCodigo5->Text();
    ASSERT_TRUE(escolhido == "7" || escolhido == "8") << escolhido.toStdString();
    EXPECT_EQ(l.txtNome5->Text(), escolhido == "7" ? "ANA MARIA" : "ANA PAULA");
    EXPECT_EQ(l.txtProcura5->Text(), l.txtNome5->Text());
    l.cmdExibir_Click();
    EXPECT_EQ(listados(l), QStringList{escolhido == "7" ? "11" : "14"});

    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // Unloaded before it is deleted, and the global cleared, so that nothing later reaches a
    // destroyed window.
    if (gConsCliente->isLoaded())
        gConsCliente->Unload();
    delete gConsCliente;
    gConsCliente = nullptr;
}

// Texts no order or customer can hold, typed or pasted in the filters: each
// refused in words naming its character, before any statement runs; the list
// goes on with the next filter.
TEST_F(VendaConsulta, FilterTextsTheDatabaseCannotHoldAreRefusedByName)
{
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone) Values (7, 'ANA', '5551234')");
    pedido(1, 11, "idCliente = 7");
    FrmVendaConsulta &l = lista();
    // Boxes with only an OK are answered by themselves here, so the messages are compared
    // afterwards from the recorded texts.
    boxes.acknowledgeOkBoxes();
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Visible characters are quoted with their code, while invisible ones are named by code alone.
    // The emoji takes two QChars and must still be named as one character; half of such a pair is
    // named by its own code.
    const struct {
        const char *caso;
        QString texto;
        QString nomeado;
    } estranhos[] = {
        {"emoji", "555" + emoji, "\"" + emoji + "\" (U+1F600)"},
        {"fora do WIN1252", QString::fromUtf8("5Ő"), QString::fromUtf8("\"Ő\" (U+0150)")},
        {"inversão da escrita", QString::fromUtf8("55\u202E51"), QStringLiteral("invisível U+202E")},
        {"marca da direita para a esquerda", QString::fromUtf8("\u200F555"), QStringLiteral("invisível U+200F")},
        {"NUL", QStringLiteral("55") + QChar(0), QStringLiteral("invisível U+0000")},
        {"metade solta de um par", QStringLiteral("55") + QChar(0xDC00), QStringLiteral("invisível U+DC00")},
        {"acento combinado", QString::fromUtf8("5e\u0301"), QStringLiteral("acento solto U+0301")},
    };
    const QString banco = QStringLiteral(", que o banco de dados não aceita. Retire-o ou troque-o por outro para pesquisar.");
    // Empties the dates as well, so that each check depends on the one box it fills.
    const auto limpa = [&l] {
        l.txtPedido->setText("");
        l.txtFone->setText("");
        l.txtProcura5->setText("");
        l.txtDataDe->setText("");
        l.txtDataAte->setText("");
    };
    for (const auto &e : estranhos) {
        SCOPED_TRACE(e.caso);
        // The order number names the first character that is no digit.
        limpa();
        l.txtPedido->setText(e.texto);
        qsizetype antes = boxes.texts().size();
        l.cmdExibir_Click();
        // The combining accent follows a letter, which is named first.
        const QString pedido = QString::fromUtf8(e.caso) == "acento combinado" ? "\"e\" (U+0065)" : e.nomeado;
        EXPECT_EQ(boxes.texts().mid(antes),
                  QStringList("O Pedido nº tem o caractere " + pedido + ": digite só os algarismos do pedido."));
        EXPECT_TRUE(listados(l).isEmpty());
        // The phone, as the customers' column holds it.
        limpa();
        l.txtFone->setText(e.texto);
        antes = boxes.texts().size();
        l.cmdExibir_Click();
        EXPECT_EQ(boxes.texts().mid(antes), QStringList("O Fone tem o caractere " + e.nomeado + banco));
        // The focus goes to the box to be corrected.
        EXPECT_EQ(QApplication::focusWidget(), l.txtFone.get());
        EXPECT_TRUE(listados(l).isEmpty());
        // The customer's name, before any search.
        limpa();
        l.txtProcura5->setText(e.texto);
        antes = boxes.texts().size();
        l.cmdBusca5_Click();
        EXPECT_EQ(boxes.texts().mid(antes), QStringList("O Cliente tem o caractere " + e.nomeado + banco));
        EXPECT_EQ(l.txtCodigo5->Text(), "");
    }
    // Very long texts: a hundred digits, a phone no customer can have.
    const QString cem(100, QChar(u'9'));
    limpa();
    l.txtPedido->setText(cem);
    qsizetype antes = boxes.texts().size();
    l.cmdExibir_Click();
    EXPECT_EQ(boxes.texts().mid(antes), QStringList("O Pedido nº vai até 2147483647: confira os algarismos do pedido."));
    limpa();
    // One more than the highest accepted number, to test the limit itself and not just a very long
    // text.
    l.txtPedido->setText("2147483648");
    l.cmdExibir_Click();
    EXPECT_EQ(boxes.texts().last(), "O Pedido nº vai até 2147483647: confira os algarismos do pedido.");
    limpa();
    l.txtFone->setText(cem);
    l.cmdExibir_Click();
    EXPECT_EQ(boxes.texts().last(), "O Fone tem 100 caracteres; um telefone tem no máximo 60.");
    // A database failure would be told with the word "Erro", so its absence shows that the
    // refusals came first.
    for (const QString &t : boxes.texts())
        EXPECT_FALSE(t.contains("Erro")) << t.toStdString();
    // The list goes on: the highest order number and the phone as stored.
    limpa();
    // Ten characters, but the value is 11: the limit is on the number, not on the digits typed.
    l.txtPedido->setText("0000000011");
    l.cmdExibir_Click();
    EXPECT_EQ(listados(l), QStringList{"11"});
    limpa();
    l.txtFone->setText("5551234");
    l.cmdExibir_Click();
    EXPECT_EQ(listados(l), QStringList{"11"});
}

// An error no handler of the list catches, in the middle of a transaction:
// undone before it is told, told once naming the screen, the list shows the
// orders as they are stored and the program goes on.
TEST_F(VendaConsulta, AnErrorThatEscapesAHandlerIsUndoneToldOnceAndTheListShowsWhatIsStored)
{
    pedido(1, 11);
    FrmVendaConsulta &l = lista();
    l.cmdExibir_Click();
    ASSERT_EQ(listados(l), QStringList{"11"});
    // Replaces the button's own action with one that fails halfway, leaving a transaction open.
    l.cmdNovo->onClick([&] {
        gConexao.BeginTrans();
        gConexao.Execute("Update Comanda Set ComandaDia = 12 Where idComanda = 1");
        // This refresh runs inside the transaction and reads 12, so the 11 expected at the end can
        // only come from another refresh after the undoing.
        l.cmdExibir_Click();
        throw platform::vb::Error(13, QStringLiteral("Tipos incompatíveis"));
    });
    // Counts attempts to end the program; there must be none.
    forms::ExpectEnd fim;
    boxes.answer(forms::vbOK, "Nome Erro :Tipos incompatíveis");
    forms::click(l.cmdNovo);
    EXPECT_EQ(fim.calls, 0);
    EXPECT_FALSE(gConexao.inTransaction());
    // The whole list of boxes is compared, so a second message for the same error would fail here.
    EXPECT_EQ(boxes.texts(), QStringList("Nome Erro :Tipos incompatíveis Sistema: " + l.Caption()));
    ASSERT_TRUE(l.isLoaded());
    EXPECT_EQ(listados(l), QStringList{"11"});
}
