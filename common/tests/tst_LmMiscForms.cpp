/*
 * Checks the LmMisc helpers that work on forms, combo boxes, plain values and the database. A
 * small form class lets each test lay out its own tagged controls, and scripted message boxes
 * supply the answers and record what was shown. An answer has to be queued before the call that
 * opens the box. Several helpers read or write globals such as gEstacao and gDataAtual or use the
 * simulated system services, so the tests that change them set them first and restore the services
 * or the date afterwards. The combo and id queries run against a fresh database.
 */
#include "common/Globals.h"
#include "common/LmMisc.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QVBoxLayout>

using namespace platform;
using forms::ScriptedBoxes;
using vb::Variant;

namespace {

// Begins with the blank that parts it from the field's label, so "O CAIXA" + kObrigatorio is the
// whole message.
const QString kObrigatorio = QStringLiteral(" é de preenchimento obrigatório!!!");

// A form whose controls each test lays out.
class FormTeste : public forms::Form {
public:
    // Set this and tagDoForm before Load() or Show(), since createControls() reads both while the
    // form is being built.
    std::function<void(FormTeste &)> monta;
    QString tagDoForm;
    // Null until createControls() has run, so add() belongs inside monta.
    QVBoxLayout *caixa = nullptr;

    // Returns the control in its own type, so that the caller can go straight on with setText() or
    // keep a typed pointer. The order of the add() calls is the order in which ConsisteCampos
    // meets the fields.
    template <class T>
    T *add(T *controle, const QString &tag)
    {
        caixa->addWidget(controle);
        controle->setTag(tag);
        return controle;
    }
    forms::Control *controle(const QString &nome)
    {
        for (forms::Control *c : Controls())
            if (c->Name() == nome)
                return c;
        return nullptr;
    }
    // The focus is looked up for the whole application, not just this form, and is null when no
    // widget has it.
    QWidget *focado() const { return QApplication::focusWidget(); }

protected:
    void createControls() override
    {
        setTag(tagDoForm);
        // The layout must exist before monta runs, because add() puts the controls into it.
        caixa = new QVBoxLayout(this);
        if (monta)
            monta(*this);
    }
};

} // namespace

// ---- CentraForm ----------------------------------------------------------------

TEST(CentraForm, CentresAnMdiChildInTheClientArea)
{
    QMdiArea area;
    // Without a frame the viewport is as large as the area itself, which the size check below
    // depends on.
    area.setFrameShape(QFrame::NoFrame);
    // One pixel is 15 twips here, and the integer division 8000 / 15 gives 533 pixels, hence 7995
    // twips instead of 8000.
    area.resize(15000 / 15, 8000 / 15);   // 15000 by 7995 twips
    area.show();
    FormTeste form;
    form.tagDoForm = "W7440H3510";
    form.Load();
    QMdiSubWindow *janela = area.addSubWindow(&form);
    janela->show();
    ASSERT_EQ(area.viewport()->size(), QSize(1000, 533));

    LmMisc::CentraForm(&form);
    EXPECT_EQ(form.Width(), 7440);
    EXPECT_EQ(form.Height(), 3510);
    // (15000 - 7440) / 2 is 3780 twips, exactly 252 pixels, so the horizontal position can be
    // compared without a tolerance.
    EXPECT_EQ(janela->x() * 15, 3780);
    // (7995 - 3510) / 2 is 2242.5 twips or 149.5 pixels, so the result may fall on either
    // neighbouring pixel.
    EXPECT_NEAR(janela->y() * 15, (7995 - 3510) / 2.0, 15);   // 2245 in a client area of 8000
    // Takes the form back out of the subwindow, which would otherwise keep it as its child
    // although it lives on the stack.
    janela->setWidget(nullptr);
}

