// The operator's data the session loads at entry: name and e-mail address
// from the server, the help state kept locally per connection and operator.

#include "../pages/login/FakeAuthenticationService.h"
#include "../remote/LogCapture.h"
#include "support/TaskTestSupport.h"
#include "zazure_client_core/AuthContext.h"
#include "zazure_client_core/IAdminPreferenceCache.h"
#include "zazure_common/RemoteExceptions.h"

#include <QSemaphore>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

using namespace zazure::client;

namespace {

class AdminDataService : public zazure::test::FakeAuthenticationService {
public:
    using FakeAuthenticationService::FakeAuthenticationService;
    bool fails = false;
    // When set, the answer waits until the test releases it.
    QSemaphore* gate = nullptr;
    zazure::common::AdministratorData data;

    Function<zazure::common::AdministratorData> getAdminData(zazure::common::CallerContext) override {
        const bool fail = fails;
        auto answer = data;
        QSemaphore* wait = gate;
        return tasks()->createFunction<zazure::common::AdministratorData>(
            [fail, answer, wait](std::shared_ptr<tovk::common::AsyncFunction<zazure::common::AdministratorData>> task) {
                if (wait)
                    wait->acquire();
                if (fail)
                    throw zazure::common::APIException(7, QStringLiteral("refused"), QString());
                task->setResult(answer);
            });
    }
    std::shared_ptr<tovk::common::AsyncTaskService> tasks() { return m_service; }
    std::shared_ptr<tovk::common::AsyncTaskService> m_service = zazure::test::makeTaskService();
};

std::shared_ptr<core::AuthContext> sessionOf(const QString& user) {
    auto auth = std::make_shared<core::AuthContext>(nullptr);
    auth->setSessionIdentity(QStringLiteral("token"), user, 1, QString(), QString(), QString(), QString(), 1,
                             QString());
    return auth;
}

} // namespace

class AdminPreferencesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("zazure-test"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_admin_preferences"));
        QSettings().clear();
    }

    void loadsNameAndAddress_data() {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("email");
        QTest::newRow("answered") << false << QStringLiteral("ann@example.invalid");
        QTest::newRow("refused") << true << QString();
    }
    void loadsNameAndAddress() {
        QFETCH(bool, fails);
        QFETCH(QString, email);
        auto service = std::make_shared<AdminDataService>(nullptr);
        service->fails = fails;
        service->data.fullName = QStringLiteral("Ann Example");
        service->data.email = QStringLiteral("ann@example.invalid");
        zazure::test::LogCapture log;
        auto cache = std::make_shared<core::AdminPreferenceCache>(sessionOf(QStringLiteral("ann")), service);
        auto task = cache->loadOperatorData();
        QVERIFY(task);
        task->runUnmanaged();
        QVERIFY(cache->waitForOperatorData(5000));
        QCOMPARE(cache->getEmail(), email);
        QCOMPARE(cache->getName(), fails ? QString() : QStringLiteral("Ann Example"));
        if (fails)
            QTRY_COMPARE(log.linesContaining(QStringLiteral("could not be loaded"), QtWarningMsg).size(), 1);
    }

    void helpStateIsKeptPerOperator() {
        auto service = std::make_shared<AdminDataService>(nullptr);
        {
            auto first = std::make_shared<core::AdminPreferenceCache>(sessionOf(QStringLiteral("bob")), service);
            first->setHelpState(true);
        }
        auto again = std::make_shared<core::AdminPreferenceCache>(sessionOf(QStringLiteral("bob")), service);
        auto other = std::make_shared<core::AdminPreferenceCache>(sessionOf(QStringLiteral("eve")), service);
        QCOMPARE(again->getHelpState(), false);
        again->loadOperatorData()->runUnmanaged();
        other->loadOperatorData()->runUnmanaged();
        QVERIFY(again->waitForOperatorData(5000) && other->waitForOperatorData(5000));
        QCOMPARE(again->getHelpState(), true);
        QCOMPARE(other->getHelpState(), false);
        // A cache without a session keeps the state for itself only.
        core::AdminPreferenceCache loose;
        loose.setHelpState(false);
        auto third = std::make_shared<core::AdminPreferenceCache>(sessionOf(QStringLiteral("bob")), service);
        third->loadOperatorData()->runUnmanaged();
        QVERIFY(third->waitForOperatorData(5000));
        QCOMPARE(third->getHelpState(), true);
    }

    void lateAnswerAfterTheSessionIsDropped() {
        auto service = std::make_shared<AdminDataService>(nullptr);
        QSemaphore gate;
        service->gate = &gate;
        auto cache = std::make_shared<core::AdminPreferenceCache>(sessionOf(QStringLiteral("carl")), service);
        auto task = cache->loadOperatorData();
        task->runUnmanaged();
        QVERIFY(!cache->waitForOperatorData(50));
        cache.reset();
        gate.release();
        QVERIFY(task->waitForEnd(5000));
    }
};

QTEST_GUILESS_MAIN(AdminPreferencesTest)
#include "tst_admin_preferences.moc"
