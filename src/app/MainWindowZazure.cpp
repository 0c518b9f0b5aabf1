#include "app/MainWindowZazure.h"

#include "ui_MainWindowZazure.h"
#include "zazure_client_core/IAdminPreferenceCache.h"
#include "zazure_client_core/IAlertsManager.h"
#include "zazure_client_core/IAuthContext.h"
#include "zazure_client_core/IClientHookRegistry.h"
#include "zazure_client_core/ITaskRegistry.h"
#include "zazure_client_core/MainMenu.h"
#include "zazure_client_core/MenuRegistry.h"
#include "zazure_client_core/NavigationHistory.h"
#include "zazure_client_core/PageBase.h"
#include "zazure_client_core/PageInterfaces.h"
#include "zazure_client_core/SidePanelWidgets.h"
#include "zazure_client_core/SizeableTableView.h"
#include "zazure_client_core/StylesheetLoader.h"
#include "zazure_client_core/UIFactory.h"
#include "app/ZazureApplication.h"
#include "zazure_common/services/IAdditionalAPIService.h"
#include "zazure_common/services/IMonitorAPIService.h"
#include "zazure_common/services/ISettingsAPIService.h"
#include "zazure_common/services/IUploadAPIService.h"
#include "zazure_widgets/ModalSeam.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QShortcut>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <utility>

namespace zazure::client {

namespace {
QString trMain(const char* text) { return QCoreApplication::translate("zazure::client::MainWindow", text); }

// A page of the menu registry as the window's navigation handles it. The
// page lives as long as this wrapper; its widget leaves the page area when
// it is destroyed.
class RegisteredPage : public NavigablePage {
public:
    RegisteredPage(std::type_index type, std::shared_ptr<zazure::common::IPageBase> page)
        : m_type(type), m_page(std::move(page)) {}
    ~RegisteredPage() override {
        // The page area's layout would otherwise keep a parent that outlives
        // the page; the shared pointer is the only owner.
        if (QWidget* shown = m_page ? m_page->widget() : nullptr)
            shown->setParent(nullptr);
    }

