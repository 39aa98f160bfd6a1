/*
 * Gives each database test a writable copy of the template with the global gConexao open on it,
 * and closes that connection afterwards so that nothing carries over to the next test. FormTest
 * adds the program title and the removal of forms around the same steps, setting up after the base
 * and cleaning up before it.
 */
#include "database/testing/FreshDatabase.h"

#include "common/Globals.h"
#include "common/LmFMT.h"
#include "database/DeliveredDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/vb/App.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace database::testing {

QString copyTemplate(const QTemporaryDir &dir)
{
    const QString source = qEnvironmentVariable("QEL_TEMPLATE_DB");
    if (source.isEmpty() || !QFile::exists(source))
        throw std::runtime_error("template database missing: run the tests through ctest");
    const QString target = dir.filePath("VENDAS.FDB");
    if (!QFile::copy(source, target))
        throw std::runtime_error("cannot copy the template database");
    // QFile::copy keeps the template's permissions, so write access is given explicitly.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return target;
}

QString queryText(platform::data::Connection &cn, const QString &sql)
{
    return platform::data::Recordset(cn, sql).value(0).text();
}

void FreshDatabase::SetUp()
{
    path = copyTemplate(dir);
    gTipoBanco = "FIRE";
    gConexao.Open(connectionTextFor(path));
}

void FreshDatabase::TearDown()
{
    // Taken off first, so that a fault planted by the test cannot strike the rollback or the close
    // below.
    gConexao.setFaultHook(nullptr);
    if (gConexao.isOpen() && gConexao.inTransaction()) {
        // One handler that leaves its transaction open makes every later
        // BeginTrans of the program fail.
        ADD_FAILURE() << "the test left a transaction open on gConexao";
        // The failure is already reported and does not stop the function; an error from the
        // rollback is dropped so that Close is still reached.
        try {
            gConexao.RollbackTrans();
        } catch (const std::exception &) {
        }
    }
    gConexao.Close();
}

FormTest::FormTest(const QString &programTitle) : m_title(programTitle) {}

void FormTest::SetUp()
{
    FreshDatabase::SetUp();
    platform::vb::App::setTitle(m_title);
    LmFMT::testing::esqueceConfigWin();
}

void FormTest::TearDown()
{
    // Forms go first: their unload may still use the connection and the boxes.
    platform::forms::destroyDefaultInstances();
    // Work that the forms posted while unloading runs now, with the connection still open.
    platform::forms::processPosted();
    FreshDatabase::TearDown();
}

} // namespace database::testing
