#pragma once

#include <QString>

namespace zazure::client::core {

// What the client-core services need of the login dialog.
class ILoginDialog {
public:
    virtual ~ILoginDialog() = default;
    virtual void setVersionNumber(QString version) = 0;
};

} // namespace zazure::client::core
