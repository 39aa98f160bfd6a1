#pragma once
// The fixture of the account screen: the customer screens' fixture (a copy of
// the delivered database, scripted boxes, the lookup catalogue), a plan entry,
// a cost centre, a type, a supplier and a customer to search, a clock on
// 05/03/2025, and helpers to open the screen as its callers do and read its grid.
#include "main/customers/tests/CenarioClientes.h"
#include "main/finance/FrmContasPagRec.h"

class CenarioContas : public CenarioClientes {
protected:
    void SetUp() override
    {
        CenarioClientes::SetUp();
        sim->current = QDateTime(QDate(2025, 3, 5), QTime(10, 0));
        executa("Update Or Insert Into PlanoConta (idConta, Conta) Values (41, 'ALUGUEL QEL') Matching (idConta)");
        executa(
            "Update Or Insert Into ContaGrupo (idContaGrupo, Grupo) Values (1, 'LOJA QEL') Matching (idContaGrupo)");
        executa("Update Or Insert Into ContaTipo (idContaTipo, Tipo) Values (1, 'FIXA QEL') Matching (idContaTipo)");
        executa("Insert Into Fornecedor (idFornecedor, NomeRazao, Apelido) Values (31, 'ALFA QEL LTDA', 'ALFA')");
        executa("Insert Into Cliente (idCliente, Cliente, LimiteCompra, ValorSaldo) Values (7, 'JOAO', 500, 500)");
    }
    void TearDown() override
    {
        if (forms::Default<FrmContasPagRec>().isLoaded())
            forms::Default<FrmContasPagRec>().Unload();
        CenarioClientes::TearDown();
    }

    // This computer as register 4, user 7, with its day opened at abertura
    // ("03/05/2025 08:00") and working on 03/05/2025.
    void abreCaixa4(const QString &abertura)
    {
        gCaixa = 4;
        gUsuario = QStringLiteral("7");
        executa("Delete From Geral Where Caixa = 4");
        executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values ((Select Coalesce(Max(id), 0) + 1 From "
                "Geral), 4, '03/05/2025', '" +
                abertura + "')");
    }

    static FrmContasPagRec &tela() { return forms::Default<FrmContasPagRec>(); }
    // The accounts list's "new".
    static FrmContasPagRec &nova(const QString &pagarReceber)
    {
        FrmContasPagRec &f = tela();
        f.CodComanda = 0;
        f.setTipo("N");
        f.PagarReceber = pagarReceber;
        mostra(f);
        return f;
    }
    // The accounts list's pick of an instalment.
    static FrmContasPagRec &edita(const QString &pagarReceber, int conta, int detalhe)
    {
        FrmContasPagRec &f = tela();
        f.setTipo("E");
        f.PagarReceber = pagarReceber;
        f.setKeys(1);
        f.setKey(0, QString::number(conta));
        f.setKey(1, QString::number(detalhe));
        mostra(f);
        return f;
    }
    // Plan (or customer, or supplier) by its code, cost centre 1 and type 1, through the searches.
    static void cabecalho(FrmContasPagRec &f, const QString &contraparte = "41")
    {
        f.txtProcura1->setText(contraparte);
        f.cmdBusca1_Click();
        f.txtProcura2->setText("1");
        f.cmdBusca2_Click();
        f.txtProcura3->setText("1");
        f.cmdBusca3_Click();
    }
    // A new payable of 80,00 in two instalments from 31/01/2025, first document 1001.
    static FrmContasPagRec &novaDeDuasParcelas()
    {
        FrmContasPagRec &f = nova("P");
        forms::activate(&f);
        cabecalho(f);
        f.txtQTParcela->setText("2");
        saiCom(f.txtValorTotal, "80");
        f.txtDataVcto->setText("31/01/2025");
        f.txtDocumento->setText("1001");
        return f;
    }
    // Gives the box the focus, a text, and leaves it with Tab (its leave handler runs).
    static void saiCom(forms::TextBox *caixa, const QString &t)
    {
        caixa->SetFocus();
        caixa->setText(t);
        forms::press(Qt::Key_Tab);
        forms::processPosted();
    }
    static QString celula(FrmContasPagRec &f, int col, int row)
    {
        f.grdConta->setCol(col);
        f.grdConta->setRow(row);
        return f.grdConta->Text();
    }
    static qint64 cor(FrmContasPagRec &f, int col, int row)
    {
        f.grdConta->setCol(col);
        f.grdConta->setRow(row);
        return f.grdConta->BackColor();
    }
    // An account with its instalments, written as the screen writes them.
    static void novaConta(int codigo, const QString &pr, const QString &cliente = "Null")
    {
        executa(QString("Insert Into Conta (CodConta, PR, TipoConta, idPlano, idCliente, idContaGrupo, idContaTipo, "
                        "ValorTotal, QTParcela, DataCadastro, cancelada) Values (%1, '%2', 'P', %3, %4, 1, 1, 300, 3, "
                        "'03/01/2025', 'N')")
                    .arg(codigo)
                    .arg(pr, pr == "R" ? "Null" : "41", cliente));
    }
    static void parcela(int detalhe, int codigo, int numero, const QString &valor, const QString &paga = "N",
                        const QString &cancelada = "N", const QString &pago = "0", const QString &provisionado = "N")
    {
        executa(QString("Insert Into ContaDet (CODCONTADET, CodConta, Parcela, ValorParcela, DataVcto, Documento, "
                        "Documento2, DataPgto, ValorJuros, ValorDesc, ValorPago, Paga, Provisionado, cancelada, "
                        "BaixaCaixa) Values (%1, %2, %3, %4, '0%3/10/2025', 'D%3', 'A%3', %5, 0, 0, %6, '%7', '%8', "
                        "'%9', 'N')")
                    .arg(detalhe)
                    .arg(codigo)
                    .arg(numero)
                    .arg(valor, paga == "S" ? "'03/04/2025'" : "Null", pago, paga, provisionado, cancelada));
    }
};
