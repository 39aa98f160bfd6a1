// The printed lists of a lookup: every row of the last search's result.
#include "CenarioConsulta.h"

#include "platform/forms/Printer.h"
#include "platform/vb/Error.h"

namespace {

using forms::PrintOperation;

// A printer that fails on one text.
class ImpressoraQueFalha : public forms::RecordingPrinter {
public:
    // Compared with the whole text of an operation, so a text that merely contains it still
    // prints.
    QString falhaEm;
    void draw(const PrintOperation &op) override
    {
        // Throws before the base class records the operation, so the failing text does not show up
        // among the recorded ones.
        if (op.kind == PrintOperation::Kind::Text && op.text == falhaEm)
            throw platform::vb::Error(482, "Erro de impressora");
        RecordingPrinter::draw(op);
    }
};

// The helpers split the work: lista brings a window to the point where it can print, while conta
// and texto look through the operations that impressora recorded.
class Impressao : public CenarioConsulta {
protected:
    FrmConsulta1 &lista(int registros)
    {
        insereBancos(registros);
        // The last value of each column is its print position in millimetres, and -1 keeps Numero
        // out of the list layout. Nome comes twice: the second column, of width 1, is hidden in
        // the grid but still printed at 120.
        FrmConsulta1 &c = nova("Cadastro de Banco ", "Banco", "",
                               {{"idBanco", "&Código", 1100, 1, "0000", true, true, false, 30},
                                {"Numero", "Nú&mero", 800, 0, "", false, false, false, -1},
                                {"Nome", "&Nome do Banco", 3000, 0, "", false, false, false, 40},
                                {"Nome", "Oculto", 1, 0, "", false, false, false, 120}});
        forms::showActive(c);
        procura(c, "");
        return c;
    }
    static int conta(const std::vector<PrintOperation> &ops, PrintOperation::Kind kind)
    {
        return int(std::count_if(ops.begin(), ops.end(), [&](const PrintOperation &op) { return op.kind == kind; }));
    }
    // Returns the first exact match, or null if there is none. The pointer leads into ops, so it
    // holds only while that vector is unchanged.
    static const PrintOperation *texto(const std::vector<PrintOperation> &ops, const QString &t)
    {
        for (const PrintOperation &op : ops)
            if (op.kind == PrintOperation::Kind::Text && op.text == t)
                return &op;
        return nullptr;
    }
    ImpressoraQueFalha impressora;
};

TEST_F(Impressao, OneRowPrintsOnePage)
{
    FrmConsulta1 &c = lista(1);
    // Landscape is set first so that the test can see the job switch to portrait and the old
    // setting come back afterwards.
    forms::Printer().setOrientation(forms::vbPRORLandscape);
    botao(c, 7);
    ASSERT_EQ(impressora.jobs(), 1);
    EXPECT_EQ(impressora.jobOrientation(), forms::vbPRORPortrait);
    EXPECT_EQ(forms::Printer().Orientation(), forms::vbPRORLandscape);
    EXPECT_EQ(gNumeroPagina, 1);
    const QStringList textos = impressora.texts();
    EXPECT_TRUE(textos.contains("Página: 1"));
    EXPECT_TRUE(textos.contains("Cadastro de Banco "));
    // The position of the summary line is the anchor: what follows it must be the headings and
    // then the row, in print order. An empty search key leaves three spaces after the colon.
    const int resumo = int(textos.indexOf("Chave de Procura:   -  Ocorrências encontradas: 1"));
    ASSERT_GE(resumo, 0) << textos.join('|').toStdString();
    // The headings lose their & marks, Numero is absent, and the name appears once for each of its
    // two columns.
    EXPECT_EQ(textos.mid(resumo + 1), (QStringList{"Código", "Nome do Banco", "Oculto", "0001", "BANCO 001", "BANCO 001"}));
    const auto &ops = impressora.operations();
    // The right-aligned code ends at 30 mm; its header starts there.
    EXPECT_NEAR(texto(ops, "0001")->x2, 30, 0.01);
    EXPECT_NEAR(texto(ops, "Código")->x1, 30, 0.01);
    EXPECT_NEAR(texto(ops, "Oculto")->x1, 120, 0.01);
    EXPECT_EQ(texto(ops, "0001")->fontSize, 7);
    EXPECT_EQ(texto(ops, "0001")->fontName, "Times New Roman");
    int barras = 0, regras = 0;
    for (const PrintOperation &op : ops) {
        // 30 is the position of the leftmost printed column, where the counted boxes start.
        if (op.kind == PrintOperation::Kind::Box && op.x1 == 30)
            ++barras;
        if (op.kind == PrintOperation::Kind::FilledBox && op.colour == 0xC0C0C0) {
            ++regras;
            EXPECT_EQ(op.x1, 30);
        }
    }
    EXPECT_EQ(barras, 2);
    EXPECT_EQ(regras, 1);
    EXPECT_EQ(conta(ops, PrintOperation::Kind::EndDoc), 1);
    EXPECT_EQ(conta(ops, PrintOperation::Kind::NewPage), 0);
}

TEST_F(Impressao, EveryRowOfTheWholeResultOnSeveralPages)
{
    FrmConsulta1 &c = lista(150);
    // Standing on record 40 shows that the print neither starts at the current page nor moves the
    // grid.
    c.VSGrid->setValue(40);
    botao(c, 7);
    const auto &ops = impressora.operations();
    // NewPage comes between pages, so the number of pages is one more than its count.
    const int paginas = conta(ops, PrintOperation::Kind::NewPage) + 1;
    EXPECT_GT(paginas, 1);
    EXPECT_EQ(gNumeroPagina, paginas);
    const QStringList textos = impressora.texts();
    EXPECT_EQ(textos.count("Chave de Procura:   -  Ocorrências encontradas: 150"), paginas);
    // Each name is expected twice, from the visible and the hidden name column; any other count
    // means a row lost or repeated at a page break.
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(textos.count(QString("BANCO %1").arg(i, 3, 10, QChar('0'))), 2) << i;
    EXPECT_TRUE(impressora.texts(2).contains("Página: 2"));
    // Printing leaves the grid as it was.
    EXPECT_EQ(c.VSGrid->Value(), 40);
    EXPECT_EQ(celula(c, 8, 2), "BANCO 040");
}

TEST_F(Impressao, AFailureCancelsTheJob)
{
    FrmConsulta1 &c = lista(3);
    // The second of three rows fails, so the job is already open with one row drawn when the error
    // comes.
    impressora.falhaEm = "BANCO 002";
    // The answer is set up before the click, as the error box appears while the print is still
    // running.
    boxes.answer(forms::vbOK, "Cadastro de Banco (BuImprimir)");
    botao(c, 7);
    const auto &ops = impressora.operations();
    // A failed job must end with KillDoc alone; an EndDoc would send the half-drawn list to the
    // printer.
    EXPECT_EQ(conta(ops, PrintOperation::Kind::KillDoc), 1);
    EXPECT_EQ(conta(ops, PrintOperation::Kind::EndDoc), 0);
    EXPECT_FALSE(forms::Printer().jobOpen());
}

TEST_F(Impressao, NothingBeforeASearchNorForAnEmptyResult)
{
    insereBancos(2);
    FrmConsulta1 &c = bancos();
    forms::showActive(c);
    // 7 is a marker: a print run sets the page number itself, so finding 7 at the end shows that
    // none began.
    gNumeroPagina = 7;
    c.ImprimeDados();
    c.ImprimeDados1();
    procura(c, "NADA");
    c.ImprimeDados();
    EXPECT_EQ(impressora.jobs(), 0);
    EXPECT_EQ(gNumeroPagina, 7);
}

TEST_F(Impressao, TheTitledLayoutInTwips)
{
    FrmConsulta1 &c = lista(2);
    c.ImprimeDados1();   // an empty search box prints nothing
    EXPECT_EQ(impressora.jobs(), 0);
    // Column 2 is the name, so the key BANCO finds both records and the search box is no longer
    // empty, which this layout needs.
    c.cbCampo->setListIndex(2);
    procura(c, "BANCO");
    // Starting from millimetres proves that the layout switches to twips itself and does not rely
    // on the printer's current scale.
    forms::Printer().setScaleMode(forms::vbMillimeters);
    c.ImprimeDados1();
    ASSERT_EQ(impressora.jobs(), 1);
    const auto &ops = impressora.operations();
    EXPECT_EQ(texto(ops, "Página 1")->scaleMode, forms::vbTwips);
    EXPECT_EQ(texto(ops, "Cadastro de Banco ")->fontName, "Arial");
    const QStringList textos = impressora.texts();
    const int resumo = int(textos.indexOf("Chave de Procura: BANCO  -  Ocorrências encontradas: 2"));
    ASSERT_GE(resumo, 0) << textos.join('|').toStdString();
    // The hidden column is left out, the one not printed in the list layout is in; masks format.
    EXPECT_EQ(textos.mid(resumo + 1), (QStringList{"Código", "Número", "Nome do Banco", "0001", "001", "BANCO 001",
                                                   "0002", "002", "BANCO 002"}));
    // The right-aligned code ends where its header ended.
    EXPECT_NEAR(texto(ops, "0001")->x2, texto(ops, "Código")->x2, 0.5);
    EXPECT_EQ(conta(ops, PrintOperation::Kind::EndDoc), 1);
}

} // namespace
