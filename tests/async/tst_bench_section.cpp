#include "async/BenchSection.h"

#include <QDebug>
#include <QThread>
#include <QtTest>

#include <memory>
#include <mutex>

using tovk::common::BenchSection;
using Result = BenchSection::Result;

namespace {

struct Captured {
    QtMsgType type;
    QByteArray category;
    bool hasFileOrFunction;
    int line;
    QString text;
};

std::mutex g_captureMutex;
QList<Captured> g_captured;

void captureHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.startsWith(QLatin1String("\"[BENCHMARK]")))
        return;
    std::lock_guard<std::mutex> lock(g_captureMutex);
    g_captured.append({type, QByteArray(context.category ? context.category : ""),
                       context.file != nullptr || context.function != nullptr, context.line,
                       text});
}

QStringList capturedTexts() {
    std::lock_guard<std::mutex> lock(g_captureMutex);
    QStringList texts;
    for (const auto& entry : g_captured)
        texts << entry.text;
    return texts;
}

// The thread item exactly as the debug stream renders a QObject pointer.
QString threadText(QThread* thread) {
    QString text;
    QDebug(&text) << static_cast<QObject*>(thread);
    return text.trimmed();
}

// Everything of a line before the milliseconds' digits.
QString lineHead(qint32 depth, const QString& name) {
    return QStringLiteral("\"%1\" \"%2\" :  \"").arg(BenchSection::linePrefix(depth), name);
}

QString fullLine(qint32 depth, const QString& name, const QString& ms, const QString& parts,
                 QThread* thread) {
    return lineHead(depth, name) + ms + QStringLiteral("\" ms \"") + parts +
           QStringLiteral("\" parts ") + threadText(thread);
}

std::shared_ptr<Result> makeResult(const QString& name, double time, qint32 parts = 1,
                                   QThread* thread = nullptr) {
    auto result = std::make_shared<Result>();
    result->name = name;
    result->time = time;
    result->parts = parts;
    result->thread = thread;
    return result;
}

// Checks a printed line of a measured section: prefix, name and parts are
// exact, the time is whatever was measured.
void verifySectionLine(const QString& line, qint32 depth, const QString& name, int parts) {
    QVERIFY2(line.startsWith(lineHead(depth, name)), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("\" ms \"%1\" parts ").arg(parts)), qPrintable(line));
}

} // namespace

class TestBenchSection : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void linePrefix_data();
    void linePrefix();
    void printsOneExactLine_data();
    void printsOneExactLine();
    void printsChildrenInKeyOrderWithDepth();
    void negativeDepthStillIndentsChildren();
    void sectionTreePrintsWhenRootEnds();
    void sameNamedRunsMerge();
    void printsOnTheThreadThatEndsTheRoot();
    void mergeAddsAndKeepsFirstIdentity();
    void mergeAdoptsMissingChildObjects();

private:
    QtMessageHandler m_previous = nullptr;
};

void TestBenchSection::init() {
    {
        std::lock_guard<std::mutex> lock(g_captureMutex);
        g_captured.clear();
    }
    m_previous = qInstallMessageHandler(captureHandler);
}

void TestBenchSection::cleanup() {
    qInstallMessageHandler(m_previous);
}

void TestBenchSection::linePrefix_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("root") << 0 << QStringLiteral("[BENCHMARK] ");
    QTest::newRow("child") << 1 << QStringLiteral("[BENCHMARK] |_ ");
    QTest::newRow("grandchild") << 2 << QStringLiteral("[BENCHMARK]    |_ ");
    QTest::newRow("depth 3") << 3 << QStringLiteral("[BENCHMARK]       |_ ");
    QTest::newRow("negative") << -1 << QStringLiteral("[BENCHMARK] ");
}

void TestBenchSection::linePrefix() {
    QFETCH(int, depth);
    QFETCH(QString, prefix);
    QCOMPARE(BenchSection::linePrefix(depth), prefix);
}

void TestBenchSection::printsOneExactLine_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("ms");
    QTest::addColumn<bool>("namedThread");

    QTest::newRow("remote call") << "remoteEnvelopeCall" << 12345.0 << 1 << 0 << "12" << false;
    QTest::newRow("rounds up") << "deserialize" << 999.0 << 1 << 1 << "1" << false;
    QTest::newRow("rounds down") << "check error" << 400.0 << 1 << 1 << "0" << false;
    QTest::newRow("zero") << "x" << 0.0 << 1 << 0 << "0" << false;
    QTest::newRow("merged runs") << "deserialize" << 1234567.0 << 3 << 2 << "1235" << true;
    QTest::newRow("empty name") << "" << 2000.0 << 1 << 3 << "2" << true;
    QTest::newRow("quote in name") << "say \"hi\"" << 5000.0 << 1 << 0 << "5" << false;
}

