#include "AcessoTeste.h"
#include "platform/data/testing/LostConnection.h"

#include "main/access/FrmAcessibilidade.h"
#include "main/access/FrmAcesso.h"
#include "main/access/FrmAdmParametros.h"
#include "main/access/LmAcesso.h"
#include "main/access/MenuPrincipal.h"
#include "platform/forms/Printer.h"

#include <QMap>
#include <QTest>

using namespace acesso_teste;

namespace {

const QStringList kIds{"0100", "0101", "0106", "0300", "0301", "1000", "1002", "1003", "1004", "1005"};

class Direitos : public Acesso {
protected:
    void SetUp() override
    {
        Acesso::SetUp();
        LmAcesso::AjustaMnuTAG();
        gUsuario = "-1";
    }
    FrmAcessibilidade &abre(const QString &estilo)
    {
        auto &form = forms::Default<FrmAcessibilidade>();
        form.setEstiloAcesso(estilo);
        mostra(form);
        return form;
    }
    static void escolhe(FrmAcessibilidade &form, const QString &perfil)
    {
        for (int i = 0; i < form.CbUsuarios->ListCount(); ++i)
            if (form.CbUsuarios->List(i) == perfil)
                form.CbUsuarios->setListIndex(i);
    }
    static int linha(FrmAcessibilidade &form, const QString &id)
    {
        for (int r = 1; r < form.GbGrid->Rows(); ++r)
            if (form.GbGrid->TextMatrix(r, 1) == id)
                return r;
        return -1;
    }
    // A press of the mouse on a cell of the grid, as the user toggles a mark.
    static void pressiona(FrmAcessibilidade &form, int r, int c)
    {
        forms::SimpleGrid *g = form.GbGrid;
        const QModelIndex celula = g->model()->index(r - 1, c);
        g->scrollTo(celula);
        const QPoint ponto = g->visualRect(celula).center();
        QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
    }
    // The marks of the listed rows: "SN" for Acesso granted and Altera denied.
    static QStringList marcas(FrmAcessibilidade &form)
    {
        QStringList lista;
        for (int r = 1; r < form.GbGrid->Rows() && !form.GbGrid->TextMatrix(r, 1).isEmpty(); ++r) {
            QString m;
            for (int c : {3, 4}) {
                form.GbGrid->setRow(r);
                form.GbGrid->setCol(c);
                m += form.GbGrid->CellPicture() == form.ImVerde->Picture() ? "S" : "N";
            }
            lista << m;
        }
        return lista;
    }
    static QStringList direitosGravados(int perfil)
    {
        QStringList lista;
        data::Recordset rs(gConexao, "Select AceId, AceSN, AceAltera, UsuCodigo From CadAcessMenu Where CodPerfil = " +
                                         QString::number(perfil) + " Order By AceId");
        for (; !rs.EOF_(); rs.MoveNext())
            lista << rs("AceId").text() + rs("AceSN").text() + rs("AceAltera").text() + rs("UsuCodigo").text();
        return lista;
    }
};

} // namespace

TEST_F(Direitos, TheEditorListsTheTaggedMenusByBranch)
{
    FrmAcessibilidade &form = abre("E");
    EXPECT_EQ(form.Caption(), "Acessibilidade(EDIÇÃO)");
    QStringList ids, nomes;
    for (int r = 1; r <= kIds.size(); ++r) {
        ids << form.GbGrid->TextMatrix(r, 1);
        nomes << form.GbGrid->TextMatrix(r, 2);
    }
    EXPECT_EQ(ids, kIds);
    EXPECT_EQ(nomes.mid(0, 3), QStringList({"Cadastros", "Cliente", "Banco"}));
    EXPECT_EQ(form.GbGrid->Rows(), 11);
    EXPECT_EQ(form.CbMenu->ListCount(), 3);
    EXPECT_EQ(form.CbUsuarios->List(0), "NENHUM");
    EXPECT_EQ(marcas(form), QStringList(kIds.size(), "NN"));
    EXPECT_FALSE(form.BuTudoVerde->Enabled());
    EXPECT_TRUE(form.BuSalvar->Enabled());   // the built-in administrator

    forms::click(form.BuSalvar);
    EXPECT_EQ(boxes.texts(), QStringList("Informe o Usuário!"));
}

