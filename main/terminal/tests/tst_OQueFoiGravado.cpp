// Each command of the order cut by a lost connection before each of its
// statements, at its commit (not sent), with its commit's answer lost and
// right after its commit: the register tells once, naming the order, whether
// the command's own change is stored (its rows read back by what identifies
// them) and what the order stands at, and the screen shows the order as
// stored. A command cut on an order another register changed meanwhile is
// told not stored. A read that meets the loss tells only that the connection
// came back.
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Connection.h"
#include "platform/data/testing/LostConnection.h"
#include "platform/forms/testing/FormDriver.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString kAConexaoVoltou = QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida.");
const QString kAConexaoNaoVoltou = QStringLiteral(
    "A conexão com o banco de dados caiu e não foi restabelecida: verifique a rede e o servidor do banco de dados.");

// What the engine raises when the server went away under an operation.
data::DbError falhaDaRede()
{
    return data::DbError(platform::data::testing::lostConnection());
}

class OQueFoiGravado : public pagamento::Tela {
protected:
    void TearDown() override
    {
        semQueda();
        pagamento::Tela::TearDown();
    }

    enum class Onde {
        Comando,         // before the k-th statement the command sends
        Commit,          // at its commit, before it is sent
        RespostaPerdida, // its commit written, the answer lost
        AposOCommit,     // the commit answered; the next statement meets the loss
    };
    // When the server answers again: at the register's first try; only
    // after its tries, by the time the tell reads the order; only once the
    // cashier has read the tell; or not while the command is told.
    enum class Volta { Logo, DepoisDasTentativas, DepoisDoAviso, Nunca };
    struct Caso {
        Onde onde;
        int k = 0;
        Volta volta = Volta::Logo;
        std::string nome() const
        {
            const std::string volta = this->volta == Volta::Logo                  ? ""
                                      : this->volta == Volta::DepoisDasTentativas ? ", back after the tries"
                                      : this->volta == Volta::DepoisDoAviso       ? ", back after the tell"
                                                                                  : ", not back";
            switch (onde) {
            case Onde::Comando:
                return "statement " + std::to_string(k) + volta;
            case Onde::Commit:
                return "commit" + volta;
            case Onde::RespostaPerdida:
                return "commit's answer" + volta;
            case Onde::AposOCommit:
                return "after the commit" + volta;
            }
            return {};
        }
        bool gravado() const { return onde == Onde::RespostaPerdida || onde == Onde::AposOCommit; }
    };
    static std::vector<Caso> quedas(int n)
    {
        std::vector<Caso> c;
        for (int k = 1; k <= n; ++k)
            c.push_back({Onde::Comando, k});
        for (Onde o : {Onde::Commit, Onde::RespostaPerdida, Onde::AposOCommit})
            c.push_back({o});
        // The server slower than the register's tries: cut before the first
        // statement (nothing stored), and with the commit's answer lost
        // (stored, known by reading its rows back); and the server not back.
        c.push_back({Onde::Comando, 1, Volta::DepoisDasTentativas});
        c.push_back({Onde::RespostaPerdida, 0, Volta::DepoisDasTentativas});
        c.push_back({Onde::RespostaPerdida, 0, Volta::Nunca});
        c.push_back({Onde::RespostaPerdida, 0, Volta::DepoisDoAviso});
        return c;
    }
    // The connection lost once, where the case says; it comes back as the
    // case says (the register tries once).
    void cai(const Caso &c)
    {
        m_queda = c;
        caiu = false;
        comitou = false;
        gConexao.ReconnectTimeout = 0;
        int tentativas = c.volta == Volta::DepoisDasTentativas ? 1 : c.volta == Volta::Nunca ? 1 << 30 : 0;
        gConexao.setStatementFaultHook([this, c, n = 0](const QString &) mutable {
            if (caiu)
                return;
            if ((c.onde == Onde::Comando && ++n == c.k) || (c.onde == Onde::AposOCommit && comitou)) {
                caiu = true;
                throw falhaDaRede();
            }
        });
        const qsizetype antesDoAviso = mensagens().size();
        gConexao.setFaultHook([this, c, tentativas, antesDoAviso](const QString &op) mutable {
            // The command's own questions are no tell.
            const bool semAviso = c.volta == Volta::DepoisDoAviso && ditasDesde(antesDoAviso).isEmpty();
            if (op == "attach" && caiu && (tentativas > 0 || semAviso)) {
                --tentativas;
                throw falhaDaRede();
            }
            if (op != "commit" || caiu)
                return;
            if (c.onde == Onde::Commit) {
                caiu = true;
                throw falhaDaRede();
            }
            if (c.onde == Onde::RespostaPerdida) {
                caiu = true;
                gConexao.CommitTrans();
                gConexao.BeginTrans();
                throw falhaDaRede();
            }
            comitou = comitou || c.onde == Onde::AposOCommit;
        });
    }
    void semQueda()
    {
        gConexao.ReconnectTimeout = 30;
        m_queda.reset();
        gConexao.setStatementFaultHook({});
        gConexao.setFaultHook({});
    }

