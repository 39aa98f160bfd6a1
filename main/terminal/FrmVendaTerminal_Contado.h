#pragma once
// A command of the order that tells a lost connection once, naming the
// order: held for the command's whole run, it names the order as the screen
// shows it when the command starts; at its end, when the connection was
// lost, it tells whether the command's own write is stored (its receipt
// reads back the rows the write identified) and what the order stands at,
// and the screen shows the order as stored.
#include "common/LmError.h"
#include "main/comanda/Recibo.h"
#include "main/terminal/FrmVendaTerminal.h"

#include <QScopedValueRollback>
#include <QString>

#include <optional>

class FrmVendaTerminal::ComandoContado
{
public:
    // What the screen learns of the command running while it runs: the
    // receipt its writes fill through identifica(), the loss that stops a
    // second box.
    enum Alcance { SoDoComando = 0, ReciboNaTela = 1, PerdaNaTela = 2 };
    // gravado / naoGravado: the command, written or not, in the cashier's words.
    ComandoContado(FrmVendaTerminal &tela, QString gravado, QString naoGravado, int alcance);
    ~ComandoContado();
    ComandoContado(const ComandoContado &) = delete;
    ComandoContado &operator=(const ComandoContado &) = delete;

    LmError::PerdaDeConexao perda;
    Comanda::Recibo recibo;
    const QString chave;   // the order's key
    const QString comanda; // the order as the cashier knows it

private:
    FrmVendaTerminal &m_tela;
    const QString m_gravado;
    const QString m_naoGravado;
    std::optional<QScopedValueRollback<Comanda::Recibo *>> m_reciboNaTela;
    std::optional<QScopedValueRollback<const LmError::PerdaDeConexao *>> m_perdaNaTela;
};
