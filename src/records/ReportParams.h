#pragma once

// The parameters of the worktime computations, reports and payroll exports
// that the attendance service runs for the client. Every member is plain:
// each key is always written; on reading, an absent key keeps the member.

#include "records/WorktimeRecords.h"

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"
#include "tovk_serialization/SerializerRegistry.h"

#include "zazure_common/CommonEnums.h"
#include "zazure_common/DataSet.h"
#include "zazure_entity/Enums.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QTime>

#include <memory>

namespace zazure::common {

// The serialized part of a report column: which quantity, from which
// worktime level, qualified by which entity id, under which header.
struct ReportColumnBase {
    ReportColumnTypes columnType_{};
    int additionalData_{};
    ReportLevel reportLevel_{};
    QString customHeader_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"columnType", S::serializeItem<Archive>(columnType_)},
            {"additionalData", S::serializeItem<Archive>(additionalData_)},
            {"reportLevel", S::serializeItem<Archive>(reportLevel_)},
            {"customHeader", S::serializeItem<Archive>(customHeader_)},
        });
    }
};

// A column as the reports hold it; it travels as its base.
struct ReportColumn : ReportColumnBase {};

struct RLBExportParams {
    QString companyName_;
    QString taxNumber_;
    int activityCodeId_{};
    QList<ReportColumn> columns_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"companyName", S::serializeItem<Archive>(companyName_)},
            {"taxNumber", S::serializeItem<Archive>(taxNumber_)},
            {"activityCodeId", S::serializeItem<Archive>(activityCodeId_)},
            {"columns", S::serializeItem<Archive>(columns_)},
        });
    }
};

