#include "FormsDeTeste.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmFMT.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

using namespace platform;
using forms::ScriptedBoxes;

namespace {

const QString kInclusao = "Inclusão no SQL não foi procedida!";
const QString kAlteracao = "Alteração no SQL não foi procedida!";
const QString kExclusaoNaoProcedida = "Exclusão no SQL não foi procedida!";
const QString kTagVazia =
    "Você acionou a função AutoSql para gravar dados no SQL\r mas todos os controles estão com a propriedade Tag vazia!";
const QString kSemWhere =
    "Você acionou a função AutoSql para gravar dados no SQL\r mas o não foi passado o parametro p/ clausura WHERE!";
const QString kSemTransacao = "Nome Erro :Nenhuma transação aberta nesta conexão. Sistema: Lumetra(DesfazTrans)";

// A copy of the delivered database; the statements the writers send are kept.
class Gravacao : public database::testing::FreshDatabase {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        vb::App::setTitle("BORVANTE");
        LmFMT::testing::esqueceConfigWin();
        LmDAO::testing::observaComandos([this](const QString &c) { comandos << c; });
    }
    void TearDown() override
    {
        LmDAO::testing::observaComandos(nullptr);
        FreshDatabase::TearDown();
    }
    static data::Recordset le(const QString &sql) { return data::Recordset(gConexao, sql); }
    static int conta(const QString &tabela) { return int(le("Select Count(*) From " + tabela).value(0).toLong()); }

    QStringList comandos;
    ScriptedBoxes boxes;
};

} // namespace

// ---- LmDAO::AutoSql ------------------------------------------------------------------

