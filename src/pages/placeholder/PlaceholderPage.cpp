#include "PlaceholderPage.h"

#include "ui_PlaceholderPage.h"

#include "zazure_client_core/MenuRegistry.h"

#include <QCoreApplication>

namespace zazure::client {

PlaceholderPageBase::PlaceholderPageBase(std::type_index page, QMap<QString, QVariant> parameters,
                                         QWidget* parent)
    : PageBase(parent), m_ui(std::make_unique<Ui::PlaceholderPage>()),
      m_pageName(QString::fromStdString(tovk::demangled(page))),
      m_parameters(std::move(parameters)) {
    m_ui->setupUi(this);
    const auto entry = core::MenuRegistry::subMenus.find(page);
    if (entry != core::MenuRegistry::subMenus.end())
        m_ui->titleLabel->setText(QCoreApplication::translate(
            "MenuRegistry", entry->second.title.toUtf8().constData()));
}

PlaceholderPageBase::~PlaceholderPageBase() = default;

QString PlaceholderPageBase::message() const { return m_ui->messageLabel->text(); }
QString PlaceholderPageBase::title() const { return m_ui->titleLabel->text(); }

} // namespace zazure::client
