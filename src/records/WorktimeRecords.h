#pragma once

// The worktime records of a user's day as the attendance service sends them:
// aggregated figures, activity intervals, balances and the worktime data
// responses that bundle them per day and user.

#include "records/DailyLastEvent.h"

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"

#include "zazure_common/CommonEnums.h"
#include "zazure_entity/Enums.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

#include <experimental/optional>

namespace zazure::common {

// Outcome of the server's computation of one day.
struct WorktimeMeta {
    bool successful_{};
    QString errorMessage_;
    QString pipelineStep_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"successful", S::serializeItem<Archive>(successful_)},
            {"errorMessage", S::serializeItem<Archive>(errorMessage_)},
            {"pipelineStep", S::serializeItem<Archive>(pipelineStep_)},
        });
    }
};

// Break figures of one break activity of a day (minutes).
struct BreaktimeData {
    int breaktimeId_{};
    int breaktime_{};
    bool isPaidBreak_{};
    int paidBreaktime_{};
    int unauthorizedBreaktime_{};
    int authorizedBreaktime_{};

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"breaktimeId", S::serializeItem<Archive>(breaktimeId_)},
            {"breaktime", S::serializeItem<Archive>(breaktime_)},
            {"isPaidBreak", S::serializeItem<Archive>(isPaidBreak_)},
            {"paidBreaktime", S::serializeItem<Archive>(paidBreaktime_)},
            {"unauthorizedBreaktime", S::serializeItem<Archive>(unauthorizedBreaktime_)},
            {"authorizedBreaktime", S::serializeItem<Archive>(authorizedBreaktime_)},
        });
    }
};

