/*
 * Brings a page in by one of three routes, an about: address, the simulated components or the
 * network, and joins them in deliver(), which stores the address and the text and then calls the
 * completion handler. A network error ends in fail() instead, which tells the error handler and
 * leaves the last document in place. elementValue() searches the stored text with regular
 * expressions; no element tree is built. Navigations are numbered, so that the late result of a
 * replaced one can be told apart and dropped.
 */
#include "platform/devices/WebBrowser.h"

#include "platform/devices/Components.h"
#include "platform/vb/Error.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

namespace platform::devices {

WebBrowser::WebBrowser() = default;

WebBrowser::~WebBrowser()
{
    // Another browser that has registered with the simulated set since then stays registered.
    if (SimulatedComponents *s = simulatedComponents(); s && s->browser == this)
        s->browser = nullptr;
}

void WebBrowser::Navigate(const QString &url, int flags, const QString &targetFrame, const QByteArray &postData,
                          const QString &headers)
{
    // The lambdas below keep this number and compare it when they run: once navigation 2 has
    // begun, the reply of navigation 1 finds m_navigation at 2 and is dropped.
    const quint64 navigation = ++m_navigation;
    if (url.startsWith(QStringLiteral("about:"), Qt::CaseInsensitive)) {
        // The zero timer calls back from the event loop, so the completion handler does not run
        // inside Navigate().
        QTimer::singleShot(0, this, [this, url, navigation] {
            if (navigation == m_navigation)
                deliver(url, QString());
        });
        return;
    }
    if (SimulatedComponents *s = simulatedComponents()) {
        s->log("Web", "Navigate", {url, QString::number(flags), targetFrame, QString::fromLatin1(postData), headers});
        s->browser = this;
        return;
    }
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request{QUrl(url)};
    // "Name: value" lines, each ended by CR LF.
    for (const QString &line : headers.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const int colon = line.indexOf(':');
        // Skips a line that has no colon or nothing before it.
        if (colon > 0)
            request.setRawHeader(line.left(colon).trimmed().toLatin1(), line.mid(colon + 1).trimmed().toLatin1());
    }
    // A null body means GET; an empty body that is not null still goes out as a POST.
    QNetworkReply *reply = postData.isNull() ? m_network->get(request) : m_network->post(request, postData);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, navigation] {
        // Comes before the number check, so that the reply of a replaced navigation is freed too.
        reply->deleteLater();
        if (navigation != m_navigation)
            return; // replaced by a later navigation
        if (reply->error() != QNetworkReply::NoError)
            fail(url, reply->errorString());
        else
            deliver(url, QString::fromUtf8(reply->readAll()));
    });
}

void WebBrowser::deliver(const QString &url, const QString &document)
{
    if (SimulatedComponents *s = simulatedComponents(); s && s->browser == this)
        s->browser = nullptr;
    // The state is set before the handler is called, so the handler can already use
    // elementValue().
    m_location = url;
    m_document = document;
    m_hasDocument = !url.startsWith(QStringLiteral("about:"), Qt::CaseInsensitive);
    if (m_complete)
        m_complete(url);
}

void WebBrowser::fail(const QString &url, const QString &reason)
{
    if (SimulatedComponents *s = simulatedComponents(); s && s->browser == this)
        s->browser = nullptr;
    if (m_error)
        m_error(url, reason);
}

QString WebBrowser::elementValue(const QString &id) const
{
    const QString noObject = QStringLiteral("Variável de objeto ou variável de bloco With não definida");
    if (!m_hasDocument)
        throw vb::Error(91, noObject);
    // The id is escaped and must be followed by a quote, a space, a slash or ">", so looking for 1
    // does not stop at id="10".
    const QRegularExpression tag(QStringLiteral("<[^>]*\\bid\\s*=\\s*[\"']?") + QRegularExpression::escape(id) +
                                     QStringLiteral("[\"'\\s>/][^>]*>?"),
                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch element = tag.match(m_document);
    if (!element.hasMatch())
        throw vb::Error(91, noObject);
    static const QRegularExpression value(QStringLiteral("\\bvalue\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch v = value.match(element.captured(0));
    if (!v.hasMatch())
        throw vb::Error(438, QStringLiteral("O objeto não aceita esta propriedade ou método"));
    // Groups 2, 3 and 4 hold a double-quoted, a single-quoted and a bare value. A group that took
    // no part starts at -1, so value="" is found in group 2 and returned as an empty string.
    for (int i = 2; i <= 4; ++i)
        if (v.capturedStart(i) >= 0)
            return v.captured(i);
    return QString();
}

} // namespace platform::devices
