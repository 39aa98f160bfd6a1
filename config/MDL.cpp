// The configuration tool's database layer: its own connection text and
// failure messages, the reconnecting recordset, and its copies of the error
// reporter and the literal routine.
#include "config/MDL.h"

#include "common/Globals.h"
#include "common/LmFMT.h"
#include "common/QelIni.h"
#include "common/Secrets.h"
#include "common/Tarvo.h"
#include "platform/data/Connection.h"
#include "platform/devices/Components.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/os/CommandLine.h"
#include "platform/os/Desktop.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace platform;

namespace {

// An error that escapes a handler of the tool is told by the tool's own
// reporter, naming the window; the program goes on.
[[maybe_unused]] const bool kReporterDaFerramenta = [] {
    // The lambda runs while the program's static data is set up; the constant exists only to
    // trigger it. An error without a window is reported with an empty origin.
    forms::setUnhandledErrorReporter([](const std::exception &e, forms::Form *form) {
        MDL::MostraErro(e, QString(), form ? form->Caption() : QString());
    });
    return true;
}();

// Settings of this installation, with the system's own values as defaults.
QString ajuste(const char *nome, const QString &padrao)
{
    const QString valor = qEnvironmentVariable(nome);
    // A variable that is set but empty counts as not set.
    return valor.isEmpty() ? padrao : valor;
}

// The first 28 characters of a hosted database's location.
QString prefixoHospedado()
{
    return ajuste("QEL_HOSTED_PREFIX", QStringLiteral("qel-hospedado.exemplo.com.br"));
}
// The hosted server and its database, as the updater's "Grava Caminho Nuvem" saved them.
QString servidorHospedado()
{
    return os::GetSetting(QStringLiteral("QEL"), QStringLiteral("Todos"), QStringLiteral("CaminhoDominio"));
}
QString bancoHospedado()
{
    QString pasta =
        os::GetSetting(QStringLiteral("QEL"), QStringLiteral("Todos"), QStringLiteral("CaminhoDominioLocalPasta"));
    // TextoConexao puts its own colon between server and path, so one saved with the folder would
    // be doubled: ":/dados" becomes "/dados/VENDAS.FDB".
    if (pasta.startsWith(':'))
        pasta.remove(0, 1);
    return pasta + QStringLiteral("/VENDAS.FDB");
}
QString senhaHospedada()
{
    return ajuste("QEL_HOSTED_PASSWORD", QStringLiteral("KVT8203"));
}
QString foneSuporte()
{
    return ajuste("QEL_SUPPORT_PHONE", QStringLiteral("(00) 0000-0000"));
}

const QString kAbreErro = QStringLiteral("Erro ao Abrir o Banco de Dados ");
const QString kTituloFalha = QStringLiteral("RAZAZI");

// An error in the statement's text: the engine refused to prepare it.
constexpr qint32 kErroNoTextoAdo = -2147217900;
constexpr qint32 kErroNoTextoFirebird = 335544569; // isc_dsql_error

// Tells RetornaRST which failures lie in the statement itself, where a new connection would not
// help. Either the error number or the engine code is enough.
bool erroNoTexto(const std::exception &e)
{
    if (vb::errorNumber(e) == kErroNoTextoAdo)
        return true;
    // The cast gives null for an exception that is no DbError, and the answer is then false.
    auto *db = dynamic_cast<const data::DbError *>(&e);
    return db && db->hasEngineCode(kErroNoTextoFirebird);
}

} // namespace

