#pragma once
// The one application-wide event filter that turns Qt's focus, key, mouse
// and activation events into the events the system's forms are written for.
// Forms and controls use it; form code does not.
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;
class QWindow;

namespace platform::forms {

class Control;
class Form;

class EventFilter : public QObject {
public:
    // Installs the filter on the application (once).
    static void install();
    // Runs the Validate of the form's active control before the focus moves
    // to target (another control, or nullptr when not known yet). False when
    // the handler cancelled.
    static bool validateBeforeMove(Form *form, Control *target);
    // The form that became active last; a box or a common dialog does not count.
    static Form *activeForm();
    static void formHidden(Form *form);
    // An MDI child became the active one of its main window.
    static void formActivated(Form *form) { self().activated(form); }
    // Delivers a key to the widget so that the filter lets it through untouched.
    static void deliverUntouched(QWidget *target, QKeyEvent *key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static EventFilter &self();
    bool keyPress(QWidget *w, QKeyEvent *e);
    bool keyRelease(QWidget *w, QKeyEvent *e);
    bool toTheFront(QWidget *w, QKeyEvent *e);
    bool isRepeat(const QKeyEvent *e);
    bool repeatOfAnotherWindow(QWidget *target, const QKeyEvent *e);
    void focusIn(QWidget *w, QFocusEvent *e);
    bool windowPress(QWindow *window, QMouseEvent *e);
    bool shortcut(QWidget *w);
    void activated(Form *form);
    void focusFirstStop(Form *form);

    QPointer<Form> m_lastActive;
    QPointer<QObject> m_prevalidated;   // validated by a window press already
    bool eatMouse(QObject *watched, QEvent::Type type);
    // A click cancelled by Validate: its press (when Qt delivers it after the
    // focus moved) and release are eaten on this window or widget.
    QPointer<QObject> m_eatOn;
    enum class Eat { Nothing, Press, Release } m_eat = Eat::Nothing;
    const QEvent *m_untouched = nullptr;
    QSet<int> m_movedKeys;   // pressed on a closed window, moved to the front
    // Where each key held down was pressed: its release acts there alone.
    QHash<int, QPointer<QObject>> m_pressedAt;
    // The last release of each key of the keyboard: its time stamp, and
    // where the key was pressed.
    struct Release {
        quint64 time = 0;
        QPointer<QObject> window;
    };
    QHash<int, Release> m_released;
    bool m_validating = false;
    bool m_restoring = false;
};

} // namespace platform::forms
