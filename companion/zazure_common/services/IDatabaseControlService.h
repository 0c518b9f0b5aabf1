#pragma once

#include "async/ServiceBases.h"

#include <QObject>
#include <QString>

namespace zazure::common {

namespace details {

// The Qt signals of IDatabaseControlService: its proxy emits them as the server
// pushes them, pages connect to them.
class IDatabaseControlServiceMeta : public QObject {
    Q_OBJECT

public:
    IDatabaseControlServiceMeta() = default;

signals:
    void databaseConnectionError(QString message);
};

} // namespace details

// The server's DatabaseControlService as the client calls it;
// a proxy implements it.
class IDatabaseControlService
    : public tovk::common::ITypedClientService<IDatabaseControlService,
                                               details::IDatabaseControlServiceMeta> {
public:
    ~IDatabaseControlService() override = default;
};

} // namespace zazure::common
