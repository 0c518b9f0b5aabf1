#include "serialization/JsonTestSupport.h"

#include "records/AccessControlArgs.h"
#include "records/AdditionalArgs.h"
#include "records/AdvancedControlArgs.h"
#include "records/AuthenticationArgs.h"
#include "records/CardAndFilterCacheArgs.h"
#include "records/HRArgs.h"
#include "zazure_entity_serialization/EntitySerialization.h"

#include <QtTest>

using namespace zazure::common;
using zazure::test::writeRecord;

namespace {

// The request body of a record, as the proxies send it.
template <class R> QByteArray body(R record) {
    return writeRecord(record, true);
}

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
    void dataSetMember();
    void quietRecords_data();
    void quietRecords();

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
    QTest::newRow("externalLogin") << AuthenticationService_ExternalLogin::quietRequest << false;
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
}

void TestArgumentRecords::quietRecords() {
    QFETCH(bool, quiet);
    QFETCH(bool, expected);
    QCOMPARE(quiet, expected);
}

QTEST_GUILESS_MAIN(TestArgumentRecords)
#include "tst_argument_records.moc"
