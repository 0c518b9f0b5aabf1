// The main window's panels with the product's menu table: the main menu and
// its sub-menu, the logo, page history, disaster and patrol notifications,
// the settings finder, the operator corner and the window title.

#include "../remote/LogCapture.h"
#include "app/MainWindowZazure.h"
#include "app/MenuTable.h"
#include "app/PageBindings.h"
#include "app/PatrolNotificationWidget.h"
#include "zazure_client_core/AuthContext.h"
#include "zazure_client_core/ITaskRegistry.h"
#include "zazure_client_core/LoggedInAdminWidget.h"
#include "zazure_client_core/MainMenu.h"
#include "zazure_client_core/MenuRegistry.h"
#include "zazure_client_core/NavigationHistory.h"
#include "zazure_client_core/PageInterfaces.h"
#include "zazure_client_core/SidePanelWidgets.h"
#include "zazure_client_core/StartDisasterPlanDialog.h"
#include "zazure_client_core/UIFactory.h"
#include "zazure_common/AppConfig.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QToolButton>
#include "zazure_widgets/ModalSeam.h"

#include <QtTest>

using namespace zazure::client;
using zazure::test::LogCapture;

namespace {

using Level = zazure::db::AdminPrivilegeAccessLevel;

template <class I> std::type_index type() { return std::type_index(typeid(I)); }
template <class I> QString name() { return QString::fromStdString(tovk::demangled(type<I>())); }

// Opened in place of the real disaster-plan dialog; keeps what it was given.
class FakeDisasterDialog : public QDialog, public zazure::common::IStartDisasterPlanDialog {
public:
    explicit FakeDisasterDialog(bool stop) : stopPlans(stop) {}
    QDialog* dialog() override { return this; }
    std::type_index getDialogType() const override { return type<zazure::common::IStartDisasterPlanDialog>(); }
    bool stopPlans;
};

// A page the window opens in place of the registered one, to see the state
// it was opened with.
class RecordingPage : public NavigablePage {
public:
    RecordingPage(std::type_index type, QVariantMap state) : m_type(type), m_state(std::move(state)), m_widget(new QWidget) {}
    ~RecordingPage() override { delete m_widget.data(); }
    std::type_index getPageType() const override { return m_type; }
    QVariantMap serialize() const override { return m_state; }
    bool canLeavePage() override { return leavable; }
    bool getHasPendingManagedTask() const override { return false; }
    bool isInitialized() const override { return true; }
    void deinitialize() override {}
    QWidget* widget() override { return m_widget; }

    bool leavable = true;

private:
    std::type_index m_type;
    QVariantMap m_state;
    QPointer<QWidget> m_widget;
};

class FakeTasks : public core::ITaskRegistry {
public:
    int getTaskCount() const override { return count; }
    void start() override {}
    void registerTask(const std::shared_ptr<tovk::common::AsyncTask>&) override {}
    void cancelAll() override {}
    int count = 0;
};

struct Operator {
    int companyId = 1;
    bool administrator = true;
    // Privileges by text when not an administrator.
    QMap<QString, int> privileges;
};

} // namespace

class MainWindowPanelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void everyMenuPictureIsAResource();
    void panelsSitInTheirBars();
    void clickingAMainMenuShowsItsEntries();
    void menuOffersOnlyPermittedEntries_data();
    void menuOffersOnlyPermittedEntries();
    void logoOpensTheDashboard();
    void historyStepsBackWithoutRecording();
    void refusedHistoryStepKeepsThePlace();
    void disasterClick_data();
    void disasterClick();
    void unboundDisasterDialogFailsCleanly();
    void evacuationOpensItsPage();
    void patrolOpensTheLogTab();
    void ctrlKFocusesTheSettingsFinder();
    void settingsFinderOpensPagesAndLogsOut();
    void pickingFromTheFinderOpensThePageOnce();
    void taskProgressShowsWhileTasksRun();
    void operatorCorner();
    void windowTitleByEdition_data();
    void windowTitleByEdition();
    void alertsFollowTheMonitoringPrivilege_data();
    void alertsFollowTheMonitoringPrivilege();

