// The customer and supplier report: its statement for every filter and
// order, both kinds previewed, and the empty result.
#include "CenarioClientes.h"

#include "common/Frm_Preview_Crystal.h"
#include "main/customers/FrmRelCliente.h"
#include "platform/build/BuildPaths.h"
#include "platform/report/Report.h"

namespace {

// Checks the customer and supplier report at two levels: the SQL text and values that
// MontaConsulta builds from the controls, and what reaches the report engine when the print button
// is clicked. One form serves both kinds, switched by setTipoRel with "C" or "F". The preview
// tests run on a simulated engine that records formulas, rows and calls, so no real report is
// drawn. The few rows planted in SetUp determine the expected city lists and row counts.
class Relatorio : public CenarioClientes {
protected:
    void SetUp() override
    {
        CenarioClientes::SetUp();
        // The report definitions as the build copies them beside the programs.
        vb::App::setPath(platform::build::binDir());
        executa("Insert Into Cliente (IDCLIENTE, Cliente, Cidade, Estado, idClass, LimiteCompra) Values "
                "(1, 'ANA', 'CAMPINAS', 'SP', 1, 100)");
        // The city has an apostrophe, doubled here for SQL, so that the filter tests cover a value
        // that would break a statement built by quoting it.
        executa("Insert Into Cliente (IDCLIENTE, Cliente, Cidade, Estado, idClass) Values (2, 'BIA', 'SANTA BARBARA "
                "D''OESTE', 'SP', 2)");
        executa("Insert Into Fornecedor (idFornecedor, NomeRazao, Apelido, Cidade, Fone1, idClass) Values "
                "(1, 'ALFA LTDA', 'ALFA', 'JUNDIAI', '4545', 1)");
    }
    // The program path is cleared again so that it does not carry over into later tests.
    void TearDown() override
    {
        vb::App::setPath(QString());
        CenarioClientes::TearDown();
    }
    // The kind is set before the form is shown, so the captions and lists are already right when
    // it opens.
    FrmRelCliente &relatorio(const QString &tipo)
    {
        FrmRelCliente &r = forms::Default<FrmRelCliente>();
        r.setTipoRel(tipo);
        mostra(r);
        return r;
    }
};

TEST_F(Relatorio, TheStatementForEveryFilterAndOrder)
{
    // The first fields are what the test puts into the controls; filtro, valores and ordenacao are
    // the clause, the bound values in order, and the ending expected from them.
    struct Caso {
        const char *tipo;
        const char *cliente, *classe, *cidade;
        int ordem;
        const char *filtro;
        QVariantList valores;
        const char *ordenacao;
    };
    // The Order by numbers are column positions: 3 is the name and 34, the last column, the
    // classification. The city is cast to its own length: 21 for SANTA BARBARA D'OESTE, 8 for
    // CAMPINAS, 7 for JUNDIAI. The spacing and the C. before idClass when it stands alone are part
    // of the expected text.
    const Caso casos[] = {
        {"C", "", "", "", 0, "", {}, " Order by  3 "},
        {"C", "", "2", "", 1, "  Where C.idClass = ?", {2}, " Order by  34,3 "},
        {"C", "1", "2", "", 2, "  Where IDCliente = ?  And idClass = ?", {1, 2}, " Order by  9,8,7,6 "},
        {"C",
         "",
         "",
         "SANTA BARBARA D'OESTE",
         3,
         "  Where   c.Cidade = CAST(? AS VARCHAR(21))",
         {"SANTA BARBARA D'OESTE"},
         " Order by  34,9,8,7,6 "},
        {"C",
         "1",
         "",
         "CAMPINAS",
         0,
         "  Where IDCliente = ?  And   c.Cidade = CAST(? AS VARCHAR(8))",
         {1, "CAMPINAS"},
         " Order by  3 "},
        {"F", "1", "1", "", 0, "  Where idFornecedor = ?  And idClass = ?", {1, 1}, " Order by  3 "},
        {"F", "", "", "JUNDIAI", 2, "  Where   c.Cidade = CAST(? AS VARCHAR(7))", {"JUNDIAI"}, " Order by  9,8,7,6 "},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.filtro);
        FrmRelCliente &r = relatorio(k.tipo);
        r.txtCodigo2->setText(k.cliente);
        r.txtCodigo8->setText(k.classe);
        // Entry 0 is the blank city, so a case without a city, or one not in the list, leaves the
        // city filter off.
        r.cboCidade->setListIndex(0);
        for (int i = 0; i < r.cboCidade->ListCount(); ++i)
            if (r.cboCidade->List(i) == k.cidade)
                r.cboCidade->setListIndex(i);
        r.cboClas1->setListIndex(k.ordem);
        const FrmRelCliente::Consulta c = r.MontaConsulta();
        const QString tabela = QString(k.tipo) == "C" ? " from Cliente c" : " from Fornecedor c";
        EXPECT_TRUE(c.sql.startsWith(QString(k.tipo) == "C" ? " Select   c.IDCLIENTE, c.IDCONVENIO, c.CLIENTE,"
                                                            : " Select   c.idFornecedor, 1 IDCONVENIO, c.NomeRazao,"))
            << c.sql.toStdString();
        // The ending is compared as one piece, so nothing may stand between the table, the filter
        // and the ordering. An unwanted extra condition would fail here.
        EXPECT_TRUE(c.sql.endsWith(tabela + k.filtro + k.ordenacao)) << c.sql.toStdString();
        // The values must come in the order of the question marks: customer code, then
        // classification, then city.
        EXPECT_EQ(c.valores, k.valores);
        // Every statement runs.
        const data::Recordset rs(gConexao, c.sql, c.valores);
        // Both kinds give 34 columns, which ordering by column 34 relies on and which lets
        // suppliers use the customers' report definitions.
        EXPECT_EQ(rs.FieldCount(), 34);
        r.Unload();
    }
}

