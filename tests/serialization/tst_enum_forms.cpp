#include "serialization/JsonTestSupport.h"

#include "zazure_common/CommonEnums.h"
#include "zazure_entity/EntityBase.h"
#include "zazure_entity/Enums.h"
#include "zazure_entity/Records.h"

#include <QtTest>

#include <functional>
#include <sstream>
#include <type_traits>

using tovk::serialization::SerializableData;
using namespace zazure::test;
namespace zc = zazure::common;

namespace {

const QString kNotString = QStringLiteral("rapidjson internal assertion failure: IsString()");

// Every enumeration of zazure::common (EntityQueryMethod is declared with the
// entity base).
#define ZAZURE_COMMON_ENUMS(X) \
    X(ActivityLayer) X(AdminAccessLevel) X(AttendanceReportInfoField) X(BalanceStatus) \
    X(BatchEmailType) X(BossWebCalendarTypes) X(CardDisplayFormat) X(CardState) \
    X(CheckUserResponse) X(CompatibilityFunction) X(CompatibilityMode) X(ConnectionMode) \
    X(DatabaseType) X(DateFilterRegion) X(EntityChange) X(EntityQueryMethod) \
    X(EventGenerationSchema) X(EventSeverity) X(EventTestMode) X(EventTestPushMode) \
    X(FingerprintResult) X(FirmwareTarget) X(FirmwareUpdateStatus) X(GuestStressTestUploadConfig) \
    X(ImportExportErrorCodes) X(IncompatibilityCode) X(KulcsIncludedFiles) \
    X(NexonBerWorktimeHandling) X(PatrolCheckpointState) X(PendingEditType) \
    X(RecurringHolidayTimeUnit) X(RelationChange) X(RelativeBalancePeriodIntervals) \
    X(RelativeDateFilters) X(RelativeIntervals) X(ReportColumnCategories) X(ReportColumnTypes) \
    X(ReportDebugLevel) X(ReportDocumentCount) X(ReportLevel) X(ReportTypes) \
    X(ReportUserIdentifier) X(ResourceLockType) X(ResponseType) X(SMTPEncryptionType) \
    X(SMTPSSLTolerance) X(TerminalFirmwareTarget) X(TerminalHeartbeatResponseOperation) \
    X(TerminalIdleSetup) X(TutorialStep) X(TutorialStepState) X(UploadRequestResult) \
    X(UserDataColumns) X(WebCalendarRequestType) X(WorkShiftExportIncludes) X(WorkShiftFormat) \
    X(WorktimeCacheInconsistency) X(WorktimeDataFormat) X(WorktimeImportIdentifier)

template <class E, class = void> struct HasTable : std::false_type {};
template <class E>
struct HasTable<E, std::void_t<decltype(enumTable(std::declval<E>()))>> : std::true_type {};

// One enumeration of zazure::common, reached by name, its JSON forms run
// through the real type.
struct CommonEnum {
    QString name;
    const zc::EnumTable* table = nullptr; // none for EntityQueryMethod
    int metaType = 0; // 0: not a meta type
    std::function<QByteArray(qint32)> write;
    std::function<QString(const QByteArray&, qint32&)> read;
};

template <class E> CommonEnum describe(const char* name) {
    static_assert(sizeof(E) == 4 && std::is_signed_v<std::underlying_type_t<E>>);
    CommonEnum info;
    info.name = QString::fromLatin1(name);
    if constexpr (HasTable<E>::value)
        info.table = &enumTable(E{});
    if constexpr (QMetaTypeId2<E>::Defined)
        info.metaType = qMetaTypeId<E>();
    info.write = [](qint32 value) { return writeMember(static_cast<E>(value)); };
    info.read = [](const QByteArray& json, qint32& value) {
        E typed = static_cast<E>(value);
        const QString error = readMember(json, typed);
        value = static_cast<qint32>(typed);
        return error;
    };
    return info;
}

const QList<CommonEnum>& commonEnums() {
#define ZAZURE_DESCRIBE(Name) describe<zc::Name>(#Name),
    static const QList<CommonEnum> all = {ZAZURE_COMMON_ENUMS(ZAZURE_DESCRIBE)};
#undef ZAZURE_DESCRIBE
    return all;
}

const CommonEnum& commonEnum(const QString& name) {
    for (const CommonEnum& e : commonEnums())
        if (e.name == name)
            return e;
    qFatal("no enumeration %s", qPrintable(name));
}

QByteArray quoted(const char* text) {
    return '"' + QByteArray(text) + '"';
}

// Carried by record fields: written and read by the field list.
struct ReportParams {
    zc::ReportTypes type = zc::ReportTypes::None;
    zc::KulcsIncludedFiles files = zc::KulcsIncludedFiles::None;
    zc::RelativeBalancePeriodIntervals period = zc::RelativeBalancePeriodIntervals::CurrentPeriod;
    zc::FingerprintResult result = zc::FingerprintResult::Success;

