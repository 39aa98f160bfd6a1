// The code actions of the schema steps, run on real databases: a copy of the
// delivered database, or a scratch database with only the tables a step reads.
#include "common/Globals.h"
#include "common/LmMisc.h"
#include "database/DeliveredDatabase.h"
#include "database/StepCatalogue.h"
#include "database/StepRunner.h"
#include "database/testing/EarlierUpdater.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Error.h"

#include <QList>
#include <sodium.h>
#include <QRegularExpression>

using namespace database;
using namespace platform::forms;
using platform::data::Connection;
using platform::data::Recordset;

namespace {

struct Box {
    QString text;
    int style = 0;
    QString title;
};

// A context that keeps what the steps show and add, and answers the
// questions from a list (OK when the list is empty).
class RecordingContext : public StepContext {
public:
    explicit RecordingContext(Connection &cn, QList<int> answers = {}) : cn(cn), answers(std::move(answers)) {}
    Connection &connection() override { return cn; }
    void addLine(const QString &text) override { lines << text; }
    int message(const QString &text, int style, const QString &title) override
    {
        boxes.push_back({text, style, title});
        return answers.isEmpty() ? vbOK : answers.takeFirst();
    }
    void callRoutine(const QString &name) override { calls << "routine " + name; }
    void endProgram() override { calls << "end"; }
    void setPointer(int pointer) override { calls << QString("pointer %1").arg(pointer); }
    bool versionRecorded(int) override { return false; }
    void showClosingDialog() override { calls << "closing dialog"; }
    void goOnAfterFailure(int resumeAt) override { calls << QString("go on %1").arg(resumeAt); }

    Connection &cn;
    QList<int> answers;
    QStringList lines;
    QStringList calls;
    std::vector<Box> boxes;
};

const Step &step(int number)
{
    const Step *s = StepCatalogue::instance().find(number);
    if (!s)
        throw std::runtime_error("no such step");
    return *s;
}

void runCode(int number, int index, StepContext &c)
{
    const CodeAction *action = findCode(number, index);
    ASSERT_NE(action, nullptr);
    (*action)(c);
}

// The rows of a query, each as its values joined by "|" (without the blanks
// that pad fixed-length columns).
QStringList rows(Connection &cn, const QString &sql)
{
    static const QRegularExpression trailingBlanks(" +$");
    QStringList out;
    for (Recordset rs(cn, sql); !rs.EOF_(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i)
            values << (rs.value(i).isNull() ? "<null>" : rs.value(i).text().remove(trailingBlanks));
        out << values.join('|');
    }
    return out;
}

long long single(Connection &cn, const QString &sql)
{
    Recordset rs(cn, sql);
    return rs.value(0).isNull() ? 0 : rs.value(0).toLong();
}

// The owner record with CodigoDiverso 1 (added when the database has none).
void ownerRow(Connection &cn)
{
    if (single(cn, "Select Count(*) From CliDono") == 0)
        cn.Execute("Insert Into CliDono (IDCLIENTE) Values (1)");
    cn.Execute("Update CliDono set CodigoDiverso = 1");
}

} // namespace

// ---- On a copy of the delivered database ---------------------------------------

class StepCode : public database::testing::FreshDatabase {};

TEST_F(StepCode, EveryCodeItemOfTheStepFilesHasItsAction)
{
    for (const Step &s : StepCatalogue::instance().steps()) {
        int index = 0;
        for (const StepAction &a : s.actions) {
            if (a.kind == StepAction::Kind::Code) {
                EXPECT_NE(findCode(s.number, index), nullptr) << "step " << s.number << " code " << index;
                ++index;
            }
        }
    }
}

TEST_F(StepCode, TermRowsOneForEachPaymentTypeNumberedFromOne)
{
    gConexao.Execute("Delete From TipoPagamentoDia");
    gConexao.Execute("Insert Into TipoPagamento (TipoPagamento, Descricao) Values (7, 'SETE')");
    gConexao.Execute("Insert Into TipoPagamento (TipoPagamento, Descricao) Values (8, 'OITO')");
    const QStringList types = rows(gConexao, "Select TipoPagamento From TipoPagamento");

    RecordingContext c(gConexao);
    runCode(123, 0, c);

    QStringList expected;
    for (int i = 0; i < types.size(); ++i)
        expected << QString("%1|%2|100|0|0").arg(i + 1).arg(types[i]);
    EXPECT_EQ(rows(gConexao, "Select idTipoPagamentoDia, TipoPagamento, PorcPagto, Dias, PorcJuros From "
                             "TipoPagamentoDia Order By idTipoPagamentoDia"),
              expected);
}

