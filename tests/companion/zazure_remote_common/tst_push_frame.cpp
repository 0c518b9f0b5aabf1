// The reading of one push frame alone (readPushFrame): bytes in, a frame or a
// refusal out. A repeated top-level key is refused (issue 14, fault 11), the
// number that crashed the reader is read (fault 9), and no input does harm.

#include "zazure_remote_common/PushFrame.h"

#include <QtTest>

#include <cmath>
#include <cstring>

using zazure::remote::PushFrame;
using zazure::remote::PushFrameRefusal;
using zazure::remote::readPushFrame;

Q_DECLARE_METATYPE(PushFrameRefusal)

namespace {

QByteArray crashingNumber() {
    return "444444544444444444." + QByteArray(100, '0') + "085e-444";
}

} // namespace

class PushFrameTest : public QObject {
    Q_OBJECT

private slots:
    void framesAreRead() {
        const auto reading = readPushFrame(QByteArray(
            R"({"service": "MonitorAPIService", "kind": "callback",)"
            R"( "callback": {"signalName": "{t}", "typeInfo": "QList<int>", "params": [1, 2]},)"
            R"( "type": 5})"));
        QVERIFY(reading.isRead());
        QCOMPARE(reading.refusal, PushFrameRefusal::None);
        QVERIFY(reading.reason.isEmpty());
        const PushFrame& frame = reading.frame;
        QVERIFY(!frame.isNull());
        QCOMPARE(frame.text("service"), QStringLiteral("MonitorAPIService"));
        QCOMPARE(frame.text("kind"), QStringLiteral("callback"));
        // Not a string, or missing: a null text.
        QVERIFY(frame.text("type").isNull());
        QVERIFY(frame.text("missing").isNull());
        QVERIFY(frame.member("type") && frame.member("type")->IsInt());
        QVERIFY(!frame.member("missing"));

        const auto address = frame.address("callback");
        QCOMPARE(address.name, QStringLiteral("{t}"));
        QVERIFY(address.hasType);
        QCOMPARE(address.type, QStringLiteral("QList<int>"));
        QVERIFY(frame.address("signal").name.isNull());

        // Copies share the one parsed document.
        const PushFrame copy = frame;
        QCOMPARE(&copy.root(), &frame.root());
    }

    void aNullFrameHoldsNothing() {
        const PushFrame frame;
        QVERIFY(frame.isNull());
        QVERIFY(!frame.member("service"));
        QVERIFY(frame.text("service").isNull());
        QVERIFY(frame.address("signal").name.isNull());
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PushFrameRefusal>("refusal");
        QTest::newRow("nothing") << QByteArray() << PushFrameRefusal::NotJson;
        QTest::newRow("blanks") << QByteArray(" \n") << PushFrameRefusal::NotJson;
        QTest::newRow("not JSON") << QByteArray("Jane Roe {") << PushFrameRefusal::NotJson;
        QTest::newRow("cut short") << QByteArray(R"({"service": "S", "kind": )")
                                   << PushFrameRefusal::NotJson;
        QTest::newRow("two documents") << QByteArray("{} {}") << PushFrameRefusal::NotJson;
        QTest::newRow("number too big") << QByteArray(R"({"v": 1e400})")
                                        << PushFrameRefusal::NotJson;
        QTest::newRow("array") << QByteArray(R"([{"service": "S"}])")
                               << PushFrameRefusal::NotObject;
        QTest::newRow("string") << QByteArray(R"("Jane Roe")") << PushFrameRefusal::NotObject;
        QTest::newRow("number") << QByteArray("5") << PushFrameRefusal::NotObject;
        QTest::newRow("null") << QByteArray("null") << PushFrameRefusal::NotObject;
        QTest::newRow("the leaking example") << QByteArray(R"({"a": [1], "a": 2})")
                                             << PushFrameRefusal::RepeatedKey;
        QTest::newRow("same value twice") << QByteArray(R"({"kind": "signal", "kind": "signal"})")
                                          << PushFrameRefusal::RepeatedKey;
        QTest::newRow("far apart") << QByteArray(R"({"a": 1, "b": 2, "c": 3, "d": 4, "a": 5})")
                                   << PushFrameRefusal::RepeatedKey;
        QTest::newRow("spelt with an escape") << QByteArray(R"({"kind": 1, "k\u0069nd": 2})")
                                              << PushFrameRefusal::RepeatedKey;
        QTest::newRow("empty key twice") << QByteArray(R"({"": 1, "": 2})")
                                         << PushFrameRefusal::RepeatedKey;
        QTest::newRow("after a NUL in the key")
            << QByteArray(R"({"a\u0000b": 1, "a\u0000b": 2})") << PushFrameRefusal::RepeatedKey;
    }
    void refusals() {
        QFETCH(QByteArray, bytes);
        QFETCH(PushFrameRefusal, refusal);
        const auto reading = readPushFrame(bytes);
        QVERIFY(!reading.isRead());
        QCOMPARE(reading.refusal, refusal);
        QVERIFY(reading.frame.isNull());
        QVERIFY(!reading.reason.isEmpty());
        // The reason never quotes the frame.
        QVERIFY(!reading.reason.contains(QStringLiteral("Jane Roe")));
        QVERIFY(!reading.reason.contains(QStringLiteral("service")));
    }