TEST_F(Gravacao, AutoSqlInsertsUpdatesAndDeletesTheWorkedExample)
{
    gConexao.Execute("Insert Into Banco (idBanco, Nome) Values (6, 'Itaú')");
    teste::FrmTesteBanco form;
    form.txtNome->setText("Caixa");

    QString operacao = "Inclui";
    EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao), 1);
    EXPECT_EQ(operacao, "INC");
    EXPECT_EQ(comandos.last(), " INSERT INTO Banco (IDBANCO,NOME) VALUES (7,'Caixa')");
    EXPECT_EQ(le("Select Nome From Banco Where idBanco = 7").value(0).text(), "Caixa");
    EXPECT_FALSE(gConexao.inTransaction());

    form.txtCodigo->setText("7");
    form.txtNome->setText("  Caixa Econômica ");
    operacao = "ALTERACAO";
    EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao), 1);
    EXPECT_EQ(operacao, "ALT");
    EXPECT_EQ(comandos.last(), " UPDATE Banco SET NOME='Caixa Econômica' Where IDBANCO= 7");
    EXPECT_EQ(le("Select Nome From Banco Where idBanco = 7").value(0).text(), "Caixa Econômica");

    // An empty ordinary column is left out of an insert and written Null on update.
    form.txtCodigo->setText("");
    form.txtNome->setText("");
    operacao = "inclui";
    EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao), 1);
    EXPECT_EQ(comandos.last(), " INSERT INTO Banco (IDBANCO) VALUES (8)");
    form.txtCodigo->setText("8");
    operacao = "Altera";
    EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao), 1);
    EXPECT_EQ(comandos.last(), " UPDATE Banco SET NOME=Null Where IDBANCO= 8");

    // An empty key matches no row: the update "succeeds" and changes nothing.
    form.txtCodigo->setText("");
    form.txtNome->setText("Outro");
    operacao = "Altera";
    EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao), 1);
    EXPECT_EQ(comandos.last(), " UPDATE Banco SET NOME='Outro' Where IDBANCO=Null");
    EXPECT_EQ(conta("Banco Where Nome = 'Outro'"), 0);

    form.txtCodigo->setText("7");
    operacao = "Exclui";
    EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao), 1);
    EXPECT_EQ(operacao, "EXC");
    EXPECT_EQ(comandos.last(), " DELETE FROM Banco Where IDBANCO= 7");
    EXPECT_EQ(conta("Banco"), 2);

    // An empty table numbers its first row 1.
    gConexao.Execute("Delete From Banco");
    form.txtCodigo->setText("");
    form.txtNome->setText("Caixa");
    operacao = "INC";
    EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao), 1);
    EXPECT_EQ(comandos.last(), " INSERT INTO Banco (IDBANCO,NOME) VALUES (1,'Caixa')");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Gravacao, AutoSqlReadsEveryBoundKind)
{
    teste::FrmTesteCliente form;
    form.txtNome->setText("O'Brien");
    form.mskCPF->setText("12345678901");
    form.txtCGC->setText("12.345.678/0001-99");
    form.txtLimite->setText("1.500,00");
    form.txtNascimento->setText("25/12/1980");
    form.mskCadastro->setText("05032024");
    form.cboEstado->setListIndex(2);   // SP, by its text
    form.cboClasse->setListIndex(1);   // Atacado, item datum 7 unpadded
    form.cboDDD->setListIndex(1);      // Belo Horizonte, item datum 31 padded to 4
    form.optFeminino->setValue(true);
    form.optInativo->setValue(true);      // 3-D option
    form.optSemRestricao->setValue(true);  // the option of the blank value
    form.chkVendedor->setValue(2);         // grey writes "N"
    form.chkTipo->setValue(true);          // 3-D check box
    form.txtServidor->setText("não gravado");

    QString operacao = "Inclui";
    ASSERT_EQ(LmDAO::AutoSql(&form, "Cliente", operacao), 1);
    EXPECT_EQ(comandos.last(),
              " INSERT INTO Cliente (IDCLIENTE,CLIENTE,CPF,CGC,LIMITECOMPRA,DATANASCIMENTO,DATACADASTRO,ESTADO,IDCLASS,"
              "DDDFONE,SEXO,ATIVO,VENDEDOR,TIPOCLIENTE) VALUES (1,'O''Brien','12345678901','12345678000199', 1500,"
              "'12/25/1980','03/05/2024','SP', 7,'0031','F','N','N','S')");

    const data::Recordset rs = le("Select * From Cliente Where idCliente = 1");
    EXPECT_EQ(rs("Cliente").text(), "O'Brien");
    EXPECT_EQ(rs("CPF").text(), "12345678901");
    EXPECT_EQ(rs("LimiteCompra").toDouble(), 1500.0);
    EXPECT_EQ(rs("DataNascimento").toDateTime().date(), QDate(1980, 12, 25));
    EXPECT_EQ(rs("DDDFone").text(), "0031");
    EXPECT_TRUE(rs("Restricao").isNull());

    // Update: the blank option and a combo below its lowest index write Null;
    // the masked box without its literals gives the same digits.
    form.txtCodigo->setText("1");
    form.mskCPF->setPromptInclude(false);
    form.cboDDD->setListIndex(0);
    form.optMasculino->setValue(true);
    form.optComRestricao->setValue(true);
    form.chkVendedor->setValue(1);
    form.chkTipo->setValue(false);
    form.txtLimite->setText("");
    operacao = "Altera";
    ASSERT_EQ(LmDAO::AutoSql(&form, "Cliente", operacao), 1);
    EXPECT_EQ(comandos.last(),
              " UPDATE Cliente SET CLIENTE='O''Brien',CPF='12345678901',CGC='12345678000199',LIMITECOMPRA=Null,"
              "DATANASCIMENTO='12/25/1980',DATACADASTRO='03/05/2024',ESTADO='SP',IDCLASS= 7,DDDFONE=Null,SEXO='M',"
              "ATIVO='N',RESTRICAO='S',VENDEDOR='S',TIPOCLIENTE='N' Where IDCLIENTE= 1");
    form.optSemRestricao->setValue(true);
    form.cboClasse->setListIndex(-1);
    form.cboEstado->setListIndex(-1);
    operacao = "Altera";
    ASSERT_EQ(LmDAO::AutoSql(&form, "Cliente", operacao), 1);
    EXPECT_TRUE(comandos.last().contains(",ESTADO=Null,IDCLASS=Null,DDDFONE=Null,SEXO='M',ATIVO='N',RESTRICAO=Null,"))
        << comandos.last().toStdString();
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Gravacao, AutoSqlKeysConditionsAndExtras)
{
    gConexao.Execute("Insert Into Conta (CodConta, Descricao) Values (1, 'Aluguel')");
    gConexao.Execute("Insert Into ContaDet (CodContaDet, CodConta, Parcela) Values (5, 1, 3)");
    gConexao.Execute("Insert Into ContaDet (CodContaDet, CodConta, Parcela) Values (6, 1, 4)");
    struct Caso {
        QStringList tags;
        QStringList valores;
        const char *operacao;
        const char *comando;
    };
    const Caso casos[] = {
        // Two empty keys, each numbered from its own column.
        {{"A(IN1004CODCONTADET)", "A(IN2000Parcela)", "A(IN0000CodConta)"}, {"", "", "1"}, "INC",
         " INSERT INTO ContaDet (CODCONTADET,PARCELA,CODCONTA) VALUES (7,5, 1)"},
        // Positions 1 and 3, none at 2.
        {{"A(IN1004CODCONTADET)", "A(IN3000Parcela)", "A(CH0000Documento)"}, {"7", "5", "NF 12"}, "ALT",
         " UPDATE ContaDet SET DOCUMENTO='NF 12' Where CODCONTADET= 7 and PARCELA= 5"},
        // Two controls of one key position: the later one counts.
        {{"A(IN1004CODCONTADET)", "A(IN1000CodConta)", "A(CH0000Documento)"}, {"99", "1", "Lote"}, "ALT",
         " UPDATE ContaDet SET DOCUMENTO='Lote' Where CODCONTA= 1"},
        // A delete needs only the key.
        {{"A(IN1004CODCONTADET)"}, {"5"}, "EXC", " DELETE FROM ContaDet Where CODCONTADET= 5"},
    };
    for (const Caso &c : casos) {
        teste::FrmTesteTags form(c.tags);
        for (int i = 0; i < c.valores.size(); ++i)
            form.txt(i)->setText(c.valores.at(i));
        QString operacao = c.operacao;
        EXPECT_EQ(LmDAO::AutoSql(&form, "ContaDet", operacao), 1) << c.comando;
        EXPECT_EQ(comandos.last(), c.comando);
    }
    EXPECT_EQ(le("Select Documento From ContaDet Where CodContaDet = 6").value(0).text(), "Lote");
    EXPECT_EQ(conta("ContaDet"), 2);

    // Extra fields and conditions, and the statements that follow in the same transaction.
    teste::FrmTesteBanco form;
    form.txtCodigo->setText("");
    form.txtNome->setText("Caixa");
    QString operacao = "INC";
    LmDAO::OpcoesAutoSql opcoes;
    opcoes.CamposExtras = {{"", 1}, {"CHNumero", "104"}};
    EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao, opcoes), 1);
    EXPECT_EQ(comandos.last(), " INSERT INTO Banco (IDBANCO,NOME,Numero) VALUES (1,'Caixa','104')");

    form.txtCodigo->setText("1");
    operacao = "ALT";
    opcoes.CamposExtras = {{"CHNumero", "341"}};
    opcoes.CondicoesExtras = {{"Nome", "'Caixa'"}, {"Numero", "'104'"}};
    opcoes.Sqls = {"Insert Into Unidade (idUnidade, Descricao) Values (1, 'UN')"};
    opcoes.ExecutaSqls = "N";
    EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao, opcoes), 1);
    EXPECT_EQ(comandos.last(),
              " UPDATE Banco SET NOME='Caixa',Numero='341' Where IDBANCO= 1 and Nome = 'Caixa' AND Numero = '104'");
    EXPECT_EQ(le("Select Numero From Banco").value(0).text(), "341");
    EXPECT_EQ(conta("Unidade"), 0);

    opcoes.CamposExtras = {{"CHNumero", "237"}};
    opcoes.CondicoesExtras = {};
    opcoes.ExecutaSqls = "S";
    EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao, opcoes), 1);
    EXPECT_EQ(le("Select Numero From Banco").value(0).text(), "237");
    EXPECT_EQ(conta("Unidade"), 1);

    // A follow-up statement the database refuses undoes the whole call.
    opcoes.CamposExtras = {{"CHNumero", "999"}};
    boxes.answer(forms::vbOK, "Nome do Registro já cadastrado").answer(forms::vbOK, kAlteracao);
    EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao, opcoes), 0);
    EXPECT_EQ(le("Select Numero From Banco").value(0).text(), "237");
    EXPECT_EQ(boxes.texts(), (QStringList{"Nome do Registro já cadastrado Sistema: QEL (InsereAutoSQL)", kAlteracao}));
}

