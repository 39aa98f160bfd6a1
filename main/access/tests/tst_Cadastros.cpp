// The users and profiles registries, opened from their lookup windows as the
// Administração menu shows them.
#include "AcessoTeste.h"
#include "platform/data/testing/LostConnection.h"

#include "database/testing/TextosHostis.h"
#include "main/access/FrmAcesso.h"
#include "main/access/FrmAdmCadUsuarios.h"
#include "main/access/FrmPerfilUsu.h"
#include "main/access/LmAcesso.h"
#include "main/lookup/FrmConsulta1.h"

#include <QSet>
#include <memory>

using namespace acesso_teste;

namespace {

const QString kAlteracao = QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO");
const QString kExclusao = QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?");
const QString kJaUtilizada = QStringLiteral("Não foi feita a alteração da Senha pois foi já utilizada anteriormente.");

struct Coluna {
    const char *campo;
    const char *cabecalho;
    int largura;
    int alinhamento;
    bool chave;
    qint16 impressao;
};

class Cadastros : public Acesso {
protected:
    void SetUp() override
    {
        Acesso::SetUp();
        LmAcesso::AjustaMnuTAG();
        gUsuario = "-1";
        // Profiles without any rights row may not log in.
        for (int perfil : {7, 9})
            gConexao.Execute("Insert Into CadAcessMenu (CodPerfil, AceId, AceSN, AceAltera, UsuCodigo) Values (?, "
                             "'0100', 'S', 'S', '-1')",
                             {perfil});
        // Room in the main window for the list and the registry side by side.
        forms::mdiMainForm()->resize(1800, 1300);
    }
    void TearDown() override
    {
        for (auto &c : consultas)
            if (c->isLoaded())
                c->Unload();
        consultas.clear();
        Acesso::TearDown();
    }

    FrmConsulta1 &consulta(const char *nome, FormCadastro *cadastro, const char *tabela, const char *filtro,
                           const std::vector<Coluna> &colunas)
    {
        consultas.push_back(std::make_unique<FrmConsulta1>());
        FrmConsulta1 &c = *consultas.back();
        c.setNome(QString::fromUtf8(nome));
        c.setFrmCadastro(cadastro);
        c.setSqlTabela(QString::fromUtf8(tabela));
        c.setSqlWhere(QString::fromUtf8(filtro));
        c.setCols(int(colunas.size()));
        for (int i = 0; i < int(colunas.size()); ++i) {
            const Coluna &k = colunas[size_t(i)];
            c.setNomCampo(i, QString::fromUtf8(k.campo));
            c.setCabCampo(i, QString::fromUtf8(k.cabecalho));
            c.setTamCampo(i, k.largura);
            c.setAliCampo(i, k.alinhamento);
            c.setKeyCampo(i, k.chave);
            c.setImpCampo(i, k.impressao);
        }
        forms::showActive(c);
        procura(c);
        return c;
    }
    // The catalogue's "Usuários": users joined with their profiles, the login the key.
    FrmConsulta1 &usuarios()
    {
        return consulta("Usuários", &forms::Default<FrmAdmCadUsuarios>(), "CadUsuarios U, CadPerfilUSU P",
                        "P.CodPerfil = U.CodPerfil",
                        {{"U.UsuNome", "&Usuário", 5200, 0, false, 10},
                         {"U.UsuCodigo", "&Login", 1600, 0, true, 80},
                         {"P.UsuPerfil", "&Perfil", 2000, 0, false, 120},
                         {"U.UsuSituacao", "&Situação", 800, 2, false, 160}});
    }
    // The catalogue's "Perfil de Usuários", the code the key.
    FrmConsulta1 &perfis()
    {
        return consulta("Perfil de Usuários", &forms::Default<FrmPerfilUsu>(), "CadPerfilUsu", "",
                        {{"CodPerfil", "&Código", 1050, 2, true, 10}, {"UsuPerfil", "&Perfil", 5000, 0, false, 30}});
    }
    // The user brings a window of the main window's client area to the front.
    static void ativa(forms::Form &janela)
    {
        forms::mdiMainForm()->showChild(&janela);
        forms::processPosted();
    }
    static void procura(FrmConsulta1 &c, const QString &texto = QString())
    {
        c.TbSql->setText(QString());
        c.TbSql->SetFocus();
        forms::type(texto);
        forms::press(Qt::Key_Return);
    }
    // A click on the lookup's tool bar: 1 Novo, 3 Editar.
    static void botao(FrmConsulta1 &c, int indice)
    {
        // The list sits inside the main window, where a click on its tool bar
        // is the button's own action.
        c.Toolbar1->Buttons(indice)->trigger();
    }
    // The listed values of one column.
    static QStringList lista(FrmConsulta1 &c, int k)
    {
        QStringList valores;
        for (int r = 1; r < c.GrdGrid->Rows() && !c.GrdGrid->TextMatrix(r, k).isEmpty(); ++r)
            valores << c.GrdGrid->TextMatrix(r, k);
        return valores;
    }
    // Chooses the row whose column k shows the text, then Editar.
    static void edita(FrmConsulta1 &c, int k, const QString &texto)
    {
        ativa(c);
        const int r = int(lista(c, k).indexOf(texto)) + 1;
        ASSERT_GT(r, 0) << texto.toStdString();
        c.GrdGrid->setRow(r);
        botao(c, 3);
    }
    static void escolhePerfil(FrmAdmCadUsuarios &f, const QString &perfil)
    {
        for (int i = 0; i < f.CbPerfil->ListCount(); ++i)
            if (f.CbPerfil->List(i) == perfil)
                f.CbPerfil->setListIndex(i);
    }
    // Types into a box as a person would, leaving it afterwards.
    static void digita(forms::TextBox *caixa, const QString &texto)
    {
        caixa->SetFocus();
        caixa->setText(QString());
        forms::type(texto);
    }
    static void novoUsuario(FrmAdmCadUsuarios &f, const QString &login, const QString &nome, const QString &senha,
                            const QString &confirmacao)
    {
        escolhePerfil(f, "SUPERVISOR");
        digita(f.Tb[0], login);
        digita(f.Tb[1], nome);
        digita(f.Tb[2], senha);
        digita(f.Tb[3], confirmacao);
        forms::click(f.BuSalvar);
    }
    static bool senhaGuardada(const QString &usuario, const QString &coluna_, const QString &senha)
    {
        return SenhaSegura::confereAlguma(senha, coluna(usuario, coluna_).text());
    }
    // A login on the login window; true when it succeeded.
    bool entra(const QString &login, const QString &senha)
    {
        gLoginEfetuado = false;
        auto &form = forms::Default<FrmAcesso>();
        mostra(form);
        form.cbLogin->setText(login);
        form.TbSenha->setText(senha);
        forms::click(form.BuOk);
        const bool entrou = gLoginEfetuado;
        if (form.isLoaded())
            form.Unload();
        // The administrator operates the registries again.
        gUsuario = "-1";
        gPerfil.clear();
        return entrou;
    }

