#pragma once

// Stands in for a page of the menus that is not built yet: it says so and
// keeps the page parameters it was given.

#include "zazure_client_core/PageBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <typeindex>

namespace Ui {
class PlaceholderPage;
}

namespace zazure::client {

class PlaceholderPageBase : public PageBase {
    Q_OBJECT

public:
    // The page is named by its interface's type; its title comes from the
    // menu registry.
    PlaceholderPageBase(std::type_index page, QMap<QString, QVariant> parameters,
                        QWidget* parent = nullptr);
    ~PlaceholderPageBase() override;

    QString pageName() const { return m_pageName; }
    QMap<QString, QVariant> parameters() const { return m_parameters; }
    QString message() const;
    QString title() const;

private:
    std::unique_ptr<Ui::PlaceholderPage> m_ui;
    QString m_pageName;
    QMap<QString, QVariant> m_parameters;
};

// The placeholder as an implementation of the page interface I, so that
// the page creators of the menu find an I.
template <class I> class PlaceholderPage : public PlaceholderPageBase, public I {
public:
    explicit PlaceholderPage(QMap<QString, QVariant> parameters)
        : PlaceholderPageBase(std::type_index(typeid(I)), std::move(parameters)) {}
    QWidget* widget() override { return this; }
};

} // namespace zazure::client