TEST_F(Gravacao, AutoSqlIncompleteCalls)
{
    teste::FrmTesteBanco form;
    form.txtCodigo->setTag("");
    form.txtNome->setTag("");
    form.txtNome->setText("Caixa");
    LmDAO::OpcoesAutoSql semAviso;
    semAviso.SemAviso = "S";
    for (const char *op : {"INC", "ALT", "EXC"}) {
        QString operacao = op;
        boxes.answer(forms::vbOK);
        EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao), -1) << op;
        // With the silencing argument: no box, nothing written.
        EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao, semAviso), -1) << op;
    }
    EXPECT_EQ(boxes.texts(), (QStringList{kTagVazia, kSemWhere, kSemWhere}));
    for (const forms::BoxRecord &box : boxes.boxes()) {
        EXPECT_EQ(box.icon, forms::vbExclamation);
        EXPECT_EQ(box.title, "BORVANTE");
    }
    EXPECT_TRUE(comandos.isEmpty());
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(conta("Banco"), 0);
}

TEST_F(Gravacao, AutoSqlFailures)
{
    gConexao.Execute("Insert Into Banco (idBanco, Nome) Values (7, 'Caixa')");
    teste::FrmTesteBanco form;
    // An empty expected text: a Firebird error, in its own words.
    struct Caso {
        const char *chave;   // the key box's Tag
        const char *codigo;
        const char *nome;    // nullptr: the name box is not tagged
        const char *operacao;
        QStringList textos;
    };
    const Caso casos[] = {
        // The database refuses: its words, then the operation's box.
        {"A(IN1004idBanco)",
         "7",
         "Outro",
         "INC",
         {"Nome do Registro já cadastrado Sistema: QEL (InsereAutoSQL)", kInclusao}},
        // Only keys tagged: nothing between SET and Where.
        {"A(IN1004idBanco)", "7", nullptr, "ALT", {"", kAlteracao}},
        // Key position 1 missing: the condition starts with " and ".
        {"A(IN2004idBanco)", "7", "Caixa", "EXC", {"", kExclusaoNaoProcedida}},
        // The numbering query fails.
        {"A(IN1004idNada)", "", "Caixa", "INC", {"", kInclusao}},
        // An error before any transaction: the rollback fails and says so too.
        {"A(DT1004idBanco)",
         "sete",
         "Caixa",
         "ALT",
         {"Nome Erro :Tipos incompatíveis Sistema: QEL (InsereAutoSQL)", kSemTransacao, kAlteracao}},
        // An operation without a statement head writes nothing.
        {"A(IN1004idBanco)",
         "7",
         "Caixa",
         "XYZ",
         {"Nome Erro :Chamada de procedimento ou argumento inválido Sistema: QEL (InsereAutoSQL)", kSemTransacao}},
    };
    for (const Caso &c : casos) {
        ScriptedBoxes caixas;
        form.txtCodigo->setTag(c.chave);
        form.txtNome->setTag(c.nome ? "A(CH0000Nome)" : "");
        form.txtCodigo->setText(c.codigo);
        form.txtNome->setText(c.nome ? c.nome : "");
        for (int i = 0; i < c.textos.size(); ++i)
            caixas.answer(forms::vbOK);
        QString operacao = c.operacao;
        EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao), 0) << c.operacao;
        const QStringList textos = caixas.texts();
        ASSERT_EQ(textos.size(), c.textos.size()) << c.operacao << " " << textos.join(" | ").toStdString();
        for (int i = 0; i < textos.size(); ++i) {
            if (c.textos[i].isEmpty())
                EXPECT_TRUE(textos[i].startsWith("Nome Erro :") && textos[i].endsWith(" Sistema: QEL (InsereAutoSQL)"))
                    << textos[i].toStdString();
            else
                EXPECT_EQ(textos[i], c.textos[i]);
        }
        EXPECT_FALSE(gConexao.inTransaction());
    }
    EXPECT_EQ(le("Select Nome From Banco Where idBanco = 7").value(0).text(), "Caixa");
    EXPECT_EQ(conta("Banco"), 1);
}

