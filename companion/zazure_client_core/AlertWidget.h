#pragma once

#include <QFrame>
#include <QRect>

#include <memory>

class QLabel;

namespace zazure::client {

namespace core {
class IAlertsManager;
}

// The alert indicator over the main window: shows how many alerts wait and
// keeps to the window's top right corner.
class AlertWidget : public QFrame {
    Q_OBJECT

public:
    explicit AlertWidget(QWidget* parent = nullptr);
    ~AlertWidget() override;

    // Follows the alerts of the manager (null: shows none).
    void setAlertsManager(std::shared_ptr<core::IAlertsManager> manager);
    int shownCount() const { return m_count; }

public slots:
    void onMainWindowResized(QRect geometry);

private:
    void refresh();

    std::shared_ptr<core::IAlertsManager> m_manager;
    QLabel* m_label = nullptr;
    int m_count = 0;
};

} // namespace zazure::client
