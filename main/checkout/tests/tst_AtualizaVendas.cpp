// The pull of a terminal's sales into the server: the server's database on
// the private server, the terminal's an embedded file.
#include "main/checkout/BancoCheckout.h"
#include "main/checkout/FrmCheckoutAtualiza.h"
#include "main/checkout/ImpressoraFiscal_Vendas.h"

#include "common/Globals.h"
#include "database/testing/CheckoutDatabases.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"

#include "main/checkout/tests/Processos.h"

#include <future>

using platform::data::Connection;
using platform::data::Recordset;

namespace {

// Reads a single value: the first field of the first row. No row gives "<nenhum>" and a Null field
// gives "<null>", so an expectation can tell a missing row from an empty column. Further rows and
// columns are ignored, which is why the multi-row checks fold their rows with List().
QString escalarVendas(Connection &cn, const QString &sql)
{
    Recordset rs(cn, sql);
    return rs.EOF_()              ? QStringLiteral("<nenhum>")
           : rs.value(0).isNull() ? QStringLiteral("<null>")
                                  : rs.value(0).text();
}

// Writes a whole result as text, with "|" after each field and a line break after each row. Null
// becomes "-", so a row of 5, Null, S reads "5|-|S|". Row order is part of the text, hence the
// Order By in the selects given to it.
QString linhas(Connection &cn, const QString &sql)
{
    QString out;
    Recordset rs(cn, sql);
    for (; !rs.EOF_(); rs.MoveNext()) {
        for (int i = 0; i < rs.FieldCount(); ++i)
            out += (rs.value(i).isNull() ? QStringLiteral("-") : rs.value(i).text()) + "|";
        out += "\n";
    }
    return out;
}

// What the server holds of the copies, every link shown by what it points
// at rather than by key, so that runs giving other keys compare equal.
QString retratoServidor(Connection &cn)
{
    // A modifier's link is shown as its parent's IdSequencia and a payment line by the amount of
    // its settlement or cash row. The join for IdLink also asks for the same IdComanda, so a link
    // into another order would show as "-". Movement keys are shown as they are, because they are
    // taken from the highest key present and repeat once the table is cleared.
    QString out;
    for (const char *sql : {
             "Select ComandaDia, Caixa, Total, Status, FlTipo, HoraInicio, DataAbertura, DataInicio, UsuCodigoVenda, "
             "ServAtualizado From Comanda Order By ComandaDia",
             "Select C.ComandaDia, M.IdSequencia, M.IdItemProduto, M.Quantidade, M.Normal, P.IdSequencia "
             "From ComandaMovimento M Join Comanda C On C.IdComanda = M.IdComanda "
             "Left Join ComandaMovimento P On P.IdItemComanda = M.IdLink And P.IdComanda = M.IdComanda "
             "Order By 1, 2",
             "Select C.ComandaDia, B.ValorCobrado, B.DataAbertura, B.UsuCodigoRec From BaixaReceber B "
             "Join Comanda C On C.IdComanda = B.IdComanda Order By 1, 2",
             "Select B.ValorCobrado, D.TipoPagamento, D.ValorPagto From BaixaReceberPagDet D "
             "Join BaixaReceber B On B.IdBaixa = D.IdBaixa Order By 1, 2, 3",
             "Select X.ValorCobrado, X.TipoMovimento, X.DataOperacao, X.DataFechamento, X.HorasOperacao, "
             "X.DataPrevisao, X.Caixa, X.ServAtualizado, B.ValorCobrado, M.Descricao, X.IdMovimento "
             "From Caixa X Left Join BaixaReceber B On B.IdBaixa = X.IdBaixa "
             "Left Join MovimentoCaixa M On M.IdMovimento = X.IdMovimento And X.IdBaixa Is Null "
             "Order By 1",
             "Select X.ValorCobrado, D.TipoPagamento, D.ValorPagto From CaixaPagDet D Join Caixa X On X.IdCaixa = "
             "D.IdCaixa Order By 1, 2, 3",
             "Select IdMovimento, Descricao, Valor, DataOperacao, HoraOperacao, UsuCodigoGerente, ServAtualizado "
             "From MovimentoCaixa Order By 1",
             "Select IdItemProduto, EstoqueAtual From ProdutoEstoque Order By 1",
             "Select UsuCodigo, '[' || UsuSenha || ']', UsuDataInicio, CodPerfil From CadUsuarios Where UsuCodigo "
             "In ('ANA', 'BETO') Order By 1",
             "Select Count(*) From CheckoutCopia",
         })
        out += linhas(cn, sql) + "--\n";
    // The "--" closing each result keeps rows of neighbouring selects apart, so a row that moved
    // from one table to another cannot give the same text.
    return out;
}

// The terminal's copy marks.
QString marcasTerminal(Connection &cn)
{
    // Raw keys can be compared here because the terminal's rows stay in place between pulls; just
    // their marks are reset. The letter in front keeps an order, a cash row and a movement with
    // the same key apart and gives the union a fixed order.
    return linhas(cn, "Select 'P', IdComanda, ServAtualizado From Comanda Union All "
                      "Select 'C', IdCaixa, ServAtualizado From Caixa Union All "
                      "Select 'M', IdMovimento, ServAtualizado From MovimentoCaixa Order By 1, 2");
}

// Fixture for the pull. The server is reached through gConexao and the terminal through m_t, and
// the helpers write the terminal's rows with plain SQL so that a test can store states the sales
// screens would rarely leave. Most helpers return the new row's key as text, ready to be put into
// the next insert.
class Vendas : public database::testing::CheckoutDatabases {
protected:
    // The hooks are cleared before anything else, since they are globals shared by the whole test
    // program. The terminal has to be registered before base() runs, because base() opens it
    // through terminal().
    void SetUp() override
    {
        CheckoutDatabases::SetUp();
        semGanchos();
        addTerminal(1);
        base();
    }
    // Hooks set by a test capture that test's local variables by reference. A test that leaves
    // early through an ASSERT may still have one set, so they are dropped here before any more
    // database work. The terminal is closed before the base class takes its databases down.
    void TearDown() override
    {
        semGanchos();
        m_t.Close();
        CheckoutDatabases::TearDown();
    }
    static void semGanchos()
    {
        checkout::testing::falhaTerminal = nullptr;
        checkout::testing::falhaServidor = nullptr;
    }

public:
    // Opens the terminal at first use and again after fechaTerminal(), so a test may give the file
    // up to another process and carry on afterwards. This and the helpers below are public because
    // the lambdas in casos() call them from outside the class.
    Connection &terminal()
    {
        if (!m_t.isOpen())
            m_t.Open(terminalText(1));
        return m_t;
    }
    void tv(const QString &sql) { terminal().Execute(sql); }
    void sv(const QString &sql) { gConexao.Execute(sql); }
    QString t1(const QString &sql) { return escalarVendas(terminal(), sql); }
    QString s1(const QString &sql) { return escalarVendas(gConexao, sql); }
    // An insert on the terminal whose key its trigger gives.
    QString tk(const QString &sql) { return Recordset(terminal(), sql).value(0).text(); }

    // The progress callback is passed even when nobody wants the values; they are collected only
    // when barra is given. The result is the pull's own: true when it went through, false when it
    // was stopped.
    bool puxa(qint16 caixa = 1, std::vector<float> *barra = nullptr)
    {
        return ImpressoraFiscal::AtualizaVendasServidor(caixa, [&](float v) {
            if (barra)
                barra->push_back(v);
        });
    }