void TestBenchSection::printsOneExactLine() {
    QFETCH(QString, name);
    QFETCH(double, time);
    QFETCH(int, parts);
    QFETCH(int, depth);
    QFETCH(QString, ms);
    QFETCH(bool, namedThread);

    QThread other;
    other.setObjectName(QStringLiteral("benchThread"));
    QThread* thread = namedThread ? &other : QThread::currentThread();
    makeResult(name, time, parts, thread)->print(depth);

    std::lock_guard<std::mutex> lock(g_captureMutex);
    QCOMPARE(g_captured.size(), 1);
    const Captured& line = g_captured.first();
    QCOMPARE(line.type, QtDebugMsg);
    QCOMPARE(line.category, QByteArray("default"));
    QVERIFY(!line.hasFileOrFunction);
    QCOMPARE(line.line, 0);

    QString expectedName;
    QDebug(&expectedName) << name; // quoting and escaping of the stream
    const QString expected = QStringLiteral("\"%1\" %2 :  \"%3\" ms \"%4\" parts %5")
                                 .arg(BenchSection::linePrefix(depth), expectedName.trimmed(),
                                      ms, QString::number(parts), threadText(thread));
    QCOMPARE(line.text, expected);
}

void TestBenchSection::printsChildrenInKeyOrderWithDepth() {
    QThread* self = QThread::currentThread();
    auto root = makeResult(QStringLiteral("remoteEnvelopeCall"), 30000, 1, self);
    auto deserialize = makeResult(QStringLiteral("deserialize"), 4000, 1, self);
    auto check = makeResult(QStringLiteral("check error"), 1000, 1, self);
    auto http = makeResult(QStringLiteral("HTTP envelope request response"), 20000, 1, self);
    auto parse = makeResult(QStringLiteral("parse"), 3000, 2, self);
    deserialize->children.insert(parse->name, parse);
    root->children.insert(deserialize->name, deserialize);
    root->children.insert(check->name, check);
    root->children.insert(http->name, http);

    root->print(0);

    const QStringList expected = {
        fullLine(0, QStringLiteral("remoteEnvelopeCall"), "30", "1", self),
        fullLine(1, QStringLiteral("HTTP envelope request response"), "20", "1", self),
        fullLine(1, QStringLiteral("check error"), "1", "1", self),
        fullLine(1, QStringLiteral("deserialize"), "4", "1", self),
        fullLine(2, QStringLiteral("parse"), "3", "2", self),
    };
    QCOMPARE(capturedTexts(), expected);
}

void TestBenchSection::negativeDepthStillIndentsChildren() {
    auto root = makeResult(QStringLiteral("r"), 0);
    auto child = makeResult(QStringLiteral("c"), 0);
    auto grandchild = makeResult(QStringLiteral("g"), 0);
    child->children.insert(grandchild->name, grandchild);
    root->children.insert(child->name, child);

    root->print(-1);
    const QStringList lines = capturedTexts();
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(lineHead(-1, QStringLiteral("r"))));
    QVERIFY(lines[1].startsWith(lineHead(0, QStringLiteral("c"))));
    QVERIFY(lines[2].startsWith(lineHead(1, QStringLiteral("g"))));
}

void TestBenchSection::sectionTreePrintsWhenRootEnds() {
    auto root = std::make_shared<BenchSection>(QStringLiteral("remoteEnvelopeCall"));
    {
        // Phases replace one another in one variable, as the call core does.
        auto phase =
            std::make_shared<BenchSection>(QStringLiteral("HTTP envelope request response"), root);
        phase = std::make_shared<BenchSection>(QStringLiteral("deserialize"), root);
        phase = std::make_shared<BenchSection>(QStringLiteral("check error"), root);
    }
    // Children never print on their own; the root has not ended yet.
    QVERIFY(capturedTexts().isEmpty());

    root.reset();
    const QStringList lines = capturedTexts();
    QCOMPARE(lines.size(), 4);
    verifySectionLine(lines[0], 0, QStringLiteral("remoteEnvelopeCall"), 1);
    verifySectionLine(lines[1], 1, QStringLiteral("HTTP envelope request response"), 1);
    verifySectionLine(lines[2], 1, QStringLiteral("check error"), 1);
    verifySectionLine(lines[3], 1, QStringLiteral("deserialize"), 1);
    for (const auto& line : lines)
        QVERIFY2(line.endsWith(threadText(QThread::currentThread())), qPrintable(line));

    // A lone root prints exactly its own line.
    std::make_shared<BenchSection>(QStringLiteral("alone")).reset();
    QCOMPARE(capturedTexts().size(), 5);
    verifySectionLine(capturedTexts().last(), 0, QStringLiteral("alone"), 1);
}