// A form outside an MDI area is centred on the full screen geometry. The tag with a size overrides
// the 300 by 200 pixels set here; the empty one leaves them, which is 4500 by 3000 twips.
TEST(CentraForm, EmptyTagKeepsTheSizeAndCentresOnTheScreen)
{
    for (const QString tag : {"", "h2010w3000"}) {
        FormTeste form;
        form.tagDoForm = tag;
        form.Load();
        form.resize(300, 200);
        LmMisc::CentraForm(&form);
        const QSize tela = QGuiApplication::primaryScreen()->geometry().size();
        EXPECT_EQ(form.Width(), tag.isEmpty() ? 4500 : 3000) << tag.toStdString();
        EXPECT_EQ(form.Height(), tag.isEmpty() ? 3000 : 2010);
        // The centring is worked out in twips and rounded to a pixel at the end, as form.x() is in
        // pixels while Width() is in twips.
        EXPECT_EQ(form.x(), qRound((tela.width() * 15 - form.Width()) / 2.0 / 15));
        EXPECT_EQ(form.y(), qRound((tela.height() * 15 - form.Height()) / 2.0 / 15));
    }
    // Larger than the screen: a negative position.
    FormTeste grande;
    // 99990 twips are 6666 pixels; the position is not held at 0 when the form does not fit.
    grande.tagDoForm = "W99990H99990";
    grande.Load();
    LmMisc::CentraForm(&grande);
    EXPECT_LT(grande.x(), 0);
    EXPECT_LT(grande.y(), 0);
}

// ---- ConsisteCampos --------------------------------------------------------------

namespace {

// One control to build: indice decides between a text box, which uses texto, and a combo box,
// which uses the index instead.
struct Campo {
    const char *tag;
    const char *texto;      // text boxes
    int indice = -2;        // combo boxes: the selection (-2: a text box)
};

struct CasoConsiste {
    // Built in this order, which is also the order of checking.
    std::vector<Campo> campos;
    const char *operacao;
    const char *mensagem;   // nullptr: every field passes
};

} // namespace

