#include "serialization/JsonTestSupport.h"
#include "serialization/QtForms.h"

#include <QtTest>

#include <ctime>
#include <type_traits>

Q_DECLARE_METATYPE(QHostAddress)

using tovk::serialization::SerializableData;
using tovk::serialization::TextForm;
using namespace zazure::test;

namespace {

const QString notAString = QStringLiteral("rapidjson internal assertion failure: IsString()");

void setZone(const char* zone) {
    qputenv("TZ", zone);
    tzset();
}

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// Warnings logged while it lives.
class WarningLog {
public:
    WarningLog() { previous_ = qInstallMessageHandler(&WarningLog::record); }
    ~WarningLog() { qInstallMessageHandler(previous_); }
    static QStringList& messages() {
        static QStringList list;
        return list;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg)
            messages() << message;
    }
    QtMessageHandler previous_;
};

// Reads the row's json into a target that starts as `start`. On success the
// target holds `expected`, null-ness included; on failure the error text is
// exact and the target kept `start`.
template <class T> void checkRead(const T& start) {
    QFETCH(QByteArray, json);
    QFETCH(T, expected);
    QFETCH(QString, error);
    T value = start;
    QCOMPARE(readMember(json, value), error);
    const T& want = error.isEmpty() ? expected : start;
    QCOMPARE(value, want);
    QCOMPARE(value.isNull(), want.isNull());
}

// The JSON text of one value (writeMember keeps the blank and line break
// around it).
template <class T> QByteArray jsonOf(const T& value) {
    return writeMember(value).trimmed();
}

// Writes the row's value, checks the JSON text and reads it back.
template <class T> void checkWrite() {
    QFETCH(T, value);
    QFETCH(QByteArray, json);
    const QByteArray written = jsonOf(value);
    QCOMPARE(written, json);
    T back;
    QCOMPARE(readMember(written, back), QString());
    QCOMPARE(back, value);
    // A null text is written as "" and comes back empty: the one form that
    // does not keep null-ness.
    if constexpr (!std::is_same_v<T, QString>)
        QCOMPARE(back.isNull(), value.isNull());
}

template <class T> void readColumns() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<T>("expected");
    QTest::addColumn<QString>("error");
}

template <class T> void writeColumns() {
    QTest::addColumn<T>("value");
    QTest::addColumn<QByteArray>("json");
}

// Every form refuses the JSON types that are not strings.
template <class T> void wrongJsonTypes() {
    for (const char* json : {"null", "5", "true", "{}", "[\"2024-03-01\"]"})
        QTest::newRow(json) << QByteArray(json) << T() << notAString;
}

const QUuid someUuid(QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}"));

struct Everything {
    QString text;
    QByteArray bytes;
    QDate date;
    QTime time;
    QDateTime stamp;
    QUuid uuid;
    QHostAddress address;

    template <class Archive> void serialize(Archive& archive) {
        using S = SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           {"text", S::serializeItem<Archive>(text)},
                                           {"bytes", S::serializeItem<Archive>(bytes)},
                                           {"date", S::serializeItem<Archive>(date)},
                                           {"time", S::serializeItem<Archive>(time)},
                                           {"stamp", S::serializeItem<Archive>(stamp)},
                                           {"uuid", S::serializeItem<Archive>(uuid)},
                                           {"address", S::serializeItem<Archive>(address)},
                                       });
    }
};

} // namespace

class QtFormsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void readString_data();
    void readString();
    void writeString_data();
    void writeString();

    void readByteArray_data();
    void readByteArray();
    void writeByteArray_data();
    void writeByteArray();

    void readDate_data();
    void readDate();
    void writeDate_data();
    void writeDate();
    void dateKeysAreExact();

    void readTime_data();
    void readTime();
    void writeTime_data();
    void writeTime();

    void readDateTime_data();
    void readDateTime();
    void writeDateTime_data();
    void writeDateTime();
    void dateTimesSurviveDaylightSavingChanges();
    void dateTimesSurviveAChangeOfZone();

    void readUuid_data();
    void readUuid();
    void writeUuid_data();
    void writeUuid();

    void readHostAddress_data();
    void readHostAddress();
    void writeHostAddress_data();
    void writeHostAddress();

    void recordOfEveryForm();

