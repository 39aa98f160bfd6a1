/*
 * Checks the texts LmError shows for database and runtime errors, and how LmDAO's commit and
 * rollback treat errors they may ignore. Hand-built errors go through the reporter first; the
 * tests on the database fixture then provoke real refusals through gConexao or throw chosen errors
 * from its fault hook. The global gTipoBanco selects the wording, so it has to be set before an
 * error is reported. ScriptedBoxes stands in for the user: an answer is queued before the call
 * that shows a box, and the recorded boxes are compared afterwards.
 */
#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/vb/App.h"

using namespace platform;
using forms::ScriptedBoxes;

namespace {

// Title expected wherever a row leaves titulo null; the row with two listed server errors is the
// one that expects another.
const QString kTitulo = "O Sistema detectou o seguinte Erro:";

// The given entries come first and the error's own number and text close the list. The reporter
// must leave that closing entry out: with 2627 alone the expected text has no "Erro 1:" heading,
// although Entries was given two pushes here.
vb::Error daoError(std::initializer_list<std::pair<int, const char *>> entries)
{
    vb::Error e(LmError::ErroDAO, "ODBC--falha na chamada.");
    for (const auto &[n, d] : entries)
        e.Entries.push_back({n, QString::fromUtf8(d)});
    e.Entries.push_back({LmError::ErroDAO, "ODBC--falha na chamada."});
    return e;
}

// One call of the reporter and what it must show. A null titulo means kTitulo.
struct Report {
    QString tipoBanco;
    vb::Error error;
    const char *mensagem;
    const char *origem;
    const char *texto;
    const char *titulo;
};

} // namespace

TEST(MostraErro, ComposesTheSystemsWords)
{
    vb::App::setTitle("BORVANTE");
    // Under "FIRE" a non-empty mensagem replaces the error's description, and an origem adds "
    // Sistema: " and its name at the end. Blanks in the description survive there, while "SQL"
    // trims them and adds the number: "  Tipos incompatíveis " with 13 becomes "Tipos
    // incompatíveis(Nº: 13)\r". For listed server errors the bracketed driver prefixes go; 2627,
    // 547 and 3621 get fixed wording, but 99 keeps its own " Outro erro". Two listed errors are
    // numbered "Erro 1:" and "Erro 2:" and switch to the plural title, which quotes the
    // application title.
    const Report cases[] = {
        {"FIRE", vb::Error(1, "x"), "Buscar os Produtos do Grupo", "cboSistema",
         "Buscar os Produtos do Grupo Sistema: cboSistema", nullptr},
        {"FIRE", vb::Error(-2147467259, "violation of FOREIGN KEY -530 and -803"), "", "Frm(cmdExcluir_Click)",
         "O Registro não pode ser excluído, porque existe operação cadastrada no sistema! Sistema: Frm(cmdExcluir_Click)", nullptr},
        {"FIRE", vb::Error(-2147467259, " lock conflict "), "", "", "Nome Erro : lock conflict ", nullptr},
        {"FIRE", vb::Error(0, ""), "", "Lumetra(X)", "Nome Erro : Sistema: Lumetra(X)", nullptr},
        {"SQL", vb::Error(13, "  Tipos incompatíveis "), "", "Frm(Carrega)",
         "Tipos incompatíveis(Nº: 13)\r Sistema: Frm(Carrega)", nullptr},
        {"SQL", vb::Error(0, ""), "", "", "(Nº: 0)\r", nullptr},
        {"SQL", vb::Error(-2147217904, "x"), "", "",
         "Pesquisa cancelada -- >>tente novamente( letra Sublinhada = texto pesquisa)   !", nullptr},
        {"Acess", vb::Error(-2147467259, "x"), "", "",
         "O Registro não pode ser excluído, porque existe operação cadastrada no sistema!", nullptr},
        {"SQL", daoError({{2627, "[Microsoft][ODBC SQL Server Driver][SQL Server] Violation"}}), "", "",
         "Código já cadastrado (Nº: 2627)\r\r", nullptr},
        {"SQL",
         daoError({{547, "[Microsoft][SQL Server]DELETE statement conflicted"},
                   {3621, "[Microsoft][ODBC SQL Server Driver][SQL Server] The statement has been terminated."}}),
         "", "L",
         "Erro 1: \rDados não podem ser excluidos. Há referências em outras tabelas (Nº: 547)\r\r"
         "Erro 2: \rComando Abortado (Nº: 3621)\r\r Sistema: L",
         "O \"BORVANTE\" detectou os seguintes Erros:"},
        {"SQL", daoError({{99, "[Microsoft][ODBC SQL Server Driver] Outro erro"}}), "", "", " Outro erro (Nº: 99)\r\r", nullptr},
    };
    for (const Report &c : cases) {
        gTipoBanco = c.tipoBanco;
        // A new recorder for each row keeps the indexes below at 0 and 1.
        ScriptedBoxes boxes;
        boxes.answer(forms::vbOK);
        LmError::MostraErro(c.error, QString::fromUtf8(c.mensagem), QString::fromUtf8(c.origem));
        // An assertion that stops the test, because the lines below index both records. One
        // message leaves two: the beep, then the box.
        ASSERT_EQ(boxes.boxes().size(), 2u);
        EXPECT_EQ(boxes.boxes()[0].kind, forms::BoxRecord::Kind::Beep);
        const forms::BoxRecord &box = boxes.boxes()[1];
        EXPECT_EQ(box.text, QString::fromUtf8(c.texto)) << c.texto;
        EXPECT_EQ(box.title, c.titulo ? QString::fromUtf8(c.titulo) : kTitulo);
        EXPECT_EQ(box.icon, forms::vbExclamation);
        EXPECT_EQ(box.buttons, forms::vbOKOnly);
    }
    // The rows leave "SQL" behind, and the database tests below expect the "FIRE" wording.
    gTipoBanco = "FIRE";
}

