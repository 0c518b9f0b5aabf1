#include "zazure_client_core/InfoBar.h"

#include "zazure_client_core/MenuRegistry.h"

namespace zazure::client {

QString InfoBar::getInfoBarKey(std::type_index component, const QString& name) {
    // The readable type name stays the same between builds, unlike type_index.
    return QString::fromStdString(tovk::demangled(component)) + QStringLiteral("::") + name;
}

} // namespace zazure::client
