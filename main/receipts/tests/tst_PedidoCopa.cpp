// The kitchen ticket on the kitchen printer.
#include "main/receipts/tests/Impressao.h"

#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "main/receipts/Recibos.h"
#include "platform/Aliases.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/ComputerMap.h"

using recibos::testing::ReciboTeste;

namespace {

// Prepares a kitchen printer on the Windows path and offers two views of a ticket's result: what
// reached the printer, and which order lines were marked in the database. A correct ticket needs
// both to agree.
class PedidoCopa : public ReciboTeste {
protected:
    // The base fixture runs first, so the three settings are laid over the state it prepares.
    void SetUp() override
    {
        ReciboTeste::SetUp();
        gImprWindows = "S";
        gImpressoraCopa = "COZINHA";
        gImprimeViaCozinha = "S";
    }
    // The lines printed, as "size|text".
    QStringList impresso() const
    {
        QStringList out;
        // Only text operations count; others, such as KillDoc, are passed over. The size comes
        // before the text because it is the only trace of the style: 14 for headings, 11 for items
        // and 8.16 for details.
        for (const auto &op : ambiente->impressora->operations())
            if (op.kind == platform::forms::PrintOperation::Kind::Text)
                out << QString::number(op.fontSize) + "|" + op.text;
        return out;
    }
    // Reads the keys back from the database, in ascending order, so the result does not depend on
    // the order in which the lines were marked.
    QStringList marcadas() const
    {
        QStringList out;
        data::Recordset rs(gConexao,
                           "Select IDITEMCOMANDA From ComandaMovimentoDia Where ImprimiuCopa = 'S' Order By 1");
        for (; !rs.EOF_(); rs.MoveNext())
            out << rs.value(0).toString();
        return out;
    }
};

} // namespace

TEST_F(PedidoCopa, GroupsItemsListsHalvesLinkedLinesNotesAndMarksThem)
{
    const double pedido = criaPedido();
    linha(pedido, 10, "1", "9.50"); // a third X-SALADA: grouped with the first two
    executa("Update Parametros Set Ativo = 'S' Where idCodigo = 7");
    EXPECT_EQ(Tarvo::ImprimePedidoCopa(pedido, "ComandaMovimentoDia", "R", "N", "4"), Tarvo::ViaCozinha::Impressa);
    // No CliDono row: no separators. The grouped X-SALADA carries the key 0:
    // no linked lines or notes are stored against it.
    // Rows in the order the database gives them.
    EXPECT_EQ(
        impresso(),
        (QStringList{"8.16|Data: 05/03/2026", "14|Mesa: 4", "14|PEDIDO N.: 12",
                     "11|1      PIZZA GRANDE                       ", "8.16|       Meia: CALABRESA                ",
                     "8.16|       Meia: MUSSARELA                ", "11|3      X-SALADA                           "}));
    EXPECT_EQ(marcadas(), (QStringList{"1", "3", "8"}));
    EXPECT_EQ(ambiente->impressora->jobDevice(), "COZINHA");
    // Unlike ImprimeLinha, which leaves the document open, the ticket closes it by itself.
    EXPECT_FALSE(platform::forms::Printer().jobOpen());
    // Nothing left to print.
    ambiente->impressora->clear();
    // The marks are what prevents a second copy: the same call finds no unmarked line and says so
    // by its result, without opening a ticket of headings alone.
    EXPECT_EQ(Tarvo::ImprimePedidoCopa(pedido, "ComandaMovimentoDia", "R", "N", "4"), Tarvo::ViaCozinha::NadaAImprimir);
    EXPECT_TRUE(impresso().isEmpty());
}

