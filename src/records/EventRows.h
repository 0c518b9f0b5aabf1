#pragma once

// The event list's rows and sort orders. Event-list rows reach the client
// inside a ProjectionDataResponseWithDeletedVideo; they are only read.

#include "records/ProjectionRows.h"
#include "zazure_common/OrderBy.h"
#include "zazure_entity/Records.h"
#include "zazure_entity_serialization/EntitySerialization.h"

#include <QDateTime>
#include <QString>

namespace zazure::db {

class EventQuery {
public:
    // One event of the event list with its devices, people, operator,
    // recordings and, for vehicle events, the vehicle. Enumeration values
    // (code, card function, recording states) come as their integers.
    struct getProjectionForEventListRow {
        template <class T> using Column = ProjectionColumn<T>;

    Column<int> event_id;
    Column<int> event_number;
    Column<int> event_code;
    Column<int> event_rawCode;
    Column<QString> event_description;
    Column<bool> event_isAlert;
    Column<bool> event_isSuspicious;
    Column<bool> event_isSystemEvent;
    Column<QDateTime> event_acuTimestamp;
    Column<QDateTime> event_serverTimestamp;
    Column<int> event_activityCodeNumber;
    Column<int> event_areaNumber;
    Column<int> event_customData;
    Column<int> event_acuId;
    Column<int> event_readerId;
    Column<int> event_door_id;
    Column<int> event_zoneId;
    Column<int> event_terminalId;
    Column<int> event_userId;
    Column<int> event_accessGroupId;
    Column<int> event_departmentId;
    Column<int> event_guestTypeId;
    Column<int> event_adminId;
    Column<int> event_entityTypeId;
    Column<int> event_entityId;
    Column<QString> event_acuName;
    Column<QString> event_readerName;
    Column<QString> event_readerRoleName;
    Column<QString> event_doorName;
    Column<QString> event_doorModeName;
    Column<QString> event_zoneName;
    Column<QString> event_terminalName;
    Column<QString> event_userName;
    Column<QString> event_accessGroupName;
    Column<QString> event_departmentName;
    Column<QString> event_guestTypeName;
    Column<QString> event_cardTypeName;
    Column<QString> event_adminName;
    Column<QString> event_adminGroupName;
    Column<QString> event_areaName;
    Column<QString> event_ruleName;
    Column<int> event_cardId;
    Column<QString> event_cardNumber;
    Column<int> event_cardFunction;
    Column<int> event_fingerprintId;
    Column<int> event_fingerprintNumber;
    Column<bool> event_userIsGuest;
    Column<bool> event_userIsWatched;
    Column<bool> event_zoneIsProtected;
    Column<int> event_door_map_id;
    Column<QString> event_door_map_name;
    Column<RecordingInfoArray> event_recordingData;
    Column<int> event_recordingsState;
    Column<QString> event_eventMetaData_acuRecordingData;
    Column<int> event_eventMetaData_acuRecordingsState;
    Column<RecordingInfoArray> event_eventMetaData_terminalRecordingData;
    Column<int> event_eventMetaData_terminalRecordingsState;
    Column<QString> event_eventMetaData_terminalGeoCoordinates;
    Column<QString> event_managedCompanyIds;
    Column<QString> event_truck_recognizedLicensePlate;
    Column<QString> event_truck_licensePlate;
    Column<int> event_truck_truckId;
    Column<int> event_truck_vehicleGroupId;
    Column<QString> event_truck_vehicleGroupName;
    Column<bool> event_truck_isGuest;
    Column<QString> event_truck_recognizedContainer1;
    Column<QString> event_truck_recognizedContainer2;
    Column<QString> event_truck_container1;
    Column<QString> event_truck_container2;
    Column<bool> event_truck_isPassenger;