// The D section steers the check. Its first character 1 limits the check to operation E, so "D(10O
// Nome)" passes an empty box under N. A second character 1 asks for a number other than zero, with
// a comma for decimals. A text box takes its label from the third character on, a combo box from
// the fourth, which is why "D(00O Caixa)" on a combo gives " CAIXA". Fields without a D section
// are passed over.
TEST(ConsisteCampos, ChecksRequiredFieldsInControlOrder)
{
    // For combo boxes "D(0I0..." accepts index 0 and refuses -1, while "D(0I1..." refuses 0 and
    // accepts 1. With "D(0L0..." the blank item 0 is refused and "SP" accepted. When several
    // fields fail, the first one alone is reported: O SEGUNDO, not O TERCEIRO.
    const CasoConsiste casos[] = {
        {{{"A(CH0000Nome) C(CH060) D(00O Nome do Banco)", ""}}, "E", "O NOME DO BANCO é de preenchimento obrigatório!!!"},
        {{{"D(00O Nome do Banco)", "   "}}, "N", "O NOME DO BANCO é de preenchimento obrigatório!!!"},
        {{{"D(00O Nome do Banco)", "Itaú"}}, "N", nullptr},
        {{{"D(01O Valor)", "0,00"}}, "E", "O VALOR não pode ser 0 (ZERO)!!!"},
        {{{"D(01O Valor)", "abc"}}, "E", "O VALOR é um numero invalido!!!"},
        {{{"D(01O Valor)", ""}}, "E", "O VALOR é de preenchimento obrigatório!!!"},
        {{{"D(01O Valor)", "1.234,50"}}, "E", nullptr},
        {{{"D(10O Nome)", ""}}, "N", nullptr},
        {{{"D(10O Nome)", ""}}, "E", "O NOME é de preenchimento obrigatório!!!"},
        {{{"C(CH010)", ""}, {"D(00O Primeiro)", "x"}, {"D(00O Segundo)", ""}, {"D(00O Terceiro)", ""}}, "E",
         "O SEGUNDO é de preenchimento obrigatório!!!"},
        {{{"A(FL00I004CodPerfil)D(0I0A PERFIL DO USUÁRIO)", "", -1}}, "N", "A PERFIL DO USUÁRIO é de preenchimento obrigatório!!!"},
        {{{"A(FL00I004CodPerfil)D(0I0A PERFIL DO USUÁRIO)", "", 0}}, "N", nullptr},
        {{{"D(0I1O Tipo)", "", 0}}, "N", "O TIPO é de preenchimento obrigatório!!!"},
        {{{"D(0I1O Tipo)", "", 1}}, "N", nullptr},
        {{{"A(FL00I000Caixa) B(MovimentoCaixa))C(CH010) D(00O Caixa)", "", -1}}, "N", " CAIXA é de preenchimento obrigatório!!!"},
        {{{"D(0L0O Estado)", "", 0}}, "N", "O ESTADO é de preenchimento obrigatório!!!"},   // item 0 is blank
        {{{"D(0L0O Estado)", "", 1}}, "N", nullptr},
    };
    for (const CasoConsiste &caso : casos) {
        // New for each case, so the box count below covers this case alone.
        ScriptedBoxes boxes;
        FormTeste form;
        form.monta = [&](FormTeste &f) {
            int n = 0;
            for (const Campo &c : caso.campos) {
                const QString nome = QString("ctl%1").arg(n++);
                if (c.indice == -2) {
                    f.add(new forms::TextBox(&f, nome), c.tag)->setText(QString::fromUtf8(c.texto));
                } else {
                    auto *combo = f.add(new forms::ComboBox(&f, nome, forms::ComboBox::DropdownList), c.tag);
                    combo->AddItem("", 0);
                    combo->AddItem("SP", 1);
                    // The index is set after the items are added, since it has to refer to an
                    // existing one; -1 means no selection.
                    combo->setListIndex(c.indice);
                }
            }
        };
        form.Show();
        if (caso.mensagem)
            boxes.answer(forms::vbOK, QString::fromUtf8(caso.mensagem));
        // A variable instead of a literal, because ConsisteCampos may shorten the operation it is
        // given.
        QString operacao = caso.operacao;
        // The result is true when a field fails, not when the form is in order.
        EXPECT_EQ(LmMisc::ConsisteCampos(&form, operacao), caso.mensagem != nullptr) << caso.campos.back().tag;
        if (caso.mensagem) {
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(caso.mensagem));
            EXPECT_EQ(boxes.boxes()[0].icon, forms::vbExclamation);
            EXPECT_EQ(boxes.boxes()[0].buttons, forms::vbOKOnly);
            EXPECT_EQ(boxes.boxes()[0].title, vb::App::Title());
        }
        form.Unload();
    }
}

