#pragma once

// The operator settings dialog: the logged-in operator's name, e-mail
// address, UI language and password.

#include "DialogBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace zazure::common {

class IChangePasswordDialog : public virtual IDialogBase {
public:
    // "OldPassword" (text), "EmailStart" and "MustChangePassword" (bool).
    using Arguments = std::tuple<QMap<QString, QVariant>>;
};

} // namespace zazure::common
