#include "remote/proxies/RemoteAuthenticationService.h"

#include "records/AuthenticationArgs.h"
#include "remote/proxies/ProxySupport.h"
#include "zazure_common/EmptyArgs.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_remote_common/SignalClient.h"

#include <QDebug>
#include <QTimer>

namespace zazure::remote {

using namespace zazure::common;

namespace {

// The push channel's authentication is renewed this often, logged in or not.
constexpr int renewalIntervalMs = 60 * 60 * 1000;

} // namespace

RemoteAuthenticationService::RemoteAuthenticationService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("AuthenticationService")) {
    auto* renewal = new QTimer(this);
    renewal->setInterval(renewalIntervalMs);
    connect(renewal, &QTimer::timeout, this, [this] { renewPushAuthentication(); });
    renewal->start();
}

RemoteAuthenticationService::~RemoteAuthenticationService() {
    stopPushedMessages(*this, getSignalClient());
}

// --- the session's requests ------------------------------------------------

template <class T, class Args>
IAuthenticationService::Function<T> RemoteAuthenticationService::sessionRequest(
    Method method, Args args, std::function<void(const T&)> onReply,
    std::experimental::optional<ServerConfiguration> server) {
    std::weak_ptr<RemoteServiceBase> weak = shared_from_this();
    auto requestId = std::make_shared<SharedCell<QUuid>>();
    auto task = getTaskService()->template createFunction<T>(
        std::function<void(std::shared_ptr<tovk::common::AsyncFunction<T>>)>(
            [this, weak, requestId, method, args, onReply, server](
                std::shared_ptr<tovk::common::AsyncFunction<T>> function) mutable {
                runRequest(
                    weak, function, *requestId, method,
                    [&] {
                        auto envelope = remoteEnvelopeCall<T>(
                            serviceName_, method.wire, tovk::serialization::serializeDirectly(args),
                            method.quietRequest, method.quietResponse,
                            std::experimental::optional<QUuid>(requestId->get()));
                        if (onReply)
                            onReply(envelope.data);
                        function->setResult(std::move(envelope.data));
                    },
                    server ? &*server : nullptr);
            }));
    return attachAbortHooks(task, method, requestId)->template asFunction<T>();
}

void RemoteAuthenticationService::adoptToken(const QString& token) {
    if (token.isEmpty()) {
        // A reply without a token must not log the session out behind its back.
        qWarning() << "Login reply carries no token; the session keeps its token.";
        return;
    }
    storeToken(token);
}

void RemoteAuthenticationService::renewPushAuthentication() {
    if (const auto client = getSignalClient())
        client->renewAuthToken();
}

// --- logins ------------------------------------------------------------------

IAuthenticationService::Task RemoteAuthenticationService::healthCheck() {
    return plainRequest("healthCheck", EmptyArgs{});
}

IAuthenticationService::Function<QList<LoginProvider>> RemoteAuthenticationService::getLoginProviders() {
    return typedRequest<QList<LoginProvider>>("getLoginProviders", EmptyArgs{});
}

IAuthenticationService::Function<LoginResponse>
RemoteAuthenticationService::login(QString username, QString password, Optional<int> companyId) {
    using R = AuthenticationService_Login;
    R::Args args;
    args.username = std::move(username);
    args.password = std::move(password);
    args.companyId = companyId;
    return sessionRequest<LoginResponse>(
        Method("login").quiet(R::quietRequest, R::quietResponse), std::move(args),
        [this](const LoginResponse& reply) { adoptToken(reply.token); }, {});
}

IAuthenticationService::Function<LoginResponse>
RemoteAuthenticationService::clientLogin(QString username, QString password, Optional<QString> language,
                                         Optional<QString> loginProvider) {
    using R = AuthenticationService_ClientLogin;
    R::Args args;
    args.username = std::move(username);
    args.password = std::move(password);
    args.language = std::move(language);
    args.loginProvider = std::move(loginProvider);
    return sessionRequest<LoginResponse>(
        Method("clientLogin").quiet(R::quietRequest, R::quietResponse), std::move(args),
        [this](const LoginResponse& reply) { adoptToken(reply.token); }, {});
}

IAuthenticationService::Function<UserLoginResponse>
RemoteAuthenticationService::userLogin(QString userID, QString passOrPin, Optional<QString> loginProvider) {
    using R = AuthenticationService_UserLogin;
    R::Args args;
    args.userID = std::move(userID);
    args.passOrPin = std::move(passOrPin);
    args.loginProvider = std::move(loginProvider);
    return sessionRequest<UserLoginResponse>(
        Method("userLogin").quiet(R::quietRequest, R::quietResponse), std::move(args),
        [this](const UserLoginResponse& reply) { adoptToken(reply.token); }, {});
}