// One user's worktime figures of one day; durations are minutes.
struct AggregatedWorktimeBase {
    QString userName_;
    QDate date_;
    QDateTime arrival_;
    QDateTime leave_;
    QDateTime firstActivity_;
    QDateTime lastActivity_;
    int attendance_{};
    int arrivalLeaveDifference_{};
    int profileId_{};
    int shiftId_{};
    zazure::db::ShiftDetectionMethods shiftDetection_{};
    int lastDayShiftId_{};
    int nextDayShiftId_{};
    QString profileName_;
    QString shiftName_;
    QString shiftCode_;
    QString normalTime_;
    int worktime_{};
    int restoreWorktime_{};
    int overtime_{};
    int breaktime_{};
    int fixBreaktime_{};
    int paidBreaktime_{};
    int otherBreaktimes_{};
    int lateArrival_{};
    int earlyLeave_{};
    int unaccountedActivities_{};
    int unaccountedOvertime_{};
    int unauthorizedBreaktime_{};
    int paidUnauthorizedBreaktime_{};
    int mandatoryViolation_{};
    int overtimeViolation_{};
    int notEnoughWork_{};
    QDateTime overtimeStart_;
    QMap<int, int> overtimeByType_;
    QMap<int, int> restoreOvertimeByType_;
    QMap<int, int> allowanceByType_;
    QMap<int, BreaktimeData> breaktimeByType_;
    QMap<int, int> activityByType_;
    bool isAbsent_{};
    bool isRestDay_{};
    int dayTypeId_{};
    int dayOffTypeId_{};
    int restTime_{};
    int dayOffTime_{};
    bool shouldAcceptRestDay_{};
    QString warnings_;
    std::experimental::optional<int> balance_;
    int balanceDelta_{};
    std::experimental::optional<int> allocatedTime_;
    std::experimental::optional<int> performedTime_;
    std::experimental::optional<int> remainingTime_;
    std::experimental::optional<int> rollingUnaccountedTime_;
    std::experimental::optional<int> totalWorktimeInInterval_;
    std::experimental::optional<int> totalUnaccountedInInterval_;
    std::experimental::optional<int> balanceDeltaInInterval_;
    int expectedWork_{};
    zazure::db::WorktimeProblemSeverities highestSeverityProblem_{};
    zazure::db::WorktimeProblems problems_{};
    QString icon_;
    QDate periodicControlIntervalStart_;
    QDate periodicControlIntervalEnd_;
    QMap<int, int> correctionRestoreMap_;
    std::experimental::optional<DailyLastEvent> dailyLastEvent_;
    bool isDayUnclosed_{};
    WorktimeMeta meta_;
    int timeSpentOutside_{};
    QMap<int, int> activityCountByType_;
    BalanceStatus balanceStatus_{};
    int userId_{};
    QMap<int, int> corvaneWorktimeByLines_;
    QMap<int, int> corvaneWorktimeByCostCenters_;
    QMap<int, int> corvaneWage_;
    QString violationInfo_;
    QMap<int, int> quorventWorktimeByProjectIds_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"userName", S::serializeItem<Archive>(userName_)},
            {"date", S::serializeItem<Archive>(date_)},
            {"arrival", S::serializeItem<Archive>(arrival_)},
            {"leave", S::serializeItem<Archive>(leave_)},
            {"firstActivity", S::serializeItem<Archive>(firstActivity_)},
            {"lastActivity", S::serializeItem<Archive>(lastActivity_)},
            {"attendance", S::serializeItem<Archive>(attendance_)},
            {"arrivalLeaveDifference", S::serializeItem<Archive>(arrivalLeaveDifference_)},
            {"profileId", S::serializeItem<Archive>(profileId_)},
            {"shiftId", S::serializeItem<Archive>(shiftId_)},
            {"shiftDetection", S::serializeItem<Archive>(shiftDetection_)},
            {"lastDayShiftId", S::serializeItem<Archive>(lastDayShiftId_)},
            {"nextDayShiftId", S::serializeItem<Archive>(nextDayShiftId_)},
            {"profileName", S::serializeItem<Archive>(profileName_)},
            {"shiftName", S::serializeItem<Archive>(shiftName_)},
            {"shiftCode", S::serializeItem<Archive>(shiftCode_)},
            {"normalTime", S::serializeItem<Archive>(normalTime_)},
            {"worktime", S::serializeItem<Archive>(worktime_)},
            {"restoreWorktime", S::serializeItem<Archive>(restoreWorktime_)},
            {"overtime", S::serializeItem<Archive>(overtime_)},
            {"breaktime", S::serializeItem<Archive>(breaktime_)},
            {"fixBreaktime", S::serializeItem<Archive>(fixBreaktime_)},
            {"paidBreaktime", S::serializeItem<Archive>(paidBreaktime_)},
            {"otherBreaktimes", S::serializeItem<Archive>(otherBreaktimes_)},
            {"lateArrival", S::serializeItem<Archive>(lateArrival_)},
            {"earlyLeave", S::serializeItem<Archive>(earlyLeave_)},
            {"unaccountedActivities", S::serializeItem<Archive>(unaccountedActivities_)},
            {"unaccountedOvertime", S::serializeItem<Archive>(unaccountedOvertime_)},
            {"unauthorizedBreaktime", S::serializeItem<Archive>(unauthorizedBreaktime_)},
            {"paidUnauthorizedBreaktime", S::serializeItem<Archive>(paidUnauthorizedBreaktime_)},
            {"mandatoryViolation", S::serializeItem<Archive>(mandatoryViolation_)},
            {"overtimeViolation", S::serializeItem<Archive>(overtimeViolation_)},
            {"notEnoughWork", S::serializeItem<Archive>(notEnoughWork_)},
            {"overtimeStart", S::serializeItem<Archive>(overtimeStart_)},
            {"overtimeByType", S::serializeItem<Archive>(overtimeByType_)},
            {"restoreOvertimeByType", S::serializeItem<Archive>(restoreOvertimeByType_)},
            {"allowanceByType", S::serializeItem<Archive>(allowanceByType_)},
            {"breaktimeByType", S::serializeItem<Archive>(breaktimeByType_)},
            {"activityByType", S::serializeItem<Archive>(activityByType_)},
            {"isAbsent", S::serializeItem<Archive>(isAbsent_)},
            {"isRestDay", S::serializeItem<Archive>(isRestDay_)},
            {"dayTypeId", S::serializeItem<Archive>(dayTypeId_)},
            {"dayOffTypeId", S::serializeItem<Archive>(dayOffTypeId_)},
            {"restTime", S::serializeItem<Archive>(restTime_)},
            {"dayOffTime", S::serializeItem<Archive>(dayOffTime_)},
            {"shouldAcceptRestDay", S::serializeItem<Archive>(shouldAcceptRestDay_)},
            {"warnings", S::serializeItem<Archive>(warnings_)},
            {"balance", S::serializeItem<Archive>(balance_)},
            {"balanceDelta", S::serializeItem<Archive>(balanceDelta_)},
            {"allocatedTime", S::serializeItem<Archive>(allocatedTime_)},
            {"performedTime", S::serializeItem<Archive>(performedTime_)},
            {"remainingTime", S::serializeItem<Archive>(remainingTime_)},
            {"rollingUnaccountedTime", S::serializeItem<Archive>(rollingUnaccountedTime_)},
            {"totalWorktimeInInterval", S::serializeItem<Archive>(totalWorktimeInInterval_)},
            {"totalUnaccountedInInterval", S::serializeItem<Archive>(totalUnaccountedInInterval_)},
            {"balanceDeltaInInterval", S::serializeItem<Archive>(balanceDeltaInInterval_)},
            {"expectedWork", S::serializeItem<Archive>(expectedWork_)},
            {"highestSeverityProblem", S::serializeItem<Archive>(highestSeverityProblem_)},
            {"problems", S::serializeItem<Archive>(problems_)},
            {"icon", S::serializeItem<Archive>(icon_)},
            {"periodicControlIntervalStart", S::serializeItem<Archive>(periodicControlIntervalStart_)},
            {"periodicControlIntervalEnd", S::serializeItem<Archive>(periodicControlIntervalEnd_)},
            {"correctionRestoreMap", S::serializeItem<Archive>(correctionRestoreMap_)},
            {"dailyLastEvent", S::serializeItem<Archive>(dailyLastEvent_)},
            {"isDayUnclosed", S::serializeItem<Archive>(isDayUnclosed_)},
            {"meta", S::serializeItem<Archive>(meta_)},
            {"timeSpentOutside", S::serializeItem<Archive>(timeSpentOutside_)},
            {"activityCountByType", S::serializeItem<Archive>(activityCountByType_)},
            {"balanceStatus", S::serializeItem<Archive>(balanceStatus_)},
            {"userId", S::serializeItem<Archive>(userId_)},
            {"corvaneWorktimeByLines", S::serializeItem<Archive>(corvaneWorktimeByLines_)},
            {"corvaneWorktimeByCostCenters", S::serializeItem<Archive>(corvaneWorktimeByCostCenters_)},
            {"corvaneWage", S::serializeItem<Archive>(corvaneWage_)},
            {"violationInfo", S::serializeItem<Archive>(violationInfo_)},
            {"quorventWorktimeByProjectIds", S::serializeItem<Archive>(quorventWorktimeByProjectIds_)},
        });
    }
};

