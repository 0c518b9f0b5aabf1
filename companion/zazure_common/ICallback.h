#pragma once

#include "tovk_common/DelegateConnection.h"

#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>

namespace zazure::common {

// The client's end of a server operation that reports back later. The server
// names a callback by its token; its function runs in the thread of its
// context object. Callbacks are always owned through std::shared_ptr.
class ICallback : public std::enable_shared_from_this<ICallback> {
public:
    virtual ~ICallback();

    virtual QUuid getToken() const = 0;
    virtual bool isRemoved() const = 0;
    // The function runs once when the callback is removed.
    virtual tovk::common::DelegateConnection addCleanup(std::function<void()> cleanup) = 0;
    virtual void removeCleanup(const tovk::common::DelegateConnection& connection) = 0;
    // Removes the callback: runs the cleanups, drops the function and
    // releases the deliveries waiting for it. Later calls do nothing.
    virtual void doCleanup() = 0;
    virtual QObject* getContext() const = 0;
    virtual bool isContextDestroyed() const = 0;
    virtual void setContext(QObject* context) = 0;
    // Removing this callback removes the other one too.
    virtual void cleanupWithOther(std::weak_ptr<ICallback> other) = 0;
};

} // namespace zazure::common
