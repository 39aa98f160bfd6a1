// Wrong passwords typed at two computers: each computer is a process of its
// own (qel_entrada) on the same database. Two tries at once are made to meet
// at the row they count on: the test holds the row, both computers' counting
// statements wait for it (seen on the engine's monitoring tables), and the
// row is let go.
#include "AcessoTeste.h"

#include "common/Tarvo.h"
#include "database/DeliveredDatabase.h"
#include "main/access/TentativasSenha.h"
#include "main/cash/tests/Trabalhador.h"

#include <algorithm>

using namespace acesso_teste;

namespace dois_computadores {

const QString kMomentoDaTentativa = QStringLiteral("2024-06-10T14:30:05");
const QString kDizSenhaInvalida = QStringLiteral("caixa Atenção, Senha Inválida");
const QString kDizSenhaBloqueio = QStringLiteral("caixa Atenção, Senha Inválida - Usuário Bloqueado !!");
const QString kDizBloqueado = QStringLiteral("caixa Atenção, Usuário Bloqueado ou Inativo !!");
const QString kDizAdmInvalida = QStringLiteral("caixa Senha do Administrador Inválida !!!");
// The administrator's lock-out as told: its end by the server's clock.
QString dizAdmBloqueado(const QDateTime &fim)
{
    return QStringLiteral("caixa Administrador bloqueado por excesso de tentativas. Tente novamente após ") +
           fim.toString("HH:mm");
}

class DoisComputadores : public Acesso {
protected:
    // One try at a computer alone: what it said.
    QStringList tenta(const QString &login, const QString &senha, const QString &momento = kMomentoDaTentativa)
    {
        caixa_teste::Trabalhador computador("qel_entrada");
        EXPECT_TRUE(computador.inicia({path, momento, login, senha}));
        EXPECT_TRUE(computador.termina());
        return computador.linhas;
    }
    // Two wrong passwords at two computers at once: both counting statements
    // (their text contains `contagem`) wait for the row `trava` holds, then go
    // on together. What each said.
    std::vector<QStringList> juntos(const QString &trava, const QString &contagem, const QString &login)
    {
        data::Connection outro;
        outro.Open(database::connectionTextFor(path));
        outro.BeginTrans();
        outro.Execute(trava);
        std::vector<std::unique_ptr<caixa_teste::Trabalhador>> computadores;
        for (int i = 0; i < 2; ++i) {
            computadores.push_back(std::make_unique<caixa_teste::Trabalhador>("qel_entrada"));
            EXPECT_TRUE(computadores.back()->inicia({path, kMomentoDaTentativa, login, "errada"}));
        }
        EXPECT_TRUE(database::testing::waitForRunningStatement(gConexao, contagem, 60000, 2));
        outro.RollbackTrans();
        std::vector<QStringList> ditos;
        for (auto &c : computadores) {
            EXPECT_TRUE(c->termina());
            ditos.push_back(c->linhas);
        }
        return ditos;
    }
    // The boxes and the waits that two computers' tries said, each sorted.
    static QStringList boxesDe(const std::vector<QStringList> &ditos, const char *inicio)
    {
        QStringList todas;
        for (const QStringList &d : ditos)
            todas += d.filter(QRegularExpression(QString("^") + inicio));
        todas.sort();
        return todas;
    }
};

} // namespace dois_computadores

using namespace dois_computadores;

TEST_F(DoisComputadores, AUsersWrongPasswordsAreAllCountedAndLockHimOutAtTheLimit)
{
    politica(3, 999, 999);
    criaUsuario("JOAO", "certa");

    const auto primeiras = juntos("Update CadUsuarios Set UsuNome = UsuNome Where UsuCodigo = 'JOAO'",
                                  "Set UsuTentativas", "JOAO");
    EXPECT_EQ(boxesDe(primeiras, "caixa"), QStringList({kDizSenhaInvalida, kDizSenhaInvalida}));
    // The wait grows with both computers' tries: one second, then two.
    EXPECT_EQ(boxesDe(primeiras, "espera"), QStringList({"espera 1000", "espera 2000"}));
    EXPECT_EQ(coluna("JOAO", "UsuTentativas").toLong(), 2);
    EXPECT_EQ(coluna("JOAO", "UsuSituacao").text(), "A");

    // The third, at either computer, locks him out; the right password is refused after it.
    EXPECT_EQ(tenta("JOAO", "errada"), QStringList({kDizSenhaBloqueio, "espera 4000", "fim N"}));
    EXPECT_EQ(coluna("JOAO", "UsuSituacao").text(), "B");
    EXPECT_EQ(tenta("JOAO", "certa"), QStringList({kDizBloqueado, "fim N"}));
    EXPECT_EQ(tenta("JOAO", "certa"), QStringList({kDizBloqueado, "fim N"}));
    EXPECT_EQ(coluna("JOAO", "UsuTentativas").toLong(), 3);

    // Until an administrator saves him active again, which starts the count again.
    gConexao.Execute("Update CadUsuarios Set UsuSituacao = 'A', UsuTentativas = 0 Where UsuCodigo = 'JOAO'");
    EXPECT_EQ(tenta("JOAO", "certa"), QStringList({"fim S"}));
    EXPECT_EQ(logs().filter("tentou sem sucesso").size(), 3);
}