    // A command as the cashier gives it, and how the test knows what it stored.
    struct Comando {
        std::function<FrmVendaTerminal &()> prepara;
        std::function<void(FrmVendaTerminal &)> faz;
        // The command's own change stored, as the test reads it.
        std::function<bool()> gravado;
        // What the register tells after the connection's word (numero: the order's).
        std::function<QString(bool gravado, const QString &numero)> dito;
        // The screen as stored, when the test looks at it.
        std::function<void(FrmVendaTerminal &, bool gravado)> tela = {};
    };
    // The statements the command sends up to its commit, on a run that goes through.
    int comandos(const Comando &c)
    {
        FrmVendaTerminal &t = c.prepara();
        int n = 0;
        bool commit = false;
        gConexao.setStatementFaultHook([&](const QString &sql) {
            if (qEnvironmentVariableIsSet("QEL_VER"))
                qWarning("%d %s", n + 1, qPrintable(sql.left(150)));
            n += commit ? 0 : 1;
        });
        gConexao.setFaultHook([&](const QString &op) { commit = commit || op == "commit"; });
        c.faz(t);
        semQueda();
        EXPECT_TRUE(c.gravado()) << "the command goes through";
        novaTela();
        return n;
    }
    QStringList ditasDesde(qsizetype antes) const
    {
        QStringList ditas = mensagens().mid(antes);
        for (const char *pergunta : {"Exclui produto", "Tem certeza que deseja cancelar esta Venda"})
            ditas.removeAll(QString::fromUtf8(pergunta));
        return ditas;
    }
    // Each case: one box, naming the order, that says what is stored.
    void percorre(const Comando &c, const std::vector<Caso> &casos)
    {
        for (const Caso &q : casos) {
            SCOPED_TRACE(q.nome());
            FrmVendaTerminal &t = c.prepara();
            const QString numero = t.txtComandaDia->Caption();
            const qsizetype antes = mensagens().size();
            cai(q);
            try {
                c.faz(t);
            } catch (const std::exception &e) {
                ADD_FAILURE() << "an error nobody handled: " << e.what();
            }
            semQueda();
            const bool gravado = c.gravado();
            if (!caiu) {
                // Nothing after the commit met the loss: the command went through untold.
                EXPECT_EQ(q.onde, Onde::AposOCommit);
                EXPECT_TRUE(gravado);
                novaTela();
                continue;
            }
            EXPECT_EQ(gravado, q.gravado());
            EXPECT_FALSE(gConexao.inTransaction());
            if (q.volta == Volta::Nunca || q.volta == Volta::DepoisDoAviso) {
                // Nothing could be read: the box says so and what to check,
                // and nothing of how the order stands.
                const QStringList ditas = ditasDesde(antes);
                ASSERT_EQ(ditas.size(), 1) << ditas.join(" / ").toStdString();
                EXPECT_TRUE(ditas[0].startsWith(kAConexaoNaoVoltou + " ")) << ditas[0].toStdString();
                EXPECT_FALSE(ditas[0].contains(QStringLiteral(" está "))) << ditas[0].toStdString();
                // Back once the box is read: the screen as stored, the totals too.
                if (q.volta == Volta::DepoisDoAviso && c.tela)
                    c.tela(t, gravado);
                novaTela();
                continue;
            }
            // How the order stands is told once read, the connection back;
            // what needs no reading (a first line whose commit never left)
            // is told with the connection as the register's tries left it.
            const QString dito = c.dito(gravado, numero);
            const QString conexao = q.volta == Volta::DepoisDasTentativas && !dito.contains(QStringLiteral(" está "))
                                        ? kAConexaoNaoVoltou
                                        : kAConexaoVoltou;
            EXPECT_EQ(ditasDesde(antes), QStringList{conexao + " " + dito});
            if (c.tela)
                c.tela(t, gravado);
            novaTela();
        }
    }
    QString deChave(const QString &sql) { return valor(sql.arg(m_chave)); }

    // Whether a question asked after the command's first n statements is
    // reached: the connection is not lost before it.
    bool perguntaChega(int n) const { return !m_queda || m_queda->onde != Onde::Comando || m_queda->k > n; }

