#pragma once

#include "records/ArgsSupport.h"

namespace zazure::common {

struct UserDataResponse;
struct FilterEntityChanges;

struct GetCardService_ReadCardWithReader {
    static constexpr bool quietRequest = false;
    struct Args {
        int readerId = 0;
        std::shared_ptr<Callback<UserDataResponse>> callback;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"readerId", S::serializeItem<Archive>(readerId)},
                {"callback", S::serializeItem<Archive>(callback)},
                {"context", S::serializeItem<Archive>(context)},
            });
        }
    };
};

struct GetCardService_ReadCardWithSerialReader {
    static constexpr bool quietRequest = false;
    struct Args {
        QString serialPortName;
        std::shared_ptr<Callback<UserDataResponse>> callback;
        CallerContext context;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"serialPortName", S::serializeItem<Archive>(serialPortName)},
                {"callback", S::serializeItem<Archive>(callback)},
                {"context", S::serializeItem<Archive>(context)},
            });
        }
    };
};

struct FilterCacheAPIService_ListenCacheInvalidated {
    static constexpr bool quietRequest = false;
    using Args = CallbackThenContextArgs<void>;
};

struct FilterCacheAPIService_ListenCacheChanged {
    static constexpr bool quietRequest = false;
    using Args = CallbackThenContextArgs<FilterEntityChanges>;
};

} // namespace zazure::common