    // Both sides: a seller, two payment types, items 100 to 102. The server
    // keeps the stock (100: 50, 101: 20, 102: empty) and user ANA; the
    // terminal the sub-products (item 100 uses half a 101, item 102 three
    // 101s, item 101 an unmeasured 100) and users ANA and BETO.
    void base()
    {
        // ANA exists on both sides, so an order sold by her gives the pull no user to add. The
        // payment types go in with Update Or Insert, which also works where the database already
        // has those rows.
        for (Connection *cn : {&gConexao, &terminal()}) {
            cn->Execute("Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')");
            cn->Execute("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (1, 'DINHEIRO', "
                        "'S') Matching (TipoPagamento)");
            cn->Execute("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (2, 'CARTAO', "
                        "'S') Matching (TipoPagamento)");
            cn->Execute("Insert Into Produto (idProduto, Descricao) Values (1, 'CAFE')");
            cn->Execute("Insert Into CadUsuarios (UsuCodigo, UsuNome, UsuSenha, CodPerfil) Values ('ANA', 'ANA', "
                        "'x', 1)");
        }
        sv("Insert Into ProdutoEstoque (IdItemProduto, IdProduto, EstoqueAtual) Values (100, 1, 50)");
        sv("Insert Into ProdutoEstoque (IdItemProduto, IdProduto, EstoqueAtual) Values (101, 1, 20)");
        // EstoqueAtual is left Null here, so the tests can see both an empty stock that stays
        // empty and one that is counted down from nothing: one unit sold gives -1.
        sv("Insert Into ProdutoEstoque (IdItemProduto, IdProduto) Values (102, 1)");
        tv("Insert Into ProdutoEstoque (IdItemProduto, IdProduto) Values (100, 1)");
        // Item 102 gets no stock row on the terminal, although its sub-product is entered below.
        // Selling a 102 therefore lowers 102 alone and leaves out the three 101s, as the totals in
        // the tests show.
        tv("Insert Into ProdutoEstoque (IdItemProduto, IdProduto) Values (101, 1)");
        // With this row, two units of item 100 take 2 from item 100 and 2 x 0.5 = 1 from item 101.
        tv("Insert Into Insumo (IdInsumo, IdItemProduto, IdItemInsumo, Quantidade) Values (1, 100, 101, 0.5)");
        tv("Insert Into Insumo (IdInsumo, IdItemProduto, IdItemInsumo, Quantidade) Values (2, 102, 101, 3)");
        tv("Insert Into Insumo (IdInsumo, IdItemProduto, IdItemInsumo, Quantidade) Values (3, 101, 100, Null)");
        // The blanks around the values are deliberate: the copy has to trim the name to "BETO
        // SILVA" but keep " h4sh" and "v3lha " to the last blank, since a password trimmed on the
        // way would no longer be the stored one.
        tv("Insert Into CadUsuarios (UsuCodigo, UsuNome, UsuSenha, UsuSenha1, UsuDataInicio, CodPerfil, UsuNivel) "
           "Values ('BETO', ' BETO SILVA ', ' h4sh', 'v3lha ', '2026-03-04 07:08:09', 2, 1)");
    }

    // Writes a closed order and returns its key. dia is used three times: as ComandaDia, as the
    // opening's minute and as the whole part of the total, so dia 7 opens at 08:07:30 with a total
    // of 7.5; it must stay below 60. A null vendedor stores Null. marca is SQL text and carries
    // its own quotes, which lets a caller pass Null as well.
    QString pedido(int chave, int dia, const QString &vendedor, const QString &marca = "'N'")
    {
        tv(QString("Insert Into Comanda (idComanda, ComandaDia, Caixa, Status, Cancelado, FlTipo, DataAbertura, "
                   "DataInicio, HoraInicio, Total, idVendedor, UsuCodigoVenda, TipoPagamento, ServAtualizado) "
                   "Values (%1, %2, 1, 'F', 'N', '  ', '2026-12-13 08:%2:30', '2026-12-13', ' 08:15 ', %2.5, 1, "
                   "%3, 1, %4)")
               .arg(chave)
               .arg(dia)
               .arg(vendedor.isNull() ? QStringLiteral("Null") : "'" + vendedor + "'", marca));
        return QString::number(chave);
    }
    void fechaTerminal() { m_t.Close(); }
    // quantidade goes into the statement as SQL text, so "Null" gives a line without quantity. The
    // price and subtotal are fixed and do not follow the quantity. The returned key is what a
    // modifier's IdLink has to hold.
    QString linha(const QString &pedido, int seq, int item, const QString &quantidade, const QString &normal = "N")
    {
        return tk(QString("Insert Into ComandaMovimento (idComanda, idSequencia, idItemProduto, Quantidade, "
                          "ValorUnitario, SubTotal, Normal, Extorno) Values (%1, %2, %3, %4, 2.5, 5, '%5', 'N') "
                          "Returning IdItemComanda")
                      .arg(pedido)
                      .arg(seq)
                      .arg(item)
                      .arg(quantidade, normal));
    }
    // The blanks around ANA check the trimming of the receiving user, which the server must hold
    // as "ANA". The key comes from the terminal and is needed for the payment lines and for the
    // cash row's link.
    QString baixa(const QString &pedido, const QString &valor)
    {
        return tk("Insert Into BaixaReceber (idComanda, DataOperacao, DataAbertura, DataPagto, ValorCobrado, "
                  "ValorRecebido, UsuCodigoRec) Values (" +
                  pedido + ", '2026-12-13', '2026-12-13 09:10:11', '2026-12-13', " + valor + ", " + valor +
                  ", ' ANA ') Returning IdBaixa");
    }
    void pagamentoBaixa(const QString &baixa, int tipo, const QString &valor)
    {
        tv(QString("Insert Into BaixaReceberPagDet (idBaixaRec, idBaixa, TipoPagamento, ValorPagto) Values (0, %1, "
                   "%2, %3)")
               .arg(baixa)
               .arg(tipo)
               .arg(valor));
    }
    // A cash row; link is "IdBaixa = k", "IdMovimento = k" or empty.
    QString caixa(const QString &link, const QString &valor, const QString &marca, int registro = 1)
    {
        // Splits the link at "=": "IdBaixa = 12" gives the column IdBaixa and the value 12, placed
        // first in both lists of the insert. With an empty link both are left out and the row
        // belongs to neither a settlement nor a movement.
        const QString coluna = link.section('=', 0, 0).trimmed();
        return tk("Insert Into Caixa (" + (link.isEmpty() ? QString() : coluna + ", ") +
                  "DataOperacao, DataFechamento, HorasOperacao, DataPrevisao, TipoMovimento, Status, ValorCobrado, "
                  "ValorRecebido, Caixa, UsuCodigo, ServAtualizado) Values (" +
                  (link.isEmpty() ? QString() : link.section('=', 1).trimmed() + ", ") +
                  "'2026-12-13', '2026-12-13 07:00:01', '2026-12-13 09:10:11', '2026-12-20 10:00:00', 'E', 'F', " +
                  valor + ", " + valor + ", " + QString::number(registro) + ", 'ANA', " + marca +
                  ") Returning IdCaixa");
    }
    void pagamentoCaixa(const QString &caixa, int tipo, const QString &valor)
    {
        tv(QString("Insert Into CaixaPagDet (idCaixa, TipoPagamento, ValorPagto, IdTipoMov) Values (%1, %2, %3, Null)")
               .arg(caixa)
               .arg(tipo)
               .arg(valor));
    }
    // The manager is stored as two blanks, which the server must hold as Null. The key is given by
    // the caller, so a test can use the same key twice, as a terminal that restarted its numbering
    // would.
    void movimento(int chave, const QString &descricao, const QString &valor, const QString &marca = "'N'")
    {
        tv(QString("Insert Into MovimentoCaixa (idMovimento, DataOperacao, DataAbertura, HoraOperacao, "
                   "TipoMovimento, Valor, Descricao, UsuCodigo, Caixa, UsuCodigoGerente, ServAtualizado) Values (%1, "
                   "'2026-12-13', '2026-12-13', '10:20:30', 'S', %2, '%3', 'ANA', 1, '  ', %4)")
               .arg(chave)
               .arg(valor, descricao, marca));
    }