    std::type_index getPageType() const override { return m_type; }
    QVariantMap serialize() const override { return m_page ? m_page->savePage().state : QVariantMap(); }
    bool canLeavePage() override {
        // Pending edits are saved or discarded first; the operator may keep them.
        auto* base = dynamic_cast<PageBase*>(m_page.get());
        return !base || !base->hasPendingEdits() || base->doAfterSaveOrDiscard([] {});
    }
    bool getHasPendingManagedTask() const override { return false; }
    bool isInitialized() const override { return m_initialized; }
    void deinitialize() override {
        m_initialized = false;
        if (QWidget* shown = m_page ? m_page->widget() : nullptr)
            shown->hide();
    }
    QWidget* widget() override { return m_page ? m_page->widget() : nullptr; }

private:
    std::type_index m_type;
    std::shared_ptr<zazure::common::IPageBase> m_page;
    bool m_initialized = true;
};

} // namespace

MainWindowZazure::MainWindowZazure(
    std::shared_ptr<zazure::common::IMonitorAPIService> monitorService,
    std::shared_ptr<zazure::common::ISettingsAPIService> settingsService,
    std::shared_ptr<zazure::common::IAdditionalAPIService> additionalService,
    std::shared_ptr<zazure::common::IUploadAPIService> uploadService,
    std::shared_ptr<core::IStylesheetLoader> stylesheetLoader,
    std::shared_ptr<core::IAuthContext> authContext,
    std::shared_ptr<core::IAdminPreferenceCache> adminPreferenceCache,
    std::shared_ptr<core::IAlertsManager> alertsManager,
    std::shared_ptr<core::ITaskRegistry> taskRegistry,
    std::shared_ptr<core::IClientHookRegistry> hookRegistry, QLocale::Language* currentLanguage,
    bool mustChangePassword, QWidget* parent)
    : QMainWindow(parent), m_ui(new Ui_MainWindow),
      m_navigationHistory(std::make_shared<NavigationHistory>()),
      m_monitorService(std::move(monitorService)), m_settingsService(std::move(settingsService)),
      m_additionalService(std::move(additionalService)), m_uploadService(std::move(uploadService)),
      m_stylesheetLoader(std::move(stylesheetLoader)), m_authContext(std::move(authContext)),
      m_adminPreferenceCache(std::move(adminPreferenceCache)),
      m_alertsManager(std::move(alertsManager)), m_taskRegistry(std::move(taskRegistry)),
      m_hookRegistry(std::move(hookRegistry)), m_currentLanguage(currentLanguage),
      m_mustChangePassword(mustChangePassword) {
    setObjectName(QStringLiteral("zazure__client__MainWindow"));
    qRegisterMetaType<QList<float>>("QList<float>");
    // The widgets are built on the next turn, once the whole window exists.
    QTimer::singleShot(0, this, [this] { afterLogin(); });
}

MainWindowZazure::~MainWindowZazure() {
    // The socket check has nobody to tell once the window is gone.
    if (auto check = m_serverSocketCheck.lock())
        check->cancel();
    // The page goes before the frame that shows it.
    m_currentPage.reset();
    delete m_ui;
    m_ui = nullptr;
    if (m_alertsManager)
        m_alertsManager->stop();
    // The hooks must not reach a window that is gone.
    if (m_hookRegistry && m_hookRegistry->getMainWindow() == this)
        m_hookRegistry->setMainWindow(nullptr);
}

void MainWindowZazure::afterLogin() {
    if (m_afterLoginDone)
        return;
    m_afterLoginDone = true;
    initUi();
    // The menu and the first page follow the operator's privileges, which
    // the session asked for when it was entered. The wait serves the event
    // queue, in which the session may end and take this window with it.
    QPointer<MainWindowZazure> self(this);
    const bool privilegesArrived = !m_authContext || m_authContext->waitForPrivileges(5000);
    if (!self)
        return;
    // Privileges that come later rebuild the menu and open the first page.
    if (!privilegesArrived)
        qWarning() << "The operator's privileges have not arrived; pages may be refused.";
    initTopPanel();
    initSidePanel();
    initBottomPanel();
    initCenterPanel();
    navigateToPage(std::type_index(typeid(zazure::common::IDashboardPage)));
    m_firstPagePending = !m_currentPage;

    if (m_monitorService && m_authContext &&
        m_authContext->hasPrivilege(uploadPrivilege(), zazure::db::AdminPrivilegeAccessLevel(1))) {
        connect(m_monitorService->meta(), &zazure::common::details::IMonitorAPIServiceMeta::hasPendingChangesUpdated,
                this, &MainWindowZazure::uploadStateChanged);
        uploadStateChanged();
    }
    qDebug() << "MainWindow::afterLogin finished.";
    // The e-mail check and the welcome message read the operator's data,
    // asked for when the session was entered.
    const bool operatorDataArrived = !m_adminPreferenceCache || m_adminPreferenceCache->waitForOperatorData(5000);
    if (!self)
        return;
    if (!operatorDataArrived)
        qWarning() << "The operator's data has not arrived.";
    checkEmailAddress();
    updateHelpButton();
    showWelcomeMessageIfWanted();
    // Every operator hears of a failed immediate upload.
    if (m_monitorService)
        connect(m_monitorService->meta(), &zazure::common::details::IMonitorAPIServiceMeta::immediateUploadFailed,
                this, &MainWindowZazure::onImmediateUploadFailed);
    initAlerts();
    loadInfobarPreferences();
    runAfterLoginHook();
    emit m_meta.initializationFinished();
}

void MainWindowZazure::initUi() {
    m_ui->setupUi(this);
    showMaximized();
    // The title names this client's edition.
    applyWindowTitle();

    // The mouse's back and forward buttons move through the page history.
    if (auto* app = qobject_cast<ZazureApplication*>(QCoreApplication::instance())) {
        connect(app, &ZazureApplication::globalHistoryBack, this, &MainWindowZazure::changePageBack);
        connect(app, &ZazureApplication::globalHistoryForward, this, &MainWindowZazure::changePageForward);
    }

    if (m_settingsService)
        connect(m_settingsService->meta(), &zazure::common::details::ISettingsAPIServiceMeta::migrationFinished,
                this, &MainWindowZazure::onMigrationFinished);
    if (m_stylesheetLoader) {
        connect(m_stylesheetLoader.get(), &core::IStylesheetLoader::globalRefreshStart, this,
                &MainWindowZazure::refreshStylesheetsStart);
        connect(m_stylesheetLoader.get(), &core::IStylesheetLoader::globalRefreshEnd, this,
                &MainWindowZazure::refreshStylesheetsEnd);
    }

    auto* colourCycle = new QShortcut(
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G, Qt::CTRL | Qt::SHIFT | Qt::Key_A,
                     Qt::CTRL | Qt::SHIFT | Qt::Key_Y),
        this);
    colourCycle->setContext(Qt::WindowShortcut);
    connect(colourCycle, &QShortcut::activated, this, &MainWindowZazure::startHeaderColorCycle);

