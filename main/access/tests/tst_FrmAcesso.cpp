/*
 * Drives the login window with a user's typing and checks four traces of each try: the boxes
 * shown, the columns of the user's row, the log rows, and the globals that a login sets. Most
 * tests write a policy and a user, call entra, and compare. The globals outlive a login, so a test
 * that logs in more than once sets gLoginEfetuado back to false before a try whose refusal it
 * wants to see. Time is read from sim, both as its current moment and as the milliseconds slept
 * after wrong passwords.
 */
#include "AcessoTeste.h"

#include "common/Tarvo.h"
#include "database/StepCatalogue.h"
#include "database/StepRunner.h"
#include "main/access/FrmAcesso.h"
#include "main/access/FrmSenhaUsuario.h"

#include <sodium.h>

using namespace acesso_teste;

namespace {

const QString kSemPerfil = QStringLiteral("Usuário não esta associado a nenhum perfil!!!");
const QString kBloqueado = QStringLiteral("Atenção, Usuário Bloqueado ou Inativo !!");
// Boxes are compared as whole strings, so the space at the end of this text is part of what is
// expected; trimming it would fail the tests that use it.
const QString kSenhaInvalida = QStringLiteral("Atenção, Senha Inválida ");
const QString kSenhaBloqueio = QStringLiteral("Atenção, Senha Inválida - Usuário Bloqueado !!");

class Login : public Acesso {
protected:
    // Shows the default FrmAcesso and returns it. entra works on that same object, so a reference
    // taken here can still be asked isLoaded() after the login has closed the window.
    FrmAcesso &abre()
    {
        auto &form = forms::Default<FrmAcesso>();
        mostra(form);
        return form;
    }
    // Runs a schema step on the test's database as the updater runs it.
    static void atualiza(int passo)
    {
        // The least a step needs to run here: it works on the test's own connection, each message
        // is answered with OK, and every version is reported as not recorded. Lines and routine
        // calls are dropped, so a step's effect has to be checked in the database.
        struct Contexto : database::StepContext {
            data::Connection &connection() override { return gConexao; }
            void addLine(const QString &) override {}
            int message(const QString &, int, const QString &) override { return forms::vbOK; }
            void callRoutine(const QString &) override {}
            void endProgram() override {}
            bool versionRecorded(int) override { return false; }
        } contexto;
        // The result of find is dereferenced at once, so passo must be a step that the catalogue
        // holds.
        database::runActions(*database::StepCatalogue::instance().find(passo), contexto);
    }
    // Types login and password and presses Enter in the password box, as a person would.
    FrmAcesso &entra(const QString &login, const QString &senha)
    {
        FrmAcesso &form = forms::Default<FrmAcesso>();
        // The window is opened only when it is not loaded. After a refusal it stays open and the
        // next try goes into the same window; after a successful login it is closed, and the next
        // call opens it again.
        if (!form.isLoaded())
            abre();
        form.cbLogin->SetFocus();
        form.cbLogin->setText(login);
        // Moving the focus matters: leaving the login box is what looks the user up, shows the
        // name or refuses an unknown login. Setting both texts without this step would skip that
        // part of the login.
        form.TbSenha->SetFocus();
        form.TbSenha->setText(senha);
        forms::press(Qt::Key_Return);
        return form;
    }
};

} // namespace

TEST_F(Login, ARegisteredUserLogsInWithTheRightPasswordAndNothingIsLogged)
{
    criaUsuario("MARIA", "Flor12");
    FrmAcesso &form = abre();
    EXPECT_EQ(form.Caption(), "Identificação do Usuário - Corvisk");
    form.cbLogin->SetFocus();
    // The space before the name is deliberate: the lookup must still find MARIA, and gUsuario is
    // expected below without it.
    forms::type(" MARIA");
    forms::press(Qt::Key_Return);   // moves on to the password, showing the name on the way
    EXPECT_EQ(form.LbNome->Caption(), "Nome de MARIA");
    EXPECT_EQ(QApplication::focusWidget(), form.TbSenha.get());
    forms::type("FLOR12");   // letter case is ignored
    forms::press(Qt::Key_Return);

    EXPECT_TRUE(gLoginEfetuado);
    EXPECT_EQ(gUsuario, "MARIA");
    EXPECT_EQ(gNomeUsuario, "Nome de MARIA");
    EXPECT_EQ(gPerfil, "3");
    EXPECT_FALSE(form.isLoaded());
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(logs().isEmpty());
    EXPECT_EQ(coluna("MARIA", "UsuUltAcesso").toDateTime().date(), kHoje);
    EXPECT_EQ(coluna("MARIA", "UsuCodigoUsu").text(), "MARIA");
}

