#include "zazure_client_core/IAdminPreferenceCache.h"

namespace zazure::client::core {

AdminPreferenceCache::~AdminPreferenceCache() = default;

} // namespace zazure::client::core
