#include "zazure_common/services/ServiceSignalTypes.h"

#include "records/AutomatedReportTask.h"
#include "records/ControllerRecords.h"
#include "records/LoginRecords.h"
#include "zazure_entity/Enums.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zazure::common {

void registerServiceSignalTypes() {
    // A function-local static runs once, also when threads race to it.
    static const bool registered = [] {
        qRegisterMetaType<QSet<int>>();
        qRegisterMetaType<QList<int>>();
        qRegisterMetaType<QString>();
        qRegisterMetaType<QStringList>();
        qRegisterMetaType<QVariant>();
        qRegisterMetaType<QList<zazure::common::LoadedPluginCheck>>();
        qRegisterMetaType<zazure::common::AutomatedReportTask>();
        qRegisterMetaType<zazure::common::ACUDiscoveryResponse>();
        qRegisterMetaType<zazure::common::ACUUploadStatus>();
        qRegisterMetaType<zazure::db::SettingsDataKey>();
        qRegisterMetaType<zazure::db::UploadLogMethod>();
        qRegisterMetaType<std::shared_ptr<zazure::db::WorktimeTerminal>>();
        qRegisterMetaType<std::shared_ptr<zazure::db::User>>();
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace zazure::common
