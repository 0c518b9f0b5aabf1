#include "app/SingleInstance.h"
#include "remote/LogCapture.h"

#include <QApplication>
#include <QProcess>
#include <QSharedMemory>
#include <QWidget>
#include <QtTest>

#include <cstring>
#include <stdexcept>
#include <unistd.h>

using zazure::client::SharedMemoryAccessor;
using zazure::client::SingleInstanceGuard;
using zazure::client::SingleInstanceRecord;

namespace {

// Child mode: "--hold <key>" runs a guard that owns the segment and reports
// on standard output: "READY" once it owns it, "FOCUS" for each focus request.
int holdSegment(const QString& key) {
    QWidget window;
    SingleInstanceGuard guard(nullptr, key);
    guard.setWindowProvider([&window] { return &window; });
    QObject::connect(&guard, &SingleInstanceGuard::focusRequestReceived, [] {
        std::fputs("FOCUS\n", stdout);
        std::fflush(stdout);
    });
    if (!guard.run())
        return 3;
    std::fputs("READY\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}

QString uniqueKey(const char* name) {
    return QStringLiteral("zazure-test-%1-%2-%3")
        .arg(QString::fromLatin1(name))
        .arg(::getpid())
        .arg(QDateTime::currentMSecsSinceEpoch());
}

bool waitForLine(QProcess& process, const QByteArray& line, int timeoutMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    QByteArray seen;
    while (timer.elapsed() < timeoutMs) {
        seen += process.readAllStandardOutput();
        if (seen.contains(line))
            return true;
        if (process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(200);
    }
    return false;
}

// A child of this test binary holding the segment under the key.
struct Holder {
    QProcess process;
    bool start(const QString& key) {
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), key});
        return process.waitForStarted(10000) && waitForLine(process, "READY");
    }
    ~Holder() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
};

SingleInstanceRecord readRecord(const QString& key) {
    QSharedMemory memory(key);
    SingleInstanceRecord record;
    if (memory.attach(QSharedMemory::ReadOnly)) {
        memory.lock();
        std::memcpy(&record, memory.constData(), sizeof(record));
        memory.unlock();
        memory.detach();
    }
    return record;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void keyIsPerUser();
    void accessorNeedsSegment();
    void firstStartOwnsSegment();
    void secondStartHandsFocusOver();
    void leftoverOfCrashedInstanceIsReplaced();
    void hungInstanceIsStoppedByRecordedId();
    void recordedProcessNotThisProgramIsSpared_data();
    void recordedProcessNotThisProgramIsSpared();
    void focusWithoutWindowEndsInstance();
};

void TestSingleInstance::keyIsPerUser() {
    QCOMPARE(SingleInstanceGuard::defaultKey(),
             QStringLiteral("zazure-single-instance-check-%1").arg(::getuid()));
}

void TestSingleInstance::accessorNeedsSegment() {
    try {
        SharedMemoryAccessor accessor(nullptr, false, false, 0);
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromLatin1(e.what()),
                 QStringLiteral("Shared memory must be a valid pointer."));
    }
}

void TestSingleInstance::firstStartOwnsSegment() {
    const QString key = uniqueKey("first");
    qint64 now = 1'700'000'000'000;
    SingleInstanceGuard guard(nullptr, key);
    guard.setClock([&now] { return now; });
    QVERIFY(guard.run());
    QVERIFY(guard.isHeartbeatRunning());

    SingleInstanceRecord record = readRecord(key);
    QCOMPARE(int(record.focusRequest), 0);
    QCOMPARE(record.heartbeat, now);
    QCOMPARE(record.processId, qint32(::getpid()));

    now += 1000;
    guard.beat();
    QCOMPARE(readRecord(key).heartbeat, now);
}

void TestSingleInstance::secondStartHandsFocusOver() {
    const QString key = uniqueKey("second");
    Holder holder;
    QVERIFY(holder.start(key));

    zazure::test::LogCapture capture;
    SingleInstanceGuard second(nullptr, key);
    QVERIFY(!second.run());
    QVERIFY(!second.isHeartbeatRunning());
    QCOMPARE(capture.linesContaining(QStringLiteral("other process is alive"), QtInfoMsg).size(),
             1);
    // The running instance takes the request at its next heartbeat.
    QVERIFY(waitForLine(holder.process, "FOCUS"));
    QCOMPARE(holder.process.state(), QProcess::Running);
}

