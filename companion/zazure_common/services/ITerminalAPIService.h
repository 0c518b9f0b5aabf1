#pragma once

#include "async/ServiceBases.h"
#include "zazure_common/services/ServiceSignalTypes.h"

#include <QList>
#include <QObject>

namespace zazure::common {

namespace details {

// The Qt signals of ITerminalAPIService: its proxy emits them as the server
// pushes them, pages connect to them.
class ITerminalAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    ITerminalAPIServiceMeta() = default;

signals:
    void terminalDiscovered(std::shared_ptr<zazure::db::WorktimeTerminal> terminal);
    void discoveryPercentChanged(float percent);
    void terminalInitializationStatus(int terminalId, float percent);
    void terminalInitializationEnded(int terminalId, bool success);
    void terminalFirmwareUpgradeStatus(int terminalId, float percent);
    void terminalFirmwareUpgradeEnded(int terminalId, bool success);
    void dateTimeSet(int terminalId);
    void passwordSet(int terminalId);
    void eventsReceived(QList<int> pushedEventIds, QList<int> polledEventIds);
    void userLoggedIn(std::shared_ptr<zazure::db::WorktimeTerminal> terminal,
                      std::shared_ptr<zazure::db::User> user);
    void listeningSocketsChanged();
    void serverSocketErrorChanged();
};

} // namespace details

// The server's TerminalAPIService as the client calls it;
// a proxy implements it.
class ITerminalAPIService
    : public tovk::common::ITypedClientService<ITerminalAPIService,
                                               details::ITerminalAPIServiceMeta> {
public:
    ~ITerminalAPIService() override = default;
};

} // namespace zazure::common
