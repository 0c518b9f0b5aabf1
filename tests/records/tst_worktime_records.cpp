#include "records/MonitorArgs.h"
#include "records/WorktimeRecords.h"
#include "serialization/JsonTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace zazure::common;
using namespace zazure::test;
using zazure::db::WorktimeProblems;

namespace {

QJsonObject objectOf(const QByteArray& json) { return QJsonDocument::fromJson(json).object(); }

template <class R> QJsonObject written(R& record) { return objectOf(writeRecord(record)); }

} // namespace

class TstWorktimeRecords : public QObject {
    Q_OBJECT

private slots:
    void aggregatedDefaultWritesPlainMembersOnly();
    void aggregatedReadsFixture();
    void aggregatedOptionalsResetOnRead();
    void aggregatedWrongKindFails_data();
    void aggregatedWrongKindFails();
    void aggregatedProblems_data();
    void aggregatedProblems();
    void aggregatedCopyKeepsLastEvent();
    void intervalsReadSparseDay();
    void intervalOptionalAndNullEnd();
    void intervalLength_data();
    void intervalLength();
    void relativeIntervalText_data();
    void relativeIntervalText();
    void relativeIntervalDates_data();
    void relativeIntervalDates();
    void pendingIntervalFromEmpty();
    void balanceOvertime_data();
    void balanceOvertime();
    void responseKinds_data();
    void responseKinds();
    void responseMapsOrderedByDayAndUser();
    void monitorArgsGolden_data();
    void monitorArgsGolden();
};

void TstWorktimeRecords::aggregatedDefaultWritesPlainMembersOnly() {
    AggregatedWorktime record;
    const QJsonObject json = written(record);
    QCOMPARE(json.size(), 66);
    for (const char* key : {"balance", "allocatedTime", "performedTime", "remainingTime",
                            "rollingUnaccountedTime", "totalWorktimeInInterval",
                            "totalUnaccountedInInterval", "balanceDeltaInInterval", "dailyLastEvent"})
        QVERIFY2(!json.contains(QLatin1String(key)), key);
    QCOMPARE(json.value("date").toString(), QString());
    QCOMPARE(json.value("arrival").toString(), QString());
    QCOMPARE(json.value("balanceStatus").toString(), QString("Pending"));
    QCOMPARE(json.value("overtimeByType").toObject(), QJsonObject());
    QCOMPARE(json.value("meta").toObject().size(), 3);
    // Keys follow the declaration order.
    const QByteArray text = writeRecord(record);
    QVERIFY(text.startsWith("{\"userName\":\"\",\"date\":\"\",\"arrival\""));
    QVERIFY(text.endsWith("\"violationInfo\":\"\",\"quorventWorktimeByProjectIds\":{}}"));

    AggregatedWorktime back;
    QCOMPARE(readRecord(text, back), QString());
    QCOMPARE(writeRecord(back), text);
}

