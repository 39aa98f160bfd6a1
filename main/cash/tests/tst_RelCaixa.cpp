// The cash reports: the statement for every input, the grid from a prepared
// day on the delivered database, and the report run.
#include "common/Frm_Preview_Crystal.h"
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/cash/ConsultaCaixa.h"
#include "main/cash/FrmRelCaixaFechamento.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/PdfText.h"
#include "platform/os/SimulatedServices.h"
#include "platform/report/Renderer.h"
#include "platform/report/Report.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ConsultaCaixa::Entradas;

// Matching is case-sensitive and blanks count, so a fragment must repeat the statement's spacing
// exactly.
int conta(const QString &texto, const QString &trecho) { return int(texto.count(trecho)); }

// One input set with what its statement must and must not hold; a fragment in naoContem has to
// occur zero times.
struct CasoSql {
    const char *nome;
    Entradas e;
    QStringList contem;      // each fragment with the number of times it stands ("texto#n")
    QStringList naoContem;
};

TEST(ConsultaCaixaSql, FragmentsFollowEveryInput)
{
    // Dates default to 7 to 9 March, so that a daily kind, which stops at the first day, can be
    // told from a period, which runs to the 9th.
    const auto e = [](QString tipo, int caixa, QString usuario, int grupo, int classe, bool detalhe, bool romaneio,
                      QString banco = "FIRE", QString de = "07/03/2024", QString ate = "09/03/2024") {
        Entradas x;
        x.tipo = tipo;
        x.caixa = caixa;
        x.usuario = usuario;
        x.grupo = grupo;
        x.classificacao = classe;
        x.detalhada = detalhe;
        x.romaneio = romaneio;
        x.tipoBanco = banco;
        x.dataDe = de;
        x.dataAte = ate;
        return x;
    };
    // The inputs are read day first: 07/03/2024 is 7 March and goes into the statement as
    // '03/07/2024'. The previous balance stops at the end of the day before, '03/06/2024
    // 23:59:59'.
    platform::vb::Regional::useBrazilian();
    // The counts pin how many blocks carry a condition. SELECT#8 counts the capital form only, so
    // the inner "Select Max" is not among the eight; the kind with orders and customers has 13.
    const CasoSql casos[] = {
        {"daily, all registers",
         e("2", 0, "", 0, 0, false, false),
         {" SELECT   A.Caixa, #5", "SELECT#8", " Where idFechamento IN (Select Max(idFechamento) from CaixaFechamento "
                                                 "Group by Caixa )   and A.cxDAta <= '03/06/2024 23:59:59'#1",
          // The daily kinds report the first day only; cash rows by their day.
          "A.DataOperacao >= '03/07/2024'#6", "A.DataOperacao <= '03/07/2024'#6",
          "M.DATAABERTURA >= '03/07/2024 00:00:00'   and M.DATAABERTURA <= '03/07/2024 23:59:59'#1",
          " max(A.DataOperacao) as DataOperacao ,#4", " Group by  1,3,4 ,5,6,7 #4",
          " Group by  12,2,1,3,4,5 ,C.idSegmento ,A.UsuCodigo#1", " Group by   1,2,3,4,5,6,7,10,11#1",
          " Group by  12,2,1,3,4,5 ,C.idSegmento, A.UsuCodigo #1", ",   '' AS UsuCodigo2#7"},
         {"Caixa = ", "usuCodigo = '", "IdGrupoVenda", "idComanda", "xxxxxxxx", "'PENDENTE'", "09/03/2024"}},
        {"daily detailed, register 2, cashier with an apostrophe",
         e("2", 2, "D'AVILA", 0, 0, true, true),
         {"  from CaixaFechamento Where Caixa = 2   and cxDAta <= '03/06/2024 23:59:59')   and a.idCaixa = 2"
          "   and A.cxDAta <= '03/06/2024 23:59:59'#1",
          "   And A.Caixa = 2#6", "   And M.Caixa = 2#1", "  And a.usuCodigo = 'D''AVILA'#2",
          "  And M.USUCODIGOVENDA = 'D''AVILA'#1", " A.DataOperacao ,#6", "        x.Descricao as Descricao1,  #4",
          "        , MovimentoCaixa X #2", "        Inner Join  MovimentoCaixa X on  x.idMovimento = A.idMovimento#2",
          "   And  x.idMovimento = A.idMovimento#3", ",   A.UsuCodigo AS UsuCodigo2#4",
          ",   'xxxxxxxxxxxxxxxxxxxx' AS UsuCodigo2#1", "        b.ValorPagto as TotalMovimento, #1",
          "        1 as QuantidadeOperacao , 19 Ordem, #1", " Group by  2,1,3,4 ,5,6,7 #1",
          " Group by  2,1,3,4 ,5,6,7,A.UsuCodigo#2", " Order by   4,2,9#1"},
         {"max(A.DataOperacao)", "'D'AVILA'", "ComandaDia", " Group by  1,3,4 ,5,6,7 "}},
        {"orders and customers, group, classification by payment, daily numbers",
         e("3", 1, "ANA", 5, 1, false, true),
         {"SELECT#13", "   ''  as idComanda,   '' as  Cliente,#5", "    '' as idComanda,   ' ' as Cliente,#3",
          "   M.ComandaDia as idComanda,#3", "   a.ComandaDia as idComanda,#1", "   a.idComanda as idComanda,#1",
          "  And m.IdGrupoVenda = 5#3", " Group by  3,7,2,1,3,4,5,6,8,9 #4", "  And a.usuCodigo  = 'ANA'#1",
          "  And M.USUCODIGOVENDA  = 'ANA'#1", " Group by  14,2,1,3,4,5 ,C.idSegmento  ,6,7 #1",
          " Group by  14,2,1,3,4,5 ,C.idSegmento, A.UsuCodigo  ,6,7 #1", " Union All #1", " Order by 12,7 #1",
          "A.DATAABERTURA >= '03/07/2024 00:00:00'#2",
          "     and Coalesce(M.Status, 'P') <> 'F' And Coalesce(M.Cancelado, 'N') = 'N' and Coalesce(M.Status, "
          "'P') <> 'P'#1"},
         {" Order by   4,2,9", "Group by  7,2,1", "M.idComanda as idComanda"}},
        {"orders by order number, no Romaneio",
         e("3", 0, "", 0, 0, false, false),
         {" Group by  7,2,1,3,4,5,6,8,9 #4", "   M.idComanda as idComanda,#3", "   a.idComanda as idComanda,#2"},
         {"ComandaDia as idComanda", "Caixa = "}},
        {"period",
         e("4", 1, "", 0, 0, false, false),
         {"A.DataOperacao >= '03/07/2024'#6", "A.DataOperacao <= '03/09/2024'#6",
          "M.DATAABERTURA <= '03/09/2024 23:59:59'#1", "   And A.Caixa = 1#6"},
         {"idComanda"}},
        {"no kind, SQL Server groupings",
         e("", 0, "", 0, 0, false, false, "SQL"),
         {" Group by   A.Caixa,  DataOperacao,  C.Movimento,    A.TipoMovimento #4",
          "       Group by   A.Caixa, A.DataFechamento, C.Descricao ,         A.TipoMovimento, A.idMovimento#2",
          " Group by   1,2,3,4,5,6,7,10,11#1", "A.DataOperacao <= '03/09/2024'#6"},
         {" Group by  1,3,4 ,5,6,7 ", "Group by  12,2"}},
    };
    for (const CasoSql &k : casos) {
        SCOPED_TRACE(k.nome);
        const QString sql = ConsultaCaixa::Movimentos(k.e);
        for (const QString &c : k.contem) {
            // Splits at the last '#': "SELECT#8" gives the fragment "SELECT" and the count 8. A
            // fragment could itself contain a '#'.
            const QString trecho = c.section('#', 0, -2);
            EXPECT_EQ(conta(sql, trecho), c.section('#', -1).toInt()) << trecho.toStdString();
        }
        for (const QString &c : k.naoContem)
            EXPECT_EQ(conta(sql, c), 0) << c.toStdString();
        // Every branch is joined, the last one ordered.
        EXPECT_TRUE(sql.startsWith(" SELECT   A.Caixa,  A.CXData DataOperacao , 'SALDO ANTERIOR' as Descrito,"));
    }
    // A box that holds no date raises.
    EXPECT_ANY_THROW(ConsultaCaixa::Movimentos(e("2", 0, "", 0, 0, false, false, "FIRE", "31/02/2024")));
    // The empty end date is tried with the period kind, the one here that reads both dates; the
    // line above uses a day February does not have.
    EXPECT_ANY_THROW(ConsultaCaixa::Movimentos(e("4", 0, "", 0, 0, false, false, "FIRE", "07/03/2024", "")));
}

