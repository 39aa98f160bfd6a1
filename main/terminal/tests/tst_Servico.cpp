// Service-order data of a line on the sales screen in service mode: the frame
// shown by the service flag, each field's leave rewriting the line's service
// row and grid row, the date check, the two "?" buttons, the closed period.
#include "common/Globals.h"
#include "main/terminal/tests/TerminalTeste.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/Services.h"

using platform::data::Recordset;

namespace {

// Drives the sales screen with service mode on and compares three places that must agree: the
// field, the ServicoDia row and the grid cell. Most tests start from comLinha, which leaves one
// service line written and selected, then change a field and move the focus away or call
// AtualizaServico directly. The read helpers depend on that single line: coluna has no Where
// clause and celula looks at grid row 1. Answers to message and input boxes are queued before the
// action that opens them.
class Servico : public terminal_teste::Terminal {
protected:
    void SetUp() override
    {
        Terminal::SetUp();
        // Parameter 15 is the service mode switch: with "N" the service frame stays hidden even
        // for a product flagged "S".
        parametro(15, "S");
        parametro(22, "N");
        executa("Insert Into Produto (idProduto, Descricao) Values (1, 'CONSERTO TV')");
        executa("Insert Into Produto (idProduto, Descricao) Values (2, 'CABO')");
        executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'OFICINA')");
        executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (1, 'UN', 'N', 'N')");
        // Barcode 555 at 80, with Meio and Conserto both 'S', is the item comLinha searches for to
        // bring up the service frame.
        executa(
            "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
            "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio, Conserto) Values (1, 1, '555', 80, 0, 10, 1, 1, '1', "
            "'N', 'S', 'S')");
        executa(
            "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
            "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio, Conserto) Values (2, 2, '556', 5, 0, 10, 1, 1, '1', "
            "'N', 'N', 'N')");
    }
    void TearDown() override
    {
        // gConexao is global, so a hook left by a test that ended early would go on failing
        // statements in the base tear-down and in later tests. It is cleared first.
        gConexao.setFaultHook({});
        Terminal::TearDown();
    }

    // A service line written with its row, then selected in the grid.
    FrmVendaTerminal &comLinha()
    {
        // The checks in this helper are EXPECT because a googletest ASSERT cannot be used in a
        // function that returns a value. A failed check here therefore does not stop the calling
        // test.
        FrmVendaTerminal &t = abre();
        t.txtCodigo1->setText("1");
        t.txtProcura4->setText("555");
        t.cmdBusca4_Click();
        EXPECT_TRUE(t.fraServico->Visible());
        // The diagnosis goes in before the quantity, because leaving the quantity is what writes
        // the line together with its service row.
        t.txtDiagnostico->setText("tela apagada");
        t.txtQuantidade->setText("1");
        t.txtQuantidade_LostFocus();
        EXPECT_EQ(valor("Select Count(*) From ServicoDia"), "1");
        t.SelecionaLinhaVenda(1, 1);
        EXPECT_TRUE(t.fraServico->Visible());
        return t;
    }
    static QString coluna(const QString &c)
    {
        // Null comes back as '<null>', so it can be told apart from an empty text. The cast to 60
        // characters just fits the longest diagnosis used below. The argument is pasted into the
        // SQL, so it must be a column name or expression.
        return valor("Select Coalesce(Cast(" + c + " As Varchar(60)), '<null>') From ServicoDia");
    }
    static QString celula(FrmVendaTerminal &t, int col)
    {
        // Reading a cell moves the grid's current column and row, and they stay there afterwards.
        t.GridVenda->setCol(col);
        t.GridVenda->setRow(1);
        return t.GridVenda->Text();
    }
    static QString dataSql(const char *iso)
    {
        // The engine formats the expected date through the same cast that coluna uses, so the
        // comparison does not depend on how it writes dates. rdb$database is Firebird's one-row
        // system table.
        return valor(QString("Select Cast(Cast('%1' As Date) As Varchar(60)) From rdb$database").arg(iso));
    }
};

} // namespace

