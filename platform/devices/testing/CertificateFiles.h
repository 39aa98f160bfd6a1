#pragma once
// PKCS#12 files made by the tests themselves with OpenSSL: a new key and a
// self-signed certificate of the subject and validity given, protected with a
// password (or none), with today's algorithms or the legacy ones (RC2 and
// triple DES) that Windows exports use.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

namespace platform::devices::testing {

struct CertificateFields {
    QString commonName;   // empty: a subject with the organisation only
    const char *notBefore = "20240305000000Z";
    const char *notAfter = "20250305000000Z";
    const char *password = "";
    bool legacy = false;
};

// False when OpenSSL refused a step.
inline bool writeCertificateFile(const QString &path, const CertificateFields &fields)
{
    static const bool providers = OSSL_PROVIDER_load(nullptr, "legacy") && OSSL_PROVIDER_load(nullptr, "default");
    if (!providers)
        return false;
    EVP_PKEY *key = EVP_EC_gen("P-256");
    X509 *cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_NAME *name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>("ICP-Brasil"),
                                   -1, -1, 0);
        const QByteArray cn = fields.commonName.toUtf8();
        if (!cn.isEmpty())
            X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn.constData()),
                                       -1, -1, 0);
        X509_set_issuer_name(cert, name);
        ok = ASN1_TIME_set_string_X509(X509_getm_notBefore(cert), fields.notBefore) &&
             ASN1_TIME_set_string_X509(X509_getm_notAfter(cert), fields.notAfter) && X509_set_pubkey(cert, key) &&
             X509_sign(cert, key, EVP_sha256());
    }
    PKCS12 *p12 = nullptr;
    if (ok) {
        const int keyPbe = fields.legacy ? NID_pbe_WithSHA1And3_Key_TripleDES_CBC : 0;
        const int certPbe = fields.legacy ? NID_pbe_WithSHA1And40BitRC2_CBC : 0;
        p12 = PKCS12_create(fields.password, "nfce", key, cert, nullptr, keyPbe, certPbe, 0, 0, 0);
        ok = p12 != nullptr;
    }
    if (ok) {
        unsigned char *der = nullptr;
        const int size = i2d_PKCS12(p12, &der);
        QFile file(path);
        ok = size > 0 && file.open(QIODevice::WriteOnly) &&
             file.write(reinterpret_cast<const char *>(der), size) == size;
        OPENSSL_free(der);
    }
    PKCS12_free(p12);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

} // namespace platform::devices::testing
