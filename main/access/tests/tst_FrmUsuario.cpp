#include "AcessoTeste.h"

#include "main/access/EntradaUsuario.h"
#include "main/access/FrmAcesso.h"
#include "main/access/FrmUsuario.h"
#include "main/cash/FrmCadMovCaixa.h"
#include "main/cash/TelasCaixa.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/TelasTerminal.h"

using namespace acesso_teste;

namespace {

class Autorizacao : public Acesso {
protected:
    void SetUp() override
    {
        Acesso::SetUp();
        // The login hands the profile to the sales screen and the authoriser
        // to the cash movement, both found by name.
        RegistraTelasTerminal();
        RegistraTelasCaixa();
        criaUsuario("SUP1", "chefe", 7);    // SUPERVISOR
        criaUsuario("GER1", "gerente", 9);  // GERENTE
        gUsuario = "CAIXA1";
    }
    // Types into the shown dialog and presses Enter, as a person would.
    static void digita(FrmUsuario &form, const QString &login, const QString &senha)
    {
        form.cbLogin->SetFocus();
        form.cbLogin->setText(login);
        forms::press(Qt::Key_Return);
        if (form.isLoaded() && QApplication::focusWidget() == form.TbSenha.get()) {
            form.TbSenha->setText(senha);
            forms::press(Qt::Key_Return);
        }
    }
    // Types the login and leaves it by the key given (Enter or Tab); when the
    // password box has the focus then, types the password and presses Enter.
    static void escreve(FrmUsuario &form, const QString &login, Qt::Key sai, const QString &senha)
    {
        form.cbLogin->SetFocus();
        forms::type(login);
        forms::press(sai);
        if (form.isLoaded() && QApplication::focusWidget() == form.TbSenha.get()) {
            forms::type(senha);
            forms::press(Qt::Key_Return);
        }
    }
    static void ultimoAcesso(const QString &usuario, int diasAtras)
    {
        gConexao.Execute("Update CadUsuarios Set UsuUltAcesso = ? Where UsuCodigo = ?",
                         {QDateTime(kHoje.addDays(-diasAtras), QTime(0, 0)), usuario});
    }
    // The sales screen's use: the dialog shown modally, then the profile checked.
    QString autorizaNaTela(const QString &login, const QString &senha)
    {
        auto &form = forms::Default<FrmUsuario>();
        form.setUsuarioTerminal("S");
        form.setOperacao("S");
        boxes.onModal<FrmUsuario>([&](FrmUsuario *f) {
            mostra(*f);
            EXPECT_EQ(f->lblOperador->Caption(), "SUPERVISOR ou ADMINISTRADOR");
            digita(*f, login, senha);
            return 0;
        });
        form.Show(forms::vbModal);
        const QString perfil = form.PerfilUsuario();
        if (perfil.isEmpty())
            return "vazio";
        if (perfil != "ADMINISTRADOR" && perfil != "SUPERVISOR") {
            forms::MsgBox("Operador com o perfil de :" + perfil + " não permitido", forms::vbInformation);
            return "recusado";
        }
        return "autorizado";
    }
};

} // namespace

TEST_F(Autorizacao, ASupervisorAuthorisesAGuardedOperationAndAManagerIsRefused)
{
    EXPECT_EQ(autorizaNaTela("SUP1", "CHEFE"), "autorizado");   // letter case ignored
    auto &form = forms::Default<FrmUsuario>();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.PerfilUsuario(), "SUPERVISOR");
    EXPECT_EQ(form.UsuarioOperacao(), "SUP1");
    EXPECT_EQ(gUsuario, "CAIXA1");   // an operation leaves the logged-in user alone

    EXPECT_EQ(autorizaNaTela("GER1", "gerente"), "recusado");
    EXPECT_EQ(boxes.texts(), QStringList("Operador com o perfil de :GERENTE não permitido"));
    EXPECT_TRUE(logs().isEmpty());
}