TEST_F(Servico, TheFrameFollowsTheServiceFlagInServiceModeOnly)
{
    FrmVendaTerminal &t = abre();
    EXPECT_EQ(t.lblDataEntregaCli->Caption(), "Dt.Entrega");
    EXPECT_EQ(t.lblDataLigCli->Caption(), "Lig.Cliente");
    EXPECT_EQ(t.lblgarantiaAte->Caption(), "Garantia Até");
    EXPECT_EQ(t.lblDiagnostico->Caption(), "Diagnostico");
    EXPECT_EQ(t.chkEntregouCli->Caption(), "Entregou ");
    EXPECT_EQ(t.chkPes->Caption(), "1 Pé");
    EXPECT_EQ(t.chkFeitoTecnico->Caption(), "Feito Técnico");
    EXPECT_FALSE(t.fraServico->Visible());
    t.txtProdutoMeioMeio->setText("S");
    EXPECT_TRUE(t.fraServico->Visible());
    t.txtProdutoMeioMeio->setText("N");
    EXPECT_FALSE(t.fraServico->Visible());

    novaTela();
    // The parameter is changed before abre so that the second screen opens with service mode off.
    // The same "S" that showed the frame above must now leave it hidden.
    parametro(15, "N");
    FrmVendaTerminal &outra = abre();
    outra.txtProdutoMeioMeio->setText("S");
    EXPECT_FALSE(outra.fraServico->Visible());
}

// Grid columns checked here and in the tests below: 13 delivery date, 14 delivered, 15 call date,
// 16 guarantee date, 17 diagnosis, 18 Pes, 23 employee, 24 contact.
TEST_F(Servico, LeavingAFieldRewritesTheServiceRowAndTheGridRow)
{
    FrmVendaTerminal &t = comLinha();
    EXPECT_EQ(t.txtDiagnostico->Text(), "tela apagada");
    // The field needs the focus before its text is set, since it is the move to the next control
    // that counts as leaving it and triggers the write.
    t.txtDataEntregaCli->SetFocus();
    t.txtDataEntregaCli->setText("01/03/2024");
    t.txtDiagnostico->SetFocus();
    EXPECT_EQ(coluna("DataEntregaCli"), dataSql("2024-03-01"));
    EXPECT_EQ(celula(t, 13), "01/03/2024");

    // The apostrophe would end a quoted SQL literal if it were not handled, so it must reach both
    // the row and the grid unchanged.
    t.txtDiagnostico->setText("placa d'água");
    t.chkEntregouCli->SetFocus();
    EXPECT_EQ(coluna("Diagnostico"), "placa d'água");
    EXPECT_EQ(celula(t, 17), "placa d'água");

    t.chkEntregouCli->setValue(1);
    // 0x0000FF00 is pure green, the colour of a ticked box.
    EXPECT_EQ(t.chkEntregouCli->BackColor(), 0x0000FF00);
    t.chkPes->SetFocus();
    EXPECT_EQ(coluna("EntregouCli"), "S");
    EXPECT_EQ(celula(t, 14), "S");
    t.chkPes->setValue(1);
    t.chkFeitoTecnico->SetFocus();
    EXPECT_EQ(coluna("Pes"), "S");
    EXPECT_EQ(celula(t, 18), "S");
    t.chkFeitoTecnico->setValue(1);
    EXPECT_EQ(t.chkFeitoTecnico->BackColor(), 0x0000FF00);
    // Ticked and unticked while still holding the focus, so the row gets the final state when the
    // box is left: "N", checked further down.
    t.chkFeitoTecnico->setValue(0);
    EXPECT_NE(t.chkFeitoTecnico->BackColor(), 0x0000FF00);

    // An emptied date writes Null and an empty cell.
    t.txtDataEntregaCli->SetFocus();
    t.txtDataEntregaCli->setText(QString());
    t.txtgarantiaAte->SetFocus();
    EXPECT_EQ(coluna("DataEntregaCli"), "<null>");
    EXPECT_EQ(celula(t, 13), "");
    EXPECT_EQ(coluna("FeitoTecnico"), "N");
    EXPECT_EQ(coluna("Contato"), "<null>");
    EXPECT_EQ(coluna("idVendedor"), "<null>");
}

