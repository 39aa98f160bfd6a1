// A random walk of two registers: from a seed, a sequence of the cashier's
// commands, each on either of two sales screens of one process (register 1
// works with tables and deliveries, register 2 with comanda cards as well),
// on the same few orders. The cashier types: a box gets the focus and its
// text key by key, and is left by Tab, Enter, F8, F12 or a click on another
// control, so that what the screen does when a box is left happens as for a
// person. A sale is its code, Enter, the quantity over the box's 1, Enter (a
// pizza in halves its flavours too); the orders list opens an order by a
// double click, the tables map by a click on the table, the last line goes
// by the Excluir button, the sales group by the arrow keys. Amounts are typed
// to the cent, and now and then below zero, "-", empty, zero or a cent past
// their most: such a value is refused with a word and nothing written. Part
// payments are handed over with change, a whole payment may keep the order
// open ("Manter Comanda Aberta"), and the server may be killed in the middle
// of a close. After every step every order, both panels, the orders list, the
// settlements and their cash rows and the stock are checked against the
// walk's own ledger in cents: the lines priced at the prices the fixture
// registered, the service at the percentage the fixture typed, and each
// order's fee, discount, what was paid and the service charged as the cashier
// typed them and the program took or refused them (what the register told,
// after a lost server); never read back from the order, never the program's
// own formula. A failure
// prints the seed, each failed check with its mark (the first time a mark
// fails on an order; the walk goes on to its last step), and the steps in
// words, so that a person can replay them; the same seed replays them here.
//
// The marks: PAINEL (what a panel asks against what the ledger says the
// order owes, or F9 opening no panel untold), TOTAL (a stored Total that is
// not the lines kept, the fee and the service charged), LINHA (a line stored
// at another price), ABAIXO-DE-ZERO (an order owing below zero), FECHADA-DEVE
// (a closed order owing), SERVICO (service charged above the percentage of
// the lines kept and the fee), SERVICO-CAIXA (a settlement's service against
// its cash rows'), RECEBIDO (a settlement that is not the amount the cashier
// typed), DEVOLVIDO (money given back that leaves the order owing anything
// but 0,00), LISTA (the orders list's pending against the ledger), NOVA (an
// order the step created with a customer, fee, discount, payment, service
// or group of another), GRUPO (an order's sales group that is not the one
// the cashier picked last), TELA-CARGA (the acting register's screen against
// the same order opened from the orders list on a screen just opened in the
// register's mode, control by control, the register's own boxes and
// whether the phone frame or the customer search is shown excepted),
// PAGO (what was paid against the settlements less what was given back),
// GAVETA (a drawer against its rows), ESTOQUE (an item's stock against its
// start less the lines kept), RECUSA (a refusal that does not name the order,
// or writes), ROTINA (a box naming a routine, a procedure or the engine), F2
// (F2 on an order that is no quote asking the quote's question), EXCECAO (an
// error nobody handled), ERRO (an error that escaped a handler of a form,
// told by the program), FIM (the program would end by itself), TELA (a screen without an order that takes no
// sale), FECHAMENTO (an order kept open through a closing with lines in both
// line tables), LIVRO-TAXA, LIVRO-DESCONTO, LIVRO-PAGO and LIVRO-SERVICO (an
// order's fee, discount, paid and service charged as stored against the
// ledger), VALOR-TAXA, VALOR-DESCONTO, VALOR-COBRADO and VALOR-PAGAMENTO (a
// value outside its box's taken without a word, or written), QUANTIDADE (a
// sale's line that is not the quantity typed), QUEDA (a command cut by the
// server's loss not told once, or told stored or not other than it is, or
// an error box after the loss), REPETICAO (a key held in
// the size dialog whose repeats act on the sales screen behind it),
// TAMANHO-SETA (an arrow in the size dialog that chooses), FOCO-RECUSA (a
// key typed after a refused discount into its box, gone back to by a click
// or by Shift+Tab, that lands elsewhere).
//
// With days (the walks of scripts/walk.sh and the fixed seeds marked so), the
// registers close their days and open the next, and pay in every way; the
// marks of the days: FORMA (a payment's lines by payment type against what
// the cashier typed), TROCO (the change stored against the change given),
// DIA-LIVRO (a payment stored that the cashier did not charge), DIA (the
// working day opened not the one typed), FECHA-ENTRADA, FECHA-SAIDA,
// FECHA-SERVICO and FECHA-GAVETA (the closing's entries, exits, service and
// drawer, on its screen, as stored and in its report, against the walk's
// ledger of the period), FECHA-FORMAS (the closing's entries by payment type),
// FECHA-RELATORIO (a closing without its report), FLUXO-DIA (the day's cash
// report of the register's working day against the ledger), SOMA-SERVICO
// (the closings so far against the service the orders keep).
//
// With payment lines (the walks of scripts/walk.sh and the fixed seeds marked
// so): SEM-TIPO (an amount in a payment line with no payment type not
// refused in words naming the line, or written), ACEITO (a payment the
// walk's ledger takes, refused or left on the panel).
//
// With prices (the walks of scripts/walk.sh): VALOR-PRECO (a price typed at
// the line below zero, "-", letters or past the most taken without a word
// naming the box, written, or the box not back to the price it showed),
// ESTOQUE-SABOR (a flavour's item's stock against its start less 1/n of each
// pizza in halves kept), MANTIDA (an order paid whole with "Manter Comanda
// Aberta" ticked stored closed), UMA-ABERTA (two open
// orders on one table or one card), ENVIA ("Enviar Caixa" on a closed
// order that leaves it stored other than closed).
//
// The fixed seeds and the seeds that ever failed run in the test command;
// With the shop's routes (the walks of scripts/walk.sh and the fixed seeds
// marked so): QUANTIDADE and ESTOQUE for the weighed good too (its line not
// the quantity typed to the thousandth, its stock not its start less the
// lines kept), PRECO-OFERTA (a sale offering another price than the one
// typed at the item's last sale), SUPERVISOR (something written after the
// supervisor refused), RESUMO-DIA (the day's sales summary of a register's
// closed day against the ledger), TRANSFERE-CARTAO (a card transfer that
// leaves two open orders on a card, loses a line, or writes when not done).
//
// QEL_PASSEIO_SEMENTES="first:count" walks that many more (scripts/walk.sh),
// QEL_PASSEIO_PASSOS the steps of each seed. No check can be turned off.
#include "common/Frm_Preview_Crystal.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/cash/FrmDataAbertura.h"
#include "main/access/FrmUsuario.h"
#include "main/access/SenhaSegura.h"
#include "main/cash/FrmRelCaixaFechamento.h"
#include "main/cash/FrmRelFechamentoDia.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/comanda/FrmTransfereComanda.h"
#include "main/comanda/FrmVendaConsulta.h"
#include "main/comanda/frmMesa.h"
#include "main/terminal/Frm4Preco.h"
#include "main/terminal/tests/Balcao.h"
#include "main/terminal/tests/Mostra.h"
#include "main/terminal/tests/PasseioDeCaixas.h"
#include "main/terminal/tests/Retrato.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/report/Report.h"
#include "platform/vb/Decimal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>

namespace {

using platform::vb::Decimal;

// A walk: its seed and how many steps it takes.
// A walk with days closes and opens the registers' days and pays in every
// way; the seeds found before the days walk as they did then.
// A walk with payment lines (pagamentos) also types a line with no payment
// type and pays parts in two lines; the seeds found before walk as they did.
// A walk with prices (precos) types each line's price in the price box and
// each flavour's in its frame, and so do the seeds found from then on.
struct Caso {
    unsigned semente;
    int passos;
    bool dias = false;
    bool pagamentos = false;
    bool precos = false;
    // The server killed now and then in the middle of any command (a walk of
    // scripts/walk.sh, or a fixed seed marked so).
    bool quedas = false;
    // The shop's own routes (rotas) take turns within the steps: weighed
    // goods typed with decimals, the price typed at the sale written into the
    // product (setting 23), a supervisor who refuses, the day's sales summary
    // after each closing, the back office's card transfer.
    bool rotas = false;
    // The routes a walk seldom reached come within its first steps (a
    // stream of their own): a fee or a discount typed over the one stored, the
    // back office's transfer onto a card whose order was sent to the cashier
    // (not "P"), and a sale's price the box takes that the line's writer
    // refuses (its subtotal past the most).
    bool raras = false;
};
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << "semente " << c.semente << ", " << c.passos << " passos" << (c.dias ? ", com os dias" : "")
        << (c.pagamentos ? ", com as linhas de pagamento" : "") << (c.precos ? ", com os preços digitados" : "")
        << (c.quedas ? ", com quedas" : "") << (c.rotas ? ", com as rotas da loja" : "")
        << (c.raras ? ", com as rotas raras" : "");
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
    // Found once the cashier typed and the walk kept its own ledger:
    {5015, 2},  // the amount asked typed, then a discount typed and F8 with the focus in it: closed owing -4,00
    {5004, 5},  // a product in sizes sold after the orders list opened an order: no size asked, none stored
    {5116, 8},  // an order ended by its last line's reversal: the next sale is created with its sales group
    {5110, 31}, // a group picked on one register, a line sold on the other's stale screen: the old group written back
    {5075, 44}, // the customer picked by telephone: the panel asks his fee, the order stores none
    {5082, 13}, // F9 on an order the other register closed below zero: the panel asks -3,00, F8 "Ligue para o Suporte"
    {5001, 1},  // a new sale's screen differs from the same order opened from the list (debt, stock column, captions)
    {5098, 47}, // the service ticked, then 6,00 off an order of 10,00 with 5,00 paid: it owes -1,00
    {6090, 8},  // the customer picked by telephone on a paid, closed order: his 5,00 fee stored, it owes 5,00
    {5002, 26}, // the amount handed over typed, then a discount, F8: the amount typed replaced by the debt
    {5000, 26}, // "+" joins an order with a line sold in a size: the copy loses its size, the join asks one
    {5076, 29}, // a delivery order moved to a table: F9 clears the customer's fee and asks it as before
    {5009, 44}, // a card's new sale kept another order's lines in its grid: a line changed there changed that
                // order's line and left its Total 10,00 short
    {6011, 15}, // the same grid after a refused "+": a line deleted there left the other order's Total 24,00 over
    {8003, 42, true},  // a line's quantity changed on a closed order: nothing said, the line kept in the boxes
    {8017, 33, true},  // a line sold on a customer's order: his last items beside the telephone not read again
    {8554, 11, true},  // a line lowered below the discount: the discount came down after the screen showed the order
    {8456, 10, true},  // a delivery order moved to a table: the customer taken off, the screen still shows him
    {8000, 38, true},  // a reload after a change elsewhere empties the telephone frame of the order's customer; a
                       // telephone searched on a cancelled order stays in its box
    {8149, 37, true},  // the telephone erased on a paid order: the fee refused reloads the screen, the next
                       // telephone typed lands in the product box
    {8001, 17, true},  // a card's order read again after F9: the load moved the focus, a card was asked and a new
                       // sale began halfway ("não tem Comanda gravada" at step 7), the rest of the order's lines
                       // shown in its grid
    {8252, 24, true},  // two lines of one sequence after a transfer: the grid showed them in another order than a load
    {8037, 11, true},  // F9 on a cancelled order after the closing moved its lines: the grid kept their old keys
    {8728, 20, true},  // two lines of one sequence moved by a closing: their new keys in another order than the old
    {31079, 57, true}, // two joined lines of one sequence, keys 9 and 1x, moved by a closing: the screen paired
                       // old and new keys in text order and showed them swapped after a refused delete
    {20373, 18, true}, // a table's order with a customer opened from the tables map: the screen shows no customer
    {52145, 33, true}, // the same on an order moved to a table by its own register: the move emptied the customer
                       // frame the order still keeps
    {70356, 52, true}, // a percentage discount refused on an order owing only its service: the walk paid on
                       // and took the payment for a write of the refusal
    // Found once the sale, the pizza and the amounts were typed and the ledger kept what was typed:
    {600, 6, true},        // a pizza in halves sold on an order of 24,00: the screen still shows 24,00 owed, the order
                           // 54,00, and the flavour frame's fields stay filled
    {630, 30, true},       // a customer whose registry fee is -5,00 picked by telephone on a paid, closed order:
                           // nothing is said
    {286158792, 11, true}, // a customer whose registry fee is -5,00 searched by telephone ("...") on an order
                           // the other register cancelled: nothing is said, nothing is taken
    {286158733, 15, true}, // the same by Enter in the telephone box, the order's own fee 15,00
    // Found once the walk told the line a sale kept in the boxes from the next sale's own:
    {286158805, 12, true}, // a card register sends its order and keeps no card: the next sale typed asks for
                           // one and stays in the boxes; the sale after writes it first (1 of 1101), then
                           // its own (2), and the walk took the first for its own
    {286158739, 12, true}, // the same with 3 of 1401 kept and 1 of 1401 typed
    {104030095, 35, true}, // a customer with no fee in the registry picked by telephone: the search brings
                           // 0,00 as the fee, and the walk kept the order's 5,00
    {104030136, 25, true}, // a telephone typed on an order the other register cancelled, on a screen F9 had told
                           // so: each key cleared the customer boxes and wrote the order's customer Null
    // A pizza's Enter on a card register asked the card and left the pizza in the boxes; the focus moved off
    // the quantity opened its flavours, and a sale was typed with that frame open:
    {286158782, 14, true},
    // "Manter Comanda Aberta" clicked after the discount was typed left its box, which refused the discount
    // there; F8 then paid the 0,00 owed, kept open, and the walk took that for a write of the refusal:
    {541251382, 22, true},
};

// The items sold: bar code and item key (no item here is another's ingredient).
const char *const kBarras[] = {"790", "1101", "1401", "1501", "1601"};
const int kItens[] = {2, 11, 14, 15, 16};
// Their prices in cents, as the fixture registers them: the walk's own ledger
// prices the lines with these, never with what the program stored.
const qint64 kPrecos[] = {1000, 3000, 500, 300, 0};
// The product sold in sizes (the last above): its sizes and their prices.
constexpr int kItemTamanhos = 16;
const char *const kTamanhos[] = {"PEQ", "MED"};
const qint64 kPrecosTamanho[] = {600, 800};
// The register's service percentage, as the fixture types it.
constexpr qint64 kPorcServico = 10;
// The customer found by his telephone, and his delivery fee in cents.
// The customers found by their telephones, with their delivery fees in cents
// as registered: the second's is below zero, which no order takes.
struct ClienteDoFone {
    int id;
    const char *nome, *fone;
    qint64 taxa;
};
const ClienteDoFone kClientes[] = {{8, "JOAO", "3333", 500}, {9, "MARIA", "4444", -500}};
// The pizza in halves and its two flavours (MUSSARELA 40,00 and PORTUGUESA
// 20,00, no item the walk sells alone): the average, 30,00 a pizza.
const char *const kPizza = "999";
constexpr int kItemPizza = 999;
const char *const kSabores[] = {"1201", "1301"};
const qint64 kPrecosSabor[] = {4000, 2000};
constexpr qint64 kPrecoPizza = 3000;
// The sales groups the registers pick from.
const int kGrupos[] = {1, 2, 3};
// The weighed good of the shop's routes, sold by the kilo to the thousandth
// (its unit takes three decimals): item, bar code, and its price in cents as
// the fixture registers it, until a price typed at a sale writes another.
constexpr int kItemPesado = 17;
const char *const kBarraPesado = "1701";
constexpr qint64 kPrecoPesado = 1290;

// The walks with days of the test command, and one seed of each fault the
// days found, walked to the closing that told it.
const std::vector<Caso> kComDias{
    {2044, 60, true},
    {2001, 60, true},
    {3071, 28, true}, // a paid order, a line reversed with its service, then cancelled: the closings count -5,00 of
                      // service that no order keeps
    {3005, 32, true}, // paid with its service on register 2, cancelled on register 1 the same day: register 1's
                      // closing counts none of the service it gave back
    // An order paid whole and kept open ("Manter Comanda Aberta") held
    // through its register's closing, which must leave it open on its card.
    {6013, 23, true, true, true, true, true},
};

// The walks with payment lines of the test command: a part paid in two
// lines with change, then a line of no type refused.
const std::vector<Caso> kComLinhas{
    {5002, 52, true, true},
};

// The walks of the test command whose server is killed in the middle of
// any command now and then.
const std::vector<Caso> kComQuedas{
    {9100, 40, true, false, false, true},
    {9103, 40, true, false, false, true},
    // F12 after a payment line refused: the panel's closing cut by the loss
    // was left half done, its figures on a screen with no panel.
    {700018, 2, true, true, true, true},
    // "-0,01" typed as a flavour's price: the box dropped the sign and took 0,01.
    {700089, 1, true, true, true, true},
};

// The walks of the test command with the shop's routes: a weighed good
// typed to the thousandth and a supervisor who refuses, within its first
// thirty steps.
const std::vector<Caso> kComRotas{
    {920027, 30, true, true, true, true, true},
    {920011, 2, true, true, true, true, true}, // a weighed sale's grid showed its quantity unlike a load
    {920021, 6, true, true, true, true, true}, // a refused delete kept its line; a wrong password named the engine
};

std::vector<Caso> casosFixos()
{
    std::vector<Caso> c = kFixos;
    c.insert(c.end(), kComRotas.begin(), kComRotas.end());
    c.insert(c.end(), kComDias.begin(), kComDias.end());
    c.insert(c.end(), kComLinhas.begin(), kComLinhas.end());
    c.insert(c.end(), kComQuedas.begin(), kComQuedas.end());
    c.insert(c.end(), kQueFalharam.begin(), kQueFalharam.end());
    return c;
}

// QEL_PASSEIO_SEMENTES="first:count", each of QEL_PASSEIO_PASSOS steps.
std::vector<Caso> maisCasos()
{
    std::vector<Caso> c;
    for (const auto &[semente, passos] : passeio::sementesPedidas(kPassosPadrao))
        c.push_back({semente, passos, true, true, true, true, true, true});
    return c;
}

class Passeio : public passeio::PasseioDeCaixas, public ::testing::WithParamInterface<Caso> {
protected:
    // From the first step that kills it on, the walk's database is served by
    // a server of its own (the steps before read and write it in the process).
    bool servidor()
    {
        if (m_servidor)
            return true;
        m_servidor = std::make_unique<database::testing::PrivateServer>(dir.filePath("run"));
        QString saida;
        if (!m_servidor->start(saida)) {
            ADD_FAILURE() << saida.toStdString();
            m_servidor.reset();
            return false;
        }
        gConexao.Close();
        gConexao.Open(database::connectionTextFor(m_servidor->location(path)));
        anota("    (a base passa a um servidor próprio)");
        return true;
    }
    void TearDown() override
    {
        gConexao.setStatementFaultHook({});
        gConexao.setFaultHook({});
        PasseioDeCaixas::TearDown();
        m_servidor.reset();
    }

    void preparaOPasseio() override
    {
        // The restaurant mode: the telephone frame where a delivery register
        // finds its customer; the sales groups shown.
        parametro(1, "S");
        // The orders list opens an order in the delivery mode.
        cliDono2("ComandaDelivery", "S");
        executa(QString("Update CliDono Set PorcGarcom = %1, QuantCaixa = 2, LoginUsuario = 'N', BaixaLoginUsuario = "
                        "'S', GrupoVendasSeg = 'S'")
                    .arg(kPorcServico));
        // Registered before the database checked the customers' fees: the
        // engine's check of the table set aside while they are stored.
        executa("Alter Trigger DOMINIO_CLIENTE Inactive");
        for (const ClienteDoFone &c : kClientes)
            executa(QString("Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (%1, '%2', "
                            "'%3', %4, 'S')")
                        .arg(c.id)
                        .arg(c.nome, c.fone, reais(c.taxa).replace(',', '.')));
        executa("Alter Trigger DOMINIO_CLIENTE Active");
        produto(kItemTamanhos, "SUCO", "1601", 4, 2, "N");
        executa(QString("Update ProdutoEstoque Set TAMANHO_1 = '%1', PRECO_1 = 6, TAMANHO_2 = '%2', PRECO_2 = 8 Where "
                        "idItemProduto = %3")
                    .arg(kTamanhos[0], kTamanhos[1])
                    .arg(kItemTamanhos));
        // A pizza in halves costs the average of its flavours.
        parametro(3, "S");
        if (GetParam().rotas)
            preparaAsRotas();
        // A shop selling in sizes registers every product's first price.
        executa("Update ProdutoEstoque Set PRECO_1 = VendaAtual Where PRECO_1 Is Null");
        // The walks of the shop's routes of an odd seed sell without sizes
        // (no "4 Preços"): the sized product at its sale price.
        m_quatroPrecos = !GetParam().rotas || GetParam().semente % 2 == 0;
        if (m_quatroPrecos)
            executa("Update CliDono Set PRODUTO4PRECO = 'S'");
        for (int g : kGrupos)
            executa(QString("Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (%1, 'GRUPO %1')").arg(g));
    }

    // ---- the boxes ----

    // With days, the closing keeps the open orders open, and a round sum given is confirmed.
    bool confirma(const QString &texto) override
    {
        static const char *const simNosDias[] = {"Manter as comandas em aberto", "Confirma o Valor?"};
        for (const char *s : simNosDias)
            if (m_comDias && texto.contains(QString::fromUtf8(s)))
                return true;
        return false;
    }
    bool atende(QDialog *form) override
    {
        if (auto *tamanho = dynamic_cast<Frm4Preco *>(form)) {
            // The size: the sized product's by the seed, another's the first.
            const int escolhido = m_vendendo == kItemTamanhos ? 1 + int(sorteia(2)) : 1;
            m_tamanhoPedido = escolhido - 1;
            anota(QString("    tamanho pedido: F%1").arg(escolhido));
            tamanho->Show();
            QApplication::setActiveWindow(tamanho);
            forms::processPosted();
            escolheTamanho(tamanho, escolhido);
            return true;
        }
        if (auto *usuario = dynamic_cast<FrmUsuario *>(form))
            return recusaSupervisor(usuario);
        return false;
    }

    // ---- the cashier's hands: keys held ----
    //
    // A stream of its own (the commands of a seed stay as they were): the
    // size is chosen by its key, by the arrows and Enter, or by its key (or
    // Enter) held down past the keyboard's repeat delay, whose repeats reach
    // the sales screen once the dialog has closed.

    void comecaAsMaos(unsigned semente) { m_maos.seed(semente ^ 0x5a17u); }
    unsigned sorteiaMao(unsigned n) { return n ? unsigned(m_maos() % n) : 0; }

