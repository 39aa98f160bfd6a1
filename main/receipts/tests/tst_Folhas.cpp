// The full-width order sheet, the vouchers and the goods-delivery receipt,
// byte for byte, on orders of the delivered database.
#include "main/receipts/tests/Impressao.h"

#include "common/Globals.h"
#include "main/receipts/Recibos.h"
#include "platform/Aliases.h"
#include "platform/data/Recordset.h"

#include <QDir>
#include <QFile>

using recibos::testing::mesmosBytes;
using recibos::testing::ReciboTeste;

// Adds nothing to ReciboTeste, so each test starts from that fixture's state and inserts the rows
// its own case needs.
class Folhas : public ReciboTeste {};

TEST_F(Folhas, FullWidthSheetWithFractionsDetailsMaterialsInstalmentsAndClient)
{
    // The order must exist before any row is hung on it, and its key is a double that goes into
    // the SQL text through QString::number.
    const double pedido = criaPedido();
    executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (11, 'KG', 'S')");
    executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (5, 'LT', 'S')");
    executa("Insert Into Produto (idProduto, Descricao) Values (8, 'QUEIJO PRATO')");
    executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, idUnidade) Values (80, 8, "
            "'905', 1, 11)");
    executa("Insert Into Produto (idProduto, Descricao) Values (9, 'OLEO')");
    executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, idUnidade) Values (90, 9, "
            "'906', 1, 5)");
    // The two fractional lines add 1.5 x 40.00 = 60.00 and 1.5 x 8.00 = 12.00. With the 47.50 the
    // order starts with, that makes the 119.50 written to Comanda below. Change a quantity or
    // price here and that total no longer agrees.
    linha(pedido, 80, "1.5", "40.00");
    linha(pedido, 90, "1.5", "8.00");
    executa("Update Comanda Set Total = 119.50, ValorGarcom = 5.00, idCliente = 7");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, Celular, Endereco, Bairro, Cidade, Referencia, CPF) Values "
            "(7, 'ANA PAULA SOUZA', 1933334444, '19988887777', 'RUA TRES, 30', 'VILA NOVA', 'CAMPINAS', '', "
            "'12345678909')");
    // The three material rows differ on purpose: contacliente is 'N' in the first and 'S' in the
    // other two, and the last belongs to product 20 rather than 10.
    executa("Insert Into Insumo (idInsumo, idItemProduto, idItemInsumo, Quantidade, contacliente) Values (1, 10, 80, "
            "0.150, 'N')");
    executa("Insert Into Insumo (idInsumo, idItemProduto, idItemInsumo, Quantidade, contacliente) Values (2, 10, 90, "
            "0.010, 'S')");
    executa("Insert Into Insumo (idInsumo, idItemProduto, idItemInsumo, Quantidade, contacliente) Values (3, 20, 90, "
            "0.020, 'S')");
    executa("Insert Into Conta (CodConta, idComanda) Values (1, " + QString::number(pedido) + ")");
    // The instalments are 50.00 + 64.50 = 114.50, which is the total of 119.50 less the 5.00 in
    // ValorGarcom. The second has a Null Documento, so the sheet is also tried with an instalment
    // that has no document number.
    executa("Insert Into ContaDet (CODCONTADET, CodConta, Parcela, ValorParcela, DataVcto, Documento, CANCELADA) "
            "Values (1, 1, 1, 50.00, '2026-04-05', '000123', 'N')");
    executa("Insert Into ContaDet (CODCONTADET, CodConta, Parcela, ValorParcela, DataVcto, Documento, CANCELADA) "
            "Values (2, 1, 2, 64.50, '2026-05-05', Null, 'N')");
    executa("Insert Into Comanda2 (idComanda2, idComanda, Obs1, Obs2) Values (1, " + QString::number(pedido) +
            ", 'ENTREGAR A TARDE', Null)");
    executa("Update Parametros Set Ativo = 'S' Where idCodigo = 7");
    EXPECT_TRUE(Tarvo::GeraReciboCompleto(pedido, 100.00, "ComandaMovimentoDia", "", "ServicoDia", 100.00, 0, "S"));
    // The comparison is by bytes, so a change of one blank, line end or accent in the sheet needs
    // the same change in the expected text.
    EXPECT_TRUE(mesmosBytes(esperado("folha_completa.txt"), ambiente->recibo()));
}

