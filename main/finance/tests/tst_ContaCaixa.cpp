// A sale put on the customer's account from the sales screen, through to the
// daily closing of the register that sold it: listed in the closing's summary
// and marked taken in by the closing.
#include "main/cash/frmcaixaFechamento.h"
#include "main/finance/tests/CenarioContas.h"
#include "platform/vb/App.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class ContaCaixa : public CenarioContas {
protected:
    void SetUp() override
    {
        CenarioContas::SetUp();
        platform::vb::App::setPath(programa.path());
        QDir(programa.path()).mkdir("reci");
        gCaixa = 1;
        executa("Update Or Insert Into CliDono (IDCLIENTE, Cliente, QuantCaixa) Values (1, 'Loja', 1) "
                "Matching (IDCLIENTE)");
        executa("Delete From Geral");
        executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, '03/05/2025', "
                "'03/05/2025 08:00:00')");
        executa("Insert Into Comanda (idComanda, ComandaDia, idCliente, DataAbertura, Total, Caixa) "
                "Values (501, 12, 7, '03/05/2025 09:00', 150, 1)");
    }
    void TearDown() override
    {
        forms::Default<frmcaixaFechamento>().Unload();
        gCaixa = 0;
        gDataMovimento = QDateTime();
        platform::vb::App::setPath(QString());
        CenarioContas::TearDown();
    }
    // The "Contas a Receber" button of the sales screen for order 501, left unpaid.
    void poeNaConta()
    {
        FrmContasPagRec &f = tela();
        f.PagarReceber = "R";
        f.setTipo("N");
        f.CodComanda = 501;
        mostra(f);
        f.cboPago->setListIndex(1);
        ASSERT_EQ(f.cboPago->Text(), "Não");
        forms::activate(&f);
        forms::click(f.cmdSalvar);
        f.Unload();
    }
    // The summary grid's rows that list receivables.
    static QStringList marcarConta(frmcaixaFechamento &f)
    {
        QStringList linhas;
        for (int row = 1; row <= f.GridResumo1->MaxRows(); ++row) {
            QStringList l;
            for (int col = 1; col <= 7; ++col) {
                f.GridResumo1->setCol(col);
                f.GridResumo1->setRow(row);
                l << f.GridResumo1->Text();
            }
            if (l.at(3) == "Marcar Conta")
                linhas << l.join("|");
        }
        return linhas;
    }

    QTemporaryDir programa;
};

} // namespace

TEST_F(ContaCaixa, ASaleOnTheCustomersAccountIsListedAndMarkedByTheClosing)
{
    poeNaConta();
    EXPECT_EQ(texto("Select Paga || '/' || BaixaCaixa || '/' || idCaixa || '/' || DataFechamento From ContaDet"),
              "N/N/1/2025-03-05");
    frmcaixaFechamento &f = forms::Default<frmcaixaFechamento>();
    f.Show();
    EXPECT_EQ(marcarConta(f), QStringList{"1|1|05/03/2025|Marcar Conta|JOAO|150,00|R"});
    f.chkPapel->setValue(true);
    boxes.answer(forms::vbYes, "Confirme o Próximo Fechamento : ");
    f.cmdSalvar_Click();
    EXPECT_EQ(texto("Select Count(*) From CaixaFechamento"), "1");
    EXPECT_EQ(texto("Select BaixaCaixa From ContaDet"), "S");
    // Taken in: the next period no longer lists it.
    EXPECT_EQ(marcarConta(f), QStringList{});
}

TEST_F(ContaCaixa, AnAccountNotHandedOverFromASaleNamesNoRegister)
{
    FrmContasPagRec &f = nova("R");
    cabecalho(f, "7");
    f.txtValorTotal->setText("80,00");
    f.txtQTParcela->setText("1");
    f.txtValorParcela->setText("80,00");
    f.txtParcela->setText("1");
    forms::activate(&f);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select Count(*) || '/' || Coalesce(Max(idCaixa), -1) From ContaDet"), "1/-1");
}
