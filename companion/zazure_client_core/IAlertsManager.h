#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>

#include <memory>

namespace zazure::common {
class EventProjection;
}

namespace zazure::client::core {

// The alarms of the session that the operator has not dismissed yet.
class IAlertsManager : public QObject {
    Q_OBJECT

public:
    using Alert = std::shared_ptr<zazure::common::EventProjection>;

    IAlertsManager() = default;
    ~IAlertsManager() override = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    // Called before the session is left, while its services still work.
    virtual void beforeSessionExit() = 0;
    virtual int getAlertCount() const = 0;
    virtual QList<Alert> getCurrentAlerts() const = 0;

    // The door of the alert's event; 0 without a door (or without an alert).
    static int doorIdOf(const Alert& alert);

signals:
    void alertAdded(std::shared_ptr<zazure::common::EventProjection> alert);
    void alertDismissed(std::shared_ptr<zazure::common::EventProjection> alert);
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
    int getAlertCount() const override { return m_alerts.size(); }
    QList<Alert> getCurrentAlerts() const override { return m_alerts; }

    bool isStarted() const { return m_started; }
    // Adds an alert (a null one or one already held is ignored) and reports it.
    void addAlert(const Alert& alert);
    // Removes the alert with the event id and reports it; false when none is held.
    bool dismissAlert(int eventId);

private:
    bool m_started = false;
    QList<Alert> m_alerts;
};

} // namespace zazure::client::core

Q_DECLARE_METATYPE(std::shared_ptr<zazure::common::EventProjection>)
Q_DECLARE_METATYPE(std::shared_ptr<zazure::client::core::IAlertsManager>)
