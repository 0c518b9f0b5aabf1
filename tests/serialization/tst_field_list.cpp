#include "serialization/JsonTestSupport.h"

#include "zazure_entity/EntityBase.h"
#include "zazure_entity/Enums.h"

#include <QtTest>

using tovk::serialization::SerializableData;
using namespace zazure::test;

namespace {

struct Inner {
    int number_ = 0;
    bool flag_ = false;

    template <class Archive> void serialize(Archive& archive) {
        SerializableData::setupSerialization(
            archive, SerializableData::FieldList<Archive>{
                         {"number", SerializableData::serializeItem<Archive>(number_)},
                         {"flag", SerializableData::serializeItem<Archive>(flag_)},
                     });
    }
};

struct Outer {
    int id_ = 7;
    unsigned short port_ = 0;
    std::experimental::optional<int> limit_;
    int withDefault_ = 5;
    zazure::db::DoorAlertsMask alerts_ = zazure::db::DoorAlertsMask{};
    Inner inner_;
    int property_ = 0;

    template <class Archive> void serialize(Archive& archive) {
        using S = SerializableData;
        S::setupSerialization(
            archive,
            S::FieldList<Archive>{
                {"id", S::serializeItem<Archive>(id_)},
                {"port", S::serializeItem<Archive>(port_)},
                {"limit", S::serializeItem<Archive>(limit_)},
                {"withDefault", S::serializeOptional<Archive>(withDefault_, 5)},
                {"alerts", S::serializeItem<Archive>(alerts_)},
                {"inner", S::serializeItem<Archive>(inner_)},
                {"property", S::serializeItem<Archive>([this] { return property_; },
                                                       [this](int v) { property_ = v * 10; })},
            });
    }
};

} // namespace

class FieldListTest : public QObject {
    Q_OBJECT

private slots:
    void readsMembersInAnyOrderAndSkipsUnknownOnes();
    void writesInListOrder();
    void absentMembersKeepTheirValues();
    void failedReadsKeepTheTarget();
    void valueErrors_data();
    void valueErrors();
    void deepNestingIsRefused();
    void defaultsAndProperties();
    void matchesTheFirstFieldOfAKey_data();
    void matchesTheFirstFieldOfAKey();
};

void FieldListTest::readsMembersInAnyOrderAndSkipsUnknownOnes() {
    Outer outer;
    const QString error = readRecord(
        R"({"unknown": {"deep": [1, {"x": null}]}, "inner": {"flag": true, "other": "x",
            "number": 3}, "limit": 9, "id": 12, "property": 4, "Id": "ignored",
            "alerts": "nonsense", "port": 80, "trailing": 1})",
        outer);
    QCOMPARE(error, QString());
    QCOMPARE(outer.id_, 12);
    QCOMPARE(outer.port_, static_cast<unsigned short>(80));
    QVERIFY(outer.limit_);
    QCOMPARE(*outer.limit_, 9);
    QCOMPARE(outer.inner_.number_, 3);
    QVERIFY(outer.inner_.flag_);
    QCOMPARE(outer.property_, 40);
}

void FieldListTest::writesInListOrder() {
    Outer outer;
    outer.id_ = -3;
    outer.inner_.number_ = 1;
    outer.alerts_ = zazure::db::DoorAlertsMask{};
    QCOMPARE(writeRecord(outer),
             QByteArray(R"({"id":-3,"port":0,"alerts":"","inner":{"number":1,"flag":false},)"
                        R"("property":0})"));
    outer.limit_ = 2;
    outer.withDefault_ = 6;
    outer.alerts_ = zazure::db::DoorAlertsMask::ForcedOpen | zazure::db::DoorAlertsMask::UnknownCard;
    QCOMPARE(writeRecord(outer),
             QByteArray(R"({"id":-3,"port":0,"limit":2,"withDefault":6,"alerts":"ForcedOpen|UnknownCard",)"
                        R"("inner":{"number":1,"flag":false},"property":0})"));
}

