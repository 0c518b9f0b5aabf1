#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class ReconnectDialog;
} // namespace Ui

namespace zazure::client {

// Shown over its parent while the server is away. With closable the operator
// may close it, and the callback (if any) runs when that happens.
class ReconnectDialog : public QDialog {
    Q_OBJECT

public:
    ReconnectDialog(QString text, QWidget* parent, bool closable,
                    std::function<void()> callback = {});
    ~ReconnectDialog() override;

    QString text() const;

private:
    std::unique_ptr<::Ui::ReconnectDialog> m_ui;
    std::function<void()> m_callback;
};

} // namespace zazure::client
