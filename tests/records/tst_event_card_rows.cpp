#include "records/CardRows.h"
#include "records/EventProjection.h"
#include "records/EventRows.h"
#include "records/ProjectionDataResponse.h"
#include "serialization/JsonTestSupport.h"

#include <QtTest>

#include <algorithm>
#include <functional>

using namespace zazure::db;
using zazure::common::EventProjection;
using zazure::common::EventSeverity;
using zazure::common::OrderBy;
using zazure::common::ProjectionDataResponseWithDeletedVideo;
using namespace zazure::test;

using EventListRow = EventQuery::getProjectionForEventListRow;
using EventListOrdering = EventQuery::getProjectionForEventListOrdering;
using CardListRow = CardQuery::getProjectionForCardListRow;
using CardHistoryRow = CardQuery::getProjectionForCardHistoryRow;
using CardListOrdering = CardQuery::getProjectionForCardListOrdering;

namespace {

const QString NotInt =
    QStringLiteral("rapidjson internal assertion failure: data_.f.flags & kIntFlag");
const QString NotBool = QStringLiteral("rapidjson internal assertion failure: IsBool()");
const QString NotString = QStringLiteral("rapidjson internal assertion failure: IsString()");
const QString NotObject = QStringLiteral("rapidjson internal assertion failure: IsObject()");

// Values in a compact text form for expectations.
QString text(int value) { return QString::number(value); }
QString text(quint8 value) { return QString::number(value); }
QString text(std::uint64_t value) { return QString::number(value); }
QString text(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString text(const QString& value) { return QLatin1Char('"') + value + QLatin1Char('"'); }
QString text(const QDateTime& value) {
    return value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                           : QStringLiteral("invalid");
}
QString text(const RecordingInfoArray& value) {
    QStringList parts;
    for (const RecordingInfo& info : value.recordings)
        parts << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(info.id)
                     .arg(info.fileName)
                     .arg(info.cameraId)
                     .arg(info.terminalId)
                     .arg(info.isVideo ? QStringLiteral("video") : QStringLiteral("snapshot"));
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}
template <class E, class = std::enable_if_t<std::is_enum_v<E>>> QString text(E value) {
    if constexpr (std::is_same_v<E, EventSeverity>)
        return zazure::common::enumToText(value);
    else
        return zazure::db::toString(value);
}
QString text(const QList<int>& values) {
    QStringList parts;
    for (int value : values)
        parts << QString::number(value);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// "name=value" for a column or optional field that holds a value.
template <class T>
void add(QStringList& parts, const char* name, const std::experimental::optional<T>& value) {
    if (value)
        parts << QString::fromLatin1(name) + QLatin1Char('=') + text(*value);
}

// "name=value" for a plain field that differs from its default.
template <class T>
void addPlain(QStringList& parts, const char* name, const T& value, const T& defaultValue) {
    if (!(value == defaultValue))
        parts << QString::fromLatin1(name) + QLatin1Char('=') + text(value);
}

// Every column of an event-list row, in column order, with its JSON type.
const QList<QPair<QString, QString>> EventListColumns = {
    {QStringLiteral("event_id"), QStringLiteral("int")},
    {QStringLiteral("event_number"), QStringLiteral("int")},
    {QStringLiteral("event_code"), QStringLiteral("int")},
    {QStringLiteral("event_rawCode"), QStringLiteral("int")},
    {QStringLiteral("event_description"), QStringLiteral("QString")},
    {QStringLiteral("event_isAlert"), QStringLiteral("bool")},
    {QStringLiteral("event_isSuspicious"), QStringLiteral("bool")},
    {QStringLiteral("event_isSystemEvent"), QStringLiteral("bool")},
    {QStringLiteral("event_acuTimestamp"), QStringLiteral("QDateTime")},
    {QStringLiteral("event_serverTimestamp"), QStringLiteral("QDateTime")},
    {QStringLiteral("event_activityCodeNumber"), QStringLiteral("int")},
    {QStringLiteral("event_areaNumber"), QStringLiteral("int")},
    {QStringLiteral("event_customData"), QStringLiteral("int")},
    {QStringLiteral("event_acuId"), QStringLiteral("int")},
    {QStringLiteral("event_readerId"), QStringLiteral("int")},
    {QStringLiteral("event_door_id"), QStringLiteral("int")},
    {QStringLiteral("event_zoneId"), QStringLiteral("int")},
    {QStringLiteral("event_terminalId"), QStringLiteral("int")},
    {QStringLiteral("event_userId"), QStringLiteral("int")},
    {QStringLiteral("event_accessGroupId"), QStringLiteral("int")},
    {QStringLiteral("event_departmentId"), QStringLiteral("int")},
    {QStringLiteral("event_guestTypeId"), QStringLiteral("int")},
    {QStringLiteral("event_adminId"), QStringLiteral("int")},
    {QStringLiteral("event_entityTypeId"), QStringLiteral("int")},
    {QStringLiteral("event_entityId"), QStringLiteral("int")},
    {QStringLiteral("event_acuName"), QStringLiteral("QString")},
    {QStringLiteral("event_readerName"), QStringLiteral("QString")},
    {QStringLiteral("event_readerRoleName"), QStringLiteral("QString")},
    {QStringLiteral("event_doorName"), QStringLiteral("QString")},
    {QStringLiteral("event_doorModeName"), QStringLiteral("QString")},
    {QStringLiteral("event_zoneName"), QStringLiteral("QString")},
    {QStringLiteral("event_terminalName"), QStringLiteral("QString")},
    {QStringLiteral("event_userName"), QStringLiteral("QString")},
    {QStringLiteral("event_accessGroupName"), QStringLiteral("QString")},
    {QStringLiteral("event_departmentName"), QStringLiteral("QString")},
    {QStringLiteral("event_guestTypeName"), QStringLiteral("QString")},
    {QStringLiteral("event_cardTypeName"), QStringLiteral("QString")},
    {QStringLiteral("event_adminName"), QStringLiteral("QString")},
    {QStringLiteral("event_adminGroupName"), QStringLiteral("QString")},
    {QStringLiteral("event_areaName"), QStringLiteral("QString")},
    {QStringLiteral("event_ruleName"), QStringLiteral("QString")},
    {QStringLiteral("event_cardId"), QStringLiteral("int")},
    {QStringLiteral("event_cardNumber"), QStringLiteral("QString")},
    {QStringLiteral("event_cardFunction"), QStringLiteral("int")},
    {QStringLiteral("event_fingerprintId"), QStringLiteral("int")},
    {QStringLiteral("event_fingerprintNumber"), QStringLiteral("int")},
    {QStringLiteral("event_userIsGuest"), QStringLiteral("bool")},
    {QStringLiteral("event_userIsWatched"), QStringLiteral("bool")},
    {QStringLiteral("event_zoneIsProtected"), QStringLiteral("bool")},
    {QStringLiteral("event_door_map_id"), QStringLiteral("int")},
    {QStringLiteral("event_door_map_name"), QStringLiteral("QString")},
    {QStringLiteral("event_recordingData"), QStringLiteral("RecordingInfoArray")},
    {QStringLiteral("event_recordingsState"), QStringLiteral("int")},
    {QStringLiteral("event_eventMetaData_acuRecordingData"), QStringLiteral("QString")},
    {QStringLiteral("event_eventMetaData_acuRecordingsState"), QStringLiteral("int")},
    {QStringLiteral("event_eventMetaData_terminalRecordingData"), QStringLiteral("RecordingInfoArray")},
    {QStringLiteral("event_eventMetaData_terminalRecordingsState"), QStringLiteral("int")},
    {QStringLiteral("event_eventMetaData_terminalGeoCoordinates"), QStringLiteral("QString")},
    {QStringLiteral("event_managedCompanyIds"), QStringLiteral("QString")},
    {QStringLiteral("event_truck_recognizedLicensePlate"), QStringLiteral("QString")},
    {QStringLiteral("event_truck_licensePlate"), QStringLiteral("QString")},
    {QStringLiteral("event_truck_truckId"), QStringLiteral("int")},
    {QStringLiteral("event_truck_vehicleGroupId"), QStringLiteral("int")},
    {QStringLiteral("event_truck_vehicleGroupName"), QStringLiteral("QString")},
    {QStringLiteral("event_truck_isGuest"), QStringLiteral("bool")},
    {QStringLiteral("event_truck_recognizedContainer1"), QStringLiteral("QString")},
    {QStringLiteral("event_truck_recognizedContainer2"), QStringLiteral("QString")},
    {QStringLiteral("event_truck_container1"), QStringLiteral("QString")},
    {QStringLiteral("event_truck_container2"), QStringLiteral("QString")},
    {QStringLiteral("event_truck_isPassenger"), QStringLiteral("bool")},
};

QString describe(const EventQuery::getProjectionForEventListRow& row) {
    QStringList parts;
    add(parts, "event_id", row.event_id);
    add(parts, "event_number", row.event_number);
    add(parts, "event_code", row.event_code);
    add(parts, "event_rawCode", row.event_rawCode);
    add(parts, "event_description", row.event_description);
    add(parts, "event_isAlert", row.event_isAlert);
    add(parts, "event_isSuspicious", row.event_isSuspicious);
    add(parts, "event_isSystemEvent", row.event_isSystemEvent);
    add(parts, "event_acuTimestamp", row.event_acuTimestamp);
    add(parts, "event_serverTimestamp", row.event_serverTimestamp);
    add(parts, "event_activityCodeNumber", row.event_activityCodeNumber);
    add(parts, "event_areaNumber", row.event_areaNumber);
    add(parts, "event_customData", row.event_customData);
    add(parts, "event_acuId", row.event_acuId);
    add(parts, "event_readerId", row.event_readerId);
    add(parts, "event_door_id", row.event_door_id);
    add(parts, "event_zoneId", row.event_zoneId);
    add(parts, "event_terminalId", row.event_terminalId);
    add(parts, "event_userId", row.event_userId);
    add(parts, "event_accessGroupId", row.event_accessGroupId);
    add(parts, "event_departmentId", row.event_departmentId);
    add(parts, "event_guestTypeId", row.event_guestTypeId);
    add(parts, "event_adminId", row.event_adminId);
    add(parts, "event_entityTypeId", row.event_entityTypeId);
    add(parts, "event_entityId", row.event_entityId);
    add(parts, "event_acuName", row.event_acuName);
    add(parts, "event_readerName", row.event_readerName);
    add(parts, "event_readerRoleName", row.event_readerRoleName);
    add(parts, "event_doorName", row.event_doorName);
    add(parts, "event_doorModeName", row.event_doorModeName);
    add(parts, "event_zoneName", row.event_zoneName);
    add(parts, "event_terminalName", row.event_terminalName);
    add(parts, "event_userName", row.event_userName);
    add(parts, "event_accessGroupName", row.event_accessGroupName);
    add(parts, "event_departmentName", row.event_departmentName);
    add(parts, "event_guestTypeName", row.event_guestTypeName);
    add(parts, "event_cardTypeName", row.event_cardTypeName);
    add(parts, "event_adminName", row.event_adminName);
    add(parts, "event_adminGroupName", row.event_adminGroupName);
    add(parts, "event_areaName", row.event_areaName);
    add(parts, "event_ruleName", row.event_ruleName);
    add(parts, "event_cardId", row.event_cardId);
    add(parts, "event_cardNumber", row.event_cardNumber);
    add(parts, "event_cardFunction", row.event_cardFunction);
    add(parts, "event_fingerprintId", row.event_fingerprintId);
    add(parts, "event_fingerprintNumber", row.event_fingerprintNumber);
    add(parts, "event_userIsGuest", row.event_userIsGuest);
    add(parts, "event_userIsWatched", row.event_userIsWatched);
    add(parts, "event_zoneIsProtected", row.event_zoneIsProtected);
    add(parts, "event_door_map_id", row.event_door_map_id);
    add(parts, "event_door_map_name", row.event_door_map_name);
    add(parts, "event_recordingData", row.event_recordingData);
    add(parts, "event_recordingsState", row.event_recordingsState);
    add(parts, "event_eventMetaData_acuRecordingData", row.event_eventMetaData_acuRecordingData);
    add(parts, "event_eventMetaData_acuRecordingsState", row.event_eventMetaData_acuRecordingsState);
    add(parts, "event_eventMetaData_terminalRecordingData", row.event_eventMetaData_terminalRecordingData);
    add(parts, "event_eventMetaData_terminalRecordingsState", row.event_eventMetaData_terminalRecordingsState);
    add(parts, "event_eventMetaData_terminalGeoCoordinates", row.event_eventMetaData_terminalGeoCoordinates);
    add(parts, "event_managedCompanyIds", row.event_managedCompanyIds);
    add(parts, "event_truck_recognizedLicensePlate", row.event_truck_recognizedLicensePlate);
    add(parts, "event_truck_licensePlate", row.event_truck_licensePlate);
    add(parts, "event_truck_truckId", row.event_truck_truckId);
    add(parts, "event_truck_vehicleGroupId", row.event_truck_vehicleGroupId);
    add(parts, "event_truck_vehicleGroupName", row.event_truck_vehicleGroupName);
    add(parts, "event_truck_isGuest", row.event_truck_isGuest);
    add(parts, "event_truck_recognizedContainer1", row.event_truck_recognizedContainer1);
    add(parts, "event_truck_recognizedContainer2", row.event_truck_recognizedContainer2);
    add(parts, "event_truck_container1", row.event_truck_container1);
    add(parts, "event_truck_container2", row.event_truck_container2);
    add(parts, "event_truck_isPassenger", row.event_truck_isPassenger);
    return parts.join(QLatin1Char(';'));
}

QString describe(const CardListRow& row) {
    QStringList parts;
    add(parts, "card_id", row.card_id);
    add(parts, "card_number", row.card_number);
    add(parts, "card_formattedNumberData", row.card_formattedNumberData);
    add(parts, "card_cardType_kind", row.card_cardType_kind);
    add(parts, "card_cardType_function", row.card_cardType_function);
    add(parts, "card_user_displayName", row.card_user_displayName);
    add(parts, "card_user_firstName", row.card_user_firstName);
    add(parts, "card_user_lastName", row.card_user_lastName);
    add(parts, "card_user_validFrom", row.card_user_validFrom);
    add(parts, "card_user_validTo", row.card_user_validTo);
    add(parts, "card_user_relation_historicValidFrom", row.card_user_relation_historicValidFrom);
    add(parts, "card_issuerAdmin_fullName", row.card_issuerAdmin_fullName);
    add(parts, "card_validFrom", row.card_validFrom);
    add(parts, "card_validTo", row.card_validTo);
    add(parts, "card_status_state", row.card_status_state);
    return parts.join(QLatin1Char(';'));
}

QString describe(const CardHistoryRow& row) {
    QStringList parts;
    add(parts, "card_id", row.card_id);
    add(parts, "card_number", row.card_number);
    add(parts, "card_formattedNumberData", row.card_formattedNumberData);
    add(parts, "card_status_relation_historicValidFrom", row.card_status_relation_historicValidFrom);
    add(parts, "card_status_relation_historicValidTo", row.card_status_relation_historicValidTo);
    add(parts, "card_status_state", row.card_status_state);
    add(parts, "card_cardType_kind", row.card_cardType_kind);
    add(parts, "card_cardType_function", row.card_cardType_function);
    add(parts, "card_user_id", row.card_user_id);
    add(parts, "card_user_displayName", row.card_user_displayName);
    add(parts, "card_issuerAdmin_id", row.card_issuerAdmin_id);
    add(parts, "card_issuerAdmin_fullName", row.card_issuerAdmin_fullName);
    return parts.join(QLatin1Char(';'));
}

// Every field of an event projection that differs from a new record's.
QString describe(const EventProjection& p) {
    const EventProjection fresh;
    QStringList parts;
#define PLAIN(f) addPlain(parts, #f, p.f, fresh.f)
#define OPT(f) add(parts, #f, p.f)
    PLAIN(id);
    PLAIN(code);
    OPT(rawCode);
    OPT(customData);
    OPT(activityCode);
    OPT(areaNumber);
    OPT(areaName);
    OPT(ruleName);
    PLAIN(severity);
    PLAIN(numberOnAcu);
    PLAIN(description);
    PLAIN(acuTimestamp);
    PLAIN(serverTimestamp);
    PLAIN(isAlert);
    PLAIN(isSuspicious);
    PLAIN(isSystemEvent);
    PLAIN(monitorProfiles);
    OPT(acuId);
    OPT(acuName);
    OPT(doorId);
    OPT(doorName);
    OPT(doorModeName);
    OPT(readerId);
    OPT(readerName);
    OPT(readerRoleName);
    OPT(zoneId);
    OPT(zoneName);
    OPT(zoneIsProtected);
    OPT(terminalId);
    OPT(terminalName);
    OPT(adminId);
    OPT(adminFullName);
    OPT(adminGroupId);
    OPT(adminGroupName);
    OPT(userId);
    OPT(userDisplayName);
    OPT(userIsGuest);
    OPT(userIsWatched);
    OPT(accessGroupId);
    OPT(accessGroupName);
    OPT(departmentId);
    OPT(departmentName);
    OPT(guestTypeId);
    OPT(guestTypeName);
    OPT(cardId);
    OPT(cardNumber);
    OPT(cardTypeName);
    OPT(cardFunction);
    OPT(recordingData);
    OPT(recordingsState);
    OPT(terminalRecordingData);
    OPT(terminalRecordingsState);
    OPT(terminalGeoCoordinates);
    OPT(recognizedLicensePlate);
    OPT(licensePlate);
    OPT(recognizedContainer1);
    OPT(container1);
    OPT(recognizedContainer2);
    OPT(container2);
#undef PLAIN
#undef OPT
    return parts.join(QLatin1Char(';'));
}

// A variant as "type:value", "invalid" when it holds nothing.
QString describe(const QVariant& value) {
    if (!value.isValid())
        return QStringLiteral("invalid");
    if (value.userType() == QMetaType::QDateTime)
        return QStringLiteral("QDateTime:") + text(value.toDateTime());
    return QString::fromLatin1(value.typeName()) + QLatin1Char(':') + value.toString();
}

} // namespace

class EventCardRowsTest : public QObject {
    Q_OBJECT

private slots:
    void eventListRow_data();
    void eventListRow();
    void eventListRowAllColumns();
    void eventListRowReadAgain();
    void eventListResponse();
    void cardListRow_data();
    void cardListRow();
    void cardHistoryAccessors_data();
    void cardHistoryAccessors();
    void cardDisplayTexts_data();
    void cardDisplayTexts();
    void orderings();
    void eventProjection_data();
    void eventProjection();
    void eventProjectionKeepsAbsentFields();
    void eventProjectionList();
};

void EventCardRowsTest::eventListRow_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("error");
    const QString ok;

    QTest::newRow("empty object") << QByteArray("{}") << "" << ok;
    QTest::newRow("some columns")
        << QByteArray(R"({"event_id": 5, "event_isAlert": true, "event_userName": "Ann"})")
        << R"(event_id=5;event_isAlert=true;event_userName="Ann")" << ok;
    QTest::newRow("any order")
        << QByteArray(R"({"event_userName": "Ann", "event_isAlert": false, "event_id": 5})")
        << R"(event_id=5;event_isAlert=false;event_userName="Ann")" << ok;
    QTest::newRow("unknown members skipped")
        << QByteArray(R"({"event_id": 5, "event_newColumn": {"a": [1, null]}, "event_code": 7,)"
                      R"( "other": null})")
        << "event_id=5;event_code=7" << ok;
    QTest::newRow("key case matters") << QByteArray(R"({"EVENT_ID": 5})") << "" << ok;
    QTest::newRow("later value wins")
        << QByteArray(R"({"event_id": 5, "event_id": 7})") << "event_id=7" << ok;
    QTest::newRow("nested column names")
        << QByteArray(R"({"event_door_id": 3, "event_door_map_id": 4,)"
                      R"( "event_door_map_name": "Hall", "event_truck_isPassenger": true})")
        << R"(event_door_id=3;event_door_map_id=4;event_door_map_name="Hall";)"
           R"(event_truck_isPassenger=true)"
        << ok;
    QTest::newRow("negative integer") << QByteArray(R"({"event_code": -2147483648})")
                                      << "event_code=-2147483648" << ok;
    QTest::newRow("utf-8 text") << QByteArray(R"({"event_doorName": "Tür Ö"})")
                                << QString::fromUtf8(R"(event_doorName="Tür Ö")") << ok;
    QTest::newRow("timestamp with milliseconds")
        << QByteArray(R"({"event_acuTimestamp": "2024-03-05 10:11:12.345"})")
        << "event_acuTimestamp=2024-03-05 10:11:12.345" << ok;
    QTest::newRow("timestamp without milliseconds")
        << QByteArray(R"({"event_acuTimestamp": "2024-03-05 10:11:12"})")
        << "event_acuTimestamp=2024-03-05 10:11:12.000" << ok;
    QTest::newRow("timestamp in ISO 8601")
        << QByteArray(R"({"event_serverTimestamp": "2024-03-05T10:11:12"})")
        << "event_serverTimestamp=2024-03-05 10:11:12.000" << ok;
    QTest::newRow("no timestamp") << QByteArray(R"({"event_acuTimestamp": "yesterday"})")
                                  << "event_acuTimestamp=invalid" << ok;
    QTest::newRow("recordings")
        << QByteArray(R"({"event_recordingData": {"recordings": [{"id": 1, "fileName": "a.mp4",)"
                      R"( "cameraId": 2, "terminalId": 0, "isVideo": true}]},)"
                      R"( "event_recordingsState": 16})")
        << "event_recordingData=[1:a.mp4:2:0:video];event_recordingsState=16" << ok;
    QTest::newRow("recordings as array") << QByteArray(R"({"event_recordingData": []})")
                                         << "event_recordingData=[]" << ok;
    QTest::newRow("id null") << QByteArray(R"({"event_id": null})") << "" << NotInt;
    QTest::newRow("id with fraction") << QByteArray(R"({"event_id": 1.0})") << "" << NotInt;
    QTest::newRow("id beyond 32 bits") << QByteArray(R"({"event_id": 2147483648})") << "" << NotInt;
    QTest::newRow("id as text") << QByteArray(R"({"event_id": "5"})") << "" << NotInt;
    QTest::newRow("flag as number") << QByteArray(R"({"event_isAlert": 1})") << "" << NotBool;
    QTest::newRow("text as number") << QByteArray(R"({"event_userName": 5})") << "" << NotString;
    QTest::newRow("text null") << QByteArray(R"({"event_userName": null})") << "" << NotString;
    QTest::newRow("timestamp as number")
        << QByteArray(R"({"event_acuTimestamp": 17})") << "" << NotString;
    QTest::newRow("recordings as number")
        << QByteArray(R"({"event_recordingData": 5})") << "" << NotObject;
    QTest::newRow("row as array") << QByteArray("[]") << "" << ok;
}

void EventCardRowsTest::eventListRow() {
    QFETCH(QByteArray, json);
    QFETCH(QString, columns);
    QFETCH(QString, error);

    EventListRow row;
    QCOMPARE(readMember(json, row), error);
    QCOMPARE(describe(row), columns);
}

// A row object that carries every column fills every column, in order.
void EventCardRowsTest::eventListRowAllColumns() {
    QStringList members;
    QStringList expected;
    int number = 0;
    for (const auto& [name, type] : EventListColumns) {
        ++number;
        QString json;
        QString value;
        if (type == QLatin1String("int")) {
            json = QString::number(number);
            value = json;
        } else if (type == QLatin1String("bool")) {
            json = value = number % 2 ? QStringLiteral("true") : QStringLiteral("false");
        } else if (type == QLatin1String("QString")) {
            json = QStringLiteral("\"t%1\"").arg(number);
            value = json;
        } else if (type == QLatin1String("QDateTime")) {
            json = QStringLiteral("\"2024-01-02 03:04:%1.000\"").arg(number, 2, 10, QLatin1Char('0'));
            value = json.mid(1, json.size() - 2);
        } else {
            json = QStringLiteral("{\"recordings\": [{\"id\": %1, \"fileName\": \"f\"}]}").arg(number);
            value = QStringLiteral("[%1:f:0:0:snapshot]").arg(number);
        }
        members << QStringLiteral("\"%1\": %2").arg(name, json);
        expected << name + QLatin1Char('=') + value;
    }
    QCOMPARE(EventListColumns.size(), 70);
    // Reversed member order must not matter.
    std::reverse(members.begin(), members.end());

    EventListRow row;
    QCOMPARE(readMember(QByteArray("{") + members.join(QStringLiteral(", ")).toUtf8() + "}", row),
             QString());
    QCOMPARE(describe(row), expected.join(QLatin1Char(';')));

    // A copy carries every column with its presence.
    const EventListRow copy = row;
    QCOMPARE(describe(copy), describe(row));
}

// A second reading keeps nothing of the first: columns the new object lacks end empty.
void EventCardRowsTest::eventListRowReadAgain() {
    EventListRow row;
    QCOMPARE(readMember(R"({"event_id": 5, "event_userName": "Ann", "event_recordingData": {}})",
                        row),
             QString());
    QCOMPARE(readMember(R"({"event_code": 9})", row), QString());
    QCOMPARE(describe(row), QStringLiteral("event_code=9"));
}

void EventCardRowsTest::eventListResponse() {
    const QByteArray json = R"({
        "totalCount": 12,
        "unknownMember": {"projection": []},
        "projection": [
            {"event_id": 1, "event_code": 7, "event_future": [1, 2], "event_isAlert": true},
            {},
            {"event_id": 3, "event_userName": "Bob"}
        ],
        "deletedVideos": [4, 5]
    })";
    ProjectionDataResponseWithDeletedVideo<EventListRow> response;
    QCOMPARE(readMember(json, response), QString());
    QCOMPARE(response.totalCount, 12);
    QCOMPARE(response.deletedVideos, (QList<int>{4, 5}));
    QCOMPARE(response.projection.size(), 3);
    QCOMPARE(describe(response.projection.at(0)),
             QStringLiteral("event_id=1;event_code=7;event_isAlert=true"));
    QCOMPARE(describe(response.projection.at(1)), QString());
    QCOMPARE(describe(response.projection.at(2)), QStringLiteral(R"(event_id=3;event_userName="Bob")"));
    QVERIFY(!response.dataSet);

    // One bad column fails the whole reply.
    ProjectionDataResponseWithDeletedVideo<EventListRow> failed;
    QCOMPARE(readMember(R"({"projection": [{"event_id": 1}, {"event_isAlert": "yes"}]})", failed),
             NotBool);
}

