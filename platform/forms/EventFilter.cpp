#include "platform/forms/EventFilter.h"

#include "platform/forms/Buttons.h"
#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MdiMainForm.h"
#include "platform/forms/Stacking.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>

namespace platform::forms {

namespace {

// The form a widget belongs to: the nearest Form up the parents, stopping at
// any other window (popups, boxes).
Form *formOf(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (auto *f = qobject_cast<Form *>(w))
            return f;
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

// The control a widget is part of (a combo's line edit, a tab control's bar).
Control *controlIn(QWidget *w, Form *form)
{
    for (; w && w != form; w = w->parentWidget()) {
        if (auto *c = controlOf(w))
            return c->form() == form ? c : nullptr;
    }
    return nullptr;
}

QWidget *widgetOfWindow(QWindow *window)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

// Where Qt puts the focus for a press on target (as Qt itself decides).
QWidget *clickFocusTarget(QWidget *target)
{
    for (QWidget *w = target; w; w = w->parentWidget()) {
        QWidget *f = w;
        while (f->focusProxy())
            f = f->focusProxy();
        const bool takes = (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus &&
                           (f == w || (f->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus);
        if (w->isEnabled() && takes)
            return f;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool isTab(const QKeyEvent *e)
{
    return (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// True when w is where a key goes: the focus, or, while no window has the
// keyboard (a box just closed, the window manager not done yet), the focus
// its window keeps, else the window. A key its control left unused and Qt
// hands on to the control's parents is not the form's again.
bool isFocusReceiver(QWidget *w)
{
    if (QWidget *focus = QApplication::focusWidget())
        return w == focus;
    QWidget *kept = w->window()->focusWidget();
    return w == (kept ? kept : w->window());
}

// The window a key typed at w is typed in: its form (an MDI child is a
// window of its own to the cashier), else its top-level window.
QObject *keyWindowOf(QWidget *w)
{
    if (Form *f = formOf(w))
        return f;
    return w->window();
}

// True when w's window was shown and is hidden or closed now.
bool hiddenWindow(const QWidget *w)
{
    const QWidget *window = w->window();
    return window->windowHandle() && !window->isVisible();
}

// Where a key handed to a hidden window goes: the focus of the active
// window; with none shown, nowhere.
QWidget *frontFocus()
{
    QWidget *target = QApplication::focusWidget();
    if (!target || hiddenWindow(target)) {
        QWidget *active = QApplication::activeWindow();
        target = active && active->isVisible() ? active : nullptr;
    }
    return target;
}

} // namespace

EventFilter &EventFilter::self()
{
    static auto *f = new EventFilter;
    return *f;
}

void EventFilter::install()
{
    static bool done = false;
    if (!done && qApp) {
        qApp->installEventFilter(&self());
        stacking::watchLateActivation();
        done = true;
    }
}

Form *EventFilter::activeForm()
{
    Form *f = self().m_lastActive;
    return f && f->isLoaded() ? f : nullptr;
}

void EventFilter::formHidden(Form *form)
{
    if (self().m_lastActive == form)
        self().m_lastActive = nullptr;
}

void EventFilter::deliverUntouched(QWidget *target, QKeyEvent *key)
{
    EventFilter &s = self();
    const QEvent *before = s.m_untouched;
    s.m_untouched = key;
    QCoreApplication::sendEvent(target, key);
    s.m_untouched = before;
}

bool EventFilter::validateBeforeMove(Form *form, Control *target)
{
    EventFilter &s = self();
    Control *prev = form->ActiveControl();
    if (!prev || prev == target || !form->m_activeHadGotFocus || s.m_validating)
        return true;
    s.m_validating = true;
    const bool cancel = prev->raiseValidate();
    s.m_validating = false;
    return !cancel;
}

bool EventFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched->isWidgetType())
            return keyPress(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        break;
    case QEvent::KeyRelease:
        if (watched->isWidgetType())
            return keyRelease(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        break;
    case QEvent::ShortcutOverride:
        // A key pressed that may be taken as a shortcut (Alt+N on "&Novo")
        // comes here first, and as no press at all when it is taken: it was
        // typed in this window all the same.
        if (auto *w = qobject_cast<QWidget *>(watched)) {
            auto *key = static_cast<QKeyEvent *>(event);
            // A repeat of a key held down since another window (one handed
            // to a hidden window goes to the front's focus): taken as the
            // focus's own, so that no shortcut runs it; its press is dropped
            // below.
            QWidget *receiver = hiddenWindow(w) ? frontFocus() : isFocusReceiver(w) ? w : nullptr;
            if (receiver && repeatOfAnotherWindow(receiver, key)) {
                key->accept();
                return true;
            }
            if (receiver == w)
                m_pressedAt.insert(key->key(), keyWindowOf(w));
        }
        break;
    case QEvent::FocusIn:
        if (watched->isWidgetType())
            focusIn(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (eatMouse(watched, event->type()))
            return true;
        if (event->type() != QEvent::MouseButtonRelease && watched->isWindowType())
            return windowPress(static_cast<QWindow *>(watched), static_cast<QMouseEvent *>(event));
        break;
    case QEvent::Shortcut:
        if (watched->isWidgetType())
            return shortcut(static_cast<QWidget *>(watched));
        break;
    case QEvent::Hide:
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow() && !event->spontaneous())
            stacking::hiding(static_cast<QWidget *>(watched));
        break;
    case QEvent::WindowActivate:
        // A window hidden or closed is never the active form: a late word
        // of the toolkit that it has the keyboard activates nothing (the
        // display's own are dropped as they are read, see Stacking.h).
        if (auto *f = qobject_cast<Form *>(watched); f && f->isWindow()) {
            if (f->isVisible())
                activated(f);
        }
        break;
    default: break;
    }
    return false;
}

bool EventFilter::eatMouse(QObject *watched, QEvent::Type type)
{
    if (m_eat == Eat::Nothing || !m_eatOn || m_eatOn != watched)
        return false;
    switch (type) {
    case QEvent::MouseButtonPress:
        if (m_eat == Eat::Press) {
            m_eat = Eat::Release;
            return true;
        }
        // A new click: the release of the cancelled one went elsewhere (a box).
        m_eat = Eat::Nothing;
        return false;
    case QEvent::MouseButtonDblClick: return m_eat == Eat::Release;
    default:
        m_eat = Eat::Nothing;
        return true;
    }
}

// A key the toolkit hands to a window hidden or closed (the display's
// connection may still count it the window with the keyboard while the X
// server gives it to the window in front) goes to the focus of the active
// window instead; with none shown, nowhere.
bool EventFilter::toTheFront(QWidget *w, QKeyEvent *e)
{
    QWidget *target = frontFocus();
    if (!target || target->window() == w->window())
        return true;
    if (repeatOfAnotherWindow(target, e))
        return true;
    if (e->type() == QEvent::KeyPress)
        m_pressedAt.insert(e->key(), keyWindowOf(target));
    QKeyEvent moved(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                    e->nativeModifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
    moved.setTimestamp(e->timestamp());
    QCoreApplication::sendEvent(target, &moved);
    return true;
}

// X's auto-repeat sends a release and a press of one time stamp for each
// repeat, and the toolkit tells them a repeat when the press is there as it
// reads the release: on a loaded machine it may not be yet, and the pair
// comes as a key let go and pressed again. A press with the time stamp of
// the last release of that key of the keyboard (one with a scan code) is a
// repeat all the same: the key was never let go, and it was pressed where
// that release found it pressed.
bool EventFilter::isRepeat(const QKeyEvent *e)
{
    if (e->isAutoRepeat())
        return true;
    if (e->type() == QEvent::KeyRelease || e->timestamp() == 0)
        return false;
    const auto soltura = m_released.constFind(e->key());
    if (soltura == m_released.cend() || soltura->time != e->timestamp())
        return false;
    if (!m_pressedAt.contains(e->key()))
        m_pressedAt.insert(e->key(), soltura->window);
    return true;
}

// A key held down repeats in the window it was pressed in alone, until its
// real release: a repeat that reaches another window (the dialog its press
// closed is gone, and the window behind has the keyboard now; the window its
// press opened is in front) is no key of that one, nor is the repeat of a
// key pressed in none of the program's windows.
bool EventFilter::repeatOfAnotherWindow(QWidget *target, const QKeyEvent *e)
{
    if (e == m_untouched || !isRepeat(e))
        return false;
    const auto at = m_pressedAt.constFind(e->key());
    return at == m_pressedAt.cend() || !at.value() || at.value() != keyWindowOf(target);
}

bool EventFilter::keyPress(QWidget *w, QKeyEvent *e)
{
    if (e != m_untouched && hiddenWindow(w)) {
        if (!isRepeat(e))
            m_movedKeys.insert(e->key());
        return toTheFront(w, e);
    }
    if (e == m_untouched || !isFocusReceiver(w))
        return false;
    if (repeatOfAnotherWindow(w, e))
        return true;
    m_pressedAt.insert(e->key(), keyWindowOf(w));
    Form *f = formOf(w);
    if (!f || !f->isLoaded())
        return false;
    Control *c = controlIn(w, f);
    const QPointer<QWidget> alive = w;

    // Tab moves the focus without key events; Validate runs before it moves.
    if (isTab(e))
        return !validateBeforeMove(f, nullptr);

    // Enter clicks the form's Default button (a focused button takes its own
    // Enter), Esc its Cancel button; no key events.
    if (const int ascii = keyAsciiOf(*e); ascii == 13 || ascii == 27) {
        const bool onButton = c && c->kind() == ControlKind::CommandButton;
        if (ascii == 27 || !onButton)
            if (CommandButton *b = CommandButton::defaultOf(f, ascii == 13 ? CommandButton::Role::Default
                                                                           : CommandButton::Role::Cancel)) {
                b->click();
                return true;
            }
    }

    const bool formFirst = f->KeyPreview() || !c;
    const int keyCode = keyCodeOf(*e);
    int KeyCode = keyCode;
    const int Shift = shiftOf(e->modifiers());
    if (formFirst)
        f->raiseKeyDown(KeyCode, Shift);
    if (c && KeyCode != 0 && alive)
        c->raiseKeyDown(KeyCode, Shift);
    if (!alive || !f->isLoaded())
        return true;

    const int ascii = keyAsciiOf(*e);
    if (ascii == 0) {
        // An Alt combination is a command (Alt+O clears a line): it types no
        // character into the box, as it does not on Windows.
        if ((e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier) && !e->text().isEmpty())
            return true;
        return keyCode != 0 && KeyCode == 0;   // KeyCode = 0 cancels a key that types nothing
    }

    // Enter or Space on a focused button presses it; no KeyPress.
    if (c && c->kind() == ControlKind::CommandButton && (ascii == 13 || ascii == 32)) {
        if (ascii == 13) {
            static_cast<CommandButton *>(c)->click();
            return true;
        }
        return false;
    }

    int KeyAscii = ascii;
    if (formFirst)
        f->raiseKeyPress(KeyAscii);
    if (c && KeyAscii != 0 && alive)
        c->raiseKeyPress(KeyAscii);
    if (!alive || !f->isLoaded())
        return true;
    if (KeyAscii == ascii)
        return false;
    if (KeyAscii != 0) {
        // A rewritten key: the control inserts the new one instead.
        QKeyEvent rewritten(QEvent::KeyPress, qtKeyForAscii(KeyAscii), Qt::NoModifier, textForAscii(KeyAscii));
        deliverUntouched(w, &rewritten);
        return true;
    }
    // A cancelled key types nothing. Ctrl+A reaches KeyPress as a character
    // (1) yet types nothing either: a filter that refuses every character it
    // does not take (a date box's) leaves it to select the whole text.
    return !e->matches(QKeySequence::SelectAll);
}

bool EventFilter::keyRelease(QWidget *w, QKeyEvent *e)
{
    // The release of a key moved to the front goes there too (the release of
    // a key that closed its window stays where it was pressed).
    if (e != m_untouched && hiddenWindow(w) &&
        (e->isAutoRepeat() ? m_movedKeys.contains(e->key()) : m_movedKeys.remove(e->key())))
        return toTheFront(w, e);
    if (e == m_untouched || !isFocusReceiver(w))
        return false;
    // X11 auto-repeat sends a release before each repeated press: no key up,
    // and none at all in a window the key was not pressed in.
    if (e->isAutoRepeat())
        return repeatOfAnotherWindow(w, e);
    // A key acts only in the window it was typed in: the release of a key
    // pressed in another window (a dialog its press closed, the screen whose
    // press opened the dialog now in front), or in none of the program's, is
    // no key of this one.
    const QPointer<QObject> pressedAt = m_pressedAt.take(e->key());
    if (e->nativeScanCode() != 0)
        m_released.insert(e->key(), {e->timestamp(), pressedAt});
    if (pressedAt != keyWindowOf(w))
        return true;
    if (isTab(e))
        return false;
    Form *f = formOf(w);
    if (!f || !f->isLoaded())
        return false;
    Control *c = controlIn(w, f);
    const QPointer<QWidget> alive = w;
    int KeyCode = keyCodeOf(*e);
    const int Shift = shiftOf(e->modifiers());
    if (f->KeyPreview() || !c)
        f->raiseKeyUp(KeyCode, Shift);
    if (c && KeyCode != 0 && alive)
        c->raiseKeyUp(KeyCode, Shift);
    return !alive;
}

void EventFilter::focusIn(QWidget *w, QFocusEvent *e)
{
    if (m_restoring)
        return;
    Form *f = formOf(w);
    if (!f || !f->isLoaded() || f->isDesigning())
        return;
    Control *c = controlIn(w, f);
    if (!c)
        return;
    Control *prev = f->ActiveControl();
    // Back from a box or another window: the same control, no event.
    if (c == prev)
        return;

    // A press or accelerator that moved the focus past the window filter:
    // Validate now, and on Cancel put the focus back and eat the press.
    const Qt::FocusReason reason = e->reason();
    if (prev && f->m_activeHadGotFocus && (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) &&
        m_prevalidated != prev->object()) {
        if (!validateBeforeMove(f, c)) {
            if (QWidget *back = prev->widget()) {
                m_restoring = true;
                back->setFocus(Qt::OtherFocusReason);
                m_restoring = false;
            }
            if (reason == Qt::MouseFocusReason) {
                m_eatOn = w;
                m_eat = Eat::Press;
            }
            return;
        }
    }
    m_prevalidated = nullptr;

    const bool prevHadGotFocus = f->m_activeHadGotFocus;
    f->m_activeControl = c->object();
    f->m_activeHadGotFocus = false;
    if (prev && prevHadGotFocus) {
        const QScopedValueRollback byTab(f->m_focusLeftByTab, reason == Qt::TabFocusReason);
        prev->raiseLostFocus();
    }
    // LostFocus may have sent the focus elsewhere already.
    if (f->m_activeControl != c->object())
        return;
    f->m_activeHadGotFocus = true;
    c->raiseGotFocus();
}

bool EventFilter::windowPress(QWindow *window, QMouseEvent *e)
{
    QWidget *top = widgetOfWindow(window);
    if (!top)
        return false;
    QWidget *target = top->childAt(e->position().toPoint());
    QWidget *focusTarget = clickFocusTarget(target ? target : top);
    if (!focusTarget)
        return false;
    Form *f = formOf(focusTarget);
    if (!f || !f->isLoaded())
        return false;
    Control *c = controlIn(focusTarget, f);
    Control *prev = f->ActiveControl();
    if (!prev || prev == c)
        return false;
    if (!validateBeforeMove(f, c)) {
        m_eatOn = window;
        m_eat = Eat::Release;
        return true;
    }
    m_prevalidated = prev->object();
    QTimer::singleShot(0, this, [this] { m_prevalidated = nullptr; });
    return false;
}

bool EventFilter::shortcut(QWidget *w)
{
    // An access key (Alt+S on "&Salvar") moves the focus to its button or
    // to a label's buddy: Validate first, and on Cancel the key does nothing.
    if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
        w = label->buddy();
    Form *f = formOf(w);
    if (!f || !f->isLoaded() || w->focusPolicy() == Qt::NoFocus)
        return false;
    Control *prev = f->ActiveControl();
    Control *target = controlIn(w, f);
    if (!prev || prev == target)
        return false;
    if (!validateBeforeMove(f, target))
        return true;
    m_prevalidated = prev->object();
    QTimer::singleShot(0, this, [this] { m_prevalidated = nullptr; });
    return false;
}

void EventFilter::activated(Form *form)
{
    // The main window comes to the front with its active child.
    if (auto *main = qobject_cast<MdiMainForm *>(form))
        if (Form *child = main->ActiveForm())
            form = child;
    if (!form->isLoaded() || m_lastActive == form)
        return;
    Form *old = m_lastActive;
    m_lastActive = form;
    if (old && old->isLoaded())
        old->raiseDeactivate();
    form->raiseActivate();
    // Once the activation is over: a form that came to the front with the
    // focus on none of its controls puts it on its first tab stop.
    QMetaObject::invokeMethod(
        form, [f = QPointer<Form>(form)] { if (f) self().focusFirstStop(f); }, Qt::QueuedConnection);
}

void EventFilter::focusFirstStop(Form *form)
{
    if (m_lastActive != form || !form->isLoaded() || !form->isVisible() || !form->window()->isActiveWindow() ||
        qobject_cast<MdiMainForm *>(form))
        return;
    if (QWidget *focus = QApplication::focusWidget(); focus && (focus == form || form->isAncestorOf(focus)))
        return;
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (form->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

namespace {

struct SentKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

Qt::Key namedKey(const QString &name)
{
    static const QHash<QString, Qt::Key> names = {
        {"TAB", Qt::Key_Tab},         {"ENTER", Qt::Key_Return},  {"ESC", Qt::Key_Escape},
        {"ESCAPE", Qt::Key_Escape},   {"BS", Qt::Key_Backspace},  {"BKSP", Qt::Key_Backspace},
        {"BACKSPACE", Qt::Key_Backspace}, {"DEL", Qt::Key_Delete}, {"DELETE", Qt::Key_Delete},
        {"HOME", Qt::Key_Home},       {"END", Qt::Key_End},       {"LEFT", Qt::Key_Left},
        {"RIGHT", Qt::Key_Right},     {"UP", Qt::Key_Up},         {"DOWN", Qt::Key_Down},
        {"PGUP", Qt::Key_PageUp},     {"PGDN", Qt::Key_PageDown}, {"INSERT", Qt::Key_Insert},
    };
    const QString upper = name.toUpper();
    if (names.contains(upper))
        return names.value(upper);
    if (upper.size() >= 2 && upper.at(0) == 'F') {
        bool ok = false;
        const int n = upper.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 12)
            return Qt::Key(Qt::Key_F1 + n - 1);
    }
    if (name.size() == 1)
        return Qt::Key_unknown;   // "{+}" and the like: the character itself
    return Qt::Key_unknown;
}

std::vector<SentKey> parseKeys(const QString &keys)
{
    std::vector<SentKey> out;
    Qt::KeyboardModifiers mods;
    for (int i = 0; i < keys.size(); ++i) {
        const QChar ch = keys.at(i);
        if (ch == '+' || ch == '^' || ch == '%') {
            mods |= ch == '+' ? Qt::ShiftModifier : ch == '^' ? Qt::ControlModifier : Qt::AltModifier;
            continue;
        }
        SentKey k{Qt::Key_unknown, mods, QString()};
        if (ch == '{') {
            const int close = keys.indexOf('}', i + 2);
            const QString name = close < 0 ? QString() : keys.mid(i + 1, close - i - 1);
            i = close < 0 ? keys.size() : close;
            k.key = namedKey(name);
            if (k.key == Qt::Key_unknown && name.size() == 1) {
                k.text = name;
                k.key = qtKeyForAscii(name.at(0).unicode());
            }
        } else if (ch == '~') {
            k.key = Qt::Key_Return;
        } else {
            k.text = QString(ch);
            k.key = ch.unicode() < 0x100 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        }
        if (k.key == Qt::Key_Return)
            k.text = QStringLiteral("\r");
        if (k.key == Qt::Key_Tab && (mods & Qt::ShiftModifier))
            k.key = Qt::Key_Backtab;
        if (k.key != Qt::Key_unknown || !k.text.isEmpty())
            out.push_back(k);
        mods = {};
    }
    return out;
}

} // namespace

void SendKeys(const QString &keys)
{
    const std::vector<SentKey> parsed = parseKeys(keys);
    const QPointer<QWidget> window = QApplication::activeWindow();
    if (!window || parsed.empty())
        return;
    QMetaObject::invokeMethod(
        qApp,
        [window, parsed] {
            for (const SentKey &k : parsed) {
                if (!window || QApplication::activeWindow() != window)
                    return;
                QPointer<QWidget> target = QApplication::focusWidget();
                if (!target)
                    target = window;
                QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
                QCoreApplication::sendEvent(target, &press);
                if (!target)
                    continue;
                QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
                QCoreApplication::sendEvent(target, &release);
            }
        },
        Qt::QueuedConnection);
}

void DoEvents() { QCoreApplication::processEvents(); }

} // namespace platform::forms
