// The print sequence every report screen shares: the preview closed before
// any row is read, formula fields matched by their exact names, stored
// formulas kept where the screen sets nothing, and a missing report file.
#include "common/Frm_Preview_Crystal.h"
#include "database/testing/FreshDatabase.h"
#include "common/ImprimeRelatorio.h"
#include "platform/vb/App.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using platform::report::ReportData;

// SetUp writes this text out as RelTeste.rpt. {@Datade} and {@DataDe} differ only in case, so a
// match that ignored case would show up as a changed 'guardada'. The stored 'N' likewise reveals
// whether {@Zebrado} was touched.
const char *kDefinicao = R"({
  "title": "Teste",
  "subtitles": ["Período: {@Datade} a {@Dataate}"],
  "formulas": [
    {"name": "{@Datade}", "formula": "''"},
    {"name": "{@DataDe}", "formula": "'guardada'"},
    {"name": "{@Zebrado}", "formula": "'N'"}
  ],
  "columns": [{"field": "Produto", "heading": "Produto"}],
  "zebra": "{@Zebrado}"
})";

// Builds n one-cell rows, "Item 0" upwards. With n = 0 the field list is still filled, which is
// how a query that found nothing differs here from a failed builder's default Dados().
ReportData linhas(int n)
{
    ReportData d;
    d.fields = {"PRODUTO"};
    for (int i = 0; i < n; ++i)
        d.rows.push_back({vb::Variant(QStringLiteral("Item %1").arg(i))});
    return d;
}

// Gives each test its own application folder holding one report, on top of the form and message
// box support inherited from FormTest.
class Convencao : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        QDir().mkpath(pasta.filePath("Rpt"));
        QFile f(pasta.filePath("Rpt/RelTeste.rpt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kDefinicao);
        f.close();
        vb::App::setPath(pasta.path());
    }
    void TearDown() override
    {
        // The application path is global and outlives the fixture, while pasta deletes its folder
        // when the fixture is destroyed, so the path is cleared first.
        vb::App::setPath(QString());
        FormTest::TearDown();
    }
    // Both callbacks capture by value because they run later, inside Imprime, after these
    // parameters are gone. Tests replace dados to observe when, or whether, the rows are read.
    static Relatorio::Pedido pedido(const QString &arquivo, int n, std::vector<Relatorio::Formula> formulas = {})
    {
        Relatorio::Pedido p;
        p.arquivo = arquivo;
        p.dados = [n] { return Relatorio::Dados(linhas(n)); };
        p.formulas = [formulas] { return formulas; };
        p.rotuloErro = QStringLiteral("FrmTeste(Imprimindo)");
        return p;
    }
    static Frm_Preview_Crystal &preview() { return forms::Default<Frm_Preview_Crystal>(); }

    QTemporaryDir pasta;
};