    template <class Archive> void serialize(Archive& archive) {
        using S = SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           {"type", S::serializeItem<Archive>(type)},
                                           {"files", S::serializeItem<Archive>(files)},
                                           {"period", S::serializeItem<Archive>(period)},
                                           {"result", S::serializeItem<Archive>(result)},
                                       });
    }
};

} // namespace

class EnumFormsTest : public QObject {
    Q_OBJECT

private slots:
    void tables_data();
    void tables();
    void everyValueRoundTrips();
    void flagSetsRoundTripEveryCombination();
    void writes_data();
    void writes();
    void reads_data();
    void reads();
    void recordFieldsAndArrays();
    void entityEnumsRoundTrip();
};

void EnumFormsTest::tables_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    const auto tableRow = [](const char* name, int count, const char* first, const char* last) {
        QTest::newRow(name) << QString::fromLatin1(name) << count << QString::fromLatin1(first)
                            << QString::fromLatin1(last);
    };
    tableRow("ActivityLayer", 6, "0 Event", "5 Temporary");
    tableRow("AdminAccessLevel", 4, "0 None", "4 BasicReportsPage");
    tableRow("AttendanceReportInfoField", 16, "0 Month", "15 HolidaysOnWorkday");
    tableRow("BalanceStatus", 4, "0 Pending", "3 Error");
    tableRow("BatchEmailType", 2, "0 WorktimeRequestApproval", "1 UndrevNotification");
    tableRow("BossWebCalendarTypes", 6, "0 ArrivalLeaveCorrection", "5 LockMonth");
    tableRow("CardDisplayFormat", 7, "0 F6h10d", "6 F6h8d");
    tableRow("CardState", 6, "0 All", "5 Unknown");
    tableRow("CheckUserResponse", 4, "0 NoProblem", "3 NotExists");
    tableRow("CompatibilityFunction", 12, "0 DoorProfile", "11 Bagcheck");
    tableRow("CompatibilityMode", 3, "0 Enabled", "2 Exclusion");
    tableRow("ConnectionMode", 5, "0 Http", "4 None");
    tableRow("DatabaseType", 4, "0 SQLite3", "3 Empty");
    tableRow("DateFilterRegion", 2, "0 PastOnly", "1 IncludeFuture");
    tableRow("EntityChange", 8, "1 Persisted", "16 HistoricChanged");
    tableRow("EventGenerationSchema", 7, "0 FixRegular", "6 ThreeShift");
    tableRow("EventSeverity", 7, "0 General", "6 Unknown");
    tableRow("EventTestMode", 3, "0 Off", "2 OneShot");
    tableRow("EventTestPushMode", 4, "0 Off", "3 RerverseBurst");
    tableRow("FingerprintResult", 24, "97 Success", "176 FakeDetected");
    tableRow("FirmwareTarget", 2, "0 MainCPU", "1 CoCPU");
    tableRow("FirmwareUpdateStatus", 3, "0 InProgress", "2 Failed");
    tableRow("GuestStressTestUploadConfig", 3, "0 DontUpload", "2 UploadBySteps");
    tableRow("ImportExportErrorCodes", 22, "0 NoError", "122 VehicleLicensePlateAlreadyInUse");
    tableRow("IncompatibilityCode", 15, "0 WInterlockKeptOpen", "14 ExPatrolBistable");
    tableRow("KulcsIncludedFiles", 3, "0 None", "2 Overtimes");
    tableRow("NexonBerWorktimeHandling", 3, "0 Assignment", "2 Mixed");
    tableRow("PatrolCheckpointState", 4, "0 NotYet", "3 Missed");
    tableRow("PendingEditType", 2, "0 Deleted", "1 New");
    tableRow("RecurringHolidayTimeUnit", 4, "0 Year", "3 Day");
    tableRow("RelationChange", 4, "1 Linked", "4 HistoricChanged");
    tableRow("RelativeBalancePeriodIntervals", 2, "-1 CurrentPeriod", "-2 PreviousPeriod");
    tableRow("RelativeDateFilters", 5, "0 Daily", "4 MonthlyAndYearly");
    tableRow("RelativeIntervals", 13, "0 Absolute", "12 Next7Days");
    tableRow("ReportColumnCategories", 26, "0 Root", "25 CustomFieldType");
    tableRow("ReportColumnTypes", 92, "0 Username", "91 CorrectedLeave");
    tableRow("ReportDebugLevel", 3, "0 None", "2 StepByStep");
    tableRow("ReportDocumentCount", 3, "0 Multiple", "2 SingleMerged");
    tableRow("ReportLevel", 4, "0 None", "3 Attendance");
    tableRow("ReportTypes", 33, "0 None", "32 Kreasoft");
    tableRow("ReportUserIdentifier", 4, "0 UserID", "3 ExternalID");
    tableRow("ResourceLockType", 2, "1 Read", "2 Write");
    tableRow("ResponseType", 6, "0 Success", "5 SqlError");
    tableRow("SMTPEncryptionType", 3, "0 Unencrypted", "2 TLS");
    tableRow("SMTPSSLTolerance", 3, "0 Strict", "2 IgnoreAllErrors");
    tableRow("TerminalFirmwareTarget", 2, "0 Application", "1 Extension");
    tableRow("TerminalHeartbeatResponseOperation", 7, "0 GetLog", "6 SystemPasswordChanged");
    tableRow("TerminalIdleSetup", 3, "0 Logo", "2 CustomImageSlide");
    tableRow("TutorialStep", 9, "0 GlobalSettings", "9 AccessMap");
    tableRow("TutorialStepState", 4, "0 NotDone", "3 Skipped");
    tableRow("UploadRequestResult", 4, "0 Started", "3 Failed");
    tableRow("UserDataColumns", 28, "0 DisplayName", "27 Language");
    tableRow("WebCalendarRequestType", 15, "0 Holiday", "14 OvertimeScheduleDeletion");
    tableRow("WorkShiftExportIncludes", 3, "1 Shift", "4 Restday");
    tableRow("WorkShiftFormat", 3, "0 ShiftCode", "2 NormalTimeLine");
    tableRow("WorktimeCacheInconsistency", 5, "0 MultipleCommons", "4 MissingCommon");
    tableRow("WorktimeDataFormat", 7, "0 None", "32 ShiftOnly");
    tableRow("WorktimeImportIdentifier", 4, "0 UserId", "3 EmployeeNumber");
}

