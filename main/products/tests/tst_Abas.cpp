// The promotion and sub-product tabs of the product registry screen.
#include "CenarioProduto.h"

#include "main/products/FrmPromoDesc.h"

namespace {

// Works the promotion and sub-product tabs on saved item 10, and the promotion description screen,
// as a user would: boxes are filled, a button handler is run, then the rows in the database and
// the cells of the grids are read back. SetUp adds to the base scenario what the tabs pick from:
// item 20, one promotion description and three checkouts with PAF on, so an accepted write leaves
// three queue rows for item 10. The form's mModoAba says what the next save does: N adds a row, E
// changes the clicked one. Answers go into boxes before the click that raises the message.
class Abas : public CenarioProduto {
protected:
    // The base set-up comes first, because the rows added here rest on its data, such as the group
    // 2 that item 20 belongs to.
    void SetUp() override
    {
        CenarioProduto::SetUp();
        executa("Insert Into Produto (idProduto, Descricao) Values (2, 'QUEIJO')");
        // Item 20 has bar code QJ, product 2, group 2 and unit 12; the grid later shows that
        // product and group by name.
        item(20, "QJ", 2, 2, 12);
        executa("Insert Into PromoDesc (idPromoDesc, Descricao) Values (1, 'HAPPY HOUR')");
        // PAF switches the checkout queue on. A queued item gets one row per CHECKOUT row, hence
        // the 3 that fila() is compared with.
        executa("Update CliDono set PAF = 'S'");
        for (int c : {1, 2, 3})
            executa(QStringLiteral("Insert Into CHECKOUT (IDCAIXA) Values (%1)").arg(c));
    }
    // Counts rows of item 10 alone, whatever their state, so a queued item 20 would not show up
    // here.
    static qint64 fila() { return conta("Select Count(*) From ProdutoEstoqueCheck Where IDITEMPRODUTO = 10"); }
    // Reading a cell moves the grid's current column and row and leaves them there. Row 0 is the
    // header, so data starts at row 1.
    static QString celula(forms::Spread *g, int col, int row)
    {
        g->setCol(col);
        g->setRow(row);
        return g->Text();
    }
    // A promotion typed on tab 1.
    static void promocao(FrmCadProdutoVenda &f, const QString &inicio, const QString &fim, int janela,
                         const QString &valor = QStringLiteral("9,90"))
    {
        // Name and code are both set, since no lookup runs here to find the code; 1 is the
        // description inserted in SetUp.
        f.txtNome9->setText("HAPPY HOUR");
        f.txtCodigo9->setText("1");
        f.txtValor->setText(valor);
        // The list index picks the time window: index 0 is stored as OrdemHorario 1.
        f.cboOrdemHorario->setListIndex(janela);
        f.txtDataInicio->setText(inicio);
        f.txtDataFinal->setText(fim);
    }
};

} // namespace

