#include "zazure_client_core/AuthContext.h"

#include "async/AsyncFunction.h"
#include "records/Callback.h"
#include "zazure_common/CallbackHolder.h"
#include "zazure_common/services/IAuthenticationService.h"

#include <QtDebug>

#include <utility>

namespace zazure::client::core {

using zazure::db::AdminPrivilegeAccessLevel;

AuthContext::AuthContext(std::shared_ptr<zazure::common::IAuthenticationService> authentication)
    // Pushes are applied on the push channel's thread: the lock guards them.
    : m_authentication(std::move(authentication)),
      m_callbacks(std::make_unique<zazure::common::CallbackHolder>(false)) {}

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
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_privileges = std::move(privileges);
    }
    emit m_meta.privilegesChanged();
}

void AuthContext::applyPushedPrivileges(zazure::common::PrivilegeSet privileges) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_privileges = std::move(privileges);
        ++m_pushedPrivileges;
    }
    qInfo() << "The operator's privileges changed.";
    emit m_meta.privilegesChanged();
}

std::shared_ptr<tovk::common::AsyncTask>
AuthContext::subscribeToPrivilegeChanges(const zazure::common::CallerContext& context) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_privilegeCallback)
        return nullptr;
    std::weak_ptr<AuthContext> weak = weak_from_this();
    // No context object: the push is applied on the delivering thread and
    // the signal reaches the windows through their own event queues.
    using PrivilegeCallback = zazure::common::Callback<zazure::common::PrivilegeSet>;
    m_privilegeCallback = PrivilegeCallback::createInCustomContext(
        m_callbacks.get(),
        [weak](zazure::common::PrivilegeSet privileges) {
            if (const auto self = weak.lock())
                self->applyPushedPrivileges(std::move(privileges));
        },
        nullptr);
    return m_authentication->listenToPrivilegeChanges(context, m_privilegeCallback);
}

std::shared_ptr<tovk::common::AsyncTask> AuthContext::loadPrivileges() {
    if (!m_authentication)
        return nullptr;
    const zazure::common::CallerContext context = getCallerContext();
    const auto subscription = subscribeToPrivilegeChanges(context);
    auto function = m_authentication->getPrivileges(context);
    // A late answer for a session that is gone is dropped with it, and so is
    // one that a push overtook while it was under way.
    std::weak_ptr<AuthContext> weak = weak_from_this();
    auto pushesAtRequest = std::make_shared<quint64>(0);
    function->onStarted(
        [weak, pushesAtRequest](std::shared_ptr<tovk::common::AsyncTask>) {
            if (const auto self = weak.lock()) {
                std::lock_guard<std::mutex> lock(self->m_mutex);
                *pushesAtRequest = self->m_pushedPrivileges;
            }
        },
        false);
    function->onResultAvailable(
        [weak, pushesAtRequest](zazure::common::PrivilegeSet privileges) {
            const auto self = weak.lock();
            if (!self)
                return;
            {
                std::lock_guard<std::mutex> lock(self->m_mutex);
                if (self->m_pushedPrivileges != *pushesAtRequest)
                    return;
            }
            self->setPrivileges(std::move(privileges));
        },
        false);
    if (!subscription) {
        m_privilegeRequest.set(function);
        return function;
    }
    // Subscribed first, so that no change after the answer is missed. A
    // server that cannot push them still gives the privileges.
    auto load = function->getService()->createTask(
        [weak, subscription, function](std::shared_ptr<tovk::common::AsyncTask>) {
            subscription->runSync(false);
            if (subscription->getState() != tovk::common::AsyncTask::Finished) {
                qWarning().noquote() << "Changes of the operator's privileges will not be followed:"
                                     << subscription->getErrorMessage();
                if (const auto self = weak.lock()) {
                    std::lock_guard<std::mutex> lock(self->m_mutex);
                    self->m_privilegeCallback.reset();
                }
            }
            function->runSync(true);
        });
    m_privilegeRequest.set(load);
    return load;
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
