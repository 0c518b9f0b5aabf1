#include "serialization/JsonTestSupport.h"

#include "serialization/Forms.h"
#include "tovk_serialization/ResizeQList.h"
#include "tovk_serialization/ShouldReference.h"
#include "zazure_entity/EntityTypes.h"

#include <QtTest>

#include <algorithm>
#include <climits>
#include <functional>
#include <tuple>
#include <vector>

using tovk::serialization::InputArchive;
using tovk::serialization::SerializableData;
using zazure::db::EntityType;
using namespace zazure::test;

namespace {

struct Point {
    int x_ = 0;
    int y_ = 0;

    template <class Archive> void serialize(Archive& archive) {
        SerializableData::setupSerialization(
            archive, SerializableData::FieldList<Archive>{
                         {"x", SerializableData::serializeItem<Archive>(x_)},
                         {"y", SerializableData::serializeItem<Archive>(y_)},
                     });
    }
    friend bool operator<(const Point& a, const Point& b) {
        return std::tie(a.x_, a.y_) < std::tie(b.x_, b.y_);
    }
};

// A record whose members are containers, read and written by the field list.
struct Holder {
    QList<int> list_;
    QMap<int, int> map_;
    QPair<int, QString> pair_;

    template <class Archive> void serialize(Archive& archive) {
        using S = SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           {"list", S::serializeItem<Archive>(list_)},
                                           {"map", S::serializeItem<Archive>(map_)},
                                           {"pair", S::serializeItem<Archive>(pair_)},
                                       });
    }
};

// JSON text without the whitespace the writer puts between tokens.
QByteArray compact(const QByteArray& json) {
    QByteArray out;
    bool inString = false;
    bool escaped = false;
    for (const char c : json) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ' ' || c == '\n') {
            continue;
        }
        out += c;
    }
    return out;
}

template <class T> QByteArray render(const T& value) {
    return compact(writeMember(value));
}
// Sets and hashes have no fixed order: shown sorted.
template <class T> QByteArray render(const QSet<T>& set) {
    QList<T> items = set.values();
    std::sort(items.begin(), items.end());
    return render(items);
}
template <class K, class V> QByteArray render(const QHash<K, V>& hash) {
    QMap<K, V> sorted;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        sorted.insert(it.key(), it.value());
    return render(sorted);
}

// Reads straight into the target, without the copy readMember makes, so
// that what a failed read leaves behind shows.
template <class T> QString readInto(const QByteArray& json, T& value) {
    const QByteArray document = "{\"v\": " + json + "}";
    try {
        InputArchive archive(document.constData(), static_cast<std::size_t>(document.size()));
        tovk::serialization::readValue(archive, "v", value);
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

using Writer = std::function<QByteArray()>;
// Reads JSON into a prepared target; gives the target written back, after
// the error text and " | " when the read failed.
using Reader = std::function<QByteArray(const QByteArray&)>;

template <class T> Writer written(T value) {
    return [value] { return render(value); };
}

template <class T> Reader into(T initial) {
    return [initial](const QByteArray& json) {
        T value = initial;
        const QString error = readInto(json, value);
        const QByteArray shown = render(value);
        return error.isEmpty() ? shown : error.toUtf8() + " | " + shown;
    };
}

const QByteArray kInt = "rapidjson internal assertion failure: data_.f.flags & kIntFlag";
const QByteArray kUint = "rapidjson internal assertion failure: data_.f.flags & kUintFlag";
const QByteArray kArray = "rapidjson internal assertion failure: IsArray()";
const QByteArray kObject = "rapidjson internal assertion failure: IsObject()";
const QByteArray kString = "rapidjson internal assertion failure: IsString()";
const QByteArray kBool = "rapidjson internal assertion failure: IsBool()";
QByteArray missing(const char* name) {
    return QByteArray("JSON Parsing failed - provided NVP (") + name + ") not found";
}

static_assert(std::is_same_v<tovk::serialization::internal::should_reference<bool>::type, bool>);
static_assert(std::is_same_v<tovk::serialization::internal::should_reference<double>::type, double>);
static_assert(std::is_same_v<tovk::serialization::internal::should_reference<QString>::type,
                             const QString&>);
static_assert(std::is_same_v<tovk::serialization::internal::should_reference<EntityType>::type,
                             const EntityType&>);

} // namespace

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Reader)

