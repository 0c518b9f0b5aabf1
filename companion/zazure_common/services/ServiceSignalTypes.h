#pragma once

// The Qt meta types of the parameters of the services' signals. Signals
// declare their parameter types fully qualified, so the names that moc records
// are the names registered here and queued connections find them.

#include <QMetaType>

#include <memory>

namespace zazure::db {
class User;
class WorktimeTerminal;
} // namespace zazure::db

Q_DECLARE_METATYPE(std::shared_ptr<zazure::db::WorktimeTerminal>)
Q_DECLARE_METATYPE(std::shared_ptr<zazure::db::User>)

namespace zazure::common {

// Registers every parameter type of the services' signals with Qt, so that a
// receiver in another thread gets the signal queued. Safe to call again and
// from any thread.
void registerServiceSignalTypes();

} // namespace zazure::common