TEST_F(Relatorio, BothKindsArePreviewedWithTheirFormulaFields)
{
    // The engine is created before the form prints and lives to the end of the test, so both
    // previews are recorded in it.
    platform::report::SimulatedEngine motor;
    FrmRelCliente &r = relatorio("C");
    EXPECT_EQ(r.Caption(), "Relatório de Cadastro de Clientes ");
    EXPECT_EQ(r.lbCliente->Caption(), "Nome Cliente");
    EXPECT_EQ(r.cboClas1->List(1), "Classificação,Cliente");
    // The cities of the two customers plus the blank entry make three; for suppliers it is JUNDIAI
    // plus the blank, two.
    EXPECT_EQ(r.cboCidade->ListCount(), 3);
    EXPECT_EQ(r.cboCidade->List(0), "");
    r.chkZebrado->setValue(1);
    r.cboClas1->setListIndex(1);
    forms::click(r.BuImprimir);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // The inner single quotes belong to the value, as the report's formula language needs them
    // around text.
    EXPECT_EQ(motor.formulaText("RelCliente.rpt", "{@TipoRel}"), "'RELATÓRIO DE CLIENTES'");
    EXPECT_EQ(motor.formulaText("RelCliente.rpt", "{@classificacao}"), "'Tipo Classificação: Classificação,Cliente'");
    EXPECT_EQ(motor.formulaText("RelCliente.rpt", "{@Zebrado}"), "'S'");
    const platform::report::ReportData clientes = motor.rows("RelCliente.rpt");
    ASSERT_EQ(clientes.rows.size(), 2u);
    // Ordered by classification and then by name, ANA (ATACADO, 1) comes ahead of BIA.
    EXPECT_EQ(clientes.rows[0][clientes.fieldIndex("CLIENTE")].text(), "ANA");
    EXPECT_EQ(clientes.rows[0][clientes.fieldIndex("CLASSIFICACAO")].text(), "ATACADO");
    EXPECT_TRUE(forms::Default<Frm_Preview_Crystal>().Visible());
    EXPECT_EQ(motor.callNames().filter("ViewReport"), QStringList({"ViewReport RelCliente.rpt"}));

    // A new kind on the open window, grouped by classification, not zebra.
    r.setTipoRel("F");
    // Changing the kind on an open form must renew the captions, the order list and the cities,
    // since otherwise customers' cities would be offered for suppliers.
    EXPECT_EQ(r.Caption(), "Relatório de Cadastro de Fornecedor ");
    EXPECT_EQ(r.lbCliente->Caption(), "Fornecedor");
    EXPECT_EQ(r.cboClas1->List(0), "Fornecedor");
    EXPECT_EQ(r.cboCidade->ListCount(), 2);
    r.chkZebrado->setValue(0);
    // Breaking by classification selects a different report file, so the checks below ask for
    // RelClienteClassificacao.rpt.
    r.chkQuebrar->setValue(1);
    forms::click(r.BuImprimir);
    EXPECT_EQ(motor.formulaText("RelClienteClassificacao.rpt", "{@TipoRel}"), "'RELATÓRIO DE FORNECEDOR'");
    // With the zebra option off the formula is left empty, not set to 'N'.
    EXPECT_EQ(motor.formulaText("RelClienteClassificacao.rpt", "{@Zebrado}"), "");
    const platform::report::ReportData fornecedores = motor.rows("RelClienteClassificacao.rpt");
    ASSERT_EQ(fornecedores.rows.size(), 1u);
    // The supplier's columns reach the report under the customer's names.
    const auto &linha = fornecedores.rows[0];
    EXPECT_EQ(linha[fornecedores.fieldIndex("CLIENTE")].text(), "ALFA LTDA");
    EXPECT_EQ(linha[fornecedores.fieldIndex("FONE")].text(), "4545");
    // The supplier was inserted without these values. The report still needs the columns, so it
    // gets fixed fillers: 1, 0, 01/01/2000 and blank text.
    EXPECT_EQ(linha[fornecedores.fieldIndex("IDCONVENIO")].toLong(), 1);
    EXPECT_EQ(linha[fornecedores.fieldIndex("RG")].toLong(), 0);
    EXPECT_EQ(linha[fornecedores.fieldIndex("DATACADASTRO")].text(), "01/01/2000");
    EXPECT_EQ(linha[fornecedores.fieldIndex("RESTRICAO")].text(), "");
    forms::Default<Frm_Preview_Crystal>().Unload();
    r.Unload();
}

