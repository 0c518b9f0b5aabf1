#pragma once

// Argument records of the monitor service ("MonitorAPIService"). They are
// only written. Defaulted members go out only when they differ from their
// default; optional ones only when they hold a value.

#include "records/ArgsSupport.h"
#include "records/EventRows.h"
#include "records/ExportRecords.h"
#include "records/UserRows.h"
#include "zazure_entity/Enums.h"

namespace zazure::common {

struct MonitorAPIService_GetDataForAlertsManager {
    static constexpr bool quietRequest = false;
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
    static constexpr bool quietRequest = false;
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
    static constexpr bool quietRequest = false;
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
    static constexpr bool quietRequest = false;
    using Args = MonitorAPIService_GetLastEvents::Args;
};

// The filters of the vehicle activity count and page, all plain: every flag
// is always written.
struct TruckActivityFilters {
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

    template <class Archive>
    void appendFields(tovk::serialization::SerializableData::FieldList<Archive>& fields) {
        using S = tovk::serialization::SerializableData;
        fields.insert(fields.end(), {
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

struct MonitorAPIService_GetTruckActivityEventCount {
    static constexpr bool quietRequest = false;
    struct Args : TruckActivityFilters {
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::FieldList<Archive> fields{
                {"context", S::serializeItem<Archive>(context)},
            };
            appendFields(fields);
            S::setupSerialization(archive, fields);
        }
    };
};

struct MonitorAPIService_GetDataForTruckActivityPage {
    static constexpr bool quietRequest = false;
    struct Args : TruckActivityFilters {
        using Ordering = zazure::db::EventQuery::getProjectionForTruckEventsOrdering;

        CallerContext context;
        ArgOptional<QPair<int, int>> limit;
        QList<Ordering> order;
        bool includeFilterData = false;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::FieldList<Archive> fields{
                {"context", S::serializeItem<Archive>(context)},
            };
            appendFields(fields);
            fields.insert(fields.end(), {
                {"limit", S::serializeItem<Archive>(limit)},
                {"order", S::serializeOptional<Archive>(order, QList<Ordering>())},
                {"includeFilterData", S::serializeOptional<Archive>(includeFilterData, false)},
            });
            S::setupSerialization(archive, fields);
        }
    };
};

// The export has "withRecognizedLicensePlate" and no "companies", and takes
// the context after its flags.
struct MonitorAPIService_ExportTruckActivityPage {
    static constexpr bool quietRequest = false;
    struct Args {
        using Ordering = zazure::db::EventQuery::getProjectionForTruckEventsOrdering;

        ExportFormats formats;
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
        bool showVehiclesNotInGroups{};
        bool mustHaveContainer{};
        bool mustHaveLicensePlate{};
        bool withRecognizedLicensePlate{};
        bool showNullAccessGroup{};
        bool showNullDepartment{};
        bool vehicleIsGuest{};
        CallerContext context;
        QList<Ordering> order;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"formats", S::serializeItem<Archive>(formats)},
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
                {"showVehiclesNotInGroups", S::serializeItem<Archive>(showVehiclesNotInGroups)},
                {"mustHaveContainer", S::serializeItem<Archive>(mustHaveContainer)},
                {"mustHaveLicensePlate", S::serializeItem<Archive>(mustHaveLicensePlate)},
                {"withRecognizedLicensePlate", S::serializeItem<Archive>(withRecognizedLicensePlate)},
                {"showNullAccessGroup", S::serializeItem<Archive>(showNullAccessGroup)},
                {"showNullDepartment", S::serializeItem<Archive>(showNullDepartment)},
                {"vehicleIsGuest", S::serializeItem<Archive>(vehicleIsGuest)},
                {"context", S::serializeItem<Archive>(context)},
                {"order", S::serializeOptional<Archive>(order, QList<Ordering>())},
            });
        }
    };
};

