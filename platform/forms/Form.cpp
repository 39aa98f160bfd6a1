#include "platform/forms/Form.h"

#include "platform/forms/EventFilter.h"
#include "platform/forms/MdiMainForm.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Stacking.h"
#include "platform/forms/Timer.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace platform::forms {

namespace {

struct DefaultEntry {
    const std::type_info *type;
    QPointer<Form> form;
};

std::vector<DefaultEntry> &defaults()
{
    static std::vector<DefaultEntry> d;
    return d;
}

TagObserver &tagObserver()
{
    static TagObserver o;
    return o;
}

} // namespace

void setTagObserver(TagObserver observer)
{
    tagObserver() = std::move(observer);
}

void tagChanged(Form &form, Control *control)
{
    if (tagObserver() && form.isLoaded() && !form.isDesigning())
        tagObserver()(form, control);
}

QString classNameOf(const QObject *object)
{
    if (!object)
        return QString();
    const char *mangled = typeid(*object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    QString text = QString::fromUtf8(status == 0 && name ? name.get() : mangled);
    // Forms of tests live in unnamed namespaces; the name is what tells.
    text.remove(QStringLiteral("(anonymous namespace)::"));
    return text;
}

RefBase::RefBase(Form *owner, const char *name) : m_owner(owner), m_name(QString::fromUtf8(name))
{
    owner->m_refs.push_back(this);
}

void RefBase::load() const { m_owner->Load(); }

void RefBase::notCreated() const
{
    throw vb::Error(91, QStringLiteral("%1: o controle %2 não foi criado em createControls()")
                            .arg(classNameOf(m_owner), m_name));
}

void RefBase::checkName(const QObject *control) const
{
    if (control && control->objectName() != m_name)
        throw vb::Error(vb::err::InvalidCall, QStringLiteral("%1: o membro %2 recebeu o controle %3")
                                                  .arg(classNameOf(m_owner), m_name, control->objectName()));
}

void missingArrayElement(int index)
{
    throw vb::Error(340, QStringLiteral("O elemento '%1' da matriz de controles não existe").arg(index));
}

Form::Form(QWidget *parent) : QDialog(parent)
{
    EventFilter::install();
    setProperty("Tag", QString());
}

namespace {

// The frame hints of a fixed border: title, system menu and close box, no
// minimise or maximise button, no resizing.
constexpr Qt::WindowFlags kFixedFrame = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

void frameMdiWindow(Form *form)
{
    if (auto *window = qobject_cast<QMdiSubWindow *>(form->parentWidget()); window && form->FixedBorder())
        window->setWindowFlags(Qt::SubWindow | kFixedFrame);
}

} // namespace

void Form::setFixedBorder()
{
    m_fixedBorder = true;
    setWindowFlags((windowFlags() & Qt::WindowType_Mask) | kFixedFrame);
    frameMdiWindow(this);
}

void Form::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::ParentChange)
        frameMdiWindow(this);
    QDialog::changeEvent(e);
}

Form::~Form()
{
    if (auto *window = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        window->setWidget(nullptr);
        window->deleteLater();
    }
    for (Control *c : m_controls) {
        c->m_form = nullptr;
        c->m_detached = true;
    }
    m_controls.clear();
}

void Form::Load()
{
    if (m_loaded || m_designing)
        return;
    // The main window loads first: its Load runs the start-up before any
    // child exists.
    if (m_mdiChild)
        if (MdiMainForm *main = mdiMainForm(); main && main != this) {
            main->Load();
            if (m_loaded)
                return;
        }
    m_designing = true;
    m_codePos.reset();
    m_codeSize.reset();
    setWindowTitle(QString());
    setProperty("Tag", QString());
    m_keyPreview = false;
    try {
        createFrame();
        createControls();
        for (const RefBase *r : m_refs)
            r->checkCreated();
    } catch (...) {
        m_designing = false;
        dropControls();
        throw;
    }
    if (m_menuBar && m_menuBar->parentWidget() == this && layout() && layout()->menuBar() != m_menuBar)
        layout()->setMenuBar(m_menuBar);
    // Given more room than it needs (maximised, or a Tag larger than the
    // layout), a form keeps its rows together at the top, as the original's
    // controls kept their places: only what expands takes the room.
    if (layout() && !layout()->alignment() && !qobject_cast<MdiMainForm *>(this))
        layout()->setAlignment(Qt::AlignTop);
    m_designing = false;
    m_loaded = true;
    tagChanged(*this, nullptr);
    Form_Load();
}