// What a column cannot hold is refused before anything is built, in words
// naming the field, never the engine's or a routine's: a text that is no
// number for a number, a character beyond the column's set, a text longer
// than the column; the same for the extra columns a caller adds.
TEST_F(Gravacao, AutoSqlRefusesWhatAColumnCannotHoldNamingTheField)
{
    gConexao.Execute("Insert Into Banco (idBanco, Nome) Values (7, 'Caixa')");
    teste::FrmTesteBanco form;
    forms::showActive(form);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Caso {
        const char *chave; // the key box's Tag
        QString codigo, nome;
        LmDAO::OpcoesAutoSql opcoes;
        QString recusa;
    };
    LmDAO::OpcoesAutoSql extra;
    extra.CamposExtras = {{"CHNumero", vb::Variant(QString("1") + emoji)}};
    const Caso casos[] = {
        {"A(IN1004idBanco)", "sete", "Caixa", {}, "O campo IDBANCO aceita somente números."},
        {"A(IN1004idBanco)",
         "7",
         "Caixa " + emoji,
         {},
         "O campo NOME tem o caractere \"" + emoji +
             "\" (U+1F600), que o banco de dados não aceita. Retire-o ou troque-o por outro para salvar."},
        {"A(IN1004idBanco)",
         "7",
         QString(61, 'x'),
         {},
         QStringLiteral(
             "O campo NOME tem 61 caracteres, e o banco de dados guarda no máximo 60. Encurte-o para salvar.")},
        {"A(IN1004idBanco)", "7", "Caixa", extra,
         "O campo NUMERO tem o caractere \"" + emoji +
             "\" (U+1F600), que o banco de dados não aceita. Retire-o ou troque-o por outro para salvar."},
    };
    form.txtNome->setTag("A(CH0000Nome)");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.recusa.toStdString());
        ScriptedBoxes caixas;
        form.txtCodigo->setTag(c.chave);
        form.txtCodigo->setText(c.codigo);
        form.txtNome->setText(c.nome);
        caixas.answer(forms::vbOK, c.recusa);
        QString operacao = "ALT";
        EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao, c.opcoes), -1);
        EXPECT_EQ(caixas.texts(), QStringList(c.recusa));
        EXPECT_FALSE(gConexao.inTransaction());
    }
    EXPECT_TRUE(comandos.isEmpty());
    EXPECT_EQ(le("Select Nome From Banco Where idBanco = 7").value(0).text(), "Caixa");
}

// A box whose Tag has a section left open: the window opens all the same,
// the box keeping the width its form gave it while the others are sized,
// and the insert reports the Tag's fault where it reads it.
TEST_F(Gravacao, AWindowWithATagLeftOpenOpensAndItsInsertReportsTheTag)
{
    teste::FrmTesteTags form({"A(CH0000Nome", "A(IN1004idBanco)C(I+0040000)"});
    ASSERT_NO_THROW(forms::showActive(form));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.txt(0)->WidestValue().isEmpty());
    EXPECT_EQ(form.txt(1)->WidestValue(), "9999");

    form.txt(0)->setText("Caixa");
    for (int i = 0; i < 3; ++i)
        boxes.answer(forms::vbOK);
    QString operacao = "Inclui";
    EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao), 0);
    EXPECT_EQ(boxes.texts(),
              (QStringList{"Nome Erro :Chamada de procedimento ou argumento inválido Sistema: QEL (InsereAutoSQL)",
                           kSemTransacao, kInclusao}));
    EXPECT_TRUE(comandos.isEmpty());
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(conta("Banco"), 0);
}

