// The 40-column receipt, byte for byte, on orders of the delivered database.
#include "main/receipts/tests/Impressao.h"

#include "common/Globals.h"
#include "main/receipts/ArquivoRecibo.h"
#include "platform/build/BuildPaths.h"
#include "main/receipts/Recibos.h"
#include "platform/Aliases.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QDir>
#include <QFile>

using recibos::testing::mesmosBytes;
using recibos::testing::ReciboTeste;

namespace {

// One set of receipt arguments, preset to a simple sale: 50.00 in cash against 47.50 charged
// leaves the 2.50 of change. A test changes just the fields it is about, and has to keep charge,
// payments and change in step by itself. The payments array has five fixed slots.
struct Chamada {
    double cobrado = 47.50;
    QString modo;
    double troco = 2.50;
    std::array<Tarvo::PagamentoRecibo, 5> pagamentos{{{"DINHEIRO", 50.00}, {"CARTAO", 0}, {}, {}, {}}};
    // Covers the first two slots, DINHEIRO and CARTAO, although the second holds no amount.
    qint16 quantidade = 2;
    QString previsao = "N";
    QString pessoas;
    QString valorPessoa;
};

// Takes the Chamada by reference because the call writes back into it: an empty pessoas returns as
// "0". With the defaults, one call is also the last one, so it produces a complete file that can
// be compared at once.
bool gera(double pedido, Chamada &c, const QString &ultima = "S", const QString &cozinha = "N")
{
    return Tarvo::GeraReciboNaoFiscal(pedido, c.cobrado, "ComandaMovimentoDia", c.modo, "ServicoDia", c.troco,
                                      c.pagamentos, c.quantidade, c.previsao, c.pessoas, c.valorPessoa, ultima,
                                      cozinha);
}

} // namespace

// Adds nothing to the fixture; googletest uses the class name as the suite name, so these tests
// are listed on their own.
class ReciboNaoFiscal : public ReciboTeste {};

TEST_F(ReciboNaoFiscal, OneCopyWithTheTwoLineLayout)
{
    const double pedido = criaPedido();
    Chamada c;
    EXPECT_TRUE(gera(pedido, c));
    EXPECT_EQ(c.pessoas, "0");
    EXPECT_TRUE(mesmosBytes(esperado("recibo40_uma_via.txt"), ambiente->recibo()));
}

// The first call passes "N" for ultima, so the file stays open for more; the second passes "S"
// twice, adding the kitchen copy and closing the file. The comparison comes after both calls
// because both copies are in one file.
TEST_F(ReciboNaoFiscal, TwoCopiesPutTheKitchenCopyInTheSameFile)
{
    const double pedido = criaPedido();
    gViasImpressao = 2;
    gLinhasAposImprim = 2;
    gCelular = "19999990000";
    gCGC = "12345678000195";
    Chamada c;
    EXPECT_TRUE(gera(pedido, c, "N", "N"));
    EXPECT_TRUE(gera(pedido, c, "S", "S"));
    EXPECT_TRUE(mesmosBytes(esperado("recibo40_duas_vias.txt"), ambiente->recibo()));
}

TEST_F(ReciboNaoFiscal, GroupedListInTheNarrowLayout)
{
    const double pedido = criaPedido();
    // The extra line lifts the order from 47.50 to 57.50. The order total, the charge and the cash
    // payment below all follow it, and the change drops to zero.
    linha(pedido, 10, "1", "10.00");
    executa("Update Comanda Set Total = 57.50");
    executa("Update CliDono2 Set AgruparProduto = 'S', TamanhoProdutoImp = 16");
    Chamada c;
    c.cobrado = 57.50;
    c.pagamentos[0] = {"DINHEIRO", 57.50};
    c.troco = 0;
    EXPECT_TRUE(gera(pedido, c));
    EXPECT_TRUE(mesmosBytes(esperado("recibo40_agrupado.txt"), ambiente->recibo()));
}