TEST_F(Relatorio, NothingToShowAndTheLookups)
{
    platform::report::SimulatedEngine motor;
    FrmRelCliente &r = relatorio("C");
    // The person button with an empty search only moves on; so does the classification's.
    r.cmdBusca2_Click();
    r.cmdBusca8_Click();
    EXPECT_FALSE(gConsClienteRestricao->isLoaded());
    EXPECT_FALSE(gConsCliClass->isLoaded());
    r.txtProcura2->setText("BIA");
    r.cmdBusca2_Click();
    EXPECT_EQ(r.txtCodigo2->Text(), "2");
    r.txtProcura8->setText("ATA");
    r.cmdBusca8_Click();
    EXPECT_EQ(r.txtCodigo8->Text(), "1");
    // The two choices contradict each other: BIA has classification 2 and the filter asks for 1.
    // No row matches, so the form gives this message and the preview is never loaded.
    boxes.answer(forms::vbOK, "Não existem dados para visualização do relatório.");
    forms::click(r.BuImprimir);
    EXPECT_FALSE(forms::Default<Frm_Preview_Crystal>().isLoaded());
    // Editing the search drops the choice.
    r.txtProcura2->setText("BI");
    EXPECT_EQ(r.txtCodigo2->Text(), "");
    // Enter in the classification box runs nothing.
    r.txtProcura8->setText("VAR");
    r.txtProcura8->SetFocus();
    forms::press(Qt::Key_Return);
    EXPECT_FALSE(gConsCliClass->isLoaded());
    r.Unload();
}

} // namespace
