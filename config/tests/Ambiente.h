#pragma once
// The fixture of the configuration tool's tests: a program folder of its
// own, the simulated clock, starter and firewall, the scripted boxes, and
// qel.ini read and written as bytes.
#include "config/MDL.h"
#include "config/frmConfiguraINI.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

class Ambiente : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::vb::App::setPath(pasta.path());
        servicos = &platform::os::useSimulatedServices();
        servicos->current = QDateTime(QDate(2024, 3, 5), QTime(9, 30));
        gHosted.clear();
        CarregandoTela = false;
    }
    void TearDown() override
    {
        platform::forms::destroyDefaultInstances();
        platform::vb::App::setPath(QString());
        platform::os::useRealServices();
    }

    QString em(const QString &nome) const { return QDir(pasta.path()).filePath(nome); }
    QString ini() const { return em("qel.ini"); }
    QByteArray bytes() const
    {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void gravaBytes(const QByteArray &conteudo) const
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    // Lines written as the shop's files are: Windows-1252, CR LF.
    void gravaLinhas(const QStringList &linhas) const { platform::vb::writeLines(ini(), linhas); }
    QStringList linhas() const { return QFile::exists(ini()) ? platform::vb::readLines(ini()) : QStringList(); }
    // A small picture file at a path below the program folder. The fixed
    // names end in .jpg; their content is PNG, which the reader recognises.
    QString figura(const QString &nome) const
    {
        QDir().mkpath(QFileInfo(em(nome)).path());
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString sufixo = QFileInfo(nome).suffix().toUpper();
        EXPECT_TRUE(img.save(em(nome), sufixo == "BMP" ? "BMP" : "PNG"));
        return em(nome);
    }

    // A window loaded as the program opens it (its load reads qel.ini).
    std::unique_ptr<frmConfiguraINI> abre()
    {
        auto janela = std::make_unique<frmConfiguraINI>();
        platform::forms::showActive(*janela);
        return janela;
    }

    QTemporaryDir pasta;
    platform::forms::ScriptedBoxes boxes;
    platform::os::SimulatedServices *servicos = nullptr;
};

// What the window shows, control by control: texts, ticks, choices and
// whether each is shown and enabled.
std::map<QString, QString> estado(frmConfiguraINI &janela);