    // The size dialog in front: escolhido chosen as the cashier chooses it.
    // The arrows move its selection and choose nothing (TAMANHO-SETA); a key
    // held acts in the dialog alone, its repeats included (REPETICAO).
    void escolheTamanho(Frm4Preco *f, int escolhido)
    {
        const Qt::Key chave = Qt::Key(Qt::Key_F1 + escolhido - 1);
        switch (sorteiaMao(4)) {
        case 1: {
            anota(QString("    setas até o tamanho %1, Enter").arg(escolhido));
            for (int i = 1; i < escolhido; ++i) {
                forms::press(Qt::Key_Down);
                forms::processPosted();
                if (!f->isLoaded() || !f->Visible()) {
                    falha("TAMANHO-SETA", "uma seta no diálogo de tamanhos escolheu o tamanho e o fechou");
                    return;
                }
            }
            forms::press(Qt::Key_Return, {}, QStringLiteral("\r"));
            return;
        }
        case 2:
        case 3: {
            // Enter chooses the size selected: the first on offer.
            const bool enter = escolhido == 1 && sorteiaMao(2) == 0;
            const Qt::Key k = enter ? Qt::Key_Return : chave;
            const QString texto = enter ? QStringLiteral("\r") : QString();
            anota(QString("    segura %1 além da repetição do teclado").arg(enter ? QStringLiteral("Enter")
                                                                                : QString("F%1").arg(escolhido)));
            forms::keyDown(k, texto);
            // Its repeats come once the sales screen has the keyboard again.
            QTimer::singleShot(0, qApp, [this, k, texto] { repeteNaTela(k, texto); });
            return;
        }
        default:
            forms::press(chave);
        }
    }
    // The key held in the size dialog repeats to the sales screen in front,
    // then is let go: nothing of it acts there (no box, nothing written, the
    // quantity waiting with its 1 selected, as the dialog left it).
    void repeteNaTela(Qt::Key k, const QString &texto)
    {
        if (!m_atual || !m_atual->isLoaded())
            return;
        QApplication::setActiveWindow(m_atual);
        forms::processPosted();
        QWidget *foco = QApplication::focusWidget();
        const QString antes = retrato();
        const int ditas = int(m_ditas.size());
        const QString quantidade = m_atual->txtQuantidade->Text();
        forms::autoRepeat(k, texto, 3);
        forms::keyUp(k, texto);
        forms::processPosted();
        QStringList visto;
        if (int(m_ditas.size()) != ditas)
            visto << "disse \"" + m_ditas.mid(ditas).join("\" / \"") + "\"";
        if (retrato() != antes)
            visto << QStringLiteral("gravou");
        if (QApplication::focusWidget() != foco || m_atual->txtQuantidade->Text() != quantidade)
            visto << "o foco ou a quantidade mudou (" + m_atual->txtQuantidade->Text() + ")";
        if (!visto.isEmpty())
            falha("REPETICAO", "a tecla segura no diálogo de tamanhos repetiu na tela de vendas: " + visto.join(", "));
    }

    // After a refused discount the cashier goes back to its box, by a click
    // or, from where the Tab left the focus, by Shift+Tab (in turns, drawing
    // nothing), sees what the order carries selected and types it over: the
    // keys go into that box (FOCO-RECUSA), nothing else changes, and the box
    // is left by Tab with nothing said or written.
    void digitaAposRecusa(FrmVendaTerminal &t)
    {
        if (!t.pnlFechar->Visible() || !t.txtcxValorDesconto->Enabled() || !t.txtcxValorDesconto->Visible())
            return;
        QWidget *desconto = t.txtcxValorDesconto->widget();
        QWidget *agora = QApplication::focusWidget();
        const bool deTab = agora == t.lblcxValorCobrado->widget() || agora == t.cmdImprimir->widget();
        QString como;
        if (deTab && m_voltasAoDesconto++ % 2 == 1) {
            como = QStringLiteral("Shift+Tab");
            tecla(Qt::Key_Backtab);
        } else {
            como = QStringLiteral("clica");
            forms::click(desconto);
            forms::processPosted();
        }
        const QString mostra = t.txtcxValorDesconto->Text();
        anota("    volta ao desconto (" + como + "), que mostra \"" + mostra + "\", e o digita de novo");
        QWidget *foco = QApplication::focusWidget();
        if (foco != desconto) {
            falha("FOCO-RECUSA", "depois do desconto recusado, " + como + " para o desconto deixou o foco em " +
                                     (foco ? foco->objectName() : QStringLiteral("nenhum controle")));
            return;
        }
        const QString dinheiro = t.txtcxMoedaRec[0]->Text();
        const QString antes = retrato();
        const int ditas = int(m_ditas.size());
        forms::type(mostra);
        forms::processPosted();
        if (t.txtcxValorDesconto->Text() != mostra || t.txtcxMoedaRec[0]->Text() != dinheiro)
            falha("FOCO-RECUSA", "depois do desconto recusado, \"" + mostra + "\" digitado no desconto (" + como +
                                     "): o desconto mostra \"" + t.txtcxValorDesconto->Text() + "\", o dinheiro \"" +
                                     t.txtcxMoedaRec[0]->Text() + "\"");
        tecla(Qt::Key_Tab);
        if (int(m_ditas.size()) != ditas || retrato() != antes)
            falha("FOCO-RECUSA", "o desconto que a Comanda já tinha, digitado de novo, disse ou gravou algo");
    }

    // ---- the walk ----

    // A register's screen in front works on the register's own working date.
    void chegaAoCaixa(int caixa) override { poeDataDoCaixa(caixa); }

    // The register's mode: register 1 works with tables and deliveries (its
    // customer found by telephone), register 2 with comanda cards as well.
    void modoDoCaixa(int caixa, FrmVendaTerminal &t) override
    {
        balcao::prepara(t);
        t.TrabalhaMesa = "S";
        if (caixa == 1)
            t.Delivery21 = "S";
        if (caixa == 2) {
            t.PedidoAutoManu = "M";
            t.CriaComandaBalcao = "S";
        }
    }

    // The sales group each register's screen just opened shows.
    void lembraGruposPadrao()
    {
        for (FrmVendaTerminal *t : {m_tela1, m_tela2.get()})
            if (t->cboGrupoVendas->ListIndex() >= 0)
                m_grupoPadrao.insert(t->cboGrupoVendas->ItemData(t->cboGrupoVendas->ListIndex()));
    }

    // ---- the cashier's commands ----

    // The cashier types into a box: the focus into it, what it shows erased
    // key by key, then the text key by key. The box is left with the focus in
    // it: the key or the click that follows leaves it (sai).
    bool digita(forms::Control *c, const QString &texto)
    {
        if (!foca(c))
            return false;
        forms::processPosted();
        if (QApplication::focusWidget() != c->widget()) {
            anota("    o foco não ficou em " + c->Name() + ": nada digitado");
            return false;
        }
        auto *x = dynamic_cast<forms::TextControl *>(c);
        const int n = x ? int(x->Text().size()) : 0;
        forms::press(Qt::Key_End);
        for (int i = 0; i < n; ++i)
            forms::press(Qt::Key_Backspace);
        forms::type(texto);
        forms::processPosted();
        return true;
    }
    // How the cashier leaves a box just typed, the focus still in it: a key,
    // or a click on another control (outro).
    enum class Saida { Tab, Enter, F8, F12, Clique };
    QString sai(const std::vector<Saida> &de, forms::Control *outro = nullptr)
    {
        Saida s = de[sorteia(unsigned(de.size()))];
        if (s == Saida::Clique && (!outro || !outro->Enabled() || !outro->Visible()))
            s = Saida::Tab;
        switch (s) {
        case Saida::Tab:
            tecla(Qt::Key_Tab);
            return QStringLiteral("Tab");
        case Saida::Enter:
            tecla(Qt::Key_Return);
            return QStringLiteral("Enter");
        case Saida::F8:
            tecla(Qt::Key_F8);
            return QStringLiteral("F8");
        case Saida::F12:
            tecla(Qt::Key_F12);
            return QStringLiteral("F12");
        case Saida::Clique:
            forms::click(outro->widget());
            forms::processPosted();
            return "clique em " + outro->Name();
        }
        return QString();
    }
    // The payment type picked in a payment line's list, and its amount typed.
    bool pagamentoDigitado(FrmVendaTerminal &t, int i, int entrada, const QString &quantia)
    {
        t.cboFormaPagto[i]->setListIndex(entrada);
        forms::processPosted();
        return digita(t.txtcxMoedaRec[i], quantia);
    }

    // An amount the cashier types into a money box.
    struct Quantia {
        enum Tipo {
            Valida,  // to the cent, from the box's least to its most
            Vazia,   // nothing typed: refused, or taken as 0,00
            Zero,    // 0,00 where the box's least is above it: refused, or nothing written
            Invalida // below zero, "-", or past the box's most: refused, nothing written
        };
        QString texto;
        qint64 centavos = 0;
        Tipo tipo = Valida;
        QString qual() const
        {
            return tipo == Valida  ? QString()
                   : tipo == Vazia ? QStringLiteral(" (vazio)")
                   : tipo == Zero  ? QStringLiteral(" (zero)")
                                   : QStringLiteral(" (fora do permitido)");
        }
    };
    // An amount for a box whose values run from minimo to maximo (no most
    // when comMaximo is false): mostly one within, to the cent, now and then
    // its most itself, a cent past it, below zero, "-", empty or zero.
    Quantia sorteiaQuantia(qint64 minimo, qint64 maximo, bool comMaximo)
    {
        Quantia q;
        switch (sorteia(20)) {
        case 0:
        case 1:
            q.centavos = maximo;
            break;
        case 2:
        case 3:
            if (comMaximo) {
                q.centavos = maximo + 1;
                q.tipo = Quantia::Invalida;
                break;
            }
            [[fallthrough]];
        case 4:
        case 5:
            q.centavos = -qint64(1 + sorteia(1500));
            q.tipo = Quantia::Invalida;
            break;
        case 6:
            q.texto = QStringLiteral("-");
            q.tipo = Quantia::Invalida;
            return q;
        case 7:
            q.tipo = Quantia::Vazia;
            return q;
        case 8:
            q.centavos = 0;
            break;
        default:
            q.centavos = minimo + qint64(sorteia(unsigned(std::max<qint64>(0, maximo - minimo) + 1)));
            break;
        }
        if (q.tipo == Quantia::Valida && (q.centavos < minimo || q.centavos > maximo))
            q.tipo = q.centavos == 0 ? Quantia::Zero : Quantia::Invalida;
        q.texto = reais(q.centavos);
        if (q.centavos < 0)
            q.texto = "-" + reais(-q.centavos);
        return q;
    }
    // A box whose keys take no sign shows what the cashier typed without it:
    // the amount is then what the box shows, within the box's or not.
    void comoACaixaMostra(forms::Control *c, Quantia &q, qint64 minimo, qint64 maximo)
    {
        auto *x = dynamic_cast<forms::TextControl *>(c);
        if (!x || !q.texto.startsWith('-') || x->Text().trimmed().startsWith('-'))
            return;
        const QString mostra = x->Text().trimmed();
        anota("    a caixa não toma o sinal: mostra \"" + mostra + "\"");
        q.texto = mostra;
        q.centavos = centavosDe(mostra);
        q.tipo = mostra.isEmpty()                               ? Quantia::Vazia
                 : q.centavos >= minimo && q.centavos <= maximo ? Quantia::Valida
                 : q.centavos == 0                              ? Quantia::Zero
                                                                : Quantia::Invalida;
    }

    // What the program did with an amount typed and its box left: true when
    // the order takes it (a box told since ditas refuses it). A value outside
    // the box's own is refused, told, and nothing is written since antes; an
    // empty box is refused or taken as 0,00; a zero below the box's least
    // writes nothing.
    bool tomada(Quantia &q, const QString &caixa, int ditas, const QString &antes)
    {
        // Each box has its own mark: one box's fault hides no other's.
        static const std::map<QString, QString> marcas{{"a taxa de entrega", "VALOR-TAXA"},
                                                       {"o desconto", "VALOR-DESCONTO"},
                                                       {"o valor cobrado", "VALOR-COBRADO"}};
        const QString marca = marcas.count(caixa) ? marcas.at(caixa) : QStringLiteral("VALOR-PAGAMENTO");
        bool dito = false;
        // An empty box a lost connection's box tells stored is taken as 0,00.
        bool gravadoNaQueda = false;
        for (int k = ditas; k < int(m_ditas.size()); ++k) {
            // A lost connection's box refuses the box's value only when it
            // names it (another command of the step may be the one cut).
            const QString &d = m_ditas[k];
            if (d.startsWith(QStringLiteral("A conexão com o banco de dados caiu"))) {
                dito =
                    dito || q.tipo != Quantia::Valida || (d.contains(caixa.mid(2), Qt::CaseInsensitive) && recusa(d));
                gravadoNaQueda = gravadoNaQueda || d.contains(caixa.mid(2) + " foi gravad", Qt::CaseInsensitive);
            } else
                dito = dito || q.tipo != Quantia::Valida || recusa(d);
        }
        const bool escrito = retrato() != antes;
        switch (q.tipo) {
        case Quantia::Valida:
            return !dito;
        case Quantia::Vazia:
            q.centavos = 0;
            return !dito || gravadoNaQueda;
        case Quantia::Zero:
            if (escrito)
                falha(marca, QString("%1 digitado 0,00 gravou algo").arg(caixa));
            return false;
        case Quantia::Invalida:
            if (!dito)
                falha(marca, QString("%1 digitado \"%2\" foi aceito sem uma palavra").arg(caixa, q.texto));
            if (escrito)
                falha(marca, QString("%1 digitado \"%2\" gravou algo").arg(caixa, q.texto));
            // What the program took is the order's, as it was taken.
            return !dito && q.texto != "-";
        }
        return false;
    }

    // A part payment: the amount charged typed, then the cash handed over,
    // now and then more than charged (the change given back), now and then
    // beside a card line typed below zero; F8.
    void parte(FrmVendaTerminal &t, const QString &quem)
    {
        anota(quem + ": F9, paga uma parte em dinheiro, F8");
        if (!abrePainel(t))
            return;
        const QString chave = t.txtIdComanda->Text().trimmed();
        const Livro e = livro(chave);
        const bool marcado = t.cmdGarcom->Value() == 1;
        const qint64 deve = e.total() + (marcado ? servicoDe(e.total()) : e.servico) - e.desconto - e.pago;
        if (chave.isEmpty() || deve <= 0) {
            anota("    nada a receber: F12");
            tecla(Qt::Key_F12);
            return;
        }
        // The part's most is what the order owes.
        Quantia q = sorteiaQuantia(1, deve, true);
        anota("    digita o valor cobrado \"" + q.texto + "\"" + q.qual());
        int ditas = int(m_ditas.size());
        QString antes = retrato();
        if (!digita(t.lblcxValorCobrado, q.texto))
            return;
        comoACaixaMostra(t.lblcxValorCobrado, q, 1, deve);
        anota("    sai do valor cobrado: " + sai({Saida::Tab, Saida::Enter, Saida::Clique}, t.txtcxMoedaRec[0]));
        if (!tomada(q, "o valor cobrado", ditas, antes) || q.tipo != Quantia::Valida) {
            anota("    nada a receber: F12");
            if (t.pnlFechar->Visible())
                tecla(Qt::Key_F12);
            return;
        }
        if (!t.pnlFechar->Visible()) {
            anota("    o painel fechou");
            return;
        }
        anota("    o painel cobra " + t.lblcxValorCobrado->Text());
        const qint64 troco = sorteia(3) == 0 ? 0 : qint64(1 + sorteia(1000));
        // A card line below zero beside the cash: the payment lines refuse it.
        if (sorteia(6) == 0) {
            const qint64 cartao = 1 + qint64(sorteia(1000));
            anota("    dinheiro " + reais(q.centavos + cartao) + " e cartão -" + reais(cartao));
            if (!pagamentoDigitado(t, 0, kDinheiro, reais(q.centavos + cartao)))
                return;
            ditas = int(m_ditas.size());
            antes = retrato();
            Quantia negativa{"-" + reais(cartao), -cartao, Quantia::Invalida};
            if (!pagamentoDigitado(t, 1, kCartao, negativa.texto))
                return;
            comoACaixaMostra(t.txtcxMoedaRec[1], negativa, 0, std::numeric_limits<qint64>::max());
            if (negativa.tipo != Quantia::Invalida) {
                anota("    F12");
                tecla(Qt::Key_F12);
                return;
            }
            tecla(Qt::Key_F8);
            tomada(negativa, "a linha de pagamento CARTAO", ditas, antes);
            if (t.pnlFechar->Visible())
                tecla(Qt::Key_F12);
            return;
        }
        anota("    dinheiro entregue " + reais(q.centavos + troco) + ", troco " + reais(troco));
        if (!pagamentoDigitado(t, 0, kDinheiro, reais(q.centavos + troco)))
            return;
        m_digitado = {chave, q.centavos};
        cobranca(t, q.centavos, -1, {{kTipoDinheiro, q.centavos}}, troco);
        const bool solido = pagamentoSolido(t, e, q.centavos, deve, deve, q.centavos + troco);
        ditas = int(m_ditas.size());
        tecla(Qt::Key_F8);
        if (solido)
            confereAceito(t, chave, ditas, "a parte " + reais(q.centavos) + " em dinheiro com troco " + reais(troco));
        pagouNoLivro(ditas);
    }

    // Now and then the whole payment keeps the order open: "Manter Comanda
    // Aberta" ticked before F8.
    void mantemAberta(FrmVendaTerminal &t)
    {
        if (sorteia(5) != 0 || t.chkMaterComanda->Value() == 1 || !t.chkMaterComanda->Visible() ||
            !t.chkMaterComanda->Enabled())
            return;
        anota("    marca \"Manter Comanda Aberta\"");
        forms::click(t.chkMaterComanda->widget());
        forms::processPosted();
        m_mantida[m_caixaDoPasso] = t.txtIdComanda->Text().trimmed();
    }

    // The whole debt in cash, F8, and the server killed dead in the middle:
    // before the close's k-th statement, or at its commit; started again when
    // the register attaches again. What the register then tells is what is
    // stored: the payment written, or not; the ledger takes what it told.
    void queda(FrmVendaTerminal &t, const QString &quem)
    {
        const bool noCommit = sorteia(5) == 0;
        const int k = 1 + int(sorteia(25));
        anota(quem + ": F9, recebe o valor cobrado em dinheiro, F8; o servidor cai " +
              (noCommit ? QStringLiteral("no commit") : QString("antes do comando %1").arg(k)));
        if (!servidor() || !abrePainel(t))
            return;
        const QString cobra = t.lblcxValorCobrado->Text();
        anota("    o painel cobra " + cobra);
        if (centavosDe(cobra) <= 0) {
            anota("    nada a receber: F12");
            tecla(Qt::Key_F12);
            return;
        }
        if (!pagamentoDigitado(t, 0, kDinheiro, cobra))
            return;
        const QString chave = t.txtIdComanda->Text().trimmed();
        m_digitado = {chave, centavosDe(cobra)};
        cobrancaInteira(t, -1);
        // The walk's own reads come before the hooks: the k-th statement
        // counted is the close's, not the walk's.
        const int ditas = int(m_ditas.size());
        const QString baixas = texto("Select Count(*) From BaixaReceber");
        bool morto = false;
        gConexao.setStatementFaultHook([this, &morto, noCommit, k, n = 0](const QString &) mutable {
            if (!morto && !noCommit && !lendo() && ++n == k) {
                morto = true;
                m_servidor->kill();
            }
        });
        gConexao.setFaultHook([this, &morto, noCommit](const QString &op) {
            if (op == "commit" && !morto && noCommit) {
                morto = true;
                m_servidor->kill();
            } else if (op == "attach" && morto) {
                QString saida;
                if (!m_servidor->start(saida))
                    ADD_FAILURE() << saida.toStdString();
            }
        });
        try {
            tecla(Qt::Key_F8);
        } catch (...) {
            semQueda(morto);
            throw;
        }
        semQueda(morto);
        if (!morto) {
            anota("    o servidor não caiu: o fechamento acabou antes");
            pagouNoLivro(ditas);
            return;
        }
        bool gravado = false, naoGravado = false;
        for (int i = ditas; i < int(m_ditas.size()); ++i) {
            naoGravado = naoGravado || m_ditas[i].contains(QStringLiteral("não foi gravad")) ||
                         m_ditas[i].contains(QStringLiteral("não foi realizad")) ||
                         m_ditas[i].contains(QStringLiteral("não foi fechad"));
            gravado = gravado || (m_ditas[i].contains(QStringLiteral("foi gravado")) &&
                                  !m_ditas[i].contains(QStringLiteral("não foi gravado")));
        }
        m_pedidoDaFalha = chave;
        if (gravado == naoGravado)
            falha("QUEDA", QString("o servidor caiu no recebimento da Comanda %1 e o caixa não disse, uma vez, se ele "
                                   "foi gravado: \"%2\"")
                               .arg(numeroDe(chave), m_ditas.mid(ditas).join("\" / \"")));
        // What it told is what is stored: the settlement is there or not.
        else if (gravado != (texto("Select Count(*) From BaixaReceber") != baixas))
            falha("QUEDA", QString("o servidor caiu no recebimento da Comanda %1 e o caixa disse que ele %2foi gravado")
                               .arg(numeroDe(chave), gravado ? QString() : QStringLiteral("não ")));
        m_pedidoDaFalha.clear();
        if (gravado && !naoGravado) {
            Razao &r = m_razao[m_cobranca.chave];
            r.pago += m_cobranca.centavos;
            r.servico += m_cobranca.servico;
            r.desconto = m_cobranca.desconto;
        }
    }
    // The hooks off; a server the command killed and nothing attached to
    // again is started for the walk's own reads.
    void semQueda(bool morto)
    {
        gConexao.setStatementFaultHook({});
        gConexao.setFaultHook({});
        if (!morto)
            return;
        bool vivo = true;
        try {
            vivo = texto("Select 1 From RDB$DATABASE") == "1";
        } catch (const std::exception &) {
            vivo = false;
        }
        QString saida;
        if (!vivo && !m_servidor->start(saida))
            ADD_FAILURE() << saida.toStdString();
    }

    // A payment F8 confirmed: the panel closed and no box refused it (since
    // ditas). The order's ledger takes what the cashier charged, the
    // discount it was charged with and the service the walk's rule charges.
    void pagouNoLivro(int ditas)
    {
        if (m_cobranca.chave.isEmpty() || tela(m_caixaDoPasso ? m_caixaDoPasso : gCaixa).pnlFechar->Visible())
            return;
        for (int k = ditas; k < int(m_ditas.size()); ++k)
            if (recusa(m_ditas[k]) || m_ditas[k].contains(QStringLiteral("não foi")))
                return;
        Razao &r = m_razao[m_cobranca.chave];
        r.pago += m_cobranca.centavos;
        r.servico += m_cobranca.servico;
        r.desconto = m_cobranca.desconto;
    }

    // The flavour frame of a pizza still open (its line confirmed, no
    // flavour typed): it holds the code and quantity boxes until the cashier
    // closes it by its button, which drops the pizza and gives the code box
    // back. (A pizza a card register kept in its boxes when its Enter asked
    // the card opens that frame when the focus leaves its quantity.)
    void fechaSaboresAbertos(FrmVendaTerminal &t)
    {
        if (!t.fraDetalhe->Visible() || t.cmdGosto->Caption() != t.CaptionFechar || !t.cmdGosto->Visible() ||
            !t.cmdGosto->Enabled())
            return;
        anota("    o quadro dos sabores está aberto: fecha pelo botão " + t.cmdGosto->Caption());
        forms::click(t.cmdGosto->widget());
        forms::processPosted();
    }

