#pragma once
// The fixture of the updater's tests: a program folder of its own with a
// qel.ini that names a database folder, the scripted responder, and the
// window started and closed as the program starts and ends it.
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "platform/build/BuildPaths.h"
#include "updater/FrmAtualiza.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testes {

class Atualizador : public ::testing::Test {
protected:
    void SetUp() override
    {
        vb::App::setPath(programa.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, programa.filePath("usuario"));
        FrmAtualiza::esqueceProvedor();
        // The program folder holds the templates of the fiscal settings files.
        for (const char *modelo : {"NFE/nfeConfig_novo.ini", "SAT/cfesatConfig_novo.ini", "NFCe/nfceConfig_novo.ini"}) {
            QDir().mkpath(QFileInfo(programa.filePath(modelo)).absolutePath());
            QFile::copy(platform::build::binDir() + "/" + modelo, programa.filePath(modelo));
        }
    }
    void TearDown() override
    {
        forms::destroyDefaultInstances();
        ConexaoGlobal.setFaultHook(nullptr);
        ConexaoGlobal.Close();
        FrmAtualiza::esqueceProvedor();
        vb::App::setPath(QString());
    }

    // A copy of the delivered database, every step recorded.
    void usaBancoEntregue() { database::testing::copyTemplate(banco); }
    // The base the steps start from, with the owner company's row.
    void usaBaseSemPassos()
    {
        database::buildBaseDatabase(banco.filePath("VENDAS.FDB"));
        data::Connection cn;
        cn.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
        cn.Execute("Insert Into CliDono (IDCLIENTE, CLIENTE) Values (1, 'Padaria Modelo')");
        cn.Close();
    }
    // qel.ini of the program folder: the database folder first, then lines.
    void escreveIni(const QStringList &demais = {}, const QString &local = QString())
    {
        vb::writeLines(programa.filePath("qel.ini"), QStringList{local.isNull() ? banco.path() : local} + demais);
    }
    // SQL on a connection of the test's own.
    void executa(const QString &sql)
    {
        data::Connection cn;
        cn.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
        cn.Execute(sql);
        cn.Close();
    }
    qint64 valor(const QString &sql)
    {
        data::Connection cn;
        cn.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
        data::Recordset rs(cn, sql);
        return rs.EOF_() || rs.value(0).isNull() ? -1 : rs.value(0).toLong();
    }
    // Forgets steps, so that the next update runs them again.
    void esquecePassos(const QList<int> &passos)
    {
        for (int n : passos)
            executa("Delete From TREVANDIL Where Numero = " + QString::number(n));
    }

    FrmAtualiza &janela() { return forms::Default<FrmAtualiza>(); }
    // Starts the program: the window loads and shows, and its activation runs
    // the update.
    FrmAtualiza &abre()
    {
        FrmAtualiza &f = janela();
        forms::showActive(f);
        return f;
    }
    // Ends the program as leaving it does, so the next start is a new one.
    void encerra()
    {
        forms::destroyDefaultInstances();
        ConexaoGlobal.Close();
        FrmAtualiza::esqueceProvedor();
    }
    QStringList linhas()
    {
        QStringList out;
        for (int i = 0; i < janela().lst1->ListCount(); ++i)
            out << janela().lst1->List(i);
        return out;
    }

    QTemporaryDir programa;
    QTemporaryDir banco;
    forms::ScriptedBoxes boxes;
};

} // namespace testes