void TstWorktimeRecords::aggregatedReadsFixture() {
    const QByteArray fixture = R"({
        "userName": "Anna", "date": "2026-12-01", "arrival": "2026-12-01 07:58:00.000",
        "unknownMember": {"nested": [1, 2]}, "worktime": 480, "overtime": 30,
        "overtimeByType": {"3": 120, "0": 15},
        "breaktimeByType": {"12": {"breaktimeId": 5, "breaktime": 20, "isPaidBreak": true}},
        "balance": 0, "meta": {"successful": true},
        "dailyLastEvent": {"activityCode": 7, "activityName": "Lunch",
                           "timestamp": "2026-12-01 12:00:00.000", "location": "Gate"},
        "balanceStatus": "NoSuchStatus", "userId": 42, "periodicControlIntervalStart": "not a date"
    })";
    AggregatedWorktime record;
    record.meta_.errorMessage_ = "kept";
    record.balanceStatus_ = BalanceStatus::Error;
    QCOMPARE(readRecord(fixture, record), QString());
    QCOMPARE(record.userName_, QString("Anna"));
    QCOMPARE(record.date_, QDate(2026, 12, 1));
    QCOMPARE(record.arrival_, QDateTime(QDate(2026, 12, 1), QTime(7, 58)));
    QCOMPARE(record.worktime_, 480);
    QCOMPARE(record.overtime_, 30);
    QCOMPARE(record.userId_, 42);
    QVERIFY(record.balance_ && *record.balance_ == 0);
    QVERIFY(!record.allocatedTime_);
    QVERIFY(record.isSuccessful());
    QCOMPARE(record.meta_.errorMessage_, QString()); // nested records read into fresh defaults
    QCOMPARE(record.balanceStatus_, BalanceStatus::Error); // unknown text keeps the value
    QVERIFY(record.periodicControlIntervalStart_.isNull());
    QCOMPARE(record.breaktimeByType_.value(12).breaktime_, 20);
    QCOMPARE(record.breaktimeByType_.value(12).isPaidBreak_, true);
    QVERIFY(record.dailyLastEvent_);
    QCOMPARE(record.dailyLastEvent_->activityName_, QString("Lunch"));
    QCOMPARE(record.dailyLastEvent_->location_, QString("Gate"));

    const QByteArray text = writeRecord(record);
    QVERIFY(text.contains("\"overtimeByType\":{\"0\":15,\"3\":120}"));
    QVERIFY(text.contains("\"balance\":0,\"balanceDelta\":0,\"expectedWork\""));
    QVERIFY(text.contains("\"breaktimeByType\":{\"12\":{\"breaktimeId\":5,\"breaktime\":20,"
                          "\"isPaidBreak\":true,\"paidBreaktime\":0,\"unauthorizedBreaktime\":0,"
                          "\"authorizedBreaktime\":0}}"));
    QVERIFY(!text.contains("unknownMember"));
}

void TstWorktimeRecords::aggregatedOptionalsResetOnRead() {
    AggregatedWorktime record;
    record.balance_ = 5;
    record.dailyLastEvent_ = DailyLastEvent{};
    record.overtimeByType_.insert(9, 9);
    QCOMPARE(readRecord(R"({"overtimeByType": {"1": 2}})", record), QString());
    QVERIFY(!record.balance_);
    QVERIFY(!record.dailyLastEvent_);
    QCOMPARE(record.overtimeByType_, (QMap<int, int>{{1, 2}}));
}

void TstWorktimeRecords::aggregatedWrongKindFails_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("string for number")
        << QByteArray(R"({"worktime": "480"})")
        << QString("rapidjson internal assertion failure: data_.f.flags & kIntFlag");
    QTest::newRow("map value not a number")
        << QByteArray(R"({"overtimeByType": {"1": true}})")
        << QString("rapidjson internal assertion failure: data_.f.flags & kIntFlag");
    QTest::newRow("meta not an object")
        << QByteArray(R"({"meta": 1})")
        << QString("rapidjson internal assertion failure: IsObject()");
}

void TstWorktimeRecords::aggregatedWrongKindFails() {
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    AggregatedWorktime record;
    QCOMPARE(readRecord(json, record), error);
}

void TstWorktimeRecords::aggregatedProblems_data() {
    QTest::addColumn<int>("problems");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("has");
    QTest::addColumn<QList<WorktimeProblems>>("list");
    QTest::newRow("none") << 0 << 0 << true << QList<WorktimeProblems>{WorktimeProblems::Ok};
    QTest::newRow("absent threshold")
        << 0x2 << 0x2 << true << QList<WorktimeProblems>{WorktimeProblems::AbsentThreshold};
    QTest::newRow("ok is not set among problems")
        << 0x2 << 0 << false << QList<WorktimeProblems>{WorktimeProblems::AbsentThreshold};
    QTest::newRow("two bits, other asked")
        << (0x2 | 0x10000) << 0x8 << false
        << QList<WorktimeProblems>{WorktimeProblems::AbsentThreshold,
                                   WorktimeProblems::RandomCheckingFailed};
    QTest::newRow("random check")
        << (0x2 | 0x10000) << 0x10000 << true
        << QList<WorktimeProblems>{WorktimeProblems::AbsentThreshold,
                                   WorktimeProblems::RandomCheckingFailed};
}

