#pragma once

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"
#include "tovk_serialization/SerializerRegistry.h"

#include <QMetaType>
#include <QString>

namespace zazure::common {

// One run of an automated report, as the background-task service announces
// its start and its end.
struct AutomatedReportTask {
    QString id_;
    QString reportName_;

    bool operator==(const AutomatedReportTask& other) const {
        return id_ == other.id_ && reportName_ == other.reportName_;
    }

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           {"id", S::serializeItem<Archive>(id_)},
                                           {"reportName", S::serializeItem<Archive>(reportName_)},
                                       });
    }
};

} // namespace zazure::common

Q_DECLARE_METATYPE(zazure::common::AutomatedReportTask)

TOVK_SERIALIZATION_REGISTER_RECORD(__zazure_common_AutomatedReportTask, zazure::common::AutomatedReportTask)
