#pragma once

#include "async/ServiceBases.h"
#include "records/AutomatedReportTask.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt signals of IBackgroundTaskService: its proxy emits them as the server
// pushes them, pages connect to them.
class IBackgroundTaskServiceMeta : public QObject {
    Q_OBJECT

public:
    IBackgroundTaskServiceMeta() = default;

signals:
    void automatedReportEnded(zazure::common::AutomatedReportTask dto);
    void automatedReportStarted(zazure::common::AutomatedReportTask dto);
    void automatedReportsChanged(int count);
};

} // namespace details

// The server's BackgroundTaskService as the client calls it;
// a proxy implements it.
class IBackgroundTaskService
    : public tovk::common::ITypedClientService<IBackgroundTaskService,
                                               details::IBackgroundTaskServiceMeta> {
public:
    ~IBackgroundTaskService() override = default;
};

} // namespace zazure::common
