#pragma once

// Build-wide configuration of the client: which edition runs and which
// version it is.

#include <QString>

namespace zazure::common {

class AppConfig {
public:
    // 1: Plena (server client), 0: Lumo (local database). Set once by main
    // before anything else reads it.
    static int ProductEdition;
    // The client's own version text.
    static const QString VersionNumber;
    // The server API version this client speaks.
    static const QString ApiVersionNumber;

    // The product name of the running edition, as shown to the operator.
    static QString getProductEditionString();
};

} // namespace zazure::common
