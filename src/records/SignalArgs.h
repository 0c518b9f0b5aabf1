#pragma once

// The arguments of the signals the server pushes, one record per signal
// (service, underscore, signal name), its fields the Qt signal's arguments in
// order. Signals without arguments read zazure::common::EmptyArgs. The client
// only reads these.

#include "records/AutomatedReportTask.h"
#include "records/ControllerRecords.h"
#include "serialization/Forms.h"
#include "serialization/SerializableData.h"
#include "serialization/VariantForm.h"
#include "zazure_entity/Entities.h"
#include "zazure_entity/Enums.h"
#include "zazure_entity_serialization/EntityPointerForm.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace zazure::common {

// DatabaseControlService

struct DatabaseControlService_DatabaseConnectionError {
    struct Args {
        QString message;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"message", S::serializeItem<Archive>(message)},
            });
        }
    };
};

// BackgroundTaskService

struct BackgroundTaskService_AutomatedReportStarted {
    struct Args {
        AutomatedReportTask dto;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"dto", S::serializeItem<Archive>(dto)},
            });
        }
    };
};

struct BackgroundTaskService_AutomatedReportEnded {
    using Args = BackgroundTaskService_AutomatedReportStarted::Args;
};

struct BackgroundTaskService_AutomatedReportsChanged {
    struct Args {
        int count = 0;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"count", S::serializeItem<Archive>(count)},
            });
        }
    };
};

// UploadAPIService

struct UploadAPIService_UploadQueued {
    struct Args {
        zazure::db::UploadLogMethod uploadMethod{};
        QList<int> acuIds;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"uploadMethod", S::serializeItem<Archive>(uploadMethod)},
                {"acuIds", S::serializeItem<Archive>(acuIds)},
            });
        }
    };
};

struct UploadAPIService_UploadStarted {
    struct Args {
        zazure::db::UploadLogMethod uploadMethod{};
        int uploadLogId = 0;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"uploadMethod", S::serializeItem<Archive>(uploadMethod)},
                {"uploadLogId", S::serializeItem<Archive>(uploadLogId)},
            });
        }
    };
};

struct UploadAPIService_UploadFinished {
    struct Args {
        zazure::db::UploadLogMethod uploadMethod{};
        int uploadLogId = 0;
        bool hasFailure = false;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"uploadMethod", S::serializeItem<Archive>(uploadMethod)},
                {"uploadLogId", S::serializeItem<Archive>(uploadLogId)},
                {"hasFailure", S::serializeItem<Archive>(hasFailure)},
            });
        }
    };
};

struct UploadAPIService_UploadSuccess {
    struct Args {
        int acuId = 0;
        int uploadTranId = 0;
        QStringList warnings;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"acuId", S::serializeItem<Archive>(acuId)},
                {"uploadTranId", S::serializeItem<Archive>(uploadTranId)},
                {"warnings", S::serializeItem<Archive>(warnings)},
            });
        }
    };
};

struct UploadAPIService_UploadProgress {
    struct Args {
        int acuId = 0;
        int uploadTranId = 0;
        ACUUploadStatus status;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"acuId", S::serializeItem<Archive>(acuId)},
                {"uploadTranId", S::serializeItem<Archive>(uploadTranId)},
                {"status", S::serializeItem<Archive>(status)},
            });
        }
    };
};

struct UploadAPIService_UploadFailure {
    struct Args {
        int acuId = 0;
        int uploadTranId = 0;
        QString msg;
        QStringList warnings;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"acuId", S::serializeItem<Archive>(acuId)},
                {"uploadTranId", S::serializeItem<Archive>(uploadTranId)},
                {"msg", S::serializeItem<Archive>(msg)},
                {"warnings", S::serializeItem<Archive>(warnings)},
            });
        }
    };
};

// TerminalAPIService

struct TerminalAPIService_DiscoveryPercentChanged {
    struct Args {
        float percent = 0.0f;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"percent", S::serializeItem<Archive>(percent)},
            });
        }
    };
};

struct TerminalAPIService_TerminalDiscovered {
    struct Args {
        std::shared_ptr<zazure::db::WorktimeTerminal> terminal;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"terminal", S::serializeItem<Archive>(terminal)},
            });
        }
    };
};

struct TerminalAPIService_TerminalInitializationStatus {
    struct Args {
        int terminalId = 0;
        float percent = 0.0f;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"terminalId", S::serializeItem<Archive>(terminalId)},
                {"percent", S::serializeItem<Archive>(percent)},
            });
        }
    };
};

