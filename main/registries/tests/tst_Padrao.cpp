// The registry-form pattern on its model, the bank registry.
#include "CenarioCadastro.h"

#include "main/registries/FrmCadBanco.h"
#include "common/Globals.h"
#include "platform/data/Connection.h"
#include "platform/vb/Error.h"

namespace {

// The tests share the default bank form. They seed rows by SQL, drive the boxes and buttons, then
// check the table, the mode in Tipo() and the focus. Message boxes are answered in advance, so
// each boxes.answer stands before the click or load that raises the box, in the order the boxes
// come up.
class Padrao : public CenarioCadastro {
protected:
    FrmCadBanco &banco() { return forms::Default<FrmCadBanco>(); }
    // Overwrites all three boxes and saves; an empty codigo leaves the numbering to the form.
    // Nothing is returned, so the caller reads the outcome from the table or from Tipo().
    void novoBanco(const QString &codigo, const QString &numero, const QString &nome)
    {
        banco().TbCodigo->setText(codigo);
        banco().TbNumero->setText(numero);
        banco().TbNome->setText(nome);
        forms::click(banco().cmdSalvar);
    }
};

TEST_F(Padrao, AModeNeverSetIsNewAndTwoSavesInsertTwoNumberedRows)
{
    // With 7 as the highest stored key, the two saves without a code must get 8 and 9.
    executa("Insert Into Banco (idBanco, Numero, Nome) Values (7, '007', 'SETE')");
    forms::showActive(banco());
    EXPECT_EQ(banco().Tipo(), "N");
    EXPECT_EQ(banco().Caption(), "Novo Cadastro de Banco");
    EXPECT_FALSE(banco().cmdExcluir->Enabled());
    EXPECT_TRUE(banco().TbCodigo->Enabled());
    novoBanco("", "341", "ITAU");
    // The window is not reopened between the saves, so the mode left by the first one must still
    // insert.
    novoBanco("", "237", "BRADESCO");
    EXPECT_EQ(valor("Select Nome From Banco Where idBanco = 8").text(), "ITAU");
    EXPECT_EQ(valor("Select Nome From Banco Where idBanco = 9").text(), "BRADESCO");
    EXPECT_EQ(banco().Tipo(), "NS");
    EXPECT_EQ(focado(), "TbNome");
    // An insert neither asks nor confirms, unlike the save of an edit, which asks its ALTERAÇÃO
    // question.
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(Padrao, ATypedCodeThatExistsIsRefusedAndTheWindowKeepsItsValues)
{
    executa("Insert Into Banco (idBanco, Numero, Nome) Values (7, '007', 'SETE')");
    forms::showActive(banco());
    boxes.answer(forms::vbOK, "Nome do Registro já cadastrado Sistema: QEL (InsereAutoSQL)");
    boxes.answer(forms::vbOK, "Inclusão no SQL não foi procedida!");
    novoBanco("7", "001", "OUTRO");
    EXPECT_EQ(valor("Select Nome From Banco Where idBanco = 7").text(), "SETE");
    EXPECT_EQ(banco().TbCodigo->Text(), "0007");
    EXPECT_EQ(banco().TbNome->Text(), "OUTRO");
    // A refused insert stays in N; NS is the mode after one that succeeded.
    EXPECT_EQ(banco().Tipo(), "N");
}

TEST_F(Padrao, AMissingRowIsReportedAndTheWindowDoesNotStayOpen)
{
    // Queued before abre, because the failing load runs inside it.
    boxes.answer(forms::vbOK, "Edita Cadastro de Banco(CarregaDados)");
    FrmCadBanco &f = abre<FrmCadBanco>("E", "0099");
    EXPECT_FALSE(f.isLoaded());
    // The closed form can still be read. The key text 0099 enters the statement as the number 99.
    EXPECT_EQ(f.ConsultaCarga(), "Select * from  Banco Where idBanco = 99");
}

TEST_F(Padrao, ABankThatInstalmentsReferToIsNotDeleted)
{
    executa("Insert Into Banco (idBanco, Numero, Nome) Values (7, '007', 'SETE')");
    // The reference to bank 7 in this row is what blocks the delete.
    executa("Insert Into ContaDet (CODCONTADET, idBanco) Values (1, 7)");
    FrmCadBanco &f = abre<FrmCadBanco>("E", "0007");
    boxes.answer(forms::vbYes, "EXCLUSÃO");
    boxes.answer(forms::vbOK, "O Registro não pode ser excluído, porque existe operação cadastrada no sistema! "
                              "Sistema: QEL (InsereAutoSQL)");
    boxes.answer(forms::vbOK, "Exclusão no SQL não foi procedida!");
    forms::click(f.cmdExcluir);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Tipo(), "E");
    EXPECT_EQ(conta("Select Count(*) From Banco Where idBanco = 7"), 1);

    // No to the question: nothing happens.
    boxes.answer(forms::vbNo, "EXCLUSÃO");
    forms::click(f.cmdExcluir);
    EXPECT_TRUE(f.Visible());
    boxes.answer(forms::vbNo, "ALTERAÇÃO");
    // A name different from the stored one, so that a save going ahead despite the No would show
    // in the table.
    f.TbNome->setText("NAO GRAVA");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(valor("Select Nome From Banco Where idBanco = 7").text(), "SETE");
    EXPECT_EQ(focado(), "TbNome");
}

TEST_F(Padrao, KeysAreFilteredEnterMovesOnAndLeavingFormatsTheCodeAndTrimsTheName)
{
    forms::showActive(banco());
    EXPECT_EQ(focado(), "TbCodigo");
    // The letter is dropped, and so is the 5, since four characters fill the box: 12a345 leaves
    // 1234.
    forms::type("12a345");
    EXPECT_EQ(banco().TbCodigo->Text(), "1234");
    forms::press(Qt::Key_Return);
    // The focus is checked after the posted events have run, as Enter's move may still be waiting
    // among them.
    forms::processPosted();
    EXPECT_EQ(focado(), "TbNumero");
    EXPECT_EQ(banco().TbCodigo->Text(), "1234");

    // Emptied first, so that the 5 is the whole code and leaving the box pads it to 0005.
    banco().TbCodigo->setText("");
    digitaESai(banco().TbCodigo, "5");
    EXPECT_EQ(banco().TbCodigo->Text(), "0005");
    digitaESai(banco().TbNome, "  CAIXA  ");
    EXPECT_EQ(banco().TbNome->Text(), "CAIXA");
}

TEST_F(Padrao, AStoredNumberOneShowsAs001AndIsWrittenBackSo)
{
    executa("Insert Into Banco (idBanco, Numero, Nome) Values (5, '1', 'UM')");
    FrmCadBanco &f = abre<FrmCadBanco>("E", "0005");
    EXPECT_EQ(f.TbCodigo->Text(), "0005");
    EXPECT_EQ(f.TbNumero->Text(), "001");
    EXPECT_EQ(focado(), "TbNumero");
    // Nothing was edited, yet the save still asks and writes what the box shows, turning the
    // stored '1' into '001'.
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(valor("Select Numero From Banco Where idBanco = 5").text(), "001");
    EXPECT_EQ(f.Tipo(), "ES");
}

TEST_F(Padrao, ShowingAnOpenFormAgainChangesOnlyItsMode)
{
    executa("Insert Into Banco (idBanco, Numero, Nome) Values (5, '005', 'CINCO')");
    FrmCadBanco &f = abre<FrmCadBanco>("E", "5");
    // The form is already loaded, so showing it again neither reloads the row nor renews the
    // caption.
    f.setTipo("N");
    forms::showActive(f);
    EXPECT_EQ(f.Caption(), "Edita Cadastro de Banco");
    EXPECT_EQ(f.TbNome->Text(), "CINCO");
    // It lost its edit mode: the save is an insert, refused for its key.
    boxes.answer(forms::vbOK, "Nome do Registro já cadastrado");
    boxes.answer(forms::vbOK, "Inclusão no SQL não foi procedida!");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(conta("Select Count(*) From Banco"), 1);
}

// An error no handler of a registry catches, in the middle of its save's
// transaction: undone before it is told, told once naming the window, the
// row being edited shows as it is stored, and the program goes on; a new
// row, nothing of it stored, keeps what was typed.
TEST_F(Padrao, AnErrorThatEscapesAHandlerIsUndoneToldOnceAndTheRowShowsAsStored)
{
    executa("Insert Into Banco (idBanco, Numero, Nome) Values (5, '005', 'CINCO')");
    struct Caso {
        const char *tipo;
        const char *fica; // the name box after the error
    };
    // Both modes type SEIS over the name: the edit must fall back to the stored CINCO, the new row
    // must keep SEIS.
    for (const Caso &c : {Caso{"E", "CINCO"}, Caso{"N", "SEIS"}}) {
        SCOPED_TRACE(c.tipo);
        FrmCadBanco &f = abre<FrmCadBanco>(c.tipo, "5");
        f.TbNome->setText("SEIS");
        // The handler throws after its update and before any commit, leaving an open transaction
        // for the form's error handling to undo.
        f.cmdSair->onClick([] {
            gConexao.BeginTrans();
            gConexao.Execute("Update Banco Set Nome = 'SEIS' Where idBanco = 5");
            throw platform::vb::Error(13, QStringLiteral("Tipos incompatíveis"));
        });
        // Set up before the click, to count any attempt to end the program.
        forms::ExpectEnd fim;
        boxes.answer(forms::vbOK, "Nome Erro :Tipos incompatíveis");
        forms::click(f.cmdSair);
        EXPECT_EQ(fim.calls, 0);
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(ultimaCaixa(), "Nome Erro :Tipos incompatíveis Sistema: " + f.Caption());
        // With the transaction already closed, CINCO shows that it was rolled back and not
        // committed.
        EXPECT_EQ(valor("Select Nome From Banco Where idBanco = 5").text(), "CINCO");
        ASSERT_TRUE(f.isLoaded());
        EXPECT_EQ(f.TbNome->Text(), c.fica);
        // The next pass needs a fresh load, since showing an open form changes nothing but its
        // mode.
        f.Unload();
    }
    // One box for each of the two modes: neither error was told twice.
    EXPECT_EQ(boxes.texts().size(), 2);
}

} // namespace
