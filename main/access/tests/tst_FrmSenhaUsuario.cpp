/*
 * Drives the password-change form through its three boxes and its button, then checks both the
 * message shown and what the user's row holds afterwards. The fixture creates one user and makes
 * it the logged-in one, and each test goes through troca, which shows the form if it isn't loaded.
 * The cases cover refusals, the history of five passwords, a history entry in the old scrambled
 * form, the administrator's password in FndGeral and a failing write. The form instance is shared,
 * so a successful change must be followed by the posted events before the form counts as closed.
 */
#include "AcessoTeste.h"

#include "main/access/FrmSenhaUsuario.h"
#include "platform/data/Connection.h"

using namespace acesso_teste;

namespace {

const QString kSenhaJaUtilizada = QStringLiteral("Não foi feita a alteração da Senha pois foi já utilizada anteriormente.");
const QString kSucesso = QStringLiteral("Sua Senha foi Modificada com Sucesso!");

class TrocaSenha : public Acesso {
protected:
    void SetUp() override
    {
        Acesso::SetUp();
        criaUsuario("LUCAS", "primeira");
        // The form works on the user in gUsuario and shows gNomeUsuario as its caption, so both
        // are set before any test shows it.
        gUsuario = "LUCAS";
        gNomeUsuario = "Lucas Souza";
    }
    // Fills the three boxes and presses Modificar; the text of the last box shown.
    QString troca(const QString &atual, const QString &nova, const QString &confirmacao)
    {
        auto &form = forms::Default<FrmSenhaUsuario>();
        if (!form.isLoaded())
            mostra(form);
        form.TbSenhaAtual->setText(atual);
        form.TbSenhaNova->setText(nova);
        form.TbConfirmacao->setText(confirmacao);
        forms::click(form.BuModificar);
        // The boxes accumulate over a test, so when a click shows none this returns the text of an
        // earlier one.
        return boxes.texts().isEmpty() ? QString() : boxes.texts().last();
    }
    // The current password comes first and UsuSenha4, the oldest, last; the history test relies on
    // this order.
    static QStringList historico()
    {
        QStringList h;
        data::Recordset rs(gConexao, "Select UsuSenha, UsuSenha1, UsuSenha2, UsuSenha3, UsuSenha4 From CadUsuarios "
                                     "Where UsuCodigo = 'LUCAS'");
        for (int i = 0; i < 5; ++i)
            h << rs.value(i).text();
        return h;
    }
};

} // namespace