TEST_F(Gravacao, AutoSqlRefusedCommits)
{
    gConexao.Execute("Insert Into Banco (idBanco, Nome) Values (7, 'Caixa')");
    teste::FrmTesteBanco form;
    form.txtCodigo->setText("7");
    form.txtNome->setText("Caixa");

    // A refused commit is reported by ConfirmaTrans and rolled back.
    gConexao.setFaultHook([](const QString &operacao) {
        if (operacao == "commit")
            throw vb::Error(-2147467259, "lock conflict on no wait transaction");
    });
    boxes.answer(forms::vbOK).answer(forms::vbOK);
    QString operacao = "Exclui";
    EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao), 0);
    EXPECT_EQ(boxes.texts(), (QStringList{"Nome Erro :lock conflict on no wait transaction Sistema: Lumetra(ConfirmaTrans)",
                                          kExclusaoNaoProcedida}));
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(conta("Banco"), 1);

    // The refused commit of a key numbering takes the same way.
    form.txtCodigo->setText("");
    boxes.answer(forms::vbOK).answer(forms::vbOK);
    operacao = "Inclui";
    EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao), 0);
    EXPECT_EQ(boxes.texts().mid(2), (QStringList{"Nome Erro :lock conflict on no wait transaction Sistema: "
                                                 "Lumetra(ConfirmaTrans)",
                                                 kInclusao}));
    EXPECT_EQ(comandos, QStringList{" DELETE FROM Banco Where IDBANCO= 7"});   // the insert never ran

    // ConfirmaTrans stays silent in its 3903 case; a 3902 commit counts as done.
    for (const auto &[numero, resultado] : {std::pair{3903, 0}, std::pair{3902, 1}}) {
        gConexao.setFaultHook([numero](const QString &op) {
            if (op == "commit") {
                vb::Error e(3146, "ODBC--falha na chamada.");
                e.Entries = {{numero, "transação"}, {3146, "ODBC--falha na chamada."}};
                throw e;
            }
        });
        if (resultado == 0)
            boxes.answer(forms::vbOK, kExclusaoNaoProcedida);
        form.txtCodigo->setText("7");
        operacao = "Exclui";
        EXPECT_EQ(LmDAO::AutoSql(&form, "Banco", operacao), resultado) << numero;
    }
    EXPECT_EQ(boxes.texts().size(), 5);
    gConexao.setFaultHook(nullptr);
    // The refusal was made before the commit ran: the transaction that 3902
    // counted as done is still open here.
    EXPECT_TRUE(gConexao.inTransaction());
    gConexao.RollbackTrans();
}

// ---- LmDAO::InsereAutoSQL -------------------------------------------------------------

