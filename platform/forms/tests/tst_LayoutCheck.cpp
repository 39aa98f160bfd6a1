// The layout check itself: a small form laid out well passes, and each kind
// of fault planted in it is found.
#include "TestForm.h"
#include "platform/forms/testing/LayoutCheck.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace formtest;

namespace {

// A frame with a caption and a box, and a grid beside it: no fault as designed.
// `plant` changes one thing after the design.
struct PlantCase {
    // Names the case in failure messages, which is how a failing row of the table is told from the
    // others.
    const char *what;
    // Runs inside the form's design, after the base layout, so it can look up the base controls by
    // name or add new ones.
    std::function<void(TestForm &)> plant;
    // Used only when `cut` is empty, and then compared whole and in order; an empty list means the
    // layout must be found clean.
    QStringList expected;
    // A cut text: the one fault found begins with this (its sizes follow).
    QString cut = {};
};

// Base layout of both tests, which must stay free of faults, since a fault here would show up in
// every case. Positions given to Move are in twips, 15 to the pixel: the frame covers x 150 to
// 4650 and y 150 to 1950, and the grid starts at x 4800, 10 pixels to its right.
void desenhoDoTeste(TestForm &f)
{
    f.resize(600, 400);
    auto *quadro = new Frame(&f, "fraDados", QStringLiteral("Dados"));
    quadro->Move(150, 150, 4500, 1800);
    auto *rotulo = new Label(&f, "lblNome", QStringLiteral("Nome"));
    // Reparented before the Move, because Qt puts a widget at (0, 0) of its new parent, and Move's
    // numbers are then measured from the frame. The caption ends at x 1050 and the box beside it
    // runs from 1200 to 4200, inside the frame's 4500.
    rotulo->widget()->setParent(quadro);
    rotulo->Move(150, 330, 900, 300);
    auto *caixa = new TextBox(&f, "txtNome");
    caixa->widget()->setParent(quadro);
    caixa->Move(1200, 300, 3000, 330);   // below the frame's caption
    auto *grade = new Spread(&f, "GridItens");
    grade->Move(4800, 150, 3600, 3000);
    grade->setMaxCols(2);
    // Row 0 is the heading row, and column 1 here is column 0 of the Qt table, so this text is
    // what the faults call the heading of column 0.
    grade->setRow(0);
    grade->setCol(1);
    grade->setText(QStringLiteral("Código"));
    grade->setColWidth(1, 10);
}

// Plants a check box or option button of the given caption below the frame.
template <class Marca> std::function<void(TestForm &)> marcaAbaixo(const char *nome, const QString &legenda)
{
    // Both values are captured by copy because the plant runs long after this call has returned; a
    // reference to `legenda` would by then point at a dead temporary. `nome` is only a pointer, so
    // it has to be a string literal.
    return [nome, legenda](TestForm &f) {
        auto *marca = new Marca(&f, nome, legenda);
        // The frame ends at y 1950, so 2100 leaves the mark clear of it, and a cut caption is the
        // only fault it can raise.
        marca->Move(150, 2100, 1200, 300);
        marca->widget()->show();
    };
}

} // namespace

