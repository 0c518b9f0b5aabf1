#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslError>
#include <QString>

#include <memory>

class QThread;

namespace tovk::common {

class AsyncTaskService;
template <class T> class AsyncFunction;

// Base of services that download over HTTP(S).
class WebServiceBase {
public:
    // name: how the service calls itself in log lines.
    WebServiceBase(std::shared_ptr<AsyncTaskService> service, const QString& name,
                   QThread* thread);
    virtual ~WebServiceBase();

    WebServiceBase(const WebServiceBase&) = delete;
    WebServiceBase& operator=(const WebServiceBase&) = delete;

    // TLS errors the requests tolerate. An error is tolerated only when it is
    // listed together with the very certificate it is about; there is no
    // blanket acceptance of an error kind.
    void setIgnorableSslErrors(QList<QSslError> errors);

    // True when every error is listed with its kind and its own certificate.
    // A listed entry without a certificate matches nothing.
    static bool sslErrorsTolerated(const QList<QSslError>& errors,
                                   const QList<QSslError>& ignorable);

    // An unstarted task that GETs the address; its result is the reply body.
    // A transport error or a status outside 2xx fails the task. timeoutMs 0
    // sets no limit of its own; cancelling the task aborts the request.
    std::shared_ptr<AsyncFunction<QByteArray>>
    doGetWithResult(const QString& url, QList<QPair<QByteArray, QByteArray>> headers,
                    bool followRedirects, int timeoutMs);

private:
    std::shared_ptr<AsyncTaskService> m_taskService;
    QString m_name;
    QThread* m_thread;
    QList<QSslError> m_ignorableSslErrors;
    void* m_reserved = nullptr;
};

} // namespace tovk::common