TEST_F(Convencao, ThePreviewClosesBeforeTheRowsAreReadEvenWhenThereAreNone)
{
    // Leaves a preview open on purpose: without it, finding the form closed during the next read
    // would prove nothing.
    ASSERT_TRUE(Relatorio::Imprime(pedido("RelTeste.rpt", 2)));
    ASSERT_TRUE(preview().Visible());
    EXPECT_EQ(preview().Report->data().rows.size(), 2u);

    Relatorio::Pedido vazio = pedido("RelTeste.rpt", 0);
    // Starts as true so that a builder that never ran also fails the check below.
    bool abertoAoLer = true;
    vazio.dados = [&] {
        abertoAoLer = preview().isLoaded();
        return Relatorio::Dados(linhas(0));
    };
    // The answer has to be registered before the call, since the box appears while Imprime is
    // running.
    boxes.answer(forms::vbOK, "Não existem dados para visualização do relatório.");
    EXPECT_FALSE(Relatorio::Imprime(vazio));
    EXPECT_FALSE(abertoAoLer);
    EXPECT_FALSE(preview().isLoaded());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].icon, forms::vbInformation);
    EXPECT_EQ(boxes.boxes()[0].title, "BORVANTE");

    // A builder that failed has reported on its own: no second box, no preview.
    ASSERT_TRUE(Relatorio::Imprime(pedido("RelTeste.rpt", 1)));
    // The preview was reopened just above, so finding it unloaded afterwards shows that this call
    // closed it. The box count stays at the 1 left by the empty run.
    Relatorio::Pedido falhou = pedido("RelTeste.rpt", 0);
    falhou.dados = [] { return Relatorio::Dados(); };
    EXPECT_FALSE(Relatorio::Imprime(falhou));
    EXPECT_FALSE(preview().isLoaded());
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST_F(Convencao, FormulaFieldsAreSetByTheirExactNamesOnly)
{
    platform::report::SimulatedEngine motor;
    // The field order differs from the request's: the request gives {@Datade}, {@Zebrado},
    // {@NomeRel}, while the calls expected below are {@NomeRel}, then {@Datade}. {@DataDe} gets no
    // call and keeps its empty text.
    motor.define("RelNomes.rpt", {"{@DataDe}", "{@NomeRel}", "{@Datade}"});
    ASSERT_TRUE(Relatorio::Imprime(pedido("RelNomes.rpt", 1,
                                          {{"{@Datade}", Relatorio::Literal("01/03/2024")},
                                           {"{@Zebrado}", "'S'"},
                                           {"{@NomeRel}", Relatorio::Literal(" Estoque D'Água")}})));
    EXPECT_EQ(motor.formulaText("RelNomes.rpt", "{@Datade}"), "'01/03/2024'");
    EXPECT_EQ(motor.formulaText("RelNomes.rpt", "{@DataDe}"), "");
    // The text goes in as it stands, its apostrophe neither doubled nor dropped.
    EXPECT_EQ(motor.formulaText("RelNomes.rpt", "{@NomeRel}"), "' Estoque D'Água'");
    // Walked in the report's own order; the field the report lacks is never met.
    QStringList campos;
    for (const platform::report::ReportCall &c : motor.calls())
        if (c.function == "FormulaField")
            campos << c.arguments.value(0);
    EXPECT_EQ(campos, QStringList({"{@NomeRel}", "{@Datade}"}));
    EXPECT_EQ(motor.callNames().filter("ViewReport"), QStringList({"ViewReport RelNomes.rpt"}));
}

TEST_F(Convencao, AFieldTheScreenDoesNotSetKeepsTheStoredFormula)
{
    // Two-colour box unticked: the screen names no {@Zebrado}.
    ASSERT_TRUE(Relatorio::Imprime(pedido("RelTeste.rpt", 1, {{"{@Datade}", "'01/03/2024'"}})));
    // formulaValue gives the evaluated result, so the stored text 'N' reads back without its
    // quotes.
    EXPECT_EQ(preview().Report->formulaValue("{@Zebrado}"), "N");
    EXPECT_EQ(preview().Report->formulaValue("{@DataDe}"), "guardada");
    EXPECT_EQ(preview().Report->formulaValue("{@Datade}"), "01/03/2024");
    // Ticked.
    ASSERT_TRUE(Relatorio::Imprime(pedido("RelTeste.rpt", 1, {{"{@Zebrado}", "'S'"}})));
    EXPECT_EQ(preview().Report->formulaValue("{@Zebrado}"), "S");
    // The date set by the first print does not carry over: the second starts again from the stored
    // '' and changes only {@Zebrado}.
    EXPECT_EQ(preview().Report->formulaValue("{@Datade}"), "");
}

TEST_F(Convencao, AMissingFileIsReportedWithTheScreensLabelAndNoPreview)
{
    ASSERT_TRUE(Relatorio::Imprime(pedido("RelTeste.rpt", 1)));
    Relatorio::Pedido falta = pedido("RelNaoExiste.rpt", 1);
    // Stays false only if the missing file stops the print before the rows are requested.
    bool leu = false;
    falta.dados = [&] {
        leu = true;
        return Relatorio::Dados(linhas(1));
    };
    boxes.answer(forms::vbOK, "FrmTeste(Imprimindo)");
    EXPECT_FALSE(Relatorio::Imprime(falta));
    EXPECT_FALSE(leu);
    EXPECT_FALSE(preview().isLoaded());
    // An assertion, because the next line indexes the first text and must not run on an empty
    // list.
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains("RelNaoExiste.rpt")) << boxes.texts()[0].toStdString();
}

} // namespace
