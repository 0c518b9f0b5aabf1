#pragma once

#include "records/ArgsSupport.h"

namespace zazure::common {

struct HRAPIService_SaveDataForWorkResourcesPlannerDialog {
    static constexpr bool quietRequest = false;
    struct Args {
        std::shared_ptr<DataSet> modifiedData;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"modifiedData", S::serializeItem<Archive>(modifiedData)},
                {"context", S::serializeItem<Archive>(context)},
            });
        }
    };
};

struct HRAPIService_GetCellDataForAssignmentsTab {
    static constexpr bool quietRequest = false;
    struct Args {
        QList<int> userIds;
        QList<int> workRoleIds;
        QDate fromDate;
        QDate toDate;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"userIds", S::serializeItem<Archive>(userIds)},
                {"workRoleIds", S::serializeItem<Archive>(workRoleIds)},
                {"fromDate", S::serializeItem<Archive>(fromDate)},
                {"toDate", S::serializeItem<Archive>(toDate)},
                {"context", S::serializeItem<Archive>(context)},
            });
        }
    };
};

struct HRAPIService_GetWorkProfilesForUsers {
    static constexpr bool quietRequest = false;
    struct Args {
        ArgOptional<QList<int>> userIds;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"userIds", S::serializeItem<Archive>(userIds)},
                {"context", S::serializeItem<Archive>(context)},
            });
        }
    };
};

} // namespace zazure::common
