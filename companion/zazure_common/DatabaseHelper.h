#pragma once

// The client's store of connection records, kept in its per-user settings,
// and the reachability test of a server's push channel.

#include "zazure_common/DatabaseNode.h"
#include "zazure_common/ServerConfiguration.h"

#include <QByteArray>
#include <QList>
#include <QSslError>
#include <QString>

#include <experimental/optional>

class QSettings;

namespace zazure::common {

class DatabaseHelper {
public:
    // The settings store the records live in; the application assigns it at
    // start-up. Not owned. While null a default QSettings of the application
    // is used.
    static QSettings* settings;

    // Every stored record, the one chosen last first.
    static QList<DatabaseNode> getRecentDatabaseConnections();
    // Every record stored in the given settings, in their stored order. The
    // file may hold anything: a value that cannot be read is left out of its
    // record with a warning (the next persist writes the records without
    // it), and a value Qt could not write back, anywhere in the store, is
    // removed from it at once, so that no later save crashes.
    static QList<DatabaseNode> readDatabaseConnections(QSettings& settings);
    // The record persisted last with selected set.
    static std::experimental::optional<DatabaseNode> getCurrentDatabaseConnection();
    // Stores the record in front of the others; a stored record of the same
    // kind and name is replaced. With selected set it becomes the current
    // connection and no other record stays selected. No password is stored.
    static void persistDatabaseConnection(DatabaseNode node);
    // Removes the stored record of the same kind and name.
    static void deleteDatabaseConnection(DatabaseNode node);
    // False when the path lies in the executable's folder or below it.
    static bool isPathCorrect(QString path);

    // The server a connection record names, as the remote layer talks to it.
    static ServerConfiguration serverConfiguration(const DatabaseNode& node);

    // What a reachability test saw of the server's certificate.
    struct ConnectionProbe {
        bool reachable = false;
        // The certificate the server presented was refused only because no
        // authority vouches for it and it is not the pinned one: the
        // operator may look at its digest and pin it.
        bool certificateNeedsPinning = false;
        QByteArray presentedCertificateSha256;
    };

    // True when the server's push channel (signalingPort) accepts a
    // connection, with the record's TLS rules. Bounded by timeoutMs.
    static bool testServerConnection(DatabaseNode node, int timeoutMs = 2500);
    static ConnectionProbe probeServerConnection(const DatabaseNode& node, int timeoutMs = 2500);

    // True when every TLS error may be ignored for this record: only in the
    // self-signed and internal modes, only for the certificate whose SHA-256
    // digest is pinned in the record, and a host-name mismatch only in the
    // internal mode.
    static bool certificateErrorsTolerable(const DatabaseNode& node,
                                           const QList<QSslError>& errors);
    // The digest as the operator reads it: hexadecimal pairs joined by ":".
    static QString fingerprintText(const QByteArray& sha256);
};

} // namespace zazure::common