IAuthenticationService::Function<UserLoginResponse>
RemoteAuthenticationService::cardLogin(int cardFormat, QString cardNumber, QString pin,
                                       Optional<QString> loginProvider) {
    using R = AuthenticationService_CardLogin;
    R::Args args;
    args.cardFormat = cardFormat;
    args.cardNumber = std::move(cardNumber);
    args.pin = std::move(pin);
    args.loginProvider = std::move(loginProvider);
    return sessionRequest<UserLoginResponse>(
        Method("cardLogin").quiet(R::quietRequest, R::quietResponse), std::move(args),
        [this](const UserLoginResponse& reply) { adoptToken(reply.token); }, {});
}

IAuthenticationService::Function<LoginResponse>
RemoteAuthenticationService::externalLogin(CallerContext context, Optional<QString> language) {
    using R = AuthenticationService_ExternalLogin;
    R::Args args;
    args.context = std::move(context);
    args.language = std::move(language);
    return typedRequest<LoginResponse>(Method("externalLogin").quiet(R::quietRequest, R::quietResponse),
                                       std::move(args));
}

IAuthenticationService::Function<UserLoginResponse>
RemoteAuthenticationService::externalUserLogin(CallerContext context) {
    using R = AuthenticationService_ExternalUserLogin;
    return typedRequest<UserLoginResponse>(
        Method("externalUserLogin").quiet(R::quietRequest, R::quietResponse), R::Args{std::move(context)});
}

// A trial login at the server the operator is about to choose: the request
// goes there from this task's thread only, without the session's token, and
// its reply leaves the session alone.
IAuthenticationService::Function<LoginResponse>
RemoteAuthenticationService::testLogin(ServerConfiguration configuration) {
    using R = AuthenticationService_ClientLogin;
    R::Args args;
    args.language = QStringLiteral("English");
    args.loginProvider = QString();
    return sessionRequest<LoginResponse>(
        Method(QStringLiteral("clientLogin"), QStringLiteral("testLogin"))
            .quiet(R::quietRequest, R::quietResponse)
            .loggedAs(QStringLiteral("testLogin")),
        std::move(args), {}, std::move(configuration));
}

// The token goes once the server has answered, or the request was
// cancelled; a refusal leaves the session as it was.
IAuthenticationService::Task RemoteAuthenticationService::logout(CallerContext context) {
    using R = AuthenticationService_Logout;
    const Method method = Method("logout").quiet(R::quietRequest, R::quietResponse);
    R::Args args{std::move(context)};
    std::weak_ptr<RemoteServiceBase> weak = shared_from_this();
    auto requestId = std::make_shared<SharedCell<QUuid>>();
    auto task = getTaskService()->createTask(
        [this, weak, requestId, method, args](std::shared_ptr<tovk::common::AsyncTask> self) mutable {
            runRequest(
                weak, self, *requestId, method,
                [&] {
                    remoteEnvelopeCall<void>(serviceName_, method.wire,
                                             tovk::serialization::serializeDirectly(args),
                                             method.quietRequest, method.quietResponse,
                                             std::experimental::optional<QUuid>(requestId->get()));
                    clearToken();
                },
                nullptr, [this] { clearToken(); });
        });
    return attachAbortHooks(task, method, requestId);
}

IAuthenticationService::Task RemoteAuthenticationService::forgetLocalToken() {
    std::weak_ptr<RemoteServiceBase> weak = shared_from_this();
    return getTaskService()->createTask([weak, this](std::shared_ptr<tovk::common::AsyncTask>) {
        if (weak.lock())
            static_cast<IAuthenticationService*>(this)->clearToken();
    });
}

// --- the local login state -------------------------------------------------

void RemoteAuthenticationService::storeToken(QString token) {
    currentToken->set(std::move(token));
    renewPushAuthentication();
}

void RemoteAuthenticationService::clearToken() {
    currentToken->set(QLatin1String(""));
    renewPushAuthentication();
}

void RemoteAuthenticationService::storeCompanyId(int id) { currentCompanyId->set(id); }

void RemoteAuthenticationService::clearCompanyId() { currentCompanyId->set(-1); }

// --- passwords, operator data, privileges, managed companies ----------------

IAuthenticationService::Function<bool> RemoteAuthenticationService::managedCompanyIdSet(CallerContext context) {
    using R = AuthenticationService_ManagedCompanyIdSet;
    return typedRequest<bool>(Method("managedCompanyIdSet").quiet(R::quietRequest, R::quietResponse),
                              R::Args{std::move(context)});
}

IAuthenticationService::Function<QList<CompanyAndRelatedAdminGroup>>
RemoteAuthenticationService::getManagedCompaniesForAdmin(CallerContext context) {
    using R = AuthenticationService_GetManagedCompaniesForAdmin;
    return typedRequest<QList<CompanyAndRelatedAdminGroup>>(
        Method("getManagedCompaniesForAdmin").quiet(R::quietRequest, R::quietResponse),
        R::Args{std::move(context)});
}

IAuthenticationService::Function<bool>
RemoteAuthenticationService::loggedInAsDefaultCompany(CallerContext context) {
    using R = AuthenticationService_LoggedInAsDefaultCompany;
    return typedRequest<bool>(Method("loggedInAsDefaultCompany").quiet(R::quietRequest, R::quietResponse),
                              R::Args{std::move(context)});
}

