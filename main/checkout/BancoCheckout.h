#pragma once
// The back office's way to a checkout terminal's database, and the refresh of
// a terminal from the server: the items queued for its register in
// PRODUTOESTOQUECHECK with the rows they refer to, the whole sub-product
// table and the customers marked for sending.
#include "common/clINI.h"

#include <QString>
#include <functional>
#include <memory>

namespace platform::data {
class Connection;
}

namespace checkout {

// The checkout connection set-up: reads on gConexao where register caixa's
// database (CHECKOUT) and the server's (CliDono.NomeServidor) are, and opens
// the terminal connection, then the server connection. etapa names each part
// as it starts ("Checkout Deve estar desligado, ou fora da Rede ", then "Nome
// do Servidor Errado "). Throws on any failure.
void AbreConexoesCheckout(qint16 caixa, platform::data::Connection &terminal, platform::data::Connection &servidor,
                          QString &etapa);

// The connection text of the database a computer holds at a Windows path,
// through the computer map, with the checkout account.
QString TextoConexaoCheckout(const QString &computador, const QString &caminho);

namespace testing {
// Installed as the fault hook of each terminal connection a refresh or a
// sales pull opens, and of each server connection a sales pull opens.
extern std::function<void(const QString &operation)> falhaTerminal;
extern std::function<void(const QString &operation)> falhaServidor;
} // namespace testing

} // namespace checkout

class BancoCheckout {
public:
    // The object holds a configuration reader of its own from its creation
    // to its end; nothing of the refresh reads it.
    BancoCheckout() : m_clINI(std::make_shared<::clINI>()) {}

    std::shared_ptr<::clINI> clINI() const { return m_clINI; }
    // Holds another reader (the one held before is released when nobody else holds it).
    void setclINI(std::shared_ptr<::clINI> ini) { m_clINI = std::move(ini); }

    // Refreshes register idCaixaCheckout's database from the server. A
    // failure shows the step under way, " Caixa : " and the register; the
    // call always returns, true when the refresh ran through. TipoAtu is not read.
    bool AtualizaBanco(qint16 &idCaixaCheckout, QString &TipoAtu);

    // The update screen's bar, 0 to 100 (the screen that calls sets it).
    std::function<void(float)> Progresso;

private:
    std::shared_ptr<::clINI> m_clINI;
};
