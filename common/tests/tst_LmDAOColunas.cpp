// The column lengths of the database and the maximum they give the bound
// text boxes of every form as it loads, and the widest value of each box's
// kind, that its width shows whole.
#include "FormsDeTeste.h"

#include <QApplication>
#include <QClipboard>

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/FormDriver.h"

using namespace platform;

namespace {

using Colunas = database::testing::FormTest;

struct CasoCaixa {
    const char *tag;
    const char *tabelaDoForm; // the form's plain writer's table, "" none
    int proprio;              // the box's own maximum at design, 0 none
    int esperado;             // its maximum once the form loaded, 0 none
};

// One box made from a Tag, with its own maximum at design.
class FrmUmaCaixa : public teste::FormDeTeste {
public:
    FrmUmaCaixa(QString tag, int proprio) : m_tag(std::move(tag)), m_proprio(proprio) {}
    forms::Ref<forms::TextBox> txtCaixa{this, "txtCaixa"};

protected:
    void desenha() override
    {
        coloca(txtCaixa.createTagged(m_tag));
        txtCaixa->setMaxLength(m_proprio);
    }

private:
    QString m_tag;
    int m_proprio;
};

} // namespace

TEST_F(Colunas, TheCatalogueGivesTheLengthOfTextColumnsOnly)
{
    EXPECT_EQ(LmDAO::TamanhoColuna("Produto", "Descricao"), 20);
    EXPECT_EQ(LmDAO::TamanhoColuna("produto", " descricaoimp "), 40);
    EXPECT_EQ(LmDAO::TamanhoColuna("Produto", "idProduto"), 0);
    EXPECT_EQ(LmDAO::TamanhoColuna("Produto", "NaoExiste"), 0);
    EXPECT_EQ(LmDAO::TamanhoColuna("NaoExiste", "Descricao"), 0);
}

TEST_F(Colunas, EveryBoundTextBoxTakesAtMostItsColumnsLength)
{
    const CasoCaixa casos[] = {
        // The table of the B section; its letters of either case.
        {"A(CH0000Cliente)C(CH040)B(Cliente)", "", 0, 60},
        {"A(CH0000Documento)b(contadet)", "", 0, 25},
        {"A(VC0000UsuCodigoUsu)B(CadUsuarios)", "", 0, 20},
        // The form's table, for a box without a B section.
        {"A(CH0000Nome) C(CH060) D(00O Nome do Banco)", "Banco", 0, 60},
        // Both: the plain writer writes every box to the form's table.
        {"A(CH0000Endereco)B(Cliente)", "CliDono", 0, 40},
        // A B section that names a group, not a table.
        {"A(CH0000Nome)B(Grupo1)", "Banco", 0, 60},
        {"A(CH0000Nome)B(Grupo1)", "", 0, 0},
        // A smaller maximum of the box's own stays; a larger one gives way.
        {"A(CH0000Cliente)B(Cliente)", "", 12, 12},
        {"A(CH0000Cliente)B(Cliente)", "", 90, 60},
        // Written through a mask or as a number or a date: no text maximum.
        {"A(CM0000CPF)C(CM011@@@.@@@.@@@-@@)B(Cliente)", "", 0, 0},
        {"A(FL0000LimiteCompra)C(N+018#,###,##0.00)B(Cliente)", "", 0, 0},
        {"A(DT0000DataNascimento)C(DT008DD/MM/YY)B(Cliente)", "", 0, 0},
        // Not bound, or bound to a column that is not text.
        {"C(CH040)D(00O Nome)", "Banco", 0, 0},
        {"A(CH0000idBanco)", "Banco", 0, 0},
    };
    for (const CasoCaixa &c : casos) {
        SCOPED_TRACE(std::string(c.tag) + " / " + c.tabelaDoForm);
        FrmUmaCaixa form(QString::fromUtf8(c.tag), c.proprio);
        if (*c.tabelaDoForm)
            LmDAO::DefineTabelaDoForm(&form, QString::fromUtf8(c.tabelaDoForm));
        form.Load();
        EXPECT_EQ(form.txtCaixa->MaxLength(), c.esperado);
    }
}

TEST_F(Colunas, ATypedTextStopsAtTheColumnsLengthAndAPastedOneIsKeptWhole)
{
    FrmUmaCaixa form("A(CH0000Documento)B(ContaDet)", 0);
    forms::showActive(form);
    form.txtCaixa->SetFocus();
    // The box stops at the column's length and says so, once.
    boxes.answer(forms::vbOK, "Este campo aceita até 25 caracteres.");
    forms::type("NOTA FISCAL 123456 SERIE UNICA");
    EXPECT_EQ(form.txtCaixa->Text(), "NOTA FISCAL 123456 SERIE ");
    EXPECT_EQ(boxes.texts().size(), 1);
    // Pasted or put by code, never cut without a word: the save refuses it.
    const QString longo = "0123456789012345678901234567890";
    QApplication::clipboard()->setText(longo);
    form.txtCaixa->selectAll();
    forms::press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.txtCaixa->Text(), longo);
    form.txtCaixa->setText(longo + "9");
    EXPECT_EQ(form.txtCaixa->Text(), longo + "9");
    EXPECT_EQ(form.txtCaixa->MaxLength(), 25);
    EXPECT_EQ(boxes.texts().size(), 1);
}