// Each table against the server's: its size, first and last row, and the
// rules every table keeps (distinct non-empty names without "|"). The meta
// type is registered under the qualified name.
void EnumFormsTest::tables() {
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const CommonEnum& e = commonEnum(name);
    QVERIFY(e.table);
    QCOMPARE(QMetaType::typeName(e.metaType), qPrintable("zazure::common::" + name));
    QCOMPARE(e.table->count, count);
    const auto rowText = [](const zc::EnumName& row) {
        return QString::number(row.value) + ' ' + QLatin1String(row.text);
    };
    QCOMPARE(rowText(e.table->rows[0]), first);
    QCOMPARE(rowText(e.table->rows[count - 1]), last);
    QSet<QString> names;
    for (const zc::EnumName& row : *e.table) {
        const QString text = QLatin1String(row.text);
        QVERIFY2(!text.isEmpty() && !text.contains('|'), row.text);
        QVERIFY2(!names.contains(text), row.text);
        names.insert(text);
    }
}

// Every named value of every enumeration: written as its name (a flag set at
// least contains it), read back to the same value from another one; an unknown
// or empty name and a non-string keep the target.
void EnumFormsTest::everyValueRoundTrips() {
    QCOMPARE(commonEnums().size(), 59);
    for (const CommonEnum& e : commonEnums()) {
        QList<zc::EnumName> rows;
        if (e.table)
            rows = QList<zc::EnumName>(e.table->begin(), e.table->end());
        else
            rows = {{0, "ShowDeleted"}, {1, "HideDeleted"}};
        for (const zc::EnumName& row : rows) {
            const QByteArray json = e.write(row.value);
            const QByteArray context = e.name.toLatin1() + ' ' + row.text + ' ' + json;
            if (e.table && e.table->flags)
                QVERIFY2(('|' + json.mid(1, json.size() - 2) + '|').contains(
                             '|' + QByteArray(row.text) + '|'),
                         context.constData());
            else
                QVERIFY2(json == quoted(row.text), context.constData());
            qint32 value = row.value == 7 ? 8 : 7;
            QVERIFY2(e.read(json, value).isEmpty(), context.constData());
            QVERIFY2(value == row.value, context.constData());
        }
        if (e.table && e.table->flags)
            continue;
        for (const QByteArray& json : {QByteArray("\"NoSuchName\""), QByteArray("\"\"")}) {
            qint32 value = rows.last().value;
            QVERIFY(e.read(json, value).isEmpty());
            QVERIFY2(value == rows.last().value, qPrintable(e.name));
        }
        for (const QByteArray& json : {QByteArray("1"), QByteArray("null"), QByteArray("[]")}) {
            qint32 value = rows.first().value;
            QCOMPARE(e.read(json, value), kNotString);
            QVERIFY2(value == rows.first().value, qPrintable(e.name));
        }
    }
}

