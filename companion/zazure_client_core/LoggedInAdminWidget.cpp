#include "zazure_client_core/LoggedInAdminWidget.h"

namespace zazure::client::core {

bool LoggedInAdminWidget::SHOW_COMPANY_BUTTON = false;

LoggedInAdminWidget::LoggedInAdminWidget(QWidget* parent) : QWidget(parent) {}

LoggedInAdminWidget::~LoggedInAdminWidget() = default;

} // namespace zazure::client::core