TEST_F(Colunas, ABoxsOwnMaximumCutsAsItsDesignSays)
{
    FrmUmaCaixa form("A(CH0000Documento)B(ContaDet)", 12);
    forms::showActive(form);
    EXPECT_EQ(form.txtCaixa->MaxLength(), 12);
    form.txtCaixa->setText("0123456789012345678901234567890");
    EXPECT_EQ(form.txtCaixa->Text(), "012345678901");
}

TEST_F(Colunas, ATagChangedAfterTheLoadTakesItsNewColumn)
{
    FrmUmaCaixa form("A(CH0000Documento)B(ContaDet)", 0);
    form.Load();
    EXPECT_EQ(form.txtCaixa->MaxLength(), 25);
    form.txtCaixa->setTag("A(CH0000Descricao)B(Produto)");
    EXPECT_EQ(form.txtCaixa->MaxLength(), 20);
    // Unbound again: the box's own maximum (none) comes back.
    form.txtCaixa->setTag("C(CH040)");
    EXPECT_EQ(form.txtCaixa->MaxLength(), 0);
    // A reload starts from the design again.
    form.Unload();
    form.Load();
    EXPECT_EQ(form.txtCaixa->MaxLength(), 25);
}

TEST_F(Colunas, NothingIsReadWithoutAnOpenFirebirdConnection)
{
    gTipoBanco = "SQL";
    FrmUmaCaixa form("A(CH0000Documento)B(ContaDet)", 0);
    form.Load();
    gTipoBanco = "FIRE";
    EXPECT_EQ(form.txtCaixa->MaxLength(), 0);
}

TEST_F(Colunas, EveryBoundBoxTakesTheWidestValueOfItsKind)
{
    const struct {
        const char *tag;
        const char *esperado;
    } casos[] = {
        // A number: its column's largest, with the decimals its mask shows,
        // negative (a sign more) in a box that takes a sign typed.
        {"A(FL0000VendaAtual)B(ProdutoEstoque)C(NU015#,###,###,##0.00)", "-999.999.999.999,99"},
        {"A(FL0000VENDAATACADO)B(ProdutoEstoque)C(NU018#########0.00)", "-999999999999,99"},
        {"A(FL0000EstoqueMinimo)B(ProdutoEstoque)C(NU018#########0.000)", "-999999999999,999"},
        {"A(FL0000VendaAtual)B(ProdutoEstoque)C(N+015#,###,###,##0.00)", "999.999.999.999,99"},
        // Of no kind of its own: negative when its column is an amount or a
        // quantity; an integer is a key or a count.
        {"A(FL0000QTDiaValido)B(ProdutoEstoque)", "9999999999"},
        {"A(FL0000EstoqueAtual)B(ProdutoEstoque)", "-99999999999,9999"},
        // No column to read: the largest its mask takes.
        {"C(NU015#,###,###,##0.00)", "-9.999.999.999,99"},
        {"C(I+0040000)", "9999"},
        {"C(IN0040000)", "-9999"},
        // Dates whole, in the box's format.
        {"A(dt0000DataCadastro)B(ProdutoEstoque)C(DT008DD/MM/YYYY)", "99/99/9999"},
        {"A(DT0000DataNascimento)C(DT008DD/MM/YY)B(Cliente)", "99/99/99"},
        // A code at its length, a formatted code its mask; a name its first 20.
        {"A(CH0000Barra)C(CH016)B(ProdutoEstoque)", "9999999999999999"},
        {"A(CM0000CPF)C(CM011@@@.@@@.@@@-@@)B(Cliente)", "999.999.999-99"},
        {"A(CH0000Cliente)C(CH040)B(Cliente)", "99999999999999999999"},
        {"C(CH004)", "9999"},
        // Nothing to tell its kind: what the form gave it stays.
        {"D(00O Nome)", "dado pelo form"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tag);
        FrmUmaCaixa form(QString::fromUtf8(c.tag), 0);
        form.Load();
        form.txtCaixa->setWidestValue("dado pelo form");
        form.txtCaixa->setTag(QString::fromUtf8(c.tag));
        EXPECT_EQ(form.txtCaixa->WidestValue(), QString::fromUtf8(c.esperado));
    }
}