void TestBenchSection::sameNamedRunsMerge() {
    auto root = std::make_shared<BenchSection>(QStringLiteral("remoteEnvelopeCall"));
    {
        auto first = std::make_shared<BenchSection>(QStringLiteral("deserialize"), root);
        std::make_shared<BenchSection>(QStringLiteral("parse"), first).reset();
    }
    {
        auto second = std::make_shared<BenchSection>(QStringLiteral("deserialize"), root);
        std::make_shared<BenchSection>(QStringLiteral("parse"), second).reset();
        std::make_shared<BenchSection>(QStringLiteral("lookup"), second).reset();
    }
    QVERIFY(capturedTexts().isEmpty());
    root.reset();

    const QStringList lines = capturedTexts();
    QCOMPARE(lines.size(), 4);
    verifySectionLine(lines[0], 0, QStringLiteral("remoteEnvelopeCall"), 1);
    verifySectionLine(lines[1], 1, QStringLiteral("deserialize"), 2);
    verifySectionLine(lines[2], 2, QStringLiteral("lookup"), 1);
    verifySectionLine(lines[3], 2, QStringLiteral("parse"), 2);
}

void TestBenchSection::printsOnTheThreadThatEndsTheRoot() {
    std::unique_ptr<QThread> worker(QThread::create([] {
        auto root = std::make_shared<BenchSection>(QStringLiteral("remoteEnvelopeCall"));
        std::make_shared<BenchSection>(QStringLiteral("deserialize"), root).reset();
    }));
    worker->setObjectName(QStringLiteral("remoteCallWorker"));
    worker->start();
    QVERIFY(worker->wait(60000));

    const QStringList lines = capturedTexts();
    QCOMPARE(lines.size(), 2);
    const QString expectedThread = threadText(worker.get());
    QVERIFY(expectedThread.contains(QStringLiteral("remoteCallWorker")));
    for (const auto& line : lines)
        QVERIFY2(line.endsWith(QStringLiteral(" parts ") + expectedThread), qPrintable(line));
}

void TestBenchSection::mergeAddsAndKeepsFirstIdentity() {
    QThread firstThread;
    QThread secondThread;
    auto mine = makeResult(QStringLiteral("deserialize"), 100, 1, &firstThread);
    auto shared = makeResult(QStringLiteral("parse"), 10, 1, &firstThread);
    mine->children.insert(shared->name, shared);

    auto other = makeResult(QStringLiteral("other name"), 250, 2, &secondThread);
    auto otherParse = makeResult(QStringLiteral("parse"), 30, 4, &secondThread);
    other->children.insert(otherParse->name, otherParse);

    mine->mergeResult(other);

    QCOMPARE(mine->time, 350.0);
    QCOMPARE(mine->parts, 3);
    QCOMPARE(mine->name, QStringLiteral("deserialize"));
    QCOMPARE(mine->thread, &firstThread);
    QCOMPARE(mine->children.size(), 1);
    // Same-named children merge into the entry already there.
    QCOMPARE(mine->children.value(QStringLiteral("parse")).get(), shared.get());
    QCOMPARE(shared->time, 40.0);
    QCOMPARE(shared->parts, 5);
    QCOMPARE(shared->thread, &firstThread);

    // The merged-in result is left as it was.
    QCOMPARE(other->time, 250.0);
    QCOMPARE(other->parts, 2);
    QCOMPARE(otherParse->time, 30.0);
    QCOMPARE(otherParse->parts, 4);
    QCOMPARE(other->children.size(), 1);
}

void TestBenchSection::mergeAdoptsMissingChildObjects() {
    auto mine = makeResult(QStringLiteral("remoteEnvelopeCall"), 1000);
    auto other = makeResult(QStringLiteral("remoteEnvelopeCall"), 2000);
    auto adopted = makeResult(QStringLiteral("check error"), 70);
    auto grand = makeResult(QStringLiteral("lookup"), 5);
    adopted->children.insert(grand->name, grand);
    other->children.insert(adopted->name, adopted);

    mine->mergeResult(other);
    QCOMPARE(mine->children.size(), 1);
    QCOMPARE(mine->children.value(QStringLiteral("check error")).get(), adopted.get());
    QCOMPARE(adopted.use_count(), 3L); // local, other's table, mine's table

    // A later merge into the adopted entry shows where it came from.
    auto later = makeResult(QStringLiteral("check error"), 30);
    auto laterGrand = makeResult(QStringLiteral("lookup"), 6);
    later->children.insert(laterGrand->name, laterGrand);
    mine->children.value(QStringLiteral("check error"))->mergeResult(later);
    const auto seenFromOther = other->children.value(QStringLiteral("check error"));
    QCOMPARE(seenFromOther->time, 100.0);
    QCOMPARE(seenFromOther->parts, 2);
    QCOMPARE(seenFromOther->children.value(QStringLiteral("lookup"))->time, 11.0);
    QCOMPARE(seenFromOther->children.value(QStringLiteral("lookup"))->parts, 2);
}

QTEST_GUILESS_MAIN(TestBenchSection)
#include "tst_bench_section.moc"