TEST(ConsultaCaixaSql, TheBalanceStatement)
{
    platform::vb::Regional::useBrazilian();
    // The bank type picks the null function: coalesce for "FIRE", isNull for "SQL". Both ends of
    // the period are inclusive.
    const QString fire = ConsultaCaixa::Saldos(2, "01/03/2024", "07/03/2024", "FIRE");
    EXPECT_TRUE(fire.startsWith("       Select  coalesce   (( SELECT cxSaldoAtual "));
    // Four blanks here against three at the start of the statement, so this counts a second,
    // separate coalesce.
    EXPECT_EQ(conta(fire, " coalesce    (("), 1);
    EXPECT_EQ(conta(fire, "X.DataOperacao >= '03/01/2024'   and X.DataOperacao <= '03/07/2024'"), 1);
    EXPECT_TRUE(fire.endsWith("  G.Caixa , G.DataAbertura CXData    From Geral G    Where G.Caixa = 2 Order by G.Caixa"));
    // Register 0 means all of them: the Where on G.Caixa disappears and only the ordering stays.
    const QString sql = ConsultaCaixa::Saldos(0, "01/03/2024", "07/03/2024", "SQL");
    EXPECT_EQ(conta(sql, " isNull "), 3);
    EXPECT_TRUE(sql.endsWith("   From Geral G  Order by G.Caixa"));
}

