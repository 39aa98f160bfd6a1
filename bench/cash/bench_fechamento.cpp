// The daily closing on the delivered database: one register's day of 2,000
// orders with 20,000 lines (a tenth of them modifiers) and their cash rows,
// for 1,000 customers, closed with "Não Imprimir" (the closing's transaction,
// the move of the lines to history, the report file, the customers' balance
// and the reload). Prints median and spread in ms.
#include "bench/Ambiente.h"
#include "common/Globals.h"
#include "main/cash/frmcaixaFechamento.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPedidos = 2000;
constexpr int kLinhasPorPedido = 10;
constexpr int kClientes = 1000;
constexpr int kVezes = 7;

void executa(const QString &sql)
{
    gConexao.Execute(sql);
}

qint64 conta(const QString &sql)
{
    return platform::data::Recordset(gConexao, sql).value(0).toLong();
}

// The closing's confirmation is answered Yes; any other box stops the run.
class SoConfirma : public platform::forms::BoxResponder {
public:
    int message(const platform::forms::BoxRecord &box) override
    {
        if (box.text.startsWith("Confirme o Próximo Fechamento"))
            return platform::forms::vbYes;
        std::fprintf(stderr, "unexpected box: %s\n", qPrintable(box.text));
        std::exit(1);
    }
    QString input(const platform::forms::BoxRecord &box) override { return message(box), QString(); }
    void beep() override {}
    bool commonDialog(platform::forms::DialogRequest &) override { return false; }
};

void geraCadastros()
{
    executa("Insert Into CliDono (IDCLIENTE, Cliente, QuantCaixa) Values (1, 'Loja', 2)");
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao) Values (1, 'DINHEIRO')");
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao) Values (2, 'CARTAO CREDITO')");
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao) Values (3, 'CARTAO DEBITO')");
    executa("Delete From Geral");
    executa(
        "Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, '03/07/2024', '03/07/2024 08:00:00')");
    executa("Execute Block As Declare i Integer = 1; Begin While (i <= " + QString::number(kClientes) +
            ") Do Begin Insert Into Cliente (idCliente, Cliente, LimiteCompra) Values (:i, 'CLIENTE ' || :i, 500);"
            " i = i + 1; End End");
}

// One day of register 1: each order paid in one cash row of one to three
// payment lines, every tenth line a modifier of the line before it.
void geraDia(int rodada)
{
    executa("Update Geral Set DataAtual = '03/07/2024', DataAbertura = '03/07/2024 08:00:00' Where Caixa = 1");
    const QString base = QString::number(rodada * kPedidos);
    executa("Execute Block As Declare p Integer = 1; Declare l Integer; Declare principal Integer; "
            "Declare baixa Integer; Declare caixa Integer; Declare chave Integer; Begin "
            "While (p <= " +
            QString::number(kPedidos) +
            ") Do Begin "
            "  chave = " +
            base +
            " + :p; "
            "  Insert Into Comanda (idComanda, Caixa, Status, Cancelado, idCliente, ValorGarcom, VALORFRETE,"
            "   DataAbertura) Values (:chave, 1, 'F', 'N', Mod(:p, " +
            QString::number(kClientes) +
            ") + 1,"
            "   Mod(:p, 7), Mod(:p, 5), '03/07/2024 08:00:00'); "
            "  l = 1; "
            "  While (l <= " +
            QString::number(kLinhasPorPedido) +
            ") Do Begin "
            "    If (Mod(l, 10) = 0) Then "
            "      Insert Into ComandaMovimentoDia (IDITEMCOMANDA, IDCOMANDA, IDSEQUENCIA, IDITEMPRODUTO, QUANTIDADE,"
            "       VALORUNITARIO, SUBTOTAL, IDLINK, IDTIPO) Values (0, :chave, :l, 1, 1, 0, 0, :principal, 2); "
            "    Else "
            "      Insert Into ComandaMovimentoDia (IDITEMCOMANDA, IDCOMANDA, IDSEQUENCIA, IDITEMPRODUTO, QUANTIDADE,"
            "       VALORUNITARIO, SUBTOTAL) Values (0, :chave, :l, 1, 2, 1.5, 3) Returning IDITEMCOMANDA"
            "       Into :principal; "
            "    l = l + 1; End "
            "  Insert Into BaixaReceber (idBaixa, idComanda) Values (0, :chave) Returning idBaixa Into :baixa; "
            "  Insert Into Caixa (idCaixa, Caixa, TipoMovimento, Status, DataFechamento, DataOperacao, ValorCobrado,"
            "   ValorGarcom, idBaixa) Values (0, 1, 'E', 'A', '03/07/2024 08:00:00', '03/07/2024', 27, Mod(:p, 7),"
            "   :baixa)"
            "   Returning idCaixa Into :caixa; "
            "  Insert Into CaixaPagDet (idCaixaDet, idCaixa, TipoPagamento, ValorPagto) Values (0, :caixa,"
            "   Mod(:p, 3) + 1, 20); "
            "  Insert Into CaixaPagDet (idCaixaDet, idCaixa, TipoPagamento, ValorPagto) Values (0, :caixa, 1, 7); "
            "  p = p + 1; End End");
}

} // namespace

int main(int argc, char **argv)
{
    const QString modelo = preparaAmbienteBench();
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    if (!abreBorvanteBench(modelo, pasta))
        return 1;
    static SoConfirma confirma;
    platform::forms::setResponder(&confirma);
    gCaixa = 1;
    // The register's working date, as start-up sets it.
    gDataMovimento = QDateTime(QDate::currentDate(), QTime(0, 0));
    geraCadastros();
    std::printf("daily closing, %d orders, %d lines, %d customers\n", kPedidos, kPedidos * kLinhasPorPedido, kClientes);

    std::vector<double> fechamento;
    for (int i = 0; i <= kVezes; ++i) {
        geraDia(i);
        auto &f = platform::forms::Default<frmcaixaFechamento>();
        f.Show();
        f.chkPapel->setValue(true);
        QElapsedTimer relogio;
        relogio.start();
        f.cmdSalvar_Click();
        const double ms = relogio.nsecsElapsed() / 1e6;
        if (conta("Select Count(*) From ComandaMovimentoDia") != 0 ||
            conta("Select Count(*) From Caixa Where Status = 'A'") != 0) {
            std::fprintf(stderr, "the day was not closed\n");
            return 1;
        }
        if (i > 0) // the first closing builds the window and warms the caches
            fechamento.push_back(ms);
        f.Unload();
    }
    imprimeBench("closing a day of 2,000 orders (Nao Imprimir)", fechamento);
    return 0;
}
