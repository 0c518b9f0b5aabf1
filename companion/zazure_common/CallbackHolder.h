#pragma once

#include "zazure_common/CallbackCleaner.h"

#include <QObject>

#include <memory>
#include <mutex>
#include <vector>

namespace zazure::common {

// A subscriber's side of its callbacks: it keeps their cleaners, so that
// destroying the holder removes every callback it created, and it offers the
// default context object those callbacks run in.
class CallbackHolder {
public:
    // With ownContext the holder makes its own context object, living in the
    // constructing thread; without, callbacks made in the default context
    // have none and run on the delivering thread (for background workers).
    explicit CallbackHolder(bool ownContext);
    virtual ~CallbackHolder();

    CallbackHolder(const CallbackHolder&) = delete;
    CallbackHolder& operator=(const CallbackHolder&) = delete;

    virtual QObject* provideContext() const;

    // Keeps the cleaner until the holder is destroyed.
    void registerCallback(std::shared_ptr<CallbackCleaner> cleaner);

private:
    std::mutex mutex;
    std::vector<std::shared_ptr<CallbackCleaner>> cleaners;
    std::unique_ptr<QObject> context;
};

} // namespace zazure::common
