#pragma once

#include <QList>
#include <QObject>
#include <QVariant>

namespace zazure::client::core {

// The alarms of the session that the operator has not dismissed yet.
class IAlertsManager : public QObject {
    Q_OBJECT

public:
    IAlertsManager() = default;
    ~IAlertsManager() override = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    // Called before the session is left, while its services still work.
    virtual void beforeSessionExit() = 0;
    virtual QList<QVariant> getCurrentAlerts() const = 0;

signals:
    void alertAdded(QVariant alert);
    void alertDismissed(QVariant alert);
};

// Holds the alerts it is given; the subscription to the server's alarms comes
// with the main window's panels.
class AlertsManager : public IAlertsManager {
    Q_OBJECT

public:
    AlertsManager() = default;
    ~AlertsManager() override;

    void start() override;
    void stop() override;
    void beforeSessionExit() override;
    QList<QVariant> getCurrentAlerts() const override;

    bool isStarted() const { return m_started; }

private:
    bool m_started = false;
    QList<QVariant> m_alerts;
};

} // namespace zazure::client::core