// Fills the database with one known day, 7 March 2024, for two registers, plus a little of the
// days before. The expected rows and balances further down are worked out from these amounts, so a
// change to one seeded value usually moves several tests.
class RelCaixa : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        platform::vb::Regional::useBrazilian();
        sim = &platform::os::useSimulatedServices();
        // The clock stands on the seeded day, so the form's date boxes open on 07/03/2024 without
        // being typed.
        sim->current = QDateTime(QDate(2024, 3, 7), QTime(14, 0));
        vb::App::setPath(platform::build::binDir());
        // Set again for every test, since OpensOnTheRegisterItIsAskedOn changes this global and
        // TearDown does not reset it. 0 is on no list, so the form falls back to register 1.
        gCaixa = 0;
        gUsuario = QStringLiteral("ANA");
        // Two registers fill the register list, which is why register 3 counts as unknown later;
        // GrupoVendasSeg 'S' brings up the sales group list in the kind with orders.
        executa("Insert Into CliDono (IDCLIENTE, Cliente, QuantCaixa, GrupoVendasSeg) Values (1, 'Loja', 2, 'S')");
        executa("Insert Into CadUsuarios (UsuCodigo, UsuNome) Values ('ANA', 'Ana')");
        // The doubled apostrophe is SQL quoting; the stored code is D'AVILA.
        executa("Insert Into CadUsuarios (UsuCodigo, UsuNome) Values ('D''AVILA', 'Bia')");
        // Emptied first, so that ids 1 to 3 are free and carry exactly these texts.
        executa("Delete From TipoMovimento");
        executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (1, 'ABERTURA DE CAIXA')");
        executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (2, 'SAIDA')");
        executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (3, 'FECHAMENTO DE CAIXA')");
        executa("Insert Into Segmentacao (idSegmento, Segmento) Values (91, 'CARTOES')");
        // SangriaSaldo 'S' is what puts the S in the eleventh grid column of the DINHEIRO rows.
        executa("Insert Into TipoPagamento (TipoPagamento, Descricao, LancaCaixa, SangriaSaldo) "
                "Values (91, 'DINHEIRO', 'N', 'S')");
        // The segment's name replaces the letter C in the seventh column and also fills the tenth,
        // as the CARTAO row of kDia1 shows.
        executa("Insert Into TipoPagamento (TipoPagamento, Descricao, idSegmento) Values (92, 'CARTAO', 91)");
        executa("Insert Into TipoPagamento (TipoPagamento, Descricao, idSegmento) Values (93, 'Financeiro Conta', 91)");
        // With LancaCaixa 'S' the payment gets no row of its own: the 9.00 booked on it below is
        // absent from kDia1.
        executa("Insert Into TipoPagamento (TipoPagamento, Descricao, LancaCaixa) Values (94, 'VALE', 'S')");
        // Closings: register 1 on the 5th and the 6th, register 2 on the day itself.
        executa("Insert Into CaixaFechamento (idFechamento, Caixa, idCaixa, CXData, cxSaldoAtual) "
                "Values (1, 1, 1, '03/05/2024 18:00:00', 50)");
        // The latest closing before the reported day gives the previous balance: 80 for a report
        // on the 7th, but 50 for one that starts on the 6th, since this closing then falls inside
        // the period.
        executa("Insert Into CaixaFechamento (idFechamento, Caixa, idCaixa, CXData, cxSaldoAtual) "
                "Values (2, 1, 1, '03/06/2024 18:00:00', 80)");
        executa("Insert Into CaixaFechamento (idFechamento, Caixa, idCaixa, CXData, cxSaldoAtual) "
                "Values (3, 2, 2, '03/07/2024 20:00:00', 10)");
        executa("Insert Into MovimentoCaixa (idMovimento, Descricao) Values (1, 'Troco')");
        executa("Insert Into MovimentoCaixa (idMovimento, Descricao) Values (2, 'Banco')");
        // Key, register, day, kind, movement, user, status; lines: (payment type, movement type, amount).
        caixa(1, 1, "03/07/2024", "E", 1, "ANA", "A", {{0, 1, "100.00"}});
        // One cash row with two payment lines, which the grid shows as two rows, 30,00 and 20,00.
        caixa(2, 1, "03/07/2024", "E", 0, "ANA", "A", {{91, 0, "30.00"}, {92, 0, "20.00"}});
        caixa(3, 1, "03/07/2024", "E", 0, "ANA", "A", {{93, 0, "15.00"}, {94, 0, "9.00"}});
        caixa(4, 1, "03/07/2024", "S", 2, "ANA", "A", {{0, 2, "12.50"}});
        // Status F marks the closing itself; the balance statement leaves such rows out.
        caixa(5, 1, "03/07/2024", "S", 0, "ANA", "F", {{0, 3, "137.50"}});
        caixa(6, 2, "03/07/2024", "E", 0, "D'AVILA", "A", {{91, 0, "5.00"}});
        // A sale of the day before: absent from the daily reports, present in the period that
        // starts on the 6th.
        caixa(7, 1, "03/06/2024", "E", 0, "ANA", "F", {{91, 0, "99.00"}});
        // An open order of the day: 40 less 10 paid less 5 discount.
        executa("Insert Into Comanda (idComanda, ComandaDia, Caixa, DataAbertura, Status, Cancelado, Total, TotalPago, "
                "TotalDesconto, UsuCodigoVenda, idGrupoVenda) "
                "Values (10, 3, 1, '03/07/2024 09:00:00', 'P', 'N', 40, 10, 5, 'ANA', 1)");
        // The opening time is what the balance statement returns as CXData, one row for each
        // register.
        executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, '03/07/2024', '03/07/2024 08:00:00')");
        executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (2, 2, '03/07/2024', '03/07/2024 08:30:00')");
    }
    // The preview is unloaded only if it is loaded, because a run without data opens none. The
    // forms go before the path, the services and the user they work with are put back.
    void TearDown() override
    {
        forms::Default<FrmRelCaixaFechamento>().Unload();
        if (preview().isLoaded())
            preview().Unload();
        vb::App::setPath(QString());
        platform::os::useRealServices();
        gUsuario.clear();
        FormTest::TearDown();
    }
    // A 0 in either type is written as NULL. The amount is text because it goes straight into the
    // statement as a decimal literal.
    struct LinhaPag {
        int tipoPagamento;
        int tipoMov;
        const char *valor;
    };
    static void executa(const QString &sql, const QVariantList &v = {}) { gConexao.Execute(sql, v); }
    // Writes one cash row and its payment lines. The day is pasted into the statement month first,
    // while the other values are bound; movement 0 becomes NULL.
    static void caixa(int id, int registro, const QString &dia, const QString &tipo, int movimento,
                      const QString &usuario, const QString &status, std::initializer_list<LinhaPag> linhas)
    {
        executa("Insert Into Caixa (idCaixa, Caixa, DataOperacao, TipoMovimento, idMovimento, UsuCodigo, Status) "
                "Values (?, ?, '" + dia + "', ?, ?, ?, ?)",
                {id, registro, tipo, movimento == 0 ? QVariant() : QVariant(movimento), usuario, status});
        // The lines hang on the highest idCaixa, read back after the insert instead of taken from
        // id. Rows must therefore be added in rising key order.
        const int chave = data::Recordset(gConexao, "Select Max(idCaixa) From Caixa").value(0).toLong();
        for (const LinhaPag &l : linhas)
            executa("Insert Into CaixaPagDet (idCaixaDet, idCaixa, TipoPagamento, IdTipoMov, ValorPagto) "
                    "Values (0, ?, ?, ?, " + QString(l.valor) + ")",
                    {chave, l.tipoPagamento == 0 ? QVariant() : QVariant(l.tipoPagamento),
                     l.tipoMov == 0 ? QVariant() : QVariant(l.tipoMov)});
    }
    static Frm_Preview_Crystal &preview() { return forms::Default<Frm_Preview_Crystal>(); }
    // Each filled grid row becomes one string of its 12 columns joined by '|'. Wholly empty rows
    // are skipped, so the size of the result is the number of filled rows, not MaxRows.
    static QStringList linhas(FrmRelCaixaFechamento &t)
    {
        QStringList r;
        auto &g = *t.GridResumo1;
        for (int linha = 1; linha <= g.MaxRows(); ++linha) {
            QStringList c;
            for (int col = 1; col <= 12; ++col) {
                // Text() reads the current cell, so column and row have to be set before it.
                g.setCol(col);
                g.setRow(linha);
                c << g.Text();
            }
            if (!c.join("").isEmpty())
                r << c.join("|");
        }
        return r;
    }
    // Selects by text. If nothing matches, the old selection stays without any failure, so a wrong
    // text shows up only in later checks. The tests press a button afterwards to refill the grid.
    static void escolhe(forms::ComboBox &cbo, const QString &texto)
    {
        for (int i = 0; i < cbo.ListCount(); ++i)
            if (cbo.List(i) == texto)
                cbo.setListIndex(i);
    }
    // The kind is set before Show because loading already depends on it. For the same reason a
    // simulated engine and any box answers must be in place before this call.
    FrmRelCaixaFechamento &tela(const QString &tipo)
    {
        auto &t = forms::Default<FrmRelCaixaFechamento>();
        t.Tipo = tipo;
        // Loading runs the report, whose boxes may take the activation.
        t.Show();
        // The form is activated only if it is still loaded and visible after its report has run.
        if (t.isLoaded() && t.Visible()) {
            if (!t.isActiveWindow())
                QApplication::setActiveWindow(&t);
            forms::activate(&t);
        }
        return t;
    }

    platform::os::SimulatedServices *sim = nullptr;
};