    // A pizza in halves typed as the README has it: 999, Enter, the quantity
    // over the box's "1", Enter; each flavour's code, Enter, Enter on its
    // kind (half); the frame closed by its button. The line holds the
    // quantity typed, at the average of its flavours.
    void vendePizza(FrmVendaTerminal &t, const QString &quem, int caixa)
    {
        const int q = 1 + int(sorteia(2));
        anota(quem + QString(": digita %1, Enter, %2, Enter; sabores %3 e %4 (meia), fecha")
                         .arg(kPizza)
                         .arg(q)
                         .arg(kSabores[0], kSabores[1]));
        fechaSaboresAbertos(t);
        if (!t.txtProcura4->Enabled() || !t.txtProcura4->Visible()) {
            anota("    a caixa do código está desabilitada: nada vendido");
            return;
        }
        const QString ultima = texto("Select Coalesce(Max(idItemComanda), 0) From ComandaMovimentoDia");
        if (!digita(t.txtProcura4, kPizza))
            return;
        confereLinhaNosCampos(t, caixa, ultima);
        tecla(Qt::Key_Return);
        if (QApplication::focusWidget() != t.txtQuantidade->widget()) {
            anota("    o foco não foi para a quantidade");
            return;
        }
        forms::type(QString::number(q));
        forms::processPosted();
        tecla(Qt::Key_Return);
        for (int k = 0; k < int(std::size(kSabores)); ++k) {
            if (!t.fraDetalhe->Visible() || QApplication::focusWidget() != t.txtProcura8->widget()) {
                anota("    o quadro dos sabores não está pronto para o sabor");
                break;
            }
            forms::type(QString::fromLatin1(kSabores[k]));
            forms::processPosted();
            tecla(Qt::Key_Return);
            tecla(Qt::Key_Return);
            if (m_precos)
                digitaPrecoSabor(t, k);
        }
        if (t.fraDetalhe->Visible() && t.cmdGosto->Visible() && t.cmdGosto->Enabled()) {
            forms::click(t.cmdGosto->widget());
            forms::processPosted();
        }
        const QString chave = t.txtIdComanda->Text().trimmed();
        if (chave.isEmpty())
            return;
        data::Recordset rs = le("Select Quantidade From ComandaMovimentoDia Where idItemComanda > " + ultima +
                                " And idComanda = " + chave + " And idItemProduto = " + QString::number(kItemPizza) +
                                " Order By idItemComanda");
        m_pedidoDaFalha = chave;
        if (!rs.EOF_() && qRound64(rs.value(0).toDouble() * 1000) != qint64(q) * 1000)
            falha("QUANTIDADE", QString("a Comanda %1: o caixa digitou %2 pizzas em meias, a linha gravou %3")
                                    .arg(numeroDe(chave))
                                    .arg(q)
                                    .arg(rs.value(0).text()));
        m_pedidoDaFalha.clear();
    }

    // A sale typed: the code, Enter, the quantity over the box's "1" (or
    // Enter alone for one), Enter. The line its last Enter writes holds the
    // quantity typed. A line the screen kept in its boxes, not written (a
    // card register without its card asks for the card and keeps the line),
    // is written when the cashier leaves the quantity box for the code box,
    // before this sale's own line: it holds the quantity typed for it.
    void vendeDigitado(FrmVendaTerminal &t, const QString &quem, int caixa, bool temPedido, int i)
    {
        const int q = 1 + int(sorteia(3));
        const bool soEnter = q == 1 && sorteia(2) == 0;
        anota(quem +
              QString(": digita %1, Enter, %2Enter").arg(kBarras[i], soEnter ? QString() : QString::number(q) + ", "));
        fechaSaboresAbertos(t);
        if (!codigoAceitaVenda(t, caixa, temPedido))
            return;
        const QString antesDoCodigo = texto("Select Coalesce(Max(idItemComanda), 0) From ComandaMovimentoDia");
        m_tamanhoPedido = -1;
        if (!digita(t.txtProcura4, kBarras[i]))
            return;
        confereLinhaNosCampos(t, caixa, antesDoCodigo);
        tecla(Qt::Key_Return);
        if (QApplication::focusWidget() != t.txtQuantidade->widget()) {
            anota("    o foco não foi para a quantidade");
            return;
        }
        if (!soEnter)
            forms::type(QString::number(q));
        forms::processPosted();
        const QString ultima = texto("Select Coalesce(Max(idItemComanda), 0) From ComandaMovimentoDia");
        tecla(Qt::Key_Return);
        m_quantidadeDaVenda = q;
        if (m_precos)
            digitaPreco(t, i);
        m_quantidadeDaVenda = 0;
        // The line the sale wrote, on the order now on the screen.
        const QString chave = t.txtIdComanda->Text().trimmed();
        data::Recordset rs = le("Select Quantidade From ComandaMovimentoDia Where idItemComanda > " + ultima +
                                " And idComanda = " + (chave.isEmpty() ? QStringLiteral("0") : chave) +
                                " And idItemProduto = " + QString::number(kItens[i]) + " Order By idItemComanda");
        if (rs.EOF_())
            guardaNosCampos(t, caixa, i, q);
        if (chave.isEmpty())
            return;
        m_pedidoDaFalha = chave;
        if (!rs.EOF_() && qRound64(rs.value(0).toDouble() * 1000) != qint64(q) * 1000)
            falha("QUANTIDADE", QString("a Comanda %1: o caixa digitou %2 de %3, a linha gravou %4")
                                    .arg(numeroDe(chave))
                                    .arg(q)
                                    .arg(kBarras[i], rs.value(0).text()));
        m_pedidoDaFalha.clear();
    }

    // A sale whose last Enter wrote no line: when the screen keeps it in its
    // boxes (the item and the quantity typed), the walk remembers it for the
    // register's next sale, whose focus into the code box writes it.
    void guardaNosCampos(FrmVendaTerminal &t, int caixa, int i, int q)
    {
        if (t.txtCodigo4->Text().trimmed() != QString::number(kItens[i]) ||
            t.txtQuantidade->Text().trimmed() != QString::number(q))
            return;
        m_nosCampos[caixa] = {i, q, m_passo};
        anota(QString("    a linha fica nos campos, não gravada: %1 de %2").arg(q).arg(kBarras[i]));
    }
    // The line the register's screen kept in its boxes, written when the
    // cashier left the quantity box for the code box (since the line antes):
    // it holds the quantity typed for it.
    void confereLinhaNosCampos(FrmVendaTerminal &t, int caixa, const QString &antes)
    {
        const auto it = m_nosCampos.find(caixa);
        if (it == m_nosCampos.end())
            return;
        const NosCampos n = it->second;
        m_nosCampos.erase(it);
        const QString chave = t.txtIdComanda->Text().trimmed();
        if (chave.isEmpty()) {
            anota(QString("    a linha deixada nos campos no passo %1 não foi gravada").arg(n.passo));
            return;
        }
        data::Recordset rs = le("Select Quantidade From ComandaMovimentoDia Where idItemComanda > " + antes +
                                " And idComanda = " + chave +
                                " And idItemProduto = " + QString::number(kItens[n.item]) + " Order By idItemComanda");
        if (rs.EOF_()) {
            anota(QString("    a linha deixada nos campos no passo %1 não foi gravada").arg(n.passo));
            return;
        }
        anota(QString("    ao sair da quantidade, a linha deixada nos campos no passo %1 é gravada na Comanda %2")
                  .arg(n.passo)
                  .arg(numeroDe(chave)));
        m_pedidoDaFalha = chave;
        if (qRound64(rs.value(0).toDouble() * 1000) != qint64(n.quantidade) * 1000)
            falha("QUANTIDADE", QString("a Comanda %1: o caixa digitou %2 de %3 no passo %4, a linha gravou %5")
                                    .arg(numeroDe(chave))
                                    .arg(n.quantidade)
                                    .arg(kBarras[n.item])
                                    .arg(n.passo)
                                    .arg(rs.value(0).text()));
        m_pedidoDaFalha.clear();
    }

    // One step: a command on a register (or the back office), told in words.
    void passo()
    {
        const int caixa = 1 + int(sorteia(2));
        FrmVendaTerminal &t = vai(caixa);
        const QString naTela = t.txtIdComanda->Text().trimmed();
        const QString quem = quemAge(t, caixa, naTela);
        m_pedidoDoPasso = naTela;
        m_caixaDoPasso = caixa;
        lembraAntes(naTela, caixa);
        const QStringList abertos = pedidosAbertos();
        // The commands and how often each comes.
        static const std::vector<std::pair<Comando, int>> pesos{
            {Vende, 18},  {Muda, 5},  {Exclui, 4},     {F7, 6},      {Taxa, 3},  {Desconto, 5},
            {Servico, 5}, {F9F12, 3}, {Parte, 6},      {F8, 6},      {Junta, 3}, {Transfere, 2},
            {Mesa, 2},    {Envia, 2}, {Cancela, 3},    {F2, 2},      {Lista, 6}, {Mapa, 3},
            {Cartao, 3},  {Nova, 4},  {Fechamento, 1}, {Cliente, 3}, {Grupo, 3}, {Queda, 3}};
        Comando cmd = sorteiaComando(pesos);
        const bool temPedido = !naTela.isEmpty();
        const int n = temPedido ? linhas(t) : 0;
        cmd = possivel(cmd, caixa, naTela, n, abertos);
        if (m_raras)
            cmd = possivel(rotaRara(cmd, caixa, naTela), caixa, naTela, n, abertos);
        m_comando = cmd;
        m_naoOrcamento = false;
        armaQuedaNoComando(cmd, naTela);
        // Another command takes the line kept in the boxes its own way.
        if (cmd != Vende)
            m_nosCampos.erase(caixa);

        switch (cmd) {
        case Vende: {
            if (m_rotas && sorteiaRota(4) == 0) {
                vendePesado(t, quem, caixa, temPedido);
                break;
            }
            if (sorteia(6) == 0) {
                vendePizza(t, quem, caixa);
                break;
            }
            const int i = int(sorteia(unsigned(std::size(kItens))));
            m_vendendo = kItens[i];
            vendeDigitado(t, quem, caixa, temPedido, i);
            m_vendendo = 0;
            break;
        }
        case Muda: {
            const int l = 1 + int(sorteia(unsigned(n)));
            // Half the time the line comes down to one: below a discount, now and then.
            const QString q = QString::number(sorteia(2) == 0 ? 1 : 1 + sorteia(4));
            selecionaLinha(t, l);
            const bool digitou = digita(t.txtQuantidade, q);
            anota(quem + QString(": muda a linha %1 para %2 (%3)")
                             .arg(l)
                             .arg(q)
                             .arg(digitou ? sai({Saida::Enter, Saida::Tab}) : QStringLiteral("a caixa não aceita")));
            // With the price box on, the line's price shown is confirmed by Enter.
            if (digitou && m_precos && QApplication::focusWidget() == t.lblValorVenda->widget()) {
                anota("    Enter no preço mostrado " + t.lblValorVenda->Text());
                tecla(Qt::Key_Return);
            }
            break;
        }
        case Taxa: {
            // The fee has no most of its own: up to 15,00 to the cent, or one refused.
            Quantia taxa = sorteiaQuantia(0, 1500, false);
            anota(quem + ": digita a taxa de entrega \"" + taxa.texto + "\"" + taxa.qual());
            // The fee box, when hidden, comes with the customer button.
            if (!t.txtTaxaEntrega->Visible() && t.cmdCliente->Visible() && t.cmdCliente->Enabled()) {
                anota("    clique em Cliente");
                forms::click(t.cmdCliente->widget());
                forms::processPosted();
            }
            const int ditas = int(m_ditas.size());
            const QString antes = retrato();
            if (!digita(t.txtTaxaEntrega, taxa.texto))
                break;
            comoACaixaMostra(t.txtTaxaEntrega, taxa, 0, std::numeric_limits<qint64>::max());
            anota("    e sai da caixa: " + sai({Saida::Tab, Saida::Enter, Saida::Clique}, t.txtProcura4));
            if (tomada(taxa, "a taxa de entrega", ditas, antes)) {
                m_razao[naTela].taxa = taxa.centavos;
                m_taxaTomada = true;
            }
            break;
        }
        case Desconto: {
            // Now and then the service is ticked first, then the discount typed.
            const bool servicoAntes = sorteia(3) == 0;
            anota(quem + ": F9, " + (servicoAntes ? QStringLiteral("marca o serviço, ") : QString()) +
                  "digita o desconto");
            if (!abrePainel(t))
                break;
            if (servicoAntes && t.cmdGarcom->Value() != 1 && t.cmdGarcom->Enabled() && t.cmdGarcom->Visible()) {
                forms::click(t.cmdGarcom);
                forms::processPosted();
                // The service is a command of its own, stored: a refusal of
                // the discount that follows writes nothing from here on.
                m_marco = {int(m_ditas.size()), retrato()};
            }
            // The discount's most: what the order owes without the service not yet charged.
            const Livro e = livro(naTela);
            Quantia d = sorteiaQuantia(0, std::max<qint64>(0, e.total() + e.servico - e.pago), true);
            anota("    desconto digitado \"" + d.texto + "\"" + d.qual());
            const int ditas = int(m_ditas.size());
            const QString antes = retrato();
            if (t.pnlFechar->Visible() && digita(t.txtcxValorDesconto, d.texto)) {
                comoACaixaMostra(t.txtcxValorDesconto, d, 0, std::max<qint64>(0, e.total() + e.servico - e.pago));
                anota("    e sai da caixa: " +
                      sai({Saida::Tab, Saida::Enter, Saida::F12, Saida::Clique}, t.txtcxMoedaRec[0]));
                if (e.existe && !e.fechada && !e.cancelada && tomada(d, "o desconto", ditas, antes))
                    m_razao[naTela].desconto = d.centavos;
                else if (d.tipo == Quantia::Invalida && int(m_ditas.size()) > ditas)
                    digitaAposRecusa(t);
            }
            break;
        }
        case Parte:
            if (m_pagamentos && sorteiaLinhas(3) == 0) {
                parteEmDuasLinhas(t, quem);
                break;
            }
            parte(t, quem);
            break;
        case Queda:
            queda(t, quem);
            break;
        case F8: {
            if (m_pagamentos && sorteiaLinhas(5) == 0) {
                pagaSemTipo(t, quem);
                break;
            }
            if (m_comDias && sorteiaDia(2) == 0) {
                pagaInteiro(t, quem);
                break;
            }
            anota(quem + ": F9, recebe o valor cobrado em dinheiro, F8");
            if (!abrePainel(t))
                break;
            const QString cobra = t.lblcxValorCobrado->Text();
            anota("    o painel cobra " + cobra);
            if (!pagamentoDigitado(t, 0, kDinheiro, cobra))
                break;
            m_digitado = {t.txtIdComanda->Text().trimmed(), centavosDe(cobra)};
            // Now and then a discount is typed last, and F8 pressed with the
            // focus still in its box.
            // "Manter Comanda Aberta" is clicked before the discount is typed:
            // a click after it would leave the discount's box, which takes or
            // refuses the discount there, before F8.
            QString d;
            if (sorteia(3) == 0)
                d = QString::number(1 + sorteia(4)) + ",00";
            mantemAberta(t);
            qint64 descontoDigitado = -1;
            if (!d.isEmpty()) {
                anota("    digita o desconto " + d + " e aperta F8 com o foco nele");
                if (!digita(t.txtcxValorDesconto, d))
                    break;
                descontoDigitado = centavosDe(d);
            }
            const Livro antes = livro(naTela);
            cobrancaInteira(t, descontoDigitado);
            const bool solido = d.isEmpty() && !m_cobranca.chave.isEmpty() &&
                                pagamentoSolido(t, antes, m_cobranca.centavos, m_cobranca.centavos, centavosDe(cobra),
                                                centavosDe(cobra));
            const int ditas = int(m_ditas.size());
            const bool manter = t.chkMaterComanda->Value() == 1;
            tecla(Qt::Key_F8);
            if (solido) {
                confereAceito(t, m_cobranca.chave, ditas, "o valor cobrado " + cobra + " em dinheiro");
                if (m_precos)
                    confereMantida(t, m_cobranca.chave, ditas, manter);
                guardaMantida(t, m_cobranca.chave, ditas, manter);
            }
            // The discount, taken as the box is left, unless refused.
            if (descontoDigitado >= 0 && !antes.fechada && !antes.cancelada) {
                bool recusado = false;
                for (int k = ditas; k < int(m_ditas.size()); ++k)
                    recusado = recusado || (recusa(m_ditas[k]) && m_ditas[k].contains(QStringLiteral("esconto")));
                if (!recusado)
                    m_razao[t.txtIdComanda->Text().trimmed().isEmpty() ? naTela : t.txtIdComanda->Text().trimmed()]
                        .desconto = descontoDigitado;
            }
            pagouNoLivro(ditas);
            break;
        }
        case Lista: {
            const QString outro = pedidoParaALista(abertos, naTela);
            // The orders list in front of the open screen: a double click on the order's line.
            anota(quem + ": abre pela lista de pedidos a Comanda " + numeroDe(outro) + " (chave " + outro +
                  "), duplo clique");
            FrmVendaConsulta &l = listaDePedidos();
            const int linha = linhaDaLista(l, outro);
            if (linha > 0)
                duploClique(l, linha);
            else
                anota("    a Comanda não está na lista");
            if (l.isLoaded())
                l.Unload();
            vai(caixa);
            break;
        }
        case Fechamento:
            if (m_comDias)
                fechaODia(caixa);
            else
                fechaOCaixa(caixa);
            break;
        case Cliente: {
            const ClienteDoFone &cliente = kClientes[sorteia(std::size(kClientes))];
            // The registry's fee as it is now: a day's closing writes the fee
            // of each order it moves back into its customer's registry (Null
            // for none, which the search brings as a fee of 0,00).
            const QString doCliente = QString(" From Cliente Where idCliente = %1").arg(cliente.id);
            const bool semTaxa = valor("Select Count(*)" + doCliente + " And TaxaEntrega Is Null") != "0";
            const qint64 taxaDoCadastro = semTaxa ? 0 : centavos("Select TaxaEntrega" + doCliente);
            anota(quem + ": digita o telefone " + cliente.fone + " e busca o cliente (taxa " +
                  (semTaxa ? QStringLiteral("nenhuma") : reais(taxaDoCadastro)) + " no cadastro)");
            // The telephone frame, when hidden, comes with the customer button.
            if (!t.txtProcura7->Visible() && t.cmdCliente->Visible() && t.cmdCliente->Enabled()) {
                anota("    clique em Cliente");
                forms::click(t.cmdCliente->widget());
                forms::processPosted();
            }
            // An order cancelled, as stored, takes no customer: the search
            // puts the telephone box back to the order's and writes nothing,
            // whichever screen knew it cancelled. Its customer and fee as
            // stored before the telephone is typed.
            const QString doPedido = naTela.isEmpty()
                                         ? QString()
                                         : "Select Coalesce(IdCliente, '-') || ':' || Coalesce(VALORFRETE, '-') "
                                           "From Comanda Where idComanda = " +
                                               naTela;
            const bool cancelado = !naTela.isEmpty() && livro(naTela).cancelada;
            const QString guardado = cancelado ? valor(doPedido) : QString();
            if (!digita(t.txtProcura7, cliente.fone))
                break;
            const int ditas = int(m_ditas.size());
            // The customer's registry fee comes with him, unless refused; one
            // below zero is refused, told, and no fee written.
            const auto levaATaxa = [&] {
                if (cancelado) {
                    m_pedidoDaFalha = naTela;
                    if (valor(doPedido) != guardado)
                        falha("VALOR-TAXA", QString("a Comanda cancelada tomou o cliente %1 ou a taxa R$ %2 do "
                                                    "cadastro (cliente:taxa %3, antes %4)")
                                                .arg(cliente.nome, reais(taxaDoCadastro), valor(doPedido), guardado));
                    m_pedidoDaFalha.clear();
                    return;
                }
                // A loss told while the customer is picked says nothing sure
                // of the fee: the search may have been cut before it, a read
                // after it was stored, or the order took the customer and not
                // his fee. The ledger takes the fee as stored, never one
                // below zero.
                if (m_queda.morto && !naTela.isEmpty()) {
                    bool perda = false;
                    for (int k = m_queda.ditas; k < int(m_ditas.size()); ++k)
                        perda = perda || m_ditas[k].startsWith(QStringLiteral("A conexão com o banco de dados caiu"));
                    if (perda) {
                        const qint64 gravada =
                            centavos("Select Coalesce(VALORFRETE, 0) From Comanda Where idComanda = " + naTela);
                        m_pedidoDaFalha = naTela;
                        if (gravada < 0)
                            falha("VALOR-TAXA", QString("a taxa R$ %1 do cadastro do cliente %2 foi gravada na queda")
                                                    .arg(reais(gravada), cliente.nome));
                        m_pedidoDaFalha.clear();
                        m_razao[naTela].taxa = gravada;
                        anota("    a queda não diz se a taxa foi tomada: o livro toma a gravada, " + reais(gravada));
                        return;
                    }
                }
                bool recusada = false;
                for (int k = ditas; k < int(m_ditas.size()); ++k)
                    recusada = recusada || recusa(m_ditas[k]) ||
                               m_ditas[k].contains(QStringLiteral("taxa de entrega não foi alterada")) ||
                               m_ditas[k].contains(QStringLiteral("não foi tomada"));
                m_pedidoDaFalha = naTela;
                if (taxaDoCadastro < 0 && !recusada)
                    falha("VALOR-TAXA", QString("a taxa R$ %1 do cadastro do cliente %2 foi tomada sem uma palavra")
                                            .arg(reais(taxaDoCadastro), cliente.nome));
                m_pedidoDaFalha.clear();
                if (recusada)
                    return;
                m_razao[naTela].taxa = taxaDoCadastro;
                m_taxaTomada = true;
            };
            if (sorteia(2) == 0) {
                anota("    clique em ...");
                if (t.cmdBusca7->Enabled() && t.cmdBusca7->Visible()) {
                    forms::click(t.cmdBusca7->widget());
                    forms::processPosted();
                }
            } else {
                anota("    Enter");
                tecla(Qt::Key_Return);
            }
            levaATaxa();
            break;
        }
        case Grupo: {
            const int g = kGrupos[sorteia(3)];
            anota(quem + QString(": escolhe o grupo de vendas %1").arg(g));
            if (!t.cboGrupoVendas->Enabled() || !t.cboGrupoVendas->Visible()) {
                anota("    a lista de grupos está desabilitada");
                break;
            }
            int indice = -1;
            for (int i = 0; i < t.cboGrupoVendas->ListCount(); ++i)
                if (t.cboGrupoVendas->ItemData(i) == g)
                    indice = i;
            if (indice < 0) {
                anota("    o grupo não está na lista");
                break;
            }
            if (indice == t.cboGrupoVendas->ListIndex()) {
                anota("    já escolhido");
                break;
            }
            // The cashier's arrow keys in the list, one group at a time: each
            // group the list comes to is picked, and the order takes it
            // unless a box refuses it (a lost connection tells it not
            // stored), the list then stopping on it or not.
            if (!foca(t.cboGrupoVendas))
                break;
            forms::processPosted();
            while (t.cboGrupoVendas->ListIndex() != indice) {
                const int antes = t.cboGrupoVendas->ListIndex();
                const int ditas = int(m_ditas.size());
                tecla(antes < indice ? Qt::Key_Down : Qt::Key_Up);
                const int agora = t.cboGrupoVendas->ListIndex();
                if (agora == antes) {
                    anota("    a lista de grupos não anda com as setas");
                    break;
                }
                bool recusado = agora < 0;
                for (const QString &d : m_ditas.mid(ditas))
                    recusado = recusado || recusa(d) || d.contains(QStringLiteral("Erro"));
                if (!recusado)
                    m_grupo[naTela] = t.cboGrupoVendas->ItemData(agora);
            }
            break;
        }
        case Exclui: {
            const int l = 1 + int(sorteia(unsigned(n)));
            anota(quem + QString(": linha %1, clique em Excluir").arg(l));
            // A greyed button (an order with payments, or closed) is seen
            // before the line is picked: the cashier picks none. A line
            // picked and left shows in the item fields, as it must for F7.
            if (!t.cmdExcluiReg->Enabled() || !t.cmdExcluiReg->Visible()) {
                anota("    o botão Excluir está desabilitado: nada feito");
                break;
            }
            selecionaLinha(t, l);
            forms::click(t.cmdExcluiReg->widget());
            forms::processPosted();
            break;
        }
        case Mapa: {
            const int mesa = std::array{4, 5, 7}[sorteia(3)];
            anota(quem + QString(": mapa de mesas, clique na mesa %1").arg(mesa));
            forms::click(t.cmdMesa);
            forms::processPosted();
            frmMesa &m = forms::Default<frmMesa>();
            if (m.isLoaded())
                for (int i = m.cmdMesa.LBound(); i <= m.cmdMesa.UBound(); ++i)
                    if (m.cmdMesa[i]->Visible() && m.cmdMesa[i]->Caption().trimmed() == QString::number(mesa)) {
                        forms::click(m.cmdMesa[i]->widget());
                        forms::processPosted();
                        break;
                    }
            vai(caixa);
            break;
        }
        case Transfere:
            // No register acted: their screens show what they last read
            // until their next command finds the change.
            m_caixaDoPasso = 0;
            if (((m_rotas && sorteiaRota(2) == 0) || m_transferenciaRara) && transfereCartao())
                break;
            comandoComum(cmd, t, quem, caixa, n, abertos, naTela);
            break;
        case Cartao:
            if (m_rotas && sorteiaRota(3) == 0) {
                m_caixaDoPasso = 0;
                if (transfereCartao())
                    break;
                m_caixaDoPasso = caixa;
            }
            comandoComum(cmd, t, quem, caixa, n, abertos, naTela);
            break;
        default:
            comandoComum(cmd, t, quem, caixa, n, abertos, naTela);
            break;
        }
        confereQuedaNoComando();
        vendedorDeNovo();
    }

