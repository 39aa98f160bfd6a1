/*
 * Gives controls their shared properties, focus rules and events on top of a Qt object. An event
 * goes from a raise method through eventsOn and Control::callHandler to the free callHandler,
 * which runs the program's handler and catches its errors. An error that is not expected there
 * goes to reportUnhandled, which runs the registered cleanups, tells the user and refreshes the
 * forms. The cleanups, the reporter and the error count exist once for the whole program, as
 * function statics. Properties that need a widget do nothing, or give a plain default, when the
 * object is not one.
 */
#include "platform/forms/Control.h"

#include "platform/forms/EventFilter.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TabControl.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace platform::forms {

namespace {

// Being a function static, the list is built on first use, so code that registers a cleanup during
// static initialization finds it ready.
std::vector<std::function<bool()>> &unhandledErrorCleanups()
{
    static std::vector<std::function<bool()>> cleanups;
    return cleanups;
}

UnhandledErrorReporter &unhandledErrorReporter()
{
    static UnhandledErrorReporter reporter;
    return reporter;
}

int &unhandledErrors()
{
    static int count = 0;
    return count;
}

// The runtime's own words, for a program that set no reporter.
void runtimeBox(const std::exception &e)
{
    // Number 0 means the error has none to show, and the heading leaves it out.
    const qint32 n = vb::errorNumber(e);
    const QString head = n == 0 ? QStringLiteral("Erro em tempo de execução:")
                                : QStringLiteral("Erro em tempo de execução '%1':").arg(n);
    MsgBox(head + "\r\n\r\n" + vb::errorDescription(e), vbCritical);
}

void showStoredOf(Form *form)
{
    // The opener chain can end in a form that is not loaded, and a QPointer may have gone null;
    // both are skipped.
    if (!form || !form->isLoaded())
        return;
    try {
        form->showStored();
    } catch (const vb::EndCalled &) {
    } catch (const std::exception &) {
        // A screen that cannot read what is stored has told it itself.
    }
}

// An error escaped a handler of form: what it left half done is undone, it
// is told once, and the screens show what is stored. The program goes on.
void reportUnhandled(const std::exception &error, Form *form)
{
    // Counted first, so the error is in the count whatever the cleanups or the reporter do.
    ++unhandledErrors();
    bool undone = false;
    for (const auto &cleanup : unhandledErrorCleanups()) {
        try {
            // cleanup() stands on the left so that it runs even after another one returned true;
            // the other way round, || would skip it.
            undone = cleanup() || undone;
        } catch (...) {
            // what cannot be undone here is left to the next try
        }
    }
    try {
        if (unhandledErrorReporter())
            unhandledErrorReporter()(error, form);
        else
            runtimeBox(error);
    } catch (const vb::EndCalled &) {
        // The program was ended from the reporter, so the forms are not refreshed.
        return;
    } catch (...) {
        // The reporter itself failed; the box still tells the first error, not the reporter's.
        runtimeBox(error);
    }
    // The handler's form and those that opened it, and with a transaction
    // undone every loaded form (what it began may be gone).
    std::vector<QPointer<Form>> forms;
    // From the inside out: for C opened by B opened by A, the order is C, B, A. QPointer is needed
    // because refreshing one form may delete another.
    for (Form *f = form; f; f = f->opener())
        forms.emplace_back(f);
    if (undone) {
        // The forms of the chain are already listed, and the find keeps them from being refreshed
        // twice.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *f = qobject_cast<Form *>(w); f && std::find(forms.begin(), forms.end(), f) == forms.end())
                forms.emplace_back(f);
    }
    for (const QPointer<Form> &f : forms)
        showStoredOf(f.data());
}

// A page of a tab control: hidden while another tab is up, yet its
// controls count as visible.
QTabWidget *tabOfPage(const QWidget *w)
{
    // Qt keeps the pages in a stacked widget inside the tab widget, so the tab is two parents up.
    // Any other widget gives nullptr.
    const QWidget *stack = w->parentWidget();
    if (!stack || !qobject_cast<const QStackedWidget *>(stack))
        return nullptr;
    return qobject_cast<QTabWidget *>(stack->parentWidget());
}

bool explicitlyHidden(const QWidget *w)
{
    // Qt also calls a widget hidden when it has merely not been shown yet; the attribute tells
    // that show or hide was asked for explicitly.
    return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

} // namespace

void callHandler(const std::function<void()> &handler) { callHandler(nullptr, handler); }

// Runs a handler and catches what it throws, so that errors do not run on into Qt's event loop.
// The order of the catches matters: FocusRefused is a std::exception through vb::Error and would
// be reported as an error if the general catch came first.
void callHandler(Form *form, const std::function<void()> &handler)
{
    if (!handler)
        return;
    try {
        handler();
    } catch (const vb::EndCalled &) {
        // End inside a handler: the program is over for this handler.
    } catch (const FocusRefused &) {
        // A focus the control cannot take: it stays where it is.
    } catch (const std::exception &e) {
        // A lost database connection has been told to the user by the
        // connection, which attached again when it could: the program goes on.
        if (vb::errorNumber(e) == vb::err::ConnectionLost)
            return;
        reportUnhandled(e, form);
    } catch (...) {
        // What is thrown here is no std::exception and has no text of its own, so a general one
        // with number 0 stands in.
        reportUnhandled(vb::Error(0, QStringLiteral("Erro inesperado")), form);
    }
}

void addUnhandledErrorCleanup(std::function<void()> cleanup)
{
    // The wrapper returns false: a plain cleanup does not count as an undone transaction and
    // causes no refresh of all loaded forms. Entries are not removed, so what the function
    // captures must stay valid as long as errors can be reported.
    unhandledErrorCleanups().push_back([cleanup = std::move(cleanup)] {
        cleanup();
        return false;
    });
}

// undo must return true only when it undid something, since that makes reportUnhandled refresh
// every loaded form. It shares one list with the plain cleanups, run in the order of registration.
void addUnhandledErrorUndo(std::function<bool()> undo) { unhandledErrorCleanups().push_back(std::move(undo)); }

// An empty reporter brings back the runtime's own box.
void setUnhandledErrorReporter(UnhandledErrorReporter reporter) { unhandledErrorReporter() = std::move(reporter); }

bool hasUnhandledErrorReporter() { return bool(unhandledErrorReporter()); }

int unhandledErrorCount() { return unhandledErrors(); }

FocusRefused::FocusRefused()
    : vb::Error(vb::err::InvalidCall, QStringLiteral("Não é possível dar foco a este controle!"))
{
}

void invalidPropertyValue()
{
    // It does not return, and the setters count on that: they use the index or value right after
    // the check with no else.
    throw vb::Error(380, QStringLiteral("Valor de propriedade inválido"));
}

ControlKind kindOf(const QObject *object)
{
    // A null object also ends as Other, because dynamic_cast of null gives null.
    if (auto *c = dynamic_cast<const Control *>(object))
        return c->kind();
    return ControlKind::Other;
}

// Rests on the order of ControlKind: a kind placed before CheckBox3D in the enum becomes a bound
// one.
bool isBoundKind(ControlKind kind) { return kind <= ControlKind::CheckBox3D; }

Control *controlOf(QObject *object) { return dynamic_cast<Control *>(object); }

TextControl *textControlOf(QObject *object) { return dynamic_cast<TextControl *>(object); }

// Kept as a dynamic property, so an object that is not a Control can carry a tag too.
QString tagOf(const QObject *object) { return object ? object->property("Tag").toString() : QString(); }

void setTagOf(QObject *object, const QString &tag) { object->setProperty("Tag", tag); }

QColor colorFromVb(qint64 vbColor)
{
    // Bit 31 marks a system color, whose low byte picks a palette role: 0x80000005 gives Base. The
    // bit is also set in a negative 32-bit value widened to 64 bits.
    if (vbColor & 0x80000000LL) {
        const QPalette pal = QApplication::palette();
        switch (vbColor & 0xFF) {
        case 0x00: return pal.color(QPalette::Button);
        case 0x01: return pal.color(QPalette::Dark);
        case 0x02:
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x03: return pal.color(QPalette::Mid);
        case 0x04: return pal.color(QPalette::Window);
        case 0x05: return pal.color(QPalette::Base);
        case 0x06:
        case 0x07: return pal.color(QPalette::WindowText);
        case 0x08: return pal.color(QPalette::Text);
        case 0x09:
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x0F: return pal.color(QPalette::Button);
        case 0x10: return pal.color(QPalette::Dark);
        case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return pal.color(QPalette::ButtonText);
        case 0x14: return pal.color(QPalette::Light);
        case 0x15: return pal.color(QPalette::Shadow);
        case 0x16: return pal.color(QPalette::Midlight);
        case 0x17: return pal.color(QPalette::ToolTipText);
        case 0x18: return pal.color(QPalette::ToolTipBase);
        default: return pal.color(QPalette::Window);
        }
    }
    // Red is in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(int(vbColor & 0xFF), int((vbColor >> 8) & 0xFF), int((vbColor >> 16) & 0xFF));
}

qint64 vbFromColor(const QColor &color)
{
    // Gives plain RGB only: a system color set through colorFromVb reads back as the color it had
    // in the palette.
    return qint64(color.red()) | (qint64(color.green()) << 8) | (qint64(color.blue()) << 16);
}

Control::Control(QObject *object, Form *form, const QString &name) : m_object(object), m_form(form)
{
    object->setObjectName(name);
    object->setProperty("Tag", QString());
    // The form receives a control still under construction: a call to kind() from registerControl
    // would not reach the derived class yet.
    if (form)
        form->registerControl(this);
}

Control::~Control()
{
    if (m_form)
        m_form->forgetControl(this);
}

QWidget *Control::widget() const { return qobject_cast<QWidget *>(m_object); }

QString Control::Name() const { return m_object->objectName(); }
QString Control::Tag() const { return tagOf(m_object); }
void Control::setTag(const QString &tag)
{
    // Stored before the form is told, so tagChanged reads the new tag.
    setTagOf(m_object, tag);
    if (m_form)
        tagChanged(*m_form, this);
}

bool Control::Enabled() const
{
    // Tells the control's own setting: isEnabled would also be false when only a parent is
    // disabled.
    if (QWidget *w = widget())
        return !w->testAttribute(Qt::WA_ForceDisabled);
    return true;
}

void Control::setControlEnabled(bool enabled)
{
    if (QWidget *w = widget())
        w->setEnabled(enabled);
}

bool Control::Visible() const
{
    const QWidget *w = widget();
    if (!w)
        return true;
    // Climbs the parents and stops short of the form or window, so a control on a form that is not
    // shown can still be Visible. A tab page hidden behind another does not count as hidden.
    for (; w && !w->isWindow() && w != m_form; w = w->parentWidget()) {
        if (!tabOfPage(w) && explicitlyHidden(w))
            return false;
    }
    return true;
}

void Control::setControlVisible(bool visible)
{
    if (QWidget *w = widget())
        w->setVisible(visible);
}

void Control::SetFocus()
{
    QWidget *w = widget();
    Form *f = m_form;
    // All refusals come before a tab page is turned, so a refused call changes nothing. Unlike
    // Enabled, isEnabled here takes disabled parents into account.
    if (!w || !f || !f->isLoaded() || !f->isVisible() || !w->isEnabled() || !Visible())
        throw FocusRefused();
    // Each tab page around the control is brought up, with nested tabs from the inside out, since
    // Qt gives no focus to a widget that is not showing.
    for (QWidget *p = w; p && p != f; p = p->parentWidget()) {
        if (QTabWidget *tabs = tabOfPage(p)) {
            if (auto *tc = dynamic_cast<TabControl *>(tabs))
                tc->showPageQuietly(p);
            else
                tabs->setCurrentWidget(p);
        }
    }
    // A window this form opened stays in front: the focus comes here when it closes.
    if (f->focusOnReturn(this))
        return;
    // When the validation says no, the focus stays where it is and the caller gets no error.
    if (!EventFilter::validateBeforeMove(f, this))
        return;
    if (!w->isActiveWindow())
        w->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
}

int Control::Left() const { return widget() ? widget()->x() * TwipsPerPixel : 0; }
int Control::Top() const { return widget() ? widget()->y() * TwipsPerPixel : 0; }
int Control::Width() const { return widget() ? widget()->width() * TwipsPerPixel : 0; }
int Control::Height() const { return widget() ? widget()->height() * TwipsPerPixel : 0; }

void Control::Move(int left, int top, int width, int height)
{
    QWidget *w = widget();
    if (!w)
        return;
    QRect g = w->geometry();
    // left is applied even when negative, while a negative top, width or height means unchanged.
    // The division drops fractions of a pixel, so a position read back may differ from the one
    // set.
    g.moveLeft(left / TwipsPerPixel);
    if (top >= 0)
        g.moveTop(top / TwipsPerPixel);
    if (width >= 0)
        g.setWidth(width / TwipsPerPixel);
    if (height >= 0)
        g.setHeight(height / TwipsPerPixel);
    w->setGeometry(g);
}

QString Control::ToolTipText() const { return widget() ? widget()->toolTip() : QString(); }

void Control::setToolTipText(const QString &text)
{
    if (QWidget *w = widget())
        w->setToolTip(text);
    else if (auto *a = qobject_cast<QAction *>(m_object))
        a->setToolTip(text);
}

void Control::ZOrder(int position)
{
    if (QWidget *w = widget())
        position == 0 ? w->raise() : w->lower();
}

void Control::Refresh()
{
    // repaint draws at once, where update would wait for the event loop; the change shows while a
    // handler is still running.
    if (QWidget *w = widget())
        w->repaint();
}

qint64 Control::BackColor() const
{
    const QWidget *w = widget();
    return w ? vbFromColor(w->palette().color(w->backgroundRole())) : 0;
}

void Control::setBackColor(qint64 vbColor)
{
    QWidget *w = widget();
    if (!w)
        return;
    const QColor c = colorFromVb(vbColor);
    QPalette pal = w->palette();
    // Widgets paint their background from different roles, such as Base for text fields and Button
    // for buttons, so all three get the color.
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, c);
    w->setPalette(pal);
    // Without it, a widget that paints no background of its own, such as a label, would not show
    // the color.
    w->setAutoFillBackground(true);
}

