#pragma once

#include "zazure_client_core/PendingRequest.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <mutex>

namespace zazure::common {
class IAuthenticationService;
}

namespace zazure::client::core {

// The logged-in operator's own data and view preferences, kept for the session.
class IAdminPreferenceCache {
public:
    virtual ~IAdminPreferenceCache() = default;

    virtual QString getEmail() const = 0;
    virtual void setEmail(QString email) = 0;
    virtual QString getName() const = 0;
    virtual void setName(QString name) = 0;
    // True once the operator asked not to be welcomed again; kept for the
    // next logins.
    virtual bool getHelpState() const = 0;
    virtual void setHelpState(bool state) = 0;
    // The display text of the operator's UI language ("English", "Magyar").
    virtual QString getLanguage() const = 0;
    virtual void setLanguage(QString language) = 0;
    // View preferences of one kind (the entity model's preference type):
    // preference key to preference text.
    virtual QMap<QString, QString> getViewPreferences(int kind) const = 0;
    virtual void setViewPreferences(int kind, QMap<QString, QString> preferences) = 0;
    // Waits (bounded) until the operator's data asked for at session entry
    // has arrived; true when it has or none was asked for.
    virtual bool waitForOperatorData(int timeoutMs) { (void)timeoutMs; return true; }
};

class IAuthContext;

class AdminPreferenceCache : public IAdminPreferenceCache,
                             public std::enable_shared_from_this<AdminPreferenceCache> {
public:
    AdminPreferenceCache() = default;
    // The session's cache: it can load the operator's data from the server
    // and keeps the help state in the local settings, per connection and
    // operator.
    AdminPreferenceCache(std::shared_ptr<IAuthContext> authContext,
                         std::shared_ptr<zazure::common::IAuthenticationService> authentication);
    ~AdminPreferenceCache() override;

    QString getEmail() const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_email;
    }
    void setEmail(QString email) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_email = std::move(email);
    }
    QString getName() const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_name;
    }
    void setName(QString name) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_name = std::move(name);
    }
    bool getHelpState() const override { return m_helpState; }
    void setHelpState(bool state) override;
    // Asks the server for the operator's name and e-mail address and reads
    // the kept help state; null without a session's services.
    std::shared_ptr<tovk::common::AsyncTask> loadOperatorData();
    bool waitForOperatorData(int timeoutMs) override;
    QString getLanguage() const override { return m_language; }
    void setLanguage(QString language) override { m_language = std::move(language); }
    QMap<QString, QString> getViewPreferences(int kind) const override { return m_views.value(kind); }
    void setViewPreferences(int kind, QMap<QString, QString> preferences) override {
        m_views.insert(kind, std::move(preferences));
    }

private:
    QString helpStateKey() const;

    mutable std::mutex m_mutex;
    std::shared_ptr<IAuthContext> m_authContext;
    std::shared_ptr<zazure::common::IAuthenticationService> m_authentication;
    PendingRequest m_operatorDataRequest;
    QString m_email;
    QString m_name;
    bool m_helpState = false;
    QString m_language;
    QMap<int, QMap<QString, QString>> m_views;
};

} // namespace zazure::client::core
