#include "records/Callback.h"

#include <QPair>
#include <QStringList>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace zazure::common;

namespace {

using IdsCallback = Callback<QList<int>>;

constexpr auto Limit = std::chrono::seconds(5);

// Collects the log lines of every thread while it lives.
class LogCapture {
public:
    LogCapture() {
        std::lock_guard<std::mutex> lock(instanceMutex());
        instance() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(m_previous);
        std::lock_guard<std::mutex> lock(instanceMutex());
        instance() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines(QtMsgType type) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        QStringList result;
        for (const auto& [lineType, text] : m_lines)
            if (lineType == type)
                result.append(text);
        return result;
    }
    // Everything but debug lines.
    QStringList problems() const {
        return lines(QtWarningMsg) + lines(QtCriticalMsg);
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        std::lock_guard<std::mutex> lock(instanceMutex());
        if (type == QtFatalMsg && instance() && instance()->m_previous)
            instance()->m_previous(type, context, text); // the watchdog's report
        if (LogCapture* capture = instance()) {
            std::lock_guard<std::mutex> linesLock(capture->m_mutex);
            capture->m_lines.append({type, text});
        }
    }
    static LogCapture*& instance() {
        static LogCapture* current = nullptr;
        return current;
    }
    static std::mutex& instanceMutex() {
        static std::mutex mutex;
        return mutex;
    }

    QtMessageHandler m_previous = nullptr;
    mutable std::mutex m_mutex;
    QList<QPair<QtMsgType, QString>> m_lines;
};

// Polls, within the limit, until the condition holds.
bool waitUntil(const std::function<bool()>& condition, bool pumpEvents) {
    const auto deadline = std::chrono::steady_clock::now() + Limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (pumpEvents)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The push channel's worker: runs one piece of work on a thread of its own.
// A delivery that never returns cannot be taken back, so the watchdog ends
// the run instead of letting it block.
class PushThread {
public:
    explicit PushThread(std::function<void()> work)
        : m_thread([this, work = std::move(work)] {
              m_qthread = QThread::currentThread();
              work();
              m_done = true;
          }) {}
    ~PushThread() {
        if (m_thread.joinable())
            finish();
    }
    PushThread(const PushThread&) = delete;
    PushThread& operator=(const PushThread&) = delete;

    // Waits for the work to return; the test thread goes on serving its
    // event loop unless told not to.
    void finish(bool pumpEvents = true) {
        if (!waitUntil([this] { return m_done.load(); }, pumpEvents))
            qFatal("Watchdog: a delivery did not return within the limit");
        m_thread.join();
    }
    bool returned() const { return m_done; }
    QThread* qthread() const { return m_qthread; }

private:
    std::atomic<bool> m_done{false};
    std::atomic<QThread*> m_qthread{nullptr};
    std::thread m_thread;
};

// A gate the receiver waits on, at most for the limit.
class Gate {
public:
    void open() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_condition.notify_all();
    }
    bool wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_condition.wait_for(lock, Limit, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_open = false;
};

class CountingHolder : public CallbackHolder {
public:
    using CallbackHolder::CallbackHolder;
    QObject* provideContext() const override {
        ++asked;
        return CallbackHolder::provideContext();
    }
    mutable int asked = 0;
};

// Sees how many deliveries of the callback are under way.
template <class T> class ProbeCallback : public Callback<T> {
public:
    using Callback<T>::Callback;
    int pendingRuns() {
        std::lock_guard<std::mutex> lock(this->runningMutex);
        return this->running.size();
    }
};

// Counts the cleanups of a callback, as a service would unregister it.
struct CleanupCounter {
    std::atomic<int> count{0};
    void attach(ICallback& callback) {
        callback.addCleanup([this] { ++count; });
    }
};

QString tokenText(const QUuid& token) {
    return QStringLiteral("QUuid(\"%1\")").arg(token.toString());
}

quintptr addressOf(const ICallback* callback) {
    return reinterpret_cast<quintptr>(callback);
}

QString contextDestroyedWarning(const ICallback* callback) {
    return QStringLiteral("Callback not called because its context object has already been "
                          "destroyed. %1  - token:  %2")
        .arg(addressOf(callback))
        .arg(tokenText(callback->getToken()));
}

enum Where { NoContext, ContextInDeliveringThread, ContextInOtherThread };

} // namespace

Q_DECLARE_METATYPE(Where)

class CallbacksTest : public QObject {
    Q_OBJECT

private slots:
    void factoriesRefuseANullHolder();
    void factoriesChooseTokenAndContext();
    void creationIsLogged();
    void holderRemovesItsCallbacks();
    void destroyingAnUnregisteredCallbackRunsNoCleanup();
    void cleanupWithOtherRemovesBoth();
    void deliversInTheContextThread_data();
    void deliversInTheContextThread();
    void voidCallbackGetsNoArgument();
    void refusedDeliveries_data();
    void refusedDeliveries();
    void contextDestroyedBeforeDelivery();
    void removalReleasesAQueuedDelivery();
    void contextDeathReleasesAQueuedDelivery();
    void exceptionIsCaughtAndLogged_data();
    void exceptionIsCaughtAndLogged();
    void cleanupAfterRunFollowsTheRun();
    void cleanupsRunWithoutTheCallbackLocks();
    void overlappingDeliveriesWaitForTheirOwnRun();
    void unownedCallbackCannotBeDelivered();
};

void CallbacksTest::factoriesRefuseANullHolder() {
    LogCapture log;
    const QString expected = QStringLiteral("Callbacks must belong to a valid holder instance.");
    int calls = 0;
    auto function = [&calls](QList<int>) { ++calls; };
    QObject context;

    try {
        IdsCallback::createInCustomContext(nullptr, function, &context);
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), expected);
    }
    try {
        Callback<void>::createInDefaultContext(nullptr, [] {});
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), expected);
    }
    // Nothing was created.
    QVERIFY(log.lines(QtDebugMsg).filter(QStringLiteral("Callback created")).isEmpty());
    QCOMPARE(calls, 0);
}

