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

} // namespace zazure::common
