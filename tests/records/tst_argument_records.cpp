#include "records/AccessControlArgs.h"
#include "records/AdditionalArgs.h"
#include "records/AdvancedControlArgs.h"
#include "records/AuthenticationArgs.h"
#include "records/CardAndFilterCacheArgs.h"
#include "records/EmailArgs.h"
#include "records/EntitySignalArgs.h"
#include "records/HRArgs.h"
#include "records/MonitorArgs.h"
#include "records/ResourceLockArgs.h"
#include "remote/DirectSerialization.h"
#include "zazure_common/EmptyArgs.h"
#include "zazure_entity_serialization/EntitySerialization.h"

#include <QtTest>

using namespace zazure::common;

namespace {

// The request body of a record, as the proxies send it.
template <class R> QByteArray body(R record) {
    return tovk::serialization::serializeDirectly(record).toUtf8();
}

// A record whose members are all optional or defaulted.
struct LeftOutArgs {
    ArgOptional<int> id;
    ArgOptional<QString> comment;
    bool flag = true;
    QList<int> ids;
    QDateTime from;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"id", S::serializeItem<Archive>(id)},
            {"comment", S::serializeItem<Archive>(comment)},
            {"flag", S::serializeOptional<Archive>(flag, true)},
            {"ids", S::serializeOptional<Archive>(ids, QList<int>())},
            {"from", S::serializeOptional<Archive>(from, QDateTime())},
        });
    }
};

// Export settings and theme as fresh records write them, one level down.
const QByteArray kFreshFormats = "{\n"
                                 "        \"dateTimeFormat\": \"\",\n"
                                 "        \"cardNumberFormat\": 0,\n"
                                 "        \"decimalPoint\": \"\",\n"
                                 "        \"separator\": \"\",\n"
                                 "        \"nameFormat\": \"\",\n"
                                 "        \"language\": \"\",\n"
                                 "        \"userData\": {},\n"
                                 "        \"isSinglePage\": false,\n"
                                 "        \"omitHeader\": false,\n"
                                 "        \"applyHeaderStyle\": false,\n"
                                 "        \"hideEmptyLines\": false\n"
                                 "    }";
const QByteArray kFreshTheme = "{\n"
                               "        \"productName\": \"\",\n"
                               "        \"backgroundColor\": \"\",\n"
                               "        \"publisher\": \"\"\n"
                               "    }";

// Eight empty id lists, as the event-list and person-location records write
// them (zones first for the event list, readers first for person location).
const QByteArray kEventListIds = "    \"zoneIds\": [],\n    \"doorIds\": [],\n    \"readerIds\": [],\n"
                                 "    \"terminalIds\": [],\n    \"userIds\": [],\n"
                                 "    \"accessGroupIds\": [],\n    \"departmentIds\": [],\n"
                                 "    \"guestTypeIds\": [],\n";
const QByteArray kPersonIds = "    \"readerIds\": [],\n    \"terminalIds\": [],\n    \"zoneIds\": [],\n"
                              "    \"userIds\": [],\n    \"accessGroupIds\": [],\n"
                              "    \"departmentIds\": [],\n    \"guestTypeIds\": [],\n";
const QByteArray kTruckLists = "    \"doorIds\": [],\n    \"readerIds\": [],\n    \"userIds\": [],\n"
                               "    \"departmentIds\": [],\n    \"truckIds\": [],\n"
                               "    \"vehicleGroupIds\": [],\n    \"eventTypes\": [],\n";

CallerContext busyContext() {
    return CallerContext{QStringLiteral("admin"), QStringLiteral("desk-7"), 42,
                         QDateTime(QDate(2026, 3, 1), QTime(8, 30), Qt::UTC)};
}

template <class T> std::shared_ptr<Callback<T>> callbackWith(const QUuid& token) {
    return std::make_shared<Callback<T>>(nullptr, token, nullptr);
}

const QUuid kToken(QStringLiteral("{0d2c7a1e-5b1f-4c8e-9a37-2f6d1c0b9e44}"));

// The callback's pointer object as it appears one level below the root.
const QByteArray kCallbackObject = "{\n"
                                   "        \"polymorphic_id\": 1073741824,\n"
                                   "        \"ptr_wrapper\": {\n"
                                   "            \"id\": 2147483649,\n"
                                   "            \"data\": {\n"
                                   "                \"token\": \"{0d2c7a1e-5b1f-4c8e-9a37-2f6d1c0b9e44}\"\n"
                                   "            }\n"
                                   "        }\n"
                                   "    }";

void addRow(const char* name, const QByteArray& actual, const QByteArray& expected) {
    QTest::newRow(name) << actual << expected;
}

} // namespace

class TestArgumentRecords : public QObject {
    Q_OBJECT

private slots:
    void authentication_data();
    void authentication() { compareBodies(); }
    void humanResources_data();
    void humanResources() { compareBodies(); }
    void additional_data();
    void additional() { compareBodies(); }
    void advancedControl_data();
    void advancedControl() { compareBodies(); }
    void cardAndFilterCache_data();
    void cardAndFilterCache() { compareBodies(); }
    void accessControl_data();
    void accessControl() { compareBodies(); }
    void monitor_data();
    void monitor() { compareBodies(); }
    void nothingWritten_data();
    void nothingWritten() { compareBodies(); }
    void entitySignal_data();
    void entitySignal() { compareBodies(); }
    void email_data();
    void email() { compareBodies(); }
    void resourceLock_data();
    void resourceLock() { compareBodies(); }
    void orderings_data();
    void orderings();
    void dataSetMember();
    void quietRecords_data();
    void quietRecords();
    void authenticationSession_data();
    void authenticationSession() { compareBodies(); }
    void authenticationQuiet_data();
    void authenticationQuiet();

private:
    static void addColumns() {
        QTest::addColumn<QByteArray>("actual");
        QTest::addColumn<QByteArray>("expected");
    }
    static void compareBodies() {
        QFETCH(QByteArray, actual);
        QFETCH(QByteArray, expected);
        QCOMPARE(actual, expected);
    }
};

void TestArgumentRecords::authentication_data() {
    addColumns();
    {
        AuthenticationService_ClientLogin::Args a;
        a.username = QStringLiteral("admin");
        a.password = QStringLiteral("s3cret");
        addRow("clientLogin without options", body(a),
               "{\n    \"username\": \"admin\",\n    \"password\": \"s3cret\"\n}");
        a.language = QStringLiteral("hu");
        a.loginProvider = QString();
        addRow("clientLogin with options", body(a),
               "{\n    \"username\": \"admin\",\n    \"password\": \"s3cret\",\n"
               "    \"language\": \"hu\",\n    \"loginProvider\": \"\"\n}");
    }
    {
        AuthenticationService_UserLogin::Args a;
        a.userID = QStringLiteral("17");
        a.passOrPin = QStringLiteral("1234");
        a.loginProvider = QStringLiteral("ldap");
        addRow("userLogin keeps userID", body(a),
               "{\n    \"userID\": \"17\",\n    \"passOrPin\": \"1234\",\n    \"loginProvider\": \"ldap\"\n}");
    }
    {
        AuthenticationService_CardLogin::Args a;
        a.cardFormat = 3;
        a.cardNumber = QStringLiteral("00FF");
        a.pin = QStringLiteral("9876");
        addRow("cardLogin", body(a),
               "{\n    \"cardFormat\": 3,\n    \"cardNumber\": \"00FF\",\n    \"pin\": \"9876\"\n}");
    }
    {
        AuthenticationService_ExternalLogin::Args a;
        a.context = busyContext();
        addRow("externalLogin hides the context", body(a), "{\n    \"context\": \"\"\n}");
        a.language = QStringLiteral("en");
        addRow("externalLogin with language", body(a),
               "{\n    \"context\": \"\",\n    \"language\": \"en\"\n}");
    }
    {
        AuthenticationService_ChangeLostPassword::Args a;
        a.uuid = QStringLiteral("abc");
        a.username = QStringLiteral("admin");
        a.password = QStringLiteral("x");
        a.passwordAgain = QStringLiteral("y");
        addRow("changeLostPassword", body(a),
               "{\n    \"uuid\": \"abc\",\n    \"username\": \"admin\",\n    \"password\": \"x\",\n"
               "    \"passwordAgain\": \"y\"\n}");
        addRow("changeLostPassword empty texts", body(AuthenticationService_ChangeLostPassword::Args{}),
               "{\n    \"uuid\": \"\",\n    \"username\": \"\",\n    \"password\": \"\",\n"
               "    \"passwordAgain\": \"\"\n}");
    }
    {
        AuthenticationService_SetAdminData::Args a;
        addRow("setAdminData nothing given", body(a), "{\n    \"context\": \"\"\n}");
        a.phone = QStringLiteral("+36 1 234");
        addRow("setAdminData phone only", body(a),
               "{\n    \"context\": \"\",\n    \"phone\": \"+36 1 234\"\n}");
        a.fullName = QString::fromUtf8("Kiss \xc3\x89va");
        a.email = QStringLiteral("eva@example.com");
        addRow("setAdminData all", body(a),
               "{\n    \"context\": \"\",\n    \"fullName\": \"Kiss \xc3\x89va\",\n"
               "    \"phone\": \"+36 1 234\",\n    \"email\": \"eva@example.com\"\n}");
    }
    {
        AuthenticationService_ListenToPrivilegeChanges::Args a;
        addRow("listenToPrivilegeChanges null callback", body(a),
               "{\n    \"context\": \"\",\n    \"callback\": {\n        \"polymorphic_id\": 0\n    }\n}");
        a.callback = callbackWith<PrivilegeSet>(kToken);
        addRow("listenToPrivilegeChanges", body(a),
               "{\n    \"context\": \"\",\n    \"callback\": " + kCallbackObject + "\n}");
    }
}