struct WorktimeReportParamsBase {
    ReportTypes reportType_{};
    bool skipCacheUpdate_{};
    int companyId_{};
    QList<int> userIds_;
    QList<int> departmentIds_;
    QList<ReportColumn> reportColumns_;
    QDate startDate_;
    QTime startTime_;
    QDate endDate_;
    QTime endTime_;
    ReportLevel requiredReportLevel_{};
    // The operator's unsaved changes, shared with whoever built the record.
    std::shared_ptr<DataSet> pendingDataSet_;
    RelativeInterval relativeTimeInterval_;
    bool includeSummary_{};
    bool ignoreUnclosedDayRestrictions_{};
    ReportDocumentCount documentCount_{};
    ReportDebugLevel debugLevel_{};
    ReportDebugLevel pipelineDebugLevel_{};
    ReportDebugLevel validationLevel_{};
    NexonBerWorktimeHandling nexonHandling_{};
    bool nexonQuotationMarks_{};
    bool nexonGenerateFutureData_{};
    QList<int> dayOffTypeIds_;
    QList<zazure::db::AttendanceRequestStatus> dayOffStatuses_;
    bool dayOffSummaryUniteLines_{};
    int periodId_{};
    int profileId_{};
    QList<int> violationFilter_;
    QList<ReportColumn> calendarCellColumns_;
    QList<ReportColumn> calendarDetailColumns_;
    bool logaDeleteEvents_{};
    bool logaSimplified_{};
    ReportUserIdentifier userIdentifier_{};
    bool kulcsDaysOffOnly_{};
    KulcsIncludedFiles kulcsFilesToExport_{};
    bool isSinglePage_{};
    RLBExportParams rlbParams_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"reportType", S::serializeItem<Archive>(reportType_)},
            {"skipCacheUpdate", S::serializeItem<Archive>(skipCacheUpdate_)},
            {"companyId", S::serializeItem<Archive>(companyId_)},
            {"userIds", S::serializeItem<Archive>(userIds_)},
            {"departmentIds", S::serializeItem<Archive>(departmentIds_)},
            {"reportColumns", S::serializeItem<Archive>(reportColumns_)},
            {"startDate", S::serializeItem<Archive>(startDate_)},
            {"startTime", S::serializeItem<Archive>(startTime_)},
            {"endDate", S::serializeItem<Archive>(endDate_)},
            {"endTime", S::serializeItem<Archive>(endTime_)},
            {"requiredReportLevel", S::serializeItem<Archive>(requiredReportLevel_)},
            {"pendingDataSet", S::serializeItem<Archive>(pendingDataSet_)},
            {"relativeTimeInterval", S::serializeItem<Archive>(relativeTimeInterval_)},
            {"includeSummary", S::serializeItem<Archive>(includeSummary_)},
            {"ignoreUnclosedDayRestrictions", S::serializeItem<Archive>(ignoreUnclosedDayRestrictions_)},
            {"documentCount", S::serializeItem<Archive>(documentCount_)},
            {"debugLevel", S::serializeItem<Archive>(debugLevel_)},
            {"pipelineDebugLevel", S::serializeItem<Archive>(pipelineDebugLevel_)},
            {"validationLevel", S::serializeItem<Archive>(validationLevel_)},
            {"nexonHandling", S::serializeItem<Archive>(nexonHandling_)},
            {"nexonQuotationMarks", S::serializeItem<Archive>(nexonQuotationMarks_)},
            {"nexonGenerateFutureData", S::serializeItem<Archive>(nexonGenerateFutureData_)},
            {"dayOffTypeIds", S::serializeItem<Archive>(dayOffTypeIds_)},
            {"dayOffStatuses", S::serializeItem<Archive>(dayOffStatuses_)},
            {"dayOffSummaryUniteLines", S::serializeItem<Archive>(dayOffSummaryUniteLines_)},
            {"periodId", S::serializeItem<Archive>(periodId_)},
            {"profileId", S::serializeItem<Archive>(profileId_)},
            {"violationFilter", S::serializeItem<Archive>(violationFilter_)},
            {"calendarCellColumns", S::serializeItem<Archive>(calendarCellColumns_)},
            {"calendarDetailColumns", S::serializeItem<Archive>(calendarDetailColumns_)},
            {"logaDeleteEvents", S::serializeItem<Archive>(logaDeleteEvents_)},
            {"logaSimplified", S::serializeItem<Archive>(logaSimplified_)},
            {"userIdentifier", S::serializeItem<Archive>(userIdentifier_)},
            {"kulcsDaysOffOnly", S::serializeItem<Archive>(kulcsDaysOffOnly_)},
            {"kulcsFilesToExport", S::serializeItem<Archive>(kulcsFilesToExport_)},
            {"isSinglePage", S::serializeItem<Archive>(isSinglePage_)},
            {"rlbParams", S::serializeItem<Archive>(rlbParams_)},
        });
    }
};

// The parameters as the reports build them; no data of its own.
struct WorktimeReportParams : WorktimeReportParamsBase {
    WorktimeReportParams() = default;
    WorktimeReportParams(const QList<int>& userIds, const QDate& startDate, const QDate& endDate);

    // Every day from the start date to the end date, both included; empty
    // when either date is null or the end comes before the start.
    QList<QDate> getDateList() const;
};

} // namespace zazure::common

Q_DECLARE_METATYPE(zazure::common::ReportColumnBase)
Q_DECLARE_METATYPE(zazure::common::ReportColumn)
Q_DECLARE_METATYPE(zazure::common::RLBExportParams)
Q_DECLARE_METATYPE(zazure::common::WorktimeReportParamsBase)
Q_DECLARE_METATYPE(zazure::common::WorktimeReportParams)

TOVK_SERIALIZATION_REGISTER_RECORD(__zazure_common_ReportColumnBase, zazure::common::ReportColumnBase)
TOVK_SERIALIZATION_REGISTER_RECORD(__zazure_common_RLBExportParams, zazure::common::RLBExportParams)
TOVK_SERIALIZATION_REGISTER_RECORD(__zazure_common_WorktimeReportParamsBase,
                                   zazure::common::WorktimeReportParamsBase)
