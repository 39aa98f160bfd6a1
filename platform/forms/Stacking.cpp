#include "platform/forms/Stacking.h"

#include "platform/forms/Control.h"
#include "platform/forms/EventFilter.h"
#include "platform/forms/Form.h"
#include "platform/forms/MdiMainForm.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace platform::forms {

namespace {

bool shownForm(const Form *f) { return f && f->isLoaded() && f->isVisible(); }

// Top-level forms shown while the main window started, owned by it.
std::vector<QPointer<Form>> &startupWindows()
{
    static std::vector<QPointer<Form>> list;
    return list;
}

// The last of them brought in front of the main window.
QPointer<Form> &startupLast()
{
    static QPointer<Form> last;
    return last;
}

void ownWith(QWidget *window, QWidget *ownerWindow)
{
    if (ownerWindow)
        ownerWindow->winId();
    if (window->windowHandle())
        window->windowHandle()->setTransientParent(ownerWindow ? ownerWindow->windowHandle() : nullptr);
}

// The windows of ours in the order they opened, each with the number of its
// last opening: a window that closes gives the front back only while no
// window opened after it is still shown (that one holds the front).
std::vector<std::pair<QPointer<QWidget>, int>> &openings()
{
    static std::vector<std::pair<QPointer<QWidget>, int>> list;
    return list;
}

int openingOf(const QWidget *window)
{
    for (const auto &[w, n] : openings())
        if (w == window)
            return n;
    return 0;
}

// Another window than `window` and `back` (the one that would come back:
// the main window shows after the forms its start-up opens) opened after
// `since` and is still shown.
bool openedLaterAndShown(const QWidget *window, int since, const QObject *back)
{
    for (const auto &[w, n] : openings())
        if (w && w != window && w != back && n > since && w->isVisible())
            return true;
    return false;
}

// The top-level widget of ours whose native window is `handle`.
QWidget *widgetOf(const QWindow *handle)
{
    if (handle)
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == handle)
                return w;
    return nullptr;
}

// True when `window`, hiding, was the window the user works in: the active
// one, a child of the main window while the main window is active (it has
// left the main window's area as it hides), or no window of ours is active.
bool inFrontNow(const QWidget *window)
{
    const QWidget *active = QApplication::activeWindow();
    if (!active || !active->isVisible() || active == window->window())
        return true;
    const auto *form = qobject_cast<const Form *>(window);
    return form && form->MDIChild() && active == mdiMainForm();
}

// The window `gone` stood over comes back in front and active once `gone`
// has hidden, unless a window opened meanwhile (it takes the front itself),
// `gone` shows again, or a modal window of another stands in front.
// `behind` runs instead when a window opened meanwhile holds the front.
template <class Back, class Behind>
void afterLeaving(QWidget *gone, QObject *context, Back back, Behind behind)
{
    if (!inFrontNow(gone))
        return;
    const int opened = openingOf(gone);
    const QPointer<QWidget> left = gone;
    QMetaObject::invokeMethod(
        context,
        [opened, left, back, behind, context] {
            if (left && left->isVisible())
                return;
            if (openedLaterAndShown(left, opened, context))
                behind();
            else
                back();
        },
        Qt::QueuedConnection);
}

template <class Back>
void afterLeaving(QWidget *gone, QObject *context, Back back)
{
    afterLeaving(gone, context, back, [] {});
}

// True when the X server's keyboard focus is on window's own native window.
bool holdsServerFocus(QWidget *window)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->internalWinId())
        return false;
    xcb_get_input_focus_reply_t *r =
        xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr);
    const bool holds = r && r->focus == xcb_window_t(window->internalWinId());
    free(r);
    return holds;
}

// A window that comes back in front asks the window manager for the front
// and the keyboard. One that has the keyboard already (the window manager
// gave it back as the window over it closed, or the toolkit counts it its
// focus window still) hears no more of it, while the toolkit may still count
// the closed window's keyboard as gone with it, or the closed window the
// active one: it is told here that this window is the active one.
void activateBack(QWidget *w)
{
    w->raise();
    w->activateWindow();
    if (QApplication::activeWindow() != w &&
        (holdsServerFocus(w) || (w->windowHandle() && QGuiApplication::focusWindow() == w->windowHandle())))
        QApplication::setActiveWindow(w);
}

// A window gets the front and the keyboard: asked of the window manager as
// a window that opens or comes back asks for it (it raises the window and
// gives it the focus, a busy machine only later).
void askFront(QWidget *window)
{
    QWidget *w = window->window();
    if (!w->isVisible() || (QApplication::activeModalWidget() && QApplication::activeModalWidget() != w))
        return;
    activateBack(w);
}