void EventCardRowsTest::cardListRow_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("error");
    const QString ok;

    QTest::newRow("all columns")
        << QByteArray(R"({"card_id": 1, "card_number": "0042", "card_formattedNumberData": "0-042",)"
                      R"( "card_cardType_kind": 2, "card_cardType_function": 4,)"
                      R"( "card_user_displayName": "Ann Lee", "card_user_firstName": "Ann",)"
                      R"( "card_user_lastName": "Lee", "card_user_validFrom": "2024-01-01 00:00:00",)"
                      R"( "card_user_validTo": "2025-01-01 00:00:00",)"
                      R"( "card_user_relation_historicValidFrom": "2024-02-01 08:00:00",)"
                      R"( "card_issuerAdmin_fullName": "Root", "card_validFrom": "2024-01-02 00:00:00",)"
                      R"( "card_validTo": "2024-12-31 23:59:59", "card_status_state": 1})")
        << R"(card_id=1;card_number="0042";card_formattedNumberData="0-042";card_cardType_kind=2;)"
           R"(card_cardType_function=4;card_user_displayName="Ann Lee";card_user_firstName="Ann";)"
           R"(card_user_lastName="Lee";card_user_validFrom=2024-01-01 00:00:00.000;)"
           R"(card_user_validTo=2025-01-01 00:00:00.000;)"
           R"(card_user_relation_historicValidFrom=2024-02-01 08:00:00.000;)"
           R"(card_issuerAdmin_fullName="Root";card_validFrom=2024-01-02 00:00:00.000;)"
           R"(card_validTo=2024-12-31 23:59:59.000;card_status_state=1)"
        << ok;
    QTest::newRow("card without holder")
        << QByteArray(R"({"card_id": 1, "card_status_state": 4})")
        << "card_id=1;card_status_state=4" << ok;
    QTest::newRow("unknown enumeration integers kept")
        << QByteArray(R"({"card_cardType_kind": 99, "card_cardType_function": -1,)"
                      R"( "card_status_state": 77})")
        << "card_cardType_kind=99;card_cardType_function=-1;card_status_state=77" << ok;
    QTest::newRow("unknown members skipped")
        << QByteArray(R"({"card_user_id": 3, "card_id": 1, "card_status": {"state": 1}})")
        << "card_id=1" << ok;
    QTest::newRow("state as text")
        << QByteArray(R"({"card_status_state": "Active"})") << "" << NotInt;
}

