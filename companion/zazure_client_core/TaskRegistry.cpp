#include "zazure_client_core/ITaskRegistry.h"

namespace zazure::client::core {

TaskRegistry::~TaskRegistry() = default;

int TaskRegistry::getTaskCount() const { return m_count; }

void TaskRegistry::start() {}

} // namespace zazure::client::core
