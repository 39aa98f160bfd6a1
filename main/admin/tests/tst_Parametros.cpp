// The feature switches screen: the grid by system type, a save that makes
// exactly the ticked switches active in one transaction, the reserved items
// 999 and 1000, and the per-register parameter search.
#include "AdminTeste.h"

#include "main/admin/FrmParametros.h"
#include "main/admin/FrmParametros2.h"
#include "main/lookup/FrmCons.h"
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"

using namespace platform;
using namespace admin_teste;

namespace {

// The trailing space belongs to the text. Some tests compare whole box texts with this constant,
// so trimming it would fail them even though the box still appears.
const QString kPergunta = QStringLiteral("Você deseja Salvar ");

// Each test but the first calls fixture() before abre(), because the form reads its types and
// switches when it loads. The helpers work on the shown form and on the stored rows, so a test can
// compare the grid with the tables after a save.
class Parametros : public database::testing::FormTest {
protected:
    // Two system types; switches 1, 3 and 13 and two more, one of them hidden.
    void fixture()
    {
        // The link table is emptied first, since its rows name codes of the other two tables.
        executa("Delete From ParaGrupo");
        executa("Delete From Parametros");
        executa("Delete From ParaProd");
        // The active type is deliberately not the first by name. A form that just took the first
        // entry of the combo would show MERCADO and fail the grid test.
        executa("Insert Into ParaProd (CodProd, Produto, Ativo) Values (1, 'MERCADO', 'N')");
        executa("Insert Into ParaProd (CodProd, Produto, Ativo) Values (2, 'PIZZARIA', 'S')");
        // The leading letters fix the grid order, which goes by description: type 2 shows 1, 3, 13
        // in rows 1 to 3, and type 1 shows 20 and then 1. Tests address switches by these row
        // numbers, so changing a letter moves their ticks to other switches. Switch 21 is both
        // hidden and active, which lets a save show that it turns off rows the grid does not hold.
        const char *linhas[] = {
            "(1, 'S', 'B Pizza meio a meio', 'Vendas', 'PIZZA', 'N')",
            "(3, 'N', 'C Ja tem pizza', 'Vendas', Null, 'N')",
            "(13, 'N', 'D Sem pizza', 'Vendas', 'PIZZA', 'N')",
            "(20, 'S', 'A Balanca', 'Produtos', 'MERCADO', 'N')",
            "(21, 'S', 'E Oculto', 'Produtos', 'PIZZA', 'S')",
        };
        for (const char *l : linhas)
            executa(QStringLiteral("Insert Into Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar) "
                                   "Values ") +
                    l);
        // Switch 1 is linked to type 2 here and to type 1 below, so it appears in both grids, at
        // row 1 for PIZZARIA and at row 2 for MERCADO.
        for (int id : {1, 3, 13, 21})
            executa(QString("Insert Into ParaGrupo (idCodigo, CodProd) Values (%1, 2)").arg(id));
        executa("Insert Into ParaGrupo (idCodigo, CodProd) Values (20, 1)");
        executa("Insert Into ParaGrupo (idCodigo, CodProd) Values (1, 1)");
    }
    FrmParametros &abre()
    {
        auto &f = forms::Default<FrmParametros>();
        forms::showActive(f);
        return f;
    }
    // Reading moves the grid's current cell and leaves it there, so a property read afterwards,
    // such as the back colour, belongs to the cell last asked for. Row 0 holds the headings and
    // switches start at row 1.
    QString celula(FrmParametros &f, int col, int row)
    {
        f.GrdPara->setCol(col);
        f.GrdPara->setRow(row);
        return f.GrdPara->Text();
    }
    // Changes the cell alone; nothing is stored until cmdSalvar is clicked. An unticked cell is
    // written as empty text while the grid loads it as "0", so the save has to take both as off.
    void marca(FrmParametros &f, int row, bool ligado)
    {
        f.GrdPara->setCol(2);
        f.GrdPara->setRow(row);
        f.GrdPara->setText(ligado ? "1" : "");
    }
    QString ativos() { return ativosDe("Parametros", "idCodigo"); }
    // Joins the keys of the active rows in key order, so one comparison shows both what is on and
    // that nothing else is: the fixture gives "1,20,21", and no active row gives an empty text.
    // Table and key names are pasted into the SQL and must be plain identifiers.
    QString ativosDe(const QString &tabela, const QString &chave)
    {
        QStringList l;
        data::Recordset rs(gConexao, "Select " + chave + " From " + tabela + " Where Ativo = 'S' Order By " + chave);
        for (; !rs.EOF_(); rs.MoveNext())
            l << rs.value(0).text();
        return l.join(',');
    }
};

} // namespace