void TstWorktimeRecords::aggregatedProblems() {
    QFETCH(int, problems);
    QFETCH(int, asked);
    QFETCH(bool, has);
    QFETCH(QList<WorktimeProblems>, list);
    AggregatedWorktime record;
    record.problems_ = static_cast<WorktimeProblems>(problems);
    QCOMPARE(record.hasProblem(static_cast<WorktimeProblems>(asked)), has);
    QList<int> got, expected;
    for (WorktimeProblems problem : record.getProblemList())
        got << static_cast<int>(problem);
    for (WorktimeProblems problem : list)
        expected << static_cast<int>(problem);
    QCOMPARE(got, expected);
}

void TstWorktimeRecords::aggregatedCopyKeepsLastEvent() {
    AggregatedWorktime record;
    record.dailyLastEvent_ = DailyLastEvent{3, "Out", QDateTime(QDate(2026, 1, 2), QTime(17, 0)), "Lobby"};
    AggregatedWorktime copy = record;
    QVERIFY(copy.dailyLastEvent_);
    QCOMPARE(copy.dailyLastEvent_->activityCode_, 3);
    QCOMPARE(copy.dailyLastEvent_->timestamp_, record.dailyLastEvent_->timestamp_);
    AggregatedWorktime moved = std::move(copy);
    QCOMPARE(moved.dailyLastEvent_->location_, QString("Lobby"));
    AggregatedWorktime empty;
    moved = empty;
    QVERIFY(!moved.dailyLastEvent_);
}

void TstWorktimeRecords::intervalsReadSparseDay() {
    ActivityIntervals day;
    QCOMPARE(readRecord(R"({"date": "2026-12-03", "userName": "Bo", "extra": 1})", day), QString());
    QCOMPARE(day.date_, QDate(2026, 12, 3));
    QVERIFY(day.intervals_.isEmpty());
    QVERIFY(!day.dailyLastEvent_);
    QVERIFY(!day.isSuccessful());
    const QJsonObject json = written(day);
    QCOMPARE(json.size(), 30);
    QVERIFY(!json.contains("dailyLastEvent"));

    QCOMPARE(readRecord(R"({"meta": {"successful": true},
        "intervals": [{"start": "2026-12-03 08:00:00.000", "message": "a"},
                      {"start": "2026-12-03 09:00:00.000", "message": "b"}],
        "allowances": [{"message": "c"}]})", day), QString());
    QVERIFY(day.isSuccessful());
    QCOMPARE(day.intervals_.size(), 2);
    QCOMPARE(day.intervals_.at(1).message_, QString("b"));
    ActivityIntervals back;
    QCOMPARE(readRecord(writeRecord(day), back), QString());
    QCOMPARE(writeRecord(back), writeRecord(day));
    QCOMPARE(back.intervals_.at(0).message_, QString("a"));
    QCOMPARE(back.allowances_.at(0).message_, QString("c"));
}

void TstWorktimeRecords::intervalOptionalAndNullEnd() {
    ActivityInterval interval;
    QByteArray text = writeRecord(interval);
    QVERIFY(!text.contains("invalidCode"));
    QVERIFY(text.contains("\"end\":\"\""));
    interval.invalidCode_ = 0;
    text = writeRecord(interval);
    QVERIFY(text.contains("\"originalActivityCodeId\":0,\"invalidCode\":0,\"overtimeId\""));
    ActivityInterval back;
    back.end_ = QDateTime::currentDateTime();
    QCOMPARE(readRecord(text, back), QString());
    QVERIFY(back.end_.isNull());
    QVERIFY(back.invalidCode_ && *back.invalidCode_ == 0);
}