void TestArgumentRecords::humanResources_data() {
    addColumns();
    {
        HRAPIService_GetCellDataForAssignmentsTab::Args a;
        addRow("assignments defaults", body(a),
               "{\n    \"userIds\": [],\n    \"workRoleIds\": [],\n    \"fromDate\": \"\",\n"
               "    \"toDate\": \"\",\n    \"context\": \"\"\n}");
        a.userIds = {4, 2};
        a.workRoleIds = {9};
        a.fromDate = QDate(2026, 1, 5);
        a.toDate = QDate(2026, 2, 28);
        addRow("assignments", body(a),
               "{\n    \"userIds\": [\n        4,\n        2\n    ],\n    \"workRoleIds\": [\n        9\n    ],\n"
               "    \"fromDate\": \"2026-01-05\",\n    \"toDate\": \"2026-02-28\",\n    \"context\": \"\"\n}");
    }
    {
        HRAPIService_GetWorkProfilesForUsers::Args a;
        addRow("workProfiles without list", body(a), "{\n    \"context\": \"\"\n}");
        a.userIds = QList<int>{};
        addRow("workProfiles empty list", body(a), "{\n    \"userIds\": [],\n    \"context\": \"\"\n}");
        a.userIds = QList<int>{8};
        addRow("workProfiles", body(a),
               "{\n    \"userIds\": [\n        8\n    ],\n    \"context\": \"\"\n}");
    }
    {
        HRAPIService_SaveDataForWorkResourcesPlannerDialog::Args a;
        addRow("save null data set", body(a),
               "{\n    \"modifiedData\": {\n        \"polymorphic_id\": 0\n    },\n    \"context\": \"\"\n}");
    }
}

void TestArgumentRecords::additional_data() {
    using zazure::db::AutomatedReportLogEntryStatus;
    addColumns();
    AdditionalAPIService_GetDataForEmailLogPage::Args a;
    addRow("emailLog defaults", body(a), "{\n    \"filterOnly\": false,\n    \"context\": \"\"\n}");
    a.filterOnly = true;
    a.toFilter = QDateTime(QDate(2026, 3, 1), QTime(8, 30, 15, 7));
    a.recipientIds = {5};
    addRow("emailLog some filters", body(a),
           "{\n    \"filterOnly\": true,\n    \"context\": \"\",\n"
           "    \"toFilter\": \"2026-03-01 08:30:15.007\",\n    \"recipientIds\": [\n        5\n    ]\n}");
    a.fromFilter = QDateTime(QDate(2026, 2, 1), QTime(0, 0));
    a.reportRuleIds = {1, 2};
    a.statuses = {AutomatedReportLogEntryStatus(1), AutomatedReportLogEntryStatus(0)};
    const QByteArray statuses = "[\n        \"" + zazure::db::enumToText(a.statuses[0]).toUtf8() +
                                "\",\n        \"" + zazure::db::enumToText(a.statuses[1]).toUtf8() +
                                "\"\n    ]";
    addRow("emailLog all filters", body(a),
           "{\n    \"filterOnly\": true,\n    \"context\": \"\",\n"
           "    \"fromFilter\": \"2026-02-01 00:00:00.000\",\n"
           "    \"toFilter\": \"2026-03-01 08:30:15.007\",\n"
           "    \"reportRuleIds\": [\n        1,\n        2\n    ],\n"
           "    \"recipientIds\": [\n        5\n    ],\n    \"statuses\": " + statuses + "\n}");
}

void TestArgumentRecords::advancedControl_data() {
    using zazure::db::PatrolRouteTraversalStatus;
    addColumns();
    {
        AdvancedControlAPIService_GetPatrolTraversalData1::Args a;
        addRow("patrolTraversals writes every key", body(a),
               "{\n    \"fromFilter\": \"\",\n    \"toFilter\": \"\",\n    \"routeIds\": [],\n"
               "    \"guardUserIds\": [],\n    \"guardGroupIds\": [],\n    \"statusFilter\": [],\n"
               "    \"context\": \"\"\n}");
        a.fromFilter = QDateTime(QDate(2026, 4, 2), QTime(6, 0, 0, 250));
        a.guardGroupIds = {3};
        a.statusFilter = {PatrolRouteTraversalStatus(2)};
        addRow("patrolTraversals", body(a),
               "{\n    \"fromFilter\": \"2026-04-02 06:00:00.250\",\n    \"toFilter\": \"\",\n"
               "    \"routeIds\": [],\n    \"guardUserIds\": [],\n    \"guardGroupIds\": [\n        3\n    ],\n"
               "    \"statusFilter\": [\n        \"" +
                   zazure::db::enumToText(a.statusFilter[0]).toUtf8() +
                   "\"\n    ],\n    \"context\": \"\"\n}");
    }
    {
        AdvancedControlAPIService_CancelPatrolTraversals::Args a;
        a.patrolTraversalIds = {11, 12};
        a.comment = QStringLiteral("rain");
        addRow("cancelPatrolTraversals", body(a),
               "{\n    \"patrolTraversalIds\": [\n        11,\n        12\n    ],\n"
               "    \"comment\": \"rain\",\n    \"context\": \"\"\n}");
    }
    {
        AdvancedControlAPIService_ListenTraversalUpdates::Args a;
        a.callback = callbackWith<QList<int>>(kToken);
        a.updatedTraversalIds = {7};
        addRow("listenTraversalUpdates has no context", body(a),
               "{\n    \"callback\": " + kCallbackObject +
                   ",\n    \"updatedTraversalIds\": [\n        7\n    ]\n}");
    }
    const QByteArray nullSave =
        "{\n    \"modifiedData\": {\n        \"polymorphic_id\": 0\n    },\n    \"context\": \"\"\n}";
    addRow("save antipassback", body(AdvancedControlAPIService_SaveDataForAntipassbackPage::Args{}), nullSave);
    addRow("save headcount", body(AdvancedControlAPIService_SaveDataForHeadcountPage::Args{}), nullSave);
    addRow("save interlock", body(AdvancedControlAPIService_SaveDataForInterlockPage::Args{}), nullSave);
    addRow("save masterlock", body(AdvancedControlAPIService_SaveDataForMasterlockPage::Args{}), nullSave);
    addRow("save multicard", body(AdvancedControlAPIService_SaveDataForMulticardPage::Args{}), nullSave);
    addRow("save bagcheck", body(AdvancedControlAPIService_SaveDataForBagcheckPage::Args{}), nullSave);
    addRow("save patrol routes", body(AdvancedControlAPIService_SaveDataForPatrolRoutesTab::Args{}), nullSave);
}

