/*
 * Measures a shown window with Qt's own geometry, font and style metrics and returns what does not
 * fit as lines of text. layoutFaults gathers the controls once, then takes each in turn: it is
 * held against its direct parent's rectangle, passed to the caption check for its class, and
 * compared with the later controls of the same holder. The checks append to one shared list and do
 * not stop at the first fault. At the end allowed and repeated lines are dropped and the rest
 * sorted. The window has to be visible first, since hidden widgets are skipped.
 */
#include "platform/forms/testing/LayoutCheck.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace platform::forms {

namespace {

constexpr int kOverlapTolerance = 1;
constexpr int kOutsideTolerance = 1;
constexpr int kTextTolerance = 2; // a toolbar button's size

// The object name decides: a widget without one, or with Qt's "qt_" prefix, is neither checked nor
// taken as a holder. A new control must be named to be covered.
bool isControlWidget(const QWidget *w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Controls have a name by definition; the class name serves for an unnamed container, such as a
// group box reported as the frame.
QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The nearest control (or the window) that holds w.
QWidget *holderOf(QWidget *w, QWidget *window)
{
    // Unnamed widgets on the way up are passed over, so controls in two unnamed panels of one
    // frame share that frame as holder and are compared with each other.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (p == window || isControlWidget(p))
            return p;
    return window;
}

// Only ancestors are looked at, so a grid, button or label is still checked itself while the
// widgets it holds are left out.
bool insideAControl(QWidget *w, QWidget *window)
{
    // Widgets inside a grid, a combo box and the like belong to that control.
    for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QTableView *>(p) || qobject_cast<QAbstractButton *>(p) || qobject_cast<QLabel *>(p))
            return true;
    return false;
}

// The caption as drawn: an accelerator's "&" is not drawn; "&&" draws one.
QString withoutAccelerators(QString text)
{
    // The doubled ampersand is parked as a private-use character, or the removal of single ones
    // would take it too: "Save && E&xit" becomes "Save & Exit".
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove('&');
    text.replace(QChar(0xE000), '&');
    return text;
}

QString plainCaption(const QLabel *label)
{
    QString text = label->text();
    // Markup is turned into the text it shows, otherwise the tags would count towards the width.
    if (Qt::mightBeRichText(text)) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    if (label->buddy() || text.contains('&'))
        text = withoutAccelerators(text);
    return text;
}

// A caption's lines, each as high as its font, within the height it has:
// the accents above the capitals and the tails below the line are strokes
// of the letters too.
void checkHeight(const QString &name, const QString &text, const QFontMetrics &fm, int room, QStringList &faults)
{
    // Every newline adds a line, also an empty one: "A\nB" in a font 15 px high needs 30 px.
    const int tall = fm.height() * int(text.count('\n') + 1);
    if (tall > room)
        faults << QStringLiteral("cut: %1 \"%2\" needs %3 px high, has %4")
                      .arg(name, text, QString::number(tall), QString::number(room));
}

void checkLabel(const QLabel *label, QStringList &faults)
{
    // A wrapped caption breaks to suit its width, so the length of its lines as written proves
    // nothing; a label with a picture does not show a caption.
    if (label->wordWrap() || !label->pixmap().isNull())
        return;
    const QString text = plainCaption(label);
    if (text.trimmed().isEmpty())
        return;
    const QFontMetrics fm(label->font());
    // The contents rectangle already leaves out the frame; the label's margin then comes off all
    // four sides. A frameless label 100 px wide with a margin of 4 has 92 px.
    const QRect room = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(),
                                                                      label->margin(), label->margin()));
    int widest = 0;
    const QStringList lines = text.split('\n');
    // The widest line decides. Spaces at its ends are not counted, since losing them cuts no
    // letter.
    for (const QString &line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line.trimmed()));
    if (widest > room.width())
        faults << QStringLiteral("cut: %1 \"%2\" needs %3 px, has %4")
                      .arg(nameOf(label), text, QString::number(widest), QString::number(room.width()));
    checkHeight(nameOf(label), text, fm, room.height(), faults);
}

