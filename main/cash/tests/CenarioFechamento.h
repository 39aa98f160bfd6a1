#pragma once
// A register's day for the closing's tests and worker: sales paid in one or
// several rows and payment types, a reversal, a cash entry and a withdrawal,
// rows of other registers and of closed periods, a receivable.
#include "common/Globals.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace cenario {

inline void executa(const QString &sql)
{
    gConexao.Execute(sql);
}

// The settings and codes every closing needs: two registers, the payment and
// movement types, register 1 opened at 08:00 on 07/03/2024 with 50,00 left by
// its last closing.
inline void base()
{
    executa("Delete From Geral");
    executa(
        "Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, '03/07/2024', '03/07/2024 08:00:00')");
    executa(
        "Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (2, 2, '03/07/2024', '03/07/2024 07:00:00')");
    executa("Insert Into CliDono (IDCLIENTE, Cliente, QuantCaixa) Values (1, 'Loja', 2)");
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao) Values (1, 'DINHEIRO')");
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao) Values (2, 'CARTAO CREDITO')");
    executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (1, 'ABERTURA DE CAIXA')");
    executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (2, 'SAIDA')");
    executa("Insert Into CaixaFechamento (idFechamento, Caixa, idCaixa, cxSaldoAtual) Values (1, 1, 1, 50)");
}

// One cash row with its payment lines (payment type, amount); returns its key.
inline int caixa(int registro, const QString &tipo, const QString &periodo, const QString &dia,
                 const std::vector<std::pair<int, QString>> &pagamentos, const QString &idBaixa = "Null",
                 const QString &idMovimento = "Null", const QString &status = "A", bool movimento = false)
{
    QString total = "0";
    for (const auto &p : pagamentos)
        total += "+" + p.second;
    const int id =
        int(data::Recordset(gConexao, "Insert Into Caixa (idCaixa, Caixa, TipoMovimento, Status, DataFechamento, "
                                      "DataOperacao, ValorCobrado, idBaixa, idMovimento) Values (0, " +
                                          QString::number(registro) + ", '" + tipo + "', '" + status + "', '" +
                                          periodo + "', '" + dia + "', " + total + ", " + idBaixa + ", " + idMovimento +
                                          ") Returning idCaixa")
                .value(0)
                .toLong());
    for (const auto &p : pagamentos)
        executa("Insert Into CaixaPagDet (idCaixaDet, idCaixa, " + QString(movimento ? "IdTipoMov" : "TipoPagamento") +
                ", ValorPagto) Values (0, " + QString::number(id) + ", " + QString::number(p.first) + ", " + p.second +
                ")");
    return id;
}

// An order paid through a settlement; each element of `linhas` is one cash
// row of the payment. The service is charged by the settlement and recorded
// on its last cash row, as the sales screen's close records it.
inline void venda(int registro, int idComanda, const QString &garcom,
                  const std::vector<std::vector<std::pair<int, QString>>> &linhas,
                  const QString &periodo = "03/07/2024 08:00:00", const QString &dia = "03/07/2024")
{
    executa("Insert Into Comanda (idComanda, Caixa, Status, Cancelado, ValorGarcom) Values (" +
            QString::number(idComanda) + ", " + QString::number(registro) + ", 'F', 'N', " + garcom + ")");
    const QString baixa =
        data::Recordset(gConexao, "Insert Into BaixaReceber (idBaixa, idComanda, ValorGarcom) Values (0, " +
                                      QString::number(idComanda) + ", " + garcom + ") Returning idBaixa")
            .value(0)
            .text();
    int ultima = 0;
    for (const auto &l : linhas)
        ultima = caixa(registro, "E", periodo, dia, l, baixa);
    executa("Update Caixa Set ValorGarcom = " + garcom + " Where idCaixa = " + QString::number(ultima));
}

// A manual movement of the drawer (entry "E" or withdrawal "S").
inline void movimento(int registro, int idMovimento, const QString &tipo, int idTipoMov, const QString &valor,
                      const QString &descricao)
{
    executa("Insert Into MovimentoCaixa (idMovimento, Caixa, TipoMovimento, IdTipoMov, Valor, Descricao) Values (" +
            QString::number(idMovimento) + ", " + QString::number(registro) + ", '" + tipo + "', " +
            QString::number(idTipoMov) + ", " + valor + ", '" + descricao + "')");
    caixa(registro, tipo, "03/07/2024 08:00:00", "03/07/2024", {{idTipoMov, valor}}, "Null",
          QString::number(idMovimento), "A", true);
}

// The whole day of register 1, with rows of register 2 and of the past.
inline void dia()
{
    venda(1, 1001, "3", {{{1, "30"}}});
    // Paid in two rows, the first with two payment types: its service once.
    venda(1, 1002, "4", {{{1, "20"}, {2, "15.5"}}, {{2, "4.5"}}});
    // Change given: the row holds what was charged.
    venda(1, 1003, "Null", {{{1, "10"}}});
    // A reversal.
    caixa(1, "S", "03/07/2024 08:00:00", "03/07/2024", {{100, "5"}});
    movimento(1, 1, "E", 1, "100", "TROCO INICIAL");
    movimento(1, 2, "S", 2, "60", "DEPOSITO");
    // Still open from an earlier period: the closing takes it in too.
    caixa(1, "E", "03/06/2024 08:00:00", "03/06/2024", {{1, "1"}});
    // Neither another register's row nor a closed one.
    venda(2, 1004, "9", {{{1, "999"}}}, "03/07/2024 07:00:00");
    caixa(1, "E", "03/05/2024 08:00:00", "03/05/2024", {{1, "77"}}, "Null", "Null", "F");
    // A receivable opened at register 1.
    executa("Insert Into Cliente (idCliente, Cliente) Values (7, 'MARIA')");
    executa("Insert Into Conta (CodConta, idCliente, PR, DataCadastro) Values (1, 7, 'R', '03/07/2024')");
    executa("Insert Into ContaDet (CodContaDet, CodConta, ValorParcela, Paga, BaixaCaixa, Cancelada, idCaixa) Values "
            "(1, 1, 25, 'N', 'N', 'N', 1)");
}

} // namespace cenario
