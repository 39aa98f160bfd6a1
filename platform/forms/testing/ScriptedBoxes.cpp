/*
 * Stands in for the user in tests: while one of these objects lives it is the installed responder,
 * so the boxes and dialogs the tested code opens come to it. The answer methods append to one
 * queue; message, input and commonDialog record what came, then take the front entry if its kind
 * fits. An entry that does not fit stays in front, so answers must be queued in the order the
 * boxes come. Modal forms go by class to the handlers of onModal, outside the queue.
 */
#include "platform/forms/testing/ScriptedBoxes.h"

#include "platform/forms/Form.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace platform::forms {

// The initialiser reads the responder in place before the body replaces it; the other way round
// previous would be this object. Nested objects must end in reverse order, since each puts back
// what it found.
ScriptedBoxes::ScriptedBoxes() : previous(responder())
{
    setResponder(this);
}

ScriptedBoxes::~ScriptedBoxes()
{
    setResponder(previous == this ? nullptr : previous);
    if (checkLeftovers && !queue.empty())
        ADD_FAILURE() << "ScriptedBoxes: " << queue.size() << " scripted answer(s) never used";
}

ScriptedBoxes &ScriptedBoxes::answer(int result, const QString &expectedFragment)
{
    queue.push_back({Answer::Kind::Message, result, QString(), expectedFragment, {}});
    return *this;
}

ScriptedBoxes &ScriptedBoxes::answerInput(const QString &text, const QString &expectedFragment)
{
    queue.push_back({Answer::Kind::Text, 0, text, expectedFragment, {}});
    return *this;
}

ScriptedBoxes &ScriptedBoxes::answerFile(const QString &fileName)
{
    Answer a{Answer::Kind::File, 0, QString(), QString(), {}};
    a.dialog.fileName = fileName;
    queue.push_back(a);
    return *this;
}

ScriptedBoxes &ScriptedBoxes::answerPrinter(const QString &deviceName)
{
    Answer a{Answer::Kind::Printer, 0, QString(), QString(), {}};
    a.dialog.printerName = deviceName;
    queue.push_back(a);
    return *this;
}

ScriptedBoxes &ScriptedBoxes::answerFont(const QString &name, double size, bool bold, bool italic)
{
    Answer a{Answer::Kind::Font, 0, QString(), QString(), {}};
    a.dialog.fontName = name;
    a.dialog.fontSize = size;
    a.dialog.fontBold = bold;
    a.dialog.fontItalic = italic;
    queue.push_back(a);
    return *this;
}

// Fits a file, printer or font dialog alike, but not a message or input box: those fail and leave
// the entry queued.
ScriptedBoxes &ScriptedBoxes::cancelDialog()
{
    queue.push_back({Answer::Kind::Cancel, 0, QString(), QString(), {}});
    return *this;
}

QStringList ScriptedBoxes::texts() const
{
    QStringList out;
    for (const BoxRecord &b : recorded)
        if (b.kind == BoxRecord::Kind::Message || b.kind == BoxRecord::Kind::Input)
            out << b.text;
    return out;
}

int ScriptedBoxes::message(const BoxRecord &box)
{
    recorded.push_back(box);
    if (queue.empty() || queue.front().kind != Answer::Kind::Message) {
        // Reached only when no message answer is in front: a queued answer(vbYes) is used up by an
        // OK-only box even with acknowledgeOkBoxes on.
        if (okBoxes && box.buttons == vbOKOnly)
            return vbOK;
        ADD_FAILURE() << "Unanswered message box: \"" << box.text.toStdString() << "\" (title \""
                      << box.title.toStdString() << "\")";
        return box.buttons == vbOKOnly ? vbOK : vbNo;
    }
    const Answer a = queue.front();
    queue.pop_front();
    // A wrong text fails the test, yet the answer is spent and returned, so the code under test
    // runs on and later boxes keep their own answers.
    if (!a.fragment.isEmpty() && !box.text.contains(a.fragment))
        ADD_FAILURE() << "Box \"" << box.text.toStdString() << "\" lacks \"" << a.fragment.toStdString() << "\"";
    return a.result;
}

