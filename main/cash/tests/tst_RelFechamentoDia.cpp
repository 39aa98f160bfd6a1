// The day sales summary: the file byte for byte from settled orders of the
// history, the register filter, and the summary on the report preview.
#include "common/Frm_Preview_Crystal.h"
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/cash/FrmRelFechamentoDia.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/forms/Printer.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/PdfText.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QPrinter>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ResumoDia : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        platform::vb::Regional::useBrazilian();
        sim = &platform::os::useSimulatedServices();
        sim->current = QDateTime(QDate(2024, 3, 8), QTime(22, 0));
        dispositivos = &platform::devices::useSimulatedDevices();
        gModoAbrirGaveta = QStringLiteral("MAB");
        QDir(pasta.path()).mkdir("rpt");
        // The report definition of the program's folder.
        QDir(pasta.path()).mkdir("Rpt");
        QFile::copy(platform::build::binDir() + "/Rpt/RelFechamentoDia.rpt",
                    QDir(pasta.path()).filePath("Rpt/RelFechamentoDia.rpt"));
        vb::App::setPath(pasta.path());
        executa("Insert Into CliDono (IDCLIENTE, Cliente, QuantCaixa) Values (1, 'Loja', 2)");
        executa("Insert Into CadUsuarios (UsuCodigo, UsuNome) Values ('ANA', 'Ana')");
        executa("Insert Into CadUsuarios (UsuCodigo, UsuNome) Values ('BIA', 'Bia')");
        executa("Insert Into CadUsuarios (UsuCodigo, UsuNome) Values ('ZE', 'Zé')");
        executa("Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (91, 'BAR')");
        executa("Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (92, 'SALAO')");
        executa("Insert Into TipoPagamento (TipoPagamento, Descricao) Values (91, 'DINHEIRO')");
        executa("Insert Into TipoPagamento (TipoPagamento, Descricao) Values (92, 'CARTAO DE CREDITO')");
        // Catalogue prices differ from what the lines were sold for.
        item(1, "REFRIGERANTE LATA", "6.00");
        item(2, "CERVEJA", "9.99");
        item(3, "PICANHA", "1.00");
        // Order 7 (BAR, 50.00): two lines and a reversed one, paid 30 + 20 by ANA at register 1.
        comanda(100, 7, 91, "50.00");
        linha(100, 1, "2", "10.00", "N", "N");
        linha(100, 2, "4", "40.00", "N", "N");
        linha(100, 1, "1", "5.00", "N", "S");
        baixa(1, 100, "03/07/2024", "50.00", "ANA", 1, {{91, "30.00"}, {92, "20.00"}});
        // Order 8 (BAR, 50.00, a service line): 30 on the 8th, 20 on the 9th, by BIA at register 2.
        comanda(101, 8, 91, "50.00");
        linha(101, 3, "1", "50.00", "S", "N");
        baixa(2, 101, "03/08/2024", "30.00", "BIA", 2, {{91, "30.00"}});
        baixa(3, 101, "03/09/2024", "20.00", "BIA", 2, {{92, "20.00"}});
        // Order 9 (SALAO): a line wider than its field, by BIA at register 2.
        comanda(102, 9, 92, "12345.67");
        linha(102, 3, "1", "12345.67", "N", "N");
        baixa(4, 102, "03/08/2024", "12345.67", "BIA", 2, {{91, "12345.67"}});
        // Order 10 (SALAO, service): paid whole with two types by ANA at register 1; an earlier day left out.
        comanda(103, 10, 92, "50.00");
        linha(103, 3, "1", "50.00", "S", "N");
        baixa(5, 103, "03/07/2024", "50.00", "ANA", 1, {{92, "25.00"}, {91, "25.00"}});
        baixa(6, 103, "03/06/2024", "50.00", "ANA", 1, {{91, "50.00"}});
        // An order still in the open period (no history line) is not listed.
        comanda(104, 11, 91, "70.00");
        baixa(7, 104, "03/07/2024", "70.00", "ANA", 1, {{91, "70.00"}});
    }
    void TearDown() override
    {
        forms::Default<FrmRelFechamentoDia>().Unload();
        if (preview().isLoaded())
            preview().Unload();
        vb::App::setPath(QString());
        gModoAbrirGaveta.clear();
        gCaixa = 0;
        platform::devices::useRealDevices();
        platform::os::useRealServices();
        FormTest::TearDown();
    }
    static void executa(const QString &sql, const QVariantList &v = {}) { gConexao.Execute(sql, v); }
    static void item(int id, const QString &nome, const char *venda)
    {
        executa("Insert Into Produto (idProduto, Descricao) Values (?, ?)", {id, nome});
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, VendaAtual) Values (?, ?, " + QString(venda) +
                    ")",
                {id, id});
    }
    static void comanda(int id, int dia, int grupo, const char *total)
    {
        executa("Insert Into Comanda (idComanda, ComandaDia, idGrupoVenda, Total, Status, Cancelado) Values (?, ?, ?, " +
                    QString(total) + ", 'F', 'N')",
                {id, dia, grupo});
    }
    static void linha(int comanda, int item, const char *qtde, const char *subtotal, const char *meia,
                      const char *estorno)
    {
        executa("Insert Into ComandaMovimento (IDITEMCOMANDA, IDCOMANDA, IDITEMPRODUTO, QUANTIDADE, SUBTOTAL, NORMAL, "
                "MEIA, EXTORNO) Values (0, ?, ?, " +
                    QString(qtde) + ", " + subtotal + ", 'N', ?, ?)",
                {comanda, item, meia, estorno});
    }
    struct Pagamento {
        int tipo;
        const char *valor;
    };
    // A settlement and its cash row at `registro`.
    static void baixa(int id, int comanda, const QString &dia, const char *cobrado, const QString &usuario,
                      int registro, std::initializer_list<Pagamento> pagamentos)
    {
        executa("Insert Into Caixa (idCaixa, idBaixa, Caixa, TipoMovimento, Status, DataOperacao, ValorCobrado) "
                "Values (0, ?, ?, 'E', 'F', '" +
                    dia + "', " + cobrado + ")",
                {id, registro});
        executa("Insert Into BaixaReceber (idBaixa, idComanda, DataPagto, ValorCobrado, UsuCodigoRec) Values (?, ?, '" +
                    dia + "', " + cobrado + ", ?)",
                {id, comanda, usuario});
        for (const Pagamento &p : pagamentos)
            executa("Insert Into BaixaReceberPagDet (idBaixaRec, idBaixa, TipoPagamento, ValorPagto) "
                    "Values ((Select Coalesce(Max(idBaixaRec), 0) + 1 From BaixaReceberPagDet), ?, ?, " +
                        QString(p.valor) + ")",
                    {id, p.tipo});
    }
    FrmRelFechamentoDia &tela()
    {
        auto &t = forms::Default<FrmRelFechamentoDia>();
        forms::showActive(t);
        return t;
    }
    static void escolhe(forms::ComboBox &cbo, const QString &texto)
    {
        for (int i = 0; i < cbo.ListCount(); ++i)
            if (cbo.List(i) == texto)
                cbo.setListIndex(i);
    }
    QString arquivo() const { return QDir(pasta.path()).filePath("rpt/RelFeDia.txt"); }
    static Frm_Preview_Crystal &preview() { return forms::Default<Frm_Preview_Crystal>(); }

    QTemporaryDir pasta;
    platform::os::SimulatedServices *sim = nullptr;
    platform::devices::SimulatedDevices *dispositivos = nullptr;
};