TEST_F(Direitos, RightsToggledSavedAppliedAtTheNextLoginAndDeleted)
{
    // A supervisor profile without rights yet (the delivered one holds the counter's).
    gConexao.Execute("Delete From CadAcessMenu Where CodPerfil = 7");
    criaUsuario("SUP1", "chefe", 7);
    FrmAcessibilidade &form = abre("E");
    escolhe(form, "SUPERVISOR");
    EXPECT_TRUE(form.BuTudoVerde->Enabled());
    forms::click(form.BuTudoVerde);
    EXPECT_EQ(marcas(form), QStringList(kIds.size(), "SN"));

    // Altera inside a branch needs the main menu's Altera first.
    form.GbGrid->setRow(linha(form, "0101"));
    form.AlteraAcesso2();
    EXPECT_EQ(marcas(form)[1], "SN");
    pressiona(form, linha(form, "0100"), 4);
    EXPECT_EQ(marcas(form)[0], "SS");
    form.GbGrid->setRow(linha(form, "0101"));
    form.AlteraAcesso2();
    // Denying a main menu denies its own Altera and the Acesso of its branch.
    form.GbGrid->setRow(linha(form, "0300"));
    forms::click(form.BuMudaSelecao);
    // Granting Altera where Acesso is red changes nothing.
    form.GbGrid->setRow(linha(form, "0301"));
    form.AlteraAcesso2();
    EXPECT_EQ(marcas(form), QStringList({"SS", "SS", "SN", "NN", "NN", "SN", "SN", "SN", "SN", "SN"}));

    forms::click(form.BuSalvar);
    EXPECT_TRUE(boxes.texts().isEmpty());
    const QStringList gravados = direitosGravados(7);
    EXPECT_EQ(gravados.size(), kIds.size());
    EXPECT_EQ(gravados.first(), "0100SS-1");
    EXPECT_EQ(gravados[3], "0300NN-1");

    // The next login of a supervisor hides what the profile may not see.
    mostra(forms::Default<FrmAcesso>());
    auto &login = forms::Default<FrmAcesso>();
    login.cbLogin->setText("SUP1");
    login.TbSenha->setText("chefe");
    forms::click(login.BuOk);
    EXPECT_TRUE(gLoginEfetuado);
    EXPECT_FALSE(MenuPrincipal::menu("mnuCx")->Visible());
    EXPECT_EQ(MenuPrincipal::menu("mnuCx")->Tag(), "R(0300)A(N)");
    EXPECT_EQ(MenuPrincipal::menu("mnuCadCliente")->Tag(), "R(0101)A(S)");
    EXPECT_TRUE(MenuPrincipal::menu("mnuCadastro")->Visible());

    boxes.answer(forms::vbNo, "EXCLUIR");
    forms::click(form.BuExcluir);
    EXPECT_EQ(direitosGravados(7).size(), kIds.size());
    boxes.answer(forms::vbYes, "Você tem certeza que deseja EXCLUIR as configurações de Acessibilidade de 'SUPERVISOR?");
    forms::click(form.BuExcluir);
    EXPECT_TRUE(direitosGravados(7).isEmpty());
    forms::click(form.BuAtualizaLista);
    EXPECT_EQ(marcas(form), QStringList(kIds.size(), "NN"));
}