    QString m_chave;
    std::optional<Caso> m_queda; // where the connection is lost, while it is
    bool caiu = false;
    bool comitou = false;
};

} // namespace

// F8 on the whole debt and on a part of it: the settlement is the
// receipt; the order as it then stands, the panel down.
TEST_F(OQueFoiGravado, TheCloseAndThePartPaymentAreToldByTheirSettlement)
{
    struct Forma {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> paga;
        QString gravada, naoGravada;
    };
    const Forma formas[] = {
        {"the whole debt", [](FrmVendaTerminal &t) { pagaComF8(t); }, "está fechada, paga R$ 20,00.",
         "está aberta, devendo R$ 20,00."},
        {"a part", [](FrmVendaTerminal &t) { tecla(t, Qt::Key_F8); }, "está aberta, devendo R$ 15,00 (pagos R$ 5,00).",
         "está aberta, devendo R$ 20,00."},
    };
    for (const Forma &caso : formas) {
        SCOPED_TRACE(caso.nome);
        const bool inteira = std::string(caso.nome) == "the whole debt";
        Comando c;
        c.prepara = [&]() -> FrmVendaTerminal & {
            FrmVendaTerminal &t = vendaDe(2);
            m_chave = t.txtIdComanda->Text();
            tecla(t, Qt::Key_F9);
            // A part: the amount typed as charged and handed over.
            if (!inteira) {
                t.lblcxValorCobrado->setText("5,00");
                t.lblcxValorCobrado_LostFocus();
                linha(t, 0, kDinheiro, "5,00");
            }
            return t;
        };
        c.faz = caso.paga;
        c.gravado = [&] { return deChave("Select Count(*) From BaixaReceber Where idComanda = %1") == "1"; };
        c.dito = [&](bool gravado, const QString &numero) {
            return (gravado ? "O recebimento foi gravado: a Comanda " : "O recebimento não foi gravado: a Comanda ") +
                   numero + " " + (gravado ? caso.gravada : caso.naoGravada);
        };
        c.tela = [&](FrmVendaTerminal &t, bool gravado) {
            EXPECT_FALSE(t.pnlFechar->Visible());
            // A closed order leaves the screen for the next sale; an open one
            // shows what it owes, unless the part payment stored had already
            // left it for the next sale, as every part payment does.
            if (gravado && inteira)
                EXPECT_EQ(t.txtIdComanda->Text(), QString());
            else if (!gravado || !t.txtIdComanda->Text().isEmpty())
                EXPECT_EQ(t.txtIdComanda->Text(), m_chave);
            if (!t.txtIdComanda->Text().isEmpty())
                EXPECT_EQ(t.TotalPago->Caption(), gravado ? "5,00" : "0,00");
        };
        percorre(c, quedas(comandos(c)));
    }
}