class ContainerFormsTest : public QObject {
    Q_OBJECT

private slots:
    void writes_data();
    void writes();
    void sequencesRead_data();
    void sequencesRead();
    void pairsRead_data();
    void pairsRead();
    void mapsRead_data();
    void mapsRead();
    void unreadableMapKeysAreSkipped_data();
    void unreadableMapKeysAreSkipped();
    void nestedFormsRoundTrip();
    void recordMembers();
    void resizeQList();
};

void ContainerFormsTest::writes_data() {
    QTest::addColumn<Writer>("write");
    QTest::addColumn<QByteArray>("json");

    QMultiMap<int, int> twiceUnderFive;
    twiceUnderFive.insert(5, 1);
    twiceUnderFive.insert(5, 2);
    QMultiMap<Point, int> twiceUnderPoint;
    twiceUnderPoint.insert({1, 1}, 1);
    twiceUnderPoint.insert({1, 1}, 2);

    QTest::newRow("empty list") << written(QList<int>{}) << QByteArray("[]");
    QTest::newRow("int list") << written(QList<int>{3, -7, INT_MIN})
                              << QByteArray("[3,-7,-2147483648]");
    QTest::newRow("string list") << written(QStringList{"a", QString(), "\xc3\xa9"})
                                 << QByteArray("[\"a\",\"\",\"\xc3\xa9\"]");
    QTest::newRow("date list") << written(QList<QDate>{QDate(2024, 1, 31), QDate()})
                               << QByteArray(R"(["2024-01-31",""])");
    QTest::newRow("enum list") << written(QList<EntityType>{EntityType::AccessGroup, EntityType::ACU})
                               << QByteArray(R"(["AccessGroup","ACU"])");
    QTest::newRow("record list") << written(QList<Point>{{1, 2}}) << QByteArray(R"([{"x":1,"y":2}])");
    QTest::newRow("empty set") << written(QSet<int>{}) << QByteArray("[]");
    QTest::newRow("set") << written(QSet<QString>{"x"}) << QByteArray(R"(["x"])");
    QTest::newRow("vector of pairs")
        << written(QVector<QPair<int, QString>>{{1, "a"}, {2, "b"}})
        << QByteArray(R"([{"first":1,"second":"a"},{"first":2,"second":"b"}])");
    QTest::newRow("std vector of bool") << written(std::vector<bool>{true, false})
                                        << QByteArray("[true,false]");
    QTest::newRow("list of lists") << written(QList<QList<int>>{{1}, {}}) << QByteArray("[[1],[]]");

    QTest::newRow("pair of dates") << written(qMakePair(QDate(2024, 1, 1), QDate(2024, 1, 31)))
                                   << QByteArray(R"({"first":"2024-01-01","second":"2024-01-31"})");
    QTest::newRow("std pair") << written(std::make_pair(true, QList<int>{4}))
                              << QByteArray(R"({"first":true,"second":[4]})");
    QTest::newRow("pair of pairs")
        << written(qMakePair(qMakePair(1, 2), qMakePair(3, 4)))
        << QByteArray(R"({"first":{"first":1,"second":2},"second":{"first":3,"second":4}})");

    QTest::newRow("empty map") << written(QMap<int, int>{}) << QByteArray("{}");
    QTest::newRow("int keys in number order")
        << written(QMap<int, int>{{10, 1}, {-1, 2}, {2, 3}}) << QByteArray(R"({"-1":2,"2":3,"10":1})");
    QTest::newRow("last inserted of a key") << written(QMap<int, int>(twiceUnderFive))
                                            << QByteArray(R"({"5":2})");
    QTest::newRow("text keys") << written(QMap<QString, int>{{"a", 1}, {"A", 2}, {"", 3}})
                               << QByteArray(R"({"":3,"A":2,"a":1})");
    QTest::newRow("date keys, null first")
        << written(QMap<QDate, int>{{QDate(2024, 3, 1), 1}, {QDate(), 2}, {QDate(2023, 12, 31), 3}})
        << QByteArray(R"({"":2,"2023-12-31":3,"2024-03-01":1})");
    QTest::newRow("enum keys in value order")
        << written(QMap<EntityType, QList<int>>{{EntityType::AccessGroup, {}}, {EntityType::ACU, {1}}})
        << QByteArray(R"({"ACU":[1],"AccessGroup":[]})");
    QTest::newRow("map of maps")
        << written(QMap<int, QMap<QDate, int>>{{7, {{QDate(2024, 3, 1), 480}}}, {12, {}}})
        << QByteArray(R"({"7":{"2024-03-01":480},"12":{}})");
    QTest::newRow("hash") << written(QHash<int, QString>{{5, "x"}}) << QByteArray(R"({"5":"x"})");
    QTest::newRow("empty record-keyed map") << written(QMap<Point, int>{}) << QByteArray("[]");
    QTest::newRow("record keys")
        << written(QMap<Point, QPair<int, int>>{{{1, 2}, {3, 4}}})
        << QByteArray(R"([{"key":{"x":1,"y":2},"value":{"first":3,"second":4}}])");
    QTest::newRow("record keys, every entry") << written(QMap<Point, int>(twiceUnderPoint))
                                              << QByteArray(R"([{"key":{"x":1,"y":1},"value":2},)"
                                                            R"({"key":{"x":1,"y":1},"value":1}])");
}