    auto* search = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    search->setContext(Qt::WindowShortcut);
    connect(search, &QShortcut::activated, this, &MainWindowZazure::globalSearch);

    auto* toggleBars = new QShortcut(QKeySequence(Qt::Key_F11), this);
    toggleBars->setContext(Qt::WindowShortcut);
    connect(toggleBars, &QShortcut::activated, this, [this] {
        m_ui->sideBarWrapper->setVisible(!m_ui->sideBarWrapper->isVisible());
        m_ui->topWrapper->setVisible(!m_ui->topWrapper->isVisible());
    });

    startServerSocketCheck();
}

void MainWindowZazure::startServerSocketCheck() {
    auto task = m_settingsService ? m_settingsService->isServerSocketListening() : nullptr;
    if (!task)
        return;
    QPointer<MainWindowZazure> self(this);
    task->onResultAvailable(
        [self](QList<unsigned short> failedPorts) {
            if (self)
                self->onServerSocketCheck(failedPorts);
        },
        true);
    task->onFailed(
        [](std::shared_ptr<tovk::common::AsyncTask> failed) {
            qWarning().noquote() << "The server socket check failed:" << failed->getErrorMessage();
        },
        true);
    m_serverSocketCheck = task;
    task->runUnmanaged();
}

void MainWindowZazure::onServerSocketCheck(const QList<unsigned short>& failedPorts) {
    if (failedPorts.isEmpty())
        return;
    qWarning() << "Server socket error.";
    const bool mayFix =
        m_authContext &&
        m_authContext->hasPrivilege(
            zazure::common::Privilege(std::type_index(typeid(zazure::common::ISettingsPage))).privilege,
            zazure::db::AdminPrivilegeAccessLevel(1));
    if (mayFix) {
        const QString second = failedPorts.size() >= 2
                                   ? QStringLiteral(", UDP: ") + QString::number(failedPorts.at(1))
                                   : QString();
        ModalSeam::warning(this, trMain("Socket error"),
                           trMain("Unable to initialize the device communication sockets. There may be "
                                  "communication errors with the devices. Please check which application "
                                  "uses the required ports.\n(UDP: %1%2)")
                               .arg(failedPorts.first())
                               .arg(second));
    } else {
        ModalSeam::warning(this, trMain("Communication error"),
                           trMain("Due to a misconfiguration, there may be communication errors with "
                                  "controllers. Please contact your administrator for help."));
    }
}

void MainWindowZazure::naviageToShortcut(zazure::common::PageShortcut shortcut) {
    navigateToPage(shortcut.page, {}, shortcut.savedPage.state, true);
}

void MainWindowZazure::registerSizeabletableView(core::SizeableTableView* view) {
    if (!view)
        return;
    connect(view, &core::SizeableTableView::weightingChanged, this, &MainWindowZazure::notifyTableResized);
    connect(this, &MainWindowZazure::resizeTableEvent, view, &core::SizeableTableView::resizeByWeighting);
}