// Register 2 sells a line on the order or pays 5,00 of it after register 1
// loaded it; register 1's F8 or delete is cut before each statement it sends
// before it finds the order changed: nothing of it is written, and it is
// told so, with what the order owes now.
TEST_F(OQueFoiGravado, ACommandCutOnAnOrderAnotherRegisterChangedIsToldNotStored)
{
    segundoCaixa();
    struct Mudanca {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> faz;
        QString devendo;
    };
    const Mudanca mudancas[] = {
        {"register 2 sells a line", [](FrmVendaTerminal &o) { vende(o, "790", "1"); }, "devendo R$ 32,50."},
        {"register 2 pays 5,00", [this](FrmVendaTerminal &o) { pagaParte(o, "5,00"); },
         "devendo R$ 17,50 (pagos R$ 5,00)."},
    };
    struct Acao {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> faz;
        QString naoGravado;
        QString gravadoPelaTela; // what the test reads as this command's own
    };
    const Acao acoes[] = {
        {"F8", [](FrmVendaTerminal &t) { pagaComF8(t); }, "O recebimento não foi gravado",
         "Select Count(*) From BaixaReceber Where idComanda = %1 And ValorRecebido > 5"},
        {"the delete",
         [this](FrmVendaTerminal &t) {
             boxes.answer(forms::vbYes, "Exclui produto");
             t.cmdExcluiReg_Click();
         },
         "O produto CAFE não foi excluído",
         "Select 1 - Count(*) From ComandaMovimentoDia Where idComanda = %1 And idItemProduto = 1"},
    };
    for (const Mudanca &m : mudancas)
        for (const Acao &a : acoes) {
            SCOPED_TRACE(std::string(m.nome) + ", then " + a.nome);
            // 20,00 of PO DE CAFE and 2,50 of CAFE; the panel open on it, or
            // its CAFE picked in the grid; then register 2 acts.
            const auto prepara = [&]() -> FrmVendaTerminal & {
                FrmVendaTerminal &t = vendaDe(2);
                vende(t, "789", "1");
                m_chave = t.txtIdComanda->Text();
                if (std::string(a.nome) == "F8") {
                    tecla(t, Qt::Key_F9);
                    EXPECT_EQ(t.lblcxValorCobrado->Text(), "22,50");
                } else {
                    selecionaProduto(t, "CAFE");
                }
                naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, m_chave); }, m.faz);
                return t;
            };
            // The statements the command sends before it tells the order changed.
            int n = 0;
            {
                FrmVendaTerminal &t = prepara();
                const qsizetype antes = mensagens().size();
                gConexao.setStatementFaultHook([&](const QString &) { n += ditasDesde(antes).isEmpty() ? 1 : 0; });
                a.faz(t);
                semQueda();
                novaTela();
            }
            ASSERT_GT(n, 0);
            for (int k = 1; k <= n; ++k) {
                SCOPED_TRACE("statement " + std::to_string(k));
                FrmVendaTerminal &t = prepara();
                const QString numero = t.txtComandaDia->Caption();
                const qsizetype antes = mensagens().size();
                cai({Onde::Comando, k});
                try {
                    a.faz(t);
                } catch (const std::exception &e) {
                    ADD_FAILURE() << "an error nobody handled: " << e.what();
                }
                semQueda();
                if (!caiu) {
                    novaTela();
                    continue;
                }
                EXPECT_EQ(deChave(a.gravadoPelaTela), "0");
                EXPECT_EQ(ditasDesde(antes), QStringList{kAConexaoVoltou + " " + a.naoGravado + ": a Comanda " +
                                                         numero + " está aberta, " + m.devendo});
                novaTela();
            }
        }
}

// The delivery fee and the discount typed and left, and "+" joining another
// order: the values set, or the other order's lines found on this one.
TEST_F(OQueFoiGravado, TheFeeTheDiscountAndTheJoinAreToldByWhatTheySet)
{
    Comando taxa;
    taxa.prepara = [&]() -> FrmVendaTerminal & {
        FrmVendaTerminal &t = vendaDe(2);
        m_chave = t.txtIdComanda->Text();
        return t;
    };
    taxa.faz = [](FrmVendaTerminal &t) {
        t.txtTaxaEntrega->setText("3,00");
        t.txtTaxaEntrega_LostFocus();
    };
    taxa.gravado = [&] {
        return deChave("Select Cast(Coalesce(ValorFrete, 0) * 100 As Integer) From Comanda "
                       "Where idComanda = %1") == "300";
    };
    taxa.dito = [](bool gravado, const QString &numero) {
        return QString(gravado ? "A taxa de entrega foi gravada" : "A taxa de entrega não foi gravada") +
               ": a Comanda " + numero + " está aberta, devendo R$ " + (gravado ? "23,00." : "20,00.");
    };
    taxa.tela = [](FrmVendaTerminal &t, bool gravado) {
        EXPECT_EQ(t.txtTaxaEntrega->Text(), gravado ? "3,00" : "0,00");
        EXPECT_EQ(t.lblTotal->Caption(), gravado ? "23,00" : "20,00");
    };
    {
        SCOPED_TRACE("the fee");
        percorre(taxa, quedas(comandos(taxa)));
    }

    Comando desconto;
    desconto.prepara = [&]() -> FrmVendaTerminal & {
        FrmVendaTerminal &t = vendaDe(2);
        m_chave = t.txtIdComanda->Text();
        tecla(t, Qt::Key_F9);
        return t;
    };
    desconto.faz = [](FrmVendaTerminal &t) {
        t.txtcxValorDesconto->setText("2,00");
        t.txtcxValorDesconto_LostFocus();
    };
    desconto.gravado = [&] {
        return deChave("Select Cast(Coalesce(TotalDesconto, 0) * 100 As Integer) From Comanda "
                       "Where idComanda = %1") == "200";
    };
    desconto.dito = [](bool gravado, const QString &numero) {
        return QString(gravado ? "O desconto foi gravado" : "O desconto não foi gravado") + ": a Comanda " + numero +
               " está aberta, devendo R$ " + (gravado ? "18,00." : "20,00.");
    };
    desconto.tela = [](FrmVendaTerminal &t, bool gravado) {
        // The panel opens again on the order as stored.
        EXPECT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(t.lblcxValorCobrado->Text(), gravado ? "18,00" : "20,00");
    };
    {
        SCOPED_TRACE("the discount");
        percorre(desconto, quedas(comandos(desconto)));
    }

    QString outro;
    QString numeroOutro;
    Comando junta;
    junta.prepara = [&]() -> FrmVendaTerminal & {
        FrmVendaTerminal &b = vendaDe(1);
        outro = b.txtIdComanda->Text();
        numeroOutro = b.txtComandaDia->Caption();
        novaTela();
        FrmVendaTerminal &t = vendaDe(2);
        m_chave = t.txtIdComanda->Text();
        return t;
    };
    junta.faz = [&](FrmVendaTerminal &t) { t.JuntaComandas(numeroOutro); };
    junta.gravado = [&] { return valor("Select Count(*) From Comanda Where idComanda = " + outro) == "0"; };
    junta.dito = [&](bool gravado, const QString &numero) {
        return "O Pedido " + numeroOutro + (gravado ? " foi juntado" : " não foi juntado") + ": a Comanda " + numero +
               " está aberta, devendo R$ " + (gravado ? "30,00." : "20,00.");
    };
    junta.tela = [&](FrmVendaTerminal &t, bool gravado) {
        EXPECT_EQ(t.txtIdComanda->Text(), m_chave);
        EXPECT_EQ(t.lblTotal->Caption(), gravado ? "30,00" : "20,00");
        // F9 opens on the order as stored: no other register acted.
        const qsizetype antes = mensagens().size();
        tecla(t, Qt::Key_F9);
        EXPECT_EQ(mensagens().mid(antes), QStringList());
        EXPECT_EQ(t.lblcxValorCobrado->Text(), gravado ? "30,00" : "20,00");
    };
    {
        SCOPED_TRACE("the join");
        percorre(junta, quedas(comandos(junta)));
    }
}

