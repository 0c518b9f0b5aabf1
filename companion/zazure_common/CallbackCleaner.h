#pragma once

#include "zazure_common/ICallback.h"

#include <memory>

namespace zazure::common {

// Removes its callback when it is destroyed, if the callback still exists.
// It does not keep the callback alive: the function of a callback often
// refers to its holder, which owns the cleaner.
class CallbackCleaner {
public:
    explicit CallbackCleaner(std::shared_ptr<ICallback> callback);
    virtual ~CallbackCleaner();

    CallbackCleaner(const CallbackCleaner&) = delete;
    CallbackCleaner& operator=(const CallbackCleaner&) = delete;

    // True once the callback no longer exists.
    bool isExpired() const;

private:
    std::weak_ptr<ICallback> callback;
};

} // namespace zazure::common
