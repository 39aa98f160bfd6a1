#pragma once
// What the item-entry files of the sales screen share.
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Spread.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QString>
#include <exception>

namespace itens {

inline const QString kErroGravar = QStringLiteral("Erro ao gravar a Comanda ");
inline const QString kValorUnitario = QStringLiteral("Valor Unitário");
// A line refused on an order of a closed period.
// A line of an order whose lines a closing moved to the history is not deleted.
inline const QString kExclusaoRetroativa =
    QStringLiteral("A Comanda %1 é de um período de caixa já fechado: não pode fazer exclusão retroativa.");
inline const QString kVendaRetroativa = QStringLiteral("Comanda está Fechada, não pode fazer vendas retroativa ");

constexpr qint64 kCorJanela = 0x80000005;       // the system's window background
constexpr qint64 kCorAmarela = 0x00FFFF;        // RGB(255, 255, 0)
constexpr qint64 kCorVermelha = 0x0000FF;       // RGB(255, 0, 0)
constexpr qint64 kCorVerde = 0x00FF00;          // RGB(0, 255, 0)
constexpr qint64 kCorSelecionada = 0xC0FFFF;    // RGB(255, 255, 192)
constexpr qint64 kCorGrade = 0xFFFFB9;          // RGB(185, 255, 255)

// Moves the focus where the box can take it; a hidden or disabled box keeps
// the focus where it is, with no message (the screen's own message tells).
inline void focaSePuder(platform::forms::Control *controle)
{
    try {
        controle->SetFocus();
    } catch (const std::exception &) {
    }
}

inline QString emReais(double valor) { return platform::vb::formatNumber(valor, "#,###,###,##0.00"); }

// A text as currency when it reads as a number, else 0.
inline double moeda(const QString &texto)
{
    return platform::vb::IsNumeric(texto) ? platform::vb::CDbl(texto) : 0.0;
}

// A grid cell's text, and writing one.
inline QString celula(platform::forms::Spread *grade, int col, int row)
{
    grade->setCol(col);
    grade->setRow(row);
    return grade->Text();
}

inline void escreve(platform::forms::Spread *grade, int col, int row, const QString &texto)
{
    grade->setCol(col);
    grade->setRow(row);
    grade->setText(texto);
}

// The grid row whose key column holds chave; without one, a new row painted
// cor at the end, unless altera (a change finds its row or writes nothing: 0).
inline int linhaDaChave(platform::forms::Spread *g, int colunaChave, const QString &chave, bool altera, qint64 cor)
{
    for (int r = 1; r <= g->MaxRows(); ++r)
        if (celula(g, colunaChave, r).trimmed() == chave)
            return r;
    if (altera)
        return 0;
    g->setMaxRows(g->MaxRows() + 1);
    const int linha = g->MaxRows();
    g->setRow(linha);
    g->setCol(-1);
    g->setBackColor(cor);
    return linha;
}

// The order as the cashier knows it: the number the screen shows (its key
// when it shows none); empty while there is no order yet.
template <class Tela> QString comandaNaTela(Tela &tela)
{
    if (tela.txtIdComanda->Text().trimmed().isEmpty())
        return QString();
    const QString dia = tela.txtComandaDia->Caption().trimmed();
    return dia.isEmpty() ? tela.txtIdComanda->Text().trimmed() : dia;
}

// A write that failed, told when there is something to tell; keys typed
// while it waited for another terminal were dropped with it, and it says so.
inline void mostraFalha(const QString &texto)
{
    const QString teclas = platform::forms::droppedKeysNote();
    const QString tudo = texto.isEmpty() ? teclas.trimmed() : texto + teclas;
    if (!tudo.isEmpty())
        platform::forms::MsgBox(tudo, platform::forms::vbExclamation + platform::forms::vbOKOnly);
}

} // namespace itens
