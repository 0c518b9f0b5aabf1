#pragma once

// What every argument record of an API method needs: the field-list driver,
// the value forms, the caller context and the pointer forms of data sets and
// callbacks. Argument records are only ever written.

#include "records/CallbackPointerForm.h"
#include "serialization/Forms.h"
#include "serialization/SerializableData.h"
#include "zazure_common/CallerContext.h"
#include "zazure_common/DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <experimental/optional>
#include <memory>

namespace zazure::common {

template <class T> using ArgOptional = std::experimental::optional<T>;

// The arguments of a subscription that takes nothing but its callback.
template <class T> struct CallbackThenContextArgs {
    std::shared_ptr<Callback<T>> callback;
    CallerContext context;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"callback", S::serializeItem<Archive>(callback)},
            {"context", S::serializeItem<Archive>(context)},
        });
    }
};

// The save of a page or dialog: its changes, then the caller context.
struct ChangesThenContextRecord {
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

// Saves that may upload to the controllers: the first value under the key
// chosen, the caller context, "autoUpload" only as true and "callback" only
// when one is given.
template <class First, int Key> struct UploadRecord {
    static constexpr bool quietRequest = false;
    struct Args {
        First first{};
        CallerContext context;
        bool autoUpload = false;
        std::shared_ptr<Callback<UploadRequestResult>> callback;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            static const char* const keys[] = {"modifiedData", "accessGroupIds", "privilegeIds", "cardIds"};
            S::setupSerialization(archive, S::FieldList<Archive>{
                {keys[Key], S::serializeItem<Archive>(first)},
                {"context", S::serializeItem<Archive>(context)},
                {"autoUpload", S::serializeOptional<Archive>(autoUpload, false)},
                {"callback", S::serializeOptional<Archive>(
                                 callback, std::shared_ptr<Callback<UploadRequestResult>>())},
            });
        }
    };
};

} // namespace zazure::common
