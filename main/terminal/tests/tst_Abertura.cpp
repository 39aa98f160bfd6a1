// The sales screen's openings: every opener's combination of mode members
// with settings switched, the members' own rules, the cash-day stop and what
// closing resets.
#include "main/terminal/tests/Pagamento.h"
#include "main/terminal/tests/TerminalTeste.h"

#include "common/Globals.h"
#include "main/admin/FrmParametros.h"
#include "main/admin/FrmParametros2.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/vb/App.h"

using namespace terminal_teste;

namespace {

// Shown by its own flag (its container may be a hidden panel).
bool mostrado(forms::Control *c) { return !c->widget()->isHidden(); }

// One opener of the sales screen. The first two functions prepare it: ajustes changes settings in
// the database and modo sets members on the screen before it is shown. The remaining fields are
// what the loaded screen must then look like, so a new case is one more row in the table and no
// new code.
struct Caso {
    const char *nome;
    std::function<void()> ajustes;              // settings rows
    std::function<void(FrmVendaTerminal &)> modo; // members the opener sets
    QString titulo;
    // Flags of: cmdImprimir, cmdVoltar, CmdReceber, CmdEnviarCaixa, chkPapel,
    // FraTel, cmdVendas, cmdCliente, cmdBusca2, txtProcura2, cmdMesa, cmdGarcom, frmMotoBoy
    QString mostra;
    // Expected Enabled state of txtProcura1, the same box whose text is compared with vendedor.
    bool vendedorHabilitado;
    QString vendedor;   // the seller search box after the load
};

// Builds one character per control, '1' when shown, in the order of the list below. The expected
// strings depend on that order: "0010000011000" has its ones in places 3, 9 and 10, so only
// CmdReceber, cmdBusca2 and txtProcura2 are shown. A control added or moved here shifts the
// strings in the table of cases.
QString flags(FrmVendaTerminal &t)
{
    QString s;
    for (forms::Control *c : std::initializer_list<forms::Control *>{
             t.cmdImprimir, t.cmdVoltar, t.CmdReceber, t.CmdEnviarCaixa, t.chkPapel, t.FraTel, t.cmdVendas,
             t.cmdCliente, t.cmdBusca2, t.txtProcura2, t.cmdMesa, t.cmdGarcom, t.frmMotoBoy})
        s += mostrado(c) ? '1' : '0';
    return s;
}

class Abertura : public Terminal {};
// With the products, payment types and receipts of the payment tests.
class AberturaComCaixa : public pagamento::Tela {};

} // namespace