    // ---- the server killed in the middle of any command ----

    // Now and then (a walk with quedas) the server is killed in the step's
    // command: before its k-th statement, or right after its commit (the
    // next statement meets it); started again when the register attaches
    // again. Drawn from a sequence of its own: the walk's commands are the
    // seed's whatever is killed.
    void armaQuedaNoComando(Comando cmd, const QString &naTela)
    {
        m_queda = {};
        // The commands of the order that tell what they stored.
        static const std::set<Comando> comandos{Vende, Exclui, F7,   Taxa,    Desconto, Servico, Parte,
                                                F8,    Junta,  Mesa, Cliente, Grupo,    Envia};
        if (!GetParam().quedas || !comandos.count(cmd))
            return;
        if (!m_sorteQueda)
            m_sorteQueda.emplace(GetParam().semente * 7919u + 17u);
        if ((*m_sorteQueda)() % 4 != 0 || !servidor())
            return;
        m_queda.armada = true;
        // A sale typed key by key is cut at its commit: a cut read of its
        // search leaves the typed code in its box, as any failed search.
        m_queda.aposCommit = cmd == Vende || (*m_sorteQueda)() % 4 == 0;
        m_queda.k = 1 + int((*m_sorteQueda)() % 30);
        m_queda.ditas = int(m_ditas.size());
        m_queda.pedido = naTela;
        m_queda.ultimaLinha = texto("Select Coalesce(Max(idItemComanda), 0) From ComandaMovimentoDia");
        m_queda.ultimaHistorico = texto("Select Coalesce(Max(idItemComanda), 0) From ComandaMovimento");
        m_queda.baixas = texto("Select Count(*) From BaixaReceber");
        m_queda.linhas = naTela.isEmpty()
                             ? QString()
                             : texto("Select Count(*) From ComandaMovimentoDia Where idComanda = " + naTela);
        anota(m_queda.aposCommit ? QStringLiteral("    (o servidor cai logo depois do commit do comando)")
                                 : QString("    (o servidor cai antes do comando %1)").arg(m_queda.k));
        // The k-th statement of the register's: the walk's own reads pass.
        gConexao.setStatementFaultHook([this, n = 0](const QString &sql) mutable {
            if (!m_queda.morto && !m_queda.aposCommit && !lendo() && ++n == m_queda.k) {
                anota("    (cai antes de: " + sql.left(120) + ")");
                m_queda.morto = true;
                m_servidor->kill();
            }
        });
        gConexao.setFaultHook([this](const QString &op) {
            // After the commit: it is written, and its answer never comes.
            if (op == "commit" && !m_queda.morto && m_queda.aposCommit) {
                m_queda.morto = true;
                gConexao.CommitTrans();
                gConexao.BeginTrans();
                m_servidor->kill();
            }
            if (op == "attach" && m_queda.morto) {
                QString saida;
                if (!m_servidor->start(saida))
                    ADD_FAILURE() << saida.toStdString();
            }
        });
    }

    // After a command the server's loss cut: the register told the loss
    // once, and what it told of the command's own change is what is stored
    // (a payment's settlement, a line sold, a line deleted); the values it
    // told stored or not the walk's ledger takes as told (a refusal's words).
    void confereQuedaNoComando()
    {
        if (!m_queda.armada)
            return;
        const bool morto = m_queda.morto;
        semQueda(morto);
        m_queda.armada = false;
        if (!morto) {
            anota("    o servidor não caiu");
            return;
        }
        QStringList ditas;
        for (int i = m_queda.ditas; i < int(m_ditas.size()); ++i)
            if (m_ditas[i].startsWith(QStringLiteral("A conexão com o banco de dados caiu")))
                ditas << m_ditas[i];
        m_pedidoDaFalha = m_queda.pedido;
        if (ditas.size() != 1) {
            falha("QUEDA", QString("o servidor caiu e o caixa disse %1 vezes que a conexão caiu: \"%2\"")
                               .arg(ditas.size())
                               .arg(ditas.join("\" / \"")));
            m_pedidoDaFalha.clear();
            return;
        }
        const QString dito = ditas.first();
        anota("    o caixa disse: " + dito);
        // The loss told, no routine's own error box comes after it.
        for (int i = m_queda.ditas; i < int(m_ditas.size()); ++i)
            if (m_ditas[i].startsWith(QStringLiteral("Erro")) || m_ditas[i].contains(QStringLiteral("3709")))
                falha("QUEDA", "o servidor caiu e um erro escapou depois da queda: \"" + m_ditas[i] + "\"");
        static const QRegularExpression oQue(QStringLiteral(
            "restabelecida\\. (O recebimento|O item (.+?)|O produto (.+?)) (não )?foi (gravado|excluído)"));
        const QRegularExpressionMatch m = oQue.match(dito);
        if (m.hasMatch()) {
            const bool gravado = m.captured(4).isEmpty();
            bool esta = gravado;
            QString como;
            if (m.captured(1) == "O recebimento") {
                esta = texto("Select Count(*) From BaixaReceber") != m_queda.baixas;
                como = "o recebimento";
            } else if (!m.captured(2).isEmpty()) {
                // The caption names the item, and its size after it; an
                // order kept through a closing takes its lines in the history.
                const auto novas = [&](const QString &tabela, const QString &desde) {
                    return texto("Select Count(*) From " + tabela +
                                 " M Join ProdutoEstoque E On E.idItemProduto = M.idItemProduto Join Produto P On "
                                 "P.idProduto = E.idProduto Where M.idItemComanda > " +
                                 desde + " And " + LmFMT::ConverteSQL(m.captured(2), "CH") +
                                 " Starting With Trim(P.Descricao)") != "0";
                };
                esta = novas(QStringLiteral("ComandaMovimentoDia"), m_queda.ultimaLinha) ||
                       novas(QStringLiteral("ComandaMovimento"), m_queda.ultimaHistorico);
                como = "o item " + m.captured(2);
            } else if (!m.captured(3).isEmpty() && !m_queda.pedido.isEmpty()) {
                esta = texto("Select Count(*) From ComandaMovimentoDia Where idComanda = " + m_queda.pedido) !=
                       m_queda.linhas;
                como = "a exclusão do produto " + m.captured(3);
            }
            if (esta != gravado)
                falha("QUEDA", QString("o servidor caiu e o caixa disse que %1 %2 foi gravado; no banco %3")
                                   .arg(como, gravado ? QString() : QStringLiteral("não"),
                                        esta ? QStringLiteral("está") : QStringLiteral("não está")));
        }
        m_pedidoDaFalha.clear();
    }

    // The register's daily closing is the back office's: no register acted.
    void fechaOCaixa(int caixa)
    {
        m_caixaDoPasso = 0;
        m_fechouNoPasso = true;
        fechamento(caixa);
        confereMantidas(QString("depois do fechamento do caixa %1").arg(caixa), {}, true);
    }

    // ---- the walk's own ledger, in cents ----

    // An amount as the screen shows or the cashier types it ("1.234,56").
    static qint64 centavosDe(const QString &texto)
    {
        QString t = texto;
        t.remove(QStringLiteral("R$")).remove('.').replace(',', '.');
        return qRound64(t.trimmed().toDouble() * 100);
    }
    static QString reais(qint64 c) { return moeda(Decimal::fromUnits(c, 2)); }
    static qint64 centavos(const QString &sql) { return qRound64(quantia(sql).toDouble() * 100); }
    // The service on a base: the register's percentage of it, to the cent.
    static qint64 servicoDe(qint64 base) { return base <= 0 ? 0 : (base * kPorcServico + 50) / 100; }
    qint64 precoDe(int item, const QString &tamanho) const
    {
        if (item == kItemPizza)
            return kPrecoPizza;
        // Without "4 Preços" the sized product sells at its sale price, with no size.
        if (item == kItemTamanhos && !m_quatroPrecos)
            return tamanho.trimmed().isEmpty() ? 400 : -1;
        if (item == kItemTamanhos) {
            for (size_t i = 0; i < std::size(kTamanhos); ++i)
                if (tamanho.trimmed() == kTamanhos[i])
                    return kPrecosTamanho[i];
            return -1;
        }
        for (size_t i = 0; i < std::size(kItens); ++i)
            if (kItens[i] == item)
                return kPrecos[i];
        return -1;
    }

    // The walk's own ledger of an order's money, kept from what the cashier
    // typed and what the program accepted or refused: the fee and the
    // discount typed and not refused, what each payment not refused charged
    // and the service the walk's rule charges with it, what a reversal gives
    // back and the discount it or a change of the lines brings down by the
    // walk's arithmetic, and an order taken into another with all of it.
    // Never read back from the stored order.
    struct Razao {
        qint64 taxa = 0, desconto = 0, pago = 0, servico = 0;
    };
    std::map<QString, Razao> m_razao;

    // After the step: an order taken into another brings its ledger; the
    // step's order whose lines, fee or service were written has its
    // discount brought down to what it owes without the service.
    void aplicaAoLivro(Comando cmd, int ditas)
    {
        const auto &[origem, destino] = m_levado;
        if (!origem.isEmpty() && !destino.isEmpty() && m_razao.count(origem) &&
            texto("Select Count(*) From Comanda Where idComanda = " + origem) == "0" &&
            texto("Select Count(*) From Comanda Where idComanda = " + destino) != "0") {
            const Razao o = m_razao[origem];
            Razao &d = m_razao[destino];
            d.taxa += o.taxa;
            d.desconto += o.desconto;
            d.pago += o.pago;
            d.servico += o.servico;
            m_razao.erase(origem);
            // Its settlements go with it: what a register took of it, the
            // destination's now.
            for (Gaveta &g : m_gavetaDoDia)
                if (const auto it = g.recebidoDe.find(origem); it != g.recebidoDe.end()) {
                    g.recebidoDe[destino] += it->second;
                    g.recebidoDe.erase(origem);
                }
        }
        // A line changed or deleted, the service box clicked, on an order
        // open before the step, unless refused; the fee as typed or brought
        // by the customer, when taken.
        static const std::set<Comando> mudamOTotal{Muda, Exclui, Servico};
        bool escreveu = m_taxaTomada;
        // F7 on an order without payments deletes the line, as Excluir does.
        const bool apaga = cmd == F7 && m_antes.e.pago == 0;
        if ((mudamOTotal.count(cmd) || apaga) && !m_antes.chave.isEmpty() && !m_antes.e.fechada &&
            !m_antes.e.cancelada) {
            escreveu = true;
            for (int k = ditas; k < int(m_ditas.size()); ++k)
                escreveu = escreveu && !recusa(m_ditas[k]) && !m_ditas[k].contains(QStringLiteral("não foi"));
        }
        if (m_pedidoDoPasso.isEmpty() || !escreveu)
            return;
        const Livro e = livro(m_pedidoDoPasso);
        if (!e.existe || e.cancelada)
            return;
        const qint64 resta = e.total() - e.pago;
        Razao &r = m_razao[m_pedidoDoPasso];
        if (r.desconto > resta)
            r.desconto = std::max<qint64>(0, resta);
    }

    // Every order not cancelled as stored against the walk's ledger.
    void confereLivro()
    {
        for (data::Recordset rs = le("Select idComanda, ComandaDia, Coalesce(VALORFRETE, 0), "
                                     "Coalesce(TotalDesconto, 0), Coalesce(TotalPago, 0), (Select "
                                     "Coalesce(Sum(B.ValorGarcom), 0) From BaixaReceber B Where B.idComanda = "
                                     "C.idComanda), Status From Comanda C Where Cancelado = 'N' Order By "
                                     "idComanda");
             !rs.EOF_(); rs.MoveNext()) {
            const QString chave = rs.value(0).text();
            m_pedidoDaFalha = chave;
            const Razao &r = m_razao[chave];
            const QString qual =
                PasseioDeCaixas::qual(rs.value(1).text(), chave, false, rs.value(6).text().trimmed() == "F");
            const auto compara = [&](const char *marca, const char *oque, int coluna, qint64 livro) {
                const qint64 gravado = qRound64(rs.value(coluna).toDouble() * 100);
                if (gravado != livro)
                    falha(marca, QString("%1: %2 gravado %3; o passeio conta %4 do que o caixa digitou")
                                     .arg(qual, oque, reais(gravado), reais(livro)));
            };
            compara("LIVRO-TAXA", "taxa de entrega", 2, r.taxa);
            compara("LIVRO-DESCONTO", "desconto", 3, r.desconto);
            compara("LIVRO-PAGO", "pago", 4, r.pago);
            compara("LIVRO-SERVICO", "serviço cobrado", 5, r.servico);
        }
        m_pedidoDaFalha.clear();
    }

    // An order by the walk's arithmetic: its lines kept priced at the
    // fixture's prices, the fee, the service its settlements charged, the
    // discount and what was paid.
    struct Livro {
        bool existe = false, fechada = false, cancelada = false;
        qint64 itens = 0, taxa = 0, servico = 0, desconto = 0, pago = 0;
        qint64 total() const { return itens + taxa; }
        qint64 deve() const { return itens + taxa + servico - desconto - pago; }
        QString conta() const
        {
            return QString("itens %1 + taxa %2 + serviço %3 - desconto %4 - pago %5")
                .arg(reais(itens), reais(taxa), reais(servico), reais(desconto), reais(pago));
        }
    };
    // The order's lines kept priced by the walk, whether it is stored, closed
    // or cancelled, as stored; its fee, discount, what was paid and the
    // service charged from the walk's own ledger (razao), never as stored.
    Livro livro(const QString &chave)
    {
        Livro l;
        data::Recordset rs = le("Select Status, Cancelado From Comanda Where idComanda = " + chave);
        if (rs.EOF_())
            return l;
        l.existe = true;
        l.fechada = rs.value(0).text().trimmed() == "F";
        l.cancelada = rs.value(1).text().trimmed() == "S";
        const Razao &r = m_razao[chave];
        l.taxa = r.taxa;
        l.desconto = r.desconto;
        l.pago = r.pago;
        l.servico = r.servico;
        for (data::Recordset m =
                 le("Select idItemProduto, Quantidade, SubTotal, Tamanho, idItemComanda From " + tabelaDe(chave) +
                    " Where idComanda = " + chave + " And Normal = 'N' And (Extorno = 'N' Or Extorno Is Null)");
             !m.EOF_(); m.MoveNext()) {
            const int item = int(m.value(0).toDouble());
            const qint64 preco =
                item == kItemPesado ? precoDoPesado(m.value(4).text()) : precoDe(item, m.value(3).text());
            const qint64 linha = valorDaLinha(m.value(1), preco);
            if (preco < 0)
                falha("LINHA", QString("a Comanda %1 tem uma linha do item %2 %3, que o passeio não vende")
                                   .arg(numeroDe(chave))
                                   .arg(item)
                                   .arg(item == kItemTamanhos ? "sem tamanho (tamanho \"" + m.value(3).text() + "\")"
                                                              : QString()));
            else if (qRound64(m.value(2).toDouble() * 100) != linha)
                falha("LINHA", QString("a Comanda %1: linha do item %2, %3 x %4 = %5, gravada com %6")
                                   .arg(numeroDe(chave))
                                   .arg(item)
                                   .arg(m.value(1).text(), reais(preco), reais(linha))
                                   .arg(reais(qRound64(m.value(2).toDouble() * 100))));
            // A line the walk cannot price counts as stored: its own mark tells it.
            l.itens += preco < 0 ? qRound64(m.value(2).toDouble() * 100) : linha;
        }
        return l;
    }

    // The orders list, every order of every day, listed.
    FrmVendaConsulta &listaDePedidos()
    {
        FrmVendaConsulta &l = forms::Default<FrmVendaConsulta>();
        forms::showActive(l);
        l.txtDataDe->setText(QString());
        l.txtDataAte->setText(QString());
        l.optPago[0]->setValue(true);
        l.cmdExibir_Click();
        return l;
    }
    static QString celula(FrmVendaConsulta &l, int col, int row)
    {
        l.GrdComanda->setCol(col);
        l.GrdComanda->setRow(row);
        return l.GrdComanda->Text().trimmed();
    }
    static int linhaDaLista(FrmVendaConsulta &l, const QString &chave)
    {
        for (int r = 1; r <= l.GrdComanda->MaxRows(); ++r)
            if (celula(l, 14, r) == chave)
                return r;
        return 0;
    }
    // The cashier's double click on a line of the orders list.
    static void duploClique(FrmVendaConsulta &l, int linha)
    {
        forms::Spread *g = l.GrdComanda;
        int coluna = 0;
        while (coluna + 1 < g->columnCount() && g->isColumnHidden(coluna))
            ++coluna;
        const QModelIndex i = g->model()->index(linha - 1, coluna);
        g->scrollTo(i);
        // A double click is a click and a second press at once, as Qt has it.
        const QPoint ponto = g->visualRect(i).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
        forms::processPosted();
    }

    // What the orders list says each open order still owes, against the ledger.
    void confereLista()
    {
        FrmVendaConsulta &l = listaDePedidos();
        std::map<QString, QString> pendente;
        for (int r = 1; r <= l.GrdComanda->MaxRows(); ++r)
            if (!celula(l, 14, r).isEmpty())
                pendente[celula(l, 14, r)] = celula(l, 6, r);
        l.Unload();
        for (const QString &chave : pedidosAbertos()) {
            const Livro o = livro(chave);
            m_pedidoDaFalha = chave;
            if (!pendente.count(chave))
                falha("LISTA", "a lista de pedidos não mostra a Comanda " + numeroDe(chave) + " (aberta)");
            else if (centavosDe(pendente[chave]) != o.deve())
                falha("LISTA", QString("a lista de pedidos diz que a Comanda %1 deve %2; o passeio conta %3 (%4)")
                                   .arg(numeroDe(chave), pendente[chave], reais(o.deve()), o.conta()));
        }
        m_pedidoDaFalha.clear();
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
        const Livro e = livro(chave);
        if (!painelDaConferencia(caixa, chave, numero, ditas, e.existe, e.fechada, e.cancelada))
            return;
        FrmVendaTerminal &t = tela(caixa);
        const bool comServico = t.cmdGarcom->Value() == 1;
        const qint64 servico = comServico ? servicoDe(e.total()) : e.servico;
        const qint64 deve = e.total() + servico - e.desconto - e.pago;
        const QString pede =
            t.lblcxValorCobrado->Text() +
            (tabelaDe(chave) == "ComandaMovimento" ? QStringLiteral(" (linhas no histórico)") : QString());
        if (!e.fechada && t.lblcxValorCobrado->Text() != reais(deve))
            falha("PAINEL",
                  QString("o painel do caixa %1 pede %2 pela Comanda %3; o passeio conta %4 (itens %5 + taxa %6 "
                          "+ serviço %7%8 - desconto %9 - pago %10)")
                      .arg(caixa)
                      .arg(pede, numero, reais(deve), reais(e.itens), reais(e.taxa), reais(servico),
                           comServico ? QStringLiteral(" marcado") : QString(), reais(e.desconto))
                      .arg(reais(e.pago)));
        fechaPainelDaConferencia(t);
    }

    void confereGravado()
    {
        for (data::Recordset rs = le("Select idComanda, ComandaDia, Total, Coalesce(idGrupoVenda, 0) From Comanda "
                                     "Order By idComanda");
             !rs.EOF_(); rs.MoveNext()) {
            const QString chave = rs("idComanda").text();
            const QString numero = rs("ComandaDia").text();
            m_pedidoDaFalha = chave;
            if (linhasDivididas(chave, numero, tabelaDe(chave)))
                continue;
            const Livro e = livro(chave);
            const qint64 total = rs("Total").isNull() ? 0 : qRound64(rs("Total").toDouble() * 100);
            const QString qual = PasseioDeCaixas::qual(numero, chave, e.cancelada, e.fechada);
            // A cancelled order keeps the total it was cancelled with (the cancellations report lists it).
            if (!e.cancelada && total != e.total() + e.servico)
                falha("TOTAL",
                      qual + QString(": Total gravado %1; o passeio conta %2 (itens %3 + taxa %4 + serviço %5)")
                                 .arg(reais(total), reais(e.total() + e.servico), reais(e.itens), reais(e.taxa),
                                      reais(e.servico)));
            if (!e.cancelada) {
                const qint64 deve = e.deve();
                if (deve < 0)
                    falha("ABAIXO-DE-ZERO", qual + " deve " + reais(deve) + " (" + e.conta() + ")");
                else if (e.fechada && deve != 0)
                    falha("FECHADA-DEVE", qual + " fechada deve " + reais(deve) + " (" + e.conta() + ")");
                if (e.servico > servicoDe(e.total()))
                    falha("SERVICO", qual + QString(": serviço cobrado %1, mais que %2% dos itens mantidos e da taxa "
                                                    "(%3 de %4)")
                                                .arg(reais(e.servico))
                                                .arg(kPorcServico)
                                                .arg(reais(servicoDe(e.total())), reais(e.total())));
            }
            if (e.pago < 0)
                falha("PAGO", qual + " pago " + reais(e.pago));
            // The sales group the walk picked for it last.
            if (m_grupo.count(chave) && int(rs.value(3).toDouble()) != m_grupo[chave])
                falha("GRUPO", qual + QString(": grupo de vendas gravado %1; o caixa escolheu %2")
                                          .arg(int(rs.value(3).toDouble()))
                                          .arg(m_grupo[chave]));
        }
        // Each settlement's service as its cash rows carry it.
        for (data::Recordset rs =
                 le("Select B.idBaixa, B.idComanda, Coalesce(B.ValorGarcom, 0), (Select "
                    "Coalesce(Sum(C.ValorGarcom), 0) From Caixa C Where C.idBaixa = B.idBaixa And "
                    "C.TipoMovimento = 'E'), (Select Count(*) From Caixa C Where C.idBaixa = B.idBaixa) "
                    "From BaixaReceber B Order By B.idBaixa");
             !rs.EOF_(); rs.MoveNext()) {
            m_pedidoDaFalha = rs.value(1).text();
            const qint64 daBaixa = qRound64(rs.value(2).toDouble() * 100);
            const qint64 doCaixa = qRound64(rs.value(3).toDouble() * 100);
            if (rs.value(4).text() != "0" && daBaixa != doCaixa)
                falha("SERVICO-CAIXA",
                      QString("recebimento %1 da Comanda %2: serviço %3; as linhas de caixa dele "
                              "levam %4")
                          .arg(rs.value(0).text(), numeroDe(rs.value(1).text()), reais(daBaixa), reais(doCaixa)));
        }
        m_pedidoDaFalha.clear();
        confereDinheiroEEstoque({std::begin(kItens), std::end(kItens)});
        confereSabores();
        if (m_precos)
            confereUmaPorMesa();
    }

