#pragma once
// What the terminal worker programs of the tests share: a report line on
// stdout, flushed at once (a killed process loses nothing it said), and
// boxes reported as "caixa <text>" and answered OK.
#include "platform/forms/MsgBox.h"

#include <QString>
#include <cstdio>

namespace trabalhador {

inline void diz(const QString &linha)
{
    std::fputs((linha + "\n").toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class Caixas : public platform::forms::BoxResponder {
public:
    int message(const platform::forms::BoxRecord &box) override
    {
        diz("caixa " + box.text);
        return platform::forms::vbOK;
    }
    QString input(const platform::forms::BoxRecord &box) override { return message(box), QString(); }
    void beep() override {}
    bool commonDialog(platform::forms::DialogRequest &) override { return false; }
};

} // namespace trabalhador
