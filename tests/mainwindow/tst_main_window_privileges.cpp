// The main menu and its side-bar entries follow the operator's privileges:
// the session's authentication context asks the loopback server for them and
// listens to the server's pushes over a real push channel, and the window's
// menu is built or rebuilt from what it holds.

#include "../remote/LogCapture.h"
#include "app/MainWindowZazure.h"
#include "app/MenuTable.h"
#include "app/PageBindings.h"
#include "remote/proxies/RemoteAuthenticationService.h"
#include "support/LoopbackServer.h"
#include "support/TaskTestSupport.h"
#include "zazure_client_core/AuthContext.h"
#include "zazure_client_core/MainMenu.h"
#include "zazure_client_core/MenuRegistry.h"
#include "zazure_client_core/NavigationHistory.h"
#include "zazure_client_core/PageInterfaces.h"
#include "zazure_client_core/SidePanelWidgets.h"
#include "zazure_common/AppConfig.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_remote_common/SignalClient.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCompleter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace zazure::client;
using zazure::remote::RemoteAuthenticationService;
using zazure::remote::RemoteServiceBase;
using zazure::remote::SignalClient;
using zazure::test::LogCapture;
using Server = zazure::test::LoopbackServer;
using Reply = zazure::test::LoopbackServer::ScriptedReply;

namespace {

constexpr int patienceMs = 10000;
const QString Service = QStringLiteral("AuthenticationService");

template <class I> std::type_index type() { return std::type_index(typeid(I)); }
QString nameOf(std::type_index type) { return QString::fromStdString(tovk::demangled(type)); }
template <class I> QString name() { return nameOf(type<I>()); }

// A privilege set as the server writes it: an administrator holds every
// privilege; otherwise the pages named, each at full control.
QByteArray privilegesJson(bool administrator, const QStringList& pages = {}) {
    QByteArrayList entries;
    for (const QString& page : pages)
        entries << R"({"key": {"privilege": ")" + page.toUtf8() + R"("}, "value": "FullControl"})";
    return R"({"privileges": [)" + entries.join(", ") + R"(], "administratorGroup": )" +
           (administrator ? "true" : "false") + "}";
}

QStringList allPages() {
    QStringList pages;
    for (const std::type_index& menu : core::MenuRegistry::mainMenuOrder)
        for (const std::type_index& page : core::MenuRegistry::subMenuStructure.at(menu))
            pages << nameOf(page);
    return pages;
}

QStringList allMenus() {
    QStringList menus;
    for (const std::type_index& menu : core::MenuRegistry::mainMenuOrder)
        menus << nameOf(menu);
    return menus;
}

} // namespace

class MainWindowPrivilegesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void fullMenuWhenPrivilegesComeLate_data();
    void fullMenuWhenPrivilegesComeLate();
    void privilegesPushRebuildsTheMenu_data();
    void privilegesPushRebuildsTheMenu();
    void rebuildsKeepOneButtonEachAndThePageOnShow();
    void pushOvertakingTheLoadWins();

private:
    // A session's authentication context over the loopback server; the
    // server answers the privileges with the given set, held back delayMs.
    std::shared_ptr<core::AuthContext> makeSession(const QByteArray& privileges, int delayMs = 0);
    std::unique_ptr<MainWindowZazure> makeWindow();
    // The token under which the session listens to privilege changes.
    QString subscriptionToken() const;
    void pushPrivileges(const QByteArray& privileges);

    // The main-menu buttons and side-bar entries on offer, by object name.
    QStringList visibleMenus(MainWindowZazure& window) const;
    QStringList entries(MainWindowZazure& window) const;

    std::unique_ptr<Server> m_server;
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
    std::shared_ptr<SignalClient> m_client;
    std::shared_ptr<RemoteAuthenticationService> m_proxy;
    std::shared_ptr<core::AuthContext> m_auth;
    QLocale::Language m_language = QLocale::English;
};

