#pragma once
// The NFC-e certificates of this computer: the PKCS#12 files (.pfx, .p12) of
// some folders, read with OpenSSL. A protected file opens with the password
// given; without the right one only its name is known.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform::devices {

struct CertificateFile {
    enum Status { Read, NeedsPassword, Unreadable };
    QString file;      // full path
    Status status = Unreadable;
    QString subject;   // the certificate's common name, or its whole subject without one
    QDateTime notBefore, notAfter;   // UTC
};

// The certificate files of the folders, folder by folder, each folder's files
// by name; a folder named twice or missing adds nothing.
QList<CertificateFile> readCertificateFiles(const QStringList &folders, const QString &password);

// The text the certificate list shows for a file: its name, validity and
// file; or the file and why it could not be read. Never the password.
QString certificateEntry(const CertificateFile &certificate);

// Where the NFC-e component finds the password of protected certificate
// files. The program sets it (from its secrets); none set: no password.
void setCertificatePasswordSource(std::function<QString()> source);
QString certificatePassword();

} // namespace platform::devices