void TestSingleInstance::leftoverOfCrashedInstanceIsReplaced() {
    const QString key = uniqueKey("crashed");
    {
        Holder holder;
        QVERIFY(holder.start(key));
        holder.process.kill();
        QVERIFY(holder.process.waitForFinished(10000));
    }
    zazure::test::LogCapture capture;
    SingleInstanceGuard guard(nullptr, key);
    QVERIFY(guard.run());
    QVERIFY(capture.linesContaining(QStringLiteral("Force stopping"), QtInfoMsg).isEmpty());
}

void TestSingleInstance::hungInstanceIsStoppedByRecordedId() {
    const QString key = uniqueKey("hung");
    Holder holder;
    QVERIFY(holder.start(key));
    const qint64 holderId = holder.process.processId();

    zazure::test::LogCapture capture;
    SingleInstanceGuard guard(nullptr, key);
    // Seen from ten seconds later, the holder's heartbeat is stale.
    guard.setClock([] { return QDateTime::currentMSecsSinceEpoch() + 10000; });
    guard.setSettleTime(std::chrono::milliseconds(5000));
    QVERIFY(guard.run());
    QVERIFY(holder.process.waitForFinished(10000));
    QCOMPARE(holder.process.exitStatus(), QProcess::CrashExit);
    const QStringList stopped =
        capture.linesContaining(QStringLiteral("Force stopping dead processes:"), QtInfoMsg);
    QCOMPARE(stopped.size(), 1);
    QVERIFY(stopped.first().contains(QString::number(holderId)));
    QCOMPARE(capture.linesContaining(QStringLiteral("Force stop was successful."), QtInfoMsg)
                 .size(),
             1);
}

void TestSingleInstance::recordedProcessNotThisProgramIsSpared_data() {
    QTest::addColumn<QString>("recorded");
    QTest::newRow("another program") << "other";
    QTest::newRow("this very process") << "self";
    QTest::newRow("no process recorded") << "none";
}

void TestSingleInstance::recordedProcessNotThisProgramIsSpared() {
    QFETCH(QString, recorded);
    const QString key = uniqueKey("spared");

    QProcess other;
    qint32 processId = 0;
    if (recorded == QLatin1String("other")) {
        other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(other.waitForStarted(10000));
        processId = qint32(other.processId());
    } else if (recorded == QLatin1String("self")) {
        processId = qint32(::getpid());
    }

    // A stale record that this test keeps attached, so it cannot vanish.
    QSharedMemory keeper(key);
    QVERIFY(keeper.create(int(sizeof(SingleInstanceRecord))));
    SingleInstanceRecord record;
    record.processId = processId;
    record.heartbeat = QDateTime::currentMSecsSinceEpoch() - 60000;
    keeper.lock();
    std::memcpy(keeper.data(), &record, sizeof(record));
    keeper.unlock();

    zazure::test::LogCapture capture;
    SingleInstanceGuard guard(nullptr, key);
    guard.setSettleTime(std::chrono::milliseconds(0));
    QVERIFY(!guard.run());
    QVERIFY(capture.linesContaining(QStringLiteral("Force stopping"), QtInfoMsg).isEmpty());
    QCOMPARE(capture.linesContaining(QStringLiteral("unable to clean it up. Exiting."),
                                     QtWarningMsg).size(),
             1);
    if (recorded == QLatin1String("other")) {
        QCOMPARE(other.state(), QProcess::Running);
        other.kill();
        QVERIFY(other.waitForFinished(10000));
    }
}

void TestSingleInstance::focusWithoutWindowEndsInstance() {
    const QString key = uniqueKey("nowindow");
    SingleInstanceGuard guard(nullptr, key);
    guard.setWindowProvider([] { return nullptr; });
    QVERIFY(guard.run());
    {
        QSharedMemory other(key);
        QVERIFY(other.attach());
        other.lock();
        static_cast<SingleInstanceRecord*>(other.data())->focusRequest = 1;
        other.unlock();
    }
    zazure::test::LogCapture capture;
    guard.beat();
    QCOMPARE(capture.linesContaining(QStringLiteral("there aren't any windows"), QtWarningMsg)
                 .size(),
             1);
    QCOMPARE(int(readRecord(key).focusRequest), 0);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int hold = args.indexOf(QStringLiteral("--hold"));
    if (hold > 0 && hold + 1 < args.size())
        return holdSegment(args.at(hold + 1));
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_single_instance.moc"
