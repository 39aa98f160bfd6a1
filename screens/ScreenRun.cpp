/*
 * Opens a program's screens one after another and gathers what is wrong with each as lines of
 * text. expectLaidOut puts quiet answers in place and hands the list to runScreens, which opens a
 * screen, passes it to look, passes it again for other tab pages, and destroys the forms before
 * the next screen. look adds to one shared fault list and takes the picture last. The box
 * responder and the End handler are set for the whole program, so one run has to finish before
 * another starts.
 */
#include "screens/ScreenRun.h"

#include "platform/forms/Form.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/LayoutCheck.h"
#include "screens/ValoresNasCaixas.h"

#include "platform/vb/App.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace screens {

namespace forms = platform::forms;

// Keeps the responder in force until now, which the destructor puts back; nested instances must
// therefore end in reverse order.
QuietBoxes::QuietBoxes() : m_previous(forms::responder()) { forms::setResponder(this); }
QuietBoxes::~QuietBoxes() { forms::setResponder(m_previous); }

int QuietBoxes::message(const forms::BoxRecord &box)
{
    // A yes/no question gets No; any other set of buttons gets OK, even one without an OK button.
    return (box.buttons == forms::vbYesNo) ? forms::vbNo : forms::vbOK;
}

QString QuietBoxes::input(const forms::BoxRecord &) { return QString(); }
bool QuietBoxes::commonDialog(forms::DialogRequest &) { return false; }
int QuietBoxes::modal(QDialog *) { return 0; }

void mostra(forms::Form &form)
{
    form.Show();
    // A form may be hidden again by the time Show returns; it is then left alone, and runScreens
    // reports that it did not show.
    if (form.isVisible()) {
        QApplication::setActiveWindow(&form);
        forms::processPosted();
    }
}

namespace {

// "FrmVendaTerminal delivery" becomes "FrmVendaTerminal_delivery.png"; accented letters stay.
QString fileNameOf(const QString &screen)
{
    QString name = screen;
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != '-' && c != '_')
            c = '_';
    return name + ".png";
}

void shoot(QWidget *window, const QString &state)
{
    const QString folder = qEnvironmentVariable("QEL_SCREENS_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(fileNameOf(state)));
}

// A window opens whole on the screen: with the window manager's frame
// around it, unless it is maximised (then the window manager fits it).
QString largerThanTheScreen(const QWidget *window)
{
    // An MDI child is no window of its own, so its size is not judged here.
    if (!window->isWindow() || window->isMaximized() || window->isFullScreen())
        return QString();
    const bool framed = !(window->windowFlags() & Qt::FramelessWindowHint);
    const QSize frame = framed ? QSize(2 * forms::kFrameBorder, forms::kTitleBarAllowance + forms::kFrameBorder) : QSize();
    const QSize needs = window->size() + frame;
    // A window's position is its frame's.
    if (QRect(0, 0, kScreenWidth, kScreenHeight).contains(QRect(window->pos(), needs)))
        return QString();
    // The text carries size and position, so an allowed entry matches only with the very same
    // numbers.
    return QStringLiteral("larger than the screen: %1x%2 at %3,%4")
        .arg(needs.width()).arg(needs.height()).arg(window->x()).arg(window->y());
}

// A window whose contents did not fit the screen scrolls them: up and down
// may do, sideways hides a column of every row.
QString scrollsSideways(const QWidget *window)
{
    // Only scroll areas directly under the window count, not those deeper inside. Contents 1400 px
    // wide in a 1366 px viewport leave a maximum of 34, which is a fault.
    for (const QScrollArea *area : window->findChildren<QScrollArea *>(Qt::FindDirectChildrenOnly))
        if (area->isVisible() && area->horizontalScrollBar()->maximum() > 0)
            return QStringLiteral("scrolls sideways: its contents need %1 px, it has %2")
                .arg(area->widget() ? area->widget()->width() : 0)
                .arg(area->viewport()->width());
    return QString();
}

void look(QWidget *window, const QString &state, const QStringList &allowed, QStringList &faults)
{
    forms::processPosted();
    if (const QString fault = largerThanTheScreen(window); !fault.isEmpty() && !allowed.contains(fault))
        faults << state + ": " + fault;
    if (const QString fault = scrollsSideways(window); !fault.isEmpty() && !allowed.contains(fault))
        faults << state + ": " + fault;
    for (const QString &f : forms::layoutFaults(window, allowed))
        faults << state + ": " + f;
    // This check leaves its test values in the text boxes and the widest item chosen in the lists,
    // so it follows the layout check and comes before the picture, which shows them.
    for (const QString &f : valoresCortados(window))
        if (!allowed.contains(f) && !faults.contains(state + ": " + f))
            faults << state + ": " + f;
    shoot(window, state);
}

} // namespace

QStringList runScreens(const std::vector<Screen> &list, const std::map<QString, QStringList> &allowed)
{
    QStringList faults;
    // A screen that ends the program stops opening; the run goes on.
    platform::vb::setEndHandler([] { throw std::runtime_error("the program ended"); });
    for (const Screen &screen : list) {
        qInfo("%s", qPrintable(screen.name));
        const auto exception = allowed.find(screen.name);
        // Looked up by the screen's plain name, so the same exceptions hold on its tab pages.
        const QStringList mayHave = exception == allowed.end() ? QStringList() : exception->second;
        QWidget *window = nullptr;
        try {
            window = screen.open();
        } catch (const std::exception &e) {
            faults << screen.name + ": did not open: " + QString::fromUtf8(e.what());
        }
        // After a throw window is still null: neither branch runs, but the forms are still
        // destroyed below.
        if (window && !window->isVisible())
            faults << screen.name + ": did not show";
        else if (window) {
            look(window, screen.name, mayHave, faults);
            // Every page of every tab control, in turn.
            for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
                // A tab control inside another's page is looked at only if that page is the one
                // shown at first, since each control is set back before the next one's turn.
                if (!tabs->isVisible())
                    continue;
                const int first = tabs->currentIndex();
                for (int i = 0; i < tabs->count(); ++i) {
                    // The first page was covered by the look above, and a person cannot reach a
                    // disabled one.
                    if (i == first || !tabs->isTabEnabled(i))
                        continue;
                    tabs->setCurrentIndex(i);
                    look(window, screen.name + " [" + tabs->tabText(i).remove('&') + "]", mayHave, faults);
                }
                tabs->setCurrentIndex(first);
            }
        }
        forms::destroyDefaultInstances();
        forms::processPosted();
    }
    // From here on End no longer throws but marks the running test as failed.
    platform::vb::setEndHandler([] { ADD_FAILURE() << "End called"; });
    return faults;
}

void expectLaidOut(const std::vector<Screen> &list, const std::map<QString, QStringList> &allowed)
{
    const QuietBoxes quiet;
    const QStringList faults = runScreens(list, allowed);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

} // namespace screens