// The amounts fit together: 47.50 of goods plus 4.75 of service is 52.25, less 2.50 of discount is
// 49.75, plus 5.00 of freight is the 54.75 charged. Two payments cover it, 20.00 + 34.75, and so
// do three people at 18.25 each. Change one figure and the others, the expected file and the
// column checks in the last test must follow.
TEST_F(ReciboNaoFiscal, OneLineLayoutModeRWithCustomerSplitForecastAndTheRest)
{
    const double pedido = criaPedido();
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, Endereco, Bairro, Cidade, Referencia, CGC, RG) Values (7, "
            "'PADARIA SAO JORGE LTDA', 1933334444, 'AV. BRASIL, 1500', 'JARDIM GUANABARA', ' CAMPINAS ', "
            "'PERTO DO POSTO', '11222333000181', '123456789')");
    executa("Update Comanda Set idCliente = 7, idMesa = Null, idMotoBoy = 2, VALORFRETE = 5, ValorGarcom = 4.75, "
            "TotalDesconto = 2.50");
    // These switches are columns of CliDono2 and need SQL, while gProdutoLinha and
    // gLinhasAposImprim below are plain globals. Both kinds must be set before gera() runs.
    executa("Update CliDono2 Set ImprimeCPF = 'S', ImprimeRG = 'S', ImprimeVendedor = 'S', ImprimeAssinatura = 'S'");
    // The note has 42 characters, two more than the roll has columns, so it cannot go out on one
    // line. QString::number gives a double six significant digits, enough for an order key below a
    // million.
    executa("Insert Into Comanda2 (idComanda2, idComanda, Obs1, Obs2) Values (1, " + QString::number(pedido) +
            ", 'ENTREGAR NO PORTAO DOS FUNDOS DA CASA AZUL', Null)");
    gProdutoLinha = "S";
    gLinhasAposImprim = 0;
    Chamada c;
    c.modo = "R";
    c.cobrado = 54.75;
    c.troco = 0;
    c.pagamentos = {{{"DINHEIRO", 20.00}, {"CARTAO DE CREDITO VISA", 34.75}, {"PIX", 0}, {}, {}}};
    c.quantidade = 3;
    c.previsao = "S";
    c.pessoas = "3";
    c.valorPessoa = "18,25";
    EXPECT_TRUE(gera(pedido, c));
    EXPECT_TRUE(mesmosBytes(esperado("recibo40_linha_modo_r.txt"), ambiente->recibo()));
}

// The service row goes into ServicoDia, the same table name that gera() hands to the receipt. Its
// diagnosis has 44 characters, again wider than the roll. The dates are literals, so the expected
// bytes do not move with the day of the run.
TEST_F(ReciboNaoFiscal, ServiceModeWithDiagnosisAndThePickUpNotice)
{
    const double pedido = criaPedido();
    executa("Update ProdutoEstoque Set Meio = 'S' Where IDITEMPRODUTO = 10");
    executa("Insert Into ServicoDia (idServico, IDITEMCOMANDA, Diagnostico, DataEntregaCli, EntregouCli, Pes, "
            "garantiaAte) Values (1, 1, 'TROCAR O VISOR E LIMPAR OS CONTATOS DA PLACA', '2026-03-10', 'N', 'S', "
            "'2026-06-10')");
    executa("Update CliDono2 Set TamanhoProdutoImp = 12");
    Chamada c;
    c.modo = "S";
    EXPECT_TRUE(gera(pedido, c));
    EXPECT_TRUE(mesmosBytes(esperado("recibo40_servico.txt"), ambiente->recibo()));
}