    // Both registers start sales on the tables of the map, and a card
    // register on the cards typed: a second register's line goes to the
    // order open there or is refused, never a second open order on one table
    // or one card (UMA-ABERTA). Open as the tables map counts it: an order
    // sent to the cashier leaves its table free.
    void confereUmaPorMesa()
    {
        static const char *const porQual[][2] = {{"idMesa", "mesa"}, {"ComandaFicha", "comanda (cartão)"}};
        for (const auto &[coluna, nome] : porQual)
            for (data::Recordset rs = le(QString("Select %1, Count(*) From Comanda Where Cancelado = 'N' And "
                                                 "Status = 'P' And %1 Is Not Null Group By %1 Having Count(*) > 1")
                                             .arg(coluna));
                 !rs.EOF_(); rs.MoveNext())
                if (!rs.value(0).text().trimmed().isEmpty()) {
                    QStringList quais;
                    for (data::Recordset c = le(QString("Select ComandaDia, idComanda, Status From Comanda Where "
                                                        "Cancelado = 'N' And Status = 'P' And %1 = '%2'")
                                                    .arg(coluna, rs.value(0).text().trimmed()));
                         !c.EOF_(); c.MoveNext())
                        quais << QString("%1 (chave %2, Status %3)")
                                     .arg(c.value(0).text(), c.value(1).text(), c.value(2).text());
                    falha("UMA-ABERTA", QString("a %1 %2 tem %3 Comandas abertas: %4")
                                            .arg(QString::fromUtf8(nome), rs.value(0).text().trimmed(),
                                                 rs.value(1).text(), quais.join(", ")));
                }
    }

    // The flavours' stock: each pizza in halves kept (its line neither
    // deleted, reversed nor cancelled) takes from each of its n flavours 1/n
    // of each pizza, by the walk's rule; each flavour's item starts at 100.
    void confereSabores()
    {
        std::map<QString, Decimal> tomado;
        for (const char *sabor : kSabores)
            tomado[texto(QString("Select idItemProduto From ProdutoEstoque Where Barra = '%1'").arg(sabor))];
        QStringList itens;
        for (const auto &[item, q] : tomado)
            itens << item;
        for (const char *tabela : {"ComandaMovimentoDia", "ComandaMovimento"})
            for (data::Recordset p = le(QString("Select P.idItemComanda, P.Quantidade From %1 P Where "
                                                "P.idItemProduto = %2 And P.Normal = 'N' And (P.Extorno = "
                                                "'N' Or P.Extorno Is Null)")
                                            .arg(tabela)
                                            .arg(kItemPizza));
                 !p.EOF_(); p.MoveNext()) {
                std::vector<QString> sabores;
                for (data::Recordset d = le(QString("Select idItemProduto From %1 Where idLink = %2 And "
                                                    "idItemComanda <> idLink And idItemProduto In (%3) And "
                                                    "(Extorno = 'N' Or Extorno Is Null)")
                                                .arg(tabela, p.value(0).text(), itens.join(',')));
                     !d.EOF_(); d.MoveNext())
                    sabores.push_back(d.value(0).text());
                // Halves of one or two pizzas: 1/n of each exact.
                const Decimal quantidade = quantia(
                    QString("Select Quantidade From %1 Where idItemComanda = %2").arg(tabela, p.value(0).text()));
                for (const QString &s : sabores)
                    tomado[s] += quantidade.divided(Decimal(qint64(sabores.size())), 4);
            }
        for (const auto &[item, q] : tomado) {
            const Decimal estoque = quantia("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = " + item);
            const Decimal esperado = (Decimal(100) - q).rounded(4);
            if (estoque.rounded(4) != esperado)
                falha("ESTOQUE-SABOR", QString("sabor, item %1: estoque %2; o início menos 1/n de cada pizza em "
                                               "meias mantida dá %3")
                                           .arg(item, estoque.toString(), esperado.toString()));
        }
    }

    // The order on a register's screen against the same order opened from
    // the orders list on a screen just opened in the register's present mode:
    // control by control the same, the register's own boxes excepted.
    void confereTela(int caixa)
    {
        FrmVendaTerminal &t = vai(caixa);
        const QString chave = t.txtIdComanda->Text().trimmed();
        if (chave.isEmpty() || t.pnlFechar->Visible() || !livro(chave).existe)
            return;
        const QMap<QString, QString> visto = retrato_tela::retrato(t, false);
        QMap<QString, QString> esperado;
        {
            FrmVendaTerminal nova;
            telaDosFormularios(&nova);
            // The register's mode as it stands now (the orders list may have
            // changed it), then the load the list does.
            nova.Delivery21 = t.Delivery21;
            nova.PedidoAutoManu = t.PedidoAutoManu;
            nova.TrabalhaMesa = t.TrabalhaMesa;
            nova.AcionaMesa = t.AcionaMesa;
            nova.TipoVenda = t.TipoVenda;
            nova.CriaComandaBalcao = t.CriaComandaBalcao;
            nova.TelaConsulta = "S";
            nova.setTipo("EI");
            nova.setKeys(1);
            nova.setKey(0, chave);
            forms::showActive(nova);
            forms::processPosted();
            if (nova.txtIdComanda->Text().trimmed() == chave)
                esperado = retrato_tela::retrato(nova, false);
            nova.Unload();
        }
        vai(caixa);
        if (esperado.isEmpty())
            return;
        // "Manter Comanda Aberta" is the cashier's choice for the payment of
        // the order on the screen, and no order stores it: a payment refused
        // or left keeps it ticked on that order, which a load shows unticked.
        // On another order it is still compared.
        const QString manter = QStringLiteral("chkMaterComanda");
        if (m_mantida[caixa] == chave && t.chkMaterComanda->Value() == 1 && esperado.contains(manter))
            esperado[manter].replace(QStringLiteral("marcado=0"), QStringLiteral("marcado=1"));
        const QStringList d = retrato_tela::diferencas(esperado, visto);
        m_pedidoDaFalha = chave;
        if (!d.isEmpty())
            falha("TELA-CARGA", QString("a tela do caixa %1 com a Comanda %2 não é a da mesma Comanda aberta pela "
                                        "lista numa tela nova (controle: pela lista | no caixa): %3")
                                    .arg(caixa)
                                    .arg(numeroDe(chave), d.join("; ")));
        m_pedidoDaFalha.clear();
    }

    // An order the step created holds nothing of another: no customer, fee,
    // discount, payment, service or group but what was typed for it.
    void confereNovos(const QString &ultimoPedido)
    {
        for (data::Recordset rs = le("Select idComanda, ComandaDia, idCliente, Coalesce(VALORFRETE, 0), "
                                     "Coalesce(TotalDesconto, 0), Coalesce(TotalPago, 0), Coalesce(VALORGARCOM, "
                                     "0), idGrupoVenda From Comanda Where idComanda > " +
                                     ultimoPedido);
             !rs.EOF_(); rs.MoveNext()) {
            m_pedidoDaFalha = rs.value(0).text();
            QStringList traz;
            if (!rs.value(2).isNull())
                traz << "o cliente " + rs.value(2).text();
            if (rs.value(3).toDouble() != 0)
                traz << "a taxa " + rs.value(3).text();
            if (rs.value(4).toDouble() != 0)
                traz << "o desconto " + rs.value(4).text();
            if (rs.value(5).toDouble() != 0)
                traz << "o pago " + rs.value(5).text();
            if (rs.value(6).toDouble() != 0)
                traz << "o serviço " + rs.value(6).text();
            if (!rs.value(7).isNull() && !m_grupoPadrao.count(int(rs.value(7).toDouble())))
                traz << "o grupo " + rs.value(7).text();
            if (!traz.isEmpty())
                falha("NOVA", "a Comanda " + rs.value(1).text() + " (chave " + rs.value(0).text() +
                                  "), criada neste passo, nasceu com " + traz.join(", "));
        }
        m_pedidoDaFalha.clear();
    }

    // The money the drawers paid out: a reversal's row that carries only the
    // service given back (nothing handed to the customer) moves none.
    static constexpr const char *kSqlSaidas =
        "Select Coalesce(Sum(ValorCobrado), 0) From Caixa Where TipoMovimento = 'S'";

    // What the step's own money did: a settlement stores the amount typed;
    // money given back leaves the order owing exactly nothing.
    void confereDoPasso(const QString &ultimaBaixa, const QString &saidas)
    {
        if (!m_digitado.chave.isEmpty()) {
            m_pedidoDaFalha = m_digitado.chave;
            const QString novas =
                " From BaixaReceber Where idComanda = " + m_digitado.chave + " And idBaixa > " + ultimaBaixa;
            if (texto("Select Count(*)" + novas) != "0") {
                const qint64 recebido = centavos("Select Coalesce(Sum(ValorCobrado), 0)" + novas);
                if (recebido != m_digitado.centavos)
                    falha("RECEBIDO",
                          QString("a Comanda %1 recebeu %2; o caixa digitou %3")
                              .arg(numeroDe(m_digitado.chave), reais(recebido), reais(m_digitado.centavos)));
            }
        }
        if (!m_pedidoDoPasso.isEmpty() && texto(kSqlSaidas) != saidas) {
            m_pedidoDaFalha = m_pedidoDoPasso;
            const Livro e = livro(m_pedidoDoPasso);
            if (e.existe && !e.cancelada && e.deve() != 0)
                falha("DEVOLVIDO", QString("o caixa devolveu dinheiro da Comanda %1, que então deve %2 (%3)")
                                       .arg(numeroDe(m_pedidoDoPasso), reais(e.deve()), e.conta()));
        }
        m_pedidoDaFalha.clear();
    }

    // The walk of one seed.
    void anda(unsigned semente, int passos)
    {
        m_aleatorio.seed(semente);
        comecaAsMaos(semente);
        comecaOsDias(semente);
        abreTelas();
        lembraGruposPadrao();
        for (m_passo = 1; m_passo <= passos; ++m_passo) {
            anota(QString("%1.").arg(m_passo));
            const QString antes = retrato();
            const int ditas = int(m_ditas.size());
            const QString ultimaBaixa = texto("Select Coalesce(Max(idBaixa), 0) From BaixaReceber");
            const QString saidas = texto(kSqlSaidas);
            const QString ultimoPedido = texto("Select Coalesce(Max(idComanda), 0) From Comanda");
            m_digitado = {};
            m_marco = {};
            m_precoRecusado = {};
            m_pedidoDoPasso.clear();
            m_caixaDoPasso = 0;
            m_cobranca = {};
            m_antes = {};
            m_levado = {};
            m_comando = Fechamento;
            m_taxaTomada = false;
            m_recusaSupervisor = {};
            m_fechouNoPasso = false;
            m_agiu.clear();
            const QSet<QString> nasTelas = pedidosNasTelas();
            if (m_rotas)
                remapeiaPesados();
            try {
                if (!viraODia() && !voltaAUmDiaAnterior())
                    passo();
                contaODinheiro(ultimaBaixa);
                aplicaAoLivro(m_comando, ditas);
                if (m_precos && m_comando == Envia)
                    confereEnviada();
            } catch (const std::exception &e) {
                falha("EXCECAO", QString("o comando saiu com um erro que ninguém tratou: \"%1\"").arg(e.what()));
            }
            confereSupervisor();
            // A command refused: told naming the order, nothing written since
            // the step began (or since the step's earlier command, stored).
            // A price refused at the line is checked where it is typed
            // (VALOR-PRECO): the step's own refusals come after it.
            if (m_precoRecusado.ditas >= 0)
                confereRecusa(m_precoRecusado.ditas, m_precoRecusado.retrato, m_marco.ditas, m_marco.retrato);
            else
                confereRecusa(ditas, antes, m_marco.ditas, m_marco.retrato);
            const int doComando = int(m_ditas.size());
            // The acting register's screen before any check presses a key on it.
            if (m_caixaDoPasso)
                confereTela(m_caixaDoPasso);
            conferePaineis();
            confereGravado();
            if (m_rotas)
                confereEstoquePesado();
            confereLivro();
            confereDoPasso(ultimaBaixa, saidas);
            confereNovos(ultimoPedido);
            // The orders list, once something was stored.
            if (retrato() != antes)
                confereLista();
            // What F9 of the checks told: a refusal names the order too.
            confereRecusasDasConferencias(doComando);
            // The orders kept open, paid: a closing's step acted on none of them.
            QSet<QString> agiu = m_agiu;
            if (!m_fechouNoPasso) {
                agiu += nasTelas + pedidosNasTelas();
                for (const QString &c : {m_pedidoDoPasso, m_antes.chave, m_cobranca.chave, m_digitado.chave,
                                         m_levado.first, m_levado.second})
                    if (!c.isEmpty())
                        agiu.insert(c);
            }
            confereMantidas(QString("depois do passo %1").arg(m_passo), agiu, m_fechouNoPasso);
        }
        relata(semente, passos);
    }

    // ---- the days: each register closes its day and opens the next ----
    //
    // The walk's clock moves: at random steps (a stream of its own, so that
    // the commands of a seed stay as they were) a register closes its day
    // through the daily closing screen, keeping its open orders open, and
    // opens the next working day through the working-date window. Orders
    // then live on through closings, and are paid, reversed and cancelled on
    // later days. Each register's drawer is kept in the walk's own ledger of
    // its open period, in cents, from what the cashier typed and what the
    // walk's arithmetic says a reversal or a cancel gives back; after every
    // closing the closing's figures, its report and the day's cash report
    // are checked against that ledger, and the closings so far against the
    // service the orders keep.

    // The payment types of the fixture, by code and as the screens name them.
    static constexpr int kTipoCartao = 901, kTipoDinheiro = 903, kTipoFiado = 904;
    static QString nomeDoTipo(int tipo)
    {
        return tipo == kTipoCartao  ? QStringLiteral("CARTAO")
               : tipo == kTipoFiado ? QStringLiteral("FIADO")
                                    : QStringLiteral("DINHEIRO");
    }
    // One in so many steps a register closes its day.
    static constexpr unsigned kPassosPorDia = 9;

    unsigned sorteiaDia(unsigned n) { return n ? unsigned(m_dias() % n) : 0; }

    void comecaOsDias(unsigned semente)
    {
        m_dias.seed(semente * 2654435761u + 97);
        m_gavetaDoDia = {};
        m_saldoGaveta = {};
        m_fechamentos = 0;
        m_servicoDosFechamentos = 0;
        // Both registers start on the server's day (the fixture's rows).
        const QDate hoje =
            QDate::fromString(texto("Select Cast(Current_Date As Varchar(10)) From RDB$DATABASE"), Qt::ISODate);
        if (m_comDias)
            servicos->current = QDateTime(hoje, QTime(9, 0));
        m_diaDoCaixa = {hoje, hoje, hoje};
        m_dataMov = {gDataMovimento, gDataMovimento, gDataMovimento};
    }
    // The register's own working date, as its program keeps it.
    void poeDataDoCaixa(int caixa)
    {
        if (caixa >= 1 && caixa <= 2 && m_dataMov[size_t(caixa)].isValid())
            gDataMovimento = m_dataMov[size_t(caixa)];
    }

    // At a random step, a register's day ends and the next begins.
    bool viraODia()
    {
        if (!m_comDias || sorteiaDia(kPassosPorDia) != 0)
            return false;
        fechaODia(1 + int(sorteiaDia(2)));
        return true;
    }

    // Now and then a register opens, from the orders list, an order with
    // payments and reverses a line of it, or cancels it: an order paid on an
    // earlier day (its lines moved by a closing) is reversed on a later one.
    bool voltaAUmDiaAnterior()
    {
        if (!m_comDias || sorteiaDia(6) != 0)
            return false;
        const QStringList pedidos =
            lista("Select C.idComanda From Comanda C Where C.Cancelado = 'N' And Exists (Select 1 From BaixaReceber B "
                  "Where B.idComanda = C.idComanda And B.ValorCobrado <> 0) Order By C.idComanda");
        if (pedidos.isEmpty())
            return false;
        const int caixa = 1 + int(sorteiaDia(2));
        const QString chave = pedidos[int(sorteiaDia(unsigned(pedidos.size())))];
        const bool anterior = tabelaDe(chave) == "ComandaMovimento";
        FrmVendaTerminal &t = vai(caixa);
        m_pedidoDoPasso = chave;
        m_caixaDoPasso = caixa;
        anota(QString("caixa %1: abre pela lista de pedidos a Comanda %2 (chave %3), com pagamentos%4, duplo clique")
                  .arg(caixa)
                  .arg(numeroDe(chave), chave, anterior ? QStringLiteral(" de um dia anterior") : QString()));
        FrmVendaConsulta &l = listaDePedidos();
        const int linha = linhaDaLista(l, chave);
        if (linha > 0)
            duploClique(l, linha);
        if (l.isLoaded())
            l.Unload();
        vai(caixa);
        if (t.txtIdComanda->Text().trimmed() != chave) {
            anota("    a Comanda não veio para a tela");
            return true;
        }
        lembraAntes(chave, caixa);
        const int n = linhas(t);
        if (!anterior && sorteiaDia(2) == 0) {
            anota("    F11, cancela a venda");
            teclaDeVenda(t, Qt::Key_F11);
            return true;
        }
        if (n == 0)
            return true;
        const int l7 = 1 + int(sorteiaDia(unsigned(n)));
        anota(QString("    linha %1, F7").arg(l7));
        selecionaLinha(t, l7);
        teclaDeVenda(t, Qt::Key_F7);
        return true;
    }

    // The order on the step's screen as the step found it.
    struct Antes {
        QString chave;
        int caixa = 0;
        Livro e;
        std::map<QString, qint64> linhas; // the lines kept: key and the walk's price of each
    };
    void lembraAntes(const QString &chave, int caixa)
    {
        m_antes = {};
        if (chave.isEmpty())
            return;
        m_antes.chave = chave;
        m_antes.caixa = caixa;
        m_antes.e = livro(chave);
        for (data::Recordset m =
                 le("Select idItemComanda, idItemProduto, Quantidade, SubTotal, Tamanho From " + tabelaDe(chave) +
                    " Where idComanda = " + chave + " And Normal = 'N' And (Extorno = 'N' Or Extorno Is Null)");
             !m.EOF_(); m.MoveNext()) {
            const int item = int(m.value(1).toDouble());
            const qint64 preco =
                item == kItemPesado ? precoDoPesado(m.value(0).text()) : precoDe(item, m.value(4).text());
            m_antes.linhas[m.value(0).text()] =
                preco < 0 ? qRound64(m.value(3).toDouble() * 100) : valorDaLinha(m.value(2), preco);
        }
    }

    // What a payment charges of the service, by the walk's rule: the payment
    // that settles charges the service of the lines and fee less what was
    // charged before; a part payment only what it pays past the lines, the
    // fee and the discount; none with the box unticked.
    static qint64 servicoDaCobranca(const Livro &e, bool marcado, qint64 desconto, qint64 cobrado)
    {
        if (!marcado)
            return 0;
        const qint64 s = servicoDe(e.total());
        if (cobrado >= e.total() + s - desconto - e.pago)
            return s - e.servico;
        const qint64 ate = std::min(s, e.pago + cobrado - (e.total() - desconto));
        return ate > e.servico ? ate - e.servico : 0;
    }
    // A payment the cashier is about to confirm: the amount charged, by
    // payment type (the change off the last line), and its service.
    void cobranca(FrmVendaTerminal &t, qint64 cobrado, qint64 desconto, const std::map<int, qint64> &tipos,
                  qint64 troco = 0)
    {
        const QString chave = t.txtIdComanda->Text().trimmed();
        if (chave.isEmpty())
            return;
        const Livro e = livro(chave);
        m_cobranca = {};
        m_cobranca.chave = chave;
        m_cobranca.caixa = gCaixa;
        m_cobranca.centavos = cobrado;
        m_cobranca.troco = troco;
        m_cobranca.tipos = tipos;
        m_cobranca.desconto = desconto < 0 ? e.desconto : desconto;
        m_cobranca.servico = servicoDaCobranca(e, t.cmdGarcom->Value() == 1, m_cobranca.desconto, cobrado);
    }
    // The whole debt in cash, as the walk counts it: the lines, the fee and
    // the service as the box stands, less the discount (the one typed last,
    // when the walk's own bound takes it) and what was paid.
    void cobrancaInteira(FrmVendaTerminal &t, qint64 descontoDigitado)
    {
        const QString chave = t.txtIdComanda->Text().trimmed();
        if (chave.isEmpty())
            return;
        const Livro e = livro(chave);
        const bool marcado = t.cmdGarcom->Value() == 1;
        qint64 desconto = e.desconto;
        if (descontoDigitado >= 0 && descontoDigitado <= e.total() + e.servico - e.pago)
            desconto = descontoDigitado;
        const qint64 deve = e.total() + (marcado ? servicoDe(e.total()) : e.servico) - desconto - e.pago;
        cobranca(t, deve, desconto, {{kTipoDinheiro, deve}});
    }

    // The whole of a payment: with change, by card, in two lines (card and
    // cash with change), on the customer's account, or with a percentage
    // discount (whose amount the walk rounds to the cent itself).
    void pagaInteiro(FrmVendaTerminal &t, const QString &quem)
    {
        enum Modo { Troco, Cartao, Dividido, Fiado, Porcentagem };
        static const char *const nomes[] = {"em dinheiro com troco", "no cartão", "em cartão e dinheiro com troco",
                                            "na conta do cliente (FIADO)", "com desconto em porcentagem"};
        Modo modo = Modo(sorteiaDia(5));
        anota(quem + ": F9, paga tudo " + nomes[modo] + ", F8");
        if (!abrePainel(t))
            return;
        const QString chave = t.txtIdComanda->Text().trimmed();
        if (chave.isEmpty())
            return;
        const Livro e = livro(chave);
        // The account keeps the order open and takes no discount: an order
        // with one is paid by card instead.
        if (modo == Fiado && e.desconto != 0)
            modo = Cartao;
        const bool marcado = t.cmdGarcom->Value() == 1;
        const qint64 servico = marcado ? servicoDe(e.total()) : e.servico;
        qint64 desconto = e.desconto;
        if (modo == Porcentagem) {
            const int porcento = std::array{3, 5, 7, 9, 12}[sorteiaDia(5)];
            anota(QString("    desmarca \"R$ Desconto\", digita %1 (%)").arg(porcento));
            if (t.chkDescontoTotal->Value() == 1 && t.chkDescontoTotal->Enabled() && t.chkDescontoTotal->Visible()) {
                forms::click(t.chkDescontoTotal);
                forms::processPosted();
            }
            const int ditas = int(m_ditas.size());
            if (!t.pnlFechar->Visible() || !digita(t.txtcxValorDesconto, QString::number(porcento)))
                return;
            anota("    e sai da caixa: " + sai({Saida::Tab, Saida::Clique}, t.txtcxMoedaRec[0]));
            // A discount refused ends the step: the refusal wrote nothing, as
            // the step's check compares with the orders as the step found them.
            for (int k = ditas; k < int(m_ditas.size()); ++k)
                if (recusa(m_ditas[k])) {
                    anota("    recusado: o caixa não recebe neste passo");
                    return;
                }
            // The percentage of the total the panel shows (the lines, the fee
            // and the service), half a cent up; above what the order owes
            // without the service not yet charged it is refused.
            const qint64 base = e.total() + servico;
            const qint64 calculado = (base * porcento + 50) / 100;
            // Taken, it is stored as its box is left, whatever becomes of
            // the payment.
            if (calculado <= e.total() + e.servico - e.pago) {
                desconto = calculado;
                m_razao[chave].desconto = desconto;
            }
            if (!t.pnlFechar->Visible()) {
                anota("    o painel fechou");
                return;
            }
        }
        const qint64 deve = e.total() + servico - desconto - e.pago;
        anota("    o painel cobra " + t.lblcxValorCobrado->Text() + "; o passeio conta " + reais(deve));
        if (deve <= 0) {
            anota("    nada a receber: F12");
            tecla(Qt::Key_F12);
            return;
        }
        // A round sum above the debt: the next five reais, or five more.
        const auto arredondado = [](qint64 c) { return (c / 500 + 1) * 500; };
        std::map<int, qint64> tipos;
        qint64 troco = 0;
        bool digitou = true;
        switch (modo) {
        case Troco:
        case Porcentagem: {
            const qint64 dado = modo == Troco ? arredondado(deve) : deve;
            digitou = pagamentoDigitado(t, 0, kDinheiro, reais(dado));
            troco = dado - deve;
            tipos[kTipoDinheiro] = deve;
            break;
        }
        case Cartao:
        case Fiado:
            digitou = pagamentoDigitado(t, 0, modo == Cartao ? kCartao : kFiado, reais(deve));
            tipos[modo == Cartao ? kTipoCartao : kTipoFiado] = deve;
            break;
        case Dividido: {
            // The card first, whole reais of about half; the rest in cash, with change.
            const qint64 cartao = deve >= 200 ? (deve / 2) / 100 * 100 : 0;
            const qint64 resto = deve - cartao;
            const qint64 dado = arredondado(resto);
            if (cartao > 0)
                digitou = pagamentoDigitado(t, 0, kCartao, reais(cartao));
            digitou = digitou && pagamentoDigitado(t, cartao > 0 ? 1 : 0, kDinheiro, reais(dado));
            if (cartao > 0)
                tipos[kTipoCartao] = cartao;
            tipos[kTipoDinheiro] = resto;
            troco = dado - resto;
            break;
        }
        }
        if (!digitou)
            return;
        mantemAberta(t);
        m_digitado = {chave, deve};
        cobranca(t, deve, desconto, tipos, troco);
        const bool solido = pagamentoSolido(t, e, deve, deve, centavosDe(t.lblcxValorCobrado->Text()), deve + troco);
        const int ditas = int(m_ditas.size());
        const bool manter = t.chkMaterComanda->Value() == 1;
        tecla(Qt::Key_F8);
        if (solido) {
            confereAceito(t, chave, ditas, QString("tudo pago ") + nomes[modo]);
            if (m_precos)
                confereMantida(t, chave, ditas, manter);
            guardaMantida(t, chave, ditas, manter);
        }
        pagouNoLivro(ditas);
    }

