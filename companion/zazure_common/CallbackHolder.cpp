#include "zazure_common/CallbackHolder.h"

#include <algorithm>

namespace zazure::common {

CallbackHolder::CallbackHolder(bool ownContext) {
    if (ownContext)
        context = std::make_unique<QObject>();
}

CallbackHolder::~CallbackHolder() {
    std::vector<std::shared_ptr<CallbackCleaner>> toRemove;
    {
        std::lock_guard<std::mutex> lock(mutex);
        toRemove.swap(cleaners);
    }
    // Outside the lock: removal runs the services' cleanups.
    toRemove.clear();
    context.reset();
}

QObject* CallbackHolder::provideContext() const {
    return context.get();
}

void CallbackHolder::registerCallback(std::shared_ptr<CallbackCleaner> cleaner) {
    std::lock_guard<std::mutex> lock(mutex);
    // Cleaners of callbacks that are gone have nothing left to do; dropping
    // them keeps a long-lived holder from growing with every request.
    cleaners.erase(std::remove_if(cleaners.begin(), cleaners.end(),
                                  [](const auto& c) { return !c || c->isExpired(); }),
                   cleaners.end());
    cleaners.push_back(std::move(cleaner));
}

} // namespace zazure::common