    // Whether some box shown began with the text.
    bool mostrou(const QString &inicio) const
    {
        const QStringList textos = boxes.texts();
        return std::any_of(textos.begin(), textos.end(), [&](const QString &t) { return t.startsWith(inicio); });
    }

    std::vector<std::unique_ptr<FrmConsulta1>> consultas;
};

} // namespace

TEST_F(Cadastros, ANewUserIsInsertedFromTheLookupAndTheWindowStaysOpenForTheNext)
{
    FrmConsulta1 &c = usuarios();
    EXPECT_EQ(lista(c, 1), QStringList("PROGRAMADOR"));
    botao(c, 1);
    auto &f = forms::Default<FrmAdmCadUsuarios>();
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(f.Caption(), "Novo Usuários");
    EXPECT_FALSE(f.BuExcluir->Visible());
    EXPECT_TRUE(f.Tb[0]->Enabled());
    EXPECT_TRUE(f.OpAtivo->Value());
    EXPECT_EQ(f.CbPerfil->List(0), "ADMINISTRADOR");   // no blank entry, by name

    novoUsuario(f, "LUCAS", "Lucas Prado", "segredo", "segredo");
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(f.Tipo(), "NS");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.Tb[0]->Text(), "");
    EXPECT_EQ(f.Tb[2]->Text(), "");
    EXPECT_EQ(f.Text1->Text(), "0");
    EXPECT_EQ(f.TbUsuario->Text(), "-1");
    // The next user starts as the form opened: no profile chosen, so that a
    // cashier is never stored with the last one's profile unseen.
    EXPECT_EQ(f.CbPerfil->ListIndex(), -1);
    EXPECT_EQ(f.CbPerfil->Text(), "");
    EXPECT_TRUE(f.OpAtivo->Value());

    EXPECT_EQ(coluna("LUCAS", "UsuNome").text(), "Lucas Prado");
    EXPECT_EQ(coluna("LUCAS", "CodPerfil").toLong(), 7);
    EXPECT_EQ(coluna("LUCAS", "UsuSituacao").text(), "A");
    EXPECT_EQ(coluna("LUCAS", "UsuCodigoUsu").text(), "-1");
    EXPECT_EQ(coluna("LUCAS", "UsuNivel").toLong(), 0);
    EXPECT_EQ(coluna("LUCAS", "UsuDataInicio").toDateTime().date(), kHoje);
    // The password is kept only as its salted hash.
    const QString guardada = coluna("LUCAS", "UsuSenha").text();
    EXPECT_TRUE(SenhaSegura::ehHash(guardada));
    EXPECT_FALSE(guardada.contains("segredo", Qt::CaseInsensitive));
    EXPECT_TRUE(senhaGuardada("LUCAS", "UsuSenha", "SEGREDO"));

    // A second user without closing the window; the recorder is the operator again.
    novoUsuario(f, "BIA", "Beatriz", "outra1", "outra1");
    EXPECT_EQ(coluna("BIA", "UsuCodigoUsu").text(), "-1");
    EXPECT_EQ(f.Tipo(), "NS");

    // Back on the list, the lookup searches again and forgets the mark.
    ativa(c);
    EXPECT_EQ(lista(c, 1), QStringList({"BIA", "LUCAS", "PROGRAMADOR"}));
    EXPECT_EQ(lista(c, 2).mid(0, 2), QStringList({"SUPERVISOR", "SUPERVISOR"}));
    EXPECT_EQ(f.Tipo(), "N");

    forms::click(f.BuSair);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(entra("LUCAS", "Segredo"));
}

