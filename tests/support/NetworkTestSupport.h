#pragma once

// Small helpers for tests that talk to servers over the network.

#include <QHostAddress>
#include <QTcpServer>
#include <QtGlobal>

namespace zazure::test {

// A port on 127.0.0.1 where nobody listens: one the system just handed out and
// that is free again once the probe is gone. 0 when no port could be had.
inline quint16 unusedLocalPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return 0;
    return probe.serverPort();
}

} // namespace zazure::test
