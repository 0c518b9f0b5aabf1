#pragma once

// An authentication service for dialog tests: each call the dialog makes is
// answered by a scripted function run inside a real task; every call is
// recorded. Calls the dialog never makes fail.

#include "async/AsyncFunction.h"
#include "tovk_common/AsyncTaskService.h"
#include "zazure_common/CallerContext.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_common/services/IAuthenticationService.h"

#include <QMutex>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace zazure::test {

class FakeAuthenticationService : public zazure::common::IAuthenticationService {
public:
    using LoginResponse = zazure::common::LoginResponse;
    using Company = zazure::common::CompanyAndRelatedAdminGroup;

    explicit FakeAuthenticationService(std::shared_ptr<tovk::common::AsyncTaskService> tasks)
        : m_tasks(std::move(tasks)) {}

    // Scripts; each may throw (an APIException for a server refusal).
    std::function<LoginResponse(QString, QString)> onClientLogin;
    std::function<LoginResponse(zazure::common::ServerConfiguration)> onTestLogin;
    std::function<QList<Company>()> onCompanies;
    std::function<bool(int)> onCompanySet;

    QStringList calls() const {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    QString lastLanguage() const {
        QMutexLocker lock(&m_mutex);
        return m_language;
    }
    QList<int> storedCompanyIds() const {
        QMutexLocker lock(&m_mutex);
        return m_companyIds;
    }
    QList<int> companyIdsSent() const {
        QMutexLocker lock(&m_mutex);
        return m_companyIdsSent;
    }
    zazure::common::ServerConfiguration lastTestConfiguration() const {
        QMutexLocker lock(&m_mutex);
        return m_testConfiguration;
    }

    Function<LoginResponse> clientLogin(QString username, QString password, Optional<QString> language,
                                        Optional<QString>) override {
        record(QStringLiteral("clientLogin"));
        {
            QMutexLocker lock(&m_mutex);
            m_language = language ? *language : QString();
        }
        auto script = onClientLogin;
        return m_tasks->createFunction<LoginResponse>(
            [script, username, password](std::shared_ptr<tovk::common::AsyncFunction<LoginResponse>> task) {
                if (!script)
                    throw std::runtime_error("no script");
                task->setResult(script(username, password));
            });
    }

    Function<LoginResponse> testLogin(zazure::common::ServerConfiguration configuration) override {
        record(QStringLiteral("testLogin"));
        {
            QMutexLocker lock(&m_mutex);
            m_testConfiguration = configuration;
        }
        auto script = onTestLogin;
        return m_tasks->createFunction<LoginResponse>(
            [script, configuration](std::shared_ptr<tovk::common::AsyncFunction<LoginResponse>> task) {
                if (!script)
                    throw std::runtime_error("no script");
                task->setResult(script(configuration));
            });
    }

    Function<QList<Company>> getManagedCompaniesForAdmin(zazure::common::CallerContext) override {
        record(QStringLiteral("getManagedCompaniesForAdmin"));
        auto script = onCompanies;
        return m_tasks->createFunction<QList<Company>>(
            [script](std::shared_ptr<tovk::common::AsyncFunction<QList<Company>>> task) {
                if (!script)
                    throw std::runtime_error("no script");
                task->setResult(script());
            });
    }

    Function<bool> managedCompanyIdSet(zazure::common::CallerContext context) override {
        record(QStringLiteral("managedCompanyIdSet"));
        const int id = static_cast<int>(context.session);
        {
            QMutexLocker lock(&m_mutex);
            m_companyIdsSent.append(id);
        }
        auto script = onCompanySet;
        return m_tasks->createFunction<bool>(
            [script, id](std::shared_ptr<tovk::common::AsyncFunction<bool>> task) {
                if (!script)
                    throw std::runtime_error("no script");
                task->setResult(script(id));
            });
    }

    void storeToken(QString) override { record(QStringLiteral("storeToken")); }
    void clearToken() override { record(QStringLiteral("clearToken")); }
    void storeCompanyId(int id) override {
        record(QStringLiteral("storeCompanyId"));
        QMutexLocker lock(&m_mutex);
        m_companyIds.append(id);
    }
    void clearCompanyId() override { record(QStringLiteral("clearCompanyId")); }

    // Not used by the dialog.
    Task healthCheck() override { return unexpected("healthCheck"); }
    Function<QList<zazure::common::LoginProvider>> getLoginProviders() override {
        return unexpectedFunction<QList<zazure::common::LoginProvider>>("getLoginProviders");
    }
    Function<LoginResponse> login(QString, QString, Optional<int>) override {
        return unexpectedFunction<LoginResponse>("login");
    }
    Function<zazure::common::UserLoginResponse> userLogin(QString, QString, Optional<QString>) override {
        return unexpectedFunction<zazure::common::UserLoginResponse>("userLogin");
    }
    Function<LoginResponse> externalLogin(zazure::common::CallerContext, Optional<QString>) override {
        return unexpectedFunction<LoginResponse>("externalLogin");
    }
    Function<bool> loggedInAsDefaultCompany(zazure::common::CallerContext) override {
        return unexpectedFunction<bool>("loggedInAsDefaultCompany");
    }
    Function<zazure::common::UserLoginResponse> externalUserLogin(zazure::common::CallerContext) override {
        return unexpectedFunction<zazure::common::UserLoginResponse>("externalUserLogin");
    }
    Function<zazure::common::UserLoginResponse> terminalLogin(QString) override {
        return unexpectedFunction<zazure::common::UserLoginResponse>("terminalLogin");
    }
    Function<zazure::common::UserLoginResponse> cardLogin(int, QString, QString, Optional<QString>) override {
        return unexpectedFunction<zazure::common::UserLoginResponse>("cardLogin");
    }
    Task logout(zazure::common::CallerContext) override { return unexpected("logout"); }
    Task forgetLocalToken() override { return unexpected("forgetLocalToken"); }
    Task changePassword(QString, QString, QString) override { return unexpected("changePassword"); }
    Task resetPassword(QString, QString) override { return unexpected("resetPassword"); }
    Task changeLostPassword(QString, QString, QString, QString) override {
        return unexpected("changeLostPassword");
    }
    Function<zazure::common::AdministratorData> getAdminData(zazure::common::CallerContext) override {
        return unexpectedFunction<zazure::common::AdministratorData>("getAdminData");
    }
    Task setAdminData(zazure::common::CallerContext, Optional<QString>, Optional<QString>,
                      Optional<QString>) override {
        return unexpected("setAdminData");
    }
    Function<zazure::common::PrivilegeSet> getPrivileges(zazure::common::CallerContext) override {
        return unexpectedFunction<zazure::common::PrivilegeSet>("getPrivileges");
    }
    Task listenToPrivilegeChanges(zazure::common::CallerContext,
                                  std::shared_ptr<zazure::common::Callback<zazure::common::PrivilegeSet>>) override {
        return unexpected("listenToPrivilegeChanges");
    }
    Task checkAdminEmailDuplication(zazure::common::CallerContext, QString) override {
        return unexpected("checkAdminEmailDuplication");
    }
    Function<zazure::common::CallerContext> getTokenContext(QString) override {
        return unexpectedFunction<zazure::common::CallerContext>("getTokenContext");
    }
    Task registerLogoutCallback(
        std::shared_ptr<zazure::common::Callback<QPair<QString, QString>>>) override {
        return unexpected("registerLogoutCallback");
    }
    void registerLoginProvider(std::shared_ptr<zazure::common::IAuthProvider>) override {}
    void unregisterLoginProvider(std::shared_ptr<zazure::common::IAuthProvider>) override {}
    std::shared_ptr<zazure::common::IAuthProvider> getLoginProvider(QString) override { return {}; }
    void setInternalLoginProviderEnabled(bool, bool) override {}

private:
    void record(const QString& call) {
        QMutexLocker lock(&m_mutex);
        m_calls.append(call);
    }
    Task unexpected(const char* name) {
        record(QString::fromLatin1(name));
        return m_tasks->createTask([](std::shared_ptr<tovk::common::AsyncTask>) {
            throw std::runtime_error("unexpected call");
        });
    }
    template <class T> Function<T> unexpectedFunction(const char* name) {
        record(QString::fromLatin1(name));
        return m_tasks->createFunction<T>([](std::shared_ptr<tovk::common::AsyncFunction<T>>) {
            throw std::runtime_error("unexpected call");
        });
    }

    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
    mutable QMutex m_mutex;
    QStringList m_calls;
    QString m_language;
    QList<int> m_companyIds;
    QList<int> m_companyIdsSent;
    zazure::common::ServerConfiguration m_testConfiguration;
};

} // namespace zazure::test