TEST_F(Cadastros, TheUsersChecksStopTheSaveWithTheirMessagesAndWriteNothing)
{
    FrmConsulta1 &c = usuarios();
    botao(c, 1);
    auto &f = forms::Default<FrmAdmCadUsuarios>();

    digita(f.Tb[0], "ZECA");
    forms::click(f.BuSalvar);
    EXPECT_EQ(boxes.texts().last(), "A PERFIL DO USUÁRIO é de preenchimento obrigatório!!!");

    novoUsuario(f, "ZECA", "Zeca", "abc", "abd");
    EXPECT_EQ(boxes.texts().last(), "Senha não Confere!");
    EXPECT_EQ(QApplication::focusWidget(), f.Tb[2]);

    // No password (or only blanks) is none, even where the policy asks no length.
    for (const char *vazia : {"", "   "}) {
        novoUsuario(f, "ZECA", "Zeca", vazia, vazia);
        EXPECT_EQ(boxes.texts().last(), "Número de caracteres da Senha inferior ao permitido!!") << vazia;
    }
    EXPECT_EQ(valor("Select Count(*) From CadUsuarios Where UsuCodigo = 'ZECA'").toLong(), 0);

    gParMinDigLogin = 5;
    gParMinDigSenha = 4;
    novoUsuario(f, "ZECA", "Zeca", "abcd", "abcd");
    EXPECT_EQ(boxes.texts().last(), "Número de caracteres do Login inferior ao permitido!!");
    novoUsuario(f, "ZECAS", "Zeca", "abc", "abc");
    EXPECT_EQ(boxes.texts().last(), "Número de caracteres da Senha inferior ao permitido!!");
    EXPECT_EQ(valor("Select Count(*) From CadUsuarios Where UsuCodigo Starting With 'ZECA'").toLong(), 0);

    // A login that exists already is refused by the database's key.
    novoUsuario(f, "PROGRAMADOR", "Outro", "abcd", "abcd");
    EXPECT_TRUE(mostrou("Nome do Registro já cadastrado"));
    EXPECT_EQ(f.Tipo(), "N");
}

