#include "zazure_common/CallbackCleaner.h"

namespace zazure::common {

CallbackCleaner::CallbackCleaner(std::shared_ptr<ICallback> callback_)
    : callback(std::move(callback_)) {}

CallbackCleaner::~CallbackCleaner() {
    if (auto alive = callback.lock())
        alive->doCleanup();
}

bool CallbackCleaner::isExpired() const {
    return callback.expired();
}

} // namespace zazure::common