void EventCardRowsTest::cardListRow() {
    QFETCH(QByteArray, json);
    QFETCH(QString, columns);
    QFETCH(QString, error);

    CardListRow row;
    QCOMPARE(readMember(json, row), error);
    QCOMPARE(describe(row), columns);
}

void EventCardRowsTest::cardHistoryAccessors_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("value");

    const QByteArray full =
        R"({"card_id": 1, "card_number": "0042", "card_formattedNumberData": "0-042",)"
        R"( "card_status_relation_historicValidFrom": "2024-01-01 08:00:00",)"
        R"( "card_status_relation_historicValidTo": "2024-06-30 17:00:00.250",)"
        R"( "card_status_state": 3, "card_cardType_kind": 1, "card_cardType_function": 11,)"
        R"( "card_user_id": 8, "card_user_displayName": "Ann Lee", "card_issuerAdmin_id": 2,)"
        R"( "card_issuerAdmin_fullName": "Root"})";
    const QByteArray noHolder =
        R"({"card_id": 1, "card_status_relation_historicValidFrom": "2024-01-01 08:00:00"})";

    QTest::newRow("id") << full << "card_id" << "int:1";
    QTest::newRow("number") << full << "card_number" << "QString:0042";
    QTest::newRow("valid from") << full << "card_status_relation_historicValidFrom"
                                << "QDateTime:2024-01-01 08:00:00.000";
    QTest::newRow("valid to") << full << "card_status_relation_historicValidTo"
                              << "QDateTime:2024-06-30 17:00:00.250";
    QTest::newRow("state") << full << "card_status_state" << "int:3";
    QTest::newRow("kind") << full << "card_cardType_kind" << "int:1";
    QTest::newRow("function") << full << "card_cardType_function" << "int:11";
    QTest::newRow("holder id") << full << "card_user_id" << "int:8";
    QTest::newRow("holder name") << full << "card_user_displayName" << "QString:Ann Lee";
    QTest::newRow("issuer id") << full << "card_issuerAdmin_id" << "int:2";
    QTest::newRow("issuer name") << full << "card_issuerAdmin_fullName" << "QString:Root";
    QTest::newRow("open period") << noHolder << "card_status_relation_historicValidTo"
                                 << "invalid";
    QTest::newRow("no holder id") << noHolder << "card_user_id" << "invalid";
    QTest::newRow("no holder name") << noHolder << "card_user_displayName" << "invalid";
    QTest::newRow("no issuer") << noHolder << "card_issuerAdmin_fullName" << "invalid";
    QTest::newRow("unknown state kept") << QByteArray(R"({"card_status_state": 42})")
                                        << "card_status_state" << "int:42";
}