private:
    QByteArray savedZone_;
};

void QtFormsTest::initTestCase() {
    savedZone_ = qgetenv("TZ");
    // A zone with daylight-saving time, so that local and UTC differ and the
    // clock repeats an hour each autumn.
    setZone("Europe/Budapest");
    QVERIFY2(QDateTime(QDate(2024, 7, 1), QTime(12, 0)).offsetFromUtc() == 7200 &&
                 QDateTime(QDate(2024, 1, 1), QTime(12, 0)).offsetFromUtc() == 3600,
             "the time zone Europe/Budapest is not available (tzdata)");
}

void QtFormsTest::cleanupTestCase() {
    if (savedZone_.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone_);
    tzset();
}

// QString ------------------------------------------------------------------

void QtFormsTest::readString_data() {
    readColumns<QString>();
    QTest::newRow("plain") << QByteArray(R"("abc")") << QStringLiteral("abc") << QString();
    QTest::newRow("empty is not null") << QByteArray(R"("")") << QStringLiteral("") << QString();
    QTest::newRow("utf-8") << QByteArray("\"\xc3\xa1rv\xc3\xadzt\xc5\xb1r\xc5\x91\"")
                           << QString::fromUtf8("\xc3\xa1rv\xc3\xadzt\xc5\xb1r\xc5\x91") << QString();
    QTest::newRow("escapes") << QByteArray(R"("a\u00e9\n\"")") << QString::fromUtf8("a\xc3\xa9\n\"")
                             << QString();
    wrongJsonTypes<QString>();
}

void QtFormsTest::readString() {
    checkRead(QStringLiteral("before"));
}

void QtFormsTest::writeString_data() {
    writeColumns<QString>();
    QTest::newRow("null") << QString() << QByteArray(R"("")");
    QTest::newRow("empty") << QStringLiteral("") << QByteArray(R"("")");
    QTest::newRow("utf-8") << QString::fromUtf8("\xc5\x91z") << QByteArray("\"\xc5\x91z\"");
    QTest::newRow("quote and backslash") << QStringLiteral("a\"b\\") << QByteArray(R"("a\"b\\")");
}

void QtFormsTest::writeString() {
    checkWrite<QString>();
}

// QByteArray ---------------------------------------------------------------

void QtFormsTest::readByteArray_data() {
    readColumns<QByteArray>();
    QTest::newRow("marker") << QByteArray(R"("<NULL>")") << QByteArray() << QString();
    QTest::newRow("empty is not null") << QByteArray(R"("")") << QByteArray("") << QString();
    QTest::newRow("three bytes") << QByteArray(R"("AQID")") << QByteArray("\x01\x02\x03") << QString();
    QTest::newRow("blank skipped") << QByteArray(R"("AQ ID")") << QByteArray("\x01\x02\x03") << QString();
    QTest::newRow("padding") << QByteArray(R"("aGVsbG8=")") << QByteArray("hello") << QString();
    QTest::newRow("no padding") << QByteArray(R"("aGVsbG8")") << QByteArray("hello") << QString();
    // Not the marker: decoded like any other text ("null" in base64).
    QTest::newRow("marker in lower case") << QByteArray(R"("<null>")") << QByteArray("\x9e\xe9\x65")
                                          << QString();
    wrongJsonTypes<QByteArray>();
}

void QtFormsTest::readByteArray() {
    checkRead(QByteArray("before"));
}

void QtFormsTest::writeByteArray_data() {
    writeColumns<QByteArray>();
    QTest::newRow("null") << QByteArray() << QByteArray(R"("<NULL>")");
    QTest::newRow("empty") << QByteArray("") << QByteArray(R"("")");
    QTest::newRow("three bytes") << QByteArray("\x01\x02\x03") << QByteArray(R"("AQID")");
    QTest::newRow("standard alphabet") << QByteArray("\xfb\xff") << QByteArray(R"("+/8=")");
    QTest::newRow("marker as bytes") << QByteArray("<NULL>") << QByteArray(R"("PE5VTEw+")");
    QTest::newRow("no line breaks") << QByteArray(60, 'x')
                                    << "\"" + QByteArray("eHh4").repeated(20) + "\"";
}