// The event-list filters from "zoneIds" to "guestTypeIds", plain.
struct EventListIdFilters {
    QList<int> zoneIds;
    QList<int> doorIds;
    QList<int> readerIds;
    QList<int> terminalIds;
    QList<int> userIds;
    QList<int> accessGroupIds;
    QList<int> departmentIds;
    QList<int> guestTypeIds;

    template <class Archive>
    void appendFields(tovk::serialization::SerializableData::FieldList<Archive>& fields) {
        using S = tovk::serialization::SerializableData;
        fields.insert(fields.end(), {
            {"zoneIds", S::serializeItem<Archive>(zoneIds)},
            {"doorIds", S::serializeItem<Archive>(doorIds)},
            {"readerIds", S::serializeItem<Archive>(readerIds)},
            {"terminalIds", S::serializeItem<Archive>(terminalIds)},
            {"userIds", S::serializeItem<Archive>(userIds)},
            {"accessGroupIds", S::serializeItem<Archive>(accessGroupIds)},
            {"departmentIds", S::serializeItem<Archive>(departmentIds)},
            {"guestTypeIds", S::serializeItem<Archive>(guestTypeIds)},
        });
    }
};

struct MonitorAPIService_GetDataForEventListPage {
    static constexpr bool quietRequest = false;
    struct Args : EventListIdFilters {
        using Ordering = zazure::db::EventQuery::getProjectionForEventListOrdering;

        QDateTime dateFrom;
        QDateTime dateTo;
        QList<zazure::db::EventCode> codes;
        ArgOptional<bool> isWithRecordings;
        ArgOptional<bool> isAlert;
        CallerContext context;
        bool showNullAccessGroup = true;
        bool showNullDepartment = true;
        bool showSystemEvents = true;
        ArgOptional<QPair<int, int>> limit;
        QList<Ordering> order;
        bool includeFilterData = false;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::FieldList<Archive> fields{
                {"dateFrom", S::serializeItem<Archive>(dateFrom)},
                {"dateTo", S::serializeItem<Archive>(dateTo)},
                {"codes", S::serializeItem<Archive>(codes)},
                {"isWithRecordings", S::serializeItem<Archive>(isWithRecordings)},
                {"isAlert", S::serializeItem<Archive>(isAlert)},
            };
            appendFields(fields);
            fields.insert(fields.end(), {
                {"context", S::serializeItem<Archive>(context)},
                {"showNullAccessGroup", S::serializeOptional<Archive>(showNullAccessGroup, true)},
                {"showNullDepartment", S::serializeOptional<Archive>(showNullDepartment, true)},
                {"showSystemEvents", S::serializeOptional<Archive>(showSystemEvents, true)},
                {"limit", S::serializeItem<Archive>(limit)},
                {"order", S::serializeOptional<Archive>(order, QList<Ordering>())},
                {"includeFilterData", S::serializeOptional<Archive>(includeFilterData, false)},
            });
            S::setupSerialization(archive, fields);
        }
    };
};

struct MonitorAPIService_ExportEventListPage {
    static constexpr bool quietRequest = false;
    struct Args : EventListIdFilters {
        using Ordering = zazure::db::EventQuery::getProjectionForEventListOrdering;

        ExportFormats formats;
        QDateTime dateFrom;
        QDateTime dateTo;
        QList<zazure::db::EventCode> codes;
        ArgOptional<bool> isAlert;
        XlsxExportTheme theme;
        CallerContext context;
        bool showNullAccessGroup = true;
        bool showNullDepartment = true;
        bool showSystemEvents = true;
        QList<Ordering> order;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::FieldList<Archive> fields{
                {"formats", S::serializeItem<Archive>(formats)},
                {"dateFrom", S::serializeItem<Archive>(dateFrom)},
                {"dateTo", S::serializeItem<Archive>(dateTo)},
                {"codes", S::serializeItem<Archive>(codes)},
                {"isAlert", S::serializeItem<Archive>(isAlert)},
            };
            appendFields(fields);
            fields.insert(fields.end(), {
                {"theme", S::serializeItem<Archive>(theme)},
                {"context", S::serializeItem<Archive>(context)},
                {"showNullAccessGroup", S::serializeOptional<Archive>(showNullAccessGroup, true)},
                {"showNullDepartment", S::serializeOptional<Archive>(showNullDepartment, true)},
                {"showSystemEvents", S::serializeOptional<Archive>(showSystemEvents, true)},
                {"order", S::serializeOptional<Archive>(order, QList<Ordering>())},
            });
            S::setupSerialization(archive, fields);
        }
    };
};