// The grid's rows sorted: rows the statement orders alike may come in any order.
QStringList ordenadas(QStringList l)
{
    // Sorts the copy passed by value, so the caller's list keeps the grid's order for checks on
    // its first and last row.
    l.sort();
    return l;
}

// The columns are register, count, date, movement type, description, value, ES, order, customer,
// segment, SangriaSaldo and user. The row carries the closing's date, the 6th, not the reported
// day.
const QString kSaldo1 = "1|1|06/03/2024||SALDO ANTERIOR -  |80,00|Z|||||";
// The order matters: the last entry is compared with the grid's last row, and the cashier test
// picks entries 0, 5 and 6 by index.
const QStringList kDia1{
    "1|1|07/03/2024|ABERTURA DE CAIXA|ABERTURA DE CAIXA -  |100,00|A|||||",
    // A payment type named "Financeiro..." keeps no segment.
    "1|1|07/03/2024|Entrada|Financeiro Conta|15,00|C|||||",
    "1|1|07/03/2024|Entrada|CARTAO|20,00|CARTOES|||CARTOES||",
    "1|1|07/03/2024|Entrada|DINHEIRO|30,00|C||||S|",
    // The open order: 40 less 10 paid less 5 discount.
    "1|1|07/03/2024|Entrada|PENDENCIA|25,00|PENDENCIA|||PENDENCIA|S|",
    "1|1|07/03/2024|SAIDA|SAIDA Banco -  |12,50|B|||||",
    "1|1|07/03/2024|FECHAMENTO|FECHAMENTO DE CAIXA -  |137,50|D|||||",
};