// The record with the operations the reports use; no data of its own.
struct AggregatedWorktime : AggregatedWorktimeBase {
    // The computation of the day succeeded: the server says so in meta.
    bool isSuccessful() const;
    // Whether problem's bits are all set in problems; Ok (no bit) is set only
    // when no problem is.
    bool hasProblem(zazure::db::WorktimeProblems problem) const;
    // The problems set in problems, in ascending bit order; Ok alone when none.
    QList<zazure::db::WorktimeProblems> getProblemList() const;
};

// One span of a user's day during which one activity applies.
struct ActivityIntervalBase {
    QDateTime start_;
    QDateTime end_;
    zazure::db::ActivityCategory category_{};
    int customColor_{};
    int activityCode_{};
    int activityCodeId_{};
    bool isDefaultActivityCode_{};
    int originalActivityCode_{};
    int originalActivityCodeId_{};
    std::experimental::optional<int> invalidCode_;
    int overtimeId_{};
    int customActivityId_{};
    int readerId_{};
    QString readerName_;
    int terminalId_{};
    QString terminalName_;
    bool isPaid_{};
    bool isHidden_{};
    bool isCustomActivity_{};
    QString message_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"start", S::serializeItem<Archive>(start_)},
            {"end", S::serializeItem<Archive>(end_)},
            {"category", S::serializeItem<Archive>(category_)},
            {"customColor", S::serializeItem<Archive>(customColor_)},
            {"activityCode", S::serializeItem<Archive>(activityCode_)},
            {"activityCodeId", S::serializeItem<Archive>(activityCodeId_)},
            {"isDefaultActivityCode", S::serializeItem<Archive>(isDefaultActivityCode_)},
            {"originalActivityCode", S::serializeItem<Archive>(originalActivityCode_)},
            {"originalActivityCodeId", S::serializeItem<Archive>(originalActivityCodeId_)},
            {"invalidCode", S::serializeItem<Archive>(invalidCode_)},
            {"overtimeId", S::serializeItem<Archive>(overtimeId_)},
            {"customActivityId", S::serializeItem<Archive>(customActivityId_)},
            {"readerId", S::serializeItem<Archive>(readerId_)},
            {"readerName", S::serializeItem<Archive>(readerName_)},
            {"terminalId", S::serializeItem<Archive>(terminalId_)},
            {"terminalName", S::serializeItem<Archive>(terminalName_)},
            {"isPaid", S::serializeItem<Archive>(isPaid_)},
            {"isHidden", S::serializeItem<Archive>(isHidden_)},
            {"isCustomActivity", S::serializeItem<Archive>(isCustomActivity_)},
            {"message", S::serializeItem<Archive>(message_)},
        });
    }
};

