#pragma once

// Subscriptions to resource locks. Both flags default to true: the key goes
// out only when the caller turns the flag off.

#include "records/ArgsSupport.h"
#include "zazure_entity/EntityTypes.h"

namespace zazure::common {

struct ResourceLockService_ListenLocksChanged {
    static constexpr bool quietRequest = false;
    struct Args {
        QString token;
        std::shared_ptr<Callback<void>> callback;
        CallerContext context;
        QList<zazure::db::EntityType> filter;
        bool ignoreOwnedLocks = true;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"token", S::serializeItem<Archive>(token)},
                {"callback", S::serializeItem<Archive>(callback)},
                {"context", S::serializeItem<Archive>(context)},
                {"filter", S::serializeOptional<Archive>(filter, QList<zazure::db::EntityType>())},
                {"ignoreOwnedLocks", S::serializeOptional<Archive>(ignoreOwnedLocks, true)},
            });
        }
    };
};

struct ResourceLockService_ListenLocksAquired {
    static constexpr bool quietRequest = false;
    struct Args {
        QString token;
        std::shared_ptr<Callback<void>> callback;
        QList<zazure::db::EntityType> filter;
        bool ignoreOthersLocks = true;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"token", S::serializeItem<Archive>(token)},
                {"callback", S::serializeItem<Archive>(callback)},
                {"filter", S::serializeOptional<Archive>(filter, QList<zazure::db::EntityType>())},
                {"ignoreOthersLocks", S::serializeOptional<Archive>(ignoreOthersLocks, true)},
            });
        }
    };
};

} // namespace zazure::common
