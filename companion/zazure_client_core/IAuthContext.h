#pragma once

#include "records/LoginRecords.h"
#include "zazure_common/CallerContext.h"
#include "zazure_entity/Enums.h"

#include <QObject>
#include <QString>

#include <memory>

namespace tovk::common {
class AsyncTask;
} // namespace tovk::common

namespace zazure::client::core {

namespace details {

// The signals of an authentication context, on a Qt object of their own so
// that the interface itself stays free of QObject.
class IAuthContextMeta : public QObject {
    Q_OBJECT

public:
    IAuthContextMeta() = default;

signals:
    // The operator's privileges were replaced: loaded or pushed by the
    // server. May be emitted on any thread.
    void privilegesChanged();
};

} // namespace details

// The logged-in operator of the session: who they are, in which company and
// group, and what they may do.
class IAuthContext {
public:
    virtual ~IAuthContext() = default;

    virtual details::IAuthContextMeta* meta() = 0;

    // Takes the session identity at session entry.
    virtual void setSessionIdentity(QString token, QString loggedInUser, int adminGroupId,
                                    QString adminGroupName, QString fullName, QString externalId,
                                    QString ldapId, int companyId, QString companyName) = 0;
    // The caller context of the session's requests.
    virtual zazure::common::CallerContext getCallerContext() const = 0;

    // The operator's privileges as the server gave them.
    virtual void setPrivileges(zazure::common::PrivilegeSet privileges) = 0;
    // Asks the server for the operator's privileges and keeps them, and
    // follows the changes the server pushes for the rest of the session; the
    // task is not started.
    virtual std::shared_ptr<tovk::common::AsyncTask> loadPrivileges() = 0;
    // Waits, at most timeoutMs, until the privileges asked for by
    // loadPrivileges are in; false when they are not.
    virtual bool waitForPrivileges(int timeoutMs) {
        (void)timeoutMs;
        return true;
    }
    // True when the operator holds the privilege at the level or above.
    virtual bool hasPrivilege(const QString& privilege,
                              zazure::db::AdminPrivilegeAccessLevel level) const = 0;

    virtual QString getLoggedInUser() const = 0;
    virtual QString getFullName() const = 0;
    virtual QString getExternalId() const = 0;
    virtual QString getLdapId() const = 0;
    virtual int getCompanyId() const = 0;
    // True when the operator works in the manager company, the one that
    // administers the installation; without companies (id 0 or below) every
    // operator does. The first company the server creates (id 1) is it.
    virtual bool isManagerCompany() const { return getCompanyId() <= 1; }
    // True when pages kept for the manager company stay closed: the operator
    // works in another company.
    bool barsManagerCompanyPages() const { return getCompanyId() > 0 && !isManagerCompany(); }
    virtual QString getCompanyName() const = 0;
    virtual int getAdminGroupId() const = 0;
    virtual QString getAdminGroupName() const = 0;

    // Whether the operator may leave the page or session now; a page with
    // unsaved work withdraws it.
    virtual void setLeavePermitted(bool permitted) = 0;
    virtual bool isLeavePermitted() const = 0;
};

} // namespace zazure::client::core
