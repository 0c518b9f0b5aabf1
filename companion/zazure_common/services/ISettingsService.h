#pragma once

#include "async/ServiceBases.h"
#include "zazure_entity/Enums.h"

#include <QObject>
#include <QVariant>

namespace zazure::common {

namespace details {

// The Qt signals of ISettingsService: its proxy emits them as the server
// pushes them, pages connect to them.
class ISettingsServiceMeta : public QObject {
    Q_OBJECT

public:
    ISettingsServiceMeta() = default;

signals:
    void valueChanged(zazure::db::SettingsDataKey key, QVariant value);
};

} // namespace details

// The server's SettingsService as the client calls it;
// a proxy implements it.
class ISettingsService
    : public tovk::common::ITypedClientService<ISettingsService,
                                               details::ISettingsServiceMeta> {
public:
    ~ISettingsService() override = default;
};

} // namespace zazure::common
