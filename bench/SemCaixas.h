#pragma once
// The box responder of the benchmarks: any box means the measured work went
// wrong, and the benchmark stops there.
#include "platform/forms/MsgBox.h"

#include <cstdio>
#include <cstdlib>

class SemCaixas : public platform::forms::BoxResponder {
public:
    int message(const platform::forms::BoxRecord &box) override
    {
        std::fprintf(stderr, "unexpected box: %s\n", qPrintable(box.text));
        std::exit(1);
    }
    QString input(const platform::forms::BoxRecord &box) override { return message(box), QString(); }
    void beep() override {}
    bool commonDialog(platform::forms::DialogRequest &) override { return false; }
};
