// The two reference loads on the delivered database, through a window that
// records what the loads do to it: rows written, stage counters, bar values
// (with the number of statements sent when each was set), change-list lines
// and boxes, on a complete run and when a statement fails.
#include "updater/reference/ReferenceLoads.h"

#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/vb/App.h"
#include "updater/reference/ReferenceData.h"

#include <map>
#include <set>

using namespace platform;
using reference::ReferenceLoads;

namespace {

// The first box of both loads. The click helpers queue its answer ahead of the closing box, and
// expectStoppedWindow finds it at texts()[0] even when the first statement fails.
const QString kAviso = QStringLiteral("Não feche a janela até que apresente a mensagem de finalização pode ocorrer "
                                      "pequenos travamentos na tela durante o processo aguarde.");
const QString kFimCest = QStringLiteral("FIM da Atualização CEST");
const QString kFimMunicipio = QStringLiteral("FIM da Atualização MUNICIPIO IBGE");
const QString kLinhaCest = QStringLiteral("Foi Atualizado O CEST de acordo com os NCM's cadastrados nos produtos");
const QString kLinhaMunicipio = QStringLiteral("Foi Atualizado O Municipio IBGE acordo com cada ESTADO");
// Used at both ends of a simulated failure: watch() throws it as the error's text, and the click
// helpers then expect the closing box to contain it.
const QString kFalha = QStringLiteral("Unable to complete network request to host \"localhost\".");

// One setting of the bar, paired with the statement count at that moment. A whole run's list
// therefore proves when the bar moved as well as how far. Equality is exact on the float, so
// expected values are written to float precision: stage 2 of 7 is 28.571428f.
struct BarValue {
    float value;
    int sent; // statements sent before the bar took the value
    bool operator==(const BarValue &o) const { return value == o.value && sent == o.sent; }
};
// Lets a failed comparison print the pairs readably, for example (28.5714 @46).
std::ostream &operator<<(std::ostream &os, const BarValue &b)
{
    return os << "(" << b.value << " @" << b.sent << ")";
}

// The window as the loads see it, starting as the schema update leaves it.
struct RecordingWindow : reference::LoadWindow {
    // The same connection that carries the fixture's fault hook, so what the loads execute through
    // the window is counted and can be made to fail.
    data::Connection &ConexaoGlobal() override { return gConexao; }
    void setInformacaoVersaoCaption(const QString &c) override { informacaoVersao = c; }
    void setNVersaoCaption(const QString &c) override { nVersao = c; }
    void showAguardeDemora() override { aguardeDemora = true; }
    void clearChanges() override { changes.clear(); }
    void addChange(const QString &line) override { changes << line; }
    // Reads the fixture's counter through the pointer, so sent must be set before a load runs. A
    // value recorded as {28.571428, 46} means 46 statements had been sent and the 47th had not.
    void setStatusValue(float percent) override { bar.push_back({percent, *sent}); }
    qint16 &StatusNrFinalCest() override { return statusCest; }
    qint16 &StatusNrFinalMunicipioIBGE() override { return statusMunicipio; }

