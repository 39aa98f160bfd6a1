// Lookup speed on a generated database of 100,000 sellable items (the item
// lists' join of ProdutoEstoque, Produto and ProdutoGrupo) and 100,000
// customers. For each list it times, as a user meets them:
//   - the list shown: the window opens and Enter on its empty box shows page 1;
//   - one more character: Enter after one more letter of the filter shows the
//     refreshed page 1.
// Each time is taken to the page shown, and to the end of the search (the
// capped count that follows the page). Prints median and spread in ms.
// The product search of the sales screen (FrmCons, "ProdutoTerminal3") is
// timed the same way on the same items: a word, everything ("*"), and a bar
// code that finds one item, each from a new window as the screen makes it.
#include "bench/MotorPuro.h"
#include "bench/SemCaixas.h"
#include "common/Globals.h"
#include "common/LmDAO.h"
#include "database/DeliveredDatabase.h"
#include "main/lookup/FrmCons.h"
#include "main/lookup/FrmConsulta1.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRegistros = 100000;
constexpr int kVezes = 31;

void executa(const QString &sql)
{
    gConexao.Execute(sql);
}

void geraDados()
{
    // Names built from fixed-width word lists, so that a few letters find a
    // few percent of the rows, as in a shop's product list.
    const QString produtos = "ARROZ     FEIJAO    ACUCAR    CAFE      LEITE     OLEO      SAL       FARINHA   "
                             "MACARRAO  BISCOITO  SABAO     DETERGENTECERVEJA   REFRI     SUCO      AGUA      "
                             "QUEIJO    PRESUNTO  IOGURTE   MANTEIGA  PAO       BOLO      CHOCOLATE BALA      "
                             "MOLHO     TEMPERO   MILHO     ERVILHA   ATUM      SARDINHA  ";
    const QString marcas = "ALFA BETA GAMA DELTAOMEGASOL  LUA  MAR  RIO  SERRAVALE CAMPOFLOR BOM  ";
    const QString tamanhos = "1KG  500G 2L   1L   350ML";
    const QString nomes = "MARIA     JOSE      ANA       JOAO      ANTONIO   FRANCISCA CARLOS    PAULO     "
                          "LUCIA     PEDRO     MARCOS    LUIZ      RAIMUNDA  SANDRA    RITA      JORGE     ";
    const QString sobrenomes = "SILVA     SANTOS    OLIVEIRA  SOUZA     RODRIGUES FERREIRA  ALVES     PEREIRA   "
                               "LIMA      GOMES     COSTA     RIBEIRO   MARTINS   CARVALHO  ROCHA     ALMEIDA   ";
    for (int g = 1; g <= 20; ++g)
        executa(QString("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (%1, 'GRUPO %1')").arg(g));
    executa("Execute Block As Declare i Integer = 1; Begin While (i <= " + QString::number(kRegistros) +
            ") Do Begin "
            "Insert Into Produto (idProduto, Descricao) Values (:i, Left(Trim(Substring('" +
            produtos + "' From Mod(:i, 30) * 10 + 1 For 10)) || ' ' || Trim(Substring('" + marcas +
            "' From Mod(:i / 30, 13) * 5 + 1 For 5)) || ' ' || Trim(Substring('" + tamanhos +
            "' From Mod(:i / 7, 5) * 5 + 1 For 5)), 20)); "
            "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, VendaAtual, CUSTOBRUTO, "
            "EstoqueAtual, VendacDesconto, TipoEstoque, Ativo) Values (:i, :i, '789' || LPad(Mod(:i * 48271, "
            "1000003), 7, '0'), Mod(:i, 20) + 1, Mod(:i, 5000) / 100.0 + 1, Mod(:i, 3000) / 100.0 + 1, Mod(:i, "
            "70), Mod(:i, 5000) / 100.0, Iif(Mod(:i, 50) = 0, '3', '1'), 'S'); "
            "i = i + 1; End End");
    executa("Execute Block As Declare i Integer = 1; Begin While (i <= " + QString::number(kRegistros) +
            ") Do Begin "
            "Insert Into Cliente (IDCLIENTE, Cliente, NomeContato, Fone, Endereco) Values (:i, Trim(Substring('" +
            nomes + "' From Mod(:i, 16) * 10 + 1 For 10)) || ' ' || Trim(Substring('" + sobrenomes +
            "' From Mod(:i / 16, 16) * 10 + 1 For 10)) || ' ' || :i, '', '3' || LPad(Mod(:i * 7919, 10000000), 7, "
            "'0'), 'RUA ' || Mod(:i, 900)); "
            "i = i + 1; End End");
}

