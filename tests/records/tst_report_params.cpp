#include "serialization/JsonTestSupport.h"

#include "records/Registrations.h"
#include "records/ReportParams.h"
#include "zazure_entity_serialization/EntitySerialization.h"

#include <QtTest>

using namespace zazure::common;
using zazure::db::AttendanceRequestStatus;
using zazure::test::readRecord;
using zazure::test::writeRecord;

namespace {

ReportColumn column(ReportColumnTypes type, int additionalData, ReportLevel level,
                    const QString& header = QString()) {
    ReportColumn c;
    c.columnType_ = type;
    c.additionalData_ = additionalData;
    c.reportLevel_ = level;
    c.customHeader_ = header;
    return c;
}

// A fresh record, every key in order, without indentation.
const QByteArray kFresh =
    R"({"reportType":"None","skipCacheUpdate":false,"companyId":0,"userIds":[],"departmentIds":[],)"
    R"("reportColumns":[],"startDate":"","startTime":"","endDate":"","endTime":"",)"
    R"("requiredReportLevel":"None","pendingDataSet":{"polymorphic_id":0},)"
    R"("relativeTimeInterval":{"interval":"Absolute"},"includeSummary":false,)"
    R"("ignoreUnclosedDayRestrictions":false,"documentCount":"Multiple","debugLevel":"None",)"
    R"("pipelineDebugLevel":"None","validationLevel":"None","nexonHandling":"Assignment",)"
    R"("nexonQuotationMarks":false,"nexonGenerateFutureData":false,"dayOffTypeIds":[],)"
    R"("dayOffStatuses":[],"dayOffSummaryUniteLines":false,"periodId":0,"profileId":0,)"
    R"("violationFilter":[],"calendarCellColumns":[],"calendarDetailColumns":[],)"
    R"("logaDeleteEvents":false,"logaSimplified":false,"userIdentifier":"UserID",)"
    R"("kulcsDaysOffOnly":false,"kulcsFilesToExport":"None","isSinglePage":false,)"
    R"("rlbParams":{"companyName":"","taxNumber":"","activityCodeId":0,"columns":[]}})";

// The same record with every member but the data set changed.
const QByteArray kFilled =
    R"({"reportType":"NexonBer","skipCacheUpdate":true,"companyId":3,"userIds":[5,4],)"
    R"("departmentIds":[9],)"
    R"("reportColumns":[{"columnType":"CustomField","additionalData":7,"reportLevel":"Accepted",)"
    R"("customHeader":""},{"columnType":"Username","additionalData":0,"reportLevel":"Raw",)"
    R"("customHeader":"Név"}],)"
    R"("startDate":"2026-11-01","startTime":"06:30:00.000","endDate":"2026-11-30",)"
    R"("endTime":"22:00:00.500","requiredReportLevel":"Attendance",)"
    R"("pendingDataSet":{"polymorphic_id":0},"relativeTimeInterval":{"interval":"LastMonth"},)"
    R"("includeSummary":true,"ignoreUnclosedDayRestrictions":true,"documentCount":"SingleMerged",)"
    R"("debugLevel":"AtFinalization","pipelineDebugLevel":"StepByStep",)"
    R"("validationLevel":"AtFinalization","nexonHandling":"Mixed","nexonQuotationMarks":true,)"
    R"("nexonGenerateFutureData":true,"dayOffTypeIds":[2],"dayOffStatuses":["Pending","Withdrawn"],)"
    R"("dayOffSummaryUniteLines":true,"periodId":11,"profileId":12,"violationFilter":[1,3],)"
    R"("calendarCellColumns":[{"columnType":"ShiftCode","additionalData":0,"reportLevel":"None",)"
    R"("customHeader":""}],)"
    R"("calendarDetailColumns":[{"columnType":"CorrectedLeave","additionalData":1,)"
    R"("reportLevel":"Attendance","customHeader":"x"}],)"
    R"("logaDeleteEvents":true,"logaSimplified":true,"userIdentifier":"ExternalID",)"
    R"("kulcsDaysOffOnly":true,"kulcsFilesToExport":"None|Assignments|Overtimes","isSinglePage":true,)"
    R"("rlbParams":{"companyName":"Acme","taxNumber":"123","activityCodeId":4,)"
    R"("columns":[{"columnType":"Overtime","additionalData":2,"reportLevel":"Accepted",)"
    R"("customHeader":""}]}})";

WorktimeReportParams filled() {
    WorktimeReportParams p;
    p.reportType_ = ReportTypes::NexonBer;
    p.skipCacheUpdate_ = true;
    p.companyId_ = 3;
    p.userIds_ = {5, 4};
    p.departmentIds_ = {9};
    p.reportColumns_ = {column(ReportColumnTypes::CustomField, 7, ReportLevel::Accepted),
                        column(ReportColumnTypes::Username, 0, ReportLevel::Raw,
                               QString::fromUtf8("N\xc3\xa9v"))};
    p.startDate_ = QDate(2026, 11, 1);
    p.startTime_ = QTime(6, 30);
    p.endDate_ = QDate(2026, 11, 30);
    p.endTime_ = QTime(22, 0, 0, 500);
    p.requiredReportLevel_ = ReportLevel::Attendance;
    p.relativeTimeInterval_ = RelativeInterval(int(RelativeIntervals::LastMonth));
    p.includeSummary_ = true;
    p.ignoreUnclosedDayRestrictions_ = true;
    p.documentCount_ = ReportDocumentCount::SingleMerged;
    p.debugLevel_ = ReportDebugLevel::AtFinalization;
    p.pipelineDebugLevel_ = ReportDebugLevel::StepByStep;
    p.validationLevel_ = ReportDebugLevel::AtFinalization;
    p.nexonHandling_ = NexonBerWorktimeHandling::Mixed;
    p.nexonQuotationMarks_ = true;
    p.nexonGenerateFutureData_ = true;
    p.dayOffTypeIds_ = {2};
    p.dayOffStatuses_ = {AttendanceRequestStatus::Pending, AttendanceRequestStatus::Withdrawn};
    p.dayOffSummaryUniteLines_ = true;
    p.periodId_ = 11;
    p.profileId_ = 12;
    p.violationFilter_ = {1, 3};
    p.calendarCellColumns_ = {column(ReportColumnTypes::ShiftCode, 0, ReportLevel::None)};
    p.calendarDetailColumns_ = {column(ReportColumnTypes::CorrectedLeave, 1, ReportLevel::Attendance,
                                       QStringLiteral("x"))};
    p.logaDeleteEvents_ = true;
    p.logaSimplified_ = true;
    p.userIdentifier_ = ReportUserIdentifier::ExternalID;
    p.kulcsDaysOffOnly_ = true;
    p.kulcsFilesToExport_ = KulcsIncludedFiles::Overtimes | KulcsIncludedFiles::Assignments;
    p.isSinglePage_ = true;
    p.rlbParams_.companyName_ = QStringLiteral("Acme");
    p.rlbParams_.taxNumber_ = QStringLiteral("123");
    p.rlbParams_.activityCodeId_ = 4;
    p.rlbParams_.columns_ = {column(ReportColumnTypes::Overtime, 2, ReportLevel::Accepted)};
    return p;
}

} // namespace