// A flag set's text reads back to the value written, less the bits no name
// covers, whatever the target held; a non-string keeps the target.
void EnumFormsTest::flagSetsRoundTripEveryCombination() {
    int flagSets = 0;
    for (const CommonEnum& e : commonEnums()) {
        if (!e.table || !e.table->flags)
            continue;
        ++flagSets;
        qint32 named = 0;
        for (const zc::EnumName& row : *e.table)
            named |= row.value;
        for (qint32 written = 0; written <= 2 * named + 1; ++written) {
            qint32 value = ~written;
            QVERIFY(e.read(e.write(written), value).isEmpty());
            QVERIFY2(value == (written & named),
                     qPrintable(e.name + ' ' + QString::number(written)));
        }
        qint32 value = named;
        QCOMPARE(e.read("[\"None\"]", value), kNotString);
        QCOMPARE(value, named);
    }
    QCOMPARE(flagSets, 6);
}

void EnumFormsTest::writes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("json");
    const auto row = [](const char* name, int value, const char* json) {
        QTest::addRow("%s %d", name, value) << QString::fromLatin1(name) << value
                                            << QByteArray(json);
    };
    // Plain: a value without a name (gap, past the end, negative) writes "".
    row("CardState", 5, R"("Unknown")");
    row("CardState", 6, R"("")");
    row("CardState", -1, R"("")");
    row("CardState", 0x10005, R"("")"); // all 32 bits count
    row("ResourceLockType", 0, R"("")");
    row("ReportColumnTypes", 90, R"("CorrectedArrival")");
    row("ReportColumnTypes", 91, R"("CorrectedLeave")");
    row("ReportColumnTypes", 92, R"("")");
    row("ReportColumnTypes", -1, R"("")");
    row("FingerprintResult", 97, R"("Success")");
    row("FingerprintResult", 176, R"("FakeDetected")");
    row("FingerprintResult", 100, R"("")");
    row("FingerprintResult", 0, R"("")");
    row("FingerprintResult", 97 + 256, R"("")");
    row("ImportExportErrorCodes", 0, R"("NoError")");
    row("ImportExportErrorCodes", 100, R"("Unknown")");
    row("ImportExportErrorCodes", 1, R"("")");
    row("ImportExportErrorCodes", 120, R"("")");
    row("ImportExportErrorCodes", 123, R"("")");
    row("TutorialStep", 2, R"("")");
    row("TutorialStep", 10, R"("")");
    row("ReportTypes", 31, R"("RLBExport")");
    row("TerminalFirmwareTarget", 2, R"("")");
    row("RelativeBalancePeriodIntervals", -1, R"("CurrentPeriod")");
    row("RelativeBalancePeriodIntervals", -2, R"("PreviousPeriod")");
    row("RelativeBalancePeriodIntervals", 0, R"("")");
    row("RelativeBalancePeriodIntervals", 1, R"("")");
    row("EntityQueryMethod", 1, R"("HideDeleted")");
    row("EntityQueryMethod", 0, R"("ShowDeleted")");
    // Flag sets: names in table order, composites after the single flags,
    // "None" always first, unnamed bits dropped.
    row("EntityChange", 3, R"("Persisted|Updated|PersistedOrUpdated")");
    row("EntityChange", 11, R"("Persisted|Updated|Removed|PersistedOrUpdated|AnyCompleted")");
    row("EntityChange", 31,
        R"("Persisted|Updated|Removing|Removed|PersistedOrUpdated|AnyCompleted|Any|)"
        R"(HistoricChanged")");
    row("EntityChange", 16, R"("HistoricChanged")");
    row("EntityChange", 9, R"("Persisted|Removed")");
    row("EntityChange", 0, R"("")");
    row("EntityChange", 32, R"("")");
    row("RelationChange", 3, R"("Linked|Unlinked|Any")");
    row("RelationChange", 7, R"("Linked|Unlinked|Any|HistoricChanged")");
    row("AdminAccessLevel", 0, R"("None")");
    row("AdminAccessLevel", 5, R"("None|CalendarPage|BasicReportsPage")");
    row("AdminAccessLevel", 8, R"("None")");
    row("KulcsIncludedFiles", 0, R"("None")");
    row("KulcsIncludedFiles", 3, R"("None|Assignments|Overtimes")");
    row("WorktimeDataFormat", 18, R"("None|Aggregated|Common")");
    row("WorktimeDataFormat", 63,
        R"("None|Intervals|Aggregated|Detailed|Balance|Common|ShiftOnly")");
    row("WorktimeDataFormat", 64, R"("None")");
    row("WorkShiftExportIncludes", 6, R"("ExtraShift|Restday")");
    row("WorkShiftExportIncludes", 9, R"("Shift")");
    row("WorkShiftExportIncludes", 0, R"("")");
    row("WorkShiftExportIncludes", -1, R"("Shift|ExtraShift|Restday")");
}