void EventCardRowsTest::cardHistoryAccessors() {
    QFETCH(QByteArray, json);
    QFETCH(QString, accessor);
    QFETCH(QString, value);

    using Getter = QVariant (CardHistoryRow::*)() const;
    const QMap<QString, Getter> getters = {
        {"card_id", &CardHistoryRow::get_card_id},
        {"card_number", &CardHistoryRow::get_card_number},
        {"card_status_relation_historicValidFrom",
         &CardHistoryRow::get_card_status_relation_historicValidFrom},
        {"card_status_relation_historicValidTo",
         &CardHistoryRow::get_card_status_relation_historicValidTo},
        {"card_status_state", &CardHistoryRow::get_card_status_state},
        {"card_cardType_kind", &CardHistoryRow::get_card_cardType_kind},
        {"card_cardType_function", &CardHistoryRow::get_card_cardType_function},
        {"card_user_id", &CardHistoryRow::get_card_user_id},
        {"card_user_displayName", &CardHistoryRow::get_card_user_displayName},
        {"card_issuerAdmin_id", &CardHistoryRow::get_card_issuerAdmin_id},
        {"card_issuerAdmin_fullName", &CardHistoryRow::get_card_issuerAdmin_fullName},
    };
    QCOMPARE(getters.size(), 11);

    CardHistoryRow row;
    QCOMPARE(readMember(json, row), QString());
    QVERIFY(getters.contains(accessor));
    QCOMPARE(describe((row.*getters.value(accessor))()), value);
    // The full fixture fills all twelve columns, the unexposed one included.
    if (json.contains("card_issuerAdmin_id"))
        QCOMPARE(describe(row).split(QLatin1Char(';')).size(), 12);
}