TEST_F(PedidoCopa, HalvesLinesEachWithTheirNotesSeparatorsAndTheReprintBanner)
{
    const double pedido = criaPedido();
    // Meio = 'S' takes the product out of the grouping. Its line then keeps its own key, which is
    // what lets the linked lines and notes be found; under the shared key 0 they would be missing.
    executa("Update ProdutoEstoque Set Meio = 'S' Where IDITEMPRODUTO = 10");
    executa("Update ProdutoEstoque Set ImpressoraCaminho = 'N' Where IDITEMPRODUTO = 30");
    // One row with NrEntreVale 1 brings the "." lines before and after the item.
    executa("Insert Into CliDono (IDCLIENTE, NrEntreVale) Values (1, 1)");
    executa("Update Parametros Set Ativo = 'S' Where idCodigo = 8");
    executa(QString("Insert Into MovimentoObs (IdMovItemObs, IDCOMANDA, IDITEMCOMANDA, itemObs) Values (0, %1, 1, "
                    "'COM POUCO SAL "
                    "\r\n"
                    "E ÓLEO')")
                .arg(pedido));
    // The "S" in the fourth argument adds the reprint banner. The table is free text, so "Balcão"
    // serves as well as a number, and it keeps its accent while the note's ÓLEO is printed as
    // OLEO.
    EXPECT_EQ(Tarvo::ImprimePedidoCopa(pedido, "ComandaMovimentoDia", "", "S", "Balcão"), Tarvo::ViaCozinha::Impressa);
    // Notes are joined end to end and then cut every 25 characters. The first breaks after
    // MAIONES, and the E left over begins the next line, directly against the COM of the second
    // note.
    EXPECT_EQ(
        impresso(),
        (QStringList{"8.16|Data: 05/03/2026", "14|Mesa: Balcão", "14|PEDIDO N.: 12", "8.16|R E I M P R E S S A O",
                     "8.16|.", "11|2      X-SALADA                           ", "8.16|Com: 40   CATUPIRY            ",
                     "8.16|Sem: 50   CEBOLA              ", "8.16|   2   x",
                     // The printer object breaks the note's line at its CR.
                     "8.16|BEM PASSADO E SEM MAIONES", "8.16|ECOM POUCO SAL   E OLEO", "8.16| ", "8.16|."}));
    EXPECT_EQ(marcadas(), (QStringList{"1"}));
}

TEST_F(PedidoCopa, ANoteStoredInPiecesIsPrintedAsTyped)
{
    const double pedido = criaPedido();
    // The X-SALADA printed line by line, each with its note.
    executa("Update ProdutoEstoque Set Meio = 'S' Where IDITEMPRODUTO = 10");
    // As the note dialog stores 70 characters then " sem cebola": the blank
    // begins the second piece.
    executa("Delete From MovimentoObs");
    // Values are bound as parameters, so the leading blank of the second piece is stored as it
    // stands. Trimming either piece when they are joined would run the words together.
    for (const QString &peca : {QString(70, 'A'), QStringLiteral(" sem cebola")})
        gConexao.Execute("Insert Into MovimentoObs (IDCOMANDA, IDITEMCOMANDA, itemObs) Values (?, 1, ?)",
                         {pedido, peca});
    EXPECT_EQ(Tarvo::ImprimePedidoCopa(pedido, "ComandaMovimentoDia", "", "N", "4"), Tarvo::ViaCozinha::Impressa);
    // Cut into lines of 25 characters.
    EXPECT_TRUE(impresso().join('\n').contains("8.16|" + QString(25, 'A') + "\n8.16|" + QString(25, 'A') + "\n8.16|" +
                                               QString(20, 'A') + " sem \n8.16|cebola\n"))
        << impresso().join('\n').toStdString();
}

TEST_F(PedidoCopa, MarksOnlyTheLinesPrintedAndAFailureDiscardsTheTicket)
{
    const double pedido = criaPedido();
    // A ticket that fails part-way (a failing note query) prints nothing and marks nothing.
    executa("Alter Table MovimentoObs Alter Column itemObs To itemObsX");
    // Renaming the column makes the note query fail after the ticket has been started, so the
    // error box appears in the middle of the work and needs an answer ready.
    boxes.answer(forms::vbOK, "Erro de Recibo 1, Favor Informar o Número para o Analista : ");
    EXPECT_EQ(Tarvo::ImprimePedidoCopa(pedido, "ComandaMovimentoDia", "", "N", "4"), Tarvo::ViaCozinha::Falhou);
    // With no mark set, the lines remain due and a later call can print them.
    EXPECT_TRUE(marcadas().isEmpty());
    // The headings may already have been sent to the document, so the check is that the last
    // operation discards it, not that there were none.
    EXPECT_EQ(ambiente->impressora->operations().back().kind, platform::forms::PrintOperation::Kind::KillDoc);
    EXPECT_EQ(platform::forms::Printer().DeviceName(), "COZINHA");
}

