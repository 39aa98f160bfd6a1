#include "platform/forms/MsgBox.h"

#include "platform/forms/Form.h"

#include "platform/forms/Stacking.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <utility>

namespace platform::forms {

namespace {

// Marks the notice's window: its clicks go through while it is up.
constexpr const char *kNoticeProperty = "qelNotice";

// The user gave the wait up (Cancelar or Esc).
void userCancelled();

// Yes/No boxes ignore Esc and the close box, as the system's boxes do.
class StrictMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool allowEscape = true;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape && !allowEscape)
            return;
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent *e) override
    {
        if (!allowEscape) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }
};

class RealResponder : public BoxResponder {
public:
    int message(const BoxRecord &box) override
    {
        StrictMessageBox mb;
        mb.setWindowTitle(box.title);
        QString shown = box.text;
        shown.replace("\r\n", "\n").replace('\r', '\n');
        // A wrapped text keeps an amount on one line with its currency sign.
        shown.replace(QStringLiteral("R$ "), QStringLiteral("R$\u00A0"));
        mb.setText(shown);
        switch (box.icon) {
        case vbCritical: mb.setIcon(QMessageBox::Critical); break;
        case vbQuestion: mb.setIcon(QMessageBox::Question); break;
        case vbExclamation: mb.setIcon(QMessageBox::Warning); break;
        case vbInformation: mb.setIcon(QMessageBox::Information); break;
        default: break;
        }
        struct B { QString text; int answer; QMessageBox::ButtonRole role; };
        std::vector<B> buttons;
        switch (box.buttons) {
        case vbOKCancel: buttons = {{"OK", vbOK, QMessageBox::AcceptRole}, {"Cancelar", vbCancel, QMessageBox::RejectRole}}; break;
        case vbAbortRetryIgnore: buttons = {{"Anular", vbAbort, QMessageBox::RejectRole}, {"Repetir", vbRetry, QMessageBox::AcceptRole}, {"Ignorar", vbIgnore, QMessageBox::AcceptRole}}; break;
        case vbYesNoCancel: buttons = {{"Sim", vbYes, QMessageBox::YesRole}, {"Não", vbNo, QMessageBox::NoRole}, {"Cancelar", vbCancel, QMessageBox::RejectRole}}; break;
        case vbYesNo: buttons = {{"Sim", vbYes, QMessageBox::YesRole}, {"Não", vbNo, QMessageBox::NoRole}}; mb.allowEscape = false; break;
        case vbRetryCancel: buttons = {{"Repetir", vbRetry, QMessageBox::AcceptRole}, {"Cancelar", vbCancel, QMessageBox::RejectRole}}; break;
        default: buttons = {{"OK", vbOK, QMessageBox::AcceptRole}}; break;
        }
        std::vector<QPushButton *> made;
        for (const B &b : buttons)
            made.push_back(mb.addButton(b.text, b.role));
        const int def = std::min<int>(box.defaultButton, int(made.size())) - 1;
        mb.setDefaultButton(made[std::max(0, def)]);
        if (box.buttons == vbOKOnly)
            mb.setEscapeButton(made[0]);
        setOwner(&mb, frontWindow());   // in front of the window that raised it
        mb.exec();
        for (size_t i = 0; i < made.size(); ++i)
            if (mb.clickedButton() == made[i])
                return buttons[i].answer;
        return box.buttons == vbOKOnly ? vbOK : vbCancel;
    }

    QString input(const BoxRecord &box) override
    {
        QInputDialog dialog;
        dialog.setWindowTitle(box.title);
        dialog.setLabelText(box.text);
        dialog.setTextValue(box.defaultText);
        setOwner(&dialog, frontWindow());
        return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    }

    void beep() override { QApplication::beep(); }

