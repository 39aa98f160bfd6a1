// Logins the database cannot hold, typed or pasted at the login and in the
// supervisor's box: refused in words naming the character, the program goes
// on, the refusal logged readable, no try counted for anybody.
#include "AcessoTeste.h"

#include "main/access/EntradaUsuario.h"
#include "main/access/FrmAcesso.h"
#include "main/access/FrmUsuario.h"
#include "main/cash/TelasCaixa.h"
#include "main/terminal/TelasTerminal.h"

using namespace acesso_teste;

namespace {

// One row pairs a refused login with the three texts expected for it. The box and the log differ
// on purpose: the box shows a visible character in quotes with its code, while the log swaps each
// refused character for its code, so the line stays readable.
struct Estranho {
    const char *caso;
    QString texto;    // as pasted
    QString nomeado;  // as the box names the character
    QString legivel;  // as the log writes the login
    QString codigo;   // the character's code
};

// Four UTF-8 bytes make one character, U+1F600, which QString holds as two QChars. Code that
// walked the login one QChar at a time would name half a pair instead of U+1F600.
QString emoji() { return QString::fromUtf8("\xF0\x9F\x98\x80"); }

// Five rows are SUP1 plus one character, so a program that silently dropped the character would
// reach a real user. Only the first refused character is named: the three ideograms give U+6536 in
// the box, yet all three codes in the log.
std::vector<Estranho> estranhos()
{
    // NUL and the lone half pair are appended as QChar because UTF-8 text read from a C string
    // stops at NUL and cannot carry half a pair. In the last row the log cuts the login to 38
    // letters and "…", which makes a line of 9 + 39 + 52 = 100 characters; the emoji lies beyond
    // the cut but is still named by its code.
    return {
        {"emoji", "SUP1" + emoji(), "\"" + emoji() + "\" (U+1F600)", "SUP1<U+1F600>", "U+1F600"},
        {"fora do WIN1252", QString::fromUtf8("Ő"), QString::fromUtf8("\"Ő\" (U+0150)"), "<U+0150>", "U+0150"},
        {"ideogramas", QString::fromUtf8("收银台"), QString::fromUtf8("\"收\" (U+6536)"),
         "<U+6536><U+94F6><U+53F0>", "U+6536"},
        {"inversão da escrita", QString::fromUtf8("SUP1\u202E"), QStringLiteral("invisível U+202E"),
         "SUP1<U+202E>", "U+202E"},
        {"marca da direita para a esquerda", QString::fromUtf8("\u200FSUP1"), QStringLiteral("invisível U+200F"),
         "<U+200F>SUP1", "U+200F"},
        {"NUL", QStringLiteral("SUP1") + QChar(0), QStringLiteral("invisível U+0000"), "SUP1<U+0000>", "U+0000"},
        {"metade solta de um par", QStringLiteral("SUP1") + QChar(0xD800), QStringLiteral("invisível U+D800"),
         "SUP1<U+D800>", "U+D800"},
        {"acento combinado", QString::fromUtf8("JOSE\u0301"), QStringLiteral("acento solto U+0301"),
         "JOSE<U+0301>", "U+0301"},
        {"longo com emoji no fim", QString(300, QChar(u'A')) + emoji(), "\"" + emoji() + "\" (U+1F600)",
         QString(38, QChar(u'A')) + "…", "U+1F600"},
    };
}

class CaracteresRecusados : public Acesso {
protected:
    void SetUp() override
    {
        Acesso::SetUp();
        RegistraTelasTerminal();
        RegistraTelasCaixa();
        politica(5, 999, 999);
        // SUP1 must exist before either test: its try count is read back, and it signs in at the
        // end.
        criaUsuario("SUP1", "chefe", 7);
    }
    // No box carries an engine's or a routine's text.
    void nenhumTextoDeRotina()
    {
        for (const QString &t : boxes.texts()) {
            EXPECT_FALSE(t.contains("transliterate", Qt::CaseInsensitive)) << t.toStdString();
            EXPECT_FALSE(t.contains("(ValidaUsuario)")) << t.toStdString();
            EXPECT_FALSE(t.contains("BuscaNomeUsuario")) << t.toStdString();
            EXPECT_FALSE(t.contains("Erro")) << t.toStdString();
        }
    }
};

} // namespace