TEST(ExisteErroDAO, LooksOnlyAtTheListedServerErrors)
{
    const vb::Error e = daoError({{3902, "a"}});
    // Zero asks whether there is a listed server error at all; another number asks for that very
    // one.
    EXPECT_TRUE(LmError::ExisteErroDAO(e, 0));
    EXPECT_TRUE(LmError::ExisteErroDAO(e, 3902));
    EXPECT_FALSE(LmError::ExisteErroDAO(e, 3903));
    EXPECT_FALSE(LmError::ExisteErroDAO(e, 3146));   // the last entry is not listed
    // An error without listed entries answers False even to zero, and so does an exception that is
    // no vb::Error.
    EXPECT_FALSE(LmError::ExisteErroDAO(vb::Error(5, "x"), 0));
    EXPECT_FALSE(LmError::ExisteErroDAO(std::runtime_error("x"), 3902));
}

class ErrorsOnTheDatabase : public database::testing::FreshDatabase {};

TEST_F(ErrorsOnTheDatabase, DuplicateKeyForeignKeyAndRollback)
{
    // Lives through the whole test, so the three messages are compared together, in order, at the
    // end.
    ScriptedBoxes boxes;
    gConexao.Execute("Insert Into Unidade (idUnidade, Descricao) Values (1, 'UN')");
    try {
        // Same key, different description: the refusal can come only from the key.
        gConexao.Execute("Insert Into Unidade (idUnidade, Descricao) Values (1, 'KG')");
        FAIL();
    } catch (const std::exception &e) {
        boxes.answer(forms::vbOK);
        LmError::MostraErro(e, "", "Unidades(cmdSalvar_Click)");
    }
    gConexao.Execute("Insert Into Comanda (idComanda) Values (10)");
    // This row refers to Comanda 10, which is what makes the delete below fail.
    gConexao.Execute("Insert Into Servico (idServico, idComanda) Values (1, 10)");
    try {
        gConexao.Execute("Delete From Comanda Where idComanda = 10");
        FAIL();
    } catch (const std::exception &e) {
        boxes.answer(forms::vbOK);
        LmError::MostraErro(e, "", "Comandas(cmdExcluir_Click)");
    }

    // With the rollback flag the pending transaction's rows are gone.
    gConexao.BeginTrans();
    gConexao.Execute("Insert Into Unidade (idUnidade, Descricao) Values (2, 'CX')");
    try {
        // The first row numbered 2 is already in the open transaction when this one fails, so
        // there is pending work to undo.
        gConexao.Execute("Insert Into Unidade (idUnidade, Descricao) Values (2, 'PC')");
        FAIL();
    } catch (const std::exception &e) {
        boxes.answer(forms::vbOK);
        // The fourth argument "S" makes the reporter roll back as well; the two calls above leave
        // it out.
        LmError::MostraErro(e, "", "Unidades(cmdSalvar_Click)", "S");
    }
    EXPECT_FALSE(gConexao.inTransaction());
    // Read on the same connection, where a row still pending would be visible. Finding none proves
    // the rollback and not merely a closed flag.
    EXPECT_TRUE(platform::data::Recordset(gConexao, "Select * From Unidade Where idUnidade = 2").EOF_());

    // Beeps have no place in texts(), so three reports give three entries.
    EXPECT_EQ(boxes.texts(), QStringList({
                                 "Nome do Registro já cadastrado Sistema: Unidades(cmdSalvar_Click)",
                                 "O Registro não pode ser excluído, porque existe operação cadastrada no sistema! "
                                 "Sistema: Comandas(cmdExcluir_Click)",
                                 "Nome do Registro já cadastrado Sistema: Unidades(cmdSalvar_Click)",
                             }));
}