TEST_F(Direitos, AFailedSaveKeepsTheEarlierRows)
{
    FrmAcessibilidade &form = abre("E");
    escolhe(form, "ADMINISTRADOR");
    const QStringList antes = direitosGravados(3);
    ASSERT_FALSE(antes.isEmpty());
    forms::click(form.BuTudoVermelho);
    int inserts = 0;
    gConexao.setFaultHook([&](const QString &op) {
        if (op == "execute" && ++inserts == 4)
            throw data::DbError("lock conflict on no wait transaction", -901);
    });
    forms::click(form.BuSalvar);
    gConexao.setFaultHook(nullptr);
    EXPECT_EQ(boxes.texts().last(), "Processo de Inclusão concluído SEM SUCESSO!");
    EXPECT_TRUE(boxes.texts().first().endsWith(" Sistema: FrmAcessibilidade(BuSalvar_Click)"));
    EXPECT_EQ(direitosGravados(3), antes);
    EXPECT_FALSE(gConexao.inTransaction());
}

TEST_F(Direitos, ConsultModeShowsTheUsersOwnProfileOrCloses)
{
    gPerfil = "3";
    gNomeUsuario = "Maria";
    gUsuario = "MARIA";
    FrmAcessibilidade &form = abre("C");
    EXPECT_EQ(form.Caption(), "Acessibilidade(CONSULTA)");
    EXPECT_EQ(form.CbUsuarios->Text(), "ADMINISTRADOR");
    EXPECT_FALSE(form.CbUsuarios->Enabled());
    const QStringList vistas = marcas(form);
    // The profile's own marks at once, from the first activation on.
    QMap<QString, QString> gravados;
    for (data::Recordset rs(gConexao, "Select AceId, AceSN, AceAltera From CadAcessMenu Where CodPerfil = 3");
         !rs.EOF_(); rs.MoveNext())
        gravados.insert(rs("AceId").text().trimmed(),
                        (rs("AceSN").text().trimmed() == "S" ? "S" : "N") +
                            QString(rs("AceAltera").text().trimmed() == "S" ? "S" : "N"));
    ASSERT_FALSE(gravados.isEmpty());
    int conferidas = 0;
    for (int r = 1; r <= vistas.size(); ++r) {
        const QString id = form.GbGrid->TextMatrix(r, 1).trimmed();
        if (!gravados.contains(id))
            continue;
        ++conferidas;
        EXPECT_EQ(vistas[r - 1], gravados.value(id)) << id.toStdString();
    }
    EXPECT_GT(conferidas, 0);
    EXPECT_TRUE(vistas.join("").contains('S'));
    form.GbGrid->setRow(1);
    forms::click(form.BuMudaSelecao);   // nothing changes in consult mode
    EXPECT_EQ(marcas(form), vistas);
    form.Unload();

    gPerfil = "44";
    abre("C");
    EXPECT_EQ(boxes.texts().last(), "Não existem configuração de Acessibilidade para 'Maria'!");
    EXPECT_FALSE(forms::Default<FrmAcessibilidade>().isLoaded());
}