void EnumFormsTest::writes() {
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(QByteArray, json);
    QCOMPARE(commonEnum(name).write(value), json);
}

void EnumFormsTest::reads_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("error");
    const auto row = [](const char* tag, const char* name, const char* json, int before,
                        int after, const QString& error = {}) {
        QTest::newRow(tag) << QString::fromLatin1(name) << QByteArray(json) << before << after
                           << error;
    };
    // Plain: exact, case-sensitive, whole names; anything else keeps the value.
    row("CardState name", "CardState", R"("Active")", 3, 1);
    row("CardState lower case", "CardState", R"("active")", 3, 3);
    row("CardState empty", "CardState", R"("")", 3, 3);
    row("CardState padded", "CardState", R"(" Active")", 3, 3);
    row("ResourceLockType Read", "ResourceLockType", R"("Read")", 0, 1);
    row("ResourceLockType Write", "ResourceLockType", R"("Write")", 0, 2);
    row("EventTestMode misspelt", "EventTestMode", R"("Continous")", 0, 1);
    row("EventTestMode spelt", "EventTestMode", R"("Continuous")", 2, 2);
    row("EventTestPushMode misspelt", "EventTestPushMode", R"("RerverseBurst")", 0, 3);
    row("PendingEditType", "PendingEditType", R"("Deleted")", 1, 0);
    row("PendingEditType case", "PendingEditType", R"("DELETED")", 1, 1);
    row("ReportUserIdentifier other case", "ReportUserIdentifier", R"("UserId")", 3, 3);
    row("WorktimeImportIdentifier", "WorktimeImportIdentifier", R"("UserId")", 3, 0);
    row("ReportLevel lower case", "ReportLevel", R"("none")", 2, 2);
    row("same text other type", "EventSeverity", R"("Unknown")", 0, 6);
    row("RelativeBalancePeriodIntervals", "RelativeBalancePeriodIntervals",
        R"("PreviousPeriod")", 0, -2);
    row("flag text as plain", "CardState", R"("Active|Lost")", 0, 0);
    row("EntityQueryMethod", "EntityQueryMethod", R"("ShowDeleted")", 1, 0);
    row("ReportTypes number", "ReportTypes", "31", 5, 5, kNotString);
    row("ReportTypes null", "ReportTypes", "null", 5, 5, kNotString);
    // Flag sets: rebuilt from the names listed, never keeping the old value.
    row("EntityChange pair", "EntityChange", R"("Persisted|Updated")", 12, 3);
    row("EntityChange two", "EntityChange", R"("Persisted|Removed")", 12, 9);
    row("EntityChange composite", "EntityChange", R"("Any")", 12, 15);
    row("EntityChange AnyCompleted", "EntityChange", R"("AnyCompleted")", 0, 11);
    row("EntityChange empty parts", "EntityChange", R"("Persisted||Removed|")", 12, 9);
    row("EntityChange empty", "EntityChange", R"("")", 12, 0);
    row("EntityChange lower case", "EntityChange", R"("persisted")", 12, 0);
    row("EntityChange unknown part", "EntityChange", R"("Persisted|Bogus")", 12, 1);
    row("EntityChange padded part", "EntityChange", R"("Persisted| Removed")", 12, 1);
    row("EntityChange composites", "EntityChange", R"("Any|HistoricChanged")", 0, 31);
    row("EntityChange list", "EntityChange", R"(["Any"])", 12, 12, kNotString);
    row("RelationChange Any", "RelationChange", R"("Any")", 0, 3);
    row("RelationChange clears", "RelationChange", R"("Linked")", 4, 1);
    row("RelationChange order", "RelationChange", R"("HistoricChanged|Linked")", 0, 5);
    row("AdminAccessLevel None", "AdminAccessLevel", R"("None")", 7, 0);
    row("AdminAccessLevel None first", "AdminAccessLevel", R"("None|CalendarPage")", 7, 1);
    row("AdminAccessLevel no None", "AdminAccessLevel", R"("CalendarPage|BasicReportsPage")",
        0, 5);
    row("KulcsIncludedFiles any order", "KulcsIncludedFiles", R"("Overtimes|Assignments")", 0, 3);
    row("KulcsIncludedFiles unknown", "KulcsIncludedFiles", R"("Overtimes|Bogus|")", 1, 2);
    row("WorktimeDataFormat", "WorktimeDataFormat", R"("None|Intervals|Balance")", 32, 9);
    row("WorkShiftExportIncludes clears", "WorkShiftExportIncludes", R"("Restday")", 2, 4);
    row("WorkShiftExportIncludes bars", "WorkShiftExportIncludes", R"("|Shift|")", 0, 1);
    row("WorkShiftExportIncludes case", "WorkShiftExportIncludes", R"("shift")", 7, 0);
}

