#include "AppConfig.h"

namespace zazure::common {

int AppConfig::ProductEdition = 1;
const QString AppConfig::VersionNumber = QStringLiteral("3.4.2.1");
const QString AppConfig::ApiVersionNumber = QStringLiteral("3.4.2");

QString AppConfig::getProductEditionString() {
    return ProductEdition == 0 ? QStringLiteral("Zazure Lumo") : QStringLiteral("Zazure Plena");
}

} // namespace zazure::common