private:
    std::unique_ptr<MainWindowZazure> makeWindow(const Operator& op = Operator());
    QAbstractButton* button(MainWindowZazure& window, const QString& objectName) const {
        return window.findChild<QAbstractButton*>(objectName);
    }

    std::shared_ptr<core::AuthContext> m_auth;
    QLocale::Language m_language = QLocale::English;
};

void MainWindowPanelsTest::initTestCase() {
    zazure::common::AppConfig::ProductEdition = 1;
    core::MenuRegistry::clear();
    bindPages();
    registerMenus();
}

void MainWindowPanelsTest::cleanupTestCase() { core::MenuRegistry::clear(); }

void MainWindowPanelsTest::cleanup() {
    UIFactory::dialogBindings.erase(type<zazure::common::IStartDisasterPlanDialog>());
    zazure::common::AppConfig::ProductEdition = 1;
}

std::unique_ptr<MainWindowZazure> MainWindowPanelsTest::makeWindow(const Operator& op) {
    m_auth = std::make_shared<core::AuthContext>(nullptr);
    m_auth->setSessionIdentity(QStringLiteral("token"), QStringLiteral("operator"), 1, QString(),
                               QStringLiteral("Olga Operator"), QString(), QString(), op.companyId,
                               QStringLiteral("Company"));
    zazure::common::PrivilegeSet set;
    set.administratorGroup = op.administrator;
    for (auto it = op.privileges.cbegin(); it != op.privileges.cend(); ++it)
        set.privileges[zazure::common::Privilege(it.key())] = Level(it.value());
    m_auth->setPrivileges(set);
    auto window = std::make_unique<MainWindowZazure>(nullptr, nullptr, nullptr, nullptr, nullptr, m_auth,
                                                     nullptr, nullptr, nullptr, nullptr, &m_language, false);
    QSignalSpy ready(window->meta(), &core::details::IMainWindowMeta::initializationFinished);
    if (!ready.wait(5000))
        return nullptr;
    return window;
}

void MainWindowPanelsTest::everyMenuPictureIsAResource() {
    QStringList paths;
    for (const auto& menu : core::MenuRegistry::mainMenus)
        paths << menu.second.icon << menu.second.dimmedIcon;
    for (const auto& page : core::MenuRegistry::subMenus)
        if (!page.second.icon.isEmpty())
            paths << page.second.icon << page.second.highlightedIcon;
    QCOMPARE(paths.size(), 9 * 2 + 48 * 2);
    for (const QString& path : qAsConst(paths)) {
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
    }
}

void MainWindowPanelsTest::panelsSitInTheirBars() {
    auto window = makeWindow();
    QVERIFY(window);
    auto* top = window->findChild<QWidget*>(QStringLiteral("topWrapper"));
    auto* sideFront = window->findChild<QWidget*>(QStringLiteral("sideBarFrontPosition"));
    auto* sideStretch = window->findChild<QWidget*>(QStringLiteral("sideBarStretchPositionHolder"));
    auto* sideBack = window->findChild<QWidget*>(QStringLiteral("sideBarBackPosition"));
    QVERIFY(top->isAncestorOf(window->mainMenu()));
    QVERIFY(top->isAncestorOf(window->getSettingsFinder()));
    QVERIFY(sideFront->isAncestorOf(window->findChild<MenuLogo*>()));
    QVERIFY(sideFront->isAncestorOf(window->getHistoryNavigationWidget()));
    QVERIFY(sideStretch->isAncestorOf(window->getSubMenuWidget()));
    QVERIFY(sideBack->isAncestorOf(window->findChild<DisasterNotificationWidget*>()));
    QVERIFY(sideBack->isAncestorOf(window->findChild<TaskProgressNotification*>()));
    QVERIFY(sideBack->isAncestorOf(window->findChild<PatrolNotificationWidget*>()));
    QVERIFY(sideBack->isAncestorOf(window->getLoggedInAdminWidget()));
    QVERIFY(sideBack->isAncestorOf(window->findChild<QFrame*>(QStringLiteral("bottomLineSeparator"))));
    QVERIFY(sideBack->isAncestorOf(window->findChild<TimeWidget*>()));
    QCOMPARE(window->getLoggedInAdminWidget()->property("sideBarMargin").toString(), QStringLiteral("medium"));
    QCOMPARE(window->findChild<TimeWidget*>()->property("sideBarMargin").toString(), QStringLiteral("medium"));
    QVERIFY(window->getMainMenuLayout() && window->getSubMenuLayout());
    // No background task runs and no patrol is under way: both notes are hidden.
    QVERIFY(!window->findChild<TaskProgressNotification*>()->isVisible());
    QVERIFY(!window->findChild<PatrolNotificationWidget*>()->isVisible());
    QVERIFY(window->findChild<TimeWidget*>()->isVisible());
}