void CallbacksTest::factoriesChooseTokenAndContext() {
    CountingHolder holder(true);
    const QUuid given = QUuid::createUuid();
    auto function = [](QList<int>) {};

    auto withToken = IdsCallback::createInDefaultContext(&holder, function, given);
    QCOMPARE(withToken->getToken(), given);
    QCOMPARE(holder.asked, 1);
    QVERIFY(withToken->getContext());
    QCOMPARE(withToken->getContext(), holder.provideContext());
    QCOMPARE(withToken->getContext()->thread(), QThread::currentThread());

    auto first = IdsCallback::createInDefaultContext(&holder, function);
    auto second = IdsCallback::createInDefaultContext(&holder, function);
    QVERIFY(!first->getToken().isNull());
    QVERIFY(first->getToken() != second->getToken());

    auto withoutContext = IdsCallback::createInCustomContext(&holder, function, nullptr);
    QCOMPARE(withoutContext->getContext(), static_cast<QObject*>(nullptr));
    QVERIFY(!withoutContext->isContextDestroyed());
    QVERIFY(!withoutContext->isRemoved());

    // A holder without a context of its own: its callbacks have none.
    CallbackHolder worker(false);
    auto onWorker = Callback<bool>::createInDefaultContext(&worker, [](bool) {});
    QCOMPARE(onWorker->getContext(), static_cast<QObject*>(nullptr));
}

void CallbacksTest::creationIsLogged() {
    CallbackHolder holder(true);
    LogCapture log;
    const QUuid token = QUuid::createUuid();
    auto callback = IdsCallback::createInDefaultContext(&holder, [](QList<int>) {}, token);

    const QStringList created = log.lines(QtDebugMsg).filter(QStringLiteral("Callback created"));
    QCOMPARE(created, QStringList{QStringLiteral("Callback created:  %1  - token:  %2")
                                      .arg(addressOf(callback.get()))
                                      .arg(tokenText(token))});
}

