#pragma once
// The cash tests' worker programs (qel_movcaixa, qel_fechacaixa): one
// register's save in a process of its own, reporting line by line, for the
// tests that run two registers at once.
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/CaixasRelatadas.h"

#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace caixa_teste {

// In a worker: says `aviso` and waits for a line on stdin, holding the
// transaction (and its locks) where it stands.
inline void esperaSinal(const QString &aviso)
{
    platform::forms::diz(aviso);
    char linha[16];
    if (!std::fgets(linha, sizeof linha, stdin))
        return;
}

// In a worker: the connection's first commit waits for the test, saying
// "segurando".
inline void seguraNoCommit(platform::data::Connection &cn)
{
    cn.setFaultHook([segurou = false](const QString &op) mutable {
        if (op != "commit" || segurou)
            return;
        segurou = true;
        esperaSinal(QStringLiteral("segurando"));
    });
}

// In a test: one run of a worker program, what it said, and the line that
// lets a waiting worker go on.
class Trabalhador {
public:
    explicit Trabalhador(const QString &programa) : m_programa(programa) {}

    QStringList linhas;

    // Starts the worker; false when it cannot.
    bool inicia(const QStringList &args)
    {
        m_p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p->start(platform::build::binDir() + "/" + m_programa, args);
        return m_p->waitForStarted(10000);
    }
    // Waits until the worker says the line (or ends, or two minutes pass).
    bool espera(const QString &linha)
    {
        for (int i = 0; i < 1200 && !linhas.contains(linha); ++i) {
            m_p->waitForReadyRead(100);
            le();
        }
        return linhas.contains(linha);
    }
    void solta() { m_p->write("\n"); }
    // Waits for the end of the worker; false when it does not end.
    bool termina()
    {
        const bool terminou = m_p->waitForFinished(120000);
        le();
        return terminou;
    }

private:
    void le()
    {
        while (m_p->canReadLine())
            linhas << QString::fromUtf8(m_p->readLine()).trimmed();
    }

    QString m_programa;
    std::unique_ptr<QProcess> m_p = std::make_unique<QProcess>();
};

} // namespace caixa_teste
