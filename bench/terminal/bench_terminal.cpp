// The sales screen's item entry on the delivered database with 20,000
// sellable items:
//   - a line: a barcode typed, searched as Enter does, the quantity box left
//     (parameter 22 off), to the line saved, shown in the grid and totalled;
//   - the same line driven by real keys through the window: the barcode typed
//     into the product box, Enter (search), Enter (quantity), to the line saved;
//   - an order of 50 lines reopened: the order loaded and its grid filled;
//   - the close of a ten-line order paid in cash: payment lines saved, order
//     closed, receipt file written and printed (recording printer, instant clock).
// Prints median and spread in ms.
#include "bench/Ambiente.h"
#include "bench/SemCaixas.h"
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/devices/Devices.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kItens = 20000;
// Used by both the direct and the key-driven measure. Being a multiple of kLinhasPedido, it makes
// each of them end on a complete order.
constexpr int kLinhas = 200;
// Sets where a new order starts and also which order the reopening looks for.
constexpr int kLinhasPedido = 50;
constexpr int kAberturas = 31;
constexpr int kFechamentos = 31;

void executa(const QString &sql)
{
    gConexao.Execute(sql);
}

QString barra(int item)
{
    // The same formula is written in the SQL of geraDados, and the two must agree or the search
    // finds nothing. Item 1 gives 7890048271 and item 20000 gives 7890417105. The multiplication
    // is done in int, which holds up to item 44488; more items than that need a 64-bit type.
    return QString("789%1").arg((item * 48271) % 1000003, 7, 10, QChar('0'));
}

void geraDados()
{
    // Twenty groups, because the items are dealt out by Mod(i, 20) + 1: item 19 goes to group 20
    // and item 20 to group 1.
    for (int g = 1; g <= 20; ++g)
        executa(QString("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (%1, 'GRUPO %1')").arg(g));
    executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (1, 'UN', 'N', 'N')");
    executa("Execute Block As Declare i Integer = 1; Begin While (i <= " + QString::number(kItens) +
            ") Do Begin "
            "Insert Into Produto (idProduto, Descricao) Values (:i, 'PRODUTO ' || :i); "
            "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, idUnidade, VendaAtual, "
            "CUSTOBRUTO, EstoqueAtual, TipoEstoque, Ativo, Balanca, Meio) Values (:i, :i, '789' || "
            "LPad(Mod(:i * 48271, 1000003), 7, '0'), Mod(:i, 20) + 1, 1, Mod(:i, 5000) / 100.0 + 1, Mod(:i, 3000) / "
            "100.0 + 1, 1000, '1', 'S', 'N', 'N'); "
            "i = i + 1; End End");
    executa("Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')");
}

// The lookups the screen uses, as the catalogue builds them.
FrmConsulta1 *consulta(const QString &nome, const QString &tabela, const QString &filtro,
                       const std::vector<std::pair<const char *, bool>> &colunas)
{
    auto *c = new FrmConsulta1();
    c->setNome(nome);
    c->setSqlTabela(tabela);
    c->setSqlWhere(filtro);
    // The number of columns is set before the columns themselves are filled in by index.
    c->setCols(int(colunas.size()));
    for (int i = 0; i < int(colunas.size()); ++i) {
        c->setNomCampo(i, colunas[size_t(i)].first);
        // The field name doubles as the heading.
        c->setCabCampo(i, colunas[size_t(i)].first);
        c->setTamCampo(i, 1000);
        c->setKeyCampo(i, colunas[size_t(i)].second);
    }
    return c;
}

// Has to run before abreTela, since the screen reaches these lookups through the globals.
void criaConsultas()
{
    gConsVendedorLista = consulta("Cadastro de Vendedor", "Vendedor", "", {{"idVendedor", true}, {"Vendedor", false}});
    gConsMotoBoy =
        consulta("Cadastro de Moto-Boy", "Vendedor", "MotoBoy = 'S'", {{"idVendedor", true}, {"Vendedor", false}});
    gConsClienteRestricao =
        consulta("Clientes", "Cliente", "", {{"idCliente", true}, {"Cliente", false}, {"Restricao", false}});
    const std::vector<std::pair<const char *, bool>> fone{
        {"Fone", false},       {"Cliente", false},     {"Endereco", false}, {"Bairro", false},    {"Cidade", false},
        {"Referencia", false}, {"TaxaEntrega", false}, {"idCliente", true}, {"Restricao", false}, {"Ativo", false}};
    gConsClienteTelefone = consulta("Cliente por Telefone", "Cliente", "", fone);
    // The mobile lookup is a copy of the telephone one with its first column replaced, so the
    // searched number must remain first in the list.
    auto celular = fone;
    celular[0].first = "Celular";
    gConsClienteCelular = consulta("Cliente por Celular", "Cliente", "", celular);
}

