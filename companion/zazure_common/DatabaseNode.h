#pragma once

// One stored connection: a server the client talks to, or (Lumo edition) a
// local database. The login dialog keeps a list of them; the server also
// describes its own database connection with this record.

#include "serialization/SerializableData.h"
#include "zazure_common/CommonEnums.h"

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace zazure::common {

struct DatabaseNode {
    DatabaseType type = DatabaseType::Empty;
    ConnectionMode connectionMode = ConnectionMode::None;
    QString name;
    QString path;
    qint32 dbPort = 0;
    QString username;
    QString password;
    QString database;
    qint32 port = 0;
    qint32 signalingPort = 0;
    QDateTime lastUsed;
    bool selected = false;
    bool isDemo = false;
    // SHA-256 digest of the certificate the operator accepted for this
    // server (self-signed and internal modes); empty until then.
    QByteArray pinnedCertificateSha256;

    // The readers by kind: ports only for a server, account only for a
    // PostgreSQL database; -1 and empty text otherwise.
    qint32 getPort() const { return type == DatabaseType::Server ? port : -1; }
    qint32 getSignalingPort() const { return type == DatabaseType::Server ? signalingPort : -1; }
    QString getUsername() const { return type == DatabaseType::PostgreSQL ? username : QString(); }
    QString getPassword() const { return type == DatabaseType::PostgreSQL ? password : QString(); }
    QString getDatabase() const { return type == DatabaseType::PostgreSQL ? database : QString(); }

    bool operator==(const DatabaseNode& other) const;
    bool operator!=(const DatabaseNode& other) const { return !(*this == other); }

    // The server's description of its database: every key is read.
    void serialize(tovk::serialization::InputArchive& archive);
};

} // namespace zazure::common

Q_DECLARE_METATYPE(zazure::common::DatabaseNode)