void TestArgumentRecords::cardAndFilterCache_data() {
    addColumns();
    {
        GetCardService_ReadCardWithReader::Args a;
        a.readerId = 12;
        addRow("readCardWithReader null callback", body(a),
               "{\n    \"readerId\": 12,\n    \"callback\": {\n        \"polymorphic_id\": 0\n    },\n"
               "    \"context\": \"\"\n}");
        a.callback = callbackWith<UserDataResponse>(kToken);
        addRow("readCardWithReader", body(a),
               "{\n    \"readerId\": 12,\n    \"callback\": " + kCallbackObject + ",\n    \"context\": \"\"\n}");
    }
    {
        GetCardService_ReadCardWithSerialReader::Args a;
        a.serialPortName = QStringLiteral("/dev/ttyUSB0");
        a.callback = callbackWith<UserDataResponse>(kToken);
        addRow("readCardWithSerialReader", body(a),
               "{\n    \"serialPortName\": \"/dev/ttyUSB0\",\n    \"callback\": " + kCallbackObject +
                   ",\n    \"context\": \"\"\n}");
    }
    {
        FilterCacheAPIService_ListenCacheInvalidated::Args a;
        a.callback = callbackWith<void>(kToken);
        addRow("listenCacheInvalidated", body(a),
               "{\n    \"callback\": " + kCallbackObject + ",\n    \"context\": \"\"\n}");
    }
    {
        FilterCacheAPIService_ListenCacheChanged::Args a;
        a.callback = callbackWith<FilterEntityChanges>(kToken);
        addRow("listenCacheChanged", body(a),
               "{\n    \"callback\": " + kCallbackObject + ",\n    \"context\": \"\"\n}");
    }
}

void TestArgumentRecords::accessControl_data() {
    addColumns();
    {
        AccessControlAPIService_GetDataForAccessPrivilegeDialog::Args a;
        a.context = busyContext();
        addRow("privilegeDialog no id", body(a), "{\n    \"context\": \"\"\n}");
        a.zoneId = 0;
        a.vehicleGroupId = 6;
        addRow("privilegeDialog some ids", body(a),
               "{\n    \"zoneId\": 0,\n    \"vehicleGroupId\": 6,\n    \"context\": \"\"\n}");
        a.readerId = 1;
        a.groupId = 2;
        a.userId = 3;
        a.vehicleId = 4;
        addRow("privilegeDialog all ids", body(a),
               "{\n    \"readerId\": 1,\n    \"zoneId\": 0,\n    \"groupId\": 2,\n    \"userId\": 3,\n"
               "    \"vehicleId\": 4,\n    \"vehicleGroupId\": 6,\n    \"context\": \"\"\n}");
    }
    {
        AccessControlAPIService_RemoveAccessGroups::Args a;
        a.first = {5, 6};
        addRow("removeAccessGroups defaults", body(a),
               "{\n    \"accessGroupIds\": [\n        5,\n        6\n    ],\n    \"context\": \"\"\n}");
        a.autoUpload = true;
        a.callback = callbackWith<UploadRequestResult>(kToken);
        addRow("removeAccessGroups upload", body(a),
               "{\n    \"accessGroupIds\": [\n        5,\n        6\n    ],\n    \"context\": \"\",\n"
               "    \"autoUpload\": true,\n    \"callback\": " + kCallbackObject + "\n}");
        a.autoUpload = false;
        addRow("removeAccessGroups callback only", body(a),
               "{\n    \"accessGroupIds\": [\n        5,\n        6\n    ],\n    \"context\": \"\",\n"
               "    \"callback\": " + kCallbackObject + "\n}");
    }
    {
        AccessControlAPIService_RevokeAccessPrivilege::Args a;
        addRow("revokeAccessPrivilege", body(a), "{\n    \"privilegeIds\": [],\n    \"context\": \"\"\n}");
    }
    const QByteArray nullData = "{\n        \"polymorphic_id\": 0\n    }";
    const QByteArray save = "{\n    \"modifiedData\": " + nullData + ",\n    \"context\": \"\"\n}";
    addRow("save access groups", body(AccessControlAPIService_SaveDataForAccessGroupsPage::Args{}), save);
    addRow("save access map", body(AccessControlAPIService_SaveDataForAccessMapPage::Args{}), save);
    addRow("save special cards", body(AccessControlAPIService_SaveDataForSpecialCardsDialog::Args{}), save);
    addRow("save access privilege", body(AccessControlAPIService_SaveDataForAccessPrivilegeDialog::Args{}), save);
    addRow("save access zones", body(AccessControlAPIService_SaveDataForAccessZonesPage::Args{}), save);
    addRow("save configure zones", body(AccessControlAPIService_SaveDataForConfigureZonesDialog::Args{}), save);
    addRow("save time profile", body(AccessControlAPIService_SaveDataForEditTimeProfileDialog::Args{}), save);
    addRow("save door profile", body(AccessControlAPIService_SaveDataForEditDoorProfileDialog::Args{}), save);
    addRow("save assign door profile", body(AccessControlAPIService_SaveDataForAssignDoorProfileDialog::Args{}),
           save);
    addRow("removeDoorProfiles", body(AccessControlAPIService_RemoveDoorProfiles::Args{}),
           "{\n    \"changes\": " + nullData + ",\n    \"context\": \"\"\n}");
    {
        AccessControlAPIService_ExportAccessMap::Args a;
        a.context = busyContext();
        addRow("exportAccessMap fresh", body(a),
               "{\n    \"datetime\": \"\",\n    \"formats\": " + kFreshFormats +
                   ",\n    \"filteredRows\": {\n        \"headers\": []\n    },\n"
                   "    \"filteredColumns\": {\n        \"headers\": []\n    },\n"
                   "    \"theme\": " + kFreshTheme + ",\n    \"context\": \"\"\n}");
        a.datetime = QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1, 9));
        a.formats.dateTimeFormat = QStringLiteral("yyyy.MM.dd");
        a.formats.cardNumberFormat = 2;
        a.formats.separator = QStringLiteral(";");
        a.formats.language = QStringLiteral("hu");
        a.formats.hideEmptyLines = true;
        a.formats.isSinglePage = true;
        a.filteredRows.headers = {qMakePair(3, QStringLiteral("User")), qMakePair(8, QStringLiteral("AccessGroup"))};
        a.filteredColumns.headers = {qMakePair(-1, QString())};
        a.theme.productName_ = QStringLiteral("Plena");
        a.theme.backgroundColor_ = QStringLiteral("#336699");
        a.theme.publisher_ = QStringLiteral("Zazure");
        addRow("exportAccessMap filled", body(a),
               "{\n    \"datetime\": \"2026-05-04 13:02:01.009\",\n"
               "    \"formats\": {\n"
               "        \"dateTimeFormat\": \"yyyy.MM.dd\",\n"
               "        \"cardNumberFormat\": 2,\n"
               "        \"decimalPoint\": \"\",\n"
               "        \"separator\": \";\",\n"
               "        \"nameFormat\": \"\",\n"
               "        \"language\": \"hu\",\n"
               "        \"userData\": {},\n"
               "        \"isSinglePage\": true,\n"
               "        \"omitHeader\": false,\n"
               "        \"applyHeaderStyle\": false,\n"
               "        \"hideEmptyLines\": true\n"
               "    },\n"
               "    \"filteredRows\": {\n        \"headers\": [\n"
               "            {\n                \"first\": 3,\n                \"second\": \"User\"\n            },\n"
               "            {\n                \"first\": 8,\n                \"second\": \"AccessGroup\"\n            }\n"
               "        ]\n    },\n"
               "    \"filteredColumns\": {\n        \"headers\": [\n"
               "            {\n                \"first\": -1,\n                \"second\": \"\"\n            }\n"
               "        ]\n    },\n"
               "    \"theme\": {\n        \"productName\": \"Plena\",\n"
               "        \"backgroundColor\": \"#336699\",\n        \"publisher\": \"Zazure\"\n    },\n"
               "    \"context\": \"\"\n}");
    }
}

