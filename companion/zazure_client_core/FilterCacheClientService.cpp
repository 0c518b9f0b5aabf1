#include "zazure_client_core/IFilterCacheClientService.h"

namespace zazure::client::core {

FilterCacheClientService::~FilterCacheClientService() = default;

void FilterCacheClientService::start() { m_started = true; }

bool FilterCacheClientService::isStarted() const { return m_started; }

} // namespace zazure::client::core
