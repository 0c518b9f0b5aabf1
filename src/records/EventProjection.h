#pragma once

// One event of the live monitoring as the monitor service reports it (the
// latest events, alerts, events by code). Only ever read.

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"
#include "zazure_common/CommonEnums.h"
#include "zazure_entity/Enums.h"
#include "zazure_entity/Records.h"
#include "zazure_entity_serialization/EntitySerialization.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <experimental/optional>

namespace zazure::common {

class EventProjection {
public:
    template <class T> using Optional = std::experimental::optional<T>;

    EventProjection() = default;
    EventProjection(const EventProjection&) = default;
    EventProjection& operator=(const EventProjection&) = default;
    virtual ~EventProjection() = default;

    int id = 0;
    int code = 0;
    Optional<int> rawCode;
    // A JSON number, not text: std::uint64_t is what the archive reads as one.
    Optional<std::uint64_t> customData;
    Optional<quint8> activityCode;
    Optional<quint8> areaNumber;
    Optional<QString> areaName;
    Optional<QString> ruleName;
    EventSeverity severity = EventSeverity::General;
    int numberOnAcu = 0;
    QString description;
    QDateTime acuTimestamp;
    QDateTime serverTimestamp;
    bool isAlert = false;
    bool isSuspicious = false;
    bool isSystemEvent = false;
    QList<int> monitorProfiles;
    Optional<int> acuId;
    Optional<QString> acuName;
    Optional<int> doorId;
    Optional<QString> doorName;
    Optional<QString> doorModeName;
    Optional<int> readerId;
    Optional<QString> readerName;
    Optional<QString> readerRoleName;
    Optional<int> zoneId;
    Optional<QString> zoneName;
    Optional<bool> zoneIsProtected;
    Optional<int> terminalId;
    Optional<QString> terminalName;
    Optional<int> adminId;
    Optional<QString> adminFullName;
    Optional<int> adminGroupId;
    Optional<QString> adminGroupName;
    Optional<int> userId;
    Optional<QString> userDisplayName;
    Optional<bool> userIsGuest;
    Optional<bool> userIsWatched;
    Optional<int> accessGroupId;
    Optional<QString> accessGroupName;
    Optional<int> departmentId;
    Optional<QString> departmentName;
    Optional<int> guestTypeId;
    Optional<QString> guestTypeName;
    Optional<int> cardId;
    Optional<QString> cardNumber;
    Optional<QString> cardTypeName;
    Optional<db::CardTypeFunction> cardFunction;
    Optional<db::RecordingInfoArray> recordingData;
    Optional<db::EventRecordingsState> recordingsState;
    Optional<db::RecordingInfoArray> terminalRecordingData;
    Optional<db::RecordingsStates> terminalRecordingsState;
    Optional<QString> terminalGeoCoordinates;
    Optional<QString> recognizedLicensePlate;
    Optional<QString> licensePlate;
    Optional<QString> recognizedContainer1;
    Optional<QString> container1;
    Optional<QString> recognizedContainer2;
    Optional<QString> container2;