// Opção > "Acessibilidade do Usuário" only shows the profile's own rights:
// whatever the profile may change elsewhere, and for the built-in
// administrator too, nothing there writes, deletes or changes a mark, and a
// click that reaches such a button is refused in words.
TEST_F(Direitos, TheConsultWindowChangesNothing)
{
    const QString recusa = "A Acessibilidade do Usuário está aberta só para consulta: nada é alterado, gravado ou "
                           "excluído nela.\r\n\r\n" +
                           LmAcesso::OndeDarAcessos();
    struct Perfil {
        const char *nome;
        QString usuario;
        QString perfil;
        const char *direito1004; // the profile's row for the rights editor's menu: none, or its Altera
    };
    const Perfil perfis[] = {
        {"a profile without a row for the editor's menu", "MARIA", "7", nullptr},
        {"a profile that may change the editor's menu", "MARIA", "7", "S"},
        {"a profile of the administrators", "DONO", "3", "S"},
        {"the built-in administrator viewing a profile", "-1", "7", nullptr},
    };
    const QStringList antes7 = direitosGravados(7), antes3 = direitosGravados(3);
    ASSERT_FALSE(antes7.isEmpty());
    for (const Perfil &p : perfis) {
        SCOPED_TRACE(p.nome);
        gConexao.Execute("Delete From CadAcessMenu Where CodPerfil = 7 And AceId = '1004'");
        if (p.direito1004)
            gConexao.Execute(QStringLiteral("Insert Into CadAcessMenu (CodPerfil, AceId, AceSN, AceAltera, UsuCodigo) "
                                            "Values (7, '1004', 'S', '%1', '-1')")
                                 .arg(p.direito1004));
        const QStringList antes = p.perfil == "3" ? antes3 : direitosGravados(7);
        gUsuario = p.usuario;
        gPerfil = p.perfil;
        gNomeUsuario = "Nome de " + p.usuario;
        FrmAcessibilidade &form = abre("C");
        ASSERT_TRUE(form.isLoaded());
        EXPECT_EQ(form.Caption(), "Acessibilidade(CONSULTA)");
        const QStringList vistas = marcas(form);
        for (forms::CommandButton *b : {form.BuSalvar.get(), form.BuExcluir.get(), form.BuTudoVerde.get(),
                                        form.BuTudoVermelho.get(), form.BuAlteraTudo.get(), form.BuMudaSelecao.get()}) {
            SCOPED_TRACE(b->Name().toStdString());
            EXPECT_FALSE(b->Enabled());
            const size_t vistos = boxes.boxes().size();
            form.GbGrid->setRow(1);
            b->raiseClick();
            ASSERT_EQ(boxes.boxes().size(), vistos + 1);
            EXPECT_EQ(boxes.boxes().back().text, recusa);
            EXPECT_EQ(marcas(form), vistas);
            EXPECT_EQ(direitosGravados(p.perfil.toInt()), antes);
            EXPECT_TRUE(form.isLoaded());
        }
        // Neither the grid's marks.
        pressiona(form, 1, 3);
        form.GbGrid->setRow(1);
        forms::click(form.BuMudaSelecao);
        EXPECT_EQ(marcas(form), vistas);
        form.Unload();
    }
    // The delivered row back: everything else of the profile is as it was.
    gConexao.Execute("Delete From CadAcessMenu Where CodPerfil = 7 And AceId = '1004'");
    gConexao.Execute("Insert Into CadAcessMenu (CodPerfil, AceId, AceSN, AceAltera, UsuCodigo) Values (7, '1004', 'N', "
                     "'N', 'QEL')");
    EXPECT_EQ(direitosGravados(7), antes7);
}

// The save replaces the profile's rows in one transaction: an error at any
// of its statements, or at its commit, is told once in the system's words
// and leaves the rows as they were, nothing open and the window running; the
// save with nothing cut writes the marks.
TEST_F(Direitos, ASaveCutAtEachOfItsStatementsLeavesTheRightsAsTheyWere)
{
    FrmAcessibilidade &form = abre("E");
    escolhe(form, "ADMINISTRADOR");
    const QStringList antes = direitosGravados(3);
    ASSERT_FALSE(antes.isEmpty());
    forms::click(form.BuTudoVermelho);
    int operacoes = 0, corte = 0;
    bool cortou = false, depois = false;
    const auto conta = [&] {
        if (++operacoes == corte) {
            cortou = true;
            throw data::DbError("lock conflict on no wait transaction", -901);
        }
    };
    // The save's statements up to its commit; the read of its rows after
    // the commit is no part of it.
    gConexao.setFaultHook([&](const QString &op) {
        if (op == "begin")
            depois = false;
        if (op == "begin" || op == "commit")
            conta();
        if (op == "commit")
            depois = true;
    });
    gConexao.setStatementFaultHook([&](const QString &) {
        if (!depois)
            conta();
    });
    for (corte = 1;; ++corte) {
        SCOPED_TRACE(corte);
        operacoes = 0;
        cortou = false;
        const qsizetype vistos = boxes.texts().size();
        forms::click(form.BuSalvar);
        const QStringList ditos = boxes.texts().mid(vistos);
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_TRUE(form.isLoaded());
        if (!cortou) {
            EXPECT_TRUE(ditos.isEmpty()) << ditos.join('|').toStdString();
            break;
        }
        ASSERT_EQ(ditos.size(), 2) << ditos.join('|').toStdString();
        EXPECT_TRUE(ditos[0].startsWith("Nome Erro :lock conflict")) << ditos[0].toStdString();
        EXPECT_TRUE(ditos[0].endsWith(" Sistema: FrmAcessibilidade(BuSalvar_Click)"));
        EXPECT_EQ(ditos[1], "Processo de Inclusão concluído SEM SUCESSO!");
        EXPECT_EQ(direitosGravados(3), antes);
    }
    gConexao.setFaultHook(nullptr);
    gConexao.setStatementFaultHook(nullptr);
    // Begin, three reads (the transaction's number among them), the delete,
    // one insert a menu, the commit.
    EXPECT_EQ(corte, 1 + 3 + 1 + kIds.size() + 1 + 1);
    QStringList gravados;
    for (const QString &id : kIds)
        gravados << id + "NN-1";
    EXPECT_EQ(direitosGravados(3), gravados);
    EXPECT_EQ(form.ActiveControl(), form.CbUsuarios.get());
}

