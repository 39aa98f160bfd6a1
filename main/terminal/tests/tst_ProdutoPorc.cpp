// The line note dialog FrmProdutoPorc ("Obs.Prod" on the sales screen):
// note pieces, the percentages, delete, the aparelhado setting, failures.
#include "common/Globals.h"
#include "main/receipts/ArquivoRecibo.h"
#include "main/terminal/FrmProdutoPorc.h"
#include "main/terminal/tests/Mostra.h"
#include "main/terminal/tests/TerminalTeste.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"

using platform::data::Recordset;

namespace {

// Opens the note dialog on one stored order line and checks what it shows, what it writes and
// which messages it gives. The fixture stores order 70 with a single line, obs opens the dialog on
// that line, and pecas reads the note back as the separate rows it was stored in. Tests set the
// expected message box first, then press a key or click, and compare controls and rows. Failures
// are produced by a hook on the global connection, which is also the one the checks read through.
class ProdutoPorc : public terminal_teste::Terminal {
protected:
    void SetUp() override
    {
        Terminal::SetUp();
        executa("Insert Into Comanda (idComanda, Caixa, Status, Cancelado) Values (70, 1, 'P', 'N')");
        executa("Insert Into ComandaMovimentoDia (idComanda, idSequencia, idItemProduto, Quantidade, SubTotal, "
                "Normal, PorcServico, PorcAparelhado) Values (70, 1, 1, 1, 10, 'N', 12.5, 3)");
        // The database numbers the line; the highest key is the one just inserted. It is kept as
        // text because it is joined into statements and passed as a form key.
        linha = valor("Select Max(idItemComanda) From ComandaMovimentoDia");
    }
    void TearDown() override
    {
        // The connection is global and outlives the test, while the hooks set here refer to local
        // counters. Clearing it first also keeps the base class's own clean-up from running into a
        // planned failure.
        gConexao.setFaultHook({});
        Terminal::TearDown();
    }

    // forms::Default gives the same instance at each call, so a reference taken from the first
    // opening still serves after the dialog was closed and obs was called again; the tests rely on
    // this. Key 0 is the order and key 1 the line.
    FrmProdutoPorc &obs()
    {
        FrmProdutoPorc &f = forms::Default<FrmProdutoPorc>();
        f.setTipo("N");
        f.setKeys(2);
        f.setKey(0, "70");
        f.setKey(1, linha);
        f.TabelaMovimento = "ComandaMovimentoDia";
        f.TipoAlteracao = "O";
        terminal_teste::mostra(f);
        return f;
    }
    // The rows in the order of their own key, which is the order of the text: joined one after the
    // other they must give the note again.
    QStringList pecas()
    {
        QStringList p;
        Recordset rs(gConexao, "Select itemObs From MovimentoObs Where IDCOMANDA = 70 And IDITEMCOMANDA = " + linha +
                                   " Order By IdMovItemObs");
        for (; !rs.EOF_(); rs.MoveNext())
            p << rs("itemObs").text();
        return p;
    }

    QString linha;
};

} // namespace

TEST_F(ProdutoPorc, ANoteIsStoredInPiecesOfSeventyAndReloadsAsTyped)
{
    // An apostrophe ends the first piece.
    const QString nota = QString(69, 'a') + "'" + QString(70, 'b') + "fim da nota";
    FrmProdutoPorc &f = obs();
    EXPECT_EQ(f.Caption(), "Adição no Produto");
    EXPECT_EQ(f.txtPorcServico->Text(), "12,5");
    EXPECT_FALSE(f.txtPorcServico->Enabled());
    EXPECT_TRUE(f.txtObs1->Enabled());
    f.txtObs1->setText(nota);
    forms::press(Qt::Key_F6);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(pecas(), (QStringList{QString(69, 'a') + "'", QString(70, 'b'), "fim da nota"}));

    // Saved again unchanged, the note stays as it was: no blank is added.
    obs();
    EXPECT_EQ(f.txtObs1->Text(), nota);
    forms::click(f.cmdSalvarF6);
    EXPECT_EQ(pecas().join(QString()), nota);
    // Still three rows: saving replaces the old pieces and does not add to them.
    EXPECT_EQ(pecas().size(), 3);
}

