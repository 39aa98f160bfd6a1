#pragma once
// The fixtures of database tests.
//
// FreshDatabase: each test gets its own copy of the template database, with
// gConexao open on it as the program opens it. A test that leaves a
// transaction open on gConexao fails (the transaction is rolled back).
//
// FormTest: the same for a form test: the scripted boxes (`boxes`), the
// program's title, the regional kind found again, and every default instance
// destroyed at the end (before the transaction check), so a form test is a
// few lines:
//
//   class CadBanco : public database::testing::FormTest {};
//   TEST_F(CadBanco, SavesANewBank)
//   {
//       auto &form = forms::Default<FrmCadBanco>();
//       forms::showActive(form);
//       form.txtNome->setText("Itaú");
//       boxes.answer(forms::vbOK, "gravado");
//       forms::click(form.cmdSalvar);
//       EXPECT_EQ(data::Recordset(gConexao, "Select Count(*) From Banco").value(0).toLong(), 1);
//   }
#include "platform/data/Connection.h"
#include "platform/data/testing/RunningStatement.h"
#include "platform/forms/testing/ScriptedBoxes.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace database::testing {

// Copies the template database into dir and returns the copy's path.
QString copyTemplate(const QTemporaryDir &dir);

// The first column of the first row a query gives, as text.
QString queryText(platform::data::Connection &cn, const QString &sql);

using platform::data::testing::waitForRunningStatement;

class FreshDatabase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir dir;
    QString path;   // the copy's file
};

class FormTest : public FreshDatabase {
protected:
    // The program's title: the title of boxes shown without one.
    explicit FormTest(const QString &programTitle = QStringLiteral("BORVANTE"));
    void SetUp() override;
    void TearDown() override;

    platform::forms::ScriptedBoxes boxes;

private:
    QString m_title;
};

} // namespace database::testing
