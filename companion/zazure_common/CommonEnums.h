#pragma once

// The enumerations that the client exchanges with the server. On the wire each
// one travels as text: a plain enumeration as the name of its value, a flag set
// as the names of the flags it contains joined by "|". The name tables (in
// CommonEnums.cpp) are shared with the server and must match it character for
// character; a flag set's names are written in table order, which is the order
// of the enumerators below.

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <type_traits>
#include <utility>

namespace zazure::common {

// Flag sets. A composite enumerator (PersistedOrUpdated, AnyCompleted, Any) is
// written next to the single flags it covers, and "None" always comes first.
enum class EntityChange : qint32 {
    Persisted = 1, Updated = 2, Removing = 4, Removed = 8, PersistedOrUpdated = 3,
    AnyCompleted = 11, Any = 15, HistoricChanged = 16,
};
enum class RelationChange : qint32 { Linked = 1, Unlinked = 2, Any = 3, HistoricChanged = 4 };
enum class AdminAccessLevel : qint32 {
    None = 0, CalendarPage = 1, WorktimeProfilesPage = 2, BasicReportsPage = 4,
};
enum class KulcsIncludedFiles : qint32 { None = 0, Assignments = 1, Overtimes = 2 };
enum class WorktimeDataFormat : qint32 {
    None = 0, Intervals = 1, Aggregated = 2, Detailed = 4, Balance = 8, Common = 16, ShiftOnly = 32,
};
enum class WorkShiftExportIncludes : qint32 { Shift = 1, ExtraShift = 2, Restday = 4 };

// Plain enumerations. A value without a name (in a gap, past the end or
// negative) is written as an empty text.
enum class ActivityLayer : qint32 {
    Event = 0, Profile = 1, Custom = 2, Correction = 3, Allowance = 4, Temporary = 5,
};
enum class AttendanceReportInfoField : qint32 {
    Month = 0, Company = 1, Employee = 2, TaxNumber = 3, Department = 4, JobTitle = 5,
    RegistartionNumber = 6, Location = 7, WorktimeProfile = 8, ReportName = 9, StartingBalance = 10,
    EndBalance = 11, CompletedDays = 12, WorkedAssignedHours = 13, OvertimeSummary = 14,
    HolidaysOnWorkday = 15,
};
enum class BalanceStatus : qint32 {
    Pending = 0, Successful = 1, VerificationFailed = 2, Error = 3,
};
enum class BatchEmailType : qint32 { WorktimeRequestApproval = 0, UndrevNotification = 1 };
enum class BossWebCalendarTypes : qint32 {
    ArrivalLeaveCorrection = 0, CustomWorktimeActivities = 1, WorkOnRestdays = 2, Shift = 3,
    RestDay = 4, LockMonth = 5,
};
enum class CardDisplayFormat : qint32 {
    F6h10d = 0, F2h10d4h10d = 1, F8h10d = 2, F4h10d4h10d = 3, F12h15d = 4, F16h20d = 5, F6h8d = 6,
};
enum class CardState : qint32 {
    All = 0, Active = 1, Inactive = 2, Lost = 3, Known = 4, Unknown = 5,
};
enum class CheckUserResponse : qint32 {
    NoProblem = 0, AnotherCompany = 1, Deleted = 2, NotExists = 3,
};
enum class CompatibilityFunction : qint32 {
    DoorProfile = 0, FirstCard = 1, MultiCard = 2, AntiPassback = 3, Interlock = 4, Masterlock = 5,
    DoNotDisturb = 6, HeadcountLimit = 7, Parking = 8, Patrol = 9, Bistabil = 10, Bagcheck = 11,
};
enum class CompatibilityMode : qint32 { Enabled = 0, Warning = 1, Exclusion = 2 };
enum class ConnectionMode : qint32 {
    Http = 0, Https = 1, HttpsSelfSigned = 2, HttpsInternal = 3, None = 4,
};
enum class DatabaseType : qint32 { SQLite3 = 0, PostgreSQL = 1, Server = 2, Empty = 3 };
enum class DateFilterRegion : qint32 { PastOnly = 0, IncludeFuture = 1 };
enum class EventGenerationSchema : qint32 {
    FixRegular = 0, FixLate = 1, FixBreaking = 2, FixOutsider = 3, FixIrregular = 4, FixBusy = 5,
    ThreeShift = 6,
};
enum class EventSeverity : qint32 {
    General = 0, Alert = 1, Critical = 2, Warning = 3, Grant = 4, System = 5, Unknown = 6,
};
enum class EventTestMode : qint32 { Off = 0, Continous = 1, OneShot = 2 };
enum class EventTestPushMode : qint32 { Off = 0, Normal = 1, Burst = 2, RerverseBurst = 3 };
// Result codes of the fingerprint readers, 0x61 to 0xB0.
enum class FingerprintResult : qint32 {
    Success = 97, ScanSuccess = 98, ScanFail = 99, NotFound = 105, NotMatch = 106, TryAgain = 107,
    Timeout = 108, MemFull = 109, ExistId = 110, FingerLimit = 114, Continue = 116,
    Unsupported = 117, InvalidId = 118, TimeoutMatch = 122, Busy = 128, Canceled = 129,
    DataError = 130, DataOk = 131, ExistFinger = 134, RejectedId = 144, DuressFinger = 145,
    EntranceLimit = 148, Locked = 161, FakeDetected = 176,
};
enum class FirmwareTarget : qint32 { MainCPU = 0, CoCPU = 1 };
enum class FirmwareUpdateStatus : qint32 { InProgress = 0, Finished = 1, Failed = 2 };
enum class GuestStressTestUploadConfig : qint32 {
    DontUpload = 0, UploadWhenFinished = 1, UploadBySteps = 2,
};
// 0 for success, error codes from 100 up.
enum class ImportExportErrorCodes : qint32 {
    NoError = 0, Unknown = 100, InvalidData = 101, CreatorColumnMissing = 102,
    CreatorFoundNonexistantEntity = 103, MoreThenOneCreatorColumns = 104, NoEndOfDocument = 105,
    DuplicatedItem = 106, DuplicatedColumn = 107, MandatoryColumnMissing = 108,
    DuplicatedEmailAddress = 110, DuplicatedExternalId = 111, InvalidDate = 112, InvalidTime = 113,
    InvalidUser = 114, InvalidActivity = 115, InvalidCertificateType = 116, UnknownColumn = 117,
    CreatorFoundExistingEntityWithAnotherCompany = 118, CardBelongsToOtherCompany = 119,
    VehicleWithLicensePlateDoesNotExists = 121, VehicleLicensePlateAlreadyInUse = 122,
};
enum class IncompatibilityCode : qint32 {
    WInterlockKeptOpen = 0, WCountParkingKeptOpen = 1, ExMulticardFirstcard = 2, WABPFirstCard = 3,
    WMulticardAPB = 4, ExMulticardCountParking = 5, ExMulticardBagcheck = 6, ExAPBBistable = 7,
    WParkingMasterlock = 8, ExMasterlockBistable = 9, ExDisturbBistable = 10, ExCountParking = 11,
    ExCountParkingBistable = 12, ExBagcheckBistable = 13, ExPatrolBistable = 14,
};
enum class NexonBerWorktimeHandling : qint32 { Assignment = 0, Actual = 1, Mixed = 2 };
enum class PatrolCheckpointState : qint32 { NotYet = 0, Checked = 1, Late = 2, Missed = 3 };
enum class PendingEditType : qint32 { Deleted = 0, New = 1 };
enum class RecurringHolidayTimeUnit : qint32 { Year = 0, Month = 1, Week = 2, Day = 3 };
// Only negative values have names; 0 is written as an empty text.
enum class RelativeBalancePeriodIntervals : qint32 { CurrentPeriod = -1, PreviousPeriod = -2 };
enum class RelativeDateFilters : qint32 {
    Daily = 0, Monthly = 1, Yearly = 2, DailyAndMonthly = 3, MonthlyAndYearly = 4,
};
enum class RelativeIntervals : qint32 {
    Absolute = 0, Yesterday = 1, Today = 2, ThisMonth = 3, LastMonth = 4, Last30Days = 5,
    Next30Days = 6, NextMonth = 7, ThisYear = 8, LastYear = 9, NextYear = 10, Last7Days = 11,
    Next7Days = 12,
};
enum class ReportColumnCategories : qint32 {
    Root = 0, AttendanceBasics = 1, Overtime = 2, ActivityCode = 3, ActivityCodeCount = 4,
    Violation = 5, Break = 6, Raw = 7, RestDay = 8, UserData = 9, Accepted = 10, Attendance = 11,
    DayOffType = 12, Balance = 13, Allowance = 14, Kelmar = 15, Corvane = 16, WorktimeInShift = 17,
    WorktimeProfile = 18, Dorvel = 19, BreaktimesByActivityCode = 20, BreaktimeActivityCode = 21,
    OvertimeSchedule = 22, Tarnel = 23, Quorvent = 24, CustomFieldType = 25,
};
enum class ReportColumnTypes : qint32 {
    Username = 0, UserData = 1, Date = 2, Profile = 3, Shift = 4, Attendance = 5,
    ArrivalLeaveDifference = 6, Arrival = 7, Leave = 8, Worktime = 9, LateArrival = 10,
    EarlyLeave = 11, MandatoryTimeViolation = 12, UnaccountedActivities = 13, BalanceDelta = 14,
    Balance = 15, Overtime = 16, UnauthorizedOvertime = 17, ActivityCodeTime = 18, DayOfWeek = 19,
    Breaks = 20, PaidBreaks = 21, FixBreak = 22, RestTime = 23, DayOffTime = 24, FirstActivity = 25,
    LastActivity = 26, DayOffTypeTime = 27, CombinedTime = 28, BalanceMultiplier = 29,
    AllocatedTime = 30, PerformedTime = 31, RemainingTime = 32, BaseBalanceDelta = 33,
    OvertimeStarts = 34, IsAbsent = 35, Department = 36, DepartmentPayrollCode = 37,
    ConvertedOvertime = 38, IsRestDay = 39, TimeSpentOutside = 40, ActivityCodeCount = 41,
    RollingUnaccountedTime = 42, HarmfulWorkRatio = 43, HarmfulWorktime = 44,
    TotalWorktimeInInterval = 45, TotalUnaccountedTimeInInterval = 46, BalanceDeltaInInterval = 47,
    DepartmentFullPath = 48, UnauthorizedBreak = 49, ShiftCode = 50, NormalTime = 51,
    CorvaneLineWorktime = 52, CorvaneCostCenterWorktime = 53, CorvaneWageWorktime = 54,
    DayOffDays = 55, ShiftWorktime = 56, ShiftDays = 57, ExtraShiftWorktime = 58,
    ExtraShiftDays = 59, SumShiftWorktime = 60, SumShiftDays = 61, CombinedTimeWithHolidays = 62,
    Delegacy = 63, DelegacyLocation = 64, DelegacyCategory = 65, DelegacyTime = 66,
    DelegacyRequester = 67, DelegacyApprover = 68, DelegacyReason = 69, DelegacyDate = 70,
    DayOffTimeOnWorkdays = 71, CalendarNotes = 72, UnpaidBreaktimeByCode = 73,
    PaidBreaktimeByCode = 74, AuthorizedBreatimeByCode = 75, UnauthorizedBreatimeByCode = 76,
    UnaccountedOvertime = 77, OvertimeScheduleByType = 78, OvertimeScheduleSummary = 79,
    PerformedDays = 80, PerformedWorkdays = 81, PerformedRestDays = 82, OvertimeViolation = 83,
    ViolatedRandomCheckings = 84, IsHolidayOnWorkday = 85, TarnelPaidBreaktime = 86,
    TarnelPaidTime = 87, QuorventProjectTime = 88, CustomField = 89, CorrectedArrival = 90,
    CorrectedLeave = 91,
};
enum class ReportDebugLevel : qint32 { None = 0, AtFinalization = 1, StepByStep = 2 };
enum class ReportDocumentCount : qint32 { Multiple = 0, SingleTabbed = 1, SingleMerged = 2 };
enum class ReportLevel : qint32 { None = 0, Raw = 1, Accepted = 2, Attendance = 3 };
enum class ReportTypes : qint32 {
    None = 0, AttendanceRegistry = 1, UserMonthlyDetails = 2, MultipleUsersMonthlyActivities = 3,
    UserDailyActivities = 4, MultipleUsersDailyActivities = 5, UserCalendarReport = 6,
    PatrolReport = 7, MultipleUsersDetails = 8, Assignments = 9, NexonTime = 10,
    UserMonthlyActivities = 11, MultipleUsersSummary = 12, CompactJson = 13, Kulcs = 14,
    Novitax = 15, Baber = 16, BalanceReport = 17, DayOff = 18, ProHuman = 19, NexonBer = 20,
    EmployeeList = 21, QualitySoft = 22, ArmadaBer = 23, BaberEvent = 24, AbacusBer = 25,
    RawActivities = 26, PcTelecom = 27, TruckActivity = 28, LogaEventsExport = 29,
    DayOffSummary = 30, RLBExport = 31, Kreasoft = 32,
};
enum class ReportUserIdentifier : qint32 {
    UserID = 0, EmployeeNumber = 1, TaxNumber = 2, ExternalID = 3,
};
// Starts at 1: 0 has no name.
enum class ResourceLockType : qint32 { Read = 1, Write = 2 };
enum class ResponseType : qint32 {
    Success = 0, ConnectionFailed = 1, TableNotFound = 2, ColumnNotFound = 3, DriverNotFound = 4,
    SqlError = 5,
};
enum class SMTPEncryptionType : qint32 { Unencrypted = 0, SSL = 1, TLS = 2 };
enum class SMTPSSLTolerance : qint32 { Strict = 0, AllowSelfSigned = 1, IgnoreAllErrors = 2 };
enum class TerminalFirmwareTarget : qint32 { Application = 0, Extension = 1 };
enum class TerminalHeartbeatResponseOperation : qint32 {
    GetLog = 0, GetStatus = 1, UpdateFirmware = 2, RebootDevice = 3, ResetDatabase = 4,
    ResetAndUpload = 5, SystemPasswordChanged = 6,
};
enum class TerminalIdleSetup : qint32 { Logo = 0, StockImageSlide = 1, CustomImageSlide = 2 };
// There is no step 2.
enum class TutorialStep : qint32 {
    GlobalSettings = 0, ControllerConfigurations = 1, DoorsAndMaps = 3, AccessGroups = 4,
    UsersAndDepartments = 5, AccessZones = 6, TimeProfiles = 7, AccessPrivileges = 8, AccessMap = 9,
};
enum class TutorialStepState : qint32 { NotDone = 0, Done = 1, Current = 2, Skipped = 3 };
enum class UploadRequestResult : qint32 { Started = 0, Queued = 1, Finished = 2, Failed = 3 };
enum class UserDataColumns : qint32 {
    DisplayName = 0, FirstName = 1, LastName = 2, JobTitle = 3, ValidFrom = 4, ValidTo = 5,
    UserId = 6, Gender = 7, Phone = 8, Email = 9, LastLogin = 10, InactivationDate = 11,
    BirthDay = 12, IsGuest = 13, IsActive = 14, IsWatched = 15, IsAnonymous = 16,
    IsHandicapped = 17, Address = 18, TaxNumber = 19, IdentityCardNumber = 20, EmployeeNumber = 21,
    ProfessionCategoryNumber = 22, Qualification = 23, Office = 24, Room = 25, Nationality = 26,
    Language = 27,
};
enum class WebCalendarRequestType : qint32 {
    Holiday = 0, HolidayDeletion = 1, Arrival = 2, Leave = 3, Event = 4, CustomActivity = 5,
    Comment = 6, WorktimeShift = 7, WorktimeShiftDeletion = 8, Delegacy = 9, DelegacyDeletion = 10,
    OvertimeSchedule = 11, OvertimeScheduleRelative = 12, OvertimeScheduleAbsolute = 13,
    OvertimeScheduleDeletion = 14,
};
enum class WorkShiftFormat : qint32 { ShiftCode = 0, ShiftName = 1, NormalTimeLine = 2 };
enum class WorktimeCacheInconsistency : qint32 {
    MultipleCommons = 0, MultipleAggregated = 1, MultipleIntervals = 2, MultipleBalance = 3,
    MissingCommon = 4,
};
enum class WorktimeImportIdentifier : qint32 {
    UserId = 0, CardNumber = 1, TaxNumber = 2, EmployeeNumber = 3,
};

// One row of a name table.
struct EnumName {
    qint32 value;
    const char* text;
};

// The names of one enumeration, in table order.
struct EnumTable {
    const EnumName* rows;
    int count;
    bool flags;