void configura(FrmConsulta1 &c, const QString &nome, const QString &tabela, const QString &filtro,
               const std::vector<std::tuple<QString, QString, int, int, QString>> &colunas)
{
    c.setNome(nome);
    c.setSqlTabela(tabela);
    c.setSqlWhere(filtro);
    c.setCols(int(colunas.size()));
    for (int i = 0; i < int(colunas.size()); ++i) {
        const auto &[campo, cabecalho, largura, alinhamento, mascara] = colunas[size_t(i)];
        c.setNomCampo(i, campo);
        c.setCabCampo(i, cabecalho);
        c.setTamCampo(i, largura);
        c.setAliCampo(i, alinhamento);
        c.setMasCampo(i, mascara);
    }
}

// The bar-code item list of the sales screen.
void itensParaVenda(FrmConsulta1 &c)
{
    const QString dinheiro = "#,###,###,###,##0.00";
    configura(c, "Produto para Venda", "ProdutoEstoque T, Produto B,  ProdutoGrupo C ",
              " T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo and T.TipoEstoque <>3",
              {{"T.Barra", "&Barra", 1100, 1, ""},
               {"B.Descricao ", "&Produto", 2400, 0, ""},
               {"T.VendaAtual", "&Valr", 1100, 1, dinheiro},
               {" + C.Descricao ", "&Grupo", 1500, 0, ""},
               {" ( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub   ",
                "&SubGrupo", 800, 0, ""},
               {"'S' as Preco4 ", "Preco4", 1, 0, ""},
               {"T.CUSTOBRUTO", "CUSTOBRUTO", 1100, 1, ""},
               {"T.idItemProduto", "&Código", 1100, 1, ""}});
    c.setKeyCampo(0, true);
    c.setTipCampo(0, true);
    c.setTipCampo(1, true);
    c.setNumCampo(7, true);
}

// The customer list of the menu.
void clientes(FrmConsulta1 &c)
{
    configura(c, "Clientes", "Cliente C", "",
              {{"IdCliente", "&Codigo", 1100, 1, ""},
               {"Cliente", "&Nome", 3000, 0, ""},
               {"NomeContato", "&Contato", 1500, 0, ""},
               {"Fone", "&Telefone", 1100, 1, "#"},
               {"Endereco", "&Endereco", 2500, 0, ""},
               {"( Select D.Classificacao From CliClass D Where D.idClass = C.idClass)  ", "&Classif", 1200, 0, ""}});
    c.setKeyCampo(0, true);
    c.setNumCampo(0, true);
    c.setNumCampo(3, true);
}

struct Tempo {
    double pagina = 0; // to the page shown
    double total = 0;  // to the end of the search
    double puro = 0;   // the search's statements on the bare engine
};

MotorPuroBench *motor = nullptr;
int recusados = 0;

// Times one search: the page is shown when the count starts (or when the
// search ends); then its statements on the bare engine.
Tempo mede(const std::function<void()> &busca)
{
    QElapsedTimer relogio;
    double pagina = -1;
    ConsultaPaginada::observaComandos([&](const QString &sql, const QVariantList &) {
        if (sql.startsWith("Select Count(*)") && pagina < 0)
            pagina = relogio.nsecsElapsed() / 1e6;
    });
    relogio.start();
    const std::vector<ComandoGravado> comandos = gravaComandosBench(gConexao, busca);
    const double total = relogio.nsecsElapsed() / 1e6;
    ConsultaPaginada::observaComandos(nullptr);
    const MotorPuroBench::Execucao puro = motor->executa(comandos);
    recusados += puro.recusados;
    return {pagina < 0 ? total : pagina, total, puro.ms};
}

void relata(const char *lista, const char *medida, std::vector<Tempo> tempos)
{
    for (bool pagina : {true, false}) {
        std::vector<double> ms;
        for (const Tempo &t : tempos)
            ms.push_back(pagina ? t.pagina : t.total);
        std::sort(ms.begin(), ms.end());
        const auto q = [&](double f) { return ms[size_t(f * double(ms.size() - 1) + 0.5)]; };
        std::printf("%-10s %-28s %-14s median %7.2f ms  spread p10 %7.2f  p90 %7.2f  min %7.2f  max %7.2f  (n=%zu)",
                    lista, medida, pagina ? "page shown" : "search done", q(0.5), q(0.1), q(0.9), ms.front(), ms.back(),
                    ms.size());
        if (!pagina) {
            std::vector<double> puros;
            for (const Tempo &t : tempos)
                puros.push_back(t.puro);
            std::sort(puros.begin(), puros.end());
            const double puro = puros[puros.size() / 2];
            std::printf("  bare engine %7.2f ms  ratio %6.2f", puro, puro > 0 ? q(0.5) / puro : 0.0);
        }
        std::printf("\n");
    }
}

