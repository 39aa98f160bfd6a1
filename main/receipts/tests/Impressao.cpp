/*
 * Gives the receipt tests a repeatable world: known settings, simulated devices and services, a
 * fixed clock, a program folder of their own and a small order in the database. ReciboTeste builds
 * an Ambiente for each test on top of FormTest and drops it before FormTest tears down. A test
 * creates the order, runs the receipt code, reads the bytes back through recibo() and compares
 * them with a stored expected file. The last bytes read are kept in a static, which esperado()
 * uses when asked to rewrite that file.
 */
#include "main/receipts/tests/Impressao.h"

#include "common/Globals.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/App.h"
#include "platform/vb/ComputerMap.h"

#include <QDir>
#include <QFile>

namespace devices = platform::devices;
namespace os = platform::os;

namespace recibos::testing {

// Sets the globals to a plain baseline, so that no test inherits a value another one changed. A
// test that needs a different setting must assign it after the Ambiente exists, or it is
// overwritten here.
void configuracaoInicial()
{
    gImprimeNada = "N";
    gSemImpressora = "N";
    gImprBematech28 = "N";
    gImprWindows = "N";
    gPulaLinhaImpressa = "N";
    gPortaImpressora = "LPT1";
    gMargemEsqImpr = 0;
    gTempoImprLinha = 0;
    gModeloImpressora.clear();
    gUsaImpressoraFiscal = "N";
    gModeloImpBema.clear();
    gProdutoLinha.clear();
    gViasImpressao = 1;
    gLinhasAposImprim = 8;
    gModoAbrirGaveta.clear();
    gTabelaCodigo1.clear();
    gTabelaCodigo2.clear();
    gTabelaCodigo3.clear();
    gModeloCortaPapel.clear();
    gCortaCodigo1.clear();
    gCortaCodigo2.clear();
    gCortaCodigo3.clear();
    gImpressoraCopa.clear();
    gImpressoraRecibo.clear();
    gImprimeViaCozinha = "N";
    gNomeEstabelecimento = "LANCHONETE BOA VISTA";
    gEndereco = "RUA DAS FLORES, 120";
    gCidade = "CAMPINAS";
    gBairro = "CENTRO";
    gFone = "1932345678";
    gCelular.clear();
    gCGC.clear();
    gMens1 = "OBRIGADO PELA PREFERENCIA";
    gMens2 = "VOLTE SEMPRE";
    gCaixa = 1;
    gTipoBanco = "FIRE";
}

Ambiente::Ambiente()
{
    configuracaoInicial();
    dispositivos = &devices::useSimulatedDevices();
    servicos = &os::useSimulatedServices();
    // Expected files hold printed dates, so the clock must stand still: a voucher written under it
    // shows "Data: 05/03/2026".
    servicos->current = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 30));
    impressora = std::make_unique<platform::forms::RecordingPrinter>();
    // Both names are installed in the simulation, but gImpressoraRecibo and gImpressoraCopa start
    // empty; a test that wants a named printer has to assign it.
    impressora->setPrinters({{"RECIBO", "driver", "USB001"}, {"COZINHA", "driver", "USB002"}});
    platform::vb::App::setPath(programa.path());
    // Opening a file for writing doesn't create its folder, so reci must exist before anything
    // writes Recibo.txt.
    QDir(programa.path()).mkdir("reci");
}

// Undoes the process-wide replacements made by the constructor; without this, later tests would go
// on using the simulated devices and services.
Ambiente::~Ambiente()
{
    platform::vb::ComputerMap::reload();
    devices::useRealDevices();
    os::useRealServices();
}

QByteArray Ambiente::ultimo;

QByteArray Ambiente::recibo() const
{
    // A receipt file that can't be opened reads as empty bytes, the same as one with nothing in
    // it. Either way ultimo is replaced.
    QFile f(programa.filePath("reci/Recibo.txt"));
    ultimo = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return ultimo;
}

