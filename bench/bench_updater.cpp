// A whole update of a base without any step, through the updater's window on
// the offscreen platform: each start of the program runs the update until it
// stops (a failing step of the first range, the barrier) and the next start
// goes on, as an installer does it. Prints the median and the spread.
//   bench_updater [runs]
#include "database/DeliveredDatabase.h"
#include "platform/build/BuildPaths.h"
#include "updater/FrmAtualiza.h"
#include "updater/frmFechar.h"

#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Yes to running the update again, No to the other questions, OK to every
// message; the barrier dialog is closed with its button.
class Instalador : public forms::BoxResponder {
public:
    int message(const forms::BoxRecord &box) override
    {
        if ((box.buttons & 7) != forms::vbYesNo)
            return forms::vbOK;
        return box.text.startsWith("Executar a Atualização Novamente") ? forms::vbYes : forms::vbNo;
    }
    QString input(const forms::BoxRecord &) override { return QString(); }
    void beep() override {}
    bool commonDialog(forms::DialogRequest &) override { return false; }
    int modal(QDialog *form) override
    {
        if (auto *fechar = dynamic_cast<frmFechar *>(form))
            fechar->Command1_Click();
        return 0;
    }
};

// One update of a fresh base; returns the seconds it took and the starts.
double atualiza(int &partidas)
{
    QTemporaryDir programa, banco;
    const QString arquivo = banco.filePath("VENDAS.FDB");
    database::buildBaseDatabase(arquivo);
    {
        data::Connection cn;
        cn.Open(database::connectionTextFor(arquivo));
        cn.Execute("Insert Into CliDono (IDCLIENTE, CLIENTE) Values (1, 'Padaria Modelo')");
    }
    vb::App::setPath(programa.path());
    vb::writeLines(programa.filePath("qel.ini"), {banco.path()});

    QElapsedTimer relogio;
    relogio.start();
    partidas = 0;
    bool completa = false;
    while (!completa && partidas < 10) {
        ++partidas;
        FrmAtualiza &janela = forms::Default<FrmAtualiza>();
        try {
            janela.Load();
            janela.cmdAtualizar_Click();
        } catch (const vb::EndCalled &) {
        }
        for (int i = 0; i < janela.lst1->ListCount(); ++i)
            completa = completa || janela.lst1->List(i) == "Versão atualizada";
        forms::destroyDefaultInstances();
        ConexaoGlobal.Close();
        FrmAtualiza::esqueceProvedor();
    }
    const double segundos = relogio.elapsed() / 1000.0;
    if (!completa)
        std::fprintf(stderr, "the update did not reach its end\n");
    return segundos;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        qputenv("FIREBIRD", platform::build::firebirdRoot().toLocal8Bit());
    QApplication app(argc, argv);
    vb::Regional::useBrazilian();
    vb::setEndHandler([] {});
    Instalador instalador;
    forms::setResponder(&instalador);

    const int vezes = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        int partidas = 0;
        tempos.push_back(atualiza(partidas));
        std::printf("run %d: %.2f s (%d starts)\n", i + 1, tempos.back(), partidas);
    }
    std::sort(tempos.begin(), tempos.end());
    std::printf("updater: full update of a base without steps: median %.2f s, spread %.2f..%.2f s over %d runs\n",
                tempos[tempos.size() / 2], tempos.front(), tempos.back(), vezes);
    forms::setResponder(nullptr);
    return 0;
}
