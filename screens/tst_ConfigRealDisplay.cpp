// OSTRELVIN at a real display (Xvfb with openbox, see RealDisplay.h): every
// window opens whole within the screen, active, with the focus in it.
#include "screens/ConfigScreens.h"
#include "screens/RealDisplayCheck.h"

using screens::TelasDoOstrelvin;

TEST_F(TelasDoOstrelvin, EveryWindowOpensWholeAndActiveWithTheFocusAtTheRealDisplay)
{
    screens::expectEachOpensAtTheRealDisplay("ostrelvin", screens::telasDoOstrelvin());
}