IAuthenticationService::Task
RemoteAuthenticationService::changePassword(QString username, QString oldPass, QString newPass) {
    using R = AuthenticationService_ChangePassword;
    return plainRequest(Method("changePassword").quiet(R::quietRequest, R::quietResponse),
                        R::Args{std::move(username), std::move(oldPass), std::move(newPass)});
}

IAuthenticationService::Task RemoteAuthenticationService::resetPassword(QString username, QString email) {
    using R = AuthenticationService_ResetPassword;
    return plainRequest(Method("resetPassword").quiet(R::quietRequest, R::quietResponse),
                        R::Args{std::move(username), std::move(email)});
}

IAuthenticationService::Task
RemoteAuthenticationService::changeLostPassword(QString uuid, QString username, QString password,
                                                QString passwordAgain) {
    using R = AuthenticationService_ChangeLostPassword;
    return plainRequest(Method("changeLostPassword").quiet(R::quietRequest, R::quietResponse),
                        R::Args{std::move(uuid), std::move(username), std::move(password),
                                std::move(passwordAgain)});
}

IAuthenticationService::Function<AdministratorData>
RemoteAuthenticationService::getAdminData(CallerContext context) {
    using R = AuthenticationService_GetAdminData;
    return typedRequest<AdministratorData>(Method("getAdminData").quiet(R::quietRequest, R::quietResponse),
                                           R::Args{std::move(context)});
}

IAuthenticationService::Task
RemoteAuthenticationService::setAdminData(CallerContext context, Optional<QString> fullName,
                                          Optional<QString> phone, Optional<QString> email) {
    using R = AuthenticationService_SetAdminData;
    return plainRequest(Method("setAdminData").quiet(R::quietRequest, R::quietResponse),
                        R::Args{std::move(context), std::move(fullName), std::move(phone),
                                std::move(email)});
}

IAuthenticationService::Function<PrivilegeSet> RemoteAuthenticationService::getPrivileges(CallerContext context) {
    using R = AuthenticationService_GetPrivileges;
    return typedRequest<PrivilegeSet>(Method("getPrivileges").quiet(R::quietRequest, R::quietResponse),
                                      R::Args{std::move(context)});
}

IAuthenticationService::Task RemoteAuthenticationService::listenToPrivilegeChanges(
    CallerContext context, std::shared_ptr<Callback<PrivilegeSet>> callback) {
    using R = AuthenticationService_ListenToPrivilegeChanges;
    R::Args args{std::move(context), callback};
    return subscriptionRequest(Method("listenToPrivilegeChanges").quiet(R::quietRequest, R::quietResponse),
                               std::move(args), std::move(callback));
}

IAuthenticationService::Task
RemoteAuthenticationService::checkAdminEmailDuplication(CallerContext context, QString newEmailAddress) {
    using R = AuthenticationService_CheckAdminEmailDuplication;
    return plainRequest(Method("checkAdminEmailDuplication").quiet(R::quietRequest, R::quietResponse),
                        R::Args{std::move(context), std::move(newEmailAddress)});
}

// --- not offered by the client ----------------------------------------------

IAuthenticationService::Function<UserLoginResponse> RemoteAuthenticationService::terminalLogin(QString) {
    notSupported();
}

IAuthenticationService::Function<CallerContext> RemoteAuthenticationService::getTokenContext(QString) {
    notSupported();
}

IAuthenticationService::Task
RemoteAuthenticationService::registerLogoutCallback(std::shared_ptr<Callback<QPair<QString, QString>>>) {
    notSupported();
}

void RemoteAuthenticationService::registerLoginProvider(std::shared_ptr<IAuthProvider>) { notSupported(); }

void RemoteAuthenticationService::unregisterLoginProvider(std::shared_ptr<IAuthProvider>) { notSupported(); }

std::shared_ptr<IAuthProvider> RemoteAuthenticationService::getLoginProvider(QString) { notSupported(); }

void RemoteAuthenticationService::setInternalLoginProviderEnabled(bool, bool) { notSupported(); }

// --- pushed messages ---------------------------------------------------------

void RemoteAuthenticationService::handleSignalJson(const PushFrame& frame) {
    auto* target = meta();
    dispatchSignalJson(frame, {
        {QStringLiteral("loadedPluginsChanged"),
         readSignal<AuthenticationService_LoadedPluginsChanged::Args>(
             [target](const auto& a) { emit target->loadedPluginsChanged(a.plugins); })},
    });
}

void RemoteAuthenticationService::handleCallbackJson(const PushFrame& frame) {
    dispatchCallbackJson(
        frame, {
                  {QStringLiteral("common::PrivilegeSet"),
                   [this](const PushFrame& pushed) { deliverCallback<PrivilegeSet>(pushed); }},
                  {QStringLiteral("QPair<QString,QString>"),
                   [this](const PushFrame& pushed) {
                       deliverCallback<QPair<QString, QString>>(pushed);
                   }},
              });
}

} // namespace zazure::remote
