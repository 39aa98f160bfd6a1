#include "platform/forms/testing/ScriptedBoxes.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace platform::forms {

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
    queue.push_back({false, result, QString(), expectedFragment});
    return *this;
}

ScriptedBoxes &ScriptedBoxes::answerInput(const QString &text, const QString &expectedFragment)
{
    queue.push_back({true, 0, text, expectedFragment});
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
    if (queue.empty() || queue.front().isText) {
        if (okBoxes && box.buttons == vbOKOnly)
            return vbOK;
        ADD_FAILURE() << "Unanswered message box: \"" << box.text.toStdString() << "\" (title \""
                      << box.title.toStdString() << "\")";
        return box.buttons == vbOKOnly ? vbOK : vbNo;
    }
    const Answer a = queue.front();
    queue.pop_front();
    if (!a.fragment.isEmpty() && !box.text.contains(a.fragment))
        ADD_FAILURE() << "Box \"" << box.text.toStdString() << "\" lacks \"" << a.fragment.toStdString() << "\"";
    return a.result;
}

QString ScriptedBoxes::input(const BoxRecord &box)
{
    recorded.push_back(box);
    if (queue.empty() || !queue.front().isText) {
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

int ScriptedBoxes::modal(QDialog *form)
{
    BoxRecord b;
    b.kind = BoxRecord::Kind::Modal;
    b.title = form->metaObject()->className();
    recorded.push_back(b);
    const auto it = modals.find(std::type_index(typeid(*form)));
    if (it == modals.end()) {
        ADD_FAILURE() << "No scripted handler for modal form " << form->metaObject()->className();
        return QDialog::Rejected;
    }
    return it->second(form);
}

} // namespace platform::forms