void TestArgumentRecords::monitor_data() {
    using zazure::db::EventCode;
    using zazure::db::EventQuery;
    using zazure::db::UserQuery;
    addColumns();
    const QByteArray code = "\"" + zazure::db::enumToText(EventCode(10)).toUtf8() + "\"";
    {
        MonitorAPIService_GetDataForObservationWidget::Args a;
        a.profileId = 4;
        a.context = busyContext();
        const QByteArray fresh = "{\n    \"profileId\": 4,\n" + kPersonIds + "    \"context\": \"\"";
        addRow("observation defaults", body(a), fresh + "\n}");
        a.showInside = false;
        addRow("observation inside off", body(a), fresh + ",\n    \"showInside\": false\n}");
        a.showNullAccessGroup = false;
        a.showNullDepartment = false;
        a.showUnknownLocation = false;
        a.showOutside = false;
        a.showUsersOfOtherCompanies = true;
        a.limit = qMakePair(25, 50);
        a.order = {UserQuery::getProjectionForPersonLocationOrdering::user_isWatched_Descending,
                   UserQuery::getProjectionForPersonLocationOrdering::user_displayName_Ascending};
        a.includeFilterData = true;
        addRow("observation every flag changed", body(a),
               fresh + ",\n    \"showNullAccessGroup\": false,\n    \"showNullDepartment\": false,\n"
                       "    \"showUnknownLocation\": false,\n    \"showInside\": false,\n"
                       "    \"showOutside\": false,\n    \"showUsersOfOtherCompanies\": true,\n"
                       "    \"limit\": {\n        \"first\": 25,\n        \"second\": 50\n    },\n"
                       "    \"order\": [\n        \"user_isWatched_Descending\",\n"
                       "        \"user_displayName_Ascending\"\n    ],\n    \"includeFilterData\": true\n}");
    }
    {
        MonitorAPIService_ExportPersonLocations::Args a;
        a.profileId = 2;
        a.zoneIds = {7};
        addRow("exportPersonLocations defaults", body(a),
               "{\n    \"formats\": " + kFreshFormats + ",\n    \"profileId\": 2,\n"
               "    \"readerIds\": [],\n    \"terminalIds\": [],\n    \"zoneIds\": [\n        7\n    ],\n"
               "    \"userIds\": [],\n    \"accessGroupIds\": [],\n    \"departmentIds\": [],\n"
               "    \"guestTypeIds\": [],\n    \"context\": \"\"\n}");
        a.zoneIds.clear();
        a.showNullDepartment = false;
        a.order = {UserQuery::getProjectionForPersonLocationOrdering::user_lastLocation_zone_name_Descending};
        addRow("exportPersonLocations ordered", body(a),
               "{\n    \"formats\": " + kFreshFormats + ",\n    \"profileId\": 2,\n" + kPersonIds +
                   "    \"context\": \"\",\n    \"showNullDepartment\": false,\n"
                   "    \"order\": [\n        \"user_lastLocation_zone_name_Descending\"\n    ]\n}");
    }
    {
        MonitorAPIService_GetDataForEventListPage::Args a;
        const QByteArray head = "{\n    \"dateFrom\": \"\",\n    \"dateTo\": \"\",\n    \"codes\": []";
        addRow("eventList defaults", body(a), head + ",\n" + kEventListIds + "    \"context\": \"\"\n}");
        a.dateFrom = QDateTime(QDate(2026, 6, 1), QTime(0, 0));
        a.codes = {EventCode(10)};
        a.isWithRecordings = false;
        a.isAlert = true;
        a.doorIds = {2, 1};
        a.showSystemEvents = false;
        a.limit = qMakePair(100, 0);
        a.order = {EventQuery::getProjectionForEventListOrdering::event_acuTimestamp_Descending};
        a.includeFilterData = true;
        addRow("eventList filled", body(a),
               "{\n    \"dateFrom\": \"2026-06-01 00:00:00.000\",\n    \"dateTo\": \"\",\n"
               "    \"codes\": [\n        " + code + "\n    ],\n"
               "    \"isWithRecordings\": false,\n    \"isAlert\": true,\n"
               "    \"zoneIds\": [],\n    \"doorIds\": [\n        2,\n        1\n    ],\n"
               "    \"readerIds\": [],\n    \"terminalIds\": [],\n    \"userIds\": [],\n"
               "    \"accessGroupIds\": [],\n    \"departmentIds\": [],\n    \"guestTypeIds\": [],\n"
               "    \"context\": \"\",\n    \"showSystemEvents\": false,\n"
               "    \"limit\": {\n        \"first\": 100,\n        \"second\": 0\n    },\n"
               "    \"order\": [\n        \"event_acuTimestamp_Descending\"\n    ],\n"
               "    \"includeFilterData\": true\n}");
    }
    {
        MonitorAPIService_ExportEventListPage::Args a;
        const QByteArray head = "{\n    \"formats\": " + kFreshFormats +
                                ",\n    \"dateFrom\": \"\",\n    \"dateTo\": \"\",\n    \"codes\": [],\n";
        addRow("exportEventList defaults", body(a),
               head + kEventListIds + "    \"theme\": " + kFreshTheme + ",\n    \"context\": \"\"\n}");
        a.isAlert = false;
        a.showNullAccessGroup = false;
        a.order = {EventQuery::getProjectionForEventListOrdering::event_acuTimestamp_Ascending};
        addRow("exportEventList filled", body(a),
               head + "    \"isAlert\": false,\n" + kEventListIds + "    \"theme\": " + kFreshTheme +
                   ",\n    \"context\": \"\",\n    \"showNullAccessGroup\": false,\n"
                   "    \"order\": [\n        \"event_acuTimestamp_Ascending\"\n    ]\n}");
    }
    {
        MonitorAPIService_GetDataForTruckActivityPage::Args a;
        const QByteArray head = "{\n    \"context\": \"\",\n    \"dateFrom\": \"\",\n    \"dateTo\": \"\",\n"
                                "    \"plateNumber\": \"\",\n" + kTruckLists + "    \"companies\": [],\n"
                                "    \"showVehiclesNotInGroups\": false,\n    \"mustHaveContainer\": false,\n"
                                "    \"mustHaveLicensePlate\": false,\n    \"showNullAccessGroup\": false,\n"
                                "    \"showNullDepartment\": false,\n    \"vehicleIsGuest\": false";
        addRow("truckPage defaults", body(a), head + "\n}");
        a.limit = qMakePair(20, 40);
        a.order = {EventQuery::getProjectionForTruckEventsOrdering::event_truck_licensePlate_Descending,
                   EventQuery::getProjectionForTruckEventsOrdering::event_truck_recognizedLicensePlate_Descending};
        a.includeFilterData = true;
        addRow("truckPage ordered", body(a),
               head + ",\n    \"limit\": {\n        \"first\": 20,\n        \"second\": 40\n    },\n"
                      "    \"order\": [\n        \"event_truck_licensePlate_Descending\",\n"
                      "        \"event_truck_recognizedLicensePlate_Descending\"\n    ],\n"
                      "    \"includeFilterData\": true\n}");
    }
    {
        MonitorAPIService_ExportTruckActivityPage::Args a;
        a.plateNumber = QStringLiteral("ABC-123");
        a.withRecognizedLicensePlate = true;
        a.vehicleIsGuest = true;
        const QByteArray head = "{\n    \"formats\": " + kFreshFormats +
                                ",\n    \"dateFrom\": \"\",\n    \"dateTo\": \"\",\n"
                                "    \"plateNumber\": \"ABC-123\",\n" + kTruckLists +
                                "    \"showVehiclesNotInGroups\": false,\n    \"mustHaveContainer\": false,\n"
                                "    \"mustHaveLicensePlate\": false,\n    \"withRecognizedLicensePlate\": true,\n"
                                "    \"showNullAccessGroup\": false,\n    \"showNullDepartment\": false,\n"
                                "    \"vehicleIsGuest\": true,\n    \"context\": \"\"";
        addRow("exportTruck context after flags", body(a), head + "\n}");
        a.order = {EventQuery::getProjectionForTruckEventsOrdering::event_acuTimestamp_Descending};
        addRow("exportTruck ordered", body(a),
               head + ",\n    \"order\": [\n        \"event_acuTimestamp_Descending\"\n    ]\n}");
    }
    {
        MonitorAPIService_ResetLocationToInside::Args a;
        addRow("resetLocation no ids", body(a), "{\n    \"userIds\": [],\n    \"context\": \"\"\n}");
        a.userIds = {9};
        a.terminalId = 3;
        addRow("resetLocation terminal", body(a),
               "{\n    \"userIds\": [\n        9\n    ],\n    \"terminalId\": 3,\n    \"context\": \"\"\n}");
        a.readerId = 0;
        a.zoneId = 5;
        addRow("resetLocation all ids", body(a),
               "{\n    \"userIds\": [\n        9\n    ],\n    \"readerId\": 0,\n    \"terminalId\": 3,\n"
               "    \"zoneId\": 5,\n    \"context\": \"\"\n}");
    }
    {
        MonitorAPIService_ExportDailyActivities::Args a;
        a.dateFrom = QDate(2024, 3, 1);
        a.dateTo = QDate(2024, 3, 31);
        addRow("exportDailyActivities tabbedDocument last", body(a),
               "{\n    \"formats\": " + kFreshFormats +
                   ",\n    \"dateFrom\": \"2024-03-01\",\n    \"dateTo\": \"2024-03-31\",\n"
                   "    \"userIds\": [],\n    \"theme\": " + kFreshTheme +
                   ",\n    \"context\": \"\",\n    \"tabbedDocument\": false\n}");
    }
    {
        MonitorAPIService_AcknowledgeEvacuation::Args a;
        a.evacuationId = 12;
        addRow("acknowledgeEvacuation no comment", body(a),
               "{\n    \"evacuationId\": 12,\n    \"context\": \"\"\n}");
        a.comment = QString();
        addRow("acknowledgeEvacuation empty comment", body(a),
               "{\n    \"evacuationId\": 12,\n    \"comment\": \"\",\n    \"context\": \"\"\n}");
    }
    {
        MonitorAPIService_CancelDisasterPlans::Args a;
        a.disasterPlanIds = {4};
        addRow("cancelDisasterPlans", body(a),
               "{\n    \"disasterPlanIds\": [\n        4\n    ],\n    \"comment\": \"\",\n    \"context\": \"\"\n}");
    }
    {
        MonitorAPIService_ExportEvacuationReport::Args a;
        a.evacuationId = 3;
        addRow("exportEvacuationReport formats third", body(a),
               "{\n    \"evacuationId\": 3,\n    \"userIds\": [],\n    \"formats\": " + kFreshFormats +
                   ",\n    \"context\": \"\"\n}");
    }
    const QByteArray nullData = "{\n        \"polymorphic_id\": 0\n    }";
    const QByteArray save = "{\n    \"modifiedData\": " + nullData + ",\n    \"context\": \"\"\n}";
    addRow("save monitor profile", body(MonitorAPIService_SaveDataForMonitorProfileDialog::Args{}), save);
    addRow("save daily activity export",
           body(MonitorAPIService_SaveDataForDailyActivityExportDialog::Args{}), save);
    addRow("save map editor", body(MonitorAPIService_SaveDataForMapEditorWidget::Args{}), save);
    addRow("deleteMap", body(MonitorAPIService_DeleteMap::Args{}), save);
    addRow("save location profile", body(MonitorAPIService_SaveDataForLocationProfileDialog::Args{}), save);
    addRow("save surveillance profile",
           body(MonitorAPIService_SaveDataForSurveillanceProfileDialog::Args{}), save);
    addRow("publishCards defaults", body(MonitorAPIService_PublishCards::Args{}), save);
    {
        MonitorAPIService_RecycleCards::Args a;
        a.first = {21};
        addRow("recycleCards defaults", body(a),
               "{\n    \"cardIds\": [\n        21\n    ],\n    \"context\": \"\"\n}");
        a.autoUpload = true;
        addRow("recycleCards autoUpload", body(a),
               "{\n    \"cardIds\": [\n        21\n    ],\n    \"context\": \"\",\n    \"autoUpload\": true\n}");
        a.callback = callbackWith<UploadRequestResult>(kToken);
        addRow("recycleCards upload", body(a),
               "{\n    \"cardIds\": [\n        21\n    ],\n    \"context\": \"\",\n    \"autoUpload\": true,\n"
               "    \"callback\": " + kCallbackObject + "\n}");
    }
}

