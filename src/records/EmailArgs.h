#pragma once

#include "records/ArgsSupport.h"
#include "records/EmailRecords.h"
#include "zazure_entity_serialization/EntityPointerForm.h"
#include "zazure_entity/Entities.h"

namespace zazure::common {

struct EmailService_SendToAddress2 {
    // The connection carries the mail account's password.
    static constexpr bool quietRequest = true;
    struct Args {
        EmailAddress to;
        EmailMessage message;
        SMTPConnection conn;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"to", S::serializeItem<Archive>(to)},
                {"message", S::serializeItem<Archive>(message)},
                {"conn", S::serializeItem<Archive>(conn)},
            });
        }
    };
};

struct EmailService_SendToAdmin {
    static constexpr bool quietRequest = false;
    struct Args {
        std::shared_ptr<zazure::db::Administrator> to;
        EmailMessage message;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"to", S::serializeItem<Archive>(to)},
                {"message", S::serializeItem<Archive>(message)},
            });
        }
    };
};

struct EmailService_SendBatch {
    static constexpr bool quietRequest = false;
    struct Args {
        EmailAddress to;
        EmailMessage message;
        QString url;
        BatchEmailType kind = BatchEmailType::WorktimeRequestApproval;
        bool isAssessNecessary = false;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"to", S::serializeItem<Archive>(to)},
                {"message", S::serializeItem<Archive>(message)},
                {"url", S::serializeItem<Archive>(url)},
                {"kind", S::serializeItem<Archive>(kind)},
                {"isAssessNecessary", S::serializeItem<Archive>(isAssessNecessary)},
            });
        }
    };
};

} // namespace zazure::common
