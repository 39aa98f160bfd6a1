// The accounts reports: the grouping panel, each of the seven reports printed
// from the screen and exported to PDF, their formula fields, and the prints
// that find nothing or fail.
#include "CenarioLista.h"

#include "platform/forms/testing/PdfText.h"
#include "platform/report/Renderer.h"

#include <QTemporaryDir>

namespace {

// The fixture works the list screen as a user would and judges a print by the text of its exported
// PDF, so one check covers the rows, the formula fields and the layout together.
class RelatorioContas : public CenarioLista {
protected:
    // The PDF text of the report on view.
    QString pdf()
    {
        // Needs a preview with a report loaded, since Report is dereferenced as it stands. The
        // same file name serves for each export, so the text must be taken before the next print.
        const QString arquivo = pasta.filePath("contas.pdf");
        platform::report::exportPdf(*preview().Report, arquivo);
        return platform::forms::testing::pdfText(arquivo);
    }
    static void imprime(FrmconContasPagRec &t, forms::OptionButton *opcao)
    {
        // The first click only opens the grouping panel. The option is set while the panel is up,
        // and cmdConfirme then prints it.
        forms::click(t.cmdImprimir);
        opcao->setValue(true);
        forms::click(t.cmdConfirme);
    }
    static void item(int id, const char *barra, const char *descricao)
    {
        // Update or Insert lets a test call this once for each product: the group and the unit
        // stay one row each, and both are there before the stock row names them.
        executa("Update or Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'GRUPO') Matching "
                "(idProdGrupo)");
        executa("Update or Insert Into Unidade (idUnidade, Descricao, QTDecimal) Values (1, 'UN', '0') Matching "
                "(idUnidade)");
        gConexao.Execute("Insert Into Produto (idProduto, Descricao) Values (?, ?)", {id, descricao});
        // The product's id serves as the stock item's id too, so linha can be given the same
        // number that was given here.
        gConexao.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, IdUnidade) Values (?, ?, "
                "?, 1, 1)",
                {id, id, barra});
    }
    static void linha(const char *tabela, int comanda, int item, const char *qtde, const char *valor)
    {
        // Quantity and price go into the SQL text as numerals with a point, and the database works
        // out the subtotal: "2" and "3.50" store 7.00, which the report shows as 7,00. The order
        // and the item are bound as parameters.
        gConexao.Execute(QString("Insert Into %1 (IDITEMCOMANDA, IDCOMANDA, IDITEMPRODUTO, QUANTIDADE, VALORUNITARIO, "
                        "SUBTOTAL) Values (0, ?, ?, %2, %3, %2 * %3)")
                    .arg(tabela, qtde, valor),
                {comanda, item});
    }

    // Holds the exported PDF and goes away with the fixture. The last test also uses it as a
    // folder without report files.
    QTemporaryDir pasta;
};

