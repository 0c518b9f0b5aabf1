#pragma once

#include "records/ArgsSupport.h"
#include "records/ExportRecords.h"

namespace zazure::common {

// The changes of a page under the given key, then the caller context.
template <int Method> struct AccessControlChangesRecord {
    static constexpr bool quietRequest = false;
    struct Args {
        std::shared_ptr<DataSet> modifiedData;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {Method < 0 ? "changes" : "modifiedData", S::serializeItem<Archive>(modifiedData)},
                {"context", S::serializeItem<Archive>(context)},
            });
        }
    };
};

// Saves that may upload to the controllers: the changes, the access group
// ids or the privilege ids.
template <class First, int Method> struct AccessControlUploadRecord : UploadRecord<First, Method> {};

struct AccessControlAPIService_SaveDataForAccessZonesPage : AccessControlChangesRecord<0> {};
struct AccessControlAPIService_SaveDataForConfigureZonesDialog : AccessControlChangesRecord<1> {};
struct AccessControlAPIService_SaveDataForEditTimeProfileDialog : AccessControlChangesRecord<2> {};
struct AccessControlAPIService_SaveDataForEditDoorProfileDialog : AccessControlChangesRecord<3> {};
struct AccessControlAPIService_SaveDataForAssignDoorProfileDialog : AccessControlChangesRecord<4> {};
struct AccessControlAPIService_RemoveDoorProfiles : AccessControlChangesRecord<-1> {};

struct AccessControlAPIService_SaveDataForAccessGroupsPage
    : AccessControlUploadRecord<std::shared_ptr<DataSet>, 0> {};
struct AccessControlAPIService_SaveDataForAccessMapPage
    : AccessControlUploadRecord<std::shared_ptr<DataSet>, 0> {};
struct AccessControlAPIService_SaveDataForSpecialCardsDialog
    : AccessControlUploadRecord<std::shared_ptr<DataSet>, 0> {};
struct AccessControlAPIService_SaveDataForAccessPrivilegeDialog
    : AccessControlUploadRecord<std::shared_ptr<DataSet>, 0> {};
struct AccessControlAPIService_RemoveAccessGroups : AccessControlUploadRecord<QList<int>, 1> {};
struct AccessControlAPIService_RevokeAccessPrivilege : AccessControlUploadRecord<QList<int>, 2> {};

struct AccessControlAPIService_GetDataForAccessPrivilegeDialog {
    static constexpr bool quietRequest = false;
    struct Args {
        ArgOptional<int> readerId;
        ArgOptional<int> zoneId;
        ArgOptional<int> groupId;
        ArgOptional<int> userId;
        ArgOptional<int> vehicleId;
        ArgOptional<int> vehicleGroupId;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"readerId", S::serializeItem<Archive>(readerId)},
                {"zoneId", S::serializeItem<Archive>(zoneId)},
                {"groupId", S::serializeItem<Archive>(groupId)},
                {"userId", S::serializeItem<Archive>(userId)},
                {"vehicleId", S::serializeItem<Archive>(vehicleId)},
                {"vehicleGroupId", S::serializeItem<Archive>(vehicleGroupId)},
                {"context", S::serializeItem<Archive>(context)},
            });
        }
    };
};

// No member is ever left out; the key "datetime" is all lower case.
struct AccessControlAPIService_ExportAccessMap {
    static constexpr bool quietRequest = false;
    struct Args {
        QDateTime datetime;
        ExportFormats formats;
        AccessMapHeaders filteredRows;
        AccessMapHeaders filteredColumns;
        XlsxExportTheme theme;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"datetime", S::serializeItem<Archive>(datetime)},
                {"formats", S::serializeItem<Archive>(formats)},
                {"filteredRows", S::serializeItem<Archive>(filteredRows)},
                {"filteredColumns", S::serializeItem<Archive>(filteredColumns)},
                {"theme", S::serializeItem<Archive>(theme)},
                {"context", S::serializeItem<Archive>(context)},
            });
        }
    };
};

} // namespace zazure::common
