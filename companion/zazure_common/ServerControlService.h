#pragma once

// The session's control of the server connection, shared by the service
// proxies. It holds nothing yet; the proxies only keep it.

#include <QObject>

namespace zazure::common {

class ServerControlService : public QObject {
    Q_OBJECT

public:
    explicit ServerControlService(QObject* parent = nullptr);
    ~ServerControlService() override;
};

} // namespace zazure::common