void MainWindowPanelsTest::clickingAMainMenuShowsItsEntries() {
    auto window = makeWindow();
    QVERIFY(window);
    QAbstractButton* dashboard = button(*window, name<zazure::common::IDashboardPage>());
    QAbstractButton* systemSettings = button(*window, name<zazure::common::ISettingsPage>());
    QVERIFY(dashboard && systemSettings);
    // After login the dashboard is on show, marked in the open Monitor menu.
    QVERIFY(dashboard->isVisible());
    QVERIFY(!systemSettings->isVisible());
    QVERIFY(dashboard->property("highlighted").toBool());

    QTest::mouseClick(button(*window, name<core::SettingsMenu>()), Qt::LeftButton);
    QVERIFY(systemSettings->isVisible());
    QVERIFY(!dashboard->isVisible());
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IDashboardPage>());

    QTest::mouseClick(systemSettings, Qt::LeftButton);
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::ISettingsPage>());
    QVERIFY(systemSettings->property("highlighted").toBool());
    QVERIFY(!dashboard->property("highlighted").toBool());
    QVERIFY(button(*window, name<core::SettingsMenu>())->isChecked());
    QVERIFY(!button(*window, name<core::MonitorMenu>())->isChecked());
}

void MainWindowPanelsTest::menuOffersOnlyPermittedEntries_data() {
    QTest::addColumn<int>("companyId");
    QTest::addColumn<bool>("administrator");
    QTest::addColumn<int>("monitorEntries");
    QTest::addColumn<int>("settingsEntries");
    QTest::addColumn<bool>("advancedShown");
    QTest::addColumn<int>("finderEntries");
    QTest::newRow("manager company") << 1 << true << 8 << 9 << true << 48 + 1;
    QTest::newRow("no companies") << 0 << true << 8 << 9 << true << 48 + 1;
    QTest::newRow("other company") << 2 << true << 8 << 5 << false << 48 - 11 + 1;
    QTest::newRow("dashboard only") << 1 << false << 1 << 0 << false << 1 + 1;
}

void MainWindowPanelsTest::menuOffersOnlyPermittedEntries() {
    QFETCH(int, companyId);
    QFETCH(bool, administrator);
    QFETCH(int, monitorEntries);
    QFETCH(int, settingsEntries);
    QFETCH(bool, advancedShown);
    QFETCH(int, finderEntries);
    Operator op;
    op.companyId = companyId;
    op.administrator = administrator;
    op.privileges.insert(name<zazure::common::IDashboardPage>(), 1);
    auto window = makeWindow(op);
    QVERIFY(window);
    const auto count = [&](std::type_index menu) {
        int offered = 0;
        for (const std::type_index& page : core::MenuRegistry::subMenuStructure.at(menu))
            if (button(*window, QString::fromStdString(tovk::demangled(page))))
                ++offered;
        return offered;
    };
    QCOMPARE(count(type<core::MonitorMenu>()), monitorEntries);
    QCOMPARE(count(type<core::SettingsMenu>()), settingsEntries);
    QCOMPARE(button(*window, name<core::AdvancedControlMenu>())->isVisible(), advancedShown);
    QCOMPARE(button(*window, name<core::SettingsMenu>())->isVisible(), settingsEntries > 0);
    QVERIFY(button(*window, name<core::MonitorMenu>())->isVisible());
    // The finder offers the same pages, and the logout.
    QCOMPARE(window->getSettingsFinder()->completer()->model()->rowCount(), finderEntries);
}

