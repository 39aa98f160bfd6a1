#include "platform/forms/MdiMainForm.h"

#include "platform/forms/EventFilter.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Stacking.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <QMainWindow>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>

namespace platform::forms {

namespace {

MdiMainForm *(*&mainFormGetter())()
{
    static MdiMainForm *(*get)() = nullptr;
    return get;
}

Form *formIn(QMdiSubWindow *window)
{
    return window ? qobject_cast<Form *>(window->widget()) : nullptr;
}

// A click on a child of the main window while a window of the program that
// the main window owns stands over it (the sales screen): the child comes out
// in front of that window, as a window of its own, as when its menu shows it.
// Once the click is over, so that the control clicked has had all of it.
class CoveredChildClick : public QObject {
public:
    CoveredChildClick(MdiMainForm *main, QMdiArea *area) : QObject(main), m_main(main), m_area(area) {}
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::MouseButtonRelease || !watched->isWindowType() || !m_area ||
            watched != m_main->windowHandle())
            return false;
        QWidget *viewport = m_area->viewport();
        const QPoint at = viewport->mapFrom(m_main, static_cast<QMouseEvent *>(e)->position().toPoint());
        if (!viewport->rect().contains(at))
            return false;
        const QList<QMdiSubWindow *> list = m_area->subWindowList(QMdiArea::StackingOrder);
        for (auto w = list.rbegin(); w != list.rend(); ++w) {
            if (!(*w)->isVisible() || !(*w)->geometry().contains(at))
                continue;
            Form *child = formIn(*w);
            if (child && child->isLoaded() && stacking::floatOwner(child, nullptr))
                QMetaObject::invokeMethod(
                    m_main,
                    [child = QPointer<Form>(child)] {
                        if (child && child->isLoaded() && child->isVisible() && !child->isWindow())
                            child->Show();
                    },
                    Qt::QueuedConnection);
            break;
        }
        return false;
    }

private:
    MdiMainForm *m_main;
    QPointer<QMdiArea> m_area;
};

} // namespace

MdiMainForm *mdiMainForm()
{
    return mainFormGetter() ? mainFormGetter()() : nullptr;
}
void setMdiMainForm(MdiMainForm *(*get)())
{
    mainFormGetter() = get;
}

MdiMainForm::MdiMainForm(QWidget *parent) : Form(parent) {}

MdiMainForm::~MdiMainForm()
{
    // The area outlives this part of the object: hiding its windows while the
    // base class goes must not call back into it.
    if (m_area)
        disconnect(m_area, nullptr, this, nullptr);
    releaseChildren();
}

void MdiMainForm::createFrame()
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_main = new QMainWindow(this);
    m_main->setWindowFlags(Qt::Widget); // QMainWindow makes itself a window
    m_area = new QMdiArea(m_main);
    // A child larger than the client area is reached by scrolling.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_main->setCentralWidget(m_area);
    box->addWidget(m_main);
    m_menuBar = m_main->menuBar();
    connect(m_area, &QMdiArea::subWindowActivated, this, &MdiMainForm::childActivated);
    // One for the program's main window, whichever Load made its area.
    static QPointer<QObject> coveredClick;
    delete coveredClick;
    coveredClick = new CoveredChildClick(this, m_area);
    qApp->installEventFilter(coveredClick);
}

QMainWindow *MdiMainForm::mainWindow()
{
    Load();
    return m_main;
}

QMdiArea *MdiMainForm::mdiArea()
{
    Load();
    return m_area;
}

int MdiMainForm::ScaleWidth()
{
    return mdiArea() ? m_area->viewport()->width() * TwipsPerPixel : 0;
}
int MdiMainForm::ScaleHeight()
{
    return mdiArea() ? m_area->viewport()->height() * TwipsPerPixel : 0;
}

Form *MdiMainForm::ActiveForm() const
{
    if (!isLoaded() || !m_area)
        return nullptr;
    Form *f = m_active;
    return f && f->isLoaded() && f->isVisible() ? f : nullptr;
}