// The first line of a new sale, which creates the order, and a pizza's
// second half: the line's row found by its key. A flavour stored before the
// loss is shown stored, so that it is not typed again.
TEST_F(OQueFoiGravado, TheFirstLineAndAFlavourAreToldByTheirRows)
{
    // The orders before the case's: the new one is above them.
    QString ultima;
    const auto nova = [&](const QString &coluna) {
        return valor("Select " + coluna + " From Comanda Where idComanda > " + ultima);
    };
    Comando primeira;
    // The product found and its quantity typed; the command is the line's confirmation.
    primeira.prepara = [&]() -> FrmVendaTerminal & {
        ultima = valor("Select Coalesce(Max(idComanda), 0) From Comanda");
        FrmVendaTerminal &t = abreVenda();
        t.txtProcura4->setText("790");
        t.cmdBusca4_Click();
        t.txtQuantidade->setText("2");
        return t;
    };
    primeira.faz = [](FrmVendaTerminal &t) { t.txtQuantidade_LostFocus(); };
    primeira.gravado = [&] {
        return valor("Select Count(*) From ComandaMovimentoDia Where idComanda > " + ultima) == "1";
    };
    primeira.dito = [&](bool gravado, const QString &) {
        return gravado ? "O item PO DE CAFE foi gravado: a Comanda " + nova("ComandaDia") +
                             " está aberta, devendo R$ 20,00."
                       : QStringLiteral("O item PO DE CAFE não foi gravado e a Comanda não foi aberta.");
    };
    primeira.tela = [&](FrmVendaTerminal &t, bool gravado) {
        // No order stands without its line.
        EXPECT_EQ(valor("Select Count(*) From Comanda Where idComanda > " + ultima), gravado ? "1" : "0");
        EXPECT_EQ(t.txtIdComanda->Text(), gravado ? nova("idComanda") : QString());
        if (gravado)
            EXPECT_EQ(t.lblTotal->Caption(), "20,00");
    };
    {
        SCOPED_TRACE("the first line");
        percorre(primeira, quedas(comandos(primeira)));
    }

    parametro(1, "S");
    parametro(3, "S");
    Comando sabor;
    sabor.prepara = [&]() -> FrmVendaTerminal & {
        FrmVendaTerminal &t = abreVenda();
        vende(t, "999", "1");
        detalhe(t, "1101", "Meio");
        m_chave = t.txtIdComanda->Text();
        // The second half found and its kind chosen; the command is its confirmation.
        t.txtProcura8->setText("1201");
        t.cmdBusca8_Click();
        for (int i = 0; i < t.cboPreparo->ListCount(); ++i)
            if (t.cboPreparo->List(i) == "Meio")
                t.cboPreparo->setListIndex(i);
        return t;
    };
    sabor.faz = [](FrmVendaTerminal &t) { t.txtValor8_LostFocus(); };
    sabor.gravado = [&] {
        return deChave("Select Count(*) From ComandaMovimentoDia Where idComanda = %1 And "
                       "idItemProduto = 12") == "1";
    };
    sabor.dito = [](bool gravado, const QString &numero) {
        return QString(gravado ? "O item MUSSARELA foi gravado" : "O item MUSSARELA não foi gravado") + ": a Comanda " +
               numero + " está aberta, devendo R$ " + (gravado ? "35,00." : "30,00.");
    };
    sabor.tela = [&](FrmVendaTerminal &t, bool gravado) {
        EXPECT_EQ(t.lblTotal->Caption(), gravado ? "35,00" : "30,00");
        // The frame is ready for the next flavour, the pizza's line kept.
        EXPECT_TRUE(t.fraDetalhe->Visible());
        EXPECT_FALSE(t.txtidItemComanda->Text().trimmed().isEmpty());
        t.cmdGosto_Click();
        EXPECT_EQ(deChave("Select Count(*) From ComandaMovimentoDia Where idComanda = %1 And idLink Is Null"), "1");
        EXPECT_EQ(deChave("Select Count(*) From ComandaMovimentoDia Where idComanda = %1 And idLink Is Not Null"),
                  gravado ? "2" : "1");
    };
    {
        SCOPED_TRACE("a flavour");
        percorre(sabor, quedas(comandos(sabor)));
    }
}