TEST_F(Login, AnOldScrambledPasswordIsAcceptedOnceAndReplacedByItsHash)
{
    criaUsuario("VELHO", "Prog19", 3, "A", true);
    // Checks the starting point: the row must hold the scrambled form. If criaUsuario had stored a
    // hash here, the rest would pass without any replacement having taken place.
    ASSERT_EQ(coluna("VELHO", "UsuSenha").text(), LmMisc::CodificaSenha("Prog19"));
    entra("VELHO", "prog19");
    EXPECT_TRUE(gLoginEfetuado);
    EXPECT_EQ(gPerfil, "3");
    const QString guardada = coluna("VELHO", "UsuSenha").text();
    EXPECT_TRUE(SenhaSegura::ehHash(guardada));
    // The password was created as Prog19 and typed as prog19, yet the new hash must match it in
    // capitals, so letter case is levelled before hashing. PROG18, one digit away, must differ.
    EXPECT_EQ(SenhaSegura::confere("PROG19", guardada), SenhaSegura::Resultado::Confere);
    EXPECT_EQ(SenhaSegura::confere("PROG18", guardada), SenhaSegura::Resultado::Difere);
}

// The built-in user PROGRAMADOR has no password until an administrator gives
// it one: on a new database, and on one the earlier updater made, whose
// PROGRAMADOR got the password PROG18 (scrambled; hashed once this login had
// accepted it), after the update. Nothing typed opens it, and no try counts.
TEST_F(Login, TheBuiltInUserHasNoPasswordOnANewDatabaseNorOnAnUpdatedOne)
{
    // The two spaces after Cadastro belong to the expected text, as the box is compared whole.
    const QString kSemSenha = QStringLiteral("Atenção, o Usuário PROGRAMADOR ainda não tem senha.\r\nO Administrador "
                                             "(login ADM) define a senha em Administração > Cadastro  de Usuários.");
    const struct {
        const char *banco;
        QString senhaAnterior;   // PROGRAMADOR's password before the update; none: a new database
    } casos[] = {
        {"novo", QString()},
        {"atualizado, senha embaralhada", LmMisc::CodificaSenha("PROG18")},
        {"atualizado, senha em hash", SenhaSegura::gera("PROG18")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.banco);
        // A null string marks the new database, which is tested as delivered. The other two cases
        // first put the earlier password in the row, so that the step has something to replace,
        // and then run it.
        if (!caso.senhaAnterior.isNull()) {
            gConexao.Execute("Update CadUsuarios Set UsuSenha = ? Where UsuCodigo = 'PROGRAMADOR'", {caso.senhaAnterior});
            atualiza(1187);
        }
        EXPECT_EQ(coluna("PROGRAMADOR", "UsuSenha").text(), LmMisc::SenhaNaoDefinida);
        // The tries cover the earlier password in both letter cases, an empty box and a plain
        // text. Each must add exactly one box, the one that tells who can set the password, and
        // not the wrong-password one.
        for (const char *senha : {"PROG18", "prog18", "", "SEM SENHA"}) {
            const qsizetype antes = boxes.texts().size();
            entra("PROGRAMADOR", senha);
            EXPECT_FALSE(gLoginEfetuado) << senha;
            EXPECT_EQ(boxes.texts().mid(antes), QStringList(kSemSenha)) << senha;
        }
        EXPECT_EQ(coluna("PROGRAMADOR", "UsuSituacao").text(), "A");
        EXPECT_TRUE(coluna("PROGRAMADOR", "UsuTentativas").isNull());   // as delivered: nothing counted
        EXPECT_EQ(sim->sleptMilliseconds, 0);
        EXPECT_EQ(logs().last(), "Usuário \"PROGRAMADOR\" sem senha definida");
    }
}

