// The paged grid: pages, the current record, keys, clicks, masks and Nulls.
#include "CenarioConsulta.h"

namespace {

// Drives a lookup window through its scroll bar, grid, keys and clicks, and checks the cells, the
// status text and the SQL recorded in comandos. The scroll bar's Value is the record number in the
// whole result and the grid's Row is its place on a page of 16, so each move must keep the two in
// step. A test first fills the database, then shows the window and searches, because paging works
// on the result of the last search.
class Grade : public CenarioConsulta {};

TEST_F(Grade, FortyRecordsOnPagesOfSixteen)
{
    FrmConsulta1 &c = listaDeBancos(40);
    EXPECT_EQ(situacao(c), "Registro Corrente: 1/40");
    EXPECT_EQ(c.GrdGrid->Row(), 1);
    struct Caso {
        int valor, primeiro, ultimoPreenchido, linha;
    };
    // Record 40 lies on the page that starts at (40 - 1) / 16 * 16 + 1 = 33, in row 8, so that
    // page has only 8 filled rows. Going from 40 to 2 checks that a full page replaces the short
    // one.
    for (const Caso caso : {Caso{16, 1, 16, 16}, Caso{17, 17, 16, 1}, Caso{40, 33, 8, 8}, Caso{2, 1, 16, 2}}) {
        c.VSGrid->setValue(caso.valor);
        EXPECT_EQ(celula(c, 1, 0), QString("%1").arg(caso.primeiro, 4, 10, QChar('0'))) << caso.valor;
        EXPECT_NE(celula(c, caso.ultimoPreenchido, 0), "") << caso.valor;
        if (caso.ultimoPreenchido < 16) {
            EXPECT_EQ(celula(c, caso.ultimoPreenchido + 1, 0), "") << caso.valor;
        }
        EXPECT_EQ(c.GrdGrid->Row(), caso.linha) << caso.valor;
        EXPECT_EQ(c.GrdGrid->SelStartRow(), caso.linha);
        // The grid's Tag carries a leading space before the row, the scroll bar's Tag holds the
        // bare record number.
        EXPECT_EQ(c.GrdGrid->Tag(), " " + QString::number(caso.linha));
        EXPECT_EQ(c.VSGrid->Tag(), QString::number(caso.valor));
        EXPECT_EQ(situacao(c), QString("Registro Corrente: %1/40").arg(caso.valor));
    }
    clicaLinha(c, 5);
    EXPECT_EQ(c.VSGrid->Value(), 5);
    EXPECT_EQ(c.GrdGrid->Row(), 5);
    // The last page's empty rows: a click there keeps the current row.
    c.VSGrid->setValue(40);
    // Row 12 of the page starting at 33 would be record 44, past the last one.
    clicaLinha(c, 12);
    EXPECT_EQ(c.VSGrid->Value(), 40);
    EXPECT_EQ(c.GrdGrid->Row(), 8);
}

TEST_F(Grade, KeysMoveTheRecordAndADownFromTheBoxOnlyEntersTheGrid)
{
    FrmConsulta1 &c = listaDeBancos(40);
    c.TbSql->SetFocus();
    // The first Down only moves the focus, so the record stays at 1; the second one moves to
    // record 2.
    forms::press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(c.GrdGrid));
    EXPECT_EQ(c.VSGrid->Value(), 1);
    EXPECT_FALSE(c.SetaPendente());
    forms::press(Qt::Key_Down);
    EXPECT_EQ(c.VSGrid->Value(), 2);
    EXPECT_EQ(c.GrdGrid->Row(), 2);
    struct Caso {
        Qt::Key tecla;
        int valor;
    };
    // The steps go on from record 2. Paging moves by 16 and keeps the row (2, 18, 34) until an end
    // stops it: 34 + 16 = 50 becomes 40, and 7 - 16 becomes 1.
    for (const Caso caso : {Caso{Qt::Key_PageDown, 18}, Caso{Qt::Key_PageDown, 34}, Caso{Qt::Key_PageDown, 40},
                            Caso{Qt::Key_Up, 39}, Caso{Qt::Key_PageUp, 23}, Caso{Qt::Key_PageUp, 7},
                            Caso{Qt::Key_PageUp, 1}, Caso{Qt::Key_End, 40}, Caso{Qt::Key_Down, 40},
                            Caso{Qt::Key_Home, 1}, Caso{Qt::Key_Up, 1}}) {
        forms::press(caso.tecla);
        EXPECT_EQ(c.VSGrid->Value(), caso.valor) << caso.tecla;
        EXPECT_EQ(c.GrdGrid->Row(), (caso.valor - 1) % 16 + 1) << caso.tecla;
        EXPECT_EQ(c.GrdGrid->SelStartRow(), c.GrdGrid->Row());
    }
    forms::press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(c.TbSql));
}

