#pragma once

namespace zazure::client {

// Binds every dialog interface to its implementation in the UI factory;
// called once at start-up, before the pages are bound.
void bindDialogs();

} // namespace zazure::client