TEST_F(Login, TheProgramsHashAtTheInteractiveCostAndTheTestCostIsOnlyTheTests)
{
    // What a program stores: libsodium's interactive cost, written in the hash.
    SenhaSegura::defineCusto(SenhaSegura::Custo::Producao);
    // criaUsuario hashes at the cost in force at that moment, so the user has to be created
    // between the two defineCusto calls for the row to carry the programs' cost.
    criaUsuario("MARIA", "Flor12");
    const QString producao = coluna("MARIA", "UsuSenha").text();
    SenhaSegura::defineCusto(SenhaSegura::Custo::Teste);
    const QString teste = SenhaSegura::gera("Flor12");
    // A libsodium hash reads like $argon2id$v=19$m=65536,t=2,p=1$salt$key. Split at the dollar
    // signs, field 0 is the empty text before the first one, 1 the algorithm, 2 the version and 3
    // the cost.
    const auto custo = [](const QString &hash) { return hash.section('$', 3, 3); };
    // libsodium gives the memory limit in bytes while the hash states it in KiB, hence the
    // division: 67108864 / 1024 = 65536.
    EXPECT_EQ(custo(producao), QString("m=%1,t=%2,p=1")
                                   .arg(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)
                                   .arg(crypto_pwhash_OPSLIMIT_INTERACTIVE));
    EXPECT_NE(custo(teste), custo(producao));
    // Either is checked by its own cost, and the user saved at the programs' cost logs in.
    for (const QString &hash : {producao, teste}) {
        EXPECT_EQ(SenhaSegura::confere("FLOR12", hash), SenhaSegura::Resultado::Confere);
        EXPECT_EQ(SenhaSegura::confere("Flor13", hash), SenhaSegura::Resultado::Difere);
    }
    // The test cost is in force again here, but MARIA's row still holds the hash made at the
    // programs' cost, so the login must take the cost from the hash and not from the current
    // setting.
    entra("MARIA", "flor12");
    EXPECT_TRUE(gLoginEfetuado);
}

TEST_F(Login, WrongPasswordsCountUpToTheLockOutAndEachIsLoggedWithoutThePassword)
{
    // The arguments are the wrong tries allowed, the days a password lasts and the days of
    // inactivity allowed. With 999 in the last two, a user created for the test meets only the
    // first limit.
    politica(3, 999, 999);
    criaUsuario("JOAO", "certa");
    for (int i = 0; i < 3; ++i)
        entra("  JOAO ", "errada");
    EXPECT_EQ(boxes.texts(), QStringList({kSenhaInvalida, kSenhaInvalida, kSenhaBloqueio}));
    EXPECT_EQ(coluna("JOAO", "UsuSituacao").text(), "B");
    EXPECT_EQ(coluna("JOAO", "UsuTentativas").toLong(), 3);
    // Each wrong password waits longer: one, two, four seconds.
    EXPECT_EQ(sim->sleptMilliseconds, 7000);
    // A wrong password does not count as an access.
    EXPECT_TRUE(coluna("JOAO", "UsuUltAcesso").isNull());
    EXPECT_FALSE(gLoginEfetuado);
    EXPECT_TRUE(forms::Default<FrmAcesso>().isLoaded());

    // Blocked: even the right password is refused, and that is not logged.
    entra("JOAO", "certa");
    EXPECT_EQ(boxes.texts().last(), kBloqueado);
    EXPECT_FALSE(gLoginEfetuado);

    const QStringList esperado{
        // Each try comes after the wait of the one before.
        "Usuário \"  JOAO \" tentou sem sucesso a digitação de sua senha as 14:30:05",
        "Usuário \"  JOAO \" tentou sem sucesso a digitação de sua senha as 14:30:06",
        "Usuário \"  JOAO \" (ESTÁ BLOQUEADO), tentou sem sucesso a digitação de sua senha as 14:30:08",
    };
    EXPECT_EQ(logs(), esperado);
    data::Recordset rs = le("Select UsuCodigo, LogData, LogEstacao, LogUsuSO From UsLog");
    // The log keeps the login as typed, spaces included, although the try was counted on the row
    // of JOAO.
    EXPECT_EQ(rs("UsuCodigo").text(), "  JOAO ");
    EXPECT_EQ(rs("LogData").toDateTime().date(), kHoje);
    EXPECT_EQ(rs("LogEstacao").text(), "CAIXA01");
    EXPECT_EQ(rs("LogUsuSO").text(), "CAIXA");
    // Firebird's Containing ignores letter case, so the password would be found in capitals too.
    EXPECT_EQ(valor("Select Count(*) From UsLog Where LogObservacao Containing 'errada'").toLong(), 0);
}

