#pragma once
// One facade for message boxes, input boxes, modal forms and the beep. The
// real responder shows Qt dialogs; tests install a scripted one.
#include <QString>
#include <functional>

class QDialog;

namespace platform::forms {

// Buttons and icons (added together as the system does).
enum BoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Answers.
enum BoxAnswer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// What a common dialog asks, and what it answers: the request comes in with
// the dialog's current values, and an accepted dialog leaves its answer there.
struct DialogRequest {
    enum class Kind { Open, Save, Font, Printer, PrintSetup };
    Kind kind = Kind::Open;
    QString title;
    QString filter;     // "Texto (*.txt)|*.txt|Todos|*.*"
    int filterIndex = 1;
    QString initDir;
    QString fileName;
    QString fontName;
    double fontSize = 0;
    bool fontBold = false;
    bool fontItalic = false;
    QString printerName;   // the current printer coming in, the chosen one out
};

struct BoxRecord {
    enum class Kind { Message, Input, Beep, Modal, CommonDialog, Notice, NoticeNote };
    Kind kind = Kind::Message;
    QString title;     // the title shown (App title when none was given)
    QString text;      // the prompt exactly as passed
    int buttons = 0;   // style & 7
    int icon = 0;      // style & 112
    int defaultButton = 1;
    QString defaultText;   // input boxes
    DialogRequest dialog;  // common dialogs, as asked
};

class BoxResponder {
public:
    virtual ~BoxResponder() = default;
    virtual int message(const BoxRecord &box) = 0;
    virtual QString input(const BoxRecord &box) = 0;
    virtual void beep() = 0;
    // A common dialog: true when accepted (its answer in the request), false
    // when cancelled.
    virtual bool commonDialog(DialogRequest &dialog) = 0;
    // Runs a modal form; returns the dialog's result. The default runs exec().
    virtual int modal(QDialog *form);
    // A notice with a Cancelar button that stays up while the program waits
    // for something outside it: shown, waited on (false once the user
    // cancelled), ended. The defaults show nothing and wait without a window.
    virtual void notice(const BoxRecord &box);
    virtual bool waitNotice(int ms);
    virtual void endNotice();
    // A word added under the notice's text (a key it refused).
    virtual void noticeNote(const BoxRecord &box);
    // Esc gave the wait up: the wait in progress ends at once.
    virtual void cancelNotice();
};

int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = QString());
// Cancel and an empty answer both give "".
QString InputBox(const QString &prompt, const QString &title = QString(), const QString &defaultText = QString());
void Beep();
bool showCommonDialog(DialogRequest &dialog);
// Show vbModal: runs the form modally; the caller resumes when it closes.
int showModal(QDialog *form);

// The notice: shown with the program's title, waited on between two tries
// of what the program waits for (false once the user cancelled), closed.
// Form timers do not tick while it is up.
//
// The wait runs inside a handler, and the keyboard stays the user's (a bar-code
// reader goes on scanning): every key typed while the notice is up, at any
// window, is kept, and once the notice closes on a wait that ended well the
// kept keys reach, in order, the focus of the window that had the keyboard when
// the notice came up, as if typed then: from the event loop once the handler
// has returned, each once what the one before set going has run, and only
// while that window has the keyboard with no box in front of it. A box shown
// meanwhile (by the handler, or by a kept key) takes the keyboard at once and
// the keys still kept wait for it to close; keys typed at the window meanwhile
// come after them. Enter does nothing to the notice, and one typed while
// nothing else was typed in this wait (the answer to the notice) is not kept;
// every later one is (a scan's, the quantity's after it). Esc or its Cancelar
// gives the wait up. A key with Alt or Ctrl (a command, whose accelerators a
// kept key would miss) is refused with a beep and a word on the notice; a
// click on another window does nothing. Closed on a wait that was given up or
// failed, the notice drops the kept keys with a beep, and droppedKeysNote()
// has the sentence that tells the user; so are keys kept for a window closed
// or hidden before they reached it.
enum class NoticeEnd { Done, Failed };
void showNotice(const QString &text);
bool waitOnNotice(int ms);
void closeNotice(NoticeEnd end = NoticeEnd::Done);
bool noticeShowing();
// How many key events (presses and releases) a notice has kept and not
// delivered yet.
int typedKeysWaiting();
// True until the kept keys have all gone and what the last one set going has
// run; keys typed at their window meanwhile come after them.
bool typedKeysGoing();
// Once after a notice dropped kept keys, until the next notice: the sentence
// that says so (with a leading blank, to follow the report of what failed);
// otherwise empty.
QString droppedKeysNote();

// The responder in use; nullptr restores the real dialogs.
void setResponder(BoxResponder *responder);
BoxResponder *responder();

} // namespace platform::forms