void MainWindowPanelsTest::logoOpensTheDashboard() {
    auto window = makeWindow();
    QVERIFY(window);
    window->navigateToPage(type<zazure::common::IAboutPage>());
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IAboutPage>());
    auto* logo = window->findChild<MenuLogo*>();
    QVERIFY(logo);
    QTest::mouseClick(logo, Qt::LeftButton);
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IDashboardPage>());
    // On the dashboard the logo asks for it again: a new dashboard is shown.
    LogCapture log;
    const auto before = window->getCurrentPage();
    QTest::mouseClick(logo, Qt::LeftButton);
    QVERIFY(window->getCurrentPage() != before);
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IDashboardPage>());
    QCOMPARE(log.linesContaining(QStringLiteral("Navigated to page:"), QtInfoMsg).size(), 1);
}

void MainWindowPanelsTest::historyStepsBackWithoutRecording() {
    auto window = makeWindow();
    QVERIFY(window);
    window->navigateToPage(type<zazure::common::IAboutPage>());
    window->navigateToPage(type<zazure::common::ISettingsPage>());
    auto history = window->getNavigationHistory();
    QCOMPARE(history->entries().size(), 2); // dashboard, about
    HistoryNavigationWidget* widget = window->getHistoryNavigationWidget();
    QToolButton* back = widget->backButton();
    QVERIFY(back->isEnabled());
    QCOMPARE(back->text(), QStringLiteral("About"));

    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IAboutPage>());
    QCOMPARE(history->entries().size(), 2);
    // A second click at once is not taken: one step per 200 ms.
    QVERIFY(!widget->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IAboutPage>());
    QTRY_VERIFY_WITH_TIMEOUT(widget->isEnabled(), 2000);

    // The next step goes further back, to the dashboard.
    QCOMPARE(back->text(), QStringLiteral("Dashboard"));
    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IDashboardPage>());
    QCOMPARE(history->entries().size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(widget->isEnabled(), 2000);
    QVERIFY(!back->isEnabled()); // nothing older

    // Opening a page from the menu starts over from the newest entry.
    window->navigateToPage(type<zazure::common::IHelpPage>());
    QCOMPARE(history->entries().size(), 3);
    QCOMPARE(back->text(), QStringLiteral("Dashboard"));
    QVERIFY(back->isEnabled());
}

void MainWindowPanelsTest::refusedHistoryStepKeepsThePlace() {
    auto window = makeWindow();
    QVERIFY(window);
    std::shared_ptr<RecordingPage> settings;
    MainWindowZazure::PageEntry entry;
    entry.privilege = name<zazure::common::ISettingsPage>();
    entry.creator = [&settings](const QVariantMap& state, const QVariantMap&) {
        settings = std::make_shared<RecordingPage>(type<zazure::common::ISettingsPage>(), state);
        return settings;
    };
    window->registerPage(type<zazure::common::ISettingsPage>(), entry);
    window->navigateToPage(type<zazure::common::IAboutPage>());
    window->navigateToPage(type<zazure::common::ISettingsPage>());
    QVERIFY(settings);
    settings->leavable = false;
    HistoryNavigationWidget* widget = window->getHistoryNavigationWidget();
    QTest::mouseClick(widget->backButton(), Qt::LeftButton);
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::ISettingsPage>());
    QCOMPARE(widget->backButton()->text(), QStringLiteral("About"));
    QTRY_VERIFY_WITH_TIMEOUT(widget->isEnabled(), 2000);
    settings->leavable = true;
    QTest::mouseClick(widget->backButton(), Qt::LeftButton);
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IAboutPage>());
}

void MainWindowPanelsTest::disasterClick_data() {
    QTest::addColumn<int>("cancelFireAlertLevel");
    QTest::addColumn<bool>("dialogOpens");
    QTest::newRow("full access") << 2 << true;
    QTest::newRow("restricted access") << 1 << false;
    QTest::newRow("no privilege") << 0 << false;
}