// A record that writes no key still gives an object.
void TestArgumentRecords::nothingWritten_data() {
    addColumns();
    const QByteArray empty = "{\n}";
    addRow("no members", body(EmptyArgs{}), empty);
    addRow("all left out", body(LeftOutArgs{}), empty);
    LeftOutArgs changed;
    changed.flag = false;
    changed.comment = QString();
    addRow("changed members go out", body(changed),
           "{\n    \"comment\": \"\",\n    \"flag\": false\n}");
}

// The subscriptions carry no context; every key goes out, a predicate that
// accepts everything as its own object.
void TestArgumentRecords::entitySignal_data() {
    using zazure::db::EntityType;
    using zazure::db::RelationType;
    addColumns();
    const QByteArray all = "{\n        \"kind\": \"Constant\",\n        \"value\": true\n    }";
    const QByteArray head = "{\n    \"callback\": " + kCallbackObject + ",\n";
    {
        EntitySignalService_ListenEntitiesPersisted::Args a;
        a.callback = callbackWith<QList<int>>(kToken);
        a.type = EntityType::User;
        a.predicate = ConstantPredicate::All;
        addRow("listenEntitiesPersisted", body(a),
               head + "    \"type\": \"User\",\n    \"predicate\": " + all + "\n}");
        a.callback.reset();
        addRow("listenEntitiesPersisted null callback", body(a),
               "{\n    \"callback\": {\n        \"polymorphic_id\": 0\n    },\n"
               "    \"type\": \"User\",\n    \"predicate\": " + all + "\n}");
    }
    {
        EntitySignalService_ListenEntitiesUpdated::Args a;
        a.callback = callbackWith<QList<int>>(kToken);
        a.type = EntityType::Door;
        a.predicate = zazure::db::Door::Id == 12;
        addRow("listenEntitiesUpdated with a condition", body(a),
               head + "    \"type\": \"Door\",\n    \"predicate\": {\n"
                      "        \"kind\": \"Comparison\",\n        \"operator\": 5,\n"
                      "        \"field\": {\n            \"className\": \"Door\",\n"
                      "            \"fieldName\": \"Id\",\n            \"key\": \"id\",\n"
                      "            \"owner\": 24,\n            \"contextKind\": \"None\",\n"
                      "            \"context\": 0\n        },\n"
                      "        \"value\": {\n            \"type\": \"int\",\n"
                      "            \"value\": 12\n        }\n    }\n}");
    }
    {
        EntitySignalService_ListenEntitiesRemoving::Args a;
        a.callback = callbackWith<QList<int>>(kToken);
        a.type = EntityType::Card;
        a.predicate = ConstantPredicate::AlwaysFalse;
        addRow("listenEntitiesRemoving", body(a),
               head + "    \"type\": \"Card\",\n    \"predicate\": {\n        \"kind\": \"Constant\",\n"
                      "        \"value\": false\n    }\n}");
    }
    {
        EntitySignalService_ListenEntitiesRemoved::Args a;
        a.callback = callbackWith<QList<int>>(kToken);
        a.type = EntityType::ACU;
        addRow("listenEntitiesRemoved", body(a),
               head + "    \"type\": \"ACU\",\n    \"predicate\": " + all + "\n}");
    }
    {
        EntitySignalService_ListenEntitiesHistoricChanged::Args a;
        a.callback = callbackWith<QList<int>>(kToken);
        a.type = EntityType::User;
        addRow("listenEntitiesHistoricChanged", body(a),
               head + "    \"type\": \"User\",\n    \"predicate\": " + all + "\n}");
    }
    {
        EntitySignalService_ListenRelationLinked::Args a;
        a.callback = callbackWith<QList<QPair<int, int>>>(kToken);
        a.type = RelationType::DoorReaderRelation;
        addRow("listenRelationLinked", body(a),
               head + "    \"type\": \"DoorReaderRelation\",\n    \"predicate\": " + all + "\n}");
    }
    {
        EntitySignalService_ListenRelationUnlinked::Args a;
        a.callback = callbackWith<QList<QPair<int, int>>>(kToken);
        a.type = RelationType::DoorReaderRelation;
        addRow("listenRelationUnlinked", body(a),
               head + "    \"type\": \"DoorReaderRelation\",\n    \"predicate\": " + all + "\n}");
    }
    {
        EntitySignalService_ListenRelationHistoricChanged::Args a;
        a.callback = callbackWith<QList<QPair<int, int>>>(kToken);
        a.type = RelationType::DoorReaderRelation;
        addRow("listenRelationHistoricChanged", body(a),
               head + "    \"type\": \"DoorReaderRelation\",\n    \"predicate\": " + all + "\n}");
    }
    {
        EntitySignalService_ListenRelationChanged::Args a;
        a.callback = callbackWith<QList<QPair<QPair<int, int>, QPair<int, int>>>>(kToken);
        a.type = RelationType::DoorReaderRelation;
        addRow("listenRelationChanged", body(a),
               head + "    \"type\": \"DoorReaderRelation\",\n    \"predicate\": " + all + "\n}");
    }
    {
        EntitySignalService_ListenEntities::Args a;
        a.callback = callbackWith<QList<int>>(kToken);
        a.type = EntityType::User;
        a.changes = EntityChange::AnyCompleted;
        addRow("listenEntities AnyCompleted", body(a),
               head + "    \"type\": \"User\",\n    \"predicate\": " + all +
                   ",\n    \"changes\": \"Persisted|Updated|Removed|PersistedOrUpdated|AnyCompleted\"\n}");
        a.changes = EntityChange::Any;
        addRow("listenEntities Any", body(a),
               head + "    \"type\": \"User\",\n    \"predicate\": " + all +
                   ",\n    \"changes\": "
                   "\"Persisted|Updated|Removing|Removed|PersistedOrUpdated|AnyCompleted|Any\"\n}");
        a.changes = EntityChange{};
        addRow("listenEntities no change", body(a),
               head + "    \"type\": \"User\",\n    \"predicate\": " + all + ",\n    \"changes\": \"\"\n}");
    }
    {
        EntitySignalService_ListenRelation::Args a;
        a.callback = callbackWith<QList<QPair<int, int>>>(kToken);
        a.type = RelationType::DoorReaderRelation;
        a.changes = RelationChange::HistoricChanged;
        addRow("listenRelation HistoricChanged", body(a),
               head + "    \"type\": \"DoorReaderRelation\",\n    \"predicate\": " + all +
                   ",\n    \"changes\": \"HistoricChanged\"\n}");
    }
    {
        EntitySignalService_ListenMultipleEntities::Args a;
        a.callback = callbackWith<QMap<EntityType, QList<int>>>(kToken);
        a.types = {EntityType::User, EntityType::Door, EntityType::Card};
        a.changes = EntityChange::AnyCompleted;
        addRow("listenMultipleEntities", body(a),
               head + "    \"types\": [\n        \"User\",\n        \"Door\",\n        \"Card\"\n    ],\n"
                      "    \"changes\": \"Persisted|Updated|Removed|PersistedOrUpdated|AnyCompleted\"\n}");
    }
    {
        EntitySignalService_ListenMultipleRelations::Args a;
        a.callback = callbackWith<QMap<RelationType, QList<QPair<int, int>>>>(kToken);
        a.changes = RelationChange::Any;
        addRow("listenMultipleRelations no types", body(a),
               head + "    \"types\": [],\n    \"changes\": \"Linked|Unlinked|Any\"\n}");
    }
    {
        EntitySignalService_ListenEntitiesWithEntities::Args a;
        a.callback = callbackWith<QPair<EntityChange, QList<std::shared_ptr<zazure::db::Entity>>>>(kToken);
        a.type = EntityType::User;
        a.changes = EntityChange::Updated;
        addRow("listenEntitiesWithEntities", body(a),
               head + "    \"type\": \"User\",\n    \"predicate\": " + all +
                   ",\n    \"changes\": \"Updated\"\n}");
    }
    {
        EntitySignalService_ListenRelationWithRelations::Args a;
        a.callback = callbackWith<QPair<RelationChange, QList<RelationWithKeys>>>(kToken);
        a.type = RelationType::DoorReaderRelation;
        a.changes = RelationChange::Linked;
        addRow("listenRelationWithRelations", body(a),
               head + "    \"type\": \"DoorReaderRelation\",\n    \"predicate\": " + all +
                   ",\n    \"changes\": \"Linked\"\n}");
    }
}

