// The authentication proxy against the loopback server and a real push
// channel: the bodies it sends, the session token it keeps, the trial login
// at another server, and the secrets that must never reach the log.

#include "../remote/LogCapture.h"
#include "records/LoginRecords.h"
#include "remote/proxies/RemoteAuthenticationService.h"
#include "support/LoopbackServer.h"
#include "support/TaskTestSupport.h"
#include "zazure_common/CallbackHolder.h"
#include "zazure_common/CallerContext.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_remote_common/SignalClient.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using namespace zazure::common;
using zazure::remote::RemoteAuthenticationService;
using zazure::remote::RemoteServiceBase;
using zazure::remote::SignalClient;
using zazure::test::LogCapture;
using Server = zazure::test::LoopbackServer;
using Reply = zazure::test::LoopbackServer::ScriptedReply;
using tovk::common::AsyncTask;

namespace {

constexpr int patienceMs = 5000;
const QString Service = QStringLiteral("AuthenticationService");
const QString kSessionToken = QStringLiteral("session-token");
const QString kPassword = QStringLiteral("pw-Geheim-42");
const QString kReplyToken = QStringLiteral("tok-Secret-99");

// Every call the tests make, by a number a data row can carry.
enum Call {
    Login,
    LoginWithCompany,
    ClientLogin,
    UserLogin,
    CardLogin,
    ExternalLogin,
    ExternalUserLogin,
    TestLogin,
    HealthCheck,
    GetLoginProviders,
    Logout,
    ManagedCompanyIdSet,
    GetManagedCompaniesForAdmin,
    LoggedInAsDefaultCompany,
    GetAdminData,
    GetPrivileges,
    ChangePassword,
    ResetPassword,
    ChangeLostPassword,
    SetAdminData,
    CheckAdminEmailDuplication,
};

CallerContext busyContext() {
    return CallerContext{QStringLiteral("admin"), QStringLiteral("desk-7"), 42, QDateTime::currentDateTimeUtc()};
}

QByteArray loginReply(const QString& token) {
    return QStringLiteral(R"({"userName": "admin", "token": "%1"})").arg(token).toUtf8();
}

int authenticateFrames(const Server& server, const QString& token) {
    int count = 0;
    const QByteArray quoted = "\"" + token.toUtf8() + "\"";
    for (const QByteArray& frame : server.socketFrames())
        if (frame.contains("\"authenticate\"") && frame.contains(quoted))
            ++count;
    return count;
}

} // namespace

Q_DECLARE_METATYPE(zazure::test::LoopbackServer::ScriptedReply)

class AuthenticationProxyTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Server> m_session;
    std::unique_ptr<Server> m_other;
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
    std::shared_ptr<SignalClient> m_client;
    std::shared_ptr<RemoteAuthenticationService> m_proxy;
    QThread m_contextThread;
    QString m_resultToken; // the token of the last login reply the task delivered

    std::shared_ptr<AsyncTask> start(int call) {
        m_resultToken = QStringLiteral("<none>");
        auto keepToken = [this](const auto& reply) { m_resultToken = reply.token; };
        using Opt = std::experimental::optional<QString>;
        auto& p = *m_proxy;
        switch (Call(call)) {
        case Login:
            return p.login(QStringLiteral("admin"), kPassword, {})->onResultAvailable(keepToken, false);
        case LoginWithCompany:
            return p.login(QStringLiteral("admin"), kPassword, 3)->onResultAvailable(keepToken, false);
        case ClientLogin:
            return p.clientLogin(QStringLiteral("admin"), kPassword, Opt(QStringLiteral("hu")),
                                 Opt(QStringLiteral("ldap")))
                ->onResultAvailable(keepToken, false);
        case UserLogin:
            return p.userLogin(QStringLiteral("17"), kPassword, {})->onResultAvailable(keepToken, false);
        case CardLogin:
            return p.cardLogin(3, QStringLiteral("00FF"), kPassword, Opt(QStringLiteral("card")))
                ->onResultAvailable(keepToken, false);
        case ExternalLogin:
            return p.externalLogin(busyContext(), Opt(QStringLiteral("en")))->onResultAvailable(keepToken, false);
        case ExternalUserLogin:
            return p.externalUserLogin(busyContext())->onResultAvailable(keepToken, false);
        case TestLogin:
            return p.testLogin(m_other->configuration())->onResultAvailable(keepToken, false);
        case HealthCheck:
            return p.healthCheck();
        case GetLoginProviders:
            return p.getLoginProviders();
        case Logout:
            return p.logout(busyContext());
        case ManagedCompanyIdSet:
            return p.managedCompanyIdSet(busyContext());
        case GetManagedCompaniesForAdmin:
            return p.getManagedCompaniesForAdmin(busyContext());
        case LoggedInAsDefaultCompany:
            return p.loggedInAsDefaultCompany(busyContext());
        case GetAdminData:
            return p.getAdminData(busyContext());
        case GetPrivileges:
            return p.getPrivileges(busyContext());
        case ChangePassword:
            return p.changePassword(QStringLiteral("admin"), kPassword, kPassword + QStringLiteral("-new"));
        case ResetPassword:
            return p.resetPassword(QStringLiteral("admin"), QStringLiteral("admin@example.com"));
        case ChangeLostPassword:
            return p.changeLostPassword(QStringLiteral("abc"), QStringLiteral("admin"), kPassword, kPassword);
        case SetAdminData:
            return p.setAdminData(busyContext(), {}, Opt(QString()), Opt(QStringLiteral("eva@example.com")));
        case CheckAdminEmailDuplication:
            return p.checkAdminEmailDuplication(busyContext(), QStringLiteral("eva@example.com"));
        }
        return nullptr;
    }

    std::shared_ptr<AsyncTask> run(int call) {
        auto task = start(call);
        task->runSync(false);
        return task;
    }

    QString token() const { return RemoteServiceBase::currentToken->get(); }

