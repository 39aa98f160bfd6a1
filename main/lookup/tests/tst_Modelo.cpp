// The column model and the window's load.
#include "CenarioConsulta.h"

#include "platform/vb/Error.h"

namespace {

// Exercises the lookup window's column settings and what loading it makes of them. The first two
// tests work on a window that is never shown and check the column properties, while the Carga
// tests take a window from the fixture's bancos() or nova(), finish its settings, call Show and
// then read the controls. The order matters: the load turns the settings into grid, header
// buttons, chooser and size tag. Several checks unload and load again, because a second load must
// start from the same settings and not from leftovers.
TEST(ModeloDeColunas, HeaderLosesOnlyItsFirstAmpersand)
{
    FrmConsulta1 c;
    c.setCols(4);
    // "A&B&C" gives "AB&C": the first ampersand goes and the second stays. A header without one
    // passes through unchanged.
    const std::pair<const char *, const char *> casos[] = {
        {"Cód.&Grupo", "Cód.Grupo"}, {"&Código", "Código"}, {"Nome", "Nome"}, {"A&B&C", "AB&C"}};
    for (int i = 0; i < 4; ++i) {
        c.setCabCampo(i, casos[i].first);
        // The stored header keeps its ampersand, since the header button still shows "&Código" as
        // its caption; the stripped form is worked out on reading.
        EXPECT_EQ(c.CabCampo(i), casos[i].first);
        EXPECT_EQ(c.CabecalhoSemAtalho(i), casos[i].second);
    }
}

TEST(ModeloDeColunas, ColsEmptiesEveryColumnAndBoundsAreChecked)
{
    FrmConsulta1 c;
    c.setCols(2);
    c.setNomCampo(1, "Nome");
    c.setKeyCampo(1, true);
    c.setSqlCampo(0, "Distinct");
    // The prefix reads back with a blank added at its end, which keeps it apart from a field name
    // that follows.
    EXPECT_EQ(c.SqlCampo(0), "Distinct ");
    // The flag also accepts the Portuguese word for true as text, not just a bool.
    c.setNumCampo(0, QString("Verdadeiro"));
    EXPECT_TRUE(c.NumCampo(0));
    // Column 1 exists before and after this call, yet its name and key flag are gone. The count
    // therefore has to be set before the columns are described.
    c.setCols(3);
    EXPECT_EQ(c.Cols(), 3);
    EXPECT_EQ(c.NomCampo(1), "");
    EXPECT_FALSE(c.KeyCampo(1));
    EXPECT_FALSE(c.NumCampo(0));
    try {
        // With three columns the valid indexes are 0 to 2, so 3 is the first one refused. The
        // error number is Visual Basic's "Subscript out of range".
        c.setNomCampo(3, "x");
        FAIL() << "an index past the last column was taken";
    } catch (const platform::vb::Error &e) {
        EXPECT_EQ(e.Number, 9);
    }
    // Setting properties does not load the window.
    EXPECT_FALSE(c.isLoaded());
}

class Carga : public CenarioConsulta {};

TEST_F(Carga, ButtonsFollowTheRegistryFormAndCadBottons)
{
    struct Caso {
        bool cadastro;
        QString botoes;
        bool novo, edita;
    };
    // The first character rules the Novo pair and the second the Edita pair: "21" hides the first
    // pair and keeps the second, "10" does the reverse. An empty text shows both, and without a
    // registry form even "11" shows neither.
    const Caso casos[] = {{true, "", true, true},
                          {true, "21", false, true},
                          {true, "10", true, false},
                          {false, "11", false, false}};
    for (const Caso &caso : casos) {
        FrmConsulta1 &c = bancos();
        if (caso.cadastro)
            c.setFrmCadastro(&forms::Default<FrmCadBanco>());
        c.setCadBottons(caso.botoes);
        c.Show();
        EXPECT_EQ(c.Toolbar1->Buttons(1)->Visible(), caso.novo) << caso.botoes.toStdString();
        EXPECT_EQ(c.Toolbar1->Buttons(2)->Visible(), caso.novo);
        EXPECT_EQ(c.Toolbar1->Buttons(3)->Visible(), caso.edita);
        EXPECT_EQ(c.Toolbar1->Buttons(4)->Visible(), caso.edita);
        // The label depends on the registry form alone, so it stays up for "21" and "10" too.
        EXPECT_EQ(c.lblMostra->Visible(), caso.cadastro);
        EXPECT_FALSE(c.Toolbar1->Buttons(5)->Visible());   // browse: no Return
        EXPECT_TRUE(c.Toolbar1->Buttons(7)->Visible());
        EXPECT_EQ(c.Toolbar1->Buttons(1)->ToolTipText(), "Novo Cadastro");
        EXPECT_EQ(c.Toolbar1->Buttons(3)->ToolTipText(), "Edita Dados");
        EXPECT_EQ(c.Toolbar1->Buttons(5)->ToolTipText(), "Restorna Dados");
        EXPECT_EQ(c.Toolbar1->Buttons(7)->ToolTipText(), "Imprime Dados");
        c.Unload();
    }
}

TEST_F(Carga, LaysOutColumnsHeadersChooserAndSizeTag)
{
    // Numero's width of 1 counts as hidden and is left out of the size tag. The sum there comes to
    // 4745, below the floor, so the tag is W6165H6570.
    FrmConsulta1 &c = nova("Cadastro de Banco ", "Banco", "",
                           {{"idBanco", "&Código", 1100, 1, "0000", true},
                            {"Numero", "Nú&mero", 1, 0},
                            {"Nome", "&Nome do Banco", 3000}});
    c.setRows(10);
    c.Show();
    EXPECT_EQ(c.Caption(), "Cadastro de Banco ");
    EXPECT_EQ(c.JanelaCarregada(), "S");
    EXPECT_EQ(c.SufixoOrdem(), " ");
    // Ten data rows plus the header row.
    EXPECT_EQ(c.GrdGrid->Rows(), 11);
    EXPECT_EQ(c.GrdGrid->Cols(), 4);   // the spare column last
    EXPECT_EQ(c.GrdGrid->ColWidth(3), 0);
    EXPECT_EQ(c.VSGrid->LargeChange(), 10);
    // The hidden column has no header button but stays in the chooser.
    EXPECT_TRUE(c.BuCell[0]->Visible());
    EXPECT_EQ(c.BuCell[0]->Caption(), "&Código");
    EXPECT_FALSE(c.BuCell[1]->Visible());
    EXPECT_EQ(c.BuCell[2]->Caption(), "&Nome do Banco");
    ASSERT_EQ(c.cbCampo->ListCount(), 3);
    EXPECT_EQ(c.cbCampo->List(0), "Código");
    EXPECT_EQ(c.cbCampo->List(1), "Número");
    // The item data carries the column's index, which ties a chooser entry to its column.
    EXPECT_EQ(c.cbCampo->ItemData(2), 2);
    EXPECT_EQ(c.cbCampo->ListIndex(), 0);
    EXPECT_EQ(c.TbSql->Text(), "");
    EXPECT_EQ(c.QtdChaves(), 1);
    // W = frame width + 120: grid left 120 + scroll bar left (120 + visible widths
    // + 10 per column) + scroll bar width 255; never narrower than the top
    // panel's tool bar, "F4 (Novo)" and Fechar side by side (6165).
    EXPECT_EQ(c.Tag(), QString("W%1H6570").arg(std::max(120 + (120 + 1100 + 3000 + 30) + 255 + 120, 6165)));
    EXPECT_EQ(c.GrdGrid->Row(), 1);
    EXPECT_EQ(situacao(c), "Resgistro Corrente: 0/0");   // the design text until the first selection

    // A second load gives the same key count and the same tag.
    const QString tag = c.Tag();
    c.Unload();
    EXPECT_EQ(c.JanelaCarregada(), "");
    c.Show();
    // A load that added to the previous count would give 2 here.
    EXPECT_EQ(c.QtdChaves(), 1);
    EXPECT_EQ(c.Tag(), tag);
}

TEST_F(Carga, TallRowsAndTheActiveFilterFrame)
{
    // Both extremes, far too low and far too high, end at the same height. At 15 twips a pixel,
    // 1100 twips hold 73 whole pixels, which is 1095.
    for (double altura : {0.5, 3000.0}) {
        FrmConsulta1 &c = bancos();
        c.setRows(2);
        c.setRowHeight(altura);
        c.Show();
        EXPECT_EQ(c.GrdGrid->RowHeight(1), 1095);   // 1100 twips, whole pixels
        EXPECT_EQ(c.GrdGrid->RowHeight(2), 1095);
        EXPECT_FALSE(c.fraProdutoConsulta->Visible());
        c.Unload();
    }
    // The table is still Banco, so it is the title that brings up the active filter's frame.
    FrmConsulta1 &d = nova("Cadastro Detalhe do Produto", "Banco", "", {{"idBanco", "&Código"}, {"Nome", "&Nome"}});
    d.Show();
    EXPECT_TRUE(d.fraProdutoConsulta->Visible());
    EXPECT_TRUE(d.optAtivo->Value());
}

} // namespace
