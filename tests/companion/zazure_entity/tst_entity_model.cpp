#include "zazure_entity/Relations.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

using namespace zazure::db;

namespace {

struct TableRelation {
    int code;
    QString first;
    QString second;
    bool historic;
};

// Reads the relation lines of the model tables on their own, so the
// generated metadata is checked against the tables rather than itself.
QMap<QString, QList<TableRelation>> readRelationTables() {
    QMap<QString, QList<TableRelation>> relations;
    static const QRegularExpression line(
        QStringLiteral(R"(^\s*relation\s+(\w+)\s*=\s*(\d+)\s+(\w+)\s*->\s*(\w+)(.*)$)"));
    const QDir dir(QStringLiteral(ZAZURE_ENTITY_MODEL_DIR));
    for (const QString& name : dir.entryList({QStringLiteral("*.tbl")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        while (!in.atEnd()) {
            QString text = in.readLine();
            text = text.left(text.indexOf(QLatin1Char('#')) >= 0 ? text.indexOf(QLatin1Char('#'))
                                                                 : text.size());
            const auto match = line.match(text);
            if (!match.hasMatch())
                continue;
            relations[match.captured(1)].append(
                {match.captured(2).toInt(), match.captured(3), match.captured(4),
                 match.captured(5).split(QRegularExpression(QStringLiteral("\\s+")))
                     .contains(QStringLiteral("historic"))});
        }
    }
    return relations;
}

} // namespace

class EntityModelTest : public QObject {
    Q_OBJECT

private slots:
    void relationTypesMatchTheTables();
    void typeTextsRoundTrip();
    void enumeratorTextsRoundTrip();
    void relationsOfDifferentTypesNeverCompareEqual();
    void fieldsKeepValuesAndDirtiness();
    void descriptorsNameTheirField();
    void downcastFollowsDerivedTypes();
    void structuredMembersChangeInPlace();
};

void EntityModelTest::relationTypesMatchTheTables() {
    const auto tables = readRelationTables();
    const auto& infos = getAllRelationTypeInfos();
    QCOMPARE(infos.size(), tables.size());

    QSet<int> codes;
    int historic = 0;
    for (const RelationTypeInfo& info : infos) {
        const int code = static_cast<int>(info.type);
        QVERIFY2(!codes.contains(code), qPrintable(info.name));
        codes.insert(code);
        QVERIFY2(tables.contains(info.name), qPrintable(info.name));
        // Every declaration of a type agrees with the generated one.
        for (const TableRelation& row : tables.value(info.name)) {
            QCOMPARE(row.code, code);
            QCOMPARE(row.first, info.firstEnd);
            QCOMPARE(row.second, info.secondEnd);
            QCOMPARE(row.historic, info.historic);
        }
        auto relation = createRelation(info.type);
        QVERIFY(relation);
        QCOMPARE(toInt(relation->getRelationType()), toInt(info.type));
        QCOMPARE(dynamic_cast<HistoricRelation*>(relation.get()) != nullptr, info.historic);
        if (info.historic)
            ++historic;
    }
    QCOMPARE(historic, 22);
}

void EntityModelTest::typeTextsRoundTrip() {
    const auto entityTypes = getAllEntityTypeValues();
    QVERIFY(!entityTypes.isEmpty());
    for (EntityType type : entityTypes) {
        EntityType parsed{};
        QVERIFY(stringToEntityType(toString(type), parsed));
        QCOMPARE(toInt(parsed), toInt(type));
        auto entity = createEntity(type);
        QVERIFY(entity);
        QCOMPARE(toInt(entity->getEntityType()), toInt(type));
        QCOMPARE(entity->getTypeName(), toString(type));
        QVERIFY(!entity->isPersistent());
    }
    for (RelationType type : getAllRelationTypeValues()) {
        RelationType parsed{};
        QVERIFY(stringToRelationType(toString(type), parsed));
        QCOMPARE(toInt(parsed), toInt(type));
    }
    EntityType untouched = EntityType::User;
    QVERIFY(!stringToEntityType(QStringLiteral("NoSuchEntity"), untouched));
    QVERIFY(!stringToEntityType(QString(), untouched));
    QVERIFY(untouched == EntityType::User);
}

void EntityModelTest::enumeratorTextsRoundTrip() {
    const auto& infos = getAllEnumInfos();
    QVERIFY(!infos.isEmpty());
    QSet<int> kinds;
    for (const EnumInfo& info : infos) {
        if (info.kind >= 0) {
            QVERIFY2(!kinds.contains(info.kind), qPrintable(info.name));
            kinds.insert(info.kind);
            EnumType kind{};
            QVERIFY2(stringToEnumType(info.name, kind), qPrintable(info.name));
            QCOMPARE(static_cast<int>(kind), info.kind);
        }
        QSet<QString> names;
        for (const auto& [value, name] : info.values) {
            QVERIFY2(!names.contains(name), qPrintable(info.name + QStringLiteral("::") + name));
            names.insert(name);
            QCOMPARE(info.toText(value), name);
            qint32 parsed = -12345;
            QVERIFY2(info.fromText(name, parsed), qPrintable(info.name + QStringLiteral("::") + name));
            if (!info.flags || parsed != value) // flag aliases may share a value
                QCOMPARE(parsed, value);
            QVERIFY(!info.description(value).isEmpty());
        }
        qint32 untouched = 7;
        QVERIFY(!info.fromText(QStringLiteral("not an enumerator"), untouched));
        QCOMPARE(untouched, 7);
        // A value without a name (one this client does not know yet) survives.
        if (!info.flags) {
            qint32 unnamed = 0;
            QVERIFY(info.fromText(info.toText(123457), unnamed));
            QCOMPARE(unnamed, 123457);
        }
    }
    QVERIFY_EXCEPTION_THROWN(enumFromString<DoorAlertsMask>(QStringLiteral("nonsense")),
                             std::invalid_argument);
}

void EntityModelTest::relationsOfDifferentTypesNeverCompareEqual() {
    const auto& infos = getAllRelationTypeInfos();
    QVERIFY(infos.size() >= 2);
    auto first = createRelation(infos.at(0).type);
    auto second = createRelation(infos.at(1).type);
    auto sameType = createRelation(infos.at(0).type);
    QVERIFY(*first == *sameType);
    QVERIFY(!(*first == *second));
    QVERIFY(*first != *second);

    first->setField(QStringLiteral("probe"), 1);
    QVERIFY(*first != *sameType);
    auto copy = first->clone();
    QVERIFY(*copy == *first);
    QVERIFY(copy.get() != first.get());
}

void EntityModelTest::fieldsKeepValuesAndDirtiness() {
    User user;
    QVERIFY(!user.isDisplayNameDirty());
    QCOMPARE(user.getDisplayName(), QString());
    user.setDisplayName(QStringLiteral("Ada Lovelace"));
    QCOMPARE(user.getDisplayName(), QStringLiteral("Ada Lovelace"));
    QVERIFY(user.isDisplayNameDirty());
    QVERIFY(!user.isIsActiveDirty());
    user.setIsActive(true);
    QVERIFY(user.getIsActive());
    user.setGender(static_cast<UserGender>(2));
    QCOMPARE(toInt(user.getGender()), 2);

    auto copy = std::static_pointer_cast<User>(user.clone());
    QCOMPARE(copy->getDisplayName(), user.getDisplayName());
    copy->setDisplayName(QStringLiteral("Other"));
    QCOMPARE(user.getDisplayName(), QStringLiteral("Ada Lovelace"));

    User target;
    target.setId(42);
    target.importFieldsFrom(user);
    QCOMPARE(target.getDisplayName(), QStringLiteral("Ada Lovelace"));
    QCOMPARE(target.getId(), 42);
    QVERIFY(target.isPersistent());
    user.clearDirty();
    QVERIFY(!user.isDisplayNameDirty());
}

void EntityModelTest::descriptorsNameTheirField() {
    QCOMPARE(User::DisplayName.getClassName(), QStringLiteral("User"));
    QCOMPARE(User::DisplayName.getFieldName(), QStringLiteral("DisplayName"));
    QCOMPARE(User::Id.getFieldName(), QStringLiteral("Id"));
    QCOMPARE(User::DisplayName.getOwner(), static_cast<qint32>(EntityType::User));
    QCOMPARE(static_cast<int>(UserFields::Id), 0);

    const auto handle = DoorReaderRelation::ReadersHandle::handleType;
    auto placed = User::DisplayName.inContext(handle);
    QVERIFY(placed->isInHandleContext());
    QCOMPARE(placed->getContext(), static_cast<qint32>(handle));
    QCOMPARE(placed->getFieldName(), QStringLiteral("DisplayName"));
    auto copy = User::DisplayName.clone();
    QVERIFY(*copy == User::DisplayName);
    using DisplayNameField = zazure::common::SubjectField<User, UserFields::DisplayName>;
    QVERIFY(dynamic_cast<const DisplayNameField*>(copy.get()));
    QVERIFY(static_cast<qint32>(DoorReaderRelation::ReadersHandle::handleType) !=
            static_cast<qint32>(DoorReaderRelation::DoorHandle::handleType));
}

void EntityModelTest::downcastFollowsDerivedTypes() {
    std::shared_ptr<Entity> user = createEntity(EntityType::User);
    QVERIFY(entity_cast<User>(user));
    QVERIFY(!entity_cast<Door>(user));
    QVERIFY(User::derivedTypes().contains(EntityType::User));
    QVERIFY(!Door::derivedTypes().contains(EntityType::User));
    QCOMPARE(User::typeName, QStringLiteral("User"));

    // An abstract base answers for each of its concrete subclasses.
    for (EntityType type : AbstractDataHandlingRule::derivedTypes()) {
        auto rule = createEntity(type);
        QVERIFY(entity_cast<AbstractDataHandlingRule>(rule));
    }
    QVERIFY(!AbstractDataHandlingRule::derivedTypes().isEmpty());
    QVERIFY(!entity_cast<AbstractDataHandlingRule>(user));
}

void EntityModelTest::structuredMembersChangeInPlace() {
    User user;
    const User& readOnly = user;
    QVERIFY(!readOnly.getCustomFields());
    auto absent = user.getCustomFields();
    QVERIFY(absent->isNull());
    QVERIFY(!absent->get());

    auto observer = user.initCustomFields();
    QVERIFY(!observer->isNull());
    QVERIFY(observer->get());
    CustomFieldValues::FieldValues value;
    value.customFieldId = 7;
    value.stringValue = QStringLiteral("blue");
    observer->get()->fieldValues.append(value);
    // The change went into the user itself.
    QVERIFY(readOnly.getCustomFields());
    QCOMPARE(readOnly.getCustomFields()->fieldValues.size(), 1);
    QCOMPARE(readOnly.getCustomFields()->fieldValues.first().stringValue, QStringLiteral("blue"));
    QVERIFY(user.isCustomFieldsDirty());

    user.setCustomFields(std::experimental::nullopt);
    QVERIFY(!readOnly.getCustomFields());
}

QTEST_GUILESS_MAIN(EntityModelTest)
#include "tst_entity_model.moc"