TEST_F(ResumoDia, OpensWithTodayAndTheRegisters)
{
    // Every register, then the shop's registers; this computer's chosen where
    // the list has it, else every register.
    const struct {
        int registro;
        const char *escolhido;
    } casos[] = {{1, "1"}, {2, "2"}, {3, "Todos"}, {0, "Todos"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.registro);
        gCaixa = qint16(k.registro);
        auto &t = forms::Default<FrmRelFechamentoDia>();
        t.Show();
        EXPECT_EQ(t.Caption(), "Relatório Fechamento do Dia");
        EXPECT_EQ(t.txtDataDe->Text(), "08/03/2024");
        EXPECT_EQ(t.txtDataAte->Text(), "08/03/2024");
        QStringList itens;
        for (int i = 0; i < t.cboCaixa->ListCount(); ++i)
            itens << t.cboCaixa->List(i);
        EXPECT_EQ(itens, QStringList({"Todos", "1", "2"}));
        EXPECT_EQ(t.cboCaixa->Text(), k.escolhido);
        t.Unload();
        forms::processPosted();
    }
}

TEST_F(ResumoDia, TheFileByteForByte)
{
    struct Caso {
        const char *de, *ate, *caixa, *esperado;
    };
    // Group and cashier headers, both total labels, "Vista" and "Sinal", a line
    // paid with two types counted once, a reversed line not counted, an amount
    // wider than its field written whole, both days whole.
    const Caso casos[] = {
        {"07/03/2024", "08/03/2024", "Todos", "RelFeDia_todos.txt"},
        {"08/03/2024", "09/03/2024", "2", "RelFeDia_bia.txt"},
    };
    auto &t = tela();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.esperado);
        t.txtDataDe->setText(k.de);
        t.txtDataAte->setText(k.ate);
        escolhe(*t.cboCaixa, k.caixa);
        ASSERT_TRUE(t.EscreveResumo());
        EXPECT_EQ(leArquivo(arquivo()), leArquivo(platform::build::sourceDir() + QStringLiteral("/main/cash/tests/esperado/") + k.esperado));
    }
}

