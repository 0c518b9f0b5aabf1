#pragma once

// Shared pointers travel in cereal's pointer form: for a type with virtual
// functions an object with "polymorphic_id" (and "polymorphic_name" on a
// registered subtype's first use) and "ptr_wrapper"; for any other type the
// object holds "ptr_wrapper" alone. Objects are numbered per archive, so every
// further pointer to an object already written or read is a back reference by
// number; that is also what ends a structure that points back into itself.
// Nesting through pointers is bounded by the input archive's depth limit.

#include "serialization/JsonForm.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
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

// The pointer forms of our own classes number their objects in the archive's
// table, which holds untyped pointers: a back reference names a number, and
// the document may put any object under it. Objects are entered with the
// class they were read as, and a back reference is taken only for an object
// of that class, never cast blindly into another.
namespace detail {

// Keeps the object alive for the archive's table and tells its class; being
// the deleter, it is found only on pointers entered here.
struct TypedObject {
    std::shared_ptr<void> object;
    const std::type_info* type;

    void operator()(void*) { object.reset(); }
};

} // namespace detail

template <class T>
void registerTypedObject(InputArchive& archive, std::uint32_t id,
                         const std::shared_ptr<T>& object) {
    archive.registerSharedPointer(
        id, std::shared_ptr<void>(static_cast<void*>(object.get()),
                                  detail::TypedObject{object, &typeid(T)}));
}

// The object the back reference id names, as entered by registerTypedObject
// with class T; null for id 0. Throws for an object of any other class.
template <class T> std::shared_ptr<T> typedObject(InputArchive& archive, std::uint32_t id) {
    const std::shared_ptr<void> entry = archive.getSharedPointer(id);
    if (!entry)
        return nullptr;
    const auto* typed = std::get_deleter<detail::TypedObject>(entry);
    if (!typed || *typed->type != typeid(T))
        throw cereal::Exception("JSON pointer " + std::to_string(id) +
                                " refers to an object of another class");
    return std::shared_ptr<T>(entry, static_cast<T*>(entry.get()));
}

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