    // The money of the step in the acting register's ledger: a payment as
    // the cashier charged it; a reversal's and a cancel's money given back,
    // by the walk's arithmetic on the order as the step found it.
    void contaODinheiro(const QString &ultimaBaixa)
    {
        // The payments the step stored.
        bool contada = false;
        for (data::Recordset rs = le("Select idBaixa, idComanda, ValorCobrado, Coalesce(ValorTroco, 0) From "
                                     "BaixaReceber Where idBaixa > " +
                                     ultimaBaixa + " And ValorCobrado <> 0 Order By idBaixa");
             !rs.EOF_(); rs.MoveNext()) {
            const QString chave = rs.value(1).text();
            m_pedidoDaFalha = chave;
            if (contada || chave != m_cobranca.chave) {
                falha("DIA-LIVRO", QString("a Comanda %1 recebeu %2 sem que o caixa cobrasse")
                                       .arg(numeroDe(chave), reais(qRound64(rs.value(2).toDouble() * 100))));
                continue;
            }
            contada = true;
            Gaveta &g = m_gavetaDoDia[size_t(m_cobranca.caixa)];
            g.entradas += m_cobranca.centavos;
            g.servico += m_cobranca.servico;
            if (m_cobranca.centavos > 0)
                g.recebidoDe[chave] += m_cobranca.centavos;
            for (const auto &[tipo, c] : m_cobranca.tipos)
                g.porTipo[tipo] += c;
            // The payment's lines as typed, and the change.
            std::map<int, qint64> gravados;
            for (data::Recordset l = le("Select D.TipoPagamento, Sum(D.ValorPagto) From CaixaPagDet D, Caixa C "
                                        "Where D.idCaixa = C.idCaixa And C.idBaixa = " +
                                        rs.value(0).text() + " Group By D.TipoPagamento");
                 !l.EOF_(); l.MoveNext())
                gravados[int(l.value(0).toDouble())] = qRound64(l.value(1).toDouble() * 100);
            if (gravados != m_cobranca.tipos) {
                QStringList g1, g2;
                for (const auto &[tipo, c] : gravados)
                    g1 << nomeDoTipo(tipo) + " " + reais(c);
                for (const auto &[tipo, c] : m_cobranca.tipos)
                    g2 << nomeDoTipo(tipo) + " " + reais(c);
                falha("FORMA", QString("o pagamento da Comanda %1 foi gravado como %2; o caixa recebeu %3")
                                   .arg(numeroDe(chave), g1.join(" + "), g2.join(" + ")));
            }
            const qint64 troco = qRound64(rs.value(3).toDouble() * 100);
            if (troco != m_cobranca.troco)
                falha("TROCO", QString("o pagamento da Comanda %1 gravou troco %2; o caixa deu %3")
                                   .arg(numeroDe(chave), reais(troco), reais(m_cobranca.troco)));
        }
        m_pedidoDaFalha.clear();
        // A reversal or a cancel of the order on the step's screen.
        if (m_antes.chave.isEmpty() || m_antes.e.cancelada)
            return;
        const Livro &e = m_antes.e;
        Gaveta &g = m_gavetaDoDia[size_t(m_antes.caixa)];
        const Livro depois = livro(m_antes.chave);
        if (depois.cancelada) {
            g.saidas += e.pago;
            g.servico -= e.servico;
            m_razao[m_antes.chave].pago = 0;
            return;
        }
        for (const auto &[linha, valor] : m_antes.linhas) {
            if (texto("Select Count(*) From " + tabelaDe(m_antes.chave) + " Where idItemComanda = " + linha +
                      " And Extorno = 'S'") == "0")
                continue;
            // The order keeps the share of the lines kept it was charged
            // (half a cent up); what was charged above it goes back, and of
            // what was paid what the order then no longer owes, at most the
            // line and its service.
            const qint64 fica = e.total() - valor;
            const qint64 antes = fica + valor;
            const qint64 servicoFica = antes <= 0 || e.servico <= 0 || fica <= 0
                                           ? 0
                                           : std::min(e.servico, (2 * e.servico * fica + antes) / (2 * antes));
            const qint64 devolveServico = e.servico - servicoFica;
            const qint64 devido = fica + servicoFica - e.desconto - e.pago;
            const qint64 devolvido = std::max<qint64>(0, std::min({valor + devolveServico, -devido, e.pago}));
            g.saidas += devolvido;
            g.servico -= devolveServico;
            // The order's ledger: what went back, and the discount down to
            // what the order owes once it did.
            Razao &r = m_razao[m_antes.chave];
            r.pago -= devolvido;
            r.servico -= devolveServico;
            if (devido + devolvido < 0)
                r.desconto = std::max<qint64>(0, r.desconto + devido + devolvido);
            anota(QString("    (livro do caixa %1: a linha de %2 devolve %3 e %4 de serviço)")
                      .arg(m_antes.caixa)
                      .arg(reais(valor), reais(devolvido), reais(devolveServico)));
        }
    }

    // The closing of a register's day through the closing screen, checked
    // against the walk's ledger of the period; then the next working day.
    void fechaODia(int caixa)
    {
        const size_t c = size_t(caixa);
        // The clock: the closing later than every closing before it, on the
        // next day.
        ++m_fechamentos;
        servicos->current = QDateTime(servicos->current.date().addDays(1),
                                      QTime(9, 0).addSecs(qint64(std::min(m_fechamentos, 59)) * 15 * 60));
        gCaixa = caixa;
        poeDataDoCaixa(caixa);
        const Gaveta &g = m_gavetaDoDia[c];
        const qint64 gaveta = m_saldoGaveta[c] + g.entradas - g.saidas;
        const QString livroDoDia = QString("entradas %1, saídas %2, serviço %3, gaveta %4")
                                       .arg(reais(g.entradas), reais(g.saidas), reais(g.servico), reais(gaveta));
        anota(QString("retaguarda: o caixa %1 fecha o dia %2 (livro do passeio: %3)")
                  .arg(caixa)
                  .arg(m_diaDoCaixa[c].toString("dd/MM/yyyy"), livroDoDia));
        // The period as the closing screen shows it before the closing.
        {
            frmcaixaFechamento &f = forms::Default<frmcaixaFechamento>();
            f.Show();
            f.cboCaixa->setListIndex(caixa - 1);
            forms::processPosted();
            confereFechamento(caixa, "a tela do fechamento", centavosDe(f.lblEntrada->Caption()),
                              centavosDe(f.lblSaida->Caption()), centavosDe(f.lblValorServico->Caption()),
                              centavosDe(f.lblSaldoAtual->Caption()));
            std::map<int, qint64> grade;
            for (int r = 1; r <= f.GridResumo1->MaxRows(); ++r) {
                f.GridResumo1->setRow(r);
                f.GridResumo1->setCol(4);
                const QString tipo = f.GridResumo1->Text();
                f.GridResumo1->setCol(5);
                const QString descricao = f.GridResumo1->Text().trimmed();
                f.GridResumo1->setCol(6);
                const qint64 valor = centavosDe(f.GridResumo1->Text());
                if (tipo == "Entrada")
                    for (int t : {kTipoCartao, kTipoDinheiro, kTipoFiado})
                        if (descricao == nomeDoTipo(t))
                            grade[t] += valor;
            }
            std::map<int, qint64> esperado;
            for (const auto &[t, v] : g.porTipo)
                if (v != 0)
                    esperado[t] = v;
            if (grade != esperado) {
                QStringList a, b;
                for (const auto &[t, v] : grade)
                    a << nomeDoTipo(t) + " " + reais(v);
                for (const auto &[t, v] : esperado)
                    b << nomeDoTipo(t) + " " + reais(v);
                falha("FECHA-FORMAS", QString("o fechamento do caixa %1 mostra as entradas %2; o passeio recebeu %3")
                                          .arg(caixa)
                                          .arg(a.join(" + "), b.join(" + ")));
            }
        }
        const QString feitos = texto(QString("Select Count(*) From CaixaFechamento Where Caixa = %1").arg(caixa));
        QFile::remove(platform::vb::App::resolve("reci\\CaixaFecha.txt"));
        fechaOCaixa(caixa);
        if (texto(QString("Select Count(*) From CaixaFechamento Where Caixa = %1").arg(caixa)) == feitos)
            return;
        // The closing as stored and as its report prints it.
        {
            data::Recordset rs = le(QString("Select cxTotalEntrada, cxTotalSaida, cxSaldoAtual From "
                                            "CaixaFechamento Where idFechamento = (Select Max(idFechamento) "
                                            "From CaixaFechamento Where Caixa = %1)")
                                        .arg(caixa));
            const auto cents = [&](int i) { return qRound64(rs.value(i).toDouble() * 100); };
            // The stored closing keeps no service: its screen and report tell it.
            confereFechamento(caixa, "o fechamento gravado", cents(0), cents(1), g.servico, cents(2));
        }
        const QMap<QString, qint64> relatorio = relatorioDoFechamento();
        if (relatorio.isEmpty())
            falha("FECHA-RELATORIO", QString("o fechamento do caixa %1 não escreveu o seu relatório").arg(caixa));
        else
            confereFechamento(caixa, "o relatório do fechamento", relatorio.value("entrada"), relatorio.value("saida"),
                              relatorio.value("servico"), relatorio.value("gaveta"));
        confereFluxoDoDia(caixa);
        if (m_rotas)
            confereResumoDoDia(caixa);
        // The closings so far against the service the orders keep: what the
        // settlements of the orders not cancelled charged less what was
        // given back, but for what the open periods of the ledger still hold.
        m_servicoDosFechamentos += relatorio.value("servico");
        const qint64 dosPedidos =
            centavos("Select Coalesce(Sum(B.ValorGarcom), 0) From BaixaReceber B, Comanda C Where B.idComanda = "
                     "C.idComanda And C.Cancelado = 'N'");
        const qint64 aberto = m_gavetaDoDia[size_t(3 - caixa)].servico;
        if (m_servicoDosFechamentos != dosPedidos - aberto)
            falha("SOMA-SERVICO", QString("os fechamentos até aqui contam %1 de serviço; os pedidos guardam %2, "
                                          "dos quais %3 ainda no dia aberto do caixa %4")
                                      .arg(reais(m_servicoDosFechamentos), reais(dosPedidos), reais(aberto))
                                      .arg(3 - caixa));
        // The next day: the period's ledger closed into the drawer.
        m_saldoGaveta[c] = gaveta;
        m_gavetaDoDia[c] = {};
        abreODia(caixa);
    }

    // A closing's figures against the walk's ledger of the period.
    void confereFechamento(int caixa, const QString &onde, qint64 entrada, qint64 saida, qint64 servico, qint64 gaveta)
    {
        const Gaveta &g = m_gavetaDoDia[size_t(caixa)];
        const qint64 esperada = m_saldoGaveta[size_t(caixa)] + g.entradas - g.saidas;
        const QString dia = m_diaDoCaixa[size_t(caixa)].toString("dd/MM/yyyy");
        const auto compara = [&](const char *marca, const char *oque, qint64 visto, qint64 livro) {
            if (visto != livro)
                falha(marca, QString("%1 do caixa %2 (dia %3): %4 %5; o passeio conta %6")
                                 .arg(onde)
                                 .arg(caixa)
                                 .arg(dia, oque, reais(visto), reais(livro)));
        };
        compara("FECHA-ENTRADA", "entradas", entrada, g.entradas);
        compara("FECHA-SAIDA", "saídas", saida, g.saidas);
        compara("FECHA-SERVICO", "serviço", servico, g.servico);
        compara("FECHA-GAVETA", "saldo na gaveta", gaveta, esperada);
    }

    // The closing report's figures (reci\CaixaFecha.txt, kept with "Não Imprimir").
    QMap<QString, qint64> relatorioDoFechamento()
    {
        QFile f(platform::vb::App::resolve("reci\\CaixaFecha.txt"));
        QMap<QString, qint64> r;
        if (!f.open(QIODevice::ReadOnly))
            return r;
        for (const QString &linha : QString::fromLatin1(f.readAll()).split("\r\n")) {
            const QString valor = linha.section(':', 1).trimmed();
            if (linha.startsWith("Saldo Atual em Caixa"))
                r["gaveta"] = centavosDe(valor);
            else if (linha.contains("Total de Entrada"))
                r["entrada"] = centavosDe(valor);
            else if (linha.contains("Total de Sa") && !linha.contains("Total de Saldo"))
                r["saida"] = centavosDe(valor);
            else if (linha.startsWith("Valor Servi"))
                r["servico"] = centavosDe(valor);
        }
        if (!r.contains("servico") && !r.isEmpty())
            r["servico"] = 0;
        return r;
    }

    // The day's cash report of the register's working day: what came in and
    // went out, against the ledger.
    void confereFluxoDoDia(int caixa)
    {
        const Gaveta &g = m_gavetaDoDia[size_t(caixa)];
        const QString dia = m_diaDoCaixa[size_t(caixa)].toString("dd/MM/yyyy");
        // The report's preview is not looked at: its rows are the grid's.
        platform::report::SimulatedEngine motor;
        motor.define("RelCaixaDiario.rpt", {"{@datacaixa}", "{@Zebrado}", "{@Romaneio}", "{@Delivery}"});
        FrmRelCaixaFechamento &r = forms::Default<FrmRelCaixaFechamento>();
        r.Tipo = QStringLiteral("2");
        r.Show();
        forms::processPosted();
        r.txtDataDe->setText(dia);
        for (int i = 0; i < r.cboCaixa->ListCount(); ++i)
            if (r.cboCaixa->List(i) == QString::number(caixa))
                r.cboCaixa->setListIndex(i);
        r.cmdExibir_Click();
        qint64 entradas = 0, saidas = 0;
        QStringList vistas;
        for (int linha = 1; linha <= r.GridResumo1->MaxRows(); ++linha) {
            QStringList c;
            for (int col = 1; col <= 7; ++col) {
                r.GridResumo1->setRow(linha);
                r.GridResumo1->setCol(col);
                c << r.GridResumo1->Text().trimmed();
            }
            if (c.join("").isEmpty())
                continue;
            vistas << c.join("|");
            const qint64 valor = centavosDe(c[5]);
            // What the open orders of the day still owe is listed as pending, no money.
            if (c[3] == "Entrada" && c[6] != "PENDENCIA")
                entradas += valor;
            else if (c[3] == "SAIDA")
                saidas += valor;
        }
        anota("    relatório do caixa diário: " + vistas.join(" / "));
        if (r.isLoaded())
            r.Unload();
        if (forms::Default<Frm_Preview_Crystal>().isLoaded())
            forms::Default<Frm_Preview_Crystal>().Unload();
        if (entradas != g.entradas || saidas != g.saidas)
            falha("FLUXO-DIA", QString("o relatório do caixa diário do caixa %1, dia %2: entradas %3, saídas %4; o "
                                       "passeio conta %5 e %6")
                                   .arg(caixa)
                                   .arg(dia, reais(entradas), reais(saidas), reais(g.entradas), reais(g.saidas)));
    }

    // The next working day of the register, opened in the working-date window.
    void abreODia(int caixa)
    {
        const size_t c = size_t(caixa);
        const QDate proximo = servicos->current.date();
        anota(QString("retaguarda: o caixa %1 abre o dia %2 (Data de Movimentação)")
                  .arg(caixa)
                  .arg(proximo.toString("dd/MM/yyyy")));
        FrmDataAbertura &d = forms::Default<FrmDataAbertura>();
        d.setCaixaOpcional(QString::number(caixa));
        d.Show();
        d.Command1_Click();
        d.txtData->setText(proximo.toString("dd/MM/yyyy"));
        d.mskHoras->setText(servicos->current.toString("hh:mm"));
        d.cmdOK_Click();
        if (d.isLoaded())
            d.Unload();
        m_dataMov[c] = gDataMovimento;
        m_diaDoCaixa[c] = proximo;
        const QString novo =
            texto(QString("Select Cast(DataAtual As Varchar(10)) From Geral Where Caixa = %1").arg(caixa));
        if (novo != proximo.toString(Qt::ISODate))
            falha("DIA", QString("o caixa %1 abriu o dia %2, Geral guarda %3")
                             .arg(caixa)
                             .arg(proximo.toString("dd/MM/yyyy"), novo));
        vai(caixa);
    }

    // ---- the payment lines: a line with no type, a part in two lines ----
    //
    // In the walks with payment lines (a stream of their own) F8 is now and
    // then pressed with a card line and an amount in the next line with no
    // payment type: the walk's own ledger of such lines expects each refused
    // in words naming the line, with nothing written (SEM-TIPO). A part is
    // now and then paid in two lines, card and cash, the cash handed over
    // with change. A sound payment, one the walk's ledger says is taken, that
    // the program refuses or leaves on the panel is a failure (ACEITO).

    void comecaAsLinhas(unsigned semente, bool pagamentos)
    {
        m_pagamentos = pagamentos;
        m_linhas.seed(semente * 40503u + 11);
        m_semTipo = {};
    }
    unsigned sorteiaLinhas(unsigned n) { return n ? unsigned(m_linhas() % n) : 0; }

    // What the order owes as the walk counts it, the service as the box stands.
    qint64 deveNoPainel(FrmVendaTerminal &t, const Livro &e)
    {
        const bool marcado = t.cmdGarcom->Value() == 1;
        return e.total() + (marcado ? servicoDe(e.total()) : e.servico) - e.desconto - e.pago;
    }

    // A payment of cobrado the walk's ledger says the order takes: an order
    // open and owing deve, the panel asking what the walk counts (else
    // PAINEL tells), and a part only where a part is taken (no table, no
    // discount: those are paid whole).
    // A sum handed over past the shop's bound (so many times what is
    // charged) is asked; the walks with days confirm it, the others do not.
    bool pagamentoSolido(FrmVendaTerminal &t, const Livro &e, qint64 cobrado, qint64 deve, qint64 pedido,
                         qint64 recebido)
    {
        if (!e.existe || e.fechada || e.cancelada || cobrado <= 0 || cobrado > deve || pedido != deve ||
            !t.pnlFechar->Visible())
            return false;
        if (cobrado < deve && (!t.txtMesa->Text().trimmed().isEmpty() || e.desconto > 0))
            return false;
        return m_comDias || double(recebido) <= double(cobrado) * t.VezesValorRecebido;
    }

    // After F8 on a sound payment (the boxes told since ditas): taken, the
    // panel closed and no box refused it.
    void confereAceito(FrmVendaTerminal &t, const QString &chave, int ditas, const QString &oque)
    {
        // A payment the server's loss cut is told as stored or not, and
        // checked so (QUEDA): the loss is no refusal.
        if (m_queda.morto)
            return;
        bool recusado = t.pnlFechar->Visible();
        for (int k = ditas; k < int(m_ditas.size()); ++k)
            recusado = recusado || recusa(m_ditas[k]) || m_ditas[k].contains(QStringLiteral("não foi"));
        if (!recusado)
            return;
        m_pedidoDaFalha = chave;
        falha("ACEITO", QString("a Comanda %1: %2, que o livro do passeio aceita, foi recusado%3: \"%4\"")
                            .arg(numeroDe(chave), oque,
                                 t.pnlFechar->Visible() ? QStringLiteral(" (o painel ficou aberto)") : QString(),
                                 m_ditas.mid(ditas).join("\" / \"")));
        m_pedidoDaFalha.clear();
    }

    // "Enviar Caixa" on an order closed when the step began: the order stays
    // closed as stored (ENVIA).
    void confereEnviada()
    {
        if (m_antes.chave.isEmpty() || !m_antes.e.fechada || m_antes.e.cancelada)
            return;
        const QString status = texto("Select Status From Comanda Where idComanda = " + m_antes.chave).trimmed();
        if (status == "F")
            return;
        m_pedidoDaFalha = m_antes.chave;
        falha("ENVIA", QString("\"Enviar Caixa\" na Comanda %1, fechada: gravada com o Status \"%2\"")
                           .arg(numeroDe(m_antes.chave), status));
        m_pedidoDaFalha.clear();
    }

    // After F8 on a sound whole payment, taken, with "Manter Comanda Aberta"
    // ticked: the order as stored is open, as the cashier chose (MANTIDA).
    void confereMantida(FrmVendaTerminal &t, const QString &chave, int ditas, bool manter)
    {
        bool recusado = t.pnlFechar->Visible();
        for (int k = ditas; k < int(m_ditas.size()); ++k)
            recusado = recusado || recusa(m_ditas[k]) || m_ditas[k].contains(QStringLiteral("não foi"));
        if (recusado)
            return;
        const QString status = texto("Select Status From Comanda Where idComanda = " + chave).trimmed();
        // Without it a whole payment may still leave the order open (on the
        // customer's account, a shop that does not close on payment).
        if (manter && status == "F") {
            m_pedidoDaFalha = chave;
            falha("MANTIDA", QString("a Comanda %1, paga inteira com \"Manter Comanda Aberta\" marcado, está gravada "
                                     "fechada")
                                 .arg(numeroDe(chave)));
            m_pedidoDaFalha.clear();
        }
    }

    // After F8 on a sound whole payment, taken, with "Manter Comanda Aberta"
    // ticked, the order stored open and paid: held so, on its card, through
    // the closings and the steps after (confereMantidas).
    void guardaMantida(FrmVendaTerminal &t, const QString &chave, int ditas, bool manter)
    {
        if (!manter || t.pnlFechar->Visible())
            return;
        for (int k = ditas; k < int(m_ditas.size()); ++k)
            if (recusa(m_ditas[k]) || m_ditas[k].contains(QStringLiteral("não foi")))
                return;
        const Livro e = livro(chave);
        if (!e.existe || e.fechada || e.cancelada)
            return;
        m_mantidas[chave] = fichaDe(chave);
        anota(QString("    (a Comanda %1 fica aberta e paga, no cartão \"%2\")").arg(numeroDe(chave), m_mantidas[chave]));
    }

