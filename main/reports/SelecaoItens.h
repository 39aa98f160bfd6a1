#pragma once
// What the label and price-list screens share: the group and order lists,
// the item listing's code range, the line text of a listed item, ticking
// every line, and the print's selection rows of CodRelaciona, written, read
// and deleted inside one transaction so that two copies of the program
// logged in under the same user never see each other's rows.
#include "platform/forms/Controls.h"
#include "platform/report/Report.h"
#include "platform/vb/Variant.h"

#include <QVariantList>

class QGridLayout;

namespace SelecaoItens {

extern const QString SemUsuario;    // "Usuário não autorizado para este relatório"
extern const QString ErroListagem;  // "Erro ao preencher o Produto"

// "TODOS", then every product group by name with its key as item data; no
// entry chosen.
void PreencheGrupos(forms::ComboBox &cbo);
// "Produto", "Grupo, Produto", "Código Produto"; the first chosen.
void PreencheClassificacao(forms::ComboBox &cbo);
// The chosen group's key; 0 for "TODOS" or no choice.
qint32 GrupoEscolhido(const forms::ComboBox &cbo);

// A typed code as a bound number; text that is no number raises the
// conversion error.
QVariant Numero(const QString &texto);
// A typed code of a box, bound as its number; a text that is none is refused
// naming the box (LmDAO::FiltroNumero).
QVariant Numero(forms::Control *caixa);

// The bottom row of print and close picture buttons.
void Botoes(QGridLayout *grade, int linha, forms::Ref<forms::CommandButton> &imprimir,
            forms::Ref<forms::CommandButton> &sair);

// Adds the item key range of the two boxes to a listing's statement: both
// texts must be numbers (else refused naming the box, LmDAO::FiltroNumero)
// and are bound.
void FaixaCodigo(QString &sql, QVariantList &valores, forms::TextBox *de, forms::TextBox *ate);
// A price as plain number text: a blank before a value that is not
// negative, a point before the decimals, no trailing zeros. Null raises
// the runtime's invalid-use error.
QString Preco(const vb::Variant &valor);
// name + " - R$ " + price, and " - " + the promotion when given.
QString Linha(const QString &nome, const vb::Variant &preco);

// Ticks or clears every line.
void MarcaTodos(forms::ListBox &lista, bool marca);

// The keys of the ticked lines, top to bottom.
QList<qint32> Marcados(const forms::ListBox &lista);
// Inside one transaction: deletes the user's selection rows, writes one row
// per key, reads the statement (which joins them by the user, bound as its
// last value), deletes the rows again and commits. Failures roll back and
// reach the caller.
platform::report::ReportData LeSelecao(const QList<qint32> &itens, const QString &sql, QVariantList valores = {});

} // namespace SelecaoItens
