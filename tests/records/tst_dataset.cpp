#include "serialization/JsonTestSupport.h"

#include "zazure_common/CommonEnums.h"
#include "zazure_common/DataSet.h"
#include "zazure_entity_serialization/EntitySerialization.h"

#include <QtTest>

#include <algorithm>

using namespace zazure::db;
using namespace zazure::test;
using zazure::common::DataSet;
using zazure::common::RelationChange;
using zazure::common::RelationWithKeys;

namespace {

const char* const kNoRel = R"({"polymorphic_id": 0})";
const char* const kCardUser =
    R"({"polymorphic_id": 2147483649, "polymorphic_name": "zazure::db::CardUserRelation",
        "ptr_wrapper": {"id": 2147483649, "data": {}}})";

// A record as short text: "CardUserRelation 1 2 <- (null 3 4)".
QString describe(const RelationWithKeys& record) {
    QString text = record.getRelation() ? toString(record.getRelation()->getRelationType())
                                        : QStringLiteral("null");
    text += QStringLiteral(" %1 %2").arg(record.getFirstId()).arg(record.getSecondId());
    if (record.getOldRelation())
        text += QStringLiteral(" <- (") + describe(*record.getOldRelation()) + QLatin1Char(')');
    return text;
}

// A data set as short text: token, entities by type ("User 1 2"), relations
// by type ("CardUserRelation 1-2"), each part sorted.
QString describe(const DataSet& dataSet) {
    QStringList parts{dataSet.getToken().toString()};
    const auto& entities = dataSet.getEntities();
    for (auto it = entities.cbegin(); it != entities.cend(); ++it) {
        QStringList ids;
        for (const auto& entity : it.value())
            ids << (entity ? QString::number(entity->getId()) : QStringLiteral("null"));
        ids.sort();
        parts << (toString(it.key()) + QLatin1Char(' ') + ids.join(QLatin1Char(' '))).trimmed();
    }
    const auto& relations = dataSet.getRelations();
    for (auto it = relations.cbegin(); it != relations.cend(); ++it) {
        QStringList records;
        for (const auto& record : it.value())
            records << QStringLiteral("%1-%2").arg(record.getFirstId()).arg(record.getSecondId());
        records.sort();
        parts << (toString(it.key()) + QLatin1Char(' ') + records.join(QLatin1Char(' '))).trimmed();
    }
    return parts.join(QStringLiteral("; "));
}

// Reads the data set object {"v": <json>} into dataSet; the error text or "".
QString readObject(const QByteArray& json, DataSet& dataSet) {
    const QByteArray document = "{\"v\": " + json + "}";
    try {
        InputArchive archive(document.constData(), static_cast<std::size_t>(document.size()));
        archive.setNextName("v");
        archive.startNode();
        dataSet.load(archive);
        archive.finishNode();
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

const QString kToken = QStringLiteral("{6f1c2a8e-0b7d-4c43-9a51-3e2f7d9b8c10}");
const QString kOtherToken = QStringLiteral("{00000000-0000-0000-0000-0000000000aa}");

std::shared_ptr<Entity> makeEntity(EntityType type, int id) {
    std::shared_ptr<Entity> entity = createEntity(type);
    entity->setId(id);
    return entity;
}

// An entity element introducing its class and object under the given numbers.
QByteArray entityJson(const char* className, int classNumber, int objectNumber, int id) {
    return QStringLiteral(R"({"polymorphic_id": %1, "polymorphic_name": "zazure::db::%2",
                              "ptr_wrapper": {"id": %3, "data": {"id": %4}}})")
        .arg(2147483648u + static_cast<uint>(classNumber))
        .arg(QLatin1String(className))
        .arg(2147483648u + static_cast<uint>(objectNumber))
        .arg(id)
        .toUtf8();
}

// Written JSON without line breaks and blanks (no test text holds blanks).
QByteArray compact(QByteArray json) {
    return json.replace('\n', "").replace(' ', "");
}

} // namespace

class DataSetTest : public QObject {
    Q_OBJECT

private slots:
    void relationWithKeysReads_data();
    void relationWithKeysReads();
    void relationWithKeysWrites_data();
    void relationWithKeysWrites();
    void relationWithKeysHashAndEquality();