TEST_F(RelCaixa, DailyReportOpensOnRegisterOneAndShowsTheDay)
{
    // Made before the form is opened, since opening it already runs a report that this engine has
    // to record.
    platform::report::SimulatedEngine motor;
    auto &t = tela("2");
    EXPECT_EQ(t.Caption(), "Relatório Caixa Diário");
    EXPECT_EQ(t.txtDataDe->Text(), "07/03/2024");
    // A daily kind reports a single day, so the end date and its button stay hidden.
    EXPECT_FALSE(t.txtDataAte->Visible());
    EXPECT_FALSE(t.VsAte->Visible());
    EXPECT_TRUE(t.chkDetalhada->Visible());
    EXPECT_FALSE(t.cboGrupoVendas->Visible());
    EXPECT_FALSE(t.cmdExibir->Visible());
    EXPECT_EQ(t.cboCaixa->Text(), "1");
    EXPECT_EQ(t.cboCaixa->List(0), "Todos");
    EXPECT_EQ(t.cboClas1->List(1), "Forma de Pagamento, Comanda");
    EXPECT_EQ(t.cboClas1->ListIndex(), 0);
    EXPECT_EQ(t.cboVendedor->List(0), "");
    // No cashier is chosen at the start, so the statement carries no cashier condition.
    EXPECT_EQ(t.cboVendedor->ListIndex(), -1);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    const QStringList grade = linhas(t);
    ASSERT_FALSE(grade.isEmpty());
    // Only the two ends have a fixed place, the balance first and the closing last; everything
    // between is compared sorted.
    EXPECT_EQ(grade.front(), kSaldo1);
    EXPECT_EQ(grade.back(), kDia1.back());
    EXPECT_EQ(ordenadas(grade), ordenadas(QStringList{kSaldo1} + kDia1)) << grade.join('\n').toStdString();
    // The report: its file, the 12 fields from the grid, no formula set but the day.
    const platform::report::ReportData d = motor.rows("RelCaixaDiario.rpt");
    EXPECT_EQ(d.fields, (QStringList{"Caixa", "QtdeOperacoes", "dataMovimento", "TipoMovimento", "descricao", "valor",
                                     "ES", "Pedido", "Cliente", "Segmentacao", "SangriaSaldo", "UsuarioCodigo"}));
    // One report row for each filled grid row.
    ASSERT_EQ(d.rows.size(), size_t(grade.size()));
    EXPECT_EQ(d.rows[0][0].text(), "1");
    // The grid's text "80,00" has to reach the report as the number 80, and the date below as
    // something CDate can read.
    EXPECT_DOUBLE_EQ(d.rows[0][5].toDouble(), 80.0);
    EXPECT_EQ(vb::CDate(d.rows[0][2]).date(), QDate(2024, 3, 6));
    // The zebra box is unchecked, so its formula must not be set at all.
    EXPECT_TRUE(motor.formulaText("RelCaixaDiario.rpt", "{@Zebrado}").isEmpty());
    // The day heads the report without the delivery flag too.
    EXPECT_EQ(motor.formulaText("RelCaixaDiario.rpt", "{@datacaixa}"), "'07/03/2024'");
    EXPECT_TRUE(preview().Visible());
}