bool Form::Unload() { return unloadWith(vbFormCode); }

bool Form::unloadWith(int unloadMode)
{
    if (!m_loaded || m_unloading)
        return true;
    int cancel = 0;
    Form_QueryUnload(cancel, unloadMode);
    if (cancel)
        return false;
    Form_Unload(cancel);
    if (cancel)
        return false;
    m_unloading = true;
    unloading();
    hideWindow();   // ends a modal run
    dropControls();
    m_loaded = false;
    m_unloading = false;
    return true;
}

void Form::dropControls()
{
    for (Control *c : m_controls) {
        if (auto *t = dynamic_cast<Timer *>(c))
            t->stop();
        c->m_form = nullptr;
        c->m_detached = true;
    }
    m_controls.clear();
    for (RefBase *r : m_refs)
        r->reset();
    m_activeControl = nullptr;
    m_activeHadGotFocus = false;
    m_menuBar = nullptr;

    // The widgets may be in the middle of the event that unloads the form:
    // they leave the form now and are deleted once the event is over.
    auto *grave = new QWidget;
    if (layout())
        grave->setLayout(layout());
    const QObjectList kids = children();
    for (QObject *child : kids) {
        if (auto *w = qobject_cast<QWidget *>(child)) {
            if (!w->isWindow())
                w->setParent(grave);
        } else if (qobject_cast<QAction *>(child) || controlOf(child)) {
            child->setParent(grave);
        }
    }
    grave->deleteLater();
}

void Form::forgetControl(Control *c) { std::erase(m_controls, c); }

namespace {
ShowGuard &showGuard()
{
    static ShowGuard guard;
    return guard;
}
} // namespace

void setShowGuard(ShowGuard guard) { showGuard() = std::move(guard); }

QString Form::screenName() { return classNameOf(this); }

Form::ShowAsked::ShowAsked(Form *form) : m_form(form)
{
    if (m_form)
        ++m_form->m_showAsked;
}

Form::ShowAsked::~ShowAsked()
{
    if (m_form)
        --m_form->m_showAsked;
}

bool Form::mayShow()
{
    return m_showAsked > 0 || !showGuard() || showGuard()(*this);
}

void Form::setVisible(bool visible)
{
    // Qt's own show of a form that no Show asked for answers to the guard too.
    if (visible && !isVisible() && !mayShow())
        return;
    QDialog::setVisible(visible);
}

int Form::exec()
{
    if (!isVisible() && !mayShow())
        return QDialog::Rejected;
    const ShowAsked asked(this);
    return QDialog::exec();
}

void Form::Show(int modal)
{
    if (!mayShow())
        return;
    const ShowAsked asked(this);
    Load();
    if (!m_loaded)
        return;
    // The main window shown again for a child is no window opening.
    if (this != mdiMainForm() || !isVisible())
        stacking::opening(this);
    // In front of the form that opens it, and owned by it where it stands
    // apart from the main window (Stacking.h).
    Form *opener = stacking::openerOf(this);
    if (opener || !isVisible())
        openedBy(opener);
    if (modal == vbModal) {
        if (isWindow()) {
            QWidget *owner = opener ? opener->window() : stacking::ownerFor(this, nullptr);
            setOwner(this, owner ? owner : frontWindow());
        }
        if (!isVisible())
            fitToScreen();
        showModal(this);
        return;
    }
    if (m_mdiChild)
        if (MdiMainForm *main = mdiMainForm(); main && main != this) {
            if (QWidget *owner = stacking::floatOwner(this, opener)) {
                const bool opening = !isVisible() || !isWindow();
                stacking::standApart(this, owner);
                if (opening)
                    fitToScreen();
                show();
                stacking::overTheMain(this);
                raise();
                activateWindow();
                // The active form from now on, before the window manager says so.
                EventFilter::formActivated(this);
                return;
            }
            if (!opener && isVisible() && isWindow()) {   // shown on its own already
                restoreMinimised();
                raise();
                activateWindow();
                return;
            }
            main->Show();
            main->showChild(this);
            return;
        }
    const bool wasVisible = isVisible();
    if (wasVisible)
        restoreMinimised();
    if (!wasVisible || opener)
        setOwner(this, stacking::ownerFor(this, opener));
    if (!wasVisible)
        fitToScreen();
    if (!m_showInTaskbar && !wasVisible)
        stacking::outOfTheTaskbar(this);
    show();
    stacking::overTheMain(this);
    raise();
    // Asked of the window manager once it maps a window that opens.
    activateWindow();
    if (!wasVisible && this == mdiMainForm())
        stacking::mainShown(this);
}