    void dataSetObjectReads_data();
    void dataSetObjectReads();
    void dataSetsRoundTrip();
    void sharedDataSetPointers_data();
    void sharedDataSetPointers();
    void changeTagsAndIndex();

    void idAndRelationMaps_data();
    void idAndRelationMaps();
};

// ---------------------------------------------------------------------------
// Relation with keys

void DataSetTest::relationWithKeysReads_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected"); // describe() of the result
    QTest::addColumn<QString>("error");

    auto nested = [](int levels) {
        QByteArray json = R"({"fId": 0, "sId": 0})";
        for (int i = 1; i <= levels; ++i)
            json = QByteArray(R"({"fId": )") + QByteArray::number(i) + R"(, "sId": 0, "oldRel": )" +
                   json + "}";
        return json;
    };
    QString chain = QStringLiteral("null 0 0");
    for (int i = 1; i <= RelationWithKeys::MaxOldRelationDepth; ++i)
        chain = QStringLiteral("null %1 0 <- (").arg(i) + chain + QLatin1Char(')');

    QTest::newRow("any member order")
        << QByteArray(R"({"sId": 7, "fId": 12, "rel": )") + kCardUser + "}"
        << "CardUserRelation 12 7" << "";
    QTest::newRow("null relation, negative ids")
        << QByteArray(R"({"rel": )") + kNoRel + R"(, "fId": -5, "sId": -2147483648})"
        << "null -5 -2147483648" << "";
    // Mended: an unknown member is passed over, the members after it count.
    QTest::newRow("unknown member is skipped")
        << QByteArray(R"({"fId": 1, "comment": {"x": [1]}, "sId": 2})") << "null 1 2" << "";
    QTest::newRow("missing members keep the defaults") << QByteArray("{}") << "null 0 0" << "";
    QTest::newRow("array instead of object reads nothing") << QByteArray("[1, 2]") << "null 0 0"
                                                           << "";
    QTest::newRow("old relation, two levels")
        << QByteArray(R"({"rel": )") + kCardUser +
               R"(, "fId": 3, "sId": 4, "oldRel": {"rel": {"polymorphic_id": 1, "ptr_wrapper": {"id": 1}},
                  "fId": 3, "sId": 5, "oldRel": {"rel": {"polymorphic_id": 0}, "fId": 3, "sId": 6}}})"
        << "CardUserRelation 3 4 <- (CardUserRelation 3 5 <- (null 3 6))" << "";
    QTest::newRow("old relation at the depth limit")
        << nested(RelationWithKeys::MaxOldRelationDepth) << chain << "";

    const QString unchanged;
    QTest::newRow("old relation past the depth limit")
        << nested(RelationWithKeys::MaxOldRelationDepth + 1) << unchanged
        << "\"oldRel\" is nested deeper than 32 levels";
    QTest::newRow("rel not an object") << QByteArray(R"({"rel": 5})") << unchanged
                                       << "rapidjson internal assertion failure: IsObject()";
    QTest::newRow("oldRel null") << QByteArray(R"({"fId": 9, "oldRel": null})") << unchanged
                                 << "rapidjson internal assertion failure: IsObject()";
    QTest::newRow("rel without polymorphic_id")
        << QByteArray(R"({"rel": {"ptr_wrapper": {}}})") << unchanged
        << "JSON Parsing failed - provided NVP (polymorphic_id) not found";
    QTest::newRow("negative polymorphic_id")
        << QByteArray(R"({"rel": {"polymorphic_id": -1}})") << unchanged
        << "rapidjson internal assertion failure: data_.f.flags & kUintFlag";
    QTest::newRow("exact-class path")
        << QByteArray(R"({"rel": {"polymorphic_id": 1073741824, "ptr_wrapper": {"id": 2147483649}}})")
        << unchanged
        << "Cannot load a polymorphic type that is not default constructable and does not have a "
           "load_and_construct function";
    QTest::newRow("fId fractional") << QByteArray(R"({"fId": 1.0})") << unchanged
                                    << "rapidjson internal assertion failure: data_.f.flags & kIntFlag";
    QTest::newRow("sId too large") << QByteArray(R"({"fId": 1, "sId": 3000000000})") << unchanged
                                   << "rapidjson internal assertion failure: data_.f.flags & kIntFlag";
    QTest::newRow("class number never introduced")
        << QByteArray(R"({"rel": {"polymorphic_id": 3, "ptr_wrapper": {"id": 1}}})") << unchanged
        << "Error while trying to deserialize a polymorphic pointer. Could not find type id 3";
    QTest::newRow("unknown class")
        << QByteArray(R"({"rel": {"polymorphic_id": 2147483649, "polymorphic_name": "zazure::db::Nope",
                          "ptr_wrapper": {"id": 2147483649, "data": {}}}})")
        << unchanged << "Trying to load an unregistered polymorphic type (zazure::db::Nope)";
}