// Builds its own order instead of using criaPedido(), since the amounts have to be huge. They do
// not balance (12,000,000.00 paid, 1,000,000.00 charged and as much in change), and the call is
// still expected to answer true.
TEST_F(ReciboNaoFiscal, FieldsLongerThanTheirWidthPrintUnfilled)
{
    criaProdutos();
    executa("Insert Into Comanda (idComanda, ComandaDia, Total) Values (300, 3, 1000500.00)");
    // Finds the order just inserted only as long as no other order has a key above 300.
    const double pedido = platform::data::Recordset(gConexao, "Select Max(idComanda) From Comanda").value(0).toDouble();
    linha(pedido, 20, "0.5", "1001000.00");
    // Four notes of 70 equal letters, A to D: there is no blank to break at, each is wider than
    // the roll, and the letter tells which note a printed line came from.
    for (int i = 0; i < 4; ++i)
        executa(QString("Insert Into MovimentoObs (IdMovItemObs, IDCOMANDA, IDITEMCOMANDA, itemObs) Values (0, %1, 1, "
                        "'%2')")
                    .arg(pedido)
                    .arg(QString(70, QChar('A' + i))));
    executa("Update CliDono2 Set TamanhoProdutoImp = 14");
    gProdutoLinha = "S";
    Chamada c;
    c.cobrado = 1000000.00;
    c.troco = 1000000.00;
    c.pagamentos[0] = {"DINHEIRO", 12000000.00};
    EXPECT_TRUE(gera(pedido, c));
    EXPECT_TRUE(mesmosBytes(esperado("recibo40_estouro.txt"), ambiente->recibo()));
}

// The order exists but linha() is not called for it, so there is nothing to print. That counts as
// success, not as a failure; a null and an empty QByteArray compare equal here.
TEST_F(ReciboNaoFiscal, NoMainLinesWritesNothingAndAnswersTrue)
{
    criaProdutos();
    executa("Insert Into Comanda (idComanda, ComandaDia, Total) Values (300, 3, 0)");
    Chamada c;
    EXPECT_TRUE(gera(300, c));
    EXPECT_EQ(ambiente->recibo(), QByteArray());
}

// Compares with the same file as the one-copy test: a dangling customer key must not change a
// single byte. Key 99 must stay unused in Cliente for this to hold.
TEST_F(ReciboNaoFiscal, ACustomerKeyWithoutItsRowPrintsNoCustomerBlock)
{
    const double pedido = criaPedido();
    executa("Update Comanda Set idCliente = 99");
    Chamada c;
    EXPECT_TRUE(gera(pedido, c));
    EXPECT_TRUE(mesmosBytes(esperado("recibo40_uma_via.txt"), ambiente->recibo()));
}

// Provokes two errors: a Null total gives 94, the Visual Basic number for an invalid use of Null,
// and an absent folder gives 76, path not found. The good run in between matches the plain
// one-copy file, so nothing of the failed run may be left in it.
TEST_F(ReciboNaoFiscal, FailuresShowTheirNumberAndStepAndCloseTheFile)
{
    const double pedido = criaPedido();
    executa("Update Comanda Set Total = Null");
    Chamada c;
    // The answer is set up before the call, because the box appears while gera() is still running.
    boxes.answer(forms::vbOK, "Erro de Recibo 1, Favor Informar o Número para o Analista : 94 Local : 4");
    EXPECT_FALSE(gera(pedido, c));
    // The next run starts from an empty file.
    executa("Update Comanda Set Total = 47.50");
    EXPECT_TRUE(gera(pedido, c));
    EXPECT_TRUE(mesmosBytes(esperado("recibo40_uma_via.txt"), ambiente->recibo()));

    QDir(ambiente->programa.path()).rmdir("reci");
    // QDir::rmdir removes only an empty folder, so the receipt of the run before has to go first.
    // With the folder gone the path no longer exists, which is the failure wanted at step 3.
    QFile::remove(ambiente->programa.filePath("reci/Recibo.txt"));
    QDir(ambiente->programa.path()).rmdir("reci");
    boxes.answer(forms::vbOK, "Erro de Recibo 1, Favor Informar o Número para o Analista : 76 Local : 3");
    EXPECT_FALSE(gera(pedido, c));
    EXPECT_EQ(boxes.boxes().back().buttons, forms::vbOKOnly);
    EXPECT_EQ(boxes.boxes().back().icon, 0);
}

