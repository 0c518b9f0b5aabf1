// Decodes a generated month of aggregated worktime for 500 users, in the form
// the attendance service answers with (date -> user id -> record), through
// the records' JSON form, next to a plain rapidjson parse of the same bytes.
// Each run happens in a child process of its own so that its peak memory can
// be told apart.

#include "BenchSupport.h"

#include "records/WorktimeRecords.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using tovk::serialization::InputArchive;
using tovk::serialization::JsonForm;
using zazure::common::AggregatedWorktime;

namespace {

using Month = QMap<QDate, QMap<int, AggregatedWorktime>>;

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string record(int user, int day) {
    const std::string date = "2026-12-" + two(day);
    const int minutes = 400 + (user * 7 + day) % 120;
    std::string r = "{\"userName\":\"User " + std::to_string(user) + "\",\"date\":\"" + date +
                    "\",\"arrival\":\"" + date + " 07:" + two(user % 60) +
                    ":00.000\",\"leave\":\"" + date + " 16:" + two(day) +
                    ":00.000\",\"firstActivity\":\"" + date +
                    " 07:00:00.000\",\"lastActivity\":\"" + date +
                    " 16:30:00.000\",\"attendance\":" + std::to_string(minutes + 30) +
                    ",\"arrivalLeaveDifference\":" + std::to_string(minutes + 45) +
                    ",\"profileId\":" + std::to_string(1 + user % 4) +
                    ",\"shiftId\":" + std::to_string(1 + user % 9) +
                    ",\"shiftDetection\":\"Explicit\",\"lastDayShiftId\":3,\"nextDayShiftId\":3,"
                    "\"profileName\":\"Office\",\"shiftName\":\"Day shift\",\"shiftCode\":\"D\","
                    "\"normalTime\":\"08:00\",\"worktime\":" + std::to_string(minutes) +
                    ",\"restoreWorktime\":0,\"overtime\":" + std::to_string(day % 3 * 15) +
                    ",\"breaktime\":30,\"fixBreaktime\":0,\"paidBreaktime\":10,"
                    "\"otherBreaktimes\":0,\"lateArrival\":" + std::to_string(user % 5) +
                    ",\"earlyLeave\":0,\"unaccountedActivities\":0,\"unaccountedOvertime\":0,"
                    "\"unauthorizedBreaktime\":0,\"paidUnauthorizedBreaktime\":0,"
                    "\"mandatoryViolation\":0,\"overtimeViolation\":0,\"notEnoughWork\":0,"
                    "\"overtimeStart\":\"" + date + " 16:00:00.000\","
                    "\"overtimeByType\":{\"0\":15,\"3\":" + std::to_string(day) + "},"
                    "\"restoreOvertimeByType\":{},\"allowanceByType\":{\"5\":30},"
                    "\"breaktimeByType\":{\"12\":{\"breaktimeId\":4,\"breaktime\":30,"
                    "\"isPaidBreak\":false,\"paidBreaktime\":10,\"unauthorizedBreaktime\":0,"
                    "\"authorizedBreaktime\":30}},\"activityByType\":{\"1\":" +
                    std::to_string(minutes) + ",\"7\":30},\"isAbsent\":false,\"isRestDay\":" +
                    (day % 7 == 0 ? "true" : "false") +
                    ",\"dayTypeId\":1,\"dayOffTypeId\":0,\"restTime\":0,\"dayOffTime\":0,"
                    "\"shouldAcceptRestDay\":false,\"warnings\":\"\",\"balance\":" +
                    std::to_string(user % 100 - 50) +
                    ",\"balanceDelta\":5,\"allocatedTime\":9600,\"performedTime\":" +
                    std::to_string(day * 480) +
                    ",\"remainingTime\":1200,\"expectedWork\":480,"
                    "\"highestSeverityProblem\":\"Warning\",\"problems\":\"Ok\",\"icon\":\"\","
                    "\"periodicControlIntervalStart\":\"2026-12-01\","
                    "\"periodicControlIntervalEnd\":\"2026-12-31\",\"correctionRestoreMap\":{},"
                    "\"isDayUnclosed\":false,\"meta\":{\"successful\":true,\"errorMessage\":\"\","
                    "\"pipelineStep\":\"final\"},\"timeSpentOutside\":0,"
                    "\"activityCountByType\":{\"1\":2},\"balanceStatus\":\"Successful\","
                    "\"userId\":" + std::to_string(user) +
                    ",\"corvaneWorktimeByLines\":{},\"corvaneWorktimeByCostCenters\":{},"
                    "\"corvaneWage\":{},\"violationInfo\":\"\",\"quorventWorktimeByProjectIds\":{}}";
    return r;
}

std::string generate(int users, int days) {
    std::string json = "{\"v\":{";
    json.reserve(static_cast<std::size_t>(users) * days * 2200);
    for (int day = 1; day <= days; ++day) {
        if (day > 1)
            json += ",";
        json += "\"2026-12-" + two(day) + "\":{";
        for (int user = 1; user <= users; ++user) {
            if (user > 1)
                json += ",";
            json += "\"" + std::to_string(user) + "\":" + record(user, day);
        }
        json += "}";
    }
    json += "}}";
    return json;
}

} // namespace

int main(int argc, char** argv) {
    const bool zoneGiven = zazure::bench::useCachedTimeZone();
    const int users = argc > 1 ? std::atoi(argv[1]) : 500;
    const int days = 31;
    const std::string json = zazure::bench::makeInChild([&] { return generate(users, days); });

    const zazure::bench::Measure baseline = zazure::bench::runInChild([&] {
        rapidjson::Document document;
        document.Parse(json.data(), json.size());
        if (document.HasParseError() || document["v"].MemberCount() != static_cast<unsigned>(days))
            _exit(6);
    });
    const zazure::bench::Measure decode = zazure::bench::runInChild([&] {
        InputArchive archive(json.data(), json.size());
        Month month;
        tovk::serialization::readValue(archive, "v", month);
        if (month.size() != days || month.last().size() != users ||
            !month.last().last().isSuccessful() || month.last().last().userId_ != users)
            _exit(7);
    });
    // The text itself is in both children's memory: count it out of both.
    const zazure::bench::Measure shell = zazure::bench::runInChild([] {});

    std::printf("records: %d (%d users x %d days), JSON bytes: %zu, TZ %s\n", users * days, users,
                days, json.size(), zoneGiven ? "as given" : "set to :/etc/localtime");
    std::printf("plain rapidjson parse: %8.1f ms, peak %7.1f MiB\n", baseline.milliseconds,
                baseline.peakMiB - shell.peakMiB);
    std::printf("worktime decode:       %8.1f ms, peak %7.1f MiB\n", decode.milliseconds,
                decode.peakMiB - shell.peakMiB);
    std::printf("ratio: time %.2fx, memory %.2fx (goal: within 3x, under 1 s)\n",
                decode.milliseconds / baseline.milliseconds,
                (decode.peakMiB - shell.peakMiB) / (baseline.peakMiB - shell.peakMiB));
    return 0;
}