void DataSetTest::relationWithKeysReads() {
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    QFETCH(QString, error);

    // A record to read over: it has an old relation that a read replaces.
    RelationWithKeys record(nullptr, 77, 88);
    record.setOldRelation(RelationWithKeys(nullptr, 1, 1));
    const QString before = describe(record);

    const QString actual = readMember(json, record);
    if (error.isEmpty()) {
        QCOMPARE(actual, QString());
        QCOMPARE(describe(record), expected);
    } else {
        QVERIFY2(actual.startsWith(error), qPrintable(actual));
        if (!error.startsWith(QLatin1String("Trying")))
            QCOMPARE(actual, error);
        QCOMPARE(describe(record), before); // a failed read changes nothing
    }
}

void DataSetTest::relationWithKeysWrites_data() {
    QTest::addColumn<QString>("shape"); // "null" or "shared" relation objects
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("null relation, negative ids, no old relation")
        << "null" << QByteArray(R"({"rel":{"polymorphic_id":0},"fId":-5,"sId":7})");
    QTest::newRow("one relation object in both levels is written once")
        << "shared"
        << QByteArray(R"({"rel":{"polymorphic_id":2147483649,"polymorphic_name":"zazure::db::CardUserRelation",)"
                      R"("ptr_wrapper":{"id":2147483649,"data":{}}},"fId":3,"sId":4,)"
                      R"("oldRel":{"rel":{"polymorphic_id":1,"ptr_wrapper":{"id":1}},"fId":3,"sId":5,)"
                      R"("oldRel":{"rel":{"polymorphic_id":0},"fId":3,"sId":6}}})");
}

void DataSetTest::relationWithKeysWrites() {
    QFETCH(QString, shape);
    QFETCH(QByteArray, expected);

    RelationWithKeys record(nullptr, -5, 7);
    if (shape == QLatin1String("shared")) {
        auto relation = std::make_shared<CardUserRelation>();
        RelationWithKeys oldest(nullptr, 3, 6);
        RelationWithKeys old(relation, 3, 5);
        old.setOldRelation(oldest);
        record = RelationWithKeys(relation, 3, 4);
        record.setOldRelation(old);
    }
    const QByteArray json = compact(writeMember(record));
    QCOMPARE(json, expected);

    RelationWithKeys back;
    QCOMPARE(readMember(json, back), QString());
    QVERIFY(back == record);
    QCOMPARE(describe(back), describe(record));
    if (shape == QLatin1String("shared")) // one object again after reading
        QCOMPARE(back.getRelation(), back.getOldRelation()->getRelation());
}

void DataSetTest::relationWithKeysHashAndEquality() {
    // Qt's hash-combine over the two ids, from the seed.
    QCOMPARE(qHash(RelationWithKeys(nullptr, 1, 2)), 3449077523u);
    QCOMPARE(qHash(RelationWithKeys(nullptr, -5, 7)), 3449076889u);
    const RelationWithKeys a(std::make_shared<CardUserRelation>(), 1, 2);
    const RelationWithKeys b(std::make_shared<DoorReaderRelation>(), 1, 2);
    QCOMPARE(qHash(a, 11), qHash(b, 11));
    QVERIFY(a != b); // relations of another class
    QVERIFY(a == RelationWithKeys(std::make_shared<CardUserRelation>(), 1, 2));

    // The copy owns a copy of the old relation.
    RelationWithKeys withOld(nullptr, 1, 2);
    withOld.setOldRelation(RelationWithKeys(nullptr, 1, 3));
    RelationWithKeys copy = withOld;
    QVERIFY(copy == withOld);
    QVERIFY(copy.getOldRelation() != withOld.getOldRelation());
    withOld.setOldRelation(*withOld.getOldRelation()); // its own old relation
    QCOMPARE(describe(withOld), QStringLiteral("null 1 2 <- (null 1 3)"));
}

