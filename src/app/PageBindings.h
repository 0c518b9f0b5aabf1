#pragma once

namespace zazure::client {

// Binds every page interface to the factory of its implementation; once, at
// start-up, before the menus are registered.
void bindPages();

} // namespace zazure::client