TEST_F(Gravacao, InsereAutoSQLSavesHeaderAndLinesInTheCallersTransaction)
{
    teste::FrmTesteConta form;
    form.txtDescricao->setText("Aluguel");
    form.optPagar->setValue(true);
    form.txtValorParcela->setText("1.500,00");
    form.txtVencimento->setText("10/03/2024");
    form.txtDocumento->setText("NF 12");
    form.txtSemTabela->setText("fica de fora");

    gConexao.BeginTrans();
    QString operacao = "Inclui";
    const LmDAO::RetornoInsere conta = LmDAO::InsereAutoSQL(&form, "Conta", operacao, "S");
    ASSERT_TRUE(conta.Gravou);
    EXPECT_EQ(conta.Chave, vb::Variant("1"));
    EXPECT_EQ(operacao, "INC");
    EXPECT_EQ(comandos.last(), " INSERT INTO Conta (CODCONTA,DESCRICAO,PR) VALUES (1,'Aluguel','P')");
    EXPECT_TRUE(gConexao.inTransaction());

    form.txtContaDaParcela->setText(conta.Chave.text());
    const LmDAO::RetornoInsere parcela = LmDAO::InsereAutoSQL(&form, "ContaDet", operacao, "S");
    ASSERT_TRUE(parcela.Gravou);
    EXPECT_EQ(parcela.Chave, vb::Variant("1"));
    EXPECT_EQ(comandos.last(), " INSERT INTO ContaDet (CODCONTADET,CODCONTA,VALORPARCELA,DATAVCTO,DOCUMENTO) "
                               "VALUES (1, 1, 1500,'03/10/2024','NF 12')");
    EXPECT_TRUE(gConexao.inTransaction());
    ASSERT_TRUE(LmDAO::ConfirmaTrans());

    const data::Recordset rs = le("Select c.Descricao, d.ValorParcela, d.DataVcto, d.Documento2 "
                                  "From Conta c Join ContaDet d On d.CodConta = c.CodConta");
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(rs("Descricao").text(), "Aluguel");
    EXPECT_EQ(rs("ValorParcela").toDouble(), 1500.0);
    EXPECT_EQ(rs("DataVcto").toDateTime().date(), QDate(2024, 3, 10));
    EXPECT_TRUE(rs("Documento2").isNull());

    // The next header goes on from the highest key; the lines fail on a key
    // that does not exist, and the caller's whole transaction goes with them.
    gConexao.Execute("Insert Into Conta (CodConta, Descricao) Values (41, 'Luz')");
    form.txtCodConta->setText("");
    form.txtCodParcela->setText("");
    form.txtDescricao->setText("Água");
    gConexao.BeginTrans();
    const LmDAO::RetornoInsere outra = LmDAO::InsereAutoSQL(&form, "Conta", operacao, "S");
    EXPECT_EQ(outra.Chave, vb::Variant("42"));
    form.txtContaDaParcela->setText("999");
    boxes.answer(forms::vbOK).answer(forms::vbOK, kInclusao);
    const LmDAO::RetornoInsere falhou = LmDAO::InsereAutoSQL(&form, "ContaDet", operacao, "S");
    EXPECT_FALSE(falhou.Gravou);
    EXPECT_EQ(falhou.Chave, vb::Variant(QString()));
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts()[0].startsWith("O registro aponta para um cadastro que não existe mais (excluído em outro "
                                            "computador?). Escolha-o de novo na pesquisa e salve outra vez. Sistema: "
                                            "Lumetra(InsereAutoSQL) violation of FOREIGN KEY"))
        << boxes.texts()[0].toStdString();
    EXPECT_EQ(boxes.texts()[1], kInclusao);
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(le("Select Count(*) From Conta Where CodConta = 42").value(0).toLong(), 0);

    // A caller that rolls back again is told that nothing is open.
    boxes.answer(forms::vbOK);
    LmDAO::DesfazTrans();
    EXPECT_EQ(boxes.texts().last(), kSemTransacao);
}

TEST_F(Gravacao, InsereAutoSQLOwnTransactions)
{
    teste::FrmTesteConta form;
    form.txtCodConta->setText("5");
    form.txtDescricao->setText("Aluguel");
    QString operacao = "Inclui";

    // A key typed in: nothing numbered, nothing read back.
    LmDAO::RetornoInsere r = LmDAO::InsereAutoSQL(&form, "Conta", operacao);
    EXPECT_TRUE(r.Gravou);
    EXPECT_EQ(r.Chave, vb::Variant(qint64(-1)));
    EXPECT_FALSE(gConexao.inTransaction());

    // The B section is compared without regard to case; controls of other
    // tables and controls without B stay out.
    form.txtContaDaParcela->setText("5");
    form.txtDocumento->setText("NF 1");
    form.txtSemTabela->setText("fora");
    r = LmDAO::InsereAutoSQL(&form, "CONTADET", operacao);
    EXPECT_EQ(comandos.last(), " INSERT INTO CONTADET (CODCONTADET,CODCONTA,DOCUMENTO) VALUES (1, 5,'NF 1')");
    EXPECT_EQ(r.Chave, vb::Variant("1"));

    form.txtCodParcela->setText("1");
    form.txtDocumento->setText("NF 2");
    operacao = "Altera";
    r = LmDAO::InsereAutoSQL(&form, "ContaDet", operacao);
    EXPECT_TRUE(r.Gravou);
    EXPECT_EQ(r.Chave, vb::Variant(qint64(-1)));
    EXPECT_EQ(comandos.last(),
              " UPDATE ContaDet SET CODCONTA= 5,VALORPARCELA=Null,DATAVCTO=Null,DOCUMENTO='NF 2' Where CODCONTADET= 1");

    operacao = "Exclui";
    r = LmDAO::InsereAutoSQL(&form, "ContaDet", operacao);
    EXPECT_TRUE(r.Gravou);
    EXPECT_EQ(r.Chave, vb::Variant(qint64(-1)));
    EXPECT_EQ(conta("ContaDet"), 0);

    // Two empty keys: both numbered; the key handed back is the last column's.
    teste::FrmTesteTags tags({"A(IN1004CODCONTADET)B(ContaDet)", "A(IN2000Parcela)B(ContaDet)",
                              "A(IN0000CodConta)B(ContaDet)"});
    gConexao.Execute("Insert Into ContaDet (CodContaDet, CodConta, Parcela) Values (9, 5, 2)");
    tags.txt(2)->setText("5");
    operacao = "INC";
    r = LmDAO::InsereAutoSQL(&tags, "ContaDet", operacao);
    EXPECT_EQ(comandos.last(), " INSERT INTO ContaDet (CODCONTADET,PARCELA,CODCONTA) VALUES (10,3, 5)");
    EXPECT_EQ(r.Chave, vb::Variant("3"));

    // Incomplete calls warn and hand back (False, "").
    boxes.answer(forms::vbOK, "Tag vazia").answer(forms::vbOK, "clausura WHERE");
    operacao = "INC";
    r = LmDAO::InsereAutoSQL(&form, "Banco", operacao);
    EXPECT_FALSE(r.Gravou);
    EXPECT_EQ(r.Chave, vb::Variant(QString()));
    operacao = "ALT";
    r = LmDAO::InsereAutoSQL(&form, "Banco", operacao);
    EXPECT_FALSE(r.Gravou);
    EXPECT_EQ(boxes.texts(), (QStringList{kTagVazia, kSemWhere}));

    // A text that is no number for a number: refused naming the field, nothing written.
    form.txtCodConta->setText("cinco");
    boxes.answer(forms::vbOK, "aceita somente números");
    operacao = "Altera";
    r = LmDAO::InsereAutoSQL(&form, "Conta", operacao);
    EXPECT_FALSE(r.Gravou);
    EXPECT_TRUE(r.Recusado);
    EXPECT_EQ(boxes.texts().mid(2), QStringList("O campo CODCONTA aceita somente números."));
}