// What a top-level window does as it shows and hides (setOwner installs it):
// - shown: owned by the owner given before its native window was made (given
//   then, before the window manager maps it), and it asks to be the active
//   window (Qt asks once the window manager has mapped it);
// - hidden, a box or dialog that was in front: its owner comes back in front
//   and active (a form gives the front back itself, Form::leftFront).
class Activation : public QObject {
public:
    explicit Activation(QWidget *window) : QObject(window), m_window(window) {}
    void ownAtShow(QWidget *owner) { m_owner = owner; }
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_window)
            return false;
        if (e->type() == QEvent::Show && m_window->isWindow()) {
            if (m_owner && !m_window->parentWidget())
                ownWith(m_window, m_owner);
            m_owner = nullptr;
            // Once the toolkit has told the window manager the owner it shows with.
            QMetaObject::invokeMethod(
                m_window, [w = m_window] { stacking::overTheMain(w); }, Qt::QueuedConnection);
            stacking::opening(m_window);
            if (!m_window->testAttribute(Qt::WA_ShowWithoutActivating))
                m_window->activateWindow();
        } else if (e->type() == QEvent::Hide && !e->spontaneous() && m_window->isWindow() &&
                   !qobject_cast<Form *>(m_window)) {
            if (QWidget *owner = widgetOf(m_window->windowHandle() ? m_window->windowHandle()->transientParent() : nullptr))
                afterLeaving(m_window, owner, [owner = QPointer<QWidget>(owner)] {
                    if (owner)
                        askFront(owner);
                });
        }
        return false;
    }

private:
    QWidget *m_window;
    QPointer<QWidget> m_owner;
};

Activation *activationOf(QWidget *window)
{
    for (QObject *child : window->children())
        if (auto *a = dynamic_cast<Activation *>(child))
            return a;
    auto *a = new Activation(window);
    window->installEventFilter(a);
    return a;
}

MdiMainForm *mainOf(const Form *form)
{
    MdiMainForm *main = mdiMainForm();
    return main && main != form ? main : nullptr;
}

} // namespace

QWidget *frontWindow()
{
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    if (Form *f = EventFilter::activeForm(); shownForm(f))
        return f->window();
    if (MdiMainForm *main = mdiMainForm(); shownForm(main))
        return main;
    return nullptr;
}

void setOwner(QWidget *window, QWidget *owner)
{
    // A window with a parent widget is owned by it already.
    if (!window || !window->isWindow() || window->parentWidget())
        return;
    QWidget *ownerWindow = owner ? owner->window() : nullptr;
    if (ownerWindow == window)
        ownerWindow = nullptr;
    Activation *activation = activationOf(window);
    activation->ownAtShow(nullptr);
    if (window->windowHandle()) {
        ownWith(window, ownerWindow);
        return;
    }
    // Not made yet: its native window is made as it shows, and owned then,
    // before the window manager maps it. (Made now, it would not take the
    // focus once code moved it under another parent widget.)
    activation->ownAtShow(ownerWindow);
}

namespace stacking {

void opening(QWidget *window)
{
    static int count = 0;
    auto &list = openings();
    std::erase_if(list, [window](const auto &entry) { return !entry.first || entry.first == window; });
    list.emplace_back(window, ++count);
}

Form *openerOf(const Form *form)
{
    // The main window stands behind everything; its children open nothing of it.
    if (form == mdiMainForm())
        return nullptr;
    Form *f = EventFilter::activeForm();
    // No form active (the one in front just closed, and the code that closed
    // it opens this one): the form of the window in front, else the main window.
    if (!shownForm(f))
        f = qobject_cast<Form *>(frontWindow());
    return shownForm(f) && f != form ? f : nullptr;
}

QWidget *ownerFor(const Form *form, const Form *opener)
{
    MdiMainForm *main = mainOf(form);
    if (form->Unowned()) {
        // Raised over the main window once it shows, owned by none.
        if (!opener && main && main->isLoaded() && !main->isVisible())
            startupWindows().emplace_back(const_cast<Form *>(form));
        return nullptr;
    }
    if (!opener) {
        // Opened by the main window's start-up, before the main window shows.
        if (main && main->isLoaded() && !main->isVisible()) {
            startupWindows().emplace_back(const_cast<Form *>(form));
            return main;
        }
        return nullptr;
    }
    // Owned by the window the user was in, the main window too (the window
    // manager keeps it in front of it, and gives it the front when it opens).
    QWidget *window = opener->window();
    return window == form ? nullptr : window;
}

QWidget *floatOwner(const Form *form, const Form *opener)
{
    MdiMainForm *main = mainOf(form);
    if (!main)
        return nullptr;
    if (opener && opener->window() != main)
        return opener->window();
    if (!main->isVisible() || !main->windowHandle())
        return nullptr;
    if (form->StandsApart())
        return main;
    // Windows the start-up shows over the main window (the splash) leave
    // the main window's children inside it: they have no opener.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const auto *other = qobject_cast<const Form *>(w);
        if (other && other != form && shownForm(other) && other->opener() && !other->isMinimized() &&
            w->windowHandle() && w->windowHandle()->transientParent() == main->windowHandle())
            return main;
    }
    return nullptr;
}

