/*
 * Fills a placeholder form with a single notice: the constructor stores the caption, and
 * createControls applies it and lays out the label.
 */
#include "common/PendingScreen.h"

#include <QVBoxLayout>

PendingScreen::PendingScreen(const QString &caption, bool mdiChild) : m_caption(caption)
{
    setMDIChild(mdiChild);
}

QString PendingScreen::Aviso()
{
    return QStringLiteral("Esta tela ainda não está disponível nesta versão do sistema.");
}

void PendingScreen::createControls()
{
    setCaption(m_caption);
    auto *layout = new QVBoxLayout(this);
    lblAviso.create(Aviso());
    layout->addWidget(lblAviso);
}
