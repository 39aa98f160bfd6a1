/*
 * Builds the text of the cash statements and leaves running them to the caller. Movimentos joins
 * numbered Select branches with Union all, and Montagem gathers the text in one string while its
 * helpers add the filters and columns that the entries ask for. The branches of one statement must
 * give the same columns in the same order, because the union, the Group by lists and the final
 * Order by go by position. Dates pass through dia and come out in the regional format. Saldos
 * stands apart and works out one balance for each register.
 */
#include "main/cash/ConsultaCaixa.h"

#include "common/ComandaAberta.h"
#include "common/Globals.h"
#include "platform/Aliases.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

namespace ConsultaCaixa {

namespace {

// The day a date box holds, under the regional settings; raises when none.
QDate dia(const QString &texto) { return vb::CDate(vb::Variant(texto)).date(); }

// The bounds of a day. Columns of date and time take the day's first and
// last second; the cash rows' and settlements' columns hold the day alone,
// and Firebird refuses a time in a text compared with them, so they take the
// day itself, which covers the same rows.
QString inicio(const QDate &d) { return vb::formatDate(QDateTime(d, QTime(0, 0, 0)), gFormatoDataHora); }
QString fim(const QDate &d) { return vb::formatDate(QDateTime(d, QTime(23, 59, 59)), gFormatoDataHora); }
// For the columns that hold the day alone; the midnight given here only serves to build a
// QDateTime for the formatter.
QString soDia(const QDate &d) { return vb::formatDate(QDateTime(d, QTime(0, 0, 0)), gFormatoData); }

// A user code as the text between the statement's apostrophes.
QString literal(const QString &texto)
{
    // replace changes the string in place, so it works on a copy. A code A'B becomes A''B, and the
    // apostrophe does not end the text in the statement.
    QString t = texto;
    return t.replace(QLatin1Char('\''), QStringLiteral("''"));
}

// The statement under construction with the values its fragments need. It keeps a reference to the
// entries, so it must not outlive them. Movimentos fills the fields by position: a change in their
// order would swap texts without an error from the compiler.
struct Montagem {
    const Entradas &e;
    // Type 3 lists orders, and its rows have two more columns, idComanda and Cliente, in places 7
    // and 8. What follows moves from place 7 to 9 and so on, 15 columns instead of 13.
    bool tipo3;
    // For the days 10 to 12, baixo is the 10th at 00:00:00, alto the 12th at 23:59:59 and anterior
    // the 9th at 23:59:59.
    QString baixo, alto, anterior;   // order and closing columns (date and time)
    QString diaDe, diaAte;           // cash-row columns (date)
    QString s;