namespace MDL {

// Sorts the failure by words in its description, and the first match wins. A network failure or a
// stopped server ends the program; other failures return to the caller. The result is empty, or
// false once the user has accepted the restore, and never true.
vb::Variant detail::ReportaFalhaAbertura(const QString &local, const QString &texto, const QString &descricao)
{
    // The password this installation could not read: its file named, and
    // nothing offered in place of the database, which is not at fault.
    if (const QString segredos = qel::secretsProblem(descricao); !segredos.isEmpty()) {
        forms::MsgBox(segredos + "\r\n\r\n" + kAbreErro.trimmed() + ": " + descricao, forms::vbCritical, kTituloFalha);
        return vb::Variant();
    }
    if (descricao.contains("isc_network_error")) {
        forms::MsgBox(QString(18, ' ') + kAbreErro + "\r" +
                          QStringLiteral("Computador Fora de rede, Chamar Suporte técnico de Rede: "),
                      forms::vbCritical, kTituloFalha);
        forms::MsgBox(QStringLiteral("Abrir o OSTRELVIN na Aba Geral e verificar o Caminho do Banco de dados : ") +
                          local,
                      forms::vbInformation, kTituloFalha);
        vb::End();
    }
    if (descricao.contains("SQLCODE=-904") || descricao.contains("isc_unavailable")) {
        forms::MsgBox(QString(10, ' ') + kAbreErro + "\r" +
                          QStringLiteral("Servidor Firebird desativado, Reinstalar o Firebird ") + "\r" +
                          QStringLiteral("Entre em contato Suporte QEL: ") + foneSuporte(),
                      forms::vbCritical, kTituloFalha);
        vb::End();
    }
    forms::MsgBox(QString(9, ' ') + kAbreErro + "\r" + QStringLiteral("Entre em contato Suporte QEL:  ") +
                      foneSuporte() + descricao,
                  forms::vbCritical, kTituloFalha);
    // Stays empty unless the user agrees to the restore.
    vb::Variant resultado;
    // The tool's own folder, whatever the location says; the offer is also made
    // when the failure was the opening of that very file.
    const QFileInfo proprio(vb::App::resolve(QStringLiteral("Dados\\VENDAS.FDB")));
    // The file this attempt aimed at. Canonical paths are compared below, so that two spellings or
    // a link to the same file count as one.
    const QFileInfo aberto(local + QStringLiteral("/VENDAS.FDB"));
    const bool oferece = !proprio.isFile() || (aberto.isFile() && aberto.canonicalFilePath() == proprio.canonicalFilePath());
    if (oferece &&
        forms::MsgBox(QStringLiteral("Arquivo de Banco de dados Inexistente. Você gostaria de recuperar o Backup de "
                                     "segurnaça"),
                      forms::vbQuestion + forms::vbYesNo) == forms::vbYes) {
        // False even when the restore works, because no connection is opened here: the caller has
        // to call AbreBanco again. RestauraBackup tells its own outcome in a message.
        resultado = false;
        RestauraBackup();
    }
    // The connection text is shown without its password.
    forms::MsgBox(data::maskedConnectionText(texto) + "\r" + descricao);
    return resultado;
}

bool RestauraBackup()
{
    // The backup folder: the CaminhoBackup line of qel.ini (characters 15 on).
    QString pasta;
    QFile ini(QDir(vb::App::Path()).filePath(QStringLiteral("qel.ini")));
    if (ini.open(QIODevice::ReadOnly)) {
        // There is no break, so when several lines start with CaminhoBackup the last one counts.
        for (const QByteArray &linha : ini.readAll().split('\n')) {
            // Trimming also removes the carriage return that splitting at the line feed leaves
            // behind. From "CaminhoBackup=C:\BK", mid(14) skips the 13 letters and the separator
            // and gives "C:\BK".
            const QString texto = QString::fromLatin1(linha).trimmed();
            if (texto.startsWith(QStringLiteral("CaminhoBackup")))
                pasta = texto.mid(14, 300).trimmed();
        }
    }
    const QString pastaLocal = os::hostPath(pasta);
    // An empty folder is caught first, because QDir takes an empty path as the current directory
    // and would list copies from there.
    QStringList copias =
        pasta.isEmpty() ? QStringList()
                        : QDir(pastaLocal).entryList({QStringLiteral("VendasBak*")}, QDir::Files, QDir::Name);
    if (copias.isEmpty()) {
        forms::MsgBox(QStringLiteral("Nenhum Backup encontrado na pasta de Backup ") + pasta, forms::vbExclamation);
        return false;
    }
    // The list is sorted by name, so this is the last name in that order, whatever the files'
    // times say.
    const QString copia = QDir(pastaLocal).filePath(copias.last());
    const QString banco = vb::App::resolve(QStringLiteral("Dados\\VENDAS.FDB"));
    QDir().mkpath(QFileInfo(banco).absolutePath());
    // The copy is restored beside the database, under another name, so that the final step is a
    // rename within one folder and the database stays untouched until the copy has been proved.
    const QString novo = banco + QStringLiteral(".restaurando");
    // A file left by an interrupted restore has to go, because gbak -c does not write over an
    // existing database.
    QFile::remove(novo);

    // gbak restores into the new file; the password goes in the environment.
    QProcess gbak;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    ambiente.insert(QStringLiteral("ISC_PASSWORD"), qel::databasePassword());
    gbak.setProcessEnvironment(ambiente);
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.start(ajuste("QEL_GBAK", QStringLiteral("gbak")), {QStringLiteral("-c"), copia, novo});
    // There is no time limit, since a large restore can take long. The three tests cover a gbak
    // that did not start, one that crashed and one that ended with an error code.
    bool restaurou = gbak.waitForFinished(-1) && gbak.exitStatus() == QProcess::NormalExit && gbak.exitCode() == 0;
    // The new file must open before it takes the database's place.
    if (restaurou) {
        try {
            // A connection of its own keeps gConexao out of the test, and it is closed again
            // before the file is renamed.
            data::Connection teste;
            teste.Open(data::firebirdConnectionText(novo, QStringLiteral("sysdba"), qel::databasePassword()));
            teste.Close();
        } catch (const std::exception &) {
            restaurou = false;
        }
    }
    // Up to here only the new file has been written, so removing it undoes everything.
    if (!restaurou) {
        QFile::remove(novo);
        forms::MsgBox(QStringLiteral("Não foi possível restaurar o Backup ") + copias.last() +
                          QStringLiteral(": o banco de dados não foi alterado"),
                      forms::vbExclamation);
        return false;
    }
    // The old database is set aside under a dated name and not deleted, so its data can still be
    // looked at. The time is written with hyphens because Windows allows no colon in a file name.
    if (QFileInfo::exists(banco)) {
        const QString guardado = QFileInfo(banco).absolutePath() + QStringLiteral("/VENDAS-danificado-") +
                                 os::clock().now().toString(QStringLiteral("yyyy-MM-dd--HH-mm-ss")) +
                                 QStringLiteral(".FDB");
        // If the old file cannot be moved, for example because a program holds it open, the
        // restore is given up and the database stays in place.
        if (!QFile::rename(banco, guardado)) {
            QFile::remove(novo);
            forms::MsgBox(QStringLiteral("Não foi possível restaurar o Backup ") + copias.last() +
                              QStringLiteral(": o banco de dados não foi alterado"),
                          forms::vbExclamation);
            return false;
        }
    }
    // QFile::rename does not overwrite, which is why the old database had to leave this name
    // first.
    QFile::rename(novo, banco);
    // Owner and group may read and write, others get no access; a database server under another
    // account needs that group.
    QFile::setPermissions(banco, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                     QFileDevice::WriteGroup);
    forms::MsgBox(QStringLiteral("Backup ") + copias.last() + QStringLiteral(" restaurado com sucesso"),
                  forms::vbInformation);
    return true;
}

QString TextoConexao(const QString &local)
{
    const QString prefixo = prefixoHospedado();
    // A hosted location is known by its first 28 characters. It gets ".gdb" added, and its user
    // name is read from the 44th character on, so a shorter location gives an empty user. A prefix
    // setting of fewer than 28 characters matches only a location equal to it.
    if (!prefixo.isEmpty() && local.left(28) == prefixo.left(28))
        return data::firebirdConnectionText(local + ".gdb", local.mid(43, 100), senhaHospedada());
    // With gHosted "S" the location passed in is ignored and the saved server and path are used,
    // joined as "server:path".
    const QString dados = gHosted == "S" ? servidorHospedado() + ":" + bancoHospedado() : local + "/VENDAS.FDB";
    return data::firebirdConnectionText(dados, QStringLiteral("sysdba"), qel::databasePassword());
}

vb::Variant AbreBanco(const QString &local)
{
    if (!QFileInfo(QDir(vb::App::Path()).filePath(QStringLiteral("qel.ini"))).isFile()) {
        forms::MsgBox(QStringLiteral("Arquivo qel.INI não encontrado "), forms::vbInformation);
        vb::End();
    }
    // The location goes into the connection text as one value: what it cannot hold is refused first.
    if (const QString problema = QelIni::problemaDoLocal(QelIni::apara(local)); !problema.isEmpty()) {
        // The old connection is closed even though no new one is tried, so that later statements
        // cannot run on the previous database by mistake.
        gConexao.Close();
        forms::MsgBox(problema, forms::vbCritical, kTituloFalha);
        return false;
    }
    const QString texto = TextoConexao(local);
    // A new connection every call: whatever was open goes.
    gConexao.Close();
    // Both settings are made while the connection is closed, so that they are in place when it
    // opens.
    gConexao.CommandTimeout = 3600;
    gConexao.CursorLocation = 3;
    try {
        gConexao.Open(texto);
        return true;
    } catch (const std::exception &e) {
        // The answer here is empty or false, so a caller must test for a Boolean true and not
        // merely for a value.
        return detail::ReportaFalhaAbertura(local, texto, vb::errorDescription(e));
    }
}

data::Recordset RetornaRST(data::Recordset &rs, const vb::Variant &sql)
{
    // Trip 1 uses the connection as it stands; from trip 2 on each trip reconnects first. When
    // reconnecting keeps failing, trips 2, 3 and 4 try it, with 10 seconds between them, before
    // the user is asked. A statement that fails a second time is thrown to the caller.
    int tentativa = 1;
    bool aberto = true;
    bool novo = true;
    bool falhou = false;
    std::unique_ptr<devices::ReconnectionComponent> componente;
    for (;;) {
        // A fresh recordset for each trip: the caller's rs is replaced only after a successful
        // opening and keeps its content on failure.
        data::Recordset aberta;
        if (tentativa > 1) {
            if (novo) {
                componente = devices::createReconnectionComponent();
                componente->notify(false);
                novo = false;
            }
            const vb::Variant r = AbreBanco(QStringLiteral("S"));
            // AbreBanco may also return an empty value, so the type is tested before the value is
            // read.
            aberto = r.type() == vb::Variant::Type::Boolean && r.boolValue();
        }
        if (aberto) {
            try {
                aberta.Open(gConexao, sql.text());
                rs = aberta;
                return data::Recordset(rs);
            } catch (const std::exception &e) {
                // A wrong statement would fail on any connection, so it is rethrown at once,
                // without waiting or reconnecting.
                if (erroNoTexto(e)) {
                    QString texto = sql.text().replace('\'', ' ');
                    texto = RemoveAcentos(texto, 0);
                    TiraApostrofo(texto);
                    QString alvo, origem = QStringLiteral("RetornaRST"), t1, t2, t3, t4;
                    GravaLogErro(alvo, texto, origem, t1, t2, t3, t4);
                    throw;
                }
                // Only the first failure leads to a reconnection.
                if (falhou)
                    throw;
                // Set once and not cleared, even when the user asks for another round. The
                // continue skips the wait, so the first reconnection follows immediately.
                falhou = true;
                ++tentativa;
                continue;
            }
        }
        // componente exists by now: a trip gets this far only after a failed reconnection, and the
        // first reconnection created it.
        if (tentativa > 3) {
            componente->notify(true);
            const int resposta = forms::MsgBox(
                QStringLiteral("Falha ao conectar com o Banco de Dados (Verifique as conexões de Redes) ") + "\r" +
                    QStringLiteral("Gostaria de tentar novamente"),
                forms::vbQuestion + forms::vbYesNo, QStringLiteral("QEL"));
            if (resposta == forms::vbYes) {
                // The increment below makes it 2, so the new round starts with a reconnection and
                // not with the dead connection; novo makes it create a new component.
                tentativa = 1;
                componente->notify(false);
                novo = true;
            } else {
                componente->notify(true);
                vb::End();
            }
        }
        ++tentativa;
        Tarvo::AguardaSegundos(10);
        // Whatever is still open after a failed trip is dropped before the next attempt.
        if (gConexao.isOpen())
            gConexao.Close();
    }
}

// ---- the error reporter -------------------------------------------------------------

void MostraErro(const std::exception &e, const QString &mensagem, const QString &origem, const QString &desfaz)
{
    const qint32 numero = vb::errorNumber(e);
    // A lost connection: the connection told what became of the operation.
    if (auto *perdida = dynamic_cast<const data::ConnectionLost *>(&e);
        perdida && perdida->Reported && mensagem.isEmpty()) {
        // The user has already been told, so no second message appears, but a requested rollback
        // still runs. A caller that passes its own message does not come this way.
        if (!desfaz.isEmpty())
            DesfazTrans();
        return;
    }
    QString texto;
    // The caller's message goes before everything else, then come the two numbers with fixed
    // texts, and last the error's own description. Error 5 with the description "Falha" gives
    // "Falha(Nº: 5)" and a line break.
    if (!mensagem.isEmpty())
        texto = mensagem;
    else if (numero == -2147217904)
        texto = QStringLiteral("Pesquisa cancelada -- >>tente novamente( letra Sublinhada = texto pesquisa)   !");
    else if (numero == vb::err::GenericDatabase)
        texto = QStringLiteral("O Registro não pode ser excluído, porque existe operação cadastrada no sistema!");
    else
        texto = vb::errorDescription(e).trimmed() + "(Nº: " + QString::number(numero) + ")" + "\r";
    if (!origem.isEmpty())
        texto += " Sistema: " + origem;
    // The rollback comes before the message box, so the transaction does not stay open while the
    // box waits for the user.
    if (!desfaz.isEmpty())
        DesfazTrans();
    forms::Beep();
    forms::MsgBox(texto, forms::vbExclamation + forms::vbOKOnly, QStringLiteral("O Sistema detectou o seguinte Erro:"));
}

void MostraErro(const QString &mensagem, const QString &origem, const QString &desfaz)
{
    MostraErro(vb::Error(0, QString()), mensagem, origem, desfaz);
}

bool ExisteErroAdo(const std::exception &e, qint32 numero)
{
    return vb::errorNumber(e) == 3146 && numero == 0;
}

void DesfazTrans()
{
    try {
        // A failing rollback is caught here, because MostraErro calls this in the middle of a
        // report and an exception would keep the first error from being shown.
        gConexao.RollbackTrans();
    } catch (const std::exception &e) {
        if (!ExisteErroAdo(e, 3903) && !ExisteErroAdo(e, 3902))
            MostraErro(e, QString(), QStringLiteral("QEL(DesfazTrans)"));
    }
}

// ---- literals and texts ---------------------------------------------------------

QString ConverteSQL(const vb::Variant &ValorDado, const QString &TipoDeDado)
{
    // Dates between apostrophes whatever kind the helper library was told.
    const QString tipo = gTipoBanco;
    // The helper library reads this global, so it is changed for the length of one call. The old
    // value was copied beforehand.
    gTipoBanco = QStringLiteral("FIRE");
    // The destructor puts the old value back on a normal return and on an exception alike. It
    // holds a reference, so tipo has to be declared before it and outlive it.
    struct Restaura {
        const QString &tipo;
        ~Restaura() { gTipoBanco = tipo; }
    } restaura{tipo};
    return LmFMT::ConverteSQL(ValorDado, TipoDeDado);
}

QString RemoveAcentos(const QString &texto, int manter)
{
    struct Troca {
        QString de;
        QString para;
    };
    // Every character on the left is replaced by the text on the right. With manter 0, "$" and "%"
    // become blanks too; any other value keeps them. "Ação 10%" with 0 gives "Acao 10 ", and its
    // last blank stays because the trimming is done before the replacing.
    const Troca tabela[] = {
        {QStringLiteral("áäàãâ"), QStringLiteral("a")},
        {QStringLiteral("éëèê"), QStringLiteral("e")},
        {QStringLiteral("íïìî"), QStringLiteral("i")},
        {QStringLiteral("óöòõô"), QStringLiteral("o")},
        {QStringLiteral("úüùû"), QStringLiteral("u")},
        {QStringLiteral("ç¢"), QStringLiteral("c")},
        {QStringLiteral("º"), QStringLiteral("o")},
        {QStringLiteral("ª"), QStringLiteral("a")},
        {manter == 0 ? QStringLiteral("§¬&£@#$%¨*¬") : QStringLiteral("§¬&£@#¨*¬"), QStringLiteral(" ")},
        {QStringLiteral("\""), QStringLiteral(" ")},
        {QStringLiteral("'"), QStringLiteral(" ")},
        {QStringLiteral("²"), QStringLiteral("2")},
        {QStringLiteral("³"), QStringLiteral("3")},
        {QStringLiteral("°"), QStringLiteral("o")},
        {QStringLiteral("€"), QStringLiteral("C")},
        {QStringLiteral("\t"), QStringLiteral(" ")},
    };
    // Blanks only: a tab at either end becomes a blank below and stays.
    QString s = texto;
    while (s.startsWith(' '))
        s.remove(0, 1);
    while (s.endsWith(' '))
        s.chop(1);
    // The second pass takes the capitals.
    for (bool maiusculas : {false, true})
        for (const Troca &t : tabela) {
            // Signs without a capital form are already gone after the first pass, so "Nº" gives
            // "No" with a small o.
            const QString de = maiusculas ? t.de.toUpper() : t.de;
            const QString para = maiusculas ? t.para.toUpper() : t.para;
            for (const QChar c : de)
                s.replace(c, para);
        }
    return s;
}

QString TiraApostrofo(QString &texto)
{
    // The caller's own text is changed, and the same text is returned so that the call can stand
    // in an expression.
    texto.replace('\'', ' ');
    return texto;
}

void GravaLogErro(QString &, QString &, QString &, QString &, QString &, QString &, QString &) {}

} // namespace MDL