QString ScriptedBoxes::input(const BoxRecord &box)
{
    recorded.push_back(box);
    if (queue.empty() || queue.front().kind != Answer::Kind::Text) {
        ADD_FAILURE() << "Unanswered input box: \"" << box.text.toStdString() << "\"";
        return QString();
    }
    const Answer a = queue.front();
    queue.pop_front();
    if (!a.fragment.isEmpty() && !box.text.contains(a.fragment))
        ADD_FAILURE() << "Input box \"" << box.text.toStdString() << "\" lacks \"" << a.fragment.toStdString() << "\"";
    return a.text;
}

void ScriptedBoxes::beep()
{
    BoxRecord b;
    b.kind = BoxRecord::Kind::Beep;
    recorded.push_back(b);
    ++beepCount;
}

bool ScriptedBoxes::commonDialog(DialogRequest &dialog)
{
    using K = DialogRequest::Kind;
    // Indexed by the kind's number, so the strings must keep the order of DialogRequest::Kind, and
    // a new kind needs its own here.
    static const char *const names[] = {"ShowOpen", "ShowSave", "ShowFont", "ShowPrinter", "ShowPrinter (setup)"};
    BoxRecord b;
    b.kind = BoxRecord::Kind::CommonDialog;
    b.title = dialog.title;
    b.text = QString::fromLatin1(names[int(dialog.kind)]);
    // Copied before the answer is written into dialog, so the record keeps the values the caller
    // asked with.
    b.dialog = dialog;
    recorded.push_back(b);

    const bool isFile = dialog.kind == K::Open || dialog.kind == K::Save;
    const bool isPrinter = dialog.kind == K::Printer || dialog.kind == K::PrintSetup;
    const Answer::Kind fits = isFile ? Answer::Kind::File : isPrinter ? Answer::Kind::Printer : Answer::Kind::Font;
    if (queue.empty() || (queue.front().kind != fits && queue.front().kind != Answer::Kind::Cancel)) {
        ADD_FAILURE() << "Unanswered common dialog: " << b.text.toStdString() << " (title \""
                      << dialog.title.toStdString() << "\")";
        return false;
    }
    const Answer a = queue.front();
    queue.pop_front();
    switch (a.kind) {
    case Answer::Kind::File:
        dialog.fileName = a.dialog.fileName;
        return true;
    case Answer::Kind::Printer:
        dialog.printerName = a.dialog.printerName;
        return true;
    case Answer::Kind::Font:
        dialog.fontName = a.dialog.fontName;
        dialog.fontSize = a.dialog.fontSize;
        dialog.fontBold = a.dialog.fontBold;
        dialog.fontItalic = a.dialog.fontItalic;
        return true;
    default:
        return false;
    }
}

int ScriptedBoxes::modal(QDialog *form)
{
    BoxRecord b;
    b.kind = BoxRecord::Kind::Modal;
    // The form's own class: forms without Q_OBJECT all read as Form to Qt.
    b.title = classNameOf(form);
    recorded.push_back(b);
    // typeid of the object gives its most derived class, so a handler set for a base class does
    // not serve a form derived from it. The entry stays in the map and answers later showings too.
    const auto it = modals.find(std::type_index(typeid(*form)));
    if (it == modals.end()) {
        ADD_FAILURE() << "No scripted handler for modal form " << b.title.toStdString();
        return QDialog::Rejected;
    }
    return it->second(form);
}

void ScriptedBoxes::notice(const BoxRecord &box)
{
    recorded.push_back(box);
}

void ScriptedBoxes::noticeNote(const BoxRecord &box)
{
    recorded.push_back(box);
}

bool ScriptedBoxes::waitNotice(int)
{
    // Counts from 1: with cancelAtWait 2 the first wait gives true, the second false, the third
    // true again. The default 0 lies below the first count and cancels nothing.
    return ++waits != cancelAtWait;
}

} // namespace platform::forms
