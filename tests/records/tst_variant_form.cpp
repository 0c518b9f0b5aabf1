// QVariant as a tagged object: Qt value types, nested lists and maps, the
// registered enumerations of zazure::common, a registered record, and the
// entity enumerations through the typed enumeration dispatch.

#include "records/Registrations.h"
#include "serialization/Forms.h"
#include "serialization/JsonTestSupport.h"
#include "serialization/TypedEnumCall.h"
#include "tovk_serialization/SerializerRegistry.h"
#include "zazure_common/CommonEnums.h"
#include "zazure_entity/EntityTypes.h"
#include "zazure_entity/Enums.h"

#include <QThread>
#include <QUrl>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

namespace variant_test {

struct Badge {
    int number_ = 0;
    QString label_;

    bool operator==(const Badge& other) const {
        return number_ == other.number_ && label_ == other.label_;
    }

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           {"number", S::serializeItem<Archive>(number_)},
                                           {"label", S::serializeItem<Archive>(label_)},
                                       });
    }
};

// Known to Qt, but to no registry.
struct Opaque {
    int x = 0;
};

// A record with variant fields, as replies carry settings and projection rows.
struct Row {
    QVariant setting_;
    QVariantMap cells_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           {"setting", S::serializeItem<Archive>(setting_)},
                                           {"cells", S::serializeItem<Archive>(cells_)},
                                       });
    }
};

} // namespace variant_test

Q_DECLARE_METATYPE(variant_test::Badge)
Q_DECLARE_METATYPE(variant_test::Opaque)

TOVK_SERIALIZATION_REGISTER_RECORD(__variant_test_Badge, variant_test::Badge)

namespace zc = zazure::common;
namespace zdb = zazure::db;
using tovk::serialization::InputArchive;
using tovk::serialization::OutputArchive;
using variant_test::Badge;

