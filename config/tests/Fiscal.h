#pragma once
// The fixture of the SAT and NFC-e tests: the configuration window's
// program folder with qel.ini naming a copy of the delivered database, the
// simulated components, and the SAT and NFC-e settings files.
#include "Ambiente.h"
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/devices/Components.h"
#include "platform/vb/Text.h"

class Fiscal : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        platform::vb::App::setTitle("OSTRELVIN");
        componentes = &platform::devices::useSimulatedComponents();
        arquivoBanco = database::testing::copyTemplate(banco);
        gravaLinhas({banco.path(), "1"});
    }
    void TearDown() override
    {
        Ambiente::TearDown();
        gConexao.Close();
        platform::devices::useStandInComponents();
    }

    // The owner company's row (id 1) with its tax data; a null pointer leaves a column null.
    void empresa(const char *cgc, const char *estado, const char *ie)
    {
        platform::data::Connection c;
        c.Open(database::connectionTextFor(arquivoBanco));
        c.Execute("Delete From CliDono");
        c.Execute("Insert Into CliDono (IDCLIENTE, CGC, Estado, IE) Values (1, ?, ?, ?)",
                  {cgc ? QVariant(QString::fromUtf8(cgc)) : QVariant(),
                   estado ? QVariant(QString::fromUtf8(estado)) : QVariant(),
                   ie ? QVariant(QString::fromUtf8(ie)) : QVariant()});
        c.Close();
    }

    QString sat() const { return em("SAT/cfesatConfig.ini"); }
    QString nfce() const { return em("NFCE/nfceConfig.ini"); }
    void gravaSat(const QStringList &linhas) const
    {
        QDir().mkpath(em("SAT"));
        platform::vb::writeLines(sat(), linhas);
    }
    void gravaNfce(const QStringList &linhas) const
    {
        QDir().mkpath(em("NFCE"));
        platform::vb::writeLines(nfce(), linhas);
    }
    static QStringList le(const QString &arquivo)
    {
        return QFile::exists(arquivo) ? platform::vb::readLines(arquivo) : QStringList();
    }
    std::vector<platform::devices::ComponentCall> chamadas(const QString &componente) const
    {
        return componentes->callsOf(componente);
    }

    QTemporaryDir banco;
    QString arquivoBanco;
    platform::devices::SimulatedComponents *componentes = nullptr;
};