TEST_F(Autorizacao, EscOrEnterOnAnEmptyLoginClosesWithNobodyAccepted)
{
    EXPECT_EQ(autorizaNaTela("", ""), "vazio");
    auto &form = forms::Default<FrmUsuario>();
    mostra(form);
    form.cbLogin->SetFocus();
    forms::press(Qt::Key_Escape);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.PerfilUsuario(), "");
}

TEST_F(Autorizacao, RefusalsKeepTheDialogOpenWithEmptyBoxes)
{
    criaUsuario("SUP2", "chefe", 7, "B");
    criaUsuario("SUP3", "chefe", 7, "I");
    auto &form = forms::Default<FrmUsuario>();
    mostra(form);
    EXPECT_EQ(form.lblOperador->Caption(), "OPERADOR");
    digita(form, "SUP2", "chefe");
    digita(form, "SUP3", "chefe");
    digita(form, "NINGUEM", "x");
    digita(form, "SUP1", "errada");
    EXPECT_EQ(boxes.texts(), QStringList({" Usuário Bloqueado ou Inativo ", " Usuário Bloqueado ou Inativo ",
                                          " Usuário não cadastrado ", " Senha Errada "}));
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.cbLogin->Text(), "");
    EXPECT_EQ(form.LbNome->Caption(), "");
    // After the wrong password the next Enter on the empty box closes it, nobody accepted.
    form.cbLogin->SetFocus();
    forms::press(Qt::Key_Return);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.PerfilUsuario(), "");
    EXPECT_EQ(gUsuario, "CAIXA1");
}

TEST_F(Autorizacao, ClosingAfterAWrongOrMissingPasswordAuthorisesNobody)
{
    auto &form = forms::Default<FrmUsuario>();
    // A wrong password, then the window closed.
    mostra(form);
    digita(form, "SUP1", "errada");
    form.Unload();
    EXPECT_EQ(form.PerfilUsuario(), "");
    // A login accepted but no password typed, then the window closed.
    mostra(form);
    form.cbLogin->setText("SUP1");
    form.cbLogin->SetFocus();
    forms::press(Qt::Key_Return);
    ASSERT_EQ(form.LbNome->Caption().isEmpty(), false);
    form.Unload();
    EXPECT_EQ(form.PerfilUsuario(), "");
    EXPECT_EQ(form.UsuarioOperacao(), "");
    EXPECT_EQ(gUsuario, "CAIXA1");
}

TEST_F(Autorizacao, WithoutAnOperationTheAuthoriserBecomesTheUserUnlessExcluded)
{
    auto &form = forms::Default<FrmUsuario>();
    form.setUsuarioExclui("S");
    mostra(form);
    digita(form, "SUP1", "chefe");
    EXPECT_EQ(form.UsuarioOperacao(), "SUP1");
    EXPECT_EQ(gUsuario, "CAIXA1");

    // Closing set UsuarioExclui back to "N": the next authorisation replaces the user.
    mostra(form);
    digita(form, "SUP1", "chefe");
    EXPECT_EQ(form.UsuarioOperacao(), "");
    EXPECT_EQ(gUsuario, "SUP1");
}

TEST_F(Autorizacao, TheCashMovementGetsTheManagerAndTheSalesScreenTheProfile)
{
    // The cash movement's use: the manager's code to the movement, the logged-in user kept.
    auto &form = forms::Default<FrmUsuario>();
    forms::Default<FrmCadMovCaixa>().UsuarioGerente = "S";
    form.setUsuarioExclui("S");
    form.setUsuarioCaixa("S");
    form.setUsuarioTerminal("S");
    mostra(form);
    digita(form, "GER1", "gerente");
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(forms::Default<FrmCadMovCaixa>().UsuarioGerente, "GER1");
    EXPECT_EQ(forms::Default<FrmVendaTerminal>().TipoOperador, "GERENTE");
    EXPECT_EQ(form.UsuarioOperacao(), "GER1");
    EXPECT_EQ(gUsuario, "CAIXA1");

    // UsuarioCaixa and UsuarioTerminal stay: a later authorisation writes both again.
    form.setOperacao("S");
    mostra(form);
    digita(form, "SUP1", "chefe");
    EXPECT_EQ(forms::Default<FrmCadMovCaixa>().UsuarioGerente, "SUP1");
    EXPECT_EQ(forms::Default<FrmVendaTerminal>().TipoOperador, "SUPERVISOR");
    EXPECT_EQ(gUsuario, "CAIXA1");
}