// Opened on a register, the report is that register's: the daily kinds after
// "Todos", the period's without it; a computer whose register the list does
// not hold gets register 1.
TEST_F(RelCaixa, OpensOnTheRegisterItIsAskedOn)
{
    platform::report::SimulatedEngine motor;
    // The register of the computer, the report kind and the register the form should then select.
    struct Caso {
        qint16 caixa;
        const char *tipo;
        const char *escolhido;
    };
    for (const Caso &c : {Caso{2, "2", "2"}, Caso{2, "3", "2"}, Caso{2, "4", "2"}, Caso{1, "2", "1"},
                          Caso{3, "2", "1"}, Caso{3, "4", "1"}}) {
        SCOPED_TRACE(QString("register %1, kind %2").arg(c.caixa).arg(c.tipo).toStdString());
        // Set before the form loads, because the initial choice is made then.
        gCaixa = c.caixa;
        // Message boxes raised while loading are acknowledged unchecked; only the selected
        // register matters here.
        boxes.acknowledgeOkBoxes();
        auto &t = tela(c.tipo);
        EXPECT_EQ(t.cboCaixa->Text(), c.escolhido);
        // All cases share the default instance, so without the unload the next case would not load
        // anew and would keep this choice.
        t.Unload();
    }
}

TEST_F(RelCaixa, RegistersCashierAndAnApostrophe)
{
    platform::report::SimulatedEngine motor;
    auto &t = tela("2");
    // All registers: the other register's sale; its closing of the day itself is no previous balance.
    escolhe(*t.cboCaixa, "Todos");
    t.cmdExibir_Click();
    // Against register 1 alone, just one row is added: the 5,00 sale of register 2.
    EXPECT_EQ(ordenadas(linhas(t)), ordenadas(QStringList{kSaldo1, "2|1|07/03/2024|Entrada|DINHEIRO|5,00|C||||S|"} + kDia1));
    // Register 2 alone: no previous balance.
    escolhe(*t.cboCaixa, "2");
    t.cmdExibir_Click();
    EXPECT_EQ(linhas(t), QStringList{"2|1|07/03/2024|Entrada|DINHEIRO|5,00|C||||S|"});
    // A cashier with an apostrophe: only the blocks with a cashier condition narrow.
    escolhe(*t.cboCaixa, "Todos");
    // Its apostrophe must be doubled in the statement, or the text literal would end early and the
    // query would fail.
    escolhe(*t.cboVendedor, "D'AVILA");
    t.cmdExibir_Click();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // Entries 1 to 4 of kDia1, the sales and the open order of ANA, drop out. The balance, the
    // opening, the exit and the closing come from blocks without a cashier condition and stay.
    EXPECT_EQ(ordenadas(linhas(t)), ordenadas(QStringList{kSaldo1, "2|1|07/03/2024|Entrada|DINHEIRO|5,00|C||||S|",
                                                          kDia1[0], kDia1[5], kDia1[6]}));
}

TEST_F(RelCaixa, DetailedZebraAndRomaneioReplaceThePreview)
{
    platform::report::SimulatedEngine motor;
    auto &t = tela("2");
    // Inserted after the form is open and still found in the formula below, so the flag is read
    // when the report is run, not when the form loads.
    executa("Insert Into CliDono2 (IDCLIDONO2, Romaneio) Values (1, 'S')");
    t.chkDetalhada->setValue(1);
    t.chkZebrado->setValue(1);
    forms::click(t.cmdImprimir);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // The detail box changes the report file too, so the formulas are looked up under the detailed
    // name.
    EXPECT_EQ(motor.formulaText("RelCaixaDiarioDetalhe.rpt", "{@Zebrado}"), "'S'");
    EXPECT_EQ(motor.formulaText("RelCaixaDiarioDetalhe.rpt", "{@Romaneio}"), "'S'");
    EXPECT_EQ(motor.formulaText("RelCaixaDiarioDetalhe.rpt", "{@datacaixa}"), "'07/03/2024'");
    // Detailed: one row per movement with its own text and user; closings marked.
    const QStringList grade = linhas(t);
    EXPECT_TRUE(grade.contains("1|1|07/03/2024|ABERTURA DE CAIXA|ABERTURA DE CAIXA - Troco|100,00|A|||||"))
        << grade.join('\n').toStdString();
    // In the detailed form the exit shows the movement's own text after the dash and its user in
    // the last column; the grouped row has neither.
    EXPECT_TRUE(grade.contains("1|1|07/03/2024|SAIDA|SAIDA Banco - Banco|12,50|B|||||ANA"));
    EXPECT_EQ(grade.filter("xxxxxxxxxxxxxxxxxxxx").size(), 0);   // the closing has no movement text here
    EXPECT_EQ(motor.rows("RelCaixaDiarioDetalhe.rpt").rows.size(), size_t(grade.size()));
    EXPECT_TRUE(preview().Visible());
    // Kept only to compare addresses later; the report behind it may be gone by then and must not
    // be used through this pointer.
    auto *primeiro = preview().Report.get();
    // A second press: one preview, the new report.
    t.chkDetalhada->setValue(0);
    forms::click(t.cmdImprimir);
    EXPECT_TRUE(preview().Visible());
    EXPECT_NE(preview().Report.get(), primeiro);
    // One report from opening the form and one from each of the two presses.
    EXPECT_EQ(motor.callNames().filter("OpenReport").size(), 3);
}