// A user's save is one transaction: the row, the new count of wrong
// passwords and the password's history. Cut by an error at any of its
// statements or at its commit, it leaves the user as stored, nothing open,
// the window running; a new user is not left without its start date.
TEST_F(Cadastros, AUsersSaveCutAtEachOfItsStatementsLeavesTheUserAsItWas)
{
    criaUsuario("CARLA", "primeira", 9);
    gConexao.Execute("Update CadUsuarios Set UsuTentativas = 5, UsuSituacao = 'B' Where UsuCodigo = 'CARLA'");
    const auto guardado = [](const QString &usuario) {
        data::Recordset rs(gConexao,
                           "Select UsuNome, UsuSenha, UsuSenha1, UsuTentativas, UsuSituacao, UsuDataInicio "
                           "From CadUsuarios Where UsuCodigo = ?",
                           {usuario});
        QStringList l;
        for (int i = 0; !rs.EOF_() && i < rs.FieldCount(); ++i)
            l << (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).text());
        return l.join('|');
    };
    const QString antes = guardado("CARLA");
    FrmConsulta1 &c = usuarios();
    auto &f = forms::Default<FrmAdmCadUsuarios>();
    bool armado = false, cortou = false;
    int operacoes = 0, corte = 0;
    const auto conta = [&] {
        if (armado && ++operacoes == corte) {
            cortou = true;
            throw data::DbError("lock conflict on no wait transaction", -901);
        }
    };
    gConexao.setFaultHook([&](const QString &op) {
        if (op == "begin")
            armado = true;
        if (op == "begin" || op == "commit")
            conta();
    });
    // Every write from the first begin on, and the commits; the reads after
    // the save (the profile's rights, the list) are no part of it.
    gConexao.setStatementFaultHook([&](const QString &sql) {
        if (!sql.trimmed().startsWith(QStringLiteral("Select"), Qt::CaseInsensitive))
            conta();
    });
    for (corte = 1;; ++corte) {
        SCOPED_TRACE(corte);
        armado = cortou = false;
        operacoes = 0;
        if (!f.isLoaded())
            edita(c, 1, "CARLA");
        digita(f.Tb[1], "Carla Souza");
        f.OpAtivo->setValue(true);
        digita(f.Tb[2], "segunda");
        digita(f.Tb[3], "segunda");
        boxes.answer(forms::vbYes, kAlteracao);
        forms::click(f.BuSalvar);
        EXPECT_FALSE(gConexao.inTransaction());
        if (!cortou)
            break;
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(boxes.texts().last(), "Alteração no SQL não foi procedida!");
        EXPECT_EQ(guardado("CARLA"), antes);
    }
    // The update, the count, the history, the commit.
    EXPECT_EQ(corte, 1 + 3 + 1 + 1);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(senhaGuardada("CARLA", "UsuSenha", "segunda"));
    EXPECT_EQ(coluna("CARLA", "UsuTentativas").toLong(), 0);
    EXPECT_FALSE(coluna("CARLA", "UsuSenha1").isNull());

    // A new user: its row and its start date.
    ativa(c);
    botao(c, 1);
    ASSERT_EQ(f.Tipo(), "N");
    for (corte = 1;; ++corte) {
        SCOPED_TRACE(corte);
        armado = cortou = false;
        operacoes = 0;
        novoUsuario(f, "ZECA", "Zeca", "abcd", "abcd");
        EXPECT_FALSE(gConexao.inTransaction());
        if (!cortou)
            break;
        EXPECT_EQ(boxes.texts().last(), "Inclusão no SQL não foi procedida!");
        EXPECT_EQ(valor("Select Count(*) From CadUsuarios Where UsuCodigo = 'ZECA'").toLong(), 0);
    }
    gConexao.setFaultHook(nullptr);
    gConexao.setStatementFaultHook(nullptr);
    // The insert, the start date, the commit.
    EXPECT_EQ(corte, 1 + 2 + 1 + 1);
    EXPECT_EQ(coluna("ZECA", "UsuDataInicio").toDateTime().date(), kHoje);
}

