#pragma once

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace zazure::common {

// A user's last event of a day; nested in the worktime records of a day.
struct DailyLastEvent {
    int activityCode_ = 0;
    QString activityName_;
    QDateTime timestamp_;
    QString location_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive,
                              S::FieldList<Archive>{
                                  {"activityCode", S::serializeItem<Archive>(activityCode_)},
                                  {"activityName", S::serializeItem<Archive>(activityName_)},
                                  {"timestamp", S::serializeItem<Archive>(timestamp_)},
                                  {"location", S::serializeItem<Archive>(location_)},
                              });
    }
};

} // namespace zazure::common

Q_DECLARE_METATYPE(zazure::common::DailyLastEvent)