        // Every column is emptied first; members that are no column are skipped.
        void serialize(tovk::serialization::InputArchive& archive) {
            using S = tovk::serialization::SerializableData;
            using A = tovk::serialization::InputArchive;
            S::setupSerialization(archive, S::FieldList<A>{
            {"event_id", S::serializeItem<A>(event_id)},
            {"event_number", S::serializeItem<A>(event_number)},
            {"event_code", S::serializeItem<A>(event_code)},
            {"event_rawCode", S::serializeItem<A>(event_rawCode)},
            {"event_description", S::serializeItem<A>(event_description)},
            {"event_isAlert", S::serializeItem<A>(event_isAlert)},
            {"event_isSuspicious", S::serializeItem<A>(event_isSuspicious)},
            {"event_isSystemEvent", S::serializeItem<A>(event_isSystemEvent)},
            {"event_acuTimestamp", S::serializeItem<A>(event_acuTimestamp)},
            {"event_serverTimestamp", S::serializeItem<A>(event_serverTimestamp)},
            {"event_activityCodeNumber", S::serializeItem<A>(event_activityCodeNumber)},
            {"event_areaNumber", S::serializeItem<A>(event_areaNumber)},
            {"event_customData", S::serializeItem<A>(event_customData)},
            {"event_acuId", S::serializeItem<A>(event_acuId)},
            {"event_readerId", S::serializeItem<A>(event_readerId)},
            {"event_door_id", S::serializeItem<A>(event_door_id)},
            {"event_zoneId", S::serializeItem<A>(event_zoneId)},
            {"event_terminalId", S::serializeItem<A>(event_terminalId)},
            {"event_userId", S::serializeItem<A>(event_userId)},
            {"event_accessGroupId", S::serializeItem<A>(event_accessGroupId)},
            {"event_departmentId", S::serializeItem<A>(event_departmentId)},
            {"event_guestTypeId", S::serializeItem<A>(event_guestTypeId)},
            {"event_adminId", S::serializeItem<A>(event_adminId)},
            {"event_entityTypeId", S::serializeItem<A>(event_entityTypeId)},
            {"event_entityId", S::serializeItem<A>(event_entityId)},
            {"event_acuName", S::serializeItem<A>(event_acuName)},
            {"event_readerName", S::serializeItem<A>(event_readerName)},
            {"event_readerRoleName", S::serializeItem<A>(event_readerRoleName)},
            {"event_doorName", S::serializeItem<A>(event_doorName)},
            {"event_doorModeName", S::serializeItem<A>(event_doorModeName)},
            {"event_zoneName", S::serializeItem<A>(event_zoneName)},
            {"event_terminalName", S::serializeItem<A>(event_terminalName)},
            {"event_userName", S::serializeItem<A>(event_userName)},
            {"event_accessGroupName", S::serializeItem<A>(event_accessGroupName)},
            {"event_departmentName", S::serializeItem<A>(event_departmentName)},
            {"event_guestTypeName", S::serializeItem<A>(event_guestTypeName)},
            {"event_cardTypeName", S::serializeItem<A>(event_cardTypeName)},
            {"event_adminName", S::serializeItem<A>(event_adminName)},
            {"event_adminGroupName", S::serializeItem<A>(event_adminGroupName)},
            {"event_areaName", S::serializeItem<A>(event_areaName)},
            {"event_ruleName", S::serializeItem<A>(event_ruleName)},
            {"event_cardId", S::serializeItem<A>(event_cardId)},
            {"event_cardNumber", S::serializeItem<A>(event_cardNumber)},
            {"event_cardFunction", S::serializeItem<A>(event_cardFunction)},
            {"event_fingerprintId", S::serializeItem<A>(event_fingerprintId)},
            {"event_fingerprintNumber", S::serializeItem<A>(event_fingerprintNumber)},
            {"event_userIsGuest", S::serializeItem<A>(event_userIsGuest)},
            {"event_userIsWatched", S::serializeItem<A>(event_userIsWatched)},
            {"event_zoneIsProtected", S::serializeItem<A>(event_zoneIsProtected)},
            {"event_door_map_id", S::serializeItem<A>(event_door_map_id)},
            {"event_door_map_name", S::serializeItem<A>(event_door_map_name)},
            {"event_recordingData", S::serializeItem<A>(event_recordingData)},
            {"event_recordingsState", S::serializeItem<A>(event_recordingsState)},
            {"event_eventMetaData_acuRecordingData", S::serializeItem<A>(event_eventMetaData_acuRecordingData)},
            {"event_eventMetaData_acuRecordingsState", S::serializeItem<A>(event_eventMetaData_acuRecordingsState)},
            {"event_eventMetaData_terminalRecordingData", S::serializeItem<A>(event_eventMetaData_terminalRecordingData)},
            {"event_eventMetaData_terminalRecordingsState", S::serializeItem<A>(event_eventMetaData_terminalRecordingsState)},
            {"event_eventMetaData_terminalGeoCoordinates", S::serializeItem<A>(event_eventMetaData_terminalGeoCoordinates)},
            {"event_managedCompanyIds", S::serializeItem<A>(event_managedCompanyIds)},
            {"event_truck_recognizedLicensePlate", S::serializeItem<A>(event_truck_recognizedLicensePlate)},
            {"event_truck_licensePlate", S::serializeItem<A>(event_truck_licensePlate)},
            {"event_truck_truckId", S::serializeItem<A>(event_truck_truckId)},
            {"event_truck_vehicleGroupId", S::serializeItem<A>(event_truck_vehicleGroupId)},
            {"event_truck_vehicleGroupName", S::serializeItem<A>(event_truck_vehicleGroupName)},
            {"event_truck_isGuest", S::serializeItem<A>(event_truck_isGuest)},
            {"event_truck_recognizedContainer1", S::serializeItem<A>(event_truck_recognizedContainer1)},
            {"event_truck_recognizedContainer2", S::serializeItem<A>(event_truck_recognizedContainer2)},
            {"event_truck_container1", S::serializeItem<A>(event_truck_container1)},
            {"event_truck_container2", S::serializeItem<A>(event_truck_container2)},
            {"event_truck_isPassenger", S::serializeItem<A>(event_truck_isPassenger)},
            });
        }
    };