// ---------------------------------------------------------------------------
// Data set object

void DataSetTest::dataSetObjectReads_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected"); // describe() of the data set
    QTest::addColumn<QString>("error");

    const QByteArray user1 = entityJson("User", 1, 1, 1);
    const QByteArray token = "\"token\": \"" + kToken.toUtf8() + "\"";
    const QString before = kOtherToken + QStringLiteral("; Card 500");
    const QString relation =
        QStringLiteral(R"({"rel": {"polymorphic_id": 0}, "fId": 1, "sId": 2})");

    QTest::newRow("written order")
        << "{" + token + R"(, "entities": {"User": [)" + user1 + R"(]}, "relations": {"CardUserRelation": [)" +
               relation.toUtf8() + "]}}"
        << kToken + "; Card 500; User 1; CardUserRelation 1-2" << "";
    QTest::newRow("reverse order")
        << QByteArray(R"({"relations": {"CardUserRelation": [)") + relation.toUtf8() +
               R"(]}, "entities": {"User": [)" + user1 + "]}, " + token + "}"
        << kToken + "; Card 500; User 1; CardUserRelation 1-2" << "";
    // Mended: members of other names are passed over.
    QTest::newRow("unknown members are skipped")
        << QByteArray(R"({"comment": 1, )") + token + R"(, "future": {"a": []}, "entities": {"User": [)" +
               user1 + "]}}"
        << kToken + "; Card 500; User 1" << "";
    QTest::newRow("second token wins")
        << "{" + token + R"(, "token": ")" + kOtherToken.toUtf8() + "\"}" << before << "";
    QTest::newRow("two entities members are both added")
        << QByteArray(R"({"entities": {"User": [)") + user1 + R"(]}, "entities": {"User": [)" +
               R"({"polymorphic_id": 1, "ptr_wrapper": {"id": 2147483650, "data": {"id": 2}}}]}})"
        << kOtherToken + "; Card 500; User 1 2" << "";
    QTest::newRow("one type named twice in one map")
        << QByteArray(R"({"entities": {"User": [)") + user1 + R"(], "User": [)" +
               R"({"polymorphic_id": 1, "ptr_wrapper": {"id": 2147483650, "data": {"id": 2}}}]}})"
        << kOtherToken + "; Card 500; User 1 2" << "";
    QTest::newRow("entities as array or empty object")
        << QByteArray(R"({"entities": [1, 2], "relations": {}})") << before << "";
    QTest::newRow("type with an empty array")
        << QByteArray(R"({"entities": {"Door": []}})") << before + "; Door" << "";
    QTest::newRow("one object twice gives one element")
        << QByteArray(R"({"entities": {"User": [)") + user1 +
               R"(, {"polymorphic_id": 1, "ptr_wrapper": {"id": 1}}, {"polymorphic_id": 0}]}})"
        << kOtherToken + "; Card 500; User 1 null" << "";
    QTest::newRow("unknown type name is skipped")
        << QByteArray(R"({"entities": {"NoSuchType": [)") + user1 + "]}}" << before << "";
    QTest::newRow("not an object") << QByteArray("[]") << before << "";

    QTest::newRow("token not a string")
        << QByteArray(R"({"entities": {"User": [)") + user1 + R"(]}, "token": 5})" << before
        << "rapidjson internal assertion failure: IsString()";
    QTest::newRow("entities null") << QByteArray(R"({"entities": null})") << before
                                   << "rapidjson internal assertion failure: IsObject()";
    QTest::newRow("type value an object") << QByteArray(R"({"entities": {"User": {}}})") << before
                                          << "rapidjson internal assertion failure: IsArray()";
    QTest::newRow("entity on the exact-class path")
        << QByteArray(R"({"entities": {"User": [{"polymorphic_id": 1073741824}]}})") << before
        << "Cannot load a polymorphic type that is not default constructable and does not have a "
           "load_and_construct function";
    QTest::newRow("unknown object number")
        << QByteArray(R"({"entities": {"User": [)") + user1 +
               R"(, {"polymorphic_id": 1, "ptr_wrapper": {"id": 9}}]}})"
        << before << "Error while trying to deserialize a smart pointer. Could not find id 9";
    QTest::newRow("relation element null")
        << QByteArray(R"({"relations": {"CardUserRelation": [null]}})") << before
        << "rapidjson internal assertion failure: IsObject()";
}