    void notice(const BoxRecord &box) override
    {
        endNotice();
        m_noticeCancelled = false;
        // In front of the window the user works in, which keeps the keyboard:
        // the notice takes no keys (they are kept for after it) and is modal
        // by the facade, which holds every other window's clicks.
        m_notice = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowDoesNotAcceptFocus);
        m_notice->setProperty(kNoticeProperty, true);
        m_notice->setAttribute(Qt::WA_ShowWithoutActivating);
        m_notice->setWindowTitle(box.title);
        setOwner(m_notice, frontWindow());
        auto *layout = new QVBoxLayout(m_notice);
        layout->addWidget(new QLabel(box.text, m_notice));
        m_note = new QLabel(m_notice);
        m_note->setVisible(false);
        layout->addWidget(m_note);
        auto *cancel = new QPushButton(QStringLiteral("Cancelar"), m_notice);
        cancel->setAutoDefault(false);
        cancel->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(cancel, 0, Qt::AlignHCenter);
        QObject::connect(cancel, &QPushButton::clicked, m_notice, [] { userCancelled(); });
        QObject::connect(m_notice, &QDialog::rejected, m_notice, [] { userCancelled(); }); // the close box
        m_notice->show();
        m_notice->repaint();
    }

    void noticeNote(const BoxRecord &box) override
    {
        if (!m_notice)
            return;
        m_note->setText(box.text);
        m_note->setVisible(true);
        m_notice->adjustSize();
        m_notice->repaint();
    }

    void cancelNotice() override
    {
        m_noticeCancelled = true;
        if (m_noticeLoop)
            m_noticeLoop->quit();
    }

    bool waitNotice(int ms) override
    {
        if (!m_noticeCancelled) {
            QEventLoop loop;
            m_noticeLoop = &loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            loop.exec();
            m_noticeLoop = nullptr;
        }
        return !m_noticeCancelled;
    }

    void endNotice() override
    {
        delete m_notice;
        m_notice = nullptr;
        m_note = nullptr;
    }

    bool commonDialog(DialogRequest &d) override
    {
        switch (d.kind) {
        case DialogRequest::Kind::Open:
        case DialogRequest::Kind::Save:
            return fileDialog(d);
        case DialogRequest::Kind::Font: {
            QFont font(d.fontName);
            if (d.fontSize > 0)
                font.setPointSizeF(d.fontSize);
            font.setBold(d.fontBold);
            font.setItalic(d.fontItalic);
            bool ok = false;
            font = QFontDialog::getFont(&ok, font, frontWindow(), d.title);
            if (!ok)
                return false;
            d.fontName = font.family();
            d.fontSize = font.pointSizeF();
            d.fontBold = font.bold();
            d.fontItalic = font.italic();
            return true;
        }
        case DialogRequest::Kind::Printer:
        case DialogRequest::Kind::PrintSetup: {
            QPrinter printer;
            if (!d.printerName.isEmpty())
                printer.setPrinterName(d.printerName);
            QPrintDialog dialog(&printer);
            if (!d.title.isEmpty())
                dialog.setWindowTitle(d.title);
            setOwner(&dialog, frontWindow());
            if (dialog.exec() != QDialog::Accepted)
                return false;
            d.printerName = printer.printerName();
            return true;
        }
        }
        return false;
    }

private:
    static bool fileDialog(DialogRequest &d)
    {
        // "Texto (*.txt)|*.txt|Todos|*.*" -> "Texto (*.txt) (*.txt);;Todos (*.*)"
        const QStringList parts = d.filter.split('|');
        QStringList filters;
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
            filters << parts.at(i) + " (" + QString(parts.at(i + 1)).replace(';', ' ') + ")";
        QFileDialog dialog(nullptr, d.title, d.initDir);
        dialog.setNameFilters(filters);
        if (d.filterIndex >= 1 && d.filterIndex <= filters.size())
            dialog.selectNameFilter(filters.at(d.filterIndex - 1));
        if (!d.fileName.isEmpty())
            dialog.selectFile(d.fileName);
        const bool save = d.kind == DialogRequest::Kind::Save;
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        setOwner(&dialog, frontWindow());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        d.fileName = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
        d.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        return true;
    }

    QDialog *m_notice = nullptr;
    QLabel *m_note = nullptr;
    QEventLoop *m_noticeLoop = nullptr;
    bool m_noticeCancelled = false;
};

RealResponder &realResponder()
{
    static RealResponder r;
    return r;
}

BoxResponder *&current()
{
    static BoxResponder *r = nullptr;
    return r;
}

bool &noticeUp()
{
    static bool up = false;
    return up;
}

const QString kRefusedKey =
    QStringLiteral("Teclas com Alt ou Ctrl não são aceitas durante a espera: tecle-as de novo depois.");
const QString kDroppedKeys =
    QStringLiteral(" As teclas digitadas durante a espera não foram aceitas: digite-as novamente.");