    // The terminal of the worked case: order 1 (seller BETO, only on the
    // terminal) with a line, its modifier written before it, a line without
    // quantity, two settlements paid by card and cash with their cash rows;
    // order 2 (ANA) with one line and no settlement; a cash withdrawal with
    // two cash rows; a line reversal's cash row.
    void vendas()
    {
        const QString p1 = pedido(1, 1, "BETO");
        // The modifier is stored first and so exists before its parent; its link can be filled in
        // only once the parent's key is known. A copy that goes through the lines as stored meets
        // the link before the line it points at and has to settle it afterwards.
        const QString modificador = linha(p1, 2, 101, "1", "M");
        const QString pai = linha(p1, 1, 100, "2");
        tv("Update ComandaMovimento Set IdLink = " + pai + " Where IdItemComanda = " + modificador);
        linha(p1, 3, 102, "Null");
        const QString b1 = baixa(p1, "20");
        pagamentoBaixa(b1, 2, "15");
        pagamentoBaixa(b1, 1, "5");
        // Cash rows of a settlement carry a Null mark, while those of movements and reversals
        // carry 'N'. The former travel with their order; the latter are picked up by their own
        // mark.
        const QString c1 = caixa("IdBaixa = " + b1, "20", "Null");
        pagamentoCaixa(c1, 2, "15");
        pagamentoCaixa(c1, 1, "5");
        const QString b2 = baixa(p1, "15.5");
        pagamentoBaixa(b2, 1, "15.5");
        pagamentoCaixa(caixa("IdBaixa = " + b2, "15.5", "Null"), 1, "15.5");
        const QString p2 = pedido(2, 2, "ANA");
        linha(p2, 1, 100, "1");
        movimento(5, "SANGRIA", "30");
        pagamentoCaixa(caixa("IdMovimento = 5", "30", "'N'"), 1, "30");
        // The second cash row of the withdrawal has no payment line, so the server should end with
        // two cash rows for the movement but one payment line.
        caixa("IdMovimento = 5", "31", "'N'");
        pagamentoCaixa(caixa("", "7.25", "'N'"), 1, "7.25");
    }
    // The terminal's marks as the sales and cash screens left them.
    void desmarca()
    {
        tv("Update Comanda Set ServAtualizado = 'N'");
        tv("Update MovimentoCaixa Set ServAtualizado = 'N'");
        // The Case has no Else, so a settlement's cash row goes back to Null and the others to
        // 'N', just as vendas() writes them.
        tv("Update Caixa Set ServAtualizado = Case When IdBaixa Is Null Then 'N' End");
    }
    // The server as before any pull.
    void limpaServidor()
    {
        // Rows go before the rows they point to: payment lines before cash rows and settlements,
        // lines before orders. CheckoutCopia must be emptied too, or the pull would take the
        // orders for already copied and bring nothing. The stock's Case has no Else, which makes
        // item 102 Null again. Generators are not wound back, so the next pull gives the orders
        // other keys.
        for (const char *sql : {"Delete From CaixaPagDet", "Delete From Caixa", "Delete From BaixaReceberPagDet",
                                "Delete From BaixaReceber", "Delete From ComandaMovimento", "Delete From Comanda",
                                "Delete From MovimentoCaixa Where IdMovimento <> 40", "Delete From CheckoutCopia",
                                "Delete From CadUsuarios Where UsuCodigo = 'BETO'",
                                "Update ProdutoEstoque Set EstoqueAtual = Case IdItemProduto When 100 Then 50 When "
                                "101 Then 20 End"})
            sv(sql);
    }

private:
    Connection m_t;
};

} // namespace

TEST_F(Vendas, OnePullCopiesEveryUnitWithItsLinksOnTheNewKeysAndASecondCopiesNothing)
{
    vendas();
    // A movement of another register with key 40 sets the highest key on the server, so the
    // terminal's movement 5 must arrive as 41.
    sv("Insert Into MovimentoCaixa (IdMovimento, Descricao, Caixa) Values (40, 'OUTRO', 2)");
    // Gen_Id with a step of 0 reads the generator without moving it on, so the two orders are
    // expected on this value plus 1 and plus 2.
    const qint64 gerador = s1("Select Gen_Id(GEN_ID_ComandaPr, 0) From RDB$DATABASE").toLongLong();
    std::vector<float> barra;
    EXPECT_TRUE(puxa(1, &barra));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // Two orders give the steps 0, 50 and 100. The movement and the loose cash row add none, and a
    // pull without orders reports just the 0, as the second run below shows.
    EXPECT_EQ(barra, (std::vector<float>{0, 50, 100}));

    const QString k1 = QString::number(gerador + 1);
    const std::vector<std::pair<QString, QString>> casos = {
        // Orders on the generator's keys, marked copied, texts trimmed, blanks Null, the opening's time kept.
        {"Select List(IdComanda) From (Select IdComanda From Comanda Order By 1)",
         k1 + "," + QString::number(gerador + 2)},
        {"Select Coalesce(FlTipo, '-') || '|' || HoraInicio || '|' || ServAtualizado From Comanda Where IdComanda = " +
             k1,
         "-|08:15|S"},
        {"Select Extract(Minute From DataAbertura) || ':' || Cast(Extract(Second From DataAbertura) As Integer) From "
         "Comanda Where IdComanda = " +
             k1,
         "1:30"},
        // Three lines; the modifier points at its parent's new key.
        {"Select Count(*) From ComandaMovimento Where IdComanda = " + k1, "3"},
        {"Select M.IdLink - P.IdItemComanda From ComandaMovimento M, ComandaMovimento P Where M.IdComanda = " + k1 +
             " And P.IdComanda = M.IdComanda And M.IdItemProduto = 101 And P.IdItemProduto = 100",
         "0"},
        {"Select Count(*) From ComandaMovimento Where IdLink Is Not Null", "1"},
        // Stock lowered once: 100 by 2 + 1, 101 by 1 + 2 x 0,5 + 1 x 0,5; the line without quantity moves nothing.
        {"Select List(Coalesce(EstoqueAtual, -1), ' ') From (Select EstoqueAtual From ProdutoEstoque Order By "
         "IdItemProduto)",
         "47.0000 17.5000 -1.0000"},
        // Settlements on the new order, their payment lines and first cash rows on the new settlements.
        {"Select Count(*) From BaixaReceber Where IdComanda = " + k1, "2"},
        {"Select List(D.TipoPagamento || ':' || D.ValorPagto, ' ') From (Select D.* From BaixaReceberPagDet D Join "
         "BaixaReceber B On B.IdBaixa = D.IdBaixa Where B.IdComanda = " +
             k1 + " Order By D.ValorPagto) D",
         "1:5.00 2:15.00 1:15.50"},
        {"Select Count(*) From Caixa X Join BaixaReceber B On B.IdBaixa = X.IdBaixa And B.ValorCobrado = "
         "X.ValorCobrado Where B.IdComanda = " +
             k1,
         "2"},
        {"Select UsuCodigoRec From BaixaReceber Where ValorCobrado = 20", "ANA"},
        // The settlement's cash row keeps the time of its two timestamps.
        {"Select Extract(Hour From HorasOperacao) || '|' || Extract(Day From DataPrevisao) || ':' || Extract(Hour From "
         "DataPrevisao) || '|' || Coalesce(ServAtualizado, '-') From Caixa Where ValorCobrado = 20",
         "9|20:10|-"},
        {"Select Count(*) From CaixaPagDet D Join Caixa X On X.IdCaixa = D.IdCaixa Where X.ValorCobrado = 20", "2"},
        // The withdrawal on the highest key plus one, its cash rows on it and marked.
        {"Select Descricao || '|' || HoraOperacao || '|' || Coalesce(UsuCodigoGerente, '-') || '|' || ServAtualizado "
         "From MovimentoCaixa Where IdMovimento = 41",
         "SANGRIA|10:20:30|-|S"},
        {"Select List(ValorCobrado || ':' || ServAtualizado, ' ') From (Select * From Caixa Where IdMovimento = 41 "
         "Order By ValorCobrado)",
         "30.00:S 31.00:S"},
        {"Select Count(*) From CaixaPagDet D Join Caixa X On X.IdCaixa = D.IdCaixa Where X.IdMovimento = 41", "1"},
        // The reversal's cash row, without links, with its payment line.
        {"Select Coalesce(IdBaixa, -1) || '|' || Coalesce(IdMovimento, -1) || '|' || Coalesce(ServAtualizado, '-') "
         "From Caixa Where ValorCobrado = 7.25",
         "-1|-1|-"},
        {"Select Count(*) From CaixaPagDet D Join Caixa X On X.IdCaixa = D.IdCaixa Where X.ValorCobrado = 7.25", "1"},
        // The seller only on the terminal, passwords as stored, its start date a date with its time.
        {"Select '[' || UsuSenha || '][' || UsuSenha1 || ']' || UsuNome || '|' || CodPerfil || '|' || "
         "Extract(Hour From UsuDataInicio) From CadUsuarios Where UsuCodigo = 'BETO'",
         "[ h4sh][v3lha ]BETO SILVA|2|7"},
        {"Select Count(*) From CadUsuarios Where UsuCodigo = 'ANA'", "1"},
    };
    for (const auto &[sql, esperado] : casos)
        EXPECT_EQ(s1(sql), esperado) << sql.toStdString();
    EXPECT_EQ(t1("Select Count(*) From Comanda Where ServAtualizado = 'S'"), "2");
    EXPECT_EQ(t1("Select Count(*) From MovimentoCaixa Where ServAtualizado = 'S'"), "1");
    // Five is every cash row of vendas(): two of settlements, two of the withdrawal and the
    // reversal's. The settlements' rows began as Null and are marked on the terminal all the same,
    // although their copies on the server keep Null.
    EXPECT_EQ(t1("Select Count(*) From Caixa Where ServAtualizado = 'S'"), "5");

    // The picture is taken before the second pull and compared after it. It includes the stock and
    // the number of CheckoutCopia rows, so a repeated decrement or a copy noted twice would show
    // up.
    const QString depois = retratoServidor(gConexao);
    barra.clear();
    EXPECT_TRUE(puxa(1, &barra));
    EXPECT_EQ(barra, (std::vector<float>{0}));
    EXPECT_EQ(retratoServidor(gConexao), depois);
}

