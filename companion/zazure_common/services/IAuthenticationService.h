#pragma once

#include "async/ServiceBases.h"
#include "records/LoginRecords.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <experimental/optional>
#include <memory>

namespace tovk::common {
class AsyncTask;
template <class T> class AsyncFunction;
} // namespace tovk::common

namespace zazure::common {

struct CallerContext;
struct ServerConfiguration;
template <class T> class Callback;
// A way of logging in that the server side plugs in; the client offers none.
class IAuthProvider;

namespace details {

// The Qt signals of IAuthenticationService: its proxy emits them as the server
// pushes them, pages connect to them.
class IAuthenticationServiceMeta : public QObject {
    Q_OBJECT

public:
    IAuthenticationServiceMeta() = default;

signals:
    void loadedPluginsChanged(QList<zazure::common::LoadedPluginCheck> plugins);
};

} // namespace details

// The server's AuthenticationService as the client calls it;
// a proxy implements it.
class IAuthenticationService
    : public tovk::common::ITypedClientService<IAuthenticationService,
                                               details::IAuthenticationServiceMeta> {
public:
    template <class T> using Function = std::shared_ptr<tovk::common::AsyncFunction<T>>;
    using Task = std::shared_ptr<tovk::common::AsyncTask>;
    template <class T> using Optional = std::experimental::optional<T>;

    ~IAuthenticationService() override = default;

    virtual Task healthCheck() = 0;
    virtual Function<QList<LoginProvider>> getLoginProviders() = 0;
    // The four logins store the reply's token as the session's.
    virtual Function<LoginResponse> login(QString username, QString password,
                                          Optional<int> companyId) = 0;
    virtual Function<LoginResponse> clientLogin(QString username, QString password,
                                                Optional<QString> language,
                                                Optional<QString> loginProvider) = 0;
    virtual Function<UserLoginResponse> userLogin(QString userID, QString passOrPin,
                                                  Optional<QString> loginProvider) = 0;
    virtual Function<LoginResponse> externalLogin(CallerContext context,
                                                  Optional<QString> language) = 0;
    virtual Function<bool> managedCompanyIdSet(CallerContext context) = 0;
    virtual Function<QList<CompanyAndRelatedAdminGroup>>
    getManagedCompaniesForAdmin(CallerContext context) = 0;
    virtual Function<bool> loggedInAsDefaultCompany(CallerContext context) = 0;
    virtual Function<UserLoginResponse> externalUserLogin(CallerContext context) = 0;
    virtual Function<UserLoginResponse> terminalLogin(QString terminalKey) = 0;
    virtual Function<UserLoginResponse> cardLogin(int cardFormat, QString cardNumber, QString pin,
                                                  Optional<QString> loginProvider) = 0;
    // Empties the session token once the server has answered.
    virtual Task logout(CallerContext context) = 0;
    // Empties the session token when the task runs; sends nothing.
    virtual Task forgetLocalToken() = 0;
    virtual Task changePassword(QString username, QString oldPass, QString newPass) = 0;
    virtual Task resetPassword(QString username, QString email) = 0;
    virtual Task changeLostPassword(QString uuid, QString username, QString password,
                                    QString passwordAgain) = 0;
    virtual Function<AdministratorData> getAdminData(CallerContext context) = 0;
    virtual Task setAdminData(CallerContext context, Optional<QString> fullName,
                              Optional<QString> phone, Optional<QString> email) = 0;
    virtual Function<PrivilegeSet> getPrivileges(CallerContext context) = 0;
    virtual Task listenToPrivilegeChanges(CallerContext context,
                                          std::shared_ptr<Callback<PrivilegeSet>> callback) = 0;
    virtual Task checkAdminEmailDuplication(CallerContext context, QString newEmailAddress) = 0;
    virtual Function<CallerContext> getTokenContext(QString token) = 0;
    // Tries a login at another server; the session is left as it is.
    virtual Function<LoginResponse> testLogin(ServerConfiguration configuration) = 0;
    virtual Task
    registerLogoutCallback(std::shared_ptr<Callback<QPair<QString, QString>>> callback) = 0;

    // The session's token and company, set at once; nothing is sent.
    virtual void storeToken(QString token) = 0;
    virtual void clearToken() = 0;
    virtual void storeCompanyId(int id) = 0;
    virtual void clearCompanyId() = 0;

    virtual void registerLoginProvider(std::shared_ptr<IAuthProvider> provider) = 0;
    virtual void unregisterLoginProvider(std::shared_ptr<IAuthProvider> provider) = 0;
    virtual std::shared_ptr<IAuthProvider> getLoginProvider(QString key) = 0;
    virtual void setInternalLoginProviderEnabled(bool forAdmins, bool forUsers) = 0;
};

} // namespace zazure::common
