/*
 * Lays Visual Basic's toolbar, status bar and progress bar over Qt's widgets, with elements
 * numbered from 1 and error 35600 for one that does not exist. A button's triggered signal is
 * passed to the form's handler while events are on. Lock panels follow the keyboard through an
 * event filter on the whole application, which the status bar installs when a panel first takes a
 * lock style. Qt frees the buttons and labels through their parents; the StatusPanel objects are
 * freed by the bar.
 */
#include "platform/forms/Bars.h"

#include "platform/forms/Form.h"
#include "platform/forms/KeyboardLocks.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

namespace platform::forms {

namespace {

// Being noreturn, it lets Buttons(key) end in this call without a return value.
[[noreturn]] void noSuchElement()
{
    throw vb::Error(35600, QStringLiteral("Índice fora dos limites"));
}

} // namespace

ToolbarButton::ToolbarButton(QObject *parent, int index, const QString &key, const QString &caption, int style)
    : QAction(caption, parent), m_index(index), m_key(key), m_style(style)
{
    setProperty("Tag", QString());
    setSeparator(style == tbrSeparator);
    setCheckable(style == tbrCheck);
}

QString ToolbarButton::Tag() const
{
    return tagOf(this);
}
void ToolbarButton::setTag(const QString &tag)
{
    setTagOf(this, tag);
}

Toolbar::Toolbar(Form *form, const QString &name) : QToolBar(form), Control(this, form, name)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The buttons fill the toolbar, with pictures of an image list's size.
    setIconSize(QSize(16, 16));
    layout()->setContentsMargins(0, 0, 0, 0);
}

ToolbarButton *Toolbar::addButton(const QString &key, const QString &caption, int style, const QPixmap &image)
{
    // The size is read before the button is stored, so the first button gets index 1.
    auto *b = new ToolbarButton(this, int(m_buttons.size()) + 1, key, caption, style);
    if (!image.isNull())
        b->setIcon(QIcon(image));
    // Must come before widgetForAction(), which finds a tool button once the action is in the
    // toolbar.
    addAction(b);
    // A button without a caption shows its picture alone.
    if (caption.isEmpty() && style != tbrSeparator)
        if (auto *button = qobject_cast<QToolButton *>(widgetForAction(b)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_buttons.push_back(b);
    // The handler is looked up at the click, so it may be set after the buttons are added. Qt does
    // not emit triggered for setChecked(), so setValue() raises no click.
    connect(b, &QAction::triggered, this, [this, b] {
        if (eventsOn() && m_buttonClick)
            callHandler([this, b] { m_buttonClick(*b); });
    });
    return b;
}

ToolbarButton *Toolbar::Buttons(int index) const
{
    if (index < 1 || index > int(m_buttons.size()))
        noSuchElement();
    return m_buttons[size_t(index - 1)];
}

ToolbarButton *Toolbar::Buttons(const QString &key) const
{
    // With duplicate keys the first button added wins.
    for (ToolbarButton *b : m_buttons)
        if (b->Key().compare(key, Qt::CaseInsensitive) == 0)
            return b;
    noSuchElement();
}

QString StatusPanel::Text() const
{
    return m_label->text();
}
void StatusPanel::setText(const QString &text)
{
    m_label->setText(text);
}
int StatusPanel::Width() const
{
    return m_label->width() * TwipsPerPixel;
}
void StatusPanel::setWidth(int twips)
{
    // Whole pixels only: at 15 twips to a pixel, 100 twips would become 6 pixels and read back as
    // 90.
    m_label->setFixedWidth(twips / TwipsPerPixel);
}

void StatusPanel::setStyle(int style)
{
    m_style = style;
    if (style == sbrText) {
        // A lock that was off may have left the label greyed; the text of the lock panel stays
        // until setText().
        m_label->setEnabled(true);
        return;
    }
    // A style other than text or caps is treated as Num Lock, here and in showLocks().
    m_label->setText(style == sbrCaps ? QStringLiteral("CAPS") : QStringLiteral("NUM"));
    m_label->setAlignment(Qt::AlignCenter);
    if (auto *bar = dynamic_cast<StatusBar *>(m_label->parentWidget()))
        bar->watchLocks();
    showLocks();
}

bool StatusPanel::Enabled() const
{
    return m_label->isEnabled();
}

void StatusPanel::showLocks()
{
    // Lets StatusBar::showLocks() call this on all its panels without disabling the text ones.
    if (m_style == sbrText)
        return;
    const KeyboardLocks locks = keyboardLocks();
    m_label->setEnabled(m_style == sbrCaps ? locks.capsLock : locks.numLock);
}

StatusBar::StatusBar(Form *form, const QString &name) : QStatusBar(form), Control(this, form, name) {}

void StatusBar::showLocks()
{
    for (StatusPanel *p : m_panels)
        p->showLocks();
}

void StatusBar::watchLocks()
{
    // Several lock panels share one filter.
    if (m_watching)
        return;
    m_watching = true;
    qApp->installEventFilter(this);
}

bool StatusBar::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock)
            showLocks();
        break;
    }
    case QEvent::WindowActivate:
        // The filter sees the activation of other windows too; the bar reads the locks again for
        // its own.
        if (watched == window())
            showLocks();
        break;
    default:
        break;
    }
    // Passes the event on, so watching the lock keys does not take them from the focused control.
    return QStatusBar::eventFilter(watched, event);
}

StatusBar::~StatusBar()
{
    // StatusPanel is not a QObject, so Qt does not delete it; its label is a child of the bar and
    // goes with it.
    for (StatusPanel *p : m_panels)
        delete p;
}

StatusPanel *StatusBar::addPanel(const QString &text, int widthTwips)
{
    auto *label = new QLabel(text, this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // A width of zero or more is fixed; a negative one gives the panel a stretch factor, so it
    // takes up the free space.
    if (widthTwips >= 0)
        addWidget(label);
    else
        addWidget(label, 1);
    auto *panel = new StatusPanel(label);
    if (widthTwips >= 0)
        panel->setWidth(widthTwips);
    m_panels.push_back(panel);
    return panel;
}

StatusPanel *StatusBar::Panels(int index) const
{
    if (index < 1 || index > int(m_panels.size()))
        noSuchElement();
    return m_panels[size_t(index - 1)];
}

ProgressBar::ProgressBar(Form *form, const QString &name) : QProgressBar(form), Control(this, form, name)
{
    setRange(0, 100);
    // A new QProgressBar holds a value below its minimum until one is set.
    QProgressBar::setValue(0);
    setTextVisible(false);
}

void ProgressBar::setValue(int value)
{
    // QProgressBar::setValue() ignores a value out of range without a word, so the error has to be
    // raised here.
    if (value < minimum() || value > maximum())
        invalidPropertyValue();
    QProgressBar::setValue(value);
}

} // namespace platform::forms
