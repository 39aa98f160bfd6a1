// BORVANTE: the back office and the sales screen.
#include "main/shell/FrmMDI.h"
#include "main/shell/Telas.h"
#include "platform/forms/Program.h"

// Registers the screens and the MDI main form, then runs the program, whose callback shows that
// form and maximizes it if loaded.
int main(int argc, char **argv)
{
    RegistraTelas();
    forms::useMdiMainForm<FrmMDI>();
    return platform::forms::runProgram(argc, argv, "BORVANTE", [] {
        auto &mdi = forms::Default<FrmMDI>();
        mdi.Show();
        if (mdi.isLoaded())
            mdi.setWindowState(Qt::WindowMaximized);
    });
}