bool modifierOnly(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// The window a widget or a window handle belongs to.
QWidget *windowOfReceiver(QObject *receiver)
{
    if (receiver->isWidgetType())
        return static_cast<QWidget *>(receiver)->window();
    if (auto *handle = qobject_cast<QWindow *>(receiver))
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == handle)
                return w;
    return nullptr;
}

// True when the event goes to the notice's own window (its Cancelar).
bool onNotice(QObject *receiver)
{
    QWidget *window = windowOfReceiver(receiver);
    return window && window->property(kNoticeProperty).toBool();
}

bool isEnter(const QKeyEvent *k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
           !(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier));
}

// The keys the user types while a notice is up, kept for after it: an
// application filter, first of all, from the notice's showing until the
// last kept key has been delivered.
//
// Kept keys go back only to the window that had the keyboard when the notice
// came up, and only while it has it again with no box in front of it: a box
// shown meanwhile (by the handler that waited, or by a kept key) takes the
// keyboard at once, and the keys still kept wait for the window to come back.
// Keys typed at that window meanwhile come behind the kept ones; keys typed at
// another window (the box) are that window's. A window closed or hidden before
// its keys went drops them, as a failed wait does.
//
// They go one at a time, each once what the one before set going has run (a
// scan's Enter moves the focus to the quantity, maybe through a sent Tab):
// a key follows only a pass of the event loop that ran nothing but the check
// for it, as a typed key comes only once the program waits for the keyboard.
class TypedKeys : public QObject {
public:
    static TypedKeys &self()
    {
        static auto *keys = new TypedKeys;
        return *keys;
    }

    // A notice comes up (first: no notice was up; another text replaces one).
    void showing(bool first)
    {
        if (!m_filtering) {
            qApp->installEventFilter(this);
            m_filtering = true;
        }
        if (first) {
            m_cancelled = false;
            m_typed = false;
            // The sentence is told with the failure of the wait that dropped
            // the keys, never with a later one's.
            m_dropped = false;
        }
        // Keys still kept from an earlier notice keep their window, while it
        // is there to take them.
        if (!m_keys.empty() && targetGone())
            drop();
        if (m_keys.empty()) {
            m_target = keyboardWindow();
            m_targetKnown = m_target;
        }
    }
    bool cancelled() const { return m_cancelled; }
    void cancel()
    {
        m_cancelled = true;
        responder()->cancelNotice();
    }

    void closed(NoticeEnd end)
    {
        // The kept keys go from the event loop that runs the handler that
        // waited, once it has returned: never from a box's loop the handler
        // opens after the wait.
        m_level = QThread::currentThread()->loopLevel();
        m_held.clear();
        if (end == NoticeEnd::Failed || m_cancelled)
            drop();
        m_cancelled = false;
        if (m_keys.empty() && !m_queued)
            finish();
        else
            next();
    }

    QString takeDropped() { return std::exchange(m_dropped, false) ? kDroppedKeys : QString(); }
    int waiting() const { return int(m_keys.size()); }
    bool going() const { return !m_keys.empty() || m_queued; }

protected:
    bool eventFilter(QObject *receiver, QEvent *e) override
    {
        const bool up = noticeUp();
        // Anything but a timer's tick or the check itself: what a key set
        // going still runs.
        if (m_queued && receiver != this && e->type() != QEvent::Timer)
            m_busy = true;
        if (m_waitingForLoop && receiver != this && QThread::currentThread()->loopLevel() <= m_level) {
            m_waitingForLoop = false;
            next();
        }
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            // Taken as a key, so that no shortcut runs ahead of the kept keys;
            // a box's own keys (its buttons' letters) stay its own.
            if (!up && !keptFor(receiver))
                return false;
            e->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // While the notice is up a key the program sent before it (a Tab
            // after an Enter) waits as well; after it, the program's keys (the
            // kept ones among them) go their way and the user's come behind,
            // those typed at the window the kept keys go to.
            if (up)
                typedDuringNotice(static_cast<QKeyEvent *>(e));
            else if (e->spontaneous() && keptFor(receiver))
                keep(static_cast<QKeyEvent *>(e));
            else
                return false;
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!up || !e->spontaneous() || onNotice(receiver))
                return false;
            Beep();
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return up && e->spontaneous() && !onNotice(receiver);
        case QEvent::Close:
            if (!up || !e->spontaneous() || onNotice(receiver))
                return false;
            e->ignore();
            return true;
        case QEvent::Hide:
        case QEvent::WindowActivate:
        case QEvent::WindowUnblocked:
            // A box gone, the window back: the kept keys may go on.
            if (m_waitingForWindow && receiver->isWidgetType() && static_cast<QWidget *>(receiver)->isWindow())
                next();
            return false;
        default:
            return false;
        }
    }

