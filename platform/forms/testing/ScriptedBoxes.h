#pragma once
// The scripted responder of form and module tests: records every box and
// common dialog and answers from a queue. A box that nothing answers fails the
// test with its text and gets OK / No / ""; a common dialog is cancelled.
#include "platform/forms/MsgBox.h"
#include "platform/forms/testing/QtPrinters.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

namespace platform::forms {

class ScriptedBoxes : public BoxResponder {
public:
    ScriptedBoxes();    // installs itself
    ~ScriptedBoxes() override;   // restores the previous responder

    // Queue an answer (vbOK, vbYes, vbNo ...); when expectedFragment is given the
    // box it answers must contain it.
    ScriptedBoxes &answer(int result, const QString &expectedFragment = QString());
    ScriptedBoxes &answerInput(const QString &text, const QString &expectedFragment = QString());
    // Common dialogs, in the same queue: accept an open or save dialog with a
    // file name, a printer dialog with a printer, a font dialog with a font;
    // or cancel whichever comes.
    ScriptedBoxes &answerFile(const QString &fileName);
    ScriptedBoxes &answerPrinter(const QString &deviceName);
    ScriptedBoxes &answerFont(const QString &name, double size, bool bold = false, bool italic = false);
    ScriptedBoxes &cancelDialog();
    // Notices (and the words added to them) are recorded and waited on at
    // once; the n-th wait on them (from the first notice) answers that the
    // user cancelled.
    void cancelNoticeAt(int wait) { cancelAtWait = wait; }
    int noticeWaits() const { return waits; }
    // OK-only boxes are answered without a queue entry (still recorded).
    void acknowledgeOkBoxes(bool on = true) { okBoxes = on; }

    // Modal forms: the callback replaces exec(); it fills and clicks, and
    // returns the dialog's result.
    template <class F>
    void onModal(std::function<int(F *)> callback)
    {
        modals[std::type_index(typeid(F))] = [callback](QDialog *d) { return callback(static_cast<F *>(d)); };
    }

    const std::vector<BoxRecord> &boxes() const { return recorded; }
    QStringList texts() const;   // message and input box texts, in order
    int beeps() const { return beepCount; }
    // Unanswered queue entries left at the end also fail the test.
    void expectAllAnswered(bool on = true) { checkLeftovers = on; }

    int message(const BoxRecord &box) override;
    QString input(const BoxRecord &box) override;
    void beep() override;
    bool commonDialog(DialogRequest &dialog) override;
    int modal(QDialog *form) override;
    void notice(const BoxRecord &box) override;
    bool waitNotice(int ms) override;
    void endNotice() override {}
    void noticeNote(const BoxRecord &box) override;

private:
    struct Answer {
        enum class Kind { Message, Text, File, Printer, Font, Cancel };
        Kind kind = Kind::Message;
        int result = 0;
        QString text;
        QString fragment;
        DialogRequest dialog;
    };
    std::deque<Answer> queue;
    std::vector<BoxRecord> recorded;
    std::map<std::type_index, std::function<int(QDialog *)>> modals;
    BoxResponder *previous = nullptr;
    bool okBoxes = false;
    bool checkLeftovers = true;
    int beepCount = 0;
    int cancelAtWait = 0;
    int waits = 0;
};

} // namespace platform::forms
