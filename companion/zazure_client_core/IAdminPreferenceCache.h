#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

namespace zazure::client::core {

// The logged-in operator's own data and view preferences, kept for the session.
class IAdminPreferenceCache {
public:
    virtual ~IAdminPreferenceCache() = default;

    virtual QString getEmail() const = 0;
    virtual void setEmail(QString email) = 0;
    virtual QString getName() const = 0;
    virtual void setName(QString name) = 0;
    virtual bool isHelpEnabled() const = 0;
    virtual void setHelpEnabled(bool enabled) = 0;
    // View preferences by kind (the entity model's preference type).
    virtual QVariant getViewPreferences(int kind) const = 0;
    virtual void setViewPreferences(int kind, QVariant value) = 0;
};

class AdminPreferenceCache : public IAdminPreferenceCache {
public:
    AdminPreferenceCache() = default;
    ~AdminPreferenceCache() override;

    QString getEmail() const override { return m_email; }
    void setEmail(QString email) override { m_email = std::move(email); }
    QString getName() const override { return m_name; }
    void setName(QString name) override { m_name = std::move(name); }
    bool isHelpEnabled() const override { return m_helpEnabled; }
    void setHelpEnabled(bool enabled) override { m_helpEnabled = enabled; }
    QVariant getViewPreferences(int kind) const override { return m_views.value(kind); }
    void setViewPreferences(int kind, QVariant value) override { m_views.insert(kind, value); }

private:
    QString m_email;
    QString m_name;
    bool m_helpEnabled = true;
    QMap<int, QVariant> m_views;
};

} // namespace zazure::client::core