TEST_F(Parametros, TheDeliveredDatabaseShowsItsSwitchesByDescription)
{
    // No fixture() here: the test reads the rows the database comes with, so its expected values
    // are queried and not written out.
    auto &f = abre();
    EXPECT_EQ(f.Caption(), "Manutenção Parametros do Sistema");
    ASSERT_EQ(f.cboSistema->ListIndex(), 0);
    EXPECT_EQ(f.cboSistema->Text(), "GERAL");
    const qint64 total = conta("Select Count(*) From Parametros P, ParaGrupo G Where P.idCodigo = G.idCodigo "
                               "And P.Ocultar = 'N' And G.CodProd = 1");
    // Without at least one visible switch the loop below would compare nothing and still pass.
    ASSERT_GT(total, 0);
    data::Recordset rs(gConexao, "Select P.idCodigo, P.Ativo From Parametros P, ParaGrupo G Where P.idCodigo = "
                                 "G.idCodigo And P.Ocultar = 'N' And G.CodProd = 1 Order By P.Descricao");
    // The query uses the grid's own order, so record n has to stand in row n. A stored 'S' is
    // shown as "1" and anything else as "0".
    for (int linha = 1; !rs.EOF_(); rs.MoveNext(), ++linha) {
        EXPECT_EQ(celula(f, 1, linha), rs.value(0).text());
        EXPECT_EQ(celula(f, 2, linha), rs.value(1).text() == "S" ? "1" : "0");
    }
    // The row after the last counted switch must be empty, which catches hidden switches that
    // slipped into the grid.
    EXPECT_TRUE(celula(f, 1, int(total) + 1).isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(Parametros, TheGridShowsTheChosenTypesVisibleSwitches)
{
    fixture();
    auto &f = abre();
    // The active type is chosen at load: PIZZARIA, after MERCADO in name order.
    EXPECT_EQ(f.cboSistema->Text(), "PIZZARIA");
    EXPECT_EQ(f.GrdPara->MaxCols(), 5);
    const QStringList cabecalhos = {"idCodigo", "Ativar (S/N)", "Descrição", "Utilização no Sistema", "Tipo Sistema"};
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(celula(f, c, 0), cabecalhos[c - 1]);
    EXPECT_EQ(celula(f, 1, 1), "1");
    EXPECT_EQ(celula(f, 2, 1), "1");
    EXPECT_EQ(celula(f, 3, 1), "B Pizza meio a meio");
    EXPECT_EQ(celula(f, 4, 1), "Vendas");
    EXPECT_EQ(celula(f, 5, 1), "PIZZA");
    EXPECT_EQ(celula(f, 1, 2), "3");
    EXPECT_EQ(celula(f, 2, 2), "0");
    // The Null in Campo of switch 3 is shown as empty text.
    EXPECT_EQ(celula(f, 5, 2), "");
    EXPECT_EQ(celula(f, 1, 3), "13");
    // Switch 21 is linked to this type too, but its Ocultar is 'S', so the list ends after three
    // rows.
    EXPECT_TRUE(celula(f, 1, 4).isEmpty());
    // Active rows are green, the others the grid's colour.
    f.GrdPara->setCol(3);
    // BackColor tells of the current cell, so row and column are set before each reading.
    f.GrdPara->setRow(1);
    EXPECT_EQ(f.GrdPara->BackColor(), 0x80FF80);
    f.GrdPara->setRow(2);
    EXPECT_EQ(f.GrdPara->BackColor(), 0xFFFFB9);
    // Another type: its own switches.
    f.cboSistema->setListIndex(0);
    // MERCADO lists 20 before 1 because "A Balanca" sorts before "B Pizza meio a meio"; the codes
    // play no part in the order.
    EXPECT_EQ(celula(f, 1, 1), "20");
    EXPECT_EQ(celula(f, 1, 2), "1");
    EXPECT_TRUE(celula(f, 1, 3).isEmpty());
}

TEST_F(Parametros, SavingActivatesExactlyTheTickedSwitchesAndTheType)
{
    fixture();
    // This leaves 20 and 21 stored as active. Switch 21 is not in the MERCADO grid, so the empty
    // result after the first save can come about only if the save also resets rows it does not
    // show.
    executa("Update Parametros Set Ativo = 'N' Where idCodigo = 1");
    auto &f = abre();
    f.cboSistema->setListIndex(0); // MERCADO: 20 and 1
    marca(f, 1, false);            // 20
    marca(f, 2, false);            // 1
    boxes.answer(forms::vbYes, kPergunta);
    forms::click(f.cmdSalvar);
    // Hidden and other types' switches are turned off too.
    EXPECT_EQ(ativos(), "");
    // Choosing MERCADO in the combo and saving moves the active mark from type 2 to type 1;
    // exactly one type is active afterwards.
    EXPECT_EQ(ativosDe("ParaProd", "CodProd"), "1");
    // The form stays open after a successful save, so the second save works on the same grid.
    marca(f, 1, true);
    boxes.answer(forms::vbYes, kPergunta);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(ativos(), "20");
    // The records are kept in the order the boxes appeared, so the front one is the question of
    // the first save.
    EXPECT_EQ(boxes.boxes().front().title, "Manutenção Parametros do Sistema");
    EXPECT_EQ(boxes.boxes().front().icon, forms::vbQuestion);
    // The grid shows what is stored.
    EXPECT_EQ(celula(f, 2, 1), "1");
    EXPECT_FALSE(gConexao.inTransaction());
}

TEST_F(Parametros, NoSavesNothing)
{
    fixture();
    auto &f = abre();
    // Unticking switch 1 gives the save something to change. Had it gone ahead, the active list
    // would be empty and not the fixture's "1,20,21".
    marca(f, 1, false);
    boxes.answer(forms::vbNo, kPergunta);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(ativos(), "1,20,21");
}

TEST_F(Parametros, SwitchOneCreatesTheReservedItemsAndThirteenDeletesThem)
{
    fixture();
    // Items go before groups, because a group counts as unused only once its items are gone. The
    // second delete spares groups that still hold other items.
    executa("Delete From ProdutoEstoque Where idItemProduto In (999, 1000)");
    executa("Delete From ProdutoGrupo Where idProdGrupo In (1, 2) And Not Exists (Select 1 From ProdutoEstoque E "
            "Where E.idProdGrupo = ProdutoGrupo.idProdGrupo)");
    auto &f = abre();
    boxes.answer(forms::vbYes, kPergunta);
    forms::click(f.cmdSalvar);
    // Switch 1 was loaded ticked and stays on. Switches 20 and 21 go off, since neither stands in
    // the PIZZARIA grid.
    EXPECT_EQ(ativos(), "1");
    EXPECT_EQ(valor("Select Descricao From ProdutoGrupo Where idProdGrupo = 1").text(), "PIZZA");
    EXPECT_EQ(valor("Select Descricao From ProdutoGrupo Where idProdGrupo = 2").text(), "INGREDIENTE");
    // The item number is in ProdutoEstoque and the description in Produto, so the check joins both
    // tables and shows that the save made a matching pair of rows.
    data::Recordset meio(gConexao, "Select E.Meio, E.idProdGrupo, P.Descricao, E.PesoGr, E.TipoEstoque, E.Ativo "
                                   "From ProdutoEstoque E, Produto P Where P.idProduto = E.idProduto "
                                   "And E.idItemProduto = 999");
    // Stops the test here if the item was not made, before fields of an empty record set are read.
    ASSERT_FALSE(meio.EOF_());
    EXPECT_EQ(meio("Meio").text(), "S");
    EXPECT_EQ(meio("idProdGrupo").toLong(), 1);
    EXPECT_EQ(meio("Descricao").text(), "PIZZA MEIO");
    EXPECT_EQ(meio("TipoEstoque").text(), "1");
    data::Recordset emb(gConexao, "Select E.Meio, E.idProdGrupo, P.Descricao From ProdutoEstoque E, Produto P "
                                  "Where P.idProduto = E.idProduto And E.idItemProduto = 1000");
    ASSERT_FALSE(emb.EOF_());
    EXPECT_EQ(emb("Meio").text(), "N");
    EXPECT_EQ(emb("idProdGrupo").toLong(), 2);
    EXPECT_EQ(emb("Descricao").text(), "EMBALAGEM");
    // The save question is the only box: making the groups, or finding them already under the
    // reserved names, needs no consent from the user.
    EXPECT_TRUE(boxes.texts() == QStringList{kPergunta});

    // Saving again: both items are there as the screen made them; nothing
    // is said and nothing doubles.
    boxes.answer(forms::vbYes, kPergunta);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(boxes.texts(), (QStringList{kPergunta, kPergunta}));
    // Two saves must still give two products, one for each description, and not four.
    EXPECT_EQ(conta("Select Count(*) From Produto Where Descricao In ('PIZZA MEIO', 'EMBALAGEM')"), 2);
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque Where idItemProduto In (999, 1000)"), 2);

    // Switch 13 deletes them (it comes after switch 1 in the description order).
    marca(f, 3, true);
    boxes.answer(forms::vbYes, kPergunta);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque Where idItemProduto In (999, 1000)"), 0);
    // Switch 13 removes the items but leaves switch 1 on. In this one save row 1 handles switch 1
    // first and row 3 then deletes both items, so the order of the rows decides the outcome.
    EXPECT_EQ(ativos(), "1,13");
}

// A shop's own product on a reserved number is told at every save, and
// stays as it is; the other reserved item is made or left as the screen's.
TEST_F(Parametros, AShopsOwnProductOnAReservedNumberIsToldAtEverySave)
{
    struct Caso {
        int numero; // the number the shop's product holds
        QString aviso;
        int outro; // the reserved item made beside it
    };
    const Caso casos[] = {
        {999, "Já Existe um Produto com o Código 999, Recadastrar com outro número", 1000},
        {1000, "Já Existe um Produto com o Código 1000, Recadastrar com outro número", 999},
    };
    // The fixture and the form serve both cases, since the loop changes only products and items,
    // which the save looks up anew each time.
    fixture();
    auto &f = abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero);
        // Both numbers are freed so that the case before leaves nothing behind. The items go
        // before product 500, because one of them names it.
        executa("Delete From ProdutoEstoque Where idItemProduto In (999, 1000)");
        executa("Delete From Produto Where idProduto = 500");
        executa("Insert Into Produto (idProduto, Descricao) Values (500, 'REFRIGERANTE')");
        executa(QString("Insert Into ProdutoEstoque (idItemProduto, idProduto, VendaAtual, Ativo) "
                        "Values (%1, 500, 6, 'S')")
                    .arg(c.numero));
        // The second save finds the other reserved item already made, and must still give the same
        // single warning.
        for (int vez = 1; vez <= 2; ++vez) {
            // The box list grows through the whole test, so each save looks only at what came
            // after this mark. In the second save of the first case the mark is 2, and the
            // question and the warning follow it.
            const size_t antes = boxes.boxes().size();
            boxes.answer(forms::vbYes, kPergunta);
            boxes.answer(forms::vbOK, c.aviso);
            forms::click(f.cmdSalvar);
            EXPECT_EQ(boxes.texts().mid(qsizetype(antes)), (QStringList{kPergunta, c.aviso})) << "save " << vez;
        }
        EXPECT_EQ(
            valor(QString("Select idProduto From ProdutoEstoque Where idItemProduto = %1").arg(c.numero)).toLong(),
            500);
        // Checked after two saves, so a count of 1 shows both that the other item was made and
        // that it was not doubled.
        EXPECT_EQ(conta(QString("Select Count(*) From ProdutoEstoque Where idItemProduto = %1").arg(c.outro)), 1);
    }
}

