#pragma once
// A worker program running beside a test: its lines read as they come, a
// line on its stdin lets it go on.
#include "platform/build/BuildPaths.h"

#include <QProcess>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

class TrabalhoEmCurso {
public:
    TrabalhoEmCurso(const QString &programa, const QStringList &args)
    {
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(platform::build::binDir() + "/" + programa, args);
        EXPECT_TRUE(m_p.waitForStarted(10000));
    }
    ~TrabalhoEmCurso()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(10000);
        }
    }
    // Waits for the line; false when the worker ends without saying it.
    bool espera(const QString &linha)
    {
        return esperaQue([&](const QString &lida) { return lida == linha; });
    }
    // Waits for a line that begins so.
    bool esperaInicio(const QString &inicio)
    {
        return esperaQue([&](const QString &lida) { return lida.startsWith(inicio); });
    }
    // Sends one command line and waits for its "ok": what the worker said
    // meanwhile.
    QStringList comando(const QString &linha)
    {
        const qsizetype antes = m_linhas.size();
        m_p.write((linha + "\n").toUtf8());
        m_p.waitForBytesWritten(10000);
        EXPECT_TRUE(espera(QStringLiteral("ok"))) << linha.toStdString();
        return m_linhas.mid(antes, m_linhas.size() - antes - 1);
    }
    // Sends one command line without waiting; terminado then waits for its "ok".
    void envia(const QString &linha)
    {
        m_enviado = m_linhas.size();
        m_p.write((linha + "\n").toUtf8());
        m_p.waitForBytesWritten(10000);
    }
    QStringList terminado()
    {
        EXPECT_TRUE(espera(QStringLiteral("ok")));
        return m_linhas.mid(m_enviado, m_linhas.size() - m_enviado - 1);
    }
    void segue()
    {
        m_p.write("\n");
        m_p.waitForBytesWritten(10000);
    }
    QStringList fim()
    {
        m_p.closeWriteChannel();
        EXPECT_TRUE(m_p.waitForFinished(120000));
        while (m_p.canReadLine())
            m_linhas << QString::fromUtf8(m_p.readLine()).trimmed();
        return m_linhas;
    }

private:
    bool esperaQue(const std::function<bool(const QString &)> &procurada)
    {
        for (;;) {
            while (m_p.canReadLine()) {
                const QString lida = QString::fromUtf8(m_p.readLine()).trimmed();
                m_linhas << lida;
                if (procurada(lida))
                    return true;
            }
            if (!m_p.waitForReadyRead(120000))
                return false;
        }
    }

    QProcess m_p;
    QStringList m_linhas;
    qsizetype m_enviado = 0;
};
