#pragma once

// How a value is handed to setters, defaults and equality tests: small
// arithmetic values by value, everything else (enumerations included) by
// constant reference.

#include <type_traits>

namespace tovk::serialization::internal {

template <class T> struct should_reference {
    using type = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;
};

template <class T> using should_reference_t = typename should_reference<T>::type;

} // namespace tovk::serialization::internal
