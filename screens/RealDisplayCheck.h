#pragma once
// What a person sees of a window at the real display (RealDisplay.h): that it
// opens whole within the screen, in front of the window that opened it and
// with the focus in it, and that its opener comes back in front with its
// focus once it closes. Faults are collected with a picture of the screen
// each (the build folder's real-display/), and the test fails on them at the
// end, all listed.
#include "screens/ScreenRun.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace screens {

// Opens each screen on its own (every form closed in between) and checks
// that it opens whole, active, with the focus in it: a program whose windows
// open by no window of its own (the configuration tool, the updater).
void expectEachOpensAtTheRealDisplay(const QString &run, const std::vector<Screen> &screens);

class RealDisplayCheck {
public:
    explicit RealDisplayCheck(const QString &run) : m_run(run) {}

    // window (a form of its own, an MDI child or a box) was opened from
    // opener (nullptr: by no window): waits for it to show and take the front,
    // then checks it.
    void opened(const QString &name, QWidget *window, QWidget *opener);
    // window stands in front of opener (without being the active one).
    void inFront(const QString &name, QWidget *window, QWidget *opener);
    // The focus is on control.
    void focusOn(const QString &name, QWidget *control);
    // The window that opened another is in front again and active, with the
    // focus in it (on focus, when given).
    void cameBack(const QString &name, QWidget *opener, QWidget *focus);

    void fault(const QString &name, const QString &text);
    // Fails the test with the faults found.
    void expectNone() const;

private:
    void whole(const QString &name, QWidget *window);
    void focusInside(const QString &name, QWidget *window);

    QString m_run;
    QStringList m_faults;
};

} // namespace screens