TEST_F(Servico, AnInvalidDateIsRefusedAndKeepsTheFocus)
{
    FrmVendaTerminal &t = comLinha();
    t.txtgarantiaAte->SetFocus();
    t.txtgarantiaAte->setText("31/02/2024");
    // Queued ahead of the focus change because the message opens while SetFocus is still running.
    boxes.answer(forms::vbOK, "Data inválida.");
    t.txtDiagnostico->SetFocus();
    // The focus is back on the refused field with its whole text selected, so retyping replaces
    // the bad date. February has no 31st, and the column is still Null because nothing was
    // written.
    EXPECT_EQ(forms::Screen::ActiveControl(), static_cast<forms::Control *>(t.txtgarantiaAte.get()));
    EXPECT_EQ(t.txtgarantiaAte->SelLength(), t.txtgarantiaAte->Text().size());
    EXPECT_EQ(coluna("garantiaAte"), "<null>");
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbCritical);

    t.txtgarantiaAte->setText("01/03/2024");
    t.txtDiagnostico->SetFocus();
    EXPECT_EQ(coluna("garantiaAte"), dataSql("2024-03-01"));
    EXPECT_EQ(celula(t, 16), "01/03/2024");
}

TEST_F(Servico, TheContactButtonKeepsFifteenCharactersAndDatesTheCall)
{
    FrmVendaTerminal &t = comLinha();
    // The answer is longer than the contact may be: "Maria" (5), a space (1) and "Aparecida" (9)
    // make 15, so " da Silva" is cut off.
    boxes.answerInput("Maria Aparecida da Silva", "Cliente que Atendeu o Telefone (ou Cancelar para Limpar)");
    forms::click(t.cmdContato);
    EXPECT_EQ(boxes.boxes().back().title, "Contato");
    EXPECT_EQ(t.cmdContato->Tag(), "Maria Aparecida");
    const QString hoje = platform::os::clock().now().date().toString("dd/MM/yyyy");
    EXPECT_EQ(t.txtDataLigCli->Text(), hoje);
    EXPECT_EQ(coluna("Contato"), "Maria Aparecida");
    EXPECT_EQ(celula(t, 24), "Maria Aparecida");
    EXPECT_EQ(celula(t, 15), hoje);

    // A given call date stays; an empty answer clears the contact.
    t.txtDataLigCli->setText("02/01/2024");
    // The second prompt must offer the stored contact as its default. Answering it with an empty
    // text empties the Tag and writes Null, while the call date typed above is kept and stored.
    boxes.answerInput("");
    forms::click(t.cmdContato);
    EXPECT_EQ(boxes.boxes().back().defaultText, "Maria Aparecida");
    EXPECT_EQ(t.cmdContato->Tag(), "");
    EXPECT_EQ(t.txtDataLigCli->Text(), "02/01/2024");
    EXPECT_EQ(coluna("Contato"), "<null>");
    EXPECT_EQ(coluna("DataLigCli"), dataSql("2024-01-02"));
}

TEST_F(Servico, TheEmployeeButtonTakesAnExistingCode)
{
    FrmVendaTerminal &t = comLinha();
    // One click uses up all three answers: 12 is not registered, so the message appears and the
    // code is asked for again, and 1 is accepted.
    boxes.answerInput("12", "Código do Funcionário que Entregou (ou Cancelar para Limpar)");
    boxes.answer(forms::vbOK, "Vendedor não Cadastrado");
    boxes.answerInput("1", "Código do Funcionário");
    forms::click(t.cmdVendedor);
    EXPECT_EQ(t.cmdVendedor->Tag(), "1");
    EXPECT_EQ(coluna("idVendedor"), "1");
    EXPECT_EQ(celula(t, 23), "1");
    // 0 keeps the code; a text that is no number clears it.
    boxes.answerInput("0");
    forms::click(t.cmdVendedor);
    EXPECT_EQ(t.cmdVendedor->Tag(), "1");
    boxes.answerInput("abc");
    forms::click(t.cmdVendedor);
    EXPECT_EQ(t.cmdVendedor->Tag(), "");
    EXPECT_EQ(coluna("idVendedor"), "<null>");
}