TEST_F(ErrorsOnTheDatabase, EngineErrorsReachTheUserInPortugueseWithWhatToDo)
{
    gConexao.Execute("Insert Into Produto (idProduto, Descricao) Values (1, 'PAO')");
    struct Caso {
        const char *sql;
        const char *texto;
    };
    // The first text has 30 characters for a field of 20, and the limit is expected in the
    // message; the missing-key row likewise expects the column name IDPRODUTO. 3000000000 is past
    // 2147483647, the largest signed 32-bit integer. Product 999 is never inserted, so the last
    // row points at nothing.
    const Caso casos[] = {
        {"Insert Into Produto (idProduto, Descricao) Values (2, 'Pao de Queijo Mineiro Especial')",
         "Um texto digitado é maior do que o campo aceita (no máximo 20 caracteres). Encurte o texto e salve outra "
         "vez."},
        {"Update ProdutoEstoque Set Largura = 123456789012 Where IDITEMPRODUTO = 1",
         "Um número digitado é maior do que o campo aceita. Confira o valor e salve outra vez."},
        {"Insert Into Produto (idProduto, Descricao) Values (3000000000, 'X')",
         "Um número digitado é maior do que o campo aceita. Confira o valor e salve outra vez."},
        {"Insert Into Produto (idProduto, Descricao) Values (4, _UTF8 'P\xC5\x90O')",
         "Um texto digitado tem um caractere que o banco de dados não aceita. Retire-o ou troque-o por outro e tente "
         "outra vez."},
        {"Insert Into Produto (idProduto, Descricao) Values ('dois', 'X')",
         "Um valor digitado não está no formato esperado (número ou data). Confira o valor e tente outra vez."},
        {"Insert Into Produto (Descricao) Values ('X')",
         "Falta preencher um campo obrigatório (IDPRODUTO). Preencha-o e salve outra vez."},
        {"Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto) Values (5, 999)",
         "O registro aponta para um cadastro que não existe mais (excluído em outro computador?). "
         "Escolha-o de novo na pesquisa e salve outra vez."},
    };
    // Must follow product 1, to which it refers, and precede the loop: the Update case needs a row
    // to change, or its oversized number would never be stored.
    gConexao.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto) Values (1, 1)");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        ScriptedBoxes boxes;
        boxes.answer(forms::vbOK);
        try {
            gConexao.Execute(QString::fromUtf8(c.sql));
            // Records the failure without leaving the loop, so the remaining statements are still
            // tried.
            ADD_FAILURE() << "the database took it";
        } catch (const std::exception &e) {
            LmError::MostraErro(e, "", "Produtos(cmdSalvar_Click)");
        }
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.texto) + " Sistema: Produtos(cmdSalvar_Click)"});
    }

    // Another computer's transaction holding the row, as the engine reports it.
    for (const qint32 codigo : {data::engine::lock_conflict, data::engine::deadlock, data::engine::update_conflict,
                                data::engine::lock_timeout}) {
        // Number and Description stay the same for the four codes; only EngineCodes changes, and
        // the wording must not. The English description must not reach the user.
        data::ProviderError p;
        p.Number = -913;
        p.Description = "deadlock\nupdate conflicts with concurrent update";
        p.EngineCodes = {codigo};
        ScriptedBoxes boxes;
        boxes.answer(forms::vbOK);
        LmError::MostraErro(data::DbError(p), "", "X");
        EXPECT_EQ(boxes.texts(), QStringList{"O registro está sendo alterado em outro computador. Aguarde um instante "
                                             "e tente outra vez. Sistema: X"});
    }
}

