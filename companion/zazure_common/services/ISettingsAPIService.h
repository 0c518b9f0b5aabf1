#pragma once

#include "async/AsyncFunction.h"
#include "async/ServiceBases.h"
#include "records/ControllerRecords.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt signals of ISettingsAPIService: its proxy emits them as the server
// pushes them, pages connect to them.
class ISettingsAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    ISettingsAPIServiceMeta() = default;

signals:
    void acuDiscovered(zazure::common::ACUDiscoveryResponse response);
    void discoveryPercentChanged(float percent);
    void acuInitializationStatus(int acuId, float percent);
    void acuInitializationEnded(int acuId, bool success);
    void acuFirmwareUpgradeStatus(int acuId, float percent);
    void acuFirmwareUpgradeEnded(int acuId, bool success);
    void dateTimeSet(int acuId);
    void passwordSet(int acuId);
    void listeningSocketsChanged();
    void serverSocketErrorChanged();
    void migrationFinished();
};

} // namespace details

// The server's SettingsAPIService as the client calls it;
// a proxy implements it.
class ISettingsAPIService
    : public tovk::common::ITypedClientService<ISettingsAPIService,
                                               details::ISettingsAPIServiceMeta> {
public:
    ~ISettingsAPIService() override = default;

    template <class T> using Function = std::shared_ptr<tovk::common::AsyncFunction<T>>;

    // The UDP ports whose server sockets could not be opened; empty when
    // every one listens.
    virtual Function<QList<unsigned short>> isServerSocketListening() { return nullptr; }
};

} // namespace zazure::common
