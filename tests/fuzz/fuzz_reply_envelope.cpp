// The reply envelope {"code", "message", "data"} as a remote call reads it,
// for a few result types of different shapes, and a result read on its own
// from the body's "data" member. A reader may refuse the input, never crash.

#include "FuzzSupport.h"

#include "records/LoginRecords.h"
#include "remote/DirectSerialization.h"
#include "zazure_common/MessageEnvelope.h"

#include <QList>
#include <QMap>
#include <QString>

#include <exception>

namespace {

template <class T> void readEnvelope(const QString& reply) {
    try {
        const auto envelope = zazure::common::readReplyEnvelope<T>(reply, true);
        zazure::common::throwOnFailure(envelope);
    } catch (const std::exception&) {
        // Refused: the remote layer reports it to the caller.
    }
}

template <class T> void readData(const QString& reply) {
    try {
        tovk::serialization::deserialize<T>(reply, QStringLiteral("data"));
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zazure::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zazure::common;
    const QString reply = zazure::fuzz::replyTextOf(data, size);

    readEnvelope<void>(reply);
    readEnvelope<int>(reply);
    readEnvelope<qint64>(reply);
    readEnvelope<double>(reply);
    readEnvelope<bool>(reply);
    readEnvelope<QString>(reply);
    readEnvelope<QList<int>>(reply);
    readEnvelope<QMap<QString, QString>>(reply);
    readEnvelope<LoginResponse>(reply);
    readEnvelope<QList<LoadedPlugin>>(reply);
    readEnvelope<PrivilegeSet>(reply);

    readData<QString>(reply);
    readData<UserLoginResponse>(reply);
    readData<QList<CompanyAndRelatedAdminGroup>>(reply);
    return 0;
}
