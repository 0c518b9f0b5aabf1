#include "records/WorktimeRecords.h"

#include <QTime>

#include <algorithm>

namespace zazure::common {

namespace {

using Problems = zazure::db::WorktimeProblems;

// The bits of WorktimeProblems in ascending order.
const QList<Problems>& problemBits() {
    static const QList<Problems> bits = [] {
        QList<Problems> list;
        for (Problems problem : zazure::db::getAllWorktimeProblemsValues()) {
            const auto value = static_cast<quint32>(problem);
            if (value != 0 && (value & (value - 1)) == 0)
                list << problem;
        }
        std::sort(list.begin(), list.end(), [](Problems a, Problems b) {
            return static_cast<quint32>(a) < static_cast<quint32>(b);
        });
        return list;
    }();
    return bits;
}

} // namespace

bool AggregatedWorktime::isSuccessful() const { return meta_.successful_; }

bool AggregatedWorktime::hasProblem(zazure::db::WorktimeProblems problem) const {
    const auto wanted = static_cast<quint32>(problem);
    const auto held = static_cast<quint32>(problems_);
    if (wanted == 0)
        return held == 0;
    return (held & wanted) == wanted;
}

QList<zazure::db::WorktimeProblems> AggregatedWorktime::getProblemList() const {
    const auto held = static_cast<quint32>(problems_);
    if (held == 0)
        return {Problems::Ok};
    QList<Problems> list;
    for (Problems bit : problemBits())
        if (held & static_cast<quint32>(bit))
            list << bit;
    return list;
}

qint64 ActivityInterval::lengthSeconds() const {
    if (start_.isNull() || end_.isNull() || end_ < start_)
        return 0;
    return start_.secsTo(end_);
}

int ActivityInterval::length() const { return static_cast<int>(lengthSeconds() / 60); }

bool ActivityInterval::isEditableActivity() const {
    return isCustomActivity_ || customActivityId_ > 0 || activityCodeId_ > 0;
}

bool ActivityIntervals::isSuccessful() const { return meta_.successful_; }

QDate RelativeInterval::getRelativeStartDate(QDate reference) const {
    const QDate day = reference.isNull() ? QDate::currentDate() : reference;
    const QDate monthStart(day.year(), day.month(), 1);
    switch (interval_) {
    case RelativeIntervals::Yesterday: return day.addDays(-1);
    case RelativeIntervals::Today: return day;
    case RelativeIntervals::ThisMonth: return monthStart;
    case RelativeIntervals::LastMonth: return monthStart.addMonths(-1);
    case RelativeIntervals::NextMonth: return monthStart.addMonths(1);
    case RelativeIntervals::Last30Days: return day.addDays(-29);
    case RelativeIntervals::Next30Days: return day;
    case RelativeIntervals::Last7Days: return day.addDays(-6);
    case RelativeIntervals::Next7Days: return day;
    case RelativeIntervals::ThisYear: return QDate(day.year(), 1, 1);
    case RelativeIntervals::LastYear: return QDate(day.year() - 1, 1, 1);
    case RelativeIntervals::NextYear: return QDate(day.year() + 1, 1, 1);
    case RelativeIntervals::Absolute: break;
    }
    return {};
}

QDate RelativeInterval::getRelativeEndDate(QDate reference) const {
    const QDate day = reference.isNull() ? QDate::currentDate() : reference;
    const QDate monthStart(day.year(), day.month(), 1);
    switch (interval_) {
    case RelativeIntervals::Yesterday: return day.addDays(-1);
    case RelativeIntervals::Today: return day;
    case RelativeIntervals::ThisMonth: return monthStart.addMonths(1).addDays(-1);
    case RelativeIntervals::LastMonth: return monthStart.addDays(-1);
    case RelativeIntervals::NextMonth: return monthStart.addMonths(2).addDays(-1);
    case RelativeIntervals::Last30Days: return day;
    case RelativeIntervals::Next30Days: return day.addDays(29);
    case RelativeIntervals::Last7Days: return day;
    case RelativeIntervals::Next7Days: return day.addDays(6);
    case RelativeIntervals::ThisYear: return QDate(day.year(), 12, 31);
    case RelativeIntervals::LastYear: return QDate(day.year() - 1, 12, 31);
    case RelativeIntervals::NextYear: return QDate(day.year() + 1, 12, 31);
    case RelativeIntervals::Absolute: break;
    }
    return {};
}

QDateTime RelativeInterval::getRelativeStartDateTime(QDate reference) const {
    const QDate start = getRelativeStartDate(reference);
    return start.isNull() ? QDateTime() : QDateTime(start, QTime(0, 0));
}

QDateTime RelativeInterval::getRelativeEndDateTime(QDate reference) const {
    const QDate end = getRelativeEndDate(reference);
    return end.isNull() ? QDateTime() : QDateTime(end, QTime(23, 59, 59, 999));
}

} // namespace zazure::common