TEST_F(RelCaixa, NoDataBadDateAndTheOtherKinds)
{
    platform::report::SimulatedEngine motor;
    auto &t = tela("2");
    // A day with nothing: empty grid and the message, no preview.
    t.txtDataDe->setText("01/01/2020");
    escolhe(*t.cboCaixa, "2");
    boxes.answer(forms::vbOK, "Não existem dados para visualização do relatório.");
    forms::click(t.cmdImprimir);
    EXPECT_TRUE(linhas(t).isEmpty());
    // Opening the form had shown a preview of the 7th; a run without data must not leave that one
    // loaded.
    EXPECT_FALSE(preview().isLoaded());
    // A box without a date: the grid's message, the grid cleared, then no data.
    t.txtDataDe->setText("31/02/2024");
    // Two boxes in a row: the statement raises on the impossible date, the grid is cleared, and
    // the print then finds it empty. They have to be queued in this order.
    boxes.answer(forms::vbOK, "Erro ao Preecher o Grid ");
    boxes.answer(forms::vbOK, "Não existem dados");
    forms::click(t.cmdImprimir);
    EXPECT_TRUE(linhas(t).isEmpty());
    t.Unload();

    // Period: no "Todos", both dates, its own formulas.
    auto &p = tela("4");
    EXPECT_EQ(p.Caption(), "Relatório Fluxo de Caixa por período");
    EXPECT_TRUE(p.txtDataAte->Visible());
    EXPECT_FALSE(p.chkDetalhada->Visible());
    EXPECT_EQ(p.cboCaixa->List(0), "1");
    EXPECT_EQ(p.cboCaixa->Text(), "1");
    // Only the start moves; the end keeps the 7th from the clock, giving a period of two days.
    p.txtDataDe->setText("06/03/2024");
    forms::click(p.cmdImprimir);
    EXPECT_EQ(motor.formulaText("RelCaixaPeriodo.rpt", "{@Datade}"), "'06/03/2024'");
    EXPECT_EQ(motor.formulaText("RelCaixaPeriodo.rpt", "{@Dataate}"), "'07/03/2024'");
    // The day before now counts: the earlier sale, and the balance before the 6th.
    EXPECT_TRUE(linhas(p).contains("1|1|06/03/2024|Entrada|DINHEIRO|99,00|C||||S|")) << linhas(p).join('\n').toStdString();
    // With the 6th as the first day, the balance is searched up to the end of the 5th and finds
    // 50, not the 80 of the next evening.
    EXPECT_TRUE(linhas(p).contains("1|1|05/03/2024||SALDO ANTERIOR -  |50,00|Z|||||"));
    p.Unload();

    // Orders and customers: the group list when the owner uses groups, orders' numbers and customers.
    executa("Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (91, 'BALCAO')");
    executa("Insert Into Cliente (idCliente, Cliente) Values (91, 'MARIA')");
    // Order 10 gets a customer, so that the customer column can be checked as well.
    executa("Update Comanda Set idCliente = 91 Where idComanda = 10");
    auto &c = tela("3");
    EXPECT_EQ(c.Caption(), "Relatório Caixa Diário com Nr. Pedido e Cliente");
    EXPECT_TRUE(c.cboGrupoVendas->Visible());
    EXPECT_EQ(c.cboGrupoVendas->List(0), "Todos");
    // The three are the no-data message, the grid error and the second no-data message from above;
    // neither the period nor this kind has added one.
    EXPECT_EQ(boxes.texts().size(), 3) << boxes.texts().join('\n').toStdString();
    const QStringList grade = linhas(c);
    // The order column holds 10, the idComanda, not the day's number 3, because no Romaneio flag
    // is stored in this test.
    EXPECT_TRUE(grade.contains("1|1|07/03/2024|PENDENTE|PENDENTE|25,00|P|10|MARIA|||")) << grade.join('\n').toStdString();
    EXPECT_EQ(motor.rows("RelCaixaDiarioPedidoCliente.rpt").rows.size(), size_t(grade.size()));
    // The order belongs to group 1, so choosing group 91 must remove its row.
    escolhe(*c.cboGrupoVendas, "BALCAO");
    c.cmdExibir_Click();
    EXPECT_FALSE(linhas(c).join('\n').contains("PENDENTE"));
    c.Unload();

    // No kind: the grid fills, no report file is named.
    boxes.answer(forms::vbOK, "FrmRelCaixaFechamento(Imprimindo)");
    // The error box is queued first because loading already tries to print, and this kind has no
    // report file.
    auto &v = tela("");
    EXPECT_FALSE(linhas(v).isEmpty());
    // Without a kind the seventh column keeps the plain S and E of the cash rows instead of the
    // letters A to D and Z.
    EXPECT_TRUE(linhas(v).front().endsWith("|S|||||"));
    EXPECT_TRUE(linhas(v).join('\n').contains("|E|||||")) << linhas(v).join('\n').toStdString();
    EXPECT_FALSE(preview().isLoaded());
}

