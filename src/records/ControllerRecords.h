#pragma once

// Controllers found by network discovery, and the progress of an upload of
// configuration to one controller.

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"
#include "tovk_serialization/SerializerRegistry.h"
#include "zazure_entity/Enums.h"

#include <QHostAddress>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <type_traits>

namespace zazure::common {

// One controller that answered a discovery, or one described by hand for a
// replacement. Read and written as exactly these seventeen members, each
// required on input.
struct ACUDiscoveryResponse {
    QString serial;
    QString macAddress;
    quint8 groupCode = 0;
    QHostAddress ipAddress;
    QHostAddress netMask;
    QHostAddress gateway;
    quint16 udpPort = 0;
    quint16 tcpPort = 0;
    QString firmwareVersion;
    QString hardwareVersion;
    zazure::db::ACUProtocol acuProtocol{};
    QHostAddress localIpAddress;
    QString name;
    quint8 psuType = 0;
    quint8 extType = 0;
    QString customHost;
    quint8 firmwareCustomization = 0;

    bool operator==(const ACUDiscoveryResponse& other) const {
        return serial == other.serial && macAddress == other.macAddress &&
               groupCode == other.groupCode && ipAddress == other.ipAddress &&
               netMask == other.netMask && gateway == other.gateway && udpPort == other.udpPort &&
               tcpPort == other.tcpPort && firmwareVersion == other.firmwareVersion &&
               hardwareVersion == other.hardwareVersion && acuProtocol == other.acuProtocol &&
               localIpAddress == other.localIpAddress && name == other.name &&
               psuType == other.psuType && extType == other.extType &&
               customHost == other.customHost &&
               firmwareCustomization == other.firmwareCustomization;
    }

    template <class Archive> void serialize(Archive& archive) {
        field(archive, "serial", serial);
        field(archive, "macAddress", macAddress);
        field(archive, "groupCode", groupCode);
        field(archive, "ipAddress", ipAddress);
        field(archive, "netMask", netMask);
        field(archive, "gateway", gateway);
        field(archive, "udpPort", udpPort);
        field(archive, "tcpPort", tcpPort);
        field(archive, "firmwareVersion", firmwareVersion);
        field(archive, "hardwareVersion", hardwareVersion);
        field(archive, "acuProtocol", acuProtocol);
        field(archive, "localIpAddress", localIpAddress);
        field(archive, "name", name);
        field(archive, "psuType", psuType);
        field(archive, "extType", extType);
        field(archive, "customHost", customHost);
        field(archive, "firmwareCustomization", firmwareCustomization);
    }

private:
    // The name search of the archive throws for a missing member, so every
    // key is required.
    template <class T>
    static void field(tovk::serialization::InputArchive& archive, const char* key, T& member) {
        archive.setNextName(key);
        if constexpr (std::is_same_v<T, quint8> || std::is_same_v<T, quint16>) {
            // Any unsigned 32-bit number is taken and cut to the member's width.
            unsigned int wide = 0;
            archive.loadValue(wide);
            member = static_cast<T>(wide);
        } else if constexpr (std::is_same_v<T, zazure::db::ACUProtocol>) {
            member = zazure::db::stringToACUProtocol(tovk::serialization::readText(archive));
        } else {
            tovk::serialization::JsonForm<T>::read(archive, member);
        }
    }

    template <class T>
    static void field(tovk::serialization::OutputArchive& archive, const char* key, const T& member) {
        archive.setNextName(key);
        if constexpr (std::is_same_v<T, quint8> || std::is_same_v<T, quint16>)
            archive(static_cast<unsigned int>(member));
        else if constexpr (std::is_same_v<T, zazure::db::ACUProtocol>)
            tovk::serialization::writeText(archive, zazure::db::toString(member));
        else
            tovk::serialization::JsonForm<T>::write(archive, member);
    }
};

// The state of an upload of configuration to one controller.
struct ACUUploadStatus {
    QString message_;
    bool isEnded_ = false;
    bool hasFailure_ = false;
    QStringList warnings_;

    bool operator==(const ACUUploadStatus& other) const {
        return message_ == other.message_ && isEnded_ == other.isEnded_ &&
               hasFailure_ == other.hasFailure_ && warnings_ == other.warnings_;
    }

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           {"message", S::serializeItem<Archive>(message_)},
                                           {"isEnded", S::serializeItem<Archive>(isEnded_)},
                                           {"hasFailure", S::serializeItem<Archive>(hasFailure_)},
                                           {"warnings", S::serializeItem<Archive>(warnings_)},
                                       });
    }
};

} // namespace zazure::common

Q_DECLARE_METATYPE(zazure::common::ACUDiscoveryResponse)
Q_DECLARE_METATYPE(zazure::common::ACUUploadStatus)

TOVK_SERIALIZATION_REGISTER_RECORD(__zazure_common_ACUUploadStatus, zazure::common::ACUUploadStatus)