TEST_F(Servico, AClosedPeriodsLineIsUpdatedInServico)
{
    FrmVendaTerminal &t = comLinha();
    // Both ids are copied so that the row in Servico still belongs to the selected line. Deleting
    // the ServicoDia row afterwards leaves Servico as the one place where the update can land.
    executa("Insert Into Servico (idServico, idItemComanda, Diagnostico) Select idServico, idItemComanda, "
            "Diagnostico From ServicoDia");
    executa("Delete From ServicoDia");
    // TabelaServico names the table that AtualizaServico writes to.
    t.TabelaServico = "Servico";
    t.txtDiagnostico->setText("trocar fonte");
    t.AtualizaServico();
    EXPECT_EQ(valor("Select Diagnostico From Servico"), "trocar fonte");
}

// The diagnosis as typed and left: kept as typed (a quote, "%", "_", all its
// 60 letters), or refused in words naming the box and the character, the row
// keeping what it had; never the engine's words nor a routine's name.
TEST_F(Servico, TheDiagnosisTakesAnyTextOrIsRefusedInWords)
{
    FrmVendaTerminal &t = comLinha();
    const QString recusa =
        QString::fromUtf8(", que o banco de dados não aceita. Retire-o ou troque-o por outro para salvar.");
    // The piece has 12 characters, and 5 times 12 gives 60. The last one, a space at index 59,
    // becomes "!" so that trimming trailing blanks could not shorten the text.
    QString sessenta = QString("100% d'_gua ").repeated(5);
    sessenta[59] = QLatin1Char('!');
    // The order of the cases matters, as they all run on the same line: the three refused texts
    // expect the 60 characters stored by the second case. They hold a null character, a lone
    // surrogate and a character outside the 16-bit range, which QString keeps as two units.
    const struct {
        QString texto;
        QString guardado;
        QString palavras;
    } casos[] = {
        {QString::fromUtf8("placa d'água"), QString::fromUtf8("placa d'água"), ""},
        {sessenta, sessenta, ""},
        {QString("sem") + QChar(0) + "som", sessenta, QString::fromUtf8("tem o caractere invisível U+0000") + recusa},
        {QString("sem") + QChar(0xDFFF), sessenta, QString::fromUtf8("tem o caractere invisível U+DFFF") + recusa},
        {QString::fromUtf8("sem som \xF0\x9F\x93\xBA"), sessenta,
         QString::fromUtf8("tem o caractere \"\xF0\x9F\x93\xBA\" (U+1F4FA)") + recusa},
    };
    ASSERT_EQ(sessenta.size(), 60);
    for (const auto &k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        t.txtDiagnostico->SetFocus();
        t.txtDiagnostico->setText(k.texto);
        // Counting the boxes already shown lets the mid call below pick out those opened by this
        // case alone.
        const int vistas = int(boxes.texts().size());
        if (!k.palavras.isEmpty())
            boxes.answer(forms::vbOK, k.palavras);
        t.chkEntregouCli->SetFocus();
        const QStringList ditas = boxes.texts().mid(vistas);
        // An ASSERT, because ditas.at(0) below needs the message to be there.
        ASSERT_EQ(ditas.size(), k.palavras.isEmpty() ? 0 : 1) << ditas.join('|').toStdString();
        if (!k.palavras.isEmpty()) {
            EXPECT_TRUE(ditas.at(0).endsWith(k.palavras)) << ditas.at(0).toStdString();
            // A refusal leaves the rejected text in the box for correction, while the row and the
            // grid keep the last accepted one.
            EXPECT_EQ(t.txtDiagnostico->Text(), k.texto);
        }
        EXPECT_EQ(coluna("Diagnostico"), k.guardado);
        EXPECT_EQ(celula(t, 17), k.guardado);
    }
}