TEST_F(ProdutoPorc, BlanksAtThePieceEdgesAreKeptAsTyped)
{
    // Blanks are placed where trimming would lose them: at the start of a piece, as its 70th
    // character, as a whole piece of 70, and at the end of the note.
    const QString a70(70, 'a');
    const struct {
        QString nota;
        QStringList pecas;
    } casos[] = {
        {a70 + " sem cebola", {a70, " sem cebola"}},
        {QString(69, 'a') + " ", {QString(69, 'a') + " "}},
        // A piece of blanks alone, and blanks at the end of the note.
        {a70 + QString(70, ' ') + "sem sal  ", {a70, QString(70, ' '), "sem sal  "}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nota.toStdString());
        FrmProdutoPorc &f = obs();
        f.txtObs1->setText(c.nota);
        forms::press(Qt::Key_F6);
        EXPECT_FALSE(f.isLoaded());
        EXPECT_EQ(pecas(), c.pecas);
        // Back in the dialog, and as the receipt and the kitchen ticket read it.
        obs();
        EXPECT_EQ(f.txtObs1->Text(), c.nota);
        // The note has two readers, the dialog and the receipt's function, and both must join the
        // pieces without adding or dropping a blank.
        EXPECT_EQ(Recibo::observacaoDaLinha("70", linha), c.nota);
        // F10 leaves without saving, so the next case opens the dialog afresh.
        forms::press(Qt::Key_F10);
    }
}

TEST_F(ProdutoPorc, EnterMakesANewLineInTheNoteAndMovesOnElsewhere)
{
    FrmProdutoPorc &f = obs();
    f.txtObs1->SetFocus();
    forms::type("sem sal");
    forms::press(Qt::Key_Return);
    forms::type("bem passado");
    // Runs the events still queued by the typing before the text and the focus are looked at.
    forms::processPosted();
    EXPECT_EQ(f.txtObs1->Text(), "sem sal\r\nbem passado");
    EXPECT_EQ(forms::Screen::ActiveControl(), static_cast<forms::Control *>(f.txtObs1.get()));
    forms::click(f.cmdSalvarF6);
    // 7 + 2 + 11 = 20 characters: the line break is stored inside the piece and does not start a
    // new one.
    EXPECT_EQ(pecas(), QStringList{"sem sal\r\nbem passado"});
}

TEST_F(ProdutoPorc, AnEmptyNoteDeletesTheRowsAndExitWritesNothing)
{
    executa("Insert Into MovimentoObs (IDCOMANDA, IDITEMCOMANDA, itemObs) Values (70, " + linha + ", 'sem cebola')");
    FrmProdutoPorc &f = obs();
    EXPECT_EQ(f.txtObs1->Text(), "sem cebola");
    f.txtObs1->setText("outra");
    // Leaving with F10 drops the typed "outra"; the stored note is untouched.
    forms::press(Qt::Key_F10);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(pecas(), QStringList{"sem cebola"});

    obs();
    f.txtObs1->setText(QString());
    forms::click(f.cmdSalvarF6);
    EXPECT_TRUE(pecas().isEmpty());
    // Saving an empty note removes only the note. The percentage stays, unlike with F7.
    EXPECT_EQ(valor("Select PorcServico From ComandaMovimentoDia Where idItemComanda = " + linha), "12,5");
}

TEST_F(ProdutoPorc, DeleteClearsTheNoteAndBothPercentagesAndStaysOpen)
{
    executa("Insert Into MovimentoObs (IDCOMANDA, IDITEMCOMANDA, itemObs) Values (70, " + linha + ", 'bem passado')");
    FrmProdutoPorc &f = obs();
    boxes.answer(forms::vbOK, "Lançamento Excluído: Observação, Serviço e Aparelhamento ");
    forms::press(Qt::Key_F7);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(pecas().isEmpty());
    // Coalesce to -1 shows that the column was set to Null and not to zero.
    EXPECT_EQ(valor("Select Coalesce(PorcServico, -1) From ComandaMovimentoDia Where idItemComanda = " + linha), "-1");
    EXPECT_EQ(valor("Select Coalesce(PorcAparelhado, -1) From ComandaMovimentoDia Where idItemComanda = " + linha),
              "-1");
    EXPECT_EQ(f.txtObs1->Text(), "");
    EXPECT_EQ(f.txtPorcServico->Text(), "");
    EXPECT_EQ(f.txtPorcAparelhado->Text(), "");
    // The service percentage emptied disables the note until the next opening.
    EXPECT_FALSE(f.txtObs1->Enabled());
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);

    // Nothing left to delete: the same message.
    boxes.answer(forms::vbOK, "Lançamento Excluído");
    // The second delete finds neither note nor percentages and must still answer normally.
    forms::click(f.cmdExcluirF7);
}