void ContainerFormsTest::writes() {
    QFETCH(Writer, write);
    QFETCH(QByteArray, json);
    QCOMPARE(write(), json);
}

void ContainerFormsTest::sequencesRead_data() {
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("result");

    const QList<int> five{9, 9, 9, 9, 9};
    QTest::newRow("shorter array") << into(five) << QByteArray("[1, 2, 3]") << QByteArray("[1,2,3]");
    QTest::newRow("longer array") << into(QList<int>{9}) << QByteArray("[1, 2]") << QByteArray("[1,2]");
    QTest::newRow("empty array") << into(five) << QByteArray("[]") << QByteArray("[]");
    QTest::newRow("object") << into(QList<int>{9}) << QByteArray("{}") << kArray + " | [9]";
    QTest::newRow("null") << into(QList<int>{9}) << QByteArray("null") << kObject + " | [9]";
    QTest::newRow("fraction") << into(QList<int>{9}) << QByteArray("[1, 2.5]") << kInt + " | [9]";
    QTest::newRow("too big") << into(QList<int>{9}) << QByteArray("[3000000000]") << kInt + " | [9]";
    QTest::newRow("number as text") << into(QList<int>{9}) << QByteArray(R"(["4"])") << kInt + " | [9]";
    QTest::newRow("ushort") << into(QList<unsigned short>{}) << QByteArray("[0, 65535]")
                            << QByteArray("[0,65535]");
    QTest::newRow("ushort out of range")
        << into(QList<unsigned short>{}) << QByteArray("[1, 70000]")
        << QByteArray("Value 70000 is out of range for an unsigned short | []");
    QTest::newRow("negative ushort") << into(QList<unsigned short>{}) << QByteArray("[-1]")
                                     << kUint + " | []";
    QTest::newRow("string list") << into(QStringList{"old"}) << QByteArray(R"(["a", ""])")
                                 << QByteArray(R"(["a",""])");
    QTest::newRow("null in string list") << into(QStringList{"old"}) << QByteArray(R"(["a", null])")
                                         << kString + R"( | ["old"])";
    QTest::newRow("date list") << into(QList<QDate>{}) << QByteArray(R"(["2024-02-29", "x"])")
                               << QByteArray(R"(["2024-02-29",""])");

    // Elements start from defaults, never from what the list held.
    QTest::newRow("records are fresh") << into(QList<Point>{{1, 2}, {3, 4}}) << QByteArray(R"([{"x": 9}])")
                                       << QByteArray(R"([{"x":9,"y":0}])");
    QTest::newRow("failed record list kept")
        << into(QList<Point>{{1, 2}}) << QByteArray(R"([{"x": 5}, {"x": "a"}])")
        << kInt + R"( | [{"x":1,"y":2}])";
    QTest::newRow("unknown enumerator is fresh")
        << into(QList<EntityType>{EntityType::AccessGroup, EntityType::AccessGroup})
        << QByteArray(R"(["AccessPrivilege", "Nonsense"])") << QByteArray(R"(["AccessPrivilege","ACU"])");
    QTest::newRow("enum as number") << into(QList<EntityType>{}) << QByteArray("[1]") << kString + " | []";

    QTest::newRow("vector") << into(QVector<int>{7, 7}) << QByteArray("[1]") << QByteArray("[1]");
    QTest::newRow("vector failure") << into(QVector<int>{7, 7}) << QByteArray("[1, null]")
                                    << kInt + " | [7,7]";
    QTest::newRow("std vector of bool") << into(std::vector<bool>{false}) << QByteArray("[true, false]")
                                        << QByteArray("[true,false]");
    QTest::newRow("std vector failure") << into(std::vector<bool>{false}) << QByteArray("[true, 0]")
                                        << kBool + " | [false]";
    QTest::newRow("nested lists") << into(QList<QList<int>>{{5, 5}}) << QByteArray("[[], [1, 2]]")
                                  << QByteArray("[[],[1,2]]");

    QTest::newRow("set collapses") << into(QSet<int>{9}) << QByteArray("[1, 1, 2]") << QByteArray("[1,2]");
    QTest::newRow("set emptied") << into(QSet<int>{9}) << QByteArray("[]") << QByteArray("[]");
    QTest::newRow("set failure") << into(QSet<QString>{"old"}) << QByteArray(R"(["a", 1])")
                                 << kString + R"( | ["old"])";
    QTest::newRow("set of pairs")
        << into(QSet<QPair<QString, QString>>{{"o", "o"}})
        << QByteArray(R"([{"first": "a", "second": "b"}, {"second": "b", "first": "a"}])")
        << QByteArray(R"([{"first":"a","second":"b"}])");
}

