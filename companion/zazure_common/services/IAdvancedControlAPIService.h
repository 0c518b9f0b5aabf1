#pragma once

#include "async/ServiceBases.h"

#include <QObject>
#include <QSet>

namespace zazure::common {

namespace details {

// The Qt signals of IAdvancedControlAPIService: its proxy emits them as the server
// pushes them, pages connect to them.
class IAdvancedControlAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    IAdvancedControlAPIServiceMeta() = default;

signals:
    void traversalsUpdated(QSet<int> traversalIds);
};

} // namespace details

// The server's AdvancedControlAPIService as the client calls it;
// a proxy implements it.
class IAdvancedControlAPIService
    : public tovk::common::ITypedClientService<IAdvancedControlAPIService,
                                               details::IAdvancedControlAPIServiceMeta> {
public:
    ~IAdvancedControlAPIService() override = default;
};

} // namespace zazure::common
