#pragma once

// The session's main window. This one is the frame the session needs: it
// shows an empty page and carries the window's signals; its panels and pages
// come with their own work.

#include "zazure_client_core/IMainWindow.h"

#include <QLocale>
#include <QMainWindow>

#include <memory>

namespace zazure::common {
class IAdditionalAPIService;
class IMonitorAPIService;
class ISettingsAPIService;
class IUploadAPIService;
} // namespace zazure::common

namespace zazure::client {

namespace core {
class IAdminPreferenceCache;
class IAlertsManager;
class IAuthContext;
class IClientHookRegistry;
class IStylesheetLoader;
class ITaskRegistry;
} // namespace core

class MainWindowZazure : public QMainWindow, public core::IMainWindow {
    Q_OBJECT

public:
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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    core::details::IMainWindowMeta m_meta;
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
};

} // namespace zazure::client