TEST_F(Autorizacao, ALoginWithAnApostropheIsLookedUpAsTyped)
{
    criaUsuario("O'NEIL", "chefe", 3);
    auto &form = forms::Default<FrmUsuario>();
    mostra(form);
    digita(form, "D'AVILA", "x");
    EXPECT_EQ(boxes.texts(), QStringList(" Usuário não cadastrado "));
    digita(form, "O'NEIL", "chefe");
    EXPECT_EQ(form.PerfilUsuario(), "ADMINISTRADOR");
}

TEST_F(Autorizacao, TheBuiltInUserWithoutAPasswordAuthorisesNothing)
{
    auto &form = forms::Default<FrmUsuario>();
    mostra(form);
    for (const char *senha : {"PROG18", "", "SEM SENHA"}) {
        const qsizetype antes = boxes.texts().size();
        digita(form, "PROGRAMADOR", senha);
        EXPECT_EQ(boxes.texts().mid(antes), QStringList(EntradaUsuario::textoSemSenha("PROGRAMADOR"))) << senha;
        EXPECT_TRUE(form.isLoaded());
        EXPECT_EQ(form.PerfilUsuario(), "");
    }
}

TEST_F(Autorizacao, AnOldScrambledPasswordIsAcceptedOnceAndReplacedButNeverWithTrailingBlanks)
{
    criaUsuario("VELHO", "chefe", 7, "A", true);
    gConexao.Execute("Update CadUsuarios Set UsuSenha = ? Where UsuCodigo = 'PROGRAMADOR'",
                     {LmMisc::CodificaSenha("PROG18") + "  "});
    auto &form = forms::Default<FrmUsuario>();
    mostra(form);
    digita(form, "PROGRAMADOR", "PROG18");
    EXPECT_EQ(boxes.texts(), QStringList(" Senha Errada "));
    digita(form, "VELHO", "Chefe");
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.PerfilUsuario(), "SUPERVISOR");
    EXPECT_EQ(SenhaSegura::confere("chefe", coluna("VELHO", "UsuSenha").text()), SenhaSegura::Resultado::Confere);
}

