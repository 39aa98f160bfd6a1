// Which statements may run again on a row another transaction committed while
// they waited.
#include "platform/data/StatementRestart.h"

#include <gtest/gtest.h>

using platform::data::mayRunAgainOnCommittedRow;

// A rejected update is one whose new value depends on what the row holds: with TotalPago =
// Coalesce(TotalPago,0) + 10, a row at 50 gives 60 and a row at 70 gives 80, so the result changes
// with the committed row it meets. A column set to itself is the one self-read expected to pass,
// since it leaves the value as it was.
TEST(StatementRestart, OnlyWritesWhoseNewValuesDoNotReadTheRowRunAgain)
{
    struct Case {
        const char *sql;
        bool runsAgain;
    };
    // Several accepted rows carry text that resembles a self-read or a clause: 'Pago = Pago + 1'
    // is a literal, Obs = Obs || 'b' sits behind a comment mark, and the From in Substring and the
    // Set in Character Set start no clause of the update. Rejected rows reach the row's own column
    // through an alias, in quotes, as a function argument and from a correlated subquery. An
    // Update without Set and the empty text also expect false, so a text that cannot be judged
    // counts as not repeatable.
    const Case cases[] = {
        // Reads, new rows and deletions.
        {"Select Status From Comanda Where idComanda = 5", true},
        {"  select idComanda From Comanda Where idComanda = 5 With Lock", true},
        {"Insert Into Caixa (idCaixa, Valor) Values (1, 20)", true},
        {"Insert Into ComandaMovimento (a) Select a From ComandaMovimentoDia Where idComanda = 5", true},
        {"Delete From ComandaMovimentoDia Where idComanda = 5", true},
        {"Update Or Insert Into Geral (Caixa, Status) Values (1, 'F') Matching (Caixa)", true},
        // Given values, the row taken by a column set to itself.
        {"Update Comanda Set Status = 'F', Total = 20.00, Obs = 'Pago = Pago + 1' Where idComanda = 5", true},
        {"Update Comanda Set TotalPago = ?, DataFechamento = :quando Where idComanda = ?", true},
        {"Update Comanda Set Status = Status Where idComanda = 5", true},
        {"Update Comanda C Set C.Status = C.Status Where C.idComanda = 5", true},
        {"Update Comanda Set ServAtualizado = 'N', Alterado = Current_Timestamp Where idComanda = 5", true},
        {"Update Comanda Set Total = (Select Coalesce(Sum(SubTotal), 0) From ComandaMovimentoDia "
         "Where idComanda = 5 And Normal = 'N') + 2.50 Where idComanda = 5",
         true},
        {"Update Comanda Set Obs = Cast('x' As VarChar(10) Character Set Win1252), "
         "Numero = Gen_Id(Gen_Comanda, 1), Outro = Next Value For Gen_Outro Where idComanda = 5",
         true},
        {"Update Comanda Set Obs = Substring('abcdef' From 2 For 3) Where Status = 'A'", true},
        {"Update Comanda Set Obs = 'a' -- Obs = Obs || 'b'\n Where idComanda = 5", true},
        // New values that read the row.
        {"Update Comanda Set TotalPago = Coalesce(TotalPago,0) + 10 Where idComanda = 5", false},
        {"Update Comanda Set Status = 'F', TotalPago = Coalesce(TotalPago, 0) + 10.00 Where idComanda = 5", false},
        {"update ProdutoEstoque set EstoqueAtual = EstoqueAtual - 1 where IDITEMPRODUTO = 1", false},
        {"Update Cliente Set ValorSaldo = LimiteCompra Where idCliente = 7", false},
        {"Update ComandaMovimentoDia Set Quantidade = 2, CustoBrutoTotal = (CustoBruto * 2) Where idLink = 3", false},
        {"Update Comanda C Set Total = C.Total + 1 Where C.idComanda = 5", false},
        {"Update Comanda Set Obs = Substring(Obs From 2 For 3) Where idComanda = 5", false},
        {"Update Comanda Set \"Total\" = \"Total\" * 2 Where idComanda = 5", false},
        {"Update Comanda Set Total = (Select Sum(m.SubTotal) From ComandaMovimentoDia m "
         "Where m.idComanda = Comanda.idComanda) Where idComanda = 5",
         false},
        // Writes the statement does not show, and what is not a statement of rows.
        {"Merge Into Cliente L Using (Select 7 idCliente From rdb$database) F On L.idCliente = F.idCliente "
         "When Matched Then Update Set TaxaEntrega = 1",
         false},
        {"Execute Procedure PrcFechaComanda 5", false},
        {"Execute Block As Begin Update Comanda Set Total = 1; End", false},
        {"Alter Table Comanda Add Novo Integer", false},
        {"Update Comanda Where idComanda = 5", false},
        {"", false},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the failing rows. The
    // statement is added to the message because the rows share this one source line.
    for (const Case &c : cases)
        EXPECT_EQ(mayRunAgainOnCommittedRow(QString::fromUtf8(c.sql)), c.runsAgain) << c.sql;
}