void QtFormsTest::writeByteArray() {
    checkWrite<QByteArray>();
}

// QDate --------------------------------------------------------------------

void QtFormsTest::readDate_data() {
    readColumns<QDate>();
    QTest::newRow("date") << QByteArray(R"("2024-02-05")") << QDate(2024, 2, 5) << QString();
    QTest::newRow("empty") << QByteArray(R"("")") << QDate() << QString();
    QTest::newRow("other shape") << QByteArray(R"("05.02.2024")") << QDate() << QString();
    QTest::newRow("month 13") << QByteArray(R"("2024-13-01")") << QDate() << QString();
    QTest::newRow("30 February") << QByteArray(R"("2024-02-30")") << QDate() << QString();
    wrongJsonTypes<QDate>();
}

void QtFormsTest::readDate() {
    checkRead(QDate(2000, 1, 1));
}

void QtFormsTest::writeDate_data() {
    writeColumns<QDate>();
    QTest::newRow("date") << QDate(2024, 2, 5) << QByteArray(R"("2024-02-05")");
    QTest::newRow("year 1") << QDate(1, 1, 1) << QByteArray(R"("0001-01-01")");
    QTest::newRow("null") << QDate() << QByteArray(R"("")");
}

void QtFormsTest::writeDate() {
    checkWrite<QDate>();
}

void QtFormsTest::dateKeysAreExact() {
    using tovk::serialization::dateFromKeyText;
    using tovk::serialization::dateKeyText;
    QCOMPARE(dateKeyText(QDate(2024, 2, 5)), QStringLiteral("2024-02-05"));
    QCOMPARE(dateKeyText(QDate(2024, 2, 5)), TextForm<QDate>::toText(QDate(2024, 2, 5)));
    QCOMPARE(dateFromKeyText(QStringLiteral("2024-02-05")), QDate(2024, 2, 5));
    QVERIFY(!dateFromKeyText(QStringLiteral("05.02.2024")).isValid());
    // Qt's ISO parser takes these as a value, a member name must be exact.
    QVERIFY(!dateFromKeyText(QStringLiteral("2024/02/05")).isValid());
    QVERIFY(!dateFromKeyText(QStringLiteral("2024-02-05T10:00")).isValid());
}

// QTime --------------------------------------------------------------------

void QtFormsTest::readTime_data() {
    readColumns<QTime>();
    QTest::newRow("time") << QByteArray(R"("08:15:00.250")") << QTime(8, 15, 0, 250) << QString();
    QTest::newRow("end of day") << QByteArray(R"("23:59:59.999")") << QTime(23, 59, 59, 999) << QString();
    QTest::newRow("no milliseconds") << QByteArray(R"("08:15:00")") << QTime() << QString();
    QTest::newRow("short hour") << QByteArray(R"("8:15:00.250")") << QTime() << QString();
    QTest::newRow("hour 24") << QByteArray(R"("24:00:00.000")") << QTime() << QString();
    QTest::newRow("empty") << QByteArray(R"("")") << QTime() << QString();
    wrongJsonTypes<QTime>();
}

void QtFormsTest::readTime() {
    checkRead(QTime(1, 2, 3, 4));
}

void QtFormsTest::writeTime_data() {
    writeColumns<QTime>();
    QTest::newRow("time") << QTime(8, 15, 0, 250) << QByteArray(R"("08:15:00.250")");
    QTest::newRow("midnight") << QTime(0, 0) << QByteArray(R"("00:00:00.000")");
    QTest::newRow("invalid") << QTime() << QByteArray(R"("")");
}

void QtFormsTest::writeTime() {
    checkWrite<QTime>();
}

// QDateTime ----------------------------------------------------------------

