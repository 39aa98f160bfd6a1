#pragma once
// The one amount box: a text box bound to the domain of the column it stands
// for (Grandezas). Once left it shows what the save will store: the number
// typed rounded to the column's decimals (half away from zero), written with
// the box's format. A text that is no number of the box (letters, "-", past
// its most, a paste of forty digits) is refused in words naming the box as
// the screen labels it and the text typed; the focus stays, the text too,
// never turned into 0,00. The save runs the same rule before it reads the box.
//
// Every text box whose Tag binds it to an amount column (its A section, the
// table of its B section or else of its form), in a form that writes its
// boxes by their Tags (LmDAO::DefineTabelaDoForm), is one, made so as its form
// loads or its Tag changes (the forms' Tag observer, Globals). A box of an
// amount that no column of its Tag names is bound by its form:
//
//   CaixaValor::Liga(txtMargem, Grandezas::margem(QStringLiteral("O campo Margem")));
//
// A form that writes its amounts itself binds its boxes by their Tags with
// LigaColunas.
#include "common/Grandezas.h"

#include <functional>
#include <optional>

namespace platform::forms {
class Control;
class Form;
} // namespace platform::forms

namespace CaixaValor {

// Binds the box to the domain (its campo names the box in refusals).
void Liga(platform::forms::Control *caixa, const Grandezas::Dominio &dominio);
// Binds the box to the domain its form's save reads it with, asked each time
// (the box's label may change with the screen), refused in the form's own
// words: the domain's message naming the box as labelled.
void LigaComoOForm(platform::forms::Control *caixa, std::function<Grandezas::Dominio()> dominio);
// The domain the box is bound to; none for a box that is no amount box.
std::optional<Grandezas::Dominio> DominioDe(platform::forms::Control *caixa);
// The value the box holds as the save stores it; none when it holds no number of its domain.
std::optional<platform::vb::Decimal> Valor(platform::forms::Control *caixa);
// The text the box shows for a value: its format (C section) with the domain's decimals.
QString Texto(platform::forms::Control *caixa, const platform::vb::Decimal &valor);
// The refusal of a text in the box, in words: the box and the text typed, then the
// range; "" when the box takes it.
QString Recusa(platform::forms::Control *caixa, const QString &texto);
// Binds every box of a form that writes its amounts itself to the amount column
// its Tag names (A section, in the table of its B section or else its form's),
// as bound by the form: named as the box is labelled (its D section, else the
// label beside it).
void LigaColunas(platform::forms::Form &form);
// The forms' Tag observer's part: binds the box (every box of the form when
// controle is null) to the amount column its Tag names, or unbinds a box
// whose Tag names none any more; a box its form bound itself stays as bound.
void LigaPelaTag(platform::forms::Form &form, platform::forms::Control *controle);

} // namespace CaixaValor
