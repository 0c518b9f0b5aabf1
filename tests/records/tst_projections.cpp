#include "records/ProjectionDataResponse.h"
#include "serialization/JsonTestSupport.h"

#include <QtTest>

using namespace zazure::common;
using namespace zazure::test;

namespace {

// Stands in for a projection row of the entity model: a field-list record.
struct Row {
    int id = 0;
    QString label;

    void serialize(tovk::serialization::InputArchive& archive) {
        using S = tovk::serialization::SerializableData;
        using A = tovk::serialization::InputArchive;
        S::setupSerialization(archive, S::FieldList<A>{
                                           {"id", S::serializeItem<A>(id)},
                                           {"label", S::serializeItem<A>(label)},
                                       });
    }
};

// Rows as "id:label" joined by commas, for compact expectations.
QString describe(const QList<Row>& rows) {
    QStringList parts;
    for (const Row& row : rows)
        parts << QStringLiteral("%1:%2").arg(row.id).arg(row.label);
    return parts.join(QLatin1Char(','));
}

QString describe(const QList<int>& numbers) {
    QStringList parts;
    for (int number : numbers)
        parts << QString::number(number);
    return parts.join(QLatin1Char(','));
}

const QString NotInt =
    QStringLiteral("rapidjson internal assertion failure: data_.f.flags & kIntFlag");
const QString NotArray = QStringLiteral("rapidjson internal assertion failure: IsArray()");
const QString NotObject = QStringLiteral("rapidjson internal assertion failure: IsObject()");

} // namespace

class ProjectionTest : public QObject {
    Q_OBJECT

private slots:
    void responses_data();
    void responses();
    void withDeletedVideo_data();
    void withDeletedVideo();
    void withAuxUserItems();
    void headcountRows();
    void dataSetMember();
};

void ProjectionTest::responses_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("totalCount");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("error");

    const QString ok;
    QTest::newRow("all members")
        << QByteArray(R"({"totalCount": 5, "projection": [{"id": 1, "label": "a"}, {"id": 2}]})")
        << 5 << "1:a,2:" << ok;
    QTest::newRow("any order")
        << QByteArray(R"({"projection": [{"label": "b", "id": 2}], "totalCount": 9})") << 9 << "2:b"
        << ok;
    QTest::newRow("no members") << QByteArray("{}") << 0 << "" << ok;
    QTest::newRow("rows only") << QByteArray(R"({"projection": [{"id": 3}]})") << 0 << "3:" << ok;
    // A member this client does not know costs nothing that follows it.
    QTest::newRow("unknown member first")
        << QByteArray(
               R"({"extra": {"projection": []}, "projection": [{"id": 1}], "totalCount": 4, "more": [1]})")
        << 4 << "1:" << ok;
    QTest::newRow("unknown members in rows")
        << QByteArray(R"({"projection": [{"id": 1, "x": {"y": 2}}]})") << 0 << "1:" << ok;
    QTest::newRow("empty rows") << QByteArray(R"({"totalCount": 3, "projection": []})") << 3 << ""
                                << ok;
    QTest::newRow("second projection wins")
        << QByteArray(
               R"({"projection": [{"id": 1}, {"id": 2}, {"id": 3}], "projection": [{"id": 7}]})")
        << 0 << "7:" << ok;
    QTest::newRow("negative count") << QByteArray(R"({"totalCount": -1})") << -1 << "" << ok;
    QTest::newRow("key case matters")
        << QByteArray(R"({"TotalCount": 3, "Projection": [{"id": 1}]})") << 0 << "" << ok;

    QTest::newRow("count as text") << QByteArray(R"({"totalCount": "5"})") << 0 << "" << NotInt;
    QTest::newRow("count with fraction")
        << QByteArray(R"({"totalCount": 5.5})") << 0 << "" << NotInt;
    QTest::newRow("count beyond 32 bits")
        << QByteArray(R"({"totalCount": 2147483648})") << 0 << "" << NotInt;
    QTest::newRow("count null") << QByteArray(R"({"totalCount": null})") << 0 << "" << NotInt;
    QTest::newRow("rows as object")
        << QByteArray(R"({"projection": {"id": 1}})") << 0 << "" << NotArray;
    QTest::newRow("rows null") << QByteArray(R"({"projection": null})") << 0 << "" << NotObject;
    QTest::newRow("row as number")
        << QByteArray(R"({"projection": [{"id": 1}, 2]})") << 0 << "" << NotObject;
    QTest::newRow("response as text") << QByteArray(R"("rows")") << 0 << "" << NotObject;
}

void ProjectionTest::responses() {
    QFETCH(QByteArray, json);
    QFETCH(int, totalCount);
    QFETCH(QString, rows);
    QFETCH(QString, error);

    ProjectionDataResponse<Row> response;
    QCOMPARE(readMember(json, response), error);
    QCOMPARE(response.totalCount, totalCount);
    QCOMPARE(describe(response.projection), rows);
    QVERIFY(!response.dataSet);
}

void ProjectionTest::withDeletedVideo_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("totalCount");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("deletedVideos");
    QTest::addColumn<QString>("error");

    QTest::newRow("all members")
        << QByteArray(
               R"({"deletedVideos": [3, 5], "totalCount": 2, "projection": [{"id": 1}, {"id": 2}]})")
        << 2 << "1:,2:"
        << "3,5" << QString();
    QTest::newRow("absent list") << QByteArray(R"({"totalCount": 1})") << 1 << ""
                                 << "" << QString();
    QTest::newRow("unknown member between")
        << QByteArray(R"({"projection": [{"id": 4}], "videos": [1], "deletedVideos": [8]})") << 0
        << "4:"
        << "8" << QString();
    QTest::newRow("element with fraction")
        << QByteArray(R"({"deletedVideos": [3, 5.5]})") << 0 << ""
        << "" << NotInt;
    QTest::newRow("list as object") << QByteArray(R"({"deletedVideos": {"a": 1}})") << 0 << ""
                                    << "" << NotArray;
}