TEST_F(ResumoDia, OrdersWithoutASalesGroupAreListedUnderAGroupOfTheirOwn)
{
    // Two sales of the 10th without a group, as the delivered database has none:
    // a product line and a service order (settlements keyed on from the fixture's).
    executa("Insert Into Comanda (idComanda, ComandaDia, Total, Status, Cancelado) Values (200, 20, 12.00, 'F', 'N')");
    linha(200, 1, "2", "12.00", "N", "N");
    baixa(8, 200, "03/10/2024", "12.00", "ANA", 1, {{91, "12.00"}});
    executa("Insert Into Comanda (idComanda, ComandaDia, Total, Status, Cancelado) Values (201, 21, 50.00, 'F', 'N')");
    linha(201, 3, "1", "50.00", "S", "N");
    baixa(9, 201, "03/10/2024", "50.00", "ANA", 1, {{92, "50.00"}});
    auto &t = tela();
    t.txtDataDe->setText("10/03/2024");
    t.txtDataAte->setText("10/03/2024");
    ASSERT_TRUE(t.EscreveResumo());
    const QString regua(49, '-');
    QStringList esperado = {"Resumo de Fechamento",
                            "",
                            "De:10/03/2024 Até 10/03/2024",
                            regua,
                            "Operador Caixa : ANA",
                            regua,
                            "Grupo Serviço: Sem Grupo",
                            regua,
                            "REFRIGERANTE LATA          12,00  DINHEIRO",
                            "21       Vista  50,00     CARTAO DE   ",
                            "     Total Grupo1         62,00",
                            regua,
                            "     Total Geral 62,00",
                            regua};
    for (int i = 0; i < 8; ++i)
        esperado << " ";
    EXPECT_EQ(platform::vb::fromCp1252(leArquivo(arquivo())), esperado.join("\r\n") + "\r\n");
}

TEST_F(ResumoDia, NothingFoundWritesNothing)
{
    auto &t = tela();
    // Register 2 received nothing on the 7th (register 1 did).
    escolhe(*t.cboCaixa, "2");
    t.txtDataDe->setText("07/03/2024");
    t.txtDataAte->setText("07/03/2024");
    boxes.answer(forms::vbOK, "Nenhuma Operação Encontrada");
    platform::forms::RecordingPrinter impressora;
    forms::click(t.BuImprimir);
    EXPECT_FALSE(QFile::exists(arquivo()));
    EXPECT_EQ(impressora.jobs(), 0);
    // A date box without a date goes to the error reporter.
    t.txtDataDe->setText("31/02/2024");
    boxes.answer(forms::vbOK, "Preenche Recordset");
    forms::click(t.BuImprimir);
    EXPECT_FALSE(QFile::exists(arquivo()));
}

