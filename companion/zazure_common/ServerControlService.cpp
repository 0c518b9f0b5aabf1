#include "zazure_common/ServerControlService.h"

namespace zazure::common {

ServerControlService::ServerControlService(QObject* parent) : QObject(parent) {}

ServerControlService::~ServerControlService() = default;

void ServerControlService::emitServerConnected() { emit serverConnected(); }

} // namespace zazure::common
