#pragma once

// Small pieces the service proxies share beyond their frame.

#include "zazure_common/SignalWrapper.h"
#include "zazure_remote_common/PushFrame.h"
#include "zazure_remote_common/RemoteServiceBase.h"
#include "zazure_remote_common/SignalClient.h"

#include "remote/DirectSerialization.h"

#include <QString>

#include <functional>
#include <memory>

namespace zazure::remote {

// Reads one pushed signal with the argument record Args and hands the record
// to emitter, which emits the meta object's signal with its fields.
template <class Args, class Emitter>
std::function<void(const PushFrame&)> readSignal(Emitter emitter) {
    return [emitter](const PushFrame& frame) {
        const auto wrapper = tovk::serialization::deserialize<zazure::common::SignalWrapper<Args>>(
            frame.root(), QStringLiteral("signal"));
        emitter(wrapper.params);
    };
}

// Called first in a proxy's destructor: the push channel's thread must not
// reach a proxy whose meta object and derived part are already going. Returns
// once a delivery under way has ended.
inline void stopPushedMessages(RemoteServiceBase& proxy,
                               const std::shared_ptr<SignalClient>& client) {
    if (client)
        client->unregisterReceiver(proxy.getServiceName(), &proxy);
}

} // namespace zazure::remote