// Kind and function integers of the rows are shown by their enumerations' descriptions.
void EventCardRowsTest::cardDisplayTexts_data() {
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("barcode") << "kind" << toInt(CardTypeKind::Barcode) << "Barcode";
    QTest::newRow("long-ranged") << "kind" << toInt(CardTypeKind::LongRangedCard)
                                 << "Long-ranged card";
    QTest::newRow("normal kind") << "kind" << toInt(CardTypeKind::NormalCard) << "Normal card";
    QTest::newRow("boss") << "function" << toInt(CardTypeFunction::BossCard) << "Boss card";
    QTest::newRow("disaster") << "function" << toInt(CardTypeFunction::DisasterCard)
                              << "Disaster card";
    QTest::newRow("emergency") << "function" << toInt(CardTypeFunction::EmergencyCard)
                               << "Emergency card";
    QTest::newRow("guest") << "function" << toInt(CardTypeFunction::GuestCard) << "Guest card";
    QTest::newRow("main") << "function" << toInt(CardTypeFunction::MainCard) << "Main card";
    QTest::newRow("normal function") << "function" << toInt(CardTypeFunction::NormalCard)
                                     << "Normal card";
    QTest::newRow("season") << "function" << toInt(CardTypeFunction::SeasonTicket)
                            << "Season ticket";
    QTest::newRow("temporary") << "function" << toInt(CardTypeFunction::TemporaryCard)
                               << "Temporary card";
    QTest::newRow("active") << "state" << toInt(CardStatusState::Active) << "Active";
    QTest::newRow("inactive") << "state" << toInt(CardStatusState::Inactive) << "Inactive";
    QTest::newRow("lost") << "state" << toInt(CardStatusState::Lost) << "Lost";
    QTest::newRow("unused") << "state" << toInt(CardStatusState::Unused) << "Unused";
}