// ---- Loading -----------------------------------------------------------------------------

TEST_F(Gravacao, CarregaCamposShowsARowThroughTheMasks)
{
    gConexao.Execute("Insert Into Cliente (idCliente, Cliente, CPF, CGC, LimiteCompra, DataNascimento, DataCadastro, "
                     "Estado, idClass, DDDFone, Sexo, Ativo, Restricao, Vendedor, TipoCliente) Values (1, ' Ana ', "
                     "'12345678901', '12345678000199', 1500, '1980-12-25', '2024-03-05', 'SP', 7, '68', 'F', 's', "
                     "'S', 'S', 's')");
    gConexao.Execute("Insert Into Cliente (idCliente, LimiteCompra, idClass) Values (2, 0, 8)");

    teste::FrmTesteCliente form;
    form.txtServidor->setText("fica");
    form.lblCodigo->setCaption("Código");
    LmDAO::CarregaCampos(&form, le("Select * From Cliente Where idCliente = 1"));
    EXPECT_EQ(form.txtCodigo->Text(), "0001");   // C(I+0040000)
    EXPECT_EQ(form.txtNome->Text(), "Ana");
    EXPECT_EQ(form.mskCPF->FormattedText(), "123.456.789-01");
    EXPECT_TRUE(form.mskCPF->PromptInclude());
    EXPECT_EQ(form.txtCGC->Text(), "12.345.678/0001-99");
    EXPECT_EQ(form.txtLimite->Text(), "1.500,00");
    EXPECT_EQ(form.txtNascimento->Text(), "25/12/1980");   // the short date, not the mask DD/MM/YY
    EXPECT_EQ(form.mskCadastro->FormattedText(), "05/03/2024");
    EXPECT_EQ(form.cboEstado->Text(), "SP");
    EXPECT_EQ(form.cboClasse->ListIndex(), 1);
    EXPECT_EQ(form.cboDDD->ListIndex(), 2);
    EXPECT_TRUE(form.optFeminino->Value());
    EXPECT_FALSE(form.optMasculino->Value());
    EXPECT_TRUE(form.optAtivo->Value());   // "s" read upper-cased
    EXPECT_TRUE(form.optComRestricao->Value());
    EXPECT_EQ(form.chkVendedor->Value(), 1);
    EXPECT_FALSE(form.chkTipo->Value());   // "s" is not "S"
    EXPECT_EQ(form.txtServidor->Text(), "fica");
    EXPECT_EQ(form.lblCodigo->Caption(), "Código");

    // Nulls clear, pre-select or uncheck; an item datum not in the list leaves the pre-selection.
    LmDAO::CarregaCampos(&form, le("Select * From Cliente Where idCliente = 2"));
    EXPECT_EQ(form.txtNome->Text(), "");
    EXPECT_EQ(form.mskCPF->ClipText(), "");
    EXPECT_EQ(form.txtLimite->Text(), "0,00");
    EXPECT_EQ(form.txtNascimento->Text(), "");
    EXPECT_EQ(form.cboEstado->ListIndex(), -1);
    EXPECT_EQ(form.cboClasse->ListIndex(), -1);
    EXPECT_EQ(form.cboDDD->ListIndex(), 0);   // m = 1: the first item, whose datum 0 matches too
    EXPECT_FALSE(form.optFeminino->Value());
    EXPECT_FALSE(form.optMasculino->Value());
    EXPECT_FALSE(form.optAtivo->Value());
    EXPECT_FALSE(form.optInativo->Value());
    EXPECT_TRUE(form.optSemRestricao->Value());   // the option of the blank value
    EXPECT_EQ(form.chkVendedor->Value(), 0);
    EXPECT_FALSE(form.chkTipo->Value());
    EXPECT_TRUE(boxes.boxes().empty());

    // What the form saves it shows again the same way.
    teste::FrmTesteCliente copia;
    LmDAO::CarregaCampos(&copia, le("Select * From Cliente Where idCliente = 1"));
    copia.txtCodigo->setText("");
    QString operacao = "INC";
    ASSERT_EQ(LmDAO::AutoSql(&copia, "Cliente", operacao), 1);
    teste::FrmTesteCliente terceira;
    LmDAO::CarregaCampos(&terceira, le("Select * From Cliente Where idCliente = 3"));
    EXPECT_EQ(terceira.txtLimite->Text(), "1.500,00");
    EXPECT_EQ(terceira.mskCPF->FormattedText(), "123.456.789-01");
    EXPECT_EQ(terceira.cboDDD->ListIndex(), 2);
    EXPECT_TRUE(terceira.optComRestricao->Value());

    // A column the row does not hold stops the loading and reaches the caller.
    teste::FrmTesteCliente parcial;
    try {
        LmDAO::CarregaCampos(&parcial, le("Select idCliente, Cliente From Cliente Where idCliente = 1"));
        ADD_FAILURE() << "loaded without CPF";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.Number, 3265);
    }
    EXPECT_EQ(parcial.txtNome->Text(), "Ana");
    EXPECT_EQ(parcial.txtLimite->Text(), "");
}

