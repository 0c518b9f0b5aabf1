#pragma once

#include "records/ArgsSupport.h"
#include "zazure_entity/Enums.h"

namespace zazure::common {

// The save records of the advanced-control pages, one type per page.
template <int Page> struct AdvancedControlSaveRecord : ChangesThenContextRecord {};

struct AdvancedControlAPIService_SaveDataForAntipassbackPage : AdvancedControlSaveRecord<0> {};
struct AdvancedControlAPIService_SaveDataForHeadcountPage : AdvancedControlSaveRecord<1> {};
struct AdvancedControlAPIService_SaveDataForInterlockPage : AdvancedControlSaveRecord<2> {};
struct AdvancedControlAPIService_SaveDataForMasterlockPage : AdvancedControlSaveRecord<3> {};
struct AdvancedControlAPIService_SaveDataForMulticardPage : AdvancedControlSaveRecord<4> {};
struct AdvancedControlAPIService_SaveDataForBagcheckPage : AdvancedControlSaveRecord<5> {};
struct AdvancedControlAPIService_SaveDataForPatrolRoutesTab : AdvancedControlSaveRecord<6> {};

struct AdvancedControlAPIService_GetPatrolTraversalData1 {
    static constexpr bool quietRequest = false;
    struct Args {
        QDateTime fromFilter;
        QDateTime toFilter;
        QList<int> routeIds;
        QList<int> guardUserIds;
        QList<int> guardGroupIds;
        QList<zazure::db::PatrolRouteTraversalStatus> statusFilter;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"fromFilter", S::serializeItem<Archive>(fromFilter)},
                {"toFilter", S::serializeItem<Archive>(toFilter)},
                {"routeIds", S::serializeItem<Archive>(routeIds)},
                {"guardUserIds", S::serializeItem<Archive>(guardUserIds)},
                {"guardGroupIds", S::serializeItem<Archive>(guardGroupIds)},
                {"statusFilter", S::serializeItem<Archive>(statusFilter)},
                {"context", S::serializeItem<Archive>(context)},
            });
        }
    };
};

struct AdvancedControlAPIService_CancelPatrolTraversals {
    static constexpr bool quietRequest = false;
    struct Args {
        QList<int> patrolTraversalIds;
        QString comment;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"patrolTraversalIds", S::serializeItem<Archive>(patrolTraversalIds)},
                {"comment", S::serializeItem<Archive>(comment)},
                {"context", S::serializeItem<Archive>(context)},
            });
        }
    };
};

struct AdvancedControlAPIService_ListenTraversalUpdates {
    static constexpr bool quietRequest = false;
    struct Args {
        std::shared_ptr<Callback<QList<int>>> callback;
        QList<int> updatedTraversalIds;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"callback", S::serializeItem<Archive>(callback)},
                {"updatedTraversalIds", S::serializeItem<Archive>(updatedTraversalIds)},
            });
        }
    };
};

} // namespace zazure::common
