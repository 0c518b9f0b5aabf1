#include "zazure_client_core/IAdminPreferenceCache.h"

#include "async/AsyncFunction.h"
#include "zazure_client_core/IAuthContext.h"
#include "zazure_common/DatabaseHelper.h"
#include "zazure_common/services/IAuthenticationService.h"

#include <QSettings>
#include <QtDebug>

namespace zazure::client::core {

AdminPreferenceCache::AdminPreferenceCache(
    std::shared_ptr<IAuthContext> authContext,
    std::shared_ptr<zazure::common::IAuthenticationService> authentication)
    : m_authContext(std::move(authContext)), m_authentication(std::move(authentication)) {}

AdminPreferenceCache::~AdminPreferenceCache() = default;

QString AdminPreferenceCache::helpStateKey() const {
    if (!m_authContext || m_authContext->getLoggedInUser().isEmpty())
        return QString();
    const auto connection = zazure::common::DatabaseHelper::getCurrentDatabaseConnection();
    const QString connectionName = connection ? connection->name : QString();
    // Slashes would open settings groups of their own.
    auto part = [](QString text) { return text.replace(QLatin1Char('/'), QLatin1Char('_')); };
    return QStringLiteral("adminPreferences/%1/%2/helpState")
        .arg(part(connectionName), part(m_authContext->getLoggedInUser()));
}

void AdminPreferenceCache::setHelpState(bool state) {
    m_helpState = state;
    const QString key = helpStateKey();
    if (!key.isEmpty())
        QSettings().setValue(key, state);
}

std::shared_ptr<tovk::common::AsyncTask> AdminPreferenceCache::loadOperatorData() {
    if (!m_authContext || !m_authentication)
        return nullptr;
    const QString key = helpStateKey();
    if (!key.isEmpty())
        m_helpState = QSettings().value(key, false).toBool();
    auto function = m_authentication->getAdminData(m_authContext->getCallerContext());
    if (!function)
        return nullptr;
    // A late answer for a session that is gone is dropped with it.
    std::weak_ptr<AdminPreferenceCache> weak = weak_from_this();
    function->onResultAvailable(
        [weak](zazure::common::AdministratorData data) {
            const auto self = weak.lock();
            if (!self)
                return;
            std::lock_guard<std::mutex> lock(self->m_mutex);
            self->m_name = data.fullName;
            self->m_email = data.email;
        },
        false);
    function->onFailed(
        [](std::shared_ptr<tovk::common::AsyncTask> failed) {
            qWarning().noquote() << "The operator's data could not be loaded:" << failed->getErrorMessage();
        },
        true);
    m_operatorDataRequest.set(function);
    return function;
}

bool AdminPreferenceCache::waitForOperatorData(int timeoutMs) {
    return m_operatorDataRequest.waitForEnd(timeoutMs);
}

} // namespace zazure::client::core