void Ambiente::escreveRecibo(const QByteArray &bytes) const
{
    QFile f(programa.filePath("reci/Recibo.txt"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

void ReciboTeste::SetUp()
{
    // The base goes first here and last in TearDown, so the Ambiente lives entirely within the
    // life of the FormTest set-up.
    FormTest::SetUp();
    ambiente = std::make_unique<Ambiente>();
}

void ReciboTeste::TearDown()
{
    ambiente.reset();
    FormTest::TearDown();
}

void ReciboTeste::executa(const QString &sql)
{
    gConexao.Execute(sql);
}

void ReciboTeste::criaProdutos()
{
    // Product and stock item keys differ on purpose of use: order lines refer to the item (10),
    // while the description hangs on the product (1). Only items 10 and 30 have "S" in
    // ImpressoraCaminho, and only 30 has it in Meia's counterpart, Meio.
    const struct {
        int produto, item;
        const char *descricao, *barra, *meio, *cozinha;
    } produtos[] = {
        {1, 10, "X-SALADA", "123", "N", "S"},       {2, 20, "COCA COLA 2L", "7894900011517", "N", "N"},
        {3, 30, "PIZZA GRANDE", "45678", "S", "S"}, {4, 40, "CATUPIRY", "901", "N", "N"},
        {5, 50, "CEBOLA", "902", "N", "N"},         {6, 60, "CALABRESA", "903", "N", "N"},
        {7, 70, "MUSSARELA", "904", "N", "N"},
    };
    executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'LANCHES')");
    executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (1, 'UN', 'N')");
    for (const auto &p : produtos) {
        // The marker %2 occurs twice and one arg() fills both, so product 1 gets 'X-SALADA' and
        // 'X-SALADA IMP'. The differing texts show which column a receipt took its name from.
        executa(QString("Insert Into Produto (idProduto, Descricao, DescricaoImp) Values (%1, '%2', '%2 IMP')")
                    .arg(p.produto)
                    .arg(p.descricao));
        executa(QString("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, idUnidade, Meio, "
                        "ImpressoraCaminho) Values (%1, %2, '%3', 1, 1, '%4', '%5')")
                    .arg(p.item)
                    .arg(p.produto)
                    .arg(p.barra)
                    .arg(p.meio)
                    .arg(p.cozinha));
    }
    executa("Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'MARIA')");
    executa("Insert Into Vendedor (idVendedor, Vendedor) Values (2, 'JOAO')");
}

// Fills the products as well, so a test calls this once and not criaProdutos() besides. The total
// of 47.50 is 2 x 9.50 + 10.00 + 18.50.
double ReciboTeste::criaPedido()
{
    criaProdutos();
    executa("Insert Into Comanda (idComanda, ComandaDia, Status, Cancelado, idMesa, idVendedor, Total) "
            "Values (100, 12, 'P', 'N', 4, 1, 47.50)");
    const double pedido = platform::data::Recordset(gConexao, "Select Max(idComanda) From Comanda").value(0).toDouble();
    const qint64 salada = linha(pedido, 10, "2", "9.50");
    linha(pedido, 20, "1", "10.00");
    // The key is kept because the lines below link to it; a line must be inserted before those
    // that hang from it.
    const qint64 pizza = linha(pedido, 30, "1", "18.50", "N", "S", 0, 0, "GRANDE");
    linha(pedido, 60, "1", "0", "S", "S", 1, pizza);
    linha(pedido, 70, "1", "0", "S", "S", 1, pizza);
    // Of the four linked lines this alone has a price, so the order covers both priced and
    // zero-priced additions.
    linha(pedido, 40, "1", "2.00", "S", "N", 2, salada);
    linha(pedido, 50, "1", "0", "S", "N", 3, salada);
    executa(QString("Insert Into MovimentoObs (IdMovItemObs, IDCOMANDA, IDITEMCOMANDA, itemObs) Values (0, %1, %2, "
                    "'BEM PASSADO E SEM MAIONESE')")
                .arg(pedido)
                .arg(salada));
    return pedido;
}

qint64 ReciboTeste::linha(double pedido, int item, const QString &quantidade, const QString &unitario,
                          const QString &normal, const QString &meia, int tipo, qint64 link, const QString &tamanho)
{
    // Counts the whole table, not just this order, so the sequence keeps rising across orders as
    // long as no line is deleted.
    const qint64 sequencia =
        platform::data::Recordset(gConexao, "Select Count(*) From ComandaMovimentoDia").value(0).toLong() + 1;
    // Quantity and price arrive as text and go into the SQL unchanged, keeping the decimal point;
    // the database multiplies them, so "2" and "9.50" give a SubTotal of 19.00. A tipo or link of
    // 0 and an empty tamanho are stored as Null.
    executa(QString("Insert Into ComandaMovimentoDia (IDITEMCOMANDA, IDCOMANDA, idItemProduto, idSequencia, "
                    "Quantidade, ValorUnitario, SubTotal, Normal, Meia, idTipo, idLink, Tamanho) Values (0, %1, %2, "
                    "%3, %4, %5, %4 * %5, '%6', '%7', %8, %9, %10)")
                .arg(pedido)
                .arg(item)
                .arg(sequencia)
                .arg(quantidade, unitario, normal, meia)
                .arg(tipo == 0 ? QString("Null") : QString::number(tipo))
                .arg(link == 0 ? QString("Null") : QString::number(link))
                .arg(tamanho.isEmpty() ? QString("Null") : "'" + tamanho + "'"));
    // The insert passes 0 as the key, so the stored one is read back as the highest in the table.
    // This holds only while no other writer adds lines in between.
    return platform::data::Recordset(gConexao, "Select Max(IDITEMCOMANDA) From ComandaMovimentoDia").value(0).toLong();
}

// When rewriting, the bytes come from the latest recibo() call, so that call must be complete
// beforehand. Within one argument list C++ doesn't fix which call runs first, so keep the result
// of recibo() in a variable.
QByteArray ReciboTeste::esperado(const QString &nome)
{
    // QEL_RECEIPTS_WRITE=<file> writes that file from the test that reads it.
    if (qEnvironmentVariable("QEL_RECEIPTS_WRITE") == nome) {
        QFile saida(platform::build::sourceDir() + QStringLiteral("/main/receipts/tests/expected") + "/" + nome);
        saida.open(QIODevice::WriteOnly | QIODevice::Truncate);
        saida.write(Ambiente::ultimo);
    }
    QFile f(platform::build::sourceDir() + QStringLiteral("/main/receipts/tests/expected") + "/" + nome);
    // ADD_FAILURE marks the test as failed but doesn't stop it; the function then returns empty
    // bytes.
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "falta o arquivo esperado " << nome.toStdString();
    return f.readAll();
}

::testing::AssertionResult mesmosBytes(const QByteArray &esperado, const QByteArray &obtido)
{
    if (esperado == obtido)
        return ::testing::AssertionSuccess();
    // Each CR LF pair is shown as a pilcrow and a line break, so a line ending in a bare LF stands
    // out. Latin-1 maps every byte to one character, so none is lost in decoding.
    return ::testing::AssertionFailure() << "esperado:\n"
                                         << QString::fromLatin1(esperado).replace("\r\n", "¶\n").toStdString()
                                         << "\nobtido:\n"
                                         << QString::fromLatin1(obtido).replace("\r\n", "¶\n").toStdString();
}

} // namespace recibos::testing
