// The layout check itself: a small form laid out well passes, and each kind
// of fault planted in it is found.
#include "TestForm.h"
#include "platform/forms/testing/LayoutCheck.h"

using namespace formtest;

namespace {

// A frame with a caption and a box, and a grid beside it: no fault as designed.
// `plant` changes one thing after the design.
struct PlantCase {
    const char *what;
    std::function<void(TestForm &)> plant;
    QStringList expected;
};

void desenhoDoTeste(TestForm &f)
{
    f.resize(600, 400);
    auto *quadro = new Frame(&f, "fraDados", QStringLiteral("Dados"));
    quadro->Move(150, 150, 4500, 1800);
    auto *rotulo = new Label(&f, "lblNome", QStringLiteral("Nome"));
    rotulo->widget()->setParent(quadro);
    rotulo->Move(150, 300, 900, 300);
    auto *caixa = new TextBox(&f, "txtNome");
    caixa->widget()->setParent(quadro);
    caixa->Move(1200, 270, 3000, 330);
    auto *grade = new Spread(&f, "GridItens");
    grade->Move(4800, 150, 3600, 3000);
    grade->setMaxCols(2);
    grade->setRow(0);
    grade->setCol(1);
    grade->setText(QStringLiteral("Código"));
    grade->setColWidth(1, 10);
}

} // namespace

TEST(LayoutCheck, FindsEveryPlantedFault)
{
    const PlantCase cases[] = {
        {"clean", [](TestForm &) {}, {}},
        {"overlap",
         [](TestForm &f) {
             auto *botao = new CommandButton(&f, "cmdSalvar", QStringLiteral("Salvar"));
             botao->Move(4500, 1500, 1500, 450);   // over the frame and the grid
             botao->widget()->show();
         },
         {"overlap: GridItens x cmdSalvar", "overlap: cmdSalvar x fraDados"}},
        {"outside",
         [](TestForm &f) { f.findChild<QWidget *>("txtNome")->move(250, 20); },
         {"outside: txtNome in fraDados"}},
        {"cut label",
         [](TestForm &f) {
             f.findChild<QLabel *>("lblNome")->setText(QStringLiteral("Nome do Cliente Completo"));
         },
         {}},
        {"cut heading", [](TestForm &f) { f.findChild<QTableWidget *>("GridItens")->setColumnWidth(0, 12); }, {}},
        {"cut button",
         [](TestForm &f) {
             auto *botao = new CommandButton(&f, "cmdSalvar", QStringLiteral("Salvar e Fechar a Janela"));
             botao->Move(150, 2100, 900, 375);
             botao->widget()->show();
         },
         {}},
        {"hidden overlap is no fault",
         [](TestForm &f) {
             auto *botao = new CommandButton(&f, "cmdSalvar", QStringLiteral("Salvar"));
             botao->Move(4500, 1500, 1500, 450);
             botao->setControlVisible(false);
         },
         {}},
    };
    for (const auto &c : cases) {
        TestForm form;
        form.design = [&](TestForm &f) {
            desenhoDoTeste(f);
            c.plant(f);
        };
        showActive(form);
        const QStringList faults = layoutFaults(&form);
        if (QString(c.what) == "cut label") {
            ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
            EXPECT_TRUE(faults[0].startsWith("cut: lblNome \"Nome do Cliente Completo\" needs")) << faults[0].toStdString();
        } else if (QString(c.what) == "cut heading") {
            ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
            EXPECT_TRUE(faults[0].startsWith("cut heading: GridItens column 0 \"Código\"")) << faults[0].toStdString();
        } else if (QString(c.what) == "cut button") {
            ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
            EXPECT_TRUE(faults[0].startsWith("cut: cmdSalvar \"Salvar e Fechar a Janela\" needs")) << faults[0].toStdString();
        } else {
            EXPECT_EQ(faults, c.expected) << c.what << "\n" << faults.join('\n').toStdString();
        }
        // An allowed fault passes.
        EXPECT_TRUE(layoutFaults(&form, faults).isEmpty()) << c.what;
        form.Unload();
    }
}