void TstWorktimeRecords::intervalLength_data() {
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<qint64>("seconds");
    const QDate day(2026, 12, 3);
    QTest::newRow("90 min 30 s") << QDateTime(day, QTime(8, 0)) << QDateTime(day, QTime(9, 30, 30))
                                 << 90 << qint64(5430);
    QTest::newRow("null end") << QDateTime(day, QTime(8, 0)) << QDateTime() << 0 << qint64(0);
    QTest::newRow("reversed") << QDateTime(day, QTime(9, 0)) << QDateTime(day, QTime(8, 0)) << 0
                              << qint64(0);
}

void TstWorktimeRecords::intervalLength() {
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(int, minutes);
    QFETCH(qint64, seconds);
    ActivityInterval interval;
    interval.start_ = start;
    interval.end_ = end;
    QCOMPARE(interval.length(), minutes);
    QCOMPARE(interval.lengthSeconds(), seconds);
}

void TstWorktimeRecords::relativeIntervalText_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("Next7Days") << QByteArray(R"({"interval": "Next7Days"})") << 12
                               << QByteArray(R"({"interval":"Next7Days"})");
    QTest::newRow("lower case") << QByteArray(R"({"interval": "next7days"})") << 0
                                << QByteArray(R"({"interval":"Absolute"})");
    QTest::newRow("empty object") << QByteArray("{}") << 0
                                  << QByteArray(R"({"interval":"Absolute"})");
}

void TstWorktimeRecords::relativeIntervalText() {
    QFETCH(QByteArray, json);
    QFETCH(int, value);
    QFETCH(QByteArray, written);
    RelativeInterval interval;
    QCOMPARE(readRecord(json, interval), QString());
    QCOMPARE(static_cast<int>(interval.interval_), value);
    QCOMPARE(writeRecord(interval), written);
}

void TstWorktimeRecords::relativeIntervalDates_data() {
    QTest::addColumn<int>("interval");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::newRow("Absolute") << 0 << QDate() << QDate();
    QTest::newRow("Yesterday") << 1 << QDate(2026, 3, 14) << QDate(2026, 3, 14);
    QTest::newRow("LastMonth") << 4 << QDate(2026, 2, 1) << QDate(2026, 2, 28);
    QTest::newRow("Last30Days") << 5 << QDate(2026, 2, 14) << QDate(2026, 3, 15);
    QTest::newRow("NextYear") << 10 << QDate(2027, 1, 1) << QDate(2027, 12, 31);
    QTest::newRow("Next7Days") << 12 << QDate(2026, 3, 15) << QDate(2026, 3, 21);
}

void TstWorktimeRecords::relativeIntervalDates() {
    QFETCH(int, interval);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    const RelativeInterval relative(interval);
    const QDate reference(2026, 3, 15);
    QCOMPARE(relative.getRelativeStartDate(reference), start);
    QCOMPARE(relative.getRelativeEndDate(reference), end);
    if (!end.isNull())
        QCOMPARE(relative.getRelativeEndDateTime(reference), QDateTime(end, QTime(23, 59, 59, 999)));
}

void TstWorktimeRecords::pendingIntervalFromEmpty() {
    PendingActivityIntervalBase pending;
    pending.editType_ = PendingEditType::New;
    PendingActivityIntervalBase fresh;
    QCOMPARE(readRecord("{}", fresh), QString());
    QCOMPARE(fresh.editType_, PendingEditType::Deleted);
    QVERIFY(writeRecord(pending).startsWith("{\"editType\":\"New\",\"date\":\"\""));
    pending.editType_ = static_cast<PendingEditType>(5);
    QVERIFY(writeRecord(pending).startsWith("{\"editType\":\"\","));
}

