#pragma once

// The enumerations of zazure::common that are written and read by type name
// (inside a QVariant, or behind an untyped pointer): each one entered in
// EnumSerializers under its qualified name, with its name table as its text.

#include "tovk_serialization/SerializerRegistry.h"
#include "zazure_common/CommonEnums.h"

// Database, patrol, mail, firmware, import and export, entity changes, cards,
// events and uploads.
TOVK_SERIALIZATION_REGISTER_ENUM(__zazure_common_DatabaseType, zazure::common::DatabaseType)
TOVK_SERIALIZATION_REGISTER_ENUM(__zazure_common_PatrolCheckpointState, zazure::common::PatrolCheckpointState)
TOVK_SERIALIZATION_REGISTER_ENUM(__zazure_common_SMTPEncryptionType, zazure::common::SMTPEncryptionType)
TOVK_SERIALIZATION_REGISTER_ENUM(__zazure_common_SMTPSSLTolerance, zazure::common::SMTPSSLTolerance)
TOVK_SERIALIZATION_REGISTER_ENUM(__zazure_common_FirmwareUpdateStatus, zazure::common::FirmwareUpdateStatus)
TOVK_SERIALIZATION_REGISTER_ENUM(__zazure_common_FirmwareTarget, zazure::common::FirmwareTarget)
TOVK_SERIALIZATION_REGISTER_ENUM(__zazure_common_ImportExportErrorCodes, zazure::common::ImportExportErrorCodes)
TOVK_SERIALIZATION_REGISTER_ENUM(__zazure_common_EntityChange, zazure::common::EntityChange)
TOVK_SERIALIZATION_REGISTER_ENUM(__zazure_common_RelationChange, zazure::common::RelationChange)
TOVK_SERIALIZATION_REGISTER_ENUM(__zazure_common_AdminAccessLevel, zazure::common::AdminAccessLevel)
TOVK_SERIALIZATION_REGISTER_ENUM(__zazure_common_CardDisplayFormat, zazure::common::CardDisplayFormat)
TOVK_SERIALIZATION_REGISTER_ENUM(__zazure_common_CardState, zazure::common::CardState)
TOVK_SERIALIZATION_REGISTER_ENUM(__zazure_common_EventSeverity, zazure::common::EventSeverity)
TOVK_SERIALIZATION_REGISTER_ENUM(__zazure_common_UploadRequestResult, zazure::common::UploadRequestResult)
