#pragma once
// A screen whose own work comes with a later version: it keeps the members
// its callers set (declared by the screen's class) and opens as a window that
// says, in the user's words, that it is not available yet. The screen's own
// class replaces it without touching the callers.
#include "platform/forms/Controls.h"

class PendingScreen : public forms::Form {
public:
    // caption: the window's title; mdiChild: a list or small registry that
    // shows inside the main window.
    PendingScreen(const QString &caption, bool mdiChild);

    // The text the window shows.
    static QString Aviso();

    forms::Ref<forms::Label> lblAviso{this, "lblAviso"};

protected:
    void createControls() override;

private:
    QString m_caption;
};