qint64 Control::ForeColor() const
{
    const QWidget *w = widget();
    return w ? vbFromColor(w->palette().color(w->foregroundRole())) : 0;
}

void Control::setForeColor(qint64 vbColor)
{
    QWidget *w = widget();
    if (!w)
        return;
    const QColor c = colorFromVb(vbColor);
    QPalette pal = w->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, c);
    w->setPalette(pal);
}

void Control::setFontBold(bool bold)
{
    if (QWidget *w = widget()) {
        // Changed on a copy of the current font, so family, size and the other attributes stay.
        QFont f = w->font();
        f.setBold(bold);
        w->setFont(f);
    }
}

void Control::setFontSize(double points)
{
    if (QWidget *w = widget()) {
        QFont f = w->font();
        // Qt takes only sizes above zero.
        f.setPointSizeF(points);
        w->setFont(f);
    }
}

void Control::setFontName(const QString &name)
{
    if (QWidget *w = widget()) {
        QFont f = w->font();
        f.setFamily(name);
        w->setFont(f);
    }
}

void Control::callHandler(const std::function<void()> &handler) const { forms::callHandler(m_form, handler); }

// Program events are silent once the control is detached and while its form is being designed.
bool Control::eventsOn() const { return !m_detached && !(m_form && m_form->isDesigning()); }