void EventCardRowsTest::cardDisplayTexts() {
    QFETCH(QString, enumeration);
    QFETCH(int, value);
    QFETCH(QString, shown);

    CardHistoryRow row;
    const QByteArray json = QStringLiteral(R"({"card_cardType_kind": %1, "card_cardType_function": %1,)"
                                           R"( "card_status_state": %1})")
                                .arg(value)
                                .toUtf8();
    QCOMPARE(readMember(json, row), QString());
    QString description;
    if (enumeration == QLatin1String("kind"))
        description = getDescription(static_cast<CardTypeKind>(row.get_card_cardType_kind().toInt()));
    else if (enumeration == QLatin1String("function"))
        description = getDescription(
            static_cast<CardTypeFunction>(row.get_card_cardType_function().toInt()));
    else
        description = getDescription(static_cast<CardStatusState>(row.get_card_status_state().toInt()));
    QCOMPARE(description, shown);
}

// The member text without the line breaks cereal puts into arrays.
static QByteArray compact(const QByteArray& json) {
    QByteArray text = json;
    return text.replace('\n', "");
}

void EventCardRowsTest::orderings() {
    // A list of orderings goes out as the array of their texts, in list order.
    const QList<CardListOrdering> cards = {CardListOrdering::card_status_state_Descending,
                                           CardListOrdering::card_formattedNumberData_Ascending};
    QCOMPARE(compact(writeMember(cards)),
             QByteArray(R"(["card_status_state_Descending","card_formattedNumberData_Ascending"])"));
    QCOMPARE(compact(writeMember(QList<CardListOrdering>())), QByteArray("[]"));
    QCOMPARE(compact(writeMember(QList<EventListOrdering>{EventListOrdering::event_acuTimestamp_Descending})),
             QByteArray(R"(["event_acuTimestamp_Descending"])"));

    QCOMPARE(CardListOrdering::card_validTo_Ascending.orderBy, OrderBy::Ascending);
    QCOMPARE(CardListOrdering::card_validTo_Descending.orderBy, OrderBy::Descending);
    QVERIFY(CardListOrdering::card_user_validTo_Ascending == CardListOrdering::card_user_validTo_Ascending);
    QVERIFY(CardListOrdering::card_user_validTo_Ascending != CardListOrdering::card_user_validTo_Descending);
    QVERIFY(CardListOrdering::card_user_validTo_Ascending != CardListOrdering::card_user_validFrom_Ascending);
    const CardListOrdering copy = CardListOrdering::card_issuerAdmin_fullName_Descending;
    QVERIFY(copy == CardListOrdering::card_issuerAdmin_fullName_Descending);
    QCOMPARE(copy.text, QStringLiteral("card_issuerAdmin_fullName_Descending"));
}

