// A sale started on a table or a card while another register is opening its
// order there: the screen's creation waits for the other register, and once
// that one commits it is refused in words with nothing written. The table or
// card holds one open order, the other register's.
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/comanda/Comanda.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/tests/TerminalTeste.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/FormDriver.h"

#include <future>

using platform::data::Connection;

namespace {

class MesaConcorrente : public terminal_teste::Terminal {
protected:
    void SetUp() override
    {
        Terminal::SetUp();
        for (const char *sql : {
                 "Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'G')",
                 "Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (1, 'UN', 'N', 'N')",
                 "Insert Into Produto (idProduto, Descricao) Values (2, 'PO')",
                 "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
                 "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (2, 2, '790', 10, 5, 1000, 1, 1, '1', "
                 "'N', 'N')",
                 "Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (2, 2, current_date, "
                 "current_timestamp)",
             })
            executa(sql);
        boxes.acknowledgeOkBoxes();
    }
    void TearDown() override
    {
        gConexao.setStatementFaultHook(nullptr);
        outro.Close();
        vigia.Close();
        Terminal::TearDown();
    }

    Connection outro, vigia;
};

} // namespace

TEST_F(MesaConcorrente, ASaleOnATableOrCardAnotherRegisterIsOpeningWaitsForItAndIsRefused)
{
    database::testing::PrivateServer servidor(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(servidor.start(saida)) << saida.toStdString();
    const QString local = servidor.location(path);
    gConexao.Close();
    gConexao.Open(database::connectionTextFor(local));
    outro.Open(database::connectionTextFor(local));
    vigia.Open(database::connectionTextFor(local));
    const struct {
        const char *nome;
        const char *mesa, *ficha;
        const char *onde; // the open orders of the table or card
        QString dito;
    } casos[] = {
        {"table", "5", "", "idMesa = 5 And FlTipo = 'M' And Status = 'P' And Cancelado = 'N'",
         "A Mesa 5 já tem uma Comanda aberta: nenhuma Comanda nova foi aberta e o item não foi gravado. Escolha a "
         "Mesa 5 no mapa de mesas para lançar nela. Nada foi gravado."},
        {"card", "", "70", "ComandaFicha = 70 And Cancelado = 'N'",
         "A Comanda 70 já está aberta: nenhuma Comanda nova foi aberta e o item não foi gravado. Digite a Comanda 70 "
         "de novo para lançar nela. Nada foi gravado."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abre();
        t.txtCodigo1->setText("1");
        if (*c.mesa) {
            // The map found the table free.
            t.MesaVazia = true;
            t.setidMesa(5);
        } else {
            // The card dialog accepted the card, holding no order then.
            t.PedidoAutoManu = "M";
            t.txtComandaFicha->setCaption(c.ficha);
        }
        // Right before the screen's creation holds the table or card, register
        // 2 opens its order there, uncommitted; it commits once the screen
        // waits for it.
        QString dele;
        std::future<bool> confirma;
        gConexao.setStatementFaultHook([&](const QString &sql) {
            if (confirma.valid() || !sql.contains(QStringLiteral("TravaComanda")))
                return;
            Comanda::Criacao criacao;
            criacao.vendedor = "1";
            criacao.mesa = c.mesa;
            criacao.ficha = c.ficha;
            criacao.noTerminal = true;
            criacao.caixa = 2;
            criacao.usuario = gUsuario;
            criacao.dataMovimento = gDataMovimento;
            outro.BeginTrans();
            dele = Comanda::cria(outro, criacao, true).idComanda;
            confirma = std::async(std::launch::async, [this] {
                const bool esperou = database::testing::waitForRunningStatement(vigia, "TravaComanda");
                outro.CommitTrans();
                return esperou;
            });
        });
        const int n = int(boxes.texts().size());
        t.txtProcura4->setText("790");
        t.cmdBusca4_Click();
        t.txtQuantidade->setText("1");
        t.txtQuantidade_LostFocus();
        gConexao.setStatementFaultHook(nullptr);
        ASSERT_TRUE(confirma.valid());
        EXPECT_TRUE(confirma.get()) << "the screen did not wait for register 2";
        EXPECT_EQ(boxes.texts().mid(n).filter(c.dito).size(), 1) << boxes.texts().mid(n).join('\n').toStdString();
        // A wait told names what it waits for: no stock is waited for here.
        for (const auto &b : boxes.boxes())
            if (b.kind == platform::forms::BoxRecord::Kind::Notice)
                EXPECT_EQ(b.text, "Aguardando outro terminal que está abrindo uma Comanda na mesma Mesa ou Comanda...");
        EXPECT_EQ(t.txtIdComanda->Text(), "");
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(valor(QString("Select List(idComanda) From Comanda Where ") + c.onde), dele);
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), "0");
        novaTela();
    }
}
