/*
 * Fills the database with a fixed set of accounts, opens the list on them and reads back what its
 * grid shows. SetUp writes the rows through pedido, contaLista and det, using the codes that the
 * base fixture has already inserted. A test then calls lista to show the screen and celula, cor or
 * chaves to inspect it. The screens are shared default instances, so TearDown unloads them before
 * the next test.
 */
#pragma once
// The fixture of the accounts list: the account screen's fixture with two
// bank accounts, a second cost centre, supplier and customer, a company, and
// small accounts of every kind (supplier, planned, customer) whose
// instalments cover each filter of the list; the report definitions as the
// build copies them.
#include "CenarioContas.h"

#include "common/Frm_Preview_Crystal.h"
#include "main/finance/FrmconContasPagRec.h"
#include "platform/build/BuildPaths.h"
#include "platform/vb/App.h"

class CenarioLista : public CenarioContas {
protected:
    void SetUp() override
    {
        // Must run first: the rows below refer to plan 41, group 1, type 1, supplier 31 and
        // customer 7, which it inserts.
        CenarioContas::SetUp();
        vb::App::setPath(platform::build::binDir());
        // Update Or Insert works whether or not the copied database already holds the key; the
        // plain Inserts below count on their keys being free.
        executa("Update Or Insert Into Banco (idBanco, Nome) Values (1, 'BANCO QEL') Matching (idBanco)");
        executa("Update Or Insert Into Agencia (idAgencia, idBanco, AgeNome) Values (1, 1, 'CENTRO') Matching (idAgencia)");
        executa("Insert Into ContaMovimento (idContaMov, CtaNome, NumContaCor, idAgencia) Values (1, 'CAIXA LOJA', "
                "'1234-5', 1)");
        executa("Insert Into ContaMovimento (idContaMov, CtaNome, NumContaCor, idAgencia) Values (2, 'BANCO DOIS', "
                "'9999', 1)");
        executa("Update Or Insert Into ContaGrupo (idContaGrupo, Grupo) Values (2, 'OBRA QEL') Matching (idContaGrupo)");
        executa("Update Or Insert Into Empresa (idEmpresa, NomeEmpresa) Values (3, 'FILIAL') Matching (idEmpresa)");
        executa("Insert Into Fornecedor (idFornecedor, NomeRazao, Apelido) Values (32, 'BETA', 'BETA')");
        // The doubled quote is SQL escaping: the stored name is D'AVILA, which puts an apostrophe
        // in the data the list reads.
        executa("Insert Into Cliente (idCliente, Cliente, LimiteCompra, ValorSaldo) Values (8, 'D''AVILA', 100, 100)");
        // The orders of the customer accounts: 502 cancelled.
        pedido(500, 77, 7, "N");
        pedido(501, 78, 8, "N");
        pedido(502, 79, 7, "S");
        // Supplier 31: one open and provisioned, one paid, and a cancelled
        // instalment carrying the open one's number.
        contaLista(1, "P", "F", "idFornecedor", 31, 1, "'MATERIAL D''OBRA'", "3", "1", "Null", "2025-03-01");
        det(11, 1, 1, "100.10", "2025-03-10", "N", "N", "S", "'NF1'", "'X'");
        det(12, 1, 2, "200.20", "2025-03-20", "S");
        // Takes Parcela 1 again within account 1, so the instalment number does not identify a row
        // here; CODCONTADET does.
        det(13, 1, 1, "50.00", "2025-03-20", "N", "S");
        // Supplier 32, no description, due on the month's last day.
        contaLista(2, "P", "F", "idFornecedor", 32, 2, "Null", "Null", "2", "Null", "2025-03-01");
        det(21, 2, 1, "0.30", "2025-03-31");
        // A planned account.
        contaLista(3, "P", "P", "idPlano", 41, 1, "'LUZ'", "Null", "Null", "Null", "2025-03-01");
        det(31, 3, 1, "10.05", "2025-03-15");
        // Receivables: customer 7 (one in March, one in April), customer 8
        // with a blank description.
        contaLista(4, "R", "C", "idCliente", 7, 1, "'FIADO'", "Null", "Null", "500", "2025-03-02");
        det(41, 4, 1, "30.00", "2025-03-12");
        det(42, 4, 2, "30.00", "2025-04-12");
        // Registered in February but due in March, so a March period gives different answers on
        // the two dates.
        contaLista(5, "R", "C", "idCliente", 8, 2, "' '", "Null", "Null", "501", "2025-02-01");
        det(51, 5, 1, "12.34", "2025-03-25", "S");
        // contaLista writes 'N' as the account's own cancelled mark, so the cancellation can be
        // found only through order 502.
        contaLista(6, "R", "C", "idCliente", 7, 1, "'CANCELADO'", "Null", "Null", "502", "2025-03-03");
        det(61, 6, 1, "5.00", "2025-05-01");
    }
    void TearDown() override
    {
        // A test may never have opened these screens, hence the isLoaded checks. One left loaded
        // would carry its state into the next test.
        if (forms::Default<FrmconContasPagRec>().isLoaded())
            forms::Default<FrmconContasPagRec>().Unload();
        if (forms::Default<Frm_Preview_Crystal>().isLoaded())
            forms::Default<Frm_Preview_Crystal>().Unload();
        // The path is static state outside the fixture; without this it would stay set for later
        // tests in the same process.
        vb::App::setPath(QString());
        CenarioContas::TearDown();
    }

