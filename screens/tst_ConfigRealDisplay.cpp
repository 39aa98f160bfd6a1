// OSTRELVIN at a real display (Xvfb with openbox, see RealDisplay.h): every
// window opens whole within the screen, active, with the focus in it.
#include "screens/ConfigScreens.h"
#include "screens/RealDisplayCheck.h"

#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/RealDisplay.h"

namespace {

namespace rd = platform::forms::realdisplay;
using screens::TelasDoOstrelvin;

} // namespace

TEST_F(TelasDoOstrelvin, EveryWindowOpensWholeAndActiveWithTheFocusAtTheRealDisplay)
{
    ASSERT_TRUE(rd::running()) << "the real display did not start";
    const screens::QuietBoxes quiet;
    screens::RealDisplayCheck check("ostrelvin");
    for (const screens::Screen &tela : screens::telasDoOstrelvin()) {
        QWidget *janela = nullptr;
        try {
            janela = tela.open();
        } catch (const std::exception &e) {
            check.fault(tela.name, QString("did not open: ") + e.what());
        }
        if (janela)
            check.opened(tela.name, janela, nullptr);
        platform::forms::destroyDefaultInstances();
        platform::forms::processPosted();
    }
    check.expectNone();
}