void TestArgumentRecords::email_data() {
    addColumns();
    EmailAddress to;
    to.address = QStringLiteral("anna@example.org");
    to.name = QStringLiteral("Anna");
    to.dearText = QStringLiteral("Dear Anna");
    to.language = QStringLiteral("en");
    const QByteArray toText = "{\n        \"address\": \"anna@example.org\",\n        \"name\": \"Anna\",\n"
                              "        \"dearText\": \"Dear Anna\",\n        \"assessText\": \"\",\n"
                              "        \"language\": \"en\"\n    }";
    EmailMessage bare;
    bare.subject = QStringLiteral("Hello");
    bare.text = QStringLiteral("Body");
    const QByteArray bareText = "{\n        \"subject\": \"Hello\",\n        \"text\": \"Body\",\n"
                                "        \"inlineAttachment\": \"<NULL>\"\n    }";
    EmailMessage attached = bare;
    attached.attachments = {QStringLiteral("report.pdf")};
    attached.inlineAttachment = QByteArray("PNG");
    const QByteArray attachedText = "{\n        \"subject\": \"Hello\",\n        \"text\": \"Body\",\n"
                                    "        \"attachments\": [\n            \"report.pdf\"\n        ],\n"
                                    "        \"inlineAttachment\": \"UE5H\"\n    }";
    {
        EmailService_SendToAddress2::Args a;
        a.to = to;
        a.message = bare;
        a.conn.host = QStringLiteral("smtp.example.org");
        a.conn.port = 587;
        a.conn.encryptionType = SMTPEncryptionType::TLS;
        a.conn.sslTolerance = SMTPSSLTolerance::AllowSelfSigned;
        a.conn.username = QStringLiteral("mailer");
        a.conn.password = QStringLiteral("s3cret");
        a.conn.senderAddress = QStringLiteral("noreply@example.org");
        a.conn.senderName = QStringLiteral("Zazure");
        addRow("sendToAddress_2", body(a),
               "{\n    \"to\": " + toText + ",\n    \"message\": " + bareText +
                   ",\n    \"conn\": {\n        \"host\": \"smtp.example.org\",\n"
                   "        \"port\": 587,\n        \"encryptionType\": \"TLS\",\n"
                   "        \"sslTolerance\": \"AllowSelfSigned\",\n        \"username\": \"mailer\",\n"
                   "        \"password\": \"s3cret\",\n"
                   "        \"senderAddress\": \"noreply@example.org\",\n"
                   "        \"senderName\": \"Zazure\"\n    }\n}");
    }
    {
        EmailService_SendToAddress2::Args a;
        addRow("sendToAddress_2 fresh", body(a),
               "{\n    \"to\": {\n        \"address\": \"\",\n        \"name\": \"\",\n"
               "        \"dearText\": \"\",\n        \"assessText\": \"\",\n        \"language\": \"\"\n    },\n"
               "    \"message\": {\n        \"subject\": \"\",\n        \"text\": \"\",\n"
               "        \"inlineAttachment\": \"<NULL>\"\n    },\n"
               "    \"conn\": {\n        \"host\": \"\",\n        \"port\": 0,\n"
               "        \"encryptionType\": \"Unencrypted\",\n        \"sslTolerance\": \"Strict\",\n"
               "        \"username\": \"\",\n        \"password\": \"\",\n"
               "        \"senderAddress\": \"\",\n        \"senderName\": \"\"\n    }\n}");
    }
    {
        EmailService_SendToAdmin::Args a;
        a.message = attached;
        addRow("sendToAdmin without admin", body(a),
               "{\n    \"to\": {\n        \"polymorphic_id\": 0\n    },\n    \"message\": " + attachedText +
                   "\n}");
        auto admin = std::make_shared<zazure::db::Administrator>();
        admin->setId(3);
        admin->setUsername(QStringLiteral("root"));
        a.to = admin;
        // The administrator in its own pointer form, as a body member would hold it.
        QByteArray alone = tovk::serialization::serialize(a.to, QStringLiteral("to")).toUtf8();
        alone.chop(2);
        addRow("sendToAdmin", body(a), alone + ",\n    \"message\": " + attachedText + "\n}");
    }
    {
        EmailService_SendBatch::Args a;
        a.to = to;
        a.message = bare;
        a.url = QStringLiteral("https://portal.example.org/approve");
        a.kind = BatchEmailType::UndrevNotification;
        a.isAssessNecessary = true;
        addRow("sendBatch", body(a),
               "{\n    \"to\": " + toText + ",\n    \"message\": " + bareText +
                   ",\n    \"url\": \"https://portal.example.org/approve\",\n"
                   "    \"kind\": \"UndrevNotification\",\n    \"isAssessNecessary\": true\n}");
        a.kind = BatchEmailType::WorktimeRequestApproval;
        a.isAssessNecessary = false;
        a.url.clear();
        addRow("sendBatch defaults written", body(a),
               "{\n    \"to\": " + toText + ",\n    \"message\": " + bareText +
                   ",\n    \"url\": \"\",\n    \"kind\": \"WorktimeRequestApproval\",\n"
                   "    \"isAssessNecessary\": false\n}");
    }
}