// A read that meets the loss, nothing being written: the next key after a
// first line reads the order, and the box says only that the connection
// came back.
TEST_F(OQueFoiGravado, AReadThatMeetsTheLossTellsOnlyThatTheConnectionCameBack)
{
    FrmVendaTerminal &t = vendaDe(2);
    const QString chave = t.txtIdComanda->Text();
    const qsizetype antes = mensagens().size();
    cai({Onde::Comando, 1});
    tecla(t, Qt::Key_F9);
    semQueda();
    ASSERT_TRUE(caiu);
    const QStringList ditas = mensagens().mid(antes);
    EXPECT_TRUE(ditas.contains(kAConexaoVoltou)) << ditas.join(" / ").toStdString();
    EXPECT_EQ(ditas.filter("não foi gravad").size(), 0) << ditas.join(" / ").toStdString();
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), "1");
}

// A flavour deleted with Delete in the pizza's detail grid, a line's
// quantity or price typed over, and a flavour's price typed over: the
// flavour's row gone, or what the change set on the row. The grid and the
// total show what is stored.
TEST_F(OQueFoiGravado, TheFlavourDeleteAndTheChangesOfALineAreToldByTheirRows)
{
    parametro(1, "S");
    parametro(3, "S");
    // A pizza of CALABRESA (30,00) and MUSSARELA (40,00) halves: 35,00.
    const auto pizza = [&]() -> FrmVendaTerminal & {
        FrmVendaTerminal &t = abreVenda();
        vende(t, "999", "1");
        detalhe(t, "1101", "Meio");
        detalhe(t, "1201", "Meio");
        m_chave = t.txtIdComanda->Text();
        return t;
    };
    const auto linhaDe = [&](int item, const QString &coluna) {
        return deChave("Select Cast(" + coluna +
                       " * 100 As Integer) From ComandaMovimentoDia Where idComanda = %1 "
                       "And idItemProduto = " +
                       QString::number(item));
    };
    struct Mudanca {
        const char *nome;
        QString produto;
        std::function<FrmVendaTerminal &()> prepara;
        std::function<void(FrmVendaTerminal &)> faz;
        std::function<bool()> gravado;
        const char *acao; // as told: "excluído", "alterado"
        QString totalGravado, totalAntes;
        // The grid's rows as stored: the flavours', or the sale grid's line.
        std::function<QString(FrmVendaTerminal &)> grade;
        QString gradeGravada, gradeAntes;
    };
    // The pizza as the screen shows it once told: the frame closed, its row
    // in the sale grid naming its flavours, with its price.
    const auto sabores = [](FrmVendaTerminal &t) {
        EXPECT_FALSE(t.fraDetalhe->Visible());
        for (int r = 1; r <= t.GridVenda->MaxRows(); ++r)
            if (celula(t.GridVenda, 4, r).trimmed().startsWith("PIZZA MEIO"))
                return celula(t.GridVenda, 4, r).trimmed() + " " + celula(t.GridVenda, 6, r).trimmed();
        return QString();
    };
    const auto linhaNaGrade = [](FrmVendaTerminal &t) {
        for (int r = 1; r <= t.GridVenda->MaxRows(); ++r)
            if (celula(t.GridVenda, 4, r).trimmed() == "PO DE CAFE")
                return celula(t.GridVenda, 5, r).trimmed() + " " + celula(t.GridVenda, 6, r).trimmed() + " " +
                       celula(t.GridVenda, 7, r).trimmed();
        return QString();
    };
    // PO DE CAFE at 10,00 twice, picked in the grid, a quantity or a price typed over.
    const auto linhaDigitada = [&](const QString &quantidade, const QString &preco) {
        return [&, quantidade, preco]() -> FrmVendaTerminal & {
            FrmVendaTerminal &t = vendaDe(2);
            m_chave = t.txtIdComanda->Text();
            selecionaProduto(t, "PO DE CAFE");
            EXPECT_EQ(t.EstadoItem, "A");
            t.txtQuantidade->setText(quantidade);
            t.lblValorVenda->setText(preco);
            return t;
        };
    };
    const Mudanca mudancas[] = {
        {"a flavour deleted with Delete", "CALABRESA",
         [&]() -> FrmVendaTerminal & {
             FrmVendaTerminal &t = pizza();
             t.GridGosto->SetFocus();
             t.SelecionaLinhaSabor(1, 1);
             return t;
         },
         [](FrmVendaTerminal &t) { tecla(t, Qt::Key_Delete); },
         [&] {
             return deChave("Select Count(*) From ComandaMovimentoDia Where idComanda = %1 And idItemProduto = 11") ==
                    "0";
         },
         "excluído", "40,00", "35,00", sabores, "PIZZA MEIO: MUSSARELA 40,00",
         "PIZZA MEIO: CALABRESA e MUSSARELA 35,00"},
        // Through "Excluir" with the frame open: the delete's own tell, once,
        // naming the pizza's line, as that delete names its line.
        {"a flavour deleted with Excluir", "PIZZA MEIO",
         [&]() -> FrmVendaTerminal & {
             FrmVendaTerminal &t = pizza();
             t.GridGosto->SetFocus();
             t.SelecionaLinhaSabor(1, 1);
             return t;
         },
         [this](FrmVendaTerminal &t) {
             boxes.answer(forms::vbYes, "Exclui produto");
             t.cmdExcluiReg_Click();
         },
         [&] {
             return deChave("Select Count(*) From ComandaMovimentoDia Where idComanda = %1 And idItemProduto = 11") ==
                    "0";
         },
         "excluído", "40,00", "35,00", sabores, "PIZZA MEIO: MUSSARELA 40,00",
         "PIZZA MEIO: CALABRESA e MUSSARELA 35,00"},
        // The only flavour of the order's only pizza: the pizza's line goes
        // with it, and the order ends cancelled in the same write.
        {"the last flavour of the order's only pizza deleted with Delete", "CALABRESA",
         [&]() -> FrmVendaTerminal & {
             FrmVendaTerminal &t = abreVenda();
             vende(t, "999", "1");
             detalhe(t, "1101", "Meio");
             m_chave = t.txtIdComanda->Text();
             t.GridGosto->SetFocus();
             t.SelecionaLinhaSabor(1, 1);
             return t;
         },
         [](FrmVendaTerminal &t) { tecla(t, Qt::Key_Delete); },
         [&] { return deChave("Select Count(*) From ComandaMovimentoDia Where idComanda = %1") == "0"; }, "excluído",
         "", "30,00", sabores, "", "PIZZA MEIO: CALABRESA 30,00"},
        {"a line's quantity typed over", "PO DE CAFE", linhaDigitada("3", "10,00"),
         [](FrmVendaTerminal &t) { t.txtQuantidade_LostFocus(); }, [&] { return linhaDe(2, "Quantidade") == "300"; },
         "alterado", "30,00", "20,00", linhaNaGrade, "3 10,00 30,00", "2 10,00 20,00"},
        {"a line's price typed over", "PO DE CAFE", linhaDigitada("2", "12,00"),
         [](FrmVendaTerminal &t) { t.lblValorVenda_LostFocus(); },
         [&] { return linhaDe(2, "ValorUnitario") == "1200"; }, "alterado", "24,00", "20,00", linhaNaGrade,
         "2 12,00 24,00", "2 10,00 20,00"},
        {"a flavour's price typed over", "MUSSARELA",
         [&]() -> FrmVendaTerminal & {
             FrmVendaTerminal &t = pizza();
             t.GridGosto->SetFocus();
             t.SelecionaLinhaSabor(1, 2);
             EXPECT_EQ(t.EstadoSabor, "A");
             t.txtValor8->setText("50");
             return t;
         },
         [](FrmVendaTerminal &t) { t.txtValor8_LostFocus(); }, [&] { return linhaDe(12, "ValorUnitario") == "5000"; },
         "alterado", "40,00", "35,00", sabores, "PIZZA MEIO: CALABRESA e MUSSARELA 40,00",
         "PIZZA MEIO: CALABRESA e MUSSARELA 35,00"},
    };
    for (const Mudanca &m : mudancas) {
        SCOPED_TRACE(m.nome);
        Comando c;
        c.prepara = m.prepara;
        c.faz = m.faz;
        c.gravado = m.gravado;
        // No total once stored: the order ended cancelled.
        const bool termina = m.totalGravado.isEmpty();
        c.dito = [&](bool gravado, const QString &numero) {
            return "O produto " + m.produto + (gravado ? " foi " : " não foi ") + m.acao + ": a Comanda " + numero +
                   (gravado && termina ? QString(" está cancelada.")
                                       : " está aberta, devendo R$ " + (gravado ? m.totalGravado : m.totalAntes) + ".");
        };
        c.tela = [&](FrmVendaTerminal &t, bool gravado) {
            if (gravado && termina) {
                // The order ended: the next sale, the frame closed.
                EXPECT_EQ(deChave("Select Cancelado From Comanda Where idComanda = %1"), "S");
                EXPECT_EQ(t.txtIdComanda->Text(), QString());
                EXPECT_FALSE(t.fraDetalhe->Visible());
                return;
            }
            EXPECT_EQ(t.txtIdComanda->Text(), m_chave);
            EXPECT_EQ(t.lblTotal->Caption(), gravado ? m.totalGravado : m.totalAntes);
            EXPECT_EQ(m.grade(t), gravado ? m.gradeGravada : m.gradeAntes);
            // Nothing of the command is left in the fields to be written again.
            EXPECT_EQ(t.EstadoItem, "N");
            EXPECT_NE(t.EstadoSabor, "A");
        };
        percorre(c, quedas(comandos(c)));
    }
}

