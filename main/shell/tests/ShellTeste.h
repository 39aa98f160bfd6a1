#pragma once
// The fixture of the shell's tests: a copy of the delivered database in a
// program folder of its own, where qel.ini is written; scripted boxes,
// simulated devices and services (the clock on 10/05/2024 08:30).
#include "common/Globals.h"
#include "platform/Aliases.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/Variant.h"

#include <QStringList>

namespace shell_teste {

class NaBase : public database::testing::FreshDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes qel.ini in the program folder: the database location, the
    // register line, then the option lines.
    void escreveIni(const QStringList &opcoes = {}, const QString &caixa = QStringLiteral("Caixa:1"));
    void escreveLinhas(const QStringList &linhas);
    QString pasta() const { return dir.path(); }

    static platform::vb::Variant valor(const QString &sql);
    static void executa(const QString &sql);
    // A registered user with the password scrambled as the system stores it.
    static void criaUsuario(const QString &login, const QString &senha, int perfil);
    // A rights row of CadAcessMenu.
    static void direito(int perfil, const QString &id, const QString &ve, const QString &altera = QStringLiteral("S"));

    forms::ScriptedBoxes boxes;
    platform::devices::SimulatedDevices *dispositivos = nullptr;
    platform::os::SimulatedServices *servicos = nullptr;
};

} // namespace shell_teste
