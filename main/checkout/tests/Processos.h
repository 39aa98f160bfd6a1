#pragma once
// The back-office worker of the checkout tests (qel_checkoutworker): run to
// its end or killed at an operation of one of its connections.
#include "platform/build/BuildPaths.h"
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace processos {

// Runs the worker; morreu tells whether it was killed.
inline QStringList roda(const QStringList &args, bool *morreu = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(platform::build::binDir() + QStringLiteral("/qel_checkoutworker"), args);
    EXPECT_TRUE(p.waitForStarted(10000));
    EXPECT_TRUE(p.waitForFinished(120000));
    QStringList saida;
    while (p.canReadLine())
        saida << QString::fromUtf8(p.readLine()).trimmed();
    if (morreu)
        *morreu = p.exitStatus() == QProcess::CrashExit;
    return saida;
}

// Where a killed run leaves something to make good, from a whole run's
// report: each begin and commit of either connection and the operation
// after each begin.
inline std::vector<std::pair<QString, int>> pontosDeCorte(const QStringList &saida)
{
    std::vector<std::pair<QString, int>> pontos;
    QString anterior;
    for (const QString &l : saida) {
        const QStringList p = l.split(' ');
        if (p.size() != 3 || (p[0] != "terminal" && p[0] != "servidor"))
            continue;
        if (p[1] == "begin" || p[1] == "commit" || anterior == "begin")
            pontos.push_back({p[0], p[2].toInt()});
        anterior = p[1];
    }
    return pontos;
}

} // namespace processos
