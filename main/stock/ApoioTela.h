#pragma once
// Small pieces the purchase windows share: the wait pointer for a handler's
// lifetime and the picture buttons without captions.
#include "platform/forms/Controls.h"
#include "platform/forms/Screen.h"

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

inline forms::CommandButton *botaoImagem(forms::Ref<forms::CommandButton> &botao, QStyle::StandardPixmap figura)
{
    forms::CommandButton *b = botao.create();
    b->setPicture(QApplication::style()->standardIcon(figura).pixmap(16, 16));
    return b;
}

} // namespace compra