struct ActivityInterval : ActivityIntervalBase {
    // Minutes from start to end, whole minutes cut off; 0 when either end is
    // null or the end lies before the start.
    int length() const;
    // Seconds from start to end, with the same rule.
    qint64 lengthSeconds() const;
    // Intervals that the worktime profile makes for its own rules (no activity
    // code of their own and no manual activity behind them) cannot be edited.
    bool isEditableActivity() const;
};

// The activity intervals of one user and day, with the day's header.
struct ActivityIntervalsBase {
    QString userName_;
    QDate date_;
    int profileId_{};
    int shiftId_{};
    zazure::db::ShiftDetectionMethods shiftDetection_{};
    int lastDayShiftId_{};
    int nextDayShiftId_{};
    QDateTime arrival_;
    QDateTime leave_;
    QString icon_;
    QString profileName_;
    QString shiftName_;
    QString shiftCode_;
    QString normalTime_;
    bool isRestDay_{};
    int dayTypeId_{};
    int dayOffTypeId_{};
    bool shouldAcceptRestDay_{};
    bool isAbsent_{};
    int worktime_{};
    int attendance_{};
    int arrivalLeaveDifference_{};
    QDateTime overtimeStart_;
    QString warnings_;
    QList<ActivityInterval> intervals_;
    QList<ActivityInterval> allowances_;
    std::experimental::optional<DailyLastEvent> dailyLastEvent_;
    bool isDayUnclosed_{};
    zazure::db::WorktimeProblemSeverities highestSeverityProblem_{};
    zazure::db::WorktimeProblems problems_{};
    WorktimeMeta meta_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"userName", S::serializeItem<Archive>(userName_)},
            {"date", S::serializeItem<Archive>(date_)},
            {"profileId", S::serializeItem<Archive>(profileId_)},
            {"shiftId", S::serializeItem<Archive>(shiftId_)},
            {"shiftDetection", S::serializeItem<Archive>(shiftDetection_)},
            {"lastDayShiftId", S::serializeItem<Archive>(lastDayShiftId_)},
            {"nextDayShiftId", S::serializeItem<Archive>(nextDayShiftId_)},
            {"arrival", S::serializeItem<Archive>(arrival_)},
            {"leave", S::serializeItem<Archive>(leave_)},
            {"icon", S::serializeItem<Archive>(icon_)},
            {"profileName", S::serializeItem<Archive>(profileName_)},
            {"shiftName", S::serializeItem<Archive>(shiftName_)},
            {"shiftCode", S::serializeItem<Archive>(shiftCode_)},
            {"normalTime", S::serializeItem<Archive>(normalTime_)},
            {"isRestDay", S::serializeItem<Archive>(isRestDay_)},
            {"dayTypeId", S::serializeItem<Archive>(dayTypeId_)},
            {"dayOffTypeId", S::serializeItem<Archive>(dayOffTypeId_)},
            {"shouldAcceptRestDay", S::serializeItem<Archive>(shouldAcceptRestDay_)},
            {"isAbsent", S::serializeItem<Archive>(isAbsent_)},
            {"worktime", S::serializeItem<Archive>(worktime_)},
            {"attendance", S::serializeItem<Archive>(attendance_)},
            {"arrivalLeaveDifference", S::serializeItem<Archive>(arrivalLeaveDifference_)},
            {"overtimeStart", S::serializeItem<Archive>(overtimeStart_)},
            {"warnings", S::serializeItem<Archive>(warnings_)},
            {"intervals", S::serializeItem<Archive>(intervals_)},
            {"allowances", S::serializeItem<Archive>(allowances_)},
            {"dailyLastEvent", S::serializeItem<Archive>(dailyLastEvent_)},
            {"isDayUnclosed", S::serializeItem<Archive>(isDayUnclosed_)},
            {"highestSeverityProblem", S::serializeItem<Archive>(highestSeverityProblem_)},
            {"problems", S::serializeItem<Archive>(problems_)},
            {"meta", S::serializeItem<Archive>(meta_)},
        });
    }
};

