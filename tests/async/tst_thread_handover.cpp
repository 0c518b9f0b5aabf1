#include "support/TaskTestSupport.h"

#include "tovk_common/ThreadHelper.h"

#include <QtTest>

using namespace tovk::common;

class ThreadHandoverTest : public QObject {
    Q_OBJECT

private slots:
    void sameThreadRunsAtOnce_data();
    void sameThreadRunsAtOnce();
    void workerHandsWorkToTheMainThread();
    void queuedHandOverRunsLater();
    void callerMayDropItsFunction();
    void handOverToAnotherEventThread();
};

void ThreadHandoverTest::sameThreadRunsAtOnce_data() {
    QTest::addColumn<int>("method");
    QTest::newRow("queued") << int(DispatchMethod::Queued);
    QTest::newRow("blocking") << int(DispatchMethod::BlockingQueued);
}

void ThreadHandoverTest::sameThreadRunsAtOnce() {
    QFETCH(int, method);
    QThread* ranIn = nullptr;
    ThreadHelper::dispatchToThread(QThread::currentThread(), static_cast<DispatchMethod>(method),
                                   [&] { ranIn = QThread::currentThread(); });
    QCOMPARE(ranIn, QThread::currentThread());
    QVERIFY_EXCEPTION_THROWN(
        ThreadHelper::dispatchToThread(QThread::currentThread(),
                                       static_cast<DispatchMethod>(method), {}),
        std::bad_function_call);
}

void ThreadHandoverTest::workerHandsWorkToTheMainThread() {
    auto service = zazure::test::makeTaskService();
    QThread* main = QThread::currentThread();
    QThread* labelThread = nullptr;
    bool updatedBeforeResult = false;
    auto task = service->createFunction<bool>([&](auto f) {
        ThreadHelper::dispatchToThread(main, DispatchMethod::BlockingQueued,
                                       [&] { labelThread = QThread::currentThread(); });
        // The blocking hand-over has run when it returns.
        updatedBeforeResult = labelThread == main;
        f->setResult(true);
    });
    task->runUnmanaged();
    QVERIFY(task->waitForEnd(10000));
    QCOMPARE(labelThread, main);
    QVERIFY(updatedBeforeResult);
}

void ThreadHandoverTest::queuedHandOverRunsLater() {
    QThread* main = QThread::currentThread();
    std::atomic<QThread*> ranIn{nullptr};
    std::thread worker([&] {
        ThreadHelper::dispatchToThread(main, DispatchMethod::Queued,
                                       [&] { ranIn = QThread::currentThread(); });
    });
    worker.join();
    QCOMPARE(ranIn.load(), nullptr); // nothing runs until the main thread takes events
    QTRY_COMPARE(ranIn.load(), main);
}

void ThreadHandoverTest::callerMayDropItsFunction() {
    QThread* main = QThread::currentThread();
    auto captured = std::make_shared<int>(7);
    std::weak_ptr<int> watch = captured;
    int seen = 0;
    std::thread worker([&, captured]() mutable {
        {
            std::function<void()> function = [captured, &seen] { seen = *captured; };
            ThreadHelper::dispatchToThread(main, DispatchMethod::Queued, function);
        } // the caller's function object is gone here
        captured.reset();
    });
    worker.join();
    captured.reset();
    QVERIFY(!watch.expired()); // the receiver keeps its own copy alive
    QTRY_COMPARE(seen, 7);
    QTRY_VERIFY(watch.expired()); // and lets it go once it has run
}

void ThreadHandoverTest::handOverToAnotherEventThread() {
    QThread target;
    target.start();
    QThread* ranIn = nullptr;
    ThreadHelper::dispatchToThread(&target, DispatchMethod::BlockingQueued,
                                   [&] { ranIn = QThread::currentThread(); });
    QCOMPARE(ranIn, &target);
    QVERIFY(ThreadHelper::checkTargetThread(&target));
    target.quit();
    target.wait();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Dispatch target thread is not running.*"));
    QVERIFY(!ThreadHelper::checkTargetThread(&target));
}

QTEST_GUILESS_MAIN(ThreadHandoverTest)
#include "tst_thread_handover.moc"