// The third argument limits the check to fields whose B section names that group, whatever the
// case: "DATA" finds B(Data). Without it the whole form is checked, and the first failing field
// here is the hidden one, as txtOutro has an empty tag.
TEST(ConsisteCampos, FocusOperationAndGroup)
{
    ScriptedBoxes boxes;
    FormTeste form;
    forms::TextBox *outro = nullptr, *oculto = nullptr, *desligado = nullptr, *nome = nullptr;
    forms::MaskEdBox *data = nullptr;
    form.monta = [&](FormTeste &f) {
        outro = f.add(new forms::TextBox(&f, "txtOutro"), "");
        oculto = f.add(new forms::TextBox(&f, "txtOculto"), "D(00O Oculto) B(Invisivel)");
        oculto->setControlVisible(false);
        desligado = f.add(new forms::TextBox(&f, "txtCaixa"), "D(00O Caixa) B(Desligado)");
        desligado->setControlEnabled(false);
        data = f.add(new forms::MaskEdBox(&f, "mskData"), "B(Data) D(00A Data)");
        // With its literals an empty box would still hold the two slashes and so would not count
        // as blank.
        data->setMask("##/##/####");
        nome = f.add(new forms::TextBox(&f, "txtNome"), "B(Banco) D(00O Nome do Banco)");
        auto *opcao = f.add(new forms::OptionButton(&f, "optSim"), "A( SAtivo) D(00O Ativo)");
        opcao->setValue(false);
        f.add(new forms::CheckBox(&f, "chkAtivo"), "A(Ativo) D(00O Marcado)");
    };
    form.Show();
    outro->SetFocus();
    // The focus change arrives through the event loop. The fatal check after it gives the later
    // "focus unchanged" checks a known starting point.
    QCoreApplication::processEvents();
    ASSERT_EQ(form.focado(), outro);

    // Invisible but enabled: the message, no focus change; the operation is cut.
    QString operacao = "NS";
    boxes.answer(forms::vbOK, "O OCULTO" + kObrigatorio);
    EXPECT_TRUE(LmMisc::ConsisteCampos(&form, operacao));
    EXPECT_EQ(operacao, "N");
    EXPECT_EQ(form.focado(), outro);

    // Disabled: the message says the focus cannot go there.
    boxes.answer(forms::vbOK, "O CAIXA" + kObrigatorio + "\rNão é possível dar foco a este controle!");
    EXPECT_TRUE(LmMisc::ConsisteCampos(&form, "E", "desligado"));
    EXPECT_EQ(form.focado(), outro);

    // A masked box is read without its literals; the switch comes back on.
    boxes.answer(forms::vbOK, "A DATA" + kObrigatorio);
    EXPECT_TRUE(LmMisc::ConsisteCampos(&form, "E", "DATA"));
    EXPECT_TRUE(data->PromptInclude());
    EXPECT_EQ(form.focado(), data);
    // Digits alone are enough; the mask supplies the slashes.
    data->setText("05032024");
    EXPECT_FALSE(LmMisc::ConsisteCampos(&form, "E", "Data"));

    // Visible and enabled: the focus goes to the box. Option buttons and check
    // boxes are never checked.
    boxes.answer(forms::vbOK, "O NOME DO BANCO" + kObrigatorio);
    EXPECT_TRUE(LmMisc::ConsisteCampos(&form, "E", "Banco"));
    EXPECT_EQ(form.focado(), nome);
    nome->setText("Itaú");
    EXPECT_FALSE(LmMisc::ConsisteCampos(&form, "E", "banco"));
    // A group that no field belongs to leaves nothing to check, so it passes.
    EXPECT_FALSE(LmMisc::ConsisteCampos(&form, "E", "Nenhum"));
    // One message for each of the four failing calls; the passing ones opened no box.
    EXPECT_EQ(boxes.texts().size(), 4);
}

// ---- PreencheCbsEstaticos ---------------------------------------------------------

