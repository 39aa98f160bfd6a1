#pragma once
// What the worker programs of the tests share: a report line on stdout,
// flushed at once (a killed process loses nothing it said), and every box
// reported on one line as "caixa <text>" and given one answer (OK unless told);
// a notice as "aviso <text>".
#include "platform/forms/MsgBox.h"

#include <QString>
#include <cstdio>

namespace platform::forms {

inline void diz(const QString &linha)
{
    std::fputs((linha + "\n").toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class CaixasRelatadas : public BoxResponder {
public:
    explicit CaixasRelatadas(int resposta = vbOK) : m_resposta(resposta) {}
    int message(const BoxRecord &box) override
    {
        m_ultima = box.text;
        ++m_mostradas;
        diz("caixa " + QString(box.text).replace('\n', ' ').replace('\r', ' '));
        return m_resposta;
    }
    // The text of the last box shown, and how many were shown.
    const QString &ultima() const { return m_ultima; }
    int mostradas() const { return m_mostradas; }
    QString input(const BoxRecord &box) override { return message(box), QString(); }
    void beep() override {}
    bool commonDialog(DialogRequest &) override { return false; }
    // A notice is said once; its waits pass as they would on the screen.
    void notice(const BoxRecord &box) override { diz("aviso " + box.text); }

private:
    int m_resposta;
    QString m_ultima;
    int m_mostradas = 0;
};

} // namespace platform::forms
