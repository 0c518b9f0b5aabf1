#pragma once

namespace zazure::client {

// Fills the menu registry with the main menus, their pages and the pages
// outside the menus; once, at start-up, after the binding tables. Throws
// std::runtime_error when called again.
void registerMenus();

} // namespace zazure::client