TEST_F(Folhas, FullWidthSheetInServiceModeAndWithoutMainLines)
{
    const double pedido = criaPedido();
    executa("Update ProdutoEstoque Set Meio = 'S' Where IDITEMPRODUTO = 20");
    executa("Insert Into ServicoDia (idServico, IDITEMCOMANDA, Diagnostico, EntregouCli) Values (1, 2, "
            "'NAO LIGA', 'S')");
    gMens1.clear();
    gLinhasAposImprim = 0;
    // The "S" in the fourth argument is what differs from the empty text passed in the first test;
    // 47.50 is the order's total without extra lines.
    EXPECT_TRUE(Tarvo::GeraReciboCompleto(pedido, 47.50, "ComandaMovimentoDia", "S", "ServicoDia", 47.50, 0, "N"));
    EXPECT_TRUE(mesmosBytes(esperado("folha_servico.txt"), ambiente->recibo()));

    executa("Insert Into Comanda (idComanda, ComandaDia, Total) Values (400, 4, 0)");
    // The key is read back instead of being taken as 400, so the call below addresses the row as
    // stored, whichever key it received.
    const double vazio = platform::data::Recordset(gConexao, "Select Max(idComanda) From Comanda").value(0).toDouble();
    EXPECT_FALSE(Tarvo::GeraReciboCompleto(vazio, 0, "ComandaMovimentoDia", "", "ServicoDia", 0, 0, "N"));
    // The previous call left a full sheet in the receipt. An order without lines must clear that
    // text as well as return False, or the old sheet could be printed for the new order. It also
    // does so without a message box.
    EXPECT_EQ(ambiente->recibo(), QByteArray());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Folhas, VouchersOnePerUnitWithSeparators)
{
    const double pedido = criaPedido();
    // A quantity below one is the edge case for a rule of one voucher per unit; the expected text
    // fixes what comes out for it.
    linha(pedido, 20, "0.4", "10.00");
    executa("Insert Into CliDono (IDCLIENTE, NrEntreVale) Values (1, 0)");
    executa("Update Parametros Set Ativo = 'S' Where idCodigo = 8");
    gLinhasAposImprim = 1;
    gMens2.clear();
    // The result is a variant, hence toBool() here, while GeraReciboCompleto gives a plain
    // boolean.
    EXPECT_TRUE(Tarvo::GeraValeProduto(pedido, "ComandaMovimentoDia", "R", "ServicoDia").toBool());
    EXPECT_TRUE(mesmosBytes(esperado("vales.txt"), ambiente->recibo()));
}

TEST_F(Folhas, VouchersOfAnOrderWithoutMainLinesLeaveAnEmptyFile)
{
    criaProdutos();
    executa("Insert Into Comanda (idComanda, ComandaDia, Total) Values (400, 4, 0)");
    EXPECT_FALSE(Tarvo::GeraValeProduto(400, "ComandaMovimentoDia", "", "ServicoDia").toBool());
    EXPECT_EQ(ambiente->recibo(), QByteArray());
}

TEST_F(Folhas, GoodsDeliveryReceiptWrittenAndPrintedThroughTheLibrary)
{
    const double pedido = criaPedido();
    // A product with a Null Barra must still get its line on the receipt.
    executa("Update ProdutoEstoque Set Barra = Null Where IDITEMPRODUTO = 30");
    gMens1 = "VOLTE SEMPRE"; // 12 characters: 14 blanks
    gLinhasAposImprim = 1;
    // Writing comes first: the printing call below takes its text from the file this one leaves,
    // and receives no order of its own.
    EXPECT_TRUE(EntregaMercadoria::GravaReciboEntregaMercadoria(pedido, "ComandaMovimentoDia"));
    EXPECT_TRUE(mesmosBytes(esperado("entrega_mercadoria.txt"), ambiente->recibo()));

    EXPECT_EQ(EntregaMercadoria::ImprimeReciboEntregaMercadoria().toBool(), true);
    QStringList chamadas;
    // The first argument is the text; dropping it leaves the five numbers that set the type,
    // joined as "3,0,0,0,0".
    for (const auto &c : ambiente->dispositivos->callsOf("MP2032"))
        chamadas << c.arguments.mid(1).join(',');
    // One call per printed line, 16 in all. The first, ninth, eleventh and thirteenth go out as
    // "2,0,0,1,0" and the rest as "3,0,0,0,0", so adding or moving a receipt line shifts this
    // list.
    EXPECT_EQ(chamadas, (QStringList{"2,0,0,1,0", "3,0,0,0,0", "3,0,0,0,0", "3,0,0,0,0", "3,0,0,0,0", "3,0,0,0,0",
                                     "3,0,0,0,0", "3,0,0,0,0", "2,0,0,1,0", "3,0,0,0,0", "2,0,0,1,0", "3,0,0,0,0",
                                     "2,0,0,1,0", "3,0,0,0,0", "3,0,0,0,0", "3,0,0,0,0"}));
    EXPECT_EQ(ambiente->dispositivos->callsOf("MP2032").front().arguments.front(), "  LANCHONETE BOA VISTA\n");

    // With the file gone, printing meets error 53, file not found, which the box reports as a
    // printer off the network. The result is then the text "ErroS" instead of a boolean, so a
    // caller has to tell the two kinds apart.
    QFile::remove(ambiente->programa.filePath("reci/Recibo.txt"));
    boxes.answer(forms::vbYes, "Impressora fora da rede - 53");
    EXPECT_EQ(EntregaMercadoria::ImprimeReciboEntregaMercadoria().toString(), "ErroS");
}