void MainWindowPrivilegesTest::initTestCase() {
    zazure::common::AppConfig::ProductEdition = 1;
    core::MenuRegistry::clear();
    bindPages();
    registerMenus();

    m_server = std::make_unique<Server>();
    m_tasks = zazure::test::makeTaskService(4);
    auto config = std::make_shared<zazure::common::ServerConfiguration>(m_server->configuration());
    RemoteServiceBase::setConfig(config);
    RemoteServiceBase::initRemoteProxy();
    RemoteServiceBase::currentToken->set(QStringLiteral("session-token"));
    RemoteServiceBase::currentCompanyId->set(-1);
    m_client = std::make_shared<SignalClient>();
    m_client->initialize(config, RemoteServiceBase::currentToken,
                         RemoteServiceBase::currentCompanyId, RemoteServiceBase::getWorkerThread());
    m_client->authenticate();
    QVERIFY(m_server->waitForAuthenticated(1, patienceMs));
    m_proxy = std::make_shared<RemoteAuthenticationService>(m_tasks, nullptr, m_client);
}

void MainWindowPrivilegesTest::cleanupTestCase() {
    m_proxy.reset();
    m_client->deinitialize();
    m_client.reset();
    RemoteServiceBase::deinitRemoteProxy();
    RemoteServiceBase::currentToken->set(QString());
    m_tasks.reset();
    m_server.reset();
    core::MenuRegistry::clear();
}

void MainWindowPrivilegesTest::init() {
    m_server->reset();
    m_server->reply(Service, QStringLiteral("listenToPrivilegeChanges"), Reply::envelope());
    m_server->reply(Service, QStringLiteral("_removeCallback"), Reply::envelope());
}

void MainWindowPrivilegesTest::cleanup() {
    if (m_auth)
        m_auth->waitForPrivileges(patienceMs);
    m_auth.reset();
}

std::shared_ptr<core::AuthContext>
MainWindowPrivilegesTest::makeSession(const QByteArray& privileges, int delayMs) {
    Reply reply = Reply::envelope(privileges);
    reply.delayMs = delayMs;
    m_server->reply(Service, QStringLiteral("getPrivileges"), reply);
    auto auth = std::make_shared<core::AuthContext>(m_proxy);
    auth->setSessionIdentity(QStringLiteral("session-token"), QStringLiteral("operator"), 1,
                             QString(), QStringLiteral("Olga Operator"), QString(), QString(), 1,
                             QStringLiteral("Company"));
    return auth;
}

std::unique_ptr<MainWindowZazure> MainWindowPrivilegesTest::makeWindow() {
    auto window = std::make_unique<MainWindowZazure>(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                     m_auth, nullptr, nullptr, nullptr, nullptr,
                                                     &m_language, false);
    QSignalSpy ready(window->meta(), &core::details::IMainWindowMeta::initializationFinished);
    if (!ready.wait(patienceMs))
        return nullptr;
    return window;
}

QString MainWindowPrivilegesTest::subscriptionToken() const {
    const auto requests = m_server->requestsTo(Service, QStringLiteral("listenToPrivilegeChanges"));
    if (requests.isEmpty())
        return QString();
    static const QRegularExpression uuid(QStringLiteral(
        "\\{?[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}\\}?"));
    return uuid.match(QString::fromUtf8(requests.last().body)).captured(0);
}

void MainWindowPrivilegesTest::pushPrivileges(const QByteArray& privileges) {
    m_server->push(Server::callbackFrame(Service, subscriptionToken(), privileges,
                                         QStringLiteral("common::PrivilegeSet")));
}

QStringList MainWindowPrivilegesTest::visibleMenus(MainWindowZazure& window) const {
    QStringList shown;
    for (const QString& menu : allMenus())
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>(menu))
            if (button->isVisible())
                shown << menu;
    return shown;
}

QStringList MainWindowPrivilegesTest::entries(MainWindowZazure& window) const {
    // Each found button counts: a duplicate shows up twice.
    QStringList found;
    for (const QString& page : allPages())
        for (int i = window.findChildren<QAbstractButton*>(page).size(); i > 0; --i)
            found << page;
    return found;
}

void MainWindowPrivilegesTest::fullMenuWhenPrivilegesComeLate_data() {
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("loadBeforeWindow");
    QTest::addColumn<bool>("serverPushes");
    // The session asks at entry, the window opens while the answer is away.
    QTest::newRow("held back 300 ms") << 300 << true << true;
    QTest::newRow("held back 1500 ms") << 1500 << true << true;
    // The answer comes only after the panels were built.
    QTest::newRow("after the panels") << 300 << false << true;
    // A server that cannot push privilege changes still gives the privileges.
    QTest::newRow("no pushes") << 300 << true << false;
}

