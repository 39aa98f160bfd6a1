#pragma once
// Where the form benchmarks run: offscreen, on the build's engine, from the
// delivered database the build made (each setting may come from outside).
// Returns the template database's path.
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "platform/data/Connection.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>

inline QString preparaAmbienteBench()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        qputenv("FIREBIRD", QEL_FIREBIRD_ROOT);
    return qEnvironmentVariableIsEmpty("QEL_TEMPLATE_DB") ? QStringLiteral(QEL_BUILD_DIR "/template/VENDAS.FDB")
                                                          : qEnvironmentVariable("QEL_TEMPLATE_DB");
}

// A copy of the delivered database in the folder, with its qel.ini, opened on
// the program's connection as register 1. False (and said why) when the
// template is missing.
inline bool abreBancoBench(const QString &modelo, const QTemporaryDir &pasta)
{
    const QString banco = pasta.filePath("VENDAS.FDB");
    if (!QFile::copy(modelo, banco)) {
        std::fprintf(stderr, "no delivered database at %s (scripts/bench.sh builds it)\n", qPrintable(modelo));
        return false;
    }
    QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
    platform::vb::writeLines(pasta.filePath("qel.ini"), {pasta.path(), "Caixa:1"});
    platform::vb::App::setPath(pasta.path());
    gTipoBanco = "FIRE";
    gCaixa = 1;
    gConexao.Open(database::connectionTextFor(banco));
    return true;
}
