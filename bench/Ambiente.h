#pragma once
// Where the form benchmarks run: offscreen, on the build's engine, from the
// delivered database the build made (each setting may come from outside).
// Returns the template database's path.
#include <QString>
#include <QtGlobal>

inline QString preparaAmbienteBench()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        qputenv("FIREBIRD", QEL_FIREBIRD_ROOT);
    return qEnvironmentVariableIsEmpty("QEL_TEMPLATE_DB") ? QStringLiteral(QEL_BUILD_DIR "/template/VENDAS.FDB")
                                                          : qEnvironmentVariable("QEL_TEMPLATE_DB");
}