void MainWindowZazure::notifyTableResized(QString tableName, QList<float> weights) {
    emit resizeTableEvent(tableName, weights);
}

// ---- frame

namespace {

QLayout* barLayout(Ui_MainWindow* ui, int bar, MainWindowZazure::BarPosition position) {
    switch (position) {
    case MainWindowZazure::Front:
        return bar == 0 ? ui->sideBarFrontPosition->layout()
                         : (bar == 1 ? static_cast<QLayout*>(ui->topFrontPosition)
                                     : static_cast<QLayout*>(ui->bottomFrontPosition));
    case MainWindowZazure::Back:
        return bar == 0 ? ui->sideBarBackPosition->layout()
                        : (bar == 1 ? static_cast<QLayout*>(ui->topBackPosition)
                                    : static_cast<QLayout*>(ui->bottomBackPosition));
    case MainWindowZazure::Stretch:
        return bar == 0 ? static_cast<QLayout*>(ui->sideBarStretchPosition)
                        : (bar == 1 ? static_cast<QLayout*>(ui->topStretchPosition)
                                    : static_cast<QLayout*>(ui->bottomStretchPosition));
    }
    return nullptr;
}

} // namespace

#define ZAZURE_BAR_INSERTS(Name, bar)                                                             \
    QFrame* MainWindowZazure::Name(QLayout* layout, BarPosition position) {                      \
        auto* frame = new QFrame(this);                                                          \
        frame->setLayout(layout);                                                                \
        if (QLayout* target = barLayout(m_ui, bar, position))                                    \
            target->addWidget(frame);                                                            \
        return frame;                                                                            \
    }                                                                                            \
    QWidget* MainWindowZazure::Name(QWidget* widget, BarPosition position) {                     \
        if (QLayout* target = barLayout(m_ui, bar, position))                                    \
            target->addWidget(widget);                                                           \
        return widget;                                                                           \
    }

ZAZURE_BAR_INSERTS(insertToSideBar, 0)
ZAZURE_BAR_INSERTS(insertToTopBar, 1)
ZAZURE_BAR_INSERTS(insertToBottomBar, 2)
#undef ZAZURE_BAR_INSERTS

void MainWindowZazure::finalizeSideBar() { m_ui->sideBarStretchPosition->addStretch(); }

void MainWindowZazure::setVersionNumber(const QString& version) {
    setWindowTitle(QStringLiteral("Zazure Arvenna v") + version);
}

void MainWindowZazure::setHeaderColor(const QColor& color) {
    m_headerColor = color;
    const QString declaration = QStringLiteral("background-color: rgb(%1, %2, %3);")
                                    .arg(color.red())
                                    .arg(color.green())
                                    .arg(color.blue());
    m_ui->topWrapper->setStyleSheet(QStringLiteral("#topWrapper {") + declaration + QStringLiteral("}"));
    m_ui->sideBarFrontPosition->setStyleSheet(QStringLiteral("QWidget#LogoOuterWrapper {") + declaration +
                                              QStringLiteral("}"));
}

void MainWindowZazure::startHeaderColorCycle() {
    if (!m_headerColorAnimations.isEmpty())
        return; // a running cycle is left alone
    const QList<QColor> colours{QColor(QStringLiteral("#e40303")), QColor(QStringLiteral("#ff8c00")),
                                QColor(QStringLiteral("#ffed00")), QColor(QStringLiteral("#008026")),
                                QColor(QStringLiteral("#004dff")), QColor(QStringLiteral("#750787"))};
    for (int i = 0; i < colours.size(); ++i) {
        auto* animation = new QPropertyAnimation(this, "headerColor", this);
        animation->setDuration(2000);
        animation->setStartValue(colours.at(i));
        animation->setEndValue(colours.at((i + 1) % colours.size()));
        m_headerColorAnimations.append(animation);
    }
    for (int i = 0; i < m_headerColorAnimations.size(); ++i) {
        QPropertyAnimation* next = m_headerColorAnimations.at((i + 1) % m_headerColorAnimations.size());
        connect(m_headerColorAnimations.at(i), &QPropertyAnimation::finished, next,
                [next] { next->start(); });
    }
    m_headerColorAnimations.first()->start();
}