void QtFormsTest::readDateTime_data() {
    readColumns<QDateTime>();
    QTest::addColumn<QString>("warning");
    const QString none;
    const QString unreadable = QStringLiteral("Unreadable date-time \"%1\" read as an invalid date-time");

    QTest::newRow("full") << QByteArray(R"("2024-03-01 08:15:00.250")") << utc(2024, 3, 1, 8, 15, 0, 250)
                          << none << none;
    QTest::newRow("no milliseconds") << QByteArray(R"("2024-03-01 08:15:00")") << utc(2024, 3, 1, 8, 15)
                                     << none << none;
    QTest::newRow("ISO with Z") << QByteArray(R"("2024-03-01T08:15:00Z")") << utc(2024, 3, 1, 8, 15)
                                << none << none;
    QTest::newRow("ISO with offset") << QByteArray(R"("2024-03-01T08:15:00+02:00")")
                                     << utc(2024, 3, 1, 6, 15) << none << none;
    QTest::newRow("ISO without zone") << QByteArray(R"("2024-03-01T08:15:00.5")")
                                      << utc(2024, 3, 1, 8, 15, 0, 500) << none << none;
    QTest::newRow("date alone") << QByteArray(R"("2024-03-01")") << utc(2024, 3, 1) << none << none;
    // Budapest skips 02:00-03:00 local on this day; UTC does not.
    QTest::newRow("inside the local spring gap") << QByteArray(R"("2024-03-31 02:30:00.000")")
                                                 << utc(2024, 3, 31, 2, 30) << none << none;
    QTest::newRow("ISO inside the local spring gap") << QByteArray(R"("2024-03-31T02:30:00")")
                                                     << utc(2024, 3, 31, 2, 30) << none << none;
    // 02:30 local twice: first in summer time, then in winter time.
    QTest::newRow("repeated hour, first") << QByteArray(R"("2024-10-27 00:30:00.000")")
                                          << utc(2024, 10, 27, 0, 30) << none << none;
    QTest::newRow("repeated hour, second") << QByteArray(R"("2024-10-27 01:30:00.000")")
                                           << utc(2024, 10, 27, 1, 30) << none << none;
    QTest::newRow("empty") << QByteArray(R"("")") << QDateTime() << none << none;
    QTest::newRow("word") << QByteArray(R"("yesterday")") << QDateTime() << none
                          << unreadable.arg(QStringLiteral("yesterday"));
    QTest::newRow("month 13") << QByteArray(R"("2024-13-01 00:00:00")") << QDateTime() << none
                              << unreadable.arg(QStringLiteral("2024-13-01 00:00:00"));
    QTest::newRow("long text is cut in the log")
        << "\"" + QByteArray(100, 'x') + "\"" << QDateTime() << none << unreadable.arg(QString(64, 'x'));
    for (const char* json : {"null", "1709280900", "{}"})
        QTest::newRow(json) << QByteArray(json) << QDateTime() << notAString << none;
}

void QtFormsTest::readDateTime() {
    QFETCH(QString, warning);
    const QDateTime start = utc(2000, 1, 1, 12);
    QFETCH(QByteArray, json);
    WarningLog::messages().clear();
    QDateTime value;
    {
        WarningLog log;
        checkRead(start);
        readMember(json, value);
    }
    if (QTest::currentTestFailed())
        return;
    // Once for each read.
    const QStringList expectedLog = warning.isEmpty() ? QStringList() : QStringList({warning, warning});
    QCOMPARE(WarningLog::messages(), expectedLog);
    if (value.isValid())
        QCOMPARE(value.timeSpec(), Qt::LocalTime);
}

