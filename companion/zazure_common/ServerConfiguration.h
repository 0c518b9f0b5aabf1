#pragma once

// The server a session talks to: how to reach its API and its push channel.

#include "zazure_common/CommonEnums.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace zazure::common {

struct ServerConfiguration {
    ConnectionMode connectionMode = ConnectionMode::Http;
    QString host;
    int port = -1;
    int signalingPort = -1;
    // SHA-256 digest of the server certificate the operator accepted, for
    // the modes that take a certificate no authority vouches for. Empty:
    // nothing pinned, so such a certificate is refused.
    QByteArray pinnedCertificateSha256;

    bool operator==(const ServerConfiguration& other) const {
        return connectionMode == other.connectionMode && host == other.host &&
               port == other.port && signalingPort == other.signalingPort &&
               pinnedCertificateSha256 == other.pinnedCertificateSha256;
    }
    bool operator!=(const ServerConfiguration& other) const { return !(*this == other); }
};

} // namespace zazure::common

Q_DECLARE_METATYPE(zazure::common::ServerConfiguration)