void ProjectionTest::withDeletedVideo() {
    QFETCH(QByteArray, json);
    QFETCH(int, totalCount);
    QFETCH(QString, rows);
    QFETCH(QString, deletedVideos);
    QFETCH(QString, error);

    ProjectionDataResponseWithDeletedVideo<Row> response;
    QCOMPARE(readMember(json, response), error);
    QCOMPARE(response.totalCount, totalCount);
    QCOMPARE(describe(response.projection), rows);
    QCOMPARE(describe(response.deletedVideos), deletedVideos);
}

void ProjectionTest::withAuxUserItems() {
    ProjectionDataResponseWithAuxUserItems<Row> response;
    QCOMPARE(
        readMember(
            R"({"auxItems": {"7": {"id": 7, "name": "Ann", "isDeleted": true, "isGuest": false},
                                          "9": {"other": 1}},
                            "projectionDataResponse": {"unknown": 0, "totalCount": 12,
                                                       "projection": [{"id": 7, "label": "x"}]}})",
            response),
        QString());
    QCOMPARE(response.projectionDataResponse.totalCount, 12);
    QCOMPARE(describe(response.projectionDataResponse.projection), QStringLiteral("7:x"));
    QCOMPARE(response.auxItems.size(), 2);
    const AuxUserItem ann = response.auxItems.value(7);
    QCOMPARE(ann.id, 7);
    QCOMPARE(ann.name, QStringLiteral("Ann"));
    QVERIFY(ann.isDeleted);
    QVERIFY(!ann.isGuest);
    // An item read from an object without its members keeps the defaults.
    const AuxUserItem blank = response.auxItems.value(9);
    QCOMPARE(blank.id, -1);
    QCOMPARE(blank.name, QStringLiteral("none"));
    QVERIFY(!blank.isDeleted);
    QVERIFY(!blank.isGuest);

    ProjectionDataResponseWithAuxUserItems<Row> empty;
    QCOMPARE(readMember("{}", empty), QString());
    QCOMPARE(empty.projectionDataResponse.totalCount, 0);
    QVERIFY(empty.projectionDataResponse.projection.isEmpty());
    QVERIFY(empty.auxItems.isEmpty());

    ProjectionDataResponseWithAuxUserItems<Row> failed;
    QCOMPARE(readMember(R"({"projectionDataResponse": {"projection": 3}})", failed), NotObject);
}

void ProjectionTest::headcountRows() {
    ProjectionDataResponse<QMap<QString, QVariant>> response;
    QCOMPARE(readMember(R"({"totalCount": 2, "projection": [
                              {"zone": {"type": "QString", "value": "Hall"}, "count": {"type": "int", "value": 4}},
                              {}]})",
                        response),
             QString());
    QCOMPARE(response.totalCount, 2);
    QCOMPARE(response.projection.size(), 2);
    QCOMPARE(response.projection.at(0).value(QStringLiteral("zone")),
             QVariant(QStringLiteral("Hall")));
    QCOMPARE(response.projection.at(0).value(QStringLiteral("count")), QVariant(4));
    QVERIFY(response.projection.at(1).isEmpty());
}

void ProjectionTest::dataSetMember() {
    const QString token = QStringLiteral("{6f1c2a8e-0b7d-4c43-9a51-3e2f7d9b8c10}");
    const QByteArray user =
        R"({"polymorphic_id": 2147483649, "polymorphic_name": "zazure::db::User",
            "ptr_wrapper": {"id": 2147483649, "data": {"id": 5}}})";

    // The data set is the plain object here, and may come after the rows.
    ProjectionDataResponse<Row> response;
    QCOMPARE(readMember(R"({"projection": [{"id": 5}], "totalCount": 1, "dataSet": {"token": ")" +
                            token.toUtf8() + R"(", "entities": {"User": [)" + user + "]}}}",
                        response),
             QString());
    QCOMPARE(describe(response.projection), QStringLiteral("5:"));
    QVERIFY(response.dataSet);
    QCOMPARE(response.dataSet->getToken(), QUuid(token));
    const auto users = response.dataSet->getEntities().value(zazure::db::EntityType::User);
    QCOMPARE(users.size(), 1);
    QCOMPARE((*users.cbegin())->getId(), 5);

    // An empty object is an empty data set, not none.
    ProjectionDataResponse<Row> empty;
    QCOMPARE(readMember(R"({"dataSet": {}})", empty), QString());
    QVERIFY(empty.dataSet);
    QVERIFY(empty.dataSet->isEmpty());

    // Each occurrence makes a new data set.
    ProjectionDataResponseWithDeletedVideo<Row> twice;
    QCOMPARE(readMember(R"({"dataSet": {"token": ")" + token.toUtf8() +
                            R"("}, "deletedVideos": [1], "dataSet": {}})",
                        twice),
             QString());
    QVERIFY(twice.dataSet);
    QVERIFY(twice.dataSet->getToken() != QUuid(token));
    QCOMPARE(describe(twice.deletedVideos), QStringLiteral("1"));

    for (const QByteArray& json : {QByteArray(R"({"dataSet": "none"})"),
                                   QByteArray(R"({"dataSet": null})")}) {
        ProjectionDataResponse<Row> failed;
        QCOMPARE(readMember(json, failed), NotObject);
    }
}

QTEST_GUILESS_MAIN(ProjectionTest)
#include "tst_projections.moc"
