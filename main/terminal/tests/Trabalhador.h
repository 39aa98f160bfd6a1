#pragma once
// What the terminal worker programs of the tests share: a report line on
// stdout, flushed at once (a killed process loses nothing it said), and
// boxes reported as "caixa <text>" and given one answer (OK unless told);
// the program folder with the qel.ini the sales screen reads at load.
#include "common/Globals.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>

namespace trabalhador {

inline void diz(const QString &linha)
{
    std::fputs((linha + "\n").toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class Caixas : public platform::forms::BoxResponder {
public:
    explicit Caixas(int resposta = platform::forms::vbOK) : m_resposta(resposta) {}
    int message(const platform::forms::BoxRecord &box) override
    {
        diz("caixa " + box.text);
        return m_resposta;
    }
    QString input(const platform::forms::BoxRecord &box) override { return message(box), QString(); }
    void beep() override {}
    bool commonDialog(platform::forms::DialogRequest &) override { return false; }

private:
    int m_resposta;
};

// Register 1, user ANA, today's period, run from the folder programa.
inline void terminal(const QTemporaryDir &programa)
{
    platform::vb::writeLines(programa.filePath("qel.ini"), {programa.path(), "Caixa:1"});
    platform::vb::App::setPath(programa.path());
    gCaixa = 1;
    gUsuario = "ANA";
    gDataMovimento = QDateTime(QDate::currentDate(), QTime());
}

} // namespace trabalhador
