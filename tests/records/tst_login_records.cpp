#include "records/LoginRecords.h"

#include "serialization/JsonTestSupport.h"
#include "zazure_common/MessageEnvelope.h"

#include <QtTest>

using namespace zazure::common;
using zazure::test::readRecord;
using zazure::test::writeRecord;

class TestLoginRecords : public QObject {
    Q_OBJECT

private slots:
    void loginResponse() {
        // Reverse order, an unknown member, no company list.
        const QByteArray json = R"({"loadedPlugins": [{"isServerSideOnly": true, "id": "p1", "displayName": "Maps"}],
            "version": "5.2", "language": "hu", "extra": {"a": 1}, "ldapId": "", "externalId": "x",
            "fullName": "Kovács Éva", "token": "t0k", "userName": "eva"})";
        LoginResponse response;
        QCOMPARE(readRecord(json, response), QString());
        QCOMPARE(response.userName, QStringLiteral("eva"));
        QCOMPARE(response.token, QStringLiteral("t0k"));
        QCOMPARE(response.fullName, QStringLiteral("Kovács Éva"));
        QCOMPARE(response.mustChangePassword, false);
        QCOMPARE(response.loadedPlugins.size(), 1);
        QVERIFY(response.loadedPlugins.front().isServerSideOnly_);
        QVERIFY(response.availableCompaniesAndGroups.isEmpty());

        LoginResponse taken;
        taken = std::move(response);
        QCOMPARE(taken.loadedPlugins.size(), 1);
        QVERIFY(response.loadedPlugins.isEmpty()); // NOLINT: the moved-from lists are empty
    }

    void wrongKinds_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("user id as number") << QByteArray(R"({"userId": 12})") << "IsString()";
        QTest::newRow("flag as text") << QByteArray(R"({"isBoss": "yes"})") << "IsBool()";
        QTest::newRow("company as text") << QByteArray(R"({"companyId": "3"})") << "kIntFlag";
    }
    void wrongKinds() {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        UserLoginResponse response;
        QVERIFY2(readRecord(json, response).contains(error), qPrintable(readRecord(json, response)));
    }

    void userLoginResponse() {
        UserLoginResponse response;
        QCOMPARE(readRecord(R"({"userId": "12", "companyId": 4, "sessionTimeout": 900, "canViewColleagues": true})", response),
                 QString());
        QCOMPARE(response.userId, QStringLiteral("12"));
        QCOMPARE(response.companyId, 4);
        QCOMPARE(response.sessionTimeout, 900);
        QVERIFY(response.canViewColleagues);
    }

    void privilegeSet() {
        const QByteArray json = R"({"departmentAccess": {}, "administratorGroup": true, "privileges": [
            {"key": {"privilege": "Users", "note": 1}, "value": "FullControl"},
            {"key": {"privilege": "Doors"}, "value": "Restricted"},
            {"key": {"privilege": "Users"}, "value": "NoAccess"}]})";
        PrivilegeSet set;
        QCOMPARE(readRecord(json, set), QString());
        QVERIFY(set.administratorGroup);
        QCOMPARE(set.privileges.size(), std::size_t(2));
        // Of two entries for one privilege the first stays.
        QCOMPARE(zazure::db::enumToText(set.privileges.at(Privilege(QStringLiteral("Users")))), QStringLiteral("FullControl"));
        QVERIFY(set.departmentAccess);
        QVERIFY(set.departmentAccess->accessLevels.isEmpty());

        PrivilegeSet bare;
        bare.departmentAccess = DepartmentAdministratorAccess{};
        QCOMPARE(readRecord(R"({"privileges": []})", bare), QString());
        QVERIFY(!bare.departmentAccess);
        QVERIFY(bare.privileges.empty());

        PrivilegeSet broken;
        QVERIFY(readRecord(R"({"privileges": [{"value": "FullControl"}]})", broken)
                    .contains(QStringLiteral("provided NVP (key) not found")));
    }

    void privilegesFromAnEnvelope() {
        const auto envelope = tovk::serialization::deserializeFromEnvelope<PrivilegeSet>(QStringLiteral(
            R"({"code": 0, "data": {"privileges": [{"key": {"privilege": "Events"}, "value": "FullControl"}]}})"));
        QCOMPARE(envelope.data.privileges.size(), std::size_t(1));
    }

    void writtenRecords_data() {
        QTest::addColumn<QByteArray>("actual");
        QTest::addColumn<QByteArray>("expected");
        LoginProvider provider;
        QTest::newRow("fresh provider") << writeRecord(provider)
                                        << QByteArray(R"({"key":"","supportsAdmins":false,"supportsUsers":false,"data":""})");
        LoadedPlugin plugin;
        plugin.buildNumber_ = QStringLiteral("1234");
        QTest::newRow("build number stays text")
            << writeRecord(plugin)
            << QByteArray(R"({"id":"","name":"","version":"","buildNumber":"1234","description":"","tranContext":""})");
    }
    void writtenRecords() {
        QFETCH(QByteArray, actual);
        QFETCH(QByteArray, expected);
        QCOMPARE(actual, expected);
    }

    void companyWithoutGroupId() {
        CompanyAndRelatedAdminGroup company;
        company.adminGroupId_ = 0;
        QCOMPARE(readRecord(R"({"companyId": 3, "companyName": "Acme"})", company), QString());
        QCOMPARE(company.companyId_, 3);
        QCOMPARE(company.adminGroupId_, 0);
    }
};

QTEST_APPLESS_MAIN(TestLoginRecords)
#include "tst_login_records.moc"