// "Imprimir" shows the summary on the preview, line for line as the file
// holds it, under the report's title and the register chosen: nothing goes
// to a printer, no drawer opens, nothing is asked, and the file is gone. The
// preview's print then prints those lines.
TEST_F(ResumoDia, ThePrintShowsTheSummaryOnThePreviewAndPrintsFromThere)
{
    auto &t = tela();
    t.txtDataDe->setText("07/03/2024");
    platform::forms::RecordingPrinter impressora;
    dispositivos->portOutput.clear();
    forms::click(t.BuImprimir);
    ASSERT_TRUE(preview().Visible());
    const platform::report::Report &relatorio = *preview().Report;
    EXPECT_EQ(relatorio.definition().title, "Resumo de Vendas - Fechamento Caixa");
    EXPECT_EQ(relatorio.formulaValue("{@Caixa}"), "Todos");
    QStringList linhas = QString::fromLatin1(leArquivo(platform::build::sourceDir() +
                                                       QStringLiteral("/main/cash/tests/esperado/RelFeDia_todos.txt")))
                             .split("\r\n");
    while (!linhas.isEmpty() && linhas.back().trimmed().isEmpty())
        linhas.removeLast();
    QStringList vistas;
    for (const auto &linha : relatorio.data().rows)
        vistas << linha.at(0).text();
    EXPECT_EQ(vistas, linhas);
    EXPECT_EQ(impressora.jobs(), 0);
    EXPECT_TRUE(dispositivos->portOutput.value("LPT1").isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(arquivo()));

    const QString pdf = QDir(pasta.path()).filePath("resumo.pdf");
    QPrinter papel;
    papel.setOutputFormat(QPrinter::PdfFormat);
    papel.setOutputFileName(pdf);
    ASSERT_TRUE(preview().CRViewer1->printChosen(papel));
    const QString impresso = platform::forms::testing::pdfText(pdf);
    for (const QString &l : {QStringLiteral("Resumo de Vendas - Fechamento Caixa"), QStringLiteral("Caixa: Todos"),
                             linhas.filter("Total Geral").value(0).trimmed(),
                             linhas.filter("REFRIGERANTE").value(0).trimmed()})
        EXPECT_TRUE(impresso.simplified().contains(l.simplified())) << l.toStdString() << "\n" << impresso.toStdString();
}

// With no printer the summary is still seen; a print that cannot go speaks
// of the report, and the preview stays with it.
TEST_F(ResumoDia, APrintThatFailsSpeaksOfTheReport)
{
    auto &t = tela();
    t.txtDataDe->setText("07/03/2024");
    platform::forms::RecordingPrinter impressora;
    impressora.setPrinters({});
    forms::click(t.BuImprimir);
    ASSERT_TRUE(preview().Visible());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    QPrinter papel;
    papel.setOutputFormat(QPrinter::PdfFormat);
    papel.setOutputFileName(QDir(pasta.path()).filePath("sem/pasta/resumo.pdf"));
    boxes.answer(forms::vbOK, "O relatório não pode ser impresso.");
    EXPECT_FALSE(preview().CRViewer1->printChosen(papel));
    for (const QString &texto : boxes.texts())
        EXPECT_FALSE(texto.contains("Fechamento da Venda")) << texto.toStdString();
    EXPECT_TRUE(preview().Visible());
}

TEST_F(ResumoDia, TheAdministratorsReceiptsAreHisByHisLogin)
{
    // Order 12 (BAR, 12.00) received by the administrator at register 2, whose
    // settlements carry -1.
    comanda(105, 12, 91, "12.00");
    linha(105, 2, "1", "12.00", "N", "N");
    baixa(8, 105, "03/07/2024", "12.00", "-1", 2, {{91, "12.00"}});
    auto &t = tela();
    t.txtDataDe->setText("07/03/2024");
    t.txtDataAte->setText("07/03/2024");
    for (const char *caixa : {"Todos", "2"}) {
        SCOPED_TRACE(caixa);
        escolhe(*t.cboCaixa, caixa);
        forms::click(t.BuImprimir);
        ASSERT_TRUE(preview().Visible());
        QStringList impresso;
        for (const auto &linha : preview().Report->data().rows)
            impresso << linha.at(0).text();
        EXPECT_TRUE(impresso.contains("Operador Caixa : ADM")) << impresso.join('\n').toStdString();
        EXPECT_FALSE(impresso.join('\n').contains(": -1"));
        // Register 2 that day: the administrator alone, his one line.
        if (QString(caixa) == "2")
            EXPECT_EQ(impresso.filter("Operador Caixa").size(), 1);
    }
}

} // namespace
