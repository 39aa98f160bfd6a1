/*
 * Gives each test a program in its starting state. SetUp points the application at the test's
 * folder, swaps in simulated devices and services and clears the login globals, which outlive a
 * test because they belong to the process; TearDown puts the real devices and services back. The
 * helpers write qel.ini in that folder and rows over gConexao, so they need SetUp to have run.
 */
#include "ShellTeste.h"

#include "common/LmMisc.h"
#include "main/lookup/Consultas.h"
#include "main/shell/Telas.h"
#include "platform/devices/Devices.h"
#include "platform/forms/MdiMainForm.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"

using namespace platform;

namespace shell_teste {

void NaBase::SetUp()
{
    FreshDatabase::SetUp();
    RegistraTelas();
    vb::App::setPath(dir.path());
    dispositivos = &devices::useSimulatedDevices();
    servicos = &os::useSimulatedServices();
    servicos->current = QDateTime(QDate(2024, 5, 10), QTime(8, 30));
    gUsuario.clear();
    gPerfil.clear();
    gNomeUsuario.clear();
    gLoginEfetuado = false;
    gCaixa = 0;
    gNomeEstabelecimento.clear();
}

void NaBase::TearDown()
{
    // The next test starts as a new program: without the lookups a start
    // made. (They are left to the process, not deleted: a lookup shown once
    // belongs to the main window's tree, which the default instances take.)
    for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas())
        *i.global = nullptr;
    forms::destroyDefaultInstances();
    forms::setMdiMainForm(nullptr);
    devices::useRealDevices();
    os::useRealServices();
    FreshDatabase::TearDown();
}

void NaBase::escreveIni(const QStringList &opcoes, const QString &caixa)
{
    escreveLinhas(QStringList{dir.path(), caixa} + opcoes);
}

void NaBase::escreveLinhas(const QStringList &linhas)
{
    vb::writeLines(dir.filePath("qel.ini"), linhas);
}

vb::Variant NaBase::valor(const QString &sql)
{
    data::Recordset rs(gConexao, sql);
    // First column of the first row; an empty Variant when the query finds nothing.
    return rs.EOF_() ? vb::Variant() : rs.value(0);
}

void NaBase::executa(const QString &sql) { gConexao.Execute(sql); }

void NaBase::criaUsuario(const QString &login, const QString &senha, int perfil)
{
    // The start date is written month first: 10 May 2024, the simulated clock's day.
    gConexao.Execute("Insert Into CadUsuarios (UsuCodigo, UsuNome, UsuSenha, CodPerfil, UsuSituacao, UsuTentativas,"
                     " UsuDataInicio) Values (?, ?, ?, ?, 'A', 0, '05/10/2024')",
                     {login, "Nome de " + login, LmMisc::CodificaSenha(senha), perfil});
}

void NaBase::direito(int perfil, const QString &id, const QString &ve, const QString &altera)
{
    // isNull, not isEmpty: a null QString is bound as SQL null, while an empty one is bound as
    // empty text.
    gConexao.Execute("Insert Into CadAcessMenu (CodPerfil, AceId, AceSN, AceAltera) Values (?, ?, ?, ?)",
                     {perfil, id, ve.isNull() ? QVariant() : QVariant(ve), altera.isNull() ? QVariant() : QVariant(altera)});
}

} // namespace shell_teste