void ContainerFormsTest::sequencesRead() {
    QFETCH(Reader, read);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, result);
    QCOMPARE(read(json), result);
}

void ContainerFormsTest::pairsRead_data() {
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("result");

    const auto ints = into(qMakePair(5, 6));
    const QByteArray kept = R"( | {"first":5,"second":6})";
    QTest::newRow("in order") << ints << QByteArray(R"({"first": 1, "second": 2})")
                              << QByteArray(R"({"first":1,"second":2})");
    QTest::newRow("any order, extra members")
        << ints << QByteArray(R"({"second": 2, "other": [null], "first": 1})")
        << QByteArray(R"({"first":1,"second":2})");
    QTest::newRow("array") << ints << QByteArray("[1, 2]") << missing("first") + kept;
    QTest::newRow("null") << ints << QByteArray("null") << kObject + kept;
    QTest::newRow("names are exact") << ints << QByteArray(R"({"First": 1, "Second": 2})")
                                     << missing("first") + kept;
    // The whole pair is kept, not just the half before the failure.
    QTest::newRow("no second") << ints << QByteArray(R"({"first": 1})") << missing("second") + kept;
    QTest::newRow("bad half") << ints << QByteArray(R"({"first": 1, "second": true})") << kInt + kept;
    QTest::newRow("record half is fresh")
        << into(qMakePair(Point{1, 2}, QString("x"))) << QByteArray(R"({"first": {"y": 3}, "second": "s"})")
        << QByteArray(R"({"first":{"x":0,"y":3},"second":"s"})");
    QTest::newRow("std pair") << into(std::make_pair(QList<int>{1}, false))
                              << QByteArray(R"({"first": [2, 3], "second": true})")
                              << QByteArray(R"({"first":[2,3],"second":true})");
    QTest::newRow("unsigned halves")
        << into(qMakePair(0u, static_cast<unsigned short>(0))) << QByteArray(R"({"first": -1, "second": 1})")
        << kUint + R"( | {"first":0,"second":0})";
    QTest::newRow("list of pairs")
        << into(QList<QPair<int, int>>{{9, 9}, {9, 9}, {9, 9}})
        << QByteArray(R"([{"first": 1, "second": 2}, {"second": 4, "first": 3}])")
        << QByteArray(R"([{"first":1,"second":2},{"first":3,"second":4}])");
    QTest::newRow("list of pairs failure")
        << into(QList<QPair<int, int>>{{9, 9}}) << QByteArray(R"([{"first": 1, "second": 2}, [3, 4]])")
        << missing("first") + R"( | [{"first":9,"second":9}])";
}

