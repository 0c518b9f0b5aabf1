#pragma once

// The value holder of the UI factory's packed arguments: a factory takes its
// argument tuple out by the exact type and fails loudly on anything else.

#include <any>
#include <type_traits>
#include <typeinfo>

namespace tovk {

using any = std::any;

class bad_any_cast : public std::bad_cast {
public:
    const char* what() const noexcept override { return "bad any cast"; }
};

// T may be a value or a const reference type; the held type must match exactly.
template <class T> T any_cast(const any& value) {
    using Held = std::remove_cv_t<std::remove_reference_t<T>>;
    const Held* held = std::any_cast<Held>(&value);
    if (!held)
        throw bad_any_cast();
    return *held;
}

} // namespace tovk