TEST_F(Cadastros, AUserIsEditedBlockedGivenANewPasswordWithHistoryAndDeleted)
{
    criaUsuario("CARLA", "primeira", 9);
    FrmConsulta1 &c = usuarios();
    auto &f = forms::Default<FrmAdmCadUsuarios>();

    // Name and situation changed; the password boxes left alone keep the password.
    edita(c, 1, "CARLA");
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.Tipo(), "E");
    EXPECT_EQ(f.Key(0), "CARLA");
    EXPECT_EQ(f.Caption(), "Edita Usuários");
    EXPECT_TRUE(f.BuExcluir->Visible());
    EXPECT_FALSE(f.Tb[0]->Enabled());
    EXPECT_EQ(f.Tb[1]->Text(), "Nome de CARLA");
    EXPECT_EQ(f.CbPerfil->Text(), "GERENTE");
    const QString antes = coluna("CARLA", "UsuSenha").text();
    digita(f.Tb[1], "Carla Souza");
    f.Tb[2]->SetFocus();   // tabbing through the password boxes changes nothing
    f.Tb[3]->SetFocus();
    f.OpBloqueado->setValue(true);
    boxes.answer(forms::vbNo, kAlteracao);
    forms::click(f.BuSalvar);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(coluna("CARLA", "UsuNome").text(), "Nome de CARLA");
    boxes.answer(forms::vbYes, kAlteracao);
    forms::click(f.BuSalvar);
    EXPECT_FALSE(f.isLoaded());
    // Closing the registry activates the lookup, which takes the saved mark
    // back ("ES" read, then cleared) and reads the list again.
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(coluna("CARLA", "UsuNome").text(), "Carla Souza");
    EXPECT_EQ(coluna("CARLA", "UsuSituacao").text(), "B");
    EXPECT_EQ(coluna("CARLA", "UsuSenha").text(), antes);
    EXPECT_TRUE(coluna("CARLA", "UsuSenha1").isNull());
    EXPECT_EQ(coluna("CARLA", "UsuDataInicio").toDateTime().date(), kHoje.addDays(-10));
    ativa(c);
    EXPECT_EQ(lista(c, 3)[lista(c, 1).indexOf("CARLA")], "B");
    EXPECT_FALSE(entra("CARLA", "primeira"));
    EXPECT_EQ(boxes.texts().last(), "Atenção, Usuário Bloqueado ou Inativo !!");

    // Active again with a new password: the old one moves into the history,
    // and the count of wrong passwords starts again.
    gConexao.Execute("Update CadUsuarios Set UsuTentativas = 5 Where UsuCodigo = 'CARLA'");
    edita(c, 1, "CARLA");
    f.OpAtivo->setValue(true);
    digita(f.Tb[2], "segunda");
    digita(f.Tb[3], "segunda");
    boxes.answer(forms::vbYes, kAlteracao);
    forms::click(f.BuSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(senhaGuardada("CARLA", "UsuSenha", "segunda"));
    EXPECT_EQ(coluna("CARLA", "UsuSenha1").text(), antes);
    EXPECT_EQ(coluna("CARLA", "UsuDataInicio").toDateTime().date(), kHoje);
    EXPECT_EQ(coluna("CARLA", "UsuUltAcesso").toDateTime().date(), kHoje);
    EXPECT_EQ(coluna("CARLA", "UsuTentativas").toLong(), 0);
    EXPECT_TRUE(entra("CARLA", "SEGUNDA"));

    // A password of the history is refused, in any letter case.
    edita(c, 1, "CARLA");
    digita(f.Tb[2], "PRIMEIRA");
    digita(f.Tb[3], "PRIMEIRA");
    boxes.answer(forms::vbYes, kAlteracao);
    forms::click(f.BuSalvar);
    EXPECT_EQ(boxes.texts().last(), kJaUtilizada);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(senhaGuardada("CARLA", "UsuSenha", "segunda"));

    // No to the delete question closes the window all the same; Yes deletes.
    boxes.answer(forms::vbNo, kExclusao);
    forms::click(f.BuExcluir);
    EXPECT_FALSE(f.isLoaded());
    // Closing the registry activates the lookup, which takes the saved mark
    // back ("ES" read, then cleared) and reads the list again.
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(valor("Select Count(*) From CadUsuarios Where UsuCodigo = 'CARLA'").toLong(), 1);
    edita(c, 1, "CARLA");
    boxes.answer(forms::vbYes, kExclusao);
    forms::click(f.BuExcluir);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(valor("Select Count(*) From CadUsuarios Where UsuCodigo = 'CARLA'").toLong(), 0);
    ativa(c);
    EXPECT_EQ(lista(c, 1), QStringList("PROGRAMADOR"));
}

// The built-in PROGRAMADOR, delivered without a password, logs in once an
// administrator has given it one here; the old built-in password still not.
TEST_F(Cadastros, AnAdministratorGivesTheBuiltInUserItsPassword)
{
    FrmConsulta1 &c = usuarios();
    auto &f = forms::Default<FrmAdmCadUsuarios>();
    EXPECT_FALSE(entra("PROGRAMADOR", "PROG18"));
    // Saved without typing a password, it still has none.
    edita(c, 1, "PROGRAMADOR");
    ASSERT_TRUE(f.isVisible());
    boxes.answer(forms::vbYes, kAlteracao);
    forms::click(f.BuSalvar);
    EXPECT_EQ(coluna("PROGRAMADOR", "UsuSenha").text(), LmMisc::SenhaNaoDefinida);
    EXPECT_FALSE(entra("PROGRAMADOR", ""));

    edita(c, 1, "PROGRAMADOR");
    digita(f.Tb[2], "Nova#1");
    digita(f.Tb[3], "Nova#1");
    boxes.answer(forms::vbYes, kAlteracao);
    forms::click(f.BuSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(SenhaSegura::ehHash(coluna("PROGRAMADOR", "UsuSenha").text()));
    EXPECT_FALSE(entra("PROGRAMADOR", "PROG18"));
    EXPECT_TRUE(entra("PROGRAMADOR", "nova#1"));
}

// A user whose profile holds no rights cannot log in: the save says so and
// where the rights are given, and so does the refused login. The delivered
// SUPERVISOR holds rights: no word at its users' save.
TEST_F(Cadastros, AUserOfAProfileWithoutRightsIsSavedWithAWarningSayingWhereToGrantThem)
{
    const QString onde = LmAcesso::OndeDarAcessos();
    EXPECT_EQ(onde, "O Administrador (login ADM) dá os acessos do perfil em Administração > Controle de Usuário Para "
                    "Acessar os Módulos do Sistema - (Menu do Sistema).");
    gConexao.Execute("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (20, 'CAIXA')");
    FrmConsulta1 &c = usuarios();
    botao(c, 1);
    auto &f = forms::Default<FrmAdmCadUsuarios>();

    novoUsuario(f, "LUCAS", "Lucas Prado", "segredo", "segredo");
    EXPECT_TRUE(boxes.texts().isEmpty());
    escolhePerfil(f, "CAIXA");
    digita(f.Tb[0], "ZECA");
    digita(f.Tb[1], "Zeca");
    digita(f.Tb[2], "caixa1");
    digita(f.Tb[3], "caixa1");
    forms::click(f.BuSalvar);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0], "Usuário gravado, mas o perfil CAIXA não tem acesso a nenhum menu: este usuário não "
                                "consegue entrar no sistema.\r\n" + onde);
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
    EXPECT_EQ(coluna("ZECA", "CodPerfil").toLong(), 20);
    EXPECT_EQ(f.Tipo(), "NS");

    EXPECT_FALSE(entra("ZECA", "caixa1"));
    EXPECT_EQ(boxes.texts().last(), "Não exitem Niveis de Acessibilidade para este Usuário!\r\n\r\nO perfil deste "
                                    "usuário não tem acesso a nenhum menu. " + onde + " Depois disso, entre novamente.");
    EXPECT_TRUE(entra("LUCAS", "segredo"));

    // Moved to the supervisor's profile, the same user is saved without a word.
    const qsizetype antes = boxes.texts().size();
    forms::click(f.BuSair);
    edita(c, 1, "ZECA");
    escolhePerfil(f, "SUPERVISOR");
    boxes.answer(forms::vbYes, kAlteracao);
    forms::click(f.BuSalvar);
    EXPECT_EQ(boxes.texts().mid(antes), QStringList(kAlteracao));
    EXPECT_TRUE(entra("ZECA", "caixa1"));
}