    const EnumName* begin() const { return rows; }
    const EnumName* end() const { return rows + count; }
};

// The name table of each enumeration (the argument only selects the table).
const EnumTable& enumTable(EntityChange);
const EnumTable& enumTable(RelationChange);
const EnumTable& enumTable(AdminAccessLevel);
const EnumTable& enumTable(KulcsIncludedFiles);
const EnumTable& enumTable(WorktimeDataFormat);
const EnumTable& enumTable(WorkShiftExportIncludes);
const EnumTable& enumTable(ActivityLayer);
const EnumTable& enumTable(AttendanceReportInfoField);
const EnumTable& enumTable(BalanceStatus);
const EnumTable& enumTable(BatchEmailType);
const EnumTable& enumTable(BossWebCalendarTypes);
const EnumTable& enumTable(CardDisplayFormat);
const EnumTable& enumTable(CardState);
const EnumTable& enumTable(CheckUserResponse);
const EnumTable& enumTable(CompatibilityFunction);
const EnumTable& enumTable(CompatibilityMode);
const EnumTable& enumTable(ConnectionMode);
const EnumTable& enumTable(DatabaseType);
const EnumTable& enumTable(DateFilterRegion);
const EnumTable& enumTable(EventGenerationSchema);
const EnumTable& enumTable(EventSeverity);
const EnumTable& enumTable(EventTestMode);
const EnumTable& enumTable(EventTestPushMode);
const EnumTable& enumTable(FingerprintResult);
const EnumTable& enumTable(FirmwareTarget);
const EnumTable& enumTable(FirmwareUpdateStatus);
const EnumTable& enumTable(GuestStressTestUploadConfig);
const EnumTable& enumTable(ImportExportErrorCodes);
const EnumTable& enumTable(IncompatibilityCode);
const EnumTable& enumTable(NexonBerWorktimeHandling);
const EnumTable& enumTable(PatrolCheckpointState);
const EnumTable& enumTable(PendingEditType);
const EnumTable& enumTable(RecurringHolidayTimeUnit);
const EnumTable& enumTable(RelativeBalancePeriodIntervals);
const EnumTable& enumTable(RelativeDateFilters);
const EnumTable& enumTable(RelativeIntervals);
const EnumTable& enumTable(ReportColumnCategories);
const EnumTable& enumTable(ReportColumnTypes);
const EnumTable& enumTable(ReportDebugLevel);
const EnumTable& enumTable(ReportDocumentCount);
const EnumTable& enumTable(ReportLevel);
const EnumTable& enumTable(ReportTypes);
const EnumTable& enumTable(ReportUserIdentifier);
const EnumTable& enumTable(ResourceLockType);
const EnumTable& enumTable(ResponseType);
const EnumTable& enumTable(SMTPEncryptionType);
const EnumTable& enumTable(SMTPSSLTolerance);
const EnumTable& enumTable(TerminalFirmwareTarget);
const EnumTable& enumTable(TerminalHeartbeatResponseOperation);
const EnumTable& enumTable(TerminalIdleSetup);
const EnumTable& enumTable(TutorialStep);
const EnumTable& enumTable(TutorialStepState);
const EnumTable& enumTable(UploadRequestResult);
const EnumTable& enumTable(UserDataColumns);
const EnumTable& enumTable(WebCalendarRequestType);
const EnumTable& enumTable(WorkShiftFormat);
const EnumTable& enumTable(WorktimeCacheInconsistency);
const EnumTable& enumTable(WorktimeImportIdentifier);

template <class E> struct IsFlagSet : std::false_type {};
template <> struct IsFlagSet<EntityChange> : std::true_type {};
template <> struct IsFlagSet<RelationChange> : std::true_type {};
template <> struct IsFlagSet<AdminAccessLevel> : std::true_type {};
template <> struct IsFlagSet<KulcsIncludedFiles> : std::true_type {};
template <> struct IsFlagSet<WorktimeDataFormat> : std::true_type {};
template <> struct IsFlagSet<WorkShiftExportIncludes> : std::true_type {};

template <class E, class = std::enable_if_t<IsFlagSet<E>::value>>
constexpr E operator|(E a, E b) {
    return static_cast<E>(static_cast<qint32>(a) | static_cast<qint32>(b));
}

template <class E, class = std::enable_if_t<IsFlagSet<E>::value>>
constexpr E operator&(E a, E b) {
    return static_cast<E>(static_cast<qint32>(a) & static_cast<qint32>(b));
}

// True when every bit of flag is set in value (always true for "None").
template <class E, class = std::enable_if_t<IsFlagSet<E>::value>>
constexpr bool hasFlag(E value, E flag) {
    return (static_cast<qint32>(value) & static_cast<qint32>(flag)) == static_cast<qint32>(flag);
}

// A value's text by its table. Plain: the name of the first row with that
// value, else the empty text. Flag set: the names of all rows whose bits are
// all set in the value, joined by "|"; bits no row names are dropped.
QString tableToText(const EnumTable& table, qint32 value);

// Plain: the value of the first row named exactly text; false (value left as
// it was) when there is none. Flag set: the value is rebuilt from the names
// between the "|" (unknown and empty parts add nothing), always true.
bool tableFromText(const EnumTable& table, const QString& text, qint32& value);

// The text forms that the JSON forms use (found by argument-dependent lookup).
template <class E, class = decltype(enumTable(std::declval<E>()))>
QString enumToText(E value) {
    return tableToText(enumTable(value), static_cast<qint32>(value));
}

template <class E, class = decltype(enumTable(std::declval<E>()))>
bool enumFromText(const QString& text, E& value) {
    qint32 raw = static_cast<qint32>(value);
    if (!tableFromText(enumTable(value), text, raw))
        return false;
    value = static_cast<E>(raw);
    return true;
}

} // namespace zazure::common