void checkButton(const QPushButton *button, QStringList &faults)
{
    const QString text = withoutAccelerators(button->text());
    if (text.trimmed().isEmpty())
        return;
    // The caption is drawn centred and clipped only by the button's frame.
    QStyleOptionButton option;
    option.initFrom(button);
    // The frame takes its width on both sides, and the same sum is used for the height below.
    const int margin = 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    int widest = 0;
    for (const QString &line : text.split('\n'))
        widest = std::max(widest, QFontMetrics(button->font()).horizontalAdvance(line));
    const int iconRoom = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    // An icon takes its width and 4 px more from the caption: a button 80 px wide with a 2 px
    // frame and a 16 px icon leaves 80 - 4 - 20 = 56 px.
    const int room = button->width() - margin - iconRoom;
    if (widest > room)
        faults << QStringLiteral("cut: %1 \"%2\" needs %3 px, has %4")
                      .arg(nameOf(button), text, QString::number(widest), QString::number(room));
    checkHeight(nameOf(button), text, QFontMetrics(button->font()), button->height() - margin, faults);
}

// A check box's or option button's caption is drawn beside its mark, in
// the room the style leaves it.
void checkMarkCaption(const QAbstractButton *button, QStyle::SubElement contents, QStringList &faults)
{
    const QString text = withoutAccelerators(button->text());
    if (text.trimmed().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    // initFrom copies the widget's rectangle, state and font metrics but no caption, so that is
    // set by hand before the style is asked for the room.
    option.text = text;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const int widest = QFontMetrics(button->font()).horizontalAdvance(text);
    if (widest > room.width())
        faults << QStringLiteral("cut: %1 \"%2\" needs %3 px, has %4")
                      .arg(nameOf(button), text, QString::number(widest), QString::number(room.width()));
    checkHeight(nameOf(button), text, QFontMetrics(button->font()), room.height(), faults);
}

// Each visible button of a toolbar shows whole: the toolbar has room for it
// (else Qt moves it into the toolbar's overflow menu) and it has the room its
// caption and picture need.
void checkToolbar(QToolBar *toolbar, QStringList &faults)
{
    for (QAction *action : toolbar->actions()) {
        // Hidden actions and separators have no button that must fit.
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QString text = withoutAccelerators(action->text());
        // A button with only a picture is reported by its tooltip, so that the fault still tells
        // which one it is.
        const QString shown = text.isEmpty() ? action->toolTip() : text;
        QWidget *button = toolbar->widgetForAction(action);
        // The action says whether the button is wanted, the widget whether it is on show. Wanted
        // but not shown means it did not fit.
        if (!button || !button->isVisible()) {
            faults << QStringLiteral("cut: %1 button \"%2\" has no room").arg(nameOf(toolbar), shown);
            continue;
        }
        // The size hint covers caption and picture together. With the tolerance of 2, a hint 24 px
        // wide passes in a button of 22 px, while 25 is reported.
        const QSize needs = button->sizeHint();
        if (needs.width() > button->width() + kTextTolerance || needs.height() > button->height() + kTextTolerance)
            faults << QStringLiteral("cut: %1 button \"%2\" needs %3x%4 px, has %5x%6")
                          .arg(nameOf(toolbar), shown, QString::number(needs.width()), QString::number(needs.height()),
                               QString::number(button->width()), QString::number(button->height()));
    }
}

void checkHeadings(QTableView *grid, QStringList &faults)
{
    QHeaderView *header = grid->horizontalHeader();
    // Without a model there are no headings to read.
    if (!header->isVisible() || !grid->model())
        return;
    const QFontMetrics fm(header->font());
    // The margin counts on both sides: at 4 px, a section of 60 leaves 52 for the text.
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // c is the logical column, counted from 0, which both the model and the section calls take;
    // the number in a fault stays the same when columns are moved on screen.
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
            continue;
        const QString text = grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty())
            continue;
        int widest = 0;
        for (const QString &line : text.split('\n'))
            widest = std::max(widest, fm.horizontalAdvance(line));
        const int room = header->sectionSize(c) - margin;
        if (widest > room)
            faults << QStringLiteral("cut heading: %1 column %2 \"%3\" needs %4 px, has %5")
                          .arg(nameOf(grid), QString::number(c), text, QString::number(widest),
                               QString::number(room));
        // The same margin above and below the heading's lines.
        const int tall = fm.height() * int(text.count('\n') + 1);
        if (tall > header->height() - margin)
            faults << QStringLiteral("cut heading: %1 column %2 \"%3\" needs %4 px high, has %5")
                          .arg(nameOf(grid), QString::number(c), text, QString::number(tall),
                               QString::number(header->height() - margin));
    }
}

} // namespace

