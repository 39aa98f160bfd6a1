#pragma once
// The sales screen's test fixture: a fresh database with the owner's row, a
// seller, this register's Geral row, the globals of a logged-in terminal and
// the lookups the screen uses; helpers to set settings and open the screen.
#include "database/testing/FreshDatabase.h"
#include "main/comanda/FrmNumeroComanda.h"
#include "main/terminal/FrmVendaTerminal.h"

#include <QTemporaryDir>
#include <functional>

class Frm4Preco;

namespace terminal_teste {

class Terminal : public database::testing::FormTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static void executa(const QString &sql);
    static QString valor(const QString &sql);
    // A numbered switch on or off.
    static void parametro(int codigo, const char *ativo);
    // A column of CliDono2 (its row is made when missing).
    static void cliDono2(const QString &coluna, const QVariant &valor);
    // The screen with its members set for a mode.
    FrmVendaTerminal &tela();
    // The card timer's first tick after the screen showed: it stops itself
    // as it ticks (or the load stopped it); the events run until then.
    static void primeiroTique(FrmVendaTerminal &t);
    // Opens the screen as an opener does: members first, then Show.
    FrmVendaTerminal &abre(const std::function<void(FrmVendaTerminal &)> &modo = {});
    // Closes the screen and drops every window, as a fresh start of the program.
    void novaTela();
    // Another register's counter screen (a second screen in the process) with
    // the order opened by its key, as its open-orders list opens it.
    static void abreNaOutraTela(FrmVendaTerminal &outra, const QString &chave);
    // Register 2 at a screen of its own: abre opens it (an order, a new sale),
    // its seller is set, faz acts there; then the screen closes and register
    // 1's screen is the active one again.
    static void naOutraCaixa(const std::function<void(FrmVendaTerminal &)> &abre,
                             const std::function<void(FrmVendaTerminal &)> &faz);
    // Another register's counter screen taking a new sale (for naOutraCaixa's abre).
    static void abreNovaVenda(FrmVendaTerminal &outra);
    // The orders list shown in front of whatever is open, the register's day
    // listed as the cashier types it, and the row of chave double-clicked;
    // false when not listed.
    static bool escolheNaLista(const QString &chave);
    // The cashier leaves the sales screen and reopens the order from the
    // open-orders list, double-clicking its row.
    FrmVendaTerminal &pelaLista(const QString &chave);
    QString m_pendente; // "Total Pendente" of the order in the list, as pelaLista found it
    // The size window of a product sold in sizes, answered with the size's
    // key (F1 the first), as the cashier picks it.
    static int escolheTamanho(Frm4Preco *f, Qt::Key tecla);
    // Scripts the next card dialogs: each answer is a card number, or "" to
    // leave with F6/Esc; nome is the customer name typed with it.
    void cartoes(const QStringList &respostas, const QString &nome = QString());
    int cartoesPedidos = 0;
    // Orders in Comanda.
    static int pedidos();
    // The program folder's qel.ini: its two first lines and these.
    void qelIni(const QStringList &linhas = {});
    // The register's day closed through the closing screen, its report on
    // paper (at hora, when given), confirmed; the screen then closes.
    void fechaPelaTela(int registro = 1, const QString &hora = QString());

private:
    QTemporaryDir m_programa;
    QStringList m_cartoes;
    QString m_nome;
};

} // namespace terminal_teste
