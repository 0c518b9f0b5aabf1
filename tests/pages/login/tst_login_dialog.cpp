// The login dialog against a fake authentication service: screens and keys,
// the recent connections, the connection test against the loopback server's
// push channel, password login and company selection.

#include "FakeAuthenticationService.h"
#include "TlsTestServer.h"

#include "pages/login/LoginDialog.h"
#include "pages/login/RecentDatabasesItem.h"
#include "remote/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/TaskTestSupport.h"
#include "zazure_client_core/ClientPluginLoader.h"
#include "zazure_client_core/IClientHookRegistry.h"
#include "zazure_common/AppConfig.h"
#include "zazure_common/DatabaseHelper.h"
#include "zazure_widgets/ModalSeam.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace zazure::common;
using zazure::client::AbstractLoginDialog;
using zazure::client::LoginDialog;
using zazure::client::ModalAnswer;
using zazure::client::ModalQuestion;
using zazure::client::ScopedModalAnswers;
using zazure::test::FakeAuthenticationService;

namespace {

constexpr int WaitMs = 10000;

// A client plug-in loader that reports the plug-ins a test names.
class ListedPlugins : public zazure::client::core::ClientPluginLoader {
public:
    QStringList names;
    QStringList getLoadedPlugins() const override { return names; }
};

DatabaseNode serverNode(const QString& name, const QString& host, ConnectionMode mode, int port,
                        int signalingPort) {
    DatabaseNode node;
    node.type = DatabaseType::Server;
    node.connectionMode = mode;
    node.name = name;
    node.path = host;
    node.port = port;
    node.signalingPort = signalingPort;
    return node;
}

LoginResponse acceptedReply(const QString& user) {
    LoginResponse reply;
    reply.userName = user;
    reply.token = QStringLiteral("session-token");
    reply.version = AppConfig::VersionNumber;
    CompanyAndRelatedAdminGroup company;
    company.companyId_ = 7;
    company.companyName_ = QStringLiteral("Acme");
    reply.availableCompaniesAndGroups = {company};
    return reply;
}

CompanyAndRelatedAdminGroup company(int id, const QString& name) {
    CompanyAndRelatedAdminGroup entry;
    entry.companyId_ = id;
    entry.companyName_ = name;
    entry.adminGroupId_ = id * 10;
    entry.adminGroupName_ = name + QStringLiteral(" admins");
    return entry;
}

template <class T> T* child(QWidget* parent, const char* name) {
    T* widget = parent->findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

} // namespace

class LoginDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCoreApplication::setOrganizationName(QStringLiteral("ZazureTests"));
        QCoreApplication::setApplicationName(QStringLiteral("login-dialog"));
        AppConfig::ProductEdition = 1;
    }

    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir->path());
        m_store = std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("connections.ini")),
                                              QSettings::IniFormat);
        DatabaseHelper::settings = m_store.get();
        m_tasks = zazure::test::makeTaskService();
        m_auth = std::make_shared<FakeAuthenticationService>(m_tasks);
        m_plugins = std::make_shared<ListedPlugins>();
        m_hooks = std::make_shared<zazure::client::core::ClientHookRegistry>();
    }

    void cleanup() {
        if (m_dialog)
            m_dialog->waitForManagedTasks(WaitMs);
        m_dialog.reset();
        m_auth.reset();
        m_tasks.reset();
        DatabaseHelper::settings = nullptr;
        m_store.reset();
        m_dir.reset();
    }

    void startsOnTheCredentialsPage() {
        makeDialog();
        AbstractLoginDialog& d = *m_dialog;
        QCOMPARE(d.stackedWidget()->currentIndex(), 0);
        QCOMPARE(d.companyStackedWidget()->currentIndex(), 0);
        QVERIFY(d.connectionOkLabel()->isHidden());
        QVERIFY(d.connectionTestResultLabel()->isHidden());
        for (QPushButton* button : d.downloadClientButtons())
            QVERIFY(button->isHidden());
        QCOMPARE(d.connectionName()->text(), QStringLiteral("Connection name: "));
        QCOMPARE(d.changeButton()->text(), QStringLiteral("Change server"));
        QCOMPARE(m_hooks->getLoginDialog(), static_cast<zazure::client::core::ILoginDialog*>(m_dialog.get()));

        QComboBox* modes = d.connectionTypeComboBox();
        QCOMPARE(modes->count(), 4);
        QCOMPARE(modes->currentIndex(), 1);
        const QStringList texts{"HTTP", "HTTPS", "HTTPS (self-signed)", "HTTPS (internal)"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(modes->itemText(i), texts.at(i));
            QCOMPARE(modes->itemData(i).toInt(), i);
        }

        m_dialog->setVersionNumber(QStringLiteral("9.9.9"));
        QVERIFY(child<QLabel>(m_dialog.get(), "loginLevLabel")->text().endsWith(QStringLiteral("version 9.9.9")));
        QCOMPARE(child<QLabel>(m_dialog.get(), "dbchangeLevLabel")->text(),
                 child<QLabel>(m_dialog.get(), "loginLevLabel")->text());
    }

    void constructionNeedsTheLanguage() {
        QVERIFY_EXCEPTION_THROWN(LoginDialog(nullptr, {}, services()), std::runtime_error);
    }

    void escapeAndCloseFollowThePermission() {
        makeDialog();
        m_dialog->show();
        QSignalSpy close(m_dialog.get(), &AbstractLoginDialog::closeRequested);
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        QCOMPARE(close.count(), 1);
        QVERIFY(m_dialog->isVisible());

        m_dialog->enableClose();
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape); // uses the permission up
        QCOMPARE(close.count(), 1);
        QVERIFY(m_dialog->isVisible());
        m_dialog->close();
        QCOMPARE(close.count(), 2);
        QVERIFY(m_dialog->isVisible());

        m_dialog->enableClose();
        m_dialog->close();
        QCOMPARE(close.count(), 2);
        QVERIFY(!m_dialog->isVisible());
    }

    void returnLogsInOnlyOnTheLoginSide() {
        makeDialog();
        m_auth->onClientLogin = [](QString, QString) -> LoginResponse {
            throw APIException(1, QStringLiteral("bad"), QString());
        };
        m_dialog->userNameEdit()->setText(QStringLiteral("admin"));
        m_dialog->stackedWidget()->setCurrentIndex(1);
        QTest::keyClick(m_dialog.get(), Qt::Key_Return);
        QVERIFY(!m_auth->calls().contains(QStringLiteral("clientLogin")));
        m_dialog->stackedWidget()->setCurrentIndex(0);
        QTest::keyClick(m_dialog.get(), Qt::Key_Return);
        QVERIFY(m_auth->calls().contains(QStringLiteral("clientLogin")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->errorLabel()->text().isEmpty(), WaitMs);
    }

    void connectionLostIsShownOnTheConnectionSide() {
        makeDialog();
        m_dialog->setConnectionLost();
        QCOMPARE(m_dialog->getConnectionResult().first, false);
        QCOMPARE(m_dialog->getConnectionResult().second->first, -9);
        m_dialog->switchToServerSelector();
        QCOMPARE(m_dialog->stackedWidget()->currentIndex(), 1);
        QVERIFY(!m_dialog->connectionTestResultLabel()->isHidden());
        QCOMPARE(m_dialog->connectionTestResultLabel()->text(),
                 QStringLiteral("The connection with the server was lost."));
    }

    void recentListShowsServersAndFillsTheForm() {
        DatabaseNode sqlite;
        sqlite.type = DatabaseType::SQLite3;
        sqlite.name = QStringLiteral("local file");
        sqlite.path = QStringLiteral("/tmp/x.db");
        DatabaseHelper::persistDatabaseConnection(sqlite);
        DatabaseHelper::persistDatabaseConnection(
            serverNode("Branch", "branch.example.org", ConnectionMode::HttpsInternal, 9443, 9444));
        DatabaseNode hq = serverNode("HQ", "hq.example.org/", ConnectionMode::Https, 8443, 8444);
        hq.selected = true;
        DatabaseHelper::persistDatabaseConnection(hq);

        makeDialog();
        QListWidget* list = m_dialog->recentDatabasesList();
        QCOMPARE(list->count(), 2); // servers only
        QCOMPARE(list->item(0)->data(Qt::UserRole + 1).toInt(), 0);
        QCOMPARE(list->item(1)->data(Qt::UserRole + 1).toInt(), 1);
        auto* first = qobject_cast<zazure::client::RecentDatabasesItem*>(list->itemWidget(list->item(0)));
        QVERIFY(first);
        QCOMPARE(child<QLabel>(first, "connectionLabel")->text(), QStringLiteral(":8443;8444"));
        QCOMPARE(first->toolTip(), QStringLiteral("hq.example.org/"));

        // The first row is selected at once and fills the server form.
        QCOMPARE(m_dialog->serverNameEdit()->text(), QStringLiteral("HQ"));
        QCOMPARE(m_dialog->connectionTypeComboBox()->currentIndex(), 1);
        QCOMPARE(m_dialog->connectionName()->text(), QStringLiteral("Connection name: HQ"));

        list->setCurrentRow(1);
        QCOMPARE(m_dialog->serverNameEdit()->text(), QStringLiteral("Branch"));
        QCOMPARE(m_dialog->serverUrlEdit()->text(), QStringLiteral("branch.example.org"));
        QCOMPARE(m_dialog->serverPortEdit()->text(), QStringLiteral("9443"));
        QCOMPARE(m_dialog->serverSignalingPortEdit()->text(), QStringLiteral("9444"));
        QCOMPARE(m_dialog->connectionTypeComboBox()->currentData().toInt(), int(ConnectionMode::HttpsInternal));
        QCOMPARE(m_dialog->getCurrentConnection().name, QStringLiteral("Branch"));
    }

    void connectingFromARowStoresItAsCurrent() {
        DatabaseHelper::persistDatabaseConnection(
            serverNode("Local", "127.0.0.1", ConnectionMode::Http, 1, 2));
        DatabaseHelper::persistDatabaseConnection(
            serverNode("Remote", "zazure.example.org", ConnectionMode::Http, 3, 4));
        makeDialog();
        QSignalSpy selected(m_dialog.get(), &AbstractLoginDialog::serverSelected);
        ScopedModalAnswers answers([](const ModalQuestion&) { return ModalAnswer{QMessageBox::Ok, {}}; });

        QListWidget* list = m_dialog->recentDatabasesList();
        auto rowButton = [list](int row) {
            return child<QPushButton>(list->itemWidget(list->item(row)), "selectDbItemButton");
        };
        QCOMPARE(list->count(), 2);
        // The first row is the one stored last: "Remote", over plain HTTP to
        // another machine, which is warned about.
        rowButton(0)->click();
        QCOMPARE(selected.count(), 1);
        QCOMPARE(answers.questions().size(), 1);
        QCOMPARE(answers.questions().first().kind, ModalQuestion::Kind::Warning);
        auto current = DatabaseHelper::getCurrentDatabaseConnection();
        QVERIFY(current);
        QCOMPARE(current->name, QStringLiteral("Remote"));
        QVERIFY(current->lastUsed.secsTo(QDateTime::currentDateTime()) < 60);

        rowButton(1)->click(); // local plain HTTP: no warning
        QCOMPARE(selected.count(), 2);
        QCOMPARE(answers.questions().size(), 1);
        QCOMPARE(DatabaseHelper::getCurrentDatabaseConnection()->name, QStringLiteral("Local"));
    }

    void removingARowAsksFirst() {
        DatabaseHelper::persistDatabaseConnection(serverNode("A", "a", ConnectionMode::Https, 1, 2));
        makeDialog();
        QListWidget* list = m_dialog->recentDatabasesList();
        {
            ScopedModalAnswers no([](const ModalQuestion&) { return ModalAnswer{QMessageBox::No, {}}; });
            child<QPushButton>(list->itemWidget(list->item(0)), "removeDbItemButton")->click();
            QCOMPARE(no.questions().size(), 1);
        }
        QCOMPARE(DatabaseHelper::getRecentDatabaseConnections().size(), 1);
        ScopedModalAnswers yes([](const ModalQuestion&) { return ModalAnswer{QMessageBox::Yes, {}}; });
        child<QPushButton>(list->itemWidget(list->item(0)), "removeDbItemButton")->click();
        QVERIFY(DatabaseHelper::getRecentDatabaseConnections().isEmpty());
        QCOMPARE(list->count(), 0);
    }

    // No stored connection at all, and a name nobody stored: nothing breaks,
    // the password goes nowhere and the operator types it.
    void autoLoginWithAnUnknownConnection() {
        makeDialog();
        QCOMPARE(m_dialog->recentDatabasesList()->count(), 0);
        zazure::test::LogCapture log;
        AbstractLoginDialog::AutoLoginParams params{"admin", "secret", "Nowhere"};
        QVERIFY(m_dialog->handleAutoLogin(params));
        QVERIFY(m_dialog->handleAutoLogin(params));
        QCOMPARE(m_dialog->userNameEdit()->text(), QStringLiteral("admin"));
        QVERIFY(m_dialog->passwordEdit()->text().isEmpty());
        QVERIFY(!m_auth->calls().contains(QStringLiteral("clientLogin")));
        QCOMPARE(log.linesContaining(QStringLiteral("Nowhere"), QtWarningMsg).size(), 1);
        QVERIFY(m_dialog->errorLabel()->text().contains(QStringLiteral("Nowhere")));
        QVERIFY(!log.all().contains(QStringLiteral("secret")));
    }

    void autoLoginOnTheCurrentConnection() {
        DatabaseHelper::persistDatabaseConnection(serverNode("HQ", "hq", ConnectionMode::Https, 1, 2));
        makeDialog();
        m_auth->onClientLogin = [](QString user, QString) { return acceptedReply(user); };
        QSignalSpy loggedIn(m_dialog.get(), &AbstractLoginDialog::loggedIn);
        QVERIFY(m_dialog->handleAutoLogin({"admin", "pw", "HQ"}));
        QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, WaitMs);
    }

    void connectionTestOutcomes_data() {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<int>("code"); // 0: no error
        QTest::addColumn<QString>("text");
        QTest::newRow("accepted") << "accept" << true << 0 << QString();
        QTest::newRow("refused credentials") << "code1" << true << 1 << QString();
        QTest::newRow("brute force") << "code2" << false << 2
                                     << "Brute-force protection active. Please try again later.";
        QTest::newRow("incompatible") << "code1400" << false << 1400
                                      << "This client is incompatible with the server (v4.1.0.2).";
        QTest::newRow("no api error") << "throw" << false << 0
                                      << "Unknown error occurred during the connection.";
        QTest::newRow("socket closed") << "closed" << false << -8 << "Signal socket is unreachable.";
    }
    void connectionTestOutcomes() {
        QFETCH(QString, outcome);
        QFETCH(bool, passes);
        QFETCH(int, code);
        QFETCH(QString, text);
        zazure::test::LoopbackServer server;
        makeDialog();
        m_auth->onTestLogin = [outcome](ServerConfiguration) -> LoginResponse {
            if (outcome == QLatin1String("code1"))
                throw APIException(1, QStringLiteral("Invalid credentials"), QString());
            if (outcome == QLatin1String("code2"))
                throw APIException(2, QStringLiteral("slow down"), QString());
            if (outcome == QLatin1String("code1400"))
                throw APIException(1400, QStringLiteral("Server version is '4.1.0.2'"), QString());
            if (outcome == QLatin1String("throw"))
                throw std::runtime_error("broken");
            return LoginResponse();
        };
        quint16 signaling = server.signalingPort();
        if (outcome == QLatin1String("closed")) {
            QTcpServer gone;
            gone.listen(QHostAddress::LocalHost);
            signaling = gone.serverPort();
        }
        fillServerForm("Loopback", 0, "127.0.0.1", QString::number(server.httpPort()), QString::number(signaling));
        m_dialog->stackedWidget()->setCurrentIndex(1);
        child<QPushButton>(m_dialog.get(), "serverTestButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->connectionOkLabel()->isHidden() ||
                                     !m_dialog->connectionTestResultLabel()->isHidden(),
                                 WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->hasPendingManagedTask(), WaitMs);

        const auto result = m_dialog->getConnectionResult();
        QCOMPARE(result.first, passes);
        QCOMPARE(result.second ? result.second->first : 0, code);
        QCOMPARE(m_dialog->connectionOkLabel()->isHidden(), !passes);
        QCOMPARE(m_dialog->connectionTestResultLabel()->isHidden(), passes);
        if (!passes) {
            QCOMPARE(m_dialog->connectionTestResultLabel()->text(), text);
            const QColor colour =
                m_dialog->connectionTestResultLabel()->palette().color(m_dialog->connectionTestResultLabel()->foregroundRole());
            QCOMPARE(colour, QColor(175, 117, 140));
        }
        const bool offersDownload = outcome == QLatin1String("code1400");
        for (QPushButton* button : m_dialog->downloadClientButtons()) {
            QCOMPARE(button->isHidden(), !offersDownload);
            if (offersDownload)
                QCOMPARE(button->text(), QStringLiteral("Download Client v4.1.0.2 Installer"));
        }
        QCOMPARE(m_auth->calls().contains(QStringLiteral("testLogin")), outcome != QLatin1String("closed"));
        if (outcome != QLatin1String("closed")) {
            const ServerConfiguration sent = m_auth->lastTestConfiguration();
            QCOMPARE(sent.connectionMode, ConnectionMode::Http);
            QCOMPARE(sent.host, QStringLiteral("127.0.0.1"));
            QCOMPARE(sent.port, int(server.httpPort()));
            QCOMPARE(sent.signalingPort, int(server.signalingPort()));
        }
    }

    // A port is a number from 1 to 65535: other keys are not taken, and what
    // the field holds otherwise is refused before anything is tried.
    void portFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("tried");
        const QString api = QStringLiteral("serverPortEdit");
        const QString push = QStringLiteral("serverSignalingPortEdit");
        QTest::newRow("letters") << push << "abc" << "" << false;
        QTest::newRow("too large") << push << "99999" << "9999" << true;
        QTest::newRow("one above") << push << "65536" << "6553" << true;
        QTest::newRow("highest") << push << "65535" << "65535" << true;
        QTest::newRow("lowest") << push << "1" << "1" << true;
        QTest::newRow("zero") << push << "0" << "0" << false;
        QTest::newRow("negative") << push << "-1" << "1" << true;
        QTest::newRow("digits and letters") << push << "80x8" << "808" << true;
        QTest::newRow("api port empty") << api << "" << "" << false;
        QTest::newRow("api port letters") << api << "http" << "" << false;
        QTest::newRow("api port too large") << api << "70000" << "7000" << true;
    }
    void portFields() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, tried);
        makeDialog();
        m_auth->onTestLogin = [](ServerConfiguration) -> LoginResponse {
            throw APIException(1, QStringLiteral("Invalid credentials"), QString());
        };
        QSignalSpy selected(m_dialog.get(), &AbstractLoginDialog::serverSelected);
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        const QString closed = QString::number(gone.serverPort());
        gone.close();
        fillServerForm("Typed", 0, "127.0.0.1", closed, closed);
        m_dialog->stackedWidget()->setCurrentIndex(1);
        auto* edit = child<QLineEdit>(m_dialog.get(), field.toLatin1().constData());
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);

        child<QPushButton>(m_dialog.get(), "connectToServerButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->connectionTestResultLabel()->isHidden() ||
                                     !m_dialog->connectionOkLabel()->isHidden(),
                                 WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->hasPendingManagedTask(), WaitMs);
        const QString portText = QStringLiteral("The ports must be numbers from 1 to 65535.");
        const bool refused = !m_dialog->connectionTestResultLabel()->isHidden() &&
                             m_dialog->connectionTestResultLabel()->text() == portText;
        QCOMPARE(refused, !tried);
        if (refused) {
            QCOMPARE(selected.count(), 0);
            QVERIFY(!DatabaseHelper::getCurrentDatabaseConnection());
            QVERIFY(!m_auth->calls().contains(QStringLiteral("testLogin")));
        }
    }

    void connectRunsTheTestThenStoresTheServer() {
        zazure::test::LoopbackServer server;
        makeDialog();
        m_auth->onTestLogin = [](ServerConfiguration) -> LoginResponse {
            throw APIException(1, QStringLiteral("Invalid credentials"), QString());
        };
        QSignalSpy selected(m_dialog.get(), &AbstractLoginDialog::serverSelected);
        fillServerForm("Loopback", 0, "127.0.0.1", QString::number(server.httpPort()),
                       QString::number(server.signalingPort()));
        child<QPushButton>(m_dialog.get(), "connectToServerButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(selected.count(), 1, WaitMs);
        const auto stored = DatabaseHelper::getCurrentDatabaseConnection();
        QVERIFY(stored);
        QCOMPARE(stored->type, DatabaseType::Server);
        QCOMPARE(stored->connectionMode, ConnectionMode::Http);
        QCOMPARE(stored->name, QStringLiteral("Loopback"));
        QCOMPARE(stored->path, QStringLiteral("127.0.0.1"));
        QCOMPARE(stored->port, int(server.httpPort()));
        QCOMPARE(stored->signalingPort, int(server.signalingPort()));
        QCOMPARE(stored->dbPort, 0);
        QVERIFY(stored->selected);
        QVERIFY(stored->lastUsed.secsTo(QDateTime::currentDateTime()) < 60);
        QCOMPARE(m_dialog->connectionName()->text(), QStringLiteral("Connection name: Loopback"));
    }

    void aFailedTestStoresNothing() {
        makeDialog();
        QSignalSpy selected(m_dialog.get(), &AbstractLoginDialog::serverSelected);
        QTcpServer gone;
        gone.listen(QHostAddress::LocalHost);
        const QString port = QString::number(gone.serverPort());
        gone.close();
        fillServerForm("Nowhere", 0, "127.0.0.1", port, port);
        child<QPushButton>(m_dialog.get(), "connectToServerButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->connectionTestResultLabel()->isHidden(), WaitMs);
        QCOMPARE(selected.count(), 0);
        QVERIFY(!DatabaseHelper::getCurrentDatabaseConnection());
    }

    // A certificate no authority vouches for is used only once the operator
    // has seen its fingerprint and accepted it; it is then pinned.
    void selfSignedServerIsPinnedAfterConfirmation_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("declined") << false;
    }
    void selfSignedServerIsPinnedAfterConfirmation() {
        QFETCH(bool, accept);
        zazure::test::TlsTestServer tls;
        QVERIFY(tls.usable());
        QVERIFY(tls.listen(QHostAddress::AnyIPv4));
        const QByteArray digest = tls.certificate().digest(QCryptographicHash::Sha256);
        makeDialog();
        m_auth->onTestLogin = [](ServerConfiguration) { return LoginResponse(); };
        ScopedModalAnswers answers([accept](const ModalQuestion&) {
            return ModalAnswer{accept ? QMessageBox::Yes : QMessageBox::No, {}};
        });
        QSignalSpy selected(m_dialog.get(), &AbstractLoginDialog::serverSelected);
        const QString port = QString::number(tls.serverPort());
        fillServerForm("Lab", int(ConnectionMode::HttpsSelfSigned), "localhost", port, port);
        child<QPushButton>(m_dialog.get(), "connectToServerButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(answers.questions().size(), 1, WaitMs);
        QCOMPARE(answers.questions().first().kind, ModalQuestion::Kind::Question);
        QVERIFY(answers.questions().first().text.contains(DatabaseHelper::fingerprintText(digest)));
        if (accept) {
            QTRY_COMPARE_WITH_TIMEOUT(selected.count(), 1, WaitMs);
            QCOMPARE(m_auth->lastTestConfiguration().pinnedCertificateSha256, digest);
            QCOMPARE(DatabaseHelper::getCurrentDatabaseConnection()->pinnedCertificateSha256, digest);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->connectionTestResultLabel()->isHidden(), WaitMs);
            QCOMPARE(m_dialog->connectionTestResultLabel()->text(), QStringLiteral("Signal socket is unreachable."));
            QCOMPARE(selected.count(), 0);
            QVERIFY(!m_auth->calls().contains(QStringLiteral("testLogin")));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->hasPendingManagedTask(), WaitMs);
        QCOMPARE(answers.questions().size(), 1);
    }

    void acceptedLoginIsKept() {
        makeDialog();
        m_auth->onClientLogin = [](QString user, QString password) {
            if (password != QLatin1String("pw"))
                throw APIException(1, QStringLiteral("bad"), QString());
            return acceptedReply(user);
        };
        QSignalSpy loggedIn(m_dialog.get(), &AbstractLoginDialog::loggedIn);
        m_dialog->userNameEdit()->setText(QStringLiteral("admin"));
        m_dialog->passwordEdit()->setText(QStringLiteral("pw"));
        child<QPushButton>(m_dialog.get(), "btnLogIn")->click();
        QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->getEnteredPassword().isEmpty(), WaitMs);
        QCOMPARE(m_dialog->getLoggedInUser(), QStringLiteral("admin"));
        QCOMPARE(m_dialog->getEnteredPassword(), QStringLiteral("pw"));
        QCOMPARE(m_dialog->getLoginResponse().token, QStringLiteral("session-token"));
        QCOMPARE(QSettings().value(QStringLiteral("lastLoggedInAdmin")).toString(), QStringLiteral("admin"));
        QVERIFY(m_dialog->errorLabel()->text().isEmpty());
        QCOMPARE(m_dialog->getConnectionResult().first, true);
        QCOMPARE(m_dialog->getConnectionResult().second->first, 0);
        QVERIFY(!m_auth->lastLanguage().isEmpty());
        QVERIFY(!m_auth->calls().contains(QStringLiteral("clearToken")));
    }

    void refusedReplyKeepsNothing_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("no token") << "token" << -6 << "No authentication token received.";
        QTest::newRow("no company") << "companies" << -7 << "There are no available companies for this operator.";
        QTest::newRow("other version") << "version" << -3 << "This client is incompatible with the server (v0.0.1)."; 
        QTest::newRow("plug-in the client lacks") << "needs" << -4 << "Plugin required to connect: Reports";
        QTest::newRow("plug-in the server lacks") << "lacks" << -5 << "Server missing required plugin: maps";
    }
    void refusedReplyKeepsNothing() {
        QFETCH(QString, fault);
        QFETCH(int, code);
        QFETCH(QString, text);
        makeDialog();
        if (fault == QLatin1String("lacks"))
            m_plugins->names = QStringList{QStringLiteral("maps")};
        m_auth->onClientLogin = [fault](QString user, QString) {
            LoginResponse reply = acceptedReply(user);
            if (fault == QLatin1String("token"))
                reply.token.clear();
            else if (fault == QLatin1String("companies"))
                reply.availableCompaniesAndGroups.clear();
            else if (fault == QLatin1String("version"))
                reply.version = QStringLiteral("0.0.1");
            else if (fault == QLatin1String("needs"))
                reply.loadedPlugins = {LoadedPluginCheck{QStringLiteral("reports"), QStringLiteral("Reports"), false}};
            return reply;
        };
        QSignalSpy loggedIn(m_dialog.get(), &AbstractLoginDialog::loggedIn);
        m_dialog->userNameEdit()->setText(QStringLiteral("admin"));
        m_dialog->passwordEdit()->setText(QStringLiteral("pw"));
        child<QPushButton>(m_dialog.get(), "btnLogIn")->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_dialog->errorLabel()->text(), text, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->hasPendingManagedTask(), WaitMs);
        QCOMPARE(loggedIn.count(), 0);
        QVERIFY(m_dialog->getLoggedInUser().isEmpty());
        QVERIFY(m_dialog->getEnteredPassword().isEmpty());
        QVERIFY(m_dialog->getLoginResponse().token.isEmpty());
        QVERIFY(m_auth->calls().contains(QStringLiteral("clearToken")));
        QCOMPARE(m_dialog->getConnectionResult().first, false);
        QCOMPARE(m_dialog->getConnectionResult().second->first, code);
        QVERIFY(!QSettings().contains(QStringLiteral("lastLoggedInAdmin")));
        const bool offersDownload = fault == QLatin1String("version");
        for (QPushButton* button : m_dialog->downloadClientButtons())
            QCOMPARE(button->isHidden(), !offersDownload);
    }

    void serverOnlyPluginDoesNotRefuse() {
        makeDialog();
        m_plugins->names = QStringList{QStringLiteral("maps")};
        m_auth->onClientLogin = [](QString user, QString) {
            LoginResponse reply = acceptedReply(user);
            reply.loadedPlugins = {LoadedPluginCheck{QStringLiteral("audit"), QStringLiteral("Audit"), true},
                                   LoadedPluginCheck{QStringLiteral("maps"), QStringLiteral("Maps"), false}};
            return reply;
        };
        QSignalSpy loggedIn(m_dialog.get(), &AbstractLoginDialog::loggedIn);
        m_dialog->userNameEdit()->setText(QStringLiteral("admin"));
        child<QPushButton>(m_dialog.get(), "btnLogIn")->click();
        QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, WaitMs);
    }

    void failedRequestClearsThePassword() {
        makeDialog();
        m_auth->onClientLogin = [](QString, QString) -> LoginResponse {
            throw APIException(1, QStringLiteral("Invalid credentials"), QString());
        };
        m_dialog->userNameEdit()->setText(QStringLiteral("admin"));
        m_dialog->passwordEdit()->setText(QStringLiteral("wrong"));
        child<QPushButton>(m_dialog.get(), "btnLogIn")->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_dialog->errorLabel()->text(), QStringLiteral("Invalid username or password."),
                                  WaitMs);
        QVERIFY(m_dialog->passwordEdit()->text().isEmpty());
        QCOMPARE(m_dialog->userNameEdit()->text(), QStringLiteral("admin"));
        QCOMPARE(m_dialog->getConnectionResult().first, false);
        QCOMPARE(m_dialog->getConnectionResult().second->first, 1);
        QVERIFY(m_dialog->getEnteredPassword().isEmpty());
    }

    void severalCompaniesOfferTheStoredDefault() {
        makeDialog();
        QSettings().setValue(AbstractLoginDialog::DEFAULT_COMPANY, 12);
        m_auth->onCompanies = [] { return QList<CompanyAndRelatedAdminGroup>{company(11, "A"), company(12, "B"), company(13, "C")}; };
        m_auth->onCompanySet = [](int) { return true; };
        QSignalSpy chosen(m_dialog.get(), &AbstractLoginDialog::companySelected);
        m_dialog->switchToCompanySelector();
        QTRY_COMPARE_WITH_TIMEOUT(m_dialog->companyComboBox()->count(), 3, WaitMs);
        QCOMPARE(m_dialog->companyStackedWidget()->currentIndex(), 1);
        QCOMPARE(m_dialog->companyComboBox()->currentIndex(), 1);
        QCOMPARE(m_dialog->companyComboBox()->currentText(), QStringLiteral("B"));

        m_dialog->companyComboBox()->setCurrentIndex(2);
        m_dialog->companySelectedButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(chosen.count(), 1, WaitMs);
        QCOMPARE(m_dialog->getSelectedCompany().companyId_, 13);
        QCOMPARE(m_dialog->getSelectedCompany().adminGroupId_, 130);
        QCOMPARE(m_auth->storedCompanyIds(), QList<int>{13});
        QCOMPARE(m_auth->companyIdsSent(), QList<int>{13});
        QCOMPARE(QSettings().value(AbstractLoginDialog::DEFAULT_COMPANY).toInt(), 13);
    }

    void unknownDefaultPicksTheFirst() {
        makeDialog();
        QSettings().setValue(AbstractLoginDialog::DEFAULT_COMPANY, 99);
        m_auth->onCompanies = [] { return QList<CompanyAndRelatedAdminGroup>{company(11, "A"), company(12, "B")}; };
        m_dialog->switchToCompanySelector();
        QTRY_COMPARE_WITH_TIMEOUT(m_dialog->companyComboBox()->count(), 2, WaitMs);
        QCOMPARE(m_dialog->companyComboBox()->currentIndex(), 0);
    }

    void oneCompanyIsChosenAtOnce() {
        makeDialog();
        m_auth->onCompanies = [] { return QList<CompanyAndRelatedAdminGroup>{company(5, "Only")}; };
        m_auth->onCompanySet = [](int) { return true; };
        QSignalSpy chosen(m_dialog.get(), &AbstractLoginDialog::companySelected);
        m_dialog->switchToCompanySelector();
        QTRY_COMPARE_WITH_TIMEOUT(chosen.count(), 1, WaitMs);
        QCOMPARE(m_dialog->companyStackedWidget()->currentIndex(), 0);
        QCOMPARE(m_dialog->getSelectedCompany().companyId_, 5);
        QCOMPARE(m_auth->storedCompanyIds(), QList<int>{5});
        QCOMPARE(m_auth->companyIdsSent(), QList<int>{5});
        QVERIFY(!QSettings().contains(AbstractLoginDialog::DEFAULT_COMPANY));
    }

    void refusedCompanyLeavesThePage() {
        makeDialog();
        zazure::test::LogCapture log;
        m_auth->onCompanies = [] { return QList<CompanyAndRelatedAdminGroup>{company(1, "A"), company(2, "B")}; };
        m_auth->onCompanySet = [](int) { return false; };
        QSignalSpy chosen(m_dialog.get(), &AbstractLoginDialog::companySelected);
        m_dialog->switchToCompanySelector();
        QTRY_COMPARE_WITH_TIMEOUT(m_dialog->companyComboBox()->count(), 2, WaitMs);
        m_dialog->companySelectedButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            !log.linesContaining(QStringLiteral("companyId is not valid"), QtCriticalMsg).isEmpty(), WaitMs);
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(m_dialog->companyStackedWidget()->currentIndex(), 1);
    }

    void noCompanyLeadsBackToTheServers() {
        makeDialog();
        ScopedModalAnswers answers([](const ModalQuestion&) { return ModalAnswer{QMessageBox::Ok, {}}; });
        m_auth->onCompanies = [] { return QList<CompanyAndRelatedAdminGroup>{}; };
        QSignalSpy back(m_dialog.get(), &AbstractLoginDialog::goingToSelectServer);
        m_dialog->switchToCompanySelector();
        QTRY_COMPARE_WITH_TIMEOUT(back.count(), 1, WaitMs);
        QCOMPARE(answers.questions().size(), 1);
        QCOMPARE(answers.questions().first().text,
                 QStringLiteral("There are no available companies for this operator."));
    }

    void failedCompanyListOffersLogout() {
        makeDialog();
        m_auth->onCompanies = []() -> QList<CompanyAndRelatedAdminGroup> {
            throw APIException(2, QStringLiteral("later"), QString());
        };
        QSignalSpy logout(m_dialog.get(), &AbstractLoginDialog::logoutRequested);
        m_dialog->switchToCompanySelector();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->errorLabel()->text().isEmpty(), WaitMs);
        QVERIFY(m_dialog->errorLabel()->text().contains(QStringLiteral("Brute-force protection")));
        QCOMPARE(m_dialog->companyStackedWidget()->currentIndex(), 1);
        QVERIFY(!m_dialog->companySelectedButton()->isEnabled());
        child<QPushButton>(m_dialog.get(), "btnlogout")->click();
        QCOMPARE(logout.count(), 1);
    }

    void screenshot() {
        DatabaseHelper::persistDatabaseConnection(serverNode("HQ", "hq.example.org", ConnectionMode::Https, 8443, 8444));
        makeDialog();
        // The look the application gives it: the shared and the login style sheets.
        QString style;
        for (const char* sheet : {":/qss/common.qss", ":/qss/login.qss"}) {
            QFile file(QString::fromLatin1(sheet));
            if (file.open(QIODevice::ReadOnly))
                style += QString::fromUtf8(file.readAll());
        }
        m_dialog->setStyleSheet(style);
        m_dialog->resize(980, 660);
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/login_dialog.png");
        QVERIFY(m_dialog->grab().save(path));
        m_dialog->stackedWidget()->setCurrentIndex(1);
        QVERIFY(m_dialog->grab().save(QCoreApplication::applicationDirPath() +
                                      QStringLiteral("/login_dialog_servers.png")));
        QVERIFY(QFileInfo(path).size() > 0);
    }

private:
    AbstractLoginDialog::Services services() {
        return {m_auth, m_tasks, m_plugins, m_hooks};
    }

    void makeDialog() {
        m_dialog = std::make_unique<LoginDialog>(&m_language, [](QLocale::Language) {}, services());
    }

    void fillServerForm(const QString& name, int mode, const QString& host, const QString& port,
                        const QString& signalingPort) {
        m_dialog->serverNameEdit()->setText(name);
        m_dialog->connectionTypeComboBox()->setCurrentIndex(mode);
        m_dialog->serverUrlEdit()->setText(host);
        m_dialog->serverPortEdit()->setText(port);
        m_dialog->serverSignalingPortEdit()->setText(signalingPort);
    }

    QLocale::Language m_language = QLocale::English;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_store;
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
    std::shared_ptr<FakeAuthenticationService> m_auth;
    std::shared_ptr<ListedPlugins> m_plugins;
    std::shared_ptr<zazure::client::core::ClientHookRegistry> m_hooks;
    std::unique_ptr<LoginDialog> m_dialog;
};

QTEST_MAIN(LoginDialogTest)
#include "tst_login_dialog.moc"