TEST_F(RelCaixa, TheBalanceRowsOfThePeriodReport)
{
    // The amounts the balance reads are the cash rows' own.
    for (const auto &[id, valor] : std::vector<std::pair<int, const char *>>{
             {1, "100"}, {2, "50"}, {3, "24"}, {4, "12.50"}, {5, "137.50"}, {6, "5"}, {7, "99"}})
        executa(QString("Update Caixa Set ValorCobrado = %1 Where idCaixa = %2").arg(valor).arg(id));
    // Runs the balance statement for the single day and turns each row into
    // "register|balance|opening time".
    const auto saldos = [](int caixa) {
        QStringList r;
        data::Recordset rs(gConexao, ConsultaCaixa::Saldos(caixa, "07/03/2024", "07/03/2024", gTipoBanco));
        for (; !rs.EOF_(); rs.MoveNext())
            r << rs("Caixa").text() + "|" + rs("cxSaldoAtual").toDecimal().toFixedString() + "|" +
                     vb::formatDate(vb::CDate(rs("CXData")), "dd/mm/yyyy hh:nn");
        return r;
    };
    // Last closing, plus the open entries, less the open exits (the closed closing row left out).
    EXPECT_EQ(saldos(0), (QStringList{"1|241.50|07/03/2024 08:00", "2|15.00|07/03/2024 08:30"}));
    EXPECT_EQ(saldos(2), QStringList{"2|15.00|07/03/2024 08:30"});
}

TEST_F(RelCaixa, TheReportFileReadsAsTheGrid)
{
    // No simulated engine here, so the report is actually rendered and can be exported.
    auto &t = tela("2");
    // Stops the test if there is no preview, since the export below dereferences its report.
    ASSERT_TRUE(preview().Visible());
    const QTemporaryDir pasta;
    const QString pdf = pasta.filePath("caixa.pdf");
    platform::report::exportPdf(*preview().Report, pdf);
    const QString texto = platform::forms::testing::pdfText(pdf);
    // The accented texts are UTF-8 literals and are converted as such before the search.
    for (const char *esperado : {"RELATÓRIO CAIXA DIÁRIO", "Caixa: 1", "SALDO ANTERIOR", "ABERTURA DE CAIXA", "137,50",
                                 "PENDENCIA", "CARTOES"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    t.Unload();
}

TEST_F(RelCaixa, AllRegistersComeOneRegisterAfterTheOther)
{
    // The statement orders the day by movement: register 2's entry stands
    // between register 1's entries and exits.
    auto &t = tela("2");
    escolhe(*t.cboCaixa, "Todos");
    // The grid is refilled and the report run for both registers; the one opened with the form
    // held register 1 only.
    forms::click(t.cmdImprimir);
    ASSERT_TRUE(preview().Visible());
    const QTemporaryDir pasta;
    const QString pdf = pasta.filePath("todos.pdf");
    platform::report::exportPdf(*preview().Report, pdf);
    const QString texto = platform::forms::testing::pdfText(pdf);
    // A heading written at each change of register in the statement's order would give "Caixa: 1"
    // twice, as register 2's row lies between. Exactly one means the report groups by register.
    EXPECT_EQ(conta(texto, "Caixa: 1"), 1) << texto.toStdString();
    EXPECT_EQ(conta(texto, "Caixa: 2"), 1);
    // Each register's rows in the statement's order under its one heading.
    const int um = int(texto.indexOf("Caixa: 1")), dois = int(texto.indexOf("Caixa: 2"));
    EXPECT_LT(um, int(texto.indexOf("SALDO ANTERIOR")));
    EXPECT_LT(int(texto.indexOf("ABERTURA DE CAIXA")), int(texto.indexOf("FECHAMENTO DE CAIXA")));
    // Register 1 has to be finished, closing included, before the heading of register 2 begins.
    EXPECT_LT(int(texto.indexOf("FECHAMENTO DE CAIXA")), dois);
    // The search starts at register 2's heading, since "5,00" also occurs inside the 15,00 and
    // 25,00 of register 1. If it is not found, indexOf gives -1 and the check fails.
    EXPECT_LT(dois, int(texto.indexOf("5,00", dois)));
    t.Unload();
}

} // namespace
