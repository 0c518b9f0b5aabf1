// Pushed messages as the push channel gets them: the frame is read once, its
// kind, service and address are taken from it, and the proxies read a
// signal's arguments or a callback's value from the parsed frame.

#include "FuzzSupport.h"

#include "records/Registrations.h"
#include "records/SignalArgs.h"
#include "remote/DirectSerialization.h"
#include "serialization/VariantForm.h"
#include "zazure_common/DataSet.h"
#include "zazure_common/EmptyArgs.h"
#include "zazure_common/SignalWrapper.h"
#include "zazure_remote_common/PushFrame.h"

#include <QList>
#include <QVariant>

#include <cstdlib>
#include <exception>
#include <memory>

namespace {

using zazure::common::SignalWrapper;
using zazure::remote::PushFrame;

template <class T> void readWrapper(const PushFrame& frame, const QString& kind) {
    try {
        tovk::serialization::deserialize<SignalWrapper<T>>(frame.root(), kind);
    } catch (const std::exception&) {
        // Dropped with a warning by the proxy.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zazure::fuzz::setUp();
    zazure::records::registerRecordSerializers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reading =
        zazure::remote::readPushFrame(reinterpret_cast<const char*>(data), size);
    // A refused frame holds nothing; a read one is an object.
    if (reading.isRead() == reading.frame.isNull() ||
        (reading.isRead() && !reading.frame.root().IsObject()))
        std::abort();
    if (!reading.isRead())
        return 0;
    const PushFrame& frame = reading.frame;
    frame.text("type");
    frame.text("service");
    frame.text("kind");
    frame.member("message");
    frame.address("signal");
    frame.address("callback");

    const QString signal = QStringLiteral("signal");
    readWrapper<zazure::common::EmptyArgs>(frame, signal);
    readWrapper<zazure::common::UploadAPIService_UploadProgress::Args>(frame, signal);
    readWrapper<QVariant>(frame, signal);

    const QString callback = QStringLiteral("callback");
    readWrapper<void>(frame, callback);
    readWrapper<int>(frame, callback);
    readWrapper<QList<QString>>(frame, callback);
    readWrapper<std::shared_ptr<zazure::common::DataSet>>(frame, callback);
    return 0;
}