TEST(PreencheCbsEstaticos, FixedListsAndSelection)
{
    ScriptedBoxes boxes;
    struct Caso { qint16 lista; const char *texto; int indice; const char *mostrado; int quantos; };
    const Caso casos[] = {
        {1, "SP", 26, "SP", 28},
        {1, " SP ", 26, "SP", 28},
        {1, "XX", 0, "AC", 28},
        {1, "", -1, "", 28},
        {1, "-1", -1, "", 28},
        {2, "Viúvo(a)", 2, "Viúvo(a)", 7},
        {3, "Estrangeiro(a)", 2, "Estrangeiro(a)", 3},
        {4, "Investidor do Mercosul", 3, "Investidor do Mercosul", 4},
    };
    for (const Caso &c : casos) {
        forms::ComboBox combo(nullptr, "cbo", forms::ComboBox::DropdownList);
        LmMisc::PreencheCbsEstaticos(&combo, c.lista, QString::fromUtf8(c.texto));
        EXPECT_EQ(combo.ListCount(), c.quantos) << c.texto;
        EXPECT_EQ(combo.ListIndex(), c.indice) << c.texto;
        EXPECT_EQ(combo.Text(), QString::fromUtf8(c.mostrado)) << c.texto;
        // The states of list 1 carry the datum 0; the other lists number their items from 1, so
        // the third item of list 2 has the datum 3.
        for (int i = 0; i < combo.ListCount(); ++i)
            EXPECT_EQ(combo.ItemData(i), c.lista == 1 ? 0 : i + 1);
    }
    forms::ComboBox estados(nullptr, "cboEstado", forms::ComboBox::DropdownList);
    LmMisc::PreencheCbsEstaticos(&estados, 1, "");
    // Filling again appends without clearing: 28 + 28 makes 56, the second AC stands at 28, and
    // "FN" is selected at its first place, 8, not at 36.
    LmMisc::PreencheCbsEstaticos(&estados, 1, "FN");
    EXPECT_EQ(estados.ListCount(), 56);
    EXPECT_EQ(estados.ListIndex(), 8);
    EXPECT_EQ(estados.List(27), "TO");
    EXPECT_EQ(estados.List(28), "AC");

    // An unknown list: the warning, nothing added, the selection still made.
    const QString aviso = "O argumento CbTipo usado no Procedimento 'PreencheCbsEstaticos(LmMisc)' não é válido!";
    boxes.answer(forms::vbOK, aviso);
    LmMisc::PreencheCbsEstaticos(&estados, 5, "XX");
    EXPECT_EQ(estados.ListCount(), 56);
    EXPECT_EQ(estados.ListIndex(), 0);
    ASSERT_EQ(boxes.texts(), QStringList({aviso}));
    EXPECT_EQ(boxes.boxes()[0].icon, forms::vbExclamation);
    EXPECT_EQ(boxes.boxes()[0].title, vb::App::Title());

    forms::ComboBox vazio(nullptr, "cboVazio", forms::ComboBox::DropdownList);
    boxes.answer(forms::vbOK, aviso);
    // The same fallback to the first item finds no item here, so the selection stays at -1.
    LmMisc::PreencheCbsEstaticos(&vazio, 0, "SP");
    EXPECT_EQ(vazio.ListIndex(), -1);
}

// ---- values ------------------------------------------------------------------------

TEST(LmMiscValores, InStringRetornaValorCortaNulo)
{
    struct Busca { const char *a, *b, *c; int esperado; };
    const Busca buscas[] = {
        {"abcabc", "c", nullptr, 3}, {"4", "abcabc", "c", 6}, {"abc", "", nullptr, 0}, {"1", "abc", "", 0},
        {"abcabc", "C", nullptr, 0}, {"7", "abcabc", "c", 0}, {"abc", "abcd", nullptr, 0}, {"2", "abcabc", "ab", 4},
    };
    for (const Busca &b : buscas) {
        const int r = b.c ? LmMisc::InString(b.a, b.b, b.c) : LmMisc::InString(b.a, b.b);
        EXPECT_EQ(r, b.esperado) << b.a << " " << b.b;
    }
    // Positions begin at 1, so a start of 0 is an error and not a search from the beginning.
    EXPECT_THROW(LmMisc::InString("0", "abc", "a"), vb::Error);

    // Blanks count as 0, but other text that is no number raises a type mismatch below.
    EXPECT_EQ(LmMisc::RetornaValor("  "), 0);
    EXPECT_EQ(LmMisc::RetornaValor("12,5"), 12.5);
    EXPECT_EQ(LmMisc::RetornaValor("1.234,56"), 1234.56);
    try {
        LmMisc::RetornaValor("abc");
        ADD_FAILURE();
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.Number, vb::err::TypeMismatch);
    }

    // Shaped like a fixed system buffer: 6 characters and 19 nulls make 25. The cut falls at the
    // first null, and a text without one is returned whole.
    const QString buffer = QString("caixa1") + QString(19, QChar(0));
    EXPECT_EQ(buffer.size(), 25);
    EXPECT_EQ(LmMisc::CortaNulo(buffer), "caixa1");
    EXPECT_EQ(LmMisc::CortaNulo("sem nulo"), "sem nulo");
    EXPECT_EQ(LmMisc::CortaNulo(""), "");
}