TEST_F(Login, ARightPasswordEndsTheRunOfWrongOnes)
{
    // The limit of two makes the reset visible. Were the count still 1 after the right password,
    // the later typo would make it 2 and block ANA; from 0 it makes 1, and she only gets the
    // wrong-password box.
    politica(2, 999, 999);
    criaUsuario("ANA", "certa");
    // An access dated five days back lets the checks tell the two outcomes apart: a wrong password
    // leaves that date, a right one moves it to today.
    gConexao.Execute("Update CadUsuarios Set UsuUltAcesso = ? Where UsuCodigo = 'ANA'",
                     {QDateTime(kHoje.addDays(-5), QTime(0, 0))});
    entra("ANA", "errada");
    EXPECT_EQ(coluna("ANA", "UsuTentativas").toLong(), 1);
    EXPECT_EQ(coluna("ANA", "UsuUltAcesso").toDateTime().date(), kHoje.addDays(-5));
    entra("ANA", "certa");
    EXPECT_TRUE(gLoginEfetuado);
    EXPECT_EQ(coluna("ANA", "UsuTentativas").toLong(), 0);
    EXPECT_EQ(coluna("ANA", "UsuUltAcesso").toDateTime().date(), kHoje);
    recomeca();
    // One typo later is one try again, not a lock-out.
    gLoginEfetuado = false;
    entra("ANA", "errada");
    EXPECT_EQ(boxes.texts().last(), kSenhaInvalida);
    EXPECT_EQ(coluna("ANA", "UsuSituacao").text(), "A");
    EXPECT_EQ(coluna("ANA", "UsuTentativas").toLong(), 1);
}

TEST_F(Login, BlockedAndInactiveUsersAreRefusedWithoutALogRow)
{
    criaUsuario("BETO", "certa", 3, "B");
    criaUsuario("CAIO", "certa", 3, "I");
    // Both passwords are right, so the refusal can come only from the user's situation, B or I.
    entra("BETO", "certa");
    entra("CAIO", "certa");
    EXPECT_EQ(boxes.texts(), QStringList({kBloqueado, kBloqueado}));
    EXPECT_TRUE(logs().isEmpty());
    EXPECT_FALSE(gLoginEfetuado);
    EXPECT_TRUE(coluna("BETO", "UsuUltAcesso").isNull());
}

