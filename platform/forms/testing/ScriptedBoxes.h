#pragma once
// The scripted responder of form and module tests: records every box and
// answers from a queue. A box that nothing answers fails the test with its
// text and gets OK / No / "".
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
    int modal(QDialog *form) override;

private:
    struct Answer {
        bool isText = false;
        int result = 0;
        QString text;
        QString fragment;
    };
    std::deque<Answer> queue;
    std::vector<BoxRecord> recorded;
    std::map<std::type_index, std::function<int(QDialog *)>> modals;
    BoxResponder *previous = nullptr;
    bool okBoxes = false;
    bool checkLeftovers = true;
    int beepCount = 0;
};

} // namespace platform::forms
