#include "platform/forms/Stacking.h"

#include "platform/forms/Control.h"
#include "platform/forms/EventFilter.h"
#include "platform/forms/Form.h"
#include "platform/forms/MdiMainForm.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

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

// Tells the X window manager the owner of a window it shows already: it
// reads the owner only when the window maps, and the owner was not shown then.
void ownAgain(QWidget *window, QWidget *owner)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    const xcb_window_t ownerId = xcb_window_t(owner->winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(x11->connection());
}

void ownWith(QWidget *window, QWidget *ownerWindow)
{
    if (ownerWindow)
        ownerWindow->winId();
    if (window->windowHandle())
        window->windowHandle()->setTransientParent(ownerWindow ? ownerWindow->windowHandle() : nullptr);
}

// The owner of a window whose native window is not made yet, given to it
// when it shows (its native window made, not yet mapped).
class OwnerAtShow : public QObject {
public:
    OwnerAtShow(QWidget *window, QWidget *owner) : QObject(window), m_window(window), m_owner(owner) {}
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_window && e->type() == QEvent::Show) {
            if (m_window->isWindow() && !m_window->parentWidget() && m_owner)
                ownWith(m_window, m_owner);
            drop();
        }
        return false;
    }
    void drop()
    {
        m_window->removeEventFilter(this);
        m_owner = nullptr;
        deleteLater();
    }

private:
    QWidget *m_window;
    QPointer<QWidget> m_owner;
};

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
    for (QObject *child : window->children())
        if (auto *pending = dynamic_cast<OwnerAtShow *>(child))
            pending->drop();
    if (window->windowHandle()) {
        ownWith(window, ownerWindow);
        return;
    }
    // Not made yet: its native window is made as it shows, and owned then,
    // before the window manager maps it. (Made now, it would not take the
    // focus once code moved it under another parent widget.)
    if (ownerWindow)
        window->installEventFilter(new OwnerAtShow(window, ownerWindow));
}

namespace stacking {

Form *openerOf(const Form *form)
{
    // The main window stands behind everything; its children open nothing of it.
    if (form == mdiMainForm())
        return nullptr;
    Form *f = EventFilter::activeForm();
    return shownForm(f) && f != form ? f : nullptr;
}

QWidget *ownerFor(const Form *form, const Form *opener)
{
    MdiMainForm *main = mainOf(form);
    if (!opener) {
        // Opened by the main window's start-up, before the main window shows.
        if (main && main->isLoaded() && !main->isVisible()) {
            startupWindows().emplace_back(const_cast<Form *>(form));
            return main;
        }
        return nullptr;
    }
    QWidget *window = opener->window();
    // The main window and its children own no top-level form: the forms the
    // menus open stand on their own beside it.
    if (main && window == main)
        return nullptr;
    return window == form ? nullptr : window;
}

bool floatsOver(const Form *opener)
{
    if (!opener)
        return false;
    MdiMainForm *main = mdiMainForm();
    return main && opener->window() != main;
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
                setOwner(f, m_main);
                ownAgain(f, m_main);
                f->raise();
                last = f;
            }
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
    if (!opener || opener->m_guest != this)
        return;
    opener->m_guest = nullptr;
    // The opener comes back itself when its code asked for its focus meanwhile,
    // when this form stood over it as a window of its own instead of inside
    // the main window, or when both were children of the main window (its
    // area would make another child the active one); else the window manager
    // gives the front back (an owner gets it from its owned window).
    MdiMainForm *main = mainOf(this);
    const bool floated = main && m_mdiChild && isWindow();
    const bool besideInArea = main && m_mdiChild && qobject_cast<QMdiSubWindow *>(opener->parentWidget());
    if (!opener->m_focusOnReturn && !floated && !besideInArea)
        return;
    const QPointer<Form> back = opener;
    const QPointer<Form> gone = this;
    QMetaObject::invokeMethod(
        opener,
        [back, gone] {
            // Not when the form that left is shown again (a list reopened as a modal window).
            if (back && !(gone && gone->isVisible()))
                back->comeBack();
        },
        Qt::QueuedConnection);
}

void Form::comeBack()
{
    // Never over a modal window that opened meanwhile.
    if (!shownForm(this) || hasOpenGuest() ||
        (QApplication::activeModalWidget() && QApplication::activeModalWidget() != window()))
        return;
    if (MdiMainForm *main = mainOf(this); main && qobject_cast<QMdiSubWindow *>(parentWidget())) {
        main->showChild(this);
        main->raise();
        main->activateWindow();
    } else {
        raise();
        activateWindow();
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
