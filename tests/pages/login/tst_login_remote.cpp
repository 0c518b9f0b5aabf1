// The login dialog with the real authentication proxy against the loopback
// server: the connection test and the choice of a server before any session,
// and what the operator reads and the log keeps for each failed login.

#include "remote/LogCapture.h"

#include "pages/login/LoginDialog.h"
#include "remote/proxies/RemoteAuthenticationService.h"
#include "support/LoopbackServer.h"
#include "support/NetworkTestSupport.h"
#include "support/TaskTestSupport.h"
#include "zazure_client_core/ClientPluginLoader.h"
#include "zazure_client_core/IClientHookRegistry.h"
#include "zazure_common/AppConfig.h"
#include "zazure_common/DatabaseHelper.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_remote_common/RemoteServiceBase.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace zazure::common;
using zazure::client::AbstractLoginDialog;
using zazure::client::LoginDialog;
using zazure::remote::RemoteAuthenticationService;
using zazure::remote::RemoteServiceBase;
using Server = zazure::test::LoopbackServer;
using Reply = zazure::test::LoopbackServer::ScriptedReply;

namespace {

constexpr int WaitMs = 10000;
const QString Auth = QStringLiteral("AuthenticationService");

// An operator's accepted login, as a server sends it.
QByteArray acceptedLoginReply() {
    QJsonObject company{{"companyId", 1}, {"companyName", "Acme"}, {"adminGroupId", 1},
                        {"adminGroupName", "Administrators"}};
    QJsonObject reply{{"userName", "demo"},
                      {"token", "session-token"},
                      {"version", AppConfig::VersionNumber},
                      {"loadedPlugins", QJsonArray()},
                      {"availableCompaniesAndGroups", QJsonArray{company}}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Logins as a server answers them: operator demo with password demo; any
// other pair, the empty one of a connection test included, is refused with
// the code of an invalid user name or password.
Server::Handler operatorDemo() {
    return [](const Server::RecordedRequest& request) -> std::optional<Reply> {
        if (request.service != Auth || request.method != QLatin1String("clientLogin"))
            return std::nullopt;
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        if (body.value("username").toString() == QLatin1String("demo") &&
            body.value("password").toString() == QLatin1String("demo"))
            return Reply::envelope(acceptedLoginReply());
        return Reply::failure(1, QStringLiteral("Invalid username or password."));
    };
}

class NoPlugins : public zazure::client::core::ClientPluginLoader {
public:
    QStringList getLoadedPlugins() const override { return {}; }
};

} // namespace

class LoginRemoteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCoreApplication::setOrganizationName(QStringLiteral("ZazureTests"));
        QCoreApplication::setApplicationName(QStringLiteral("login-remote"));
        AppConfig::ProductEdition = 1;
    }

    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir->path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir->path());
        m_store = std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("connections.ini")),
                                              QSettings::IniFormat);
        DatabaseHelper::settings = m_store.get();
        m_server = std::make_unique<Server>();
        m_server->setHandler(operatorDemo());
        m_tasks = zazure::test::makeTaskService();
        m_auth = std::make_shared<RemoteAuthenticationService>(m_tasks, nullptr, nullptr);
        AbstractLoginDialog::Services services{
            m_auth, m_tasks, std::make_shared<NoPlugins>(),
            std::make_shared<zazure::client::core::ClientHookRegistry>()};
        m_dialog = std::make_unique<LoginDialog>(&m_language, [](QLocale::Language) {}, services);
    }

    void cleanup() {
        if (m_dialog)
            m_dialog->waitForManagedTasks(WaitMs);
        m_dialog.reset();
        RemoteServiceBase::deinitRemoteProxy();
        RemoteServiceBase::setConfig(nullptr);
        RemoteServiceBase::currentToken->set(QString());
        m_auth.reset();
        m_tasks.reset();
        m_server.reset();
        DatabaseHelper::settings = nullptr;
        m_store.reset();
        m_dir.reset();
    }

    // With nothing stored and no session, the server typed into the form is
    // tested for real and then chosen; the remote layer runs only meanwhile.
    void emptySettingsTestAndChooseTheFormsServer() {
        QVERIFY(!RemoteServiceBase::getWorkerThread());
        QVERIFY(!RemoteServiceBase::config());
        QSignalSpy selected(m_dialog.get(), &AbstractLoginDialog::serverSelected);
        fillServerForm(QString::number(m_server->httpPort()),
                       QString::number(m_server->signalingPort()));

        button("serverTestButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->hasPendingManagedTask(), WaitMs);
        QVERIFY2(!m_dialog->connectionOkLabel()->isHidden(),
                 qPrintable(m_dialog->connectionTestResultLabel()->text()));
        QVERIFY(m_dialog->connectionTestResultLabel()->isHidden());
        QCOMPARE(m_dialog->getConnectionResult().first, true);
        QCOMPARE(m_dialog->getConnectionResult().second->first, 1);
        const auto tests = m_server->requestsTo(Auth, QStringLiteral("clientLogin"));
        QCOMPARE(tests.size(), 1);
        QCOMPARE(QJsonDocument::fromJson(tests.first().body).object().value("username").toString(),
                 QString());
        QTRY_VERIFY_WITH_TIMEOUT(!RemoteServiceBase::getWorkerThread(), WaitMs);

        button("connectToServerButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(selected.count(), 1, WaitMs);
        QCOMPARE(m_server->requestsTo(Auth, QStringLiteral("clientLogin")).size(), 2);
        const auto stored = DatabaseHelper::getCurrentDatabaseConnection();
        QVERIFY(stored);
        QCOMPARE(stored->name, QStringLiteral("Loopback"));
        QCOMPARE(stored->port, int(m_server->httpPort()));
        QCOMPARE(stored->signalingPort, int(m_server->signalingPort()));
        QTRY_VERIFY_WITH_TIMEOUT(!RemoteServiceBase::getWorkerThread(), WaitMs);
    }

    // The connection test names what went wrong with the server's API.
    void connectionTestFailureTexts_data() {
        QTest::addColumn<QString>("api");
        QTest::addColumn<QString>("text");
        QTest::newRow("api port closed") << "closed" << "The server cannot be reached: Connection refused";
        QTest::newRow("server error") << "500" << "The server failed to answer the request (HTTP 500).";
    }
    void connectionTestFailureTexts() {
        QFETCH(QString, api);
        QFETCH(QString, text);
        if (api == QLatin1String("500"))
            m_server->setHandler([](const Server::RecordedRequest&) { return Reply::status(500); });
        const quint16 port = api == QLatin1String("closed") ? zazure::test::unusedLocalPort()
                                                            : m_server->httpPort();
        fillServerForm(QString::number(port), QString::number(m_server->signalingPort()));
        button("serverTestButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->hasPendingManagedTask(), WaitMs);
        QCOMPARE(m_dialog->connectionTestResultLabel()->text(), text);
        QVERIFY(m_dialog->connectionOkLabel()->isHidden());
        QCOMPARE(m_dialog->getConnectionResult().first, false);
    }

    // Each failed login has its own text; each leaves one warning that names
    // the user and the reason, and the password never reaches the log.
    void failedLoginTexts_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("server"); // how the server behaves
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asked"); // the server got the login
        QTest::newRow("wrong password") << "demo" << "pw-Secret-31" << "up"
                                        << "Invalid username or password." << true;
        // The server does not tell an unknown user from a wrong password.
        QTest::newRow("unknown user") << "nobody" << "pw-Secret-32" << "up"
                                      << "Invalid username or password." << true;
        QTest::newRow("empty user name") << "" << "pw-Secret-33" << "up"
                                         << "Enter your user name." << false;
        QTest::newRow("brute-force protection")
            << "demo" << "pw-Secret-34" << "slow down"
            << "Brute-force protection active. Please try again later." << true;
        QTest::newRow("server unreachable") << "demo" << "pw-Secret-35" << "down"
                                            << "The server cannot be reached: Connection refused"
                                            << false;
        QTest::newRow("server error") << "demo" << "pw-Secret-36" << "500"
                                      << "The server failed to answer the request (HTTP 500)."
                                      << true;
        QTest::newRow("unknown code") << "demo" << "pw-Secret-37" << "code 77"
                                      << "Unknown error occurred during the connection." << true;
    }
    void failedLoginTexts() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, server);
        QFETCH(QString, text);
        QFETCH(bool, asked);
        ServerConfiguration session = m_server->configuration();
        if (server == QLatin1String("down"))
            session.port = zazure::test::unusedLocalPort();
        else if (server != QLatin1String("up"))
            m_server->setHandler([server](const Server::RecordedRequest&) {
                if (server == QLatin1String("slow down"))
                    return Reply::failure(2, QStringLiteral("Locked for a while"));
                if (server == QLatin1String("code 77"))
                    return Reply::failure(77, QStringLiteral("Odd"));
                return Reply::status(500);
            });
        RemoteServiceBase::setConfig(std::make_shared<ServerConfiguration>(session));
        RemoteServiceBase::initRemoteProxy();

        zazure::test::LogCapture log;
        QSignalSpy loggedIn(m_dialog.get(), &AbstractLoginDialog::loggedIn);
        m_dialog->userNameEdit()->setText(user);
        m_dialog->passwordEdit()->setText(password);
        button("btnLogIn")->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_dialog->errorLabel()->text(), text, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->hasPendingManagedTask(), WaitMs);
        QCOMPARE(loggedIn.count(), 0);
        QCOMPARE(m_server->requestsTo(Auth, QStringLiteral("clientLogin")).isEmpty(), !asked);

        const QStringList lines = log.linesContaining(
            QStringLiteral("Login of \"%1\" failed").arg(user), QtWarningMsg);
        QCOMPARE(lines.size(), 1);
        if (user.isEmpty())
            QVERIFY(lines.first().contains(QStringLiteral("no user name")));
        else
            QVERIFY2(lines.first().contains(text), qPrintable(lines.first()));
        QVERIFY(!log.all().contains(password));
    }

    // A login the operator got right reaches the session's server.
    void acceptedLogin() {
        RemoteServiceBase::setConfig(std::make_shared<ServerConfiguration>(m_server->configuration()));
        RemoteServiceBase::initRemoteProxy();
        QSignalSpy loggedIn(m_dialog.get(), &AbstractLoginDialog::loggedIn);
        m_dialog->userNameEdit()->setText(QStringLiteral("demo"));
        m_dialog->passwordEdit()->setText(QStringLiteral("demo"));
        button("btnLogIn")->click();
        QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, WaitMs);
        QCOMPARE(m_dialog->getLoginResponse().token, QStringLiteral("session-token"));
        QVERIFY(m_dialog->errorLabel()->text().isEmpty());
    }

private:
    QPushButton* button(const char* name) {
        auto* found = m_dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no button %s", name);
        return found;
    }

    void fillServerForm(const QString& port, const QString& signalingPort) {
        m_dialog->stackedWidget()->setCurrentIndex(1);
        m_dialog->serverNameEdit()->setText(QStringLiteral("Loopback"));
        m_dialog->connectionTypeComboBox()->setCurrentIndex(int(ConnectionMode::Http));
        m_dialog->serverUrlEdit()->setText(QStringLiteral("127.0.0.1"));
        m_dialog->serverPortEdit()->setText(port);
        m_dialog->serverSignalingPortEdit()->setText(signalingPort);
    }

    QLocale::Language m_language = QLocale::English;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_store;
    std::unique_ptr<Server> m_server;
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
    std::shared_ptr<RemoteAuthenticationService> m_auth;
    std::unique_ptr<LoginDialog> m_dialog;
};

QTEST_MAIN(LoginRemoteTest)
#include "tst_login_remote.moc"