TEST_F(Login, InactivityBlocksFromTheLimitOnAndAFirstLoginPasses)
{
    struct Caso {
        int diasInativos;
        int diasDesdeAcesso;   // -1: never logged in
        bool bloqueia;
    };
    // The block starts on the day the limit is reached: with a limit of 30, 30 days block and 29
    // do not. Zero does not switch the rule off, since a user seen today has 0 days, which already
    // reaches a limit of 0.
    const Caso casos[] = {{30, 30, true}, {30, 29, false}, {30, 45, true}, {30, -1, false}, {0, 0, true}};
    int n = 0;
    for (const Caso &c : casos) {
        // A new user for each case, as a block set by one case would otherwise refuse the next one
        // for the wrong reason.
        const QString codigo = "USU" + QString::number(++n);
        politica(5, 999, c.diasInativos);
        criaUsuario(codigo, "certa");
        if (c.diasInativos >= 0 && c.diasDesdeAcesso >= 0)
            gConexao.Execute("Update CadUsuarios Set UsuUltAcesso = ? Where UsuCodigo = ?",
                             {QDateTime(kHoje.addDays(-c.diasDesdeAcesso), QTime(0, 0)), codigo});
        gLoginEfetuado = false;
        const int antes = int(boxes.texts().size());
        entra(codigo, "certa");
        EXPECT_EQ(gLoginEfetuado, !c.bloqueia) << codigo.toStdString();
        if (c.bloqueia) {
            // The box and the log name the limit, not the days gone by: the case of 45 days also
            // says 30.
            EXPECT_EQ(boxes.texts().mid(antes),
                      QStringList("Atenção, Sua Senha esta inativa a " + QString::number(c.diasInativos) +
                                  " dias - Usuário Bloqueado !!"))
                << codigo.toStdString();
            EXPECT_EQ(coluna(codigo, "UsuSituacao").text(), "B");
            EXPECT_EQ(logs().last(), "Usuário \"" + codigo + "\" (ESTÁ BLOQUEADO), senha intaiva a " +
                                         QString::number(c.diasInativos) + " dias");
        } else {
            EXPECT_EQ(coluna(codigo, "UsuUltAcesso").toDateTime().date(), kHoje) << codigo.toStdString();
        }
        recomeca();
    }
}

TEST_F(Login, AnExpiredPasswordMustBeChangedRightAfterTheLogin)
{
    politica(5, 90, 999);
    criaUsuario("VELHA", "antiga1");
    criaUsuario("NOVA", "atual1");
    // VELHA's password is 90 days old and NOVA's 89, against a limit of 90, so the change is
    // forced from the ninetieth day on.
    gConexao.Execute("Update CadUsuarios Set UsuDataInicio = ? Where UsuCodigo = 'VELHA'",
                     {QDateTime(kHoje.addDays(-90), QTime(0, 0))});
    gConexao.Execute("Update CadUsuarios Set UsuDataInicio = ? Where UsuCodigo = 'NOVA'",
                     {QDateTime(kHoje.addDays(-89), QTime(0, 0))});

    entra("NOVA", "atual1");
    // Posted events run before the check, so that a password window opened by one would be seen.
    // Without this, the check that none is loaded could pass too early.
    forms::processPosted();
    EXPECT_TRUE(gLoginEfetuado);
    EXPECT_FALSE(forms::Default<FrmSenhaUsuario>().isLoaded());
    recomeca();

    gLoginEfetuado = false;
    entra("VELHA", "errada");   // a wrong password is refused as usual: no password window
    forms::processPosted();
    EXPECT_FALSE(forms::Default<FrmSenhaUsuario>().isLoaded());
    entra("VELHA", "antiga1");
    forms::processPosted();
    EXPECT_TRUE(gLoginEfetuado);
    auto &senha = forms::Default<FrmSenhaUsuario>();
    ASSERT_TRUE(senha.isLoaded());
    EXPECT_TRUE(senha.isVisible());
    EXPECT_FALSE(senha.BuFechar->Enabled());
    EXPECT_EQ(senha.Caption(), "Nome de VELHA");
    senha.close();   // the close box does not get past the change either
    EXPECT_TRUE(senha.isLoaded());

    senha.TbSenhaAtual->setText("antiga1");
    senha.TbSenhaNova->setText("trocada");
    senha.TbConfirmacao->setText("trocada");
    forms::click(senha.BuModificar);
    EXPECT_EQ(boxes.texts().last(), "Sua Senha foi Modificada com Sucesso!");
    EXPECT_FALSE(senha.isLoaded());
    // The change also restarts the password's age. Had the date stayed 90 days back, the next
    // login would demand a change again.
    EXPECT_EQ(coluna("VELHA", "UsuDataInicio").toDateTime().date(), kHoje);
    EXPECT_TRUE(SenhaSegura::confereAlguma("TROCADA", coluna("VELHA", "UsuSenha").text()));
    // The next opening starts with Fechar enabled again.
    EXPECT_TRUE(senha.BuFechar->Enabled());
}

