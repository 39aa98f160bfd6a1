/*
 * Drives two small utility windows by loading each form, clicking its button and checking the
 * message boxes and what is left on disk. The tests of the first window use a fixture that points
 * the application path at a temporary folder, so the files the click looks for are the ones the
 * test put there. Replies to boxes are scripted before the click that raises them.
 */
#include "common/GeraScript.h"
#include "common/Globals.h"
#include "common/frmEmail.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/vb/App.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;
using forms::ScriptedBoxes;

namespace {

// A program folder of its own for each test.
class Utilitarios : public database::testing::FreshDatabase {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        vb::App::setPath(pasta.path());
    }
    void TearDown() override
    {
        // The application path is shared by the whole process, while the folder goes away with the
        // fixture; left set, it would point later tests at a deleted folder.
        vb::App::setPath(QString());
        FreshDatabase::TearDown();
    }
    QString em(const QString &nome) const { return QDir(pasta.path()).filePath(nome); }
    QTemporaryDir pasta;
};

} // namespace

TEST_F(Utilitarios, GeraScriptRewritesTheFieldFileOfTheProducts)
{
    ScriptedBoxes boxes;
    GeraScript form;
    form.Load();
    EXPECT_EQ(form.Caption(), "Form2");
    EXPECT_EQ(form.GeraScript_->objectName(), "GeraScript");
    EXPECT_EQ(form.GeraScript_->Caption(), "Command1");

    // No file to rewrite (not even the rpt folder): nothing is written.
    boxes.answer(forms::vbOK, "Arquivo inexistente");
    form.GeraScript_->click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Arquivo inexistente ");
    EXPECT_EQ(boxes.boxes()[0].icon, forms::vbExclamation);
    EXPECT_FALSE(QDir(em("rpt")).exists());

    // The file exists (names of any case): one line per column of Produto.
    ASSERT_TRUE(QDir(pasta.path()).mkdir("RPT"));
    // The old line is missing from the expected list below, which shows that the file is replaced,
    // not appended to.
    vb::writeLines(em("RPT/produto.TTX"), {"antigo"});
    form.GeraScript_->click();
    // The record of boxes accumulates, so a count still at 1 means the second click raised none.
    EXPECT_EQ(boxes.boxes().size(), 1u);
    // Tabs part name, type, size and a sample as long as the size: DESCRICAO has size 20 and so
    // twenty x's.
    EXPECT_EQ(vb::readLines(em("RPT/produto.TTX")),
              QStringList({"IDPRODUTO\tNumber\t10\t" + QString(10, 'x'),
                           "DESCRICAO\tString\t20\t" + QString(20, 'x'),
                           "DESCRICAOIMP\tString\t40\t" + QString(40, 'x')}));
}

TEST_F(Utilitarios, GeraScriptReportsADatabaseFailure)
{
    ScriptedBoxes boxes;
    GeraScript form;
    form.Load();
    // Closed only after Load, so the failure arises in the click.
    gConexao.Close();
    boxes.answer(forms::vbOK, "(Verificar o arquivo ttx)");
    form.GeraScript_->click();
    ASSERT_EQ(boxes.texts().size(), 1);
    // Only the ending is fixed here; the words before it are left open.
    EXPECT_TRUE(boxes.texts()[0].endsWith(" Sistema: (Verificar o arquivo ttx)")) << boxes.texts()[0].toStdString();
}

TEST(frmEmail, TheJetDatabaseIsNotAvailableHere)
{
    ScriptedBoxes boxes;
    frmEmail form;
    form.Load();
    EXPECT_EQ(form.Caption(), "frmEmail");
    EXPECT_EQ(form.Command1->Caption(), "frmEmail");

    // Without an error trap the failure is told by the error reporter, naming
    // the screen, and the program goes on.
    forms::ExpectEnd fim;
    boxes.answer(forms::vbOK, "Microsoft.Jet.OLEDB.4.0");
    form.Command1->click();
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("Nome Erro :")) << boxes.texts()[0].toStdString();
    EXPECT_TRUE(boxes.texts()[0].endsWith(" Sistema: frmEmail")) << boxes.texts()[0].toStdString();
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
    EXPECT_EQ(fim.calls, 0);
    EXPECT_TRUE(form.isLoaded());
}