TEST_F(Autorizacao, WrongPasswordsInTheBoxBlockTheUserAsAtTheLoginEachWaitedForAndLogged)
{
    politica(5, 999, 999);
    auto &form = forms::Default<FrmUsuario>();
    form.setOperacao("S");
    mostra(form);
    for (int i = 0; i < 5; ++i)
        digita(form, "SUP1", "errada");
    // The sixth try, with the right password, finds the user blocked.
    digita(form, "SUP1", "chefe");
    EXPECT_EQ(boxes.texts(),
              QStringList({" Senha Errada ", " Senha Errada ", " Senha Errada ", " Senha Errada ",
                           "Atenção, Senha Inválida - Usuário Bloqueado !!", " Usuário Bloqueado ou Inativo "}));
    EXPECT_EQ(coluna("SUP1", "UsuSituacao").text(), "B");
    EXPECT_EQ(coluna("SUP1", "UsuTentativas").toLong(), 5);
    // One, two, four, eight and sixteen seconds, as at the login.
    EXPECT_EQ(sim->sleptMilliseconds, 31000);
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.PerfilUsuario(), "");
    EXPECT_EQ(form.UsuarioOperacao(), "");
    EXPECT_EQ(gUsuario, "CAIXA1");
    EXPECT_EQ(logs(), QStringList({"Usuário \"SUP1\" tentou sem sucesso a digitação de sua senha as 14:30:05",
                                   "Usuário \"SUP1\" tentou sem sucesso a digitação de sua senha as 14:30:06",
                                   "Usuário \"SUP1\" tentou sem sucesso a digitação de sua senha as 14:30:08",
                                   "Usuário \"SUP1\" tentou sem sucesso a digitação de sua senha as 14:30:12",
                                   "Usuário \"SUP1\" (ESTÁ BLOQUEADO), tentou sem sucesso a digitação de sua senha as "
                                   "14:30:20"}));
    EXPECT_EQ(valor("Select Count(*) From UsLog Where UsuCodigo = 'SUP1' And LogEstacao = 'CAIXA01'").toLong(), 5);
    form.Unload();

    // The login refuses the user too.
    auto &login = forms::Default<FrmAcesso>();
    mostra(login);
    login.cbLogin->setText("SUP1");
    login.TbSenha->SetFocus();
    login.TbSenha->setText("chefe");
    forms::press(Qt::Key_Return);
    EXPECT_EQ(boxes.texts().last(), "Atenção, Usuário Bloqueado ou Inativo !!");
    EXPECT_FALSE(gLoginEfetuado);
}

TEST_F(Autorizacao, TheBoxAndTheLoginCountTheSameTriesAndARightPasswordEndsTheRun)
{
    politica(5, 999, 999);
    auto &login = forms::Default<FrmAcesso>();
    const auto entra = [&](const QString &senha) {
        mostra(login);
        login.cbLogin->setText("SUP1");
        login.TbSenha->SetFocus();
        login.TbSenha->setText(senha);
        forms::press(Qt::Key_Return);
    };
    auto &form = forms::Default<FrmUsuario>();
    form.setOperacao("S");
    entra("errada");
    entra("errada");
    mostra(form);
    digita(form, "SUP1", "errada");
    digita(form, "SUP1", "errada");
    EXPECT_EQ(coluna("SUP1", "UsuTentativas").toLong(), 4);
    // The right password in the box authorises and starts the count again.
    digita(form, "SUP1", "chefe");
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.UsuarioOperacao(), "SUP1");
    EXPECT_EQ(coluna("SUP1", "UsuTentativas").toLong(), 0);
    EXPECT_EQ(coluna("SUP1", "UsuSituacao").text(), "A");

    // Four wrong ones in the box, the fifth at the login blocks.
    mostra(form);
    for (int i = 0; i < 4; ++i)
        digita(form, "SUP1", "errada");
    form.Unload();
    entra("errada");
    EXPECT_EQ(boxes.texts().last(), "Atenção, Senha Inválida - Usuário Bloqueado !!");
    EXPECT_EQ(coluna("SUP1", "UsuSituacao").text(), "B");
    EXPECT_EQ(logs().size(), 9);

    // A user blocked by another computer between the login and the password
    // authorises nothing, even with the right password.
    criaUsuario("SUP2", "chefe", 7);
    mostra(form);
    form.cbLogin->SetFocus();
    form.cbLogin->setText("SUP2");
    forms::press(Qt::Key_Return);
    gConexao.Execute("Update CadUsuarios Set UsuSituacao = 'B' Where UsuCodigo = 'SUP2'");
    form.TbSenha->setText("chefe");
    forms::press(Qt::Key_Return);
    EXPECT_EQ(boxes.texts().last(), " Usuário Bloqueado ou Inativo ");
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.PerfilUsuario(), "");
    EXPECT_EQ(form.UsuarioOperacao(), "");
}