void DataSetTest::dataSetObjectReads() {
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    QFETCH(QString, error);

    DataSet dataSet;
    dataSet.setToken(QUuid(kOtherToken));
    dataSet.addEntities(DataSet::EntitySet{makeEntity(EntityType::Card, 500)});
    QCOMPARE(readObject(json, dataSet), error);
    QCOMPARE(describe(dataSet), expected);
}

void DataSetTest::dataSetsRoundTrip() {
    auto dataSet = std::make_shared<DataSet>();
    auto user = std::static_pointer_cast<User>(makeEntity(EntityType::User, 7));
    user->setDisplayName(QStringLiteral("Grace"));
    auto card = makeEntity(EntityType::Card, 70);
    auto relation = std::make_shared<CardUserRelation>();
    relation->setHistoricValidFrom(QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC));
    dataSet->addEntities(DataSet::EntitySet{user, card, makeEntity(EntityType::Card, 71)});
    // The same user object also under a second type: written once.
    dataSet->addEntities(DataSet::EntityMap{{EntityType::Door, {user}}});
    RelationWithKeys updated(relation, 7, 70);
    updated.setOldRelation(RelationWithKeys(relation, 7, 69));
    dataSet->addRelations(RelationType::CardUserRelation,
                          {updated, RelationWithKeys(nullptr, -1, 71)});

    const QByteArray json = writeMember(dataSet);
    QCOMPARE(json.count("\"Grace\""), 1);
    QCOMPARE(json.count("\"polymorphic_name\": \"zazure::db::CardUserRelation\""), 1);
    const QByteArray head =
        R"({"polymorphic_id":1073741824,"ptr_wrapper":{"id":2147483649,"data":{"token":")";
    QVERIFY2(compact(json).startsWith(head),
             json.constData());

    std::shared_ptr<DataSet> back;
    QCOMPARE(readMember(json, back), QString());
    QVERIFY(back);
    QCOMPARE(describe(*back), describe(*dataSet));
    auto readUser = entity_cast<User>(back->getEntitiesById(EntityType::User).value(7));
    QVERIFY(readUser);
    QCOMPARE(readUser->getDisplayName(), QStringLiteral("Grace"));
    QCOMPARE(back->getEntities().value(EntityType::Door).values().value(0), std::shared_ptr<Entity>(readUser));
    QCOMPARE(back->getRelations().value(RelationType::CardUserRelation), dataSet->getRelations().value(RelationType::CardUserRelation));

    // Rewriting what was read gives the same document but for set order.
    const QByteArray again = writeMember(back);
    QCOMPARE(again.size(), json.size());
}

