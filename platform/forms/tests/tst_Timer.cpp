// Timers and the mouse pointer.
#include "RealBoxes.h"
#include "TestForm.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace formtest;

namespace {

class Timers : public FormsTest {};

// Runs the event loop until the condition holds (or a generous bound passes,
// for the assertion after it to report).
void esperaAte(const std::function<bool()> &condicao)
{
    for (int i = 0; i < 3000 && !condicao(); ++i)
        QTest::qWait(10);
}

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
    esperaAte([&] { return relogio > 0; });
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
    esperaAte([&] { return relogio >= 1 && running == 0; });
    EXPECT_GE(relogio, 1);
    EXPECT_EQ(nested, 0);

    // The box is answered from the third tick, so it stays up until three came.
    relogio = 0;
    tmrRelogio->onTimer([&] {
        if (++relogio >= 3)
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                pressButton(box, "OK");
    });
    MsgBox("Processando");
    EXPECT_GE(relogio, 3);

    tmrRelogio->setEnabled(false);
    const int disabled = relogio;
    QTest::qWait(40);
    EXPECT_EQ(relogio, disabled);
    form.Unload();
}

TEST_F(Timers, NoTickWhileTheNoticeIsUpAndItsCancelEndsTheWait)
{
    TestForm form;
    Timer *tmrRelogio = nullptr;
    int relogio = 0;
    form.design = [&](TestForm &f) {
        tmrRelogio = new Timer(&f, "tmrRelogio", 10);
        tmrRelogio->onTimer([&] { ++relogio; });
    };
    form.Load();
    RealBoxes real;
    showNotice("Reconectando ao banco de dados...");
    QDialog *aviso = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            for (QLabel *l : d->findChildren<QLabel *>())
                if (l->text() == "Reconectando ao banco de dados...")
                    aviso = d;
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(waitOnNotice(50));
    EXPECT_EQ(relogio, 0);
    // Cancelar pressed while the notice waits.
    QTimer::singleShot(0, aviso, [aviso] {
        for (QPushButton *b : aviso->findChildren<QPushButton *>())
            if (b->text() == "Cancelar")
                b->click();
    });
    EXPECT_FALSE(waitOnNotice(600000));
    EXPECT_FALSE(waitOnNotice(10));
    EXPECT_EQ(relogio, 0);
    closeNotice();
    EXPECT_FALSE(noticeShowing());
    esperaAte([&] { return relogio > 0; });
    EXPECT_GT(relogio, 0);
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