TEST_F(CaracteresRecusados, AtTheLoginEachIsNamedLoggedAndTheLoginGoesOn)
{
    auto &form = forms::Default<FrmAcesso>();
    mostra(form);
    for (const Estranho &e : estranhos()) {
        SCOPED_TRACE(e.caso);
        // Comparing everything after this mark with a one-item list proves that exactly one box
        // appeared for this row.
        const qsizetype antes = boxes.texts().size();
        // Pasted, then Enter.
        form.cbLogin->SetFocus();
        form.cbLogin->setText(e.texto);
        forms::press(Qt::Key_Return);
        EXPECT_EQ(boxes.texts().mid(antes),
                  QStringList("O login tem o caractere " + e.nomeado +
                              ", que o banco de dados não aceita. Retire-o ou troque-o por outro para entrar."));
        EXPECT_TRUE(form.isLoaded());
        EXPECT_FALSE(gLoginEfetuado);
        EXPECT_EQ(form.cbLogin->Text(), "");
        EXPECT_EQ(QApplication::focusWidget(), form.cbLogin.get());
        // This one stops the test, since last() on an empty list is invalid.
        ASSERT_FALSE(logs().isEmpty());
        EXPECT_EQ(logs().last(), "Usuário \"" + e.legivel + "\" recusado, caractere " + e.codigo +
                                     " que o banco não aceita");
    }
    // One log line per row since the test began, so no refusal logged twice or added another line.
    EXPECT_EQ(logs().size(), qsizetype(estranhos().size()));
    // A very long text of letters the database holds is no user's.
    boxes.answer(forms::vbOK, "Usuário não existe");
    form.cbLogin->SetFocus();
    // B passes the character check, so this login gets as far as the user lookup.
    form.cbLogin->setText(QString(5000, QChar(u'B')));
    forms::press(Qt::Key_Return);
    // The cut again fills the line to 100: 9 before the name, 77 letters, "…" and 13 after.
    EXPECT_EQ(logs().last(), "Usuário \"" + QString(77, QChar(u'B')) + "…\" nâo existe ");
    EXPECT_EQ(logs().last().size(), 100);
    // Nobody's try was counted, and the login still lets the user in.
    EXPECT_EQ(coluna("SUP1", "UsuTentativas").toLong(), 0);
    nenhumTextoDeRotina();
    form.cbLogin->SetFocus();
    form.cbLogin->setText("SUP1");
    forms::press(Qt::Key_Return);
    forms::type("chefe");
    forms::press(Qt::Key_Return);
    EXPECT_TRUE(gLoginEfetuado);
    EXPECT_EQ(gUsuario, "SUP1");
}

TEST_F(CaracteresRecusados, InTheSupervisorsBoxEachIsNamedAndNobodyIsTaken)
{
    auto &form = forms::Default<FrmUsuario>();
    form.setOperacao("S");
    mostra(form);
    for (const Estranho &e : estranhos()) {
        SCOPED_TRACE(e.caso);
        const qsizetype antes = boxes.texts().size();
        form.cbLogin->SetFocus();
        form.cbLogin->setText(e.texto);
        forms::press(Qt::Key_Return);
        // Same wording as at the login except for the ending, "autorizar" in place of "entrar".
        EXPECT_EQ(boxes.texts().mid(antes),
                  QStringList("O login tem o caractere " + e.nomeado +
                              ", que o banco de dados não aceita. Retire-o ou troque-o por outro para autorizar."));
        EXPECT_TRUE(form.isLoaded());
        EXPECT_EQ(form.cbLogin->Text(), "");
        EXPECT_EQ(form.PerfilUsuario(), "");
        EXPECT_EQ(QApplication::focusWidget(), form.cbLogin.get());
        EXPECT_EQ(logs().last(), "Usuário \"" + e.legivel + "\" recusado, caractere " + e.codigo +
                                     " que o banco não aceita");
    }
    // A very long text is nobody.
    const qsizetype antes = boxes.texts().size();
    form.cbLogin->SetFocus();
    form.cbLogin->setText(QString(5000, QChar(u'B')));
    forms::press(Qt::Key_Return);
    EXPECT_EQ(boxes.texts().mid(antes), QStringList(" Usuário não cadastrado "));
    nenhumTextoDeRotina();
    // Read before the good login below, so nothing that login does to the count can hide a counted
    // try.
    EXPECT_EQ(coluna("SUP1", "UsuTentativas").toLong(), 0);
    // The box still takes a supervisor.
    form.cbLogin->SetFocus();
    form.cbLogin->setText("SUP1");
    forms::press(Qt::Key_Return);
    forms::type("chefe");
    forms::press(Qt::Key_Return);
    // Success closes the box, and the chosen user must still be readable from the form afterwards.
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.UsuarioOperacao(), "SUP1");
}
