#include "records/ReportParams.h"

namespace zazure::common {

WorktimeReportParams::WorktimeReportParams(const QList<int>& userIds, const QDate& startDate,
                                           const QDate& endDate) {
    userIds_ = userIds;
    startDate_ = startDate;
    endDate_ = endDate;
}

QList<QDate> WorktimeReportParams::getDateList() const {
    QList<QDate> days;
    if (!startDate_.isValid() || !endDate_.isValid())
        return days;
    for (QDate day = startDate_; day <= endDate_; day = day.addDays(1))
        days << day;
    return days;
}

} // namespace zazure::common