FrmVendaTerminal &abreTela()
{
    auto &tela = forms::Default<FrmVendaTerminal>();
    // The sale mode is chosen before Show, so the window opens with it.
    tela.TipoVenda = "T";
    tela.Delivery21 = "N";
    tela.PedidoAutoManu = "A";
    tela.TrabalhaMesa = "N";
    tela.AcionaMesa = "N";
    tela.setTipo("N");
    tela.Show();
    QCoreApplication::processEvents();
    // main fills this code in again after each new order and each close, before the next line is
    // sold.
    tela.txtCodigo1->setText("1");
    return tela;
}

// One line as the operator enters it.
void vende(FrmVendaTerminal &tela, int item)
{
    // The order matters: the search needs the barcode, and the quantity is typed after the search
    // so that it applies to the item found. Leaving the quantity box is what saves the line.
    tela.txtProcura4->setText(barra(item));
    tela.cmdBusca4_Click();
    tela.txtQuantidade->setText("2");
    tela.txtQuantidade_LostFocus();
}

} // namespace

int main(int argc, char **argv)
{
    const QString modelo = preparaAmbienteBench();
    QApplication app(argc, argv);
    // This program opens its database with abreBancoBench and sets the regional formats, title,
    // user and movement date here itself.
    platform::vb::Regional::useBrazilian();
    platform::vb::App::setTitle("BORVANTE");
    // Registered by address, so it must stay alive as long as windows can raise boxes; the default
    // windows are destroyed at the end of main, before it goes.
    SemCaixas semCaixas;
    forms::setResponder(&semCaixas);

    QTemporaryDir pasta;
    gUsuario = "-1";
    gDataMovimento = QDateTime(QDate::currentDate(), QTime(0, 0));
    if (!abreBancoBench(modelo, pasta))
        return 1;
    geraDados();
    // Opens terminal 1 for the current day before any window is created.
    executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, Current_Date, Current_Timestamp)");
    executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')");
    // Turned off before the screen opens, so every line below is entered under the same setting.
    executa("Update Parametros Set Ativo = 'N' Where idCodigo = 22");

    criaConsultas();
    FrmVendaTerminal &tela = abreTela();
    // Warm-up: the first line creates the order.
    vende(tela, 1);
    MotorPuroBench motor(gConexao.ConnectionString());
    ComparaMotorBench linhaPura(gConexao, motor);
    std::vector<double> linha;
    for (int i = 0; i < kLinhas; ++i) {
        // Items are taken 97 apart, so none repeats within the 200 lines: 1, 98, 195 and so on up
        // to 19304.
        const int item = 1 + (i * 97) % kItens;
        linha.push_back(linhaPura.mede([&] { vende(tela, item); }));
        // A new order every 50 lines, as a shop's orders go.
        if ((i + 1) % kLinhasPedido == 0) {
            // Starting the new order is outside the measure.
            tela.cmdNovo_Click();
            tela.txtCodigo1->setText("1");
        }
    }
    const QString total =
        platform::data::Recordset(gConexao, "Select Count(*) From ComandaMovimentoDia").value(0).text();
    std::printf("sales screen items, %d items in the database, %s lines written\n", kItens, qPrintable(total));
    imprimeBench("barcode to line saved, shown and totalled", linha, linhaPura.comparacao());

    // The same by keys: what the operator's scanner and Enter key send.
    tela.cmdNovo_Click();
    tela.txtCodigo1->setText("1");
    forms::activate(&tela);
    // The keys below go to whichever control has the focus, so the product box must have it before
    // the first barcode is typed.
    tela.txtProcura4->SetFocus();
    forms::processPosted();
    // Rows already written by the direct measure; the check after the loop needs just the ones the
    // keys add.
    const long antes =
        platform::data::Recordset(gConexao, "Select Count(*) From ComandaMovimentoDia").value(0).toLong();
    std::vector<double> teclas;
    for (int i = 0; i < kLinhas; ++i) {
        const int item = 1 + (i * 89) % kItens;
        QElapsedTimer relogio;
        relogio.start();
        // Unlike vende, no quantity is typed: the second Enter accepts what the box holds.
        forms::type(barra(item));
        forms::press(Qt::Key_Return);
        // Finishes the work posted by the first Enter before the second is sent, so that each key
        // meets the screen in the state it would have for an operator.
        forms::processPosted();
        forms::press(Qt::Key_Return);
        forms::processPosted();
        teclas.push_back(relogio.nsecsElapsed() / 1e6);
        if ((i + 1) % kLinhasPedido == 0) {
            tela.cmdNovo_Click();
            tela.txtCodigo1->setText("1");
            // A new order does not count on where the focus was left; the product box is given it
            // again.
            tela.txtProcura4->SetFocus();
            forms::processPosted();
        }
    }
    const long escritas =
        platform::data::Recordset(gConexao, "Select Count(*) From ComandaMovimentoDia").value(0).toLong() - antes;
    // A key that lands in the wrong box raises no error and merely writes no line, so the rows are
    // counted. The control holding the focus is named because that is the first thing to look at.
    if (escritas != kLinhas) {
        std::fprintf(stderr, "keys wrote %ld lines of %d (focus in %s)\n", escritas, kLinhas,
                     qPrintable(forms::Screen::ActiveControl() ? forms::Screen::ActiveControl()->Name() : "nothing"));
        return 1;
    }
    imprimeBench("barcode, Enter, Enter by keys to line saved", teclas);

    // An order of exactly 50 lines.
    platform::data::Recordset pedido(gConexao, "Select First 1 idComanda From ComandaMovimentoDia Group By idComanda "
                                               "Having Count(*) = " +
                                                   QString::number(kLinhasPedido));
    // The warm-up line made the first order 51 lines long, so it does not match; the ones started
    // by cmdNovo_Click have exactly 50.
    if (pedido.EOF_()) {
        std::fprintf(stderr, "no order of %d lines\n", kLinhasPedido);
        return 1;
    }
    const QString idComanda = pedido.value(0).text();
    std::vector<double> abre;
    for (int i = 0; i < kAberturas; ++i) {
        // The same order is loaded each time into the window already on screen, so the measure is
        // CarregaDados alone, without building or showing the form.
        tela.setTipo("EI");
        tela.setKeys(0);
        tela.setKey(0, idComanda);
        QElapsedTimer relogio;
        relogio.start();
        tela.CarregaDados();
        abre.push_back(relogio.nsecsElapsed() / 1e6);
    }
    imprimeBench("order of 50 lines reopened (load and grid)", abre);

    // Closes of ten-line orders paid in cash, the receipt printed once.
    platform::devices::useSimulatedDevices();
    platform::os::useSimulatedServices().current = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 30));
    // Folder for the receipt files, inside the temporary one so that it disappears with it.
    QDir(pasta.path()).mkdir("reci");
    // Works whether or not the delivered database already has a payment type with this number.
    executa("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, NaoFechaVenda) Values (900, "
            "'DINHEIRO', 'S', 'N') Matching (TipoPagamento)");
    executa("Update CliDono Set ImprimeRecibo = 'S'");
    // The next screen is built anew, after the payment type and receipt setting have changed. The
    // reference tela is dead from here on; caixa takes its place.
    forms::destroyDefaultInstances();
    FrmVendaTerminal &caixa = abreTela();
    std::vector<double> fecha;
    ComparaMotorBench fechaPura(gConexao, motor);
    for (int i = 0; i < kFechamentos; ++i) {
        // The ten lines are sold before the clock starts. Numbering them i * 10 + k lets each
        // order carry on where the last one stopped: order 0 starts with items 1, 132 and 263,
        // order 1 with item 1311.
        for (int k = 0; k < 10; ++k)
            vende(caixa, 1 + ((i * 10 + k) * 131) % kItens);
        caixa.CmdReceber_Click();
        // Pays the exact total in the first payment box, so there is no change or remainder. The
        // total is read after CmdReceber_Click, which opens the payment.
        caixa.txtcxMoedaRec[0]->setText(caixa.lblcxTotalRec->Caption());
        fecha.push_back(fechaPura.mede([&] { caixa.cmdImprimir_Click(); }));
        caixa.txtCodigo1->setText("1");
    }
    // Printed so that the reader can compare it with the number of closes; the program does not
    // check it.
    const QString pagos =
        platform::data::Recordset(gConexao, "Select Count(*) From Comanda Where Status = 'F'").value(0).text();
    std::printf("%s orders closed\n", qPrintable(pagos));
    imprimeBench("close of a ten-line order, receipt printed", fecha, fechaPura.comparacao());
    // The windows are destroyed while the connection and the box responder still exist.
    forms::destroyDefaultInstances();
    gConexao.Close();
    return 0;
}
