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
};

class AdminPreferenceCache : public IAdminPreferenceCache {
public:
    AdminPreferenceCache() = default;
    ~AdminPreferenceCache() override;

    QString getEmail() const override { return m_email; }
    void setEmail(QString email) override { m_email = std::move(email); }
    QString getName() const override { return m_name; }
    void setName(QString name) override { m_name = std::move(name); }
    bool getHelpState() const override { return m_helpState; }
    void setHelpState(bool state) override { m_helpState = state; }
    QString getLanguage() const override { return m_language; }
    void setLanguage(QString language) override { m_language = std::move(language); }
    QMap<QString, QString> getViewPreferences(int kind) const override { return m_views.value(kind); }
    void setViewPreferences(int kind, QMap<QString, QString> preferences) override {
        m_views.insert(kind, std::move(preferences));
    }

private:
    QString m_email;
    QString m_name;
    bool m_helpState = false;
    QString m_language;
    QMap<int, QMap<QString, QString>> m_views;
};

} // namespace zazure::client::core
