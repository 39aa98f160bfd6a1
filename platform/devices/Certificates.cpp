/*
 * Scans folders for PKCS#12 files, opens each with OpenSSL and turns the outcome into a line of
 * text for a list. The scan loads the OpenSSL providers first, then passes each matching file
 * through a password check, a parse and the extraction of subject and validity. A file that fails
 * at some step still yields an entry, whose status tells which text it gets. The password source
 * is separate shared state: the scan does not consult it, so the caller fetches the password and
 * passes it in.
 */
#include "platform/devices/Certificates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <memory>
#include <mutex>

namespace platform::devices {

namespace {

// Being a local static, the source is built on first use, so it can be set even from another
// file's static initialiser.
std::function<QString()> &passwordSource()
{
    static std::function<QString()> source;
    return source;
}

// Certificates exported by Windows and by the certifying authorities' tools
// are mostly protected with RC2 or triple DES, which OpenSSL keeps in its
// legacy provider; loading it drops the implicit default, so both are loaded.
void loadProviders()
{
    static std::once_flag once;
    // Concurrent first callers wait here until both providers are loaded, and later calls do
    // nothing. A provider that cannot be loaded leaves an entry in OpenSSL's error queue, which is
    // emptied so that it is not taken for the failure of a later operation.
    std::call_once(once, [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
        ERR_clear_error();
    });
}

// One deleter serves all the OpenSSL types, the overload being chosen by the pointer's type. The
// stack's overload frees the certificates in it as well as the stack. unique_ptr skips the call
// for null.
struct Free {
    void operator()(PKCS12 *p) const { PKCS12_free(p); }
    void operator()(X509 *p) const { X509_free(p); }
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
    void operator()(BIO *p) const { BIO_free(p); }
    void operator()(STACK_OF(X509) *p) const { sk_X509_pop_free(p, X509_free); }
};
template <typename T> using Owned = std::unique_ptr<T, Free>;

QDateTime toDateTime(const ASN1_TIME *time)
{
    struct tm t {};
    // Null is tested first because ASN1_TIME_to_tm reads a null time as the current one, which
    // would pass for a real validity date.
    if (!time || ASN1_TIME_to_tm(time, &t) != 1)
        return QDateTime();
    // tm counts years from 1900 and months from 0: tm_year 125 with tm_mon 2 is March 2025.
    return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec),
                     Qt::UTC);
}

QString subjectOf(X509 *cert)
{
    X509_NAME *name = X509_get_subject_name(cert);
    // Starting from -1 makes the search include entry 0; with several common names the first one
    // is taken.
    const int index = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
    if (index >= 0) {
        unsigned char *utf8 = nullptr;
        const int size = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index)));
        if (size >= 0) {
            const QString cn = QString::fromUtf8(reinterpret_cast<const char *>(utf8), size);
            OPENSSL_free(utf8);
            return cn;
        }
    }
    // Reached without a common name, or when it does not convert to UTF-8: the whole subject is
    // printed into memory instead. Clearing ESC_MSB keeps accented letters as UTF-8 rather than
    // backslash hex codes.
    Owned<BIO> out(BIO_new(BIO_s_mem()));
    X509_NAME_print_ex(out.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char *data = nullptr;
    // The pointer leads into the BIO's own buffer, which has no terminator, so the text is copied
    // by size while the BIO lives.
    const long size = BIO_get_mem_data(out.get(), &data);
    return QString::fromUtf8(data, size);
}

// The password that opens the file: none, an empty one, or the one given.
// False when none of them does.
bool openingPassword(PKCS12 *p12, const QString &given, QByteArray &password, bool &none)
{
    // Without a MAC there is nothing to test the password against, so it is accepted here and
    // PKCS12_parse decides.
    if (!PKCS12_mac_present(p12)) {
        none = false;
        password = given.toUtf8();
        return true;
    }
    // A null password and an empty one derive different keys in PKCS#12, hence two attempts. Both
    // come before the given password, so an unprotected file opens whatever password was given.
    if (PKCS12_verify_mac(p12, nullptr, 0)) {
        none = true;
        return true;
    }
    none = false;
    if (PKCS12_verify_mac(p12, "", 0)) {
        password.clear();
        return true;
    }
    password = given.toUtf8();
    return !given.isEmpty() && PKCS12_verify_mac(p12, password.constData(), int(password.size()));
}

