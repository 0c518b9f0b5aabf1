#include "app/Logging.h"
#include "remote/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <spdlog/sinks/ostream_sink.h>

#include <sstream>

using namespace zazure::client::logging;

namespace {

QDateTime local(const QString& text) {
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestLogging : public QObject {
    Q_OBJECT
private slots:
    void fileName_data();
    void fileName();
    void rotationPoint_data();
    void rotationPoint();
    void fileRotatesAtThree();
    void sameMinuteAppends();
    void unopenableFileLeavesConsole();
    void levels_data();
    void levels();
    void messageTypesMapToLevels_data();
    void messageTypesMapToLevels();
};

void TestLogging::fileName_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "/tmp/client.log" << "2024-05-01 09:15:42"
                           << "/tmp/client.log_2024-05-01_09-15";
    QTest::newRow("case kept, padding") << "/tmp/Client" << "2024-01-02 03:04:00"
                                        << "/tmp/Client_2024-01-02_03-04";
}

void TestLogging::fileName() {
    QFETCH(QString, base);
    QFETCH(QString, time);
    QFETCH(QString, expected);
    QCOMPARE(dailyFileName(base, local(time)), expected);
}

void TestLogging::rotationPoint_data() {
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("expected");
    QTest::newRow("before three: today") << "2024-05-01 02:59:59" << "2024-05-01 03:00:00";
    QTest::newRow("at three: tomorrow") << "2024-05-01 03:00:00" << "2024-05-02 03:00:00";
    QTest::newRow("after three: tomorrow") << "2024-05-01 09:15:00" << "2024-05-02 03:00:00";
    QTest::newRow("end of month") << "2024-05-31 23:59:00" << "2024-06-01 03:00:00";
}

void TestLogging::rotationPoint() {
    QFETCH(QString, now);
    QFETCH(QString, expected);
    QCOMPARE(nextRotationAfter(local(now)), local(expected));
}

void TestLogging::fileRotatesAtThree() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString base = dir.filePath(QStringLiteral("client.log"));
    QDateTime now = local(QStringLiteral("2024-05-01 09:15:00"));
    auto sink = std::make_shared<DailyFileSink>(base, [&now] { return now; });
    auto logger = createLogger({sink});

    logger->info("first");
    now = local(QStringLiteral("2024-05-02 02:59:59"));
    logger->info("second");
    QCOMPARE(sink->currentFileName(), base + QStringLiteral("_2024-05-01_09-15"));

    now = local(QStringLiteral("2024-05-02 03:00:00"));
    logger->warn("third");
    QCOMPARE(sink->currentFileName(), base + QStringLiteral("_2024-05-02_03-00"));
    QCOMPARE(sink->nextRotation(), local(QStringLiteral("2024-05-03 03:00:00")));

    const QString first = readAll(base + QStringLiteral("_2024-05-01_09-15"));
    const QString second = readAll(base + QStringLiteral("_2024-05-02_03-00"));
    QVERIFY(first.contains(QStringLiteral("[main] [info] first")));
    QVERIFY(first.contains(QStringLiteral("second")));
    QVERIFY(!first.contains(QStringLiteral("third")));
    QVERIFY(second.contains(QStringLiteral("[main] [warning] third")));
}

void TestLogging::sameMinuteAppends() {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("client.log"));
    const QDateTime now = local(QStringLiteral("2024-05-01 09:15:00"));
    for (const char* text : {"one", "two"}) {
        auto sink = std::make_shared<DailyFileSink>(base, [now] { return now; });
        createLogger({sink})->info(text);
    }
    const QString content = readAll(base + QStringLiteral("_2024-05-01_09-15"));
    QVERIFY(content.contains(QStringLiteral("one")));
    QVERIFY(content.contains(QStringLiteral("two")));
}

void TestLogging::unopenableFileLeavesConsole() {
    zazure::test::LogCapture capture;
    SinkOptions options;
    options.logFile = QStringLiteral("/proc/no-such-dir/client.log");
    const auto sinks = createSinks(options);
    QCOMPARE(sinks.size(), std::size_t(1));
    QCOMPARE(capture.linesContaining(QStringLiteral("Cannot initialize file logging"),
                                     QtWarningMsg).size(),
             1);
}

void TestLogging::levels_data() {
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("console");
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("invalidWarnings");
    QTest::newRow("defaults") << QString() << int(spdlog::level::warn) << int(spdlog::level::info)
                              << 0;
    QTest::newRow("debug") << "debug" << int(spdlog::level::debug) << int(spdlog::level::debug)
                           << 0;
    QTest::newRow("dbg") << "dbg" << int(spdlog::level::debug) << int(spdlog::level::debug) << 0;
    QTest::newRow("information") << "information" << int(spdlog::level::info)
                                 << int(spdlog::level::info) << 0;
    QTest::newRow("warning") << "warning" << int(spdlog::level::warn) << int(spdlog::level::warn)
                             << 0;
    QTest::newRow("error") << "error" << int(spdlog::level::err) << int(spdlog::level::err) << 0;
    QTest::newRow("off") << "off" << int(spdlog::level::off) << int(spdlog::level::off) << 0;
    QTest::newRow("unknown, one warning per sink")
        << "verbose" << int(spdlog::level::warn) << int(spdlog::level::info) << 2;
}

void TestLogging::levels() {
    QFETCH(QString, level);
    QFETCH(int, console);
    QFETCH(int, file);
    QFETCH(int, invalidWarnings);
    QTemporaryDir dir;
    zazure::test::LogCapture capture;
    SinkOptions options;
    options.logFile = dir.filePath(QStringLiteral("x"));
    options.logLevel = level;
    const auto sinks = createSinks(options);
    QCOMPARE(sinks.size(), std::size_t(2));
    QCOMPARE(int(sinks[0]->level()), console);
    QCOMPARE(int(sinks[1]->level()), file);
    QCOMPARE(capture.linesContaining(QStringLiteral("Invalid log level:"), QtWarningMsg).size(),
             invalidWarnings);
    QCOMPARE(capture.linesContaining(QStringLiteral("Log level set to"), QtInfoMsg).size(),
             level.isEmpty() ? 0 : 1);
}

void TestLogging::messageTypesMapToLevels_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("levelName");
    QTest::newRow("debug") << int(QtDebugMsg) << "[debug]";
    QTest::newRow("info") << int(QtInfoMsg) << "[info]";
    QTest::newRow("warning") << int(QtWarningMsg) << "[warning]";
    QTest::newRow("critical") << int(QtCriticalMsg) << "[error]";
}

void TestLogging::messageTypesMapToLevels() {
    QFETCH(int, type);
    QFETCH(QString, levelName);
    std::ostringstream stream;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream);
    sink->set_level(spdlog::level::debug);
    auto previous = installedLogger();
    installLogger(createLogger({sink}));
    const QMessageLogContext context;
    customMessageOutput(QtMsgType(type), context, QStringLiteral("hello \u00e9 world"));
    qInstallMessageHandler(nullptr);
    const QString written = QString::fromStdString(stream.str());
    QVERIFY2(written.contains(QStringLiteral("[main] ") + levelName + QStringLiteral(" hello")),
             qPrintable(written));
    QVERIFY(written.contains(QString::fromLocal8Bit(QStringLiteral("hello \u00e9 world").toLocal8Bit())));
    QVERIFY(!written.contains(QStringLiteral("tst_logging")));
}

QTEST_GUILESS_MAIN(TestLogging)
#include "tst_logging.moc"