struct ActivityIntervals : ActivityIntervalsBase {
    // The computation of the day succeeded: the server says so in meta.
    bool isSuccessful() const;
};

// One unsaved change of a user's manual activities.
struct PendingActivityIntervalBase {
    PendingEditType editType_{};
    QDate date_;
    QDateTime start_;
    QDateTime end_;
    zazure::db::CustomActivityKind kind_{};
    int activityCodeId_{};
    int overtimeTypeId_{};
    zazure::db::ActivityCategory category_{};
    QDateTime lastModified_;
    int customActivityId_{};
    int deletedId_{};

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"editType", S::serializeItem<Archive>(editType_)},
            {"date", S::serializeItem<Archive>(date_)},
            {"start", S::serializeItem<Archive>(start_)},
            {"end", S::serializeItem<Archive>(end_)},
            {"kind", S::serializeItem<Archive>(kind_)},
            {"activityCodeId", S::serializeItem<Archive>(activityCodeId_)},
            {"overtimeTypeId", S::serializeItem<Archive>(overtimeTypeId_)},
            {"category", S::serializeItem<Archive>(category_)},
            {"lastModified", S::serializeItem<Archive>(lastModified_)},
            {"customActivityId", S::serializeItem<Archive>(customActivityId_)},
            {"deletedId", S::serializeItem<Archive>(deletedId_)},
        });
    }
};

// A period named relative to a reference day.
struct RelativeIntervalBase {
    RelativeIntervals interval_{};

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"interval", S::serializeItem<Archive>(interval_)},
        });
    }
};

struct RelativeInterval : RelativeIntervalBase {
    RelativeInterval() = default;
    explicit RelativeInterval(int interval) { interval_ = static_cast<RelativeIntervals>(interval); }

    // The first and last day of the period around reference, a null reference
    // standing for today. Absolute (and any unnamed value) gives null dates.
    QDate getRelativeStartDate(QDate reference) const;
    QDate getRelativeEndDate(QDate reference) const;
    // The period as date-times: from the start of its first day to the last
    // millisecond of its last day.
    QDateTime getRelativeStartDateTime(QDate reference) const;
    QDateTime getRelativeEndDateTime(QDate reference) const;
};