void TestArgumentRecords::resourceLock_data() {
    using zazure::db::EntityType;
    addColumns();
    {
        ResourceLockService_ListenLocksChanged::Args a;
        a.token = QStringLiteral("lock-client-1");
        a.callback = callbackWith<void>(kToken);
        addRow("listenLocksChanged defaults", body(a),
               "{\n    \"token\": \"lock-client-1\",\n    \"callback\": " + kCallbackObject +
                   ",\n    \"context\": \"\"\n}");
        a.filter = {EntityType::User, EntityType::Door};
        a.ignoreOwnedLocks = false;
        addRow("listenLocksChanged filtered", body(a),
               "{\n    \"token\": \"lock-client-1\",\n    \"callback\": " + kCallbackObject +
                   ",\n    \"context\": \"\",\n    \"filter\": [\n        \"User\",\n        \"Door\"\n"
                   "    ],\n    \"ignoreOwnedLocks\": false\n}");
    }
    {
        ResourceLockService_ListenLocksAquired::Args a;
        a.token = QStringLiteral("lock-client-1");
        a.callback = callbackWith<void>(kToken);
        addRow("listenLocksAquired defaults", body(a),
               "{\n    \"token\": \"lock-client-1\",\n    \"callback\": " + kCallbackObject + "\n}");
        a.ignoreOthersLocks = false;
        addRow("listenLocksAquired others too", body(a),
               "{\n    \"token\": \"lock-client-1\",\n    \"callback\": " + kCallbackObject +
                   ",\n    \"ignoreOthersLocks\": false\n}");
        a.filter = {EntityType::Card};
        a.ignoreOthersLocks = true;
        addRow("listenLocksAquired filtered", body(a),
               "{\n    \"token\": \"lock-client-1\",\n    \"callback\": " + kCallbackObject +
                   ",\n    \"filter\": [\n        \"Card\"\n    ]\n}");
    }
}

void TestArgumentRecords::orderings_data() {
    using zazure::common::OrderBy;
    using Event = zazure::db::EventQuery::getProjectionForEventListOrdering;
    using Truck = zazure::db::EventQuery::getProjectionForTruckEventsOrdering;
    using Person = zazure::db::UserQuery::getProjectionForPersonLocationOrdering;
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("orderBy");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedOrderBy");
    auto row = [](const QString& text, OrderBy orderBy, const char* expected, OrderBy expectedOrderBy) {
        QTest::newRow(expected) << text << int(orderBy) << QString::fromLatin1(expected)
                                << int(expectedOrderBy);
    };
#define ORDERING_ROW(Type, name, direction) \
    row(Type::name.text, Type::name.orderBy, #name, OrderBy::direction)
    ORDERING_ROW(Event, event_acuTimestamp_Ascending, Ascending);
    ORDERING_ROW(Event, event_acuTimestamp_Descending, Descending);
    ORDERING_ROW(Truck, event_acuTimestamp_Ascending, Ascending);
    ORDERING_ROW(Truck, event_acuTimestamp_Descending, Descending);
    ORDERING_ROW(Truck, event_readerName_Ascending, Ascending);
    ORDERING_ROW(Truck, event_readerName_Descending, Descending);
    ORDERING_ROW(Truck, event_truck_licensePlate_Ascending, Ascending);
    ORDERING_ROW(Truck, event_truck_licensePlate_Descending, Descending);
    ORDERING_ROW(Truck, event_truck_recognizedLicensePlate_Ascending, Ascending);
    ORDERING_ROW(Truck, event_truck_recognizedLicensePlate_Descending, Descending);
    ORDERING_ROW(Truck, event_userName_Ascending, Ascending);
    ORDERING_ROW(Truck, event_userName_Descending, Descending);
    ORDERING_ROW(Person, user_accessGroup_name_Ascending, Ascending);
    ORDERING_ROW(Person, user_accessGroup_name_Descending, Descending);
    ORDERING_ROW(Person, user_department_name_Ascending, Ascending);
    ORDERING_ROW(Person, user_department_name_Descending, Descending);
    ORDERING_ROW(Person, user_displayName_Ascending, Ascending);
    ORDERING_ROW(Person, user_displayName_Descending, Descending);
    ORDERING_ROW(Person, user_isWatched_Descending, Descending);
    ORDERING_ROW(Person, user_lastLocation_reader_id_Ascending, Ascending);
    ORDERING_ROW(Person, user_lastLocation_reader_id_Descending, Descending);
    ORDERING_ROW(Person, user_lastLocation_updated_Ascending, Ascending);
    ORDERING_ROW(Person, user_lastLocation_updated_Descending, Descending);
    ORDERING_ROW(Person, user_lastLocation_zone_name_Ascending, Ascending);
    ORDERING_ROW(Person, user_lastLocation_zone_name_Descending, Descending);
#undef ORDERING_ROW
}

void TestArgumentRecords::orderings() {
    QFETCH(QString, text);
    QFETCH(int, orderBy);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedOrderBy);
    QCOMPARE(text, expectedText);
    QCOMPARE(orderBy, expectedOrderBy);
}

// A data set goes out in its own pointer form under "modifiedData".
void TestArgumentRecords::dataSetMember() {
    HRAPIService_SaveDataForWorkResourcesPlannerDialog::Args a;
    a.modifiedData = std::make_shared<DataSet>();
    const QByteArray text = body(a);
    QVERIFY2(text.startsWith("{\n    \"modifiedData\": {\n        \"polymorphic_id\": 1073741824,\n"
                             "        \"ptr_wrapper\": {\n            \"id\": 2147483649,\n"),
             text.constData());
    QVERIFY(text.contains(a.modifiedData->getToken().toString().toUtf8()));
    QVERIFY(text.endsWith("\n    },\n    \"context\": \"\"\n}"));
}