void MainWindowPrivilegesTest::fullMenuWhenPrivilegesComeLate() {
    QFETCH(int, delayMs);
    QFETCH(bool, loadBeforeWindow);
    QFETCH(bool, serverPushes);
    if (!serverPushes)
        m_server->reply(Service, QStringLiteral("listenToPrivilegeChanges"),
                        Reply::failure(12, QStringLiteral("Not offered")));
    LogCapture log;
    m_auth = makeSession(privilegesJson(true), delayMs);
    if (loadBeforeWindow)
        m_auth->loadPrivileges()->runUnmanaged();
    auto window = makeWindow();
    QVERIFY(window);
    if (!loadBeforeWindow) {
        // Nothing is offered yet.
        QCOMPARE(visibleMenus(*window), QStringList());
        QCOMPARE(entries(*window), QStringList());
        m_auth->loadPrivileges()->runUnmanaged();
    }
    QTRY_COMPARE_WITH_TIMEOUT(visibleMenus(*window), allMenus(), patienceMs);
    QCOMPARE(allMenus().size(), 9);
    QCOMPARE(entries(*window), allPages());
    // The finder offers the same pages, and the logout.
    QCOMPARE(window->getSettingsFinder()->completer()->model()->rowCount(), allPages().size() + 1);
    // The first menu is open, with its entries in the side bar.
    auto* monitor = window->findChild<QAbstractButton*>(name<core::MonitorMenu>());
    QVERIFY(monitor->isChecked());
    auto* dashboard = window->findChild<QAbstractButton*>(name<zazure::common::IDashboardPage>());
    QVERIFY(dashboard->isVisible());
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("sideBarWrapper"))->isAncestorOf(dashboard));
    QVERIFY(window->getCurrentPage());
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IDashboardPage>());
    QCOMPARE(log.linesContaining(QStringLiteral("will not be followed"), QtWarningMsg).size(),
             serverPushes ? 0 : 1);
}

void MainWindowPrivilegesTest::privilegesPushRebuildsTheMenu_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QStringList>("pages");
    const QString dashboard = name<zazure::common::IDashboardPage>();
    const QString about = name<zazure::common::IAboutPage>();
    const QString settings = name<zazure::common::ISettingsPage>();
    const QString monitor = name<core::MonitorMenu>();
    QTest::newRow("taken away") << privilegesJson(true) << privilegesJson(false, {dashboard, about})
                                << QStringList{monitor, name<core::HelpMenu>()}
                                << QStringList{dashboard, about};
    QTest::newRow("given") << privilegesJson(false, {dashboard}) << privilegesJson(true)
                           << allMenus() << allPages();
    QTest::newRow("one more menu") << privilegesJson(false, {dashboard})
                                   << privilegesJson(false, {dashboard, settings})
                                   << QStringList{monitor, name<core::SettingsMenu>()}
                                   << QStringList{dashboard, settings};
    QTest::newRow("every one taken away") << privilegesJson(true) << privilegesJson(false)
                                          << QStringList() << QStringList();
}

void MainWindowPrivilegesTest::privilegesPushRebuildsTheMenu() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, menus);
    QFETCH(QStringList, pages);
    m_auth = makeSession(before);
    m_auth->loadPrivileges()->runUnmanaged();
    auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(!subscriptionToken().isEmpty());
    const QStringList menusBefore = visibleMenus(*window);
    QVERIFY(menusBefore != menus);

    pushPrivileges(after);
    QTRY_COMPARE_WITH_TIMEOUT(visibleMenus(*window), menus, patienceMs);
    QCOMPARE(entries(*window), pages);
    QCOMPARE(window->getSettingsFinder()->completer()->model()->rowCount(), pages.size() + 1);
    // The pages now offered open from the side bar; one taken away is refused.
    for (const QString& page : pages) {
        auto* entry = window->findChild<QAbstractButton*>(page);
        QVERIFY2(entry, qPrintable(page));
    }
    const QString settings = name<zazure::common::ISettingsPage>();
    window->navigateToPage(type<zazure::common::ISettingsPage>());
    QCOMPARE(window->getCurrentPage() && window->getCurrentPage()->getPageType() ==
                                             type<zazure::common::ISettingsPage>(),
             pages.contains(settings));
}

