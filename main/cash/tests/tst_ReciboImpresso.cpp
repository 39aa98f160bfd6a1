// The saved receipts: the list from the folder's names, finding an order,
// the editor's command line, deleting every listed file.
#include "database/testing/FreshDatabase.h"
#include "main/cash/FrmReciboImpresso.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/App.h"
#include "platform/vb/ComputerMap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary program folder, simulated system services and an editor entry
// in the computer map. The receipts are read from reci/BK under that folder, which exists only
// once arquivos() has made it.
class ReciboImpresso : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        sim = &platform::os::useSimulatedServices();
        vb::App::setPath(pasta.path());
        platform::vb::ComputerMap::set("programs", "editor", "mousepad");
    }
    // The form is unloaded while the temporary path and the simulated services still stand; the
    // base class goes last, mirroring SetUp.
    void TearDown() override
    {
        forms::Default<FrmReciboImpresso>().Unload();
        vb::App::setPath(QString());
        platform::vb::ComputerMap::reload();
        platform::os::useRealServices();
        FormTest::TearDown();
    }
    // Call it before tela(), as the tests expect the list filled once the form is shown. A failed
    // open leaves only this helper, because ASSERT_TRUE returns from the function it stands in.
    void arquivos(const QStringList &nomes)
    {
        QDir(pasta.path()).mkpath("reci/BK");
        for (const QString &n : nomes) {
            QFile f(bk(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("recibo\r\n");
        }
    }
    QString bk(const QString &nome) const { return QDir(pasta.path()).filePath("reci/BK/" + nome); }
    FrmReciboImpresso &tela()
    {
        auto &t = forms::Default<FrmReciboImpresso>();
        forms::showActive(t);
        return t;
    }
    // Sorted, so that comparisons do not depend on the list box's own order. A position in this
    // result is therefore not a ListIndex.
    static QStringList lista(FrmReciboImpresso &t)
    {
        QStringList r;
        for (int i = 0; i < t.lstArquivos->ListCount(); ++i)
            r << t.lstArquivos->List(i);
        r.sort();
        return r;
    }

    QTemporaryDir pasta;
    platform::os::SimulatedServices *sim = nullptr;
};

TEST(ReciboImpressoNomes, LineAndNameBothWays)
{
    const QString linha = FrmReciboImpresso::LinhaArquivo("000123-1503-1745.txt");
    // Six digits, 17 blanks, day/month, 17 blanks and hour:minute: 6 + 17 + 5 + 17 + 5 = 50
    // characters.
    EXPECT_EQ(linha, "000123                 15/03                 17:45");
    EXPECT_EQ(linha.size(), 50);
    EXPECT_EQ(FrmReciboImpresso::NomeArquivo(linha), "000123-1503-1745.txt");
    // Names of any other form are not listed.
    for (const char *nome : {"Vendas01", "recibo.txt", "12345-1503-1745.txt", "000123-1503-1745.txt.bak",
                             "../../x-1503-1745.txt", "00012a-1503-1745.txt"})
        EXPECT_TRUE(FrmReciboImpresso::LinhaArquivo(nome).isEmpty()) << nome;
}

TEST_F(ReciboImpresso, ListsFindsOpensAndDeletes)
{
    // Two receipts share order 45, to show which one a search picks; the last two names do not fit
    // the pattern and must outlive the delete.
    arquivos({"000045-0703-1010.txt", "000045-0703-1230.txt", "000123-1503-1745.txt", "Vendas01", "outro.txt"});
    auto &t = tela();
    EXPECT_EQ(t.Caption(), "Backup do Banco de Dados");
    EXPECT_EQ(t.lblArquivo->Caption(), "Arquivo                   Data                 Horas");
    EXPECT_EQ(lista(t), (QStringList{"000045                 07/03                 10:10",
                                     "000045                 07/03                 12:30",
                                     "000123                 15/03                 17:45"}));

    // An empty box selects nothing; 45 the first line of order 45; an unknown order keeps the selection.
    t.cmdExibir_Click();
    EXPECT_EQ(t.lstArquivos->ListIndex(), -1);
    // Typed without leading zeros, although the lines hold 000045.
    t.txtPedido->setText("45");
    t.cmdExibir_Click();
    // The expected line is looked up in the box itself, so either receipt of order 45 may stand
    // first.
    int primeira = -1;
    for (int i = 0; i < t.lstArquivos->ListCount() && primeira < 0; ++i)
        if (t.lstArquivos->List(i).startsWith("000045"))
            primeira = i;
    EXPECT_EQ(t.lstArquivos->ListIndex(), primeira);
    t.txtPedido->setText("999");
    t.cmdExibir_Click();
    EXPECT_EQ(t.lstArquivos->ListIndex(), primeira);

    // The editor on the chosen file, waited for.
    t.lstArquivos_DblClick();
    ASSERT_EQ(sim->commands.size(), size_t(1));
    // The recorded command says notepad.exe with backslashes, although the map entry set in SetUp
    // names mousepad.
    EXPECT_EQ(sim->commands[0].commandLine,
              "notepad.exe " + pasta.path() + "\\RECI\\BK\\" + FrmReciboImpresso::NomeArquivo(t.lstArquivos->List(primeira)));
    EXPECT_TRUE(sim->commands[0].waited);

    // No keeps the files; Yes deletes every listed file, not the others.
    boxes.answer(forms::vbNo, "Deseja Excluir os Arquivos ");
    // The answer is queued before the press, because the question is asked inside the call.
    t.cmdExcluirArq_Click();
    EXPECT_EQ(lista(t).size(), 3);
    boxes.answer(forms::vbYes, "Deseja Excluir os Arquivos ");
    forms::click(t.cmdExcluirArq);
    EXPECT_TRUE(lista(t).isEmpty());
    // QDir::Name sorts with case, so the capital V comes before the small o.
    EXPECT_EQ(QDir(pasta.path() + "/reci/BK").entryList(QDir::Files, QDir::Name), (QStringList{"Vendas01", "outro.txt"}));
}

TEST_F(ReciboImpresso, AMissingFolderListsNothing)
{
    auto &t = tela();
    EXPECT_EQ(t.lstArquivos->ListCount(), 0);
    // With no line selected, neither handler may start the editor.
    t.cmdExibir_Click();
    t.lstArquivos_DblClick();
    EXPECT_TRUE(sim->commands.empty());
}

TEST_F(ReciboImpresso, WithoutAnEditorTheReceiptsPlaceAndTheMapsLineAreTold)
{
    // Drops the editor entry that SetUp put into the map by hand.
    platform::vb::ComputerMap::reload();
    arquivos({"000007-0101-0930.txt"});
    auto &t = tela();
    t.lstArquivos->setListIndex(0);
    boxes.answer(forms::vbOK, "O recibo está em " + bk("000007-0101-0930.txt") + "\r\nNenhum editor de texto no mapa "
                                                                                  "deste computador");
    t.lstArquivos_DblClick();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.contains("[programs] editor = ...")) << boxes.boxes()[0].text.toStdString();
    // The pointer must be back to normal after the failed opening too.
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
}

TEST_F(ReciboImpresso, AFailedDeleteStopsAndKeepsTheList)
{
    arquivos({"000001-0101-0101.txt"});
    auto &u = tela();
    ASSERT_EQ(u.lstArquivos->ListCount(), 1);
    // Removed behind the form's back: the line is still listed, so deleting its file fails. The
    // question and the error box are then answered in that order.
    QFile::remove(bk("000001-0101-0101.txt"));
    boxes.answer(forms::vbYes, "Deseja Excluir os Arquivos ");
    boxes.answer(forms::vbOK, "Excluindo Recibo Gravado");
    u.cmdExcluirArq_Click();
    // The list is not refreshed after a failure.
    EXPECT_EQ(u.lstArquivos->ListCount(), 1);
}

} // namespace
