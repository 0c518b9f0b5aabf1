#pragma once

#include <QString>

#include <typeindex>

namespace zazure::client {

// Information bars of pages and tabs: a bar is named by the type of the
// component that shows it and a name the component gives it.
class InfoBar {
public:
    static QString getInfoBarKey(std::type_index component, const QString& name);
};

} // namespace zazure::client