void DataSetTest::sharedDataSetPointers_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("distinct"); // data sets read in the list; -1: error
    QTest::addColumn<QString>("error");

    QTest::newRow("null") << QByteArray(R"([{"polymorphic_id": 0}])") << 0 << "";
    QTest::newRow("one data set twice")
        << QByteArray(R"([{"polymorphic_id": 1073741824, "ptr_wrapper": {"id": 2147483649, "data": {}}},
                          {"ptr_wrapper": {"id": 1}, "polymorphic_id": 1073741824}])")
        << 1 << "";
    QTest::newRow("id 0") << QByteArray(R"([{"polymorphic_id": 1073741824, "ptr_wrapper": {"id": 0}}])")
                          << 0 << "";
    QTest::newRow("unknown id")
        << QByteArray(R"([{"polymorphic_id": 1073741824, "ptr_wrapper": {"id": 4}}])") << -1
        << "Error while trying to deserialize a smart pointer. Could not find id 4";
    QTest::newRow("id negative")
        << QByteArray(R"([{"polymorphic_id": 1073741824, "ptr_wrapper": {"id": -1}}])") << -1
        << "rapidjson internal assertion failure: data_.f.flags & kUintFlag";
    QTest::newRow("registered name") << QByteArray(
        R"([{"polymorphic_id": 2147483649, "polymorphic_name": "zazure::common::DataSet", "ptr_wrapper": {}}])")
                                     << -1 << "Trying to load an unregistered polymorphic type (zazure::common::DataSet)";
    QTest::newRow("name number never introduced")
        << QByteArray(R"([{"polymorphic_id": 2, "ptr_wrapper": {}}])") << -1
        << "Error while trying to deserialize a polymorphic pointer. Could not find type id 2";
    // Objects of every class share one numbering: a number must name a data set.
    QTest::newRow("number of an entity")
        << QByteArray(R"([{"polymorphic_id": 1073741824, "ptr_wrapper": {"id": 2147483649, "data":
                            {"entities": {"User": [)") + entityJson("User", 1, 2, 7) + R"(]}}}},
                          {"polymorphic_id": 1073741824, "ptr_wrapper": {"id": 2}}])"
        << -1 << "JSON pointer 2 refers to an object of another class";
    QTest::newRow("entity numbered as its data set")
        << QByteArray(R"([{"polymorphic_id": 1073741824, "ptr_wrapper": {"id": 2147483649, "data":
                            {"entities": {"User": [{"polymorphic_id": 2147483649,
                             "polymorphic_name": "zazure::db::User",
                             "ptr_wrapper": {"id": 1}}]}}}}])")
        << -1 << "JSON pointer 1 refers to an object of another class";
}

void DataSetTest::sharedDataSetPointers() {
    QFETCH(QByteArray, json);
    QFETCH(int, distinct);
    QFETCH(QString, error);

    QList<std::shared_ptr<DataSet>> list{std::make_shared<DataSet>()};
    const auto before = list;
    const QString actual = readMember(json, list);
    if (distinct < 0) {
        QVERIFY2(actual.startsWith(error), qPrintable(actual));
        QCOMPARE(list, before);
        return;
    }
    QCOMPARE(actual, QString());
    QSet<DataSet*> objects;
    for (const auto& dataSet : list) {
        if (dataSet)
            objects.insert(dataSet.get());
    }
    QCOMPARE(objects.size(), distinct);

    // Written back: full the first time, by number afterwards.
    const QByteArray secondReference = R"({"polymorphic_id":1073741824,"ptr_wrapper":{"id":1}}])";
    QByteArray written = compact(writeMember(list));
    if (distinct == 1)
        QVERIFY2(written.endsWith(secondReference),
                 written.constData());

    // An empty data set with the null token.
    auto empty = std::make_shared<DataSet>();
    empty->setToken(QUuid());
    written = compact(writeMember(empty));
    const QByteArray emptyJson =
        R"({"polymorphic_id":1073741824,"ptr_wrapper":{"id":2147483649,"data":)"
        R"({"token":"{00000000-0000-0000-0000-000000000000}","entities":{},"relations":{}}}})";
    QCOMPARE(written, emptyJson);
    const QByteArray nullJson = R"({"polymorphic_id":0})";
    QCOMPARE(compact(writeMember(std::shared_ptr<DataSet>())), nullJson);
}

