// A whole update of a base without any step, through the updater's window on
// the offscreen platform: each start of the program runs the update until it
// stops (a failing step of the first range, the barrier) and the next start
// goes on, as an installer does it. Then the update of an earlier updater's
// shop that has sold for a while (100,000 orders by default, each paid in two
// parts but one in fifty, one in ten with a pizza): the whole update through
// the window, and step 1188 alone on its own copy. Prints the median and the
// spread of each.
//   bench_updater [runs] [orders]
#include "database/DeliveredDatabase.h"
#include "database/testing/EarlierUpdater.h"
#include "database/testing/FreshDatabase.h"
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
#include <QFile>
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

// The earlier shop, written once into file.
void escreveLojaAnterior(const QString &arquivo, int pedidos)
{
    QTemporaryDir modelo;
    const QString copia = database::testing::copyTemplate(modelo);
    {
        data::Connection cn;
        cn.Open(database::connectionTextFor(copia));
        database::testing::makeEarlierUpdaterDatabase(cn);
        database::testing::writeEarlierOrders(cn, pedidos, 1000);
    }
    QFile::copy(copia, arquivo);
}

// The whole update of a copy of the earlier shop through the window, in one
// start; returns its seconds.
double atualizaLoja(const QString &loja)
{
    QTemporaryDir programa, banco;
    QFile::copy(loja, banco.filePath("VENDAS.FDB"));
    vb::App::setPath(programa.path());
    vb::writeLines(programa.filePath("qel.ini"), {banco.path()});
    QElapsedTimer relogio;
    relogio.start();
    FrmAtualiza &janela = forms::Default<FrmAtualiza>();
    try {
        janela.Load();
        janela.cmdAtualizar_Click();
    } catch (const vb::EndCalled &) {
    }
    bool completa = false;
    for (int i = 0; i < janela.lst1->ListCount(); ++i)
        completa = completa || janela.lst1->List(i) == "Versão atualizada";
    const double segundos = relogio.elapsed() / 1000.0;
    forms::destroyDefaultInstances();
    ConexaoGlobal.Close();
    FrmAtualiza::esqueceProvedor();
    if (!completa)
        std::fprintf(stderr, "the update of the earlier shop did not reach its end\n");
    return segundos;
}

// Step 1188 alone on a copy of the earlier shop; returns its seconds.
double passo1188(const QString &loja)
{
    QTemporaryDir banco;
    QFile::copy(loja, banco.filePath("VENDAS.FDB"));
    data::Connection cn;
    cn.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
    QElapsedTimer relogio;
    relogio.start();
    database::testing::applyOneStep(cn, 1188);
    return relogio.elapsed() / 1000.0;
}

void imprime(const char *oque, std::vector<double> tempos)
{
    std::sort(tempos.begin(), tempos.end());
    std::printf("%s: median %.2f s, spread %.2f..%.2f s over %zu runs\n", oque, tempos[tempos.size() / 2],
                tempos.front(), tempos.back(), tempos.size());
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
    imprime("updater: full update of a base without steps", tempos);

    const int pedidos = argc > 2 ? std::max(1, atoi(argv[2])) : 100000;
    QTemporaryDir pasta;
    const QString loja = pasta.filePath("LOJA.FDB");
    QElapsedTimer escrita;
    escrita.start();
    escreveLojaAnterior(loja, pedidos);
    std::printf("earlier shop of %d orders written in %.2f s\n", pedidos, escrita.elapsed() / 1000.0);
    std::vector<double> atualizacoes, passos;
    for (int i = 0; i < vezes; ++i) {
        atualizacoes.push_back(atualizaLoja(loja));
        passos.push_back(passo1188(loja));
        std::printf("run %d: update %.2f s, step 1188 alone %.2f s\n", i + 1, atualizacoes.back(), passos.back());
    }
    const QByteArray rotulo = QString("updater: update of an earlier shop of %1 orders").arg(pedidos).toUtf8();
    imprime(rotulo.constData(), atualizacoes);
    const QByteArray rotulo1188 = QString("updater: step 1188 alone on it").toUtf8();
    imprime(rotulo1188.constData(), passos);
    forms::setResponder(nullptr);
    return 0;
}