void medeLista(const char *rotulo, void (*configuracao)(FrmConsulta1 &),
               const std::vector<std::pair<QString, QString>> &filtros)
{
    FrmConsulta1 c;
    configuracao(c);
    // Warm the engine's page cache and the instance's catalogue reads once.
    c.Show();
    c.AtualizaDados();
    c.Unload();

    std::vector<Tempo> abertura, filtro;
    for (int vez = 0; vez < kVezes; ++vez) {
        abertura.push_back(mede([&] {
            c.Show();
            c.TbSql->setText(QString());
            c.AtualizaDados();
        }));
        if (c.VSGrid->Max() < 16) {
            std::fprintf(stderr, "%s: the first page is not full\n", rotulo);
            std::exit(1);
        }
        const auto &[antes, depois] = filtros[size_t(vez) % filtros.size()];
        c.TbSql->setText(antes);
        c.AtualizaDados();
        filtro.push_back(mede([&] {
            c.TbSql->setText(depois);
            c.AtualizaDados();
        }));
        if (c.VSGrid->Max() == 0) {
            std::fprintf(stderr, "%s: '%s' found nothing\n", rotulo, qPrintable(depois));
            std::exit(1);
        }
        c.Unload();
    }
    relata(rotulo, "list shown", abertura);
    relata(rotulo, "Enter after one more letter", filtro);
}

void medeProdutos()
{
    const std::vector<forms::Control *> controles(19, nullptr); // the values go nowhere
    const auto busca = [&](const QString &texto) {
        FrmCons c;
        QString procura = texto;
        c.Procura(controles, procura, "ProdutoTerminal3");
        const int achados = c.QtdRegistros();
        c.Unload();
        return achados;
    };
    busca("ARRO"); // warm the engine's cache
    const std::vector<std::pair<const char *, QStringList>> medidas = {
        {"a word", {"ARRO", "CAFE", "LEIT", "MOLH"}},
        {"everything (*)", {"*"}},
        {"one bar code", {}},
    };
    for (const auto &[medida, textos] : medidas) {
        std::vector<Tempo> tempos;
        for (int vez = 0; vez < kVezes; ++vez) {
            // A bar code of the generated items: '789' and seven digits.
            const QString texto =
                textos.isEmpty() ? "789" + QString::number(qint64(vez + 1) * 48271 % 1000003).rightJustified(7, '0')
                                 : textos.at(vez % textos.size());
            int achados = 0;
            tempos.push_back(mede([&] { achados = busca(texto); }));
            if (textos.isEmpty() ? achados != 1 : achados < 2) {
                std::fprintf(stderr, "products: '%s' found %d\n", qPrintable(texto), achados);
                std::exit(1);
            }
        }
        relata("products", medida, tempos);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        qputenv("FIREBIRD", platform::build::firebirdRoot().toLocal8Bit());
    QApplication app(argc, argv);
    platform::vb::Regional::useBrazilian();
    SemCaixas caixas;
    forms::setResponder(&caixas);

    // QEL_BENCH_DB names a database to keep (built and filled when missing,
    // reused as it is otherwise); by default a temporary one.
    QTemporaryDir pasta;
    const QString guardado = qEnvironmentVariable("QEL_BENCH_DB");
    const QString banco = guardado.isEmpty() ? pasta.filePath("VENDAS.FDB") : guardado;
    const bool novo = !QFile::exists(banco);
    if (novo) {
        std::fprintf(stderr, "building the delivered database...\n");
        database::buildDeliveredDatabase(banco);
    }
    gTipoBanco = "FIRE";
    gConexao.Open(database::connectionTextFor(banco));
    if (novo) {
        std::fprintf(stderr, "generating %d items and %d customers...\n", kRegistros, kRegistros);
        geraDados();
        // The index statistics as the daily closings leave them.
        LmDAO::AtualizaEstatisticasIndices(gConexao);
    }
    MotorPuroBench puro(gConexao.ConnectionString());
    motor = &puro;

    std::printf("lookup window, %d runs each, %d sellable items and %d customers\n", kVezes, kRegistros, kRegistros);
    medeLista("items", itensParaVenda, {{"ARR", "ARRO"}, {"CAF", "CAFE"}, {"LEI", "LEIT"}, {"MOL", "MOLH"}});
    medeLista("customers", clientes, {{"SIL", "SILV"}, {"MAR", "MARI"}, {"COS", "COST"}, {"PED", "PEDR"}});
    std::printf("product search window (ProdutoTerminal3), %d runs each, first rows shown and search done\n", kVezes);
    medeProdutos();
    if (recusados)
        std::printf("%d statements refused on the bare engine's replay\n", recusados);
    motor = nullptr;
    gConexao.Close();
    return 0;
}
