#pragma once
// A form for the layer's own tests: the test gives its design, and the form
// logs its events and those of the controls the test asks it to watch.
#include "platform/forms/Controls.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/ErrorOf.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/vb/Error.h"

#include <QStringList>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace formtest {

using namespace platform::forms;

class TestForm : public Form {
public:
    std::function<void(TestForm &)> design;
    std::function<void(int &KeyAscii)> keyPress;
    std::function<void(int &Cancel, int UnloadMode)> queryUnload;
    QStringList log;
    QVBoxLayout *box = nullptr;   // where design puts the controls

    template <class T>
    T *add(T *control)
    {
        box->addWidget(control);
        return control;
    }

    // Logs "Event name" for focus, Validate, Change and Click of the control.
    void watch(Control *c)
    {
        const QString n = c->Name();
        c->onGotFocus([this, n] { log << "GotFocus " + n; });
        c->onLostFocus([this, n] {
            Control *now = Screen::ActiveControl();
            log << "LostFocus " + n + " -> " + (now ? now->Name() : QString("none"));
        });
        c->onChange([this, n] { log << "Change " + n; });
        c->onClick([this, n] { log << "Click " + n; });
    }

protected:
    void createControls() override
    {
        box = new QVBoxLayout(this);
        if (design)
            design(*this);
    }
    void Form_Load() override { log << "Load"; }
    void Form_Activate() override { log << "Activate"; }
    void Form_Deactivate() override { log << "Deactivate"; }
    void Form_QueryUnload(int &Cancel, int UnloadMode) override
    {
        log << QString("QueryUnload %1").arg(UnloadMode);
        if (queryUnload)
            queryUnload(Cancel, UnloadMode);
    }
    void Form_Unload(int &) override { log << "Unload"; }
    void Form_KeyPress(int &KeyAscii) override
    {
        log << QString("Form KeyPress %1").arg(KeyAscii);
        if (keyPress)
            keyPress(KeyAscii);
    }
};

using platform::forms::errorOf;

// Every form test: scripted boxes, and no form or cursor left behind.
class FormsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        destroyDefaultInstances();
        Screen::setMousePointer(vbDefault);
        processPosted();
    }
    ScriptedBoxes boxes;
};

} // namespace formtest
