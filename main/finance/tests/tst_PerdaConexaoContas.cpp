// The account saves cut by a lost connection at their commit (nothing
// written), with the commit's answer lost and just after the commit
// (written): one box says, from the save's own rows read back, whether it
// is stored, and the screen goes on as after a save or as before it.
#include "CenarioLista.h"

#include "platform/data/Connection.h"
#include "platform/data/testing/LostConnection.h"

namespace {

using platform::data::testing::CommitCut;

class PerdaConexaoContas : public CenarioLista {
protected:
    struct Caso {
        CommitCut corte;
        bool grava;
    };
    static constexpr Caso kCasos[] = {
        {CommitCut::NotSent, false}, {CommitCut::AnswerLost, true}, {CommitCut::JustAfter, true}};

    // The boxes a click shows, the connection cut where the case says.
    QStringList salva(const Caso &c, forms::CommandButton *botao)
    {
        const qsizetype vistas = boxes.texts().size();
        {
            platform::data::testing::CutAtCommit corte(gConexao, c.corte);
            forms::click(botao);
            EXPECT_TRUE(corte.cut());
        }
        EXPECT_FALSE(gConexao.inTransaction());
        return boxes.texts().mid(vistas);
    }
    static QString dito(const Caso &c, const QString &oQue)
    {
        return QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida. ") + (c.grava ? "Foi gravado: " : "Não foi gravado: ") + oQue + ".";
    }
};

TEST_F(PerdaConexaoContas, ANewAccountIsToldAsStored)
{
    boxes.acknowledgeOkBoxes();
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(int(c.corte));
        executa("Delete From ContaDet Where CodConta > 6");
        executa("Delete From Conta Where CodConta > 6");
        FrmContasPagRec &f = novaDeDuasParcelas();
        EXPECT_EQ(salva(c, f.cmdSalvar), QStringList{dito(c, "a conta a pagar 7 de R$ 80,00")});
        EXPECT_EQ(conta("Select Count(*) From ContaDet Where CodConta = 7"), c.grava ? 2 : 0);
        // Stored, the screen shows the account saved; not, the fields to save again.
        EXPECT_EQ(f.Tipo(), c.grava ? "ES" : "N");
        EXPECT_EQ(f.txtCodConta->Text(), c.grava ? "7" : "");
        f.Unload();
    }
}

TEST_F(PerdaConexaoContas, AnInstalmentPostedToTheCashIsToldAsStored)
{
    abreCaixa4(QStringLiteral("03/04/2025 08:00"));
    boxes.acknowledgeOkBoxes();
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(int(c.corte));
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        executa("Delete From MovimentoCaixa");
        executa("Update ContaDet Set Paga = 'N', ValorPago = 0, ValorCaixa = 0, DataPgto = Null Where CODCONTADET = 41");
        FrmContasPagRec &f = edita("R", 4, 41);
        forms::activate(&f);
        f.grdConta_Click(1, 1);
        f.cboPago->setListIndex(0);
        f.chkCaixa->setValue(1);
        EXPECT_EQ(salva(c, f.cmdSalvar),
                  QStringList{dito(c, "a baixa no caixa da parcela 01 da conta 4, R$ " + f.txtValorPago->Text())});
        EXPECT_EQ(texto("Select Paga From ContaDet Where CODCONTADET = 41"), c.grava ? "S" : "N");
        EXPECT_EQ(conta("Select Count(*) From Caixa Where Caixa = 4"), c.grava ? 1 : 0);
        // Posted once: a stored posting leaves the tick cleared.
        EXPECT_EQ(f.chkCaixa->Value(), c.grava ? 0 : 1);
        f.Unload();
    }
}

TEST_F(PerdaConexaoContas, ABatchSettlementIsToldAsStoredAndListedAgain)
{
    auto &r = lista("R");
    forms::click(r.cmdExibir);
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(int(c.corte));
        executa("Update ContaDet Set Paga = 'N', ValorPago = 0, DataPgto = Null Where CODCONTADET = 41");
        forms::click(r.cmdExibir);
        boxes.answer(forms::vbYes, QStringLiteral("Baixar todas as contas acima, não paga "));
        boxes.acknowledgeOkBoxes();
        const QStringList ditas = salva(c, r.cmdLote);
        EXPECT_EQ(ditas.mid(1), QStringList{dito(c, "a baixa em lote das parcelas 41")});
        EXPECT_EQ(texto("Select Paga From ContaDet Where CODCONTADET = 41"), c.grava ? "S" : "N");
        // The list shows the instalment as stored.
        EXPECT_EQ(celula(r, 10, 1), c.grava ? "S" : "N");
    }
}

} // namespace