void MainWindowZazure::stopHeaderColorCycle() {
    for (QPropertyAnimation* animation : qAsConst(m_headerColorAnimations))
        animation->deleteLater();
    m_headerColorAnimations.clear();
}

void MainWindowZazure::onMigrationFinished() {
    ModalSeam::information(this, trMain("The database migartion finished."),
                           trMain("It changed the server configuration.\nThe client will log out now "
                                  "and you have to sign in again for the changes to take effect."));
    emit m_meta.logoutRequested();
}

bool MainWindowZazure::eventFilter(QObject* watched, QEvent* event) {
    // Unfocused widgets do not take the wheel: scrolling a page must not
    // change the combo box or spin box the pointer happens to pass.
    if (event->type() == QEvent::Wheel) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && !widget->hasFocus()) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindowZazure::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    qDebug().noquote() << "Main window resized" << size();
    emit mainWindowResized(geometry());
}

void MainWindowZazure::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    emit mainWindowResized(geometry());
}

// ---- navigation

void MainWindowZazure::registerPage(std::type_index type, PageEntry entry) {
    m_pages[type] = std::move(entry);
}

MainWindowZazure::PageEntry MainWindowZazure::entryFor(std::type_index type) const {
    const auto own = m_pages.find(type);
    if (own != m_pages.end())
        return own->second;
    PageEntry entry;
    const auto& outside = core::MenuRegistry::subMenusOutsideMenuStructure;
    entry.outsideMenuStructure = std::find(outside.begin(), outside.end(), type) != outside.end();
    const auto data = core::MenuRegistry::subMenus.find(type);
    if (data != core::MenuRegistry::subMenus.end()) {
        entry.privilege = data->second.privilege.privilege;
        entry.managerCompanyOnly = data->second.managerCompanyOnly;
    }
    // The registry logs a missing or failing creator.
    entry.creator = [type](const QVariantMap& state, const QVariantMap& args) -> std::shared_ptr<NavigablePage> {
        zazure::db::SavedPage saved;
        saved.page = QString::fromStdString(tovk::demangled(type));
        saved.state = state;
        auto page = core::MenuRegistry::createRegisteredPage(type, saved, args);
        if (!page || !page->widget())
            return {};
        return std::make_shared<RegisteredPage>(type, std::move(page));
    };
    return entry;
}

bool MainWindowZazure::canLeavePage() const {
    if (m_pageLeavingDeferred)
        return false;
    return !m_currentPage || m_currentPage->canLeavePage();
}

void MainWindowZazure::navigateToPage(std::type_index type, QVariantMap args,
                                      const std::experimental::optional<QVariantMap>& savedState,
                                      bool addToHistory) {
    if (requestsUploadInstead(type)) {
        initUpload();
        return;
    }
    const PageEntry entry = entryFor(type);
    // Pages of the manager company stay closed to the operators of the others.
    if (entry.managerCompanyOnly && m_authContext && m_authContext->barsManagerCompanyPages())
        return;
    if (!entry.outsideMenuStructure &&
        (!m_authContext || !m_authContext->hasPrivilege(entry.privilege, zazure::db::AdminPrivilegeAccessLevel(1))))
        return;
    if (!canLeavePage())
        return;
    auto action = [this, type, args, savedState, addToHistory] {
        runNavigation(type, args, savedState, addToHistory);
    };
    if (!deferLeavingPage(action))
        action();
}

