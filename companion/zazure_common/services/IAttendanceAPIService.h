#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt signals of IAttendanceAPIService: its proxy emits them as the server
// pushes them, pages connect to them.
class IAttendanceAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    IAttendanceAPIServiceMeta() = default;

signals:
    void assignWorktimeProfileDialogSaved();
    void exportProgress(int progressPercentage);
};

} // namespace details

// The server's AttendanceAPIService as the client calls it;
// a proxy implements it.
class IAttendanceAPIService
    : public tovk::common::ITypedClientService<IAttendanceAPIService,
                                               details::IAttendanceAPIServiceMeta> {
public:
    ~IAttendanceAPIService() override = default;
};

} // namespace zazure::common