TEST_F(PedidoCopa, WithoutAKitchenPrinterNothingIsPrintedOrMarked)
{
    const double pedido = criaPedido();
    // Must follow SetUp, which names a printer for every test in this fixture.
    gImpressoraCopa.clear();
    boxes.answer(forms::vbOK, "Falta configurar a Impressora no OSTRELVIN");
    // A missing setting has its own result, distinct from Falhou and NadaAImprimir, so the caller
    // can tell why there is no ticket.
    EXPECT_EQ(Tarvo::ImprimePedidoCopa(pedido, "ComandaMovimentoDia", "", "N", "4"), Tarvo::ViaCozinha::SemImpressora);
    EXPECT_EQ(ambiente->impressora->jobs(), 0);
    EXPECT_TRUE(marcadas().isEmpty());
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
}

TEST_F(PedidoCopa, ReachesARawKitchenPrinterAsEscPos)
{
    const double pedido = criaPedido();
    platform::vb::ComputerMap::set("devices", "COZINHA", "/tmp/qel-cozinha-simulada");
    executa("Update ProdutoEstoque Set ImpressoraCaminho = 'N' Where IDITEMPRODUTO = 30");
    // Removing the linked lines, and the pizza just above, leaves one item, so the whole byte
    // stream can be compared.
    executa("Delete From ComandaMovimentoDia Where idLink Is Not Null");
    // The X-SALADA goes under the key 0: its note, stored against its line, is not printed.
    EXPECT_EQ(Tarvo::ImprimePedidoCopa(pedido, "ComandaMovimentoDia", "", "N", "4"), Tarvo::ViaCozinha::Impressa);
    // The length 3 matters for normal, whose last byte is zero and would be lost from a plain C
    // string; the other two are written the same way for a uniform table.
    const QByteArray normal("\x1d\x21\x00", 3), alto("\x1d\x21\x01", 3), duplo("\x1d\x21\x11", 3);
    // The size command is repeated before each line, even where it does not change, as between the
    // table and the order number.
    EXPECT_TRUE(recibos::testing::mesmosBytes(normal + "Data: 05/03/2026\r\n" + duplo + "Mesa: 4\r\n" + duplo +
                                                  "PEDIDO N.: 12\r\n" + alto +
                                                  "2      X-SALADA                           \r\n",
                                              ambiente->dispositivos->portOutput.value("COZINHA")));
    EXPECT_EQ(ambiente->impressora->jobs(), 0);
}

TEST_F(PedidoCopa, ALineAnotherTerminalAddsMeanwhileStaysUnprinted)
{
    const double pedido = criaPedido();
    // The second terminal needs its own connection to the same database: an insert through
    // gConexao would set off the hook again from inside itself.
    data::Connection outra;
    outra.Open(database::connectionTextFor(path));
    int comandos = 0;
    // Once the ticket has gone out, before it marks its lines, another
    // terminal adds an X-SALADA.
    gConexao.setFaultHook([&](const QString &operacao) {
        // The operation is tested first, so only "execute" calls are counted, and the insert is
        // made at the first of them alone. The key is given as 0, yet the row ends up as 8: the
        // database assigns it.
        if (operacao == "execute" && ++comandos == 1)
            outra.Execute("Insert Into ComandaMovimentoDia (IDITEMCOMANDA, IDCOMANDA, idItemProduto, idSequencia, "
                          "Quantidade, ValorUnitario, SubTotal, Normal, Meia) Values (0, " +
                          QString::number(pedido) + ", 10, 9, 1, 9.50, 9.50, 'N', 'N')");
    });
    EXPECT_EQ(Tarvo::ImprimePedidoCopa(pedido, "ComandaMovimentoDia", "", "N", "4"), Tarvo::ViaCozinha::Impressa);
    // The hook holds references to outra and comandos, so it is taken off before the connection
    // closes and those variables go out of scope.
    gConexao.setFaultHook(nullptr);
    outra.Close();
    // Shows that the hook really ran; without it the test could pass with no second terminal
    // involved.
    EXPECT_GE(comandos, 1);
    EXPECT_EQ(marcadas(), (QStringList{"1", "3"}));
    // The next ticket prints the new line alone.
    ambiente->impressora->clear();
    EXPECT_EQ(Tarvo::ImprimePedidoCopa(pedido, "ComandaMovimentoDia", "", "N", "4"), Tarvo::ViaCozinha::Impressa);
    // Quantity 1, not 3: lines marked earlier do not enter the new grouping.
    EXPECT_TRUE(impresso().contains("11|1      X-SALADA                           "));
    EXPECT_EQ(marcadas(), (QStringList{"1", "3", "8"}));
}
