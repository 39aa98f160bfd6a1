/*
 * Looks up passwords, first in the environment and then in a KEY=value file of the program folder,
 * and explains to the user why one could not be read. The password functions go through secret,
 * which falls back to secretInFile. After a refused connection, secretsProblem walks through the
 * possible states of the file, from a broken link to a missing line, and returns the message for
 * the first that applies. It shares linesOf and secretInFile with the normal lookup, so its
 * diagnosis follows the same parsing. Separately, warnOfExposedSecrets checks the file's
 * permissions.
 */
#include "common/Secrets.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>

namespace qel {

namespace {

// The setting when given, otherwise the file's line of that key.
QString secret(const char *key)
{
    // A variable that is set but empty counts as not given, and the file is asked.
    const QByteArray env = qgetenv(key);
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return secretInFile(secretsFile(), QString::fromLatin1(key));
}

// The file's lines.
QList<QByteArray> linesOf(QByteArray text)
{
    // An editor that saves UTF-8 with a byte-order mark puts it before the first key.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // Lines end with LF, CR LF or CR alone.
    text.replace("\r\n", "\n");
    // Must follow the replacement of CR LF: done first, it would turn each pair into two line
    // ends, and the line numbers secretsProblem reports would be wrong.
    text.replace('\r', '\n');
    return text.split('\n');
}

} // namespace

QString secretInFile(const QString &path, const QString &key)
{
    QFile file(path);
    // A file that cannot be opened looks the same as a missing key here; secretsProblem tells the
    // cases apart.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The "=" belongs to the prefix, so a longer key that merely begins with this one does not
    // match, nor does a key with blanks around it.
    const QByteArray prefix = key.toUtf8() + '=';
    for (const QByteArray &line : linesOf(file.readAll())) {
        if (!line.startsWith(prefix))
            continue;
        // The first line with the key decides, even when its value is empty. Further "=" signs
        // stay in the value. A doubled quote between quotes becomes one: "a""b" gives a"b, while a
        // lone quote is kept as it is.
        QByteArray value = line.mid(prefix.size());
        // The blanks and tabs an editor leaves at the end are not the value's.
        while (value.endsWith(' ') || value.endsWith('\t'))
            value.chop(1);
        // Between quotes: the value whole, blanks and tabs included.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2).replace("\"\"", "\"");
        return QString::fromUtf8(value);
    }
    return QString();
}

QString secretsFile()
{
    return QDir(platform::vb::App::Path()).filePath(QStringLiteral("qel.secrets"));
}

QString databasePassword()
{
    return secret("QEL_DB_PASSWORD");
}

QString checkoutDatabaseUser()
{
    // Unlike the passwords, the account name is taken from the environment only; a line for it in
    // the file has no effect.
    const QByteArray env = qgetenv("QEL_CHECKOUT_DB_USER");
    return env.isEmpty() ? QStringLiteral("ypvfjx") : QString::fromLocal8Bit(env);
}

QString checkoutDatabasePassword()
{
    // Its own entry wins wherever it stands: one in the file is used even when QEL_DB_PASSWORD is
    // set in the environment.
    const QString own = secret("QEL_CHECKOUT_DB_PASSWORD");
    return own.isEmpty() ? databasePassword() : own;
}

QString nfceCertificatePassword()
{
    return secret("QEL_NFCE_CERT_PASSWORD");
}

namespace {

// What every message about the file ends with: where its password comes from.
QString deOndeVem()
{
    return QStringLiteral(" O arquivo é escrito pelo scripts/server.sh na primeira partida do servidor privado; num "
                          "computador que usa o servidor de outro, copie para a pasta do programa o qel.secrets da "
                          "pasta do servidor, legível só pelo usuário dos programas (chmod 600).");
}

bool falhaDeSenha(const QString &failure)
{
    return failure.contains(QLatin1String("isc_login")) ||
           failure.contains(QLatin1String("user name and password are not defined"), Qt::CaseInsensitive);
}

} // namespace

QString secretsProblem(const QString &failure)
{
    // With the password set in the environment the file was not consulted for it, so nothing about
    // the file can explain the refusal.
    if (!falhaDeSenha(failure) || !qgetenv("QEL_DB_PASSWORD").isEmpty())
        return QString();
    const QString arquivo = secretsFile();
    const QFileInfo info(arquivo);
    const QString inicio = QStringLiteral("Senha do Banco de Dados não lida: ");
    // exists() follows the link and is false when its target is gone, so this test must precede
    // the next one, which would report the file as simply missing.
    if (info.isSymLink() && !info.exists())
        return inicio + "o arquivo " + arquivo + " é um atalho para " + info.symLinkTarget() +
               ", que não existe. Refaça o atalho, ou ponha no lugar dele o arquivo qel.secrets." + deOndeVem();
    if (!info.exists())
        return inicio + "o arquivo qel.secrets não existe na pasta do programa (" +
               QDir::toNativeSeparators(info.absolutePath()) + ")." + deOndeVem();
    // Tested before opening, because open() on a folder fails too and would lead to the advice
    // about permissions.
    if (info.isDir())
        return inicio + arquivo +
               " é uma pasta, e não o arquivo qel.secrets. Tire a pasta e ponha no lugar dela o "
               "arquivo." +
               deOndeVem();
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        return inicio + "o arquivo " + arquivo + " não pode ser lido (" + file.errorString() +
               "). Dê a leitura dele ao usuário dos programas, e só a ele (chmod 600, dono esse usuário).";
    // The file gives a password, so it was read and the refusal has another cause.
    if (!secretInFile(arquivo, QStringLiteral("QEL_DB_PASSWORD")).isEmpty())
        return QString();
    // Which line was meant, when one was: the key with blanks around it or before its "=".
    static const QRegularExpression quase(QStringLiteral("^\\s*QEL_DB_PASSWORD\\s*="));
    const QList<QByteArray> linhas = linesOf(file.readAll());
    for (int i = 0; i < linhas.size(); ++i) {
        const QString linha = QString::fromUtf8(linhas.at(i));
        // The match runs from the line's start to its "=". The exact key with "=" is 16
        // characters, so a longer match, such as 17 for one blank before the "=", means there are
        // blanks to remove.
        const QRegularExpressionMatch m = quase.match(linha);
        if (!m.hasMatch())
            continue;
        // The line is shown up to its "=": the password is not.
        if (m.capturedLength() > QStringLiteral("QEL_DB_PASSWORD=").size())
            return inicio + "o arquivo " + arquivo + ", linha " + QString::number(i + 1) + " (\"" + m.captured(0) +
                   "...\"), tem espaço antes do \"=\" ou do nome. Escreva QEL_DB_PASSWORD= no começo da linha, sem "
                   "espaços, seguido da senha.";
        // Here the key is written correctly, and since secretInFile found nothing above, its value
        // is empty.
        return inicio + "o arquivo " + arquivo + ", linha " + QString::number(i + 1) +
               ", não tem a senha depois de QEL_DB_PASSWORD=. Escreva a senha do SYSDBA do servidor depois do \"=\".";
    }
    return inicio + "o arquivo " + arquivo +
           " não tem a linha QEL_DB_PASSWORD=. Escreva nele essa linha, seguida "
           "da senha do SYSDBA do servidor." +
           deOndeVem();
}

QString secretsExposure()
{
    const QString arquivo = secretsFile();
    struct stat st {};
    // stat() follows a link, so the permissions judged are those of the target. Only reading by
    // others counts; reading by the group is not reported. A missing file or a folder gives no
    // warning.
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IROTH))
        return QString();
    return "O arquivo " + arquivo +
           " pode ser lido por todos os usuários deste computador, e guarda a senha do Banco "
           "de Dados. Deixe-o legível só para o usuário dos programas: chmod 600 " +
           arquivo;
}

void warnOfExposedSecrets()
{
    if (const QString aviso = secretsExposure(); !aviso.isEmpty())
        platform::forms::MsgBox(aviso, platform::forms::vbExclamation, QStringLiteral("Segurança"));
}

} // namespace qel