TEST_F(Autorizacao, TheBoxAuthorisesOnlyWhomTheLoginWouldLetInAndRecordsNoAccess)
{
    politica(5, 999, 90);
    // Unused for 200 days: the login blocks at 90, and so does the box.
    ultimoAcesso("SUP1", 200);
    auto &form = forms::Default<FrmUsuario>();
    form.setOperacao("S");
    mostra(form);
    escreve(form, "SUP1", Qt::Key_Return, "chefe");
    EXPECT_EQ(boxes.texts(), QStringList("Atenção, Sua Senha esta inativa a 90 dias - Usuário Bloqueado !!"));
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.cbLogin->Text(), "");
    EXPECT_EQ(form.UsuarioOperacao(), "");
    EXPECT_EQ(coluna("SUP1", "UsuSituacao").text(), "B");
    EXPECT_EQ(logs(), QStringList("Usuário \"SUP1\" (ESTÁ BLOQUEADO), senha intaiva a 90 dias"));
    EXPECT_EQ(coluna("SUP1", "UsuUltAcesso").toDateTime().date(), kHoje.addDays(-200));
    form.Unload();
    auto &login = forms::Default<FrmAcesso>();
    mostra(login);
    login.cbLogin->SetFocus();
    forms::type("SUP1");
    forms::press(Qt::Key_Return);
    forms::type("chefe");
    forms::press(Qt::Key_Return);
    EXPECT_FALSE(gLoginEfetuado);
    EXPECT_EQ(boxes.texts().last(), "Atenção, Usuário Bloqueado ou Inativo !!");
    login.Unload();

    // Within the limit the box authorises, ends the run of wrong passwords,
    // and leaves the last access as the last login left it.
    criaUsuario("SUP2", "chefe", 7);
    ultimoAcesso("SUP2", 80);
    mostra(form);
    escreve(form, "SUP2", Qt::Key_Return, "errada");
    EXPECT_EQ(coluna("SUP2", "UsuTentativas").toLong(), 1);
    escreve(form, "SUP2", Qt::Key_Return, "chefe");
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.UsuarioOperacao(), "SUP2");
    EXPECT_EQ(coluna("SUP2", "UsuTentativas").toLong(), 0);
    EXPECT_EQ(coluna("SUP2", "UsuUltAcesso").toDateTime().date(), kHoje.addDays(-80));
    // Eleven days on, the login finds SUP2 past the limit as if the box had never authorised.
    gDataMovimento = gDataMovimento.addDays(11);
    mostra(login);
    login.cbLogin->SetFocus();
    forms::type("SUP2");
    forms::press(Qt::Key_Return);
    forms::type("chefe");
    forms::press(Qt::Key_Return);
    EXPECT_FALSE(gLoginEfetuado);
    EXPECT_EQ(boxes.texts().last(), "Atenção, Sua Senha esta inativa a 90 dias - Usuário Bloqueado !!");
}

TEST_F(Autorizacao, ThePasswordIsCheckedAsStoredWhenItIsTyped)
{
    politica(5, 999, 999);
    auto &form = forms::Default<FrmUsuario>();
    form.setOperacao("S");
    mostra(form);
    form.cbLogin->SetFocus();
    forms::type("SUP1");
    forms::press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), form.TbSenha.get());
    // Changed meanwhile (at another computer): the old password no longer authorises.
    gConexao.Execute("Update CadUsuarios Set UsuSenha = ?, UsuDataInicio = ? Where UsuCodigo = 'SUP1'",
                     {SenhaSegura::gera("nova"), QDateTime(kHoje, QTime(0, 0))});
    forms::type("chefe");
    forms::press(Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), QStringList(" Senha Errada "));
    EXPECT_EQ(coluna("SUP1", "UsuTentativas").toLong(), 1);
    escreve(form, "SUP1", Qt::Key_Return, "nova");
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.UsuarioOperacao(), "SUP1");
}