void standApart(Form *form, QWidget *owner)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget())) {
        sub->setWidget(nullptr);
        sub->deleteLater();
    }
    if (!form->isWindow() || form->windowType() != Qt::Dialog)
        form->setParent(nullptr, Qt::Dialog);
    setOwner(form, owner);
}

void mainShown(Form *main)
{
    if (startupWindows().empty())
        return;
    // Once the window manager has mapped the main window (it then exposes
    // it): the windows of the start-up come in front of it, the last one
    // opened active.
    class WhenExposed : public QObject {
    public:
        explicit WhenExposed(Form *main) : QObject(main), m_main(main) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Expose && m_main->windowHandle() && m_main->windowHandle()->isExposed()) {
                QMetaObject::invokeMethod(this, [this] { bringBack(); }, Qt::QueuedConnection);
                m_main->windowHandle()->removeEventFilter(this);
            }
            return false;
        }
        void bringBack()
        {
            std::vector<QPointer<Form>> list;
            list.swap(startupWindows());
            QPointer<Form> last;
            for (const QPointer<Form> &f : list) {
                if (!shownForm(f) || !f->isWindow() || !m_main->isVisible())
                    continue;
                if (!f->Unowned()) {
                    setOwner(f, m_main);
                    stacking::overTheMain(f);
                }
                f->raise();
                last = f;
            }
            startupLast() = last;
            if (last)
                last->activateWindow();
            deleteLater();
        }

    private:
        Form *m_main;
    };
    auto *watch = new WhenExposed(main);
    if (!main->windowHandle() || main->windowHandle()->isExposed())
        QMetaObject::invokeMethod(watch, [watch] { watch->bringBack(); }, Qt::QueuedConnection);
    else
        main->windowHandle()->installEventFilter(watch);
}

Form *startupFront() { return shownForm(startupLast()) ? startupLast().data() : nullptr; }

bool startupPending()
{
    for (const QPointer<Form> &f : startupWindows())
        if (shownForm(f))
            return true;
    return false;
}

namespace {

// The display's word that a window of ours has the keyboard, dropped when
// that window is hidden or closed by the time it is read: the X server's
// focus given to it before its closing reached the window manager, and the
// toolkit's own request to make it the active window once the window manager
// mapped it (the toolkit takes every request it reads for the window's
// activation as the window's activation, granted or not). Either would make
// the closed window the one the toolkit gives the keys to, with no word from
// the display to follow, the window manager having the keyboard elsewhere.
class LateActivation : public QAbstractNativeEventFilter {
public:
    explicit LateActivation(xcb_atom_t activeWindow) : m_activeWindow(activeWindow) {}
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != QByteArrayLiteral("xcb_generic_event_t"))
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_FOCUS_IN: return closed(reinterpret_cast<const xcb_focus_in_event_t *>(event)->event);
        case XCB_CLIENT_MESSAGE: {
            const auto *m = reinterpret_cast<const xcb_client_message_event_t *>(event);
            return m_activeWindow != XCB_ATOM_NONE && m->type == m_activeWindow && closed(m->window);
        }
        default: return false;
        }
    }

private:
    // True when id is the native window of a top-level widget of ours that
    // is hidden or closed now.
    static bool closed(xcb_window_t id)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->internalWinId() && xcb_window_t(w->internalWinId()) == id)
                return !w->isVisible();
        return false;
    }
    xcb_atom_t m_activeWindow;
};

} // namespace

void hiding(QWidget *window)
{
    // The toolkit leaves no window active as the active one hides, and makes
    // the one with the keyboard active again only as the display's word of a
    // change reaches it: with none to come (the window hiding never had the
    // keyboard, or its late word was dropped), the window it counts the one
    // with the keyboard is the active one now. A window shown later makes
    // itself the active one as it shows. (Offscreen, windows get the front as
    // the tests give it.)
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (QWidget *active = QApplication::activeWindow(); active && active != window && active->isVisible())
        return;
    QWidget *holder = widgetOf(QGuiApplication::focusWindow());
    if (!holder || holder == window || !holder->isVisible())
        return;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != holder && modal->isVisible())
        return;
    QApplication::setActiveWindow(holder);
}

void watchLateActivation()
{
    static bool done = false;
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (done || !x11 || !x11->connection())
        return;
    done = true;
    xcb_connection_t *c = x11->connection();
    static const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    qApp->installNativeEventFilter(new LateActivation(atom));
}