class TstReportParams : public QObject {
    Q_OBJECT

private slots:
    void written_data();
    void written();
    void read_data();
    void read();
    void readKeepsAbsentMembers();
    void copySharesPendingDataSet();
    void rlbColumnsResized();
    void dateList_data();
    void dateList();
    void registeredByName_data();
    void registeredByName();
};

void TstReportParams::written_data() {
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<QByteArray>("expected");
    WorktimeReportParams fresh;
    QTest::newRow("fresh record writes all keys") << writeRecord(fresh) << kFresh;
    WorktimeReportParams p = filled();
    QTest::newRow("every member changed") << writeRecord(p) << kFilled;
    ReportColumnBase c = column(ReportColumnTypes::CustomField, 7, ReportLevel::Accepted);
    QTest::newRow("custom field column")
        << writeRecord(c)
        << QByteArray(R"({"columnType":"CustomField","additionalData":7,"reportLevel":"Accepted",)"
                      R"("customHeader":""})");
    WorktimeReportParams kulcs;
    kulcs.kulcsFilesToExport_ = KulcsIncludedFiles::Overtimes;
    QTest::newRow("one kulcs flag")
        << writeRecord(kulcs)
        << QByteArray(kFresh).replace(R"("kulcsFilesToExport":"None")",
                                      R"("kulcsFilesToExport":"None|Overtimes")");
    WorktimeReportParams outOfRange;
    outOfRange.reportType_ = static_cast<ReportTypes>(9999);
    QTest::newRow("unnamed enum value")
        << writeRecord(outOfRange)
        << QByteArray(kFresh).replace(R"("reportType":"None")", R"("reportType":"")");
}

void TstReportParams::written() {
    QFETCH(QByteArray, actual);
    QFETCH(QByteArray, expected);
    QCOMPARE(actual, expected);
}

