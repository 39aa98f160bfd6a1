#pragma once
// The bare engine beside the program: the statements a piece of the
// program's work sent, recorded as they went, run again through Firebird's
// own client library on an attachment of their own: prepared, their values
// bound as text, every row fetched into the engine's buffer and nothing
// converted, all in one transaction that is rolled back. The ratio of the
// two timings is what the program's own layers (recordsets, screens,
// formatting) add to the engine's work.
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace platform::data {
class Connection;
}

struct ComandoGravado {
    QString sql;
    QVariantList valores;
};

// The statements that passo sends on conexao, in order.
std::vector<ComandoGravado> gravaComandosBench(platform::data::Connection &conexao, const std::function<void()> &passo);

class MotorPuroBench {
public:
    // An attachment of its own to the database of the connection text.
    explicit MotorPuroBench(const QString &textoConexao);
    ~MotorPuroBench();
    MotorPuroBench(const MotorPuroBench &) = delete;
    MotorPuroBench &operator=(const MotorPuroBench &) = delete;

    struct Execucao {
        double ms = 0;
        // A write replayed after the program's own may meet the rows it left:
        // such a refusal is counted and timed all the same, the engine having
        // done the work up to it.
        int recusados = 0;
        QString primeiraRecusa;
    };
    // Runs the statements in one transaction, rolled back at the end.
    Execucao executa(const std::vector<ComandoGravado> &comandos);

private:
    struct Estado;
    std::unique_ptr<Estado> m_estado;
};

// One measure timed through the program and, statement for statement, on the
// bare engine.
class ComparaMotorBench {
public:
    ComparaMotorBench(platform::data::Connection &conexao, MotorPuroBench &motor) : m_conexao(conexao), m_motor(motor)
    {
    }
    // Runs passo with its statements recorded, then replays them on the bare
    // engine; the program's time in ms.
    double mede(const std::function<void()> &passo);
    // The same passo the given number of times: the program's times.
    std::vector<double> mede(int vezes, const std::function<void()> &passo);
    // What imprimeBench writes after the measure's figures: the bare
    // engine's median, the ratio of the program's median to it, and any
    // refusal on replay.
    QString comparacao() const;

private:
    platform::data::Connection &m_conexao;
    MotorPuroBench &m_motor;
    std::vector<double> m_programa, m_puro;
    int m_recusados = 0;
    QString m_primeiraRecusa;
};
