// The service password prompt.
#include "Ambiente.h"

#include "common/Secrets.h"
#include "config/FrmMDIinicio.h"

#include <QFile>

using namespace platform;

// No settings file is written in this fixture, so a configuration window that opens reports that
// it found none. The tests that get that far queue an answer for that message.
class Senha : public Ambiente {
protected:
    void TearDown() override
    {
        // Environment variables outlive a test within the same process; left set, they would
        // change the factor or open the hint for the next one.
        qunsetenv("QEL_SERVICE_FACTOR");
        qunsetenv("QEL_SERVICE_HINT");
        Ambiente::TearDown();
    }
    FrmMDIinicio &prompt()
    {
        auto &p = forms::Default<FrmMDIinicio>();
        forms::showActive(p);
        return p;
    }
    // Types the password and presses OK; true when the program went on.
    bool entra(const QString &senha)
    {
        auto &p = prompt();
        p.txtSenha->setText(senha);
        // Put in place just before the click so that a request to end the program is counted
        // instead of closing the test run. No count means the password was accepted.
        forms::ExpectEnd fim;
        forms::click(p.cmdOK);
        return fim.calls == 0;
    }
    bool configuracaoAberta() { return forms::Default<frmConfiguraINI>().isVisible(); }
};

TEST_F(Senha, ThePasswordOfTheDayIsDayAndMonthTimesTheFactor)
{
    // Day and month are run together with the month in two digits: day 5 of month 3 gives 503, day
    // 31 of month 12 gives 3112. The product with the factor is the password, so 503 times 7 gives
    // 3521.
    EXPECT_EQ(FrmMDIinicio::SenhaDoDia(QDate(2024, 3, 5)), 503 * 37);
    EXPECT_EQ(FrmMDIinicio::SenhaDoDia(QDate(2024, 12, 31)), 3112 * 37);
    qputenv("QEL_SERVICE_FACTOR", "7");
    EXPECT_EQ(FrmMDIinicio::SenhaDoDia(QDate(2024, 3, 5)), 503 * 7);
    // Zero, a negative number and a word all fall back to 37. The variable is read at each call,
    // so a change takes effect at once.
    for (const char *invalido : {"0", "-3", "sete"}) {
        qputenv("QEL_SERVICE_FACTOR", invalido);
        EXPECT_EQ(FrmMDIinicio::FatorSenha(), 37) << invalido;
    }
}

TEST_F(Senha, TheRightPasswordOpensTheConfigurationWindow)
{
    boxes.answer(forms::vbOK, "Arquivo não encontrado");
    auto &p = prompt();
    EXPECT_EQ(p.Caption(), QString::fromUtf8("CONFIGURAÇÃO QEL"));
    EXPECT_EQ(p.txtSenha->echoMode(), QLineEdit::Password);
    // Blanks around the password are ignored.
    EXPECT_TRUE(entra(QString(" %1 ").arg(503 * 37)));
    EXPECT_TRUE(configuracaoAberta());
    EXPECT_FALSE(p.isLoaded());
    EXPECT_EQ(boxes.texts(), QStringList({"Arquivo não encontrado"}));
}

TEST_F(Senha, AWrongPasswordEndsTheProgram)
{
    // Yesterday's number is 403 times the factor, which shows that a password does not last into
    // the next day.
    const QString ontem = QString::number(FrmMDIinicio::SenhaDoDia(QDate(2024, 3, 4)));
    for (const QString &senha : {QString(), QString("abc"), ontem, QString::number(503 * 37 + 1)}) {
        SCOPED_TRACE(senha.toStdString());
        // A fresh recorder on each pass, so the count of one box covers this password alone.
        forms::ScriptedBoxes caixas;
        caixas.answer(forms::vbOK, "Senha Incorreta");
        EXPECT_FALSE(entra(senha));
        ASSERT_EQ(caixas.boxes().size(), 1u);
        EXPECT_EQ(caixas.boxes()[0].icon, forms::vbInformation);
        EXPECT_FALSE(configuracaoAberta());
        // The next pass must start with a new prompt and no configuration window left from this
        // one.
        forms::destroyDefaultInstances();
    }
}

TEST_F(Senha, EnterAnywhereOnThePromptChecksThePassword)
{
    boxes.answer(forms::vbOK, "Senha Incorreta");
    auto &p = prompt();
    p.txtSenha->SetFocus();
    forms::type("12");
    forms::ExpectEnd fim;
    forms::press(Qt::Key_Return);
    // Exactly one: a key handled both by the text box and by the form would end the program twice.
    EXPECT_EQ(fim.calls, 1);
}

// The caption-less label would hand the day's password to anyone: it does so
// only on a computer set up for it.
TEST_F(Senha, TheHiddenLabelFillsThePasswordOnlyWhereAllowed)
{
    auto &p = prompt();
    forms::click(p.lblSenha);
    EXPECT_EQ(p.txtSenha->Text(), "");

    // Set while the prompt is already open, so the permission is looked up at the click and not
    // when the window loads.
    qputenv("QEL_SERVICE_HINT", "S");
    forms::click(p.lblSenha);
    EXPECT_EQ(p.txtSenha->Text(), QString::number(503 * 37));
    boxes.answer(forms::vbOK, "Arquivo não encontrado");
    forms::ExpectEnd fim;
    forms::click(p.cmdOK);
    EXPECT_EQ(fim.calls, 0);
    EXPECT_TRUE(configuracaoAberta());
}

// A qel.secrets every account of the computer can read is told as the tool
// starts, by name with what to do; the prompt is there all the same.
TEST_F(Senha, AQelSecretsEveryAccountCanReadIsToldAtTheStart)
{
    const QString arquivo = pasta.filePath("qel.secrets");
    platform::vb::writeLines(arquivo, {"QEL_NFCE_CERT_PASSWORD=do certificado"});
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Queued before the prompt is shown, since the warning comes up during that call. A part of
    // the message is enough here; the full text is compared below.
    boxes.answer(forms::vbOK, "O arquivo " + arquivo + " pode ser lido por todos os usuários deste computador");
    auto &p = prompt();
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(boxes.texts(), QStringList{qel::secretsExposure()});
    EXPECT_EQ(boxes.boxes().front().icon, forms::vbExclamation);
}