void Form::restoreMinimised()
{
    // Shown again by code or by its menu, a window the user minimised comes
    // back on the screen (the window manager gives no front to a window
    // that is not mapped), maximised again when it was.
    if (isWindow() && isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
}

void Form::Hide()
{
    // A screen loaded to show itself later opens as Show would.
    if (!m_loaded && !mayShow())
        return;
    Load();
    hideWindow();
}

void Form::hideWindow()
{
    if (qobject_cast<QMdiSubWindow *>(parentWidget()))
        if (MdiMainForm *main = mdiMainForm())
            main->releaseChild(this);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->hide();
    hide();
}

QWidget *Form::placed() const
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub;
    return const_cast<Form *>(this);
}

void Form::resizeByCode(const QSize &size)
{
    m_codeSize = size;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->resize(size.grownBy(sub->contentsMargins()));
    resize(size);
}

namespace {

// The size a form's Tag gives, "W7440H3510" or "H3510W7440" (twips).
std::optional<QSize> tagSize(const QString &tag)
{
    static const QRegularExpression size(QStringLiteral("^\\s*(?:W(\\d+)H(\\d+)|H(\\d+)W(\\d+))\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = size.match(tag);
    if (!m.hasMatch())
        return std::nullopt;
    const bool widthFirst = !m.captured(1).isEmpty();
    const int width = (widthFirst ? m.captured(1) : m.captured(4)).toInt();
    const int height = (widthFirst ? m.captured(2) : m.captured(3)).toInt();
    return QSize(qRound(width / double(TwipsPerPixel)), qRound(height / double(TwipsPerPixel)));
}

} // namespace

QSize Form::openingSize() const
{
    QSize size;
    if (m_codeSize)
        size = *m_codeSize;
    else if (const auto tagged = tagSize(property("Tag").toString()))
        size = *tagged;
    else if (layout() && sizeHint().isValid())
        size = sizeHint();
    else   // as much room right and below its controls as left and above them
        size = QSize(childrenRect().right() + 1 + childrenRect().left(), childrenRect().bottom() + 1 + childrenRect().top());
    return layout() ? size.expandedTo(minimumSizeHint()) : size;
}

void Form::fitToScreen()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // Placed where the window manager puts it, not centred by the dialog
        // on its way (a position the window manager ignores, which the
        // window would keep believing). A move would drop the maximised state.
        if (isWindow())
            setAttribute(Qt::WA_Moved);
        return;
    }
    // The window manager's frame is not known before the first show: a
    // title bar's and a border's allowance. A window's position is its
    // frame's.
    const QRect free = screen->availableGeometry();
    const QSize frame = windowFlags() & Qt::FramelessWindowHint
                            ? QSize()
                            : QSize(2 * kFrameBorder, kTitleBarAllowance + kFrameBorder);
    const QSize room = free.size() - frame;
    if (!testAttribute(Qt::WA_Resized))
        resize(openingSize());
    QSize size = this->size();
    if (layout())
        size = size.expandedTo(minimumSizeHint());
    if (size.width() > room.width() || size.height() > room.height()) {
        if (layout() && minimumSizeHint().width() <= room.width() && minimumSizeHint().height() <= room.height())
            resize(size.boundedTo(room));
        else
            scrollContents(size.boundedTo(room));
        size = this->size();
    }
    // Whole on the screen: a position that code gave (the centring routine
    // centres a larger window at a negative one) moves inside.
    if (testAttribute(Qt::WA_Moved) || m_codePos) {
        const QSize outer = size + frame;
        move(std::clamp(x(), free.left(), std::max(free.left(), free.right() + 1 - outer.width())),
             std::clamp(y(), free.top(), std::max(free.top(), free.bottom() + 1 - outer.height())));
    }
}