TEST_F(Autorizacao, TabLeavesTheLoginAsEnterDoes)
{
    auto &form = forms::Default<FrmUsuario>();
    form.setOperacao("S");
    mostra(form);
    form.cbLogin->SetFocus();
    forms::type("SUP1");
    forms::press(Qt::Key_Tab);
    EXPECT_EQ(form.LbNome->Caption(), "Nome de SUP1");
    ASSERT_EQ(QApplication::focusWidget(), form.TbSenha.get());
    forms::type("chefe");
    forms::press(Qt::Key_Return);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.UsuarioOperacao(), "SUP1");

    // An unknown login is refused on Tab and the focus stays in the login.
    mostra(form);
    form.cbLogin->SetFocus();
    forms::type("NINGUEM");
    forms::press(Qt::Key_Tab);
    EXPECT_EQ(boxes.texts(), QStringList(" Usuário não cadastrado "));
    EXPECT_EQ(QApplication::focusWidget(), form.cbLogin.get());
    EXPECT_EQ(form.cbLogin->Text(), "");
    // Enter checks a login once: no second box on the way to the password.
    escreve(form, "SUP1", Qt::Key_Return, "chefe");
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(Autorizacao, ALoginTypedOverTheFirstIsTheOneCountedAndLogged)
{
    politica(5, 999, 999);
    for (const bool porClique : {false, true}) {
        auto &form = forms::Default<FrmUsuario>();
        form.setOperacao("S");
        mostra(form);
        form.cbLogin->SetFocus();
        forms::type("SUP1");
        forms::press(Qt::Key_Return);
        ASSERT_EQ(form.LbNome->Caption(), "Nome de SUP1");
        // Back to the login, another typed over it, and on to the password.
        forms::click(form.cbLogin);
        forms::press(Qt::Key_A, Qt::ControlModifier);
        forms::type("GER1");
        EXPECT_EQ(form.LbNome->Caption(), "");
        if (porClique)
            forms::click(form.TbSenha);
        else
            forms::press(Qt::Key_Tab);
        EXPECT_EQ(form.LbNome->Caption(), "Nome de GER1");
        ASSERT_EQ(QApplication::focusWidget(), form.TbSenha.get());
        forms::type("errada");
        forms::press(Qt::Key_Return);
        form.Unload();
    }
    EXPECT_EQ(boxes.texts(), QStringList({" Senha Errada ", " Senha Errada "}));
    EXPECT_EQ(coluna("SUP1", "UsuTentativas").toLong(), 0);
    EXPECT_EQ(coluna("GER1", "UsuTentativas").toLong(), 2);
    EXPECT_EQ(valor("Select Count(*) From UsLog Where UsuCodigo = 'GER1' And LogObservacao Starting "
                    "'Usuário \"GER1\" tentou sem sucesso'")
                  .toLong(),
              2);
    EXPECT_EQ(valor("Select Count(*) From UsLog").toLong(), 2);
}

