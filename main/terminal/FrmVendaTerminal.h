#pragma once
// The sales screen: one shared instance. Callers set its mode properties and
// show it (or hide it, which loads it without showing it); the lookups of
// open orders open it as their registry form. Its own work (orders, items,
// payment) comes with a later version; meanwhile it says so, and keeps and
// resets its mode properties as the screen does.
#include "main/lookup/CadastroPendente.h"

class FrmVendaTerminal : public CadastroPendente {
public:
    FrmVendaTerminal();

    // Sale mode: "T" terminal, "P" terminal and cashier, "C" terminal and
    // cashier receive, "S" service entry, "D" receive at the cashier.
    QString TipoVenda;
    // "S" delivery by telephone, "N" no delivery panel.
    QString Delivery21;
    // "A" automatic order numbering, "M" card number asked by the card dialog.
    QString PedidoAutoManu;
    // "S" table service.
    QString TrabalhaMesa;
    // "S" opens the table map as soon as the screen shows; back to "N" when it closes.
    QString AcionaMesa;
    // "S" hides the customer search.
    QString DesabilitaCli;
    // "N" counter sale without a new comanda; cleared when the screen closes.
    QString CriaComandaBalcao;
    // "S" a new card number must be a free one.
    QString SomenteComandaVazia;
    // "S" entrance by sex; "" off.
    QString AberturaHomemMulher;
    // "R" comanda received at the cashier, "T" without receiving.
    QString ComandaTipo;
    // Profile name of whoever authorised the screen's last guarded action.
    QString TipoOperador;

    // "N" new order, "E" edit the order of Key(0), "ES" once the screen
    // closes. "EI" is kept as "E" and says that Key(0) is the order's key
    // (idComanda) rather than its daily number.
    void setTipo(const QString &tipo) override;
    // Key(0) holds the order's key: set by "EI", cleared by any other mode.
    bool ChaveComanda() const { return m_chaveComanda; }

    // Reads the order of Key(0): by its key when ChaveComanda or numbering is
    // automatic, else by its daily number.
    void CarregaDados() override;

protected:
    void Form_Unload(int &Cancel) override;

private:
    bool m_chaveComanda = false;
};