TEST_F(Login, TheBuiltInAdministratorsPasswordIsSetAtItsFirstStartAndKeptAsAHash)
{
    // No password before the first start: the one typed, typed again, becomes it.
    EXPECT_TRUE(SenhaSegura::hashAdministrador().isEmpty());
    FrmAcesso &form = entra("adm", "Nova123");
    EXPECT_EQ(boxes.texts(), QStringList("Primeira entrada do Administrador: digite a nova senha mais uma vez para "
                                         "confirmar"));
    EXPECT_EQ(form.TbSenha->Text(), "");
    EXPECT_FALSE(gLoginEfetuado);
    entra("adm", "Outra123");   // not the same: nothing is kept, the first start begins again
    EXPECT_EQ(boxes.texts().last(), "Senha não Confere!");
    EXPECT_TRUE(SenhaSegura::hashAdministrador().isEmpty());
    entra("adm", "Nova123");
    // Capitals and outer spaces differ from the first entry, yet it counts as the same password.
    entra("adm", " NOVA123 ");
    EXPECT_TRUE(gLoginEfetuado);
    EXPECT_EQ(gUsuario, "-1");
    EXPECT_EQ(gNomeUsuario, "");
    EXPECT_EQ(gPerfil, "");
    const QString hash = SenhaSegura::hashAdministrador();
    EXPECT_TRUE(SenhaSegura::ehHash(hash));
    EXPECT_FALSE(hash.contains("NOVA123", Qt::CaseInsensitive));
    EXPECT_EQ(logs(), QStringList({"Usuário \"adm\", senha do Administrador definida",
                                   "Usuário \"adm\", acesso do Administrador"}));
    recomeca();

    // From then on only that password opens it; the setting is for a first start only.
    qputenv("QEL_ADM_PASSWORD", "outra1");
    gLoginEfetuado = false;
    entra("ADM", "outra1");
    EXPECT_FALSE(gLoginEfetuado);
    recomeca();
    entra("ADM", "nova123");
    EXPECT_TRUE(gLoginEfetuado);
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run. The checks above are EXPECT ones, which carry on after a failure, so this line is still
    // reached.
    qunsetenv("QEL_ADM_PASSWORD");
}

TEST_F(Login, TheSettingGivesTheAdministratorsFirstPassword)
{
    qputenv("QEL_ADM_PASSWORD", "Instalada9");
    // One entry is enough here: when the typed password matches the setting there is no request to
    // type it again, as the check for no boxes confirms.
    entra("ADM", "instalada9");
    qunsetenv("QEL_ADM_PASSWORD");
    EXPECT_TRUE(gLoginEfetuado);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(SenhaSegura::confere("INSTALADA9", SenhaSegura::hashAdministrador()), SenhaSegura::Resultado::Confere);
}

