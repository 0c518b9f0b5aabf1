#pragma once

#include "records/ArgsSupport.h"
#include "zazure_entity/Enums.h"

namespace zazure::common {

struct AdditionalAPIService_GetDataForEmailLogPage {
    static constexpr bool quietRequest = false;
    struct Args {
        bool filterOnly = false;
        CallerContext context;
        QDateTime fromFilter;
        QDateTime toFilter;
        QList<int> reportRuleIds;
        QList<int> recipientIds;
        QList<zazure::db::AutomatedReportLogEntryStatus> statuses;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"filterOnly", S::serializeItem<Archive>(filterOnly)},
                {"context", S::serializeItem<Archive>(context)},
                {"fromFilter", S::serializeOptional<Archive>(fromFilter, QDateTime())},
                {"toFilter", S::serializeOptional<Archive>(toFilter, QDateTime())},
                {"reportRuleIds", S::serializeOptional<Archive>(reportRuleIds, QList<int>())},
                {"recipientIds", S::serializeOptional<Archive>(recipientIds, QList<int>())},
                {"statuses", S::serializeOptional<Archive>(
                                 statuses, QList<zazure::db::AutomatedReportLogEntryStatus>())},
            });
        }
    };
};

} // namespace zazure::common
