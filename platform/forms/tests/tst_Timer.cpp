// Timers and the mouse pointer.
#include "RealBoxes.h"
#include "TestForm.h"

#include <QTest>

using namespace formtest;

namespace {

class Timers : public FormsTest {};

TEST_F(Timers, IntervalZeroNeverTicksAndTicksGoOnUnderAModalBox)
{
    TestForm form;
    Timer *tmrParado = nullptr, *tmrRelogio = nullptr;
    int parado = 0, relogio = 0, running = 0, nested = 0;
    form.design = [&](TestForm &f) {
        tmrParado = new Timer(&f, "tmrParado");
        tmrRelogio = new Timer(&f, "tmrRelogio", 10);
        tmrParado->onTimer([&] { ++parado; });
        tmrRelogio->onTimer([&] { ++relogio; });
    };
    form.Load();   // enabled at design: runs from Load
    EXPECT_EQ(relogio, 0);   // ticks come only from the event loop
    QTest::qWait(60);
    EXPECT_GT(relogio, 0);
    EXPECT_EQ(parado, 0);
    EXPECT_TRUE(tmrParado->Enabled());

    tmrRelogio->setInterval(0);
    const int stopped = relogio;
    QTest::qWait(40);
    EXPECT_EQ(relogio, stopped);

    // Under a modal box the timer ticks, but never into a handler still running.
    RealBoxes real;
    relogio = 0;
    tmrRelogio->onTimer([&] {
        ++relogio;
        if (running++) {
            ++nested;
        } else {
            onNextBox(100, [](QMessageBox *box) { pressButton(box, "OK"); });
            MsgBox("Aguarde");
        }
        --running;
    });
    tmrRelogio->setInterval(10);
    QTest::qWait(150);
    EXPECT_GE(relogio, 1);
    EXPECT_EQ(nested, 0);

    relogio = 0;
    tmrRelogio->onTimer([&] { ++relogio; });
    onNextBox(80, [](QMessageBox *box) { pressButton(box, "OK"); });
    MsgBox("Processando");
    EXPECT_GE(relogio, 3);

    tmrRelogio->setEnabled(false);
    const int disabled = relogio;
    QTest::qWait(40);
    EXPECT_EQ(relogio, disabled);
    form.Unload();
}

TEST_F(Timers, OneMousePointerForTheWholeProgram)
{
    Screen::setMousePointer(vbHourglass);
    Screen::setMousePointer(vbHourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(Screen::MousePointer(), vbHourglass);
    Screen::setMousePointer(vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Screen::MousePointer(), vbDefault);
}

} // namespace