TEST_F(Gravacao, CarregaCamposConsultaLoadsOneTable)
{
    gConexao.Execute("Insert Into Conta (CodConta, Descricao, PR) Values (3, 'Aluguel', 'R')");
    gConexao.Execute("Insert Into ContaDet (CodContaDet, CodConta, ValorParcela, DataVcto, Documento, Documento2) "
                     "Values (8, 3, 1234.5, '2024-03-10', 'NF 1', 'X')");
    teste::FrmTesteConta form;
    form.txtValorParcela->setText("9,99");
    LmDAO::CarregaCamposConsulta(&form, le("Select * From Conta Where CodConta = 3"), "conta");
    EXPECT_EQ(form.txtCodConta->Text(), "3");
    EXPECT_EQ(form.txtDescricao->Text(), "Aluguel");
    EXPECT_TRUE(form.optReceber->Value());
    EXPECT_EQ(form.txtValorParcela->Text(), "9,99");
    EXPECT_EQ(form.txtCodParcela->Text(), "");

    LmDAO::CarregaCamposConsulta(&form, le("Select * From ContaDet Where CodContaDet = 8"), "ContaDet");
    EXPECT_EQ(form.txtCodParcela->Text(), "8");
    EXPECT_EQ(form.txtValorParcela->Text(), "1.234,50");
    EXPECT_EQ(form.txtVencimento->Text(), "10/03/2024");
    EXPECT_EQ(form.txtDocumento->Text(), "NF 1");
    EXPECT_EQ(form.txtSemTabela->Text(), "");   // no B section: never loaded here
    EXPECT_TRUE(boxes.boxes().empty());

    // A column the row lacks: the table and column, and the loading stops there.
    form.txtVencimento->setText("");
    boxes.answer(forms::vbOK);
    LmDAO::CarregaCamposConsulta(&form, le("Select CodContaDet, CodConta, ValorParcela From ContaDet"), "ContaDet");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Erro ao consultar a tabela CONTADET e o campo DATAVCTO");
    EXPECT_EQ(boxes.boxes()[0].icon, forms::vbCritical);
    EXPECT_EQ(boxes.boxes()[0].title, "BORVANTE");
    EXPECT_EQ(form.txtVencimento->Text(), "");
    EXPECT_EQ(form.txtDocumento->Text(), "NF 1");
}

// ---- LmDAO::AtualizaEstatisticasIndices ------------------------------------------------

// The server goes away for good in the middle of the indexes' statistics (the
// end of the daily closing): the loss is told once, and the loop stops at the
// statement that met it instead of meeting it again for every index left.
TEST_F(Gravacao, TheIndexStatisticsStopAtALostConnectionToldOnce)
{
    data::ProviderError perda;
    perda.Number = -902;
    perda.Description = "Error writing data to the connection.\nisc_net_write_err";
    perda.NativeError = 335544727;
    perda.EngineCodes = {335544727};
    int enviados = 0;
    gConexao.setFaultHook([&](const QString &op) {
        if ((op == "execute" && ++enviados > 2) || op == "attach")
            throw data::DbError(perda);
    });
    struct Volta {
        ~Volta()
        {
            gConexao.setFaultHook({});
            gConexao.ReconnectTimeout = 30;
        }
    } volta;
    gConexao.ReconnectTimeout = 0;
    boxes.answer(forms::vbOK, "A conexão com o banco de dados caiu e não foi restabelecida");
    int vistos = 0;
    EXPECT_THROW(LmDAO::AtualizaEstatisticasIndices(gConexao, [&](int, int) { ++vistos; }), data::ConnectionLost);
    EXPECT_EQ(vistos, 2) << "the loop went on past the lost connection";
    EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join('|').toStdString();
    EXPECT_FALSE(gConexao.inTransaction());
    // The closing's own call, a moment later, tells it no more.
    EXPECT_FALSE(LmDAO::TentaAtualizarEstatisticasIndices(gConexao));
}
