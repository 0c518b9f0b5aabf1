#include "zazure_common/MessageEnvelope.h"

#include <QDebug>

namespace zazure::common {

namespace detail {

qint32 replyCode(EnvelopeArchive& archive) {
    const auto* value = archive.findMember("code");
    if (!value)
        throw cereal::Exception("JSON Parsing failed - provided NVP (code) not found");
    // A value that is no 32-bit integer fails here as it would in the item.
    return value->GetInt();
}

EnvelopeItem dataItem(EnvelopeItem read, bool dataExpected) {
    if (dataExpected)
        return read;
    return [](EnvelopeArchive& archive, const char*,
              tovk::serialization::SerializableData::SerializationStage stage) {
        if (stage == tovk::serialization::SerializableData::Member)
            archive.skipMember();
    };
}

void throwUnreadableReply(const char* typeName, const QString& reply, bool quietResponse) {
    const QString message = QStringLiteral("Cannot deserialize response to envelope with type: ") +
                            QString::fromLatin1(typeName);
    if (quietResponse)
        qCritical() << message;
    else
        qCritical() << message << "\n" << reply;
    throw RemoteException(message, QStringLiteral("SerializationException"),
                          QStringLiteral("Error occurred during deserialization of the response."));
}

} // namespace detail

void MessageEnvelope<void>::serialize(tovk::serialization::InputArchive& archive) {
    using S = tovk::serialization::SerializableData;
    using A = tovk::serialization::InputArchive;
    detail::replyCode(archive);
    S::setupSerialization(archive, S::FieldList<A>{
                                       {"code", S::serializeItem<A>(code)},
                                       {"message", S::serializeItem<A>(message)},
                                   });
}

} // namespace zazure::common