TEST_F(Login, WrongPasswordsWaitLongerEachTimeAndLockTheAdministratorOutForAWhile)
{
    politica(3, 999, 999);
    SenhaSegura::gravaAdministrador("mestre");
    criaUsuario("JOAO", "certa");
    const QString admInvalida = QStringLiteral("Senha do Administrador Inválida !!!");
    // The lock-out's end, as the server's clock set it.
    const auto admBloqueado = [] {
        // The end is read from the database at the moment of the call, so this must be called
        // after the try and before the row's passa step moves that end.
        return QStringLiteral("Administrador bloqueado por excesso de tentativas. Tente novamente após ") +
               valor("Select GerBloqueioAdm From FndGeral").toDateTime().toString("HH:mm");
    };
    struct Tentativa {
        const char *login;
        const char *senha;
        qint64 espera;     // milliseconds waited after it
        QString caixa;     // the box it shows; empty: logged in
        bool bloqueado;    // the box is the administrator's lock-out
        int minutosDepois; // this computer's clock moved on after it
        bool passa;        // the fifteen minutes pass on the server after it
    };
    // The wait doubles with each wrong password in a row: 1, 2, 4, 8, 16 seconds. The
    // administrator is locked out at the fifth although the policy says three; that limit holds
    // for JOAO, who is blocked at his third.
    const Tentativa tentativas[] = {
        {"ADM", "errada", 1000, admInvalida, false, 0, false},
        {"ADM", "errada", 2000, admInvalida, false, 0, false},
        {"ADM", "mestre", 0, QString(), false, 0, false},   // a right password: the count starts again
        {"ADM", "errada", 1000, admInvalida, false, 0, false},
        {"ADM", "errada", 2000, admInvalida, false, 0, false},
        {"ADM", "errada", 4000, admInvalida, false, 0, false},
        {"ADM", "errada", 8000, admInvalida, false, 0, false},
        {"ADM", "errada", 16000, admInvalida, false, 0, false},   // the fifth in a row locks it out
        {"ADM", "mestre", 0, QString(), true, 16, false},   // even the right password
        // This computer's clock is now past the end, the server's is not.
        {"ADM", "mestre", 0, QString(), true, 0, true},
        {"ADM", "mestre", 0, QString(), false, 0, false},   // fifteen minutes later on the server
        {"JOAO", "errada", 1000, kSenhaInvalida, false, 0, false},
        {"JOAO", "errada", 2000, kSenhaInvalida, false, 0, false},
        {"JOAO", "certa", 0, QString(), false, 0, false},
        {"JOAO", "errada", 1000, kSenhaInvalida, false, 0, false},
        {"JOAO", "errada", 2000, kSenhaInvalida, false, 0, false},
        {"JOAO", "errada", 4000, kSenhaBloqueio, false, 0, false},
        {"JOAO", "certa", 0, kBloqueado, false, 0, false},
    };
    // This computer's clock starts where the server's is.
    sim->current = Tarvo::BuscaDataHoraServidor();
    int n = 0;
    for (const Tentativa &t : tentativas) {
        ++n;
        // recomeca runs before every try and the waits still grow from one row to the next, so the
        // count of wrong passwords must survive it.
        recomeca();
        gLoginEfetuado = false;
        const qint64 antes = sim->sleptMilliseconds;
        const int caixas = int(boxes.texts().size());
        entra(t.login, t.senha);
        const QString caixa = t.bloqueado ? admBloqueado() : t.caixa;
        EXPECT_EQ(sim->sleptMilliseconds - antes, t.espera) << n;
        EXPECT_EQ(gLoginEfetuado, caixa.isEmpty()) << n;
        EXPECT_EQ(boxes.texts().mid(caixas), caixa.isEmpty() ? QStringList() : QStringList(caixa)) << n;
        // Sixteen minutes put this computer past the fifteen of the lock-out while the server's
        // clock has hardly moved, so the next row shows whose clock decides. Afterwards passa
        // pulls the stored end back by fifteen minutes instead of waiting for it.
        sim->current = sim->current.addSecs(t.minutosDepois * 60);
        if (t.passa)
            gConexao.Execute("Update FndGeral Set GerBloqueioAdm = DateAdd(-15 Minute To GerBloqueioAdm)");
    }
}

TEST_F(Login, SupportIsARegisteredUserWithoutABuiltInPassword)
{
    FrmAcesso &form = abre();
    form.cbLogin->SetFocus();
    forms::type("suporte");
    form.TbSenha->SetFocus();
    EXPECT_EQ(form.LbNome->Caption(), "Suporte Técnico");
    forms::type("qualquer");
    forms::press(Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), QStringList(kSemPerfil));
    EXPECT_EQ(logs(), QStringList("Usuário \"suporte\" não esta associado a nenhum perfil."));
    EXPECT_FALSE(gLoginEfetuado);

    criaUsuario("SUPORTE", "tecnico", 3);
    recomeca();
    entra("SUPORTE", "tecnico");
    EXPECT_TRUE(gLoginEfetuado);
    EXPECT_EQ(gUsuario, "SUPORTE");
}

