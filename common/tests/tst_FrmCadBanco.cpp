// The example registry form of the code style, driven as a person would on a
// copy of the delivered database.
#include "FrmCadBanco.h"

#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/FormDriver.h"

namespace {

class CadBanco : public database::testing::FormTest {
protected:
    static QString nome(int idBanco)
    {
        data::Recordset rs(gConexao, "Select Nome From Banco Where idBanco = " + QString::number(idBanco));
        return rs.EOF_() ? QStringLiteral("(nenhum)") : rs("Nome").text();
    }
};

const QString kExclusao = QStringLiteral("EXCLUSÃO");

} // namespace

TEST_F(CadBanco, SavesANewBankNumberedAndListsIt)
{
    gConexao.Execute("Insert Into Banco (idBanco, Nome) Values (7, 'Itaú')");
    auto &form = forms::Default<FrmCadBanco>();
    form.Tipo = "N";
    forms::showActive(form);
    form.txtNome->setText("Banco d'Oeste");
    forms::click(form.cmdSalvar);

    EXPECT_EQ(nome(8), "Banco d'Oeste");
    EXPECT_EQ(form.Tipo, "NS");
    ASSERT_EQ(form.lstBancos->ListCount(), 2);
    EXPECT_EQ(form.lstBancos->List(0), "Banco d'Oeste");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(CadBanco, TypedSearchTextIsBoundAndADoubleClickLoadsTheBank)
{
    gConexao.Execute("Insert Into Banco (idBanco, Nome) Values (7, 'Itaú')");
    gConexao.Execute("Insert Into Banco (idBanco, Nome) Values (9, 'D''Ávila')");
    auto &form = forms::Default<FrmCadBanco>();
    forms::showActive(form);
    form.txtBusca->setText("D'");
    ASSERT_EQ(form.lstBancos->ListCount(), 1);
    form.lstBancos->setListIndex(0);
    form.lstBancos->raiseDblClick();
    EXPECT_EQ(form.txtCodigo->Text(), "0009");   // through the mask of its Tag
    EXPECT_EQ(form.txtNome->Text(), "D'Ávila");
    EXPECT_EQ(form.Tipo, "E");
}

TEST_F(CadBanco, DeleteRollsBackWhenTheSecondStatementFails)
{
    gConexao.Execute("Insert Into Banco (idBanco, Nome) Values (7, 'Itaú')");
    auto &form = forms::Default<FrmCadBanco>();
    forms::showActive(form);
    form.CarregaDados(7);
    int executes = 0;
    gConexao.setFaultHook([&](const QString &op) {
        if (op == "execute" && ++executes == 2)
            throw data::DbError("lock conflict on no wait transaction", -901);
    });
    boxes.answer(forms::vbYes, kExclusao);
    boxes.answer(forms::vbOK, "lock conflict");
    forms::click(form.cmdExcluir);
    EXPECT_EQ(nome(7), "Itaú");
    EXPECT_FALSE(gConexao.inTransaction());
}

// ConfirmaTrans reports a refused commit and returns False; the procedure
// returns with its transaction still open, and its guard rolls it back.
TEST_F(CadBanco, ARefusedCommitLeavesNoTransactionOpen)
{
    gConexao.Execute("Insert Into Banco (idBanco, Nome) Values (7, 'Itaú')");
    auto &form = forms::Default<FrmCadBanco>();
    forms::showActive(form);
    form.CarregaDados(7);
    gConexao.setFaultHook([](const QString &op) {
        if (op == "commit")
            throw data::DbError("deadlock update conflicts with concurrent update", -913);
    });
    boxes.answer(forms::vbYes, kExclusao);
    boxes.answer(forms::vbOK, "deadlock");
    forms::click(form.cmdExcluir);
    gConexao.setFaultHook(nullptr);

    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(nome(7), "Itaú");
    // The next transaction of the program begins as usual.
    form.CarregaDados(7);
    boxes.answer(forms::vbYes, kExclusao);
    forms::click(form.cmdExcluir);
    EXPECT_EQ(nome(7), "(nenhum)");
}

// A procedure without an error trap that fails halfway through its
// transaction: what it wrote is rolled back before the error is told, so
// that nothing run while the box is up commits it; the error reporter tells
// it once, naming the screen, and the program goes on.
TEST_F(CadBanco, AnErrorNoHandlerCatchesRollsBackTheOpenTransactionBeforeItIsTold)
{
    auto &form = forms::Default<FrmCadBanco>();
    forms::showActive(form);
    // Looks at the connection while the box is up.
    struct CaixasQueOlham : forms::ScriptedBoxes {
        bool abertaNaCaixa = true;
        int message(const forms::BoxRecord &box) override
        {
            abertaNaCaixa = gConexao.inTransaction();
            return ScriptedBoxes::message(box);
        }
    } caixas;
    form.txtBusca->onChange([] {
        gConexao.BeginTrans();
        gConexao.Execute("Insert Into Banco (idBanco, Nome) Values (7, 'Itaú')");
        throw platform::vb::Error(13, QStringLiteral("Tipos incompatíveis"));
    });
    caixas.answer(forms::vbOK, "Nome Erro :Tipos incompatíveis");
    forms::ExpectEnd fim;
    form.txtBusca->setText("I");
    EXPECT_EQ(fim.calls, 0);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_EQ(caixas.texts()[0], "Nome Erro :Tipos incompatíveis Sistema: " + form.Caption());
    EXPECT_EQ(caixas.boxes().back().title, "O Sistema detectou o seguinte Erro:");
    EXPECT_FALSE(caixas.abertaNaCaixa);
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(nome(7), "(nenhum)");
    EXPECT_TRUE(form.isLoaded());
}