// The diagnosis typed before its line is written: kept as typed, or the
// line refused in words naming the box and the character, nothing written
// (no line, no service row, no order) and the line left in the fields, the
// focus on the diagnosis; typed over, the same line is written with it.
TEST_F(Servico, TheDiagnosisTypedBeforeTheLineTakesAnyTextOrIsRefusedInWords)
{
    const QString recusa =
        QString::fromUtf8(", que o banco de dados não aceita. Retire-o ou troque-o por outro para salvar.");
    const struct {
        QString texto;
        QString palavras;
    } casos[] = {
        {QString::fromUtf8("placa d'água 100%_"), ""},
        {QString("sem") + QChar(0) + "som", QString::fromUtf8("tem o caractere invisível U+0000") + recusa},
        {QString::fromUtf8("sem som \xF0\x9F\x93\xBA"),
         QString::fromUtf8("tem o caractere \"\xF0\x9F\x93\xBA\" (U+1F4FA)") + recusa},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        // Each case needs a fresh screen and empty tables: the counts below expect 0 after a
        // refusal, and coluna reads whichever service row it finds. Service rows and lines are
        // deleted before the orders they belong to.
        novaTela();
        executa("Delete From ServicoDia");
        executa("Delete From ComandaMovimentoDia");
        executa("Delete From Comanda");
        FrmVendaTerminal &t = abre();
        t.txtCodigo1->setText("1");
        t.txtProcura4->setText("555");
        t.cmdBusca4_Click();
        ASSERT_TRUE(t.fraServico->Visible());
        t.txtDiagnostico->setText(k.texto);
        t.txtQuantidade->setText("1");
        const int vistas = int(boxes.texts().size());
        if (!k.palavras.isEmpty())
            boxes.answer(forms::vbOK, k.palavras);
        // The handler is called directly, so the write is attempted without a real focus change.
        // The focus found on the diagnosis afterwards was put there by the refusal.
        t.txtQuantidade_LostFocus();
        const QStringList ditas = boxes.texts().mid(vistas);
        if (k.palavras.isEmpty()) {
            EXPECT_TRUE(ditas.isEmpty()) << ditas.join('|').toStdString();
            EXPECT_EQ(coluna("Diagnostico"), k.texto);
            continue;
        }
        ASSERT_EQ(ditas.size(), 1) << ditas.join('|').toStdString();
        // The whole message is compared here, so it must begin with the field's name and contain
        // nothing beyond the expected words.
        EXPECT_EQ(ditas.at(0), "O campo DIAGNOSTICO " + k.palavras);
        EXPECT_EQ(valor("Select Count(*) From Comanda"), "0");
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), "0");
        EXPECT_EQ(valor("Select Count(*) From ServicoDia"), "0");
        EXPECT_EQ(t.txtDiagnostico->Text(), k.texto);
        EXPECT_EQ(t.txtProcura4->Text(), "555");
        EXPECT_EQ(platform::forms::Screen::ActiveControl(), t.txtDiagnostico.get());
        // Typed over, the line goes with the diagnosis as shown.
        t.txtDiagnostico->setText("sem som");
        // The product and quantity are still in their fields after the refusal, so leaving the
        // quantity again is enough to write the line, exactly once.
        t.txtQuantidade_LostFocus();
        EXPECT_EQ(coluna("Diagnostico"), "sem som");
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), "1");
    }
}

TEST_F(Servico, AFailedUpdateIsReportedAndTheFieldsKeepTheirValues)
{
    FrmVendaTerminal &t = comLinha();
    t.txtDiagnostico->setText("sem som");
    // The hook fails operations named "execute" and lets others through, so the update breaks as
    // it would on a lock conflict.
    gConexao.setFaultHook([](const QString &op) {
        if (op == "execute")
            throw platform::data::DbError("lock conflict on no wait transaction", -901);
    });
    boxes.answer(forms::vbOK, "(AtualizaServico)");
    t.AtualizaServico();
    // Removed straight after the call, so that the failure is confined to AtualizaServico.
    gConexao.setFaultHook({});
    EXPECT_EQ(t.txtDiagnostico->Text(), "sem som");
    EXPECT_EQ(coluna("Diagnostico"), "tela apagada");
    // The grid follows the row and not the field: when the write fails, the cell keeps the old
    // diagnosis although the box shows the new one.
    EXPECT_EQ(celula(t, 17), "tela apagada");
}

TEST_F(Servico, ALineWithoutServiceRowWritesNothing)
{
    FrmVendaTerminal &t = abre();
    t.txtDiagnostico->setText("nada");
    // No line was written or selected, so there is no service row to change. AtualizaServico must
    // not insert one in its place.
    t.AtualizaServico();
    EXPECT_EQ(valor("Select Count(*) From ServicoDia"), "0");
}