TEST_F(ProdutoPorc, TheAparelhadoPercentageShowsByItsSetting)
{
    for (const char *flag : {"S", "N"}) {
        cliDono2("AparelhadoVenda", flag);
        FrmProdutoPorc &f = obs();
        const bool mostra = QString(flag) == "S";
        EXPECT_EQ(f.lblAparelhado->Visible(), mostra) << flag;
        EXPECT_EQ(f.txtPorcAparelhado->Visible(), mostra) << flag;
        EXPECT_EQ(f.cmdInf2->Visible(), mostra) << flag;
        // The value is loaded in both settings; with "N" it is only hidden.
        EXPECT_EQ(f.txtPorcAparelhado->Text(), "3") << flag;
        boxes.answer(forms::vbOK,
                     "Porcentagem Cobrada Sobre o Valor de Venda do produto e Custo conforme tabela de preço");
        forms::click(f.cmdInf);
        // Closed here so that the next turn opens the dialog again and reads the other setting.
        f.Unload();
    }
}

TEST_F(ProdutoPorc, AFailedSaveKeepsTheStoredNoteAndTheDialogOpen)
{
    executa("Insert Into MovimentoObs (IDCOMANDA, IDITEMCOMANDA, itemObs) Values (70, " + linha + ", 'antiga')");
    FrmProdutoPorc &f = obs();
    // 100 characters make two pieces, 70 and 30, so saving takes several statements. The hook lets
    // two run and fails the third: the old note can only be there afterwards if the whole save was
    // undone.
    f.txtObs1->setText(QString(100, 'n'));
    int executes = 0;
    gConexao.setFaultHook([&](const QString &op) {
        if (op == "execute" && ++executes == 3)
            throw platform::data::DbError("lock conflict on no wait transaction", -901);
    });
    boxes.answer(forms::vbOK, "Erro ao Salvar o Produto Obs");
    forms::click(f.cmdSalvarF6);
    gConexao.setFaultHook({});
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.txtObs1->Text(), QString(100, 'n'));
    EXPECT_EQ(pecas(), QStringList{"antiga"});
    EXPECT_FALSE(gConexao.inTransaction());

    // A failed delete keeps note and percentages.
    executes = 0;
    gConexao.setFaultHook([&](const QString &op) {
        if (op == "execute" && ++executes == 2)
            throw platform::data::DbError("lock conflict on no wait transaction", -901);
    });
    boxes.answer(forms::vbOK, "Erro ao Excluir a Observação, Serviço, Aparelhamento");
    forms::click(f.cmdExcluirF7);
    gConexao.setFaultHook({});
    EXPECT_EQ(pecas(), QStringList{"antiga"});
    EXPECT_EQ(f.txtPorcServico->Text(), "12,5");
    // No transaction may stay open after the error, or the next write on this connection would
    // fall into it.
    EXPECT_FALSE(gConexao.inTransaction());
}

TEST_F(ProdutoPorc, ALoadFailureIsReportedAndClosesTheDialog)
{
    // Opened here without obs, because a table that does not exist has to make the load fail.
    // After the message the dialog must not remain loaded.
    FrmProdutoPorc &f = forms::Default<FrmProdutoPorc>();
    f.setKeys(2);
    f.setKey(0, "70");
    f.setKey(1, linha);
    f.TabelaMovimento = "TabelaQueNaoExiste";
    boxes.answer(forms::vbOK, "Adição no Produto(CarregaDados)");
    f.Show();
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(ProdutoPorc, ObsProdOpensTheDialogForTheSelectedLine)
{
    FrmVendaTerminal &t = abre();
    // With no line selected the button only shows a notice. The fields are filled in afterwards to
    // stand for a selected line.
    boxes.answer(forms::vbOK, "Selecionar uma linha");
    t.cmdObsProd_Click();
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);

    t.txtIdComanda->setText("70");
    t.txtidItemComanda->setText(linha);
    t.TabelaMovimento = "ComandaMovimentoDia";
    int aberto = 0;
    // Runs while the dialog is open as a modal window, so the checks and the save must happen
    // inside it. The counter proves that it ran; otherwise its checks would be skipped unnoticed.
    boxes.onModal<FrmProdutoPorc>([&](FrmProdutoPorc *f) {
        ++aberto;
        EXPECT_EQ(f->Tipo(), "N");
        EXPECT_EQ(f->Keys(), 2);
        EXPECT_EQ(f->Key(0), "70");
        EXPECT_EQ(f->Key(1), linha);
        EXPECT_EQ(f->TipoAlteracao, "O");
        EXPECT_EQ(f->TabelaMovimento, "ComandaMovimentoDia");
        EXPECT_EQ(f->txtPorcServico->Text(), "12,5");
        f->txtObs1->setText("sem sal");
        f->cmdSalvarF6->click();
        return 0;
    });
    t.cmdObsProd->click();
    EXPECT_EQ(aberto, 1);
    EXPECT_EQ(pecas(), QStringList{"sem sal"});
}