void ContainerFormsTest::pairsRead() {
    QFETCH(Reader, read);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, result);
    QCOMPARE(read(json), result);
}

void ContainerFormsTest::mapsRead_data() {
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("result");

    const auto ints = into(QMap<int, int>{{1, 1}});
    const QByteArray kept = R"( | {"1":1})";
    QTest::newRow("replaces") << ints << QByteArray(R"({"10": 1, "-1": 2, "2": 3})")
                              << QByteArray(R"({"-1":2,"2":3,"10":1})");
    QTest::newRow("empty object") << ints << QByteArray("{}") << QByteArray("{}");
    QTest::newRow("empty array") << ints << QByteArray("[]") << QByteArray("{}");
    QTest::newRow("array") << ints << QByteArray("[1, 2]") << QByteArray("{}");
    QTest::newRow("null") << ints << QByteArray("null") << kObject + kept;
    QTest::newRow("text value") << ints << QByteArray(R"({"1": 4, "5": "7"})") << kInt + kept;
    QTest::newRow("fraction value") << ints << QByteArray(R"({"1": 4, "5": 7.5})") << kInt + kept;
    QTest::newRow("last of a key wins") << ints << QByteArray(R"({"5": 1, "5": 2})")
                                        << QByteArray(R"({"5":2})");
    QTest::newRow("leading zero") << ints << QByteArray(R"({"05": 1, "-0": 2})")
                                  << QByteArray(R"({"0":2,"5":1})");
    QTest::newRow("text keys") << into(QMap<QString, QString>{{"old", "x"}})
                               << QByteArray(R"({"a": "1", "A": "2", "": "3", "\u00e9": "4"})")
                               << QByteArray("{\"\":\"3\",\"A\":\"2\",\"a\":\"1\",\"\xc3\xa9\":\"4\"}");
    QTest::newRow("enum keys") << into(QMap<EntityType, int>{})
                               << QByteArray(R"({"AccessGroup": 1, "ACU": 2})")
                               << QByteArray(R"({"ACU":2,"AccessGroup":1})");
    QTest::newRow("byte array values")
        << into(QMap<QString, QByteArray>{}) << QByteArray(R"({"a": "<NULL>", "b": "aGk="})")
        << QByteArray(R"({"a":"<NULL>","b":"aGk="})");
    QTest::newRow("list values") << into(QMap<int, QList<int>>{}) << QByteArray(R"({"1": [2, 3]})")
                                 << QByteArray(R"({"1":[2,3]})");
    QTest::newRow("object for list value") << into(QMap<int, QList<int>>{}) << QByteArray(R"({"1": {}})")
                                           << kArray + " | {}";
    QTest::newRow("number for list value") << into(QMap<int, QList<int>>{}) << QByteArray(R"({"1": 5})")
                                           << kObject + " | {}";
    QTest::newRow("maps of maps")
        << into(QMap<QDate, QMap<int, int>>{})
        << QByteArray(R"({"2024-03-01": {"2": 3}, "2024-03-02": [1, 2], "2024-03-03": {}})")
        << QByteArray(R"({"2024-03-01":{"2":3},"2024-03-02":{},"2024-03-03":{}})");
    QTest::newRow("failed inner map")
        << into(QMap<int, QMap<int, int>>{{8, {{8, 8}}}}) << QByteArray(R"({"1": {"2": 3}, "4": {"5": null}})")
        << kInt + R"( | {"8":{"8":8}})";
    QTest::newRow("records are fresh")
        << into(QMap<int, Point>{{1, {5, 5}}}) << QByteArray(R"({"1": {"x": 2}})")
        << QByteArray(R"({"1":{"x":2,"y":0}})");
    QTest::newRow("hash") << into(QHash<int, int>{{7, 7}}) << QByteArray(R"({"2": 1, "1": 2})")
                          << QByteArray(R"({"1":2,"2":1})");

    const auto points = into(QMap<Point, int>{{{9, 9}, 9}});
    const QByteArray pointsKept = R"( | [{"key":{"x":9,"y":9},"value":9}])";
    QTest::newRow("record keys")
        << points << QByteArray(R"([{"value": 5, "other": 0, "key": {"y": 2, "x": 1}}, {"key": {}, "value": 6}])")
        << QByteArray(R"([{"key":{"x":0,"y":0},"value":6},{"key":{"x":1,"y":2},"value":5}])");
    QTest::newRow("record keys, empty") << points << QByteArray("[]") << QByteArray("[]");
    QTest::newRow("record keys, object") << points << QByteArray("{}") << kArray + pointsKept;
    QTest::newRow("record keys, no value") << points << QByteArray(R"([{"key": {"x": 1}}])")
                                           << missing("value") + pointsKept;
    QTest::newRow("record keys, no key") << points << QByteArray(R"([{"value": 1}])")
                                         << missing("key") + pointsKept;
    QTest::newRow("record keys, scalar element") << points << QByteArray("[1]") << kObject + pointsKept;
}

