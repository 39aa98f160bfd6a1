// The splash and About window: loaded hidden at start-up, removed by the
// login, shown modeless and only once, closed by a click on the picture or
// on the company's name.
#include "AdminTeste.h"

#include "main/access/FrmAcesso.h"
#include "main/admin/FrmSobre.h"
#include "main/admin/TelasAdmin.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

using namespace platform;

namespace {

class Sobre : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The login finds the splash by name.
        RegistraTelasAdmin();
    }
    int janelas()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *sobre = dynamic_cast<FrmSobre *>(w); sobre && sobre->Visible())
                ++n;
        return n;
    }
    void clicaEm(QWidget *w)
    {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        forms::processPosted();
    }
};

} // namespace

TEST_F(Sobre, TheSplashIsLoadedHiddenAndTheLoginRemovesIt)
{
    auto &sobre = forms::Default<FrmSobre>();
    sobre.Load();
    EXPECT_TRUE(sobre.isLoaded());
    EXPECT_FALSE(sobre.Visible());
    // Closing the login window, whatever closes it, removes the splash.
    auto &acesso = forms::Default<FrmAcesso>();
    acesso.Load();
    acesso.Unload();
    EXPECT_FALSE(sobre.isLoaded());
}

TEST_F(Sobre, ItShowsTheProductAndClosesOnThePicture)
{
    auto &sobre = forms::Default<FrmSobre>();
    sobre.Show();
    sobre.Show();
    EXPECT_EQ(janelas(), 1);
    EXPECT_EQ(sobre.Label5->Caption(), "QEL");
    EXPECT_EQ(sobre.Label6->Caption() + sobre.Label7->Caption(), "Tessalino");
    EXPECT_EQ(sobre.lblVersion->Caption(), "Versão 1.9");
    EXPECT_EQ(sobre.Label8->Caption(), "Exe: 1");
    EXPECT_EQ(sobre.Width(), 11310);
    EXPECT_EQ(sobre.Height(), 6540);
    EXPECT_TRUE(sobre.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(sobre.isModal());
    EXPECT_FALSE(sobre.Image1->Picture().isNull());
    clicaEm(sobre.Image1);
    EXPECT_FALSE(sobre.isLoaded());
    EXPECT_EQ(janelas(), 0);
    // The About item shows it anew; the company's name closes it too.
    sobre.Show();
    EXPECT_EQ(janelas(), 1);
    clicaEm(sobre.lblCompanyProduct);
    EXPECT_FALSE(sobre.isLoaded());
}

TEST_F(Sobre, NoOtherLabelCloses)
{
    auto &sobre = forms::Default<FrmSobre>();
    sobre.Show();
    clicaEm(sobre.Label5);
    clicaEm(sobre.lblVersion);
    EXPECT_TRUE(sobre.isLoaded());
}