    // The captions, the counters and the change list start with values a load must replace. A test
    // that later finds empty captions, a counter of 7 or a single line knows that the load did it.
    QString informacaoVersao = QStringLiteral("NÚMERO DA VERSÃO");
    QString nVersao = QStringLiteral("1161");
    bool aguardeDemora = false;
    qint16 statusCest = 0;
    qint16 statusMunicipio = 0;
    QStringList changes{QString(), QStringLiteral("Versão atualizada")};
    std::vector<BarValue> bar;
    // Points at Loads::sent. A newly made window holds null here, so SetUp and freshRun(true) both
    // set it.
    const int *sent = nullptr;
};

// One entry into a procedure of the loads, with its stage counter before and after. The list of
// calls shows which procedures ran, in what order, and which one was cut short.
struct Call {
    std::string procedure;
    int in, out; // out: -1 when it failed
    bool operator==(const Call &o) const { return procedure == o.procedure && in == o.in && out == o.out; }
};
std::ostream &operator<<(std::ostream &os, const Call &c)
{
    return os << c.procedure << "(" << c.in << "->" << c.out << ")";
}

// The loads with each procedure's counter recorded on the way in and out.
struct RecordingLoads : ReferenceLoads {
    using ReferenceLoads::ReferenceLoads;
    std::vector<Call> calls;
// Overrides one procedure of the loads. The record is pushed with out = -1 before the real
// procedure is called, and out is filled in only on return. An exception skips that last line, so
// a failed procedure stays in the list as, for example, 5->-1.
#define RECORD(name)                                                                                                   \
    void name(qint16 &Status) override                                                                                 \
    {                                                                                                                  \
        calls.push_back({#name, Status, -1});                                                                          \
        ReferenceLoads::name(Status);                                                                                  \
        calls.back().out = Status;                                                                                     \
    }
    RECORD(AtualizaCEST1)
    RECORD(AtualizaCEST2)
    RECORD(AtualizaMunicipioIBGE1)
    RECORD(AtualizaMunicipioIBGE2)
    RECORD(AtualizaMunicipioIBGE3)
    RECORD(AtualizaMunicipioIBGE4)
    RECORD(AtualizaMunicipioIBGE5)
    RECORD(AtualizaMunicipioIBGE6)
    RECORD(AtualizaMunicipioIBGE7)
#undef RECORD
};

// Each test arms the statement counter, queues the answers to the two boxes and clicks. It then
// compares the recorded window, the recorded calls and the table with what the reference list
// says. The counter ties these together: a failing statement's number predicts the rows written,
// the bar and the procedures entered.
class Loads : public database::testing::FreshDatabase {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        // Every statement of a load commits, and with synchronous writes each
        // commit waits for the disk: these tests look at what is written, so
        // their copy writes asynchronously (the benchmark keeps the delivered
        // setting).
        gConexao.Close();
        // Done between Close and Open, so that the connection the loads use is opened after the
        // setting has changed.
        database::setForcedWrites(path, false);
        gConexao.Open(database::connectionTextFor(path));
        window.sent = &sent;
    }

    // The statements a finished load sends after its own: one recomputing
    // each index's statistics.
    static int estatisticas()
    {
        // Counted from the database instead of written as a number, so the totals hold when the
        // schema gains or loses an index. The tests call it after the click has removed the hook,
        // so this query does not disturb sent.
        return int(data::Recordset(gConexao, "Select Count(*) From RDB$INDICES Where Coalesce(RDB$SYSTEM_FLAG, 0) <> 1 "
                                             "And Coalesce(RDB$INDEX_INACTIVE, 0) = 0")
                       .value(0)
                       .toLong());
    }

    // Counts the statements the load sends; the failAt-th one fails as a
    // lost connection would, before it reaches the database.
    void watch(int failAt = 0)
    {
        sent = 0;
        // Runs ahead of the operation it is told about. Operations other than "execute" return at
        // once and are not numbered, so failAt refers to executed statements only.
        gConexao.setFaultHook([this, failAt](const QString &op) {
            if (op != "execute")
                return;
            // The count goes up before the comparison, which has two effects. The failing
            // statement is itself counted, so a stopped run ends with sent == failAt. With the
            // default failAt of 0 the test cannot match, because sent is at least 1 here.
            if (++sent == failAt)
                throw data::DbError(kFalha, -902);
        });
    }

    // lastBox: a fragment of the box that ends the run.
    void clickCest(int failAt = 0, const QString &lastBox = kFimCest)
    {
        // The hook and both answers must be in place before the click, which runs the load through
        // to its closing box. An injected failure expects kFalha and ignores lastBox; a failure
        // raised by the database itself is tested with failAt 0 and its own fragment in lastBox.
        watch(failAt);
        boxes->answer(forms::vbOK, kAviso);
        boxes->answer(forms::vbOK, failAt ? kFalha : lastBox);
        loads.cmdCest_Click();
        // Removed at once, so that the queries the test makes afterwards are neither counted nor
        // failed.
        gConexao.setFaultHook(nullptr);
    }

    // Works as clickCest does. failAt counts through the whole run, across all seven procedures,
    // and does not start again in each one.
    void clickMunicipio(int failAt = 0, const QString &lastBox = kFimMunicipio)
    {
        watch(failAt);
        boxes->answer(forms::vbOK, kAviso);
        boxes->answer(forms::vbOK, failAt ? kFalha : lastBox);
        loads.cmdMunicipioIBGE_Click();
        gConexao.setFaultHook(nullptr);
    }

    // What a stopped load leaves of the window.
    void expectStoppedWindow()
    {
        // The captions are cleared and the waiting notice is shown before the first statement, so
        // they look the same wherever the load stopped. The change list is empty because the old
        // lines are cleared at the start and the load's own line is added only by a run that
        // completes.
        EXPECT_EQ(window.informacaoVersao, "");
        EXPECT_EQ(window.nVersao, "");
        EXPECT_TRUE(window.aguardeDemora);
        EXPECT_TRUE(window.changes.isEmpty());
        // Guards the two index accesses below. Being an ASSERT inside a helper, it leaves only the
        // helper, and the calling test goes on.
        ASSERT_EQ(boxes->texts().size(), 2);
        EXPECT_EQ(boxes->texts()[0], kAviso);
        EXPECT_TRUE(boxes->texts()[1].startsWith("Nome Erro :")) << boxes->texts()[1].toStdString();
    }

    // Null becomes the text "<null>", so a row the load did not reach can be told from one that
    // holds an empty code.
    std::map<int, QString> cestByKey()
    {
        std::map<int, QString> out;
        for (data::Recordset rs(gConexao, "Select idNCM, CEST From NCM"); !rs.EOF_(); rs.MoveNext())
            out[int(rs("idNCM").toLong())] = rs("CEST").isNull() ? QStringLiteral("<null>") : rs("CEST").text();
        return out;
    }

    // Ordered by key, not by the order of writing. With a full table, rows[i] has key i + 1 and
    // can be compared directly with municipioRows()[i], although the load sends some keys out of
    // order.
    std::vector<reference::MunicipioRow> municipios()
    {
        std::vector<reference::MunicipioRow> out;
        data::Recordset rs(gConexao,
                           "Select idMunic, idUf, UF, NomeUF, CodMunic, Municipio From MunicipioIBGE Order By idMunic");
        for (; !rs.EOF_(); rs.MoveNext())
            out.push_back({qint32(rs("idMunic").toLong()), qint32(rs("idUf").toLong()), rs("UF").text(),
                           rs("NomeUF").text(), rs("CodMunic").text(), rs("Municipio").text()});
        return out;
    }

    std::vector<int> municipioKeys()
    {
        std::vector<int> keys;
        for (const auto &r : municipios())
            keys.push_back(r.idMunic);
        return keys;
    }

    // Fresh records for one more run of the same loads; the window as the
    // last run left it, or as the schema update leaves it.
    void freshRun(bool newWindow = false)
    {
        // The old object is destroyed before its successor is built. Assigning the result of
        // make_unique directly would construct the new one while the old one still existed.
        boxes.reset();
        boxes = std::make_unique<forms::ScriptedBoxes>();
        if (newWindow) {
            // Assigned in place, so loads goes on working with the same window object. The
            // assignment also resets sent to null, which is why the next line restores it.
            window = RecordingWindow();
            window.sent = &sent;
        }
        window.bar.clear();
        loads.calls.clear();
    }

    // Statements executed since the last watch(), including one that was made to fail.
    int sent = 0;
    std::unique_ptr<forms::ScriptedBoxes> boxes = std::make_unique<forms::ScriptedBoxes>();
    RecordingWindow window;
    // Built from window, so it has to be declared after it: members are constructed in the order
    // of declaration.
    RecordingLoads loads{window};
};

bool sameRow(const reference::MunicipioRow &a, const reference::MunicipioRow &b)
{
    return a.idMunic == b.idMunic && a.idUf == b.idUf && a.uf == b.uf && a.nomeUf == b.nomeUf &&
           a.codMunic == b.codMunic && a.municipio == b.municipio;
}

// ---- CEST -------------------------------------------------------------------

// One NCM row per text the list names (keys 1..850, in order of first
// appearance), and rows the list must not touch.
struct NcmRows {
    std::vector<QString> texts;       // key - 1 -> text
    std::map<int, QString> untouched; // key -> CEST it holds
};

// The load matches a code by its whole text. The extra rows show this: "20091100" is not touched
// by the entry for "2009", and "1806.90.00" is not touched by the one for "18069000". Row 904
// repeats "2009" and must be updated together with the first row that has it.
NcmRows insertNcmRows()
{
    NcmRows rows;
    std::set<QString> seen;
    for (const auto &r : reference::cestRows())
        if (seen.insert(r.ncm).second)
            rows.texts.push_back(r.ncm);
    for (size_t i = 0; i < rows.texts.size(); ++i)
        gConexao.Execute("Insert Into NCM (idNCM, CodigoNCM) Values (?, ?)", {int(i + 1), rows.texts[i]});
    // A full code of a listed heading, a listed code with its dots, a code the
    // list does not name, and a second row of a listed code.
    const std::tuple<int, const char *, const char *> extra[] = {
        {901, "20091100", "9999999"},
        {902, "1806.90.00", "8888888"},
        {903, "99999999", "7777777"},
        {904, "2009", nullptr},
    };
    for (const auto &[key, code, cest] : extra) {
        gConexao.Execute("Insert Into NCM (idNCM, CodigoNCM, CEST) Values (?, ?, ?)",
                         {key, code, cest ? QVariant(cest) : QVariant()});
        // Row 904 has no code to keep, so it stays out of untouched and the test checks it
        // separately.
        if (cest)
            rows.untouched[key] = cest;
    }
    return rows;
}

// The CEST each listed text holds after statements 1..last.
std::map<QString, QString> cestAfter(int last)
{
    // The list may name a text more than once, and a later entry overwrites an earlier one, as the
    // statements do in the table. Statement n is entry n - 1; last = 0 gives an empty map, which
    // is what a failure at statement 1 leaves.
    std::map<QString, QString> out;
    for (int i = 0; i < last; ++i)
        out[reference::cestRows()[size_t(i)].ncm] = reference::cestRows()[size_t(i)].cest;
    return out;
}

// The bar shows the stage as a percentage of 7: 2/7 after 46 statements, 3/7 after 186, 4/7 after
// 493, 6/7 after 571 and 7/7 after all 1259. Stages 1 and 5, the values the two procedures are
// entered with, set no bar value.
const std::vector<BarValue> kCestBar{
    {0, 0}, {28.571428f, 46}, {42.857143f, 186}, {57.142857f, 493}, {85.714287f, 571}, {100, 1259}};

TEST_F(Loads, CestSetsTheNamedCodesOnly)
{
    const NcmRows rows = insertNcmRows();
    EXPECT_EQ(window.statusCest, 0);
    clickCest();

    EXPECT_EQ(sent, 1259 + estatisticas());
    EXPECT_EQ(window.statusCest, 7);
    // The second procedure is entered with 5, one past the 4 the first one ended on.
    EXPECT_EQ(loads.calls, (std::vector<Call>{{"AtualizaCEST1", 1, 4}, {"AtualizaCEST2", 5, 7}}));
    EXPECT_EQ(window.bar, kCestBar);
    EXPECT_EQ(window.changes, QStringList{kLinhaCest});
    EXPECT_EQ(window.informacaoVersao, "");
    EXPECT_EQ(window.nVersao, "");
    EXPECT_TRUE(window.aguardeDemora);
    ASSERT_EQ(boxes->texts(), QStringList({kAviso, kFimCest}));
    for (const forms::BoxRecord &b : boxes->boxes()) {
        EXPECT_EQ(b.buttons, forms::vbOKOnly);
        EXPECT_EQ(b.icon, 0);
        EXPECT_EQ(b.title, vb::App::Title());
    }

    // Every listed text ends with the highest code the list gives it.
    std::map<QString, QString> highest;
    // Compares the codes as text, which agrees with their numeric order while they have the same
    // number of digits. A text seen for the first time starts from an empty string, which is below
    // any code.
    for (const auto &r : reference::cestRows())
        highest[r.ncm] = std::max(highest[r.ncm], r.cest);
    // The table keeps the last code written, so this holds only while the list's order puts the
    // highest code of a text last. Reordering the list could break it.
    EXPECT_EQ(highest, cestAfter(1259));
    const std::map<int, QString> after = cestByKey();
    for (size_t i = 0; i < rows.texts.size(); ++i)
        EXPECT_EQ(after.at(int(i + 1)), highest[rows.texts[i]]) << rows.texts[i].toStdString();
    for (const auto &[key, cest] : rows.untouched)
        EXPECT_EQ(after.at(key), cest) << key;
    EXPECT_EQ(after.at(904), "1701000"); // a second row of "2009"

    const std::pair<const char *, const char *> named[] = {
        {"22029900", "1711500"}, {"11010010", "1704427"}, {"18069000", "1704300"},
        {"2009", "1701000"},     {"1806", "2300200"},     {"NT", "0199900"},
    };
    for (const auto &[code, cest] : named) {
        // "2009" is held by two rows and only the first one returned is read here. Both have been
        // checked above to hold the same code.
        data::Recordset rs(gConexao, "Select CEST From NCM Where CodigoNCM = ?", {code});
        EXPECT_EQ(rs("CEST").text(), cest) << code;
    }
}

TEST_F(Loads, CestSecondRunGivesTheSameTable)
{
    insertNcmRows();
    clickCest();
    const std::map<int, QString> first = cestByKey();
    // A code changed by hand between the runs gets the list's code again.
    gConexao.Execute("Update NCM Set CEST = '0000000' Where CodigoNCM = '22029900'");
    // The window is kept, with the first run's line still in its change list. Finding one line
    // afterwards shows that the second run cleared the list before adding its own.
    freshRun();
    clickCest();
    EXPECT_EQ(cestByKey(), first);
    EXPECT_EQ(window.bar, kCestBar);
    EXPECT_EQ(window.changes, QStringList{kLinhaCest});
    EXPECT_EQ(loads.calls, (std::vector<Call>{{"AtualizaCEST1", 1, 4}, {"AtualizaCEST2", 5, 7}}));
}

TEST_F(Loads, CestWithNoMatchingRowStillCompletes)
{
    gConexao.Execute("Delete From NCM");
    // The list does not name "1234", so the updates match no row. That is not an error: all 1259
    // statements are still sent and the run ends normally.
    gConexao.Execute("Insert Into NCM (idNCM, CodigoNCM) Values (1, '1234')");
    clickCest();
    EXPECT_EQ(sent, 1259 + estatisticas());
    EXPECT_EQ(cestByKey(), (std::map<int, QString>{{1, "<null>"}}));
    EXPECT_EQ(window.changes, QStringList{kLinhaCest});
    EXPECT_EQ(boxes->texts(), QStringList({kAviso, kFimCest}));
    EXPECT_EQ(window.bar.back(), (BarValue{100, 1259}));
}

TEST_F(Loads, CestStopsAtAFailingStatement)
{
    struct Case {
        int failAt;
        float bar;
        std::vector<Call> calls;
    };
    // The bar follows from kCestBar. Statement 300 falls after the step at 186 and before the one
    // at 493, so the bar stands at 3/7. Statement 600 comes after the step at 571, so the first
    // procedure has returned with 4 and the bar stands at 6/7.
    const Case cases[] = {
        {1, 0, {{"AtualizaCEST1", 1, -1}}},
        {300, 42.857143f, {{"AtualizaCEST1", 1, -1}}},
        {600, 85.714287f, {{"AtualizaCEST1", 1, 4}, {"AtualizaCEST2", 5, -1}}},
    };
    const NcmRows rows = insertNcmRows();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failAt);
        // Statements that succeeded in the previous case are committed and outlive its failure, so
        // the listed rows are emptied before the next case. Keys from 901 up are left alone.
        gConexao.Execute("Update NCM Set CEST = Null Where idNCM <= 850");
        freshRun(true);
        clickCest(c.failAt);