TEST_F(Login, AnUnknownLoginIsRefusedWhenLeavingTheBoxAndAnEmptyOneOnOk)
{
    FrmAcesso &form = abre();
    form.cbLogin->SetFocus();
    forms::type("FULANO");
    // Leaving the box triggers the lookup: the unknown name is logged, the box is emptied and the
    // focus comes back to it.
    form.TbSenha->SetFocus();
    EXPECT_EQ(boxes.texts(), QStringList("Usuário não existe"));
    EXPECT_EQ(boxes.boxes().back().title, "Atenção");
    EXPECT_EQ(logs(), QStringList("Usuário \"FULANO\" nâo existe "));
    EXPECT_EQ(form.cbLogin->Text(), "");
    EXPECT_EQ(QApplication::focusWidget(), form.cbLogin.get());

    form.cbLogin->setText("   ");
    forms::click(form.BuOk);
    EXPECT_EQ(boxes.texts().last(), "Login Obrigatório!");
    // Still the one row for FULANO: an empty login is refused without being logged.
    EXPECT_EQ(logs().size(), 1);
}

TEST_F(Login, AUserActiveInThisModuleIsRefusedButNotOneActiveInAnother)
{
    criaUsuario("RITA", "certa");
    gConexao.Execute("Insert Into UsAtivo (UsuCodigo, CodProduto) Values ('RITA', 3)");
    entra("RITA", "certa");
    EXPECT_TRUE(gLoginEfetuado);
    recomeca();

    gLoginEfetuado = false;
    // Cleared because the first login left RITA here; the last check can then show that a refused
    // login sets no user.
    gUsuario.clear();
    // Product 2 is the one this login treats as its own module; the row with product 3 did not
    // stand in the way above.
    gConexao.Execute("Insert Into UsAtivo (UsuCodigo, CodProduto) Values ('RITA', 2)");
    entra("RITA", "certa");
    EXPECT_EQ(boxes.texts().last(), "Atenção, Usuário já está ativo Neste Módulo!!");
    EXPECT_FALSE(gLoginEfetuado);
    EXPECT_EQ(gUsuario, "");
}

TEST_F(Login, NobodyLoggingInLeavesTheLoginUndone)
{
    FrmAcesso &form = abre();
    forms::click(form.BuCancelar);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(gLoginEfetuado);
}

TEST_F(Login, AMissingPolicyRowIsReportedAndTheLoginRefused)
{
    gConexao.Execute("Delete From UsParametros");
    criaUsuario("LIA", "certa");
    entra("LIA", "certa");
    EXPECT_EQ(boxes.texts(), QStringList("LmAcesso Sistema: (ValidaLogin())"));
    EXPECT_FALSE(gLoginEfetuado);
}

TEST_F(Login, AnEmptyPolicyLimitOrPasswordDateIsReportedAndTheLoginRefused)
{
    struct Caso {
        const char *usuario;
        const char *comando;
    };
    const Caso casos[] = {
        {"SEMDATA", "Update CadUsuarios Set UsuDataInicio = Null Where UsuCodigo = 'SEMDATA'"},
        {"SEMLIMITE", "Update UsParametros Set ParMaxTenta = Null"},
        {"SEMDIAS", "Update UsParametros Set ParDiasInativos = Null"},
    };
    for (const Caso &c : casos) {
        // The policy is written anew for each case. Otherwise the empty ParMaxTenta of the second
        // case would still be there in the third and cause its refusal instead of ParDiasInativos.
        politica(3, 999, 999);
        criaUsuario(c.usuario, "certa");
        // Runs after the user is created, because the first command changes that user's own row.
        gConexao.Execute(c.comando);
        gLoginEfetuado = false;
        entra(c.usuario, "certa");
        EXPECT_FALSE(gLoginEfetuado) << c.usuario;
        EXPECT_EQ(boxes.texts().last(), "LmAcesso Sistema: (ValidaLogin())") << c.usuario;
        EXPECT_TRUE(forms::Default<FrmAcesso>().isLoaded()) << c.usuario;
        recomeca();
    }
}