void EnumFormsTest::reads() {
    QFETCH(QString, name);
    QFETCH(QByteArray, json);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, error);
    qint32 value = before;
    QCOMPARE(commonEnum(name).read(json, value), error);
    QCOMPARE(value, after);
}

// As record fields the names sit under the fields' keys; inside an array
// they have none. An unknown name keeps the field, a flag set is rebuilt.
void EnumFormsTest::recordFieldsAndArrays() {
    ReportParams params;
    params.type = zc::ReportTypes::RLBExport;
    params.files = zc::KulcsIncludedFiles::Assignments | zc::KulcsIncludedFiles::Overtimes;
    params.period = zc::RelativeBalancePeriodIntervals::PreviousPeriod;
    params.result = static_cast<zc::FingerprintResult>(100);
    QCOMPARE(writeRecord(params),
             QByteArray(R"({"type":"RLBExport","files":"None|Assignments|Overtimes",)"
                        R"("period":"PreviousPeriod","result":""})"));

    ReportParams read;
    QCOMPARE(readRecord(R"({"type": "Kulcs", "files": "Bogus", "period": "Previous",
                            "result": "Locked"})",
                        read),
             QString());
    QCOMPARE(read.type, zc::ReportTypes::Kulcs);
    QCOMPARE(read.files, zc::KulcsIncludedFiles::None);
    QCOMPARE(read.period, zc::RelativeBalancePeriodIntervals::CurrentPeriod);
    QCOMPARE(read.result, zc::FingerprintResult::Locked);

    std::ostringstream stream;
    {
        OutputArchive archive(stream, cereal::JSONOutputArchive::Options::NoIndent());
        archive.setNextName("list");
        archive.startNode();
        archive.makeArray();
        tovk::serialization::JsonForm<zc::EntityChange>::write(archive,
                                                               zc::EntityChange::AnyCompleted);
        tovk::serialization::JsonForm<zc::ReportTypes>::write(archive, zc::ReportTypes::Baber);
        archive.finishNode();
    }
    QByteArray text = QByteArray::fromStdString(stream.str());
    text.replace('\n', "");
    QCOMPARE(text, QByteArray(R"({"list": ["Persisted|Updated|Removed|PersistedOrUpdated|)"
                              R"(AnyCompleted","Baber"]})"));

    InputArchive archive(text.constData(), static_cast<std::size_t>(text.size()));
    zc::EntityChange change = zc::EntityChange::Removing;
    zc::ReportTypes type = zc::ReportTypes::None;
    archive.setNextName("list");
    archive.startNode();
    tovk::serialization::JsonForm<zc::EntityChange>::read(archive, change);
    tovk::serialization::JsonForm<zc::ReportTypes>::read(archive, type);
    archive.finishNode();
    QCOMPARE(change, zc::EntityChange::AnyCompleted);
    QCOMPARE(type, zc::ReportTypes::Baber);
}

