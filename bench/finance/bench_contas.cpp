// The accounts list on a shop's year of payables: 20,000 instalments of
// 5,000 supplier accounts due over 2024. Times "Exibir" for the year and the
// print from the click to the report's first page on screen.
// Prints median and spread in ms.
#include "bench/Ambiente.h"
#include "common/Frm_Preview_Crystal.h"
#include "common/Globals.h"
#include "main/finance/FrmconContasPagRec.h"
#include "main/lookup/Consultas.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int kContas = 5000;
// The SQL in geraDados also holds this number as a literal 4, in QTParcela and in the key (i - 1)
// * 4 + j, so they must change together. With five instalments, account 1's fifth would get key 5,
// which is also account 2's first.
constexpr int kParcelasPorConta = 4;
constexpr int kVezes = 5;

// Fills the tables from the referenced rows to the referencing ones: bank, agency and cash
// account, group and type, suppliers, then accounts with their instalments. The fixed ids written
// first are the ones the later inserts name.
void geraDados()
{
    gConexao.Execute("Insert Into Banco (idBanco, Nome) Values (1, 'BANCO 1')");
    gConexao.Execute("Insert Into Agencia (idAgencia, idBanco, AgeNome) Values (1, 1, 'AGENCIA 1')");
    gConexao.Execute("Insert Into ContaMovimento (idContaMov, CtaNome, NumContaCor, idAgencia) Values (1, 'CAIXA', "
                     "'0001', 1)");
    // Update Or Insert also works when the database already holds a group with id 1, where a plain
    // insert would meet a duplicate key.
    gConexao.Execute("Update Or Insert Into ContaGrupo (idContaGrupo, Grupo) Values (1, 'LOJA') Matching "
                     "(idContaGrupo)");
    gConexao.Execute("Update Or Insert Into ContaTipo (idContaTipo, Tipo) Values (1, 'FIXA') Matching (idContaTipo)");
    // 200 suppliers; each account's instalments fall due a quarter apart, a
    // fifth of them paid.
    gConexao.Execute("Execute Block As Declare i Integer = 1; Begin While (i <= 200) Do Begin "
                     "Insert Into Fornecedor (idFornecedor, NomeRazao, Apelido) Values (:i, 'FORNECEDOR ' || :i, "
                     "'F' || :i); i = i + 1; End End");
    // The whole loop runs inside the engine as one statement, with no round trip per row. Mod(i,
    // 200) + 1 spreads the accounts evenly, 25 to a supplier; account 200 goes to supplier 1. The
    // latest due date is 89 + 3 * 91 = 362 days after 1 January, which is 28 December 2024, so no
    // instalment falls outside the year main asks for.
    gConexao.Execute(
        "Execute Block As Declare i Integer = 1; Declare j Integer; Begin While (i <= " + QString::number(kContas) +
        ") Do Begin "
        "Insert Into Conta (CodConta, PR, TipoConta, idFornecedor, idContaGrupo, idContaTipo, Descricao, idContaMov,"
        " ValorTotal, QTParcela, DataCadastro, cancelada) Values (:i, 'P', 'F', Mod(:i, 200) + 1, 1, 1,"
        " 'CONTA ' || :i, 1, 400, 4, DateAdd(Day, Mod(:i, 90), Date '2024-01-01'), 'N'); "
        "j = 1; While (j <= " +
        QString::number(kParcelasPorConta) +
        ") Do Begin "
        "Insert Into ContaDet (CODCONTADET, CodConta, Parcela, ValorParcela, DataVcto, Documento, ValorJuros,"
        " ValorDesc, ValorPago, Paga, Provisionado, cancelada, BaixaCaixa) Values ((:i - 1) * 4 + :j, :i, :j,"
        " 100.25, DateAdd(Day, Mod(:i, 90) + (:j - 1) * 91, Date '2024-01-01'), 'NF' || :i, 0, 0, 0,"
        " Iif(Mod(:i, 5) = 0, 'S', 'N'), 'N', 'N', 'N'); "
        "j = j + 1; End "
        "i = i + 1; End End");
}

} // namespace

int main(int argc, char **argv)
{
    const QString modelo = preparaAmbienteBench();
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    if (!abreBorvanteBench(modelo, pasta))
        return 1;
    // The report definitions the build copied beside the programs.
    platform::vb::App::setPath(platform::build::binDir());
    gCaixa = 0;
    vENDAS::ConfiguraConsultas();
    // Generation is timed apart and printed with the row counts; it enters none of the three
    // measurements.
    QElapsedTimer geracao;
    geracao.start();
    geraDados();
    std::printf("%d instalments of %d payable accounts over 2024 (generated in %.1f s)\n", kContas * kParcelasPorConta,
                kContas, geracao.elapsed() / 1000.0);

    MotorPuroBench motor(gConexao.ConnectionString());
    // One comparison object per measurement, all three sharing the same connection and the same
    // bare engine.
    ComparaMotorBench consulta(gConexao, motor), exibir(gConexao, motor), impressao(gConexao, motor);

    auto &lista = forms::Default<FrmconContasPagRec>();
    // The same letter that geraDados writes into Conta.PR for every account.
    lista.Tipoconta = "P";
    lista.Show();
    // Day first, then month. The two dates cover every due date generated, so the list has all
    // 20,000 instalments to deal with.
    lista.txtDataDe->setText("01/01/2024");
    lista.txtDataAte->setText("31/12/2024");
    // A failed listing ends the program, so its time never gets into the printed figures.
    medeEImprimeBench("accounts list, the listing query alone", consulta, kVezes, [&] {
        if (!lista.PreencheRecordset()) {
            std::fprintf(stderr, "the listing failed\n");
            std::exit(1);
        }
    });
    // The handler is called directly. It reports no result here, so a filled grand total serves as
    // the sign that something was listed.
    medeEImprimeBench("accounts list, Exibir for the year", exibir, kVezes, [&] {
        lista.cmdExibir_Click();
        if (lista.lblTotalGeral->Caption().isEmpty()) {
            std::fprintf(stderr, "nothing listed\n");
            std::exit(1);
        }
    });
    auto &preview = forms::Default<Frm_Preview_Crystal>();
    // The events are processed inside the timed part, so that the pending window work, such as
    // painting, counts towards the time to the first page. The check on the preview comes after
    // that.
    medeEImprimeBench("accounts report, print to the first page on screen", impressao, kVezes, [&] {
        lista.cmdImprimir_Click();
        lista.cmdConfirme->setValue(true);
        QApplication::processEvents();
        if (!preview.isLoaded()) {
            std::fprintf(stderr, "no preview\n");
            std::exit(1);
        }
    });
    return 0;
}
