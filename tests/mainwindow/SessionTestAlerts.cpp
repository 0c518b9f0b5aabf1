// Alerts for the session tests, built apart: the event record and the page
// records cannot share one translation unit.

#include "records/EventProjection.h"

#include <memory>

namespace zazure::test {

std::shared_ptr<zazure::common::EventProjection> makeAlert(int id, int doorId) {
    auto event = std::make_shared<zazure::common::EventProjection>();
    event->id = id;
    event->isAlert = true;
    if (doorId != 0)
        event->doorId = doorId;
    return event;
}

} // namespace zazure::test
