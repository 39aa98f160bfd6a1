#include "platform/forms/Form.h"

#include "platform/forms/EventFilter.h"
#include "platform/forms/MdiMainForm.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Timer.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenuBar>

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

} // namespace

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
    m_designing = false;
    m_loaded = true;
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

void Form::Show(int modal)
{
    Load();
    if (!m_loaded)
        return;
    if (modal == vbModal) {
        showModal(this);
        return;
    }
    if (m_mdiChild)
        if (MdiMainForm *main = mdiMainForm(); main && main != this) {
            main->Show();
            main->showChild(this);
            return;
        }
    const bool wasVisible = isVisible();
    show();
    raise();
    if (wasVisible)
        activateWindow();
}

void Form::Hide()
{
    Load();
    hideWindow();
}

void Form::hideWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->hide();
    hide();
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
    move(qRound(left / TwipsPerPixel), top < 0 ? y() : qRound(top / TwipsPerPixel));
    if (width >= 0 || height >= 0)
        resize(width < 0 ? this->width() : qRound(width / TwipsPerPixel),
               height < 0 ? this->height() : qRound(height / TwipsPerPixel));
}

void Form::raiseActivate()
{
    if (m_loaded)
        callHandler([this] { Form_Activate(); });
}

void Form::raiseDeactivate()
{
    if (m_loaded)
        callHandler([this] { Form_Deactivate(); });
}

void Form::raiseKeyDown(int &KeyCode, int Shift)
{
    if (m_loaded)
        callHandler([&] { Form_KeyDown(KeyCode, Shift); });
}

void Form::raiseKeyPress(int &KeyAscii)
{
    if (m_loaded)
        callHandler([&] { Form_KeyPress(KeyAscii); });
}

void Form::raiseKeyUp(int &KeyCode, int Shift)
{
    if (m_loaded)
        callHandler([&] { Form_KeyUp(KeyCode, Shift); });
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
    callHandler([&] { unloaded = unloadWith(vbFormControlMenu); });
    unloaded ? e->accept() : e->ignore();
}

void Form::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    if (m_loaded && !m_designing)
        callHandler([this] { Form_Resize(); });
}

void Form::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    if (!e->spontaneous())
        EventFilter::formHidden(this);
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

void destroyDefaultInstances()
{
    std::vector<DefaultEntry> all;
    all.swap(defaults());
    for (DefaultEntry &entry : all)
        delete entry.form.data();
}

} // namespace platform::forms