// The order cancelled with F11 (the cancel button's command) and with F2,
// and with 5,00 paid: the order's own cancel mark. A cancelled order leaves
// the screen for the next sale; one not cancelled stays as stored.
TEST_F(OQueFoiGravado, TheCancelIsToldByTheOrdersCancelMark)
{
    struct Forma {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> cancela;
        int antesDaPergunta; // the statements before the cancel's question: the lock's read
    };
    const Forma formas[] = {
        {"F11", [](FrmVendaTerminal &t) { tecla(t, Qt::Key_F11); }, 1},
        {"F2", [](FrmVendaTerminal &t) { tecla(t, Qt::Key_F2); }, 0},
    };
    // Each way unpaid; a paid order's cancel, which also writes the cash-out, with F11.
    const std::pair<const Forma &, bool> casos[] = {{formas[0], false}, {formas[1], false}, {formas[0], true}};
    for (const auto &[f, pago] : casos) {
        SCOPED_TRACE(std::string(f.nome) + (pago ? ", 5,00 paid" : ", unpaid"));
        Comando c;
        c.prepara = [&]() -> FrmVendaTerminal & {
            FrmVendaTerminal &t = vendaDe(2);
            m_chave = t.txtIdComanda->Text();
            if (pago) {
                pagaParte(t, "5,00");
                if (t.txtIdComanda->Text().isEmpty())
                    carregaNaTela(t, m_chave);
            }
            return t;
        };
        c.faz = [&](FrmVendaTerminal &t) {
            if (perguntaChega(f.antesDaPergunta))
                boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
            f.cancela(t);
        };
        c.gravado = [&] { return deChave("Select Cancelado From Comanda Where idComanda = %1") == "S"; };
        c.dito = [&](bool gravado, const QString &numero) {
            return "A Comanda " + numero + (gravado ? " foi cancelada" : " não foi cancelada") + ": a Comanda " +
                   numero +
                   (gravado ? QString(" está cancelada.")
                            : QString(" está aberta, devendo R$ ") + (pago ? "15,00 (pagos R$ 5,00)." : "20,00."));
        };
        c.tela = [&](FrmVendaTerminal &t, bool gravado) {
            EXPECT_EQ(t.txtIdComanda->Text(), gravado ? QString() : m_chave);
            if (!gravado) {
                EXPECT_EQ(t.lblTotal->Caption(), "20,00");
                EXPECT_EQ(t.TotalPago->Caption(), pago ? "5,00" : "0,00");
            }
        };
        // The first cancel of a paid order creates the types its cash-out
        // row is written with: the statements are counted on the next.
        if (pago)
            comandos(c);
        percorre(c, quedas(comandos(c)));
    }
}
