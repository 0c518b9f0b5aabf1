// The tagged variant {"type", "value" | "null"} read from the document's first
// member, alone and inside maps and lists, with the program's registered
// records and enumerations known. What was read is written back, and the
// client must read its own output again.

#include "FuzzSupport.h"

#include "records/Registrations.h"
#include "remote/DirectSerialization.h"
#include "serialization/VariantForm.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

template <class T> void roundTrip(const QString& text) {
    T value;
    try {
        value = tovk::serialization::deserialize<T>(text, QString());
    } catch (const std::exception&) {
        return;
    }
    // Whatever was read has a written form, and the client reads it again.
    QString written;
    try {
        written = tovk::serialization::serialize(value, QStringLiteral("value"));
        tovk::serialization::deserialize<T>(written, QStringLiteral("value"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Cannot write or read back what was read: %s\n%s\n", e.what(),
                     written.toUtf8().constData());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zazure::fuzz::setUp();
    zazure::records::registerRecordSerializers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(zazure::fuzz::bytesOf(data, size));
    roundTrip<QVariant>(text);
    roundTrip<QVariantMap>(text);
    roundTrip<QVariantList>(text);
    return 0;
}