TEST_F(RelatorioContas, ThePanelOffersTheChoiceBeforeAnyPrint)
{
    auto &t = lista("P", "P");
    forms::click(t.cmdExibir);
    forms::click(t.cmdImprimir);
    EXPECT_TRUE(t.sPanelQuebra->Visible());
    EXPECT_FALSE(preview().isLoaded());
    // The option is chosen before the cancel on purpose: the presses below print by bank only if
    // the panel keeps it.
    t.optBanco->setValue(true);
    forms::click(t.cmdCancelar);
    EXPECT_FALSE(t.sPanelQuebra->Visible());
    EXPECT_FALSE(preview().isLoaded());
    // A second press prints the choice kept on the panel.
    forms::click(t.cmdImprimir);
    // With the panel already open, the print button itself confirms, so cmdConfirme is not needed
    // here.
    forms::click(t.cmdImprimir);
    EXPECT_FALSE(t.sPanelQuebra->Visible());
    ASSERT_TRUE(preview().Visible());
    EXPECT_TRUE(pdf().contains("Relatório Contas a Pagar por Banco"));
    // Showing the list puts the choice back on the bank account.
    forms::click(t.cmdExibir);
    EXPECT_TRUE(t.optConta->Value());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// One grouping and the texts only its report must show; nome is just the label of the trace.
struct CasoRelatorio {
    const char *nome;
    // A pointer to member lets the table name an option before there is a screen; the loop joins
    // it to the open one with t.*k.opcao.
    forms::Ref<forms::OptionButton> FrmconContasPagRec::*opcao;
    QStringList textos;
};

TEST_F(RelatorioContas, EachGroupingPrintsTheListingWithItsTotals)
{
    // The three amounts add up to the grand total: 100,10 + 200,20 + 0,30 = 300,60. The 300,30 in
    // some cases is the sum of the first two, printed where the grouping brings them together.
    const QStringList comuns = {"01/03/2025 a 31/03/2025", "Todas as Contas", "Provisionado: Todas",
                                "Centro de Custo: Todas", "Vencimento", "Valor", "Doc1", "ALFA QEL LTDA",
                                "MATERIAL D'OBRA", "BETA", "100,10", "200,20", "0,30", "Total Geral", "300,60"};
    const CasoRelatorio casos[] = {
        {"Conta Corrente", &FrmconContasPagRec::optConta,
         {"Relatório Contas a Pagar por Conta Corrente", "Conta Corrente: 1234-5", "Conta Corrente: 9999",
          "300,30"}},
        {"Centro de Custo", &FrmconContasPagRec::optCentro,
         {"Relatório Contas a Pagar por Centro de Custo", "Centro de Custo: LOJA QEL", "Centro de Custo: OBRA QEL"}},
        {"Dia e Banco", &FrmconContasPagRec::optDiaBanco,
         {"Relatório Contas a Pagar por Dia e Banco", "Dia: 10/03/2025", "Dia: 31/03/2025", "Banco: BANCO QEL"}},
        {"Banco e Dia", &FrmconContasPagRec::optBancoDia,
         {"Relatório Contas a Pagar por Banco e Dia", "Banco: BANCO QEL", "Dia: 20/03/2025"}},
        {"Nome", &FrmconContasPagRec::optNome,
         {"Relatório Contas a Pagar por Nome da Conta", "Nome da Conta: ALFA QEL LTDA", "Nome da Conta: BETA",
          "300,30"}},
        {"Banco", &FrmconContasPagRec::optBanco, {"Relatório Contas a Pagar por Banco", "Banco: BANCO QEL"}},
    };
    // One screen serves all the cases, so a grouping must also print correctly after another one.
    auto &t = lista("P");
    for (const CasoRelatorio &k : casos) {
        SCOPED_TRACE(k.nome);
        imprime(t, (t.*k.opcao).get());
        ASSERT_TRUE(preview().Visible());
        const QString texto = pdf();
        for (const QString &esperado : comuns + k.textos)
            EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
        // The cancelled instalment is not listed.
        EXPECT_FALSE(texto.contains("50,00"));
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(RelatorioContas, ProductsSoldOnAccountFromClosedAndOpenLinesByRegistrationDate)
{
    // One product for each situation, so a name in the PDF tells which line got through:
    // REFRIGERANTE and SUCO are expected, AGUA and CAFE are not.
    item(1, "7891000100103", "REFRIGERANTE");
    item(2, "7891000200200", "SUCO");
    item(3, "7891000300307", "AGUA");
    item(4, "7891000400404", "CAFE");
    // The two tables must come together in one listing: 2 x 3,50 = 7,00 from this one and 10,00
    // from the next make the 17,00 looked for below.
    linha("ComandaMovimento", 500, 1, "2", "3.50");
    linha("ComandaMovimentoDia", 500, 2, "1", "10.00");
    // Account registered in February; cancelled order.
    linha("ComandaMovimento", 501, 3, "1", "4.00");
    linha("ComandaMovimentoDia", 502, 4, "1", "6.00");
    auto &r = lista("R", "R");
    r.txtDataDe->setText("01/03/2025");
    r.txtDataAte->setText("31/03/2025");
    imprime(r, r.optProdComanda.get());
    ASSERT_TRUE(preview().Visible()) << boxes.texts().join('\n').toStdString();
    const QString texto = pdf();
    for (const char *esperado : {"Produtos Vendido Marcado em Conta", "01/03/2025 a 31/03/2025", "Cliente: 7 - JOAO",
                                 "Comanda: 77", "Produto", "Quantidade", "REFRIGERANTE", "7891000100103", "SUCO",
                                 "7,00", "10,00", "17,00", "02/03/2025"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("AGUA"));
    EXPECT_FALSE(texto.contains("CAFE"));
    EXPECT_EQ(preview().Report->data().rows.size(), 2u);
    // Without the period, the February account's order comes in too.
    r.txtDataDe->setText("");
    r.txtDataAte->setText("");
    imprime(r, r.optProdComanda.get());
    // Three and not four: the line of the cancelled order stays out even with no period.
    EXPECT_EQ(preview().Report->data().rows.size(), 3u);
    EXPECT_TRUE(pdf().contains("AGUA"));
}

TEST_F(RelatorioContas, TheFormulaFieldsFollowTheScreen)
{
    // Has to exist before the first print, because the formula texts and rows are asked of it
    // afterwards by report file name.
    platform::report::SimulatedEngine motor;
    // Instalment 42 is cancelled and moved to 28 March, inside the period from 01/03 to 31/03 that
    // the formula checks expect.
    executa("Update ContaDet Set cancelada = 'S', DataVcto = '2025-03-28' Where CODCONTADET = 42");
    auto &r = lista("R", "R");
    r.optConsultar[3]->setValue(true);
    r.cboProv->setListIndex(0);
    imprime(r, r.optConta.get());
    const char *arquivo = "ContasPagarReceberConta.rpt";
    // Expected texts include the quotes of the formula literal, so '' is an empty text and not a
    // missing formula.
    EXPECT_EQ(motor.formulaText(arquivo, "{@Status}"), "''");
    EXPECT_EQ(motor.formulaText(arquivo, "{@NomeRel}"), "'Relatório Contas a Receber por Conta Corrente'");
    EXPECT_EQ(motor.formulaText(arquivo, "{@NameTitle}"), "'R'");
    // The hidden kind options keep their state.
    EXPECT_EQ(motor.formulaText(arquivo, "{@TipoConta}"), "'Fornecedor'");
    EXPECT_EQ(motor.formulaText(arquivo, "{@DataDe}"), "'01/03/2025'");
    EXPECT_EQ(motor.formulaText(arquivo, "{@DataAte}"), "'31/03/2025'");
    EXPECT_EQ(motor.formulaText(arquivo, "{@Prov}"), "'Todas'");
    EXPECT_EQ(motor.formulaText(arquivo, "{@GrupoConta}"), "'Todas'");
    r.Unload();

    auto &p = lista("P");
    // Each setting here differs from the first half, so a formula that ignored the screen would
    // show: TipoConta goes from 'Fornecedor' to 'Todas' and Prov from 'Todas' to 'Não'.
    p.chkTodos->setValue(1);
    p.optConsultar[2]->setValue(true);
    p.cboProv->setListIndex(2);
    p.txtProcura2->setText("LOJA QEL");
    imprime(p, p.optCentro.get());
    const char *centro = "ContasPagarReceber.rpt";
    EXPECT_EQ(motor.formulaText(centro, "{@TipoConta}"), "'Todas'");
    EXPECT_EQ(motor.formulaText(centro, "{@Status}"), "'Conta em Aberto'");
    EXPECT_EQ(motor.formulaText(centro, "{@Prov}"), "'Não'");
    EXPECT_EQ(motor.formulaText(centro, "{@GrupoConta}"), "'LOJA QEL'");
    EXPECT_EQ(motor.formulaText(centro, "{@NomeRel}"), "'Relatório Contas a Pagar por Centro de Custo'");
    EXPECT_EQ(motor.rows(centro).rows.size(), 2u);
}

TEST_F(RelatorioContas, NoRowsAHalfPeriodAndAMissingFile)
{
    auto &t = lista("P");
    // A good print comes first so that a preview is open; the later checks that none is loaded
    // then prove that it was closed.
    imprime(t, t.optConta.get());
    ASSERT_TRUE(preview().Visible());
    // Nothing found: the box, and the preview closed.
    t.txtDataDe->setText("01/01/2020");
    t.txtDataAte->setText("31/01/2020");
    // The answer is given before the print because the box comes up inside that call.
    boxes.answer(forms::vbOK, "Não existem dados para visualização do relatório.");
    imprime(t, t.optConta.get());
    EXPECT_FALSE(preview().isLoaded());
    EXPECT_EQ(ultimaCaixa(), "Não existem dados para visualização do relatório.");

    // The first date only: the end is refused naming its box, once, no preview.
    t.txtDataAte->setText("");
    boxes.acknowledgeOkBoxes();
    imprime(t, t.optConta.get());
    EXPECT_FALSE(preview().isLoaded());
    EXPECT_EQ(ultimaCaixa(), QString::fromUtf8("DATA FINAL: data inválida."));

    // No report file.
    vb::App::setPath(pasta.path());
    // The period is whole again but still the empty January of 2020, so a box naming the file
    // shows that the missing file is told before the lack of rows.
    t.txtDataAte->setText("31/01/2020");
    imprime(t, t.optBanco.get());
    EXPECT_FALSE(preview().isLoaded());
    EXPECT_TRUE(ultimaCaixa().contains("ContasPagarBanco.rpt")) << ultimaCaixa().toStdString();
    EXPECT_TRUE(ultimaCaixa().endsWith("FrmconContasPagRec(Imprimindo)")) << ultimaCaixa().toStdString();
}

} // namespace
