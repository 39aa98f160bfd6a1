// The cash summary printout through the printer port, on the delivered
// database: its lines for a period with rows and for an empty one, and
// whether the period is open.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/fiscal/Fiscal.h"
#include "platform/Aliases.h"
#include "platform/data/Connection.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/Regional.h"

#include <gtest/gtest.h>

namespace {

// Fills a fresh database with a handful of register movements, lets Fiscal print or query them,
// and compares the outcome with fixed expected values. SetUp prepares the database first, then the
// regional settings, devices and clock, and last the globals and rows. A test gets a configured
// Fiscal from resumo, calls it, and for a printout reads the simulated LPT1 back through linhas.
// Rows of another user and of a closed period are mixed in, so a lost filter changes a line, the
// balance or a row count.
class ResumoCaixa : public database::testing::FreshDatabase {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        platform::vb::Regional::useBrazilian();
        dispositivos = &platform::devices::useSimulatedDevices();
        // The time in the printed header comes from this clock, 14:05, and not from the 08:00 of
        // the period.
        platform::os::useSimulatedServices().current = QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9));
        gSemImpressora = "S";
        gLinhasAposImprim = 2;
        gUsuario = "ANA";
        // Emptied first so that ids 1 and 2 are free for the two descriptions the printout is
        // expected to show.
        executa("Delete From TipoMovimento");
        executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (1, 'ABERTURA DE CAIXA')");
        executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (2, 'SANGRIA')");
        executa("Insert Into TipoPagamento (TipoPagamento, Descricao) Values (91, 'DINHEIRO')");
        executa("Insert Into TipoPagamento (TipoPagamento, Descricao) Values (92, 'CARTAO CREDITO')");
        executa("Insert Into MovimentoCaixa (idMovimento, Descricao) Values (1, 'Troco')");
        // The 50 is the carry-over of register 1: it gets its own line in the printout and starts
        // the balance. Register 2 has no such row and prints neither.
        executa("Insert Into CaixaFechamento (idFechamento, Caixa, idCaixa, CXData, cxSaldoAtual) "
                "Values (1, 1, 1, '03/06/2024 18:00:00', 50)");
        // Register 1's period from 08:00: an opening, two sales, a change given
        // back, a withdrawal, a group without amount; another user's sale; a
        // row of the closed period.
        caixa(1, 1, "E", 0, "ANA", "A", 0, 1, "100.00");
        caixa(2, 1, "E", 0, "ANA", "A", 91, 0, "30.00");
        caixa(3, 1, "E", 0, "ANA", "A", 92, 0, "1234567.89");
        // The only row with an idMovimento; its description Troco is cut to the TR that follows
        // DINHEIRO on the printed line.
        caixa(4, 1, "S", 1, "ANA", "A", 91, 0, "5.00");
        caixa(5, 1, "S", 0, "ANA", "A", 0, 2, "12.00");
        // The text Null goes into the SQL as it stands, giving a line that prints without an
        // amount.
        caixa(6, 1, "S", 0, "ANA", "A", 92, 0, "Null");
        caixa(7, 1, "E", 0, "BIA", "A", 91, 0, "70.00");
        // Status F makes caixa date the row one day earlier, so its 80.00 must stay out of the
        // period's balance.
        caixa(8, 1, "E", 0, "ANA", "F", 91, 0, "80.00");
    }
    // The globals outlive the fixture, so they are set again here for whatever test runs next in
    // the same process.
    void TearDown() override
    {
        gSemImpressora = "N";
        gLinhasAposImprim = 8;
        gUsuario.clear();
        platform::devices::useRealDevices();
        platform::os::useRealServices();
        FreshDatabase::TearDown();
    }
    static void executa(const QString &sql, const QVariantList &v = {}) { gConexao.Execute(sql, v); }
    // Zero in movimento, tipoPagamento or tipoMov is stored as Null. The amount is spliced into
    // the statement instead of bound, so it must be a valid SQL literal with a decimal point.
    static void caixa(int id, int registro, const char *tipo, int movimento, const char *usuario, const char *status,
                      int tipoPagamento, int tipoMov, const char *valor)
    {
        executa("Insert Into Caixa (idCaixa, Caixa, DataOperacao, DataFechamento, TipoMovimento, idMovimento, "
                "UsuCodigo, Status) Values (?, ?, '03/07/2024', ?, ?, ?, ?, ?)",
                {id, registro,
                 QString(status) == "A" ? QStringLiteral("03/07/2024 08:00:00") : QStringLiteral("03/06/2024 08:00:00"),
                 tipo, movimento == 0 ? QVariant() : QVariant(movimento), usuario, status});
        // The detail hangs on the highest idCaixa, so calls must use ascending ids; a lower id
        // would give its amount to another row.
        executa("Insert Into CaixaPagDet (idCaixaDet, idCaixa, TipoPagamento, IdTipoMov, ValorPagto) "
                "Values (0, (Select Max(idCaixa) From Caixa), ?, ?, " + QString(valor) + ")",
                {tipoPagamento == 0 ? QVariant() : QVariant(tipoPagamento), tipoMov == 0 ? QVariant() : QVariant(tipoMov)});
    }
    // The lines written to the printer port, each without its blank and CR LF.
    QStringList linhas() const
    {
        // Every line ends in CR LF, so the split leaves one empty entry at the end, which is
        // removed next. An untouched port gives an empty list.
        QStringList r = QString::fromLatin1(dispositivos->portOutput.value("LPT1")).split("\r\n");
        r.removeLast();
        for (QString &l : r)
            l.chop(1);
        return r;
    }
    static Fiscal resumo(qint16 caixa, const QString &usuario)
    {
        Fiscal f;
        // The same moment that caixa stores as DataFechamento for status A rows.
        f.setDataFechamento(QDateTime(QDate(2024, 3, 7), QTime(8, 0)));
        f.setidCaixa(caixa);
        f.setUsuarioCodigo(usuario);
        return f;
    }

    platform::devices::SimulatedDevices *dispositivos = nullptr;
    forms::ScriptedBoxes boxes;
};