        EXPECT_EQ(sent, c.failAt);
        // Already 7 when statement 1 fails, so the click sets the final stage before it sends
        // anything.
        EXPECT_EQ(window.statusCest, 7);
        EXPECT_EQ(loads.calls, c.calls);
        ASSERT_FALSE(window.bar.empty());
        EXPECT_FLOAT_EQ(window.bar.back().value, c.bar);
        expectStoppedWindow();
        // Exactly the statements before the failing one took effect.
        const std::map<QString, QString> expected = cestAfter(c.failAt - 1);
        const std::map<int, QString> after = cestByKey();
        for (size_t i = 0; i < rows.texts.size(); ++i) {
            const auto it = expected.find(rows.texts[i]);
            EXPECT_EQ(after.at(int(i + 1)), it == expected.end() ? QStringLiteral("<null>") : it->second)
                << rows.texts[i].toStdString();
        }
    }
}

TEST_F(Loads, AFailureNamesTheStatementAsItsText)
{
    watch(300);
    qint16 status = 1;
    // Set by hand because the procedure is called here without the click that sets it.
    window.statusCest = 7;
    try {
        // The qualified name calls the real procedure directly, past the recording override. With
        // no click handler around it, the DbError reaches the catch below.
        loads.ReferenceLoads::AtualizaCEST1(status);
        FAIL() << "no error";
    } catch (const data::DbError &e) {
        // Entry 299 is the 300th statement, since the list counts from 0.
        EXPECT_EQ(e.Source, reference::CestForm::text(reference::cestRows()[299]));
        EXPECT_TRUE(e.Source.startsWith("UPDATE NCM SET CEST = '")) << e.Source.toStdString();
        EXPECT_EQ(e.SqlCode, -902);
    }
    // The counter is passed by reference, so it keeps the stage that was under way: statement 300
    // lies between the steps at 186 and 493, which is stage 3.
    EXPECT_EQ(status, 3);
}