    // Values are bound as parameters here, so cancelado is passed as plain text, unlike the SQL
    // fragments that contaLista and det take.
    static void pedido(int id, int dia, int cliente, const char *cancelado)
    {
        gConexao.Execute("Insert Into Comanda (idComanda, ComandaDia, idCliente, Cancelado, DataAbertura, DataInicio) Values "
                "(?, ?, ?, ?, '2025-03-02', '2025-03-02')",
                {id, dia, cliente, cancelado});
    }
    // coluna names the one counterpart column to fill and quem is its code; the other counterpart
    // columns are left out of the Insert. descricao, empresa, contaMov and comanda go into the SQL
    // as they stand, so a caller passes Null or a text with its own quotes, while cadastro is
    // quoted here.
    static void contaLista(int codigo, const char *pr, const char *tipo, const char *coluna, int quem, int grupo,
                      const char *descricao, const char *empresa, const char *contaMov, const char *comanda,
                      const char *cadastro)
    {
        executa(QString("Insert Into Conta (CodConta, PR, TipoConta, %1, idContaGrupo, idContaTipo, Descricao, "
                        "Empresa, idContaMov, idComanda, DataCadastro, cancelada) Values (%2, '%3', '%4', %5, %6, 1, "
                        "%7, %8, %9, %10, '%11', 'N')")
                    .arg(coluna)
                    .arg(codigo)
                    .arg(pr, tipo)
                    .arg(quem)
                    .arg(grupo)
                    .arg(descricao, empresa, contaMov, comanda, cadastro));
    }
    // doc and doc2 need their own SQL quotes, but valor is a bare number with a decimal point and
    // the dates and flags are quoted here. ValorPago is written as 0 even when paga is "S", and no
    // payment date is set.
    static void det(int detalhe, int codigo, int numero, const char *valor, const char *vencimento,
                    const char *paga = "N", const char *cancelada = "N", const char *prov = "N",
                    const char *doc = "Null", const char *doc2 = "Null")
    {
        // The flags are declared as paga, cancelada, prov but inserted as Paga, Provisionado,
        // cancelada; the last arg call swaps them to match. Filling its seven values in one call
        // also keeps a percent sign in one of them from being taken as a placeholder.
        executa(QString("Insert Into ContaDet (CODCONTADET, CodConta, Parcela, ValorParcela, DataVcto, Documento, "
                        "Documento2, ValorJuros, ValorDesc, ValorPago, Paga, Provisionado, cancelada, BaixaCaixa) "
                        "Values (%1, %2, %3, %4, '%5', %6, %7, 0, 0, 0, '%8', '%9', '%10', 'N')")
                    .arg(detalhe)
                    .arg(codigo)
                    .arg(numero)
                    .arg(valor, vencimento, doc, doc2, paga, prov, cancelada));
    }

    // The screen is a shared instance, so all three properties are assigned on each call, before
    // it is shown. Leaving out rel or modo clears what an earlier call had set.
    static FrmconContasPagRec &lista(const QString &tipo, const QString &rel = QString(),
                                     const QString &modo = QString())
    {
        auto &t = forms::Default<FrmconContasPagRec>();
        t.Tipoconta = tipo;
        t.Rel = rel;
        t.ModoRelatorio = modo;
        mostra(t);
        return t;
    }
    // Reading moves the grid's current cell, so a test that depends on the selected row must set
    // it again afterwards.
    static QString celula(FrmconContasPagRec &t, int col, int row)
    {
        t.grd->setCol(col);
        t.grd->setRow(row);
        return t.grd->Text();
    }
    // Moves the current cell just as celula does.
    static qint64 cor(FrmconContasPagRec &t, int col, int row)
    {
        t.grd->setCol(col);
        t.grd->setRow(row);
        return t.grd->BackColor();
    }
    // The instalment keys of the grid, top to bottom.
    static QStringList chaves(FrmconContasPagRec &t)
    {
        QStringList l;
        // Rows count from 1, and the first row with an empty column 2 ends the list even if later
        // rows are filled. The MaxRows test comes first, so no cell past the last row is read.
        for (int r = 1; r <= t.grd->MaxRows() && !celula(t, 2, r).isEmpty(); ++r)
            l << celula(t, 12, r);
        return l;
    }
    // The same default instance that TearDown unloads, so a test need not close the preview
    // itself.
    static Frm_Preview_Crystal &preview() { return forms::Default<Frm_Preview_Crystal>(); }
};