void TstWorktimeRecords::balanceOvertime_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("engaged");
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("no overtime")
        << QByteArray(R"({"overtimeByType": {"7": 1, "2": 3}, "balance": -5})") << false
        << QByteArray(R"("balanceStatus":"Pending","overtimeByType":{"2":3,"7":1},"restoreOvertimeByType":{}})");
    QTest::newRow("overtime 0")
        << QByteArray(R"({"overtime": 0, "balanceStatus": "VerificationFailed"})") << true
        << QByteArray(R"("balanceStatus":"VerificationFailed","overtime":0,"overtimeByType":{},"restoreOvertimeByType":{}})");
}

void TstWorktimeRecords::balanceOvertime() {
    QFETCH(QByteArray, json);
    QFETCH(bool, engaged);
    QFETCH(QByteArray, tail);
    BalanceData balance;
    balance.overtime_ = 99;
    QCOMPARE(readRecord(json, balance), QString());
    QCOMPARE(bool(balance.overtime_), engaged);
    const QByteArray text = writeRecord(balance);
    QVERIFY2(text.endsWith(tail), text.constData());
    QVERIFY(text.startsWith("{\"balance\":"));
}

void TstWorktimeRecords::responseKinds_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("intervals");
    QTest::addColumn<bool>("aggregated");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("empty") << QByteArray("{}") << false << false << QByteArray("{}");
    QTest::newRow("only aggregated")
        << QByteArray(R"({"aggregated": {}, "detailed": {"2026-01-01": {}}})") << false << true
        << QByteArray(R"({"aggregated":{}})");
    QTest::newRow("intervals empty") << QByteArray(R"({"intervals": {}})") << true << false
                                     << QByteArray(R"({"intervals":{}})");
}

void TstWorktimeRecords::responseKinds() {
    QFETCH(QByteArray, json);
    QFETCH(bool, intervals);
    QFETCH(bool, aggregated);
    QFETCH(QByteArray, written);
    WorktimeDataResponse response;
    response.intervals_.emplace();
    response.aggregated_.emplace();
    QCOMPARE(readRecord(json, response), QString());
    QCOMPARE(bool(response.intervals_), intervals);
    QCOMPARE(bool(response.aggregated_), aggregated);
    // Nothing engaged: no member at all is written.
    if (written == "{}")
        QVERIFY(!writeRecord(response).contains('"'));
    else
        QCOMPARE(writeRecord(response), written);

    DailyWorktimeData daily;
    daily.aggregated_ = AggregatedWorktime{};
    QCOMPARE(readRecord(json, daily), QString());
    QCOMPARE(bool(daily.intervals_), intervals);
    QCOMPARE(bool(daily.aggregated_), aggregated);
}

void TstWorktimeRecords::responseMapsOrderedByDayAndUser() {
    WorktimeDataResponse response;
    QCOMPARE(readRecord(R"({"aggregated": {"2026-12-02": {"17": {"userId": 17}, "4": {"userId": 4}},
                                        "2026-12-01": {"4": {"worktime": 60}}},
                         "intervals": {"2026-12-01": {"17": {"userName": "X"}}}})",
                        response),
             QString());
    const auto& aggregated = *response.aggregated_;
    QCOMPARE(aggregated.keys(), (QList<QDate>{QDate(2026, 12, 1), QDate(2026, 12, 2)}));
    QCOMPARE(aggregated.value(QDate(2026, 12, 2)).keys(), (QList<int>{4, 17}));
    QCOMPARE(aggregated.value(QDate(2026, 12, 2)).value(17).userId_, 17);
    QCOMPARE(aggregated.value(QDate(2026, 12, 1)).value(4).worktime_, 60);
    QCOMPARE(response.intervals_->value(QDate(2026, 12, 1)).value(17).userName_, QString("X"));
    const QByteArray text = writeRecord(response);
    QVERIFY(text.startsWith("{\"intervals\":{\"2026-12-01\":{\"17\":{\"userName\":\"X\""));
    QVERIFY(text.indexOf("\"2026-12-01\":{\"4\"") < text.indexOf("\"2026-12-02\":{\"4\""));
    QVERIFY(text.indexOf("\"2026-12-02\":{\"4\"") < text.indexOf("\"17\":{\"userName\":\"\""));
}

