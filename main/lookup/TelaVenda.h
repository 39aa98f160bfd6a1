#pragma once
// What the windows around the sales screen hand it: the mode and return
// members that the card dialog, the tables map, the bill split, the
// open-orders list, the customer registry, the account screen and the
// supervisor's login set before or after showing it. The sales screen
// (main/terminal/FrmVendaTerminal.h) holds them and is registered by name as
// "FrmVendaTerminal"; those windows sit below it and reach it through
// telaVenda() instead of including it.
#include "main/lookup/FormCadastro.h"
#include "platform/Aliases.h"
#include "platform/forms/Form.h"

#include <QString>

class TelaVenda {
public:
    virtual ~TelaVenda() = default;

    // "M"/"F" from the card dialog; consumed by the entrance product.
    QString TipoSexoProduto;
    // Split bill, from FrmDividirConta; cleared by a new sale.
    QString DivPessoa;
    QString DivValor;
    // Stored only.
    bool DigitacaoSequencialComanda = false;
    // "S" while a table's order is being loaded from the table map.
    QString VeioMesa;
    // "S" delivery by telephone.
    QString Delivery21;
    // "S" (or empty) shows the table button; only "N" hides it.
    QString TrabalhaMesa;
    // "A" automatic numbering, "M" card number asked by the card dialog.
    QString PedidoAutoManu;
    // "S" opens the table map as soon as the screen is activated.
    QString AcionaMesa;
    // Set by the table map: the next table-label change moves the order.
    bool MudaClienteMesa = false;
    // Card dialog's exit: "" a card accepted, "V" left with an order on the
    // screen, "R" left without one.
    QString SairTelaTerminal;
    // "S" while an existing order is being reloaded.
    QString TelaConsulta;
    // Set by the table map: the chosen table has no open order.
    bool MesaVazia = false;
    // A customer just saved in the customer registry opened from here.
    QString idCliente;
    // "T", "P", "C", "S" or "D".
    QString TipoVenda;
    // Profile of the supervisor who authorised the last guarded action.
    QString TipoOperador;
    // "I": Key(0) of the next load is an idComanda.
    QString TipoChave;

    // The table number; a value above 0 shows it on the screen.
    virtual void setidMesa(double mesa) = 0;
    // The daily number the screen shows (touching it loads the screen).
    virtual QString comandaDiaMostrada() = 0;
    // The open-orders list picked an order (Tipo "EI" and Key(0)) or a new
    // sale (Tipo "N") while the screen is already open: it takes its place.
    virtual void carregaDaLista() = 0;

    // The screen as a form (Show, isLoaded) and as a registry form (Tipo, Key).
    forms::Form &form();
    FormCadastro &cadastro();
};

// The sales screen's one instance, made on first use; std::logic_error when
// no form is registered as "FrmVendaTerminal".
TelaVenda &telaVenda();