TEST_F(DoisComputadores, TheAdministratorsWrongPasswordsAreAllCountedAndLockItOutAtTheFifth)
{
    SenhaSegura::gravaAdministrador("mestre");
    const QString trava = QStringLiteral("Update FndGeral Set GerPWadm = GerPWadm");
    const QString contagem = QStringLiteral("Set GerTentativasAdm");

    const auto primeiras = juntos(trava, contagem, "ADM");
    EXPECT_EQ(boxesDe(primeiras, "caixa"), QStringList({kDizAdmInvalida, kDizAdmInvalida}));
    EXPECT_EQ(boxesDe(primeiras, "espera"), QStringList({"espera 1000", "espera 2000"}));
    const auto segundas = juntos(trava, contagem, "ADM");
    EXPECT_EQ(boxesDe(segundas, "espera"), QStringList({"espera 4000", "espera 8000"}));
    EXPECT_EQ(valor("Select GerTentativasAdm From FndGeral").toLong(), 4);
    EXPECT_TRUE(valor("Select GerBloqueioAdm From FndGeral").isNull());

    // The fifth locks it out for fifteen minutes of the server's clock: even
    // the right password, at either computer, and at a computer whose own
    // clock runs sixteen minutes ahead; a wrong one then is not counted and
    // waits for nothing.
    const QDateTime antes = Tarvo::BuscaDataHoraServidor();
    EXPECT_EQ(tenta("ADM", "errada"), QStringList({kDizAdmInvalida, "espera 16000", "fim N"}));
    const QDateTime depois = Tarvo::BuscaDataHoraServidor();
    const QDateTime fim = valor("Select GerBloqueioAdm From FndGeral").toDateTime();
    EXPECT_GE(fim, antes.addSecs(15 * 60));
    EXPECT_LE(fim, depois.addSecs(15 * 60));
    const QString adiantado = depois.addSecs(16 * 60).toString(Qt::ISODate);
    EXPECT_EQ(tenta("ADM", "mestre"), QStringList({dizAdmBloqueado(fim), "fim N"}));
    EXPECT_EQ(tenta("ADM", "mestre", adiantado), QStringList({dizAdmBloqueado(fim), "fim N"}));
    EXPECT_EQ(tenta("ADM", "errada", adiantado), QStringList({dizAdmBloqueado(fim), "fim N"}));
    EXPECT_EQ(valor("Select GerTentativasAdm From FndGeral").toLong(), 0);

    // The lock-out over on the server (its end moved back fifteen minutes): the right password goes in.
    gConexao.Execute("Update FndGeral Set GerBloqueioAdm = DateAdd(-15 Minute To GerBloqueioAdm)");
    EXPECT_EQ(tenta("ADM", "mestre"), QStringList({"fim S"}));
    EXPECT_TRUE(valor("Select GerBloqueioAdm From FndGeral").isNull());
}

TEST_F(Acesso, ATryThatFindsTheLockOutSetMeanwhileIsRefusedEvenWithTheRightPassword)
{
    // Another computer's try locked the login out between this one's reading
    // of the row and its counting statement: the statement decides.
    politica(3, 999, 999);
    criaUsuario("ANA", "certa");
    gConexao.Execute("Update CadUsuarios Set UsuSituacao = 'B' Where UsuCodigo = 'ANA'");
    EXPECT_FALSE(TentativasSenha::acertoUsuario(gConexao, "ANA"));
    EXPECT_EQ(coluna("ANA", "UsuTentativas").toLong(), 0);
    EXPECT_TRUE(coluna("ANA", "UsuUltAcesso").isNull());

    SenhaSegura::gravaAdministrador("mestre");
    const QDateTime agora(kHoje, QTime(14, 30, 5));
    gConexao.Execute("Update FndGeral Set GerTentativasAdm = 4");
    const TentativasSenha::Tentativa quinta = TentativasSenha::erroAdministrador(gConexao, agora);
    EXPECT_EQ(quinta.tentativas, 5);
    EXPECT_TRUE(quinta.bloqueou);
    EXPECT_EQ(quinta.bloqueioAte, agora.addSecs(15 * 60));
    EXPECT_FALSE(TentativasSenha::acertoAdministrador(gConexao, agora.addSecs(60)));
    const TentativasSenha::Tentativa depois = TentativasSenha::erroAdministrador(gConexao, agora.addSecs(60));
    EXPECT_TRUE(depois.jaBloqueado);
    EXPECT_FALSE(depois.bloqueou);
    EXPECT_EQ(valor("Select GerTentativasAdm From FndGeral").toLong(), 0);
    EXPECT_TRUE(TentativasSenha::acertoAdministrador(gConexao, agora.addSecs(15 * 60)));
}
