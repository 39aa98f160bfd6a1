#pragma once
// The whole sales screen as a map of its controls, for the checks that a
// screen equals another one: every control's text, value, checked state,
// caption, enabled and visible flags, its Tag, and a grid's cells. The
// controls are found by walking the form, so that a box added later is
// compared too.
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Spread.h"

#include <QMap>
#include <QStringList>

namespace retrato_tela {

// What a register keeps from one order to the next, as the screen names it:
// its seller (found by the search and shown by name) is the register's, not
// the order's; "Transferir" belongs to the card mode once the screen asked
// its first card, whichever order is on it.
inline const QStringList &doCaixa()
{
    static const QStringList nomes{QStringLiteral("txtProcura1"), QStringLiteral("txtCodigo1"),
                                   QStringLiteral("txtNome1"), QStringLiteral("cmdTransferir")};
    return nomes;
}

// What the cashier chose to look at, not what the order is: the phone frame
// (with what it holds) or the customer search in its place ("Cliente" and
// "Vendas" switch them). What they hold is compared; whether they are shown
// is the register's while an order is on it (comAVista false); a new sale
// shows the view its mode opens with.
inline const QStringList &vistaDoCaixa()
{
    static const QStringList nomes{
        QStringLiteral("FraTel"),         QStringLiteral("txtProcura7"),     QStringLiteral("cmdBusca7"),
        QStringLiteral("lblCliente"),     QStringLiteral("lblEndereco"),     QStringLiteral("lblBairro"),
        QStringLiteral("lblCidade"),      QStringLiteral("lblReferencia"),   QStringLiteral("lblTaxaEntrega"),
        QStringLiteral("txtTaxaEntrega"), QStringLiteral("lblUltimoPedido"), QStringLiteral("cboUltimoPedido"),
        QStringLiteral("lbCliente"),      QStringLiteral("txtProcura2"),     QStringLiteral("cmdBusca2"),
        QStringLiteral("cmdCliente"),     QStringLiteral("cmdVendas")};
    return nomes;
}

inline QMap<QString, QString> retrato(FrmVendaTerminal &t, bool comAVista = true)
{
    QMap<QString, QString> r;
    for (forms::Control *c : t.Controls()) {
        const QString nome = c->Name() + (c->Index() >= 0 ? "(" + QString::number(c->Index()) + ")" : QString());
        if (doCaixa().contains(c->Name()))
            continue;
        QStringList v{"habilitado=" + QString::number(c->Enabled())};
        if (comAVista || !vistaDoCaixa().contains(c->Name()))
            v << "visivel=" + QString::number(c->Visible());
        v << "tag=" + c->Tag();
        if (auto *x = dynamic_cast<forms::TextControl *>(c))
            v << "texto=" + x->Text();
        if (auto *x = dynamic_cast<forms::Label *>(c))
            v << "legenda=" + x->Caption();
        if (auto *x = dynamic_cast<forms::CheckBox *>(c))
            v << "marcado=" + QString::number(x->Value()) << "legenda=" + x->Caption();
        if (auto *x = dynamic_cast<forms::CheckBox3D *>(c))
            v << "marcado=" + QString::number(x->Value()) << "legenda=" + x->Caption();
        if (auto *x = dynamic_cast<forms::OptionButton *>(c))
            v << "marcado=" + QString::number(x->Value()) << "legenda=" + x->Caption();
        if (auto *x = dynamic_cast<forms::CommandButton *>(c))
            v << "legenda=" + x->Caption();
        if (auto *x = dynamic_cast<forms::Frame *>(c))
            v << "legenda=" + x->Caption();
        if (auto *x = dynamic_cast<forms::ComboBox *>(c))
            v << "indice=" + QString::number(x->ListIndex()) << "itens=" + QString::number(x->ListCount());
        if (auto *g = dynamic_cast<forms::Spread *>(c)) {
            QStringList celulas;
            for (int row = 1; row <= g->MaxRows(); ++row)
                for (int col = 1; col <= g->MaxCols(); ++col) {
                    g->setCol(col);
                    g->setRow(row);
                    if (!g->Text().trimmed().isEmpty())
                        celulas << QString("%1,%2=%3").arg(row).arg(col).arg(g->Text());
                }
            v << "celulas=" + celulas.join(";");
        }
        r.insert(nome, v.join(" "));
    }
    return r;
}

// The controls that differ, with both states.
inline QStringList diferencas(const QMap<QString, QString> &esperado, const QMap<QString, QString> &visto)
{
    QStringList d;
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        if (visto.value(it.key()) != it.value())
            d << it.key() + ": " + it.value() + " | " + visto.value(it.key());
    for (auto it = visto.begin(); it != visto.end(); ++it)
        if (!esperado.contains(it.key()))
            d << it.key() + ": (ausente) | " + it.value();
    return d;
}

} // namespace retrato_tela
