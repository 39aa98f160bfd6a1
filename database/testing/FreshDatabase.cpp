#include "database/testing/FreshDatabase.h"

#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "platform/data/Connection.h"

#include <QFile>

namespace database::testing {

QString copyTemplate(const QTemporaryDir &dir)
{
    const QString source = qEnvironmentVariable("QEL_TEMPLATE_DB");
    if (source.isEmpty() || !QFile::exists(source))
        throw std::runtime_error("template database missing: run the tests through ctest");
    const QString target = dir.filePath("VENDAS.FDB");
    if (!QFile::copy(source, target))
        throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return target;
}

void FreshDatabase::SetUp()
{
    path = copyTemplate(dir);
    gTipoBanco = "FIRE";
    gConexao.Open(connectionTextFor(path));
}

void FreshDatabase::TearDown()
{
    gConexao.setFaultHook(nullptr);
    gConexao.Close();
}

} // namespace database::testing
