#pragma once

// The side bar's note of the patrols in progress; a click opens the patrol log.

#include <QFrame>

#include <memory>

class QLabel;

namespace zazure::client {

namespace core {
class IAuthContext;
} // namespace core

class PatrolNotificationWidget : public QFrame {
    Q_OBJECT

public:
    PatrolNotificationWidget(std::shared_ptr<core::IAuthContext> authContext, QWidget* parent = nullptr);

    // The routes being walked now; the note shows while there is one.
    void setOngoingRoutes(int routes);
    int ongoingRoutes() const { return m_routes; }
    QString routesText() const;

signals:
    void navigationRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Reads the patrols again; until a source reports them, the note keeps
    // what it was told last.
    void reload();

    std::shared_ptr<core::IAuthContext> m_authContext;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_routesLabel = nullptr;
    int m_routes = 0;
};

} // namespace zazure::client