TEST_F(Direitos, TheRightsPrintoutGoesThroughThePrinter)
{
    forms::RecordingPrinter impressora;
    // SUPERVISOR with one right of its own, GERENTE with none.
    gConexao.Execute("Delete From CadAcessMenu Where CodPerfil In (7, 9)");
    gConexao.Execute("Insert Into CadAcessMenu (CodPerfil, AceId, AceSN, AceAltera, UsuCodigo) Values (7, '0101', 'S', "
                     "Null, '-1')");
    FrmAcessibilidade &form = abre("E");
    forms::click(form.BuImprimir);
    EXPECT_TRUE(form.PnImpr->Visible());
    forms::click(form.BuImp);
    EXPECT_EQ(boxes.texts(),
              QStringList("É necessário selecionar pelo menos um usuário para realizar a impressão !!!"));
    EXPECT_EQ(impressora.jobs(), 0);

    form.ChTodosUsu->setValue(1);   // ADMINISTRADOR, SUPERVISOR and GERENTE (no rights: left out)
    forms::click(form.BuImp);
    ASSERT_EQ(impressora.jobs(), 1);
    const QStringList pagina1 = impressora.texts(1);
    const QStringList pagina2 = impressora.texts(2);
    EXPECT_TRUE(impressora.texts(3).isEmpty());
    ASSERT_GE(pagina1.size(), 8);
    EXPECT_EQ(pagina1[0], "Página: 00000001");
    EXPECT_EQ(pagina1[1], "Relatório de Acessibilidade");
    EXPECT_TRUE(pagina1[2].startsWith("Impresso: "));
    EXPECT_EQ(pagina1[3], "Perfil: ADMINISTRADOR");
    EXPECT_EQ(pagina1.mid(4, 3), QStringList({"Menu(s) de Acesso", "Acessa", "Altera"}));
    EXPECT_EQ(pagina1[7], "Cadastros");
    EXPECT_EQ(pagina2[0], "Página: 00000002");
    EXPECT_EQ(pagina2[3], "Perfil: SUPERVISOR");
    // A missing row prints N and N, indented even for a main menu; a missing mark prints N.
    EXPECT_EQ(pagina2.mid(7, 6), QStringList({"Cadastros", "N", "N", "Cliente", "S", "N"}));
}

