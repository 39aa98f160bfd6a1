// The two reference lists against the facts known of them: counts, order,
// keys, per-state ranges, named rows and the statement texts built from them.
#include "updater/reference/ReferenceData.h"

#include "platform/forms/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>
#include <set>

using namespace reference;

namespace {

// The list is read once and returned by reference, so the helpers and tests here can index it
// repeatedly without copying rows.
const std::vector<CestRow> &cest()
{
    return cestRows();
}
const std::vector<MunicipioRow> &mun()
{
    return municipioRows();
}
// Looks a row up by its place, relying on row k holding idMunic k + 1. An idMunic of 0 wraps to a
// huge index, so at() throws instead of reading outside the list.
const MunicipioRow &munRow(int idMunic)
{
    return mun().at(size_t(idMunic - 1));
}

// Groups an NCM text by its length. "NT" needs its own case because it also has two characters and
// would otherwise be counted with the two-digit texts.
QString ncmForm(const QString &ncm)
{
    return ncm == "NT" ? QStringLiteral("NT") : QString::number(ncm.size());
}

// Statements 1..n of the CEST list numbered from 1.
template <class F> void forCest(int first, int last, F f)
{
    // Both ends are included, as in the stretches the load procedures send, so forCest(1, 500, f)
    // visits the rows at indexes 0 to 499. A range past the end throws from at().
    for (int i = first; i <= last; ++i)
        f(cest().at(size_t(i - 1)));
}

// The check digit of IBGE's rule: weights 1, 2, 1, 2, 1, 2; a two-digit
// product counts as the sum of its digits.
int checkDigit(const QString &code)
{
    // Example: 2709004 has the digits 2, 7, 0, 9, 0, 0. The products are 2, 14, 0, 18, 0, 0, which
    // count as 2, 5, 0, 9, 0, 0. Their sum is 16, so the digit is 4, as stored.
    int sum = 0;
    for (int i = 0; i < 6; ++i) {
        const int p = code.at(i).digitValue() * (i % 2 == 0 ? 1 : 2);
        // The largest product is 9 * 2 = 18, so a tens and a units digit cover every case.
        sum += p / 10 + p % 10;
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten: 3205010 sums to 10
    // and its check digit is 0.
    return (10 - sum % 10) % 10;
}

// Maximal stretches of rows first..last (by idMunic) in which CodMunic ascends.
int runs(int first, int last)
{
    // The first row opens a stretch, so a single row gives 1. Each drop in the code opens another:
    // Acre's codes fall at 1200427 to 1200302, 1200609 to 1200344, 1200500 to 1200013 and 1200807
    // to 1200054, which makes 5. Comparing as text agrees with comparing as numbers because the
    // codes have equal length.
    int n = 1;
    for (int id = first + 1; id <= last; ++id)
        if (munRow(id).codMunic < munRow(id - 1).codMunic)
            ++n;
    return n;
}

} // namespace

// ---- CEST -------------------------------------------------------------------

TEST(CestList, CountsOrderAndSplit)
{
    // 1259 is also the last place the second CEST procedure sends. With fewer rows its lookup
    // would throw in the middle of a load, and rows beyond it would not be sent.
    ASSERT_EQ(cest().size(), 1259u);
    for (size_t i = 1; i < cest().size(); ++i) {
        const CestRow &a = cest()[i - 1];
        const CestRow &b = cest()[i];
        // The NCM texts compare as text, not as numbers, so under one code "40169300" comes before
        // "4823909". The number printed on failure is the place of the later row, counted from 1.
        EXPECT_TRUE(a.cest < b.cest || (a.cest == b.cest && a.ncm < b.ncm)) << i + 1; // ordered, no pair twice
    }
    std::set<QString> codes1, codes2, texts1, texts2, texts;
    // The split at 500 is the one between the two CEST load procedures, so these sets describe
    // what each of them sends.
    forCest(1, 500, [&](const CestRow &r) { codes1.insert(r.cest), texts1.insert(r.ncm); });
    forCest(501, 1259, [&](const CestRow &r) { codes2.insert(r.cest), texts2.insert(r.ncm); });
    EXPECT_EQ(codes1.size(), 412u);
    EXPECT_EQ(codes2.size(), 568u);
    std::set<QString> both;
    for (const QString &c : codes1)
        if (codes2.count(c))
            both.insert(c);
    // No code is shared, so the rows of one CEST code are sent by a single procedure, and the
    // distinct codes simply add up: 412 + 568 = 980.
    EXPECT_TRUE(both.empty());
    EXPECT_EQ(texts1.size(), 373u);
    EXPECT_EQ(texts2.size(), 494u);
    texts = texts1;
    texts.insert(texts2.begin(), texts2.end());
    EXPECT_EQ(texts.size(), 850u);
    // Texts found in both halves: 373 + 494 - 850 = 17. One is 22029900, which has codes in
    // segment 03 and in segment 17. The statements select by CODIGONCM, so for such a text the
    // second procedure's value replaces the first's.
    EXPECT_EQ(texts1.size() + texts2.size() - texts.size(), 17u);
    std::set<QString> allCodes = codes1;
    allCodes.insert(codes2.begin(), codes2.end());
    EXPECT_EQ(allCodes.size(), 980u);
}

// Counts how often the same NCM text comes back under different CEST codes. The totals tie in with
// the list's size: 850 distinct texts less 178 repeated ones leave 672 used once, and 672 + 587 =
// 1259 statements.
TEST(CestList, RepeatedTexts)
{
    std::map<QString, int> perText;
    for (const CestRow &r : cest())
        ++perText[r.ncm];
    std::map<int, int> byCount;
    int repeated = 0, statements = 0;
    for (const auto &[text, n] : perText)
        if (n > 1) {
            ++repeated;
            statements += n;
            ++byCount[n];
        }
    EXPECT_EQ(repeated, 178);
    EXPECT_EQ(statements, 587);
    // Maps a number of occurrences to how many texts have it. The entry for 28 is 11010010 and the
    // one for 7 is 18069000, whose codes are spelled out in NamedStatementsAndRuns.
    const std::map<int, int> expected{{2, 113}, {3, 21}, {4, 19}, {5, 8},  {6, 3},  {7, 1}, {8, 3},
                                      {9, 3},   {11, 1}, {12, 3}, {15, 1}, {16, 1}, {28, 1}};
    EXPECT_EQ(byCount, expected);

    // The segment is the first two digits of the CEST code. A text with many codes may still lie
    // in one segment: 11010010 has 28 codes, all in 17, and is not counted, while 22029900 lies in
    // 03 and 17 and is.
    std::map<QString, std::set<QString>> segments;
    for (const CestRow &r : cest())
        segments[r.ncm].insert(r.cest.left(2));
    int inSeveral = 0;
    for (const auto &[text, s] : segments)
        inSeveral += s.size() > 1 ? 1 : 0;
    EXPECT_EQ(inSeveral, 61);
}

TEST(CestList, Segments)
{
    // first and last are places in the list counted from 1, and codes is the number of distinct
    // CEST codes between them. The segments follow one another without a gap, so each first is the
    // previous last plus 1.
    struct Segment {
        const char *seg;
        int statements, first, last, codes;
        const char *firstCode, *lastCode;
    };
    const Segment segments[] = {
        {"01", 161, 1, 161, 132, "0100100", "0199900"},    {"02", 37, 162, 198, 25, "0200100", "0299900"},
        {"03", 25, 199, 223, 21, "0300100", "0302500"},    {"04", 2, 224, 225, 2, "0400100", "0400200"},
        {"05", 1, 226, 226, 1, "0500100", "0500100"},      {"06", 41, 227, 267, 41, "0600100", "0601800"},
        {"07", 1, 268, 268, 1, "0700100", "0700100"},      {"08", 32, 269, 300, 24, "0800100", "0802300"},
        {"09", 5, 301, 305, 5, "0900100", "0900500"},      {"10", 90, 306, 395, 83, "1000100", "1008000"},
        {"11", 20, 396, 415, 12, "1100100", "1101200"},    {"12", 11, 416, 426, 9, "1200100", "1200900"},
        {"13", 43, 427, 469, 29, "1300100", "1301600"},    {"14", 16, 470, 485, 14, "1400100", "1401300"},
        {"16", 10, 486, 495, 10, "1600100", "1600900"},    {"17", 308, 496, 803, 232, "1700100", "1711500"},
        {"19", 49, 804, 852, 34, "1900100", "1903300"},    {"20", 78, 853, 930, 70, "2000100", "2006400"},
        {"21", 146, 931, 1076, 130, "2100100", "2112600"}, {"22", 1, 1077, 1077, 1, "2200100", "2200100"},
        {"23", 4, 1078, 1081, 2, "2300100", "2300200"},    {"24", 10, 1082, 1091, 3, "2400100", "2400300"},
        {"25", 29, 1092, 1120, 29, "2500100", "2502900"},  {"26", 1, 1121, 1121, 1, "2600100", "2600100"},
        {"28", 138, 1122, 1259, 69, "2800100", "2806400"},
    };
    std::map<QString, std::vector<int>> places;
    for (size_t i = 0; i < cest().size(); ++i)
        places[cest()[i].cest.left(2)].push_back(int(i + 1));
    // This has to be compared before the loop, because looking up a missing segment with places[]
    // would add an empty entry and change the size.
    EXPECT_EQ(places.size(), std::size(segments));
    for (const Segment &s : segments) {
        const std::vector<int> &p = places[s.seg];
        // Stops the test on a wrong count, since front() and back() below need a vector that is
        // not empty. The places are ascending, so count, first and last together prove the segment
        // is one unbroken stretch: 162 to 198 is exactly 37 places.
        ASSERT_EQ(int(p.size()), s.statements) << s.seg;
        EXPECT_EQ(p.front(), s.first) << s.seg;
        EXPECT_EQ(p.back(), s.last) << s.seg;
        std::set<QString> codes;
        forCest(s.first, s.last, [&](const CestRow &r) { codes.insert(r.cest); });
        EXPECT_EQ(int(codes.size()), s.codes) << s.seg;
        EXPECT_EQ(cest()[size_t(s.first - 1)].cest, s.firstCode) << s.seg;
        EXPECT_EQ(cest()[size_t(s.last - 1)].cest, s.lastCode) << s.seg;
    }
}

TEST(CestList, ValueForms)
{
    struct Form {
        // form is a result of ncmForm. The statements column adds up to the 1259 rows and the
        // distinct column to the 850 different texts of CountsOrderAndSplit.
        const char *form;
        int statements, distinct;
    };
    const Form forms[] = {{"2", 75, 49}, {"4", 236, 159}, {"5", 68, 41}, {"6", 88, 78},
                          {"7", 41, 29}, {"8", 750, 493}, {"NT", 1, 1}};
    std::map<QString, int> statements;
    std::map<QString, std::set<QString>> distinct;
    for (const CestRow &r : cest()) {
        ++statements[ncmForm(r.ncm)];
        distinct[ncmForm(r.ncm)].insert(r.ncm);
        // Two digits, alone or followed by two to six more, so lengths 2 and 4 to 8 pass and a
        // three-digit text fails.
        EXPECT_TRUE(r.ncm == "NT" || QRegularExpression("^\\d{2}(\\d{2,6})?$").match(r.ncm).hasMatch())
            << r.ncm.toStdString();
        EXPECT_TRUE(QRegularExpression("^\\d{7}$").match(r.cest).hasMatch()) << r.cest.toStdString();
        // The highest ending, 27, belongs to 1704427, the last of the 28 codes for 11010010.
        EXPECT_LE(r.cest.right(2).toInt(), 27) << r.cest.toStdString();
        // Two-digit texts occur only in segment 28, such as 96 under 2806400. "NT" does not enter
        // here, as ncmForm keeps it apart.
        if (ncmForm(r.ncm) == "2") {
            EXPECT_EQ(r.cest.left(2), "28") << r.ncm.toStdString();
        }
        // Looks at the third to fifth digits of the code; 999 there is found only in the closing
        // codes of segments 01 and 02.
        if (r.cest.mid(2, 3) == "999") {
            EXPECT_TRUE(r.cest == "0199900" || r.cest == "0299900") << r.cest.toStdString();
        }
    }
    // Checked before the loop for the same reason as the segment count: statements[] would insert
    // a form that the list lacks.
    EXPECT_EQ(statements.size(), std::size(forms));
    for (const Form &f : forms) {
        EXPECT_EQ(statements[f.form], f.statements) << f.form;
        EXPECT_EQ(int(distinct[f.form].size()), f.distinct) << f.form;
    }
    // Samples of the lengths 2 and 4 to 8. "0401402" and "02102000" also show that leading zeros
    // are kept, which would be lost if the texts were handled as numbers.
    for (const char *text : {"22", "2009", "84219", "780600", "4823909", "18069000", "0401402", "02102000"})
        EXPECT_EQ(distinct[ncmForm(text)].count(text), 1u) << text;
}

TEST(CestList, NamedStatementsAndRuns)
{
    // Places counted from 1 with the full statement expected there. They include both ends of the
    // list and the two rows on either side of the split between the procedures, 500 and 501.
    const std::pair<int, const char *> named[] = {
        {1, "UPDATE NCM SET CEST = '0100100' WHERE CODIGONCM = '38151210'"},
        {161, "UPDATE NCM SET CEST = '0199900' WHERE CODIGONCM = 'NT'"},
        {500, "UPDATE NCM SET CEST = '1700300' WHERE CODIGONCM = '18063220'"},
        {501, "UPDATE NCM SET CEST = '1700400' WHERE CODIGONCM = '18069000'"},
        {510, "UPDATE NCM SET CEST = '1701000' WHERE CODIGONCM = '2009'"},
        {613, "UPDATE NCM SET CEST = '1704427' WHERE CODIGONCM = '11010010'"},
        {1079, "UPDATE NCM SET CEST = '2300200' WHERE CODIGONCM = '1806'"},
        {1259, "UPDATE NCM SET CEST = '2806400' WHERE CODIGONCM = '96'"},
    };
    for (const auto &[place, text] : named)
        EXPECT_EQ(CestForm::text(cest().at(size_t(place - 1))), text) << place;
    // The parameters stand in the order CEST, then NCM, and the bound values have to be given in
    // that same order.
    EXPECT_EQ(CestForm::bound, "UPDATE NCM SET CEST = ? WHERE CODIGONCM = ?");

    // Collects the NCM texts of one code in list order, so comparing with a list checks their
    // sequence as well as their presence.
    auto run = [](const QString &code) {
        QStringList texts;
        for (const CestRow &r : cest())
            if (r.cest == code)
                texts << r.ncm;
        return texts;
    };
    EXPECT_EQ(run("0100700"), QStringList({"40169300", "4823909"}));
    EXPECT_EQ(run("0103500"), QStringList({"84139190", "84149010", "8414903", "8414909"}));
    EXPECT_EQ(run("2400200"), QStringList({"2821", "32041700", "3206"}));

    // The reverse lookup. List order is also the order in which the statements run, so the last
    // code returned is the one left on the NCM after a complete load: 1711500 for 22029900.
    auto codesOf = [](const QString &ncm) {
        QStringList codes;
        for (const CestRow &r : cest())
            if (r.ncm == ncm)
                codes << r.cest;
        return codes;
    };
    EXPECT_EQ(codesOf("22029900"), QStringList({"0300800", "0301300", "0301400", "0301500", "0301600", "1711200",
                                                "1711300", "1711400", "1711500"}));
    EXPECT_EQ(codesOf("18069000"),
              QStringList({"1700400", "1700501", "1700600", "1700602", "1700700", "1700900", "1704300"}));
    // Builds 1704400 to 1704427; the zero padding to two places is what makes 0 come out as "00".
    QStringList run11010010;
    for (int i = 0; i <= 27; ++i)
        run11010010 << QString("17044%1").arg(i, 2, 10, QChar('0'));
    EXPECT_EQ(codesOf("11010010"), run11010010);
    // 586 to 613 is 28 places, one for each of those codes, so the rows of 11010010 stand together
    // with no other text between them.
    forCest(586, 613, [](const CestRow &r) { EXPECT_EQ(r.ncm, "11010010"); });
    // Texts beginning with 2009 occur only in shorter forms, such as the four-digit one at place
    // 510.
    for (const CestRow &r : cest())
        EXPECT_FALSE(r.ncm.size() == 8 && r.ncm.startsWith("2009")) << r.ncm.toStdString();

    // The stage advances and the split between the procedures fall between
    // two CEST codes.
    const std::tuple<int, const char *, const char *> borders[] = {
        {46, "0103500", "0103600"},  {186, "0201800", "0201900"}, {493, "1600701", "1600800"},
        {500, "1700300", "1700400"}, {571, "1703400", "1703500"}, {1116, "2502500", "2502600"},
    };
    // Index place - 1 is the row at that place and index place is the one after it. 46, 186 and
    // 493 are the first procedure's advances. The second counts its advances from its own first
    // statement, so 71 and 616 become 571 and 1116 here.
    for (const auto &[place, before, after] : borders) {
        EXPECT_EQ(cest().at(size_t(place - 1)).cest, before) << place;
        EXPECT_EQ(cest().at(size_t(place)).cest, after) << place;
    }
}

// ---- Municipalities ---------------------------------------------------------

TEST(MunicipioList, KeysAndStates)
{
    // The seven municipality procedures together cover places 1 to 5564 once each, though not in
    // ascending order, so the list must have exactly this size.
    ASSERT_EQ(mun().size(), 5564u);
    struct State {
        const char *nome;
        int idUf;
        const char *uf;
        int first, last, runs; // runs: 0 where none is known
    };
    const State states[] = {
        {"ACRE", 12, "AC", 1, 22, 5},
        {"ALAGOAS", 27, "AL", 23, 124, 13},
        {"AMAPA", 16, "AP", 125, 140, 4},
        {"AMAZONAS", 13, "AM", 141, 202, 12},
        {"BAHIA", 29, "BA", 203, 619, 32},
        {"CEARA", 23, "CE", 620, 803, 33},
        {"DISTRITO FEDERAL", 53, "DF", 804, 804, 1},
        {"ESPIRITO SANTO", 32, "ES", 805, 882, 13},
        {"GOIAS", 52, "GO", 883, 1128, 18},
        {"MARANHAO", 21, "MA", 1129, 1345, 21},
        {"MATO GROSSO", 51, "MT", 1346, 1486, 21},
        {"MATO GROSSO DO SUL", 50, "MS", 1487, 1564, 11},
        {"MINAS GERAIS", 31, "MG", 1565, 2417, 66},
        {"PARA", 15, "PA", 2418, 2560, 0},
        {"PARAIBA", 25, "PB", 2561, 2783, 0},
        {"PARANA", 41, "PR", 2784, 3182, 0},
        {"PERNAMBUCO", 26, "PE", 3183, 3367, 0},
        {"PIAUI", 22, "PI", 3368, 3590, 0},
        {"RIO DE JANEIRO", 33, "RJ", 3591, 3682, 0},
        {"RIO GRANDE DO NORTE", 24, "RN", 3683, 3849, 0},
        {"RIO GRANDE DO SUL", 43, "RS", 3850, 4345, 0},
        {"RONDONIA", 11, "RO", 4346, 4397, 0},
        {"RORAIMA", 14, "RR", 4398, 4412, 4},
        {"SANTA CATARINA", 42, "SC", 4413, 4705, 0},
        {"SAO PAULO", 35, "SP", 4706, 5350, 62},
        {"SERGIPE", 28, "SE", 5351, 5425, 0},
        {"TOCANTINS", 17, "TO", 5426, 5564, 0},
    };
    // Requires each state to begin right after the previous one ends, so the ranges can neither
    // overlap nor leave a gap. After the last state it holds one more than the row count, hence
    // 5565 below.
    int expectedFirst = 1;
    for (const State &s : states) {
        EXPECT_EQ(s.first, expectedFirst) << s.nome;
        expectedFirst = s.last + 1;
        for (int id = s.first; id <= s.last; ++id) {
            const MunicipioRow &r = munRow(id);
            // Asserting ends the test at the first wrong row, so one shifted row does not produce
            // a failure for each row behind it.
            ASSERT_EQ(r.nomeUf, s.nome) << id;
            ASSERT_EQ(r.idUf, s.idUf) << id;
            ASSERT_EQ(r.uf, s.uf) << id;
        }
        if (s.runs) {
            EXPECT_EQ(runs(s.first, s.last), s.runs) << s.nome;
        }
    }
    EXPECT_EQ(expectedFirst, 5565);
    // The part of PARA that lies before the border at 2508, where the third municipality procedure
    // ends and the fourth begins.
    EXPECT_EQ(runs(2418, 2508), 14);
    // Adds up the stretches state by state, with PARA counted only from 2509. One count over the
    // whole range would be smaller, because codes can go on rising across a state border, as from
    // RONDONIA (11) to RORAIMA (14).
    int runsSecondHalf = 0;
    for (const State &s : states)
        if (s.last >= 2509)
            runsSecondHalf += runs(std::max(s.first, 2509), s.last);
    EXPECT_EQ(runsSecondHalf, 292);
    // The states follow one another in the order of their names.
    for (size_t i = 1; i < std::size(states); ++i)
        EXPECT_LT(QString(states[i - 1].nome), QString(states[i].nome));
}

// Checks rules that hold for the rows one by one, then totals for the two halves of the list, and
// last the names shared between states or of unusual form.
TEST(MunicipioList, CodesAndNames)
{
    std::set<QString> codes, ufNames;
    // Words of plain capitals, apostrophes and hyphens, separated by single spaces. Accents,
    // digits, double spaces and spaces at either end fail.
    const QRegularExpression name("^[A-Z'-]+( [A-Z'-]+)*$");
    std::vector<int> offRule;
    for (const MunicipioRow &r : mun()) {
        EXPECT_TRUE(QRegularExpression("^\\d{7}$").match(r.codMunic).hasMatch()) << r.idMunic;
        // The first two digits of a municipality code are the number of its state, so the two
        // columns must agree.
        EXPECT_EQ(r.codMunic.left(2).toInt(), r.idUf) << r.idMunic;
        EXPECT_TRUE(codes.insert(r.codMunic).second) << r.codMunic.toStdString();
        // Names are unique only within a state, so the key includes the state: RIO BRANCO is in
        // both AC and MT. insert() reports false in second when the key is already present.
        EXPECT_TRUE(ufNames.insert(r.uf + "/" + r.municipio).second) << r.municipio.toStdString();
        EXPECT_TRUE(name.match(r.municipio).hasMatch()) << r.municipio.toStdString();
        EXPECT_FALSE(r.municipio.contains(" -") || r.municipio.contains("- ")) << r.municipio.toStdString();
        // The limits are met by ACRE with 4 letters and RIO GRANDE DO NORTE with 19 characters.
        EXPECT_LE(r.nomeUf.size(), 19);
        EXPECT_GE(r.nomeUf.size(), 4);
        // An apostrophe only after a single D, before the next word's letter.
        for (int i = r.municipio.indexOf('\''); i >= 0; i = r.municipio.indexOf('\'', i + 1)) {
            EXPECT_GE(i, 1) << r.municipio.toStdString();
            EXPECT_EQ(r.municipio.at(i - 1), 'D') << r.municipio.toStdString();
            // The D must start a word: at the start of the name, after a space as in TANQUE
            // D'ARCA, or after a hyphen as in OLHOS-D'AGUA. Testing i == 1 first keeps at(i - 2)
            // from being called with -1.
            EXPECT_TRUE(i == 1 || r.municipio.at(i - 2) == ' ' || r.municipio.at(i - 2) == '-')
                << r.municipio.toStdString();
            EXPECT_TRUE(i + 1 < r.municipio.size() && r.municipio.at(i + 1).isLetter()) << r.municipio.toStdString();
        }
        if (r.codMunic.right(1).toInt() != checkDigit(r.codMunic))
            offRule.push_back(r.idMunic);
    }
    // The codes that differ from the check digit rule are listed exactly, so a new deviation fails
    // and so does a change that removes one. Row 990 holds 5203939: its sum is 30, the rule gives
    // 0 and the stored digit is 9.
    EXPECT_EQ(offRule, (std::vector<int>{990, 1016, 1586, 1655, 3208, 3386, 3476, 3501, 3984}));

    struct Half {
        // The apostrophe and hyphen figures count names, not characters, and the statement figures
        // are lengths of the written-out text. both lists the names that have the two signs
        // together, in list order.
        int first, last, apostrophes, hyphens, minLength, maxLength, statementMin, statementMax;
        QStringList both;
    };
    const Half halves[] = {
        {1, 2508, 15, 14, 3, 32, 152, 189, {"OLHOS-D'AGUA", "PINGO-D'AGUA"}},
        {2509, 5564, 31, 14, 3, 31, 155, 191, {"OLHO-D'AGUA DO BORGES"}},
    };
    for (const Half &h : halves) {
        int apostrophes = 0, hyphens = 0;
        // The minimums start above and the maximums below the values expected, so the first row
        // replaces them.
        int minLength = 99, maxLength = 0, statementMin = 999, statementMax = 0;
        QStringList both;
        for (int id = h.first; id <= h.last; ++id) {
            const MunicipioRow &r = munRow(id);
            // contains() adds 0 or 1, so NAO-ME-TOQUE counts once despite its two hyphens.
            apostrophes += r.municipio.contains('\'');
            hyphens += r.municipio.contains('-');
            if (r.municipio.contains('\'') && r.municipio.contains('-'))
                both << r.municipio;
            minLength = std::min(minLength, int(r.municipio.size()));
            maxLength = std::max(maxLength, int(r.municipio.size()));
            // Measured on the text with the values written in, where an apostrophe is doubled and
            // so makes the statement one character longer.
            const int length = int(MunicipioForm::text(r).size());
            statementMin = std::min(statementMin, length);
            statementMax = std::max(statementMax, length);
        }
        EXPECT_EQ(apostrophes, h.apostrophes) << h.first;
        EXPECT_EQ(hyphens, h.hyphens) << h.first;
        EXPECT_EQ(both, h.both) << h.first;
        EXPECT_EQ(minLength, h.minLength) << h.first;
        EXPECT_EQ(maxLength, h.maxLength) << h.first;
        EXPECT_EQ(statementMin, h.statementMin) << h.first;
        EXPECT_EQ(statementMax, h.statementMax) << h.first;
    }

    QStringList shortest, twoHyphens;
    std::map<QString, std::set<QString>> statesOfName;
    // Only the first half is gathered, so the sets of states below name just those met up to row
    // 2508.
    for (int id = 1; id <= 2508; ++id) {
        if (munRow(id).municipio.size() == 3)
            shortest << munRow(id).municipio;
        statesOfName[munRow(id).municipio].insert(munRow(id).uf);
    }
    EXPECT_EQ(shortest.size(), 5);
    EXPECT_TRUE(shortest.contains("IPU") && shortest.contains("LUZ"));
    int inSeveral = 0;
    for (const auto &[n, ufs] : statesOfName)
        inSeveral += ufs.size() > 1;
    EXPECT_EQ(inSeveral, 33);
    EXPECT_EQ(statesOfName["MUNDO NOVO"], (std::set<QString>{"BA", "GO", "MS"}));
    EXPECT_EQ(statesOfName["BONITO"], (std::set<QString>{"BA", "MS", "PA"}));
    for (int id = 2509; id <= 5564; ++id)
        if (munRow(id).municipio.contains("-") && munRow(id).municipio.count('-') == 2)
            twoHyphens << munRow(id).municipio;
    EXPECT_EQ(twoHyphens, QStringList{"NAO-ME-TOQUE"});
}

// Pins single rows by value. Among them are both ends of the list, the borders between procedures
// at 836/837, 1675/1676 and 2508/2509, and the nine rows whose codes differ from the check digit
// rule.
TEST(MunicipioList, NamedRows)
{
    struct Row {
        int idMunic, idUf;
        // A null municipio means the name is not compared for that row; the other columns still
        // are.
        const char *uf, *nomeUf, *codMunic, *municipio;
    };
    const Row rows[] = {
        {1, 12, "AC", "ACRE", "1200203", "CRUZEIRO DO SUL"},
        {16, 12, "AC", "ACRE", "1200401", "RIO BRANCO"},
        {17, 12, "AC", "ACRE", "1200450", nullptr},
        {18, 12, "AC", "ACRE", "1200807", "PORTO ACRE"},
        {59, 27, "AL", "ALAGOAS", "2709004", "TANQUE D'ARCA"},
        {130, 16, "AP", "AMAPA", "1600055", "SERRA DO NAVIO"},
        {131, 16, "AP", "AMAPA", "1600154", "PEDRA BRANCA DO AMAPARI"},
        {132, 16, "AP", "AMAPA", "1600212", "CUTIAS"},
        {247, 29, "BA", "BAHIA", "2933604", "XIQUE-XIQUE"},
        {658, 23, "CE", "CEARA", "2305803", "IPU"},
        {775, 23, "CE", "CEARA", "2301802", "BAIXIO"},
        {804, 53, "DF", "DISTRITO FEDERAL", "5300108", nullptr},
        {836, 32, "ES", "ESPIRITO SANTO", "3205010", "SOORETAMA"},
        {837, 32, "ES", "ESPIRITO SANTO", "3200102", nullptr},
        {990, 52, "GO", "GOIAS", "5203939", "BURITI DE GOIAS"},
        {1016, 52, "GO", "GOIAS", "5203962", nullptr},
        {1427, 51, "MT", "MATO GROSSO", "5105507", "VILA BELA DA SANTISSIMA TRINDADE"},
        {1446, 51, "MT", "MATO GROSSO", "5107206", "RIO BRANCO"},
        {1586, 31, "MG", "MINAS GERAIS", "3117836", nullptr},
        {1655, 31, "MG", "MINAS GERAIS", "3152131", nullptr},
        {1672, 31, "MG", "MINAS GERAIS", "3145455", "OLHOS-D'AGUA"},
        {1675, 31, "MG", "MINAS GERAIS", "3121605", "DIAMANTINA"},
        {1676, 31, "MG", "MINAS GERAIS", "3125408", nullptr},
        {1798, 31, "MG", "MINAS GERAIS", "3117306", "CONCEICAO DAS ALAGOAS"},
        {2418, 15, "PA", "PARA", "1503002", "FARO"},
        {2508, 15, "PA", "PARA", "1501006", "AVEIRO"},
        {2509, 15, "PA", "PARA", "1503606", "ITAITUBA"},
        {2550, 15, "PA", "PARA", "1505551", "PAU D'ARCO"},
        {3010, 41, "PR", "PARANA", "4107157", "DIAMANTE D'OESTE"},
        {3208, 26, "PE", "PERNAMBUCO", "2611533", "QUIXABA"},
        {3367, 26, "PE", "PERNAMBUCO", "2605459", "FERNANDO DE NORONHA"},
        {3386, 22, "PI", "PIAUI", "2201919", nullptr},
        {3476, 22, "PI", "PIAUI", "2202251", nullptr},
        {3501, 22, "PI", "PIAUI", "2201988", nullptr},
        {3584, 22, "PI", "PIAUI", "2209658", "SAO FRANCISCO DE ASSIS DO PIAUI"},
        {3740, 24, "RN", "RIO GRANDE DO NORTE", "2408409", "OLHO-D'AGUA DO BORGES"},
        {3984, 43, "RS", "RIO GRANDE DO SUL", "4305871", nullptr},
        {4053, 43, "RS", "RIO GRANDE DO SUL", "4312658", "NAO-ME-TOQUE"},
        {4398, 14, "RR", "RORAIMA", "1400027", "AMAJARI"},
        {4514, 42, "SC", "SANTA CATARINA", "4219176", "VARGEM BONITA"},
        {5463, 17, "TO", "TOCANTINS", "1716307", "PAU D'ARCO"},
        {5564, 17, "TO", "TOCANTINS", "1720937", "TAIPAS DO TOCANTINS"},
    };
    for (const Row &e : rows) {
        const MunicipioRow &r = munRow(e.idMunic);
        EXPECT_EQ(r.idUf, e.idUf) << e.idMunic;
        EXPECT_EQ(r.uf, e.uf) << e.idMunic;
        EXPECT_EQ(r.nomeUf, e.nomeUf) << e.idMunic;
        EXPECT_EQ(r.codMunic, e.codMunic) << e.idMunic;
        if (e.municipio) {
            EXPECT_EQ(r.municipio, e.municipio) << e.idMunic;
        }
    }
    // Acre's codes in full, because their order is not ascending: this is the sequence that gives
    // the state its 5 stretches in KeysAndStates.
    const QStringList acre{"1200203", "1200336", "1200351", "1200393", "1200427", "1200302", "1200328", "1200609",
                           "1200344", "1200435", "1200500", "1200013", "1200138", "1200179", "1200385", "1200401",
                           "1200450", "1200807", "1200054", "1200104", "1200252", "1200708"};
    for (int id = 1; id <= 22; ++id)
        EXPECT_EQ(munRow(id).codMunic, acre[id - 1]) << id;
}

// Compares whole statements. Numbers are written bare and texts in quotes, and rows 59 and 3010
// show the stored single apostrophe doubled in the text. MATCHING (IDMUNIC) makes the statement
// update a row that already has the key instead of adding a second one.
TEST(MunicipioList, StatementTexts)
{
    const std::pair<int, const char *> texts[] = {
        {1, "UPDATE OR INSERT INTO MUNICIPIOIBGE (IDMUNIC, IDUF, UF, NOMEUF, CODMUNIC, MUNICIPIO) VALUES (1, 12, "
            "'AC', 'ACRE', '1200203', 'CRUZEIRO DO SUL') MATCHING (IDMUNIC)"},
        {59, "UPDATE OR INSERT INTO MUNICIPIOIBGE (IDMUNIC, IDUF, UF, NOMEUF, CODMUNIC, MUNICIPIO) VALUES (59, 27, "
             "'AL', 'ALAGOAS', '2709004', 'TANQUE D''ARCA') MATCHING (IDMUNIC)"},
        {2509, "UPDATE OR INSERT INTO MUNICIPIOIBGE (IDMUNIC, IDUF, UF, NOMEUF, CODMUNIC, MUNICIPIO) VALUES (2509, "
               "15, 'PA', 'PARA', '1503606', 'ITAITUBA') MATCHING (IDMUNIC)"},
        {3010, "UPDATE OR INSERT INTO MUNICIPIOIBGE (IDMUNIC, IDUF, UF, NOMEUF, CODMUNIC, MUNICIPIO) VALUES (3010, "
               "41, 'PR', 'PARANA', '4107157', 'DIAMANTE D''OESTE') MATCHING (IDMUNIC)"},
    };
    for (const auto &[id, text] : texts)
        EXPECT_EQ(MunicipioForm::text(munRow(id)), text) << id;
    EXPECT_EQ(MunicipioForm::bound, "UPDATE OR INSERT INTO MUNICIPIOIBGE (IDMUNIC, IDUF, UF, NOMEUF, CODMUNIC, "
                                    "MUNICIPIO) VALUES (?, ?, ?, ?, ?, ?) MATCHING (IDMUNIC)");
    // The values come in column order, one for each parameter. The apostrophe stays single here,
    // because a bound value is not part of the statement text and needs no escaping.
    EXPECT_EQ(MunicipioForm::values(munRow(59)), QVariantList({59, 27, "AL", "ALAGOAS", "2709004", "TANQUE D'ARCA"}));
}