void ContainerFormsTest::mapsRead() {
    QFETCH(Reader, read);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, result);
    QCOMPARE(read(json), result);
}

QStringList skipped(const QStringList& names) {
    QStringList messages;
    for (const QString& name : names)
        messages << QStringLiteral("Skipped the JSON map member \"%1\": its name is not a key of "
                                   "the map")
                        .arg(name);
    return messages;
}

void ContainerFormsTest::unreadableMapKeysAreSkipped_data() {
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QStringList>("logged");

    QTest::newRow("int") << into(QMap<int, int>{}) << QByteArray(R"({"x": 1, "2": 3, "": 4, "1.5": 5})")
                         << QByteArray(R"({"2":3})") << skipped({"x", "", "1.5"});
    QTest::newRow("int out of range") << into(QMap<int, int>{}) << QByteArray(R"({"2147483648": 1})")
                                      << QByteArray("{}") << skipped({"2147483648"});
    // The empty name is how a null date key is written; it reads back as one.
    QTest::newRow("date") << into(QMap<QDate, int>{})
                          << QByteArray(R"({"2024-13-01": 1, "": 2, "2024-03-01": 3, "1.3.2024": 4})")
                          << QByteArray(R"({"":2,"2024-03-01":3})")
                          << skipped({"2024-13-01", "1.3.2024"});
    QTest::newRow("date-time") << into(QMap<QDateTime, int>{})
                               << QByteArray(R"({"2024-03-01 08:30:00": 1, "later": 2, "": 3})")
                               << QByteArray(R"({"":3,"2024-03-01 08:30:00.000":1})")
                               << QStringList{"Unreadable date-time \"later\" read as an invalid "
                                              "date-time"} + skipped({"later"});
    QTest::newRow("enum") << into(QMap<EntityType, int>{})
                          << QByteArray(R"({"Nonsense": 1, "acu": 2, "ACU": 3})")
                          << QByteArray(R"({"ACU":3})") << skipped({"Nonsense", "acu"});
    QTest::newRow("nested") << into(QMap<QDate, QMap<int, int>>{})
                            << QByteArray(R"({"2024-03-01": {"a": 1, "1": 2}})")
                            << QByteArray(R"({"2024-03-01":{"1":2}})") << skipped({"a"});
}

