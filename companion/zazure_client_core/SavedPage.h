#pragma once

// The saved state of a page: what the navigation history keeps to bring a
// page back as the operator left it.

#include <QString>
#include <QVariantMap>

#include <typeindex>

namespace zazure::db {

struct SavedComponent {
    QString name;
    QVariantMap state;
};

struct SavedPage {
    QString page;
    QVariantMap state;
    QList<SavedComponent> components;
};

} // namespace zazure::db

namespace zazure::common {

// A page interface's type with a complete saved state; copied whole.
struct PageShortcut {
    std::type_index page = std::type_index(typeid(void));
    zazure::db::SavedPage savedPage;
};

} // namespace zazure::common