void FieldListTest::absentMembersKeepTheirValues() {
    Outer outer;
    outer.limit_ = 4;
    outer.inner_.number_ = 8;
    QCOMPARE(readRecord("{}", outer), QString());
    QCOMPARE(outer.id_, 7);
    QVERIFY(!outer.limit_); // an optional field is empty unless its member is there
    QCOMPARE(outer.inner_.number_, 8);

    // A nested record is read into fresh defaults, not over what it held.
    QCOMPARE(readRecord(R"({"inner": {"flag": true}})", outer), QString());
    QCOMPARE(outer.inner_.number_, 0);
    QVERIFY(outer.inner_.flag_);
}

void FieldListTest::failedReadsKeepTheTarget() {
    Outer outer;
    outer.inner_.number_ = 5;
    const QString error = readRecord(R"({"id": 1, "inner": {"number": 9, "flag": "yes"}})", outer);
    QCOMPARE(error, QStringLiteral("rapidjson internal assertion failure: IsBool()"));
    QCOMPARE(outer.id_, 1);              // read before the failure
    QCOMPARE(outer.inner_.number_, 5);   // the failed record is left as it was
}

void FieldListTest::valueErrors_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("fraction for int") << QByteArray(R"({"id": 5.0})")
                                      << "rapidjson internal assertion failure: data_.f.flags & kIntFlag";
    QTest::newRow("null for int") << QByteArray(R"({"id": null})")
                                  << "rapidjson internal assertion failure: data_.f.flags & kIntFlag";
    QTest::newRow("negative port") << QByteArray(R"({"port": -1})")
                                   << "rapidjson internal assertion failure: data_.f.flags & kUintFlag";
    QTest::newRow("port out of range") << QByteArray(R"({"port": 70000})")
                                       << "Value 70000 is out of range for an unsigned short";
    QTest::newRow("record as number") << QByteArray(R"({"inner": 3})")
                                      << "rapidjson internal assertion failure: IsObject()";
    QTest::newRow("enum as number") << QByteArray(R"({"alerts": 1})")
                                    << "rapidjson internal assertion failure: IsString()";
    QTest::newRow("not json") << QByteArray(R"({"id": )")
                              << "JSON parse error at offset 7: Invalid value.";
}

void FieldListTest::valueErrors() {
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    Outer outer;
    QCOMPARE(readRecord(json, outer), error);
}