void ContainerFormsTest::unreadableMapKeysAreSkipped() {
    QFETCH(Reader, read);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, result);
    QFETCH(QStringList, logged);
    for (const QString& message : logged)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
    QCOMPARE(read(json), result);
}

void ContainerFormsTest::nestedFormsRoundTrip() {
    using Inner = QList<QPair<int, QList<EntityType>>>;
    using Deep = QMap<QDate, QMap<int, Inner>>;
    const Deep deep{
        {QDate(2024, 3, 1),
         {{-4, Inner{{1, {EntityType::ACU, EntityType::AccessGroup}}, {2, {}}}}, {5, Inner{}}}},
        {QDate(2024, 2, 29), {}},
    };
    const QByteArray json = render(deep);
    QCOMPARE(json, QByteArray(R"({"2024-02-29":{},"2024-03-01":{"-4":[{"first":1,"second":)"
                              R"(["ACU","AccessGroup"]},{"first":2,"second":[]}],"5":[]}})"));
    Deep back{{QDate(2000, 1, 1), {}}};
    QCOMPARE(readInto(json, back), QString());
    QCOMPARE(back, deep);

    using Keyed = QMap<Point, QMap<QString, QSet<int>>>;
    const Keyed keyed{{{1, 2}, {{"a", {3}}}}, {{0, 0}, {}}};
    const QByteArray keyedJson = render(keyed);
    QCOMPARE(keyedJson, QByteArray(R"([{"key":{"x":0,"y":0},"value":{}},)"
                                   R"({"key":{"x":1,"y":2},"value":{"a":[3]}}])"));
    Keyed keyedBack;
    QCOMPARE(readInto(keyedJson, keyedBack), QString());
    QCOMPARE(keyedBack, keyed);
}

void ContainerFormsTest::recordMembers() {
    Holder holder;
    holder.list_ = {1};
    holder.map_ = {{1, 1}};
    holder.pair_ = {1, "one"};
    QCOMPARE(writeRecord(holder),
             QByteArray(R"({"list":[1],"map":{"1":1},"pair":{"first":1,"second":"one"}})"));

    // An absent member keeps its contents; a member given twice ends as the
    // second occurrence says.
    QCOMPARE(readRecord(R"({"map": {"2": 2}, "map": {"3": 3}})", holder), QString());
    QCOMPARE(holder.map_, (QMap<int, int>{{3, 3}}));
    QCOMPARE(holder.list_, QList<int>{1});

    QCOMPARE(readRecord(R"({"pair": {"second": "two", "first": 2}, "list": []})", holder), QString());
    QCOMPARE(holder.pair_, qMakePair(2, QString("two")));
    QVERIFY(holder.list_.isEmpty());

    QCOMPARE(readRecord(R"({"list": [4, 5], "map": {"1": "x"}})", holder),
             QString::fromUtf8(kInt));
    QCOMPARE(holder.list_, (QList<int>{4, 5})); // read before the failure
    QCOMPARE(holder.map_, (QMap<int, int>{{3, 3}}));
}

void ContainerFormsTest::resizeQList() {
    using cereal::internal::resize_qlist;
    const QList<int> three{1, 2, 3};
    for (const auto& [size, expected] :
         std::vector<std::pair<int, QList<int>>>{{5, {1, 2, 3, 0, 0}}, {3, three}, {1, {1}}, {0, {}}, {-2, {}}}) {
        QList<int> list = three;
        resize_qlist(list, size);
        QCOMPARE(list, expected);
    }
    QList<QString> texts{"a"};
    resize_qlist(texts, 2);
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(0), QStringLiteral("a"));
    QVERIFY(texts.at(1).isNull());
    QList<QPair<unsigned, unsigned short>> pairs;
    resize_qlist(pairs, 1);
    QCOMPARE(pairs, (QList<QPair<unsigned, unsigned short>>{{0u, static_cast<unsigned short>(0)}}));
}

QTEST_GUILESS_MAIN(ContainerFormsTest)
#include "tst_container_forms.moc"