// Only the third call passes "S" for ultima, so the first two leave the file open. Two customer
// headings and one kitchen heading show that no call overwrote the copies before it.
TEST_F(ReciboNaoFiscal, ThreeCopiesGoIntoOneFileClosedByTheLastCall)
{
    const double pedido = criaPedido();
    gViasImpressao = 3;
    gLinhasAposImprim = 1;
    Chamada c;
    EXPECT_TRUE(gera(pedido, c, "N", "N"));
    EXPECT_TRUE(gera(pedido, c, "N", "N"));
    EXPECT_TRUE(gera(pedido, c, "S", "S"));
    const QByteArray tudo = ambiente->recibo();
    EXPECT_EQ(tudo.count("Nao Fiscal - PEDIDO N.: 12 CX : 1"), 2);
    EXPECT_EQ(tudo.count("VIA COZINHA : 12 CX : 1"), 1);
    // With gLinhasAposImprim at 1, the file ends in one extra line that holds a single blank.
    EXPECT_TRUE(tudo.endsWith("\r\n \r\n"));
}

// What every receipt above printed, line by line as the printer gets it: no
// tab character (a printer expands it as it likes) and nothing past the
// roll's 40 columns; the money lines end in one column.
TEST_F(ReciboNaoFiscal, EveryLineFitsTheRollWithoutTabs)
{
    // Read as they stand (esperado() may be asked to rewrite a file).
    const auto esperado = [](const char *nome) {
        // A file that cannot be opened gives an empty array, which the assertion in the loop below
        // turns into a failure.
        QFile f(platform::build::sourceDir() + "/main/receipts/tests/expected/" + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The expected files of the tests above; a new one has to be added here to be checked for tabs
    // and width.
    for (const char *nome : {"recibo40_uma_via.txt", "recibo40_duas_vias.txt", "recibo40_estouro.txt",
                             "recibo40_agrupado.txt", "recibo40_linha_modo_r.txt", "recibo40_servico.txt"}) {
        // Latin-1 turns each byte into one character, so the size of a line is the number of
        // columns it takes on the roll.
        const QString texto = QString::fromLatin1(esperado(nome));
        // Without this stop an empty text would split into one empty line and pass both checks.
        ASSERT_FALSE(texto.isEmpty()) << nome;
        // Line Input's reading: a CR ends a line, with or without its LF.
        const QStringList linhas = QString(texto).replace("\r\n", "\r").split('\r');
        for (const QString &linha : linhas) {
            EXPECT_FALSE(linha.contains('\t')) << nome << ": " << linha.toStdString();
            EXPECT_LE(linha.size(), Recibo::kColunasRolo) << nome << ": " << linha.toStdString();
        }
    }
    // The amounts end in column 26, a long name standing on its own line.
    const QString modoR = QString::fromLatin1(esperado("recibo40_linha_modo_r.txt"));
    // Pads the label to 14 columns on the right and the amount to 12 on the left, 26 in all:
    // "Desconto" gets 6 blanks after it and "2,50" gets 8 before it. An empty label gives the line
    // that follows a name too long for its 14 columns.
    const auto linha = [](const QString &rotulo, const QString &valor) {
        return QString("%1%2\r\n").arg(rotulo, -14).arg(valor, 12);
    };
    for (const QString &l : {linha("Servico: R$", "4,75"), linha("Tx.Envio R$", "5,00"), linha("Total Compra", "52,25"),
                             linha("Desconto", "2,50"), linha("Vl.Pagar", "49,75"), linha("DINHEIRO", "20,00"),
                             "CARTAO DE CREDITO VISA\r\n" + linha("", "34,75")})
        EXPECT_TRUE(modoR.contains(l)) << l.toStdString();
}