private slots:
    void initTestCase() {
        m_session = std::make_unique<Server>();
        m_other = std::make_unique<Server>();
        m_tasks = zazure::test::makeTaskService(4);
        auto config = std::make_shared<ServerConfiguration>(m_session->configuration());
        RemoteServiceBase::setConfig(config);
        RemoteServiceBase::initRemoteProxy();
        RemoteServiceBase::currentToken->set(kSessionToken);
        RemoteServiceBase::currentCompanyId->set(-1);
        m_client = std::make_shared<SignalClient>();
        m_client->initialize(config, RemoteServiceBase::currentToken, RemoteServiceBase::currentCompanyId,
                             RemoteServiceBase::getWorkerThread());
        m_client->authenticate();
        QVERIFY(m_session->waitForAuthenticated(1, patienceMs));
        m_proxy = std::make_shared<RemoteAuthenticationService>(m_tasks, nullptr, m_client);
        m_contextThread.start();
    }

    void cleanupTestCase() {
        m_proxy.reset();
        m_client->deinitialize();
        m_client.reset();
        RemoteServiceBase::deinitRemoteProxy();
        RemoteServiceBase::currentToken->set(QString());
        m_contextThread.quit();
        m_contextThread.wait();
        m_tasks.reset();
        m_other.reset();
        m_session.reset();
    }

    void init() {
        RemoteServiceBase::currentToken->set(kSessionToken);
        RemoteServiceBase::currentCompanyId->set(-1);
        m_session->reset();
        for (const char* method : {"login", "clientLogin", "userLogin", "cardLogin", "externalLogin",
                                   "externalUserLogin"})
            m_session->reply(Service, method, Reply::envelope(loginReply(kReplyToken)));
        for (const char* method : {"healthCheck", "logout", "changePassword", "resetPassword",
                                   "changeLostPassword", "setAdminData", "checkAdminEmailDuplication",
                                   "listenToPrivilegeChanges", "_removeCallback"})
            m_session->reply(Service, method, Reply::envelope());
        for (const char* method : {"managedCompanyIdSet", "loggedInAsDefaultCompany"})
            m_session->reply(Service, method, Reply::envelope("true"));
        for (const char* method : {"getLoginProviders", "getManagedCompaniesForAdmin"})
            m_session->reply(Service, method, Reply::envelope("[]"));
        for (const char* method : {"getAdminData", "getPrivileges"})
            m_session->reply(Service, method, Reply::envelope("{}"));
        m_other->reset();
        m_other->reply(Service, "clientLogin", Reply::envelope(loginReply(kReplyToken)));
    }

    void loginsStoreTheToken_data() {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QByteArray>("body");
        const QByteArray pw = kPassword.toUtf8();
        QTest::newRow("login") << int(Login) << "login"
                               << "{\n    \"username\": \"admin\",\n    \"password\": \"" + pw + "\"\n}";
        QTest::newRow("login with company")
            << int(LoginWithCompany) << "login"
            << "{\n    \"username\": \"admin\",\n    \"password\": \"" + pw + "\",\n    \"companyId\": 3\n}";
        QTest::newRow("clientLogin") << int(ClientLogin) << "clientLogin"
                                     << "{\n    \"username\": \"admin\",\n    \"password\": \"" + pw +
                                            "\",\n    \"language\": \"hu\",\n    \"loginProvider\": \"ldap\"\n}";
        QTest::newRow("userLogin") << int(UserLogin) << "userLogin"
                                   << "{\n    \"userID\": \"17\",\n    \"passOrPin\": \"" + pw + "\"\n}";
        QTest::newRow("cardLogin") << int(CardLogin) << "cardLogin"
                                   << "{\n    \"cardFormat\": 3,\n    \"cardNumber\": \"00FF\",\n    \"pin\": \"" +
                                          pw + "\",\n    \"loginProvider\": \"card\"\n}";
    }
    void loginsStoreTheToken() {
        QFETCH(int, call);
        QFETCH(QString, wire);
        QFETCH(QByteArray, body);
        const QString fresh = QStringLiteral("tok-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        m_session->replyOnce(Service, wire, Reply::envelope(loginReply(fresh)));

        const auto task = run(call);
        QCOMPARE(task->getState(), AsyncTask::Finished);
        const auto sent = m_session->requestsTo(Service, wire);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().body, body);
        QCOMPARE(m_resultToken, fresh);
        QCOMPARE(token(), fresh);
        // The push channel authenticates again, with the new token.
        QTRY_VERIFY_WITH_TIMEOUT(authenticateFrames(*m_session, fresh) >= 1, patienceMs);
        QVERIFY(m_session->waitForAuthenticated(1, patienceMs));
        // The next call carries it.
        run(HealthCheck);
        QCOMPARE(m_session->requestsTo(Service, "healthCheck").last().headers.value("authorization"),
                 "Bearer " + fresh.toUtf8());
    }

    void tokenIsKept_data() {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("wire");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("apiFailure");
        QTest::newRow("login without token") << int(Login) << "login" << Reply::envelope(loginReply(QString()))
                                             << int(AsyncTask::Finished) << false;
        QTest::newRow("cardLogin without token") << int(CardLogin) << "cardLogin"
                                                 << Reply::envelope(R"({"userId": "5"})")
                                                 << int(AsyncTask::Finished) << false;
        QTest::newRow("login refused") << int(Login) << "login" << Reply::failure(7, QStringLiteral("bad password"))
                                       << int(AsyncTask::Failed) << true;
        QTest::newRow("userLogin refused") << int(UserLogin) << "userLogin"
                                           << Reply::failure(8, QStringLiteral("unknown user"))
                                           << int(AsyncTask::Failed) << true;
        QTest::newRow("login server error") << int(Login) << "login" << Reply::status(500)
                                            << int(AsyncTask::Failed) << false;
    }
    void tokenIsKept() {
        QFETCH(int, call);
        QFETCH(QString, wire);
        QFETCH(Reply, reply);
        QFETCH(int, state);
        QFETCH(bool, apiFailure);
        m_session->replyOnce(Service, wire, reply);
        const auto task = run(call);
        QCOMPARE(int(task->getState()), state);
        QCOMPARE(zazure::test::holds<APIException>(task->getStoredException()), apiFailure);
        QCOMPARE(token(), kSessionToken);
        // The session's calls still carry the token.
        run(HealthCheck);
        QCOMPARE(m_session->requestsTo(Service, "healthCheck").last().headers.value("authorization"),
                 "Bearer " + kSessionToken.toUtf8());
    }

    void logout_data() {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("tokenAfter");
        QTest::newRow("answered") << Reply::envelope() << false << QString();
        QTest::newRow("refused") << Reply::failure(4, QStringLiteral("no session")) << false << kSessionToken;
        Reply pending = Reply::envelope();
        pending.delayMs = 60000; // answered only if the cancellation fails
        QTest::newRow("cancelled") << pending << true << QString();
    }
    void logout() {
        QFETCH(Reply, reply);
        QFETCH(bool, cancel);
        QFETCH(QString, tokenAfter);
        m_session->replyOnce(Service, "logout", reply);
        const auto task = start(Logout);
        task->runUnmanaged();
        QVERIFY(m_session->waitForRequests(1, patienceMs));
        if (cancel)
            task->cancel();
        QVERIFY(task->waitForEnd(patienceMs));
        QCOMPARE(m_session->requestsTo(Service, "logout").first().body, QByteArray("{\n    \"context\": \"\"\n}"));
        // A cancelled task ends at once; its worker clears the token once
        // the aborted transfer has returned.
        QTRY_COMPARE_WITH_TIMEOUT(token(), tokenAfter, patienceMs);
    }

    void forgetLocalTokenClearsWhenRun() {
        const auto task = m_proxy->forgetLocalToken();
        QCOMPARE(token(), kSessionToken);
        task->runSync(false);
        QCOMPARE(task->getState(), AsyncTask::Finished);
        QVERIFY(token().isEmpty());
        QCOMPARE(m_session->requests().size(), 0);
    }

    void localState() {
        m_proxy->storeToken(QStringLiteral("stored"));
        QCOMPARE(token(), QStringLiteral("stored"));
        // A renewal still queued from before may carry it as well: at least one.
        QTRY_VERIFY_WITH_TIMEOUT(authenticateFrames(*m_session, QStringLiteral("stored")) >= 1, patienceMs);
        m_proxy->clearToken();
        QVERIFY(token().isEmpty());
        QVERIFY(!token().isNull());
        m_proxy->storeCompanyId(12);
        QCOMPARE(RemoteServiceBase::currentCompanyId->get(), 12);
        m_proxy->clearCompanyId();
        QCOMPARE(RemoteServiceBase::currentCompanyId->get(), -1);
    }

    // The trial goes to the other server, without the session's token, and
    // leaves the session and its server alone.
    void testLoginGoesToTheOtherServer() {
        LogCapture log;
        const auto task = run(TestLogin);
        QCOMPARE(task->getState(), AsyncTask::Finished);
        QCOMPARE(m_resultToken, kReplyToken);
        QCOMPARE(token(), kSessionToken);
        QCOMPARE(m_session->requests().size(), 0);
        const auto sent = m_other->requestsTo(Service, "clientLogin");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().body, QByteArray("{\n    \"username\": \"\",\n    \"password\": \"\",\n"
                                               "    \"language\": \"English\",\n    \"loginProvider\": \"\"\n}"));
        QVERIFY(!sent.first().headers.contains("authorization"));
        QVERIFY(!sent.first().headers.contains("x-zazure-company"));
        QCOMPARE(log.linesContaining(QStringLiteral("Starting remote call: AuthenticationService::testLogin - Request ID:"),
                                     QtInfoMsg)
                     .size(),
                 1);
        // The session's calls still go to the session's server, with its token.
        run(HealthCheck);
        QCOMPARE(m_other->requests().size(), 1);
        QCOMPARE(m_session->requestsTo(Service, "healthCheck").size(), 1);
        QCOMPARE(m_session->requestsTo(Service, "healthCheck").first().headers.value("authorization"),
                 "Bearer " + kSessionToken.toUtf8());
    }

    void secretsNeverReachTheLog_data() {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("wire");
        QTest::newRow("login") << int(Login) << "login";
        QTest::newRow("clientLogin") << int(ClientLogin) << "clientLogin";
        QTest::newRow("userLogin") << int(UserLogin) << "userLogin";
        QTest::newRow("cardLogin") << int(CardLogin) << "cardLogin";
        QTest::newRow("externalLogin") << int(ExternalLogin) << "externalLogin";
        QTest::newRow("externalUserLogin") << int(ExternalUserLogin) << "externalUserLogin";
        QTest::newRow("testLogin") << int(TestLogin) << "testLogin";
        QTest::newRow("changePassword") << int(ChangePassword) << "changePassword";
        QTest::newRow("changeLostPassword") << int(ChangeLostPassword) << "changeLostPassword";
    }
    void secretsNeverReachTheLog() {
        QFETCH(int, call);
        QFETCH(QString, wire);
        LogCapture log;
        const auto task = run(call);
        QCOMPARE(task->getState(), AsyncTask::Finished);
        if (token() == kReplyToken) // a login: wait for the push channel's new authentication
            QTRY_VERIFY_WITH_TIMEOUT(authenticateFrames(*m_session, kReplyToken) >= 1, patienceMs);
        run(HealthCheck);
        const QString all = log.all();
        // The log was written: the call's lines and the URL are there.
        QVERIFY2(all.contains(QStringLiteral("Starting remote call: AuthenticationService::") + wire), qPrintable(all));
        QVERIFY(all.contains(QStringLiteral("HTTP envelope request:")));
        QVERIFY2(!all.contains(kPassword), qPrintable(all));
        QVERIFY2(!all.contains(kReplyToken), qPrintable(all));
        QVERIFY2(!all.contains(kSessionToken), qPrintable(all));
    }

    void requestBodies_data() {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("requestLogged");
        QTest::addColumn<bool>("responseLogged");
        const QByteArray context = "{\n    \"context\": \"\"\n}";
        QTest::newRow("healthCheck") << int(HealthCheck) << "healthCheck" << QByteArray("{\n}") << true << true;
        QTest::newRow("getLoginProviders") << int(GetLoginProviders) << "getLoginProviders" << QByteArray("{\n}")
                                           << true << true;
        QTest::newRow("externalLogin") << int(ExternalLogin) << "externalLogin"
                                       << QByteArray("{\n    \"context\": \"\",\n    \"language\": \"en\"\n}")
                                       << false << false;
        QTest::newRow("externalUserLogin") << int(ExternalUserLogin) << "externalUserLogin" << context << false
                                           << false;
        QTest::newRow("managedCompanyIdSet") << int(ManagedCompanyIdSet) << "managedCompanyIdSet" << context
                                             << true << true;
        QTest::newRow("getManagedCompaniesForAdmin")
            << int(GetManagedCompaniesForAdmin) << "getManagedCompaniesForAdmin" << context << true << true;
        QTest::newRow("loggedInAsDefaultCompany") << int(LoggedInAsDefaultCompany) << "loggedInAsDefaultCompany"
                                                  << context << true << true;
        QTest::newRow("getAdminData") << int(GetAdminData) << "getAdminData" << context << true << true;
        QTest::newRow("getPrivileges") << int(GetPrivileges) << "getPrivileges" << context << true << true;
        QTest::newRow("changePassword")
            << int(ChangePassword) << "changePassword"
            << ("{\n    \"username\": \"admin\",\n    \"oldPass\": \"" + kPassword.toUtf8() +
                "\",\n    \"newPass\": \"" + kPassword.toUtf8() + "-new\"\n}")
            << false << false;
        QTest::newRow("resetPassword")
            << int(ResetPassword) << "resetPassword"
            << QByteArray("{\n    \"username\": \"admin\",\n    \"email\": \"admin@example.com\"\n}") << false
            << true;
        QTest::newRow("changeLostPassword")
            << int(ChangeLostPassword) << "changeLostPassword"
            << ("{\n    \"uuid\": \"abc\",\n    \"username\": \"admin\",\n    \"password\": \"" + kPassword.toUtf8() +
                "\",\n    \"passwordAgain\": \"" + kPassword.toUtf8() + "\"\n}")
            << false << false;
        QTest::newRow("setAdminData")
            << int(SetAdminData) << "setAdminData"
            << QByteArray("{\n    \"context\": \"\",\n    \"phone\": \"\",\n    \"email\": \"eva@example.com\"\n}")
            << true << true;
        QTest::newRow("checkAdminEmailDuplication")
            << int(CheckAdminEmailDuplication) << "checkAdminEmailDuplication"
            << QByteArray("{\n    \"context\": \"\",\n    \"newEmailAddress\": \"eva@example.com\"\n}") << true
            << true;
    }
    void requestBodies() {
        QFETCH(int, call);
        QFETCH(QString, wire);
        QFETCH(QByteArray, body);
        QFETCH(bool, requestLogged);
        QFETCH(bool, responseLogged);
        LogCapture log;
        const auto task = run(call);
        QVERIFY2(task->getState() == AsyncTask::Finished, qPrintable(task->getErrorMessage()));
        const auto sent = m_session->requestsTo(Service, wire);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().body, body);
        QCOMPARE(log.linesContaining(QStringLiteral("Envelope request:"), QtDebugMsg).size(), requestLogged ? 1 : 0);
        QCOMPARE(log.linesContaining(QStringLiteral("Envelope response:"), QtDebugMsg).size(), responseLogged ? 1 : 0);
        QCOMPARE(token(), kSessionToken);
    }

    void notOfferedMethodsThrow_data() {
        QTest::addColumn<int>("which");
        int which = 0;
        for (const char* name : {"terminalLogin", "getTokenContext", "registerLogoutCallback",
                                 "registerLoginProvider", "unregisterLoginProvider", "getLoginProvider",
                                 "setInternalLoginProviderEnabled"})
            QTest::newRow(name) << which++;
    }
    void notOfferedMethodsThrow() {
        QFETCH(int, which);
        LogCapture log;
        // Called through the interface, as the client's pages do.
        IAuthenticationService& service = *m_proxy;
        const int tasksBefore = m_tasks->getTasks().size();
        try {
            switch (which) {
            case 0: service.terminalLogin(QStringLiteral("t")); break;
            case 1: service.getTokenContext(kSessionToken); break;
            case 2: service.registerLogoutCallback(nullptr); break;
            case 3: service.registerLoginProvider(nullptr); break;
            case 4: service.unregisterLoginProvider(nullptr); break;
            case 5: service.getLoginProvider(QStringLiteral("ldap")); break;
            case 6: service.setInternalLoginProviderEnabled(true, false); break;
            }
            QFAIL("no exception");
        } catch (const APIException& e) {
            QCOMPARE(e.getCode(), APIException::NotSupported.first);
        }
        QCOMPARE(m_tasks->getTasks().size(), tasksBefore);
        QCOMPARE(log.lines().size(), 0);
        QCOMPARE(m_session->requests().size(), 0);
    }

    void privilegeChangesReachTheSubscriber() {
        auto holder = std::make_unique<CallbackHolder>(false);
        auto context = std::make_unique<QObject>();
        context->moveToThread(&m_contextThread);
        std::atomic<int> calls{0};
        std::atomic<bool> administratorGroup{false};
        auto callback = Callback<PrivilegeSet>::createInCustomContext(
            holder.get(),
            [&](PrivilegeSet privileges) {
                administratorGroup = privileges.administratorGroup;
                ++calls;
            },
            context.get());
        const auto task = m_proxy->listenToPrivilegeChanges(busyContext(), callback);
        task->runSync(false);
        QCOMPARE(task->getState(), AsyncTask::Finished);
        const QString tokenText = callback->getToken().toString();
        QVERIFY(m_session->requestsTo(Service, "listenToPrivilegeChanges").first().body.contains(tokenText.toUtf8()));

        m_session->push(Server::callbackFrame(Service, tokenText, R"({"administratorGroup": true})",
                                              QStringLiteral("common::PrivilegeSet")));
        QTRY_COMPARE_WITH_TIMEOUT(calls.load(), 1, patienceMs);
        QVERIFY(administratorGroup.load());

        // Released on the client: the server is told once.
        callback.reset();
        holder.reset();
        QTRY_COMPARE_WITH_TIMEOUT(m_session->requestsTo(Service, "_removeCallback").size(), 1, patienceMs);
        QObject* raw = context.release();
        QMetaObject::invokeMethod(raw, [raw] { delete raw; }, Qt::BlockingQueuedConnection);
    }

    void loadedPluginsChangedBecomesTheMetaSignal_data() {
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<int>("count");
        QTest::newRow("two plug-ins")
            << QByteArray(R"({"plugins": [{"id": "maps", "displayName": "Maps", "isServerSideOnly": false},)"
                          R"( {"id": "hr", "displayName": "HR", "isServerSideOnly": true}]})")
            << 2;
        QTest::newRow("none") << QByteArray(R"({"plugins": []})") << 0;
    }
    void loadedPluginsChangedBecomesTheMetaSignal() {
        QFETCH(QByteArray, params);
        QFETCH(int, count);
        QSignalSpy spy(m_proxy->meta(), &details::IAuthenticationServiceMeta::loadedPluginsChanged);
        // A name differing in letter case only is not this signal.
        m_session->push(Server::signalFrame(Service, QStringLiteral("LoadedPluginsChanged"), params));
        m_session->push(Server::signalFrame(Service, QStringLiteral("loadedPluginsChanged"), params));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, patienceMs);
        const auto plugins = spy.takeFirst().at(0).value<QList<LoadedPluginCheck>>();
        QCOMPARE(plugins.size(), count);
        if (count)
            QCOMPARE(plugins.last().isServerSideOnly_, true);
    }
};

QTEST_MAIN(AuthenticationProxyTest)
#include "tst_authentication_proxy.moc"