void TstWorktimeRecords::monitorArgsGolden_data() {
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("golden");

    MonitorAPIService_GetLastEvents::Args lastEvents;
    QTest::newRow("last events, all default") << writeRecord(lastEvents, true)
                                              << QByteArray("{\n    \"context\": \"\"\n}");
    lastEvents.profileId = 7;
    lastEvents.limit = qMakePair(50, 100);
    QTest::newRow("last events, profile and limit")
        << writeRecord(lastEvents, true)
        << QByteArray("{\n    \"profileId\": 7,\n    \"context\": \"\",\n    \"limit\": {\n"
                      "        \"first\": 50,\n        \"second\": 100\n    }\n}");
    lastEvents = {};
    lastEvents.showSystemEvents = false;
    lastEvents.eventIds = {3};
    lastEvents.fromAcuDateTime = QDateTime(QDate(2026, 12, 17), QTime(8, 0));
    QTest::newRow("last events, defaulted members changed")
        << writeRecord(lastEvents, true)
        << QByteArray("{\n    \"context\": \"\",\n    \"eventIds\": [\n        3\n    ],\n"
                      "    \"showSystemEvents\": false,\n"
                      "    \"fromAcuDateTime\": \"2026-12-17 08:00:00.000\"\n}");

    MonitorAPIService_GetLastEventsByCode::Args byCode;
    QTest::newRow("by code, empty plain set")
        << writeRecord(byCode, true) << QByteArray("{\n    \"context\": \"\",\n    \"eventCodes\": []\n}");

    MonitorAPIService_GetDataForAlertsManager::Args alerts;
    alerts.profileId = 2;
    alerts.fromServerDateTime = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6));
    QTest::newRow("alerts manager")
        << writeRecord(alerts, true)
        << QByteArray("{\n    \"context\": \"\",\n    \"profileId\": 2,\n"
                      "    \"fromServerDateTime\": \"2026-01-02 03:04:05.006\"\n}");

    MonitorAPIService_GetLastAlerts::Args lastAlerts;
    lastAlerts.userIds = {5, 6};
    QTest::newRow("last alerts")
        << writeRecord(lastAlerts, true)
        << QByteArray("{\n    \"context\": \"\",\n    \"userIds\": [\n        5,\n        6\n    ]\n}");

    MonitorAPIService_GetTruckActivityEventCount::Args truck;
    truck.plateNumber = "ABC-123";
    truck.mustHaveContainer = true;
    QTest::newRow("truck count writes every flag")
        << writeRecord(truck, true)
        << QByteArray("{\n    \"context\": \"\",\n    \"dateFrom\": \"\",\n    \"dateTo\": \"\",\n"
                      "    \"plateNumber\": \"ABC-123\",\n    \"doorIds\": [],\n"
                      "    \"readerIds\": [],\n    \"userIds\": [],\n    \"departmentIds\": [],\n"
                      "    \"truckIds\": [],\n    \"vehicleGroupIds\": [],\n    \"eventTypes\": [],\n"
                      "    \"companies\": [],\n    \"showVehiclesNotInGroups\": false,\n"
                      "    \"mustHaveContainer\": true,\n    \"mustHaveLicensePlate\": false,\n"
                      "    \"showNullAccessGroup\": false,\n    \"showNullDepartment\": false,\n"
                      "    \"vehicleIsGuest\": false\n}");
}

void TstWorktimeRecords::monitorArgsGolden() {
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, golden);
    QCOMPARE(written, golden);
}

QTEST_GUILESS_MAIN(TstWorktimeRecords)
#include "tst_worktime_records.moc"