void EventCardRowsTest::eventProjection_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("error");
    const QString ok;

    QTest::newRow("empty object") << QByteArray("{}") << "" << ok;
    QTest::newRow("basic") << QByteArray(R"({"id": 5, "code": 7, "severity": "Alert"})")
                           << "id=5;code=7;severity=Alert" << ok;
    QTest::newRow("any order") << QByteArray(R"({"severity": "Alert", "code": 7, "id": 5})")
                               << "id=5;code=7;severity=Alert" << ok;
    // Unknown members are skipped; the members after them are still read.
    QTest::newRow("unknown member between")
        << QByteArray(R"({"id": 5, "future": {"x": [1]}, "code": 7})") << "id=5;code=7" << ok;
    QTest::newRow("severity case differs") << QByteArray(R"({"severity": "alert"})") << "" << ok;
    QTest::newRow("severity unknown") << QByteArray(R"({"severity": "Fatal"})") << "" << ok;
    QTest::newRow("severity last") << QByteArray(R"({"severity": "Unknown"})")
                                   << "severity=Unknown" << ok;
    QTest::newRow("activity code low bits")
        << QByteArray(R"({"activityCode": 300, "areaNumber": 255})")
        << "activityCode=44;areaNumber=255" << ok;
    QTest::newRow("acu id null") << QByteArray(R"({"acuId": null})") << "" << NotInt;
    QTest::newRow("acu id") << QByteArray(R"({"acuId": 0})") << "acuId=0" << ok;
    QTest::newRow("profiles empty") << QByteArray(R"({"monitorProfiles": []})") << "" << ok;
    QTest::newRow("profiles") << QByteArray(R"({"monitorProfiles": [3, 4]})")
                              << "monitorProfiles=[3,4]" << ok;
    QTest::newRow("profile not integer") << QByteArray(R"({"monitorProfiles": [3, "4"]})") << ""
                                         << NotInt;
    QTest::newRow("custom data largest")
        << QByteArray(R"({"customData": 18446744073709551615})")
        << "customData=18446744073709551615" << ok;
    QTest::newRow("custom data negative")
        << QByteArray(R"({"customData": -1})") << ""
        << "rapidjson internal assertion failure: data_.f.flags & kUint64Flag";
    QTest::newRow("texts and flags")
        << QByteArray(R"({"description": "Door forced", "isAlert": true, "zoneIsProtected": false,)"
                      R"( "userDisplayName": "Ann", "licensePlate": "AB-123",)"
                      R"( "recognizedContainer2": "C2", "acuTimestamp": "2024-03-05 10:11:12.345"})")
        << R"(description="Door forced";acuTimestamp=2024-03-05 10:11:12.345;isAlert=true;)"
           R"(zoneIsProtected=false;userDisplayName="Ann";licensePlate="AB-123";)"
           R"(recognizedContainer2="C2")"
        << ok;
    QTest::newRow("card function")
        << QByteArray(R"({"cardFunction": "GuestCard", "cardId": 9})")
        << "cardId=9;cardFunction=GuestCard" << ok;
    QTest::newRow("recordings")
        << QByteArray(R"({"recordingData": {"recordings": [{"id": 2, "fileName": "s.jpg"}]},)"
                      R"( "terminalRecordingData": []})")
        << "recordingData=[2:s.jpg:0:0:snapshot];terminalRecordingData=[]" << ok;
    QTest::newRow("record as array") << QByteArray(R"([{"id": 5}])") << "" << ok;
    QTest::newRow("later value wins") << QByteArray(R"({"doorId": 1, "doorId": 2})") << "doorId=2"
                                      << ok;
    QTest::newRow("text as number") << QByteArray(R"({"zoneName": 3})") << "" << NotString;
    QTest::newRow("function as number") << QByteArray(R"({"cardFunction": 2})") << "" << NotString;
    QTest::newRow("flag as text") << QByteArray(R"({"isAlert": "true"})") << "" << NotBool;
    QTest::newRow("id with fraction") << QByteArray(R"({"id": 1.5})") << "" << NotInt;
}