void MainWindowPanelsTest::disasterClick() {
    QFETCH(int, cancelFireAlertLevel);
    QFETCH(bool, dialogOpens);
    QPointer<FakeDisasterDialog> opened;
    UIFactory::dialogBindings[type<zazure::common::IStartDisasterPlanDialog>()] =
        [&opened](tovk::any const& packed) -> zazure::common::IDialogBase* {
        const auto& arguments = tovk::any_cast<const zazure::common::IStartDisasterPlanDialog::Arguments&>(packed);
        auto* dialog = new FakeDisasterDialog(std::get<0>(arguments));
        opened = dialog;
        return dialog;
    };
    Operator op;
    op.administrator = false;
    op.privileges.insert(name<zazure::common::IDashboardPage>(), 1);
    op.privileges.insert(name<zazure::common::IDisasterRecoveryPage>(), 1);
    if (cancelFireAlertLevel > 0)
        op.privileges.insert(QStringLiteral("CancelFireAlert"), cancelFireAlertLevel);
    auto window = makeWindow(op);
    QVERIFY(window);
    auto* disaster = window->findChild<DisasterNotificationWidget*>();
    bool stopPlans = false;
    bool modal = false;
    ScopedModalAnswers answers([&](const ModalQuestion& question) {
        if (auto* dialog = dynamic_cast<FakeDisasterDialog*>(question.dialog)) {
            stopPlans = dialog->stopPlans;
            modal = dialog->isModal();
        }
        ModalAnswer answer;
        answer.button = QMessageBox::Cancel;
        return answer;
    });
    QTest::mouseClick(disaster->disasterButton(), Qt::LeftButton);
    QCOMPARE(!opened.isNull(), dialogOpens);
    if (dialogOpens) {
        // Run modally, then let go.
        QCOMPARE(answers.questions().size(), 1);
        QCOMPARE(int(answers.questions().first().kind), int(ModalQuestion::Kind::Dialog));
        QCOMPARE(answers.questions().first().title, QStringLiteral("Stop disaster plans"));
        QVERIFY(stopPlans);
        QVERIFY(modal);
        QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IDashboardPage>());
        QTRY_VERIFY(opened.isNull());
    } else {
        QVERIFY(answers.questions().isEmpty());
        QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IDisasterRecoveryPage>());
    }
}

void MainWindowPanelsTest::unboundDisasterDialogFailsCleanly() {
    Operator op;
    op.administrator = false;
    op.privileges.insert(name<zazure::common::IDashboardPage>(), 1);
    op.privileges.insert(QStringLiteral("CancelFireAlert"), 2);
    auto window = makeWindow(op);
    QVERIFY(window);
    LogCapture log;
    QTest::mouseClick(window->findChild<DisasterNotificationWidget*>()->disasterButton(), Qt::LeftButton);
    QCOMPARE(log.linesContaining(QStringLiteral("No dialog is bound"), QtCriticalMsg).size(), 1);
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IDashboardPage>());
}

void MainWindowPanelsTest::evacuationOpensItsPage() {
    Operator op;
    op.administrator = false;
    op.privileges.insert(name<zazure::common::IDashboardPage>(), 1);
    auto window = makeWindow(op);
    QVERIFY(window);
    QTest::mouseClick(window->findChild<DisasterNotificationWidget*>()->evacuationButton(), Qt::LeftButton);
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IEvacuationPage>());
    // The page outside the menus leaves the marked entry alone.
    QVERIFY(window->mainMenu()->highlightedPage() == type<zazure::common::IDashboardPage>());
}

void MainWindowPanelsTest::patrolOpensTheLogTab() {
    auto window = makeWindow();
    QVERIFY(window);
    MainWindowZazure::PageEntry entry;
    entry.privilege = name<zazure::common::IPatrolPage>();
    entry.creator = [](const QVariantMap& state, const QVariantMap&) {
        return std::make_shared<RecordingPage>(type<zazure::common::IPatrolPage>(), state);
    };
    window->registerPage(type<zazure::common::IPatrolPage>(), entry);
    auto* patrol = window->findChild<PatrolNotificationWidget*>();
    patrol->setOngoingRoutes(2);
    QVERIFY(patrol->isVisible());
    QCOMPARE(patrol->routesText(), QStringLiteral("2 routes"));
    QTest::mouseClick(patrol, Qt::LeftButton);
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IPatrolPage>());
    QCOMPARE(window->getCurrentPage()->serialize().value(QStringLiteral("currentTab")).toInt(), 1);
}

