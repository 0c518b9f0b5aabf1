#include "zazure_client_core/AuthContext.h"

#include "async/AsyncFunction.h"
#include "zazure_common/services/IAuthenticationService.h"

#include <utility>

namespace zazure::client::core {

using zazure::db::AdminPrivilegeAccessLevel;

AuthContext::AuthContext(std::shared_ptr<zazure::common::IAuthenticationService> authentication)
    : m_authentication(std::move(authentication)) {}

AuthContext::~AuthContext() = default;

void AuthContext::setSessionIdentity(QString token, QString loggedInUser, int adminGroupId,
                                     QString adminGroupName, QString fullName, QString externalId,
                                     QString ldapId, int companyId, QString companyName) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hasSession = !token.isEmpty();
    m_loggedInUser = std::move(loggedInUser);
    m_adminGroupId = adminGroupId;
    m_adminGroupName = std::move(adminGroupName);
    m_fullName = std::move(fullName);
    m_externalId = std::move(externalId);
    m_ldapId = std::move(ldapId);
    m_companyId = companyId;
    m_companyName = std::move(companyName);
    // A new identity never inherits the rights of an earlier one.
    m_privileges = zazure::common::PrivilegeSet();
}

zazure::common::CallerContext AuthContext::getCallerContext() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    zazure::common::CallerContext context;
    context.user = m_loggedInUser;
    context.client = m_companyName;
    context.session = m_companyId;
    return context;
}

void AuthContext::setPrivileges(zazure::common::PrivilegeSet privileges) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_privileges = std::move(privileges);
}

std::shared_ptr<tovk::common::AsyncTask> AuthContext::loadPrivileges() {
    auto function = m_authentication->getPrivileges(getCallerContext());
    // A late answer for a session that is gone is dropped with it.
    std::weak_ptr<AuthContext> weak = weak_from_this();
    function->onResultAvailable(
        [weak](zazure::common::PrivilegeSet privileges) {
            if (const auto self = weak.lock())
                self->setPrivileges(std::move(privileges));
        },
        false);
    m_privilegeRequest.set(function);
    return function;
}

bool AuthContext::waitForPrivileges(int timeoutMs) { return m_privilegeRequest.waitForEnd(timeoutMs); }

bool AuthContext::hasPrivilege(const QString& privilege, AdminPrivilegeAccessLevel level) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (level == AdminPrivilegeAccessLevel::NoAccess)
        return true;
    if (!m_hasSession)
        return false;
    if (m_privileges.administratorGroup)
        return true;
    const auto found = m_privileges.privileges.find(zazure::common::Privilege(privilege));
    if (found == m_privileges.privileges.end())
        return false;
    return static_cast<int>(found->second) >= static_cast<int>(level);
}

QString AuthContext::getLoggedInUser() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loggedInUser;
}

QString AuthContext::getFullName() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fullName;
}

QString AuthContext::getExternalId() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_externalId;
}

QString AuthContext::getLdapId() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ldapId;
}

int AuthContext::getCompanyId() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_companyId;
}

QString AuthContext::getCompanyName() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_companyName;
}

int AuthContext::getAdminGroupId() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_adminGroupId;
}

QString AuthContext::getAdminGroupName() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_adminGroupName;
}

void AuthContext::setLeavePermitted(bool permitted) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_leavePermitted = permitted;
}

bool AuthContext::isLeavePermitted() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_leavePermitted;
}

} // namespace zazure::client::core