void MainWindowPrivilegesTest::rebuildsKeepOneButtonEachAndThePageOnShow() {
    const QString dashboard = name<zazure::common::IDashboardPage>();
    const QString settings = name<zazure::common::ISettingsPage>();
    m_auth = makeSession(privilegesJson(true));
    m_auth->loadPrivileges()->runUnmanaged();
    auto window = makeWindow();
    QVERIFY(window);
    // The operator opens the system settings from the Settings menu.
    QTest::mouseClick(window->findChild<QAbstractButton*>(name<core::SettingsMenu>()),
                      Qt::LeftButton);
    QTest::mouseClick(window->findChild<QAbstractButton*>(settings), Qt::LeftButton);
    const auto page = window->getCurrentPage();
    QVERIFY(page && page->getPageType() == type<zazure::common::ISettingsPage>());

    const QByteArray some = privilegesJson(false, {dashboard, settings});
    const QByteArray all = privilegesJson(true);
    const QList<QByteArray> pushes{some, all, some, all, some};
    const QList<int> expectedEntries{2, allPages().size(), 2, allPages().size(), 2};
    for (int i = 0; i < pushes.size(); ++i) {
        pushPrivileges(pushes.at(i));
        QTRY_COMPARE_WITH_TIMEOUT(entries(*window).size(), expectedEntries.at(i), patienceMs);
        // One button per offered page and per main menu, however often rebuilt.
        QCOMPARE(entries(*window).removeDuplicates(), 0);
        for (const QString& menu : allMenus())
            QCOMPARE(window->findChildren<QAbstractButton*>(menu).size(), 1);
        // The page on show and the chosen menu stay; the entry stays marked.
        QCOMPARE(window->getCurrentPage(), page);
        QVERIFY(window->mainMenu()->selectedMenu() == type<core::SettingsMenu>());
        auto* entry = window->findChild<QAbstractButton*>(settings);
        QVERIFY(entry->isVisible());
        QVERIFY(entry->property("highlighted").toBool());
        QVERIFY(!window->findChild<QAbstractButton*>(dashboard)->isVisible());
    }

    // The Settings menu taken away: the page stays, its menu and entry go,
    // and the side bar shows a menu the operator may use.
    pushPrivileges(privilegesJson(false, {dashboard}));
    QTRY_COMPARE_WITH_TIMEOUT(entries(*window), QStringList{dashboard}, patienceMs);
    QCOMPARE(window->getCurrentPage(), page);
    QCOMPARE(visibleMenus(*window), QStringList{name<core::MonitorMenu>()});
    QVERIFY(window->mainMenu()->selectedMenu() == type<core::MonitorMenu>());
    QVERIFY(window->findChild<QAbstractButton*>(dashboard)->isVisible());
}

void MainWindowPrivilegesTest::pushOvertakingTheLoadWins() {
    const QString dashboard = name<zazure::common::IDashboardPage>();
    // The load's answer is held back long enough for a push to overtake it.
    m_auth = makeSession(privilegesJson(true), 1500);
    QSignalSpy changed(m_auth->meta(), &core::details::IAuthContextMeta::privilegesChanged);
    m_auth->loadPrivileges()->runUnmanaged();
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->requestsTo(Service, QStringLiteral("getPrivileges")).size(), 1, patienceMs);
    // Subscribed before the privileges were asked for.
    QCOMPARE(m_server->requestsTo(Service, QStringLiteral("listenToPrivilegeChanges")).size(), 1);
    pushPrivileges(privilegesJson(false, {dashboard}));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, patienceMs);
    QVERIFY(m_auth->waitForPrivileges(patienceMs));
    const auto level = zazure::db::AdminPrivilegeAccessLevel(1);
    QVERIFY(m_auth->hasPrivilege(dashboard, level));
    QVERIFY(!m_auth->hasPrivilege(name<zazure::common::ISettingsPage>(), level));
    QCOMPARE(changed.count(), 1);

    // The session's end tells the server once.
    const QString token = subscriptionToken();
    const auto removals = [this, token] {
        int count = 0;
        for (const auto& request : m_server->requestsTo(Service, QStringLiteral("_removeCallback")))
            count += request.body.contains(token.toUtf8()) ? 1 : 0;
        return count;
    };
    m_auth.reset();
    QTRY_COMPARE_WITH_TIMEOUT(removals(), 1, patienceMs);
    QTest::qWait(200);
    QCOMPARE(removals(), 1);
}

QTEST_MAIN(MainWindowPrivilegesTest)
#include "tst_main_window_privileges.moc"