TEST_F(Abertura, EveryOpenerCombinationLaysTheScreenOut)
{
    // ajustes is called without a test, and calling an empty std::function throws, so a row that
    // changes no setting needs this do-nothing function. modo is tested before its call and may be
    // left as {}.
    const auto nada = [] {};
    const Caso casos[] = {
        {"terminal", nada, {}, "Venda por Terminal e Receber Vendas Caixa", "0010000011000", false, "BALCAO"},
        {"terminal e caixa", nada, [](auto &t) { t.TipoVenda = "P"; }, "Venda por Terminal", "0000100011000", true,
         "BALCAO"},
        {"caixa com recebimento", nada, [](auto &t) { t.TipoVenda = "C"; }, "Venda por Terminal e Caixa",
         "0010000011000", true, "BALCAO"},
        {"serviço", nada, [](auto &t) { t.TipoVenda = "S"; }, "Entrada de Serviço", "0000000011000", true, "BALCAO"},
        {"receber", nada, [](auto &t) { t.TipoVenda = "D"; }, "Venda por Terminal e Receber Vendas Caixa",
         "0010000011000", false, "BALCAO"},
        {"comanda sem receber", nada,
         [](auto &t) {
             t.ComandaTipo = "T";
             t.PedidoAutoManu = "X";
         },
         "Venda por Terminal", "0000000011000", true, "BALCAO"},
        {"delivery", nada,
         [](auto &t) {
             t.Delivery21 = "S";
             t.TrabalhaMesa = "S";
         },
         "Venda por Terminal e Receber Vendas Caixa", "0010011001100", false, "BALCAO"},
        {"mesa vazia mostra o botão", nada, [](auto &t) { t.TrabalhaMesa = ""; },
         "Venda por Terminal e Receber Vendas Caixa", "0010000011100", false, "BALCAO"},
        {"restaurante", [] { parametro(1, "S"); }, {}, "Venda por Terminal e Receber Vendas Caixa",
         "0010000111000", false, "BALCAO"},
        {"envia ao caixa e garçom",
         [] {
             // The percentage goes with parameter 9 because the load tells the user with a box
             // when it is missing, and this case queues no answer for one. The twelfth flag,
             // cmdGarcom, and the fourth, CmdEnviarCaixa, turn to 1.
             executa("Update CliDono Set EnviaCaixa = 'S', PorcGarcom = 10");
             parametro(9, "S");
         },
         {}, "Venda por Terminal e Receber Vendas Caixa", "0011000011010", false, "BALCAO"},
        {"moto boy e mesa pelo parâmetro 10 com TrabalhaMesa N",
         [] {
             // With parameter 10 on, the eleventh flag, cmdMesa, still reads 0, while the row that
             // empties TrabalhaMesa gets 1 there. The only flag this row adds to the plain opening
             // is the last, frmMotoBoy.
             parametro(31, "S");
             parametro(10, "S");
         },
         {}, "Venda por Terminal e Receber Vendas Caixa", "0010000011001", false, "BALCAO"},
        {"vendedor escolhido a cada venda", [] { cliDono2("VendedorEscolha", "S"); }, {},
         "Venda por Terminal e Receber Vendas Caixa", "0010000011000", true, ""},
        {"usuário vendedor", [] { executa("Insert Into Vendedor (idVendedor, Vendedor) Values (7, 'ANA')"); }, {},
         "Venda por Terminal e Receber Vendas Caixa", "0010000011000", false, "ANA"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The settings must be written before the screen opens, as the load is what reads them.
        c.ajustes();
        // The two members are emptied first and modo runs after, so a case such as "comanda sem
        // receber" can still give ComandaTipo its own value.
        auto &t = abre([&](FrmVendaTerminal &t) {
            t.ComandaTipo.clear();
            t.DesabilitaCli.clear();
            if (c.modo)
                c.modo(t);
        });
        EXPECT_EQ(t.Caption(), c.titulo);
        EXPECT_EQ(flags(t), c.mostra);
        EXPECT_EQ(t.txtProcura1->Enabled(), c.vendedorHabilitado);
        EXPECT_EQ(t.txtProcura1->Text(), c.vendedor);
        EXPECT_EQ(t.nova(), "N");
        EXPECT_TRUE(t.TelaCarregada);
        EXPECT_FALSE(t.Carregando);
        EXPECT_EQ(t.TabelaMovimento, "ComandaMovimentoDia");
        novaTela();
        // Back to the delivered settings.
        executa("Update CliDono Set EnviaCaixa = Null, PorcGarcom = Null");
        // Switches off every parameter at once, so a case may turn on any number without a line of
        // its own here. The CliDono columns, the seller row and the cliDono2 value are undone by
        // name: a new case that touches another one must add its reset, or the rows after it open
        // with it.
        executa("Update Parametros Set Ativo = 'N'");
        executa("Delete From Vendedor Where idVendedor = 7");
        cliDono2("VendedorEscolha", QVariant());
    }
}

TEST_F(Abertura, SettingsShapeTheCombosAndCaptions)
{
    // The types already in the table are switched off so that just the three inserted below count.
    // Their ids run PIX, CARTAO, DINHEIRO, which is not the alphabetical order, so the checks can
    // tell a list sorted by description from one sorted by id.
    executa("Update TipoPagamento Set Ativo = 'N'");
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (501, 'PIX', 'S')");
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (502, 'CARTAO', 'S')");
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (503, 'DINHEIRO', 'S')");
    executa("Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (4, 'SALAO')");
    executa("Update CliDono Set GrupoVendasSeg = 'S', TerminalFIT = 'N'");
    parametro(14, "S");
    auto &t = abre();
    // Three active types: three lines, a blank entry 0 and the types in order.
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(mostrado(t.cboFormaPagto[i]), i < 3) << i;
        EXPECT_EQ(t.cboFormaPagto[i]->ListCount(), i < 3 ? 4 : 3) << i;
    }
    EXPECT_EQ(t.cboFormaPagto[0]->List(0), "");
    EXPECT_EQ(t.cboFormaPagto[0]->List(1), "CARTAO");
    // PIX has the lowest id, 501, yet comes last by description, at entry 3, and the entry carries
    // that id as its item data.
    EXPECT_EQ(t.cboFormaPagto[0]->ItemData(3), 501);
    EXPECT_EQ(t.cbocxTipoCliente->List(0), "Consumidor");
    EXPECT_EQ(t.cbocxTipoCliente->List(1), "Cliente");
    EXPECT_TRUE(mostrado(t.cboGrupoVendas));
    EXPECT_EQ(t.cboGrupoVendas->ListIndex(), 0);
    // The first sales group is selected during the load, and its key goes into the box as if it
    // had been picked by hand.
    EXPECT_EQ(t.txtGrupoVenda->Text(), "4");
    EXPECT_FALSE(mostrado(t.chkTravada));
    EXPECT_EQ(t.CaptionAbrir, "&Abrir Serviço");
    EXPECT_EQ(t.cmdGosto->Caption(), "&Abrir Serviço");
    EXPECT_TRUE(mostrado(t.cmdGosto));
    EXPECT_EQ(t.chkDescontoTotal->Caption(), "R$ Desconto");
    // Parametros 22 as delivered ('N') reads "N"; a Null row reads "S".
    EXPECT_EQ(t.DigitaValorVenda, "N");
    // The parameter is read while the screen loads, so the Null row shows its effect only on a
    // screen opened anew.
    novaTela();
    executa("Update Parametros Set Ativo = Null Where idCodigo = 22");
    EXPECT_EQ(abre().DigitaValorVenda, "S");
}