    // Members may come in any order; a member the record does not know is
    // skipped, not an end of reading, so fields after it still arrive. Keys
    // the object lacks leave their fields as they were: reading is no reset.
    template <class Archive> void load(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"id", S::serializeItem<Archive>(id)},
            {"code", S::serializeItem<Archive>(code)},
            {"severity", S::serializeItem<Archive>(severity)},
            {"numberOnAcu", S::serializeItem<Archive>(numberOnAcu)},
            {"description", S::serializeItem<Archive>(description)},
            {"acuTimestamp", S::serializeItem<Archive>(acuTimestamp)},
            {"serverTimestamp", S::serializeItem<Archive>(serverTimestamp)},
            {"isAlert", S::serializeItem<Archive>(isAlert)},
            {"isSuspicious", S::serializeItem<Archive>(isSuspicious)},
            {"isSystemEvent", S::serializeItem<Archive>(isSystemEvent)},
            {"monitorProfiles", S::serializeItem<Archive>(monitorProfiles)},
            {"rawCode", presentItem<Archive>(rawCode)},
            {"customData", presentItem<Archive>(customData)},
            {"activityCode", lowByteItem<Archive>(activityCode)},
            {"areaNumber", lowByteItem<Archive>(areaNumber)},
            {"areaName", presentItem<Archive>(areaName)},
            {"ruleName", presentItem<Archive>(ruleName)},
            {"acuId", presentItem<Archive>(acuId)},
            {"acuName", presentItem<Archive>(acuName)},
            {"doorId", presentItem<Archive>(doorId)},
            {"doorName", presentItem<Archive>(doorName)},
            {"doorModeName", presentItem<Archive>(doorModeName)},
            {"readerId", presentItem<Archive>(readerId)},
            {"readerName", presentItem<Archive>(readerName)},
            {"readerRoleName", presentItem<Archive>(readerRoleName)},
            {"zoneId", presentItem<Archive>(zoneId)},
            {"zoneName", presentItem<Archive>(zoneName)},
            {"zoneIsProtected", presentItem<Archive>(zoneIsProtected)},
            {"terminalId", presentItem<Archive>(terminalId)},
            {"terminalName", presentItem<Archive>(terminalName)},
            {"adminId", presentItem<Archive>(adminId)},
            {"adminFullName", presentItem<Archive>(adminFullName)},
            {"adminGroupId", presentItem<Archive>(adminGroupId)},
            {"adminGroupName", presentItem<Archive>(adminGroupName)},
            {"userId", presentItem<Archive>(userId)},
            {"userDisplayName", presentItem<Archive>(userDisplayName)},
            {"userIsGuest", presentItem<Archive>(userIsGuest)},
            {"userIsWatched", presentItem<Archive>(userIsWatched)},
            {"accessGroupId", presentItem<Archive>(accessGroupId)},
            {"accessGroupName", presentItem<Archive>(accessGroupName)},
            {"departmentId", presentItem<Archive>(departmentId)},
            {"departmentName", presentItem<Archive>(departmentName)},
            {"guestTypeId", presentItem<Archive>(guestTypeId)},
            {"guestTypeName", presentItem<Archive>(guestTypeName)},
            {"cardId", presentItem<Archive>(cardId)},
            {"cardNumber", presentItem<Archive>(cardNumber)},
            {"cardTypeName", presentItem<Archive>(cardTypeName)},
            {"cardFunction", presentItem<Archive>(cardFunction)},
            {"recordingData", presentItem<Archive>(recordingData)},
            {"recordingsState", presentItem<Archive>(recordingsState)},
            {"terminalRecordingData", presentItem<Archive>(terminalRecordingData)},
            {"terminalRecordingsState", presentItem<Archive>(terminalRecordingsState)},
            {"terminalGeoCoordinates", presentItem<Archive>(terminalGeoCoordinates)},
            {"licensePlate", presentItem<Archive>(licensePlate)},
            {"recognizedLicensePlate", presentItem<Archive>(recognizedLicensePlate)},
            {"container1", presentItem<Archive>(container1)},
            {"recognizedContainer1", presentItem<Archive>(recognizedContainer1)},
            {"container2", presentItem<Archive>(container2)},
            {"recognizedContainer2", presentItem<Archive>(recognizedContainer2)},
        });
    }

private:
    // An optional field that a member makes present; its absence keeps the
    // field as it was.
    template <class Archive, class T>
    static tovk::serialization::SerializableData::Item<Archive> presentItem(Optional<T>& field) {
        return [&field](Archive& archive, const char* key,
                        tovk::serialization::SerializableData::SerializationStage stage) {
            if (stage != tovk::serialization::SerializableData::Member)
                return;
            T value{};
            tovk::serialization::readValue(archive, key, value);
            field = std::move(value);
        };
    }

    // The 8-bit fields arrive as JSON integers; only the low 8 bits are kept.
    template <class Archive>
    static tovk::serialization::SerializableData::Item<Archive> lowByteItem(Optional<quint8>& field) {
        return [&field](Archive& archive, const char* key,
                        tovk::serialization::SerializableData::SerializationStage stage) {
            if (stage != tovk::serialization::SerializableData::Member)
                return;
            int value = 0;
            tovk::serialization::readValue(archive, key, value);
            field = static_cast<quint8>(value & 0xFF);
        };
    }
};

} // namespace zazure::common