    // The fragments are read as UTF-8 because some carry accents, such as 'Sem Lançamento Caixa'.
    void operator<<(const char *fragmento) { s += QString::fromUtf8(fragmento); }
    void operator<<(const QString &fragmento) { s += fragmento; }
    // Adds the fragment and the register's number, or nothing when the register is 0 or less,
    // which takes all registers. The fragment must end where the number goes.
    void registro(const char *fragmento)
    {
        if (e.caixa > 0)
            s += QString::fromUtf8(fragmento) + QString::number(e.caixa);
    }
    // Blank fillers for the two columns of type 3, for branches whose rows belong to no order. A
    // branch without them would not fit the union.
    void colunasA()
    {
        if (tipo3) {
            *this << "   ''  as idComanda,";
            *this << "   '' as  Cliente,";
        }
    }
    // The same two places as colunasA, with a single blank as the customer.
    void colunasB()
    {
        if (tipo3) {
            *this << "    '' as idComanda,";
            *this << "   ' ' as Cliente,";
        }
    }
    // With romaneio the order shows its daily number, otherwise its idComanda. The alias stays
    // idComanda in both cases.
    void numeroDia()
    {
        *this << (e.romaneio ? "   M.ComandaDia as idComanda," : "   M.idComanda as idComanda,");
    }
    // Groups by places 1 to 9 of a type 3 row, all those before the sum in place 10. The two lists
    // hold the same columns and differ only in that the description leads the second.
    void agrupaPedido()
    {
        *this << (e.classificacao == 0 ? " Group by  7,2,1,3,4,5,6,8,9 " : " Group by  3,7,2,1,3,4,5,6,8,9 ");
    }
    // Each fragment ends with the opening apostrophe, and the closing one is added here. Both ends
    // belong to the period.
    void periodoCaixa(const char *abre, const char *fecha)
    {
        s += QString::fromUtf8(abre) + diaDe + "'" + QString::fromUtf8(fecha) + diaAte + "'";
    }
    // Like periodoCaixa, but with the first and last second, for the order columns that hold a
    // time.
    void periodoComanda(const char *abre, const char *fecha)
    {
        s += QString::fromUtf8(abre) + baixo + "'" + QString::fromUtf8(fecha) + alto + "'";
    }
    // A blank user means no filter. The caller's fragment names the column, since cash rows and
    // orders keep the user in different ones.
    void usuario(const char *fragmento)
    {
        if (!e.usuario.isEmpty())
            s += QString::fromUtf8(fragmento) + literal(e.usuario) + "'";
    }
    // Group 0 means no filter. The condition names the alias m, so it fits only branches that call
    // the orders table M.
    void grupo()
    {
        if (e.grupo != 0)
            s += "  And m.IdGrupoVenda = " + QString::number(e.grupo);
    }
    // The date column of the movement branches, one row per movement or per day.
    void dataMovimento()
    {
        *this << (e.detalhada ? " A.DataOperacao ," : " max(A.DataOperacao) as DataOperacao ,");
    }
    // The alias x exists only in a detailed query, where the branch also joins MovimentoCaixa X.
    // The two must be switched on together.
    void descricao1()
    {
        *this << (e.detalhada ? "        x.Descricao as Descricao1,  " : "        ' ' as Descricao1,  ");
    }
    // The fragment brings its own leading comma, so the one before it must not end in a comma.
    void usuarioDetalhe()
    {
        *this << (e.detalhada ? ",   A.UsuCodigo AS UsuCodigo2" : ",   '' AS UsuCodigo2");
    }
    // Groups by name, because SQL Server does not take column positions in a Group by.
    void agrupaServidorSql()
    {
        *this << " Group by   A.Caixa,  DataOperacao,  C.Movimento,";
        *this << "    A.TipoMovimento ";
    }
    // The counterpart for the branches by payment type, which group by the payment's description
    // and the single movement.
    void agrupaServidorSqlPagamento()
    {
        *this << "       Group by   A.Caixa, A.DataFechamento, C.Descricao , ";
        *this << "        A.TipoMovimento, A.idMovimento";
    }
};

} // namespace

// Returns one statement in which branches 2 to 6 appear only for type 3. A date text that cannot
// be read raises from dia before anything is built.
QString Movimentos(const Entradas &e)
{
    // Types 2 and 3 cover the first day alone. The second date is then not converted, so it may be
    // blank.
    const bool umDia = e.tipo == "2" || e.tipo == "3";
    const QDate de = dia(e.dataDe);
    const QDate ate = umDia ? de : dia(e.dataAte);
    // The values follow the order in which Montagem declares its fields. The previous day's last
    // second is the limit for the opening balance.
    Montagem m{e, e.tipo == "3", inicio(de), fim(ate), fim(de.addDays(-1)), soDia(de), soDia(ate), QString()};
    const bool sql = e.tipoBanco == "SQL";

    // 1: the balance of the last closing before the first day.
    m << " SELECT   A.Caixa, ";
    m << " A.CXData DataOperacao ,";
    m << " 'SALDO ANTERIOR' as Descrito,";
    m << "        0 TipoMovimento, 0 idMovimento, 'SA' VendaSangria,  ";
    m.colunasA();
    m << "        ' ' as Descricao1,  ";
    m << "        a.cxSaldoAtual as TotalMovimento, ";
    m << "        1 as QuantidadeOperacao , 0 Ordem, '' as Segmento ,";
    m << " '' as SangriaSaldo";
    m << "   , '' AS UsuCodigo2";
    m << "  From CaixaFechamento A ";
    if (e.caixa > 0) {
        m << " Where idFechamento = (Select Max(idFechamento) ";
        // registro adds nothing for register 0, and this fragment also carries the From of the
        // subselect. The test on the register above keeps it from being left out.
        m.registro("  from CaixaFechamento Where Caixa = ");
        m.s += "   and cxDAta <= '" + m.anterior + "')";
        m.registro("   and a.idCaixa = ");
    } else {
        m << " Where idFechamento IN (Select Max(idFechamento) from CaixaFechamento Group by Caixa )";
    }
    m.s += "   and A.cxDAta <= '" + m.anterior + "'";
    m << " Union all ";

    // These branches give 15 columns, with the order's number and the customer filled in, so they
    // can join the union only when the fillers are written in the others too.
    if (m.tipo3) {
        // 2: order payments.
        m << " SELECT";
        m << "   A.Caixa, A.DataOperacao , C.Descricao as Descrito,";
        m << "   'VE' TipoMovimento, A.idMovimento, 'VE' VendaSangria,";
        m.numeroDia();
        m << "   Cl.Cliente as Cliente,";
        m << " ( Select Descricao";
        m << "               from MovimentoCaixa M";
        m << "             Where M.idMovimento = A.idMovimento) as Descricao1,";
        m << "  Sum(b.ValorPagto) as TotalMovimento ,";
        // Ordem sets the place of the block in the type 3 list: 10 for payments, then 11 to 14 for
        // the order branches that follow.
        m << "  count(*) as QuantidadeOperacao, 10 Ordem, '' as Segmento ,";
        m << "  '' as SangriaSaldo ,";
        m << "  '' AS UsuCodigo2";
        m << "        FROM  CAIXA               A";
        m << "         Inner Join CaixaPagDet   B On A.idCaixa        = B.idCaixa";
        m << "         Inner Join TipoPagamento C On B.TipoPagamento  = C.TipoPagamento";
        m << "         Inner Join BaixaReceber  R On R.idBaixa        = A.idBaixa";
        m << "         Inner Join Comanda       M on M.idComanda      = R.idComanda";
        // The left join keeps orders without a customer.
        m << "         Left  Join Cliente      Cl On M.idCliente      = Cl.idCliente";
        m.periodoCaixa("   Where A.DataOperacao >= '", "   and A.DataOperacao <= '");
        m.registro("   And A.Caixa = ");
        m.usuario("  And a.usuCodigo  = '");
        m.grupo();
        m << "  And m.Cancelado ='N'";
        // A null LancaCaixa counts as 'N', so a payment type where the field was not filled in is
        // still listed.
        m << "  And Coalesce(c.LancaCaixa,'N' )= 'N'";
        m << "  AND B.valorrecebido IS NULL";
        m.agrupaPedido();
        m << " Union all ";

        // 3: open orders, the amount still due.
        m << " SELECT";
        m << "   M.Caixa, M.DATAABERTURA AS DataOperacao , 'PENDENTE' AS  Descrito,";
        m << "   'VP'  TipoMovimento, M.IDCOMANDA AS idMovimento , 'VE' VendaSangria,";
        m.numeroDia();
        m << "   Cl.Cliente as Cliente,";
        m << " '' as Descricao1,";
        // What is still due: a total of 100 with 30 paid and a discount of 10 gives 60. Each
        // Coalesce turns a null into 0, as one null sum would make the whole result null.
        m << " Sum(Coalesce(M.Total,0)) - Sum(Coalesce(M.TotalPago,0))  - Sum(Coalesce(M.TotalDesconto,0))  as "
             "TotalMovimento ,";
        m << "  count(*) as QuantidadeOperacao, 11 Ordem, '' as Segmento ,";
        m << "  '' as SangriaSaldo,";
        m << "  '' AS UsuCodigo2";
        m << "         From  Comanda            M ";
        m << "         Left  Join Cliente       Cl On M.idCliente      = Cl.idCliente";
        // DATAABERTURA holds a time, so the bounds with seconds are used; the day alone would cut
        // off orders opened later on the last day.
        m.periodoComanda("   Where M.DATAABERTURA >= '", "   and M.DATAABERTURA <= '");
        m.registro("   And M.Caixa = ");
        // Orders are filtered by USUCODIGOVENDA, while the cash rows of branch 2 are filtered by
        // usuCodigo.
        m.usuario("  And M.USUCODIGOVENDA  = '");
        m.grupo();
        // Open (the one condition of an open order), at the register.
        m << "     and " + ComandaAberta::condicao(QStringLiteral("M")) + " and Coalesce(M.Status, 'P') = 'P'";
        m.agrupaPedido();
        m << " Union all ";

        // 4: orders at the cashier or a terminal, not paid.
        m << " SELECT";
        m << "   M.Caixa, DATAABERTURA as DataOperacao  , ''  AS  Descrito,";
        m << "   'VT'  TipoMovimento, '' AS idMovimento , 'VE' VendaSangria,";
        m.numeroDia();
        m << "   Cl.Cliente as Cliente,";
        m << " 'Sem Lançamento Caixa' as Descricao1,";
        m << " Sum(Coalesce(M.Total,0)) - Sum(Coalesce(M.TotalPago,0)) as TotalMovimento ,";
        m << "  count(*) as QuantidadeOperacao, 12 Ordem, 'Vendas Não Recebidas ' as Segmento ,";
        m << "  '' as SangriaSaldo,";
        m << "  '' AS UsuCodigo2";
        m << "         From  Comanda            M ";
        m << "         Left  Join Cliente       Cl On M.idCliente      = Cl.idCliente";
        m.periodoComanda("   Where M.DATAABERTURA >= '", "   and M.DATAABERTURA <= '");
        // Every other open order: at the terminal, sent to the cashier, ...
        m << "     and " + ComandaAberta::condicao(QStringLiteral("M")) + " and Coalesce(M.Status, 'P') <> 'P'";
        m.agrupaPedido();
        m << " Union all ";

        // 5: returned orders.
        m << " SELECT";
        m << "   A.Caixa, A.DataInicio DataOperacao , 'xDevolução' Descrito,";
        m << "   '' TipoMovimento, 4 idMovimento, 'VE' VendaSangria,";
        m << "   a.idComanda as idComanda,";
        m << "   Cl.Cliente as Cliente,";
        m << " '' Descricao1,";
        // No sum and no Group by here: each order gives its own row with a quantity of 1.
        m << "  Total TotalMovimento ,";
        m << "  1 as QuantidadeOperacao, 13 Ordem , '' as Segmento,";
        m << "  '' as SangriaSaldo,";
        m << "  '' AS UsuCodigo2";
        m << "        FROM   Comanda  A";
        m << "         Left  Join Cliente      Cl On A.idCliente      = Cl.idCliente";
        // The period is tested on the opening date, although the date shown is DataInicio.
        m.periodoComanda("   Where A.DATAABERTURA >= '", "   and A.DATAABERTURA <= '");
        m << "     and A.CANCELADO  = 'D'";
        m.registro("   And A.Caixa = ");
        m << " Union all ";

        // 6: cancelled orders that got a daily number.
        m << " SELECT";
        m << "   A.Caixa, A.DataInicio DataOperacao , 'xCancelada' Descrito,";
        m << "   '' TipoMovimento, 5 idMovimento, 'VE' VendaSangria,";
        m << (e.romaneio ? "   a.ComandaDia as idComanda," : "   a.idComanda as idComanda,");
        m << "   Cl.Cliente as Cliente,";
        m << " '' Descricao1,";
        m << "  Total as TotalMovimento ,";
        m << "  1 as QuantidadeOperacao , 14 Ordem, '' as Segmento ,";
        m << "  '' as SangriaSaldo,";
        m << "  '' AS UsuCodigo2";
        m << "        FROM   Comanda  A";
        m << "         Left  Join Cliente      Cl On A.idCliente      = Cl.idCliente";
        m.periodoComanda("   Where A.DATAABERTURA >= '", "   and A.DATAABERTURA <= '");
        m << "     and A.CANCELADO  = 'S'";
        m.registro("   And A.Caixa = ");
        m << "      and a.ComandaDia  is not null";
        // The block ends with its own Union All, so branch 7 follows correctly whether or not the
        // block was written.
        m << " Union All ";
    }

    // 7: cash opening.
    m << " SELECT   A.Caixa, ";
    // Without detail the date is a max over the group, which leaves one row for the whole period
    // instead of one for each date.
    m.dataMovimento();
    m << " C.Movimento as Descrito,";
    m << "        A.TipoMovimento, 0 idMovimento, 'SE' VendaSangria,  ";
    m.colunasA();
    m.descricao1();
    m << "        Sum(b.ValorPagto) as TotalMovimento, ";
    m << "        count(*) as QuantidadeOperacao , 0 Ordem, '' as Segmento ,";
    m << "        '' as SangriaSaldo";
    m << ",   '' AS UsuCodigo2";
    m << "  FROM  CAIXA         A ,";
    m << "        CaixaPagDet   B ,";
    m << "        TipoMovimento C ";
    // Brings in the alias x that descricao1 uses in a detailed query. The tables are listed with
    // commas, so the join condition must be added in the Where below.
    if (e.detalhada)
        m << "        , MovimentoCaixa X ";
    m << " Where A.idCaixa        = B.idCaixa";
    m << "   And B.IdTipoMov        = C.IdTipoMov";
    m.periodoCaixa("   and A.DataOperacao >= '", "   and A.DataOperacao <= '");
    m.registro("   And A.Caixa = ");
    if (e.detalhada)
        m << "   And  x.idMovimento = A.idMovimento";
    m << " And   A.TipoMovimento = 'E' ";
    // An opening is recognised by its description alone. Branch 10 uses the opposite test, so an
    // entry does not appear in both.
    m << " And  C.Movimento Like '%ABERTURA%'";
    // The positions differ with the detail: place 2, the date, is grouped only when it is a plain
    // column, since a max cannot stand in a Group by.
    if (sql)
        m.agrupaServidorSql();
    else
        m << (e.detalhada ? " Group by  2,1,3,4 ,5,6,7 " : " Group by  1,3,4 ,5,6,7 ");
    m << " Union all         ";

    // 8: entries by payment type.
    m << "      SELECT  A.Caixa, A.DataOperacao , C.Descricao as Descrito, ";
    m << "        A.TipoMovimento, A.idMovimento, 'VE' VendaSangria,  ";
    m.colunasB();
    m << "        ( Select max(Descricao) ";
    m << "                     from MovimentoCaixa M  ";
    m << "                    Where M.idMovimento = A.idMovimento group by Descricao ) as Descricao1, ";
    m << "         Sum(b.ValorPagto) as TotalMovimento ,";
    m << "         count(*) as QuantidadeOperacao , 4 Ordem, ";
    // The segment's name comes from a subselect on C.idSegmento, and this is why the lists below
    // group by that field. A payment type without a segment gives an empty text.
    m << "  Coalesce(( Select Segmento  From Segmentacao G Where G.idSegmento = C.idSegmento),'') Segmento ,";
    m << "  Coalesce(C.SangriaSaldo, '') SangriaSaldo ";
    m.usuarioDetalhe();
    m << "  FROM  CAIXA         A ,";
    m << "        CaixaPagDet   B ,";
    m << "        TipoPagamento C";
    m << " Where A.idCaixa        = B.idCaixa";
    m << "   And B.TipoPagamento  = C.TipoPagamento";
    // The bounds are days without a time, as for the other cash rows, and both days are included.
    m.s += "   and A.DataOperacao >= '" + m.diaDe + "'";
    m << "   And A.TipoMovimento = 'E' ";
    m.s += "   and A.DataOperacao <= '" + m.diaAte + "'";
    m.registro("   And A.Caixa = ");
    m.usuario("  And a.usuCodigo = '");
    m << "  And Coalesce(c.LancaCaixa,'N' )= 'N'";
    if (sql) {
        m.agrupaServidorSqlPagamento();
    } else if (m.tipo3) {
        // Place 14 is SangriaSaldo in a type 3 row, and 2, 1, 3, 4, 5 are the date, register,
        // description, movement type and movement.
        m << " Group by  14,2,1,3,4,5 ,C.idSegmento ";
        // Places 6 and 7 are VendaSangria and the blank idComanda.
        m << " ,6,7 ";
    } else {
        // Without the two order columns SangriaSaldo stands in place 12. A new column before it
        // would shift this number and the 14 above.
        m << " Group by  12,2,1,3,4,5 ,C.idSegmento ,A.UsuCodigo";
    }
    m << " UNION all";

    // 9: open orders of the period, as pending.
    m << "      SELECT  M.Caixa, M.DATAABERTURA AS DataOperacao  , 'PENDENCIA' AS Descrito, ";
    // Pending orders are marked as entries, so outside type 3 the sort by movement type puts them
    // among the entries.
    m << "        'E' AS TipoMovimento, 0 as idMovimento, 'VE' VendaSangria,  ";
    m.colunasB();
    m << "       ''  as Descricao1, ";
    // The same sum as in branch 3: total less what was paid and less the discount, with nulls as
    // 0.
    m << "          Sum(Coalesce(M.Total,0)) - Sum(Coalesce(M.TotalPago,0))  - Sum(Coalesce(M.TotalDesconto,0))  as "
         "TotalMovimento ,";
    m << "         count(*) as QuantidadeOperacao , 5 Ordem, ";
    m << "  'PENDENCIA' as Segmento ,";
    m << "  'S' as SangriaSaldo ";
    m << ",   '' AS UsuCodigo2";
    m << "         From  Comanda            M ";
    m << "         Left  Join Cliente       Cl On M.idCliente      = Cl.idCliente";
    m.periodoComanda("   Where M.DATAABERTURA >= '", "   and M.DATAABERTURA <= '");
    m.registro("   And M.Caixa = ");
    m.usuario("  And M.USUCODIGOVENDA = '");
    m.grupo();
    // There is no test of Status here, so this branch takes the open orders that branches 3 and 4
    // divide between them in type 3.
    m << "     and " + ComandaAberta::condicao(QStringLiteral("M"));
    if (m.tipo3)
        m.agrupaPedido();
    else
        m << " Group by   1,2,3,4,5,6,7,10,11";
    // The closing Union belongs to this branch; the grouping chosen above has to come before it.
    m << " UNION all";

    // 10: other entries.
    m << " SELECT   A.Caixa, ";
    m.dataMovimento();
    // In SQL a null joined with || makes the whole text null, so both parts are replaced when
    // empty. The text is also grouped, so two entries of one movement with different descriptions
    // stay on separate rows.
    m << " Coalesce(C.Movimento,'')   || ' ' ||  Coalesce(m.Descricao,'') as Descrito,";
    m << "        A.TipoMovimento, 0 idMovimento, 'SE' VendaSangria,  ";
    m.colunasA();
    m.descricao1();
    m << "        Sum(b.ValorPagto) as TotalMovimento, ";
    m << "        count(*) as QuantidadeOperacao , 2 Ordem, '' as Segmento ,";
    m << "        '' as SangriaSaldo    ";
    m.usuarioDetalhe();
    m << "  FROM  CAIXA         A  Inner Join CaixaPagDet    B on A.idCaixa      = B.idCaixa";
    m << "                         Inner Join TipoMovimento  C on B.IdTipoMov    = C.IdTipoMov";
    m << "                         Left  Join MovimentoCaixa M on M.idMovimento  = A.idMovimento ";
    // In a detailed query this inner join leaves out cash rows without a MovimentoCaixa row, which
    // the left join above would keep.
    if (e.detalhada)
        m << "        Inner Join  MovimentoCaixa X on  x.idMovimento = A.idMovimento";
    m.periodoCaixa("   Where A.DataOperacao >= '", "   and A.DataOperacao <= '");
    m.registro("   And A.Caixa = ");
    if (e.detalhada)
        m << "   And  x.idMovimento = A.idMovimento";
    m << " And   A.TipoMovimento = 'E' ";
    // The other half of the test in branch 7. A null Movimento satisfies neither Like nor Not
    // Like.
    m << " And  C.Movimento Not Like '%ABERTURA%'";
    if (sql)
        m.agrupaServidorSql();
    else
        m << (e.detalhada ? " Group by  2,1,3,4 ,5,6,7,A.UsuCodigo" : " Group by  1,3,4 ,5,6,7 ");
    m << " UNION all ";

    // 11: exits.
    m << " SELECT   A.Caixa, ";
    m.dataMovimento();
    m << " Coalesce(C.Movimento,'')   || ' ' ||  Coalesce(m.Descricao,'') as Descrito,";
    m << "        A.TipoMovimento, 0 idMovimento, 'SE' VendaSangria,  ";
    m.colunasA();
    m.descricao1();
    // Detailed exits come one row for each CaixaPagDet line, with its own amount and a quantity of
    // 1. Without detail they are summed, so three withdrawals of 50 with the same description make
    // one row of 150 with a quantity of 3.
    if (e.detalhada) {
        m << "        b.ValorPagto as TotalMovimento, ";
        m << "        1 as QuantidadeOperacao , 19 Ordem, ";
    } else {
        m << "        Sum(b.ValorPagto) as TotalMovimento, ";
        m << "        count(*) as QuantidadeOperacao , 19 Ordem, ";
    }
    m << " '' as Segmento ,";
    m << "        '' as SangriaSaldo    ";
    m.usuarioDetalhe();
    m << "  FROM  CAIXA         A Inner Join CaixaPagDet         B on A.idCaixa   = B.idCaixa ";
    m << "                        Inner Join TipoMovimento C on B.IdTipoMov       = C.IdTipoMov ";
    m << "                        Left  Join MovimentoCaixa M on M.idMovimento    = A.idMovimento ";
    if (e.detalhada)
        m << "        Inner Join  MovimentoCaixa X on  x.idMovimento = A.idMovimento";
    m.periodoCaixa("   Where A.DataOperacao >= '", "   and A.DataOperacao <= '");
    m.registro("   And A.Caixa = ");
    m << " And   A.TipoMovimento = 'S' ";
    // Closings are stored as exits too. They are kept out here because branch 13 lists them.
    m << " And C.Movimento Not LIKE '%FECHAMENTO%'";
    if (sql)
        m.agrupaServidorSql();
    else if (!e.detalhada)
        m << " Group by  1,3,4 ,5,6,7 ";
    m << " Union all         ";

    // 12: exits by payment type.
    m << "      SELECT  A.Caixa, A.DataOperacao , C.Descricao as Descrito, ";
    m << "        A.TipoMovimento, A.idMovimento, 'VE' VendaSangria,  ";
    m.colunasB();
    m << "        ( Select max(Descricao) ";
    m << "                     from MovimentoCaixa M  ";
    m << "                    Where M.idMovimento = A.idMovimento group by Descricao ) as Descricao1, ";
    m << "         Sum(b.ValorPagto) as TotalMovimento ,";
    // The exits by movement, the exits by payment type and the closings share Ordem 19, which puts
    // them after the other blocks in type 3.
    m << "         count(*) as QuantidadeOperacao , 19 Ordem, ";
    m << "  '' as Segmento ,";
    m << "        '' as SangriaSaldo    ";
    m.usuarioDetalhe();
    m << "  FROM  CAIXA         A ,";
    m << "        CaixaPagDet   B ,";
    m << "        TipoPagamento C";
    m << " Where A.idCaixa        = B.idCaixa";
    m << "   And B.TipoPagamento  = C.TipoPagamento";
    m.s += "   and A.DataOperacao >= '" + m.diaDe + "'";
    m << "   And A.TipoMovimento = 'S' ";
    m.s += "   and A.DataOperacao <= '" + m.diaAte + "'";
    m.registro("   And A.Caixa = ");
    m.usuario("  And a.usuCodigo = '");
    // The grouping follows branch 8, with the same places for SangriaSaldo. Here A.UsuCodigo is in
    // both position lists, since a detailed query shows it as a plain column.
    if (sql) {
        m.agrupaServidorSqlPagamento();
    } else if (m.tipo3) {
        m << " Group by  14,2,1,3,4,5 ,C.idSegmento, A.UsuCodigo ";
        m << " ,6,7 ";
    } else {
        m << " Group by  12,2,1,3,4,5 ,C.idSegmento, A.UsuCodigo ";
    }
    m << " UNION all";

    // 13: closings.
    m << " SELECT   A.Caixa, ";
    m.dataMovimento();
    m << " C.Movimento as Descrito,";
    m << "        A.TipoMovimento, 0 idMovimento, 'SE' VendaSangria,  ";
    m.colunasA();
    m.descricao1();
    m << "        Sum(b.ValorPagto) as TotalMovimento, ";
    m << "        count(*) as QuantidadeOperacao , 19 Ordem, '' as Segmento ,";
    m << "        '' as SangriaSaldo    ";
    // A detailed closing carries this fixed text of 20 characters where other branches show the
    // user's code.
    m << (e.detalhada ? ",   'xxxxxxxxxxxxxxxxxxxx' AS UsuCodigo2" : ",   '' AS UsuCodigo2");
    m << "  FROM  CAIXA         A ,";
    m << "        CaixaPagDet   B ,";
    m << "        TipoMovimento C ";
    if (e.detalhada)
        m << "        , MovimentoCaixa X ";
    m << " Where A.idCaixa        = B.idCaixa";
    m << "   And B.IdTipoMov        = C.IdTipoMov";
    m.periodoCaixa("   and A.DataOperacao >= '", "   and A.DataOperacao <= '");
    m.registro("   And A.Caixa = ");
    if (e.detalhada)
        m << "   And  x.idMovimento = A.idMovimento";
    m << " And   A.TipoMovimento = 'S' ";
    // Takes exactly the exits whose description holds this word, the ones branch 11 turns away.
    m << " And C.Movimento LIKE '%FECHAMENTO%'";
    if (sql)
        m.agrupaServidorSql();
    else
        m << (e.detalhada ? " Group by  2,1,3,4 ,5,6,7,A.UsuCodigo " : " Group by  1,3,4 ,5,6,7 ");
    // Type 3 sorts by Ordem and then by the order's number. The others sort by movement type, date
    // and quantity, which are places 4, 2 and 9 of the shorter row.
    m << (m.tipo3 ? " Order by 12,7 " : " Order by   4,2,9");
    return m.s;
}

// One row for each register in Geral: the balance of its last closing plus the entries less the
// exits of the period. A closing of 500 with entries of 300 and exits of 120 gives 680. Both dates
// must be readable, or dia raises.
QString Saldos(int caixa, const QString &dataDe, const QString &dataAte, const QString &tipoBanco)
{
    // Only "FIRE" selects coalesce; any other text gives isNull, the SQL Server function for the
    // same purpose.
    const bool fire = tipoBanco == "FIRE";
    const QString f1 = fire ? QStringLiteral(" coalesce ") : QStringLiteral(" isNull ");
    const QString f2 = fire ? QStringLiteral(" coalesce  ") : QStringLiteral(" isNull ");
    const QString de = soDia(dia(dataDe));
    const QString ate = soDia(dia(dataAte));
    QString s;
    // The last closing is the one with the highest idFechamento for the register, whatever its
    // date. A register without closings gives null, which becomes 0.
    s += "       Select " + f1 + "  (( SELECT cxSaldoAtual " + "      From CaixaFechamento F " +
         "     Where F.Caixa = G.Caixa " + "       And idFechamento = (Select Max(idFechamento) " +
         "                         from CaixaFechamento " + "                        Where Caixa = f.Caixa" +
         "                        group by Caixa )),0) + ";
    // A Sum over no rows is null, and one null term would make the whole balance null. For this
    // reason each of the three terms has its own replacement by 0.
    s += f2 + "  (( Select Sum(X.ValorCobrado) " + "   From Caixa       X" + " WHERE X.DataOperacao >= '" + de + "'" +
         "   and X.DataOperacao <= '" + ate + "'" + "   And X.status        ='A'" + "   And X.TipoMovimento ='E'" +
         "   And X.Caixa = G.Caixa ),0) - ";
    // The same condition as for the entries, with movement type 'S', and it is subtracted. Status
    // and period must stay alike in both sums, or the balance would mix different sets of rows.
    s += f1 + " (( Select Sum(a.ValorCobrado) " + "   From Caixa       A " + " WHERE A.DataOperacao >= '" + de + "'" +
         "   and A.DataOperacao <= '" + ate + "'" + "   And A.status='A'" + "   And A.TipoMovimento='S'" +
         "   And A.Caixa = G.Caixa ),0) cxSaldoAtual , ";
    // The outer table supplies the register that the three subselects refer to as G.Caixa, so a
    // register without any movement still gets its row.
    s += QStringLiteral("  G.Caixa , G.DataAbertura CXData ") + "   From Geral G ";
    // Register 0 or less leaves the filter out and returns all registers.
    if (caixa > 0)
        s += "   Where G.Caixa = " + QString::number(caixa);
    s += QStringLiteral(" Order by G.Caixa");
    return s;
}

} // namespace ConsultaCaixa
