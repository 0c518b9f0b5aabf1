// Numbers through the project's JSON reader: a number that once made the
// packaged rapidjson read outside its power table (issue 14, fault 9) is
// read without harm, integers that fit 64 bits stay exact, every other
// number becomes the correctly rounded double, and what does not fit a
// double fails the parse cleanly.

#include "tovk_serialization/Json.h"

#include <QtTest>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

using tovk::serialization::JSONInputArchive;
using tovk::serialization::JsonNumberStatus;

Q_DECLARE_METATYPE(std::int64_t)
Q_DECLARE_METATYPE(std::uint64_t)

namespace {

// "444444544444444444." followed by a hundred zeros, then "085e-444".
QByteArray crashingNumber(const char* exponent = "e-444") {
    return QByteArray("444444544444444444.") + QByteArray(100, '0') + "085" + exponent;
}

// Reads the member "v" of {"v": <json>}; returns the error text, or an empty
// string on success.
template <class T> QString readMember(const QByteArray& json, T& value) {
    const QByteArray document = "{\"v\": " + json + "}";
    try {
        JSONInputArchive archive(document.constData(), static_cast<std::size_t>(document.size()));
        archive(cereal::make_nvp("v", value));
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Same double, bit for bit (so -0.0 differs from 0.0).
bool sameDouble(double actual, double expected) {
    if (std::isnan(expected))
        return std::isnan(actual);
    return bitsOf(actual) == bitsOf(expected);
}

QString describe(double value) { return QString::number(value, 'g', 17); }

JsonNumberStatus convertNumber(const QByteArray& text, rapidjson::Value& value) {
    return tovk::serialization::convertJsonNumber(text.constData(), std::size_t(text.size()),
                                                  value);
}

bool parse(rapidjson::Document& document, const QByteArray& json) {
    return !tovk::serialization::parseJson(document, json.constData(), std::size_t(json.size()))
                .IsError();
}

} // namespace

class JsonNumbersTest : public QObject {
    Q_OBJECT

private slots:
    void crashingNumberIsReadWithoutHarm_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("expected");
        // 4.4e-427 lies below the smallest subnormal: the correctly rounded
        // value is a zero of its sign.
        QTest::newRow("the reported number") << crashingNumber() << 0.0;
        QTest::newRow("negative") << "-" + crashingNumber() << -0.0;
        QTest::newRow("in range") << crashingNumber("e-300") << 4.44444544444444444e-283;
        QTest::newRow("in range, upper case E") << crashingNumber("E+10") << 4.44444544444444444e27;
    }
    void crashingNumberIsReadWithoutHarm() {
        QFETCH(QByteArray, json);
        QFETCH(double, expected);
        double value = 1.5;
        QCOMPARE(readMember(json, value), QString());
        QVERIFY2(sameDouble(value, expected), qPrintable(describe(value)));

        // In an array, and through the stream constructor.
        const std::string text = "[1, " + json.toStdString() + ", 2]";
        std::istringstream stream(text);
        JSONInputArchive archive(stream);
        int first = 0;
        double second = 1.5;
        int third = 0;
        archive(first, second, third);
        QCOMPARE(first, 1);
        QVERIFY2(sameDouble(second, expected), qPrintable(describe(second)));
        QCOMPARE(third, 2);
    }

    void doublesAreCorrectlyRounded_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.1") << QByteArray("0.1") << 0.1;
        QTest::newRow("0.30000000000000004") << QByteArray("0.30000000000000004")
                                             << 0.30000000000000004;
        QTest::newRow("1e308") << QByteArray("1e308") << 1e308;
        QTest::newRow("largest double") << QByteArray("1.7976931348623157e308")
                                        << std::numeric_limits<double>::max();
        QTest::newRow("smallest normal") << QByteArray("2.2250738585072014e-308")
                                         << std::numeric_limits<double>::min();
        QTest::newRow("largest subnormal") << QByteArray("2.2250738585072009e-308")
                                           << 2.2250738585072009e-308;
        QTest::newRow("the hard case below the smallest normal")
            << QByteArray("2.2250738585072011e-308") << 2.2250738585072011e-308;
        QTest::newRow("smallest subnormal") << QByteArray("4.9406564584124654e-324")
                                            << std::numeric_limits<double>::denorm_min();
        QTest::newRow("5e-324") << QByteArray("5e-324")
                                << std::numeric_limits<double>::denorm_min();
        QTest::newRow("below half the smallest subnormal") << QByteArray("2.4e-324") << 0.0;
        QTest::newRow("negative below it") << QByteArray("-2.4e-324") << -0.0;
        QTest::newRow("-0.0") << QByteArray("-0.0") << -0.0;
        QTest::newRow("-0e5") << QByteArray("-0e5") << -0.0;
        QTest::newRow("2^53 + 1 as a double, tie to even") << QByteArray("9007199254740993.0")
                                                           << 9007199254740992.0;
        QTest::newRow("exact tie above 1 rounds to even")
            << QByteArray("1.00000000000000011102230246251565404236316680908203125") << 1.0;
        QTest::newRow("just above the tie rounds up")
            << QByteArray("1.00000000000000011102230246251565404236316680908203125000000001")
            << 1.0000000000000002;
        QTest::newRow("long significand, many fraction zeros")
            << QByteArray("0.") + QByteArray(400, '0') + "1e401" << 1.0;
        QTest::newRow("integer beyond 64 bits") << QByteArray("123456789012345678901234567890")
                                                << 1.2345678901234568e29;
        QTest::newRow("2^64") << QByteArray("18446744073709551616") << 18446744073709551616.0;
        QTest::newRow("below INT64_MIN") << QByteArray("-9223372036854775809")
                                         << -9223372036854775808.0;
        QTest::newRow("huge negative exponent") << QByteArray("1e-99999999999") << 0.0;
        QTest::newRow("huger negative exponent") << QByteArray("-7e-99999999999999999999999999")
                                                 << -0.0;
        QTest::newRow("zero with a huge negative exponent") << QByteArray("0e-99999999") << 0.0;
        QTest::newRow("integer read as double") << QByteArray("42") << 42.0;
        QTest::newRow("NaN") << QByteArray("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("Infinity") << QByteArray("Infinity")
                                  << std::numeric_limits<double>::infinity();
        QTest::newRow("-Infinity") << QByteArray("-Infinity")
                                   << -std::numeric_limits<double>::infinity();
        QTest::newRow("-Inf") << QByteArray("-Inf") << -std::numeric_limits<double>::infinity();
    }
    void doublesAreCorrectlyRounded() {
        QFETCH(QByteArray, json);
        QFETCH(double, expected);
        double value = 1.5;
        QCOMPARE(readMember(json, value), QString());
        QVERIFY2(sameDouble(value, expected),
                 qPrintable(describe(value) + QStringLiteral(" instead of ") + describe(expected)));
    }

    void integersStayExact() {
        std::int64_t i64 = 0;
        QCOMPARE(readMember("9007199254740993", i64), QString());
        QCOMPARE(i64, std::int64_t(9007199254740993));
        QCOMPARE(readMember("-9007199254740993", i64), QString());
        QCOMPARE(i64, std::int64_t(-9007199254740993));
        QCOMPARE(readMember("-9223372036854775808", i64), QString());
        QCOMPARE(i64, std::numeric_limits<std::int64_t>::min());
        QCOMPARE(readMember("9223372036854775807", i64), QString());
        QCOMPARE(i64, std::numeric_limits<std::int64_t>::max());

        std::uint64_t u64 = 0;
        QCOMPARE(readMember("18446744073709551615", u64), QString());
        QCOMPARE(u64, std::numeric_limits<std::uint64_t>::max());
        QCOMPARE(readMember("9223372036854775808", u64), QString());
        QCOMPARE(u64, std::uint64_t(1) << 63);

        int i = 5;
        QCOMPARE(readMember("-2147483648", i), QString());
        QCOMPARE(i, std::numeric_limits<int>::min());
        QCOMPARE(readMember("-0", i), QString());
        QCOMPARE(i, 0);
        unsigned u = 0;
        QCOMPARE(readMember("4294967295", u), QString());
        QCOMPARE(u, std::numeric_limits<unsigned>::max());
    }

    // A number keeps the rapidjson type it always had: what reads as which
    // C++ type does not change.
    void numbersKeepTheirTypes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("isInt");
        QTest::addColumn<bool>("isUint");
        QTest::addColumn<bool>("isInt64");
        QTest::addColumn<bool>("isUint64");
        QTest::addColumn<bool>("isDouble");
        const auto row = [](const char* text, bool isInt, bool isUint, bool isInt64,
                            bool isUint64, bool isDouble) {
            QTest::newRow(text) << QByteArray(text) << isInt << isUint << isInt64 << isUint64
                                << isDouble;
        };
        //   text                     Int    Uint   Int64  Uint64 Double
        row("0",                      true,  true,  true,  true,  false);
        row("-0",                     true,  true,  true,  true,  false);
        row("-1",                     true,  false, true,  false, false);
        row("2147483648",             false, true,  true,  true,  false); // INT32_MAX + 1
        row("4294967296",             false, false, true,  true,  false); // UINT32_MAX + 1
        row("-2147483649",            false, false, true,  false, false); // INT32_MIN - 1
        row("9223372036854775808",    false, false, false, true,  false); // INT64_MAX + 1
        row("18446744073709551616",   false, false, false, false, true);  // UINT64_MAX + 1
        row("1.0",                    false, false, false, false, true);
        row("1e2",                    false, false, false, false, true);
    }
    void numbersKeepTheirTypes() {
        QFETCH(QByteArray, text);
        QFETCH(bool, isInt);
        QFETCH(bool, isUint);
        QFETCH(bool, isInt64);
        QFETCH(bool, isUint64);
        QFETCH(bool, isDouble);
        rapidjson::Value value;
        QCOMPARE(convertNumber(text, value), JsonNumberStatus::Converted);
        QCOMPARE(value.IsInt(), isInt);
        QCOMPARE(value.IsUint(), isUint);
        QCOMPARE(value.IsInt64(), isInt64);
        QCOMPARE(value.IsUint64(), isUint64);
        QCOMPARE(value.IsDouble(), isDouble);

        // The same through a whole parse.
        rapidjson::Document document;
        const QByteArray json = "[" + text + "]";
        QVERIFY(parse(document, json));
        QCOMPARE(document[0].IsInt(), isInt);
        QCOMPARE(document[0].IsUint64(), isUint64);
        QCOMPARE(document[0].IsDouble(), isDouble);
    }