void outOfTheTaskbar(QWidget *window)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->isWindow())
        return;
    xcb_connection_t *c = x11->connection();
    const auto atom = [c](const char *name) {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    };
    // On the window before it maps: Qt keeps the states it finds there when
    // it adds its own.
    const xcb_atom_t states[] = {atom("_NET_WM_STATE_SKIP_TASKBAR"), atom("_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(c, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()), atom("_NET_WM_STATE"), XCB_ATOM_ATOM,
                        32, 2, states);
    xcb_flush(c);
}

void overTheMain(QWidget *window)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    MdiMainForm *main = mdiMainForm();
    if (!x11 || !x11->connection() || !main || window == main || !window->isWindow() || !window->isVisible() ||
        !window->windowHandle() || window->windowHandle()->transientParent() != main->windowHandle())
        return;
    // The splash stays a window of no owner, under any window the user takes.
    if (const auto *form = qobject_cast<const Form *>(window); form && form->Unowned())
        return;
    // Owned by the root window: the window manager takes it for a window
    // owned by each of the program's own (ICCCM's group), kept over the main
    // window but minimised on its own; every window the main window owns is
    // such a one, so that the one opened last stands in front. Written after
    // the toolkit wrote the owner as the window showed (the window manager
    // follows the change, and reads it as it maps a window once it has it).
    xcb_connection_t *c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &root);
    xcb_flush(c);
}

} // namespace stacking

// ---- the opener's side -----------------------------------------------------------------

void Form::openedBy(Form *opener)
{
    if (opener == this)
        return;
    m_opener = opener;
    if (opener)
        opener->m_guest = this;
}

bool Form::hasOpenGuest() const
{
    const Form *g = m_guest;
    return g && g != this && g->m_opener == this && shownForm(g);
}

bool Form::focusOnReturn(Control *control)
{
    // Back in front by the user's hand, the form takes its focus at once.
    if (!hasOpenGuest() || EventFilter::activeForm() == this)
        return false;
    m_focusOnReturn = control ? control->object() : nullptr;
    return true;
}

void Form::leftFront()
{
    Form *opener = m_opener;
    m_opener = nullptr;
    if (opener && opener->m_guest == this)
        opener->m_guest = nullptr;
    else if (opener)
        return;   // the opener opened another form since: that one holds the front
    // The window manager gives the front back to the window that owns this
    // one. The opener comes back in front and active itself, with the focus
    // its code asked for meanwhile, unless it is that owner and asked for no
    // focus: then its activation is left to the window manager, so that it
    // fires once, as the user sees it come back. It comes back itself when
    // this form stood over it as a window of its own instead of inside the
    // main window, or when it is a child of the main window (the main
    // window's area would make another child the active one). An opener
    // closed meanwhile (the form was opened from its closing) leaves it to
    // the window that owns this one.
    QWidget *owner = isWindow() && windowHandle() ? widgetOf(windowHandle()->transientParent()) : nullptr;
    if (shownForm(opener)) {
        const bool floated = m_mdiChild && isWindow() && mainOf(this);
        if (owner == opener && !opener->m_focusOnReturn && !floated)
            return;
        const QPointer<Form> back = opener;
        afterLeaving(
            this, opener,
            [back] {
                if (back)
                    back->comeBack();
            },
            [back] {
                // Behind the window opened meanwhile, a child of the main
                // window is its active child again, for when that one closes.
                if (auto *sub = back ? qobject_cast<QMdiSubWindow *>(back->parentWidget()) : nullptr)
                    if (sub->mdiArea() && sub->isVisible())
                        sub->mdiArea()->setActiveSubWindow(sub);
            });
        return;
    }
    // An unowned window (the splash) leaves the front to the main window.
    if (!owner && m_unowned && isWindow())
        if (MdiMainForm *main = mainOf(this); shownForm(main))
            owner = main;
    if (owner && owner != this)
        afterLeaving(this, owner, [owner = QPointer<QWidget>(owner)] {
            if (!owner)
                return;
            if (auto *f = qobject_cast<Form *>(owner); f && shownForm(f))
                f->comeBack();
            else
                askFront(owner);
        });
}

void Form::comeBack()
{
    // Never over a modal window that opened meanwhile.
    if (!shownForm(this) || hasOpenGuest() ||
        (QApplication::activeModalWidget() && QApplication::activeModalWidget() != window()))
        return;
    if (MdiMainForm *main = mainOf(this); main && qobject_cast<QMdiSubWindow *>(parentWidget())) {
        main->showChild(this);
        activateBack(main);
    } else {
        activateBack(window());
    }
    Control *c = controlOf(m_focusOnReturn.data());
    m_focusOnReturn = nullptr;
    if (c && c->form() == this) {
        try {
            c->SetFocus();
        } catch (const std::exception &) {
            // The control went disabled or hidden meanwhile: the focus stays
            // where the window had it.
        }
    }
}

} // namespace platform::forms
