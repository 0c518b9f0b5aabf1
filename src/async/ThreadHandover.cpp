#include "tovk_common/ThreadHelper.h"

#include <QThread>

namespace tovk::common {

void ThreadHelper::dispatchToThread(QThread* target, DispatchMethod method,
                                    std::function<void()> function) {
    if (target == QThread::currentThread()) {
        function();
        return;
    }
    checkTargetThread(target);
    // The receiver runs a copy of its own, so the caller's function object may
    // go as soon as this returns.
    auto receiver = std::make_shared<ContextReceiver>([function] { function(); });
    auto dispatcher = std::make_shared<ContextDispatcher>(receiver, method);
    receiver->moveToThread(target);
    dispatcher->doDispatch();
    dispatcher.reset();
    receiver.reset();
}

} // namespace tovk::common