// The worktime balance of a user at a date (minutes).
struct BalanceDataBase {
    int balance_{};
    int allocatedTime_{};
    int performedTime_{};
    int remainingTime_{};
    int startingBalance_{};
    int rollOverBalance_{};
    int startingUnaccountedTime_{};
    int rollingUnaccountedTime_{};
    int rollOverUnaccountedTime_{};
    int totalWorktimeInInterval_{};
    int totalUnaccountedTimeInInterval_{};
    int balanceDeltaInInterval_{};
    QDate periodStart_;
    QDate periodEnd_;
    BalanceStatus balanceStatus_{};
    std::experimental::optional<int> overtime_;
    QMap<int, int> overtimeByType_;
    QMap<int, int> restoreOvertimeByType_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"balance", S::serializeItem<Archive>(balance_)},
            {"allocatedTime", S::serializeItem<Archive>(allocatedTime_)},
            {"performedTime", S::serializeItem<Archive>(performedTime_)},
            {"remainingTime", S::serializeItem<Archive>(remainingTime_)},
            {"startingBalance", S::serializeItem<Archive>(startingBalance_)},
            {"rollOverBalance", S::serializeItem<Archive>(rollOverBalance_)},
            {"startingUnaccountedTime", S::serializeItem<Archive>(startingUnaccountedTime_)},
            {"rollingUnaccountedTime", S::serializeItem<Archive>(rollingUnaccountedTime_)},
            {"rollOverUnaccountedTime", S::serializeItem<Archive>(rollOverUnaccountedTime_)},
            {"totalWorktimeInInterval", S::serializeItem<Archive>(totalWorktimeInInterval_)},
            {"totalUnaccountedTimeInInterval", S::serializeItem<Archive>(totalUnaccountedTimeInInterval_)},
            {"balanceDeltaInInterval", S::serializeItem<Archive>(balanceDeltaInInterval_)},
            {"periodStart", S::serializeItem<Archive>(periodStart_)},
            {"periodEnd", S::serializeItem<Archive>(periodEnd_)},
            {"balanceStatus", S::serializeItem<Archive>(balanceStatus_)},
            {"overtime", S::serializeItem<Archive>(overtime_)},
            {"overtimeByType", S::serializeItem<Archive>(overtimeByType_)},
            {"restoreOvertimeByType", S::serializeItem<Archive>(restoreOvertimeByType_)},
        });
    }
};

struct BalanceData : BalanceDataBase {};

// Answer of getWorktimeData: per day and user, the kinds asked for; an
// unsent kind stays empty, a kind sent without data is an engaged empty map.
struct WorktimeDataResponseBase {
    std::experimental::optional<QMap<QDate, QMap<int, ActivityIntervals>>> intervals_;
    std::experimental::optional<QMap<QDate, QMap<int, AggregatedWorktime>>> aggregated_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"intervals", S::serializeItem<Archive>(intervals_)},
            {"aggregated", S::serializeItem<Archive>(aggregated_)},
        });
    }
};

struct WorktimeDataResponse : WorktimeDataResponseBase {};

// The worktime data of one user and day, each kind optional.
struct DailyWorktimeData {
    std::experimental::optional<ActivityIntervals> intervals_;
    std::experimental::optional<AggregatedWorktime> aggregated_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"intervals", S::serializeItem<Archive>(intervals_)},
            {"aggregated", S::serializeItem<Archive>(aggregated_)},
        });
    }
};

} // namespace zazure::common

Q_DECLARE_METATYPE(zazure::common::WorktimeMeta)
Q_DECLARE_METATYPE(zazure::common::BreaktimeData)
Q_DECLARE_METATYPE(zazure::common::AggregatedWorktimeBase)
Q_DECLARE_METATYPE(zazure::common::AggregatedWorktime)
Q_DECLARE_METATYPE(zazure::common::ActivityIntervalBase)
Q_DECLARE_METATYPE(zazure::common::ActivityInterval)
Q_DECLARE_METATYPE(zazure::common::ActivityIntervalsBase)
Q_DECLARE_METATYPE(zazure::common::ActivityIntervals)
Q_DECLARE_METATYPE(zazure::common::PendingActivityIntervalBase)
Q_DECLARE_METATYPE(zazure::common::RelativeIntervalBase)
Q_DECLARE_METATYPE(zazure::common::RelativeInterval)
Q_DECLARE_METATYPE(zazure::common::BalanceDataBase)
Q_DECLARE_METATYPE(zazure::common::BalanceData)
Q_DECLARE_METATYPE(zazure::common::WorktimeDataResponseBase)
Q_DECLARE_METATYPE(zazure::common::WorktimeDataResponse)
Q_DECLARE_METATYPE(zazure::common::DailyWorktimeData)
