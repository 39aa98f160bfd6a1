// The stock of sales made through the sales screen while another register
// changes every stock row the screen takes from: each take meets the other's
// version of its row, waits for it, and runs again on the row as the other
// committed it. Each take is written once and only once: nothing lost,
// nothing doubled, whatever else the line write did before it. A line that
// waits longer for the other register's row says what it waits for.
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/GravacaoLinha.h"
#include "main/terminal/tests/TerminalTeste.h"
#include "main/terminal/tests/Vendas.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testing/FormDriver.h"

#include <QRegularExpression>
#include <future>

using platform::data::Connection;
using platform::data::Recordset;

namespace {

class EstoqueConcorrente : public terminal_teste::Terminal {
protected:
    void SetUp() override
    {
        Terminal::SetUp();
        for (const char *sql : {
                 "Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'G')",
                 "Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (1, 'UN', 'N', 'N')",
                 "Insert Into Produto (idProduto, Descricao) Values (1, 'CAFE')",
                 "Insert Into Produto (idProduto, Descricao) Values (2, 'PO')",
                 "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
                 "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (1, 1, '789', 2.5, 1, 1000, 1, 1, '1', "
                 "'N', 'N')",
                 "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
                 "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (2, 2, '790', 10, 5, 1000, 1, 1, '1', "
                 "'N', 'N')",
                 "Insert Into Insumo (idInsumo, idItemProduto, idItemInsumo, Quantidade) Values (1, 1, 2, 0.2)",
                 "Update CliDono Set ImprimeRecibo = 'N'",
                 "Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, NaoFechaVenda) Values (903, "
                 "'DINHEIRO', 'S', 'N') Matching (TipoPagamento)",
             })
            executa(sql);
    }
    // The registers' connections: to the database file (the embedded engine),
    // or through the private server when one is given.
    void conecta(const QString &local)
    {
        if (local != path) {
            gConexao.Close();
            gConexao.Open(database::connectionTextFor(local));
        }
        outro.Open(database::connectionTextFor(local));
        vigia.Open(database::connectionTextFor(local));
    }
    void TearDown() override
    {
        gConexao.setStatementFaultHook(nullptr);
        outro.Close();
        vigia.Close();
        Terminal::TearDown();
    }

    // Before every stock take of the screen, the other register takes 10 from
    // the same row and holds it; it commits once the take waits for it.
    void concorreEmCadaBaixa()
    {
        static const QRegularExpression baixa(
            QStringLiteral("^Update ProdutoEstoque Set EstoqueAtual = .* Where idItemProduto = (\\d+)$"),
            QRegularExpression::CaseInsensitiveOption);
        gConexao.setStatementFaultHook([this](const QString &sql) {
            const QRegularExpressionMatch m = baixa.match(sql.trimmed());
            if (!m.hasMatch())
                return;
            const int item = m.captured(1).toInt();
            // The other register's last commit has returned to it.
            esperas += confirma.valid() && !confirma.get();
            outro.BeginTrans();
            outro.Execute("Update ProdutoEstoque Set EstoqueAtual = EstoqueAtual - 10 Where idItemProduto = " +
                          QString::number(item));
            ++tomadas[item];
            confirma = std::async(std::launch::async, [this] {
                const bool esperou = database::testing::waitForRunningStatement(vigia, "Update ProdutoEstoque");
                outro.CommitTrans();
                return esperou;
            });
        });
    }
    // Every commit of the other register came after a take waited for it.
    void confereEsperas()
    {
        esperas += confirma.valid() && !confirma.get();
        EXPECT_EQ(esperas, 0) << "a take did not wait for the other register's row";
    }

    Connection outro, vigia;
    std::map<int, int> tomadas; // the other register's takes of 10, by item
    std::future<bool> confirma;
    int esperas = 0; // commits that came without a take waiting
};

void vende(FrmVendaTerminal &tela, const QString &barra, const QString &quantidade)
{
    tela.txtProcura4->setText(barra);
    tela.cmdBusca4_Click();
    tela.txtQuantidade->setText(quantidade);
    tela.txtQuantidade_LostFocus();
}

} // namespace

