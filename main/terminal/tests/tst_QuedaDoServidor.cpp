// The register's database server killed dead in the middle of a command of
// the sales screen and started again while the register attaches again: the
// register tells once what is stored (the order read again, by its number),
// shows it so, and runs nothing again by itself.
#include "database/DeliveredDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/FormDriver.h"

#include <memory>

namespace {

const QString kVoltou = QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida. ");

class QuedaDoServidor : public pagamento::Tela {
protected:
    void SetUp() override
    {
        pagamento::Tela::SetUp();
        // The fixture's database, served by a server of its own.
        gConexao.Close();
        servidor = std::make_unique<database::testing::PrivateServer>(dir.filePath("run"));
        QString saida;
        ASSERT_TRUE(servidor->start(saida)) << saida.toStdString();
        gConexao.Open(database::connectionTextFor(servidor->location(path)));
    }
    void TearDown() override
    {
        gConexao.setStatementFaultHook({});
        gConexao.setFaultHook({});
        pagamento::Tela::TearDown();
        servidor.reset();
    }

    enum class Onde { Comando, Commit, DepoisDoCommit };
    // From now on the server is killed once: before the k-th statement sent
    // (Comando), at the commit (Commit), or once the commit is written and
    // before its answer comes (DepoisDoCommit: the commit goes through and the
    // next one, empty, meets the dead server). It is started again at the
    // register's first attempt to attach again.
    void mataEm(Onde onde, int k = 0)
    {
        morto = false;
        gConexao.setStatementFaultHook([this, onde, k, n = 0](const QString &) mutable {
            if (!morto && onde == Onde::Comando && ++n == k) {
                morto = true;
                servidor->kill();
            }
        });
        gConexao.setFaultHook([this, onde](const QString &op) {
            if (op == "commit" && !morto && onde == Onde::Commit) {
                morto = true;
                servidor->kill();
            } else if (op == "commit" && !morto && onde == Onde::DepoisDoCommit) {
                morto = true;
                gConexao.CommitTrans();
                gConexao.BeginTrans();
                servidor->kill();
            } else if (op == "attach" && morto) {
                QString saida;
                if (!servidor->start(saida))
                    ADD_FAILURE() << saida.toStdString();
            }
        });
    }
    void semQueda()
    {
        gConexao.setStatementFaultHook({});
        gConexao.setFaultHook({});
    }
    // The statements F8 sends up to the close's commit, counted on a close
    // that goes through.
    int comandosDoFechamento()
    {
        FrmVendaTerminal &t = venda();
        int n = 0;
        bool commit = false;
        gConexao.setStatementFaultHook([&](const QString &) { n += commit ? 0 : 1; });
        gConexao.setFaultHook([&](const QString &op) { commit = commit || op == "commit"; });
        pagaComF8(t);
        semQueda();
        EXPECT_EQ(valor("Select Status From Comanda Where idComanda = " + m_chave), "F");
        novaTela();
        return n;
    }
    // Two units of PO DE CAFE with the service ticked, the panel open on F9
    // asking 22,00.
    FrmVendaTerminal &venda()
    {
        FrmVendaTerminal &t = vendaDe(2);
        m_chave = t.txtIdComanda->Text();
        forms::click(t.cmdGarcom);
        tecla(t, Qt::Key_F9);
        EXPECT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(t.lblcxValorCobrado->Text(), "22,00");
        return t;
    }
    QString comoEsta()
    {
        return valor("Select Status || ' ' || Coalesce(TotalPago, 0) || ' ' || (Select Count(*) From BaixaReceber B "
                     "Where B.idComanda = C.idComanda) || ' ' || (Select Count(*) From Caixa X Join BaixaReceber B On "
                     "B.idBaixa = X.idBaixa Where B.idComanda = C.idComanda) From Comanda C Where idComanda = " +
                     m_chave);
    }

    std::unique_ptr<database::testing::PrivateServer> servidor;
    bool morto = false;
    QString m_chave;
};

} // namespace

// F8 as a key on a panel of 22,00 (the service ticked), the server killed
// before each statement of the close, at its commit, and after its commit:
// one box tells what is stored, and the screen shows it; nothing runs again
// by itself; an order left open is closed by F9 and F8 again, once.
TEST_F(QuedaDoServidor, TheServerKilledAtEachWriteOfTheCloseIsToldAsTheOrderIsStored)
{
    parametro(9, "S");
    executa("Update CliDono Set PorcGarcom = 10");
    const int comandos = comandosDoFechamento();
    ASSERT_GT(comandos, 10);
    struct Caso {
        Onde onde;
        int k;
    };
    std::vector<Caso> casos;
    for (int k = 1; k <= comandos; ++k)
        casos.push_back({Onde::Comando, k});
    casos.push_back({Onde::Commit, 0});
    casos.push_back({Onde::DepoisDoCommit, 0});
    int gravados = 0; // closes the kill found stored
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.onde == Onde::Comando ? "statement " + std::to_string(c.k)
                                             : (c.onde == Onde::Commit ? "commit" : "after the commit"));
        FrmVendaTerminal &t = venda();
        linha(t, 0, kDinheiro, t.lblcxValorCobrado->Text());
        const qsizetype antes = mensagens().size();
        mataEm(c.onde, c.k);
        tecla(t, Qt::Key_F8);
        semQueda();
        ASSERT_TRUE(morto);
        const QString estado = comoEsta();
        const bool gravado = estado == "F 22.00 1 1";
        gravados += gravado ? 1 : 0;
        // A kill before the commit writes nothing: the close is not taken up
        // again on the new connection.
        EXPECT_EQ(gravado, c.onde == Onde::DepoisDoCommit) << estado.toStdString();
        const QString numero = " a Comanda " + valor("Select ComandaDia From Comanda Where idComanda = " + m_chave);
        if (gravado) {
            EXPECT_EQ(mensagens().mid(antes),
                      QStringList{kVoltou + "O recebimento foi gravado:" + numero + " está fechada, paga R$ 22,00."});
            // The sale stands: the screen takes the next one.
            EXPECT_EQ(t.txtIdComanda->Text(), "");
        } else {
            EXPECT_EQ(estado, "P 0.00 0 0");
            EXPECT_EQ(mensagens().mid(antes), QStringList{kVoltou + "O recebimento não foi gravado:" + numero +
                                                          " está aberta, devendo R$ 22,00."});
            // The order as stored, the panel down: no key or click left to close it again.
            EXPECT_EQ(t.txtIdComanda->Text(), m_chave);
            EXPECT_FALSE(t.pnlFechar->Visible());
        }
        // Nothing runs again afterwards.
        forms::processPosted();
        EXPECT_EQ(comoEsta(), estado);
        EXPECT_EQ(mensagens().size(), antes + 1);
        if (!gravado) {
            // The cashier receives it again: once.
            pagaTudo(t);
            EXPECT_EQ(comoEsta(), "F 22.00 1 1");
        }
        novaTela();
    }
    EXPECT_EQ(gravados, 1);
}
