#pragma once

// Argument records of the monitor service ("MonitorAPIService"). They are
// only written. Defaulted members go out only when they differ from their
// default; optional ones only when they hold a value.

#include "records/ArgsSupport.h"

namespace zazure::common {

struct MonitorAPIService_GetDataForAlertsManager {
    struct Args {
        CallerContext context;
        ArgOptional<int> profileId;
        QList<int> eventIds;
        bool showSystemEvents = true;
        QDateTime fromAcuDateTime;
        QDateTime fromServerDateTime;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"context", S::serializeItem<Archive>(context)},
                {"profileId", S::serializeItem<Archive>(profileId)},
                {"eventIds", S::serializeOptional<Archive>(eventIds, QList<int>())},
                {"showSystemEvents", S::serializeOptional<Archive>(showSystemEvents, bool(true))},
                {"fromAcuDateTime", S::serializeOptional<Archive>(fromAcuDateTime, QDateTime())},
                {"fromServerDateTime", S::serializeOptional<Archive>(fromServerDateTime, QDateTime())},
            });
        }
    };
};

// The filters that the last-events and last-alerts requests share; each is
// written only when it differs from its default.
struct LastEventFilters {
    QList<int> eventIds;
    bool showSystemEvents = true;
    QDateTime fromAcuDateTime;
    QDateTime fromServerDateTime;
    QList<int> doorIds;
    QList<int> readerIds;
    QList<int> terminalIds;
    QList<int> userIds;
    ArgOptional<QPair<int, int>> limit;

    template <class Archive>
    void appendFields(tovk::serialization::SerializableData::FieldList<Archive>& fields) {
        using S = tovk::serialization::SerializableData;
        fields.insert(fields.end(), {
            {"eventIds", S::serializeOptional<Archive>(eventIds, QList<int>())},
            {"showSystemEvents", S::serializeOptional<Archive>(showSystemEvents, bool(true))},
            {"fromAcuDateTime", S::serializeOptional<Archive>(fromAcuDateTime, QDateTime())},
            {"fromServerDateTime", S::serializeOptional<Archive>(fromServerDateTime, QDateTime())},
            {"doorIds", S::serializeOptional<Archive>(doorIds, QList<int>())},
            {"readerIds", S::serializeOptional<Archive>(readerIds, QList<int>())},
            {"terminalIds", S::serializeOptional<Archive>(terminalIds, QList<int>())},
            {"userIds", S::serializeOptional<Archive>(userIds, QList<int>())},
            {"limit", S::serializeItem<Archive>(limit)},
        });
    }
};

struct MonitorAPIService_GetLastEvents {
    struct Args : LastEventFilters {
        ArgOptional<int> profileId;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::FieldList<Archive> fields{
                {"profileId", S::serializeItem<Archive>(profileId)},
                {"context", S::serializeItem<Archive>(context)},
            };
            appendFields(fields);
            S::setupSerialization(archive, fields);
        }
    };
};

struct MonitorAPIService_GetLastEventsByCode {
    struct Args : LastEventFilters {
        CallerContext context;
        QSet<int> eventCodes;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::FieldList<Archive> fields{
                {"context", S::serializeItem<Archive>(context)},
                {"eventCodes", S::serializeItem<Archive>(eventCodes)},
            };
            appendFields(fields);
            S::setupSerialization(archive, fields);
        }
    };
};

// The last alerts are asked for with the same arguments as the last events.
struct MonitorAPIService_GetLastAlerts {
    using Args = MonitorAPIService_GetLastEvents::Args;
};

// Every flag of the vehicle activity records is always written.
struct MonitorAPIService_GetTruckActivityEventCount {
    struct Args {
        CallerContext context;
        QDateTime dateFrom;
        QDateTime dateTo;
        QString plateNumber;
        QList<int> doorIds;
        QList<int> readerIds;
        QList<int> userIds;
        QList<int> departmentIds;
        QList<int> truckIds;
        QList<int> vehicleGroupIds;
        QList<int> eventTypes;
        QList<int> companies;
        bool showVehiclesNotInGroups{};
        bool mustHaveContainer{};
        bool mustHaveLicensePlate{};
        bool showNullAccessGroup{};
        bool showNullDepartment{};
        bool vehicleIsGuest{};

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"context", S::serializeItem<Archive>(context)},
                {"dateFrom", S::serializeItem<Archive>(dateFrom)},
                {"dateTo", S::serializeItem<Archive>(dateTo)},
                {"plateNumber", S::serializeItem<Archive>(plateNumber)},
                {"doorIds", S::serializeItem<Archive>(doorIds)},
                {"readerIds", S::serializeItem<Archive>(readerIds)},
                {"userIds", S::serializeItem<Archive>(userIds)},
                {"departmentIds", S::serializeItem<Archive>(departmentIds)},
                {"truckIds", S::serializeItem<Archive>(truckIds)},
                {"vehicleGroupIds", S::serializeItem<Archive>(vehicleGroupIds)},
                {"eventTypes", S::serializeItem<Archive>(eventTypes)},
                {"companies", S::serializeItem<Archive>(companies)},
                {"showVehiclesNotInGroups", S::serializeItem<Archive>(showVehiclesNotInGroups)},
                {"mustHaveContainer", S::serializeItem<Archive>(mustHaveContainer)},
                {"mustHaveLicensePlate", S::serializeItem<Archive>(mustHaveLicensePlate)},
                {"showNullAccessGroup", S::serializeItem<Archive>(showNullAccessGroup)},
                {"showNullDepartment", S::serializeItem<Archive>(showNullDepartment)},
                {"vehicleIsGuest", S::serializeItem<Archive>(vehicleIsGuest)},
            });
        }
    };
};

} // namespace zazure::common
