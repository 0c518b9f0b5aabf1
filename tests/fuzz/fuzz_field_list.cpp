// Records of the program read through their field lists from the document's
// first member: flat and nested records, optional members, maps keyed by
// dates, enumerations, a hand-written member list and a list reply. What was
// read is written back, and the client must read its own output again.

#include "FuzzReadBack.h"
#include "FuzzSupport.h"

#include "records/ControllerRecords.h"
#include "records/LoginRecords.h"
#include "records/ProjectionDataResponse.h"
#include "records/Registrations.h"
#include "records/ReportParams.h"
#include "records/WorktimeRecords.h"
#include "remote/DirectSerialization.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

template <class T> bool read(const QString& text, T& value) {
    try {
        value = tovk::serialization::deserialize<T>(text, QString());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

template <class T> void roundTrip(const QString& text) {
    T value;
    if (!read(text, value))
        return;
    zazure::fuzz::writeAndReadBack(value);
}

// The hand-written member list writes through its own serialize member.
void controllerRoundTrip(const QString& text) {
    zazure::common::ACUDiscoveryResponse value;
    if (!read(text, value))
        return;
    zazure::fuzz::readBack<zazure::common::ACUDiscoveryResponse>(
        QStringLiteral("{\"value\": ") + tovk::serialization::serializeDirectly(value) +
        QLatin1Char('}'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zazure::fuzz::setUp();
    zazure::records::registerRecordSerializers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zazure::common;
    const QString text = QString::fromUtf8(zazure::fuzz::bytesOf(data, size));

    roundTrip<LoginResponse>(text);
    roundTrip<PrivilegeSet>(text);
    roundTrip<ACUUploadStatus>(text);
    roundTrip<WorktimeDataResponse>(text);
    roundTrip<WorktimeReportParams>(text);
    controllerRoundTrip(text);

    ProjectionDataResponseWithDeletedVideo<QMap<QString, QVariant>> rows;
    read(text, rows);
    return 0;
}
