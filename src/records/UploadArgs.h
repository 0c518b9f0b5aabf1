#pragma once

#include "records/ArgsSupport.h"

#include <QUuid>

namespace zazure::common {

struct UploadAPIService_InitUpload {
    static constexpr bool quietRequest = false;
    struct Args {
        QList<int> acuIds;
        CallerContext context;
        // Told the id of the queued upload; may be empty.
        std::shared_ptr<Callback<std::experimental::optional<QUuid>>> queuedCallback;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"acuIds", S::serializeItem<Archive>(acuIds)},
                {"context", S::serializeItem<Archive>(context)},
                {"queuedCallback", S::serializeItem<Archive>(queuedCallback)},
            });
        }
    };
};

} // namespace zazure::common