TEST_F(Parametros, SwitchThreeStoredOnKeepsTheReservedItemsAway)
{
    fixture();
    // 3 sorts before 1 here: its row is written (on) before switch 1 asks.
    executa("Update Parametros Set Descricao = '0 Ja tem pizza' Where idCodigo = 3");
    // Clears the two numbers beforehand, so that the zero at the end means the save made nothing.
    executa("Delete From ProdutoEstoque Where idItemProduto In (999, 1000)");
    auto &f = abre();
    // The tick below goes by row number. If the changed description did not bring switch 3 to row
    // 1, another switch would be ticked and the result would mean something else.
    ASSERT_EQ(celula(f, 1, 1), "3");
    marca(f, 1, true);
    boxes.answer(forms::vbYes, kPergunta);
    forms::click(f.cmdSalvar);
    // Switch 1 is still stored as on; what switch 3 holds back is the making of the items.
    EXPECT_EQ(ativos(), "1,3");
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque Where idItemProduto In (999, 1000)"), 0);
}

TEST_F(Parametros, TheShopsOwnGroupsAreRenamedOnlyWhenTheUserSaysSo)
{
    struct Caso {
        const char *nome;
        std::vector<std::pair<int, const char *>> grupos;   // the shop's groups before the save
        int resposta;                                       // to the question; 0: none asked
        QStringList nomeados;                               // the renames the question names
        const char *depois;                                 // groups 1 and 2 after the save
    };
    // The length of nomeados is also the number of renames the question may list, so a case that
    // gives only the start of each line, as the ones answered No do, still needs one entry for
    // each group. In the last case the No must also keep the missing group 2 from being made,
    // which leaves "1 Lanches".
    const std::vector<Caso> casos = {
        {"both renamed, yes", {{1, "Salgados"}, {2, "Bebidas"}}, forms::vbYes,
         {"Grupo 1 \"Salgados\" passa a ser \"PIZZA\"", "Grupo 2 \"Bebidas\" passa a ser \"INGREDIENTE\""},
         "1 PIZZA,2 INGREDIENTE"},
        {"both renamed, no", {{1, "Salgados"}, {2, "Bebidas"}}, forms::vbNo,
         {"Grupo 1 \"Salgados\"", "Grupo 2 \"Bebidas\""}, "1 Salgados,2 Bebidas"},
        {"only group 1 is the shop's", {{1, "Pizzas"}, {2, "INGREDIENTE"}}, forms::vbYes,
         {"Grupo 1 \"Pizzas\" passa a ser \"PIZZA\""}, "1 PIZZA,2 INGREDIENTE"},
        {"reserved names already", {{1, "PIZZA"}, {2, "INGREDIENTE"}}, 0, {}, "1 PIZZA,2 INGREDIENTE"},
        {"no groups yet", {}, 0, {}, "1 PIZZA,2 INGREDIENTE"},
        {"group 2 missing", {{1, "Lanches"}}, forms::vbNo, {"Grupo 1 \"Lanches\""}, "1 Lanches"},
    };
    fixture();
    auto &f = abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Stock items go first because they refer to the products and groups deleted after them.
        // Whole tables are emptied, so every case starts with just its own groups.
        executa("Delete From ProdutoEstoque");
        executa("Delete From Produto");
        executa("Delete From ProdutoGrupo");
        // The names are pasted between quotes, so a case must not use a name with an apostrophe.
        for (const auto &[id, nome] : c.grupos)
            executa(QString("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (%1, '%2')").arg(id).arg(nome));
        // A case answered No leaves switch 1 off in the open grid, so it is ticked again before
        // every save.
        marca(f, 1, true);
        boxes.answer(forms::vbYes, kPergunta);
        // Answers are set before the click, because the boxes come up while the click is being
        // handled.
        if (c.resposta)
            boxes.answer(c.resposta, "O parâmetro 1 usa os grupos de produtos 1 PIZZA e 2 INGREDIENTE");
        if (c.resposta == forms::vbNo)
            boxes.answer(forms::vbOK, "Grupos não renomeados: o parâmetro 1 ficou desativado");
        const size_t antes = boxes.boxes().size();
        forms::click(f.cmdSalvar);
        const auto &caixas = boxes.boxes();
        // Counts the boxes of this save: 1 when no group question is asked, 2 when it is answered
        // Yes, and 3 when it is answered No, as the notice follows. It is an ASSERT because the
        // index below relies on it.
        ASSERT_EQ(caixas.size(), antes + 1 + (c.resposta ? 1 : 0) + (c.resposta == forms::vbNo ? 1 : 0));
        if (c.resposta) {
            // The record at antes is the save question, so the group question is the next one.
            const forms::BoxRecord &pergunta = caixas[antes + 1];
            EXPECT_EQ(pergunta.icon, forms::vbQuestion);
            EXPECT_EQ(pergunta.title, "Manutenção Parametros do Sistema");
            for (const QString &n : c.nomeados)
                EXPECT_TRUE(pergunta.text.contains(n)) << pergunta.text.toStdString();
            // The contains checks would miss a rename too many. Counting the phrase makes the list
            // exact: with group 2 already INGREDIENTE, it must occur once.
            EXPECT_EQ(pergunta.text.count("passa a ser"), c.nomeados.size()) << pergunta.text.toStdString();
        }
        QStringList grupos;
        for (data::Recordset rs(gConexao, "Select idProdGrupo, Descricao From ProdutoGrupo Order By 1"); !rs.EOF_();
             rs.MoveNext())
            grupos << rs.value(0).text() + " " + rs.value(1).text();
        EXPECT_EQ(grupos.join(','), c.depois);
        // Switch 1 goes through on a Yes and also when nothing had to be asked; a No is the one
        // outcome that turns it off.
        const bool ligado = c.resposta != forms::vbNo;
        EXPECT_EQ(ativos(), ligado ? "1" : "");
        // After a No the grid must drop the user's tick, as it shows the stored state again.
        EXPECT_EQ(celula(f, 2, 1), ligado ? "1" : "0");
        EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque Where idItemProduto In (999, 1000)"), ligado ? 2 : 0);
        EXPECT_FALSE(gConexao.inTransaction());
    }
}