TEST(LmMiscValores, CodificaSenhaIsItsOwnInverse)
{
    // None of these texts holds a blank, because a blank breaks the equal length: "abc def" has 7
    // characters but its result has 4.
    for (const QString texto : {"Senha123", "ADMIN", "x!@#$%*()_-/", "z"}) {
        const QString codificada = LmMisc::CodificaSenha(texto);
        EXPECT_EQ(codificada.size(), texto.size());
        EXPECT_NE(codificada, texto);
        EXPECT_EQ(LmMisc::CodificaSenha(codificada), texto) << texto.toStdString();
    }
    // The mirror point: letters turn into letters of the other case, so that
    // comparing in upper case ignores the case typed.
    EXPECT_EQ(LmMisc::CodificaSenha("aZ"), "Za");
    EXPECT_EQ(LmMisc::CodificaSenha("senha").toUpper(), LmMisc::CodificaSenha("SENHA").toUpper());
    // A blank restarts the result with one blank.
    EXPECT_EQ(LmMisc::CodificaSenha("abc def"), " " + LmMisc::CodificaSenha("def"));
    EXPECT_EQ(LmMisc::CodificaSenha(""), "");
    try {
        // A character outside the accepted range raises an error instead of passing through
        // unchanged.
        LmMisc::CodificaSenha(QString::fromUtf8("ção"));
        ADD_FAILURE();
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.Number, vb::err::InvalidCall);
    }
}

TEST(LmMiscValores, UserAndWorkstationNames)
{
    os::SimulatedServices &sim = os::useSimulatedServices();
    const QString vinteQuatro(24, 'u');
    sim.user = vinteQuatro;
    // The name is returned in a buffer of 25 places including the closing null, so 24 characters
    // just fit and 25 yield an empty text. Shorter names come back padded to 25, and callers need
    // CortaNulo to get the bare name.
    EXPECT_EQ(LmMisc::BuscaUsuarioWindows(), vinteQuatro + QChar(0));
    EXPECT_EQ(LmMisc::CortaNulo(LmMisc::BuscaUsuarioWindows()), vinteQuatro);
    sim.user = QString(25, 'u');
    EXPECT_EQ(LmMisc::BuscaUsuarioWindows(), "");
    sim.user = "caixa1";
    EXPECT_EQ(LmMisc::BuscaUsuarioWindows().size(), 25);

    struct Nome { QString estacao; QString esperado; };
    const Nome nomes[] = {
        {"CAIXA01", "CAIXA01"},
        {QString("CAIXA") + QChar(0x0141) + "1", "CAIXAA1"},     // the low byte of each unit
        {QString("PDV") + QChar(0x0100) + "9", "PDV"},           // a low byte 0 ends the name
        {"", ""},
    };
    for (const Nome &n : nomes) {
        // A marker value, so that the row with an empty name shows the global was really
        // overwritten.
        gEstacao = "antes";
        sim.workstation = n.estacao;
        // The return value is empty; the name is delivered in gEstacao.
        EXPECT_TRUE(LmMisc::BuscaInfoRede().isEmpty());
        EXPECT_EQ(gEstacao, n.esperado);
    }
    // There is no fixture here to undo the switch, which applies to the whole process.
    os::useRealServices();
}