const QString kRegua = QString(40, '-');

TEST_F(ResumoCaixa, ThePrintout)
{
    Fiscal f = resumo(1, "ANA");
    qint16 tipo = 1;
    f.LeituraX(tipo);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    const QStringList l = linhas();
    // 6 header lines, 3 entries, 3 exits and 5 closing lines make 17; stopping here keeps the
    // slices below meaningful.
    ASSERT_EQ(l.size(), 17) << l.join('\n').toStdString();
    EXPECT_EQ(l.mid(0, 6), (QStringList{" Caixa : 1", "Data Fechamento : 07/03/2024 Horas : 14:05", "Caixa: ANA", kRegua,
                                        "SOBRA CAIXA ANTERIOR :    R$ 50,00", kRegua}));
    // Rows come by kind (entries first); within a kind in the server's order.
    QStringList entradas = l.mid(6, 3), saidas = l.mid(9, 3);
    // Each slice is sorted on its own, so an exit printed among the entries still fails the
    // comparison.
    entradas.sort();
    saidas.sort();
    EXPECT_EQ(entradas, (QStringList{"ENTRADA     ABERTURA D       100,00", "VENDAS      CARTAO CRE  1.234.567,89",
                                     "VENDAS      DINHEIRO          30,00"}));
    EXPECT_EQ(saidas, (QStringList{"SANGRIA     SANGRIA           12,00", QString::fromUtf8("SAÍDA       CARTAO CRE").leftJustified(35),
                                   QString::fromUtf8("SAÍDA       DINHEIRO TR        5,00")}));
    // 50 + 100 + 30 + 1,234,567.89 - 5 - 12, the empty group counting 0.
    EXPECT_EQ(l.mid(12), (QStringList{kRegua, "           Saldo R$     1.234.730,89", "", "", ""}));
}

TEST_F(ResumoCaixa, AnEmptyPeriodAndOtherKinds)
{
    struct Caso {
        const char *nome;
        qint16 caixa;
        const char *usuario;
        // Left empty when only the first lines are compared, as for the case without register and
        // user.
        QStringList esperado;
    };
    const Caso casos[] = {
        {"register 2 with its user", 2, "ANA", {" Caixa : 2", "", "Caixa: ANA", kRegua, kRegua, kRegua,
                                                "           Saldo R$             0,00", "", "", ""}},
        {"no register, no user: every register's rows, the date on a line of its own", 0, "", {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Without this the second printout would be read together with the first.
        dispositivos->portOutput.clear();
        Fiscal f = resumo(k.caixa, k.usuario);
        qint16 tipo = 1;
        f.LeituraX(tipo);
        if (!k.esperado.isEmpty()) {
            EXPECT_EQ(linhas(), k.esperado);
        } else {
            const QStringList l = linhas();
            // The indexed checks below need three lines; a shorter printout ends the test here.
            ASSERT_GE(l.size(), 3);
            EXPECT_EQ(l[0], "");
            EXPECT_EQ(l[1], "Data Fechamento : 07/03/2024 Horas : 14:05");
            EXPECT_EQ(l[2], kRegua);
        }
    }
    // Only kind 1 prints.
    dispositivos->portOutput.clear();
    for (qint16 tipo : {qint16(0), qint16(2)}) {
        Fiscal f = resumo(1, "ANA");
        f.LeituraX(tipo);
    }
    EXPECT_TRUE(dispositivos->portOutput.value("LPT1").isEmpty());
}

TEST_F(ResumoCaixa, OpenPeriodAndTheTwoCopies)
{
    // The Fiscal objects here carry no user, so the answer follows gUsuario: register 1 is open
    // for ANA and not for ZE.
    EXPECT_TRUE(resumo(1, "").CaixaAberto().toBool());
    EXPECT_FALSE(resumo(2, "").CaixaAberto().toBool());
    gUsuario = "ZE";
    EXPECT_FALSE(resumo(1, "").CaixaAberto().toBool());
    gUsuario = "O'NEIL";   // an apostrophe in the user code is harmless
    EXPECT_FALSE(resumo(0, "").CaixaAberto().toBool());
    gUsuario = "ANA";
    platform::data::Recordset copia;
    Fiscal f = resumo(1, "");
    platform::data::Recordset devolvido = f.MovimentoCaixa(copia);
    // Ids 1 to 6 count; BIA's sale and the closed row do not.
    EXPECT_EQ(devolvido.RecordCount(), 6);
    devolvido.Close();
    // Read after the returned recordset is closed, which shows that the copy does not depend on
    // it.
    EXPECT_EQ(copia.RecordCount(), 6);
    EXPECT_FALSE(copia.EOF_());
}

} // namespace