    QString fichaDe(const QString &chave)
    {
        return texto("Select Coalesce(Cast(ComandaFicha As VarChar(20)), '') From Comanda Where idComanda = " + chave)
            .trimmed();
    }
    // The orders on the registers' screens.
    QSet<QString> pedidosNasTelas()
    {
        QSet<QString> chaves;
        for (FrmVendaTerminal *t : {m_tela1, m_tela2.get()})
            if (t && !t->txtIdComanda->Text().trimmed().isEmpty())
                chaves.insert(t->txtIdComanda->Text().trimmed());
        return chaves;
    }
    // Every order the walk kept open, paid ("Manter Comanda Aberta" on a
    // whole payment), stays open, with its card: after a closing (fechamento)
    // each is open on the card it had; after any other step each is open
    // unless the step acted on it (agiu: its command's orders and those on
    // the screens), and one the step closed, cancelled or took into another
    // is held no more (the step's own checks judge it).
    void confereMantidas(const QString &quando, const QSet<QString> &agiu, bool fechamento)
    {
        for (auto it = m_mantidas.begin(); it != m_mantidas.end();) {
            const QString chave = it->first;
            data::Recordset rs = le("Select Coalesce(Status, 'P'), Coalesce(Cancelado, 'N'), "
                                    "Coalesce(Cast(ComandaFicha As VarChar(20)), '') From Comanda Where idComanda = " +
                                    chave);
            const bool existe = !rs.EOF_();
            const bool aberta = existe && rs.value(0).text().trimmed() != "F" && rs.value(1).text().trimmed() == "N";
            const QString ficha = existe ? rs.value(2).text().trimmed() : QString();
            if (!fechamento && agiu.contains(chave)) {
                if (!aberta)
                    it = m_mantidas.erase(it);
                else
                    (it++)->second = ficha;
                continue;
            }
            QString falta;
            if (!existe)
                falta = "não está mais gravada";
            else if (!aberta)
                falta = QString("está gravada %1 (Status \"%2\", Cancelado \"%3\")")
                            .arg(rs.value(0).text().trimmed() == "F" ? QStringLiteral("fechada")
                                                                      : QStringLiteral("cancelada"),
                                 rs.value(0).text().trimmed(), rs.value(1).text().trimmed());
            else if (fechamento && ficha != it->second)
                falta = QString("perdeu o cartão \"%1\" (agora \"%2\")").arg(it->second, ficha);
            if (falta.isEmpty()) {
                ++it;
                continue;
            }
            m_pedidoDaFalha = chave;
            falha(fechamento ? "MANTIDA-FECHAMENTO" : "MANTIDA-PASSO",
                  QString("%1: a Comanda %2, paga e mantida aberta, %3").arg(quando, numeroDe(chave), falta));
            m_pedidoDaFalha.clear();
            it = m_mantidas.erase(it);
        }
    }

    // F9, a card line of part of the debt, then a click into the next line's
    // amount with no payment type chosen (the panel fills what is missing)
    // or more typed there, F8: refused naming the line, nothing written; F12.
    void pagaSemTipo(FrmVendaTerminal &t, const QString &quem)
    {
        anota(quem + ": F9, cartão na linha 1 e um valor na linha 2 sem tipo de pagamento, F8");
        if (!abrePainel(t))
            return;
        const QString chave = t.txtIdComanda->Text().trimmed();
        if (chave.isEmpty())
            return;
        const Livro e = livro(chave);
        const qint64 deve = deveNoPainel(t, e);
        if (!e.existe || e.fechada || e.cancelada || deve < 2 || centavosDe(t.lblcxValorCobrado->Text()) <= 0) {
            anota("    nada a receber: F12");
            tecla(Qt::Key_F12);
            return;
        }
        const qint64 cartao = 1 + qint64(sorteiaLinhas(unsigned(std::min<qint64>(deve - 1, 100000))));
        anota("    cartão " + reais(cartao));
        if (!pagamentoDigitado(t, 0, kCartao, reais(cartao)))
            return;
        if (t.cboFormaPagto[1]->ListIndex() > 0)
            t.cboFormaPagto[1]->setListIndex(0);
        const int ditas = int(m_ditas.size());
        const QString antes = retrato();
        if (sorteiaLinhas(2) == 0) {
            const QString mais = reais(deve - cartao + qint64(sorteiaLinhas(1000)));
            anota("    digita " + mais + " na linha 2, sem tipo de pagamento");
            if (!digita(t.txtcxMoedaRec[1], mais))
                return;
        } else {
            anota("    clique no valor da linha 2, sem tipo de pagamento");
            if (!foca(t.txtcxMoedaRec[1]))
                return;
            forms::processPosted();
        }
        const QString naLinha = t.txtcxMoedaRec[1]->Text().trimmed();
        anota("    a linha 2 mostra \"" + naLinha + "\"; F8");
        if (centavosDe(naLinha) <= 0) {
            anota("    a linha 2 está vazia: F12");
            tecla(Qt::Key_F12);
            return;
        }
        ++m_semTipo.digitadas;
        tecla(Qt::Key_F8);
        bool dito = false;
        for (int k = ditas; k < int(m_ditas.size()); ++k)
            dito = dito || (recusa(m_ditas[k]) && m_ditas[k].contains(QStringLiteral("linha 2")) &&
                            m_ditas[k].contains(QStringLiteral("nenhum Tipo de Pagamento")));
        const bool escrito = retrato() != antes;
        if (dito && !escrito && t.pnlFechar->Visible()) {
            ++m_semTipo.recusadas;
        } else {
            m_pedidoDaFalha = chave;
            falha("SEM-TIPO", QString("a Comanda %1: cartão %2 e %3 na linha 2 sem tipo de pagamento, F8: %4 "
                                      "(%5 de %6 recusadas): \"%7\"")
                                  .arg(numeroDe(chave), reais(cartao), naLinha,
                                       !dito     ? QStringLiteral("não recusado em palavras que nomeiem a linha")
                                       : escrito ? QStringLiteral("recusado, mas algo foi gravado")
                                                 : QStringLiteral("recusado, e o painel fechou"))
                                  .arg(m_semTipo.recusadas)
                                  .arg(m_semTipo.digitadas)
                                  .arg(m_ditas.mid(ditas).join("\" / \"")));
            m_pedidoDaFalha.clear();
            m_semTipo.recusadas = m_semTipo.digitadas;
        }
        if (t.pnlFechar->Visible())
            tecla(Qt::Key_F12);
    }

    // F9, a part typed as charged, paid in two lines: the card a share of it,
    // the cash the rest handed over with change; F8.
    void parteEmDuasLinhas(FrmVendaTerminal &t, const QString &quem)
    {
        anota(quem + ": F9, paga uma parte em cartão e dinheiro com troco, F8");
        if (!abrePainel(t))
            return;
        const QString chave = t.txtIdComanda->Text().trimmed();
        if (chave.isEmpty())
            return;
        const Livro e = livro(chave);
        const qint64 deve = deveNoPainel(t, e);
        if (!e.existe || e.fechada || e.cancelada || deve < 2) {
            anota("    nada a receber: F12");
            tecla(Qt::Key_F12);
            return;
        }
        const qint64 pedido = centavosDe(t.lblcxValorCobrado->Text());
        const qint64 parte = 2 + qint64(sorteiaLinhas(unsigned(std::min<qint64>(deve - 1, 100000))));
        const qint64 cartao = 1 + qint64(sorteiaLinhas(unsigned(parte - 1)));
        const qint64 dinheiro = parte - cartao;
        const qint64 troco = 1 + qint64(sorteiaLinhas(unsigned(std::min<qint64>(parte, 1000))));
        anota(QString("    digita o valor cobrado %1: cartão %2, dinheiro entregue %3, troco %4")
                  .arg(reais(parte), reais(cartao), reais(dinheiro + troco), reais(troco)));
        if (!digita(t.lblcxValorCobrado, reais(parte)))
            return;
        tecla(Qt::Key_Tab);
        if (!t.pnlFechar->Visible()) {
            anota("    o painel fechou");
            return;
        }
        if (!pagamentoDigitado(t, 0, kCartao, reais(cartao)) ||
            !pagamentoDigitado(t, 1, kDinheiro, reais(dinheiro + troco)))
            return;
        m_digitado = {chave, parte};
        cobranca(t, parte, -1, {{kTipoCartao, cartao}, {kTipoDinheiro, dinheiro}}, troco);
        const bool solido = pagamentoSolido(t, e, parte, deve, pedido, parte + troco);
        const int ditas = int(m_ditas.size());
        tecla(Qt::Key_F8);
        if (solido)
            confereAceito(t, chave, ditas,
                          QString("a parte %1 em cartão %2 e dinheiro %3 com troco %4")
                              .arg(reais(parte), reais(cartao), reais(dinheiro + troco), reais(troco)));
        pagouNoLivro(ditas);
    }

    struct SemTipo {
        int digitadas = 0, recusadas = 0; // lines of no type with an amount, F8 pressed; refused so
    };
    SemTipo m_semTipo;
    bool m_pagamentos = false;
    std::mt19937 m_linhas;

    // In the walks with prices (a stream of their own) the price box is on
    // (parameter 22): after the quantity's Enter the cashier types the price
    // and Enter. A sound price is the registered one, typed as a cashier
    // types it ("10", "10,0", "10,00"), so the ledger prices the line as
    // before; now and then one below zero, "-", letters or past the most is
    // typed: refused in words naming the box, nothing written, the box back
    // to the price it showed (VALOR-PRECO); Enter then sells at that price.

    void comecaOsPrecos(unsigned semente, bool precos)
    {
        m_precos = precos;
        m_precosSorteio.seed(semente * 69069u + 7);
        if (precos) {
            parametro(22, "S");
            parametro(6, "S");
        }
    }
    unsigned sorteiaPreco(unsigned n) { return n ? unsigned(m_precosSorteio() % n) : 0; }

    // The price typed in the price box that holds the focus after the
    // quantity's Enter (item i of kItens); a refused one, then Enter again.
    void digitaPreco(FrmVendaTerminal &t, int i)
    {
        if (QApplication::focusWidget() != t.lblValorVenda->widget())
            return;
        qint64 preco = kPrecos[i];
        if (kItens[i] == kItemTamanhos) {
            if (m_tamanhoPedido < 0) {
                anota("    nenhum tamanho pedido: Enter no preço mostrado");
                tecla(Qt::Key_Return);
                return;
            }
            preco = kPrecosTamanho[m_tamanhoPedido];
        }
        precoNaCaixa(t, t.lblValorVenda.get(), preco, QString::fromLatin1(kBarras[i]), false);
    }

    // A flavour's price typed in the box that holds the focus after its
    // kind's Enter (parameter 6 on), flavour k of kSabores: the registered
    // price as a cashier types it, or one refused, then Enter again.
    void digitaPrecoSabor(FrmVendaTerminal &t, int k)
    {
        if (QApplication::focusWidget() != t.txtValor8->widget())
            return;
        precoNaCaixa(t, t.txtValor8.get(), kPrecosSabor[k], "o sabor " + QString::fromLatin1(kSabores[k]), true);
    }

    // The price of the sale (venda) typed in its box, which shows the
    // registered price: sound, the price itself as typed three ways; refused
    // (on an order, half the time), in words naming the box, nothing written,
    // the box back to what it showed, and Enter then takes that.
    void precoNaCaixa(FrmVendaTerminal &t, forms::TextBox *caixa, qint64 preco, const QString &venda, bool sabor)
    {
        const qint64 reaisInteiros = preco / 100, resto = preco % 100;
        const QString virgula = QString::number(reaisInteiros) + ",";
        const QString centavosTexto = QString("%1").arg(resto, 2, 10, QChar('0'));
        const QStringList sadios{resto == 0 ? QString::number(reaisInteiros) : virgula + centavosTexto,
                                 virgula + centavosTexto,
                                 resto % 10 == 0 ? virgula + QString::number(resto / 10) : virgula + centavosTexto};
        // The flavour's box drops letters as they are typed.
        static const char *const recusados[] = {"-5,00", "-0,01", "-10", "-", "10000000,00", "99999999999999,99",
                                                "abc"};
        const unsigned quantos = unsigned(std::size(recusados)) - (sabor ? 1 : 0);
        // On a new sale there is no order to name: a price refused there is
        // typed on an order.
        const QString chave = t.txtIdComanda->Text().trimmed();
        // The most the box takes, on a sale of two or more: the line's
        // writer refuses its subtotal, naming the order.
        if (m_raras && !sabor && !chave.isEmpty() && m_quantidadeDaVenda >= 2 && sorteiaRara(3) == 0) {
            rotaAlcancada("PRECO-RECUSADO-AO-GRAVAR");
            recusaOPreco(caixa, QStringLiteral("9999999,99"),
                         QStringLiteral(" (a caixa aceita, o subtotal passa do máximo)"), QStringLiteral("Sub Total"),
                         venda, chave);
            return;
        }
        if (sorteiaPreco(2) != 0 || chave.isEmpty()) {
            const QString digitado = sadios[int(sorteiaPreco(unsigned(sadios.size())))];
            anota("    digita o preço \"" + digitado + "\", Enter");
            if (!digita(caixa, digitado))
                return;
            tecla(Qt::Key_Return);
            return;
        }
        recusaOPreco(caixa, QString::fromUtf8(recusados[sorteiaPreco(quantos)]), QStringLiteral(" (recusado)"),
                     sabor ? QStringLiteral("Valor Unitário do Detalhe") : QStringLiteral("Valor Unitário"), venda,
                     chave);
    }

    // A price typed and refused (como: how, in the steps' words): in words
    // naming what refused it (palavra), nothing written, the box back to the
    // price it showed, the focus in it; Enter then takes that price.
    void recusaOPreco(forms::TextBox *caixa, const QString &digitado, const QString &como, const QString &palavra,
                      const QString &venda, const QString &chave)
    {
        const QString mostrado = caixa->Text();
        anota("    digita o preço \"" + digitado + "\"" + como + ", Enter");
        const int ditas = int(m_ditas.size());
        const QString antes = retrato();
        if (!digita(caixa, digitado))
            return;
        tecla(Qt::Key_Return);
        bool dito = false;
        for (int k = ditas; k < int(m_ditas.size()); ++k)
            dito = dito || (recusa(m_ditas[k]) && m_ditas[k].contains(palavra));
        const bool escrito = retrato() != antes;
        const bool devolvido = caixa->Text() == mostrado;
        if (!dito || escrito || !devolvido) {
            m_pedidoDaFalha = chave;
            falha("VALOR-PRECO", QString("o preço \"%1\" digitado na venda de %2 (Comanda %3): %4: \"%5\"")
                                     .arg(digitado, venda, numeroDe(chave),
                                          !dito     ? "não recusado em palavras que nomeiem " + palavra
                                          : escrito ? QStringLiteral("recusado, mas algo foi gravado")
                                                    : "a caixa mostra \"" + caixa->Text() + "\", não o preço \"" +
                                                          mostrado + "\" de antes",
                                          m_ditas.mid(ditas).join("\" / \"")));
            m_pedidoDaFalha.clear();
            return;
        }
        if (QApplication::focusWidget() != caixa->widget()) {
            anota("    o foco saiu da caixa do preço");
            return;
        }
        anota("    a caixa volta a " + mostrado + ", Enter");
        // The refusal wrote nothing; the line the next Enter writes is the sale's own.
        m_marco = {int(m_ditas.size()), retrato()};
        m_precoRecusado = m_marco;
        tecla(Qt::Key_Return);
    }

    bool m_precos = false;
    std::mt19937 m_precosSorteio;
    int m_tamanhoPedido = -1; // the size the cashier picked for the sale, of kTamanhos

    // ---- the shop's routes ----
    //
    // In the walks with the shop's routes (a stream of their own) the shop
    // sells a weighed good by the kilo, typed to the thousandth; the price
    // typed at its sale is written into the product (setting 23) and the next
    // sale must offer it (PRECO-OFERTA); the supervisor asked before a line
    // leaves an order, a line is lowered, a line is reversed or an order is
    // cancelled now and then refuses, and nothing may then be written
    // (SUPERVISOR); after each closing the day's sales summary of the
    // register is read against the walk's ledger (RESUMO-DIA); the back
    // office moves a card's order onto a free card or onto a card holding an
    // open order: it joins it or is refused in words, a card never holds two
    // open orders and no line is lost (TRANSFERE-CARTAO).

    void preparaAsRotas()
    {
        executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (14, 'KG', 'S', 'N')");
        produto(kItemPesado, "QUEIJO", kBarraPesado, double(kPrecoPesado) / 100, 6, "N");
        executa(QString("Update ProdutoEstoque Set idUnidade = 14 Where idItemProduto = %1").arg(kItemPesado));
        // The day's sales summary is written into the program's rpt folder.
        QDir(platform::vb::App::Path()).mkdir(QStringLiteral("rpt"));
        // The price typed at the sale becomes the item's sale price.
        parametro(23, "S");
        // The supervisor is asked to take a line off, to lower or reverse a
        // paid one, and to cancel an order, paid or not.
        executa("Update CliDono Set ExcluiItem = 'S', LoginUsuario = 'S', BaixaExcluiItem = 'S'");
        // A supervisor, and a cashier whose profile authorises nothing.
        SenhaSegura::defineCusto(SenhaSegura::Custo::Teste);
        executa("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (91, 'CAIXA')");
        for (const auto &[codigo, senha, perfil] :
             {std::tuple{"SUP1", "chefe", 7}, std::tuple{"CAIXA1", "caixa", 91}})
            gConexao.Execute("Insert Into CadUsuarios (UsuCodigo, UsuNome, UsuSenha, CodPerfil, UsuSituacao, "
                             "UsuTentativas, UsuDataInicio, UsuNivel) Values (?, ?, ?, ?, 'A', 0, Current_Date, 0)",
                             {QString::fromLatin1(codigo), QString::fromLatin1(codigo),
                              SenhaSegura::gera(QString::fromLatin1(senha)), perfil});
    }

    void comecaAsRotas(unsigned semente, bool rotas)
    {
        m_rotas = rotas;
        m_rotasSorteio.seed(semente * 2246822519u + 31);
        m_precoPesado = kPrecoPesado;
        m_pesadas.clear();
        m_pesadoNosCampos.clear();
    }
    unsigned sorteiaRota(unsigned n) { return n ? unsigned(m_rotasSorteio() % n) : 0; }

    // ---- the routes a walk seldom reached ----
    //
    // In the walks that seek them (a stream of their own) the step's command
    // gives way now and then to one that reaches them: on an order whose fee
    // or discount the ledger holds, the same typed over it; on register 2's
    // card order, "Enviar Caixa" (its order then no longer "P"); with such a
    // card, the back office's transfer of another card's order onto it; and
    // on a sale of two or more typed on an order, the most the price box
    // takes, whose subtotal the line's writer refuses (VALOR-PRECO: in words
    // naming the order, nothing written). Each route reached is printed
    // (PASSEIO-ROTA) with the seed and the step.

    void comecaAsRaras(unsigned semente, bool raras)
    {
        m_raras = raras;
        m_semente = semente;
        m_rarasSorteio.seed(semente * 1103515245u + 12345);
        m_alcancadas.clear();
    }
    unsigned sorteiaRara(unsigned n) { return n ? unsigned(m_rarasSorteio() % n) : 0; }

    void rotaAlcancada(const char *rota)
    {
        anota(QString("    (rota rara: %1)").arg(QString::fromLatin1(rota)));
        if (m_alcancadas.insert(rota).second)
            std::printf("PASSEIO-ROTA semente=%u rota=%s passo=%d\n", m_semente, rota, m_passo);
    }

    Comando rotaRara(Comando cmd, int caixa, const QString &naTela)
    {
        m_transferenciaRara = false;
        if (!naTela.isEmpty() && m_razao.count(naTela)) {
            const auto &r = m_razao[naTela];
            if (r.taxa > 0 && sorteiaRara(3) == 0) {
                rotaAlcancada("TAXA-SOBRE-TAXA");
                return Taxa;
            }
            if (r.desconto > 0 && sorteiaRara(3) == 0) {
                rotaAlcancada("DESCONTO-SOBRE-DESCONTO");
                return Desconto;
            }
        }
        const QString cartaoP = " From Comanda Where ComandaFicha Is Not Null And Status = 'P' And Cancelado = 'N'";
        if (caixa == 2 && !naTela.isEmpty() && sorteiaRara(5) == 0 &&
            texto("Select Count(*)" + cartaoP + " And idComanda = " + naTela) == "1")
            return Envia;
        if (m_rotas && sorteiaRara(4) == 0 && texto("Select Count(*)" + cartaoP) != "0" &&
            texto("Select Count(*) From Comanda Where ComandaFicha Is Not Null And Status Not In ('F', 'P') And "
                  "Cancelado = 'N'") != "0") {
            m_transferenciaRara = true;
            return Transfere;
        }
        return cmd;
    }

    // A quantity as stored, in thousandths.
    static qint64 milesimosDe(const platform::vb::Variant &v) { return qRound64(v.toDouble() * 1000); }
    // A line's worth in cents: its quantity, to the thousandth, times its
    // price, to the cent, half a cent up.
    static qint64 valorDaLinha(const platform::vb::Variant &quantidade, qint64 preco)
    {
        const qint64 m = milesimosDe(quantidade) * preco;
        return m >= 0 ? (m + 500) / 1000 : -((-m + 500) / 1000);
    }
    // A quantity in thousandths as a cashier types it: "1,5", "0,250", "2".
    QString quantidadeDigitada(qint64 milesimos)
    {
        const qint64 inteiros = milesimos / 1000, resto = milesimos % 1000;
        if (resto == 0)
            return QString::number(inteiros);
        QString r = QString("%1").arg(resto, 3, 10, QChar('0'));
        if (sorteiaRota(2) == 0)
            while (r.endsWith('0'))
                r.chop(1);
        return QString::number(inteiros) + "," + r;
    }