// The delivered counter profiles hold a row for every menu of the main
// window, as the rights editor writes them.
TEST_F(Cadastros, TheDeliveredCounterProfilesHoldARowForEveryMenu)
{
    QSet<QString> menus;
    for (const LmAcesso::MenuAcesso &m : LmAcesso::MenusComAcesso())
        menus << QString::fromLatin1(m.id);
    for (int perfil : {7, 9}) {
        QSet<QString> ids;
        for (data::Recordset rs(gConexao, "Select AceId From CadAcessMenu Where CodPerfil = " + QString::number(perfil));
             !rs.EOF_(); rs.MoveNext())
            ids << rs("AceId").text().trimmed();
        EXPECT_EQ(ids, menus) << perfil;
    }
}

TEST_F(Cadastros, FivePasswordChangesPushTheFirstOutOfTheHistory)
{
    criaUsuario("DIDI", "senha0");
    FrmConsulta1 &c = usuarios();
    auto &f = forms::Default<FrmAdmCadUsuarios>();
    for (int i = 1; i <= 5; ++i) {
        edita(c, 1, "DIDI");
        digita(f.Tb[2], "senha" + QString::number(i));
        digita(f.Tb[3], "senha" + QString::number(i));
        boxes.answer(forms::vbYes, kAlteracao);
        forms::click(f.BuSalvar);
        ASSERT_FALSE(f.isLoaded()) << i;
    }
    EXPECT_TRUE(senhaGuardada("DIDI", "UsuSenha", "senha5"));
    EXPECT_TRUE(senhaGuardada("DIDI", "UsuSenha1", "senha4"));
    EXPECT_TRUE(senhaGuardada("DIDI", "UsuSenha4", "senha1"));
    edita(c, 1, "DIDI");
    digita(f.Tb[2], "senha0");   // gone from the history: allowed again
    digita(f.Tb[3], "senha0");
    boxes.answer(forms::vbYes, kAlteracao);
    forms::click(f.BuSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(senhaGuardada("DIDI", "UsuSenha", "senha0"));
}

TEST_F(Cadastros, WithoutTheRightToChangeTheRightsEditorsMenuTheUsersRegistryCannotSave)
{
    // Profile 9 may change on the users menu but not on the rights editor's nor the profiles'.
    gConexao.Execute("Delete From CadAcessMenu Where CodPerfil = 9");
    const auto idDe = [](const char *menu) {
        for (const auto &m : LmAcesso::MenusComAcesso())
            if (QString::fromUtf8(m.menu).compare(QString::fromUtf8(menu), Qt::CaseInsensitive) == 0)
                return QString::fromUtf8(m.id);
        return QString();
    };
    const auto direito = [](const QString &id, const char *altera) {
        gConexao.Execute("Insert Into CadAcessMenu (CodPerfil, AceId, AceSN, AceAltera, UsuCodigo) Values (9, ?, 'S', ?, '-1')",
                         {id, QString::fromUtf8(altera)});
    };
    direito(idDe("mnuadmAcesso"), "N");
    direito(idDe("mnuAdmUsuario"), "S");
    direito(idDe("mnuAdmPerfil"), "N");
    gUsuario = "GER1";
    gPerfil = "9";
    FrmConsulta1 &u = usuarios();
    botao(u, 1);
    EXPECT_FALSE(forms::Default<FrmAdmCadUsuarios>().BuSalvar->Enabled());
    FrmConsulta1 &p = perfis();
    botao(p, 1);
    EXPECT_FALSE(forms::Default<FrmPerfilUsu>().BuSalvar->Enabled());
}

TEST_F(Cadastros, ProfilesAreNumberedEditedAndDeletedThroughTheirLookup)
{
    FrmConsulta1 &c = perfis();
    EXPECT_EQ(lista(c, 1), QStringList({"ADMINISTRADOR", "SUPERVISOR", "GERENTE"}));
    botao(c, 1);
    auto &f = forms::Default<FrmPerfilUsu>();
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.Caption(), "Novo Perfil");
    EXPECT_FALSE(f.BuExcluir->Visible());

    // An empty code is numbered one above the highest; a typed one is kept.
    digita(f.TbNome, "CAIXA");
    forms::click(f.BuSalvar);
    EXPECT_EQ(f.Tipo(), "NS");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.TbNome->Text(), "");
    digita(f.TbCodigo, "20");
    digita(f.TbNome, "ESTOQUE");
    forms::click(f.BuSalvar);
    EXPECT_EQ(valor("Select UsuPerfil From CadPerfilUsu Where CodPerfil = 10").text(), "CAIXA");
    EXPECT_EQ(valor("Select UsuPerfil From CadPerfilUsu Where CodPerfil = 20").text(), "ESTOQUE");
    // A code that exists is refused by the database.
    digita(f.TbCodigo, "7");
    digita(f.TbNome, "OUTRO");
    forms::click(f.BuSalvar);
    EXPECT_TRUE(mostrou("Nome do Registro já cadastrado"));
    EXPECT_EQ(valor("Select UsuPerfil From CadPerfilUsu Where CodPerfil = 7").text(), "SUPERVISOR");
    forms::click(f.BuSair);
    EXPECT_FALSE(f.isLoaded());

    ativa(c);
    EXPECT_EQ(lista(c, 1), QStringList({"ADMINISTRADOR", "SUPERVISOR", "GERENTE", "CAIXA", "ESTOQUE"}));

    edita(c, 1, "CAIXA");
    EXPECT_EQ(f.Tipo(), "E");
    EXPECT_EQ(f.Key(0), "10");
    EXPECT_EQ(f.Caption(), "Edita Perfil");
    EXPECT_FALSE(f.TbCodigo->Enabled());
    EXPECT_EQ(f.TbNome->Text(), "CAIXA");
    digita(f.TbNome, "CAIXA GERAL");
    boxes.answer(forms::vbNo, kAlteracao);
    forms::click(f.BuSalvar);
    EXPECT_TRUE(f.isLoaded());
    boxes.answer(forms::vbYes, kAlteracao);
    forms::click(f.BuSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(valor("Select UsuPerfil From CadPerfilUsu Where CodPerfil = 10").text(), "CAIXA GERAL");

    // A user can now carry the new profile, and the rights editor lists it.
    ativa(c);
    edita(c, 1, "ESTOQUE");
    boxes.answer(forms::vbNo, kExclusao);
    forms::click(f.BuExcluir);
    EXPECT_TRUE(f.isLoaded());
    boxes.answer(forms::vbYes, kExclusao);
    forms::click(f.BuExcluir);
    EXPECT_FALSE(f.isLoaded());
    // The lookup, active again, has taken the saved mark back.
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(valor("Select Count(*) From CadPerfilUsu Where CodPerfil = 20").toLong(), 0);
    ativa(c);
    EXPECT_EQ(lista(c, 1), QStringList({"ADMINISTRADOR", "SUPERVISOR", "GERENTE", "CAIXA GERAL"}));
}

