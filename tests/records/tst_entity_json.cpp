#include "serialization/JsonTestSupport.h"

#include "zazure_entity_serialization/EntitySerialization.h"

#include <QtTest>

using namespace zazure::db;
using namespace zazure::test;

class EntityJsonTest : public QObject {
    Q_OBJECT

private slots:
    void entitiesTravelAsPolymorphicPointers();
    void relationsKeepTheirClass();
    void onlyReceivedFieldsAreSentBack();
    void unknownMembersAndClassesOfEntities();
    void backReferencesNameObjectsOfTheirClass_data();
    void backReferencesNameObjectsOfTheirClass();
};

namespace {

// Pointers of several classes in one document, numbered together.
struct Pointers {
    std::shared_ptr<Entity> entity;
    std::shared_ptr<Relation> relation;
    std::shared_ptr<User> user;
    std::shared_ptr<Entity> again;

    void serialize(InputArchive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<InputArchive>{
                                           {"entity", S::serializeItem<InputArchive>(entity)},
                                           {"relation", S::serializeItem<InputArchive>(relation)},
                                           {"user", S::serializeItem<InputArchive>(user)},
                                           {"again", S::serializeItem<InputArchive>(again)},
                                       });
    }
};

const char* const kDoorFirst =
    R"("entity": {"polymorphic_id": 2147483649, "polymorphic_name": "zazure::db::Door",
                  "ptr_wrapper": {"id": 2147483649, "data": {"id": 3}}})";

} // namespace

void EntityJsonTest::entitiesTravelAsPolymorphicPointers() {
    auto user = std::make_shared<User>();
    user->setId(42);
    user->setDisplayName(QStringLiteral("Ada Lovelace"));
    user->setIsActive(true);
    std::shared_ptr<Entity> entity = user;

    const QByteArray json = writeMember(entity);
    QVERIFY2(json.contains("\"polymorphic_name\": \"zazure::db::User\""), json.constData());
    QVERIFY2(json.contains("\"displayName\": \"Ada Lovelace\""), json.constData());

    std::shared_ptr<Entity> read;
    QCOMPARE(readMember(json, read), QString());
    auto back = entity_cast<User>(read);
    QVERIFY(back);
    QCOMPARE(back->getId(), 42);
    QCOMPARE(back->getDisplayName(), QStringLiteral("Ada Lovelace"));
    QVERIFY(back->getIsActive());
    QVERIFY(!back->isDirty()); // as received from the server
}

void EntityJsonTest::relationsKeepTheirClass() {
    std::shared_ptr<Relation> relation = createRelation(RelationType::DoorReaderRelation);
    QVERIFY(relation);
    std::static_pointer_cast<DoorReaderRelation>(relation)->setHistoricValidFrom(
        QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    std::shared_ptr<Relation> read;
    QCOMPARE(readMember(writeMember(relation), read), QString());
    QVERIFY(read);
    QCOMPARE(toInt(read->getRelationType()), toInt(RelationType::DoorReaderRelation));
    QVERIFY(*read == *relation);
}

void EntityJsonTest::onlyReceivedFieldsAreSentBack() {
    std::shared_ptr<Entity> read;
    QCOMPARE(readMember(R"({"polymorphic_id": 2147483649, "polymorphic_name": "zazure::db::Door",
                           "ptr_wrapper": {"id": 2147483649, "data": {"id": 5, "name": "Gate"}}})",
                        read),
             QString());
    const QByteArray json = writeMember(read);
    QVERIFY2(json.contains("\"name\": \"Gate\""), json.constData());
    // Fields the server did not send are not invented on the way back.
    QVERIFY2(!json.contains("\"uniqueName\""), json.constData());
}

void EntityJsonTest::unknownMembersAndClassesOfEntities() {
    std::shared_ptr<Entity> read;
    QCOMPARE(readMember(R"({"polymorphic_id": 2147483649, "polymorphic_name": "zazure::db::Door",
                           "ptr_wrapper": {"id": 2147483649, "data": {"future": [1], "id": 6}}})",
                        read),
             QString());
    QCOMPARE(read->getId(), 6);
    const QString error = readMember(
        R"({"polymorphic_id": 2147483649, "polymorphic_name": "zazure::db::NoSuchThing",
           "ptr_wrapper": {"id": 2147483649, "data": {}}})",
        read);
    QVERIFY2(error.startsWith(QStringLiteral("Trying to load an unregistered polymorphic type (zazure::db::NoSuchThing")),
             qPrintable(error));
    QCOMPARE(read->getId(), 6); // a failed read leaves the pointer as it was
}

void EntityJsonTest::backReferencesNameObjectsOfTheirClass_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error"); // "" for a document that is read

    QTest::newRow("entity named again")
        << QByteArray("{") + kDoorFirst +
               R"(, "again": {"polymorphic_id": 1, "ptr_wrapper": {"id": 1}}})"
        << "";
    QTest::newRow("relation naming an entity")
        << QByteArray("{") + kDoorFirst +
               R"(, "relation": {"polymorphic_id": 2147483650,
                   "polymorphic_name": "zazure::db::CardUserRelation", "ptr_wrapper": {"id": 1}}})"
        << "JSON pointer 1 refers to an object of another class";
    QTest::newRow("entity naming a relation")
        << QByteArray(R"({"relation": {"polymorphic_id": 2147483649,
                             "polymorphic_name": "zazure::db::CardUserRelation",
                             "ptr_wrapper": {"id": 2147483649, "data": {}}},
                          "entity": {"polymorphic_id": 2147483650,
                             "polymorphic_name": "zazure::db::Door", "ptr_wrapper": {"id": 1}}})")
        << "JSON pointer 1 refers to an object of another class";
    QTest::newRow("user naming a door")
        << QByteArray("{") + kDoorFirst +
               R"(, "user": {"polymorphic_id": 2147483650, "polymorphic_name": "zazure::db::User",
                   "ptr_wrapper": {"id": 1}}})"
        << "JSON pointer holds another class than expected";
}

// A number names whatever object the document gave it; it is taken only for
// an object of the class being read, never cast into another.
void EntityJsonTest::backReferencesNameObjectsOfTheirClass() {
    QFETCH(QByteArray, json);
    QFETCH(QString, error);

    Pointers pointers;
    QCOMPARE(readMember(json, pointers), error);
    if (!error.isEmpty())
        return;
    QVERIFY(pointers.entity);
    QCOMPARE(pointers.again, pointers.entity);
    QCOMPARE(pointers.entity->getId(), 3);
}

QTEST_GUILESS_MAIN(EntityJsonTest)
#include "tst_entity_json.moc"