TEST_F(Grade, AnEmptyListIgnoresPagingKeys)
{
    FrmConsulta1 &c = bancosComCadastro();
    forms::showActive(c);
    procura(c, "NADA");
    // With no match both Max and Value rest at 0, and no key may move to a record 1 that does not
    // exist.
    EXPECT_EQ(c.VSGrid->Max(), 0);
    c.GrdGrid->SetFocus();
    for (Qt::Key tecla : {Qt::Key_Home, Qt::Key_PageUp, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Down})
        forms::press(tecla);
    EXPECT_EQ(c.VSGrid->Value(), 0);
    EXPECT_EQ(situacao(c), "Registro Corrente: 0/0");
}

TEST_F(Grade, EqualSortValuesNeitherRepeatNorSkipRows)
{
    // With one name for all 40 records, sorting by name alone leaves their order open, and pages
    // fetched by separate queries could then overlap.
    insereBancos(40, "MESMO NOME");
    FrmConsulta1 &c = bancos();
    forms::showActive(c);
    procura(c, "");
    forms::click(c.BuCell[2]);   // by name: every row ties
    ASSERT_EQ(c.VSGrid->Max(), 40);
    QStringList vistos;
    // The pages start at 1, 17 and 33 and give 16 + 16 + 8 = 40 codes; the inner loop stops at row
    // 8 on the last one.
    for (int v = 1; v <= 40; v += 16) {
        c.VSGrid->setValue(v);
        for (int r = 1; r <= 16 && v + r - 1 <= 40; ++r)
            vistos << celula(c, r, 0);
    }
    // Exactly 40 codes were read, so a repeated one would also mean a skipped one, and the count
    // would drop.
    vistos.removeDuplicates();
    EXPECT_EQ(vistos.size(), 40);
    // The key after the name in Order By breaks the ties and makes the row ranges fit together.
    EXPECT_TRUE(comandos.back().sql.contains(" Order By Nome   , Banco.IDBANCO Rows 33 To 40"))
        << comandos.back().sql.toStdString();
}

