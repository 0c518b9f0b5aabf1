#include "zazure_common/ServerControlService.h"

#include <QDebug>
#include <QMetaObject>

namespace zazure::common {

ServerControlService::ServerControlService(QObject* parent) : QObject(parent) {}

ServerControlService::~ServerControlService() = default;

void ServerControlService::emitServerConnected() {
    m_lost = false;
    emit serverConnected();
}

void ServerControlService::setSessionOpen(bool open) {
    m_sessionOpen = open;
    m_lost = false;
}

bool ServerControlService::isSessionOpen() const { return m_sessionOpen; }

void ServerControlService::reportServerLost(const QString& reason) {
    // Logging out or choosing another company may fail on a lost server, and
    // the server may close the channel of a session it ends: no loss then.
    if (!m_sessionOpen)
        return;
    // Every failing call of a lost server reports it: only the first counts.
    if (m_lost.exchange(true))
        return;
    qWarning().noquote() << "Connection to the server lost:" << reason;
    // Queued even on this thread: the listeners never run inside the failing
    // call, and they see the loss in the order of the other lifecycle events.
    // A loss forgotten in between is not announced.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_sessionOpen && m_lost)
                emit serverLost();
        },
        Qt::QueuedConnection);
}

bool ServerControlService::isServerLost() const { return m_lost; }

} // namespace zazure::common