// Reading a text and writing the record again gives the expected text.
void TstReportParams::read_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("own form") << kFilled << kFilled;
    QTest::newRow("empty object") << QByteArray("{}") << kFresh;
    QTest::newRow("kulcs flags in other order")
        << QByteArray(R"({"kulcsFilesToExport":"Overtimes|Assignments"})")
        << QByteArray(kFresh).replace(R"("kulcsFilesToExport":"None")",
                                      R"("kulcsFilesToExport":"None|Assignments|Overtimes")");
    QTest::newRow("members in reverse order")
        << QByteArray(R"({"isSinglePage":true,"userIds":[8],"reportType":"DayOff"})")
        << QByteArray(kFresh)
               .replace(R"("reportType":"None")", R"("reportType":"DayOff")")
               .replace(R"("userIds":[])", R"("userIds":[8])")
               .replace(R"("isSinglePage":false)", R"("isSinglePage":true)");
    QTest::newRow("unknown enumerator and key")
        << QByteArray(R"({"documentCount":"Nonsense","other":1,"debugLevel":"StepByStep"})")
        << QByteArray(kFresh).replace(R"("debugLevel":"None")", R"("debugLevel":"StepByStep")");
}

void TstReportParams::read() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    WorktimeReportParams p;
    QCOMPARE(readRecord(input, p), QString());
    QCOMPARE(writeRecord(p), expected);
}

void TstReportParams::readKeepsAbsentMembers() {
    WorktimeReportParams p = filled();
    QCOMPARE(readRecord(R"({"companyId":30})", p), QString());
    QCOMPARE(writeRecord(p), QByteArray(kFilled).replace(R"("companyId":3,)", R"("companyId":30,)"));
}

void TstReportParams::copySharesPendingDataSet() {
    WorktimeReportParams p;
    p.pendingDataSet_ = std::make_shared<DataSet>();
    WorktimeReportParams copy = p;
    QCOMPARE(copy.pendingDataSet_.get(), p.pendingDataSet_.get());
    const QByteArray text = writeRecord(copy);
    QVERIFY(text.contains(R"("pendingDataSet":{"polymorphic_id":1073741824,"ptr_wrapper":)"));
    QVERIFY(text.contains(p.pendingDataSet_->getToken().toString().toUtf8()));
}

void TstReportParams::rlbColumnsResized() {
    RLBExportParams rlb;
    for (int i = 0; i < 5; ++i)
        rlb.columns_ << column(ReportColumnTypes::Balance, i, ReportLevel::Raw, QStringLiteral("old"));
    const QByteArray two = R"([{"columnType":"Date","additionalData":0,"reportLevel":"Raw","customHeader":"a"},)"
                           R"({"columnType":"Shift","additionalData":3,"reportLevel":"None","customHeader":""}])";
    QCOMPARE(readRecord("{\"columns\":" + two + "}", rlb), QString());
    QCOMPARE(rlb.columns_.size(), 2);
    QCOMPARE(writeRecord(rlb),
             R"({"companyName":"","taxNumber":"","activityCodeId":0,"columns":)" + two + "}");
}

void TstReportParams::dateList_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QList<QDate>>("expected");
    QTest::newRow("one day") << QDate(2026, 2, 3) << QDate(2026, 2, 3) << QList<QDate>{QDate(2026, 2, 3)};
    QTest::newRow("over a month end")
        << QDate(2026, 2, 27) << QDate(2026, 3, 2)
        << QList<QDate>{QDate(2026, 2, 27), QDate(2026, 2, 28), QDate(2026, 3, 1), QDate(2026, 3, 2)};
    QTest::newRow("end before start") << QDate(2026, 2, 3) << QDate(2026, 2, 2) << QList<QDate>{};
    QTest::newRow("null end") << QDate(2026, 2, 3) << QDate() << QList<QDate>{};
}

void TstReportParams::dateList() {
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QList<QDate>, expected);
    const WorktimeReportParams p({1, 2}, start, end);
    QCOMPARE(p.userIds_, (QList<int>{1, 2}));
    QCOMPARE(p.getDateList(), expected);
}

void TstReportParams::registeredByName_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("parameters") << QByteArray("zazure::common::WorktimeReportParamsBase");
    QTest::newRow("column") << QByteArray("zazure::common::ReportColumnBase");
    QTest::newRow("RLB export") << QByteArray("zazure::common::RLBExportParams");
}

void TstReportParams::registeredByName() {
    QFETCH(QByteArray, key);
    zazure::records::registerRecordSerializers();
    QVERIFY(tovk::serialization::DTOSerializers::contains(key.toStdString()));
}

QTEST_GUILESS_MAIN(TstReportParams)
#include "tst_report_params.moc"
