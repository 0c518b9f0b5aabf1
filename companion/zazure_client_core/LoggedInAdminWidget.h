#pragma once

#include <QWidget>

namespace zazure::client::core {

// The main window's corner showing the logged-in operator. The session entry
// tells it whether a change of company is worth offering.
class LoggedInAdminWidget : public QWidget {
    Q_OBJECT

public:
    explicit LoggedInAdminWidget(QWidget* parent = nullptr);
    ~LoggedInAdminWidget() override;

    // True when the operator may enter more than one company.
    static bool SHOW_COMPANY_BUTTON;
};

} // namespace zazure::client::core
