#pragma once
// Where the form benchmarks run: offscreen, on the build's engine, from the
// delivered database the build made (each setting may come from outside).
// Returns the template database's path.
#include "bench/MotorPuro.h"
#include "bench/SemCaixas.h"
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <vector>

inline QString preparaAmbienteBench()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        qputenv("FIREBIRD", platform::build::firebirdRoot().toLocal8Bit());
    // The database password of the benchmarks' servers.
    if (qEnvironmentVariableIsEmpty("QEL_DB_PASSWORD"))
        qputenv("QEL_DB_PASSWORD", "senha-dos-testes");
    return qEnvironmentVariableIsEmpty("QEL_TEMPLATE_DB") ? platform::build::binaryDir() + QStringLiteral("/template/VENDAS.FDB")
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

// BORVANTE as the shop's administrator sees it: regional settings, title,
// any box stopping the benchmark, and the delivered database's copy opened.
inline bool abreBorvanteBench(const QString &modelo, const QTemporaryDir &pasta)
{
    platform::vb::Regional::useBrazilian();
    platform::vb::App::setTitle("BORVANTE");
    static SemCaixas semCaixas;
    platform::forms::setResponder(&semCaixas);
    gUsuario = "ADM";
    gPerfil = "1";
    return abreBancoBench(modelo, pasta);
}

// The times in ms of running passo the given number of times.
inline std::vector<double> medeVezesBench(int vezes, const std::function<void()> &passo)
{
    std::vector<double> ms;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        passo();
        ms.push_back(relogio.nsecsElapsed() / 1e6);
    }
    return ms;
}

// The timing at fraction f of a run (0.5 the median).
inline double quantilBench(std::vector<double> ms, double f)
{
    std::sort(ms.begin(), ms.end());
    return ms[size_t(f * double(ms.size() - 1) + 0.5)];
}

// One measure's line: median and spread in ms, then depois (the bare
// engine's figures, where the measure has them).
inline void imprimeBench(const char *nome, const std::vector<double> &ms, const QString &depois = QString())
{
    std::printf("%-52s median %9.2f ms  p10 %9.2f  p90 %9.2f  min %9.2f  max %9.2f  (n=%zu)%s\n", nome,
                quantilBench(ms, 0.5), quantilBench(ms, 0.1), quantilBench(ms, 0.9), quantilBench(ms, 0),
                quantilBench(ms, 1), ms.size(), qPrintable(depois));
    std::fflush(stdout);
}

// A measure timed vezes times through the program and on the bare engine,
// and its line.
inline void medeEImprimeBench(const char *nome, ComparaMotorBench &compara, int vezes,
                              const std::function<void()> &passo)
{
    const std::vector<double> ms = compara.mede(vezes, passo);
    imprimeBench(nome, ms, compara.comparacao());
}