void MdiMainForm::showChild(Form *child)
{
    // Asked once for a Show in progress; a direct call asks here.
    if (!mdiArea() || !child->mayShow())
        return;
    auto *window = qobject_cast<QMdiSubWindow *>(child->parentWidget());
    const bool added = !window || window->mdiArea() != m_area;
    const bool opening = added || !window->isVisible();
    if (added) {
        // A child shown as a window of its own before (Stacking.h) leaves
        // its window, backing store included, before it joins the area.
        if (child->isWindow() && child->testAttribute(Qt::WA_WState_Created))
            child->destroy();
        window = m_area->addSubWindow(child);
        // Closing the child unloads it; the form object lives on.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    child->show();
    if (opening)
        placeChild(window, child, added);
    window->show();
    if (opening)
        placeChild(window, child, false);
    m_area->setActiveSubWindow(window);
    childActivated(window);
}

QSize MdiMainForm::fitted(QMdiSubWindow *window, Form *child)
{
    // Larger than the client area, a child is laid out smaller where its
    // layout lets it, its buttons in sight; else it keeps its size and the
    // area scrolls to the rest of it.
    const QSize size = child->openingSize();
    const QSize room = m_area->viewport()->size().shrunkBy(window->contentsMargins());
    if (!room.isValid() || (size.width() <= room.width() && size.height() <= room.height()) || !child->layout())
        return size;
    const QSize least = child->minimumSizeHint();
    return least.width() <= room.width() && least.height() <= room.height() ? size.boundedTo(room) : size;
}

void MdiMainForm::placeChild(QMdiSubWindow *window, Form *child, bool added)
{
    if (added || !window->isVisible()) {
        // Before the window shows: its size, and the place code gave it
        // (else the area places a new window itself).
        if (!window->isMaximized())
            window->resize(fitted(window, child).grownBy(window->contentsMargins()));
        if (const auto at = child->placedByCode())
            window->move(*at);
        return;
    }
    if (window->isMaximized())
        return;
    // Shown: inside the client area as far as it fits, its top left corner
    // always in sight.
    const QSize area = m_area->viewport()->size();
    QRect r = window->geometry();
    r.moveLeft(std::max(0, std::min(r.left(), area.width() - r.width())));
    r.moveTop(std::max(0, std::min(r.top(), area.height() - r.height())));
    window->move(r.topLeft());
}

void MdiMainForm::releaseChild(Form *child)
{
    auto *window = qobject_cast<QMdiSubWindow *>(child->parentWidget());
    if (!window || !m_area || window->mdiArea() != m_area)
        return;
    window->hide();
    window->setWidget(nullptr);
    child->setParent(nullptr, Qt::Dialog);
    m_area->removeSubWindow(window);
    window->deleteLater();
    if (m_active == child)
        m_active = nullptr;
}

void MdiMainForm::setWindowList(MenuItem *item)
{
    QMenu *menu = item->submenu();
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        if (!m_area)
            return;
        for (QMdiSubWindow *window : m_area->subWindowList()) {
            Form *f = formIn(window);
            if (!f || !f->isLoaded() || !window->isVisible())
                continue;
            QAction *entry = menu->addAction(f->windowTitle());
            entry->setCheckable(true);
            entry->setChecked(f == m_active);
            connect(entry, &QAction::triggered, this, [this, f] { showChild(f); });
        }
    });
}

void MdiMainForm::childActivated(QMdiSubWindow *window)
{
    Form *f = formIn(window);
    if (f && f->isLoaded() && f->isVisible()) {
        m_active = f;
        EventFilter::formActivated(f);
    }
}

void MdiMainForm::unloading()
{
    // The children go with the main window: none becomes the active one.
    if (m_area)
        disconnect(m_area, &QMdiArea::subWindowActivated, this, &MdiMainForm::childActivated);
    if (m_area)
        for (QMdiSubWindow *window : m_area->subWindowList())
            if (Form *f = formIn(window); f && f->isLoaded())
                f->unloadWith(vbFormMDIForm);
    releaseChildren();
    m_main = nullptr;
    m_area = nullptr;
}

void MdiMainForm::releaseChildren()
{
    if (!m_area)
        return;
    // The children are forms of their own: they leave with their objects
    // intact when the frame goes.
    for (QMdiSubWindow *window : m_area->subWindowList())
        if (Form *f = formIn(window)) {
            window->setWidget(nullptr);
            f->setParent(nullptr, Qt::Dialog);
        }
}

} // namespace platform::forms