TEST_F(Abertura, ServiceChargeWithoutPercentageIsToldAndReadAsZero)
{
    parametro(9, "S");
    // The box comes up while the screen loads, so its answer has to be queued before abre is
    // called.
    boxes.answer(forms::vbOK, "Falta preencher a \"Porcentagem Garçom\": menu Administração > Parâmetros do Sistema, "
                             "botão \"Outros Parametros\", aba \"Geral\"");
    auto &t = abre();
    EXPECT_EQ(t.PorcGarcom, 0);
    EXPECT_EQ(t.cmdGarcom->Caption(), "0% &Serviço");
    // The way the message names is there: the button, the tab and its box.
    auto &parametros = forms::Default<FrmParametros>();
    EXPECT_EQ(parametros.cmdParametros2->Caption(), "Outros Parametros");
    auto &outros = forms::Default<FrmParametros2>();
    EXPECT_EQ(outros.aba->TabCaption(0), "Geral");
    EXPECT_EQ(outros.Label2->Caption(), QString::fromUtf8("Porcentagem Garçom"));
    // The caption of tab 0 proves only its name. This checks that the percentage box really lies
    // on that page, so the directions in the message lead to it.
    EXPECT_TRUE(outros.aba->QTabWidget::widget(0)->isAncestorOf(outros.txtPorcGarcom));
    outros.Unload();
    parametros.Unload();
}