void FieldListTest::deepNestingIsRefused() {
    // Unknown members are skipped without descending, so depth only matters
    // where a type nests; the archive refuses to open nodes past its limit.
    QByteArray json;
    for (int i = 0; i < 300; ++i)
        json += "{\"inner\":";
    json += "{}";
    for (int i = 0; i < 300; ++i)
        json += "}";
    tovk::serialization::InputArchive archive(json.constData(), static_cast<std::size_t>(json.size()));
    QString error;
    try {
        for (int i = 0; i < 300; ++i) {
            archive.setNextName("inner");
            archive.startNode();
        }
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    QCOMPARE(error, QStringLiteral("JSON nesting is deeper than 200 levels"));
}

namespace {
struct Args {
    bool showSystemEvents_ = true;
    zazure::common::EntityQueryMethod method_ = zazure::common::EntityQueryMethod::HideDeleted;
    bool skipMethod = false;
    std::function<int()> getter;

    template <class Archive> void serialize(Archive& archive) {
        using S = SerializableData;
        using M = zazure::common::EntityQueryMethod;
        S::setupSerialization(
            archive,
            S::FieldList<Archive>{
                {"showSystemEvents", S::serializeOptional<Archive>(showSystemEvents_, true)},
                {"entityQueryMethod",
                 S::serializeOptional<Archive, M>(
                     M::ShowDeleted, [this] { return method_; }, [this](M v) { method_ = v; },
                     [](const M& v) { return v == M::ShowDeleted; },
                     [this] { return skipMethod; })},
            });
    }
};
} // namespace

void FieldListTest::defaultsAndProperties() {
    Args args;
    QCOMPARE(writeRecord(args), QByteArray(R"({"entityQueryMethod":"HideDeleted"})"));
    args.showSystemEvents_ = false;
    args.skipMethod = true; // a skip condition wins over a value that differs
    QCOMPARE(writeRecord(args), QByteArray(R"({"showSystemEvents":false})"));
    args.skipMethod = false;
    args.method_ = zazure::common::EntityQueryMethod::ShowDeleted;
    QCOMPARE(writeRecord(args), QByteArray(R"({"showSystemEvents":false})"));

    // Defaulted fields are read like plain ones.
    Args read;
    QCOMPARE(readRecord(R"({"entityQueryMethod": "ShowDeleted", "showSystemEvents": false})", read),
             QString());
    QVERIFY(!read.showSystemEvents_);
    QVERIFY(read.method_ == zazure::common::EntityQueryMethod::ShowDeleted);

    // A property with an empty getter fails when its member is due, not before.
    std::function<int()> empty;
    auto item = SerializableData::serializeItem<tovk::serialization::OutputArchive>(
        empty, [](int) {});
    std::ostringstream stream;
    tovk::serialization::OutputArchive archive(stream);
    item(archive, "x", SerializableData::Prepare);
    QVERIFY_EXCEPTION_THROWN(item(archive, "x", SerializableData::Member), std::bad_function_call);
}

namespace {

// Fields named by the given keys; each logs "<field index>=<value>;" when
// its member is read.
struct KeyedFields {
    QList<QByteArray> keys;
    QString log;

    void serialize(tovk::serialization::InputArchive& archive) {
        using S = SerializableData;
        using A = tovk::serialization::InputArchive;
        S::FieldList<A> fields;
        for (int i = 0; i < keys.size(); ++i)
            fields.emplace_back(keys[i].constData(), [this, i](A& a, const char* name, S::SerializationStage stage) {
                if (stage != S::Member)
                    return;
                int value = 0;
                tovk::serialization::readValue(a, name, value);
                log += QStringLiteral("%1=%2;").arg(i).arg(value);
            });
        S::setupSerialization(archive, fields);
    }
};

QList<QByteArray> numberedKeys(int count) {
    QList<QByteArray> keys;
    for (int i = 0; i < count; ++i)
        keys << "k" + QByteArray::number(i);
    return keys;
}

} // namespace

// Short and long field lists alike: a member goes to the first field of its
// key, whatever order the members come in; unknown members are skipped.
void FieldListTest::matchesTheFirstFieldOfAKey_data() {
    QTest::addColumn<QList<QByteArray>>("keys");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("log");
    QList<QByteArray> shortDup = numberedKeys(4);
    shortDup[3] = "k1";
    QList<QByteArray> longDup = numberedKeys(20);
    longDup[15] = "k3";
    QTest::newRow("short, in order") << numberedKeys(4) << QByteArray(R"({"k0":1,"k1":2,"k2":3,"k3":4})")
                                     << "0=1;1=2;2=3;3=4;";
    QTest::newRow("long, in order")
        << numberedKeys(20) << QByteArray(R"({"k0":1,"k1":2,"k2":3,"k18":4,"k19":5})")
        << "0=1;1=2;2=3;18=4;19=5;";
    QTest::newRow("long, reversed")
        << numberedKeys(20) << QByteArray(R"({"k19":1,"k12":2,"k11":3,"k0":4})") << "19=1;12=2;11=3;0=4;";
    QTest::newRow("long, unknown members")
        << numberedKeys(20) << QByteArray(R"({"x":0,"k5":1,"K6":9,"k6":2,"k":3,"k60":4,"k7":5})")
        << "5=1;6=2;7=5;";
    QTest::newRow("short, repeated key") << shortDup << QByteArray(R"({"k0":1,"k2":2,"k1":3})")
                                         << "0=1;2=2;1=3;";
    QTest::newRow("long, repeated key after its twin's neighbour")
        << longDup << QByteArray(R"({"k14":1,"k3":2,"k16":3})") << "14=1;3=2;16=3;";
    QTest::newRow("long, repeated member")
        << numberedKeys(20) << QByteArray(R"({"k4":1,"k4":2,"k5":3,"k4":4})") << "4=1;4=2;5=3;4=4;";
    QTest::newRow("long, empty object") << numberedKeys(20) << QByteArray("{}") << "";
}

void FieldListTest::matchesTheFirstFieldOfAKey() {
    QFETCH(QList<QByteArray>, keys);
    QFETCH(QByteArray, json);
    QFETCH(QString, log);
    KeyedFields record;
    record.keys = keys;
    QCOMPARE(readRecord(json, record), QString());
    QCOMPARE(record.log, log);
}

QTEST_GUILESS_MAIN(FieldListTest)
#include "tst_field_list.moc"