TEST_F(Loads, CestWithoutTheColumnFailsAtTheFirstStatement)
{
    gConexao.Execute("Alter Table NCM Drop CEST");
    // failAt is 0, so the statement does reach the database and the error is the engine's own. The
    // hook has counted it by then, hence sent == 1.
    clickCest(0, "Column unknown");
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(window.statusCest, 7);
    EXPECT_EQ(window.bar, (std::vector<BarValue>{{0, 0}}));
    expectStoppedWindow();
}

// ---- Municipalities ---------------------------------------------------------

const std::vector<Call> kMunicipioCalls{
    {"AtualizaMunicipioIBGE1", 1, 2}, {"AtualizaMunicipioIBGE2", 5, 5}, {"AtualizaMunicipioIBGE3", 6, 8},
    {"AtualizaMunicipioIBGE4", 6, 7}, {"AtualizaMunicipioIBGE5", 6, 8}, {"AtualizaMunicipioIBGE6", 6, 6},
    {"AtualizaMunicipioIBGE7", 6, 7},
};
// Only the first procedure moves the bar within the load, when it reaches stage 2 after 775
// statements. The later ones change their counters, up to 8 in two of them, without setting a bar
// value; the next one is the 100 at the end.
const std::vector<BarValue> kMunicipioBar{{0, 0}, {28.571428f, 775}, {100, 5564}};