TEST_F(Cadastros, AProfileWithoutANameIsKeptAndDeletingACarriedProfileHidesItsUsers)
{
    criaUsuario("TITO", "certa", 9);
    FrmConsulta1 &p = perfis();
    botao(p, 1);
    auto &f = forms::Default<FrmPerfilUsu>();
    digita(f.TbCodigo, "30");
    forms::click(f.BuSalvar);
    EXPECT_TRUE(valor("Select UsuPerfil From CadPerfilUsu Where CodPerfil = 30").isNull());
    forms::click(f.BuSair);

    // The database lets the profile go; its users leave the users lookup with it.
    ativa(p);
    edita(p, 1, "GERENTE");
    boxes.answer(forms::vbYes, kExclusao);
    forms::click(f.BuExcluir);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(valor("Select Count(*) From CadUsuarios Where UsuCodigo = 'TITO'").toLong(), 1);
    FrmConsulta1 &u = usuarios();
    EXPECT_EQ(lista(u, 1), QStringList("PROGRAMADOR"));
}

// The login and the name of a user as careless staff and attackers paste
// them: what their columns cannot hold is refused naming the field, no user
// stored, the window still open on the box; what they hold is stored.
TEST_F(Cadastros, TheLoginAndTheNameRefuseWhatTheirColumnsCannotHold)
{
    FrmConsulta1 &c = usuarios();
    int logins = 0;
    const auto janela = [&]() -> forms::Form & {
        auto &f = forms::Default<FrmAdmCadUsuarios>();
        if (!f.isLoaded()) {
            ativa(c);
            botao(c, 1);
            escolhePerfil(f, "SUPERVISOR");
            f.Tb[0]->setText("USUARIO" + QString::number(++logins));
            f.Tb[1]->setText("Fulano");
            f.Tb[2]->setText("segredo");
            f.Tb[3]->setText("segredo");
        }
        return f;
    };
    const auto salva = [] { forms::click(forms::Default<FrmAdmCadUsuarios>().BuSalvar); };
    database::testing::percorreTextosHostis(
        {janela, "Tb", salva, {}, "CadUsuarios", "UsuNome", QStringLiteral("O USUÁRIO"), 60, 0, {}, 1}, boxes);
    database::testing::percorreTextosHostis(
        {janela, "Tb", salva, {}, "CadUsuarios", "UsuCodigo", QStringLiteral("O LOGIN"), 20, 0, {}, 0}, boxes);
}