TEST_F(Parametros, TheHalfAndHalfItemGetsItsNumberAsItsBarCodeWhenNoOtherItemHasIt)
{
    fixture();
    executa("Delete From ProdutoEstoque Where idItemProduto In (999, 1000)");
    auto &f = abre();
    boxes.answer(forms::vbYes, kPergunta);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(valor("Select Barra From ProdutoEstoque Where idItemProduto = 999").text(), "999");
    // An item 999 saved before without a bar code gets it on the next save.
    executa("Update ProdutoEstoque Set Barra = Null Where idItemProduto = 999");
    // This save meets an item 999 that already exists, so it shows the bar code being filled in on
    // an old row and not just at creation.
    boxes.answer(forms::vbYes, kPergunta);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(valor("Select Barra From ProdutoEstoque Where idItemProduto = 999").text(), "999");
    // Another item holding the bar code keeps it alone.
    executa("Update ProdutoEstoque Set Barra = Null Where idItemProduto = 999");
    // Item 1000 stands in for the other item, since the first save made it. Item 999 is emptied
    // before this, so both conditions of the rule are met at once.
    executa("Update ProdutoEstoque Set Barra = '999' Where idItemProduto = 1000");
    boxes.answer(forms::vbYes, kPergunta);
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(valor("Select Barra From ProdutoEstoque Where idItemProduto = 999").isNull());
}

