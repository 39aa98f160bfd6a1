#pragma once
// The web browser control as a window drives it out of sight: it navigates
// (a POST when given a body), reports when a document has finished loading,
// and hands out the value of an element of that document. Navigation is
// asynchronous: the reply arrives through the event loop. Under the
// simulated components nothing goes to the network: each navigation is
// logged ("Web") and the test delivers the page.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QNetworkAccessManager;

namespace platform::devices {

class WebBrowser : public QObject {
public:
    WebBrowser();
    ~WebBrowser() override;

    // "about:blank" completes at once, with no document. A second navigation
    // replaces one still under way.
    void Navigate(const QString &url, int flags = 0, const QString &targetFrame = QString(),
                  const QByteArray &postData = QByteArray(), const QString &headers = QString());
    // The address of the document last loaded.
    QString LocationURL() const { return m_location; }
    // The value of the document's element of that id: error 91 when there is
    // no document or no such element, 438 when the element has no value.
    QString elementValue(const QString &id) const;

    // When a document has finished loading (its address).
    void onDocumentComplete(std::function<void(const QString &url)> handler) { m_complete = std::move(handler); }
    // When a navigation failed (its address and why).
    void onNavigateError(std::function<void(const QString &url, const QString &reason)> handler)
    {
        m_error = std::move(handler);
    }

    // The page of the navigation under way arrives (the simulated set and the
    // network reply end here).
    void deliver(const QString &url, const QString &document);
    void fail(const QString &url, const QString &reason);

private:
    QString m_location;
    QString m_document;
    bool m_hasDocument = false;
    quint64 m_navigation = 0;
    QNetworkAccessManager *m_network = nullptr;
    std::function<void(const QString &)> m_complete;
    std::function<void(const QString &, const QString &)> m_error;
};

} // namespace platform::devices