// Takes one sub-product through refusal, insert, change and delete. The queue goes from 0 to 3 at
// the insert and is still 3 at the end, because later writes reuse the item's rows instead of
// adding more.
TEST_F(Abas, SubProductsAreAddedChangedAndDeletedWithTheQueue)
{
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    f.Aba->setTab(2);
    EXPECT_EQ(celula(f.GridInsumo, 1, 1), "");
    // Delete without a chosen row does nothing.
    f.cmdExcluir1_Click();
    // A quantity of 0 is refused before anything is written.
    f.txtNome5->setText("QUEIJO");
    f.txtCodigo5->setText("20");
    f.txtQuantInsumo->setText("0");
    boxes.answer(forms::vbOK, "Campo quantidade obrigatório");
    f.cmdSalvar1_Click();
    EXPECT_EQ(conta("Select Count(*) From Insumo"), 0);
    EXPECT_EQ(fila(), 0);
    f.txtQuantInsumo->setText("0,250");
    f.cmdSalvar1_Click();
    EXPECT_EQ(conta("Select Count(*) From Insumo Where idItemProduto = 10 And idItemInsumo = 20"), 1);
    EXPECT_EQ(fila(), 3);
    EXPECT_EQ(celula(f.GridInsumo, 1, 1), "20");
    EXPECT_EQ(celula(f.GridInsumo, 2, 1), "QUEIJO");
    EXPECT_EQ(celula(f.GridInsumo, 3, 1), "BETA GRUPO");
    EXPECT_EQ(celula(f.GridInsumo, 4, 1), "0,250");
    EXPECT_EQ(celula(f.GridInsumo, 5, 1), "Bx.Estoque");
    // A clicked row is changed after the question.
    f.GridInsumo_Click(1, 1);
    // Mode E makes the next save update the clicked row, after a question, instead of inserting a
    // second one.
    EXPECT_EQ(f.mModoAba, "E");
    EXPECT_TRUE(f.cmdNovo1->Enabled());
    f.txtQuantInsumo->setText("0,5");
    boxes.answer(forms::vbYes, "Você deseja realmente fazer esta ALTERAÇÃO");
    f.cmdSalvar1_Click();
    // 500 units at 3 decimals is 0.500, the 0,5 typed above.
    EXPECT_EQ(valor("Select Quantidade From Insumo").toDecimal(), platform::vb::Decimal::fromUnits(500, 3));
    // The box shows, and the grid lists, the quantity as stored.
    EXPECT_EQ(celula(f.GridInsumo, 4, 1), "0,500");
    // Header and empty rows.
    f.GridInsumo_Click(1, 0);
    // A click on the header leaves the chosen row chosen; a click on an empty row, as below, drops
    // it and goes back to N.
    EXPECT_EQ(f.mModoAba, "E");
    f.GridInsumo_Click(1, 5);
    EXPECT_EQ(f.mModoAba, "N");
    // Delete.
    f.GridInsumo_Click(1, 1);
    boxes.answer(forms::vbYes, "Você tem certeza que deseja fazer esta EXCLUSÃO?");
    f.cmdExcluir1_Click();
    EXPECT_EQ(conta("Select Count(*) From Insumo"), 0);
    EXPECT_EQ(celula(f.GridInsumo, 1, 1), "");
    EXPECT_EQ(f.mModoAba, "N");
    EXPECT_EQ(fila(), 3);
}

// Makes the save fail at its first, second and third write or commit in turn. A round whose fault
// was never reached would store the row and fail the count, so the save must have at least three
// such operations.
TEST_F(Abas, AFailedRowWriteLeavesNoRowAndNoQueue)
{
    boxes.acknowledgeOkBoxes();
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    f.Aba->setTab(2);
    f.txtNome5->setText("QUEIJO");
    f.txtCodigo5->setText("20");
    f.txtQuantInsumo->setText("1");
    for (int falha = 1; falha <= 3; ++falha) {
        int vez = 0;
        gConexao.setFaultHook([&](const QString &operacao) {
            // Only execute and commit are counted, so other operations of the connection do not
            // shift the numbering.
            if ((operacao == "execute" || operacao == "commit") && ++vez == falha)
                throw platform::data::DbError(QStringLiteral("lock conflict on no wait transaction"), -901);
        });
        f.cmdSalvar1_Click();
        // The hook holds references to locals of this round, so it is removed before they go out
        // of scope and before the counts are read.
        gConexao.setFaultHook(nullptr);
        EXPECT_EQ(conta("Select Count(*) From Insumo"), 0) << falha;
        EXPECT_EQ(fila(), 0) << falha;
    }
}