TEST_F(Parametros, AFailurePartWayChangesNothing)
{
    fixture();
    auto &f = abre();
    // Ticks switch 3, so a save that went through would give "1,3" and could not be mistaken for
    // the untouched state.
    marca(f, 2, true);
    int execucoes = 0;
    // The error comes at the third execute, when two statements have already gone through; those
    // are what the rollback has to undo. The hook refers to the local counter, so it must be
    // removed before this test ends.
    gConexao.setFaultHook([&](const QString &op) {
        if (op == "execute" && ++execucoes == 3)
            throw data::DbError("lock conflict on no wait transaction", -901);
    });
    boxes.answer(forms::vbYes, kPergunta);
    boxes.answer(forms::vbOK, "lock conflict");
    forms::click(f.cmdSalvar);
    gConexao.setFaultHook(nullptr);
    EXPECT_EQ(ativos(), "1,20,21");
    EXPECT_EQ(ativosDe("ParaProd", "CodProd"), "2");
    EXPECT_FALSE(gConexao.inTransaction());
    // A failed save closes this form, while a successful one leaves it open.
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(boxes.texts().last().contains("Manutenção Parametros do Sistema(Salvando)"));
}

// Adds 80 switches to the three visible ones of PIZZARIA, which makes 83 rows. "Z 100" to "Z 179"
// sort after the B, C and D rows and among themselves by number, so row 83 is switch 179.
TEST_F(Parametros, TheGridGrowsToEverySwitch)
{
    fixture();
    for (int i = 100; i < 180; ++i) {
        // The placeholder %1 stands twice in the text, and one arg call fills both places.
        executa(QString("Insert Into Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar) "
                        "Values (%1, 'N', 'Z %1', 'X', 'Y', 'N')")
                    .arg(i));
        executa(QString("Insert Into ParaGrupo (idCodigo, CodProd) Values (%1, 2)").arg(i));
    }
    auto &f = abre();
    EXPECT_EQ(celula(f, 1, 83), "179");
    // Ticking the last row shows that the save reads as far as the grid has grown.
    marca(f, 83, true);
    boxes.answer(forms::vbYes, kPergunta);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(valor("Select Ativo From Parametros Where idCodigo = 179").text(), "S");
}

TEST_F(Parametros, TheButtonsOpenTheSettingsAndTheRegisterParameters)
{
    fixture();
    // The settings screen loads from CliDono, so it is given a row to show.
    executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')");
    auto &f = abre();
    forms::click(f.cmdParametros2);
    EXPECT_TRUE(forms::Default<FrmParametros2>().Visible());
    // The settings window has come to the front, so the switches form is made active again before
    // its next button is clicked.
    forms::activate(&f);
    forms::click(f.cmdParametroCaixa);
    forms::click(f.cmdParametroCaixa);
    int consultas = 0;
    // Each click opens a search window of its own, so the test looks through all widgets and
    // counts the visible ones with this caption. The caption ends in a space, which the comparison
    // needs.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *c = dynamic_cast<FrmCons *>(w); c && c->Visible() && c->Caption() == "Parametrização por caixa ")
            ++consultas;
    EXPECT_EQ(consultas, 2);
}