// Products of the scale-label step: key, barcode before, barcode and label flag after.
struct ScaleProduct {
    int id;
    const char *before;
    const char *after;
    const char *label;
};

class ScaleLabels : public database::testing::FreshDatabase {
protected:
    const std::vector<ScaleProduct> products = {
        {1, "20015", "15", "S"},                    // a scale code: the leading zeros go
        {2, "20000", "002", "S"},                   // code 0 becomes 002, with a line
        {3, "20001", "001", "S"},                   // the owner's diverse code gets two zeros
        {4, "2001", "02001", "N"},                  // a short code gets one zero
        {5, "2000000001234", "2000000001234", "N"}, // a long code stays
        {7, "15", "015", "N"},                      // the holder of a new code is moved aside
    };

    void SetUp() override
    {
        FreshDatabase::SetUp();
        ownerRow(gConexao);
        gConexao.Execute("Insert Into Produto (IDPRODUTO, DESCRICAO) Values (1, 'PRODUTO')");
        for (const ScaleProduct &p : products)
            gConexao.Execute(QString("Insert Into ProdutoEstoque (IDITEMPRODUTO, IDPRODUTO, BARRA, VENDAATUAL, "
                                     "GERARETIQUETA) Values (%1, 1, '%2', 5, 'S')")
                                 .arg(p.id)
                                 .arg(p.before));
    }
};

TEST_F(ScaleLabels, YesRenumbersTheScaleCodes)
{
    RecordingContext c(gConexao, {vbYes});
    runActions(step(150), c);

    for (const ScaleProduct &p : products)
        EXPECT_EQ(rows(gConexao,
                       QString("Select Barra, GerarEtiqueta From ProdutoEstoque Where IDITEMPRODUTO = %1").arg(p.id)),
                  QStringList{QString("%1|%2").arg(p.after, p.label)})
            << "product " << p.id;
    EXPECT_EQ(c.lines, (QStringList{"Anotar o novo código de barra de 20000 para 002",
                                    "Os Produto  com código de barra <> do tamanho 13 agora tem o Zero a esquerda ( "
                                    "Somente os sem Balança - Nenhum no Cadastro de Produto)",
                                    "Cadastro de Produtos: Etiqueta de Cód.Barra Impressa na Balança = Sim (Para todos "
                                    "Produtos que começam com O Código de barra 20...)"}));
}