TEST_F(TrocaSenha, ChecksTheBoxesInOrderAndWritesNothingOnARefusal)
{
    auto &form = forms::Default<FrmSenhaUsuario>();
    mostra(form);
    EXPECT_EQ(form.Caption(), "Lucas Souza");
    const QString antes = coluna("LUCAS", "UsuSenha").text();
    struct Caso {
        QString atual, nova, confirmacao, mensagem;
    };
    // Each row passes the checks before the one it aims at. A lone blank counts as nothing typed.
    // "PRIMEIRA" is accepted as the current password, yet "nova" and "NOVA" differ, so the
    // confirmation heeds letter case. The last row shows that the current password counts as
    // already used.
    const Caso casos[] = {
        {"", "x", "x", "Você não INFORMOU sua SENHA ATUAL!"},
        {"primeira", " ", "x", "Você não INFORMOU sua NOVA SENHA!"},
        {"primeira", "x", "", "Você não CONFIRMOU sua NOVA SENHA!"},
        {"segunda", "x", "x", "Sua SENHA ATUAL não Confere!"},
        {"PRIMEIRA", "nova", "NOVA", "Sua NOVA SENHA não Confere!"},
        {"primeira", "primeira", "primeira", kSenhaJaUtilizada},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(troca(c.atual, c.nova, c.confirmacao), c.mensagem) << c.mensagem.toStdString();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(coluna("LUCAS", "UsuSenha").text(), antes);
}

TEST_F(TrocaSenha, KeepsFivePasswordsOfHistoryAndRefusesAnyOfThem)
{
    const QStringList senhas{"primeira", "segunda", "terceira", "quarta", "quinta", "sexta"};
    // Five changes push "primeira" out: h[0] must match senhas[5], "sexta", and h[4] must match
    // senhas[1], "segunda".
    for (int i = 1; i < senhas.size(); ++i) {
        ASSERT_EQ(troca(senhas[i - 1], senhas[i], senhas[i]), kSucesso) << i;
        forms::processPosted();
    }
    EXPECT_FALSE(forms::Default<FrmSenhaUsuario>().isLoaded());
    const QStringList h = historico();
    for (int i = 0; i < 5; ++i)   // newest first: sexta, quinta ... segunda
        EXPECT_TRUE(SenhaSegura::confereAlguma(senhas[5 - i], h[i])) << i;
    EXPECT_EQ(coluna("LUCAS", "UsuDataInicio").toDateTime().date(), kHoje);
    EXPECT_EQ(coluna("LUCAS", "UsuCodigoUsu").text(), "LUCAS");

    // The password of the history is refused (case ignored); the one that fell out may come back.
    EXPECT_EQ(troca("sexta", "TERCEIRA", "TERCEIRA"), kSenhaJaUtilizada);
    EXPECT_EQ(troca("sexta", "primeira", "primeira"), kSucesso);
}

TEST_F(TrocaSenha, AnOldScrambledHistoryStillCounts)
{
    // Only UsuSenha1 is replaced, so "primeira" still confirms as the current password; "antiga"
    // must match the scrambled "ANTIGA" despite the letter case.
    gConexao.Execute("Update CadUsuarios Set UsuSenha1 = ? Where UsuCodigo = 'LUCAS'", {LmMisc::CodificaSenha("ANTIGA")});
    EXPECT_EQ(troca("primeira", "antiga", "antiga"), kSenhaJaUtilizada);
}

TEST_F(TrocaSenha, TheBuiltInAdministratorStartsFromItsSettingAndKeepsItsPasswordInFndGeral)
{
    gUsuario = "-1";
    gNomeUsuario.clear();
    // Without the setting and before a first start nothing is the current password.
    EXPECT_EQ(troca("", "nova1", "nova1"), "Você não INFORMOU sua SENHA ATUAL!");
    EXPECT_EQ(troca("vornik", "nova1", "nova1"), "Sua SENHA ATUAL não Confere!");
    qputenv("QEL_ADM_PASSWORD", "vornik");
    EXPECT_EQ(troca("errada", "nova1", "nova1"), "Sua SENHA ATUAL não Confere!");
    EXPECT_EQ(troca("VORNIK", "nova1", "nova1"), kSucesso);
    // The variable belongs to the whole process and would reach later tests. With it gone, the
    // last change below has to confirm "nova1" against the stored password.
    qunsetenv("QEL_ADM_PASSWORD");
    // The login checks the same stored password.
    EXPECT_EQ(SenhaSegura::hashAdministrador(), valor("Select GerPWadm From FndGeral").text().trimmed());
    const QString guardada = valor("Select GerPWadm From FndGeral").text();
    EXPECT_TRUE(SenhaSegura::ehHash(guardada));
    // No history for the administrator: the same password may be set again.
    EXPECT_EQ(troca("nova1", "nova1", "nova1"), kSucesso);
}

TEST_F(TrocaSenha, AFailedWriteIsReportedAndAborted)
{
    // Only "execute" operations fail, so other operations still get through and the form reaches
    // its write.
    gConexao.setFaultHook([](const QString &operacao) {
        if (operacao == "execute")
            throw data::DbError("lock conflict on no wait transaction", -901);
    });
    EXPECT_EQ(troca("primeira", "outra", "outra"), "Esta Modificação foi ABORTADA!");
    // Removed before the row is read back and before another test uses the connection.
    gConexao.setFaultHook(nullptr);
    const QStringList textos = boxes.texts();
    // The error text comes just before the abort message, so two boxes are needed for the index
    // size() - 2 to be valid.
    ASSERT_GE(textos.size(), 2);
    EXPECT_TRUE(textos[textos.size() - 2].endsWith(" Sistema: FrmSenhaUsuario(BuModificar_Click)"));
    EXPECT_TRUE(SenhaSegura::confereAlguma("primeira", coluna("LUCAS", "UsuSenha").text()));
    EXPECT_TRUE(forms::Default<FrmSenhaUsuario>().isLoaded());
}
