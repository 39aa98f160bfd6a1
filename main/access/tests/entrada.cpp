// qel_entrada: one login at a computer of its own, through the login window,
// for the tests that try passwords from several computers at once. Reports on
// stdout, one line per event, flushed at once.
//
//   qel_entrada <location> <moment> <login> <password>
//       types the login and the password and presses Enter at the moment
//       (yyyy-MM-ddTHH:mm:ss, the computer's clock): every box as
//       "caixa <text>", the wait after a wrong password as "espera <ms>",
//       then "fim S" when the login went in, else "fim N".
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "main/access/FrmAcesso.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/CaixasRelatadas.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <cstdio>

namespace {

using platform::forms::diz;

// The main window whose menus the login tags: none here.
class Principal : public platform::forms::MdiMainForm {
protected:
    void createControls() override {}
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fputs("usage: qel_entrada <location> <moment> <login> <password>\n", stderr);
        return 2;
    }
    platform::vb::Regional::useBrazilian();
    platform::forms::CaixasRelatadas caixas;
    platform::forms::setResponder(&caixas);
    // The waits pass at once and are told; the clock is the one given.
    auto &servicos = platform::os::useSimulatedServices();
    servicos.current = QDateTime::fromString(args.at(2), Qt::ISODate);
    gConexao.Open(database::connectionTextFor(args.at(1)));
    gDataMovimento = QDateTime(servicos.current.date(), QTime(0, 0));
    gCodProduto = "0002";
    platform::forms::useMdiMainForm<Principal>();

    auto &form = platform::forms::Default<FrmAcesso>();
    platform::forms::showActive(form);
    form.cbLogin->SetFocus();
    form.cbLogin->setText(args.at(3));
    form.TbSenha->SetFocus();
    form.TbSenha->setText(args.at(4));
    platform::forms::press(Qt::Key_Return);
    if (servicos.sleptMilliseconds > 0)
        diz("espera " + QString::number(servicos.sleptMilliseconds));
    diz(gLoginEfetuado ? "fim S" : "fim N");
    platform::forms::destroyDefaultInstances();
    gConexao.Close();
    return 0;
}