void QtFormsTest::writeDateTime_data() {
    writeColumns<QDateTime>();
    QTest::newRow("UTC") << utc(2024, 3, 1, 8, 15, 0, 250) << QByteArray(R"("2024-03-01 08:15:00.250")");
    QTest::newRow("local winter") << QDateTime(QDate(2024, 3, 1), QTime(8, 15, 0, 250))
                                  << QByteArray(R"("2024-03-01 07:15:00.250")");
    QTest::newRow("local summer") << QDateTime(QDate(2024, 7, 1), QTime(12, 0))
                                  << QByteArray(R"("2024-07-01 10:00:00.000")");
    QTest::newRow("offset") << QDateTime(QDate(2024, 3, 1), QTime(8, 15), Qt::OffsetFromUTC, 19800)
                            << QByteArray(R"("2024-03-01 02:45:00.000")");
    QTest::newRow("repeated hour, first") << utc(2024, 10, 27, 0, 30).toLocalTime()
                                          << QByteArray(R"("2024-10-27 00:30:00.000")");
    QTest::newRow("repeated hour, second") << utc(2024, 10, 27, 1, 30, 0, 1).toLocalTime()
                                           << QByteArray(R"("2024-10-27 01:30:00.001")");
    QTest::newRow("previous day in UTC") << QDateTime(QDate(2024, 1, 1), QTime(0, 30))
                                         << QByteArray(R"("2023-12-31 23:30:00.000")");
    QTest::newRow("invalid") << QDateTime() << QByteArray(R"("")");
}

void QtFormsTest::writeDateTime() {
    checkWrite<QDateTime>();
}

void QtFormsTest::dateTimesSurviveDaylightSavingChanges() {
    // Every 10 minutes and 7 ms across both changes of 2024, as local values.
    for (const QDateTime& from : {utc(2024, 3, 30, 23), utc(2024, 10, 26, 23)}) {
        for (qint64 step = 0; step < 30; ++step) {
            const QDateTime value = from.addMSecs(step * 600007).toLocalTime();
            QDateTime back;
            QCOMPARE(readMember(jsonOf(value), back), QString());
            QCOMPARE(back.toMSecsSinceEpoch(), value.toMSecsSinceEpoch());
            QCOMPARE(back.timeSpec(), Qt::LocalTime);
            QCOMPARE(back.offsetFromUtc(), value.offsetFromUtc());
        }
    }
}

void QtFormsTest::dateTimesSurviveAChangeOfZone() {
    const QDateTime value = utc(2024, 10, 27, 1, 30, 0, 250).toLocalTime();
    const QByteArray json = jsonOf(value);
    setZone("America/New_York");
    QDateTime back;
    const QString error = readMember(json, back);
    // A local value means the zone in force: look at it before going back.
    const int offset = back.offsetFromUtc();
    const qint64 instant = back.toMSecsSinceEpoch();
    setZone("Europe/Budapest");
    QCOMPARE(error, QString());
    QCOMPARE(offset, -4 * 3600);
    QCOMPARE(instant, value.toMSecsSinceEpoch());
}

// QUuid --------------------------------------------------------------------

void QtFormsTest::readUuid_data() {
    readColumns<QUuid>();
    QTest::newRow("braces") << QByteArray(R"("{01234567-89ab-cdef-0123-456789abcdef}")") << someUuid << QString();
    QTest::newRow("no braces") << QByteArray(R"("01234567-89ab-cdef-0123-456789abcdef")") << someUuid << QString();
    QTest::newRow("upper case") << QByteArray(R"("{01234567-89AB-CDEF-0123-456789ABCDEF}")") << someUuid
                                << QString();
    QTest::newRow("null UUID") << QByteArray(R"("{00000000-0000-0000-0000-000000000000}")") << QUuid()
                               << QString();
    QTest::newRow("empty") << QByteArray(R"("")") << QUuid() << QString();
    QTest::newRow("word") << QByteArray(R"("not-a-uuid")") << QUuid() << QString();
    QTest::newRow("digit missing") << QByteArray(R"("{01234567-89ab-cdef-0123-456789abcde}")") << QUuid()
                                   << QString();
    wrongJsonTypes<QUuid>();
}

void QtFormsTest::readUuid() {
    checkRead(QUuid(QStringLiteral("{11111111-2222-3333-4444-555555555555}")));
}

void QtFormsTest::writeUuid_data() {
    writeColumns<QUuid>();
    QTest::newRow("uuid") << someUuid << QByteArray(R"("{01234567-89ab-cdef-0123-456789abcdef}")");
    QTest::newRow("null") << QUuid() << QByteArray(R"("{00000000-0000-0000-0000-000000000000}")");
}