// A time of day is stored as a full timestamp on a fixed day: list index 0 falls on 20 January
// 2000 and index 1, the hours after midnight, on 21 January. A night from 18:00 to 02:00 thus
// becomes two rows in ascending order.
TEST_F(Abas, HoursPromotionsAreStoredOnTheReferenceDays)
{
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    // Set before the tab is opened, so the tab comes up with the hour captions.
    f.chkHoras->setValue(1);
    f.Aba->setTab(1);
    EXPECT_EQ(f.lblInicio->Caption(), "Horas Inicio");
    promocao(f, "18:00:00", "23:59:59", 0);
    f.cmdSalvarPromo_Click();
    promocao(f, "00:00:00", "02:00:00", 1, "7,50");
    f.cmdSalvarPromo_Click();
    const auto rs = le("Select DataInicio, DataFinal, HorasEntrada, OrdemHorario, Ativo, Valor From ProdutoPromocao "
                       "Order by idPromo");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs("DataInicio").toDateTime(), QDateTime(QDate(2000, 1, 20), QTime(18, 0)));
    EXPECT_EQ(rs("DataFinal").toDateTime(), QDateTime(QDate(2000, 1, 20), QTime(23, 59, 59)));
    EXPECT_EQ(rs("HorasEntrada").text(), "S");
    EXPECT_EQ(rs("OrdemHorario").text(), "1");
    EXPECT_EQ(fila(), 3);
    // The grid lists the day window first, as typed.
    EXPECT_EQ(celula(f.GridPromo, 6, 1), "18:00:00");
    EXPECT_EQ(celula(f.GridPromo, 7, 1), "23:59:59");
    EXPECT_EQ(celula(f.GridPromo, 6, 2), "00:00:00");
    EXPECT_EQ(celula(f.GridPromo, 5, 1), "Sim");
    // The sales terminal's query finds the price at 01:00 and at 20:00.
    const auto preco = [](const QString &instante) {
        // The timestamps in the query are written month first, so 01/21/2000 is 21 January.
        const auto rs = le("Select Valor From ProdutoPromocao Where idItemProduto = 10 And '" + instante +
                           "' between DataInicio and DataFinal");
        // No match gives an empty text, which is how 12:00, outside both windows, is checked
        // below.
        return rs.empty() ? QString() : rs.value(0).text();
    };
    EXPECT_EQ(preco("01/21/2000 01:00:00"), "7,5");
    EXPECT_EQ(preco("01/20/2000 20:00:00"), "9,9");
    EXPECT_EQ(preco("01/20/2000 12:00:00"), "");
    // Hours mode is kept across tab switches.
    f.Aba->setTab(0);
    f.Aba->setTab(1);
    EXPECT_EQ(f.txtDataInicio->Tag(), "A(CH0000DataInicio)B(ProdutoPromocao)");
}

TEST_F(Abas, DatePromotionsEditAndDelete)
{
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    f.Aba->setTab(1);
    f.chkHoras->setValue(0);
    // 31 February is no date, so the save stops at the message and the count stays 0.
    promocao(f, "31/02/2024", "10/03/2024", 0);
    boxes.answer(forms::vbOK, "Data inválida.");
    f.cmdSalvarPromo_Click();
    EXPECT_EQ(conta("Select Count(*) From ProdutoPromocao"), 0);
    promocao(f, "01/03/2024", "10/03/2024", 0);
    // promocao() does not touch this box, so the inactive flag is set apart; the grid then shows
    // it as Não.
    f.chkAtivoPromo->setValue(0);
    f.cmdSalvarPromo_Click();
    EXPECT_EQ(valor("Select DataInicio From ProdutoPromocao").toDateTime().date(), QDate(2024, 3, 1));
    EXPECT_EQ(celula(f.GridPromo, 5, 1), "Não");
    EXPECT_EQ(celula(f.GridPromo, 6, 1), "01/03/2024");
    f.GridPromo_Click(3, 1);
    EXPECT_EQ(f.mModoAba, "E");
    f.txtValor->setText("5,00");
    boxes.answer(forms::vbYes, "Você deseja realmente fazer esta ALTERAÇÃO");
    f.cmdSalvarPromo_Click();
    EXPECT_EQ(valor("Select Valor From ProdutoPromocao").toDecimal(), platform::vb::Decimal(5));
    // The row is clicked again because the delete works on the chosen row.
    f.GridPromo_Click(3, 1);
    boxes.answer(forms::vbYes, "Você tem certeza que deseja fazer esta EXCLUSÃO?");
    f.cmdExcluirPromo_Click();
    EXPECT_EQ(conta("Select Count(*) From ProdutoPromocao"), 0);
    // With the row gone nothing is chosen, so a second delete asks nothing; no answer is prepared
    // for it.
    f.cmdExcluirPromo_Click();
}

