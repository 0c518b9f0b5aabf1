#pragma once

// The session's main window: the frame with its four bars and the page area,
// page navigation with its leave guard and history, closing, logout and
// company change, and the upload button's state.

#include "zazure_client_core/IMainWindow.h"

#include <QColor>
#include <QDateTime>
#include <QFrame>
#include <QLocale>
#include <QMainWindow>
#include <QVariantMap>

#include <experimental/optional>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

class QPropertyAnimation;

namespace tovk::common {
class AsyncTask;
}

namespace zazure::common {
class IAdditionalAPIService;
class IMonitorAPIService;
class ISettingsAPIService;
class IUploadAPIService;
struct UploadButtonInfo;
} // namespace zazure::common

namespace zazure::client {

class HistoryNavigationWidget;
class MainMenu;
class NavigablePage;
class SettingsFinderWidget;
class TaskProgressNotification;
class NavigationHistory;
class Ui_MainWindow;

namespace core {
class IAdminPreferenceCache;
class IAlertsManager;
class IAuthContext;
class IClientHookRegistry;
class IStylesheetLoader;
class ITaskRegistry;
class LoggedInAdminWidget;
} // namespace core
using LoggedInAdminWidget = core::LoggedInAdminWidget;

// Session declarations.
class AlertWidget;
} // namespace zazure::client
namespace zazure::common {
class EventProjection;
class IAuthenticationService;
} // namespace zazure::common
namespace zazure::client {
// End of session declarations.

class MainWindowZazure : public QMainWindow, public core::IMainWindow {
    Q_OBJECT
    Q_PROPERTY(QColor headerColor READ getHeaderColor WRITE setHeaderColor)

public:
    // Fixed underlying type: callers may pass any int, and an unknown one places nothing.
    enum BarPosition : int { Front = 0, Back = 1, Stretch = 2 };

    using PageCreator =
        std::function<std::shared_ptr<NavigablePage>(const QVariantMap& state, const QVariantMap& args)>;
    // How one page type is opened: its creator and the right it needs.
    struct PageEntry {
        PageCreator creator;
        QString privilege;
        bool outsideMenuStructure = false;
        bool managerCompanyOnly = false;
    };

    MainWindowZazure(std::shared_ptr<zazure::common::IMonitorAPIService> monitorService,
                     std::shared_ptr<zazure::common::ISettingsAPIService> settingsService,
                     std::shared_ptr<zazure::common::IAdditionalAPIService> additionalService,
                     std::shared_ptr<zazure::common::IUploadAPIService> uploadService,
                     std::shared_ptr<core::IStylesheetLoader> stylesheetLoader,
                     std::shared_ptr<core::IAuthContext> authContext,
                     std::shared_ptr<core::IAdminPreferenceCache> adminPreferenceCache,
                     std::shared_ptr<core::IAlertsManager> alertsManager,
                     std::shared_ptr<core::ITaskRegistry> taskRegistry,
                     std::shared_ptr<core::IClientHookRegistry> hookRegistry,
                     QLocale::Language* currentLanguage, bool mustChangePassword,
                     QWidget* parent = nullptr);
    ~MainWindowZazure() override;

    core::details::IMainWindowMeta* meta() override { return &m_meta; }
    QWidget* widget() override { return this; }
    void setShutdownFlag() override { m_shutdown = true; }
    bool getShutdownFlag() const override { return m_shutdown; }
    void clearPage() override;
    void changePassword(QString currentPassword, bool forced, bool closable) override;

    bool mustChangePassword() const { return m_mustChangePassword; }
    bool isPasswordChangeRequested() const { return m_passwordChangeRequested; }
    std::shared_ptr<core::IAuthContext> authContext() const { return m_authContext; }