TEST(LayoutCheck, FindsEveryPlantedFault)
{
    // A row expects either an exact list of faults or, through `cut`, a single fault known by its
    // beginning, because the sizes that follow depend on the font in use.
    const PlantCase cases[] = {
        {"clean", [](TestForm &) {}, {}},
        {"overlap",
         [](TestForm &f) {
             auto *botao = new CommandButton(&f, "cmdSalvar", QStringLiteral("Salvar"));
             // Covers x 4500 to 6000 and y 1500 to 1950, so it takes in the frame's last 150 twips
             // and the grid's left part: two overlaps from one control.
             botao->Move(4500, 1500, 1500, 450);   // over the frame and the grid
             botao->widget()->show();
         },
         {"overlap: GridItens x cmdSalvar", "overlap: cmdSalvar x fraDados"}},
        {"outside",
         [](TestForm &f) { f.findChild<QWidget *>("txtNome")->move(250, 20); },
         {"outside: txtNome in fraDados"}},
        {"cut label",
         [](TestForm &f) { f.findChild<QLabel *>("lblNome")->setText(QStringLiteral("Nome do Cliente Completo")); },
         {},
         "cut: lblNome \"Nome do Cliente Completo\" needs"},
        {"cut heading",
         [](TestForm &f) { f.findChild<QTableWidget *>("GridItens")->setColumnWidth(0, 12); },
         {},
         "cut heading: GridItens column 0 \"Código\""},
        {"cut button",
         [](TestForm &f) {
             auto *botao = new CommandButton(&f, "cmdSalvar", QStringLiteral("Salvar e Fechar a Janela"));
             botao->Move(150, 2100, 900, 375);
             botao->widget()->show();
         },
         {},
         "cut: cmdSalvar \"Salvar e Fechar a Janela\" needs"},
        {"cut check box caption",
         marcaAbaixo<CheckBox>("chkAtivo", QStringLiteral("Cliente &Ativo e Liberado")),
         {},
         "cut: chkAtivo \"Cliente Ativo e Liberado\" needs"},
        {"cut option caption",
         marcaAbaixo<OptionButton>("optTodos", QStringLiteral("Todos os Clientes da Loja")),
         {},
         "cut: optTodos \"Todos os Clientes da Loja\" needs"},
        {"check box caption that fits", marcaAbaixo<CheckBox>("chkAtivo", QStringLiteral("Ativo")), {}},
        {"option on its frame's caption and border",
         [](TestForm &f) {
             auto *opcao = new OptionButton(&f, "optAtivo", QStringLiteral("Ativo"));
             opcao->widget()->setParent(f.findChild<QWidget *>("fraDados"));
             // Starts at y 90, above the label's 330 and the box's 300, so it touches neither and
             // only the border is reported.
             opcao->Move(150, 90, 900, 255);   // where a frame with its caption on the border line has room
         },
         {"on the border: optAtivo in fraDados"}},
        {"option below its frame's caption", [](TestForm &f) {
             auto *opcao = new OptionButton(&f, "optAtivo", QStringLiteral("Ativo"));
             opcao->widget()->setParent(f.findChild<QWidget *>("fraDados"));
             // The label and the box both end at y 630, so 900 is clear of them as well as of the
             // caption.
             opcao->Move(1200, 900, 900, 255);
         },
         {}},
        {"toolbar button without the room of its caption",
         [](TestForm &f) {
             auto *barra = new Toolbar(&f, "Toolbar2");
             barra->addButton(QStringLiteral("Procura"), QStringLiteral("Procura"));
             // 375 twips make a bar 25 pixels square, too narrow for the word; the picture case
             // below uses the same size, so the caption alone makes the difference.
             barra->Move(150, 2100, 375, 375);
             barra->show();
         },
         {},
         "cut: Toolbar2 button \"Procura\" needs"},
        {"toolbar button of a picture alone",
         [](TestForm &f) {
             auto *barra = new Toolbar(&f, "Toolbar2");
             QPixmap lupa(16, 16);
             lupa.fill(Qt::darkBlue);
             // With an empty caption there is no text to be cut, although the button still has a
             // key and a tooltip.
             barra->addButton(QStringLiteral("Procura"), QString(), tbrDefault, lupa)->setToolTipText("Procura Dados");
             barra->Move(150, 2100, 375, 375);
             barra->show();
         },
         {}},
        {"toolbar too short for its buttons",
         [](TestForm &f) {
             auto *barra = new Toolbar(&f, "Toolbar1");
             barra->addButton(QStringLiteral("Novo"), QStringLiteral("Novo"));
             barra->addButton(QStringLiteral("Imprime"), QStringLiteral("Imprime"));
             barra->Move(150, 2100, 900, 435);   // room for the first button only
             barra->show();
         },
         {"cut: Toolbar1 button \"Imprime\" has no room"}},
        {"hidden overlap is no fault",
         [](TestForm &f) {
             auto *botao = new CommandButton(&f, "cmdSalvar", QStringLiteral("Salvar"));
             // The same rectangle as in the overlap case, so only the hiding explains the empty
             // result.
             botao->Move(4500, 1500, 1500, 450);
             botao->setControlVisible(false);
         },
         {}},
    };
    for (const auto &c : cases) {
        TestForm form;
        // The design has to be set before the form is shown. Capturing by reference is enough, as
        // the form is unloaded within the same turn of the loop.
        form.design = [&](TestForm &f) {
            desenhoDoTeste(f);
            c.plant(f);
        };
        showActive(form);
        const QStringList faults = layoutFaults(&form);
        if (!c.cut.isEmpty()) {
            // An ASSERT, since the next line reads the first fault and would index an empty list
            // if none was found.
            ASSERT_EQ(faults.size(), 1) << c.what << "\n" << faults.join('\n').toStdString();
            EXPECT_TRUE(faults[0].startsWith(c.cut)) << faults[0].toStdString();
        } else {
            EXPECT_EQ(faults, c.expected) << c.what << "\n" << faults.join('\n').toStdString();
        }
        // An allowed fault passes.
        EXPECT_TRUE(layoutFaults(&form, faults).isEmpty()) << c.what;
        form.Unload();
    }
}