    // The weighed good typed: its code, Enter, the quantity with decimals
    // over the box's "1" (the box takes them: its unit is weighed), Enter;
    // the price box offers the price last written into the product (the last
    // typed at a sale), and the cashier types a new one now and then, or the
    // one the walk knows, Enter. The line holds the quantity typed, to the
    // thousandth, at the price typed; the product then sells at that price.
    void vendePesado(FrmVendaTerminal &t, const QString &quem, int caixa, bool temPedido)
    {
        static const qint64 tipicas[] = {1500, 250, 375, 125, 2750, 1005};
        const qint64 mil = sorteiaRota(3) == 0 ? tipicas[sorteiaRota(unsigned(std::size(tipicas)))]
                                               : qint64(1 + sorteiaRota(4999));
        const QString q = quantidadeDigitada(mil);
        const bool novoPreco = sorteiaRota(2) == 0;
        const qint64 preco = novoPreco ? qint64(500 + sorteiaRota(2500)) : m_precoPesado;
        anota(quem + QString(": digita %1 (QUEIJO, por quilo), Enter, %2, Enter; preço %3%4, Enter")
                         .arg(kBarraPesado, q, reais(preco), novoPreco ? QStringLiteral(" (novo)") : QString()));
        fechaSaboresAbertos(t);
        if (!codigoAceitaVenda(t, caixa, temPedido))
            return;
        m_nosCampos.erase(caixa);
        m_tamanhoPedido = -1;
        if (!digita(t.txtProcura4, kBarraPesado))
            return;
        tecla(Qt::Key_Return);
        if (QApplication::focusWidget() != t.txtQuantidade->widget()) {
            anota("    o foco não foi para a quantidade");
            return;
        }
        forms::type(q);
        forms::processPosted();
        const QString naCaixa = t.txtQuantidade->Text().trimmed();
        if (qRound64(LmMisc::RetornaValor(naCaixa) * 1000) != mil) {
            m_pedidoDaFalha = t.txtIdComanda->Text().trimmed();
            falha("QUANTIDADE", QString("a caixa da quantidade do QUEIJO (por quilo) mostra \"%1\"; o caixa digitou %2")
                                    .arg(naCaixa, q));
            m_pedidoDaFalha.clear();
        }
        // The line goes into the order's line table: the history's for an
        // order kept open through a closing.
        const QString ultima = texto("Select Max(M) From (Select Coalesce(Max(idItemComanda), 0) M From "
                                     "ComandaMovimentoDia Union All Select Coalesce(Max(idItemComanda), 0) From "
                                     "ComandaMovimento)");
        tecla(Qt::Key_Return);
        qint64 vendidoA = m_precoPesado;
        if (QApplication::focusWidget() == t.lblValorVenda->widget()) {
            // What the next sale offers: the price last written at a sale.
            const qint64 oferecido = centavosDe(t.lblValorVenda->Text());
            if (oferecido != m_precoPesado) {
                m_pedidoDaFalha = t.txtIdComanda->Text().trimmed();
                falha("PRECO-OFERTA", QString("a venda do QUEIJO oferece %1; o último preço digitado numa venda foi %2")
                                          .arg(t.lblValorVenda->Text().trimmed(), reais(m_precoPesado)));
                m_pedidoDaFalha.clear();
            }
            if (digita(t.lblValorVenda, reais(preco))) {
                tecla(Qt::Key_Return);
                vendidoA = preco;
            }
        } else {
            anota("    o foco não foi para o preço: vendido ao oferecido");
        }
        const QString chave = t.txtIdComanda->Text().trimmed();
        data::Recordset rs =
            le("Select idItemComanda, Quantidade From " +
               (chave.isEmpty() ? QStringLiteral("ComandaMovimentoDia") : tabelaDe(chave)) +
               " Where idItemComanda > " + ultima + " And idComanda = " + (chave.isEmpty() ? QStringLiteral("0") : chave) +
               " And idItemProduto = " + QString::number(kItemPesado) + " Order By idItemComanda");
        if (rs.EOF_()) {
            if (t.txtCodigo4->Text().trimmed() == QString::number(kItemPesado) &&
                qRound64(LmMisc::RetornaValor(t.txtQuantidade->Text()) * 1000) == mil) {
                m_pesadoNosCampos[caixa] = {vendidoA, mil};
                anota("    a linha fica nos campos, não gravada");
            }
            return;
        }
        m_pesadas[rs.value(0).text()] = {vendidoA, milesimosDe(rs.value(1))};
        m_precoPesado = vendidoA;
        m_pedidoDaFalha = chave;
        if (milesimosDe(rs.value(1)) != mil)
            falha("QUANTIDADE", QString("a Comanda %1: o caixa digitou %2 kg de QUEIJO, a linha gravou %3")
                                    .arg(numeroDe(chave), q, rs.value(1).text()));
        m_pedidoDaFalha.clear();
    }

    // The price a weighed line was sold at, by its key; -1 when the walk
    // sold none under that key.
    qint64 precoDoPesado(const QString &linha)
    {
        if (!m_pesadas.count(linha))
            remapeiaPesados();
        const auto it = m_pesadas.find(linha);
        return it == m_pesadas.end() ? -1 : it->second.preco;
    }
    // The weighed lines as stored now: a closing, a join or a move into the
    // history gives a line a new key, in the order of the old keys and with
    // its quantity; a line kept in a register's boxes, written by a later
    // command, takes the price typed for it (and the product that price).
    // A key gone with no new one is a line deleted.
    void remapeiaPesados()
    {
        std::vector<std::pair<qint64, qint64>> agora; // key, thousandths
        for (const char *tabela : {"ComandaMovimentoDia", "ComandaMovimento"})
            for (data::Recordset rs = le(QString("Select idItemComanda, Quantidade From %1 Where idItemProduto = %2 "
                                                 "And Normal = 'N'")
                                             .arg(tabela)
                                             .arg(kItemPesado));
                 !rs.EOF_(); rs.MoveNext())
                agora.emplace_back(qint64(rs.value(0).toDouble()), milesimosDe(rs.value(1)));
        std::sort(agora.begin(), agora.end());
        std::set<QString> presentes;
        std::vector<std::pair<qint64, QString>> novas;
        for (const auto &[k, mil] : agora) {
            const QString chave = QString::number(k);
            presentes.insert(chave);
            if (auto it = m_pesadas.find(chave); it != m_pesadas.end())
                it->second.milesimos = mil;
            else
                novas.emplace_back(mil, chave);
        }
        std::vector<std::pair<qint64, QString>> sumidas;
        for (const auto &[chave, p] : m_pesadas)
            if (!presentes.count(chave))
                sumidas.emplace_back(chave.toLongLong(), chave);
        std::sort(sumidas.begin(), sumidas.end());
        for (const auto &[mil, chave] : novas) {
            auto s = std::find_if(sumidas.begin(), sumidas.end(),
                                  [&, mil = mil](const auto &x) { return m_pesadas[x.second].milesimos == mil; });
            if (s != sumidas.end()) {
                m_pesadas[chave] = {m_pesadas[s->second].preco, mil};
                m_pesadas.erase(s->second);
                sumidas.erase(s);
            } else if (const auto p = std::find_if(m_pesadoNosCampos.begin(), m_pesadoNosCampos.end(),
                                                   [mil = mil](const auto &x) { return x.second.milesimos == mil; });
                       p != m_pesadoNosCampos.end()) {
                const qint64 preco = p->second.preco;
                m_pesadoNosCampos.erase(p);
                m_pesadas[chave] = {preco, mil};
                m_precoPesado = preco;
                anota(QString("    (a linha do QUEIJO deixada nos campos foi gravada: chave %1, a %2)")
                          .arg(chave, reais(preco)));
            }
        }
        for (const auto &[k, chave] : sumidas)
            m_pesadas.erase(chave);
    }

    // The weighed good's stock, to the thousandth: its start less the lines kept.
    void confereEstoquePesado()
    {
        qint64 vendido = 0;
        for (const char *tabela : {"ComandaMovimentoDia", "ComandaMovimento"})
            for (data::Recordset rs = le(QString("Select Quantidade From %1 Where idItemProduto = %2 And Normal = "
                                                 "'N' And (Extorno = 'N' Or Extorno Is Null)")
                                             .arg(tabela)
                                             .arg(kItemPesado));
                 !rs.EOF_(); rs.MoveNext())
                vendido += milesimosDe(rs.value(0));
        data::Recordset e = le(QString("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = %1").arg(kItemPesado));
        const qint64 estoque = milesimosDe(e.value(0));
        if (estoque != 100000 - vendido)
            falha("ESTOQUE", QString("QUEIJO (por quilo): estoque %1; o início menos as linhas mantidas dá %2")
                                 .arg(e.value(0).text())
                                 .arg(double(100000 - vendido) / 1000, 0, 'f', 3));
    }

    // The supervisor asked: now and then (a walk with the shop's routes) a
    // refusal, as a person refuses: the supervisor's password mistyped and
    // the box left by Esc, a cashier whose profile authorises nothing, or
    // nobody coming (Esc). What was stored when asked is what stays stored.
    bool recusaSupervisor(FrmUsuario *u)
    {
        confereSupervisor();
        if (!m_rotas || sorteiaRota(2) != 0)
            return false;
        const unsigned modo = sorteiaRota(3);
        static const char *const como[] = {"SUP1 com a senha errada, e Esc", "CAIXA1, cujo perfil não autoriza",
                                           "ninguém vem: Esc"};
        anota(QString("    supervisor recusa: ") + como[modo]);
        m_recusaSupervisor = {true, retrato(), QString::fromUtf8(como[modo])};
        terminal_teste::mostra(*u);
        u->cbLogin->SetFocus();
        forms::processPosted();
        if (modo < 2) {
            forms::type(modo == 0 ? QStringLiteral("SUP1") : QStringLiteral("CAIXA1"));
            forms::press(Qt::Key_Return);
            forms::processPosted();
            forms::type(modo == 0 ? QStringLiteral("errada") : QStringLiteral("caixa"));
            forms::press(Qt::Key_Return);
            forms::processPosted();
        }
        if (u->isLoaded()) {
            u->cbLogin->SetFocus();
            forms::press(Qt::Key_Escape);
            forms::processPosted();
        }
        if (u->isLoaded())
            u->Unload();
        return true;
    }
    // After a supervisor refused: nothing written since he was asked.
    void confereSupervisor()
    {
        if (!m_recusaSupervisor.houve)
            return;
        const RecusaSupervisor r = m_recusaSupervisor;
        m_recusaSupervisor = {};
        const QString agora = retrato();
        if (agora == r.retrato)
            return;
        const QStringList a = r.retrato.split(" # "), b = agora.split(" # ");
        QString mudou;
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i])
                mudou += QString(" [%1 -> %2]").arg(a[i], b[i]);
        m_pedidoDaFalha = m_pedidoDoPasso;
        falha("SUPERVISOR", "o supervisor recusou (" + r.como + ") e algo foi gravado:" + mudou);
        m_pedidoDaFalha.clear();
    }

    // The day's sales summary ("Relatório Fechamento do Dia") of the register
    // and its working day just closed, read from what it writes, against the
    // ledger of the period: each order the register took a payment of, once,
    // whose lines a closing moved: its lines kept at the walk's prices, or,
    // for an order holding a pizza in halves, what the register took of it.
    void confereResumoDoDia(int caixa)
    {
        const Gaveta &g = m_gavetaDoDia[size_t(caixa)];
        const QString dia = m_diaDoCaixa[size_t(caixa)].toString("dd/MM/yyyy");
        qint64 esperado = 0;
        QStringList conta;
        for (const auto &[chave, recebido] : g.recebidoDe) {
            if (texto("Select Count(*) From ComandaMovimento Where idComanda = " + chave) == "0")
                continue;
            const bool emMeias =
                texto(QString("Select Count(*) From ComandaMovimento Where idComanda = %1 And idItemProduto = %2")
                          .arg(chave)
                          .arg(kItemPizza)) != "0";
            qint64 v = recebido;
            if (!emMeias) {
                v = 0;
                for (data::Recordset m = le("Select idItemProduto, Quantidade, Tamanho, idItemComanda From "
                                            "ComandaMovimento Where idComanda = " +
                                            chave + " And Normal = 'N' And (Extorno = 'N' Or Extorno Is Null)");
                     !m.EOF_(); m.MoveNext()) {
                    const int item = int(m.value(0).toDouble());
                    const qint64 preco =
                        item == kItemPesado ? precoDoPesado(m.value(3).text()) : precoDe(item, m.value(2).text());
                    v += valorDaLinha(m.value(1), std::max<qint64>(0, preco));
                }
            }
            esperado += v;
            conta << QString("Comanda %1 %2%3").arg(numeroDe(chave), reais(v), emMeias ? " (recebido)" : "");
        }
        FrmRelFechamentoDia &r = forms::Default<FrmRelFechamentoDia>();
        r.Show();
        forms::processPosted();
        r.txtDataDe->setText(dia);
        r.txtDataAte->setText(dia);
        for (int i = 0; i < r.cboCaixa->ListCount(); ++i)
            if (r.cboCaixa->List(i) == QString::number(caixa))
                r.cboCaixa->setListIndex(i);
        QFile::remove(FrmRelFechamentoDia::Arquivo());
        const bool escreveu = r.EscreveResumo();
        qint64 total = 0;
        QString linhaTotal;
        QFile f(FrmRelFechamentoDia::Arquivo());
        if (escreveu && f.open(QIODevice::ReadOnly))
            for (const QString &l : QString::fromLatin1(f.readAll()).split(QRegularExpression("\r?\n")))
                if (l.contains(QStringLiteral("Total Geral"))) {
                    linhaTotal = l.trimmed();
                    total = centavosDe(l.section(QStringLiteral("Total Geral"), 1).trimmed());
                }
        if (r.isLoaded())
            r.Unload();
        anota(QString("    resumo do dia do caixa %1: %2; o passeio conta %3 (%4)")
                  .arg(caixa)
                  .arg(linhaTotal.isEmpty() ? QStringLiteral("nenhuma operação") : linhaTotal, reais(esperado),
                       conta.join(", ")));
        if (total != esperado)
            falha("RESUMO-DIA", QString("o resumo do fechamento do dia do caixa %1 (dia %2) dá %3; o passeio conta %4 "
                                        "(%5)")
                                    .arg(caixa)
                                    .arg(dia, reais(total), reais(esperado), conta.join(", ")));
    }

    // The back office's "Transferência de Comanda": a card's open order
    // typed as the origin, onto a free card or onto one holding an open
    // order (of any status but closed), Confirmar. Onto a free card the
    // order moves whole; onto an occupied one it joins that card's order or
    // is refused in words with nothing written: the card never holds two
    // open orders, and no line is lost. False when no card holds an order
    // the dialog moves.
    bool transfereCartao()
    {
        const QStringList origens = lista("Select idComanda From Comanda Where ComandaFicha Is Not Null And Status "
                                          "= 'P' And Cancelado = 'N' Order By idComanda");
        if (origens.isEmpty())
            return false;
        const QString origem = origens[int(sorteiaRota(unsigned(origens.size())))];
        const QString fichaOrigem = texto("Select ComandaFicha From Comanda Where idComanda = " + origem).trimmed();
        const QString abertasEm = " From Comanda Where Status <> 'F' And Cancelado = 'N' And ComandaFicha = ";
        QStringList ocupadas =
            lista("Select Distinct ComandaFicha From Comanda Where ComandaFicha Is Not Null And Status <> 'F' And "
                  "Cancelado = 'N' And ComandaFicha <> " +
                  fichaOrigem + " Order By 1");
        // An order sent to the cashier, or opened by a register that sends
        // its orders, holds its card as much.
        const QStringList naoP = lista("Select Distinct ComandaFicha From Comanda Where ComandaFicha Is Not Null And "
                                       "Status Not In ('F', 'P') And Cancelado = 'N' And ComandaFicha <> " +
                                       fichaOrigem + " Order By 1");
        const bool rara = std::exchange(m_transferenciaRara, false) && !naoP.isEmpty();
        if (!naoP.isEmpty() && (sorteiaRota(2) == 0 || rara))
            ocupadas = naoP;
        const bool livre = ocupadas.isEmpty() || (sorteiaRota(3) == 0 && !rara);
        if (rara)
            rotaAlcancada("TRANSFERE-NAO-P");
        const QString ficha = livre ? QString::number(++m_ficha) : ocupadas[int(sorteiaRota(unsigned(ocupadas.size())))];
        const QString destino =
            livre ? QString() : texto("Select First 1 idComanda" + abertasEm + ficha + " Order By idComanda");
        const Livro daOrigem = livro(origem);
        const Livro doDestino = destino.isEmpty() ? Livro{} : livro(destino);
        m_agiu << origem;
        if (!destino.isEmpty())
            m_agiu << destino;
        anota(QString("retaguarda: Transferência de Comanda, do cartão %1 (Comanda %2, chave %3) para o cartão %4%5")
                  .arg(fichaOrigem, numeroDe(origem), origem, ficha,
                       livre ? QStringLiteral(" (livre)")
                             : QString(" (com a Comanda %1, chave %2, Status %3)")
                                   .arg(numeroDe(destino), destino,
                                        texto("Select Status From Comanda Where idComanda = " + destino))));
        const QString antes = retrato();
        const int ditas = int(m_ditas.size());
        FrmTransfereComanda &f = forms::Default<FrmTransfereComanda>();
        f.setTipoTransferencia(QStringLiteral("Comanda"));
        terminal_teste::mostra(f);
        if (!digita(f.lblMesaOrigem, fichaOrigem))
            return true;
        tecla(Qt::Key_Tab);
        if (!digita(f.lblMesaDestino, ficha))
            return true;
        forms::click(f.cmdConfirmar->widget());
        forms::processPosted();
        if (f.isLoaded())
            f.Unload();
        bool transferida = false;
        for (int k = ditas; k < int(m_ditas.size()); ++k)
            transferida = transferida || m_ditas[k].startsWith(QStringLiteral("Comanda Transferida"));
        const QString ditoAgora = m_ditas.mid(ditas).join("\" / \"");
        m_pedidoDaFalha = origem;
        // One open order on the card, whatever became of the transfer.
        const QStringList noCartao = lista("Select idComanda" + abertasEm + ficha + " Order By idComanda");
        if (noCartao.size() > 1)
            falha("TRANSFERE-CARTAO", QString("o cartão %1 tem %2 Comandas abertas (chaves %3) depois da "
                                              "transferência do cartão %4: \"%5\"")
                                          .arg(ficha)
                                          .arg(noCartao.size())
                                          .arg(noCartao.join(", "), fichaOrigem, ditoAgora));
        else if (!transferida) {
            if (retrato() != antes)
                falha("TRANSFERE-CARTAO", QString("a transferência do cartão %1 para o cartão %2 não foi feita "
                                                  "(\"%3\"), mas algo foi gravado")
                                              .arg(fichaOrigem, ficha, ditoAgora));
            else if (livre || int(m_ditas.size()) == ditas)
                falha("TRANSFERE-CARTAO", QString("a transferência do cartão %1 para o cartão %2%3 não foi feita: "
                                                  "\"%4\"")
                                              .arg(fichaOrigem, ficha, livre ? QStringLiteral(" (livre)") : QString(),
                                                   ditoAgora));
        } else if (livre) {
            if (noCartao != QStringList{origem} || livro(origem).itens != daOrigem.itens)
                falha("TRANSFERE-CARTAO", QString("a Comanda %1 transferida para o cartão livre %2: no cartão %3; "
                                                  "itens %4, antes %5")
                                              .arg(origem, ficha, noCartao.join(", "), reais(livro(origem).itens),
                                                   reais(daOrigem.itens)));
        } else {
            // Joined: the origin's row gone, its lines on the card's order.
            const Livro junta = livro(destino);
            if (livro(origem).existe || noCartao != QStringList{destino} ||
                junta.itens != daOrigem.itens + doDestino.itens)
                falha("TRANSFERE-CARTAO", QString("a Comanda %1 juntada à Comanda %2 do cartão %3: a origem %4; no "
                                                  "cartão %5; itens %6, antes %7 + %8")
                                              .arg(origem, destino, ficha,
                                                   livro(origem).existe ? QStringLiteral("ficou")
                                                                        : QStringLiteral("saiu"),
                                                   noCartao.join(", "), reais(junta.itens), reais(daOrigem.itens),
                                                   reais(doDestino.itens)));
            m_levado = {origem, destino};
        }
        m_pedidoDaFalha.clear();
        return true;
    }

    bool m_rotas = false;
    bool m_raras = false;
    unsigned m_semente = 0;
    std::mt19937 m_rarasSorteio;
    std::set<std::string> m_alcancadas;
    bool m_transferenciaRara = false; // the step's transfer seeks a card not "P"
    int m_quantidadeDaVenda = 0;      // the quantity typed for the sale whose price is typed
    bool m_quatroPrecos = true; // the shop sells with "4 Preços" (sizes)
    std::mt19937 m_rotasSorteio;
    qint64 m_precoPesado = kPrecoPesado; // the weighed good's price, as last typed at a sale
    struct Pesada {
        qint64 preco = 0, milesimos = 0;
    };
    std::map<QString, Pesada> m_pesadas;     // each weighed line by its key: its price and quantity
    std::map<int, Pesada> m_pesadoNosCampos; // a weighed sale a register kept in its boxes: its price and quantity
    struct RecusaSupervisor {
        bool houve = false;
        QString retrato, como;
    };
    RecusaSupervisor m_recusaSupervisor;

    // A register's ledger of its open period, in cents.
    struct Gaveta {
        qint64 entradas = 0, saidas = 0, servico = 0;
        std::map<int, qint64> porTipo;
        // Each order the register took a payment of (above zero) in the
        // period, and what it took of it.
        std::map<QString, qint64> recebidoDe;
    };
    // A payment as the cashier charged it.
    struct Cobranca {
        QString chave;
        int caixa = 0;
        qint64 centavos = 0, servico = 0, troco = 0, desconto = 0;
        std::map<int, qint64> tipos;
    };
    std::mt19937 m_dias;
    bool m_comDias = false;
    std::array<Gaveta, 3> m_gavetaDoDia;
    std::array<qint64, 3> m_saldoGaveta{};
    std::array<QDate, 3> m_diaDoCaixa;
    std::array<QDateTime, 3> m_dataMov;
    int m_fechamentos = 0;
    int m_voltasAoDesconto = 0; // the discount boxes gone back to after a refusal: click and Shift+Tab in turns
    qint64 m_servicoDosFechamentos = 0;
    Cobranca m_cobranca;
    Antes m_antes;

    // What a step's payment typed: the order and the amount in cents.
    struct Digitado {
        QString chave;
        qint64 centavos = 0;
    };
    Digitado m_digitado;
    // Within a step, after a command of its own was stored: the boxes told
    // until then and everything as it then stood.
    struct Marco {
        int ditas = -1;
        QString retrato;
    };
    Marco m_marco;
    Marco m_precoRecusado;   // after a price refused at the line, checked there
    QString m_pedidoDoPasso; // the order on the step's screen when the step began
    int m_caixaDoPasso = 0;  // the register of the step
    // The order on which the walk ticked "Manter Comanda Aberta", per register.
    std::array<QString, 3> m_mantida;
    // The orders paid whole and kept open, with the card each then held.
    std::map<QString, QString> m_mantidas;
    bool m_fechouNoPasso = false; // the step closed a register's day
    QSet<QString> m_agiu;         // orders the step's back-office command acted on
    std::unique_ptr<database::testing::PrivateServer> m_servidor;
    // The kill armed for the step's command, and what was stored before it.
    struct QuedaNoComando {
        bool armada = false, aposCommit = false, morto = false, comitou = false;
        int k = 0, ditas = 0;
        QString pedido, ultimaLinha, ultimaHistorico, baixas, linhas;
    };
    QuedaNoComando m_queda;
    std::optional<std::mt19937> m_sorteQueda;
    int m_vendendo = 0;             // the item the cashier is selling
    std::mt19937 m_maos;            // the stream of the cashier's hands (keys held)
    // A sale the register's screen kept in its boxes, not written: the item
    // (of kItens), the quantity typed and the step that typed it.
    struct NosCampos {
        int item = 0, quantidade = 0, passo = 0;
    };
    std::map<int, NosCampos> m_nosCampos;
    Comando m_comando = Fechamento; // the step's command
    bool m_taxaTomada = false;      // the step wrote the order's fee
    std::set<int> m_grupoPadrao;    // the sales group a register's screen just opened shows
    std::map<QString, int> m_grupo; // the sales group the walk picked last for an order
};

TEST_P(Passeio, EveryOrderOwesTheOneFormulaAfterEveryStep)
{
    m_comDias = GetParam().dias;
    comecaAsLinhas(GetParam().semente, GetParam().pagamentos);
    comecaOsPrecos(GetParam().semente, GetParam().precos);
    comecaAsRotas(GetParam().semente, GetParam().rotas);
    comecaAsRaras(GetParam().semente, GetParam().raras);
    anda(GetParam().semente, GetParam().passos);
}

INSTANTIATE_TEST_SUITE_P(Fixas, Passeio, ::testing::ValuesIn(casosFixos()));
INSTANTIATE_TEST_SUITE_P(Mais, Passeio, ::testing::ValuesIn(maisCasos()));

} // namespace