// The person-location filters from "profileId" to "showUsersOfOtherCompanies";
// the flags are written only when they differ from their defaults.
struct PersonLocationFilters {
    int profileId{};
    QList<int> readerIds;
    QList<int> terminalIds;
    QList<int> zoneIds;
    QList<int> userIds;
    QList<int> accessGroupIds;
    QList<int> departmentIds;
    QList<int> guestTypeIds;
    CallerContext context;
    bool showNullAccessGroup = true;
    bool showNullDepartment = true;
    bool showUnknownLocation = true;
    bool showInside = true;
    bool showOutside = true;
    bool showUsersOfOtherCompanies = false;

    template <class Archive>
    void appendFields(tovk::serialization::SerializableData::FieldList<Archive>& fields) {
        using S = tovk::serialization::SerializableData;
        fields.insert(fields.end(), {
            {"profileId", S::serializeItem<Archive>(profileId)},
            {"readerIds", S::serializeItem<Archive>(readerIds)},
            {"terminalIds", S::serializeItem<Archive>(terminalIds)},
            {"zoneIds", S::serializeItem<Archive>(zoneIds)},
            {"userIds", S::serializeItem<Archive>(userIds)},
            {"accessGroupIds", S::serializeItem<Archive>(accessGroupIds)},
            {"departmentIds", S::serializeItem<Archive>(departmentIds)},
            {"guestTypeIds", S::serializeItem<Archive>(guestTypeIds)},
            {"context", S::serializeItem<Archive>(context)},
            {"showNullAccessGroup", S::serializeOptional<Archive>(showNullAccessGroup, true)},
            {"showNullDepartment", S::serializeOptional<Archive>(showNullDepartment, true)},
            {"showUnknownLocation", S::serializeOptional<Archive>(showUnknownLocation, true)},
            {"showInside", S::serializeOptional<Archive>(showInside, true)},
            {"showOutside", S::serializeOptional<Archive>(showOutside, true)},
            {"showUsersOfOtherCompanies", S::serializeOptional<Archive>(showUsersOfOtherCompanies, false)},
        });
    }
};

struct MonitorAPIService_GetDataForObservationWidget {
    static constexpr bool quietRequest = false;
    struct Args : PersonLocationFilters {
        using Ordering = zazure::db::UserQuery::getProjectionForPersonLocationOrdering;

        ArgOptional<QPair<int, int>> limit;
        QList<Ordering> order;
        bool includeFilterData = false;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::FieldList<Archive> fields;
            appendFields(fields);
            fields.insert(fields.end(), {
                {"limit", S::serializeItem<Archive>(limit)},
                {"order", S::serializeOptional<Archive>(order, QList<Ordering>())},
                {"includeFilterData", S::serializeOptional<Archive>(includeFilterData, false)},
            });
            S::setupSerialization(archive, fields);
        }
    };
};

struct MonitorAPIService_ExportPersonLocations {
    static constexpr bool quietRequest = false;
    struct Args : PersonLocationFilters {
        using Ordering = zazure::db::UserQuery::getProjectionForPersonLocationOrdering;

        ExportFormats formats;
        QList<Ordering> order;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::FieldList<Archive> fields{
                {"formats", S::serializeItem<Archive>(formats)},
            };
            appendFields(fields);
            fields.insert(fields.end(), {
                {"order", S::serializeOptional<Archive>(order, QList<Ordering>())},
            });
            S::setupSerialization(archive, fields);
        }
    };
};

