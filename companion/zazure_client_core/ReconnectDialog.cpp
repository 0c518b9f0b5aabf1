#include "zazure_client_core/ReconnectDialog.h"

#include "ui_ReconnectDialog.h"

#include <utility>

namespace zazure::client {

ReconnectDialog::ReconnectDialog(QString text, QWidget* parent, bool closable,
                                 std::function<void()> callback)
    : QDialog(parent), m_ui(std::make_unique<::Ui::ReconnectDialog>()),
      m_callback(std::move(callback)) {
    m_ui->setupUi(this);
    m_ui->messageLabel->setText(text);
    m_ui->buttonBox->setVisible(closable);
    // Without the close button the dialog only goes when the client removes it.
    if (!closable)
        setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, [this] {
        if (m_callback)
            m_callback();
        reject();
    });
}

ReconnectDialog::~ReconnectDialog() = default;

QString ReconnectDialog::text() const { return m_ui->messageLabel->text(); }

} // namespace zazure::client