struct TerminalAPIService_TerminalInitializationEnded {
    struct Args {
        int terminalId = 0;
        bool success = false;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"terminalId", S::serializeItem<Archive>(terminalId)},
                {"success", S::serializeItem<Archive>(success)},
            });
        }
    };
};

struct TerminalAPIService_TerminalFirmwareUpgradeStatus {
    using Args = TerminalAPIService_TerminalInitializationStatus::Args;
};

struct TerminalAPIService_TerminalFirmwareUpgradeEnded {
    using Args = TerminalAPIService_TerminalInitializationEnded::Args;
};

struct TerminalAPIService_DateTimeSet {
    struct Args {
        int terminalId = 0;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"terminalId", S::serializeItem<Archive>(terminalId)},
            });
        }
    };
};

struct TerminalAPIService_PasswordSet {
    using Args = TerminalAPIService_DateTimeSet::Args;
};

struct TerminalAPIService_EventsReceived {
    struct Args {
        QList<int> pushedEventIds;
        QList<int> polledEventIds;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"pushedEventIds", S::serializeItem<Archive>(pushedEventIds)},
                {"polledEventIds", S::serializeItem<Archive>(polledEventIds)},
            });
        }
    };
};

struct TerminalAPIService_UserLoggedIn {
    struct Args {
        std::shared_ptr<zazure::db::WorktimeTerminal> terminal;
        std::shared_ptr<zazure::db::User> user;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"terminal", S::serializeItem<Archive>(terminal)},
                {"user", S::serializeItem<Archive>(user)},
            });
        }
    };
};

// SettingsAPIService

struct SettingsAPIService_DiscoveryPercentChanged {
    using Args = TerminalAPIService_DiscoveryPercentChanged::Args;
};

struct SettingsAPIService_AcuDiscovered {
    struct Args {
        ACUDiscoveryResponse response;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"response", S::serializeItem<Archive>(response)},
            });
        }
    };
};

struct SettingsAPIService_AcuInitializationStatus {
    struct Args {
        int acuId = 0;
        float percent = 0.0f;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"acuId", S::serializeItem<Archive>(acuId)},
                {"percent", S::serializeItem<Archive>(percent)},
            });
        }
    };
};

struct SettingsAPIService_AcuInitializationEnded {
    struct Args {
        int acuId = 0;
        bool success = false;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"acuId", S::serializeItem<Archive>(acuId)},
                {"success", S::serializeItem<Archive>(success)},
            });
        }
    };
};

struct SettingsAPIService_AcuFirmwareUpgradeStatus {
    using Args = SettingsAPIService_AcuInitializationStatus::Args;
};

struct SettingsAPIService_AcuFirmwareUpgradeEnded {
    using Args = SettingsAPIService_AcuInitializationEnded::Args;
};

struct SettingsAPIService_DateTimeSet {
    struct Args {
        int acuId = 0;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"acuId", S::serializeItem<Archive>(acuId)},
            });
        }
    };
};

struct SettingsAPIService_PasswordSet {
    using Args = SettingsAPIService_DateTimeSet::Args;
};

// SettingsService

struct SettingsService_ValueChanged {
    struct Args {
        zazure::db::SettingsDataKey key{};
        QVariant value;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"key", S::serializeItem<Archive>(key)},
                {"value", S::serializeItem<Archive>(value)},
            });
        }
    };
};

// MonitorAPIService

struct MonitorAPIService_EventsReceived {
    struct Args {
        QList<int> pushedEventIds;
        QList<int> polledEventIds;
        bool mayHaveAlerts = false;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"pushedEventIds", S::serializeItem<Archive>(pushedEventIds)},
                {"polledEventIds", S::serializeItem<Archive>(polledEventIds)},
                {"mayHaveAlerts", S::serializeItem<Archive>(mayHaveAlerts)},
            });
        }
    };
};

struct MonitorAPIService_CollectingEventsChanged {
    struct Args {
        int total = 0;
        int received = 0;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"total", S::serializeItem<Archive>(total)},
                {"received", S::serializeItem<Archive>(received)},
            });
        }
    };
};

// AdvancedControlAPIService

struct AdvancedControlAPIService_TraversalsUpdated {
    struct Args {
        QSet<int> traversalIds;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"traversalIds", S::serializeItem<Archive>(traversalIds)},
            });
        }
    };
};

// AttendanceAPIService

struct AttendanceAPIService_ExportProgress {
    struct Args {
        int progressPercentage = 0;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"progressPercentage", S::serializeItem<Archive>(progressPercentage)},
            });
        }
    };
};

} // namespace zazure::common
