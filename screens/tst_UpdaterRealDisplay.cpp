// TREVANDIL at a real display (Xvfb with openbox, see RealDisplay.h): every
// window opens whole within the screen, active, with the focus in it; a long
// step shows, as the display draws it, which step runs and how far it is.
#include "database/DeliveredDatabase.h"
#include "database/testing/EarlierUpdater.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/RealDisplay.h"
#include "screens/RealDisplayCheck.h"
#include "screens/UpdaterScreens.h"
#include "updater/FrmAtualiza.h"

#include <QImage>
#include <QRegularExpression>

using screens::TelasDoTrevandil;

namespace rd = platform::forms::realdisplay;

TEST_F(TelasDoTrevandil, EveryWindowOpensWholeAndActiveWithTheFocusAtTheRealDisplay)
{
    screens::expectEachOpensAtTheRealDisplay("trevandil", screens::telasDoTrevandil());
}

namespace {

// The dark pixels (text, a bar's chunk) of a part of a picture.
int escuros(const QImage &imagem, const QRect &parte)
{
    int n = 0;
    for (int y = parte.top(); y <= parte.bottom(); ++y)
        for (int x = parte.left(); x <= parte.right(); ++x)
            n += qGray(imagem.pixel(x, y)) < 128;
    return n;
}

} // namespace

// An earlier updater's shop of 12,000 orders: while step 1188 rewrites its
// payments, part after part, the window at the display shows the step and
// the rows done of the rows to do, with the bar part way, drawn as the
// display shows it (a picture of each of two parts is kept in the build
// folder's real-display/); the update then ends in its closing box.
TEST_F(TelasDoTrevandil, ALongStepShowsWhichStepRunsAndHowFarItIsAtTheRealDisplay)
{
    ASSERT_TRUE(rd::running()) << "the real display did not start";
    {
        platform::data::Connection cn;
        cn.Open(database::connectionTextFor(dir.filePath("VENDAS.FDB")));
        database::testing::makeEarlierUpdaterDatabase(cn);
        database::testing::writeEarlierOrders(cn, 12000, 1000);
    }
    const screens::QuietBoxes quietas;
    FrmAtualiza &janela = platform::forms::Default<FrmAtualiza>();
    int partes = 0;
    QStringList vistos, faltas;
    ConexaoGlobal.setStatementFaultHook([&](const QString &sql) {
        if (!sql.contains("UPDATE BaixaReceber SET ValorGarcom") || (++partes != 2 && partes != 4))
            return;
        // What the last part told, as the display shows it.
        const QRegularExpression texto("^Versão 1188: \\d{1,3}(\\.\\d{3})* de \\d{1,3}(\\.\\d{3})* linhas$");
        if (!rd::waitUntil([&] {
                return janela.lblProgresso->isVisible() && texto.match(janela.lblProgresso->Caption()).hasMatch() &&
                       janela.trmStatus->isVisible() && rd::activeWindow() == quint32(janela.winId());
            }))
            faltas << "part " + QString::number(partes) + ": " + janela.lblProgresso->Caption();
        vistos << janela.lblProgresso->Caption();
        const QImage imagem(rd::screenshot(QString("trevandil 1188 part %1").arg(partes)));
        const QRect quadro = rd::frameOnScreen(&janela);
        const QPoint origem = janela.mapToGlobal(QPoint(0, 0));
        const auto naTela = [&](QWidget *w) { return QRect(w->mapTo(&janela, QPoint(0, 0)) + origem, w->size()); };
        if (imagem.isNull() || !quadro.isValid())
            faltas << "no picture";
        else if (escuros(imagem, naTela(janela.lblProgresso)) == 0 || escuros(imagem, naTela(janela.trmStatus)) == 0)
            faltas << "part " + QString::number(partes) + ": the progress is not drawn";
    });
    platform::forms::showActive(janela);
    ConexaoGlobal.setStatementFaultHook(nullptr);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_NE(vistos[0], vistos[1]);
    // Between steps it shows no progress.
    EXPECT_FALSE(janela.lblProgresso->isVisible());
    EXPECT_FALSE(janela.trmStatus->isVisible());
}
