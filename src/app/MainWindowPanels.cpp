// The product's panels of the main window: the main menu and the settings
// finder in the top bar; the logo, page history, sub-menu, notifications,
// the logged-in operator and the clock in the side bar.

#include "app/MainWindowZazure.h"

#include "app/PatrolNotificationWidget.h"
#include "zazure_client_core/IAuthContext.h"
#include "zazure_client_core/LoggedInAdminWidget.h"
#include "zazure_client_core/MainMenu.h"
#include "zazure_client_core/MenuRegistry.h"
#include "zazure_client_core/NavigationHistory.h"
#include "zazure_client_core/PageInterfaces.h"
#include "zazure_client_core/SidePanelWidgets.h"
#include "zazure_client_core/StartDisasterPlanDialog.h"
#include "zazure_client_core/UIFactory.h"
#include "zazure_common/AppConfig.h"
#include "zazure_widgets/ModalSeam.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

namespace zazure::client {

namespace {

// A saved page that opens the page on the given tab.
QVariantMap savedPageOnTab(int tab) {
    QVariantMap state;
    state.insert(QStringLiteral("currentTab"), tab);
    return state;
}

// The window is already on show when the panels are built: a widget placed
// now comes up at once rather than a turn later, unless it hid itself.
template <class W> W* showPlaced(W* widget) {
    if (!(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        widget->show();
    return widget;
}

// Style sheets read dynamic properties when a widget is polished.
void setStyleProperty(QWidget* widget, const char* name, const QString& value) {
    widget->setProperty(name, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

void MainWindowZazure::applyWindowTitle() {
    const QString product = zazure::common::AppConfig::ProductEdition == 0 ? QStringLiteral("Zazure Lumo v")
                                                                            : QStringLiteral("Zazure Arvenna v");
    setWindowTitle(product + zazure::common::AppConfig::VersionNumber);
}

void MainWindowZazure::initTopPanel() {
    // Connected before the menu reads the privileges: a change that comes in
    // while it is built is not missed.
    if (m_authContext)
        connect(m_authContext->meta(), &core::details::IAuthContextMeta::privilegesChanged, this,
                &MainWindowZazure::onPrivilegesChanged, Qt::UniqueConnection);
    const MainMenu::Structure structure = MainMenu::initMenuStructure(Qt::Horizontal, m_authContext, this);
    m_mainMenu = structure.menu;
    mainMenuLayout = structure.menuLayout;
    subMenuWidget = structure.subMenuWidget;
    subMenuLayout = structure.subMenuLayout;
    connect(m_mainMenu, &MainMenu::requestNavigation, this,
            [this](std::type_index page) { navigateToPage(page, {}, {}, true); });
    showPlaced(insertToTopBar(m_mainMenu, Stretch));

    settingsFinder = new SettingsFinderWidget(this);
    settingsFinder->setPages(m_mainMenu->offeredPages());
    connect(settingsFinder, &SettingsFinderWidget::logout, this, &MainWindowZazure::doLogout);
    connect(settingsFinder, &SettingsFinderWidget::requestNavigation, this,
            [this](std::type_index page) { navigateToPage(page, {}, {}, true); });
    connect(this, &MainWindowZazure::globalSearch, settingsFinder,
            [finder = settingsFinder] { finder->setFocus(Qt::OtherFocusReason); });
    showPlaced(insertToTopBar(settingsFinder, Back));
}

void MainWindowZazure::initSidePanel() {
    auto* logo = new MenuLogo(this);
    connect(logo, &MenuLogo::clicked, this, [this] {
        navigateToPage(std::type_index(typeid(zazure::common::IDashboardPage)), {}, QVariantMap(), true);
    });
    showPlaced(insertToSideBar(logo, Front));

    historyNavigationWidget = new HistoryNavigationWidget(m_navigationHistory, this);
    connect(historyNavigationWidget, &HistoryNavigationWidget::requestNavigation, this,
            [this](const zazure::common::PageShortcut& shortcut) {
                // Quick repeated clicks would skip pages: one step at a time.
                historyNavigationWidget->setEnabled(false);
                QTimer::singleShot(200, this, [this] {
                    if (historyNavigationWidget)
                        historyNavigationWidget->setEnabled(true);
                });
                // Moving through the history records nothing.
                navigateToPage(shortcut.page, {}, shortcut.savedPage.state, false);
            });
    showPlaced(insertToSideBar(historyNavigationWidget, Front));

    if (m_mainMenu)
        showPlaced(insertToSideBar(subMenuWidget, Stretch));

    auto* disaster = new DisasterNotificationWidget(m_authContext, this);
    connect(disaster, &DisasterNotificationWidget::evacuationClicked, this, [this] {
        navigateToPage(std::type_index(typeid(zazure::common::IEvacuationPage)), {}, QVariantMap(), true);
    });
    connect(disaster, &DisasterNotificationWidget::disasterClicked, this, &MainWindowZazure::onDisasterClicked);
    showPlaced(insertToSideBar(disaster, Back));

    taskProgressNotification = new TaskProgressNotification(m_taskRegistry, this);
    showPlaced(insertToSideBar(taskProgressNotification, Back));

    auto* patrolLayout = new QVBoxLayout;
    patrolLayout->setContentsMargins(0, 0, 0, 0);
    auto* patrol = new PatrolNotificationWidget(m_authContext, this);
    patrolLayout->addWidget(patrol);
    connect(patrol, &PatrolNotificationWidget::navigationRequested, this, [this] {
        // The patrol log is the page's second tab.
        navigateToPage(std::type_index(typeid(zazure::common::IPatrolPage)), {}, savedPageOnTab(1), true);
    });
    QFrame* patrolFrame = insertToSideBar(patrolLayout, Back);
    patrolFrame->setObjectName(QStringLiteral("patrolNotificationFrame"));
    showPlaced(patrolFrame);

    loggedInAdminWidget = new LoggedInAdminWidget(Qt::Vertical, m_authContext, this);
    showPlaced(insertToSideBar(loggedInAdminWidget, Back));
    setStyleProperty(loggedInAdminWidget, "sideBarMargin", QStringLiteral("medium"));
    connect(loggedInAdminWidget, &LoggedInAdminWidget::logoutRequested, this, &MainWindowZazure::doLogout);
    connect(loggedInAdminWidget, &LoggedInAdminWidget::changeCompanyRequested, this,
            &MainWindowZazure::doCompanyChange);
    connect(loggedInAdminWidget, &LoggedInAdminWidget::adminPreferencesRequested, this,
            [this] { changePassword(QString(), false, false); });

    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("bottomLineSeparator"));
    showPlaced(insertToSideBar(separator, Back));

    auto* clock = new TimeWidget(Qt::Vertical, this);
    showPlaced(insertToSideBar(clock, Back));
    setStyleProperty(clock, "sideBarMargin", QStringLiteral("medium"));

    finalizeSideBar();
}

void MainWindowZazure::onPrivilegesChanged() {
    if (!m_mainMenu)
        return;
    if (m_mainMenu->refresh()) {
        qInfo() << "The main menu follows the operator's new privileges.";
        if (settingsFinder)
            settingsFinder->setPages(m_mainMenu->offeredPages());
    }
    // Privileges that came too late for the first page open it now.
    if (m_firstPagePending && !m_currentPage) {
        navigateToPage(std::type_index(typeid(zazure::common::IDashboardPage)));
        m_firstPagePending = !m_currentPage;
    }
}

void MainWindowZazure::onDisasterClicked() {
    if (m_authContext &&
        m_authContext->hasPrivilege(
            zazure::common::Privilege::to(zazure::common::SpecialPrivilege::CancelFireAlert).privilege,
            zazure::db::AdminPrivilegeAccessLevel(2))) {
        // true: the dialog stops the active plans rather than starting new ones.
        UIFactory::openDialog<zazure::common::IStartDisasterPlanDialog>(
            this,
            std::function<void(zazure::common::IStartDisasterPlanDialog*)>(
                [](zazure::common::IStartDisasterPlanDialog* dialog) {
                    QDialog* shown = dialog ? dialog->dialog() : nullptr;
                    if (!shown)
                        return;
                    shown->setWindowTitle(
                        QCoreApplication::translate("zazure::client::MainWindowZazure", "Stop disaster plans"));
                    shown->setModal(true);
                    ModalSeam::exec(shown);
                    shown->deleteLater();
                }),
            true, QMap<QString, QVariant>());
        return;
    }
    navigateToPage(std::type_index(typeid(zazure::common::IDisasterRecoveryPage)), {}, QVariantMap(), true);
}

bool MainWindowZazure::shouldHandleAlerts() const {
    return m_authContext &&
           m_authContext->hasPrivilege(
               zazure::common::Privilege(std::type_index(typeid(zazure::common::IMonitoringPage))).privilege,
               zazure::db::AdminPrivilegeAccessLevel(1));
}

void MainWindowZazure::setLoggedInName(const QString& name) {
    if (loggedInAdminWidget)
        loggedInAdminWidget->setAdminDisplayname(name);
}

void MainWindowZazure::initBottomPanel() {}

void MainWindowZazure::initCenterPanel() {}

} // namespace zazure::client
