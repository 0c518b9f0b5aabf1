#pragma once

// Tags that name bindings of the injector.

namespace zazure::common::svctag {

// The proxy of a server service, bound under the service's interface.
struct ServiceProxy {};
// Bindings of the main injector.
struct MainInjector {};

} // namespace zazure::common::svctag