namespace {

// One edge case as data: prepara fills the terminal on top of base(), then the pull runs once and
// the selects are compared on each side. An empty list means that side has nothing to check.
struct Caso {
    const char *nome;
    std::function<void(Vendas &)> prepara;
    std::vector<std::pair<const char *, const char *>> servidor; // select, expected
    std::vector<std::pair<const char *, const char *>> terminal;
};

// The list is a static inside the function, built at the first call, so it is ready whenever the
// test registration asks for its size. The lambdas capture nothing and get the running fixture as
// their argument.
const std::vector<Caso> &casos()
{
    static const std::vector<Caso> lista = {
        {"no order to copy: the movements still go",
         [](Vendas &v) {
             v.pedido(1, 1, "ANA", "'S'");
             // The terminal's key 3 becomes 1 on the server, whose movement table is still empty.
             // The order above is already marked 'S' and is passed over.
             v.movimento(3, "TROCO", "10");
         },
         {{"Select Count(*) From Comanda", "0"}, {"Select IdMovimento From MovimentoCaixa", "1"}},
         {}},
        {"an order without settlement",
         [](Vendas &v) { v.linha(v.pedido(1, 1, "ANA"), 1, 100, "1"); },
         {{"Select Count(*) From Comanda", "1"}, {"Select Count(*) From BaixaReceber", "0"}},
         {{"Select ServAtualizado From Comanda", "S"}}},
        {"a settlement without cash row",
         [](Vendas &v) { v.pagamentoBaixa(v.baixa(v.pedido(1, 1, "ANA"), "9"), 1, "9"); },
         {{"Select Count(*) From BaixaReceberPagDet", "1"}, {"Select Count(*) From Caixa", "0"}},
         {{"Select ServAtualizado From Comanda", "S"}}},
        {"a settlement with two cash rows: the second goes alone",
         [](Vendas &v) {
             // Three cash rows share one settlement. The first, 9, goes along with it and keeps
             // the link. The second, 8, is marked 'N' and is copied by itself without a link,
             // shown as -1. The third, 7, is Null and stays behind. Sorted by value, the
             // terminal's marks then read "-", "S", "S".
             const QString b = v.baixa(v.pedido(1, 1, "ANA"), "9");
             v.caixa("IdBaixa = " + b, "9", "Null");
             v.caixa("IdBaixa = " + b, "8", "'N'");
             v.caixa("IdBaixa = " + b, "7", "Null");
         },
         {{"Select List(ValorCobrado || ':' || Coalesce(IdBaixa - (Select Max(IdBaixa) From BaixaReceber), -1), ' ') "
           "From (Select * From Caixa Order By ValorCobrado)",
           "8.00:-1 9.00:0"}},
         {{"Select List(Coalesce(ServAtualizado, '-'), '') From (Select * From Caixa Order By ValorCobrado)", "-SS"}}},
        {"a cash row or movement not marked 'N' stays",
         [](Vendas &v) {
             v.caixa("", "3", "Null");
             v.caixa("", "4", "'S'");
             v.movimento(3, "NULO", "1", "Null");
             v.movimento(4, "FEITO", "1", "'S'");
         },
         {{"Select Count(*) From Caixa", "0"}, {"Select Count(*) From MovimentoCaixa", "0"}},
         {}},
        {"a movement without cash rows; a settlement's cash row of another register",
         [](Vendas &v) {
             v.movimento(3, "VAZIO", "1");
             // The cash row names register 2 while register 1 is pulled. It still goes, because it
             // is reached through its settlement, and it keeps its own register number.
             v.caixa("IdBaixa = " + v.baixa(v.pedido(1, 1, "ANA"), "9"), "9", "Null", 2);
         },
         {{"Select Descricao From MovimentoCaixa", "VAZIO"}, {"Select Caixa From Caixa", "2"}},
         {{"Select ServAtualizado From MovimentoCaixa", "S"}}},
        {"seller on the server, nowhere, or none: no user written",
         [](Vendas &v) {
             v.pedido(1, 1, "ANA");
             // NINGUEM is on neither side, so there is nothing to copy for this seller and the
             // order must go through regardless. The count of 1 below is ANA's own row, there
             // since base().
             v.pedido(2, 2, "NINGUEM");
             v.pedido(3, 3, QString());
         },
         {{"Select Count(*) From Comanda", "3"},
          {"Select Count(*) From CadUsuarios Where UsuCodigo In ('ANA', "
           "'NINGUEM', '')",
           "1"}},
         {}},
        {"sub-products: an unmeasured one, an item the terminal lacks, an item the server lacks",
         [](Vendas &v) {
             // Item 101 ends at 20 - 2 = 18. Its sub-product 100 has a Null amount and stays at
             // 50, and the line for 999 finds no stock to lower; neither may stop the order from
             // being copied and marked.
             const QString p = v.pedido(1, 1, "ANA");
             v.linha(p, 1, 101, "2"); // uses 100 in an empty amount
             v.linha(p, 2, 102, "1"); // no terminal stock row: no sub-product decrement
             v.linha(p, 3, 999, "1"); // the server has no such item
         },
         {{"Select List(Coalesce(EstoqueAtual, -1), ' ') From (Select EstoqueAtual From ProdutoEstoque Order By "
           "IdItemProduto)",
           "50.0000 18.0000 -1.0000"}},
         {{"Select ServAtualizado From Comanda", "S"}}},
        {"an order whose lines are still in the open period waits",
         [](Vendas &v) {
             // A row in ComandaMovimentoDia holds the order back. The settlement and its cash row
             // must wait with it, since they would otherwise reach the server without their order.
             // The pull itself still counts as successful, and the order keeps its 'N' for a later
             // one.
             const QString p = v.pedido(1, 1, "ANA");
             v.tv("Insert Into ComandaMovimentoDia (idComanda, idSequencia, idItemProduto, Quantidade) Values (" + p +
                  ", 1, 100, 1)");
             v.caixa("IdBaixa = " + v.baixa(p, "9"), "9", "Null");
         },
         {{"Select Count(*) From Comanda", "0"},
          {"Select Count(*) From BaixaReceber", "0"},
          {"Select Count(*) From Caixa", "0"}},
         {{"Select ServAtualizado From Comanda", "N"}}},
    };
    return lista;
}

// The parameter is an index into casos(); the name of the failing case is added to the message by
// the trace in the test body.
class CasosVendas : public Vendas, public ::testing::WithParamInterface<size_t> {};

} // namespace

TEST_P(CasosVendas, EdgeCases)
{
    const Caso &c = casos()[GetParam()];
    SCOPED_TRACE(c.nome);
    c.prepara(*this);
    // Every case in the list expects a pull that succeeds without showing a box. A case that
    // should be refused needs a test of its own.
    EXPECT_TRUE(puxa());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    for (const auto &[sql, esperado] : c.servidor)
        EXPECT_EQ(s1(sql), esperado) << sql;
    for (const auto &[sql, esperado] : c.terminal)
        EXPECT_EQ(t1(sql), esperado) << sql;
}

// Range leaves its upper end out, so the indexes run from 0 to size() - 1 and a case added to the
// list is run without a change here.
INSTANTIATE_TEST_SUITE_P(Casos, CasosVendas, ::testing::Range<size_t>(0, casos().size()));

