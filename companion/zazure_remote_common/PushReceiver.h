#pragma once

// What the push client hands a pushed message to: the proxy of the message's
// service. Each call gets the whole frame text and runs on the remote layer's
// worker thread.

#include <QString>

namespace zazure::remote {

class PushReceiver {
public:
    virtual ~PushReceiver() = default;

    virtual void handleSignalJson(const QString& json) = 0;
    virtual void handleCallbackJson(const QString& json) = 0;
    virtual void removeCallback(const QString& json) = 0;
};

} // namespace zazure::remote
