#pragma once

// Shared pointers travel in cereal's pointer form: for a type with virtual
// functions an object with "polymorphic_id" (and "polymorphic_name" on a
// registered subtype's first use) and "ptr_wrapper"; for any other type the
// object holds "ptr_wrapper" alone. Objects are numbered per archive, so every
// further pointer to an object already written or read is a back reference by
// number; that is also what ends a structure that points back into itself.
// Nesting through pointers is bounded by the input archive's depth limit.

#include "serialization/JsonForm.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace tovk::serialization {

// Classes that bring a pointer form of their own (the entity model's entities
// and relations) say so with a nested type OwnPointerForm; their form is
// declared here and defined by their library, so forgetting its header is a
// compile error rather than a failure at run time.
template <class T, class = void> struct HasOwnPointerForm : std::false_type {};
template <class T>
struct HasOwnPointerForm<T, std::void_t<typename T::OwnPointerForm>> : std::true_type {};

template <class T>
struct JsonForm<std::shared_ptr<T>, std::enable_if_t<HasOwnPointerForm<T>::value>>;

template <class T>
struct JsonForm<std::shared_ptr<T>, std::enable_if_t<!HasOwnPointerForm<T>::value>> {
    // Read into a fresh pointer: a failed read leaves the member holding
    // what it held instead of a half-read object.
    static void read(InputArchive& archive, std::shared_ptr<T>& value) {
        std::shared_ptr<T> fresh;
        archive(fresh);
        value = std::move(fresh);
    }
    static void write(OutputArchive& archive, const std::shared_ptr<T>& value) { archive(value); }
};

} // namespace tovk::serialization
