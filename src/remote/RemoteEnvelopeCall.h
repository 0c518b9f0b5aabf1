#pragma once

// The typed envelope call of the service proxies: one POST, its reply read
// into the method's envelope, timed by a small section tree that is written
// to the debug log when the call ends.

#include "async/BenchSection.h"
#include "zazure_common/MessageEnvelope.h"
#include "zazure_remote_common/RemoteServiceBase.h"

#include <QByteArray>
#include <QDebug>
#include <QString>
#include <QUrl>

#include <memory>

namespace zazure::remote {

template <class T>
zazure::common::MessageEnvelope<T>
RemoteServiceBase::remoteEnvelopeCall(const QString& service, const QString& method,
                                      const QString& argsJson, bool quietRequest,
                                      bool quietResponse,
                                      std::experimental::optional<QUuid> requestId) {
    using tovk::common::BenchSection;
    // Declared in the reverse order of their release: the reply text goes
    // first, the root section last, so every child has ended when the root
    // prints the tree.
    const auto root = std::make_shared<BenchSection>(QStringLiteral("remoteEnvelopeCall"));
    const QString url = makeUrl(service, method);
    const QByteArray body = argsJson.toUtf8();
    std::shared_ptr<BenchSection> child;
    QString reply;

    QMessageLogger(nullptr, 0, nullptr).debug() << "HTTP envelope request:" << url;
    if (!quietRequest)
        QMessageLogger(nullptr, 0, nullptr).debug().noquote() << "Envelope request:" << argsJson;

    child = std::make_shared<BenchSection>(QStringLiteral("HTTP envelope request response"), root);
    {
        const QByteArray bytes =
            sendHttpRequest(QUrl(url, QUrl::TolerantMode), body, requestId);
        // Up to the first zero byte, if any.
        reply = QString::fromUtf8(bytes.constData());
    }
    if (!quietResponse)
        QMessageLogger(nullptr, 0, nullptr).debug().noquote()
            << "Envelope response:" << reply;

    child = std::make_shared<BenchSection>(QStringLiteral("deserialize"), root);
    zazure::common::MessageEnvelope<T> envelope =
        zazure::common::readReplyEnvelope<T>(reply, quietResponse);

    child = std::make_shared<BenchSection>(QStringLiteral("check error"), root);
    zazure::common::throwOnFailure(envelope);
    return envelope;
}

} // namespace zazure::remote