    // Frame.
    QFrame* insertToSideBar(QLayout* layout, BarPosition position);
    QFrame* insertToTopBar(QLayout* layout, BarPosition position);
    QFrame* insertToBottomBar(QLayout* layout, BarPosition position);
    QWidget* insertToSideBar(QWidget* widget, BarPosition position);
    QWidget* insertToTopBar(QWidget* widget, BarPosition position);
    QWidget* insertToBottomBar(QWidget* widget, BarPosition position);
    void finalizeSideBar();
    void setVersionNumber(const QString& version);
    QColor getHeaderColor() const { return m_headerColor; }
    void setHeaderColor(const QColor& color);
    Ui_MainWindow* form() const { return m_ui; }
    // The header colour cycle; a running one is left alone.
    void startHeaderColorCycle();
    void stopHeaderColorCycle();
    int headerColorAnimationCount() const { return m_headerColorAnimations.size(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Navigation. Pages of the menu registry need no registration here: a
    // type without its own entry is opened through the registry's creator.
    void registerPage(std::type_index type, PageEntry entry);
    MainMenu* mainMenu() const { return m_mainMenu; }
    void navigateToPage(std::type_index type, QVariantMap args = {},
                        const std::experimental::optional<QVariantMap>& savedState = {},
                        bool addToHistory = true);
    std::shared_ptr<NavigablePage> getCurrentPage() const { return m_currentPage; }
    bool canLeavePage() const;
    bool deferLeavingPage(std::function<void()> action);
    void cancelDeferredPageLeaving();
    std::shared_ptr<NavigationHistory> getNavigationHistory() const { return m_navigationHistory; }
    void pushBackHistory(std::type_index type, const QVariantMap& state);

    // Closing and leaving the session; the external windows are asked
    // through this check (true when none is set).
    void setExternalWindowsCloseCheck(std::function<bool()> check) { m_externalWindowsCheck = std::move(check); }
    bool isTaskRegistryEmptyOrTasksCanBeCanceled();

    // Upload state; the refresh follows the server for operators holding
    // the upload page's privilege.
    bool isUploadStateRequestRunning() const { return m_uploadStateRequestRunning; }
    bool isUploadStateRetryScheduled() const { return m_uploadStateRetryScheduled; }

    void registerSizeabletableView(core::SizeableTableView* view) override;
    void naviageToShortcut(zazure::common::PageShortcut shortcut) override;

signals:
    void uploadStateReceived(const zazure::common::UploadButtonInfo& info);
    void resizeTableEvent(const QString& tableName, const QList<float>& weights);
    void mainWindowResized(QRect geometry);
    void globalSearch();

public slots:
    void notifyTableResized(QString tableName, QList<float> weights);
    void uploadStateChanged();
    void doLogout();
    void doCompanyChange();
    void changePageBack();
    void changePageForward();
    void onImmediateUploadFailed();
    void doDeferredPageLeaving(bool hasTask);
    void onMigrationFinished();

    // Session slots.
public:
    void setLanguage(QLocale::Language language) override;
    bool isInfoAcknowledged(std::type_index component, QString name, int id) override;
    void acknowledgeInfo(std::type_index component, QString name, int id) override;
    void acknowledgeInfo(QString infoBarKey, int id) override;
    QMap<QString, QList<int>> getAcknowledgedInfos() const { return m_acknowledgedInfos; }
    QList<std::shared_ptr<zazure::common::EventProjection>> getAlerts() const;
    AlertWidget* alertWidget() const { return m_alertWidget; }
    // Requests an upload of the pending changes of every controller.
    void initUpload();

signals:
    void alertsModelChanged(std::shared_ptr<zazure::client::core::IAlertsManager> alertsModel);
    // The operator's name changed in the operator settings.
    void loggedInNameChanged(QString name);

public slots:
    void onAlertsChanged(std::shared_ptr<zazure::common::EventProjection> alert);
    void refreshStylesheetsStart();
    void refreshStylesheetsEnd();
    // End of session slots.

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void afterLogin();
    void initUi();
    // Asks the server which device sockets failed to open and tells the operator.
    void startServerSocketCheck();
    void onServerSocketCheck(const QList<unsigned short>& failedPorts);

    // Panels (MainWindowPanels.cpp).
    void initTopPanel();
    void initSidePanel();
    void initBottomPanel();
    void initCenterPanel();
    // The title of the running edition with the version.
    void applyWindowTitle();
    void onDisasterClicked();
    // The main menu, its side-bar entries and the settings finder follow the
    // operator's privileges whenever they change.
    void onPrivilegesChanged();

public:
    // True when the operator may see the monitoring page: only then are
    // alerts handled.
    virtual bool shouldHandleAlerts() const;
    // Shows the operator's name; before the side panel exists it does nothing.
    void setLoggedInName(const QString& name);
    HistoryNavigationWidget* getHistoryNavigationWidget() const { return historyNavigationWidget; }
    SettingsFinderWidget* getSettingsFinder() const { return settingsFinder; }
    LoggedInAdminWidget* getLoggedInAdminWidget() const { return loggedInAdminWidget; }
    QWidget* getSubMenuWidget() const { return subMenuWidget; }
    QLayout* getMainMenuLayout() const { return mainMenuLayout; }
    QLayout* getSubMenuLayout() const { return subMenuLayout; }

private:
    // End of panels.

    // Session features (MainWindowSession.cpp).
    void checkEmailAddress();
    void updateHelpButton() override;
    void showWelcomeMessageIfWanted();
    void showWelcomeMessage();
    void initAlerts();
    void loadInfobarPreferences();
    void runAfterLoginHook();
    void openOperatorSettings(const QString& oldPass, bool logoutIfRejected, bool startOnEmail);
    // Shift or Ctrl on the way to the upload pages asks for an upload instead.
    bool requestsUploadInstead(std::type_index type) const;
    // End of session features.

    // Session members.
    AlertWidget* m_alertWidget = nullptr;
    QColor m_alertHeaderColor{QStringLiteral("#e45f56")};
    QColor m_defaultHeaderColor{QStringLiteral("#087CB5")};
    QString m_savedWindowTitle;
    QMap<QString, QList<int>> m_acknowledgedInfos;
    // End of session members.

    PageEntry entryFor(std::type_index type) const;
    bool mayLeaveSession();
    // The privilege of the upload page: it decides the refresh of the upload
    // button and immediate uploads.
    static QString uploadPrivilege();
    // The windows of their own that pages opened; a check set for tests wins.
    bool externalWindowsMayClose() const;
    void runNavigation(std::type_index type, QVariantMap args,
                       std::experimental::optional<QVariantMap> savedState, bool addToHistory);
    void requestLeave(void (core::details::IMainWindowMeta::*signal)());

    core::details::IMainWindowMeta m_meta;
    Ui_MainWindow* m_ui = nullptr;
    std::shared_ptr<NavigationHistory> m_navigationHistory;
    using History = std::vector<std::pair<std::type_index, QVariantMap>>;
    // Goes to the newest entry of from; the page left goes to the front of to.
    void stepHistory(History& from, History& to);

    History m_backHistory;
    History m_forwardHistory;
    std::map<std::type_index, PageEntry> m_pages;
    std::shared_ptr<NavigablePage> m_currentPage;
    MainMenu* m_mainMenu = nullptr;
    bool m_pageLeavingDeferred = false;
    std::function<void()> m_deferredLeaveAction;
    std::function<bool()> m_externalWindowsCheck;
    std::shared_ptr<zazure::common::IMonitorAPIService> m_monitorService;
    std::shared_ptr<zazure::common::ISettingsAPIService> m_settingsService;
    std::shared_ptr<zazure::common::IAdditionalAPIService> m_additionalService;
    std::shared_ptr<zazure::common::IUploadAPIService> m_uploadService;
    std::shared_ptr<core::IStylesheetLoader> m_stylesheetLoader;
    std::shared_ptr<core::IAuthContext> m_authContext;
    std::shared_ptr<core::IAdminPreferenceCache> m_adminPreferenceCache;
    std::shared_ptr<core::IAlertsManager> m_alertsManager;
    std::shared_ptr<core::ITaskRegistry> m_taskRegistry;
    std::shared_ptr<core::IClientHookRegistry> m_hookRegistry;
    QLocale::Language* m_currentLanguage = nullptr;
    bool m_mustChangePassword = false;
    bool m_passwordChangeRequested = false;
    bool m_shutdown = false;
    bool m_uploadStateRequestRunning = false;
    bool m_uploadStateRetryScheduled = false;
    QDateTime m_lastUploadStateRequest;
    std::weak_ptr<tovk::common::AsyncTask> m_serverSocketCheck;
    bool m_afterLoginDone = false;
    // The first page could not be opened yet: the privileges were not in.
    bool m_firstPagePending = false;
    QList<QPropertyAnimation*> m_headerColorAnimations;
    QColor m_headerColor{QStringLiteral("#087CB5")};

    // Panel members.
    QLayout* mainMenuLayout = nullptr;
    QWidget* subMenuWidget = nullptr;
    QLayout* subMenuLayout = nullptr;
    HistoryNavigationWidget* historyNavigationWidget = nullptr;
    TaskProgressNotification* taskProgressNotification = nullptr;
    SettingsFinderWidget* settingsFinder = nullptr;
    LoggedInAdminWidget* loggedInAdminWidget = nullptr;
    // End of panel members.
};

} // namespace zazure::client