// The pieces are cut by characters, never inside one; a character the
// column's character set cannot hold is named and the note is kept as typed.
TEST_F(ProdutoPorc, ACharacterIsNeverSplitAndOneTheDatabaseCannotHoldIsNamed)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, two UTF-16 units
    const QString a69(69, 'a'), a70(70, 'a');
    const struct {
        QString nota;
        QStringList pecas;
    } cortes[] = {
        {a69 + emoji + "b", {a69 + emoji, "b"}},
        {a70 + emoji, {a70, emoji}},
        {QString(68, 'a') + emoji + emoji + "c", {QString(68, 'a') + emoji + emoji, "c"}},
        {a69 + QString::fromUtf8("€") + "fim", {a69 + QString::fromUtf8("€"), "fim"}},
    };
    for (const auto &c : cortes)
        EXPECT_EQ(FrmProdutoPorc::PartesObservacao(c.nota), c.pecas) << c.nota.toStdString();

    // This database keeps notes in WIN1252: "€" and the accents are stored,
    // an emoji or a "ł" is refused by name, and nothing is lost.
    executa("Insert Into MovimentoObs (IDCOMANDA, IDITEMCOMANDA, itemObs) Values (70, " + linha + ", 'antiga')");
    // In the first note two characters are refused and only the first is named. In the second "ç"
    // is accepted as character 70 and "ł" opens the second piece, so the check has to go past the
    // first piece.
    const struct {
        QString nota, nomeado;
    } recusas[] = {
        {"sem cebola " + emoji + " e " + QString::fromUtf8("ł"), "\"" + emoji + "\" (U+1F600)"},
        {a69 + QString::fromUtf8("çł"), QString::fromUtf8("\"ł\" (U+0142)")},
    };
    for (const auto &r : recusas) {
        FrmProdutoPorc &f = obs();
        f.txtObs1->setText(r.nota);
        boxes.answer(forms::vbOK, "A observação tem o caractere " + r.nomeado +
                                      ", que o banco de dados não aceita. Retire-o ou troque-o por outro para salvar.");
        forms::press(Qt::Key_F6);
        EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
        EXPECT_FALSE(boxes.boxes().back().text.contains("cmdSalvarF6_Click"));
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(f.txtObs1->Text(), r.nota);
        EXPECT_EQ(pecas(), QStringList{"antiga"});
        f.Unload();
    }
    FrmProdutoPorc &f = obs();
    // 69 letters and "€" fill the first piece and "ação" makes the second: accented characters of
    // the set pass on both sides of the cut.
    const QString aceita = a69 + QString::fromUtf8("€ação");
    f.txtObs1->setText(aceita);
    forms::press(Qt::Key_F6);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(pecas(), (QStringList{a69 + QString::fromUtf8("€"), QString::fromUtf8("ação")}));

    // A column of a set that holds every character takes the emoji whole at the edge.
    executa("Delete From MovimentoObs");
    // The column is made again with the same length of 70, which the database counts in
    // characters: 69 letters and the emoji fit in one row even though they take 73 bytes in UTF-8.
    executa("Alter Table MovimentoObs Drop itemObs");
    executa("Alter Table MovimentoObs Add itemObs VarChar(70) Character Set UTF8");
    obs();
    f.txtObs1->setText(a69 + emoji + "b");
    forms::press(Qt::Key_F6);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(pecas(), (QStringList{a69 + emoji, "b"}));
    EXPECT_EQ(Recibo::observacaoDaLinha("70", linha), a69 + emoji + "b");
}