void DataSetTest::changeTagsAndIndex() {
    DataSet dataSet;
    auto created = makeEntity(EntityType::User, -1);
    auto updated = makeEntity(EntityType::User, 4);
    auto deleted = makeEntity(EntityType::Card, 9);
    dataSet.addEntities({created}, DataSet::createdTag + User::typeName);
    dataSet.addEntities({updated}, DataSet::updatedTag + User::typeName);
    dataSet.addEntities({deleted}, DataSet::deletedTag + Card::typeName);
    const RelationWithKeys link(nullptr, 4, 9);
    dataSet.addRelations(RelationType::CardUserRelation, {link},
                         DataSet::deletedTag + CardUserRelation::typeName);

    QCOMPARE(dataSet.filterCreated(EntityType::User), DataSet::EntitySet{created});
    QCOMPARE(dataSet.filterUpdated(EntityType::User), DataSet::EntitySet{updated});
    QCOMPARE(dataSet.filterDeleted(EntityType::Card), DataSet::EntitySet{deleted});
    QVERIFY(dataSet.filterDeleted(EntityType::User).isEmpty());
    QCOMPARE(dataSet.filterDeleted(RelationType::CardUserRelation), DataSet::RelationSet{link});
    QCOMPARE(dataSet.getEntities().value(EntityType::User).size(), 2);
    QCOMPARE(dataSet.getEntitiesById(EntityType::Card).value(9), deleted);

    // Another object of the same id is another element; removing one
    // leaves the other, in the index too.
    auto twin = makeEntity(EntityType::Card, 9);
    dataSet.addEntities({twin});
    QCOMPARE(dataSet.getEntities().value(EntityType::Card).size(), 2);
    dataSet.removeEntities({deleted});
    QCOMPARE(dataSet.getEntities().value(EntityType::Card), DataSet::EntitySet{twin});
    QCOMPARE(dataSet.getEntitiesById(EntityType::Card).value(9), twin);
    QVERIFY(dataSet.filterDeleted(EntityType::Card).isEmpty());
    dataSet.removeRelations({link});
    QVERIFY(dataSet.getRelations().value(RelationType::CardUserRelation).isEmpty());
    QVERIFY(dataSet.filterDeleted(RelationType::CardUserRelation).isEmpty());
}

// ---------------------------------------------------------------------------
// Containers keyed by entity type, relation type and relation change

void DataSetTest::idAndRelationMaps_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("written"); // the value written back, blanks removed

    QTest::newRow("id set collapses repetitions")
        << "idSet" << QByteArray(R"({"User": [3, 3, 1]})") << QByteArray("User:1,3");
    QTest::newRow("id list keeps order") << "idList" << QByteArray(R"({"User": [3, 3, 1], "Card": []})")
                                         << QByteArray(R"({"Card":[],"User":[3,3,1]})");
    QTest::newRow("relation changes by flag text")
        << "changes"
        << QByteArray(R"({"HistoricChanged": [], "Unlinked|Linked": [{"fId": 1, "sId": 2, "rel": {"polymorphic_id": 0}}]})")
        << QByteArray(R"({"Linked|Unlinked|Any":[{"rel":{"polymorphic_id":0},"fId":1,"sId":2}],"HistoricChanged":[]})");
    QTest::newRow("relation set collapses equal records")
        << "relations"
        << QByteArray(R"({"CardUserRelation": [{"fId": 1, "sId": 2}, {"sId": 2, "fId": 1}]})")
        << QByteArray(R"({"CardUserRelation":[{"rel":{"polymorphic_id":0},"fId":1,"sId":2}]})");
    QTest::newRow("relation pairs")
        << "pairs" << QByteArray(R"({"CardUserRelation": [{"second": 2, "first": 1, "note": 0}]})")
        << QByteArray(R"({"CardUserRelation":[{"first":1,"second":2}]})");
}

void DataSetTest::idAndRelationMaps() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, written);

    QByteArray actual;
    if (kind == QLatin1String("idSet")) {
        QMap<EntityType, QSet<int>> map;
        QCOMPARE(readMember(json, map), QString());
        QList<int> ids = map.value(EntityType::User).values();
        std::sort(ids.begin(), ids.end());
        actual = "User:" + QByteArray::number(ids.value(0)) + "," + QByteArray::number(ids.value(1));
        QCOMPARE(ids.size(), 2);
    } else if (kind == QLatin1String("idList")) {
        QMap<EntityType, QList<int>> map;
        QCOMPARE(readMember(json, map), QString());
        actual = writeMember(map);
    } else if (kind == QLatin1String("changes")) {
        QMap<RelationChange, QList<RelationWithKeys>> map;
        QCOMPARE(readMember(json, map), QString());
        actual = writeMember(map);
    } else if (kind == QLatin1String("relations")) {
        QMap<RelationType, QSet<RelationWithKeys>> map;
        QCOMPARE(readMember(json, map), QString());
        actual = writeMember(map);
    } else {
        QMap<RelationType, QList<QPair<int, int>>> map;
        QCOMPARE(readMember(json, map), QString());
        actual = writeMember(map);
    }
    QCOMPARE(compact(actual), written);
}

QTEST_GUILESS_MAIN(DataSetTest)
#include "tst_dataset.moc"