void QtFormsTest::writeUuid() {
    checkWrite<QUuid>();
}

// QHostAddress -------------------------------------------------------------

void QtFormsTest::readHostAddress_data() {
    readColumns<QHostAddress>();
    QTest::newRow("IPv4") << QByteArray(R"("192.0.2.20")") << QHostAddress(QStringLiteral("192.0.2.20"))
                          << QString();
    QTest::newRow("IPv6") << QByteArray(R"("2001:db8::1")") << QHostAddress(QStringLiteral("2001:db8::1"))
                          << QString();
    QTest::newRow("IPv6 with scope") << QByteArray(R"("fe80::1%eth0")")
                                     << QHostAddress(QStringLiteral("fe80::1%eth0")) << QString();
    QTest::newRow("empty") << QByteArray(R"("")") << QHostAddress() << QString();
    QTest::newRow("host name") << QByteArray(R"("example.com")") << QHostAddress() << QString();
    QTest::newRow("octet too big") << QByteArray(R"("300.1.1.1")") << QHostAddress() << QString();
    wrongJsonTypes<QHostAddress>();
}

void QtFormsTest::readHostAddress() {
    checkRead(QHostAddress(QHostAddress::LocalHost));
    if (QTest::currentTestFailed())
        return;
    QFETCH(QByteArray, json);
    QFETCH(QHostAddress, expected);
    QFETCH(QString, error);
    if (error.isEmpty()) {
        QHostAddress value;
        readMember(json, value);
        QCOMPARE(value.toString(), expected.toString()); // the scope too
    }
}

void QtFormsTest::writeHostAddress_data() {
    writeColumns<QHostAddress>();
    QTest::newRow("IPv4") << QHostAddress(QStringLiteral("10.0.0.1")) << QByteArray(R"("10.0.0.1")");
    QTest::newRow("IPv6") << QHostAddress(QStringLiteral("2001:0db8:0:0::1")) << QByteArray(R"("2001:db8::1")");
    QTest::newRow("IPv6 with scope") << QHostAddress(QStringLiteral("fe80::1%eth0"))
                                     << QByteArray(R"("fe80::1%eth0")");
    QTest::newRow("null") << QHostAddress() << QByteArray(R"("")");
}

void QtFormsTest::writeHostAddress() {
    checkWrite<QHostAddress>();
}

// Members of a record --------------------------------------------------------

void QtFormsTest::recordOfEveryForm() {
    Everything in;
    in.text = QStringLiteral("x");
    in.bytes = QByteArray("\x01\x02\x03");
    in.date = QDate(2024, 2, 5);
    in.time = QTime(8, 15, 0, 250);
    in.stamp = utc(2024, 3, 1, 8, 15, 0, 250);
    in.uuid = someUuid;
    in.address = QHostAddress(QStringLiteral("10.0.0.1"));
    const QByteArray json = writeRecord(in);
    QCOMPARE(json, QByteArray(R"({"text":"x","bytes":"AQID","date":"2024-02-05","time":"08:15:00.250",)"
                              R"("stamp":"2024-03-01 08:15:00.250",)"
                              R"("uuid":"{01234567-89ab-cdef-0123-456789abcdef}","address":"10.0.0.1"})"));
    Everything out;
    QCOMPARE(readRecord(json, out), QString());
    QCOMPARE(out.text, in.text);
    QCOMPARE(out.bytes, in.bytes);
    QCOMPARE(out.date, in.date);
    QCOMPARE(out.time, in.time);
    QCOMPARE(out.stamp, in.stamp);
    QCOMPARE(out.uuid, in.uuid);
    QCOMPARE(out.address, in.address);

    // A failed member leaves its field as it was; members read before it stay.
    Everything again = out;
    again.text.clear();
    QCOMPARE(readRecord(R"({"text": "y", "uuid": null})", again), notAString);
    QCOMPARE(again.text, QStringLiteral("y"));
    QCOMPARE(again.uuid, someUuid);
}

QTEST_GUILESS_MAIN(QtFormsTest)
#include "tst_qt_forms.moc"