TEST_F(Grade, CellsShowMasksNullsAndHiddenColumns)
{
    // The leading zero of the phone shows what the "#" mask does: 0123 comes out as 123. The
    // second record leaves name and limit Null, and both must show as empty, not as 0,00.
    executa("Insert Into Cliente (IdCliente, Cliente, Fone, LimiteCompra) Values (7, 'ANA', '0123', 1234.5)");
    executa("Insert Into Cliente (IdCliente, Cliente) Values (8, Null)");
    FrmConsulta1 &c = nova("Clientes", "Cliente", "",
                           {{"IdCliente", "&Codigo", 1100, 1, "0000", true, true},
                            {"Cliente", "&Nome", 1},
                            {"Fone", "&Telefone", 1100, 1, "#"},
                            {"LimiteCompra", "&Limite", 1500, 1, "#,###,###,###,##0.00"},
                            {"Endereco", "&Endereço de Entrega", 300}});
    forms::showActive(c);
    procura(c, "");
    EXPECT_EQ(celula(c, 1, 0), "0007");
    EXPECT_EQ(celula(c, 1, 1), "ANA");   // hidden, and still there
    EXPECT_EQ(celula(c, 1, 2), "123");
    EXPECT_EQ(celula(c, 1, 3), "1.234,50");
    EXPECT_EQ(c.GrdGrid->ColAlignment(3), 1);
    EXPECT_EQ(celula(c, 2, 1), "");
    EXPECT_EQ(celula(c, 2, 3), "");
    // A column dragged wider springs back on the mouse release, to the width
    // the window opened with: a narrow column stays as wide as its heading.
    std::vector<int> abertas;
    for (int i = 0; i < c.Cols(); ++i)
        abertas.push_back(c.GrdGrid->ColWidth(i));
    // The grid can round to whole pixels: at 15 twips a pixel, 1100 twips become 73 pixels, or
    // 1095.
    EXPECT_GE(abertas[2], 1095);
    EXPECT_GT(abertas[4], 300);
    c.GrdGrid->setColWidth(2, 4500);
    // Putting back the defined 300 shows that the release restores the opening width, not the one
    // in the column definition.
    c.GrdGrid->setColWidth(4, 300);
    QTest::mouseRelease(c.GrdGrid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(c.GrdGrid->ColWidth(1), 0);
    for (int i = 0; i < c.Cols(); ++i)
        EXPECT_EQ(c.GrdGrid->ColWidth(i), abertas[size_t(i)]) << i;
}

TEST_F(Grade, ThirtyFiveThousandRecordsAreCountedOnlyToTheCap)
{
    // One block inserts all rows inside the database; 35000 is above both limits tested here,
    // 29000 and 30000.
    executa("Execute Block As Declare i Integer = 1; Begin While (i <= 35000) Do Begin "
            "Insert Into Banco (idBanco, Numero, Nome) Values (:i, '1', 'B' || :i); i = i + 1; End End");
    FrmConsulta1 &c = bancos();
    forms::showActive(c);
    // Clearing here makes commands 0 and 1 the page query and the count of this search.
    comandos.clear();
    procura(c, "");
    EXPECT_EQ(situacao(c), "Registro Corrente: 1/29.000");
    ASSERT_EQ(comandos.size(), 2u);
    EXPECT_TRUE(comandos[0].sql.endsWith(" Rows 1 To 16"));
    // The inner Rows ends the count at 29000 however large the table is.
    EXPECT_EQ(comandos[1].sql, "Select Count(*) From (Select 1 As Um from Banco  Rows 29000)");
    c.GrdGrid->SetFocus();
    forms::press(Qt::Key_End);
    EXPECT_EQ(c.VSGrid->Value(), 29000);
    EXPECT_EQ(celula(c, 8, 0), "29000");
    // Record 29000 is in row 8 of the page from 28993. The page query still asks for 16 rows, up
    // to 29008, and is not cut at the cap.
    EXPECT_TRUE(comandos.back().sql.endsWith(" Rows 28993 To 29008"));
    c.Unload();

    // A hand-back call reaches 30000.
    QString texto = "*";
    c.Procura({}, texto);
    EXPECT_EQ(situacao(c), "Registro Corrente: 1/30.000");
    EXPECT_EQ(comandos.back().sql, "Select Count(*) From (Select 1 As Um from Banco  Rows 30000)");
    // This covers all commands since the clear, from both searches: none may read the table
    // without a row limit.
    for (const Comando &comando : comandos)
        EXPECT_TRUE(comando.sql.contains(" Rows ")) << comando.sql.toStdString();
}

TEST_F(Grade, EnterOpensTheRegistryFormEvenWhenEditIsHidden)
{
    insereBancos(3);
    FrmConsulta1 &c = bancosComCadastro();
    c.setCadBottons("10");
    forms::showActive(c);
    procura(c, "");
    c.VSGrid->setValue(2);
    c.GrdGrid->SetFocus();
    forms::press(Qt::Key_Return);
    FrmCadBanco &banco = forms::Default<FrmCadBanco>();
    EXPECT_TRUE(banco.isVisible());
    EXPECT_EQ(banco.Tipo(), "E");
    // The registry form gets the key of the current record as the masked text 0002, not as a plain
    // 2.
    EXPECT_EQ(banco.Key(0), "0002");
    EXPECT_EQ(banco.TbNome->Text(), "BANCO 002");
}

} // namespace