TEST_F(Abas, APromotionKindMarksEveryRegister)
{
    executa("Insert Into TipoPromocao (idTipoPromo, Promocao) Values ('1', 'LEVE 3')");
    executa("Insert Into Geral (id, Caixa, ProtecaoTela) Values (50, 50, 'N')");
    executa("Insert Into Geral (id, Caixa, ProtecaoTela) Values (51, 51, 'N')");
    // Puts the registers of the base scenario on N too, so the count below starts from 0.
    executa("Update Geral set ProtecaoTela = 'N'");
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    f.cboPromocao->setListIndex(0);
    EXPECT_EQ(conta("Select Count(*) From Geral Where ProtecaoTela = 'S'"), 0);
    f.cboPromocao->setListIndex(1);
    // Compared with the whole table, since the base scenario may have registers besides 50 and 51.
    EXPECT_EQ(conta("Select Count(*) From Geral Where ProtecaoTela = 'S'"), conta("Select Count(*) From Geral"));
    EXPECT_GE(conta("Select Count(*) From Geral"), 2);
}

TEST_F(Abas, PromotionDescriptionsRegistry)
{
    auto &d = forms::Default<FrmPromoDesc>();
    d.setTipo("N");
    mostra(d);
    EXPECT_EQ(d.Caption(), "Nova Descrição de Promoção");
    EXPECT_FALSE(d.cmdExcluir->Enabled());
    boxes.answer(forms::vbOK, "A DESCRIÇÃO DA PROMOÇÃO é de preenchimento obrigatório!!!");
    forms::click(d.cmdSalvar);
    d.TBNome->setText("LEVE 2");
    forms::click(d.cmdSalvar);
    // The code is numbered after the highest one, which is the 1 from SetUp.
    EXPECT_EQ(valor("Select Descricao From PromoDesc Where idPromoDesc = 2").text(), "LEVE 2");
    // After an insert the screen stays open and emptied for the next description; after an edit,
    // further down, it closes with ES.
    EXPECT_EQ(d.Tipo(), "NS");
    EXPECT_EQ(d.TBNome->Text(), "");
    d.TbCodigo->setText("7");
    // Setting the text does not leave the box, so the event is raised by hand. Code 7 is free and
    // is kept.
    d.TbCodigo->raiseLostFocus();
    EXPECT_EQ(d.TbCodigo->Text(), "7");
    d.TBNome->setText(QString(40, 'X'));
    forms::click(d.cmdSalvar);
    EXPECT_EQ(valor("Select Descricao From PromoDesc Where idPromoDesc = 7").text(), QString(40, 'X'));
    d.Unload();
    d.setTipo("E");
    d.setKeys(0);
    d.setKey(0, "7");
    mostra(d);
    EXPECT_EQ(d.Caption(), "Edita Descrição de Promoção");
    EXPECT_FALSE(d.TbCodigo->Enabled());
    d.TBNome->setText("SETE");
    boxes.answer(forms::vbYes, "Você deseja realmente fazer esta ALTERAÇÃO");
    forms::click(d.cmdSalvar);
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(d.Tipo(), "ES");
    EXPECT_EQ(valor("Select Descricao From PromoDesc Where idPromoDesc = 7").text(), "SETE");
}