// Type 1 gives the date and type 2 the time. Types 0 and 3 show the whole value, where a time of
// midnight is left out: 05/03/2024 alone against 05/03/2024 14:05:09.
TEST(LmMiscValores, FormataDataServidor)
{
    struct Caso { QDateTime data; quint8 tipo; const char *esperado; };
    const Caso casos[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 1, "05/03/2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 2, "00:00:00"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 0, "05/03/2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)), 1, "05/03/2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)), 2, "14:05:09"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)), 3, "05/03/2024 14:05:09"},
    };
    for (const Caso &c : casos) {
        gDataAtual = c.data;
        // The type is converted to int because a quint8 would be printed as a character.
        EXPECT_EQ(LmMisc::FormataDataServidor(c.tipo).toString(), c.esperado) << int(c.tipo);
    }
    // A date that cannot be read back: reported, and the result is Empty.
    ScriptedBoxes boxes;
    boxes.answer(forms::vbOK, "Sistema: (Data do servidor)");
    gDataAtual = QDateTime();
    // Set to the hourglass first, so that the default pointer afterwards can only come from the
    // error handling.
    forms::Screen::setMousePointer(forms::vbHourglass);
    EXPECT_TRUE(LmMisc::FormataDataServidor(1).isEmpty());
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
    // Leaves a valid date in the global for the tests that follow.
    gDataAtual = vb::zeroDate();
}

// ---- on the database ---------------------------------------------------------------

namespace {

class CombosNaBase : public database::testing::FreshDatabase {
protected:
    void bancos(std::initializer_list<std::pair<int, const char *>> linhas)
    {
        for (const auto &[id, nome] : linhas)
            gConexao.Execute(QString("Insert Into Banco (idBanco, Nome) Values (%1, '%2')").arg(id).arg(QString::fromUtf8(nome)));
    }
    // Joins text and datum, as in "Caixa=3", so that one comparison covers the texts, the data and
    // their order.
    static QStringList itens(const forms::ComboBox &c)
    {
        QStringList out;
        for (int i = 0; i < c.ListCount(); ++i)
            out << c.List(i) + "=" + QString::number(c.ItemData(i));
        return out;
    }
};

} // namespace

// The third argument governs the first item: "N" adds none, "S" adds a blank one, and another text
// becomes the item itself, with datum 0. An empty argument is treated as "N" and written back as
// such. The rows go in as 3, 1, 2, an order that matches neither the sort by name nor the one by
// id.
TEST_F(CombosNaBase, InsereDadosCbFillsByTextAndItemDatum)
{
    bancos({{3, "Caixa"}, {1, "Itaú"}, {2, "Bradesco"}});
    struct Caso { const char *sql; const char *primeiro; const char *selecao; QStringList esperado; int indice; };
    // The last argument is a list position, not a datum: "1" selects Bradesco at position 1,
    // although Itaú is the bank with datum 1. Both "-1" and the empty text leave nothing selected.
    const Caso casos[] = {
        // No ORDER BY: run again, ordered by the first column.
        {"Select Nome, idBanco  FROM Banco ", "N", "-1", {"Bradesco=2", "Caixa=3", QString::fromUtf8("Itaú=1")}, -1},
        // An ORDER BY of its own, in any case: run once, as written.
        {"Select Nome, idBanco From Banco order by idBanco desc", "S", "", {"=0", "Caixa=3", "Bradesco=2", QString::fromUtf8("Itaú=1")}, -1},
        {"Select Nome, idBanco From Banco Order By Nome", "Todos", "1", {"Todos=0", "Bradesco=2", "Caixa=3", QString::fromUtf8("Itaú=1")}, 1},
        // The literals keep their case when the statement is run again.
        {"Select Nome, idBanco From Banco Where Nome <> 'Caixa'", "", "0", {"Bradesco=2", QString::fromUtf8("Itaú=1")}, 0},
        // The item datum is the leading number of the second column's text.
        {"Select Nome, '12abc' From Banco Where idBanco = 1", "N", "", {QString::fromUtf8("Itaú=12")}, -1},
        {"Select Nome, 'abc' From Banco Where idBanco = 1", "N", "", {QString::fromUtf8("Itaú=0")}, -1},
        // No rows: only the first item.
        {"Select Nome, idBanco From Banco Where idBanco = 99", "S", "", {"=0"}, -1},
    };
    for (const Caso &c : casos) {
        forms::ComboBox combo(nullptr, "cboBanco", forms::ComboBox::DropdownList);
        // An old entry that has to be gone afterwards, as the combo is emptied before filling.
        combo.AddItem("antigo", 9);
        QString primeiro = c.primeiro;
        LmMisc::InsereDadosCb(&combo, c.sql, primeiro, c.selecao);
        EXPECT_EQ(itens(combo), c.esperado) << c.sql;
        EXPECT_EQ(combo.ListIndex(), c.indice) << c.sql;
        if (QString(c.primeiro).isEmpty()) {
            EXPECT_EQ(primeiro, "N");
        }
    }
}