    void beyondTheLargestDoubleFailsCleanly_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("1e309") << QByteArray("1e309");
        QTest::newRow("-1e400") << QByteArray("-1e400");
        QTest::newRow("just above the largest double") << QByteArray("1.7976931348623159e308");
        QTest::newRow("huge exponent") << QByteArray("1e99999999999999999999");
        QTest::newRow("400-digit integer") << QByteArray("1") + QByteArray(400, '0');
        QTest::newRow("crashing digits, huge exponent") << crashingNumber("e444");
    }
    void beyondTheLargestDoubleFailsCleanly() {
        QFETCH(QByteArray, json);
        double value = 1.5;
        const QString error = readMember(json, value);
        QVERIFY2(error.startsWith(QStringLiteral("JSON parse error at offset ")),
                 qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral("Number too big to be stored in double.")),
                 qPrintable(error));
        QCOMPARE(value, 1.5);
    }

    void malformedNumbersFailCleanly_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no digits after the point") << QByteArray("1.");
        QTest::newRow("no exponent digits") << QByteArray("1e");
        QTest::newRow("lone minus") << QByteArray("-");
        QTest::newRow("plus sign") << QByteArray("+1");
        QTest::newRow("NaN misspelt") << QByteArray("Nan");
        QTest::newRow("hexadecimal") << QByteArray("0x10");
    }
    void malformedNumbersFailCleanly() {
        QFETCH(QByteArray, json);
        double value = 1.5;
        const QString error = readMember(json, value);
        QVERIFY2(error.startsWith(QStringLiteral("JSON parse error at offset ")),
                 qPrintable(error));
        QCOMPARE(value, 1.5);
    }

    // The converter alone refuses what the reader would never hand it.
    void converterRefusesWhatIsNoNumber_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("minus") << QByteArray("-");
        QTest::newRow("letters") << QByteArray("abc");
        QTest::newRow("trailing text") << QByteArray("12abc");
        QTest::newRow("trailing point") << QByteArray("1.5.");
    }
    void converterRefusesWhatIsNoNumber() {
        QFETCH(QByteArray, text);
        rapidjson::Value value;
        QCOMPARE(convertNumber(text, value), JsonNumberStatus::Invalid);
    }

    // Nesting far deeper than any recursion could take is parsed (and
    // dropped) without harm; the archive refuses to walk it.
    void deepNestingIsParsedWithoutRecursion() {
        const int depth = 200000;
        const QByteArray json = QByteArray(depth, '[') + QByteArray(depth, ']');
        rapidjson::Document document;
        QVERIFY(parse(document, json));
        QVERIFY(document.IsArray());
    }
};

QTEST_APPLESS_MAIN(JsonNumbersTest)
#include "tst_json_numbers.moc"
