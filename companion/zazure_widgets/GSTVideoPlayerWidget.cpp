#include "GSTVideoPlayerWidget.h"

namespace zazure::client {

bool GSTVideoPlayerWidget::initialized = false;
bool GSTVideoPlayerWidget::pluginFound = false;

void GSTVideoPlayerWidget::initializeGStreamer(const char* /*programPath*/) {
    initialized = true;
    pluginFound = true;
}

void GSTVideoPlayerWidget::deinitializeGStreamer() {
    initialized = false;
    pluginFound = false;
}

} // namespace zazure::client
