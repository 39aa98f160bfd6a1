#pragma once
// Small pieces the purchase windows share: the wait pointer for a handler's
// lifetime, the catalogue searches of the search buttons and the picture
// buttons without captions.
#include "common/Grandezas.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/stock/ValoresCompra.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QStyle>

namespace compra {

// Shows the wait pointer while alive; the normal pointer on every way out.
struct Ampulheta {
    Ampulheta() { forms::Screen::setMousePointer(forms::vbHourglass); }
    ~Ampulheta() { forms::Screen::setMousePointer(forms::vbDefault); }
    Ampulheta(const Ampulheta &) = delete;
    Ampulheta &operator=(const Ampulheta &) = delete;
};

// A search button's search: the catalogue list finds the text and writes its
// values into the controls, under the wait pointer. A list the catalogue did
// not build is told in a box; a failure goes to the error reporter under
// rotulo. True when the search ran.
inline bool procuraNaConsulta(FrmConsulta1 *consulta, const std::vector<forms::Control *> &controles,
                              const QString &texto, const QString &rotulo)
{
    try {
        Ampulheta ampulheta;
        if (!consulta) {
            forms::MsgBox(AvisoConsultaPendente(), forms::vbInformation);
            return false;
        }
        QString procura = texto;
        consulta->Procura(controles, procura);
        return true;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), rotulo);
        return false;
    }
}

inline forms::CommandButton *botaoImagem(forms::Ref<forms::CommandButton> &botao, QStyle::StandardPixmap figura)
{
    forms::CommandButton *b = botao.create();
    b->setPicture(QApplication::style()->standardIcon(figura).pixmap(16, 16));
    return b;
}

// A grid cell read or written by column and row, as the grid addresses it.
inline QString celula(forms::Spread *grade, int col, int row)
{
    grade->setCol(col);
    grade->setRow(row);
    return grade->Text();
}

inline void escreveCelula(forms::Spread *grade, int col, int row, const QString &texto)
{
    grade->setCol(col);
    grade->setRow(row);
    grade->setText(texto);
}

// While a window loads it is not shown yet and nothing can take the focus.
inline void focaSePuder(forms::Form *janela, forms::Control *controle)
{
    if (janela->Visible() && controle->Enabled() && controle->Visible())
        controle->SetFocus();
}

// A lookup target: a box takes the text, a label the caption.
inline void escreveAlvo(forms::Control *alvo, const QString &texto)
{
    if (auto *caixa = dynamic_cast<forms::TextBox *>(alvo))
        caixa->setText(texto);
    else if (auto *rotulo = dynamic_cast<forms::Label *>(alvo))
        rotulo->setCaption(texto);
}

// A box whose text its column's domain refuses: told in the user's words,
// the box given the focus (when it can take it) with its text selected.
// True when refused.
inline bool recusaCaixa(forms::Form *janela, forms::TextBox *caixa, const Grandezas::Dominio &dominio)
{
    const QString mensagem = dominio.recusa(caixa->Text());
    if (mensagem.isEmpty())
        return false;
    forms::MsgBox(mensagem, forms::vbInformation);
    if (janela->Visible() && caixa->Enabled() && caixa->Visible()) {
        caixa->SetFocus();
        caixa->setSelStart(0);
        caixa->setSelLength(int(caixa->Text().size()));
    }
    return true;
}

// A box's text through a mask when its domain takes it; what it does not
// take stays as typed, every digit, for the save to refuse.
inline QString formataNoDominio(const QString &texto, const Grandezas::Dominio &dominio, const QString &mascara)
{
    const std::optional<platform::vb::Decimal> valor = dominio.le(texto);
    if (!valor)
        return texto;
    return mascara.isEmpty() ? textoRegional(*valor) : formataNumero(*valor, mascara);
}

// The display mask of a control's C() section.
inline QString mascaraDe(forms::Control *controle)
{
    return LmMisc::LeTag("C", controle->object()).mid(5);
}

} // namespace compra