TEST_F(EstoqueConcorrente, EveryTakeThatMeetsAnotherRegistersChangeIsWrittenOnce)
{
    database::testing::PrivateServer servidor(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(servidor.start(saida)) << saida.toStdString();
    conecta(servidor.location(path));
    FrmVendaTerminal &tela = abre();
    constexpr int kVendas = 3; // each one CAFE (with 0,2 PO) and two PO, 22,50, paid in cash
    concorreEmCadaBaixa();
    for (int i = 0; i < kVendas; ++i) {
        tela.txtCodigo1->setText("1");
        vende(tela, "789", "1");
        vende(tela, "790", "2");
        tela.CmdReceber_Click();
        tela.txtcxMoedaRec[0]->setText(tela.lblcxTotalRec->Caption());
        tela.cmdImprimir_Click();
    }
    gConexao.setStatementFaultHook(nullptr);
    confereEsperas();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(valor("Select Count(*) From Comanda Where Status = 'F' And TotalPago = 22.5"),
              QString::number(kVendas));
    // Each CAFE line took its row and its PO row once, each PO line its row
    // once; the other register's takes all stand.
    EXPECT_EQ(tomadas[1], kVendas);
    EXPECT_EQ(tomadas[2], 2 * kVendas);
    EXPECT_DOUBLE_EQ(vendas::estoque(gConexao, 1), 1000.0 - kVendas - 10 * tomadas[1]);
    EXPECT_DOUBLE_EQ(vendas::estoque(gConexao, 2), 1000.0 - 2.2 * kVendas - 10 * tomadas[2]);
}

namespace {

// The boxes of the test, and an action when a notice shows.
class AvisoComAcao : public platform::forms::ScriptedBoxes {
public:
    std::function<void(const QString &texto)> acao;
    void notice(const platform::forms::BoxRecord &box) override
    {
        ScriptedBoxes::notice(box);
        if (acao)
            acao(box.text);
    }
    QStringList avisos() const
    {
        QStringList textos;
        for (const auto &b : boxes())
            if (b.kind == platform::forms::BoxRecord::Kind::Notice)
                textos << b.text;
        return textos;
    }
};

} // namespace

// A line whose stock row or order row another register holds: after the
// first slice of the wait the register says what it waits for, naming the
// item and the order, and the notice goes when the write ends. Once the holder
// commits the line is written and its stock taken once; held past the whole
// wait, nothing is written and the cashier is told after that one wait, the
// item kept on the screen.
TEST_F(EstoqueConcorrente, ALineWaitingForAHeldRowSaysWhatItWaitsFor)
{
    conecta(path);
    struct Espera {
        ~Espera() { gConexao.CommandTimeout = 30; }
    } espera;
    gConexao.CommandTimeout = 4;
    FrmVendaTerminal &tela = abre();
    tela.txtCodigo1->setText("1");
    vende(tela, "790", "1"); // the order and its first line, PO
    const QString comanda = tela.txtComandaDia->Caption().trimmed();
    ASSERT_FALSE(comanda.isEmpty());
    int escritas = 0;
    GravacaoLinha::observaComandos(
        [&](const QString &sql) { escritas += sql.startsWith("Insert Into ComandaMovimentoDia"); });
    struct Fim {
        ~Fim() { GravacaoLinha::observaComandos(nullptr); }
    } fim;

    struct Caso {
        const char *nome;
        QString segura;   // what the other register writes and holds
        QString aviso;
        bool confirma;    // the other register commits while the line waits
    };
    const QString estoque = QStringLiteral("Update ProdutoEstoque Set EstoqueAtual = EstoqueAtual - 10 "
                                           "Where idItemProduto = 1");
    const Caso casos[] = {
        {"the stock row, committed", estoque,
         "Aguardando outro terminal liberar o estoque do produto CAFE (Comanda " + comanda + ")...", true},
        {"the stock row, held", estoque,
         "Aguardando outro terminal liberar o estoque do produto CAFE (Comanda " + comanda + ")...", false},
        {"the order row, committed",
         "Update Comanda Set ServAtualizado = 'N' Where idComanda = " + tela.txtIdComanda->Text().trimmed(),
         "Aguardando outro terminal liberar a Comanda " + comanda + " para gravar o produto CAFE...", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        AvisoComAcao caixas;
        outro.BeginTrans();
        outro.Execute(c.segura);
        std::future<bool> liberou;
        caixas.acao = [&](const QString &) {
            EXPECT_TRUE(platform::forms::noticeShowing());
            // Committed while the line waits for the row again.
            if (c.confirma && !liberou.valid())
                liberou = std::async(std::launch::async, [&] {
                    const bool esperou =
                        database::testing::waitForRunningStatement(vigia, c.segura.section(' ', 0, 1));
                    outro.CommitTrans();
                    return esperou;
                });
        };
        if (!c.confirma)
            caixas.answer(platform::forms::vbOK, "O item não foi gravado na Comanda " + comanda +
                                                     ": outro terminal estava gravando a mesma Comanda ou o mesmo "
                                                     "produto. Lance o item novamente.");
        escritas = 0;
        vende(tela, "789", "1");
        if (liberou.valid()) {
            EXPECT_TRUE(liberou.get()) << "the holder committed before the line waited again";
        }
        if (outro.inTransaction())
            outro.RollbackTrans();
        EXPECT_EQ(caixas.avisos(), QStringList{c.aviso});
        EXPECT_FALSE(platform::forms::noticeShowing());
        EXPECT_EQ(escritas, 1);
        EXPECT_EQ(tela.txtCodigo4->Text().trimmed(), c.confirma ? QString() : QStringLiteral("1"));
    }
    // Two CAFE lines, each taking its stock once; the other register's take stands.
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idItemProduto = 1"), "2");
    EXPECT_DOUBLE_EQ(vendas::estoque(gConexao, 1), 1000.0 - 10 - 2);
    EXPECT_DOUBLE_EQ(vendas::estoque(gConexao, 2), 1000.0 - 1 - 2 * 0.2);
}

// A bar-code reader scans the next item (13 digits and Enter, at once) while
// the line typed before it waits for a stock row another register holds:
// the Enter gives nothing up, the line is written once the row is free, and
// the scanned item comes after it, in the fields for the cashier's Enter or,
// a scale label, written at once. Given up with Esc, the line is not written
// and the scanned keys go with it, told in the same message.
TEST_F(EstoqueConcorrente, AnItemScannedWhileALineWaitsComesAfterIt)
{
    conecta(path);
    struct Espera {
        ~Espera() { gConexao.CommandTimeout = 30; }
    } espera;
    gConexao.CommandTimeout = 20;
    parametro(22, "N");
    executa("Insert Into Produto (idProduto, Descricao) Values (3, 'ACUCAR')");
    executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
            "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (3, 3, '7896005800018', 4.5, 2, 1000, 1, 1, "
            "'1', 'N', 'N')");
    const QString estoque =
        QStringLiteral("Update ProdutoEstoque Set EstoqueAtual = EstoqueAtual - 10 Where idItemProduto = 1");
    struct Caso {
        const char *nome;
        QString leitura; // the reader's keys
        bool desiste;    // Esc after the scan
        bool enter;      // the cashier confirms the scanned item
        QString linhas;  // the order's lines: item x quantity @ price, in order
    };
    const Caso casos[] = {
        {"a product's code", "7896005800018\r", false, true, "1x1@2,5 3x1@4,5"},
        {"a scale label", "2007900001000\r", false, false, "1x1@2,5 2x1@10"},
        {"given up with Esc", "7896005800018\r", true, false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        AvisoComAcao caixas;
        caixas.acknowledgeOkBoxes();
        FrmVendaTerminal &tela = abre();
        tela.TamanhoCodigoEtiqueta = "5";
        tela.MascaraValorEtiqueta = "###,##";
        tela.txtCodigo1->setText("1");
        tela.txtProcura4->SetFocus();
        forms::type("789");
        forms::press(Qt::Key_Return);
        forms::processPosted();
        ASSERT_EQ(tela.txtCodigo4->Text(), "1");
        outro.BeginTrans();
        outro.Execute(estoque);
        std::future<bool> liberou;
        caixas.acao = [&](const QString &) {
            forms::type(c.leitura.chopped(1));
            forms::press(Qt::Key_Return);
            if (c.desiste)
                forms::press(Qt::Key_Escape);
            else if (!liberou.valid())
                liberou = std::async(std::launch::async, [&] {
                    const bool esperou = database::testing::waitForRunningStatement(vigia, "Update ProdutoEstoque");
                    outro.CommitTrans();
                    return esperou;
                });
        };
        // The quantity (1) confirmed: the line waits for the row.
        forms::press(Qt::Key_Return);
        if (liberou.valid()) {
            EXPECT_TRUE(liberou.get()) << "the holder committed before the line waited";
        }
        if (outro.inTransaction())
            outro.RollbackTrans();
        EXPECT_EQ(caixas.avisos(), QStringList{"Aguardando outro terminal liberar o estoque do produto CAFE..."});
        forms::processPosted();
        EXPECT_EQ(forms::typedKeysWaiting(), 0);
        if (c.enter) {
            EXPECT_EQ(tela.txtCodigo4->Text(), "3");
            EXPECT_EQ(tela.txtQuantidade->Text(), "1");
            forms::press(Qt::Key_Return);
            forms::processPosted();
        }
        QStringList linhas;
        Recordset rs(gConexao, "Select idItemProduto, Quantidade, ValorUnitario From ComandaMovimentoDia Order By "
                               "IdItemComanda");
        for (; !rs.EOF_(); rs.MoveNext())
            linhas << rs.value(0).text() + "x" + rs.value(1).text() + "@" + rs.value(2).text();
        EXPECT_EQ(linhas.join(' '), c.linhas);
        if (c.desiste) {
            // Nothing written, the item kept in the fields, the scan dropped
            // with a beep, and all of it said at once.
            EXPECT_EQ(caixas.texts(),
                      QStringList{"O item não foi gravado e a Comanda não foi aberta: outro terminal "
                                  "estava gravando o mesmo produto. Lance o item novamente. As teclas "
                                  "digitadas durante a espera não foram aceitas: digite-as novamente."});
            EXPECT_EQ(caixas.beeps(), 1);
            EXPECT_EQ(tela.txtCodigo4->Text(), "1");
            EXPECT_EQ(tela.txtProcura4->Text(), "789");
        } else {
            EXPECT_EQ(caixas.texts(), QStringList());
            EXPECT_EQ(caixas.beeps(), 0);
            EXPECT_DOUBLE_EQ(vendas::estoque(gConexao, 1), 1000.0 - 10 - 1);
        }
        executa("Delete From ComandaMovimentoDia");
        executa("Update ProdutoEstoque Set EstoqueAtual = 1000");
        novaTela();
    }
}

// The engine now and then finds no row at all for a stock row that other
// registers are rewriting at that moment, and a take by the row's key then
// changes nothing. Here the other register moves the row to another key
// right before the take and back right before the register looks for it: a
// take that changed nothing is sent again while its row is there, and the
// sale's stock is taken once. A row that every take misses fails the line,
// nothing of it written.
TEST_F(EstoqueConcorrente, ATakeThatFindsNoRowIsSentAgainWhileTheRowIsThere)
{
    conecta(path);
    static const QRegularExpression baixa(
        QStringLiteral("^Update ProdutoEstoque Set EstoqueAtual = .* Where idItemProduto = 1$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression busca(QStringLiteral("^Select .* From ProdutoEstoque Where idItemProduto = 1$"),
                                          QRegularExpression::CaseInsensitiveOption);
    int sumicos = 0; // takes before which the row goes
    bool fora = false;
    int baixas = 0;
    gConexao.setStatementFaultHook([&](const QString &sql) {
        if (baixa.match(sql.trimmed()).hasMatch()) {
            ++baixas;
            if (sumicos > 0) {
                --sumicos;
                outro.Execute("Update ProdutoEstoque Set idItemProduto = 91 Where idItemProduto = 1");
                fora = true;
            }
        } else if (fora && busca.match(sql.trimmed()).hasMatch()) {
            outro.Execute("Update ProdutoEstoque Set idItemProduto = 1 Where idItemProduto = 91");
            fora = false;
        }
    });
    FrmVendaTerminal &tela = abre();
    tela.txtCodigo1->setText("1");
    vende(tela, "790", "1"); // the order and its first line, PO
    const QString comanda = tela.txtComandaDia->Caption().trimmed();
    ASSERT_FALSE(comanda.isEmpty());
    const struct {
        const char *nome;
        int sumicos;
        int baixas; // takes of the CAFE row sent
        bool grava;
    } casos[] = {
        {"missed once", 1, 2, true},
        {"missed at every take", 99, 3, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        sumicos = c.sumicos;
        baixas = 0;
        if (!c.grava)
            boxes.answer(platform::forms::vbOK,
                         "Erro ao Atualizar o Estoque: o estoque do produto 1 não pôde ser atualizado. O item não foi "
                         "gravado na Comanda " +
                             comanda + "; confira a quantidade e o cadastro do produto.");
        vende(tela, "789", "1");
        EXPECT_EQ(baixas, c.baixas);
        EXPECT_FALSE(fora);
    }
    gConexao.setStatementFaultHook(nullptr);
    EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join('|').toStdString();
    // One CAFE line, its take and its sub-product's written once; the PO line's.
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idItemProduto = 1"), "1");
    EXPECT_DOUBLE_EQ(vendas::estoque(gConexao, 1), 1000.0 - 1);
    EXPECT_DOUBLE_EQ(vendas::estoque(gConexao, 2), 1000.0 - 1 - 0.2);
}
