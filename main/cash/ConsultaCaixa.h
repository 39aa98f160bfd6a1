#pragma once
// The statements of the cash reports: the movements of a day or a period
// (previous closing, orders, entries, exits, closings), and each register's
// balance for the period report's balance part. Built as text from the
// report window's inputs.
#include <QString>

namespace ConsultaCaixa {

struct Entradas {
    // The report kind: "2" daily, "3" with order and customer, "4" period.
    QString tipo;
    // 0: every register.
    int caixa = 0;
    // The cashier's user code; empty: every cashier.
    QString usuario;
    // idGrupoVenda; 0: every group.
    int grupo = 0;
    // 0 "Comanda", 1 "Forma de Pagamento, Comanda".
    int classificacao = 0;
    bool detalhada = false;
    bool romaneio = false;
    // gTipoBanco.
    QString tipoBanco;
    // The date boxes' texts; the kinds "2" and "3" use the first for both.
    QString dataDe;
    QString dataAte;
};

// The movement statement. A date text that is no date raises.
QString Movimentos(const Entradas &e);

// One row per register of Geral: last closing plus the open entries less the
// open exits of the period. A date text that is no date raises.
QString Saldos(int caixa, const QString &dataDe, const QString &dataAte, const QString &tipoBanco);

} // namespace ConsultaCaixa