TEST_F(Autorizacao, WithNoSupervisorToBeHadTheBoxSaysWhichProfileAndWhereItIsMade)
{
    // A blocked supervisor, a manager and the built-in user without a password:
    // nobody can confirm as supervisor.
    gConexao.Execute("Update CadUsuarios Set UsuSituacao = 'B' Where UsuCodigo = 'SUP1'");
    auto &form = forms::Default<FrmUsuario>();
    form.setUsuarioTerminal("S");
    form.setOperacao("S");
    mostra(form);
    // The shop's owner, logged in as ADM, tries the same login here.
    escreve(form, "ADM", Qt::Key_Return, "vornik");
    ASSERT_EQ(boxes.texts().size(), 1);
    const QString texto = boxes.texts().first();
    // It is told who confirms, and that nobody could yet.
    EXPECT_TRUE(texto.startsWith("O login ADM não autoriza aqui: quem autoriza é um usuário com o perfil "
                                 "SUPERVISOR ou ADMINISTRADOR"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("Ainda não há usuário com o perfil SUPERVISOR ou ADMINISTRADOR")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Administração > Cadastro  de Usuários")) << texto.toStdString();
    EXPECT_TRUE(form.isLoaded());
    // The built-in user as delivered, an administrator without a password, alike.
    escreve(form, "PROGRAMADOR", Qt::Key_Return, "PROG18");
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.texts().last(),
              EntradaUsuario::textoSemSenha("PROGRAMADOR") + "\r\n\r\n" + EntradaUsuario::textoSemSupervisor());
    form.Unload();

    // Once such a user exists, the box says who confirms, and that the
    // built-in user needs a password first.
    criaUsuario("ANA", "caixa", 7);
    mostra(form);
    escreve(form, "ADM", Qt::Key_Return, "vornik");
    EXPECT_EQ(boxes.texts().last(), EntradaUsuario::textoAdmNaoAutoriza());
    escreve(form, "PROGRAMADOR", Qt::Key_Return, "PROG18");
    EXPECT_EQ(boxes.texts().last(), EntradaUsuario::textoSemSenha("PROGRAMADOR"));
}

// One rule for a password that is not there: empty, Null, blanks or the mark
// of none, nothing typed authorises, in the box or at the login, nor does
// such a user count as somebody who could confirm.
TEST_F(Autorizacao, AnEmptyOrNullStoredPasswordAuthorisesNothingAnywhere)
{
    politica(5, 999, 999);
    // The only supervisor left is the one without a password.
    gConexao.Execute("Update CadUsuarios Set UsuSituacao = 'B' Where UsuCodigo = 'SUP1'");
    criaUsuario("VAZIO", "x", 7);
    const struct {
        const char *caso;
        QVariant senha;
    } casos[] = {{"vazia", QString("")}, {"Null", QVariant()}, {"brancos", QString("   ")},
                 {"marca de sem senha", LmMisc::SenhaNaoDefinida}};
    auto &form = forms::Default<FrmUsuario>();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        gConexao.Execute("Update CadUsuarios Set UsuSenha = ? Where UsuCodigo = 'VAZIO'", {c.senha});
        EXPECT_FALSE(EntradaUsuario::haSupervisor());
        for (const char *digitada : {"", "x", "   "}) {
            form.setOperacao("S");
            mostra(form);
            const qsizetype antes = boxes.texts().size();
            digita(form, "VAZIO", digitada);
            EXPECT_EQ(boxes.texts().mid(antes), QStringList(EntradaUsuario::textoSemSenha("VAZIO") + "\r\n\r\n" +
                                                            EntradaUsuario::textoSemSupervisor()))
                << digitada;
            EXPECT_EQ(form.PerfilUsuario(), "");
            EXPECT_EQ(form.UsuarioOperacao(), "");
            form.Unload();
        }
        // The login says the same and lets nobody in.
        auto &login = forms::Default<FrmAcesso>();
        mostra(login);
        const qsizetype antes = boxes.texts().size();
        login.cbLogin->SetFocus();
        login.cbLogin->setText("VAZIO");
        forms::press(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), login.TbSenha.get());
        forms::press(Qt::Key_Return);
        EXPECT_EQ(boxes.texts().mid(antes), QStringList(EntradaUsuario::textoSemSenha("VAZIO")));
        EXPECT_FALSE(gLoginEfetuado);
        login.Unload();
    }
    // Nothing to guess: no try counted.
    EXPECT_EQ(coluna("VAZIO", "UsuTentativas").toLong(), 0);
    EXPECT_EQ(coluna("VAZIO", "UsuSituacao").text(), "A");
    // Once the user has a password, the box takes it.
    gConexao.Execute("Update CadUsuarios Set UsuSenha = ? Where UsuCodigo = 'VAZIO'", {SenhaSegura::gera("nova")});
    EXPECT_TRUE(EntradaUsuario::haSupervisor());
    EXPECT_EQ(autorizaNaTela("VAZIO", "nova"), "autorizado");
}