void Form::scrollContents(const QSize &size)
{
    // Everything the form holds goes into a scrolling area of the form's
    // size; the menu bar stays at the top.
    auto *content = new QWidget;
    QLayout *own = layout();
    QWidget *menu = own ? own->menuBar() : nullptr;
    if (own) {
        own->setMenuBar(nullptr);
        content->setLayout(own);
    }
    const QObjectList kids = children();
    for (QObject *child : kids)
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow() && w != menu) {
            const bool hidden = w->isHidden();
            w->setParent(content);
            w->setHidden(hidden);
        }
    if (!own) {
        const QRect covered = content->childrenRect();
        content->setMinimumSize(covered.right() + 1 + covered.left(), covered.bottom() + 1 + covered.top());
    }
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    if (menu)
        box->setMenuBar(menu);
    box->addWidget(scroll);
    resize(size);
}

QString Form::Caption()
{
    Load();
    return windowTitle();
}

void Form::setCaption(const QString &caption)
{
    Load();
    setWindowTitle(caption);
}

QString Form::Tag()
{
    Load();
    return property("Tag").toString();
}

void Form::setTag(const QString &tag)
{
    Load();
    setProperty("Tag", tag);
}

const std::vector<Control *> &Form::Controls()
{
    Load();
    return m_controls;
}

Control *Form::ActiveControl() const { return controlOf(m_activeControl.data()); }

QMenuBar *Form::menuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        if (layout())
            layout()->setMenuBar(m_menuBar);
    }
    return m_menuBar;
}

void Form::Move(double left, double top, double width, double height)
{
    place(QPoint(qRound(left / TwipsPerPixel), top < 0 ? placed()->y() : qRound(top / TwipsPerPixel)));
    if (width >= 0 || height >= 0)
        resizeByCode(QSize(width < 0 ? this->width() : qRound(width / TwipsPerPixel),
                           height < 0 ? this->height() : qRound(height / TwipsPerPixel)));
}

void Form::place(const QPoint &at)
{
    m_codePos = at;
    placed()->move(at);
}

void Form::raiseActivate()
{
    if (m_loaded)
        callHandler(this, [this] { Form_Activate(); });
}

void Form::raiseDeactivate()
{
    if (m_loaded)
        callHandler(this, [this] { Form_Deactivate(); });
}

void Form::raiseKeyDown(int &KeyCode, int Shift)
{
    if (m_loaded)
        callHandler(this, [&] { Form_KeyDown(KeyCode, Shift); });
}

void Form::raiseKeyPress(int &KeyAscii)
{
    if (m_loaded)
        callHandler(this, [&] { Form_KeyPress(KeyAscii); });
}

void Form::raiseKeyUp(int &KeyCode, int Shift)
{
    if (m_loaded)
        callHandler(this, [&] { Form_KeyUp(KeyCode, Shift); });
}

void Form::Form_QueryUnload(int &, int) {}
void Form::Form_Unload(int &) {}
void Form::Form_KeyDown(int &, int) {}
void Form::Form_KeyPress(int &) {}
void Form::Form_KeyUp(int &, int) {}

void Form::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: e->accept(); break;
    default: e->ignore(); break;
    }
}

void Form::closeEvent(QCloseEvent *e)
{
    if (!m_loaded || m_unloading) {
        e->accept();
        return;
    }
    bool unloaded = false;
    callHandler(this, [&] { unloaded = unloadWith(vbFormControlMenu); });
    unloaded ? e->accept() : e->ignore();
}

void Form::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    if (m_loaded && !m_designing)
        callHandler(this, [this] { Form_Resize(); });
}

void Form::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    if (!e->spontaneous()) {
        EventFilter::formHidden(this);
        leftFront();
    }
}

Form *defaultInstance(const std::type_info &type, Form *(*make)())
{
    for (DefaultEntry &entry : defaults())
        if (*entry.type == type) {
            if (!entry.form)
                entry.form = make();
            return entry.form;
        }
    Form *f = make();
    defaults().push_back({&type, f});
    return f;
}

void destroyDefaultInstances(const Form *keep)
{
    std::vector<DefaultEntry> all;
    all.swap(defaults());
    for (DefaultEntry &entry : all) {
        if (keep && entry.form == keep)
            defaults().push_back(entry);
        else
            delete entry.form.data();
    }
}

} // namespace platform::forms