void MainWindowPanelsTest::ctrlKFocusesTheSettingsFinder() {
    auto window = makeWindow();
    QVERIFY(window);
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    window->mainMenu()->setFocus();
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(window->getSettingsFinder()->lineEdit()->hasFocus(), 2000);
}

void MainWindowPanelsTest::settingsFinderOpensPagesAndLogsOut() {
    auto window = makeWindow();
    QVERIFY(window);
    SettingsFinderWidget* finder = window->getSettingsFinder();
    QVERIFY(finder->activate(QStringLiteral("about")));
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IAboutPage>());
    QVERIFY(!finder->activate(QStringLiteral("no such page")));
    QSignalSpy logout(window->meta(), &core::details::IMainWindowMeta::logoutRequested);
    QVERIFY(finder->activate(QStringLiteral("Log out")));
    QCOMPARE(logout.size(), 1);
}

void MainWindowPanelsTest::pickingFromTheFinderOpensThePageOnce() {
    auto window = makeWindow();
    QVERIFY(window);
    QApplication::setActiveWindow(window.get());
    QLineEdit* edit = window->getSettingsFinder()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Abou"));
    QAbstractItemView* popup = window->getSettingsFinder()->completer()->popup();
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 2000);
    LogCapture log;
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(window->getCurrentPage()->getPageType() == type<zazure::common::IAboutPage>());
    QCOMPARE(log.linesContaining(QStringLiteral("Navigated to page:"), QtInfoMsg).size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(edit->text().isEmpty(), 2000);
}

void MainWindowPanelsTest::taskProgressShowsWhileTasksRun() {
    auto tasks = std::make_shared<FakeTasks>();
    TaskProgressNotification note(tasks);
    QVERIFY(note.isHidden());
    tasks->count = 2;
    note.refresh();
    QVERIFY(!note.isHidden());
    QCOMPARE(note.text(), QStringLiteral("2 background tasks running"));
    tasks->count = 0;
    note.refresh();
    QVERIFY(note.isHidden());
}

void MainWindowPanelsTest::operatorCorner() {
    auto window = makeWindow();
    QVERIFY(window);
    LoggedInAdminWidget* corner = window->getLoggedInAdminWidget();
    QCOMPARE(corner->adminDisplayname(), QStringLiteral("Olga Operator"));
    window->setLoggedInName(QStringLiteral("Otto"));
    QCOMPARE(corner->adminDisplayname(), QStringLiteral("Otto"));

    // Operator settings: the password flow starts and nothing logs out.
    QSignalSpy logout(window->meta(), &core::details::IMainWindowMeta::logoutRequested);
    QTest::mouseClick(corner->preferencesButton(), Qt::LeftButton);
    QVERIFY(window->isPasswordChangeRequested());
    QCOMPARE(logout.size(), 0);
    QTest::mouseClick(corner->logoutButton(), Qt::LeftButton);
    QCOMPARE(logout.size(), 1);
}

void MainWindowPanelsTest::windowTitleByEdition_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("product");
    QTest::newRow("Lumo") << 0 << QStringLiteral("Zazure Lumo v");
    QTest::newRow("Plena") << 1 << QStringLiteral("Zazure Arvenna v");
}

void MainWindowPanelsTest::windowTitleByEdition() {
    QFETCH(int, edition);
    QFETCH(QString, product);
    zazure::common::AppConfig::ProductEdition = edition;
    auto window = makeWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), product + zazure::common::AppConfig::VersionNumber);
}

void MainWindowPanelsTest::alertsFollowTheMonitoringPrivilege_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("handled");
    QTest::newRow("restricted") << 1 << true;
    QTest::newRow("none") << 0 << false;
}

void MainWindowPanelsTest::alertsFollowTheMonitoringPrivilege() {
    QFETCH(int, level);
    QFETCH(bool, handled);
    Operator op;
    op.administrator = false;
    op.privileges.insert(name<zazure::common::IDashboardPage>(), 1);
    if (level > 0)
        op.privileges.insert(name<zazure::common::IMonitoringPage>(), level);
    auto window = makeWindow(op);
    QVERIFY(window);
    QCOMPARE(window->shouldHandleAlerts(), handled);
}

QTEST_MAIN(MainWindowPanelsTest)
#include "tst_main_window_panels.moc"
