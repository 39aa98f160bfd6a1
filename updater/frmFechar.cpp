/*
 * Builds the notice that stops an update, with fixed texts and positions, and wires its one button
 * to end the whole program instead of just closing the window.
 */
#include "updater/frmFechar.h"

#include "platform/vb/App.h"

void frmFechar::createControls()
{
    setCaption(QStringLiteral("Checkout"));
    // Qt's resize takes pixels, so the twips are divided here.
    resize(4680 / forms::TwipsPerPixel, 3090 / forms::TwipsPerPixel);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    // VB colours hold red in the low byte: 0x0000FF is red here, not blue as in Qt's RRGGBB order.
    fundo.setColor(QPalette::Window, forms::colorFromVb(0x0000FF));
    setPalette(fundo);

    Label1.create(QStringLiteral("FECHAR TODOS OS CHECKOUT'S"));
    Label1->setFontSize(13.5);
    Label1->setFontBold(true);
    Label1->setWordWrap(true);
    Label1->Move(840, 210, 2625, 765);

    Label2.create(QStringLiteral("Executar a Atualização Novamente"));
    Label2->setFontSize(9.75);
    Label2->setFontBold(true);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    Label2->setForeColor(0x000040);
    Label2->setBackColor(0xFFFF00);
    Label2->setAutoFillBackground(true);
    Label2->Move(840, 1170, 2625, 585);

    Command1.create(QStringLiteral("Fechar"));
    Command1->Move(1560, 2250, 1155, 465);
    Command1->onClick(this, &frmFechar::Command1_Click);
}

void frmFechar::Command1_Click() { vb::End(); }
