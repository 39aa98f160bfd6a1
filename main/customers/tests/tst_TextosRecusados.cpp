// The hostile texts through the saves of the customer and the owner
// company's record, and the customer's telephone pasted with what no
// telephone holds: refused in words naming the field, nothing stored, the
// form still open; every other text stored as shown.
#include "CenarioClientes.h"

#include "database/testing/TextosHostis.h"
#include "main/customers/FrmCadCliDono.h"
#include "main/customers/FrmCadCliente.h"

using namespace database::testing;

namespace {

// Puts difficult texts through the customer form and the owner company's form and checks what is
// refused and what is stored. campo describes one text box as a CampoHostil: how to open the form,
// how to save it, and which table and column to look at; percorreTextosHostis then works through
// the texts with it. The telephone has its own table of cases because it accepts digits only. Both
// forms are opened on demand by cliente and dono, which fill in the required fields other than the
// one under test.
class ClientesHostis : public CenarioClientes {
protected:
    // An open form is handed back as it stands, keeping what was typed; a new one is opened only
    // if the last was closed. The name is filled in so that a missing name does not stop the save
    // before the field under test is reached.
    static FrmCadCliente &cliente()
    {
        FrmCadCliente &f = forms::Default<FrmCadCliente>();
        if (!f.isLoaded()) {
            f.Convenio = QStringLiteral("N");
            abre<FrmCadCliente>(QStringLiteral("N"));
            f.txtReferencia->setText(QStringLiteral("ZECA"));
        }
        return f;
    }
    // Works like cliente, but this form requires more fields, so name, city, district and street
    // are all filled on opening.
    static FrmCadCliDono &dono()
    {
        FrmCadCliDono &f = forms::Default<FrmCadCliDono>();
        if (!f.isLoaded()) {
            f.setTipo(QStringLiteral("N"));
            mostra(f);
            f.txtReferencia->setText(QStringLiteral("PIZZARIA BOA"));
            f.txtCidade->setText(QStringLiteral("CAMPINAS"));
            f.txtBairro->setText(QStringLiteral("CENTRO"));
            f.txtEndereco->setText(QStringLiteral("RUA A"));
        }
        return f;
    }
    // One field of the customer ("Cliente") or of the owner company
    // ("CliDono"), whose save asks first and whose one row goes between texts.
    static CampoHostil campo(const QString &tabela, const char *caixa, const char *coluna, const char *nome, int maximo,
                             int proprio)
    {
        // The functions look the form up on each call instead of holding on to it, so after a save
        // has closed the form the next call opens a fresh one. The empty braces mean that saving a
        // customer raises no question.
        CampoHostil c{[]() -> forms::Form & { return cliente(); },
                      caixa,
                      [] { forms::click(cliente().cmdSalvar); },
                      {},
                      tabela,
                      QString::fromUtf8(coluna),
                      QString::fromUtf8(nome),
                      maximo,
                      proprio};
        // The owner's save asks before inserting, so the question is listed for answering. Its
        // table is emptied between texts because an existing row would make the next save an edit,
        // which asks a different question.
        if (tabela == "CliDono") {
            c.abre = []() -> forms::Form & { return dono(); };
            c.salva = [] { forms::click(dono().cmdSalvar); };
            c.perguntas = QStringList(QStringLiteral("Você deseja salvar os Dados "));
            c.limpa = [] { gConexao.Execute(QStringLiteral("Delete From CliDono")); };
        }
        return c;
    }
};

} // namespace

TEST_F(ClientesHostis, TheCustomersNameAndDistrict)
{
    // The fourth argument is how the refusal names the field, so it must match the form's own
    // wording: the name has a label of its own, the district is called "O campo Bairro".
    percorreTextosHostis(campo("Cliente", "txtReferencia", "Cliente", "A EMPRESA / CLIENTE", 40, 40), boxes);
    percorreTextosHostis(campo("Cliente", "txtBairro", "Bairro", "O campo Bairro", 40, 0), boxes);
}

TEST_F(ClientesHostis, TheOwnerCompanysNameAndDistrict)
{
    percorreTextosHostis(campo("CliDono", "txtReferencia", "Cliente", "A EMPRESA", 40, 40), boxes);
    // The owner's district is limited to 25 characters, while the customer's takes 40.
    percorreTextosHostis(campo("CliDono", "txtBairro", "Bairro", "O BAIRRO", 25, 0), boxes);
}

// The telephone is a number: its dashes go, anything else but digits is told.
TEST_F(ClientesHostis, ATelephoneTakesDigitsAndSaysSoOtherwise)
{
    const QString recusa = QStringLiteral("O campo Telefone aceita somente números.");
    // An empty guardado marks a refusal. Only the dash is dropped; brackets, spaces, letters, an
    // emoji, a null character and SQL text are all refused, even next to valid digits. The compact
    // form is stricter and refuses the dash too.
    const struct {
        QString colado;
        QString guardado; // "" refused
    } casos[] = {
        {QStringLiteral("3232-1234"), QStringLiteral("32321234")},
        {QStringLiteral("(19) 3232-1234"), QString()},
        {QStringLiteral("3232 1234"), QString()},
        {QStringLiteral("ramal 12"), QString()},
        {QStringLiteral("3232") + emojiDeTeste(), QString()},
        {QStringLiteral("3232") + QChar(0), QString()},
        {QStringLiteral("1;Drop Table Cliente"), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.colado.toStdString());
        FrmCadCliente &f = cliente();
        f.txtFone->setText(c.colado);
        // Accepted cases leave rows behind, so a refusal is checked against the count just before
        // the click and not against zero.
        const qint64 antes = conta(QStringLiteral("Select Count(*) From Cliente"));
        if (c.guardado.isEmpty())
            boxes.answer(forms::vbOK, recusa);
        // The box texts pile up over the whole loop; taking them from n onwards leaves just those
        // raised by this click.
        const qsizetype n = boxes.texts().size();
        forms::click(f.cmdSalvar);
        if (c.guardado.isEmpty()) {
            EXPECT_EQ(boxes.texts().mid(n), QStringList(recusa));
            EXPECT_EQ(conta(QStringLiteral("Select Count(*) From Cliente")), antes);
            EXPECT_TRUE(f.isLoaded());
            EXPECT_EQ(focado(), "txtFone");
            // The whole telephone is selected after a refusal, so the next key typed replaces it.
            EXPECT_EQ(f.txtFone->SelText(), f.txtFone->Text());
        } else {
            EXPECT_EQ(boxes.texts().mid(n), QStringList());
            // The newest customer has the highest key, so this reads the row just saved whatever
            // the earlier cases stored.
            EXPECT_EQ(texto("Select Fone From Cliente Where IDCLIENTE = (Select Max(IDCLIENTE) From Cliente)"),
                      c.guardado);
        }
        // Unloading makes cliente open a new form for the next case, so a refused text does not
        // linger in the box.
        f.Unload();
    }
    semPalavrasDoMotor(boxes.texts());
}