void CallbacksTest::holderRemovesItsCallbacks() {
    auto holder = std::make_unique<CallbackHolder>(true);
    int calls = 0;
    auto function = [&calls](QList<int>) { ++calls; };

    // A service's table keeps what it registered at the server and drops it
    // in the cleanup.
    std::mutex tableMutex;
    QMap<QUuid, std::shared_ptr<ICallback>> table;
    QMap<QUuid, int> removals;
    QList<std::shared_ptr<IdsCallback>> kept;
    for (int i = 0; i < 2; ++i) {
        auto callback = IdsCallback::createInDefaultContext(holder.get(), function);
        const QUuid token = callback->getToken();
        table.insert(token, callback);
        callback->addCleanup([&, token] {
            std::lock_guard<std::mutex> lock(tableMutex);
            ++removals[token];
            table.remove(token);
        });
        kept.append(callback);
    }
    // The holder does not keep a callback alive.
    std::weak_ptr<IdsCallback> dropped = IdsCallback::createInDefaultContext(holder.get(), function);
    QVERIFY(dropped.expired());

    holder.reset();
    QVERIFY(table.isEmpty());
    QCOMPARE(removals.size(), 2);
    for (int count : qAsConst(removals))
        QCOMPARE(count, 1);

    // The holder's context went with it, which later pushes are told.
    LogCapture log;
    QStringList warnings;
    for (const auto& callback : qAsConst(kept)) {
        QVERIFY(callback->isRemoved());
        PushThread push([&] { callback->run({1}, false); });
        push.finish();
        warnings.append(contextDestroyedWarning(callback.get()));
    }
    QCOMPARE(calls, 0);
    QCOMPARE(log.problems(), warnings);
    QCOMPARE(removals.size(), 2);
}

void CallbacksTest::destroyingAnUnregisteredCallbackRunsNoCleanup() {
    CallbackHolder holder(true);
    CleanupCounter cleanups;
    auto captured = std::make_shared<int>(1);
    std::weak_ptr<int> capturedWatch = captured;

    auto callback = IdsCallback::createInDefaultContext(
        &holder, [captured](QList<int>) { Q_UNUSED(captured) });
    captured.reset();
    cleanups.attach(*callback);
    callback.reset();

    QCOMPARE(cleanups.count.load(), 0);
    QVERIFY(capturedWatch.expired());
}

void CallbacksTest::cleanupWithOtherRemovesBoth() {
    CallbackHolder holder(true);
    auto function = [](bool) {};
    auto first = Callback<bool>::createInDefaultContext(&holder, function);
    auto second = Callback<bool>::createInDefaultContext(&holder, function);
    first->cleanupWithOther(second);
    QVERIFY(!second->isRemoved());
    first->doCleanup();
    QVERIFY(second->isRemoved());

    // Tied to a callback that is already gone: removed at once.
    auto third = Callback<bool>::createInDefaultContext(&holder, function);
    first->cleanupWithOther(third);
    QVERIFY(third->isRemoved());
}

void CallbacksTest::deliversInTheContextThread_data() {
    QTest::addColumn<Where>("where");
    QTest::newRow("no context") << NoContext;
    QTest::newRow("context in the delivering thread") << ContextInDeliveringThread;
    QTest::newRow("context in another thread") << ContextInOtherThread;
}

void CallbacksTest::deliversInTheContextThread() {
    QFETCH(Where, where);
    CallbackHolder holder(true);
    LogCapture log;
    std::atomic<QThread*> ranIn{nullptr};
    std::atomic<bool> finished{false};
    QList<int> seen;
    auto function = [&](QList<int> ids) {
        seen = ids;
        ids.append(99); // the receiver's own copy
        ranIn = QThread::currentThread();
        finished = true;
    };

    bool finishedOnReturn = false;
    QList<int> pushed{1, 2, 3};
    QObject mainContext;
    PushThread push([&] {
        std::unique_ptr<QObject> localContext;
        QObject* context = nullptr;
        if (where == ContextInDeliveringThread) {
            localContext = std::make_unique<QObject>();
            context = localContext.get();
        } else if (where == ContextInOtherThread) {
            context = &mainContext;
        }
        auto callback = IdsCallback::createInCustomContext(&holder, function, context);
        callback->runCore<QList<int>>(&pushed, false, std::function<void(QList<int>)>(function));
        finishedOnReturn = finished;
    });
    push.finish();

    QVERIFY(finishedOnReturn);
    QCOMPARE(seen, (QList<int>{1, 2, 3}));
    QCOMPARE(pushed, (QList<int>{1, 2, 3}));
    QThread* expected = where == ContextInOtherThread ? QThread::currentThread() : push.qthread();
    QCOMPARE(ranIn.load(), expected);
    QCOMPARE(log.problems(), QStringList());
}

void CallbacksTest::voidCallbackGetsNoArgument() {
    CallbackHolder holder(true);
    int calls = 0;
    auto callback = Callback<void>::createInDefaultContext(&holder, [&calls] { ++calls; });
    PushThread push([&] { callback->run(false); });
    push.finish();
    QCOMPARE(calls, 1);
}