TEST_F(Loads, MunicipioFillsAnEmptyTable)
{
    ASSERT_TRUE(municipios().empty());
    clickMunicipio();

    EXPECT_EQ(sent, 5564 + estatisticas());
    EXPECT_EQ(window.statusMunicipio, 7);
    EXPECT_EQ(window.statusCest, 0);
    EXPECT_EQ(loads.calls, kMunicipioCalls);
    EXPECT_EQ(window.bar, kMunicipioBar);
    EXPECT_EQ(window.changes, QStringList{kLinhaMunicipio});
    EXPECT_EQ(window.informacaoVersao, "");
    EXPECT_EQ(window.nVersao, "");
    EXPECT_TRUE(window.aguardeDemora);
    EXPECT_EQ(boxes->texts(), QStringList({kAviso, kFimMunicipio}));

    // One row per key, each as the list has it (the list's own facts are
    // checked with the list).
    const auto rows = municipios();
    // Must stop the test on a mismatch, because the loop below uses the same index into the list.
    ASSERT_EQ(rows.size(), 5564u);
    for (size_t i = 0; i < rows.size(); ++i)
        ASSERT_TRUE(sameRow(rows[i], reference::municipioRows()[i])) << i + 1;
    // An apostrophe has to survive being placed in the statement's text, where an unescaped one
    // would end the string early.
    data::Recordset apostrophe(gConexao, "Select Municipio From MunicipioIBGE Where idMunic = 59");
    EXPECT_EQ(apostrophe("Municipio").text(), "TANQUE D'ARCA");
    struct State {
        const char *uf;
        int first, last, rows;
    };
    // The keys of a state form one unbroken stretch, so its row count equals last - first + 1. For
    // ES that is 882 - 805 + 1 = 78.
    const State states[] = {{"AC", 1, 22, 22},       {"ES", 805, 882, 78},   {"MG", 1565, 2417, 853},
                            {"PA", 2418, 2560, 143}, {"RR", 4398, 4412, 15}, {"SC", 4413, 4705, 293},
                            {"SP", 4706, 5350, 645}, {"TO", 5426, 5564, 139}};
    for (const State &s : states) {
        data::Recordset rs(gConexao,
                           "Select Min(idMunic) a, Max(idMunic) b, Count(*) n From MunicipioIBGE Where UF = ?", {s.uf});
        EXPECT_EQ(rs("a").toLong(), s.first) << s.uf;
        EXPECT_EQ(rs("b").toLong(), s.last) << s.uf;
        EXPECT_EQ(rs("n").toLong(), s.rows) << s.uf;
    }
}