// A new user and a user's edit cut by a lost connection at the commit
// (nothing written), with the commit's answer lost and just after the
// commit (written): one box says from the user's row whether it is stored;
// stored, the screen goes on as after a save, else it stays to save again.
TEST_F(Cadastros, AUsersSaveCutByALostConnectionAtItsCommitIsToldAsStored)
{
    using data::testing::CommitCut;
    criaUsuario("CARLA", "primeira", 9);
    const QString volta = QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida. ");
    const struct {
        CommitCut corte;
        bool grava;
    } casos[] = {{CommitCut::NotSent, false}, {CommitCut::AnswerLost, true}, {CommitCut::JustAfter, true}};
    FrmConsulta1 &c = usuarios();
    auto &f = forms::Default<FrmAdmCadUsuarios>();
    boxes.acknowledgeOkBoxes();
    const auto tell = [&](qsizetype vistas) { return boxes.texts().mid(vistas).filter("A conexão"); };
    for (const auto &k : casos) {
        SCOPED_TRACE(int(k.corte));
        const QString como = k.grava ? "Foi gravado: " : "Não foi gravado: ";
        // A new user.
        gConexao.Execute("Delete From CadUsuarios Where UsuCodigo = 'ZECA'");
        if (f.isLoaded())
            f.Unload();
        ativa(c);
        botao(c, 1);
        qsizetype vistas = boxes.texts().size();
        {
            data::testing::CutAtCommit corte(gConexao, k.corte);
            novoUsuario(f, "ZECA", "Zeca", "abcd", "abcd");
            EXPECT_TRUE(corte.cut());
        }
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(tell(vistas), QStringList{volta + como + "o novo usuário ZECA."});
        EXPECT_EQ(valor("Select Count(*) From CadUsuarios Where UsuCodigo = 'ZECA'").toLong(), k.grava ? 1 : 0);
        EXPECT_EQ(f.Tipo(), k.grava ? "NS" : "N");
        // A user's edit.
        gConexao.Execute("Update CadUsuarios Set UsuNome = 'Carla' Where UsuCodigo = 'CARLA'");
        if (f.isLoaded())
            f.Unload();
        edita(c, 1, "CARLA");
        digita(f.Tb[1], "Carla Souza");
        boxes.answer(forms::vbYes, kAlteracao);
        vistas = boxes.texts().size();
        {
            data::testing::CutAtCommit corte(gConexao, k.corte);
            forms::click(f.BuSalvar);
            EXPECT_TRUE(corte.cut());
        }
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(tell(vistas), QStringList{volta + como + "a alteração do usuário CARLA."});
        EXPECT_EQ(coluna("CARLA", "UsuNome").text(), k.grava ? "Carla Souza" : "Carla");
        EXPECT_EQ(f.isLoaded(), !k.grava);
    }
}