TEST_F(CombosNaBase, InsereDadosCbReportsFailingQueries)
{
    // The quoted lower-case names can be found only in exactly this spelling, which is what makes
    // an upper-cased statement fail.
    gConexao.Execute("Create Table \"tCombo\" (\"nome\" VarChar(20), \"id\" Integer)");
    ScriptedBoxes boxes;
    forms::ComboBox combo(nullptr, "cbo", forms::ComboBox::DropdownList);
    combo.AddItem("antigo", 9);

    // The first opening fails: the combo is left as it was.
    boxes.answer(forms::vbOK, "Sistema: Lumetra(InsereDadosCb)");
    LmMisc::InsereDadosCb(&combo, "Select Nome, idBanco From NaoExiste", "S", "");
    // The old item survives because the combo is not cleared until the query has opened.
    EXPECT_EQ(combo.ListCount(), 1);
    EXPECT_EQ(combo.List(0), "antigo");

    // No rows: the statement is not run again.
    LmMisc::InsereDadosCb(&combo, "Select \"nome\", \"id\" From \"tCombo\"", "Todos", "");
    EXPECT_EQ(combo.ListCount(), 1);
    EXPECT_EQ(combo.List(0), "Todos");

    // Rows: the statement runs again upper-cased, where its quoted names fail;
    // the combo keeps only the first item.
    gConexao.Execute("Insert Into \"tCombo\" Values ('um', 1)");
    boxes.answer(forms::vbOK, "Sistema: Lumetra(InsereDadosCb)");
    LmMisc::InsereDadosCb(&combo, "Select \"nome\", \"id\" From \"tCombo\"", "Todos", "");
    EXPECT_EQ(combo.ListCount(), 1);
    EXPECT_EQ(combo.List(0), "Todos");
    // Two boxes: the missing table and the failed second run. The query without rows reported
    // nothing.
    EXPECT_EQ(boxes.texts().size(), 2);

    // A null item datum reaches the caller.
    try {
        // Its own Order By makes the statement run once as written, so the quoted names hold and
        // the null is reached. It raises error 94 to the caller instead of opening a message box.
        LmMisc::InsereDadosCb(&combo, "Select \"nome\", Cast(Null As Integer) From \"tCombo\" Order By 1", "N", "");
        ADD_FAILURE();
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.Number, 94);
    }
}

// With true the result is the next free id, with false the highest one in use. The ids 1, 2 and 7
// give 8 and 7, so the highest value counts, not the number of rows. An empty table gives 1 in
// both cases.
TEST_F(CombosNaBase, BuscaUltimoID)
{
    EXPECT_EQ(LmMisc::BuscaUltimoID("Banco", "idBanco", true), Variant(1));
    EXPECT_EQ(LmMisc::BuscaUltimoID("Banco", "idBanco", false), Variant(1));
    bancos({{1, "A"}, {2, "B"}, {7, "C"}});
    EXPECT_EQ(LmMisc::BuscaUltimoID("Banco", "idBanco", true).toLong(), 8);
    EXPECT_EQ(LmMisc::BuscaUltimoID("Banco", "idBanco", false).toLong(), 7);
    // A failing query is thrown to the caller here, not reported in a box as in InsereDadosCb.
    EXPECT_THROW(LmMisc::BuscaUltimoID("NaoExiste", "id", true), std::exception);
}