TEST_F(Abertura, TheMembersKeepTheirOwnRules)
{
    auto &t = tela();
    // The first letter becomes Tipo and a second one becomes TipoChave: "EI" gives "E" and "I". A
    // single letter leaves TipoChave as it was, and an empty text reads back as "N".
    t.setTipo("EI");
    EXPECT_EQ(t.Tipo(), "E");
    EXPECT_EQ(t.TipoChave, "I");
    t.setTipo("N");
    EXPECT_EQ(t.TipoChave, "I");
    t.setTipo("");
    EXPECT_EQ(t.Tipo(), "N");
    t.setNova("");
    EXPECT_EQ(t.nova(), "N");
    t.setTamanhoProduto("GRANDE");
    EXPECT_EQ(t.TamanhoProduto(), "");
    // Set before the opening to show that the load overrides it: the member returns to "N" and
    // cmdCheque stays hidden. The same load empties the TipoChave left by setTipo above.
    t.HabilitaContaRec = "S";
    abre();
    EXPECT_EQ(t.HabilitaContaRec, "N");
    EXPECT_FALSE(mostrado(t.cmdCheque));
    EXPECT_EQ(t.TipoChave, "");
    t.txtProcura2->setText("JOAO");
    t.txtCodigo2->setText("5");
    // Setting a table writes its number to the label and empties the customer box filled just
    // before. Table 0 means none and shows as an empty label, not as "0".
    t.setidMesa(4);
    EXPECT_EQ(t.lblMesa->Caption(), "4");
    EXPECT_EQ(t.txtProcura2->Text(), "");
    t.setidMesa(0);
    EXPECT_EQ(t.lblMesa->Caption(), "");
    // The member and the quantity box move together. The number 2.5 appears in the box with a
    // decimal comma, "2,5".
    t.setMetrQT(2.5);
    EXPECT_EQ(t.MetrQT(), 2.5);
    EXPECT_EQ(t.txtQuantidade->Text(), "2,5");
}

TEST_F(Abertura, SmallHandlersOfThePaymentPanelAndSalesGroup)
{
    executa("Update TipoPagamento Set Ativo = 'N'");
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, NaoFechaVenda) Values (601, 'AAFIADO', 'S', 'S')");
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (602, 'BB', 'S')");
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (603, 'CC', 'S')");
    executa("Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (4, 'SALAO')");
    executa("Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (5, 'BAR')");
    auto &t = abre();
    t.txtcxMoedaRec[0]->setText("10,00");
    // Entry 0 is the blank one, and choosing it takes away the amount typed on that line.
    t.cboFormaPagto[0]->setListIndex(0);
    EXPECT_EQ(t.txtcxMoedaRec[0]->Text(), "");
    // Lines 1 and 3 chosen: only line 3's type decides.
    t.cboFormaPagto[0]->setListIndex(1);   // AAFIADO, keeps the order open
    // A discount typed before a payment type is chosen does not survive the choice: the check
    // further down finds the box starting with "0" again.
    t.txtcxValorDesconto->setText("3");
    t.cboFormaPagto[2]->setListIndex(2);
    EXPECT_EQ(t.VerificaNaoFechaVenda(), "N");
    t.cboFormaPagto[2]->setListIndex(1);
    EXPECT_EQ(t.VerificaNaoFechaVenda(), "S");
    EXPECT_EQ(t.txtcxValorDesconto->Text().left(1), "0");
    t.txtProcura2->setText("X");
    t.txtProcura7->setText("Y");
    // Entry 1, "Cliente", keeps what was typed, while entry 0, "Consumidor", empties both search
    // boxes. The order of the two choices matters, since the second leaves nothing to compare.
    t.cbocxTipoCliente->setListIndex(1);
    EXPECT_EQ(t.txtProcura7->Text(), "Y");
    t.cbocxTipoCliente->setListIndex(0);
    EXPECT_EQ(t.txtProcura2->Text(), "");
    EXPECT_EQ(t.txtProcura7->Text(), "");
    // A group chosen before the order exists is only kept in the box.
    const int bar = t.cboGrupoVendas->ItemData(0) == 5 ? 0 : 1;
    t.cboGrupoVendas->setListIndex(bar);
    EXPECT_EQ(t.txtGrupoVenda->Text(), "5");
    // The order then created takes it; another group chosen is written to it.
    ASSERT_TRUE(*t.CriaComanda());
    const QString grupo = "Select idGrupoVenda From Comanda Where idComanda = " + t.txtIdComanda->Text();
    ASSERT_EQ(valor(grupo), "5");
    // With two groups in the list at entries 0 and 1, 1 - bar is the other one, whichever way they
    // are sorted. The order exists now, so the choice reaches its row without a save.
    t.cboGrupoVendas->setListIndex(1 - bar);
    EXPECT_EQ(valor(grupo), "4");
    t.chkDescontoTotal->setValue(0);
    EXPECT_EQ(t.chkDescontoTotal->Caption(), "% Desconto");
    t.txtIdComanda->setText("");
}