TEST_F(Loads, MunicipioSecondRunAddsNoRow)
{
    clickMunicipio();
    // Changed by hand between the runs, and a row the list does not name.
    gConexao.Execute("Update MunicipioIBGE Set Municipio = 'OUTRO', CodMunic = '0000000' Where idMunic = 2550");
    // Key 6000 sorts after the list's last key, 5564, so this row is expected at index 5564 and
    // the table must hold 5565 rows.
    gConexao.Execute("Insert Into MunicipioIBGE (idMunic, idUf, UF, NomeUF, CodMunic, Municipio) "
                     "Values (6000, 99, 'XX', 'OUTRO', '9999999', 'FORA DA LISTA')");
    freshRun();
    clickMunicipio();

    EXPECT_EQ(loads.calls, kMunicipioCalls);
    EXPECT_EQ(window.bar, kMunicipioBar);
    EXPECT_EQ(window.changes, QStringList{kLinhaMunicipio});
    const auto rows = municipios();
    ASSERT_EQ(rows.size(), 5565u);
    for (size_t i = 0; i < 5564; ++i)
        ASSERT_TRUE(sameRow(rows[i], reference::municipioRows()[i])) << i + 1;
    EXPECT_TRUE(sameRow(rows[5564], {6000, 99, "XX", "OUTRO", "9999999", "FORA DA LISTA"}));
}