void MainWindowZazure::runNavigation(std::type_index type, QVariantMap args,
                                     std::experimental::optional<QVariantMap> savedState,
                                     bool addToHistory) {
    QVariantMap state;
    if (savedState) {
        state = *savedState;
    } else if (auto last = m_navigationHistory->getLastPageArgs(type)) {
        state = *last;
    }
    const PageEntry entry = entryFor(type);
    if (!entry.creator) {
        // Nothing knows how to build the page: the page on show stays.
        qWarning().noquote() << "No page is registered for" << QString::fromStdString(tovk::demangled(type));
        return;
    }
    std::shared_ptr<NavigablePage> page = entry.creator(state, args);
    if (!page)
        return; // nothing to show: the page on show stays
    if (m_currentPage && m_currentPage->isInitialized()) {
        qInfo().noquote() << "Leaving page:" << m_currentPage->metaObject()->className();
        if (addToHistory && page->getPageType() != m_currentPage->getPageType())
            m_navigationHistory->registerNewNavigation(m_currentPage);
        m_currentPage->deinitialize();
    }
    m_currentPage = page;
    if (historyNavigationWidget)
        historyNavigationWidget->setCurrentPage(page);
    // Pages outside the menus leave the marked entry as it is.
    if (m_mainMenu && !entry.outsideMenuStructure)
        m_mainMenu->onNavigation(type);
    if (QWidget* shown = page->widget())
        m_ui->pageLayout->addWidget(shown);
    qInfo().noquote() << "Navigated to page:" << QString::fromStdString(tovk::demangled(type));
}

bool MainWindowZazure::deferLeavingPage(std::function<void()> action) {
    if (!m_currentPage || !m_currentPage->getHasPendingManagedTask() || !action)
        return false;
    m_pageLeavingDeferred = true;
    m_deferredLeaveAction = std::move(action);
    connect(m_currentPage.get(), &NavigablePage::hasPendingManagedTaskUpdated, this,
            &MainWindowZazure::doDeferredPageLeaving, Qt::UniqueConnection);
    return true;
}

void MainWindowZazure::doDeferredPageLeaving(bool hasTask) {
    if (hasTask || !m_pageLeavingDeferred)
        return;
    std::function<void()> action;
    std::swap(action, m_deferredLeaveAction);
    m_pageLeavingDeferred = false;
    if (action)
        action();
}

void MainWindowZazure::cancelDeferredPageLeaving() {
    if (m_currentPage)
        disconnect(m_currentPage.get(), &NavigablePage::hasPendingManagedTaskUpdated, this,
                   &MainWindowZazure::doDeferredPageLeaving);
    m_pageLeavingDeferred = false;
    m_deferredLeaveAction = nullptr;
}

void MainWindowZazure::clearPage() {
    m_firstPagePending = false;
    m_currentPage.reset();
}

void MainWindowZazure::pushBackHistory(std::type_index type, const QVariantMap& state) {
    m_backHistory.insert(m_backHistory.begin(), {type, state});
}

void MainWindowZazure::stepHistory(History& from, History& to) {
    if (from.empty())
        return;
    auto target = from.front();
    const bool hadPage = static_cast<bool>(m_currentPage);
    std::pair<std::type_index, QVariantMap> here{typeid(void), {}};
    if (hadPage)
        here = {m_currentPage->getPageType(), m_currentPage->serialize()};
    navigateToPage(target.first, {}, target.second, false);
    if (hadPage)
        to.insert(to.begin(), here);
    from.erase(from.begin());
}

void MainWindowZazure::changePageBack() { stepHistory(m_backHistory, m_forwardHistory); }

void MainWindowZazure::changePageForward() { stepHistory(m_forwardHistory, m_backHistory); }

// ---- closing and leaving the session