TEST_F(ScaleLabels, NoEndsTheStepAfterTheQuestion)
{
    RecordingContext c(gConexao, {vbNo});
    runActions(step(150), c);

    ASSERT_EQ(c.boxes.size(), 1u);
    EXPECT_EQ(c.boxes[0].text.toStdString(),
              "Este Cliente tem Balança que Imprime Etiqueta (Açougue ou Sacolão) - ATUALIZAR VERSÃO "
              "150 \r\rAtenção: Somente Clicar no Sim se o Cliente estiver Balança que Imprime "
              "Etiqueta");
    EXPECT_EQ(c.boxes[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(c.boxes[0].title.toStdString(), "Atualizar Versão 150");
    EXPECT_TRUE(c.lines.isEmpty());
    // the statement before the question was sent, nothing after it
    for (const ScaleProduct &p : products)
        EXPECT_EQ(rows(gConexao,
                       QString("Select Barra, GerarEtiqueta From ProdutoEstoque Where IDITEMPRODUTO = %1").arg(p.id)),
                  QStringList{QString("%1|N").arg(p.before)});
}

TEST_F(StepCode, SupplierGroupAndGoodsTypeOnlyWhenMissing)
{
    RecordingContext c(gConexao);
    const QString groups = "Select IDCONTAGRUPO, GRUPO From ContaGrupo Order By 1";
    const QString types = "Select IDCONTATIPO, TIPO From ContaTipo Order By 1";

    // present (the delivered database has both): nothing is added
    ASSERT_EQ(rows(gConexao, "Select GRUPO From ContaGrupo Where GRUPO = 'FORNECEDOR'").size(), 1);
    const QStringList groupsBefore = rows(gConexao, groups), typesBefore = rows(gConexao, types);
    runCode(151, 0, c);
    runCode(151, 1, c);
    EXPECT_EQ(rows(gConexao, groups), groupsBefore);
    EXPECT_EQ(rows(gConexao, types), typesBefore);

    // missing: added with the next key
    gConexao.Execute("Update ContaGrupo Set GRUPO = 'OUTRO' Where GRUPO = 'FORNECEDOR'");
    gConexao.Execute("Update ContaTipo Set TIPO = 'OUTRO' Where TIPO = 'MERCADORIA'");
    const long long nextGroup = single(gConexao, "Select Max(IDCONTAGRUPO) From ContaGrupo") + 1;
    const long long nextType = single(gConexao, "Select Max(IDCONTATIPO) From ContaTipo") + 1;
    runCode(151, 0, c);
    runCode(151, 1, c);
    EXPECT_EQ(rows(gConexao, "Select IDCONTAGRUPO From ContaGrupo Where GRUPO = 'FORNECEDOR'"),
              QStringList{QString::number(nextGroup)});
    EXPECT_EQ(rows(gConexao, "Select IDCONTATIPO From ContaTipo Where TIPO = 'MERCADORIA'"),
              QStringList{QString::number(nextType)});
}

TEST_F(StepCode, PendingPaymentTypeTakesTheNextCodeAndTheExistingKeys)
{
    const long long code = single(gConexao, "Select Max(TIPOPAGAMENTO) From TipoPagamento") + 1;
    const long long term = single(gConexao, "Select Max(IDTIPOPAGAMENTODIA) From TipoPagamentoDia") + 1;
    const QStringList group = rows(gConexao, "Select IDCONTAGRUPO From ContaGrupo Where GRUPO ='PENDENCIA'");
    const QStringList sales = rows(gConexao, "Select IDCONTATIPO From ContaTipo Where TIPO ='VENDAS'");
    ASSERT_EQ(group.size(), 1);
    ASSERT_EQ(sales.size(), 1);
    const long long types = single(gConexao, "Select Count(*) From ContaTipo");

    RecordingContext c(gConexao);
    runActions(step(491), c);

    EXPECT_EQ(single(gConexao, "Select Count(*) From ContaTipo"), types); // PENDENCIA and VENDAS exist
    EXPECT_EQ(rows(gConexao, QString("Select IDCONTAGRUPOVENDAS, IDCONTATIPOVENDAS, DESCRICAO, GERARCTAREC, "
                                     "DANFEFATVISTA, ATIVO From TipoPagamento Where TIPOPAGAMENTO = %1")
                                 .arg(code)),
              QStringList{group[0] + "|" + sales[0] + "|PENDENCIA|G|S|S"});
    EXPECT_EQ(rows(gConexao, QString("Select TIPOPAGAMENTO, PORCPAGTO, DIAS, PORCJUROS From TipoPagamentoDia Where "
                                     "IDTIPOPAGAMENTODIA = %1")
                                 .arg(term)),
              QStringList{QString("%1|100|0|0").arg(code)});
    ASSERT_EQ(c.boxes.size(), 1u);
    EXPECT_EQ(c.boxes[0].style, vbInformation);
    EXPECT_EQ(c.lines, QStringList{"Forma de pagamento com o Nome pendência"});
}

TEST_F(StepCode, AStoredTextKeepsItsApostrophe)
{
    ownerRow(gConexao);
    gConexao.Execute("Delete From CaminhoBalanca");
    gConexao.Execute("Update CliDono Set CaminhotxtBalanca = 'C:\\Balança d''Água'");
    RecordingContext c(gConexao);
    runCode(276, 0, c);
    EXPECT_EQ(rows(gConexao, "Select idCaminhoBala, CamBalanca From CaminhoBalanca"),
              QStringList{"1|C:\\Balança d'Água"});
}

TEST_F(StepCode, StepsThatTalkToTheRun)
{
    const struct {
        int step;
        QStringList calls;
    } cases[] = {
        {245, {"pointer 0", "closing dialog", "end"}},
        {398, {"go on 399"}},
        {399, {"go on 400"}},
        {400, {"go on 0"}},
    };
    for (const auto &t : cases) {
        RecordingContext c(gConexao);
        for (int i = 0; const CodeAction *a = findCode(t.step, i); ++i)
            (*a)(c);
        EXPECT_EQ(c.calls, t.calls) << "step " << t.step;
    }
}

// A hash of a password as the login keeps it (trimmed, upper-cased), at the
// least cost.
QString hashDe(const char *senha)
{
    EXPECT_GE(sodium_init(), 0);
    char hash[crypto_pwhash_STRBYTES];
    const QByteArray texto = QByteArray(senha).trimmed().toUpper();
    EXPECT_EQ(crypto_pwhash_str(hash, texto.constData(), quint64(texto.size()), crypto_pwhash_OPSLIMIT_MIN,
                                crypto_pwhash_MEMLIMIT_MIN),
              0);
    return QString::fromLatin1(hash);
}

TEST_F(StepCode, TheBuiltInUserIsMadeWithoutAPassword)
{
    EXPECT_EQ(rows(gConexao, "Select UsuSenha, UsuSituacao, CodPerfil From CadUsuarios Where UsuCodigo = 'PROGRAMADOR'"),
              QStringList{LmMisc::SenhaNaoDefinida + "|A|3"});
    gConexao.Execute("Delete From CadUsuarios Where UsuCodigo = 'PROGRAMADOR'");
    RecordingContext c(gConexao);
    runCode(986, 0, c);
    EXPECT_EQ(rows(gConexao, "Select UsuSenha From CadUsuarios Where UsuCodigo = 'PROGRAMADOR'"),
              QStringList{LmMisc::SenhaNaoDefinida});
    EXPECT_EQ(c.lines, QStringList{"Cadastro Usuário Programador"});
}

// The earlier updater gave PROGRAMADOR the password PROG18: still unchanged
// (scrambled as it stored it, or hashed by this login once it accepted it)
// the update takes it away; one an administrator changed stays.
TEST_F(StepCode, TheBuiltInPasswordOfTheEarlierUpdaterIsTakenAwayAndAChangedOneKept)
{
    const QString embutida = LmMisc::CodificaSenha("PROG18");
    const struct {
        QString antes;
        bool tirada;
    } cases[] = {
        {embutida, true},
        {embutida + "  ", true},
        {embutida.toLower(), true},
        {hashDe("PROG18"), true},
        {hashDe(" prog18 "), true},
        {LmMisc::CodificaSenha("PROG19"), false},
        {hashDe("OUTRA1"), false},
        {LmMisc::SenhaNaoDefinida, true},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.antes.toStdString());
        gConexao.Execute("Update CadUsuarios Set UsuSenha = ? Where UsuCodigo = 'PROGRAMADOR'", {t.antes});
        RecordingContext c(gConexao);
        runActions(step(1187), c);
        EXPECT_EQ(rows(gConexao, "Select UsuSenha From CadUsuarios Where UsuCodigo = 'PROGRAMADOR'"),
                  QStringList{t.tirada ? LmMisc::SenhaNaoDefinida : t.antes});
    }
    // Another user with that password keeps it: it was given by its administrator.
    gConexao.Execute("Insert Into CadUsuarios (UsuCodigo, UsuSenha, CodPerfil, UsuSituacao) Values ('ANA', ?, 7, 'A')",
                     {embutida});
    RecordingContext c(gConexao);
    runActions(step(1187), c);
    EXPECT_EQ(rows(gConexao, "Select UsuSenha From CadUsuarios Where UsuCodigo = 'ANA'"), QStringList{embutida});
}

// The delivered SUPERVISOR and GERENTE hold the menus of the counter and the
// cash register, every other menu of the main window denied; the step gives
// them to such a profile of an older database only while it holds no right.
TEST_F(StepCode, TheCounterProfilesGetTheirMenusOnlyWhenTheyHoldNone)
{
    const QString caixa = "0100,0101,0300,0301,0302,0303,0700,0701,0702,0703,0706,0708,0715,0716,0720,0724";
    const QString gerente = "0305,0200,0201,0205,0800,0827,0828,0829,0830,0835,0836,0841,1000,1011,1020";
    constexpr int kMenus = 100;   // the menus that carry an access id
    // The menus seen, each as the rights editor writes it; then how many are denied.
    const auto direitos = [](int perfil) {
        const QString de = " From CadAcessMenu Where CodPerfil = " + QString::number(perfil);
        QStringList linhas = rows(gConexao, "Select AceId, AceSN, AceAltera, UsuCodigo" + de +
                                                " And AceSN = 'S' Order By AceId");
        linhas << QString::number(single(gConexao, "Select Count(*)" + de + " And AceSN = 'N' And AceAltera = 'N'"));
        return linhas;
    };
    const auto esperados = [](const QString &ids, const QString &quem = "QEL") {
        QStringList ordenados = ids.split(',');
        ordenados.sort();
        QStringList linhas;
        for (const QString &id : ordenados)
            linhas << id + "|S|S|" + quem;
        return linhas << QString::number(kMenus - ordenados.size());
    };
    const QStringList supervisor = direitos(7), administrador = direitos(3);
    EXPECT_EQ(supervisor, esperados(caixa));
    EXPECT_EQ(direitos(9), esperados(caixa + "," + gerente));
    EXPECT_EQ(single(gConexao, "Select Count(*) From CadAcessMenu Where CodPerfil In (7, 9)"), 2 * kMenus);

    // An older database: SUPERVISOR without rights, GERENTE with the shop's own,
    // and a second profile named gerente made by the shop.
    gConexao.Execute("Delete From CadAcessMenu Where CodPerfil In (7, 9)");
    gConexao.Execute("Insert Into CadAcessMenu (CodPerfil, AceId, AceSN, AceAltera, UsuCodigo) Values "
                     "(9, '0700', 'S', 'S', 'DONO')");
    gConexao.Execute("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (12, ' gerente')");
    gConexao.Execute("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (20, 'CAIXA')");
    RecordingContext c(gConexao);
    runActions(step(1189), c);
    EXPECT_EQ(direitos(7), supervisor);
    EXPECT_EQ(direitos(9), (QStringList{"0700|S|S|DONO", "0"}));
    EXPECT_EQ(direitos(12), esperados(caixa + "," + gerente));
    EXPECT_EQ(direitos(20), QStringList{"0"});
    EXPECT_EQ(direitos(3), administrador);
    // Again: nothing more.
    runActions(step(1189), c);
    EXPECT_EQ(direitos(7), supervisor);
}

// The delivered ADMINISTRADOR sees every menu of the main window. On a
// database whose administrator holds the rights the earlier updater gave it,
// the step gives the profile each menu it holds no row for; a menu the shop
// denied it stays denied, and the rows of ids no menu carries are kept.
TEST_F(StepCode, TheAdministratorProfileSeesEveryMenuButThoseTheShopDenied)
{
    // SUPERVISOR's rows name every menu of the main window, as the rights
    // editor writes them.
    ASSERT_EQ(single(gConexao, "Select Count(*) From CadAcessMenu Where CodPerfil = 7"), 100);
    const auto negados = [] {
        return rows(gConexao, "Select M.AceId From CadAcessMenu M Where M.CodPerfil = 7 And Not Exists (Select 1 "
                              "From CadAcessMenu A Where A.CodPerfil = 3 And A.AceId = M.AceId And A.AceSN = 'S' "
                              "And A.AceAltera = 'S') Order By M.AceId");
    };
    const auto repetidos = [] {
        return single(gConexao, "Select Count(*) From (Select AceId From CadAcessMenu Where CodPerfil = 3 "
                                "Group By AceId Having Count(*) > 1)");
    };
    const auto linhas3 = [] { return single(gConexao, "Select Count(*) From CadAcessMenu Where CodPerfil = 3"); };
    EXPECT_EQ(negados(), QStringList{});
    EXPECT_EQ(repetidos(), 0);
    const QStringList outros =
        rows(gConexao, "Select CodPerfil, AceId, AceSN From CadAcessMenu Where CodPerfil <> 3 Order By 1, 2");

    struct Caso {
        const char *nome;
        QStringList sql;     // what the shop did after the earlier updater
        QStringList negados; // the menus the profile is left without
    };
    const Caso casos[] = {
        {"the earlier updater's rights", {}, {}},
        {"menus the shop denied",
         {"Update CadAcessMenu Set AceSN = 'N', AceAltera = 'N', UsuCodigo = 'DONO' Where CodPerfil = 3 And "
          "AceId = '0110'",
          "Insert Into CadAcessMenu (CodPerfil, AceId, AceSN, AceAltera, UsuCodigo) Values (3, '0801', 'N', 'N', "
          "'DONO')",
          "Update CadAcessMenu Set AceAltera = 'N' Where CodPerfil = 3 And AceId = '0112'"},
         {"0110", "0112", "0801"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        database::testing::makeEarlierAdministratorRights(gConexao);
        // The earlier rights leave out the reports and most of Administração.
        ASSERT_EQ(linhas3(), 165);
        EXPECT_TRUE(negados().contains("0800"));
        EXPECT_TRUE(negados().contains("1003"));
        for (const QString &sql : caso.sql)
            gConexao.Execute(sql);
        const long long antes = linhas3();
        RecordingContext c(gConexao);
        applyStep(step(1192), c, [] { recordStep(gConexao, 1192); });
        EXPECT_EQ(negados(), caso.negados);
        EXPECT_EQ(repetidos(), 0);
        // Only rows for the menus it lacked, each written as the earlier lists were.
        EXPECT_EQ(single(gConexao, "Select Count(*) From CadAcessMenu Where CodPerfil = 3 And AceId = '2125'"), 1);
        EXPECT_EQ(rows(gConexao, "Select Distinct AceSN || AceAltera || UsuCodigo From CadAcessMenu Where "
                                 "CodPerfil = 3 And AceId In ('0800', '1003', '1007')"),
                  QStringList{"SSQEL"});
        EXPECT_EQ(c.lines, QStringList{step(1192).actions.back().text});
        // Again: nothing more.
        const long long depois = linhas3();
        EXPECT_GT(depois, antes);
        runActions(step(1192), c);
        EXPECT_EQ(linhas3(), depois);
        EXPECT_EQ(rows(gConexao, "Select CodPerfil, AceId, AceSN From CadAcessMenu Where CodPerfil <> 3 Order By 1, 2"),
                  outros);
    }

    // A database without the profile gets no rows for it.
    gConexao.Execute("Delete From CadAcessMenu Where CodPerfil = 3");
    gConexao.Execute("Delete From CadPerfilUsu Where CodPerfil = 3");
    RecordingContext c(gConexao);
    runActions(step(1192), c);
    EXPECT_EQ(linhas3(), 0);
}

// A step of this system from 1187 on runs whole: a statement failing in it
// (here the last of step 1188, after the settlements and the day's lines were
// changed) leaves neither its record nor any change nor its line; run again,
// it is done whole.
TEST_F(StepCode, AStepOfThisSystemFailingLeavesNothingAndRunsWholeAgain)
{
    gConexao.Execute("Delete From TREVANDIL Where Numero = 1188");
    gConexao.Execute("Insert Into Comanda (idComanda, Status, Total, ValorGarcom, Caixa) Values (71, 'F', 40, 4, 1)");
    for (int i = 0; i < 2; ++i)
        gConexao.Execute("Insert Into BaixaReceber (idComanda, ValorCobrado, ValorGarcom) Values (71, 22, 4)");
    const QString servicos = "Select ValorGarcom From BaixaReceber Order By idBaixa";
    const QString registro = "Select Numero From TREVANDIL Where Numero = 1188";
    ASSERT_TRUE(step(1188).whole);
    EXPECT_FALSE(step(1186).whole);
    RecordingContext c(gConexao);
    gConexao.setStatementFaultHook([](const QString &sql) {
        if (sql.contains("UPDATE ComandaMovimento SET"))
            throw platform::vb::Error(5, "falha no meio do passo");
    });
    int recordados = 0;
    EXPECT_THROW(applyStep(step(1188), c, [&recordados] { ++recordados; }), std::exception);
    gConexao.setStatementFaultHook(nullptr);
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(rows(gConexao, servicos), (QStringList{"4", "4"}));
    EXPECT_TRUE(rows(gConexao, registro).isEmpty());
    EXPECT_TRUE(c.lines.isEmpty());
    applyStep(step(1188), c, [&recordados] { ++recordados; });
    EXPECT_EQ(rows(gConexao, servicos), (QStringList{"4", "0"}));
    EXPECT_EQ(rows(gConexao, registro), QStringList{"1188"});
    EXPECT_EQ(c.lines, QStringList{step(1188).actions.back().text});
    // The step records itself, in its transaction.
    EXPECT_EQ(recordados, 0);
}

// ---- On a scratch database -------------------------------------------------------

class ScratchDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir.filePath("SCRATCH.FDB");
        createEmptyDatabase(path);
        cn.Open(connectionTextFor(path));
    }
    void TearDown() override { cn.Close(); }

    QTemporaryDir dir;
    Connection cn;
};

TEST_F(ScratchDatabase, LineGeneratorStartsAfterTheHighestKeyOfBothLineTables)
{
    cn.Execute("Create Table ComandaMovimento (IDITEMCOMANDA Integer)");
    cn.Execute("Create Table ComandaMovimentoDia (IDITEMCOMANDA Integer)");
    cn.Execute("Create Generator GEN_ID_COMANDAMOVIMENTODIA");
    const struct {
        QList<int> closed, day;
        long long generator;
    } cases[] = {
        {{}, {}, 0},      // both empty
        {{}, {4, 9}, 10}, // only the day's lines
        {{5}, {}, 6},     // only the closed lines
        {{12}, {9}, 13},  // the higher of the two
        {{3}, {9}, 10},
    };
    for (const auto &t : cases) {
        cn.Execute("Delete From ComandaMovimento");
        cn.Execute("Delete From ComandaMovimentoDia");
        cn.Execute("set GENERATOR GEN_ID_COMANDAMOVIMENTODIA TO 77");
        for (int k : t.closed)
            cn.Execute(QString("Insert Into ComandaMovimento Values (%1)").arg(k));
        for (int k : t.day)
            cn.Execute(QString("Insert Into ComandaMovimentoDia Values (%1)").arg(k));
        RecordingContext c(cn);
        for (int i = 0; i < 4; ++i)
            runCode(392, i, c);
        EXPECT_EQ(single(cn, "Select Gen_Id(GEN_ID_COMANDAMOVIMENTODIA, 0) From RDB$DATABASE"), t.generator)
            << "closed " << t.closed.size() << " day " << t.day.size();
    }
}

TEST_F(ScratchDatabase, ItemKeysRefuseDeletesAndNameTheItemsThatAlreadyBreakOne)
{
    for (const char *ddl : {
             "Create Table Produto (idProduto Integer Not Null Primary Key, Descricao Varchar(20))",
             "Create Table ProdutoGrupo (idProdGrupo Integer Not Null Primary Key, Descricao Varchar(20))",
             "Create Table SubGrupo (idSubGrupo Integer Not Null Primary Key, Descricao Varchar(20))",
             "Create Table Fabricante (idFabricante Integer Not Null Primary Key, NomeRazao Varchar(25))",
             "Create Table Unidade (idUnidade Integer Not Null Primary Key, Descricao Varchar(15))",
             "Create Table ProdutoEstoque (IDITEMPRODUTO Integer Not Null Primary Key, idProduto Integer, "
             "idProdGrupo Integer, idSubGrupo Integer, IdFabricante Integer, IdUnidade Integer)",
         })
        cn.Execute(ddl);
    for (const char *row : {
             "Insert Into Produto Values (1, 'CAFE')",
             "Insert Into ProdutoGrupo Values (1, 'BEBIDAS')",
             "Insert Into SubGrupo Values (1, 'QUENTES')",
             "Insert Into Fabricante Values (1, 'TORREFACAO')",
             "Insert Into Unidade Values (1, 'UN')",
             "Insert Into Unidade Values (2, 'KG')",
             "Insert Into ProdutoEstoque Values (1, 1, 1, 1, 1, 1)",
             "Insert Into ProdutoEstoque Values (2, 1, 9, Null, Null, 1)",
             "Insert Into ProdutoEstoque Values (5, 1, 7, Null, Null, Null)",
         })
        cn.Execute(row);
    RecordingContext c(cn);
    for (int i = 0; const CodeAction *a = findCode(1179, i); ++i)
        (*a)(c);
    EXPECT_EQ(c.lines,
              QStringList{"Chave fkProdEstGrupo não criada: produtos 2, 5 apontam para ProdutoGrupo inexistente"});
    EXPECT_EQ(rows(cn, "Select Trim(RDB$CONSTRAINT_NAME) From RDB$RELATION_CONSTRAINTS Where RDB$CONSTRAINT_TYPE = "
                       "'FOREIGN KEY' Order By 1"),
              QStringList({"FKPRODESTFABRICANTE", "FKPRODESTPRODUTO", "FKPRODESTSUBGRUPO", "FKPRODESTUNIDADE"}));
    // A row in use is refused with the foreign key's code; one no item uses goes.
    for (const char *used : {"Delete From Produto Where idProduto = 1", "Delete From SubGrupo Where idSubGrupo = 1",
                             "Delete From Fabricante Where idFabricante = 1", "Delete From Unidade Where idUnidade = 1"}) {
        try {
            cn.Execute(used);
            ADD_FAILURE() << used;
        } catch (const platform::data::DbError &e) {
            EXPECT_EQ(e.SqlCode, -530) << used;
        }
    }
    cn.Execute("Delete From Unidade Where idUnidade = 2");
    cn.Execute("Delete From ProdutoGrupo Where idProdGrupo = 1");
    EXPECT_EQ(single(cn, "Select Count(*) From Unidade"), 1);
}

TEST_F(ScratchDatabase, AnItemKeyLeftOutIsCreatedByALaterStepOnceTheItemsAreMended)
{
    for (const char *sql : {
             "Create Table Produto (idProduto Integer Not Null Primary Key)",
             "Create Table ProdutoGrupo (idProdGrupo Integer Not Null Primary Key)",
             "Create Table SubGrupo (idSubGrupo Integer Not Null Primary Key)",
             "Create Table Fabricante (idFabricante Integer Not Null Primary Key)",
             "Create Table Unidade (idUnidade Integer Not Null Primary Key)",
             "Create Table ProdutoEstoque (IDITEMPRODUTO Integer Not Null Primary Key, idProduto Integer, "
             "idProdGrupo Integer, idSubGrupo Integer, IdFabricante Integer, IdUnidade Integer)",
         })
        cn.Execute(sql);
    cn.Execute("Insert Into ProdutoGrupo Values (1)");
    cn.Execute("Insert Into ProdutoEstoque Values (2, Null, 9, Null, Null, Null)");
    const auto roda = [&](int step) {
        RecordingContext c(cn);
        for (int i = 0; const CodeAction *a = findCode(step, i); ++i)
            (*a)(c);
        return c.lines;
    };
    const auto chaves = [&] {
        return rows(cn, "Select Count(*) From RDB$RELATION_CONSTRAINTS Where RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'");
    };
    EXPECT_EQ(roda(1179).size(), 1);
    EXPECT_EQ(chaves(), QStringList{"4"});
    // Still broken: named again, nothing created.
    EXPECT_EQ(roda(1186),
              QStringList{"Chave fkProdEstGrupo não criada: produtos 2 apontam para ProdutoGrupo inexistente"});
    EXPECT_EQ(chaves(), QStringList{"4"});
    // Mended: the key is created; the others, already there, are left alone.
    cn.Execute("Update ProdutoEstoque Set idProdGrupo = 1");
    EXPECT_TRUE(roda(1186).isEmpty());
    EXPECT_EQ(chaves(), QStringList{"5"});
    try {
        cn.Execute("Delete From ProdutoGrupo");
        ADD_FAILURE() << "group in use deleted";
    } catch (const platform::data::DbError &e) {
        EXPECT_EQ(e.SqlCode, -530);
    }
}