QStringList layoutFaults(QWidget *window, const QStringList &allowed)
{
    QStringList faults;
    // The visible controls, grouped by the control (or window) holding them.
    QList<QWidget *> controls;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // isVisible is false as well when an ancestor is hidden, so controls on a tab page not on
        // show are skipped; each page must be shown and checked in turn. Child dialogs are windows
        // of their own and are left out.
        if (!w->isVisible() || w->isWindow() || !isControlWidget(w) || insideAControl(w, window))
            continue;
        if (w->width() <= 0 || w->height() <= 0)
            continue;
        controls << w;
    }
    // Window coordinates make controls with different direct parents comparable.
    const auto inWindow = [window](const QWidget *w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };

    for (int i = 0; i < controls.size(); ++i) {
        QWidget *a = controls[i];
        // Inside its container and its window; inside a captioned frame,
        // below the caption and within the frame's border.
        const QWidget *parent = a->parentWidget();
        // geometry() is in the parent's coordinates, as rect() of the parent is. In a parent 200
        // px wide, a control at x = 150 may be 51 wide, reaching pixel 200; at 52 it is outside.
        const QRect own = a->geometry();
        const QRect room = parent->rect().adjusted(-kOutsideTolerance, -kOutsideTolerance, kOutsideTolerance,
                                                   kOutsideTolerance);
        // The border is tested only for a control that lies within its parent, so a control gets
        // at most one of the two faults. Flat or untitled frames have no border test.
        const auto *frame = qobject_cast<const QGroupBox *>(parent);
        if (!room.contains(own))
            faults << QStringLiteral("outside: %1 in %2")
                          .arg(nameOf(a), holderOf(a, window) == window ? QStringLiteral("the window")
                                                                         : nameOf(holderOf(a, window)));
        else if (frame && !frame->title().isEmpty() && !frame->isFlat() &&
                 !frame->contentsRect()
                      .adjusted(-kOutsideTolerance, -kOutsideTolerance, kOutsideTolerance, kOutsideTolerance)
                      .contains(own))
            faults << QStringLiteral("on the border: %1 in %2").arg(nameOf(a), nameOf(frame));
        // The casts match derived classes too, so a subclass of QLabel gets the label's check.
        if (auto *label = qobject_cast<QLabel *>(a))
            checkLabel(label, faults);
        if (auto *button = qobject_cast<QPushButton *>(a))
            checkButton(button, faults);
        if (auto *box = qobject_cast<QCheckBox *>(a))
            checkMarkCaption(box, QStyle::SE_CheckBoxContents, faults);
        if (auto *option = qobject_cast<QRadioButton *>(a))
            checkMarkCaption(option, QStyle::SE_RadioButtonContents, faults);
        if (auto *grid = qobject_cast<QTableView *>(a))
            checkHeadings(grid, faults);
        if (auto *toolbar = qobject_cast<QToolBar *>(a))
            checkToolbar(toolbar, faults);
        // Against the other controls of the same holder.
        QWidget *holder = holderOf(a, window);
        const QRect ra = inWindow(a);
        // Starting after i takes each pair once and never compares a control with itself.
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget *b = controls[j];
            // A control and the one holding it have different holders, so lying inside a frame is
            // not an overlap with it.
            if (holderOf(b, window) != holder)
                continue;
            const QRect common = ra.intersected(inWindow(b));
            // Both directions must exceed the tolerance. A control covering x 0 to 99 and one
            // starting at 99 share 1 px and pass; starting at 98 they share 2 px and are reported
            // if they also share more than 1 px in height.
            if (common.width() > kOverlapTolerance && common.height() > kOverlapTolerance) {
                // The names go in alphabetical order, so the line does not depend on the order of
                // the widgets and an exact entry in the allowed list keeps matching.
                const bool aFirst = nameOf(a) < nameOf(b);
                faults << QStringLiteral("overlap: %1 x %2").arg(nameOf(aFirst ? a : b), nameOf(aFirst ? b : a));
            }
        }
    }
    // Controls sharing a name can give the same line twice; one is kept.
    QStringList kept;
    for (const QString &f : faults)
        if (!allowed.contains(f) && !kept.contains(f))
            kept << f;
    // Sorting keeps the result independent of the order in which the widgets were created.
    kept.sort();
    return kept;
}

} // namespace platform::forms