CertificateFile readFile(const QString &path, const QString &given)
{
    CertificateFile c;
    c.file = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return c;
    const QByteArray bytes = file.readAll();
    const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    // d2i_PKCS12 advances the pointer it receives, so it gets p and not the start of the buffer.
    Owned<PKCS12> p12(d2i_PKCS12(nullptr, &p, long(bytes.size())));
    if (!p12)
        return c;
    QByteArray password;
    bool none = false;
    if (!openingPassword(p12.get(), given, password, none)) {
        c.status = CertificateFile::NeedsPassword;
        return c;
    }
    // These start as null and pass to owners right after the parse, before the first return, so
    // the failure path frees them too.
    EVP_PKEY *key = nullptr;
    X509 *cert = nullptr;
    STACK_OF(X509) *chain = nullptr;
    const int parsed = PKCS12_parse(p12.get(), none ? nullptr : password.constData(), &key, &cert, &chain);
    // The password's copy goes as soon as it has served.
    password.fill('\0');
    Owned<EVP_PKEY> keyOwner(key);
    Owned<X509> certOwner(cert);
    Owned<STACK_OF(X509)> chainOwner(chain);
    if (!parsed) {
        // A file without a MAC tells a wrong password only here.
        c.status = PKCS12_mac_present(p12.get()) ? CertificateFile::Unreadable : CertificateFile::NeedsPassword;
        return c;
    }
    // The certificate of the private key; a file of certificates only gives its first.
    X509 *shown = cert ? cert : (chain && sk_X509_num(chain) > 0 ? sk_X509_value(chain, 0) : nullptr);
    if (!shown)
        return c;
    // The status starts as Unreadable, so the earlier returns that do not set it report an invalid
    // file.
    c.status = CertificateFile::Read;
    c.subject = subjectOf(shown);
    c.notBefore = toDateTime(X509_get0_notBefore(shown));
    c.notAfter = toDateTime(X509_get0_notAfter(shown));
    return c;
}

} // namespace

QList<CertificateFile> readCertificateFiles(const QStringList &folders, const QString &password)
{
    loadProviders();
    QList<CertificateFile> found;
    QStringList seen;
    for (const QString &folder : folders) {
        const QFileInfo info(folder);
        // The canonical path resolves links and "..", so two spellings of one folder are read
        // once.
        if (folder.isEmpty() || !info.isDir() || seen.contains(info.canonicalFilePath()))
            continue;
        seen << info.canonicalFilePath();
        const QDir dir(folder);
        // The extensions in any case: files copied from Windows often say .PFX.
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            // suffix() takes what follows the last dot: "loja.matriz.PFX" gives "pfx".
            const QString suffix = QFileInfo(name).suffix().toLower();
            if (suffix == "pfx" || suffix == "p12")
                found << readFile(dir.filePath(name), password);
        }
        ERR_clear_error();
    }
    return found;
}

QString certificateEntry(const CertificateFile &c)
{
    const QString name = QFileInfo(c.file).fileName();
    switch (c.status) {
    case CertificateFile::Read:
        // The days are those of the UTC times: an end at 02:00 UTC on the 10th shows the 10th,
        // even where local clocks still read the 9th.
        return c.subject + QStringLiteral(" - válido de ") + c.notBefore.date().toString("dd/MM/yyyy") +
               QStringLiteral(" a ") + c.notAfter.date().toString("dd/MM/yyyy") + " - " + name;
    case CertificateFile::NeedsPassword:
        return name + QStringLiteral(" - senha do certificado não informada ou incorreta");
    case CertificateFile::Unreadable:
        break;
    }
    return name + QStringLiteral(" - arquivo de certificado inválido");
}

void setCertificatePasswordSource(std::function<QString()> source)
{
    passwordSource() = std::move(source);
}

QString certificatePassword()
{
    // The source is asked on each call, so a changed password is picked up. The test comes first
    // because calling an empty std::function throws.
    return passwordSource() ? passwordSource()() : QString();
}

} // namespace platform::devices