bool MainWindowZazure::isTaskRegistryEmptyOrTasksCanBeCanceled() {
    if (!m_taskRegistry || m_taskRegistry->getTaskCount() <= 0)
        return true;
    const bool cancel =
        ModalSeam::question(this, trMain("Background tasks running"),
                            trMain("There are background tasks running. Are you sure you want to "
                                   "cancel them and quit?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    // The operator agreed to cancel them: they must not go on behind the
    // closed window.
    if (cancel)
        m_taskRegistry->cancelAll();
    return cancel;
}

void MainWindowZazure::closeEvent(QCloseEvent* event) {
    // The lifecycle decides whether the program ends; the window never
    // closes itself.
    event->ignore();
    if (!canLeavePage())
        return;
    if (!externalWindowsMayClose())
        return;
    if (!isTaskRegistryEmptyOrTasksCanBeCanceled())
        return;
    qDebug() << "MainWindow: Close request";
    const bool deferred = deferLeavingPage([this] {
        qDebug() << "MainWindow: Deferred close event";
        emit m_meta.closeWindowRequested();
    });
    if (deferred) {
        qDebug() << "MainWindow: Deferring close event...";
    } else {
        qDebug() << "MainWindow: Close event...";
        emit m_meta.closeWindowRequested();
    }
}

bool MainWindowZazure::mayLeaveSession() {
    if (!canLeavePage())
        return false;
    if (m_authContext && !m_authContext->isLeavePermitted())
        return false;
    if (!externalWindowsMayClose())
        return false;
    return isTaskRegistryEmptyOrTasksCanBeCanceled();
}

QString MainWindowZazure::uploadPrivilege() {
    return zazure::common::Privilege(std::type_index(typeid(zazure::common::IUploadPage))).privilege;
}

bool MainWindowZazure::externalWindowsMayClose() const {
    return m_externalWindowsCheck ? m_externalWindowsCheck() : UIFactory::canExternalWindowsClose();
}

void MainWindowZazure::requestLeave(void (core::details::IMainWindowMeta::*signal)()) {
    if (!mayLeaveSession())
        return;
    // The alerts are settled while the session's services still work.
    if (m_alertsManager)
        m_alertsManager->beforeSessionExit();
    auto action = [this, signal] { emit(m_meta.*signal)(); };
    if (!deferLeavingPage(action))
        action();
}

void MainWindowZazure::doLogout() { requestLeave(&core::details::IMainWindowMeta::logoutRequested); }

void MainWindowZazure::doCompanyChange() {
    requestLeave(&core::details::IMainWindowMeta::companyChangeRequested);
}

// ---- upload state

void MainWindowZazure::uploadStateChanged() {
    const QDateTime now = QDateTime::currentDateTime();
    if (!m_uploadStateRequestRunning &&
        (!m_lastUploadStateRequest.isValid() || m_lastUploadStateRequest.msecsTo(now) > 499)) {
        m_lastUploadStateRequest = now;
        auto task = m_uploadService ? m_uploadService->getDataForUploadButton() : nullptr;
        if (!task) {
            // Nothing to ask: the button keeps its state and stays usable.
            return;
        }
        m_uploadStateRequestRunning = true;
        QPointer<MainWindowZazure> self(this);
        task->onResultAvailable([self](zazure::common::UploadButtonInfo info) {
            if (!self)
                return;
            self->m_uploadStateRequestRunning = false;
            emit self->uploadStateReceived(info);
        });
        // A failed request must not keep the flag set, or the button would
        // never be refreshed again in this session.
        auto clear = [self](std::shared_ptr<tovk::common::AsyncTask> failed) {
            if (!self)
                return;
            qWarning().noquote() << "Upload state request failed:" << failed->getErrorMessage();
            self->m_uploadStateRequestRunning = false;
        };
        task->onFailed(clear, true);
        task->onCanceled([self](std::shared_ptr<tovk::common::AsyncTask>) {
            if (self)
                self->m_uploadStateRequestRunning = false;
        }, true);
        task->runUnmanaged();
        return;
    }
    if (!m_uploadStateRetryScheduled) {
        m_uploadStateRetryScheduled = true;
        QTimer::singleShot(500, this, [this] {
            m_uploadStateRetryScheduled = false;
            uploadStateChanged();
        });
    }
}

void MainWindowZazure::onImmediateUploadFailed() {
    ModalSeam::warning(this, trMain("Upload failed"),
                       trMain("The last upload failed, some changes will not take effect."));
}

} // namespace zazure::client
