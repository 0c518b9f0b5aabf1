#pragma once

// Typed callbacks: what a subscriber hands to a service method so that the
// server can report back later.

#include "zazure_common/CallbackCleaner.h"
#include "zazure_common/CallbackCommonBase.h"
#include "zazure_common/CallbackHolder.h"
#include "zazure_common/CommonEnums.h"

#include <QDebug>
#include <QUuid>

#include <experimental/optional>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace zazure::common {

namespace detail {
template <class T> struct CallbackFunction { using type = std::function<void(T)>; };
template <> struct CallbackFunction<void> { using type = std::function<void()>; };
} // namespace detail

template <class T> class CallbackBase : public CallbackCommonBase {
public:
    using Function = typename detail::CallbackFunction<T>::type;

    void clearFunction() override {
        if (function)
            function = nullptr;
    }

    // Delivers the value to the function in the context object's thread.
    void run(T value, bool cleanupAfterRun) {
        Function copy;
        {
            std::lock_guard<std::recursive_mutex> lock(this->stateMutex);
            copy = function;
        }
        this->template runCore<T, Function>(&value, cleanupAfterRun, std::move(copy));
    }

protected:
    CallbackBase(Function function_, const QUuid& token, QObject* context)
        : CallbackCommonBase(token, context), function(std::move(function_)) {}

    Function function;
};

template <> class CallbackBase<void> : public CallbackCommonBase {
public:
    using Function = std::function<void()>;

    void clearFunction() override {
        if (function)
            function = nullptr;
    }

    void run(bool cleanupAfterRun) {
        Function copy;
        {
            std::lock_guard<std::recursive_mutex> lock(stateMutex);
            copy = function;
        }
        runCore<void, Function>(nullptr, cleanupAfterRun, std::move(copy));
    }

protected:
    CallbackBase(Function function_, const QUuid& token, QObject* context)
        : CallbackCommonBase(token, context), function(std::move(function_)) {}

    Function function;
};

template <class T> class Callback;

// One cleaner class per value type.
template <class T> class TypedCallbackCleaner : public CallbackCleaner {
public:
    explicit TypedCallbackCleaner(std::shared_ptr<Callback<T>> callback)
        : CallbackCleaner(std::shared_ptr<ICallback>(std::move(callback))) {}
    ~TypedCallbackCleaner() override = default;
};

template <class T> class Callback : public CallbackBase<T> {
public:
    using Function = typename CallbackBase<T>::Function;

    // Only the factories make owned callbacks; a callback made otherwise
    // cannot be delivered to.
    Callback(Function function, const QUuid& token, QObject* context)
        : CallbackBase<T>(std::move(function), token, context) {
        qDebug() << "Callback created: " << this->address() << " - token: " << this->token;
        this->setContext(context);
    }

    ~Callback() override {
        this->clean([this] { this->function = nullptr; });
    }

    // The callback runs in the given context object's thread, or on the
    // delivering thread when the context is null.
    static std::shared_ptr<Callback<T>>
    createInCustomContext(CallbackHolder* holder, Function function, QObject* context,
                          std::experimental::optional<QUuid> token = std::experimental::nullopt) {
        if (!holder)
            throw std::runtime_error("Callbacks must belong to a valid holder instance.");
        const QUuid id = token ? *token : QUuid::createUuid();
        std::shared_ptr<Callback<T>> callback(new Callback<T>(function, id, context));
        auto cleaner = std::make_shared<TypedCallbackCleaner<T>>(
            std::static_pointer_cast<Callback<T>>(callback->shared_from_this()));
        holder->registerCallback(std::move(cleaner));
        return callback;
    }

    static std::shared_ptr<Callback<T>>
    createInDefaultContext(CallbackHolder* holder, Function function,
                           std::experimental::optional<QUuid> token = std::experimental::nullopt) {
        if (!holder)
            throw std::runtime_error("Callbacks must belong to a valid holder instance.");
        return createInCustomContext(holder, std::move(function), holder->provideContext(),
                                     std::move(token));
    }
};

// The upload outcome is delivered from several services; one copy serves all.
extern template class CallbackBase<UploadRequestResult>;
extern template class Callback<UploadRequestResult>;

} // namespace zazure::common
