#pragma once

#include "async/ServiceBases.h"

#include <QList>
#include <QObject>

namespace zazure::common {

namespace details {

// The Qt signals of IMonitorAPIService: its proxy emits them as the server
// pushes them, pages connect to them.
class IMonitorAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    IMonitorAPIServiceMeta() = default;

signals:
    void eventsReceived(QList<int> pushedEventIds, QList<int> polledEventIds, bool mayHaveAlerts);
    void collectingEventsChanged(int total, int received);
    void disastersChanged();
    void immediateUploadFailed();
    void repositoryDataChanged();
    void hasPendingChangesUpdated();
    void dashboardNotificationsChanged();
    void uploadDashboardWidgetDataChanged();
    void lastUploadDashboardWidgetDataChanged();
    void peopleInsideDashboardWidgetDataChanged();
    void peopleOutsideDashboardWidgetDataChanged();
};

} // namespace details

// The server's MonitorAPIService as the client calls it;
// a proxy implements it.
class IMonitorAPIService
    : public tovk::common::ITypedClientService<IMonitorAPIService,
                                               details::IMonitorAPIServiceMeta> {
public:
    ~IMonitorAPIService() override = default;
};

} // namespace zazure::common