void Control::raiseGotFocus()
{
    if (eventsOn())
        callHandler(m_gotFocus);
}

void Control::raiseLostFocus()
{
    if (eventsOn())
        callHandler(m_lostFocus);
}

QString Control::checkLeaveRule()
{
    // Only asks: an empty text means the control may be left, and no box comes up. An error in the
    // rule goes to the caller, since callHandler is not used.
    return m_leaveRule && !m_detached ? m_leaveRule() : QString();
}

// Returns true when the control must not be left. The leave rule comes first, and its refusal is
// shown and ends the check before the Validate handler runs.
bool Control::raiseValidate()
{
    bool cancel = false;
    if (eventsOn() && m_leaveRule) {
        QString refusal;
        // An error in the rule is handled by callHandler and leaves refusal empty, so the check
        // goes on to the Validate handler.
        callHandler([&] { refusal = m_leaveRule(); });
        if (!refusal.isEmpty()) {
            MsgBox(refusal, vbExclamation + vbOKOnly);
            return true;
        }
    }
    if (eventsOn() && m_validate)
        callHandler([&] { m_validate(cancel); });
    return cancel;
}

void Control::raiseKeyDown(int &KeyCode, int Shift)
{
    if (eventsOn() && m_keyDown)
        callHandler([&] { m_keyDown(KeyCode, Shift); });
}

void Control::raiseKeyPress(int &KeyAscii)
{
    if (eventsOn() && m_keyPress)
        callHandler([&] { m_keyPress(KeyAscii); });
}

void Control::raiseKeyUp(int &KeyCode, int Shift)
{
    if (eventsOn() && m_keyUp)
        callHandler([&] { m_keyUp(KeyCode, Shift); });
}

void Control::raiseChange()
{
    if (eventsOn())
        callHandler(m_change);
}

void Control::raiseClick()
{
    if (eventsOn())
        callHandler(m_click);
}

void Control::raiseDblClick()
{
    if (eventsOn())
        callHandler(m_dblClick);
}

} // namespace platform::forms