void CallbacksTest::refusedDeliveries_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("warnings");
    const QStringList noFunction{QStringLiteral("Callback without function.")};
    QTest::newRow("removed") << "removed" << QStringList();
    QTest::newRow("made without function") << "empty" << noFunction;
    QTest::newRow("function cleared") << "cleared" << noFunction;
}

void CallbacksTest::refusedDeliveries() {
    QFETCH(QString, kind);
    QFETCH(QStringList, warnings);
    CallbackHolder holder(true);
    int calls = 0;
    IdsCallback::Function function = [&calls](QList<int>) { ++calls; };
    if (kind == QLatin1String("empty"))
        function = nullptr;
    auto callback = IdsCallback::createInDefaultContext(&holder, function);
    CleanupCounter cleanups;
    cleanups.attach(*callback);
    if (kind == QLatin1String("removed"))
        callback->doCleanup();
    if (kind == QLatin1String("cleared")) {
        callback->clearFunction();
        callback->clearFunction(); // already empty: nothing changes
    }
    const int cleanupsBefore = cleanups.count;

    LogCapture log;
    PushThread push([&] { callback->run({1}, true); });
    push.finish();

    QCOMPARE(calls, 0);
    QCOMPARE(log.problems(), warnings);
    QCOMPARE(cleanups.count.load(), cleanupsBefore); // no cleanup after a refused delivery
}

void CallbacksTest::contextDestroyedBeforeDelivery() {
    CallbackHolder holder(true);
    int calls = 0;
    auto context = std::make_unique<QObject>();
    auto callback =
        IdsCallback::createInCustomContext(&holder, [&calls](QList<int>) { ++calls; }, context.get());
    CleanupCounter cleanups;
    cleanups.attach(*callback);

    context.reset();
    QVERIFY(callback->isContextDestroyed());
    // The receiver is gone: the callback is removed, so the service stops
    // listening for it.
    QVERIFY(callback->isRemoved());
    QCOMPARE(cleanups.count.load(), 1);

    LogCapture log;
    PushThread push([&] { callback->run({1}, true); });
    push.finish();
    QCOMPARE(calls, 0);
    QCOMPARE(log.problems(), QStringList{contextDestroyedWarning(callback.get())});
    QCOMPARE(cleanups.count.load(), 1);
}

void CallbacksTest::removalReleasesAQueuedDelivery() {
    int calls = 0;
    QObject context;
    auto callback = std::make_shared<ProbeCallback<QList<int>>>(
        [&calls](QList<int>) { ++calls; }, QUuid::createUuid(), &context);
    CleanupCounter cleanups;
    cleanups.attach(*callback);

    PushThread push([&] { callback->run({1}, false); });
    QVERIFY(waitUntil([&] { return callback->pendingRuns() == 1; }, false));
    callback->doCleanup();
    // Released without the context thread having served its events.
    push.finish(false);

    QCoreApplication::processEvents();
    QCOMPARE(calls, 0);
    QCOMPARE(cleanups.count.load(), 1);
    QCOMPARE(callback->pendingRuns(), 0);
}

void CallbacksTest::contextDeathReleasesAQueuedDelivery() {
    int calls = 0;
    auto context = std::make_unique<QObject>();
    auto callback = std::make_shared<ProbeCallback<QList<int>>>(
        [&calls](QList<int>) { ++calls; }, QUuid::createUuid(), context.get());
    CleanupCounter cleanups;
    cleanups.attach(*callback);
    std::weak_ptr<ICallback> watch = callback;

    PushThread push([&] { callback->run({1}, false); });
    QVERIFY(waitUntil([&] { return callback->pendingRuns() == 1; }, false));
    context.reset();
    push.finish(false);

    QCoreApplication::processEvents();
    QCOMPARE(calls, 0);
    QCOMPARE(cleanups.count.load(), 1);
    // The dropped call gave up its reference with the context.
    callback.reset();
    QVERIFY(watch.expired());
}

void CallbacksTest::exceptionIsCaughtAndLogged_data() {
    deliversInTheContextThread_data();
}

