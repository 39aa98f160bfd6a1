// The register's database server killed dead in the middle of a command of
// the sales screen and started again while the register attaches again: the
// register tells once what is stored (the order read again, by its number),
// shows it so, and runs nothing again by itself.
#include "database/DeliveredDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/access/FrmUsuario.h"
#include "main/access/SenhaSegura.h"
#include "main/terminal/tests/Mostra.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/FormDriver.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    // The server killed once, before the first statement that holds trecho.
    void mataNoComando(const QString &trecho)
    {
        morto = false;
        gConexao.setStatementFaultHook([this, trecho](const QString &sql) {
            if (!morto && sql.contains(trecho)) {
                morto = true;
                servidor->kill();
            }
        });
        gConexao.setFaultHook([this](const QString &op) {
            if (op == "attach" && morto) {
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
    // The statements a command sends up to its commit, counted on a run that
    // goes through.
    static int comandosAteOCommit(const std::function<void()> &comando)
    {
        int n = 0;
        bool commit = false;
        gConexao.setStatementFaultHook([&](const QString &) { n += commit ? 0 : 1; });
        gConexao.setFaultHook([&](const QString &op) { commit = commit || op == "commit"; });
        comando();
        gConexao.setStatementFaultHook({});
        gConexao.setFaultHook({});
        return n;
    }
    struct Caso {
        Onde onde;
        int k;
        std::string nome() const
        {
            return onde == Onde::Comando ? "statement " + std::to_string(k)
                                         : (onde == Onde::Commit ? "commit" : "after the commit");
        }
    };
    // A kill before each of n statements, at the commit and after it.
    static std::vector<Caso> quedas(int n)
    {
        std::vector<Caso> casos;
        for (int k = 1; k <= n; ++k)
            casos.push_back({Onde::Comando, k});
        casos.push_back({Onde::Commit, 0});
        casos.push_back({Onde::DepoisDoCommit, 0});
        return casos;
    }
    // The order's lines as stored: item, quantity and reversal mark.
    QString linhas()
    {
        return valor("Select Coalesce(List(idItemProduto || 'x' || Cast(Quantidade As Integer) || Coalesce(Extorno, "
                     "'N'), ' '), '-') From (Select * From ComandaMovimentoDia Where idComanda = " +
                     m_chave + " Order By idItemComanda)");
    }
    QString numero() { return valor("Select ComandaDia From Comanda Where idComanda = " + m_chave); }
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
    const std::vector<Caso> casos = quedas(comandos);
    int gravados = 0; // closes the kill found stored
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome());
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

// The order's only line deleted (F7, Yes) while the server is killed before
// each statement of the delete, at its commit and after it: the line goes
// and the order ends cancelled together, or neither; never an open order
// without lines. One box tells which, and no "Erro ao excluir um registro".
TEST_F(QuedaDoServidor, TheLastLinesDeleteAndTheOrdersEndAreOneWrite)
{
    const auto exclui = [&](FrmVendaTerminal &t) {
        boxes.answer(forms::vbYes, "Exclui produto");
        tecla(t, Qt::Key_F7);
    };
    // The line picked in the grid, as the cashier clicks it.
    const auto vendaDeUmaLinha = [&]() -> FrmVendaTerminal & {
        FrmVendaTerminal &t = vendaDe(2);
        m_chave = t.txtIdComanda->Text();
        t.SelecionaLinhaVenda(4, 1);
        return t;
    };
    FrmVendaTerminal &primeira = vendaDeUmaLinha();
    const int comandos = comandosAteOCommit([&] { exclui(primeira); });
    ASSERT_EQ(valor("Select Cancelado || ' ' || Status || ' ' || Total From Comanda Where idComanda = " + m_chave),
              "S P 0.00");
    ASSERT_EQ(linhas(), "-");
    novaTela();
    int gravados = 0;
    for (const Caso &c : quedas(comandos)) {
        SCOPED_TRACE(c.nome());
        FrmVendaTerminal &t = vendaDeUmaLinha();
        const QString n = numero();
        const qsizetype antes = mensagens().size();
        mataEm(c.onde, c.k);
        exclui(t);
        semQueda();
        ASSERT_TRUE(morto);
        const QString pedido = valor("Select Cancelado || ' ' || Coalesce(Status, '-') || ' ' || Total From Comanda "
                                     "Where idComanda = " +
                                     m_chave);
        const bool gravado = linhas() == "-";
        gravados += gravado ? 1 : 0;
        EXPECT_EQ(gravado, c.onde == Onde::DepoisDoCommit);
        QStringList ditas = mensagens().mid(antes);
        ditas.removeAll(QStringLiteral("Exclui produto"));
        if (gravado) {
            EXPECT_EQ(pedido, "S P 0.00");
            EXPECT_EQ(ditas,
                      QStringList{kVoltou + "O produto PO DE CAFE foi excluído: a Comanda " + n + " está cancelada."});
            EXPECT_EQ(t.txtIdComanda->Text(), "");
        } else {
            EXPECT_EQ(pedido, "N P 20.00");
            EXPECT_EQ(linhas(), "2x2N");
            EXPECT_EQ(ditas, QStringList{kVoltou + "O produto PO DE CAFE não foi excluído: a Comanda " + n +
                                         " está aberta, devendo R$ 20,00."});
            EXPECT_EQ(t.txtIdComanda->Text(), m_chave);
        }
        novaTela();
    }
    EXPECT_EQ(gravados, 1);
}

// A line of an order paid in part reversed (F7, Yes) while the server is
// killed before each statement of the reversal, at its commit and after it:
// the reversal is written whole (the line marked, the order's payment given
// back out of the drawer) or not at all, and one box tells which.
TEST_F(QuedaDoServidor, AReversalCutByTheServerIsWrittenWholeOrNotAndToldSo)
{
    segundoCaixa();
    parametro(19, "S");
    const auto estorna = [&](FrmVendaTerminal &t) {
        boxes.answer(forms::vbYes, "Extorna produto");
        tecla(t, Qt::Key_F7);
    };
    // 20,00 of PO DE CAFE and 2,50 of CAFE, 10,00 of it paid; the order opened
    // again from the list and its first line picked.
    const auto vendaPaga = [&]() -> FrmVendaTerminal & {
        FrmVendaTerminal &v = vendaDe(2);
        vende(v, "789", "1");
        m_chave = v.txtIdComanda->Text();
        pagaParte(v, "10,00");
        EXPECT_EQ(valor("Select TotalPago From Comanda Where idComanda = " + m_chave), "10");
        FrmVendaTerminal &t = pelaLista(m_chave);
        t.SelecionaLinhaVenda(4, 1);
        return t;
    };
    const QString caixa = "(Select Count(*) From Caixa)";
    FrmVendaTerminal &primeira = vendaPaga();
    const int comandos = comandosAteOCommit([&] { estorna(primeira); });
    const QString estornada = linhas() + " " +
                              valor("Select Coalesce(Status, '-') || ' ' || TotalPago || ' ' || " + caixa +
                                    " From Comanda Where idComanda = " + m_chave);
    ASSERT_TRUE(estornada.startsWith("2x2S 1x1N ")) << estornada.toStdString();
    novaTela();
    int gravados = 0;
    for (const Caso &c : quedas(comandos)) {
        SCOPED_TRACE(c.nome());
        FrmVendaTerminal &t = vendaPaga();
        const QString n = numero();
        const QString antes = linhas() + " " +
                              valor("Select Coalesce(Status, '-') || ' ' || TotalPago || ' ' || " + caixa +
                                    " From Comanda Where idComanda = " + m_chave);
        const qsizetype vistas = mensagens().size();
        mataEm(c.onde, c.k);
        estorna(t);
        semQueda();
        ASSERT_TRUE(morto);
        const QString depois = linhas() + " " +
                               valor("Select Coalesce(Status, '-') || ' ' || TotalPago || ' ' || " + caixa +
                                     " From Comanda Where idComanda = " + m_chave);
        const bool gravado = depois != antes;
        gravados += gravado ? 1 : 0;
        EXPECT_EQ(gravado, c.onde == Onde::DepoisDoCommit);
        QStringList ditas = mensagens().mid(vistas);
        ditas.removeAll(QStringLiteral("Extorna produto"));
        ASSERT_EQ(ditas.size(), 1) << ditas.join(" / ").toStdString();
        if (gravado) {
            // The first write's whole effect, the drawer's row with it.
            EXPECT_EQ(depois.section(' ', 0, 2), estornada.section(' ', 0, 2));
            EXPECT_TRUE(ditas.first().startsWith(kVoltou + "O produto PO DE CAFE foi extornado: a Comanda " + n))
                << ditas.first().toStdString();
        } else {
            EXPECT_EQ(ditas.first(), kVoltou + "O produto PO DE CAFE não foi extornado: a Comanda " + n +
                                         " está aberta, devendo R$ 12,50 (pagos R$ 10,00).");
        }
        novaTela();
        executa("Delete From Caixa Where TipoMovimento = 'S'");
    }
    EXPECT_EQ(gravados, 1);
}

// A delivery fee of 3,00 typed while the server is killed before the fee's
// write, at its commit and after it: the box then shows the fee as stored
// (0,00 when the write was cut, 3,00 when it was written), not what was typed.
TEST_F(QuedaDoServidor, AfterALostConnectionTheFeeBoxShowsTheStoredFee)
{
    const auto digitaTaxa = [](FrmVendaTerminal &t) {
        t.txtTaxaEntrega->setText("3,00");
        t.txtTaxaEntrega_LostFocus();
    };
    FrmVendaTerminal &primeira = vendaDe(2);
    m_chave = primeira.txtIdComanda->Text();
    const int comandos = comandosAteOCommit([&] { digitaTaxa(primeira); });
    ASSERT_EQ(valor("Select Cast(ValorFrete * 100 As Integer) From Comanda Where idComanda = " + m_chave), "300");
    novaTela();
    int gravados = 0;
    for (const Caso &c : quedas(comandos)) {
        SCOPED_TRACE(c.nome());
        FrmVendaTerminal &t = vendaDe(2);
        m_chave = t.txtIdComanda->Text();
        mataEm(c.onde, c.k);
        digitaTaxa(t);
        semQueda();
        ASSERT_TRUE(morto);
        const QString taxa =
            valor("Select Cast(Coalesce(ValorFrete, 0) * 100 As Integer) From Comanda Where idComanda = " + m_chave);
        gravados += taxa == "300" ? 1 : 0;
        EXPECT_EQ(taxa, c.onde == Onde::DepoisDoCommit ? "300" : "0");
        EXPECT_EQ(t.txtTaxaEntrega->Text(), taxa == "300" ? "3,00" : "0,00");
        novaTela();
    }
    EXPECT_EQ(gravados, 1);
}

// An order opened again from the list while the server is killed as its
// lines are read: the connection tells it, and no box names its error number
// as an order ("Erro ao gravar a Comanda 3709").
TEST_F(QuedaDoServidor, ALineLoadCutByALostConnectionNamesNoErrorNumberAsAnOrder)
{
    FrmVendaTerminal &v = vendaDe(2);
    m_chave = v.txtIdComanda->Text();
    novaTela();
    const qsizetype antes = mensagens().size();
    mataNoComando("(Select U.MedidaFracao From Unidade U");
    FrmVendaTerminal &t = pelaLista(m_chave);
    semQueda();
    ASSERT_TRUE(morto);
    const QStringList ditas = mensagens().mid(antes);
    EXPECT_EQ(ditas.filter("Erro ao gravar a Comanda").size(), 0) << ditas.join(" / ").toStdString();
    EXPECT_EQ(ditas.filter("A conexão com o banco de dados caiu").size(), 1) << ditas.join(" / ").toStdString();
    EXPECT_TRUE(t.isLoaded());
}

// The supervisor asked for a delete types a wrong password while the server
// is down: the access log's row meets the lost connection, and the loss is
// told once, in the system's words, as the delete's own outcome; no box
// shows the engine's text.
TEST_F(QuedaDoServidor, AWrongSupervisorPasswordWhileTheServerIsDownTellsTheLossInTheSystemsWords)
{
    SenhaSegura::defineCusto(SenhaSegura::Custo::Teste);
    executa("Insert Into CadUsuarios (UsuCodigo, UsuNome, UsuSenha, CodPerfil, UsuSituacao, UsuTentativas, "
            "UsuDataInicio, UsuNivel) Values ('SUP1', 'Chefe', '" +
            SenhaSegura::gera("chefe") + "', 7, 'A', 0, Current_Date, 0)");
    boxes.onModal<FrmUsuario>([this](FrmUsuario *f) {
        terminal_teste::mostra(*f);
        f->cbLogin->SetFocus();
        forms::type("SUP1");
        forms::press(Qt::Key_Return);
        mataNoComando("UsLog");
        forms::type("errada");
        forms::press(Qt::Key_Return);
        if (f->isLoaded())
            forms::press(Qt::Key_Escape);
        return 0;
    });
    FrmVendaTerminal &t = vendaDe(2);
    m_chave = t.txtIdComanda->Text();
    const QString n = numero();
    t.ExcluiItem = "S";
    t.SelecionaLinhaVenda(4, 1);
    const qsizetype antes = mensagens().size();
    boxes.answer(forms::vbYes, "Exclui produto");
    tecla(t, Qt::Key_F7);
    semQueda();
    ASSERT_TRUE(morto);
    QStringList ditas = mensagens().mid(antes);
    ditas.removeAll(QStringLiteral("Exclui produto"));
    EXPECT_EQ(ditas, (QStringList{QStringLiteral(" Senha Errada "),
                                  kVoltou + "O produto PO DE CAFE não foi excluído: a Comanda " + n +
                                      " está aberta, devendo R$ 20,00."}));
    EXPECT_EQ(linhas(), "2x2N");
}
