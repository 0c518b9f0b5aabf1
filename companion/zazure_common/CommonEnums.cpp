#include "zazure_common/CommonEnums.h"

#include <QLatin1String>
#include <QStringView>

#include <iterator>

namespace zazure::common {

QString tableToText(const EnumTable& table, qint32 value) {
    if (!table.flags) {
        for (const EnumName& row : table)
            if (row.value == value)
                return QString::fromLatin1(row.text);
        return {};
    }
    const quint32 bits = static_cast<quint32>(value);
    QString text;
    for (const EnumName& row : table) {
        const quint32 rowBits = static_cast<quint32>(row.value);
        if ((bits & rowBits) != rowBits)
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('|');
        text += QLatin1String(row.text);
    }
    return text;
}

bool tableFromText(const EnumTable& table, const QString& text, qint32& value) {
    if (!table.flags) {
        for (const EnumName& row : table) {
            if (text == QLatin1String(row.text)) {
                value = row.value;
                return true;
            }
        }
        return false;
    }
    // A flag set never keeps its old value: it is exactly the flags named.
    quint32 bits = 0;
    const QStringView whole(text);
    int start = 0;
    while (start < whole.size()) {
        int end = whole.indexOf(QLatin1Char('|'), start);
        if (end < 0)
            end = whole.size();
        const QStringView part = whole.mid(start, end - start);
        for (const EnumName& row : table)
            if (part == QLatin1String(row.text))
                bits |= static_cast<quint32>(row.value);
        start = end + 1;
    }
    value = static_cast<qint32>(bits);
    return true;
}

// Rows are built from the enumerators themselves, so a row's text is always
// its enumerator's name and its value the enumerator's value.
#define N(name) EnumName{static_cast<qint32>(E::name), #name}
#define ZAZURE_ENUM_TABLE(Type, ...)                                                              \
    const EnumTable& enumTable(Type) {                                                            \
        using E = Type;                                                                           \
        static const EnumName rows[] = {__VA_ARGS__};                                             \
        static const EnumTable table{rows, static_cast<int>(std::size(rows)),                     \
                                     IsFlagSet<E>::value};                                        \
        return table;                                                                             \
    }

ZAZURE_ENUM_TABLE(EntityChange, N(Persisted), N(Updated), N(Removing), N(Removed),
                                N(PersistedOrUpdated), N(AnyCompleted), N(Any), N(HistoricChanged))
ZAZURE_ENUM_TABLE(RelationChange, N(Linked), N(Unlinked), N(Any), N(HistoricChanged))
ZAZURE_ENUM_TABLE(AdminAccessLevel, N(None), N(CalendarPage), N(WorktimeProfilesPage),
                                    N(BasicReportsPage))
ZAZURE_ENUM_TABLE(KulcsIncludedFiles, N(None), N(Assignments), N(Overtimes))
ZAZURE_ENUM_TABLE(WorktimeDataFormat, N(None), N(Intervals), N(Aggregated), N(Detailed), N(Balance),
                                      N(Common), N(ShiftOnly))
ZAZURE_ENUM_TABLE(WorkShiftExportIncludes, N(Shift), N(ExtraShift), N(Restday))
ZAZURE_ENUM_TABLE(ActivityLayer, N(Event), N(Profile), N(Custom), N(Correction), N(Allowance),
                                 N(Temporary))
ZAZURE_ENUM_TABLE(AttendanceReportInfoField, N(Month), N(Company), N(Employee), N(TaxNumber),
                                             N(Department), N(JobTitle), N(RegistartionNumber),
                                             N(Location), N(WorktimeProfile), N(ReportName),
                                             N(StartingBalance), N(EndBalance), N(CompletedDays),
                                             N(WorkedAssignedHours), N(OvertimeSummary),
                                             N(HolidaysOnWorkday))
ZAZURE_ENUM_TABLE(BalanceStatus, N(Pending), N(Successful), N(VerificationFailed), N(Error))
ZAZURE_ENUM_TABLE(BatchEmailType, N(WorktimeRequestApproval), N(UndrevNotification))
ZAZURE_ENUM_TABLE(BossWebCalendarTypes, N(ArrivalLeaveCorrection), N(CustomWorktimeActivities),
                                        N(WorkOnRestdays), N(Shift), N(RestDay), N(LockMonth))
ZAZURE_ENUM_TABLE(CardDisplayFormat, N(F6h10d), N(F2h10d4h10d), N(F8h10d), N(F4h10d4h10d),
                                     N(F12h15d), N(F16h20d), N(F6h8d))
ZAZURE_ENUM_TABLE(CardState, N(All), N(Active), N(Inactive), N(Lost), N(Known), N(Unknown))
ZAZURE_ENUM_TABLE(CheckUserResponse, N(NoProblem), N(AnotherCompany), N(Deleted), N(NotExists))
ZAZURE_ENUM_TABLE(CompatibilityFunction, N(DoorProfile), N(FirstCard), N(MultiCard),
                                         N(AntiPassback), N(Interlock), N(Masterlock),
                                         N(DoNotDisturb), N(HeadcountLimit), N(Parking), N(Patrol),
                                         N(Bistabil), N(Bagcheck))
ZAZURE_ENUM_TABLE(CompatibilityMode, N(Enabled), N(Warning), N(Exclusion))
ZAZURE_ENUM_TABLE(ConnectionMode, N(Http), N(Https), N(HttpsSelfSigned), N(HttpsInternal), N(None))
ZAZURE_ENUM_TABLE(DatabaseType, N(SQLite3), N(PostgreSQL), N(Server), N(Empty))
ZAZURE_ENUM_TABLE(DateFilterRegion, N(PastOnly), N(IncludeFuture))
ZAZURE_ENUM_TABLE(EventGenerationSchema, N(FixRegular), N(FixLate), N(FixBreaking), N(FixOutsider),
                                         N(FixIrregular), N(FixBusy), N(ThreeShift))
ZAZURE_ENUM_TABLE(EventSeverity, N(General), N(Alert), N(Critical), N(Warning), N(Grant), N(System),
                                 N(Unknown))
ZAZURE_ENUM_TABLE(EventTestMode, N(Off), N(Continous), N(OneShot))
ZAZURE_ENUM_TABLE(EventTestPushMode, N(Off), N(Normal), N(Burst), N(RerverseBurst))
ZAZURE_ENUM_TABLE(FingerprintResult, N(Success), N(ScanSuccess), N(ScanFail), N(NotFound),
                                     N(NotMatch), N(TryAgain), N(Timeout), N(MemFull), N(ExistId),
                                     N(FingerLimit), N(Continue), N(Unsupported), N(InvalidId),
                                     N(TimeoutMatch), N(Busy), N(Canceled), N(DataError), N(DataOk),
                                     N(ExistFinger), N(RejectedId), N(DuressFinger),
                                     N(EntranceLimit), N(Locked), N(FakeDetected))
ZAZURE_ENUM_TABLE(FirmwareTarget, N(MainCPU), N(CoCPU))
ZAZURE_ENUM_TABLE(FirmwareUpdateStatus, N(InProgress), N(Finished), N(Failed))
ZAZURE_ENUM_TABLE(GuestStressTestUploadConfig, N(DontUpload), N(UploadWhenFinished),
                                               N(UploadBySteps))
ZAZURE_ENUM_TABLE(ImportExportErrorCodes, N(NoError), N(Unknown), N(InvalidData),
                                          N(CreatorColumnMissing), N(CreatorFoundNonexistantEntity),
                                          N(MoreThenOneCreatorColumns), N(NoEndOfDocument),
                                          N(DuplicatedItem), N(DuplicatedColumn),
                                          N(MandatoryColumnMissing), N(DuplicatedEmailAddress),
                                          N(DuplicatedExternalId), N(InvalidDate), N(InvalidTime),
                                          N(InvalidUser), N(InvalidActivity),
                                          N(InvalidCertificateType), N(UnknownColumn),
                                          N(CreatorFoundExistingEntityWithAnotherCompany),
                                          N(CardBelongsToOtherCompany),
                                          N(VehicleWithLicensePlateDoesNotExists),
                                          N(VehicleLicensePlateAlreadyInUse))
ZAZURE_ENUM_TABLE(IncompatibilityCode, N(WInterlockKeptOpen), N(WCountParkingKeptOpen),
                                       N(ExMulticardFirstcard), N(WABPFirstCard), N(WMulticardAPB),
                                       N(ExMulticardCountParking), N(ExMulticardBagcheck),
                                       N(ExAPBBistable), N(WParkingMasterlock),
                                       N(ExMasterlockBistable), N(ExDisturbBistable),
                                       N(ExCountParking), N(ExCountParkingBistable),
                                       N(ExBagcheckBistable), N(ExPatrolBistable))
ZAZURE_ENUM_TABLE(NexonBerWorktimeHandling, N(Assignment), N(Actual), N(Mixed))
ZAZURE_ENUM_TABLE(PatrolCheckpointState, N(NotYet), N(Checked), N(Late), N(Missed))
ZAZURE_ENUM_TABLE(PendingEditType, N(Deleted), N(New))
ZAZURE_ENUM_TABLE(RecurringHolidayTimeUnit, N(Year), N(Month), N(Week), N(Day))
ZAZURE_ENUM_TABLE(RelativeBalancePeriodIntervals, N(CurrentPeriod), N(PreviousPeriod))
ZAZURE_ENUM_TABLE(RelativeDateFilters, N(Daily), N(Monthly), N(Yearly), N(DailyAndMonthly),
                                       N(MonthlyAndYearly))
ZAZURE_ENUM_TABLE(RelativeIntervals, N(Absolute), N(Yesterday), N(Today), N(ThisMonth),
                                     N(LastMonth), N(Last30Days), N(Next30Days), N(NextMonth),
                                     N(ThisYear), N(LastYear), N(NextYear), N(Last7Days),
                                     N(Next7Days))
ZAZURE_ENUM_TABLE(ReportColumnCategories, N(Root), N(AttendanceBasics), N(Overtime),
                                          N(ActivityCode), N(ActivityCodeCount), N(Violation),
                                          N(Break), N(Raw), N(RestDay), N(UserData), N(Accepted),
                                          N(Attendance), N(DayOffType), N(Balance), N(Allowance),
                                          N(Kelmar), N(Corvane), N(WorktimeInShift),
                                          N(WorktimeProfile), N(Dorvel),
                                          N(BreaktimesByActivityCode), N(BreaktimeActivityCode),
                                          N(OvertimeSchedule), N(Tarnel), N(Quorvent),
                                          N(CustomFieldType))
ZAZURE_ENUM_TABLE(ReportColumnTypes, N(Username), N(UserData), N(Date), N(Profile), N(Shift),
                                     N(Attendance), N(ArrivalLeaveDifference), N(Arrival), N(Leave),
                                     N(Worktime), N(LateArrival), N(EarlyLeave),
                                     N(MandatoryTimeViolation), N(UnaccountedActivities),
                                     N(BalanceDelta), N(Balance), N(Overtime),
                                     N(UnauthorizedOvertime), N(ActivityCodeTime), N(DayOfWeek),
                                     N(Breaks), N(PaidBreaks), N(FixBreak), N(RestTime),
                                     N(DayOffTime), N(FirstActivity), N(LastActivity),
                                     N(DayOffTypeTime), N(CombinedTime), N(BalanceMultiplier),
                                     N(AllocatedTime), N(PerformedTime), N(RemainingTime),
                                     N(BaseBalanceDelta), N(OvertimeStarts), N(IsAbsent),
                                     N(Department), N(DepartmentPayrollCode), N(ConvertedOvertime),
                                     N(IsRestDay), N(TimeSpentOutside), N(ActivityCodeCount),
                                     N(RollingUnaccountedTime), N(HarmfulWorkRatio),
                                     N(HarmfulWorktime), N(TotalWorktimeInInterval),
                                     N(TotalUnaccountedTimeInInterval), N(BalanceDeltaInInterval),
                                     N(DepartmentFullPath), N(UnauthorizedBreak), N(ShiftCode),
                                     N(NormalTime), N(CorvaneLineWorktime),
                                     N(CorvaneCostCenterWorktime), N(CorvaneWageWorktime),
                                     N(DayOffDays), N(ShiftWorktime), N(ShiftDays),
                                     N(ExtraShiftWorktime), N(ExtraShiftDays), N(SumShiftWorktime),
                                     N(SumShiftDays), N(CombinedTimeWithHolidays), N(Delegacy),
                                     N(DelegacyLocation), N(DelegacyCategory), N(DelegacyTime),
                                     N(DelegacyRequester), N(DelegacyApprover), N(DelegacyReason),
                                     N(DelegacyDate), N(DayOffTimeOnWorkdays), N(CalendarNotes),
                                     N(UnpaidBreaktimeByCode), N(PaidBreaktimeByCode),
                                     N(AuthorizedBreatimeByCode), N(UnauthorizedBreatimeByCode),
                                     N(UnaccountedOvertime), N(OvertimeScheduleByType),
                                     N(OvertimeScheduleSummary), N(PerformedDays),
                                     N(PerformedWorkdays), N(PerformedRestDays),
                                     N(OvertimeViolation), N(ViolatedRandomCheckings),
                                     N(IsHolidayOnWorkday), N(TarnelPaidBreaktime),
                                     N(TarnelPaidTime), N(QuorventProjectTime), N(CustomField),
                                     N(CorrectedArrival), N(CorrectedLeave))
ZAZURE_ENUM_TABLE(ReportDebugLevel, N(None), N(AtFinalization), N(StepByStep))
ZAZURE_ENUM_TABLE(ReportDocumentCount, N(Multiple), N(SingleTabbed), N(SingleMerged))
ZAZURE_ENUM_TABLE(ReportLevel, N(None), N(Raw), N(Accepted), N(Attendance))
ZAZURE_ENUM_TABLE(ReportTypes, N(None), N(AttendanceRegistry), N(UserMonthlyDetails),
                               N(MultipleUsersMonthlyActivities), N(UserDailyActivities),
                               N(MultipleUsersDailyActivities), N(UserCalendarReport),
                               N(PatrolReport), N(MultipleUsersDetails), N(Assignments),
                               N(NexonTime), N(UserMonthlyActivities), N(MultipleUsersSummary),
                               N(CompactJson), N(Kulcs), N(Novitax), N(Baber), N(BalanceReport),
                               N(DayOff), N(ProHuman), N(NexonBer), N(EmployeeList), N(QualitySoft),
                               N(ArmadaBer), N(BaberEvent), N(AbacusBer), N(RawActivities),
                               N(PcTelecom), N(TruckActivity), N(LogaEventsExport),
                               N(DayOffSummary), N(RLBExport), N(Kreasoft))
ZAZURE_ENUM_TABLE(ReportUserIdentifier, N(UserID), N(EmployeeNumber), N(TaxNumber), N(ExternalID))
ZAZURE_ENUM_TABLE(ResourceLockType, N(Read), N(Write))
ZAZURE_ENUM_TABLE(ResponseType, N(Success), N(ConnectionFailed), N(TableNotFound),
                                N(ColumnNotFound), N(DriverNotFound), N(SqlError))
ZAZURE_ENUM_TABLE(SMTPEncryptionType, N(Unencrypted), N(SSL), N(TLS))
ZAZURE_ENUM_TABLE(SMTPSSLTolerance, N(Strict), N(AllowSelfSigned), N(IgnoreAllErrors))
ZAZURE_ENUM_TABLE(TerminalFirmwareTarget, N(Application), N(Extension))
ZAZURE_ENUM_TABLE(TerminalHeartbeatResponseOperation, N(GetLog), N(GetStatus), N(UpdateFirmware),
                                                      N(RebootDevice), N(ResetDatabase),
                                                      N(ResetAndUpload), N(SystemPasswordChanged))
ZAZURE_ENUM_TABLE(TerminalIdleSetup, N(Logo), N(StockImageSlide), N(CustomImageSlide))
ZAZURE_ENUM_TABLE(TutorialStep, N(GlobalSettings), N(ControllerConfigurations), N(DoorsAndMaps),
                                N(AccessGroups), N(UsersAndDepartments), N(AccessZones),
                                N(TimeProfiles), N(AccessPrivileges), N(AccessMap))
ZAZURE_ENUM_TABLE(TutorialStepState, N(NotDone), N(Done), N(Current), N(Skipped))
ZAZURE_ENUM_TABLE(UploadRequestResult, N(Started), N(Queued), N(Finished), N(Failed))
ZAZURE_ENUM_TABLE(UserDataColumns, N(DisplayName), N(FirstName), N(LastName), N(JobTitle),
                                   N(ValidFrom), N(ValidTo), N(UserId), N(Gender), N(Phone),
                                   N(Email), N(LastLogin), N(InactivationDate), N(BirthDay),
                                   N(IsGuest), N(IsActive), N(IsWatched), N(IsAnonymous),
                                   N(IsHandicapped), N(Address), N(TaxNumber),
                                   N(IdentityCardNumber), N(EmployeeNumber),
                                   N(ProfessionCategoryNumber), N(Qualification), N(Office),
                                   N(Room), N(Nationality), N(Language))
ZAZURE_ENUM_TABLE(WebCalendarRequestType, N(Holiday), N(HolidayDeletion), N(Arrival), N(Leave),
                                          N(Event), N(CustomActivity), N(Comment), N(WorktimeShift),
                                          N(WorktimeShiftDeletion), N(Delegacy),
                                          N(DelegacyDeletion), N(OvertimeSchedule),
                                          N(OvertimeScheduleRelative), N(OvertimeScheduleAbsolute),
                                          N(OvertimeScheduleDeletion))
ZAZURE_ENUM_TABLE(WorkShiftFormat, N(ShiftCode), N(ShiftName), N(NormalTimeLine))
ZAZURE_ENUM_TABLE(WorktimeCacheInconsistency, N(MultipleCommons), N(MultipleAggregated),
                                              N(MultipleIntervals), N(MultipleBalance),
                                              N(MissingCommon))
ZAZURE_ENUM_TABLE(WorktimeImportIdentifier, N(UserId), N(CardNumber), N(TaxNumber),
                                            N(EmployeeNumber))

#undef ZAZURE_ENUM_TABLE
#undef N

} // namespace zazure::common