void TestArgumentRecords::quietRecords_data() {
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<bool>("expected");
    QTest::newRow("clientLogin") << AuthenticationService_ClientLogin::quietRequest << true;
    QTest::newRow("userLogin") << AuthenticationService_UserLogin::quietRequest << true;
    QTest::newRow("cardLogin") << AuthenticationService_CardLogin::quietRequest << true;
    QTest::newRow("changeLostPassword") << AuthenticationService_ChangeLostPassword::quietRequest << true;
    QTest::newRow("externalLogin") << AuthenticationService_ExternalLogin::quietRequest << true;
    QTest::newRow("setAdminData") << AuthenticationService_SetAdminData::quietRequest << false;
    QTest::newRow("listenToPrivilegeChanges")
        << AuthenticationService_ListenToPrivilegeChanges::quietRequest << false;
    QTest::newRow("saveWorkResources")
        << HRAPIService_SaveDataForWorkResourcesPlannerDialog::quietRequest << false;
    QTest::newRow("assignments") << HRAPIService_GetCellDataForAssignmentsTab::quietRequest << false;
    QTest::newRow("workProfiles") << HRAPIService_GetWorkProfilesForUsers::quietRequest << false;
    QTest::newRow("emailLog") << AdditionalAPIService_GetDataForEmailLogPage::quietRequest << false;
    QTest::newRow("patrolTraversals") << AdvancedControlAPIService_GetPatrolTraversalData1::quietRequest << false;
    QTest::newRow("cancelPatrol") << AdvancedControlAPIService_CancelPatrolTraversals::quietRequest << false;
    QTest::newRow("listenTraversals") << AdvancedControlAPIService_ListenTraversalUpdates::quietRequest << false;
    QTest::newRow("saveAntipassback")
        << AdvancedControlAPIService_SaveDataForAntipassbackPage::quietRequest << false;
    QTest::newRow("privilegeDialog")
        << AccessControlAPIService_GetDataForAccessPrivilegeDialog::quietRequest << false;
    QTest::newRow("removeAccessGroups") << AccessControlAPIService_RemoveAccessGroups::quietRequest << false;
    QTest::newRow("removeDoorProfiles") << AccessControlAPIService_RemoveDoorProfiles::quietRequest << false;
    QTest::newRow("readCard") << GetCardService_ReadCardWithReader::quietRequest << false;
    QTest::newRow("readCardSerial") << GetCardService_ReadCardWithSerialReader::quietRequest << false;
    QTest::newRow("cacheInvalidated") << FilterCacheAPIService_ListenCacheInvalidated::quietRequest << false;
    QTest::newRow("cacheChanged") << FilterCacheAPIService_ListenCacheChanged::quietRequest << false;
    QTest::newRow("exportAccessMap") << AccessControlAPIService_ExportAccessMap::quietRequest << false;
    QTest::newRow("alertsManager") << MonitorAPIService_GetDataForAlertsManager::quietRequest << false;
    QTest::newRow("lastEvents") << MonitorAPIService_GetLastEvents::quietRequest << false;
    QTest::newRow("lastAlerts") << MonitorAPIService_GetLastAlerts::quietRequest << false;
    QTest::newRow("lastEventsByCode") << MonitorAPIService_GetLastEventsByCode::quietRequest << false;
    QTest::newRow("eventList") << MonitorAPIService_GetDataForEventListPage::quietRequest << false;
    QTest::newRow("exportEventList") << MonitorAPIService_ExportEventListPage::quietRequest << false;
    QTest::newRow("observation") << MonitorAPIService_GetDataForObservationWidget::quietRequest << false;
    QTest::newRow("exportPersonLocations") << MonitorAPIService_ExportPersonLocations::quietRequest << false;
    QTest::newRow("truckCount") << MonitorAPIService_GetTruckActivityEventCount::quietRequest << false;
    QTest::newRow("truckPage") << MonitorAPIService_GetDataForTruckActivityPage::quietRequest << false;
    QTest::newRow("exportTruck") << MonitorAPIService_ExportTruckActivityPage::quietRequest << false;
    QTest::newRow("sendToAddress_2") << EmailService_SendToAddress2::quietRequest << true;
    QTest::newRow("sendToAdmin") << EmailService_SendToAdmin::quietRequest << false;
    QTest::newRow("sendBatch") << EmailService_SendBatch::quietRequest << false;
    QTest::newRow("listenEntities") << EntitySignalService_ListenEntities::quietRequest << false;
    QTest::newRow("listenLocksChanged") << ResourceLockService_ListenLocksChanged::quietRequest << false;
    QTest::newRow("listenLocksAquired") << ResourceLockService_ListenLocksAquired::quietRequest << false;
    QTest::newRow("resetLocation") << MonitorAPIService_ResetLocationToInside::quietRequest << false;
    QTest::newRow("exportDaily") << MonitorAPIService_ExportDailyActivities::quietRequest << false;
    QTest::newRow("acknowledgeEvacuation") << MonitorAPIService_AcknowledgeEvacuation::quietRequest << false;
    QTest::newRow("cancelDisasterPlans") << MonitorAPIService_CancelDisasterPlans::quietRequest << false;
    QTest::newRow("exportEvacuation") << MonitorAPIService_ExportEvacuationReport::quietRequest << false;
    QTest::newRow("deleteMap") << MonitorAPIService_DeleteMap::quietRequest << false;
    QTest::newRow("publishCards") << MonitorAPIService_PublishCards::quietRequest << false;
    QTest::newRow("recycleCards") << MonitorAPIService_RecycleCards::quietRequest << false;
}

void TestArgumentRecords::quietRecords() {
    QFETCH(bool, quiet);
    QFETCH(bool, expected);
    QCOMPARE(quiet, expected);
}

// The authentication records of the session calls, passwords, operator data
// and managed companies.
void TestArgumentRecords::authenticationSession_data() {
    addColumns();
    const QByteArray context = "{\n    \"context\": \"\"\n}";
    {
        AuthenticationService_Login::Args a;
        a.username = QStringLiteral("admin");
        a.password = QStringLiteral("s3cret");
        addRow("login without company", body(a),
               "{\n    \"username\": \"admin\",\n    \"password\": \"s3cret\"\n}");
        a.companyId = 0;
        addRow("login with company 0", body(a),
               "{\n    \"username\": \"admin\",\n    \"password\": \"s3cret\",\n    \"companyId\": 0\n}");
        addRow("login empty texts", body(AuthenticationService_Login::Args{}),
               "{\n    \"username\": \"\",\n    \"password\": \"\"\n}");
    }
    addRow("externalUserLogin", body(AuthenticationService_ExternalUserLogin::Args{busyContext()}), context);
    addRow("logout", body(AuthenticationService_Logout::Args{busyContext()}), context);
    addRow("managedCompanyIdSet", body(AuthenticationService_ManagedCompanyIdSet::Args{}), context);
    addRow("getManagedCompaniesForAdmin", body(AuthenticationService_GetManagedCompaniesForAdmin::Args{}),
           context);
    addRow("loggedInAsDefaultCompany", body(AuthenticationService_LoggedInAsDefaultCompany::Args{}), context);
    addRow("getAdminData", body(AuthenticationService_GetAdminData::Args{}), context);
    addRow("getPrivileges", body(AuthenticationService_GetPrivileges::Args{}), context);
    addRow("changePassword",
           body(AuthenticationService_ChangePassword::Args{QStringLiteral("admin"), QStringLiteral("old\"1"),
                                                             QStringLiteral("new\n2")}),
           "{\n    \"username\": \"admin\",\n    \"oldPass\": \"old\\\"1\",\n"
           "    \"newPass\": \"new\\n2\"\n}");
    addRow("changePassword empty texts", body(AuthenticationService_ChangePassword::Args{}),
           "{\n    \"username\": \"\",\n    \"oldPass\": \"\",\n    \"newPass\": \"\"\n}");
    addRow("resetPassword",
           body(AuthenticationService_ResetPassword::Args{QStringLiteral("admin"), QStringLiteral("a@b.hu")}),
           "{\n    \"username\": \"admin\",\n    \"email\": \"a@b.hu\"\n}");
    addRow("checkAdminEmailDuplication",
           body(AuthenticationService_CheckAdminEmailDuplication::Args{busyContext(), QStringLiteral("x@y.hu")}),
           "{\n    \"context\": \"\",\n    \"newEmailAddress\": \"x@y.hu\"\n}");
    {
        AuthenticationService_LoadedPluginsChanged::Args a;
        addRow("loadedPluginsChanged none", body(a), "{\n    \"plugins\": []\n}");
        LoadedPluginCheck plugin;
        plugin.id_ = QStringLiteral("maps");
        plugin.displayName_ = QStringLiteral("Maps");
        a.plugins.append(plugin);
        addRow("loadedPluginsChanged one", body(a),
               "{\n    \"plugins\": [\n        {\n            \"id\": \"maps\",\n"
               "            \"displayName\": \"Maps\",\n            \"isServerSideOnly\": false\n"
               "        }\n    ]\n}");
    }
}

// A call that carries a password, PIN or reset token, or whose reply hands
// out a token, is quiet both ways.
void TestArgumentRecords::authenticationQuiet_data() {
    QTest::addColumn<bool>("request");
    QTest::addColumn<bool>("response");
    QTest::addColumn<bool>("expectedRequest");
    QTest::addColumn<bool>("expectedResponse");
#define QUIET_ROW(Name, req, resp) \
    QTest::newRow(#Name) << AuthenticationService_##Name::quietRequest \
                         << AuthenticationService_##Name::quietResponse << req << resp
    QUIET_ROW(Login, true, true);
    QUIET_ROW(ClientLogin, true, true);
    QUIET_ROW(UserLogin, true, true);
    QUIET_ROW(CardLogin, true, true);
    QUIET_ROW(ExternalLogin, true, true);
    QUIET_ROW(ExternalUserLogin, true, true);
    QUIET_ROW(ChangePassword, true, true);
    QUIET_ROW(ChangeLostPassword, true, true);
    QUIET_ROW(ResetPassword, true, false);
    QUIET_ROW(Logout, false, false);
    QUIET_ROW(ManagedCompanyIdSet, false, false);
    QUIET_ROW(GetManagedCompaniesForAdmin, false, false);
    QUIET_ROW(LoggedInAsDefaultCompany, false, false);
    QUIET_ROW(GetAdminData, false, false);
    QUIET_ROW(SetAdminData, false, false);
    QUIET_ROW(GetPrivileges, false, false);
    QUIET_ROW(ListenToPrivilegeChanges, false, false);
    QUIET_ROW(CheckAdminEmailDuplication, false, false);
#undef QUIET_ROW
}

void TestArgumentRecords::authenticationQuiet() {
    QFETCH(bool, request);
    QFETCH(bool, response);
    QFETCH(bool, expectedRequest);
    QFETCH(bool, expectedResponse);
    QCOMPARE(request, expectedRequest);
    QCOMPARE(response, expectedResponse);
}

QTEST_GUILESS_MAIN(TestArgumentRecords)
#include "tst_argument_records.moc"
