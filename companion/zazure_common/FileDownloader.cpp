#include "zazure_common/FileDownloader.h"

namespace zazure::common {

FileDownloader::~FileDownloader() = default;

} // namespace zazure::common