// An order of 40,00 + 4,00 service paid at the terminal in two parts, as its
// sales screen stores them: the part payment charges no service, the
// settling one the order's 4,00. Pulled, each cash row on the server carries
// the service its payment charged, and the closing, which adds the cash
// rows' service, counts the order's 4,00 once.
TEST_F(Vendas, TheCopiedCashRowsCarryTheServiceEachPaymentCharged)
{
    const QString p = pedido(7, 7, "ANA");
    linha(p, 1, 100, "1");
    // The inserts are written out because baixa() and caixa() do not fill ValorGarcom. The first
    // round stores the part payment of 22 without service, the second the settling 22 that
    // includes the 4.
    for (const char *servico : {"0", "4"}) {
        const QString b = tk("Insert Into BaixaReceber (idComanda, DataOperacao, DataAbertura, DataPagto, "
                             "ValorCobrado, ValorRecebido, ValorGarcom, UsuCodigoRec) Values (" +
                             p + ", '2026-12-13', '2026-12-13 09:10:11', '2026-12-13', 22, 22, " + servico +
                             ", 'ANA') Returning IdBaixa");
        pagamentoBaixa(b, 1, "22");
        const QString c = tk("Insert Into Caixa (IdBaixa, DataOperacao, DataFechamento, HorasOperacao, DataPrevisao, "
                             "TipoMovimento, Status, ValorCobrado, ValorRecebido, ValorGarcom, Caixa, UsuCodigo) "
                             "Values (" +
                             b +
                             ", '2026-12-13', '2026-12-13 07:00:01', '2026-12-13 09:10:11', "
                             "'2026-12-13 09:10:11', 'E', 'A', 22, 22, " +
                             servico + ", 1, 'ANA') Returning IdCaixa");
        pagamentoCaixa(c, 1, "22");
    }
    ASSERT_TRUE(puxa());
    EXPECT_EQ(s1("Select List(B.ValorGarcom || '/' || X.ValorGarcom, ' ') From (Select * From BaixaReceber Order "
                 "By IdBaixa) B Join Caixa X On X.IdBaixa = B.IdBaixa"),
              "0.00/0.00 4.00/4.00");
    // Joins each cash row to its settlement and order and adds the service: 0 + 4 = 4. Had the
    // copy put the order's service on both cash rows, the sum would be 8.
    EXPECT_EQ(s1("Select Sum(A.ValorGarcom) From Caixa A, BaixaReceber R, Comanda C Where A.idBaixa = R.idBaixa "
                 "And R.idComanda = C.idComanda And A.TipoMovimento = 'E' And A.Status = 'A'"),
              "4");
}

TEST_F(Vendas, AnOrderMarkedAgainOrARecreatedTerminalIsToldApart)
{
    linha(pedido(1, 1, "ANA"), 1, 100, "1");
    ASSERT_TRUE(puxa());
    // Reopened on the terminal: the first copy stands.
    tv("Update Comanda Set ServAtualizado = 'N'");
    ASSERT_TRUE(puxa());
    EXPECT_EQ(s1("Select Count(*) From Comanda"), "1");
    // One unit sold leaves 50 - 1 = 49. The second pull sees the order marked 'N' again but must
    // not lower the stock a second time, and it sets the mark back to 'S'.
    EXPECT_EQ(s1("Select EstoqueAtual || '' From ProdutoEstoque Where IdItemProduto = 100"), "49.0000");
    EXPECT_EQ(t1("Select ServAtualizado From Comanda"), "S");
    // A new terminal database numbering from 1 again, on another day: copied.
    tv("Delete From ComandaMovimento");
    tv("Delete From Comanda");
    tv("Insert Into Comanda (idComanda, ComandaDia, Caixa, DataAbertura, ServAtualizado) Values (1, 1, 1, "
       "'2026-12-14 08:00:00', 'N')");
    ASSERT_TRUE(puxa());
    // The order key and ComandaDia are both 1 again and just the opening date differs, so a copy
    // recognised by its key alone would have been skipped here.
    EXPECT_EQ(s1("Select Count(*) From Comanda"), "2");
}

