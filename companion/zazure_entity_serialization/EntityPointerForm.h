#pragma once

// Pointers to entities and relations travel in cereal's polymorphic pointer
// form ("polymorphic_id", "polymorphic_name", "ptr_wrapper" with "id" and
// "data"), numbered by the archive like every other shared pointer of the
// document. The classes are looked up in a generated table instead of
// cereal's registry, which would compile every class for every archive.

#include "serialization/PointerForms.h"

#include "zazure_entity/Relations.h"

#include <typeindex>

namespace zazure::db {

// One concrete class of the entity model as the pointer form needs it.
template <class Base> struct PointerClass {
    const char* name; // the registered name, e.g. "zazure::db::User"
    std::type_index type;
    std::shared_ptr<Base> (*create)();
    void (*write)(tovk::serialization::OutputArchive&, Base&);
    void (*read)(tovk::serialization::InputArchive&, Base&);
};

const PointerClass<Entity>* findEntityClass(const std::type_index& type);
const PointerClass<Entity>* findEntityClass(const std::string& name);
const PointerClass<Relation>* findRelationClass(const std::type_index& type);
const PointerClass<Relation>* findRelationClass(const std::string& name);

namespace pointer_form_detail {

void writeName(tovk::serialization::OutputArchive& archive, const char* name);
std::string readName(tovk::serialization::InputArchive& archive, std::uint32_t& id);
[[noreturn]] void unregistered(const std::string& name, const char* direction);

template <class Base>
const PointerClass<Base>* find(const std::type_index& type) {
    if constexpr (std::is_same_v<Base, Entity>)
        return findEntityClass(type);
    else
        return findRelationClass(type);
}
template <class Base> const PointerClass<Base>* find(const std::string& name) {
    if constexpr (std::is_same_v<Base, Entity>)
        return findEntityClass(name);
    else
        return findRelationClass(name);
}

template <class Base>
void write(tovk::serialization::OutputArchive& archive, const std::shared_ptr<Base>& value) {
    archive.startNode();
    if (!value) {
        archive(cereal::make_nvp("polymorphic_id", std::uint32_t(0)));
        archive.finishNode();
        return;
    }
    const PointerClass<Base>* cls = find<Base>(std::type_index(typeid(*value)));
    if (!cls)
        unregistered(typeid(*value).name(), "save");
    writeName(archive, cls->name);
    archive.setNextName("ptr_wrapper");
    archive.startNode();
    const std::uint32_t id = archive.registerSharedPointer(value);
    archive(cereal::make_nvp("id", id));
    if (id & cereal::detail::msb_32bit) {
        archive.setNextName("data");
        archive.startNode();
        cls->write(archive, *value);
        archive.finishNode();
    }
    archive.finishNode();
    archive.finishNode();
}

template <class Base>
std::shared_ptr<Base> read(tovk::serialization::InputArchive& archive) {
    archive.startNode();
    std::uint32_t nameId = 0;
    const std::string name = readName(archive, nameId);
    if (nameId == 0) {
        archive.finishNode();
        return nullptr;
    }
    const PointerClass<Base>* cls = find<Base>(name);
    if (!cls)
        unregistered(name, "load");
    archive.setNextName("ptr_wrapper");
    archive.startNode();
    std::uint32_t id = 0;
    archive(cereal::make_nvp("id", id));
    std::shared_ptr<Base> object;
    if (id & cereal::detail::msb_32bit) {
        object = cls->create();
        tovk::serialization::registerTypedObject(archive, id, object);
        archive.setNextName("data");
        archive.startNode();
        cls->read(archive, *object);
        archive.finishNode();
    } else {
        object = tovk::serialization::typedObject<Base>(archive, id);
    }
    archive.finishNode();
    archive.finishNode();
    return object;
}

template <class T> using BaseOf = std::conditional_t<std::is_base_of_v<Entity, T>, Entity, Relation>;

} // namespace pointer_form_detail
} // namespace zazure::db

namespace tovk::serialization {

template <class T>
struct JsonForm<std::shared_ptr<T>, std::enable_if_t<HasOwnPointerForm<T>::value>> {
    using Base = zazure::db::pointer_form_detail::BaseOf<T>;

    static void read(InputArchive& archive, std::shared_ptr<T>& value) {
        std::shared_ptr<Base> object = zazure::db::pointer_form_detail::read<Base>(archive);
        if constexpr (std::is_same_v<T, Base>) {
            value = std::move(object);
        } else {
            std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(object);
            if (object && !typed)
                throw cereal::Exception("JSON pointer holds another class than expected");
            value = std::move(typed);
        }
    }
    static void write(OutputArchive& archive, const std::shared_ptr<T>& value) {
        zazure::db::pointer_form_detail::write<Base>(archive, std::shared_ptr<Base>(value));
    }
};

} // namespace tovk::serialization