    struct getProjectionForEventListOrdering {
        using ProjectionOrderingTag = void;

        QString text;
        common::OrderBy orderBy = common::OrderBy::Ascending;

        bool operator==(const getProjectionForEventListOrdering& other) const {
            return text == other.text && orderBy == other.orderBy;
        }
        bool operator!=(const getProjectionForEventListOrdering& other) const {
            return !(*this == other);
        }

        static const getProjectionForEventListOrdering event_acuTimestamp_Ascending;
        static const getProjectionForEventListOrdering event_acuTimestamp_Descending;
    };

    // The vehicle-activity list's sort orders.
    struct getProjectionForTruckEventsOrdering {
        using ProjectionOrderingTag = void;

        QString text;
        common::OrderBy orderBy = common::OrderBy::Ascending;

        bool operator==(const getProjectionForTruckEventsOrdering& other) const {
            return text == other.text && orderBy == other.orderBy;
        }
        bool operator!=(const getProjectionForTruckEventsOrdering& other) const {
            return !(*this == other);
        }

        static const getProjectionForTruckEventsOrdering event_acuTimestamp_Ascending;
        static const getProjectionForTruckEventsOrdering event_acuTimestamp_Descending;
        static const getProjectionForTruckEventsOrdering event_readerName_Ascending;
        static const getProjectionForTruckEventsOrdering event_readerName_Descending;
        static const getProjectionForTruckEventsOrdering event_truck_licensePlate_Ascending;
        static const getProjectionForTruckEventsOrdering event_truck_licensePlate_Descending;
        static const getProjectionForTruckEventsOrdering event_truck_recognizedLicensePlate_Ascending;
        static const getProjectionForTruckEventsOrdering event_truck_recognizedLicensePlate_Descending;
        static const getProjectionForTruckEventsOrdering event_userName_Ascending;
        static const getProjectionForTruckEventsOrdering event_userName_Descending;
    };
};

inline const EventQuery::getProjectionForEventListOrdering
    EventQuery::getProjectionForEventListOrdering::event_acuTimestamp_Ascending{
        QStringLiteral("event_acuTimestamp_Ascending"), common::OrderBy::Ascending};
inline const EventQuery::getProjectionForEventListOrdering
    EventQuery::getProjectionForEventListOrdering::event_acuTimestamp_Descending{
        QStringLiteral("event_acuTimestamp_Descending"), common::OrderBy::Descending};
inline const EventQuery::getProjectionForTruckEventsOrdering
    EventQuery::getProjectionForTruckEventsOrdering::event_acuTimestamp_Ascending{
        QStringLiteral("event_acuTimestamp_Ascending"), common::OrderBy::Ascending};
inline const EventQuery::getProjectionForTruckEventsOrdering
    EventQuery::getProjectionForTruckEventsOrdering::event_acuTimestamp_Descending{
        QStringLiteral("event_acuTimestamp_Descending"), common::OrderBy::Descending};
inline const EventQuery::getProjectionForTruckEventsOrdering
    EventQuery::getProjectionForTruckEventsOrdering::event_readerName_Ascending{
        QStringLiteral("event_readerName_Ascending"), common::OrderBy::Ascending};
inline const EventQuery::getProjectionForTruckEventsOrdering
    EventQuery::getProjectionForTruckEventsOrdering::event_readerName_Descending{
        QStringLiteral("event_readerName_Descending"), common::OrderBy::Descending};
inline const EventQuery::getProjectionForTruckEventsOrdering
    EventQuery::getProjectionForTruckEventsOrdering::event_truck_licensePlate_Ascending{
        QStringLiteral("event_truck_licensePlate_Ascending"), common::OrderBy::Ascending};
inline const EventQuery::getProjectionForTruckEventsOrdering
    EventQuery::getProjectionForTruckEventsOrdering::event_truck_licensePlate_Descending{
        QStringLiteral("event_truck_licensePlate_Descending"), common::OrderBy::Descending};
inline const EventQuery::getProjectionForTruckEventsOrdering
    EventQuery::getProjectionForTruckEventsOrdering::event_truck_recognizedLicensePlate_Ascending{
        QStringLiteral("event_truck_recognizedLicensePlate_Ascending"), common::OrderBy::Ascending};
inline const EventQuery::getProjectionForTruckEventsOrdering
    EventQuery::getProjectionForTruckEventsOrdering::event_truck_recognizedLicensePlate_Descending{
        QStringLiteral("event_truck_recognizedLicensePlate_Descending"), common::OrderBy::Descending};
inline const EventQuery::getProjectionForTruckEventsOrdering
    EventQuery::getProjectionForTruckEventsOrdering::event_userName_Ascending{
        QStringLiteral("event_userName_Ascending"), common::OrderBy::Ascending};
inline const EventQuery::getProjectionForTruckEventsOrdering
    EventQuery::getProjectionForTruckEventsOrdering::event_userName_Descending{
        QStringLiteral("event_userName_Descending"), common::OrderBy::Descending};

} // namespace zazure::db
