#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IAuthenticationService.h"

#include <experimental/optional>
#include <functional>
#include <memory>

namespace zazure::common {
struct ServerConfiguration;
} // namespace zazure::common

namespace zazure::remote {

// The client end of the server's AuthenticationService. Besides its requests
// it keeps the session's login state: the token and company cells every
// proxy reads, and the push channel's authentication, which it renews every
// hour and whenever the token changes.
class RemoteAuthenticationService : public ProxyFrame,
                                    public zazure::common::IAuthenticationService {
    Q_OBJECT

public:
    RemoteAuthenticationService(
        std::shared_ptr<tovk::common::AsyncTaskService> taskService,
        std::shared_ptr<zazure::common::ServerControlService> serverControlService,
        std::shared_ptr<SignalClient> signalClient);
    ~RemoteAuthenticationService() override;

    Task healthCheck() override;
    Function<QList<zazure::common::LoginProvider>> getLoginProviders() override;
    Function<zazure::common::LoginResponse> login(QString username, QString password,
                                                  Optional<int> companyId) override;
    Function<zazure::common::LoginResponse> clientLogin(QString username, QString password,
                                                        Optional<QString> language,
                                                        Optional<QString> loginProvider) override;
    Function<zazure::common::UserLoginResponse> userLogin(QString userID, QString passOrPin,
                                                          Optional<QString> loginProvider) override;
    Function<zazure::common::LoginResponse> externalLogin(zazure::common::CallerContext context,
                                                          Optional<QString> language) override;
    Function<bool> managedCompanyIdSet(zazure::common::CallerContext context) override;
    Function<QList<zazure::common::CompanyAndRelatedAdminGroup>>
    getManagedCompaniesForAdmin(zazure::common::CallerContext context) override;
    Function<bool> loggedInAsDefaultCompany(zazure::common::CallerContext context) override;
    Function<zazure::common::UserLoginResponse>
    externalUserLogin(zazure::common::CallerContext context) override;
    Function<zazure::common::UserLoginResponse> terminalLogin(QString terminalKey) override;
    Function<zazure::common::UserLoginResponse> cardLogin(int cardFormat, QString cardNumber,
                                                          QString pin,
                                                          Optional<QString> loginProvider) override;
    Task logout(zazure::common::CallerContext context) override;
    Task forgetLocalToken() override;
    Task changePassword(QString username, QString oldPass, QString newPass) override;
    Task resetPassword(QString username, QString email) override;
    Task changeLostPassword(QString uuid, QString username, QString password,
                            QString passwordAgain) override;
    Function<zazure::common::AdministratorData>
    getAdminData(zazure::common::CallerContext context) override;
    Task setAdminData(zazure::common::CallerContext context, Optional<QString> fullName,
                      Optional<QString> phone, Optional<QString> email) override;
    Function<zazure::common::PrivilegeSet> getPrivileges(zazure::common::CallerContext context) override;
    Task listenToPrivilegeChanges(
        zazure::common::CallerContext context,
        std::shared_ptr<zazure::common::Callback<zazure::common::PrivilegeSet>> callback) override;
    Task checkAdminEmailDuplication(zazure::common::CallerContext context,
                                    QString newEmailAddress) override;
    Function<zazure::common::CallerContext> getTokenContext(QString token) override;
    Function<zazure::common::LoginResponse>
    testLogin(zazure::common::ServerConfiguration configuration) override;
    Task registerLogoutCallback(
        std::shared_ptr<zazure::common::Callback<QPair<QString, QString>>> callback) override;

    void storeToken(QString token) override;
    void clearToken() override;
    void storeCompanyId(int id) override;
    void clearCompanyId() override;

    void registerLoginProvider(std::shared_ptr<zazure::common::IAuthProvider> provider) override;
    void unregisterLoginProvider(std::shared_ptr<zazure::common::IAuthProvider> provider) override;
    std::shared_ptr<zazure::common::IAuthProvider> getLoginProvider(QString key) override;
    void setInternalLoginProviderEnabled(bool forAdmins, bool forUsers) override;

    // "loadedPluginsChanged" becomes the meta object's signal.
    void handleSignalJson(const PushFrame& frame) override;
    // Privilege changes reach the subscribed callbacks.
    void handleCallbackJson(const PushFrame& frame) override;

private:
    // A request whose outcome touches the session. onReply sees the reply
    // before the task gets it; server, when given, takes the call (and only
    // this call) to another server.
    template <class T, class Args>
    Function<T> sessionRequest(Method method, Args args, std::function<void(const T&)> onReply,
                               std::experimental::optional<zazure::common::ServerConfiguration> server);

    // A login's token becomes the session's, unless the reply has none.
    void adoptToken(const QString& token);
    // The push channel authenticates again with the token in force now.
    void renewPushAuthentication();
};

} // namespace zazure::remote