void EventCardRowsTest::eventProjection() {
    QFETCH(QByteArray, json);
    QFETCH(QString, fields);
    QFETCH(QString, error);

    EventProjection projection;
    QCOMPARE(readMember(json, projection), error);
    QCOMPARE(describe(projection), fields);
}

// Reading is no reset: what the object lacks stays as it was.
void EventCardRowsTest::eventProjectionKeepsAbsentFields() {
    EventProjection projection;
    QCOMPARE(readMember(R"({"id": 5, "acuId": 3, "severity": "Critical"})", projection), QString());
    QCOMPARE(readMember(R"({"code": 8, "acuId": 4})", projection), QString());
    QCOMPARE(describe(projection), QStringLiteral("id=5;code=8;severity=Critical;acuId=4"));

    const EventProjection copy = projection;
    QCOMPARE(describe(copy), describe(projection));
}

void EventCardRowsTest::eventProjectionList() {
    QList<EventProjection> events;
    QCOMPARE(readMember(R"([{"id": 1, "isAlert": true, "doorId": 4}, {}, {"id": 3}])", events),
             QString());
    QCOMPARE(events.size(), 3);
    QCOMPARE(describe(events.at(0)), QStringLiteral("id=1;isAlert=true;doorId=4"));
    QCOMPARE(describe(events.at(1)), QString());
    QCOMPARE(describe(events.at(2)), QStringLiteral("id=3"));
}

QTEST_GUILESS_MAIN(EventCardRowsTest)
#include "tst_event_card_rows.moc"
