#pragma once
// For the few tests that need Qt's own dialogs: the real responder while it
// lives, the scripted one again afterwards.
#include "platform/forms/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace formtest {

struct RealBoxes {
    platform::forms::BoxResponder *saved = platform::forms::responder();
    RealBoxes() { platform::forms::setResponder(nullptr); }
    ~RealBoxes() { platform::forms::setResponder(saved); }
};

// Runs what a user does on the next modal message box, once it is up.
inline void onNextBox(int afterMs, std::function<void(QMessageBox *)> act)
{
    QTimer::singleShot(afterMs, qApp, [act] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            act(box);
    });
}

inline void pressButton(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *b : box->buttons())
        if (b->text() == text)
            b->click();
}

} // namespace formtest