// A sale paid in cash and the day left open: the next morning the register
// stays on that day and the sales screen ends the program.
TEST_F(AberturaComCaixa, AnEarlierCashDayStillOpenEndsTheProgram)
{
    executa("Update CliDono Set CaixaDiario = 'S'");
    // Kept before the next day is entered, for comparison with the date the register is still on
    // afterwards.
    const QDate hoje = gDataMovimento.date();
    pagaTudo(vendaDe(1));
    ASSERT_EQ(valor("Select Count(*) From Caixa Where Status = 'A'"), "1");
    novaTela();
    entraNoDia(amanhaNoServidor());
    ASSERT_EQ(valor("Select Cast(DataAtual As Varchar(10)) From Geral Where Caixa = 1"), hoje.toString(Qt::ISODate));
    // Has to be in place before the screen opens: the end of the program then arrives as the
    // exception EndCalled, and the calls are counted. The connection must already be closed by
    // that time.
    forms::ExpectEnd fim;
    boxes.answer(forms::vbOK, "Fechar o Caixa do Dia Anterior - Falar com o Administrador ");
    EXPECT_THROW(abre(), vb::EndCalled);
    EXPECT_EQ(fim.calls, 1);
    EXPECT_FALSE(gConexao.isOpen());
}

TEST_F(Abertura, ClosingResetsOnlyItsThreeMembers)
{
    auto &t = abre([](FrmVendaTerminal &t) {
        t.CriaComandaBalcao = "N";
        t.SomenteComandaVazia = "X";
        t.DesabilitaCli = "S";
    });
    EXPECT_FALSE(t.chkTravada->Enabled());
    EXPECT_FALSE(mostrado(t.txtProcura2));
    // Set after the load, so the "N" read after Unload can come only from the closing.
    t.AcionaMesa = "S";
    t.Unload();
    EXPECT_EQ(t.CriaComandaBalcao, "");
    EXPECT_EQ(t.Tipo(), "ES");
    EXPECT_EQ(t.AcionaMesa, "N");
    EXPECT_FALSE(t.TelaCarregada);
    // Members outside the reset keep their values when the screen closes. An opener that relies on
    // one of them must set it each time, or it gets what the previous opener left.
    EXPECT_EQ(t.SomenteComandaVazia, "X");
    EXPECT_EQ(t.DesabilitaCli, "S");
    EXPECT_EQ(t.TipoVenda, "T");
}

TEST_F(Abertura, ABackOfficeComputerSellsNothing)
{
    gCaixa = 0;
    auto &t = abre();
    boxes.answer(forms::vbOK, "Sistema Retaguarda não faz venda");
    // The number is a witness: if the button had started a new sale, 77 would be gone from the
    // box. The answer is queued after the opening because the refusal comes with the click and not
    // with the load.
    t.txtIdComanda->setText("77");
    forms::click(t.cmdNovo);
    EXPECT_EQ(t.txtIdComanda->Text(), "77");
    t.txtIdComanda->setText("");
}
