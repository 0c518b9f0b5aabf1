#pragma once

// The reply envelope: every reply of the server to an API call is one JSON
// object {"code", "message", "data"}. Code 0 is success and "data" holds the
// method's result; any other code is the server's error, with its text in
// "message".

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"
#include "zazure_common/RemoteExceptions.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <typeinfo>

namespace zazure::common {

namespace detail {

using EnvelopeArchive = tovk::serialization::InputArchive;
using EnvelopeItem = tovk::serialization::SerializableData::Item<EnvelopeArchive>;

// The reply's "code", read before the other members: it decides whether
// "data" is read, and it may come after "data". A reply without an integer
// "code" (an array or an empty object included) is refused rather than taken
// for a success.
qint32 replyCode(EnvelopeArchive& archive);

// "data" of a failed call is not read: the server's error must come through
// even when the failed call sent data of some other form.
EnvelopeItem dataItem(EnvelopeItem read, bool dataExpected);

[[noreturn]] void throwUnreadableReply(const char* typeName, const QString& reply,
                                       bool quietResponse);

} // namespace detail

template <class T> class MessageEnvelope {
public:
    qint32 code = 0;
    QString message;
    T data{};

    // Which members a reply carries: "message" with a failure, "data" with
    // a success.
    bool messageExpected() const { return code != 0; }
    bool dataExpected() const { return code == 0; }

    void serialize(tovk::serialization::InputArchive& archive) {
        using S = tovk::serialization::SerializableData;
        using A = tovk::serialization::InputArchive;
        const qint32 settled = detail::replyCode(archive);
        S::setupSerialization(
            archive, S::FieldList<A>{
                         {"code", S::serializeItem<A>(code)},
                         {"message", S::serializeItem<A>(message)},
                         {"data", detail::dataItem(S::serializeItem<A>(data), settled == 0)},
                     });
    }
};

// The envelope of the methods that return nothing; a "data" member is skipped.
template <> class MessageEnvelope<void> {
public:
    qint32 code = 0;
    QString message;

    bool messageExpected() const { return code != 0; }

    void serialize(tovk::serialization::InputArchive& archive);
};

} // namespace zazure::common

namespace tovk::serialization {

// Reads a reply text into a new envelope; every failure passes to the caller.
template <class T>
zazure::common::MessageEnvelope<T> deserializeFromEnvelope(const QString& reply) {
    zazure::common::MessageEnvelope<T> envelope;
    const QByteArray utf8 = reply.toUtf8();
    InputArchive archive(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    envelope.serialize(archive);
    return envelope;
}

} // namespace tovk::serialization

namespace zazure::common {

// The reply of a remote call read into its envelope. An unreadable reply is
// logged (the reply text only unless quietResponse) and raised as a
// RemoteException of the type "SerializationException"; what the reader
// threw is not kept.
template <class T>
MessageEnvelope<T> readReplyEnvelope(const QString& reply, bool quietResponse = false) {
    try {
        return tovk::serialization::deserializeFromEnvelope<T>(reply);
    } catch (...) {
        detail::throwUnreadableReply(typeid(T).name(), reply, quietResponse);
    }
}

// A failed call raises the server's error: APIException with its code, and
// its message split into message and info.
template <class T> void throwOnFailure(const MessageEnvelope<T>& envelope) {
    if (envelope.code != 0)
        throw APIException::fromServerMessage(envelope.code, envelope.message);
}

} // namespace zazure::common