TEST_F(ErrorsOnTheDatabase, CommitAndRollbackTolerateOnlyTheListedErrors)
{
    struct Case {
        std::initializer_list<std::pair<int, const char *>> entries;
        bool committed;
        bool reported;
    };
    // 3902 alone lets ConfirmaTrans return True although the commit raised. 3903 gives False
    // without a box, and wins when both are listed. Another number, 3021 here, gives False and is
    // reported.
    const Case cases[] = {
        {{{3902, "no transaction"}}, true, false},
        {{{3903, "no transaction"}}, false, false},
        {{{3902, "a"}, {3903, "b"}}, false, false},
        {{{3021, "other"}}, false, true},
    };
    for (const Case &c : cases) {
        // The hook holds this by reference, so it must be removed before the loop body ends.
        const vb::Error failure = daoError(c.entries);
        gConexao.setFaultHook([&](const QString &op) {
            if (op == "commit")
                throw failure;
        });
        gConexao.BeginTrans();
        ScriptedBoxes boxes;
        // The answer is queued only for the row that reports; its second argument is text expected
        // in that box.
        if (c.reported)
            boxes.answer(forms::vbOK, "Lumetra(ConfirmaTrans)");
        EXPECT_EQ(LmDAO::ConfirmaTrans(), c.committed);
        EXPECT_EQ(boxes.texts().size(), c.reported ? 1 : 0);
        gConexao.setFaultHook(nullptr);
        // The injected error stopped the commit, so the transaction is still open and must be
        // closed before the next BeginTrans. The hook is already gone by then.
        gConexao.RollbackTrans();
    }

    // A real commit works; committing or rolling back with nothing open is reported.
    gConexao.BeginTrans();
    gConexao.Execute("Insert Into Unidade (idUnidade, Descricao) Values (7, 'LT')");
    EXPECT_TRUE(LmDAO::ConfirmaTrans());
    EXPECT_FALSE(platform::data::Recordset(gConexao, "Select * From Unidade Where idUnidade = 7").EOF_());
    {
        ScriptedBoxes boxes;
        // Two answers in calling order, each tied to the routine named as the origin in its
        // message.
        boxes.answer(forms::vbOK, "Lumetra(ConfirmaTrans)").answer(forms::vbOK, "Lumetra(DesfazTrans)");
        EXPECT_FALSE(LmDAO::ConfirmaTrans());
        QString nome = "junta";
        LmDAO::DesfazTrans(nome);
        // Entry 1 is the rollback's message, after the commit's. Only the start is compared,
        // because the error's own description follows it.
        EXPECT_TRUE(boxes.texts()[1].startsWith("Nome Erro :"));
    }
    // A rollback tolerated through the engine's list shows nothing.
    gConexao.setFaultHook([](const QString &op) {
        if (op == "rollback")
            throw daoError({{3903, "no transaction"}});
    });
    // No answer is queued: the tolerated 3903 must not bring up a box.
    ScriptedBoxes silent;
    LmDAO::DesfazTrans();
    EXPECT_TRUE(silent.texts().isEmpty());
}

TEST_F(ErrorsOnTheDatabase, ALostConnectionIsToldOnceByTheConnectionAndItsTransactionDropped)
{
    ScriptedBoxes boxes;
    gConexao.BeginTrans();
    gConexao.Execute("Insert Into Unidade (idUnidade, Descricao) Values (3, 'CX')");
    // Makes the fault strike once: the first statement after the hook is set fails, and later ones
    // go through, including any the connection needs to recover.
    bool perdeu = false;
    gConexao.setFaultHook([&](const QString &op) {
        if (op == "execute" && !perdeu) {
            perdeu = true;
            data::ProviderError rede;
            rede.Number = -902;
            rede.Description = "Error writing data to the connection.";
            rede.EngineCodes = {335544727};
            throw data::DbError(rede);
        }
    });
    const QString texto = "A conexão com o banco de dados caiu e foi restabelecida. A última operação não foi gravada.";
    // The box appears inside Execute, so its answer is queued beforehand. It is the single answer
    // for the whole block, leaving none for the reporter.
    boxes.answer(forms::vbOK, texto);
    try {
        // Execute must still throw after showing its box, so the caller cannot carry on as if row
        // 4 had been saved.
        gConexao.Execute("Insert Into Unidade (idUnidade, Descricao) Values (4, 'PC')");
        FAIL();
    } catch (const std::exception &e) {
        // "S" asks for a rollback although the transaction went with the connection; that must not
        // produce a second message.
        LmError::MostraErro(e, "", "Unidades(cmdSalvar_Click)", "S");
    }
    gConexao.setFaultHook(nullptr);
    // The connection's own box, and nothing from the reporter.
    EXPECT_EQ(boxes.texts(), QStringList{texto});
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
    EXPECT_FALSE(gConexao.inTransaction());
    // Row 3 was accepted before the loss but never committed, so it has to be missing along with
    // row 4.
    EXPECT_TRUE(platform::data::Recordset(gConexao, "Select * From Unidade Where idUnidade In (3, 4)").EOF_());

    // Where nobody could be told, the reporter shows the connection's text.
    boxes.answer(forms::vbOK);
    // Built by hand, so no connection has shown a box for it. The reporter then shows the text
    // itself and adds the origin, unlike in the case above.
    LmError::MostraErro(data::ConnectionLost(texto, data::DbError("Error reading data from the connection.", -902)), "",
                        "Unidades(cmdSalvar_Click)");
    EXPECT_EQ(boxes.texts().back(), texto + " Sistema: Unidades(cmdSalvar_Click)");
}
