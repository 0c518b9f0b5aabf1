#include "app/MainWindowZazure.h"

#include "zazure_client_core/IAdminPreferenceCache.h"
#include "zazure_client_core/IAlertsManager.h"
#include "zazure_client_core/IAuthContext.h"
#include "zazure_client_core/IClientHookRegistry.h"
#include "zazure_client_core/ITaskRegistry.h"
#include "zazure_client_core/StylesheetLoader.h"
#include "zazure_common/services/IAdditionalAPIService.h"
#include "zazure_common/services/IMonitorAPIService.h"
#include "zazure_common/services/ISettingsAPIService.h"
#include "zazure_common/services/IUploadAPIService.h"

#include <QCloseEvent>

#include <utility>

namespace zazure::client {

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
    : QMainWindow(parent), m_monitorService(std::move(monitorService)),
      m_settingsService(std::move(settingsService)),
      m_additionalService(std::move(additionalService)), m_uploadService(std::move(uploadService)),
      m_stylesheetLoader(std::move(stylesheetLoader)), m_authContext(std::move(authContext)),
      m_adminPreferenceCache(std::move(adminPreferenceCache)),
      m_alertsManager(std::move(alertsManager)), m_taskRegistry(std::move(taskRegistry)),
      m_hookRegistry(std::move(hookRegistry)), m_currentLanguage(currentLanguage),
      m_mustChangePassword(mustChangePassword) {
    setObjectName(QStringLiteral("MainWindowZazure"));
    setCentralWidget(new QWidget(this));
    showMaximized();
}

MainWindowZazure::~MainWindowZazure() = default;

void MainWindowZazure::clearPage() { setCentralWidget(new QWidget(this)); }

void MainWindowZazure::changePassword(QString, bool, bool) {
    // The change-of-password dialog comes with the window's own work; the
    // request is kept so the flow can be started from it.
    m_passwordChangeRequested = true;
}

void MainWindowZazure::closeEvent(QCloseEvent* event) {
    // The lifecycle decides whether the program ends.
    event->ignore();
    emit m_meta.closeWindowRequested();
}

} // namespace zazure::client
