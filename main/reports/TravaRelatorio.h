#pragma once
// Keeps the stations of a shop from rebuilding a shared scratch table at the
// same time: while one holds the lock, another waits for it and, when the
// wait runs out, is told the report is busy. The lock is a row lock taken by
// a connection of its own, so it goes away with its holder, also when that
// program dies.
#include "platform/data/Connection.h"

#include <QString>
#include <memory>

class TravaRelatorio {
public:
    // Waits for the lock; error 70 ("Relatório em uso ...") when it stays taken.
    explicit TravaRelatorio(const QString &relatorio);
    ~TravaRelatorio();
    TravaRelatorio(const TravaRelatorio &) = delete;
    TravaRelatorio &operator=(const TravaRelatorio &) = delete;

    // Seconds a station waits for another's report.
    static int espera;

private:
    std::unique_ptr<platform::data::Connection> m_conexao;
};
