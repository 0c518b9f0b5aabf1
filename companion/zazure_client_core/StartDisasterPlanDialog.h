#pragma once

// The dialog that starts disaster plans, or stops the active ones.

#include "DialogBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace zazure::common {

class IStartDisasterPlanDialog : public virtual IDialogBase {
public:
    // True to stop the active plans, false to start plans; then the options.
    using Arguments = std::tuple<bool, QMap<QString, QVariant>>;
};

} // namespace zazure::common