// Keys 1..n, and the stretches given.
std::vector<int> keys(std::initializer_list<std::pair<int, int>> stretches)
{
    // The set returns the keys in ascending order whatever the order of the stretches, to match
    // municipioKeys(), which reads the table by key.
    std::set<int> s;
    for (const auto &[first, last] : stretches)
        for (int k = first; k <= last; ++k)
            s.insert(k);
    return {s.begin(), s.end()};
}

TEST_F(Loads, MunicipioStopsAtAFailingStatement)
{
    struct Case {
        const char *where;
        int failAt; // place of the failing statement in the whole run
        std::vector<int> written;
        float bar;
        size_t procedures; // procedures entered
    };
    // Rows are not sent strictly by key, so a stop can leave gaps. In the fifth case the failing
    // statement is 4166 + 833 + 117 + 23 + 1 = 5140, and 5139 rows are written: 4495 from the
    // start, 504 from 4632 to 5135, 117 from 4515 to 4631 and 23 from 5136 to 5158. The last
    // statement of the run is row 4514, so failing it leaves only that key out.
    const Case cases[] = {
        {"first, 700th", 700, keys({{1, 699}}), 0, 1},
        {"first, 800th", 800, keys({{1, 799}}), 28.571428f, 1},
        {"third, 400th", 1675 + 400, keys({{1, 2074}}), 28.571428f, 3},
        {"sixth at row 4632", 4166 + 330, keys({{1, 4495}}), 28.571428f, 6},
        {"seventh at row 5306", 4166 + 833 + 117 + 23 + 1, keys({{1, 4495}, {4632, 5135}, {4515, 4631}, {5136, 5158}}),
         28.571428f, 7},
        {"seventh, last (row 4514)", 5564, keys({{1, 4513}, {4515, 5564}}), 28.571428f, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        // The rows of the previous case were committed and would otherwise be counted among this
        // one's.
        gConexao.Execute("Delete From MunicipioIBGE");
        freshRun(true);
        clickMunicipio(c.failAt);

        EXPECT_EQ(sent, c.failAt);
        EXPECT_EQ(municipioKeys(), c.written);
        ASSERT_FALSE(window.bar.empty());
        EXPECT_FLOAT_EQ(window.bar.back().value, c.bar);
        EXPECT_EQ(loads.calls.size(), c.procedures);
        // The procedure that failed is the last one entered; no later procedure is started after
        // it.
        EXPECT_EQ(loads.calls.back().out, -1);
        EXPECT_EQ(window.statusMunicipio, 7);
        expectStoppedWindow();
    }
}

TEST_F(Loads, MunicipioWithoutTheTableFailsAtTheFirstStatement)
{
    // These foreign keys refer to MunicipioIBGE, and the engine refuses to drop a table that
    // others still reference.
    for (const char *fk : {"Clidono Drop Constraint fkidMunicClidono", "Cliente Drop Constraint fkidMunicCliente",
                           "Contador Drop Constraint fkidMunicContador"})
        gConexao.Execute(QString("Alter Table ") + fk);
    gConexao.Execute("Drop Table MunicipioIBGE");
    clickMunicipio(0, "Table unknown");
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(window.statusMunicipio, 7);
    EXPECT_EQ(window.bar, (std::vector<BarValue>{{0, 0}}));
    EXPECT_EQ(loads.calls, (std::vector<Call>{{"AtualizaMunicipioIBGE1", 1, -1}}));
    expectStoppedWindow();
}

// ---- Both -------------------------------------------------------------------

TEST_F(Loads, EitherOrderLeavesTheOtherLoadAlone)
{
    clickMunicipio();
    EXPECT_EQ(window.statusCest, 0);
    // A stage count that is not the CEST load's own does not reach it.
    window.statusMunicipio = 3;
    freshRun();
    clickCest();
    EXPECT_EQ(window.bar, kCestBar);
    EXPECT_EQ(window.changes, QStringList{kLinhaCest}); // the earlier line is gone
    EXPECT_EQ(window.statusMunicipio, 3);
    EXPECT_EQ(window.statusCest, 7);

    // The same check the other way round. freshRun() without a new window keeps both counters, so
    // this 1 is still there when the municipality load starts.
    window.statusCest = 1;
    freshRun();
    clickMunicipio();
    EXPECT_EQ(window.bar, kMunicipioBar);
    EXPECT_EQ(loads.calls, kMunicipioCalls);
    EXPECT_EQ(window.changes, QStringList{kLinhaMunicipio});
    EXPECT_EQ(window.statusCest, 1);
    EXPECT_EQ(window.statusMunicipio, 7);
}

} // namespace
