#pragma once

// What the push client hands a pushed message to: the proxy of the message's
// service. Each call gets the frame as the push client read it
// (zazure_remote_common/PushFrame.h), never its text, so nothing parses a
// frame a second time; each runs on the remote layer's worker thread.

namespace zazure::remote {

class PushFrame;

class PushReceiver {
public:
    virtual ~PushReceiver() = default;

    virtual void handleSignalJson(const PushFrame& frame) = 0;
    virtual void handleCallbackJson(const PushFrame& frame) = 0;
    virtual void removeCallback(const PushFrame& frame) = 0;
};

} // namespace zazure::remote