namespace {

const QString kNotString = QStringLiteral("rapidjson internal assertion failure: IsString()");
const QString kNotObject = QStringLiteral("rapidjson internal assertion failure: IsObject()");
const QString kNotInt = QStringLiteral("rapidjson internal assertion failure: data_.f.flags & kIntFlag");
const QString kNotSupported = QStringLiteral("Tried to deserialize QVariant with not supported type: ");

QString serializeEnum(zdb::EnumType kind, const QVariant& variant) {
    return zdb::typedEnumCall<zc::SerializeEnum, QString, const QVariant&>(kind, variant);
}

void deserializeEnum(zdb::EnumType kind, QVariant& target, const QString& text) {
    zdb::typedEnumCall<zc::DeserializeEnum, void, QVariant&, const QString&>(kind, target, text);
}

// The variant as the member "v", on one line; the error text instead on failure.
QByteArray write(const QVariant& variant) {
    std::ostringstream stream;
    try {
        OutputArchive archive(stream, cereal::JSONOutputArchive::Options::NoIndent());
        tovk::serialization::writeValue(archive, "v", variant);
    } catch (const std::exception& e) {
        return QByteArray("error: ") + e.what();
    }
    QByteArray text = QByteArray::fromStdString(stream.str());
    text.replace('\n', "");
    text.replace("\": ", "\":");
    // {"v":X} -> X
    return text.mid(5, text.size() - 6);
}

// Reads the member "v" of {"v": <json>} straight into target; the error text.
QString read(const QByteArray& json, QVariant& target) {
    const QByteArray document = "{\"v\": " + json + "}";
    try {
        InputArchive archive(document.constData(), static_cast<std::size_t>(document.size()));
        tovk::serialization::readValue(archive, "v", target);
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// Same type, same null-ness, same value.
bool same(const QVariant& a, const QVariant& b) {
    return a.userType() == b.userType() && a.isNull() == b.isNull() && a == b;
}

QString describe(const QVariant& v) {
    QString text;
    QDebug(&text) << v;
    return text + QStringLiteral(" null=") + (v.isNull() ? "yes" : "no");
}

#define COMPARE_VARIANTS(actual, expected)                                                       \
    QVERIFY2(same(actual, expected),                                                             \
             qPrintable(describe(actual) + QStringLiteral("  expected  ") + describe(expected)))

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

QVariantMap specMap() {
    QVariantMap map;
    map.insert(QStringLiteral("k"), 1.5);
    map.insert(QStringLiteral("n"), QString());
    return map;
}

} // namespace

class VariantFormTest : public QObject {
    Q_OBJECT

private slots:
    // These two run first: they need types that Qt has not met yet and
    // dispatch tables that have not been filled yet.
    void readsTypesQtHasNotMetYet();
    void dispatchTableFilledOnceUnderConcurrentFirstUse();

    void initTestCase();
    void writes_data();
    void writes();
    void reads_data();
    void reads();
    void roundTrips_data();
    void roundTrips();
    void writeErrors_data();
    void writeErrors();
    void entityEnumerationsOfEveryKind();
    void dispatchRejectsKindsWithoutEntry();
    void variantFieldsOfRecords();
};

void VariantFormTest::initTestCase() {
    zazure::records::registerRecordSerializers();
    QMetaType::registerEqualsComparator<Badge>();
}

void VariantFormTest::readsTypesQtHasNotMetYet() {
    zazure::records::registerRecordSerializers();
    // Qt learns a declared type's name only at its first use in the process.
    QCOMPARE(QMetaType::type("zazure::common::EventSeverity"), int(QMetaType::UnknownType));
    QCOMPARE(QMetaType::type("zazure::db::CustomActivityKind"), int(QMetaType::UnknownType));

    QVariant variant(QStringLiteral("before"));
    QCOMPARE(read(R"({"type": "zazure::common::EventSeverity", "value": "Grant"})", variant), QString());
    COMPARE_VARIANTS(variant, QVariant::fromValue(zc::EventSeverity::Grant));
    QCOMPARE(read(R"({"type": "zazure::db::CustomActivityKind", "value": "Leave"})", variant), QString());
    COMPARE_VARIANTS(variant, QVariant::fromValue(zdb::CustomActivityKind::Leave));
}

void VariantFormTest::dispatchTableFilledOnceUnderConcurrentFirstUse() {
    const QList<zdb::EnumType> kinds = zdb::getAllEnumTypeValues();
    const auto serializeAll = [&kinds]() {
        QStringList texts;
        for (zdb::EnumType kind : kinds) {
            try {
                texts << serializeEnum(kind, QVariant(1));
            } catch (const std::exception& e) {
                texts << QStringLiteral("error: ") + QString::fromUtf8(e.what());
            }
        }
        return texts;
    };

    std::vector<QStringList> results(4);
    std::vector<std::unique_ptr<QThread>> threads;
    for (QStringList& result : results)
        threads.emplace_back(QThread::create([&result, &serializeAll] { result = serializeAll(); }));
    for (auto& thread : threads)
        thread->start();
    for (auto& thread : threads)
        QVERIFY(thread->wait(10000));

    const QStringList expected = serializeAll();
    QCOMPARE(expected.size(), 159);
    QVERIFY(expected.filter(QStringLiteral("error: ")).isEmpty());
    for (const QStringList& result : results)
        QCOMPARE(result, expected);
}

void VariantFormTest::writes_data() {
    QTest::addColumn<QVariant>("variant");
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("invalid") << QVariant() << QByteArray(R"({"type":"","null":true})");
    QTest::newRow("null text") << QVariant(QString()) << QByteArray(R"({"type":"QString","null":true})");
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << QByteArray(R"({"type":"QString","value":""})");
    QTest::newRow("text") << QVariant(QStringLiteral("d\u00eda"))
                          << QByteArray("{\"type\":\"QString\",\"value\":\"d\xc3\xad" "a\"}");
    QTest::newRow("bool") << QVariant(false) << QByteArray(R"({"type":"bool","value":false})");
    QTest::newRow("int") << QVariant(42) << QByteArray(R"({"type":"int","value":42})");
    QTest::newRow("int min") << QVariant(std::numeric_limits<int>::min())
                             << QByteArray(R"({"type":"int","value":-2147483648})");
    QTest::newRow("uint max") << QVariant(std::numeric_limits<uint>::max())
                              << QByteArray(R"({"type":"uint","value":4294967295})");
    QTest::newRow("qlonglong") << QVariant(qlonglong(-9007199254740993LL))
                               << QByteArray(R"({"type":"qlonglong","value":-9007199254740993})");
    QTest::newRow("qulonglong max") << QVariant(std::numeric_limits<qulonglong>::max())
                                    << QByteArray(R"({"type":"qulonglong","value":18446744073709551615})");
    QTest::newRow("double") << QVariant(1.5) << QByteArray(R"({"type":"double","value":1.5})");
    // Not JSON, but what cereal writes and reads on both sides.
    QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN())
                                  << QByteArray(R"({"type":"double","value":NaN})");
    QTest::newRow("infinity") << QVariant(-std::numeric_limits<double>::infinity())
                              << QByteArray(R"({"type":"double","value":-Infinity})");
    QTest::newRow("list") << QVariant(QVariantList{1, QStringLiteral("a")})
                          << QByteArray(R"({"type":"QVariantList","value":[{"type":"int","value":1},)"
                                        R"({"type":"QString","value":"a"}]})");
    QTest::newRow("empty list") << QVariant(QVariantList()) << QByteArray(R"({"type":"QVariantList","value":[]})");
    QTest::newRow("map") << QVariant(specMap())
                         << QByteArray(R"({"type":"QVariantMap","value":{"k":{"type":"double","value":1.5},)"
                                       R"("n":{"type":"QString","null":true}}})");
    QTest::newRow("string list") << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")})
                                 << QByteArray(R"({"type":"QStringList","value":["a","b"]})");
    QTest::newRow("bytes") << QVariant(QByteArray("\x01\x02\x03"))
                           << QByteArray(R"({"type":"QByteArray","value":"AQID"})");
    QTest::newRow("null bytes") << QVariant(QByteArray()) << QByteArray(R"({"type":"QByteArray","null":true})");
    QTest::newRow("empty bytes") << QVariant(QByteArray("")) << QByteArray(R"({"type":"QByteArray","value":""})");
    QTest::newRow("date") << QVariant(QDate(2024, 2, 5)) << QByteArray(R"({"type":"QDate","value":"2024-02-05"})");
    QTest::newRow("null date") << QVariant(QDate()) << QByteArray(R"({"type":"QDate","null":true})");
    QTest::newRow("time") << QVariant(QTime(8, 15, 0, 250))
                          << QByteArray(R"({"type":"QTime","value":"08:15:00.250"})");
    QTest::newRow("timestamp") << QVariant(utc(2024, 3, 1, 7, 15, 0, 250))
                               << QByteArray(R"({"type":"QDateTime","value":"2024-03-01 07:15:00.250"})");
    QTest::newRow("uuid") << QVariant(QUuid(QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}")))
                          << QByteArray(R"({"type":"QUuid","value":"{01234567-89ab-cdef-0123-456789abcdef}"})");
    QTest::newRow("null uuid") << QVariant(QUuid()) << QByteArray(R"({"type":"QUuid","null":true})");
    QTest::newRow("null of a type without a form") << QVariant(QVariant::Url)
                                                   << QByteArray(R"({"type":"QUrl","null":true})");
    QTest::newRow("registered enumeration") << QVariant::fromValue(zc::CardState::Lost)
                                            << QByteArray(R"({"type":"zazure::common::CardState","value":"Lost"})");
    QTest::newRow("registered flag set")
        << QVariant::fromValue(zc::EntityChange::PersistedOrUpdated)
        << QByteArray(R"({"type":"zazure::common::EntityChange","value":"Persisted|Updated|PersistedOrUpdated"})");
    QTest::newRow("registered record") << QVariant::fromValue(Badge{7, QStringLiteral("x")})
                                       << QByteArray(R"({"type":"variant_test::Badge","value":{"number":7,"label":"x"}})");
    QTest::newRow("entity enumeration") << QVariant::fromValue(zdb::DoorKind::Tripod)
                                        << QByteArray(R"({"type":"zazure::db::DoorKind","value":"Tripod"})");
    QTest::newRow("entity flag set") << QVariant::fromValue(zdb::ReaderKind::CardReaderKeyboard)
                                     << QByteArray(R"({"type":"zazure::db::ReaderKind","value":"CardReaderKeyboard"})");
}

void VariantFormTest::writes() {
    QFETCH(QVariant, variant);
    QFETCH(QByteArray, json);
    QCOMPARE(write(variant), json);
}

void VariantFormTest::reads_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariant>("result"); // the target starts as the text "before"
    QTest::addColumn<QString>("error");

    const QVariant before(QStringLiteral("before"));
    const auto row = [](const char* tag, const char* json, const QVariant& result, const QString& error = {}) {
        QTest::newRow(tag) << QByteArray(json) << result << error;
    };

    // Qt value types.
    row("int", R"({"type": "int", "value": 42})", QVariant(42));
    row("int as text", R"({"type": "int", "value": "42"})", before, kNotInt);
    row("int with a fraction", R"({"type": "int", "value": 4.5})", before, kNotInt);
    row("int out of range", R"({"type": "int", "value": 2147483648})", before, kNotInt);
    row("uint", R"({"type": "uint", "value": 4294967295})", QVariant(4294967295u));
    row("negative uint", R"({"type": "uint", "value": -1})", before,
        QStringLiteral("rapidjson internal assertion failure: data_.f.flags & kUintFlag"));
    row("qlonglong", R"({"type": "qlonglong", "value": -9007199254740993})", QVariant(qlonglong(-9007199254740993LL)));
    row("qlonglong out of range", R"({"type": "qlonglong", "value": 9223372036854775808})", before,
        QStringLiteral("rapidjson internal assertion failure: data_.f.flags & kInt64Flag"));
    row("qulonglong", R"({"type": "qulonglong", "value": 18446744073709551615})",
        QVariant(std::numeric_limits<qulonglong>::max()));
    row("double from an integer", R"({"type": "double", "value": 3})", QVariant(3.0));
    row("double as text", R"({"type": "double", "value": "3"})", before,
        QStringLiteral("rapidjson internal assertion failure: IsNumber()"));
    row("bool", R"({"type": "bool", "value": true})", QVariant(true));
    row("bool as number", R"({"type": "bool", "value": 1})", before,
        QStringLiteral("rapidjson internal assertion failure: IsBool()"));
    row("empty text", R"({"type": "QString", "value": ""})", QVariant(QStringLiteral("")));
    row("null text", R"({"type": "QString", "null": true})", QVariant(QString()));
    row("text as number", R"({"type": "QString", "value": 5})", before, kNotString);
    row("string list", R"({"type": "QStringList", "value": ["a", "b"]})",
        QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    row("string list as text", R"({"type": "QStringList", "value": "a"})", before, kNotObject);
    row("null bytes", R"({"type": "QByteArray", "value": "<NULL>"})", QVariant(QByteArray()));
    row("date", R"({"type": "QDate", "value": "2024-02-05"})", QVariant(QDate(2024, 2, 5)));
    row("time", R"({"type": "QTime", "value": "08:15:00.250"})", QVariant(QTime(8, 15, 0, 250)));
    row("time without milliseconds", R"({"type": "QTime", "value": "08:15:00"})", QVariant(QTime()));
    row("timestamp", R"({"type": "QDateTime", "value": "2024-03-01 07:15:00.250"})",
        QVariant(utc(2024, 3, 1, 7, 15, 0, 250).toLocalTime()));
    row("uuid without braces", R"({"type": "QUuid", "value": "01234567-89ab-cdef-0123-456789abcdef"})",
        QVariant(QUuid(QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}"))));

    // Lists and maps.
    row("list", R"({"type": "QVariantList", "value": [{"type": "int", "value": 1}, {"type": "QString", "value": "a"}]})",
        QVariant(QVariantList{1, QStringLiteral("a")}));
    row("list of plain values", R"({"type": "QVariantList", "value": [1]})", before, kNotObject);
    row("list as object", R"({"type": "QVariantList", "value": {}})", before,
        QStringLiteral("rapidjson internal assertion failure: IsArray()"));
    row("map", R"({"type": "QVariantMap", "value": {"k": {"type": "double", "value": 1.5}, "n": {"type": "QString", "null": true}}})",
        QVariant(specMap()));
    row("map from an array", R"({"type": "QVariantMap", "value": []})", QVariant(QVariantMap()));
    row("map of plain values", R"({"type": "QVariantMap", "value": {"a": 1}})", before, kNotObject);
    row("map member without type", R"({"type": "QVariantMap", "value": {"k": {"value": 1}}})", before,
        QStringLiteral("JSON Parsing failed - provided NVP (type) not found"));

    // Null and invalid.
    row("invalid", R"({"type": "", "null": true})", QVariant());
    row("null of a name Qt does not know", R"({"type": "no::Such", "null": true})", QVariant());
    row("null of a type without a form", R"({"type": "QUrl", "null": true})", QVariant(QVariant::Url));

    // Unknown and unsupported types are errors, never a value left over.
    row("unknown name", R"({"type": "no::Such", "value": 1})", before, kNotSupported + "no::Such");
    row("empty name with a value", R"({"type": "", "value": 1})", before, kNotSupported);
    row("unknown entity enumeration", R"({"type": "zazure::db::NoSuchKind", "value": "x"})", before,
        kNotSupported + "zazure::db::NoSuchKind");
    row("unregistered common enumeration", R"({"type": "zazure::common::NoSuchKind", "value": "x"})", before,
        kNotSupported + "zazure::common::NoSuchKind");
    row("type of no registry", R"({"type": "variant_test::Opaque", "value": {"x": 1}})", before,
        kNotSupported + "variant_test::Opaque");
    row("Qt type without a form", R"({"type": "QUrl", "value": "x"})", before, kNotSupported + "QUrl");
    row("float", R"({"type": "float", "value": 1.5})", before, kNotSupported + "float");

    // The tagged object itself.
    row("value before type", R"({"value": 1, "type": "int"})", before);
    row("type alone", R"({"type": "int"})", before);
    row("another member after type", R"({"type": "int", "other": 1, "value": 2})", before);
    row("no type", R"({"value": 1})", before, QStringLiteral("JSON Parsing failed - provided NVP (type) not found"));
    row("not an object", "1", before, kNotObject);
    row("type not a text", R"({"type": 1, "value": 1})", before, kNotString);

    // Types of the program.
    row("registered enumeration", R"({"type": "zazure::common::CardState", "value": "Lost"})",
        QVariant::fromValue(zc::CardState::Lost));
    row("registered enumeration, unknown text", R"({"type": "zazure::common::CardState", "value": "lost"})",
        QVariant::fromValue(zc::CardState::All));
    row("registered enumeration as number", R"({"type": "zazure::common::CardState", "value": 3})", before,
        kNotString);
    row("registered flag set", R"({"type": "zazure::common::RelationChange", "value": "Unlinked|HistoricChanged"})",
        QVariant::fromValue(zc::RelationChange(6)));
    row("registered record", R"({"type": "variant_test::Badge", "value": {"label": "x", "number": 7}})",
        QVariant::fromValue(Badge{7, QStringLiteral("x")}));
    row("registered record, wrong member", R"({"type": "variant_test::Badge", "value": {"number": "7"}})", before,
        kNotInt);
    row("entity enumeration", R"({"type": "zazure::db::DoorKind", "value": "Gate"})",
        QVariant::fromValue(zdb::DoorKind::Gate));
    row("entity enumeration without zazure::", R"({"type": "db::DoorKind", "value": "Gate"})",
        QVariant::fromValue(zdb::DoorKind::Gate));
    row("entity enumeration without namespace", R"({"type": "DoorKind", "value": "Tripod"})",
        QVariant::fromValue(zdb::DoorKind::Tripod));
    row("entity enumeration, unknown text", R"({"type": "zazure::db::DoorKind", "value": "Nope"})", before,
        QStringLiteral("Unknown DoorKind value: Nope"));
    row("entity enumeration as number", R"({"type": "zazure::db::DoorKind", "value": 2})", before, kNotString);
}

void VariantFormTest::reads() {
    QFETCH(QByteArray, json);
    QFETCH(QVariant, result);
    QFETCH(QString, error);
    QVariant target(QStringLiteral("before"));
    QCOMPARE(read(json, target), error);
    COMPARE_VARIANTS(target, result);
}

void VariantFormTest::roundTrips_data() {
    QTest::addColumn<QVariant>("variant");

    QVariantMap nested;
    nested.insert(QStringLiteral("severity"), QVariant::fromValue(zc::EventSeverity::Critical));
    nested.insert(QStringLiteral("door"), QVariant::fromValue(zdb::DoorKind::BistableDoor));
    nested.insert(QStringLiteral("badge"), QVariant::fromValue(Badge{3, QStringLiteral("b")}));
    nested.insert(QStringLiteral("empty"), QVariant());
    nested.insert(QStringLiteral("list"), QVariantList{QVariant::fromValue(zc::AdminAccessLevel(5)), QVariant(),
                                                       QVariantList{qlonglong(-1)}, QVariant(QDate())});

    QTest::newRow("invalid") << QVariant();
    QTest::newRow("null text") << QVariant(QString());
    QTest::newRow("empty text") << QVariant(QStringLiteral(""));
    QTest::newRow("bool") << QVariant(true);
    QTest::newRow("int") << QVariant(-7);
    QTest::newRow("uint") << QVariant(7u);
    QTest::newRow("qlonglong min") << QVariant(std::numeric_limits<qlonglong>::min());
    QTest::newRow("qulonglong") << QVariant(qulonglong(1) << 63);
    QTest::newRow("double") << QVariant(-0.1);
    QTest::newRow("double max") << QVariant(std::numeric_limits<double>::max());
    QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity());
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\xff", 2));
    QTest::newRow("null bytes") << QVariant(QByteArray());
    QTest::newRow("date") << QVariant(QDate(1999, 12, 31));
    QTest::newRow("time") << QVariant(QTime(23, 59, 59, 999));
    QTest::newRow("timestamp") << QVariant(utc(2024, 10, 27, 0, 30, 0, 1).toLocalTime());
    QTest::newRow("uuid") << QVariant(QUuid::createUuid());
    QTest::newRow("string list") << QVariant(QStringList{QString(), QStringLiteral("x")});
    QTest::newRow("nested map") << QVariant(nested);
    QTest::newRow("common enumeration") << QVariant::fromValue(zc::ImportExportErrorCodes::CardBelongsToOtherCompany);
    QTest::newRow("entity enumeration") << QVariant::fromValue(zdb::SettingsDataKey::IpPoolTo);
}

void VariantFormTest::roundTrips() {
    QFETCH(QVariant, variant);
    const QByteArray json = write(variant);
    QVERIFY2(!json.startsWith("error: "), json.constData());
    QVariant back(QStringLiteral("before"));
    QCOMPARE(read(json, back), QString());
    COMPARE_VARIANTS(back, variant);
}

void VariantFormTest::writeErrors_data() {
    QTest::addColumn<QVariant>("variant");
    QTest::addColumn<QByteArray>("error");
    const QByteArray notSupported = "error: Tried to serialize QVariant with not supported type: ";

    QTest::newRow("float") << QVariant(1.5f) << notSupported + "float";
    QTest::newRow("url") << QVariant(QUrl(QStringLiteral("http://x"))) << notSupported + "QUrl";
    QTest::newRow("char") << QVariant(QChar('x')) << notSupported + "QChar";
    QTest::newRow("type of no registry") << QVariant::fromValue(variant_test::Opaque{1})
                                         << notSupported + "variant_test::Opaque";
    QTest::newRow("inside a list") << QVariant(QVariantList{1, QVariant(1.5f)}) << notSupported + "float";
}

void VariantFormTest::writeErrors() {
    QFETCH(QVariant, variant);
    QFETCH(QByteArray, error);
    QCOMPARE(write(variant), error);
}

void VariantFormTest::entityEnumerationsOfEveryKind() {
    QHash<QString, zdb::EnumInfo> infos;
    for (const zdb::EnumInfo& info : zdb::getAllEnumInfos())
        infos.insert(info.name, info);

    QSet<int> kinds;
    QStringList mismatches;
    zdb::forEachEnumType([&](auto tag) {
        using E = typename decltype(tag)::type;
        const QString name = zdb::getEnumTypeName<E>();
        zdb::EnumType kind{};
        if (!zdb::stringToEnumType(name, kind))
            return;
        kinds.insert(zdb::toInt(kind));
        const QByteArray typeName = "zazure::db::" + name.toUtf8();
        const auto check = [&](bool ok, const QString& what) {
            if (!ok)
                mismatches << name + QStringLiteral(": ") + what;
        };

        for (const auto& [raw, text] : infos.value(name).values) {
            const QVariant variant = QVariant::fromValue(static_cast<E>(raw));
            const QByteArray json = write(variant);
            check(json == "{\"type\":\"" + typeName + "\",\"value\":\"" + text.toUtf8() + "\"}",
                  QString::fromUtf8(json));
            QVariant back;
            const QString error = read(json, back);
            check(error.isEmpty() && same(back, variant), text + QStringLiteral(" read back: ") + error);
            check(back.userType() == qMetaTypeId<E>(), text + QStringLiteral(" type"));
        }
        // Both tables reach this very type, with or without enumerators.
        const E unnamed = static_cast<E>(1 << 20);
        check(serializeEnum(kind, QVariant::fromValue(unnamed)) == zdb::toString(unnamed),
              QStringLiteral("serialize dispatch"));
        QVariant target(QStringLiteral("before"));
        try {
            deserializeEnum(kind, target, QStringLiteral("x y"));
            check(false, QStringLiteral("deserialize accepted \"x y\""));
        } catch (const std::invalid_argument& e) {
            check(QString::fromUtf8(e.what()) == QStringLiteral("Unknown %1 value: x y").arg(name),
                  QStringLiteral("deserialize dispatch: ") + e.what());
        }
        check(target == QVariant(QStringLiteral("before")), QStringLiteral("target changed"));
    });

    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
    QCOMPARE(kinds.size(), 159);
    QCOMPARE(kinds.size(), zdb::getAllEnumTypeValues().size());
}

void VariantFormTest::dispatchRejectsKindsWithoutEntry() {
    for (int missing : {0, 3, 196}) {
        const auto kind = static_cast<zdb::EnumType>(missing);
        QVERIFY_EXCEPTION_THROWN(serializeEnum(kind, QVariant(1)), std::bad_function_call);
        QVariant target(QStringLiteral("before"));
        QVERIFY_EXCEPTION_THROWN(deserializeEnum(kind, target, QStringLiteral("Gate")), std::bad_function_call);
        QCOMPARE(target, QVariant(QStringLiteral("before")));
    }

    // A listed kind still works afterwards.
    QVariant target;
    deserializeEnum(zdb::EnumType::DoorKind, target, QStringLiteral("Gate"));
    QCOMPARE(target.userType(), qMetaTypeId<zdb::DoorKind>());
    QCOMPARE(serializeEnum(zdb::EnumType::DoorKind, target), QStringLiteral("Gate"));
    // A variant of another type is taken as Qt converts it, else as 0.
    QCOMPARE(serializeEnum(zdb::EnumType::DoorKind, QVariant(3)), QStringLiteral("Tripod"));
    QCOMPARE(serializeEnum(zdb::EnumType::DoorKind, QVariant(QStringLiteral("nonsense"))), QStringLiteral("Door"));
    QCOMPARE(serializeEnum(zdb::EnumType::DoorKind, QVariant()), QStringLiteral("Door"));
}

void VariantFormTest::variantFieldsOfRecords() {
    variant_test::Row row;
    row.setting_ = QVariant::fromValue(zc::SMTPSSLTolerance::AllowSelfSigned);
    row.cells_.insert(QStringLiteral("id"), 12);
    row.cells_.insert(QStringLiteral("kind"), QVariant::fromValue(zdb::DoorKind::Gate));
    const QByteArray json = zazure::test::writeRecord(row);
    QCOMPARE(json, QByteArray(R"({"setting":{"type":"zazure::common::SMTPSSLTolerance","value":"AllowSelfSigned"},)"
                              R"("cells":{"id":{"type":"int","value":12},)"
                              R"("kind":{"type":"zazure::db::DoorKind","value":"Gate"}}})"));

    variant_test::Row back;
    QCOMPARE(zazure::test::readRecord(json, back), QString());
    COMPARE_VARIANTS(back.setting_, row.setting_);
    QCOMPARE(back.cells_, row.cells_);

    // A failed read leaves the fields as they were.
    variant_test::Row kept = row;
    QCOMPARE(zazure::test::readRecord(R"({"setting": {"type": "no::Such", "value": 1}, "cells": {}})", kept),
             kNotSupported + "no::Such");
    COMPARE_VARIANTS(kept.setting_, row.setting_);
    QCOMPARE(kept.cells_, row.cells_);
}

QTEST_GUILESS_MAIN(VariantFormTest)
#include "tst_variant_form.moc"
