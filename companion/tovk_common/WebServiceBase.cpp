#include "tovk_common/WebServiceBase.h"

#include "async/AsyncFunction.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace tovk::common {

WebServiceBase::WebServiceBase(std::shared_ptr<AsyncTaskService> service, const QString& name,
                               QThread* thread)
    : m_taskService(std::move(service)), m_name(name), m_thread(thread) {
    (void)m_thread;
    (void)m_reserved;
}

WebServiceBase::~WebServiceBase() = default;

void WebServiceBase::setIgnorableSslErrors(QList<QSslError> errors) {
    m_ignorableSslErrors = std::move(errors);
}

bool WebServiceBase::sslErrorsTolerated(const QList<QSslError>& errors,
                                        const QList<QSslError>& ignorable) {
    if (errors.isEmpty())
        return false;
    for (const auto& error : errors) {
        // Two errors without a certificate compare equal; that would accept
        // an error kind wholesale.
        if (error.certificate().isNull())
            return false;
        if (!ignorable.contains(error))
            return false; // the request fails with it
    }
    return true;
}

std::shared_ptr<AsyncFunction<QByteArray>>
WebServiceBase::doGetWithResult(const QString& url, QList<QPair<QByteArray, QByteArray>> headers,
                                bool followRedirects, int timeoutMs) {
    const QList<QSslError> ignorable = m_ignorableSslErrors;
    const QString name = m_name;
    return m_taskService->createFunction<QByteArray>(
        [url, headers, followRedirects, timeoutMs, ignorable,
         name](std::shared_ptr<AsyncFunction<QByteArray>> task) {
            QNetworkAccessManager manager;
            QNetworkRequest request{QUrl(url)};
            for (const auto& [header, value] : headers)
                request.setRawHeader(header, value);
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                 followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                 : QNetworkRequest::ManualRedirectPolicy);
            if (timeoutMs > 0)
                request.setTransferTimeout(timeoutMs);

            std::unique_ptr<QNetworkReply> reply(manager.get(request));
            QObject::connect(reply.get(), &QNetworkReply::sslErrors,
                             [&reply, &ignorable](const QList<QSslError>& errors) {
                                 if (sslErrorsTolerated(errors, ignorable))
                                     reply->ignoreSslErrors(errors);
                             });

            QEventLoop loop;
            QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
            // A cancelled task stops waiting for the server.
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (task->isStopRequested())
                    reply->abort();
            });
            watch.start(100);
            if (!reply->isFinished())
                loop.exec();

            if (reply->error() != QNetworkReply::NoError) {
                throw std::runtime_error(
                    QStringLiteral("%1: download failed: %2")
                        .arg(name.isEmpty() ? QStringLiteral("WebService") : name,
                             reply->errorString())
                        .toStdString());
            }
            const int status =
                reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status != 0 && (status < 200 || status > 299)) {
                throw std::runtime_error(
                    QStringLiteral("%1: download failed with HTTP status %2")
                        .arg(name.isEmpty() ? QStringLiteral("WebService") : name)
                        .arg(status)
                        .toStdString());
            }
            task->setResult(reply->readAll());
        });
}

} // namespace tovk::common
