#pragma once
// The main window started on a small fixture: one row, or two, in every
// table a lookup of the catalogue lists, with names holding "ALFA".
#include "InicioTeste.h"

#include <QVariantMap>

namespace platform::forms {
class MenuItem;
}

namespace shell_teste {

class Catalogo : public Inicio {
protected:
    void SetUp() override;
    // Inserts a row with these values; a column that refuses nulls and has
    // no default gets a value of its kind (1, "S", the test's day).
    static void insere(const QString &tabela, const QVariantMap &valores);
    // The fixture's rows, parents first, every key 1 (the second item and
    // orders 2 and 3 aside).
    static void insereFixture();
    // A closed purchase order of the supplier, not yet taken into stock.
    static void pedidoDeCompra(int pedido, int fornecedor, int total);
    // Starts the program as ADM on register 1 (or the back office).
    FrmMDI &iniciaComo(const QString &caixa = QStringLiteral("Caixa:1"));
    // A menu item of the main window by its name.
    forms::MenuItem *item(const QString &nome);

    FrmMDI *mdi = nullptr;
};

} // namespace shell_teste