    // Only the top level is checked: keys differing only after a NUL, and a
    // key repeated one level down, are no repeated top-level key.
    void keysThatAreNoRepetition() {
        QVERIFY(readPushFrame(QByteArray(R"({"a\u0000b": 1, "a\u0000c": 2, "a": 3})")).isRead());
        const QByteArray nested = R"({"kind": "signal", "signal": {"x": 1, "x": 2}})";
        QVERIFY(readPushFrame(nested).isRead());
        QVERIFY(readPushFrame(QByteArray(R"({"Kind": 1, "kind": 2})")).isRead());
    }

    // A repeat check quadratic in the keys would not end within the test's limit.
    void manyKeysAreChecked() {
        QByteArray bytes = "{";
        for (int i = 0; i < 200000; ++i)
            bytes += "\"k" + QByteArray::number(i) + "\": " + QByteArray::number(i) + ", ";
        QByteArray repeated = bytes + "\"k0\": 0}";
        bytes += "\"last\": 0}";
        QVERIFY(readPushFrame(bytes).isRead());
        QCOMPARE(readPushFrame(repeated).refusal, PushFrameRefusal::RepeatedKey);
    }

    void crashingNumberIsRead() {
        const QByteArray values =
            "{\"v\": " + crashingNumber() + ", \"w\": -" + crashingNumber() + "}";
        const QByteArray bytes =
            R"({"service": "S", "kind": "signal", "signal": {"params": )" + values + "}}";
        const auto reading = readPushFrame(bytes);
        QVERIFY(reading.isRead());
        const auto& params = reading.frame.root()["signal"]["params"];
        QCOMPARE(params["v"].GetDouble(), 0.0);
        QVERIFY(!std::signbit(params["v"].GetDouble()));
        QVERIFY(std::signbit(params["w"].GetDouble()));
    }

    // No input does harm: deep nesting, a NUL inside, stray bytes, and the
    // reader never looks past the given size.
    void hostileInputIsHarmless() {
        const int depth = 100000;
        const QByteArray nested = QByteArray(depth, '[') + QByteArray(depth, ']');
        QCOMPARE(readPushFrame(nested).refusal, PushFrameRefusal::NotObject);
        QVERIFY(readPushFrame(R"({"a": )" + nested + "}").isRead());
        QCOMPARE(readPushFrame(QByteArray(depth, '{')).refusal, PushFrameRefusal::NotJson);
        QCOMPARE(readPushFrame(QByteArray("{\"a\": 1}\0{", 10)).refusal, PushFrameRefusal::NotJson);
        QVERIFY(readPushFrame(QByteArray("{\"a\": \"\xff\xfe\"}")).isRead());

        // A complete frame, given without its last byte.
        const char text[] = R"({"service": "S"})";
        QCOMPARE(readPushFrame(text, std::strlen(text) - 1).refusal, PushFrameRefusal::NotJson);
        QVERIFY(readPushFrame(text, std::strlen(text)).isRead());
        QCOMPARE(readPushFrame(nullptr, 0).refusal, PushFrameRefusal::NotJson);
    }
};

QTEST_APPLESS_MAIN(PushFrameTest)
#include "tst_push_frame.moc"