void CallbacksTest::exceptionIsCaughtAndLogged() {
    QFETCH(Where, where);
    CallbackHolder holder(true);
    int calls = 0;
    auto function = [&calls](QList<int> ids) {
        ++calls;
        if (ids.first() == 1)
            throw std::runtime_error("receiver failed");
    };

    LogCapture log;
    QObject mainContext;
    PushThread push([&] {
        std::unique_ptr<QObject> localContext;
        QObject* context = nullptr;
        if (where == ContextInDeliveringThread) {
            localContext = std::make_unique<QObject>();
            context = localContext.get();
        } else if (where == ContextInOtherThread) {
            context = &mainContext;
        }
        auto callback = IdsCallback::createInCustomContext(&holder, function, context);
        callback->run({1}, false);
        callback->run({2}, false); // still delivers
    });
    push.finish();

    QCOMPARE(calls, 2);
    const QStringList critical = log.lines(QtCriticalMsg);
    QCOMPARE(critical.size(), 1);
    QVERIFY2(critical.first().contains(QLatin1String("receiver failed")), qPrintable(critical.first()));
}

void CallbacksTest::cleanupAfterRunFollowsTheRun() {
    CallbackHolder holder(true);
    QStringList events;
    auto callback = IdsCallback::createInDefaultContext(
        &holder, [&events](QList<int>) { events.append(QStringLiteral("function")); });
    callback->addCleanup([&events] { events.append(QStringLiteral("cleanup")); });

    PushThread first([&] { callback->run({1}, true); });
    first.finish();
    QCOMPARE(events, (QStringList{QStringLiteral("function"), QStringLiteral("cleanup")}));
    QVERIFY(callback->isRemoved());

    LogCapture log;
    PushThread later([&] { callback->run({2}, true); });
    later.finish();
    QCOMPARE(events.size(), 2);
    QCOMPARE(log.problems(), QStringList());
}

void CallbacksTest::cleanupsRunWithoutTheCallbackLocks() {
    CallbackHolder holder(true);
    auto callback = IdsCallback::createInCustomContext(&holder, [](QList<int>) {}, nullptr);

    // A cleanup that needs another thread to get through a delivery, as a
    // service's cleanup waits for its own lock held by a push.
    std::atomic<bool> returned{false};
    bool returnedDuringCleanup = false;
    std::unique_ptr<std::thread> other;
    callback->addCleanup([&] {
        other = std::make_unique<std::thread>([&] {
            callback->run({1}, false);
            returned = true;
        });
        returnedDuringCleanup = waitUntil([&] { return returned.load(); }, false);
    });
    callback->doCleanup();
    other->join();
    QVERIFY(returnedDuringCleanup);
}

void CallbacksTest::overlappingDeliveriesWaitForTheirOwnRun() {
    CallbackHolder holder(true);
    Gate gate;
    std::atomic<bool> firstStarted{false};
    std::atomic<int> calls{0};
    auto function = [&](QList<int> ids) {
        if (ids.first() == 1) {
            firstStarted = true;
            gate.wait();
        }
        ++calls;
    };

    // Without a context each receiver runs on its own delivering thread.
    auto direct = IdsCallback::createInCustomContext(&holder, function, nullptr);
    PushThread first([&] { direct->run({1}, false); });
    QVERIFY(waitUntil([&] { return firstStarted.load(); }, false));
    PushThread second([&] { direct->run({2}, false); });
    second.finish(false);
    QVERIFY(!first.returned());
    gate.open();
    first.finish(false);
    QCOMPARE(calls.load(), 2);

    // Two pushes into one context thread: both receivers run there.
    auto queued = IdsCallback::createInDefaultContext(&holder, [&calls](QList<int>) { ++calls; });
    PushThread third([&] { queued->run({3}, false); });
    PushThread fourth([&] { queued->run({4}, false); });
    third.finish();
    fourth.finish();
    QCOMPARE(calls.load(), 4);
}

void CallbacksTest::unownedCallbackCannotBeDelivered() {
    int calls = 0;
    IdsCallback callback([&calls](QList<int>) { ++calls; }, QUuid::createUuid(), nullptr);
    LogCapture log;
    QVERIFY_EXCEPTION_THROWN(callback.run({1}, false), std::bad_weak_ptr);
    QCOMPARE(calls, 0);
    QCOMPARE(log.problems(), QStringList());
}

QTEST_GUILESS_MAIN(CallbacksTest)
#include "tst_callbacks.moc"