// Every enumeration of the entity library, each value written as its name and
// read back from another value; every type is visited once.
void EnumFormsTest::entityEnumsRoundTrip() {
    QHash<QString, const zazure::db::EnumInfo*> infos;
    for (const zazure::db::EnumInfo& info : zazure::db::getAllEnumInfos())
        infos.insert(info.name, &info);
    QSet<QString> visited;
    const auto check = [&](auto tag) {
        using E = typename decltype(tag)::type;
        const QString name = zazure::db::getEnumTypeName<E>();
        QVERIFY2(!visited.contains(name), qPrintable(name));
        visited.insert(name);
        const zazure::db::EnumInfo* info = infos.value(name);
        QVERIFY2(info, qPrintable(name));
        qint32 all = 0;
        QList<QPair<qint32, QString>> values = info->values;
        for (const auto& entry : info->values)
            all |= entry.first;
        if (info->flags && !values.isEmpty())
            values.append({all, info->toText(all)});
        for (const auto& entry : values) {
            const QByteArray context = (name + ' ' + entry.second).toUtf8();
            QVERIFY2(writeMember(static_cast<E>(entry.first)) ==
                         '"' + entry.second.toUtf8() + '"',
                     context.constData());
            E value = static_cast<E>(entry.first == 1 ? 2 : 1);
            QVERIFY2(readMember('"' + entry.second.toUtf8() + '"', value).isEmpty(),
                     context.constData());
            QVERIFY2(static_cast<qint32>(value) == entry.first, context.constData());
        }
        E unchanged = static_cast<E>(12345);
        QCOMPARE(readMember("5", unchanged), kNotString);
        QCOMPARE(static_cast<qint32>(unchanged), 12345);
    };
    zazure::db::forEachEnumType(check);
    zazure::db::forEachNestedEnumType(check);
    QCOMPARE(visited.size(), infos.size());
}

QTEST_GUILESS_MAIN(EnumFormsTest)
#include "tst_enum_forms.moc"
