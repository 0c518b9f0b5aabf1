#pragma once

#include "zazure_client_core/IAuthContext.h"
#include "zazure_client_core/PendingRequest.h"

#include <QString>

#include <memory>
#include <mutex>

namespace zazure::common {
class CallbackHolder;
class IAuthenticationService;
template <class T> class Callback;
} // namespace zazure::common

namespace zazure::client::core {

// One per session. The token itself is held by the remote layer, which puts
// it on every request; here it only tells whether a session is open.
class AuthContext : public IAuthContext, public std::enable_shared_from_this<AuthContext> {
public:
    explicit AuthContext(std::shared_ptr<zazure::common::IAuthenticationService> authentication);
    ~AuthContext() override;

    details::IAuthContextMeta* meta() override { return &m_meta; }
    void setSessionIdentity(QString token, QString loggedInUser, int adminGroupId,
                            QString adminGroupName, QString fullName, QString externalId,
                            QString ldapId, int companyId, QString companyName) override;
    zazure::common::CallerContext getCallerContext() const override;

    void setPrivileges(zazure::common::PrivilegeSet privileges) override;
    std::shared_ptr<tovk::common::AsyncTask> loadPrivileges() override;
    bool waitForPrivileges(int timeoutMs) override;
    bool hasPrivilege(const QString& privilege,
                      zazure::db::AdminPrivilegeAccessLevel level) const override;

    QString getLoggedInUser() const override;
    QString getFullName() const override;
    QString getExternalId() const override;
    QString getLdapId() const override;
    int getCompanyId() const override;
    QString getCompanyName() const override;
    int getAdminGroupId() const override;
    QString getAdminGroupName() const override;

    void setLeavePermitted(bool permitted) override;
    bool isLeavePermitted() const override;

private:
    // The subscription to the server's privilege pushes, made once; null
    // when the session follows them already.
    std::shared_ptr<tovk::common::AsyncTask>
    subscribeToPrivilegeChanges(const zazure::common::CallerContext& context);
    void applyPushedPrivileges(zazure::common::PrivilegeSet privileges);

    details::IAuthContextMeta m_meta;
    std::shared_ptr<zazure::common::IAuthenticationService> m_authentication;
    // Privileges arrive on a worker thread while pages read them.
    mutable std::mutex m_mutex;
    // The request of loadPrivileges while it may still run.
    PendingRequest m_privilegeRequest;
    bool m_hasSession = false;
    QString m_loggedInUser;
    int m_adminGroupId = 0;
    QString m_adminGroupName;
    QString m_fullName;
    QString m_externalId;
    QString m_ldapId;
    int m_companyId = -1;
    QString m_companyName;
    zazure::common::PrivilegeSet m_privileges;
    // Counts the pushed privilege sets: a loaded set older than a push is
    // dropped.
    quint64 m_pushedPrivileges = 0;
    bool m_leavePermitted = true;
    // Declared after the service: releasing the callbacks tells the server.
    std::unique_ptr<zazure::common::CallbackHolder> m_callbacks;
    std::shared_ptr<zazure::common::Callback<zazure::common::PrivilegeSet>> m_privilegeCallback;
};

} // namespace zazure::client::core