private:
    struct Kept {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };

    // A pass of the event loop that never ends its work (an animation) lets
    // the keys go after this many.
    static constexpr int kMaxBusyPasses = 200;

    // The window the user types at: the active one, else the focus's.
    static QWidget *keyboardWindow()
    {
        if (QWidget *w = QApplication::activeWindow(); w && !w->property(kNoticeProperty).toBool())
            return w;
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->window() : nullptr;
    }

    // True when a key typed at receiver goes behind the kept keys: it is
    // typed at their window (at any window when none was known).
    bool keptFor(QObject *receiver) const
    {
        if (m_keys.empty() && !m_queued)
            return false;
        if (!m_target)
            return true;
        QWidget *window = windowOfReceiver(receiver);
        return !window || window == m_target;
    }

    void keep(const QKeyEvent *k) { m_keys.push_back({k->type(), k->key(), k->modifiers(), k->text()}); }

    // The window the keys were kept for was closed or hidden (an Unload
    // hides a form) since.
    bool targetGone() const { return m_targetKnown && (!m_target || !m_target->isVisible()); }

    // The kept keys are not delivered: a beep, and the sentence for the
    // report of what failed.
    void drop()
    {
        const bool any =
            std::any_of(m_keys.begin(), m_keys.end(), [](const Kept &k) { return k.type == QEvent::KeyPress; });
        m_keys.clear();
        m_waitingForWindow = false;
        m_waitingForLoop = false;
        if (any) {
            m_dropped = true;
            Beep();
        }
    }

    void typedDuringNotice(const QKeyEvent *k)
    {
        if (k->type() == QEvent::KeyRelease) {
            // Only the release of a kept press: one pressed before the
            // notice came up belongs to the handler that is waiting.
            if (m_held.remove(k->key()))
                keep(k);
            return;
        }
        if (k->key() == Qt::Key_Escape) {
            cancel();
            return;
        }
        // A held key types once; Shift and the like travel in the keys they change.
        if (k->isAutoRepeat() || modifierOnly(k->key()))
            return;
        if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) {
            Beep();
            BoxRecord note;
            note.kind = BoxRecord::Kind::NoticeNote;
            note.title = vb::App::Title();
            note.text = kRefusedKey;
            responder()->noticeNote(note);
            return;
        }
        // An Enter with nothing typed before it in this wait is the answer to
        // the notice, as one dismisses a box: it does nothing to it and is not
        // kept, or it would confirm an empty box after it. Once anything is
        // typed, every Enter is kept (a scan's, the quantity's after it).
        if (isEnter(k) && !m_typed)
            return;
        keep(k);
        m_held.insert(k->key());
        if (k->spontaneous())
            m_typed = true;
    }

    // The next kept key, from the event loop once the handler that waited has
    // returned and what the last key set going has run; after the last key,
    // once that has run, the keyboard is the window's again.
    void next()
    {
        if (m_queued)
            return;
        m_queued = true;
        m_busyPasses = 0;
        check();
    }

    // Posted: the next key goes once a pass ran nothing else since.
    void check()
    {
        m_busy = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_busy && ++m_busyPasses < kMaxBusyPasses) {
                    check();
                    return;
                }
                m_queued = false;
                deliver();
            },
            Qt::QueuedConnection);
    }

    void finish()
    {
        m_waitingForWindow = false;
        m_waitingForLoop = false;
        if (m_filtering && !noticeUp()) {
            qApp->removeEventFilter(this);
            m_filtering = false;
        }
    }

    // Where the next kept key goes now: the focus of the window the keys were
    // typed at, once it has the keyboard again and no box stands in front of
    // it; nullptr while it waits for that.
    QWidget *destination() const
    {
        if (!m_target)
            return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != m_target)
            return nullptr;
        if (QApplication::activeWindow() != m_target)
            return nullptr;
        QWidget *focus = m_target->focusWidget();
        return focus ? focus : m_target.data();
    }

    void deliver()
    {
        if (noticeUp())
            return; // its closing goes on
        if (m_keys.empty()) {
            finish();
            return;
        }
        if (targetGone()) {
            // The window was closed or hidden meanwhile (by the handler, or
            // by a kept key): the keys typed for it go nowhere else.
            drop();
            finish();
            return;
        }
        if (QThread::currentThread()->loopLevel() > m_level) {
            // A box the handler opened after the wait: the keys wait for the
            // handler to return to its own loop.
            m_waitingForLoop = true;
            return;
        }
        QWidget *target = destination();
        if (!target) {
            // A box or another window has the keyboard: the keys wait for
            // their window to have it again.
            m_waitingForWindow = true;
            return;
        }
        m_waitingForWindow = false;
        const Kept k = m_keys.front();
        m_keys.pop_front();
        QKeyEvent key(k.type, k.key, k.modifiers, k.text);
        QCoreApplication::sendEvent(target, &key);
        next();
    }

    std::deque<Kept> m_keys;
    QSet<int> m_held; // kept presses not yet released
    QPointer<QWidget> m_target; // the window the kept keys go to
    bool m_targetKnown = false; // (false: the focus of the moment)
    bool m_filtering = false;
    bool m_queued = false;
    bool m_waitingForWindow = false;
    bool m_waitingForLoop = false;
    int m_level = 0; // the event loop the kept keys go from
    bool m_cancelled = false; // Esc during the notice
    bool m_typed = false;     // a key typed during this wait (an Enter then is kept)
    bool m_dropped = false;
    bool m_busy = false; // something ran since the check for the next key was posted
    int m_busyPasses = 0;
};