// A caption is measured in height as in width: the lowest room that shows
// the font's line whole passes, one pixel less is cut.
TEST(LayoutCheck, ACaptionOnePixelShorterThanItsFontIsCut)
{
    struct HeightCase {
        const char *what;
        const char *cut;                                // its fault begins so
        // Must be called after `setHeight`, which in the button case creates the widget this one
        // looks up.
        std::function<QWidget *(TestForm &)> caption;   // the widget whose font the caption has
        std::function<void(TestForm &, int)> setHeight; // its room's height, in pixels
    };
    const auto label = [](TestForm &f) -> QWidget * { return f.findChild<QLabel *>("lblNome"); };
    const auto button = [](TestForm &f) -> QWidget * { return f.findChild<QPushButton *>("cmdSalvar"); };
    const auto grid = [](TestForm &f) -> QWidget * {
        // The header's own font is measured, as the heading is drawn by the header and not by the
        // table's cells.
        return f.findChild<QTableWidget *>("GridItens")->horizontalHeader();
    };
    const HeightCase cases[] = {
        {"label", "cut: lblNome \"Nome\" needs", label,
         [label](TestForm &f, int h) { label(f)->resize(label(f)->width(), h); }},
        {"button", "cut: cmdSalvar \"Salvar\" needs", button,
         [](TestForm &f, int h) {
             auto *b = f.findChild<QPushButton *>("cmdSalvar");
             // The base layout has no such button, so the first call creates it and later calls
             // only resize it. The form is already on screen by then, and Qt keeps a child added
             // to a visible parent hidden until it is shown.
             if (!b) {
                 auto *botao = new CommandButton(&f, "cmdSalvar", QStringLiteral("Salvar"));
                 botao->Move(150, 2100, 1500, 450);
                 botao->widget()->show();
                 b = f.findChild<QPushButton *>("cmdSalvar");
             }
             b->resize(b->width(), h);
         }},
        {"heading", "cut heading: GridItens column 0 \"Código\" needs", grid,
         [grid](TestForm &f, int h) { static_cast<QHeaderView *>(grid(f))->setFixedHeight(h); }},
    };
    for (const HeightCase &c : cases) {
        SCOPED_TRACE(c.what);
        TestForm form;
        form.design = desenhoDoTeste;
        showActive(form);
        // Starts from a height with ample room, and makes sure the button exists before its font
        // is read.
        c.setHeight(form, 60);
        const int font = c.caption(form)->fontMetrics().height();
        // Leaves the control at height `h` and returns only the faults about this caption's
        // height, so that a width fault or one of another control can't end the search early.
        const auto heightFaults = [&](int h) {
            c.setHeight(form, h);
            QStringList cut;
            for (const QString &f : layoutFaults(&form))
                if (f.startsWith(QString::fromUtf8(c.cut)) && f.contains(" px high"))
                    cut << f;
            return cut;
        };
        int lowest = 60;
        // Goes down while one pixel less still passes. If 16 passes and 15 is cut, it stops at 16.
        // If nothing is ever cut it ends at 1, and the check against the font's height then fails.
        while (lowest > 1 && heightFaults(lowest - 1).isEmpty())
            --lowest;
        // At least the font's height, not exactly it, since a control may need extra room around
        // its text.
        ASSERT_GE(lowest, font) << "a caption shows whole in less than its font's height";
        const QStringList cut = heightFaults(lowest - 1);
        ASSERT_EQ(cut.size(), 1) << cut.join('\n').toStdString();
        EXPECT_TRUE(cut[0].startsWith(QString::fromUtf8(c.cut))) << cut[0].toStdString();
        // The fault names the height of the font's line itself, even where the lowest passing
        // height of the control is greater.
        EXPECT_TRUE(cut[0].contains(QStringLiteral(" needs %1 px high").arg(font))) << cut[0].toStdString();
        form.Unload();
    }
}