Q_DECLARE_METATYPE(zazure::common::ActivityLayer)
Q_DECLARE_METATYPE(zazure::common::AdminAccessLevel)
Q_DECLARE_METATYPE(zazure::common::AttendanceReportInfoField)
Q_DECLARE_METATYPE(zazure::common::BalanceStatus)
Q_DECLARE_METATYPE(zazure::common::BatchEmailType)
Q_DECLARE_METATYPE(zazure::common::BossWebCalendarTypes)
Q_DECLARE_METATYPE(zazure::common::CardDisplayFormat)
Q_DECLARE_METATYPE(zazure::common::CardState)
Q_DECLARE_METATYPE(zazure::common::CheckUserResponse)
Q_DECLARE_METATYPE(zazure::common::CompatibilityFunction)
Q_DECLARE_METATYPE(zazure::common::CompatibilityMode)
Q_DECLARE_METATYPE(zazure::common::ConnectionMode)
Q_DECLARE_METATYPE(zazure::common::DatabaseType)
Q_DECLARE_METATYPE(zazure::common::DateFilterRegion)
Q_DECLARE_METATYPE(zazure::common::EntityChange)
Q_DECLARE_METATYPE(zazure::common::EventGenerationSchema)
Q_DECLARE_METATYPE(zazure::common::EventSeverity)
Q_DECLARE_METATYPE(zazure::common::EventTestMode)
Q_DECLARE_METATYPE(zazure::common::EventTestPushMode)
Q_DECLARE_METATYPE(zazure::common::FingerprintResult)
Q_DECLARE_METATYPE(zazure::common::FirmwareTarget)
Q_DECLARE_METATYPE(zazure::common::FirmwareUpdateStatus)
Q_DECLARE_METATYPE(zazure::common::GuestStressTestUploadConfig)
Q_DECLARE_METATYPE(zazure::common::ImportExportErrorCodes)
Q_DECLARE_METATYPE(zazure::common::IncompatibilityCode)
Q_DECLARE_METATYPE(zazure::common::KulcsIncludedFiles)
Q_DECLARE_METATYPE(zazure::common::NexonBerWorktimeHandling)
Q_DECLARE_METATYPE(zazure::common::PatrolCheckpointState)
Q_DECLARE_METATYPE(zazure::common::PendingEditType)
Q_DECLARE_METATYPE(zazure::common::RecurringHolidayTimeUnit)
Q_DECLARE_METATYPE(zazure::common::RelationChange)
Q_DECLARE_METATYPE(zazure::common::RelativeBalancePeriodIntervals)
Q_DECLARE_METATYPE(zazure::common::RelativeDateFilters)
Q_DECLARE_METATYPE(zazure::common::RelativeIntervals)
Q_DECLARE_METATYPE(zazure::common::ReportColumnCategories)
Q_DECLARE_METATYPE(zazure::common::ReportColumnTypes)
Q_DECLARE_METATYPE(zazure::common::ReportDebugLevel)
Q_DECLARE_METATYPE(zazure::common::ReportDocumentCount)
Q_DECLARE_METATYPE(zazure::common::ReportLevel)
Q_DECLARE_METATYPE(zazure::common::ReportTypes)
Q_DECLARE_METATYPE(zazure::common::ReportUserIdentifier)
Q_DECLARE_METATYPE(zazure::common::ResourceLockType)
Q_DECLARE_METATYPE(zazure::common::ResponseType)
Q_DECLARE_METATYPE(zazure::common::SMTPEncryptionType)
Q_DECLARE_METATYPE(zazure::common::SMTPSSLTolerance)
Q_DECLARE_METATYPE(zazure::common::TerminalFirmwareTarget)
Q_DECLARE_METATYPE(zazure::common::TerminalHeartbeatResponseOperation)
Q_DECLARE_METATYPE(zazure::common::TerminalIdleSetup)
Q_DECLARE_METATYPE(zazure::common::TutorialStep)
Q_DECLARE_METATYPE(zazure::common::TutorialStepState)
Q_DECLARE_METATYPE(zazure::common::UploadRequestResult)
Q_DECLARE_METATYPE(zazure::common::UserDataColumns)
Q_DECLARE_METATYPE(zazure::common::WebCalendarRequestType)
Q_DECLARE_METATYPE(zazure::common::WorkShiftExportIncludes)
Q_DECLARE_METATYPE(zazure::common::WorkShiftFormat)
Q_DECLARE_METATYPE(zazure::common::WorktimeCacheInconsistency)
Q_DECLARE_METATYPE(zazure::common::WorktimeDataFormat)
Q_DECLARE_METATYPE(zazure::common::WorktimeImportIdentifier)