void userCancelled()
{
    TypedKeys::self().cancel();
}

} // namespace

int BoxResponder::modal(QDialog *form) { return form->exec(); }

void BoxResponder::notice(const BoxRecord &) {}

bool BoxResponder::waitNotice(int ms)
{
    QThread::msleep(ulong(std::max(0, ms)));
    return true;
}

void BoxResponder::endNotice() {}

void BoxResponder::noticeNote(const BoxRecord &) {}

void BoxResponder::cancelNotice() {}

void setResponder(BoxResponder *r) { current() = r; }
BoxResponder *responder() { return current() ? current() : &realResponder(); }

int MsgBox(const QString &prompt, int style, const QString &title)
{
    BoxRecord box;
    box.kind = BoxRecord::Kind::Message;
    box.title = title.isEmpty() ? vb::App::Title() : title;
    box.text = prompt;
    box.buttons = style & 7;
    box.icon = style & 112;
    box.defaultButton = (style & vbDefaultButton3) ? 3 : (style & vbDefaultButton2) ? 2 : 1;
    return responder()->message(box);
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    BoxRecord box;
    box.kind = BoxRecord::Kind::Input;
    box.title = title.isEmpty() ? vb::App::Title() : title;
    box.text = prompt;
    box.defaultText = defaultText;
    return responder()->input(box);
}

void Beep() { responder()->beep(); }

bool showCommonDialog(DialogRequest &dialog) { return responder()->commonDialog(dialog); }

int showModal(QDialog *form)
{
    // A form run modally by a script of the tests is never shown by Qt: the
    // show guard is asked here, once for the whole run.
    auto *guarded = qobject_cast<Form *>(form);
    if (guarded && !guarded->mayShow())
        return QDialog::Rejected;
    const Form::ShowAsked asked(guarded);
    return responder()->modal(form);
}

void showNotice(const QString &text)
{
    BoxRecord box;
    box.kind = BoxRecord::Kind::Notice;
    box.title = vb::App::Title();
    box.text = text;
    const bool first = !noticeUp();
    noticeUp() = true;
    TypedKeys::self().showing(first);
    responder()->notice(box);
}

bool waitOnNotice(int ms)
{
    if (TypedKeys::self().cancelled())
        return false;
    const bool going = responder()->waitNotice(ms);
    return going && !TypedKeys::self().cancelled();
}

void closeNotice(NoticeEnd end)
{
    noticeUp() = false;
    responder()->endNotice();
    TypedKeys::self().closed(end);
}

bool noticeShowing()
{
    return noticeUp();
}

int typedKeysWaiting()
{
    return TypedKeys::self().waiting();
}

bool typedKeysGoing()
{
    return TypedKeys::self().going();
}

QString droppedKeysNote()
{
    return TypedKeys::self().takeDropped();
}

} // namespace platform::forms