// A payment line the server's column does not take (below zero): the pull
// says so in words naming the line, the order's unit writes nothing on the
// server and stays unmarked on the terminal; put right, the next pull copies it.
TEST_F(Vendas, APaymentLinePastTheServersColumnIsRefusedInWordsAndItsUnitWritesNothing)
{
    const struct {
        const char *nome;
        bool doCaixa; // the cash row's line, else the settlement's
        QString recusa; // after "Valor da linha de pagamento do " and the key
    } casos[] = {
        {"settlement", false,
         " do Checkout 1 deve ser um número de 0,00 até 9.999.999,99. Nada foi gravado."},
        {"cash row", true,
         " do Checkout 1 deve ser um número de 0,00 até 9.999.999.999,99. Nada foi gravado."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        tv("Delete From CaixaPagDet");
        tv("Delete From Caixa");
        tv("Delete From BaixaReceberPagDet");
        tv("Delete From BaixaReceber");
        tv("Delete From ComandaMovimento");
        tv("Delete From Comanda");
        // Clearing CheckoutCopia matters as much as clearing the tables: both rounds use order 1
        // with the same opening time, and the second would otherwise be taken for the one copied
        // in the first.
        limpaServidor();
        const QString p = pedido(1, 1, "ANA");
        linha(p, 1, 100, "1");
        const QString b = baixa(p, "5");
        // Lines the terminal stored before its database checked the payment
        // lines: its engine's checks set aside while they are stored.
        tv("Alter Trigger DOMINIO_BAIXARECEBERPAGDET Inactive");
        tv("Alter Trigger DOMINIO_CAIXAPAGDET Inactive");
        // One line of the pair gets -5 and the other a valid 5, so the refusal can come only from
        // the table under test.
        pagamentoBaixa(b, 1, c.doCaixa ? "5" : "-5");
        const QString x = caixa("IdBaixa = " + b, "5", "Null");
        pagamentoCaixa(x, 1, c.doCaixa ? "-5" : "5");
        // The checks are switched on again before the pull, so the terminal is back in its normal
        // state and the correction further down passes through them as well.
        tv("Alter Trigger DOMINIO_BAIXARECEBERPAGDET Active");
        tv("Alter Trigger DOMINIO_CAIXAPAGDET Active");
        const QString linha = c.doCaixa ? "caixa " + x : "recebimento " + b;
        boxes.answer(platform::forms::vbOK, "Valor da linha de pagamento do " + linha + c.recusa);
        EXPECT_FALSE(puxa());
        // The text given to answer() sits further along in the message, after the part that names
        // the line, so the beginning is checked separately.
        EXPECT_TRUE(boxes.boxes().back().text.startsWith("Valor da linha de pagamento do " + linha + " do Checkout 1 "
                                                         "inválido: o Valor da linha"))
            << boxes.boxes().back().text.toStdString();
        // Joins three counts and the stock into one text: no order, no settlement, no cash row,
        // and 50.0000 still in stock give "00050.0000". The order is written before its payment
        // lines are refused or after, yet either way nothing of it may remain.
        EXPECT_EQ(s1("Select (Select Count(*) From Comanda) || (Select Count(*) From BaixaReceber) || (Select "
                     "Count(*) From Caixa) || (Select EstoqueAtual From ProdutoEstoque Where IdItemProduto = 100) "
                     "From rdb$database"),
                  "00050.0000");
        EXPECT_EQ(t1("Select ServAtualizado From Comanda"), "N");
        tv(QString("Update %1 Set ValorPagto = 5").arg(c.doCaixa ? "CaixaPagDet" : "BaixaReceberPagDet"));
        EXPECT_TRUE(puxa());
        EXPECT_EQ(s1("Select Count(*) From BaixaReceber"), "1");
    }
}

TEST_F(Vendas, AFailureIsReportedAndTheNextRunGoesOn)
{
    vendas();
    boxes.answer(platform::forms::vbOK, "Nome Erro :");
    // No terminal 9 was registered, so this pull fails and shows the error box. The pull of
    // terminal 1 right after it shows that the failure leaves nothing behind that blocks the next
    // run.
    qint16 semCheckout = 9;
    EXPECT_FALSE(ImpressoraFiscal::AtualizaVendasServidor(semCheckout));
    EXPECT_EQ(boxes.boxes().back().title, "O Sistema detectou o seguinte Erro:");
    EXPECT_TRUE(puxa());
    EXPECT_EQ(s1("Select Count(*) From Comanda"), "2");
}

namespace {

// Says which connection of the pull gets the failing hook in the tests below.
enum class Lado { Terminal, Servidor };

} // namespace

// A connection failing at each of its operations in turn; after each, a clean
// pull leaves the server as one uninterrupted pull does.
class CorteVendas : public Vendas, public ::testing::WithParamInterface<Lado> {};

TEST_P(CorteVendas, ACutAtAnyStatementIsMadeGoodByTheNextPull)
{
    vendas();
    // A reference to the global hook itself, so assigning to it below sets or clears the chosen
    // side and leaves the other without a hook.
    auto &gancho = GetParam() == Lado::Terminal ? checkout::testing::falhaTerminal : checkout::testing::falhaServidor;
    int operacoes = 0;
    // The first pull runs uncut and just counts the operations on the chosen side. That count sets
    // the number of rounds, and its result on both databases is what each repaired run is compared
    // with.
    gancho = [&](const QString &) { ++operacoes; };
    ASSERT_TRUE(puxa());
    gancho = nullptr;
    const QString esperado = retratoServidor(gConexao);
    const QString marcas = marcasTerminal(terminal());
    // Guards the loop: if the hook were no longer called, there would be no rounds and the test
    // would pass without cutting anything.
    ASSERT_GT(operacoes, 10);
    boxes.acknowledgeOkBoxes();
    for (int corte = 1; corte <= operacoes; ++corte) {
        SCOPED_TRACE(corte);
        // Both sides go back to their state before any pull, so each round has the same operations
        // to go through and the same number reaches the same place.
        limpaServidor();
        desmarca();
        int n = 0;
        gancho = [&](const QString &) {
            // Throws at one operation alone. With corte at 3, the first two pass, the third fails,
            // and anything the pull does afterwards to clean up runs normally, since n has moved
            // past corte.
            if (++n == corte)
                throw platform::vb::Error(-2147467259, "conexão perdida");
        };
        const size_t caixas = boxes.texts().size();
        EXPECT_FALSE(puxa());
        // A cut pull must report itself with exactly one box, neither silently nor once for every
        // part it had to give up.
        EXPECT_EQ(boxes.texts().size(), caixas + 1);
        gancho = nullptr;
        EXPECT_TRUE(puxa());
        EXPECT_EQ(retratoServidor(gConexao), esperado);
        EXPECT_EQ(marcasTerminal(terminal()), marcas);
    }
}

INSTANTIATE_TEST_SUITE_P(Lados, CorteVendas, ::testing::Values(Lado::Terminal, Lado::Servidor));

TEST_F(Vendas, OrdersCreatedOnTheServerMeanwhileAndATakenMovementKeyDoNotDisturbTheCopy)
{
    vendas();
    // A second connection with transactions of its own, playing the back office. What it writes is
    // seen by the pull as another user's work, and what it reads is limited to rows already
    // committed.
    Connection outra;
    outra.Open(serverText());
    int consultas = 0;
    bool tomou = false;
    checkout::testing::falhaServidor = [&](const QString &operacao) {
        if (operacao == "query") {
            // An order of the back office at every read of the pull.
            Recordset(outra, "Select * From PRCRIAPEDIDO ('12/13/2026 08:00:00', '08:15', '12/13/2026', 'P', 0, "
                             "'S', Null, Null, Null, Null, Null, 1, 1, 'N', 'S', 'ANA', 'A', 'N')");
            ++consultas;
        }
        // Once, when both orders are in: the movement key the pull has just read.
        if (operacao == "execute" && !tomou &&
            escalarVendas(outra, "Select Count(*) From Comanda Where ServAtualizado = 'S'") == "2") {
            // Set before the insert so it happens once. With no movements on the server the pull
            // would use key 1; this row takes it first, and the pull has to move to 2. A count of
            // 2 read through outra means that both orders are already committed.
            tomou = true;
            outra.Execute("Insert Into MovimentoCaixa (IdMovimento, Descricao, Caixa) Values (1, 'OUTRO', 2)");
        }
    };
    ASSERT_TRUE(puxa());
    checkout::testing::falhaServidor = nullptr;
    EXPECT_TRUE(tomou);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // One order was made for each read counted, plus the two copied ones. A copy that had
    // overwritten or joined one of the foreign orders would make the total smaller.
    EXPECT_EQ(s1("Select Count(*) From Comanda"), QString::number(consultas + 2));
    EXPECT_EQ(s1("Select Count(Distinct ComandaDia) From Comanda Where ServAtualizado = 'S' And Caixa = 1"), "2");
    EXPECT_EQ(s1("Select Count(*) From ComandaMovimento M Join Comanda C On C.IdComanda = M.IdComanda Where "
                 "C.ComandaDia = 1 And C.Caixa = 1"),
              "3");
    EXPECT_EQ(s1("Select Count(*) From BaixaReceber B Join Comanda C On C.IdComanda = B.IdComanda Where C.Caixa = 1"),
              "2");
    EXPECT_EQ(s1("Select List(IdMovimento) From (Select IdMovimento From MovimentoCaixa Order By 1)"), "1,2");
    // Both cash rows of the withdrawal must follow it to the key it finally got; links left on 1
    // would hang them on the other register's movement.
    EXPECT_EQ(s1("Select Count(*) From Caixa Where IdMovimento = 2"), "2");
}

// A sale at the counter takes from a stock row the pull is about to take from
// and commits while the pull waits for the row: the pull's unit runs again
// whole, and the stock loses both.
TEST_F(Vendas, AStockRowASaleChangedWhileThePullWaitedRunsTheUnitAgain)
{
    const QString p = pedido(1, 1, "ANA");
    linha(p, 1, 100, "2");
    pagamentoBaixa(baixa(p, "1.5"), 1, "1.5");
    // balcao holds the stock row in an open transaction, and olho watches the server from outside,
    // as balcao is busy with that transaction and the pull's own connection is blocked.
    Connection balcao, olho;
    balcao.Open(serverText());
    olho.Open(serverText());
    // Declared after the connections so that it is destroyed before them: the future of std::async
    // waits for its task when destroyed, and the task still uses balcao and olho.
    std::future<bool> solta;
    checkout::testing::falhaServidor = [&](const QString &operacao) {
        // Acts at the first "execute" of the pull and not again, because solta is valid from then
        // on. The later statements, and the whole second run of the unit, pass untouched.
        if (operacao != "execute" || solta.valid())
            return;
        balcao.BeginTrans();
        balcao.Execute("Update ProdutoEstoque Set EstoqueAtual = Coalesce(EstoqueAtual, 0) - 5 Where IdItemProduto = 100");
        solta = std::async(std::launch::async, [&] {
            // Waits until the pull's update is seen running, that is, held up by the row, and then
            // commits. The commit comes whether or not it was seen, so the pull cannot be left
            // waiting for good; the answer is checked at the end.
            const bool esperou = database::testing::waitForRunningStatement(olho, "Update ProdutoEstoque");
            balcao.CommitTrans();
            return esperou;
        });
    };
    // The result is kept and checked later, so the hook is removed whatever the pull returned.
    const bool puxou = puxa();
    checkout::testing::falhaServidor = nullptr;
    ASSERT_TRUE(solta.valid());
    EXPECT_TRUE(solta.get()) << "the pull never waited for the stock row";
    EXPECT_TRUE(puxou);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // 50 - 5 at the counter - 2 in the order = 43. A lost sale would give 48 and a repeated
    // decrement 41. The counts below show that the run given up left no second line or settlement.
    EXPECT_EQ(s1("Select Cast(EstoqueAtual As VarChar(20)) From ProdutoEstoque Where IdItemProduto = 100"), "43.0000");
    EXPECT_EQ(s1("Select Count(*) From ComandaMovimento"), "1");
    EXPECT_EQ(s1("Select Count(*) From BaixaReceber"), "1");
}

TEST_F(Vendas, ThePullWalkTakesTheTickedTerminalsInGridOrder)
{
    vendas();
    addTerminal(2);
    {
        // The block ends the connection's life before the form opens the same terminal for its
        // walk.
        Connection t2;
        t2.Open(terminalText(2));
        t2.Execute("Insert Into Comanda (idComanda, ComandaDia, Caixa, ServAtualizado) Values (1, 7, 2, 'N')");
    }
    sv("Insert Into Checkout (IdCaixa, CaminhoBanco, Caminho) Values (3, 'CAIXA3', 'C:\\QEL\\CAIXA3')");
    // Gives terminal 3 an address where nothing is expected to answer, so the walk meets a failing
    // terminal among the working ones.
    platform::vb::ComputerMap::set("computers", "CAIXA3", "127.0.0.1/1");
    auto &f = forms::Default<FrmCheckoutAtualiza>();
    f.Tipo = "C";
    forms::showActive(f);
    // Terminal 2 unticked: left out; 3 unreachable: reported, the walk goes on, no success box.
    f.GrdPara->setCol(1);
    f.GrdPara->setRow(2);
    f.GrdPara->setText("0");
    boxes.answer(forms::vbOK, "Nome Erro :");
    forms::click(f.cmdAtualizarServidor);
    // The one box is terminal 3's error; the success box is held back because a terminal failed,
    // though the progress still ends at 100.
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(s1("Select List(Distinct Caixa) From Comanda"), "1");
    EXPECT_EQ(f.Trm->Value(), 100);

    // Every ticked terminal through: the success box, with the information icon.
    f.GrdPara->setCol(1);
    f.GrdPara->setRow(2);
    f.GrdPara->setText("1");
    f.GrdPara->setRow(3);
    f.GrdPara->setText("0");
    boxes.answer(forms::vbOK, "Servidor Principal Atualizado com Sucesso");
    forms::click(f.cmdAtualizarServidor);
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    // Terminal 1 was pulled in both walks but its two orders are there once; terminal 2 adds its
    // one, giving "1,1,2".
    EXPECT_EQ(s1("Select List(Caixa) From (Select Caixa From Comanda Order By Caixa)"), "1,1,2");

    // Nothing ticked: nothing to pull, and the success box.
    f.GrdPara->setCol(1);
    for (int linha = 1; linha <= 3; ++linha) {
        f.GrdPara->setRow(linha);
        f.GrdPara->setText("0");
    }
    boxes.answer(forms::vbOK, "Servidor Principal Atualizado com Sucesso");
    forms::click(f.cmdAtualizarServidor);
    EXPECT_EQ(s1("Select Count(*) From Comanda"), "3");
}

TEST_F(Vendas, APullKilledInAChildProcessIsMadeGoodByTheNextPull)
{
    vendas();
    // The terminal is an embedded file, so it is closed here to leave it free for the child
    // process. terminal() opens it again at the next use.
    fechaTerminal();
    const QStringList base{writeMapFile(), serverText(), "vendas", "1"};
    // The child first does a whole pull. Its output serves twice: "fim 1" shows that it came to
    // its end, and the points where later children are to die are worked out from it.
    const QStringList inteira = processos::roda(base);
    ASSERT_TRUE(inteira.contains("fim 1")) << inteira.join('\n').toStdString();
    const QString esperado = retratoServidor(gConexao);
    const QString marcas = marcasTerminal(terminal());
    const auto pontos = processos::pontosDeCorte(inteira);
    ASSERT_GT(pontos.size(), 6u);
    for (const auto &[lado, n] : pontos) {
        SCOPED_TRACE((lado + " " + QString::number(n)).toStdString());
        limpaServidor();
        desmarca();
        fechaTerminal();
        bool morreu = false;
        // Unlike an exception, a killed process runs none of its own clean-up, so all that is left
        // is what the databases had committed. The child must really have died; had it ended
        // normally, the round would prove nothing about recovery.
        processos::roda(base + QStringList{"--morre-em", lado, QString::number(n)}, &morreu);
        EXPECT_TRUE(morreu);
        EXPECT_TRUE(puxa());
        EXPECT_EQ(retratoServidor(gConexao), esperado);
        EXPECT_EQ(marcasTerminal(terminal()), marcas);
    }
}

TEST_F(Vendas, AMovementAfterTheTerminalsCashWasClearedReachesTheServerOnce)
{
    movimento(5, "SANGRIA", "30");
    tv("Insert Into Caixa (IdCaixa, IdMovimento, DataOperacao, HorasOperacao, TipoMovimento, Status, ValorCobrado, "
       "Caixa, ServAtualizado) Values (70, 5, '2026-12-13', '2026-12-13 07:00:01', 'S', 'A', 30, 1, 'N')");
    ASSERT_TRUE(puxa());
    // The table-clearing tool empties the cash tables and starts the keys over:
    // the next supply of the same period takes the same keys and the same date.
    tv("Delete From Caixa");
    tv("Delete From MovimentoCaixa");
    // Key 5 and the date are those of the movement already copied, so the two together cannot tell
    // this one apart; just its content and its identity are new. The cash row repeats key 70 and
    // its times in the same way.
    movimento(5, "SUPRIMENTO", "50");
    tv("Insert Into Caixa (IdCaixa, IdMovimento, DataOperacao, HorasOperacao, TipoMovimento, Status, ValorCobrado, "
       "Caixa, ServAtualizado) Values (70, 5, '2026-12-13', '2026-12-13 07:00:01', 'E', 'A', 50, 1, 'N')");
    ASSERT_TRUE(puxa());
    // The extra pull checks the other half of the rule: a new movement is copied, but not a second
    // time.
    ASSERT_TRUE(puxa());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(s1("Select List(Descricao || ':' || Valor, ' ') From (Select * From MovimentoCaixa Order By 1)"),
              "SANGRIA:30.00 SUPRIMENTO:50.00");
    EXPECT_EQ(s1("Select List(ValorCobrado, ' ') From (Select * From Caixa Order By ValorCobrado)"), "30.00 50.00");
    EXPECT_EQ(t1("Select ServAtualizado From MovimentoCaixa") + t1("Select ServAtualizado From Caixa"), "SS");

    // A movement written before the terminal gave identities is still known by
    // its key and date.
    tv("Update MovimentoCaixa Set IdCopia = Null, ServAtualizado = 'N'");
    // ChaveServidor 2 is the supply, the second movement to reach the empty server table. With the
    // identity removed on both sides, the pull has to recognise it by key and date, and the count
    // must stay at 2.
    sv("Update CheckoutCopia Set IdCopia = '' Where Tabela = 'MOVIMENTOCAIXA' And ChaveServidor = 2");
    ASSERT_TRUE(puxa());
    EXPECT_EQ(s1("Select Count(*) From MovimentoCaixa"), "2");
}

TEST_F(Vendas, AnOrderChangedAfterItsCopyIsBroughtOverWithTheStockItsLinesMoved)
{
    const QString p = pedido(1, 1, "ANA");
    const QString l1 = linha(p, 1, 100, "2");
    const QString l2 = linha(p, 2, 102, "1");
    pagamentoBaixa(baixa(p, "1.5"), 1, "1.5");
    const auto estoque = [&] {
        return s1("Select List(IdItemProduto || ':' || Coalesce(EstoqueAtual, 0), ' ') From (Select * From "
                  "ProdutoEstoque Order By 1)");
    };
    ASSERT_TRUE(puxa());
    // Two of item 100 give 50 - 2 = 48 and 20 - 2 x 0.5 = 19 for item 101. Item 102 goes from
    // empty to -1 without touching 101, as the terminal has no stock row for it.
    ASSERT_EQ(estoque(), "100:48.0000 101:19.0000 102:-1.0000");

    // Changed on the terminal after the copy, one line reversed and its
    // quantity put to one: the same order on the server takes the change, and
    // the reversed line's stock comes back.
    tv("Update Comanda Set Status = 'C', Total = 0, ServAtualizado = 'N'");
    tv("Update ComandaMovimento Set Extorno = 'S', Quantidade = 1, UsuCodigoCancela = 'ANA' Where IdItemComanda = " +
       l1);
    ASSERT_TRUE(puxa());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(s1("Select Count(*) || '|' || Max(Status) || Max(Cancelado) || '|' || Max(Total) From Comanda"),
              "1|CN|0.00");
    EXPECT_EQ(s1("Select List(IdSequencia || ':' || Quantidade || ':' || Extorno || ':' || Coalesce(UsuCodigoCancela, "
                 "'-'), ' ') From (Select * From ComandaMovimento Order By IdSequencia)"),
              "1:1.000:S:ANA 2:1.000:N:-");
    // The reversed line gives back what its copy had taken, 2 of item 100 and 1 of item 101, not
    // the quantity of 1 it shows now. Working from the present quantity would leave 49 and 19.5.
    EXPECT_EQ(estoque(), "100:50.0000 101:20.0000 102:-1.0000");
    EXPECT_EQ(s1("Select Count(*) From BaixaReceber"), "1");
    EXPECT_EQ(t1("Select ServAtualizado From Comanda"), "S");

    // A line taken away: the server's lines are the terminal's again, the
    // modifier linked to its parent, and the item's stock back.
    tv("Delete From ComandaMovimento Where IdItemComanda = " + l2);
    const QString modificador = linha(p, 3, 101, "1", "M");
    tv("Update ComandaMovimento Set IdLink = " + l1 + " Where IdItemComanda = " + modificador);
    tv("Update Comanda Set ServAtualizado = 'N'");
    ASSERT_TRUE(puxa());
    EXPECT_EQ(s1("Select List(M.IdSequencia || ':' || M.IdItemProduto || ':' || Coalesce(P.IdSequencia, 0), ' ') From "
                 "(Select * From ComandaMovimento Order By IdSequencia) M Left Join ComandaMovimento P On "
                 "P.IdItemComanda = M.IdLink"),
              "1:100:0 3:101:1");
    // Item 102 returns from -1 to 0 with its line gone, and the new modifier takes one 101, 20 - 1
    // = 19. The reversed parent line still takes nothing.
    EXPECT_EQ(estoque(), "100:50.0000 101:19.0000 102:0.0000");
    // A line more: the server's lines are written again, the link kept.
    linha(p, 4, 100, "1");
    tv("Update Comanda Set ServAtualizado = 'N'");
    ASSERT_TRUE(puxa());
    EXPECT_EQ(s1("Select List(M.IdSequencia || ':' || M.IdItemProduto || ':' || Coalesce(P.IdSequencia, 0), ' ') From "
                 "(Select * From ComandaMovimento Order By IdSequencia) M Left Join ComandaMovimento P On "
                 "P.IdItemComanda = M.IdLink"),
              "1:100:0 3:101:1 4:100:0");
    // The new line takes 1 of item 100 and half a 101, giving 49 and 18.5. The other lines, though
    // written again, must not move their stock a second time.
    EXPECT_EQ(estoque(), "100:49.0000 101:18.5000 102:0.0000");
    // Nothing changed: the next pull leaves it.
    tv("Update Comanda Set ServAtualizado = 'N'");
    const QString depois = retratoServidor(gConexao);
    ASSERT_TRUE(puxa());
    EXPECT_EQ(retratoServidor(gConexao), depois);
}

// The server's stock follows the terminal's: reversed lines and cancelled
// orders moved none there, and a reversal after the copy gives it back once.
TEST_F(Vendas, ReversedLinesAndCancelledOrdersMoveNoStockOnTheServer)
{
    const auto estoque = [&] {
        return s1("Select List(IdItemProduto || ':' || Coalesce(EstoqueAtual, 0), ' ') From (Select * From "
                  "ProdutoEstoque Order By 1)");
    };
    const QString p = pedido(1, 1, "ANA");
    const QString l1 = linha(p, 1, 100, "2");
    const QString l2 = linha(p, 2, 102, "1");
    tv("Update ComandaMovimento Set Extorno = 'S' Where IdItemComanda = " + l2);
    const QString cancelado = pedido(2, 2, "ANA");
    linha(cancelado, 1, 100, "3");
    linha(cancelado, 2, 102, "4");
    tv("Update Comanda Set Cancelado = 'S' Where idComanda = " + cancelado);
    tv("Update ComandaMovimento Set Extorno = 'S' Where idComanda = " + cancelado);
    ASSERT_TRUE(puxa());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // Two lines of each order: those that move no stock are still copied, so the server shows the
    // same orders as the terminal.
    EXPECT_EQ(s1("Select Count(*) From ComandaMovimento"), "4");
    EXPECT_EQ(estoque(), "100:48.0000 101:19.0000 102:0.0000");

    // The other line reversed after the copy: its stock comes back, once.
    tv("Update ComandaMovimento Set Extorno = 'S' Where IdItemComanda = " + l1);
    tv("Update Comanda Set ServAtualizado = 'N' Where idComanda = " + p);
    ASSERT_TRUE(puxa());
    EXPECT_EQ(estoque(), "100:50.0000 101:20.0000 102:0.0000");
    // Marked again with nothing changed. The stock given back by the pull before must not be given
    // back again.
    tv("Update Comanda Set ServAtualizado = 'N' Where idComanda = " + p);
    ASSERT_TRUE(puxa());
    EXPECT_EQ(estoque(), "100:50.0000 101:20.0000 102:0.0000");

    // An order cancelled after its copy gives back what its lines took.
    const QString depois = pedido(3, 3, "ANA");
    linha(depois, 1, 100, "5");
    ASSERT_TRUE(puxa());
    EXPECT_EQ(estoque(), "100:45.0000 101:17.5000 102:0.0000");
    // Just the order is marked cancelled and its line keeps Extorno 'N'. The order's mark alone
    // must give back the 5 of item 100 and the 2.5 of item 101.
    tv("Update Comanda Set Cancelado = 'S', ServAtualizado = 'N' Where idComanda = " + depois);
    ASSERT_TRUE(puxa());
    EXPECT_EQ(estoque(), "100:50.0000 101:20.0000 102:0.0000");
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(Vendas, AnOrderWhoseSettlementsChangedAfterItsCopyIsReportedAndNoted)
{
    const QString p = pedido(1, 7, "ANA");
    linha(p, 1, 100, "2");
    pagamentoBaixa(baixa(p, "7.5"), 1, "7.5");
    ASSERT_TRUE(puxa());
    const QString antes = retratoServidor(gConexao);

    tv("Update Comanda Set Total = 9, ServAtualizado = 'N'");
    pagamentoBaixa(baixa(p, "1.5"), 2, "1.5");
    boxes.answer(platform::forms::vbOK, "O Pedido 1 (Comanda 7) do Caixa 1 foi alterado no checkout depois de copiado "
                                        "e não pôde ser acertado no servidor: os recebimentos do pedido mudaram.");
    // The pull still returns true: an order that cannot be brought into line is reported, but does
    // not count as a failed pull.
    ASSERT_TRUE(puxa());
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.boxes().back().icon, platform::forms::vbExclamation);
    // Neither the new total nor the second settlement is written. The warning kept in
    // CheckoutCopia does not disturb this comparison, because the picture holds just the number of
    // its rows.
    EXPECT_EQ(retratoServidor(gConexao), antes);
    EXPECT_EQ(s1("Select Aviso From CheckoutCopia Where Tabela = 'COMANDA'"), boxes.texts().back());
    // The order is marked copied in spite of the warning, so it is not reported at every pull but
    // only after it is marked 'N' again.
    EXPECT_EQ(t1("Select ServAtualizado From Comanda"), "S");

    // The server's copy deleted by hand: said, and nothing written.
    sv("Delete From BaixaReceberPagDet");
    sv("Delete From BaixaReceber");
    sv("Delete From ComandaMovimento");
    sv("Delete From Comanda");
    tv("Update Comanda Set ServAtualizado = 'N'");
    boxes.answer(platform::forms::vbOK, "a cópia do pedido não está mais no servidor.");
    ASSERT_TRUE(puxa());
    EXPECT_EQ(s1("Select Count(*) From Comanda"), "0");
}

TEST_F(Vendas, ASecondComputerPullingTheSameTerminalWaitsABoundedTimeAndSaysSo)
{
    vendas();
    // Puts the global waiting time back when the test ends, also when an ASSERT leaves it early;
    // otherwise the shortened wait would carry over to later tests.
    struct Espera {
        int antes = ImpressoraFiscal::esperaOutraCopia;
        ~Espera() { ImpressoraFiscal::esperaOutraCopia = antes; }
    } espera;
    ImpressoraFiscal::esperaOutraCopia = 1;
    // Another back office in the middle of its pull of register 1.
    Connection outro;
    outro.Open(serverText());
    outro.BeginTrans();
    // The row stays uncommitted, so a pull of register 1 that writes the same row has to wait for
    // this transaction. After the shortened wait it gives up with a message instead of copying
    // alongside the other.
    outro.Execute("Insert Into CheckoutCopia (Caixa, Tabela, Chave, DataLinha, IdCopia) Values (1, 'COPIANDO', 0, "
                  "'1899-12-30 00:00:00', '')");
    boxes.answer(platform::forms::vbOK, "O Caixa 1 está sendo copiado por outro computador. Aguarde o fim dessa "
                                        "cópia e tente novamente.");
    EXPECT_FALSE(puxa());
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.boxes().back().icon, platform::forms::vbInformation);
    EXPECT_EQ(s1("Select Count(*) From Comanda"), "0");
    // The refused pull leaves both sides as they were: no order on the server, and both still
    // marked 'N' for the next attempt.
    EXPECT_EQ(t1("Select Count(*) From Comanda Where ServAtualizado = 'N'"), "2");

    // Another register is not held up by it.
    addTerminal(2);
    // The row held is that of register 1, so register 2 passes without waiting and without a
    // further box.
    EXPECT_TRUE(puxa(2));

    // Once the other pull is over, this one goes through.
    outro.RollbackTrans();
    outro.Close();
    EXPECT_TRUE(puxa());
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(s1("Select Count(*) From Comanda"), "2");
    // The pull's own row must be gone afterwards, which leaves the register free for the next
    // computer.
    EXPECT_EQ(s1("Select Count(*) From CheckoutCopia Where Tabela = 'COPIANDO'"), "0");
}