struct MonitorAPIService_ResetLocationToInside {
    static constexpr bool quietRequest = false;
    struct Args {
        QList<int> userIds;
        ArgOptional<int> readerId;
        ArgOptional<int> terminalId;
        ArgOptional<int> zoneId;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"userIds", S::serializeItem<Archive>(userIds)},
                {"readerId", S::serializeItem<Archive>(readerId)},
                {"terminalId", S::serializeItem<Archive>(terminalId)},
                {"zoneId", S::serializeItem<Archive>(zoneId)},
                {"context", S::serializeItem<Archive>(context)},
            });
        }
    };
};

// "tabbedDocument" comes after the context, as the last key.
struct MonitorAPIService_ExportDailyActivities {
    static constexpr bool quietRequest = false;
    struct Args {
        ExportFormats formats;
        QDate dateFrom;
        QDate dateTo;
        QList<int> userIds;
        XlsxExportTheme theme;
        CallerContext context;
        bool tabbedDocument{};

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"formats", S::serializeItem<Archive>(formats)},
                {"dateFrom", S::serializeItem<Archive>(dateFrom)},
                {"dateTo", S::serializeItem<Archive>(dateTo)},
                {"userIds", S::serializeItem<Archive>(userIds)},
                {"theme", S::serializeItem<Archive>(theme)},
                {"context", S::serializeItem<Archive>(context)},
                {"tabbedDocument", S::serializeItem<Archive>(tabbedDocument)},
            });
        }
    };
};

// A set but empty comment still goes out, as the empty string.
struct MonitorAPIService_AcknowledgeEvacuation {
    static constexpr bool quietRequest = false;
    struct Args {
        int evacuationId{};
        ArgOptional<QString> comment;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"evacuationId", S::serializeItem<Archive>(evacuationId)},
                {"comment", S::serializeItem<Archive>(comment)},
                {"context", S::serializeItem<Archive>(context)},
            });
        }
    };
};

struct MonitorAPIService_CancelDisasterPlans {
    static constexpr bool quietRequest = false;
    struct Args {
        QList<int> disasterPlanIds;
        QString comment;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"disasterPlanIds", S::serializeItem<Archive>(disasterPlanIds)},
                {"comment", S::serializeItem<Archive>(comment)},
                {"context", S::serializeItem<Archive>(context)},
            });
        }
    };
};

struct MonitorAPIService_ExportEvacuationReport {
    static constexpr bool quietRequest = false;
    struct Args {
        int evacuationId{};
        QList<int> userIds;
        ExportFormats formats;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"evacuationId", S::serializeItem<Archive>(evacuationId)},
                {"userIds", S::serializeItem<Archive>(userIds)},
                {"formats", S::serializeItem<Archive>(formats)},
                {"context", S::serializeItem<Archive>(context)},
            });
        }
    };
};

// The save records of the monitor pages and dialogs, one type per page.
template <int Page> struct MonitorSaveRecord : ChangesThenContextRecord {};

struct MonitorAPIService_SaveDataForMonitorProfileDialog : MonitorSaveRecord<0> {};
struct MonitorAPIService_SaveDataForDailyActivityExportDialog : MonitorSaveRecord<1> {};
struct MonitorAPIService_SaveDataForMapEditorWidget : MonitorSaveRecord<2> {};
struct MonitorAPIService_DeleteMap : MonitorSaveRecord<3> {};
struct MonitorAPIService_SaveDataForLocationProfileDialog : MonitorSaveRecord<4> {};
struct MonitorAPIService_SaveDataForSurveillanceProfileDialog : MonitorSaveRecord<5> {};

// Saves that may upload to the controllers: the changes, or the card ids.
template <class First, int Key> struct MonitorUploadRecord : UploadRecord<First, Key == 0 ? 0 : 3> {};

struct MonitorAPIService_PublishCards : MonitorUploadRecord<std::shared_ptr<DataSet>, 0> {};
struct MonitorAPIService_RecycleCards : MonitorUploadRecord<QList<int>, 1> {};

} // namespace zazure::common