TEST_F(Direitos, ThePolicyWindowLoadsPublishesAndSavesTheOneRow)
{
    auto &form = forms::Default<FrmAdmParametros>();
    mostra(form);
    EXPECT_EQ(form.Caption(), "Edita Parâmetros");
    QStringList valores;
    for (int i = 0; i < 5; ++i)
        valores << form.TbAdm[i]->Text();
    EXPECT_EQ(valores, QStringList({"3", "3", "5", "999", "999"}));
    EXPECT_EQ(gParMinDigLogin, 3);
    EXPECT_EQ(gParMinDigSenha, 3);

    form.TbAdm[2]->setText("4");
    boxes.answer(forms::vbNo, "ALTERAÇÃO");
    forms::click(form.BuSalvar);
    EXPECT_EQ(valor("Select ParMaxTenta From UsParametros").toLong(), 5);

    // An empty box, or a number too large pasted into one, is reported by the
    // box's name and what it takes; nothing is saved.
    const std::pair<const char *, QString> recusas[] = {
        {"", "Nome Erro :Quantidade de dias inativos para expirar a senha: \"\" não é um número de 0 a 999. Digite "
             "nessa caixa um número de até 3 algarismos. Sistema: Edita Parâmetros(Salvar)"},
        {"99999999999999999999999",
         "Nome Erro :Quantidade de dias inativos para expirar a senha: \"99999999999999999999\" não é um número de 0 a "
         "999. Digite nessa caixa um número de até 3 algarismos. Sistema: Edita Parâmetros(Salvar)"},
    };
    for (const auto &[texto, mensagem] : recusas) {
        form.TbAdm[4]->setText(texto);
        boxes.answer(forms::vbYes, "ALTERAÇÃO");
        forms::click(form.BuSalvar);
        EXPECT_EQ(boxes.texts().last(), mensagem);
        EXPECT_TRUE(form.isLoaded());
        EXPECT_EQ(valor("Select ParDiasInativos From UsParametros").toLong(), 999);
    }

    form.TbAdm[4]->setText("30");
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    forms::click(form.BuSalvar);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(valor("Select Count(*) From UsParametros").toLong(), 1);
    EXPECT_EQ(valor("Select ParMaxTenta From UsParametros").toLong(), 4);
    EXPECT_EQ(valor("Select ParDiasInativos From UsParametros").toLong(), 30);

    // An empty table shows 3 everywhere and the save inserts the row.
    gConexao.Execute("Delete From UsParametros");
    mostra(form);
    EXPECT_EQ(form.TbAdm[3]->Text(), "3");
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    forms::click(form.BuSalvar);
    EXPECT_EQ(valor("Select ParDiasSenha From UsParametros").toLong(), 3);
}

// The rights cut by a lost connection at the commit (nothing written), with
// the commit's answer lost and just after the commit (written): one box says
// from the profile's rows whether they are stored, never "SEM SUCESSO".
TEST_F(Direitos, ASaveCutByALostConnectionAtItsCommitIsToldAsStored)
{
    using data::testing::CommitCut;
    const struct {
        CommitCut corte;
        bool grava;
    } casos[] = {{CommitCut::NotSent, false}, {CommitCut::AnswerLost, true}, {CommitCut::JustAfter, true}};
    FrmAcessibilidade &form = abre("E");
    escolhe(form, "ADMINISTRADOR");
    const QStringList antes = direitosGravados(3);
    QStringList vermelhos;
    for (const QString &id : kIds)
        vermelhos << id + "NN-1";
    boxes.acknowledgeOkBoxes();
    for (const auto &k : casos) {
        SCOPED_TRACE(int(k.corte));
        // In the table's order: the rights as they were until a save is stored.
        forms::click(form.BuTudoVermelho);
        const qsizetype vistas = boxes.texts().size();
        {
            data::testing::CutAtCommit corte(gConexao, k.corte);
            forms::click(form.BuSalvar);
            EXPECT_TRUE(corte.cut());
        }
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(boxes.texts().mid(vistas),
                  QStringList{QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida. ") +
                              (k.grava ? "Foi gravado" : "Não foi gravado") + ": as permissões do perfil ADMINISTRADOR."});
        EXPECT_EQ(direitosGravados(3), k.grava ? vermelhos : antes);
    }
}
