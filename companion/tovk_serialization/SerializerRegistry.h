#pragma once

// Registries for values whose type is known only by name where they are
// written or read: the value of a QVariant, or a value behind an untyped
// pointer. Enumerations are entered in EnumSerializers, records in
// DTOSerializers, each under the type's qualified name (for example
// "zazure::common::CardState"), which is also the name the type is declared
// under to Qt's meta-type system, so that QVariant::typeName() finds it.
//
// Registering from a static library: the linker takes an object file out of a
// static library only when something refers to it, so a registration object
// alone in a library's source file silently never runs. A library therefore
// keeps its registrations in one source file together with a function
//
//     void registerCommonSerializers() {}   // or one that registers directly
//
// that its init function calls from main (calling it pulls the file in, and
// with it the registration objects beside it). Registering a type twice is
// harmless: the later functions replace the earlier ones. Register before
// other threads start serializing; lookups take no lock.

#include "tovk_serialization/Json.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <experimental/optional>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace tovk::serialization {

// The member name a value is written or read under; without one the archive's
// position decides.
using OptionalName = std::experimental::optional<std::string>;

using PointerSerializer = std::function<void(JSONOutputArchive&, const void*, OptionalName)>;
using PointerDeserializer = std::function<void(JSONInputArchive&, void*, OptionalName)>;
using VariantSerializer = std::function<void(JSONOutputArchive&, const QVariant&, OptionalName)>;
using VariantDeserializer = std::function<void(JSONInputArchive&, QVariant&, OptionalName)>;

template <class Function> using SerializerMap = std::unordered_map<std::string, Function>;

// The four functions of one registered type.
struct TypeSerializers {
    PointerSerializer serializer;
    PointerDeserializer deserializer;
    VariantSerializer qserializer;
    VariantDeserializer qdeserializer;
};

// The four maps of one registry, keyed by qualified type name.
class SerializerRegistry {
public:
    // Enters the functions under key; a later registration replaces an earlier one.
    void add(const std::string& key, TypeSerializers functions);
    bool contains(const std::string& key) const;

    const SerializerMap<PointerSerializer>& serializers() const { return m_serializers; }
    const SerializerMap<PointerDeserializer>& deserializers() const { return m_deserializers; }
    const SerializerMap<VariantSerializer>& qserializers() const { return m_qserializers; }
    const SerializerMap<VariantDeserializer>& qdeserializers() const { return m_qdeserializers; }

    // Each runs the function registered under key and returns true, or returns
    // false without touching the archive when nothing is registered under it.
    bool serialize(JSONOutputArchive& archive, const std::string& key, const void* value,
                   OptionalName name = {}) const;
    bool deserialize(JSONInputArchive& archive, const std::string& key, void* value,
                     OptionalName name = {}) const;
    bool serializeVariant(JSONOutputArchive& archive, const std::string& key,
                          const QVariant& value, OptionalName name = {}) const;
    bool deserializeVariant(JSONInputArchive& archive, const std::string& key, QVariant& value,
                            OptionalName name = {}) const;

private:
    SerializerMap<PointerSerializer> m_serializers;
    SerializerMap<PointerDeserializer> m_deserializers;
    SerializerMap<VariantSerializer> m_qserializers;
    SerializerMap<VariantDeserializer> m_qdeserializers;
};

// The operations of EnumSerializers and DTOSerializers, over the registry that
// Registry::registry() gives.
template <class Registry> class SerializerRegistryAccess {
public:
    static void registerType(const std::string& key, TypeSerializers functions) {
        Registry::registry().add(key, std::move(functions));
    }
    static bool contains(const std::string& key) { return Registry::registry().contains(key); }

    static const SerializerMap<PointerSerializer>& serializers() {
        return Registry::registry().serializers();
    }
    static const SerializerMap<PointerDeserializer>& deserializers() {
        return Registry::registry().deserializers();
    }
    static const SerializerMap<VariantSerializer>& qserializers() {
        return Registry::registry().qserializers();
    }
    static const SerializerMap<VariantDeserializer>& qdeserializers() {
        return Registry::registry().qdeserializers();
    }

    static bool serialize(JSONOutputArchive& archive, const std::string& key, const void* value,
                          OptionalName name = {}) {
        return Registry::registry().serialize(archive, key, value, std::move(name));
    }
    static bool deserialize(JSONInputArchive& archive, const std::string& key, void* value,
                            OptionalName name = {}) {
        return Registry::registry().deserialize(archive, key, value, std::move(name));
    }
    static bool serializeVariant(JSONOutputArchive& archive, const std::string& key,
                                 const QVariant& value, OptionalName name = {}) {
        return Registry::registry().serializeVariant(archive, key, value, std::move(name));
    }
    static bool deserializeVariant(JSONInputArchive& archive, const std::string& key,
                                   QVariant& value, OptionalName name = {}) {
        return Registry::registry().deserializeVariant(archive, key, value, std::move(name));
    }
};

namespace details {

inline void setName(JSONOutputArchive& archive, const OptionalName& name) {
    if (name)
        archive.setNextName(name->c_str());
}
inline void setName(JSONInputArchive& archive, const OptionalName& name) {
    if (name)
        archive.setNextName(name->c_str());
}

// Enumerations use the same text hooks as their JSON form: enumToText(E) and
// enumFromText(const QString&, E&), found next to the enumeration.
template <class E> struct EnumCodec {
    static void write(JSONOutputArchive& archive, const E& value, const OptionalName& name) {
        const QByteArray text = enumToText(value).toUtf8();
        setName(archive, name);
        archive(std::string(text.constData(), static_cast<std::size_t>(text.size())));
    }
    // A text that names no enumerator leaves the value as it was.
    static void read(JSONInputArchive& archive, E& value, const OptionalName& name) {
        setName(archive, name);
        std::string text;
        archive.loadValue(text);
        E parsed = value;
        if (enumFromText(QString::fromUtf8(text.data(), static_cast<int>(text.size())), parsed))
            value = parsed;
    }
};

// Records fill the JSON object opened around their serialize(archive).
template <class T> struct RecordCodec {
    static void write(JSONOutputArchive& archive, const T& value, const OptionalName& name) {
        setName(archive, name);
        archive.startNode();
        // serialize is not const because the same field list also reads; on
        // output it only looks at the members.
        const_cast<T&>(value).serialize(archive);
        archive.finishNode();
    }
    // Read into a copy, so that a failed read leaves the target as it was
    // while members absent from the JSON still keep their values.
    static void read(JSONInputArchive& archive, T& value, const OptionalName& name) {
        setName(archive, name);
        T copy = value;
        archive.startNode();
        copy.serialize(archive);
        archive.finishNode();
        value = std::move(copy);
    }
};

// The four functions of a type from its codec. A variant is written as the
// type taken from it the way qvariant_cast does (T() when Qt cannot convert
// it); a read stores into the variant only once it has succeeded.
template <class T, class Codec> TypeSerializers makeTypeSerializers() {
    TypeSerializers functions;
    functions.serializer = [](JSONOutputArchive& archive, const void* value, OptionalName name) {
        Codec::write(archive, *static_cast<const T*>(value), name);
    };
    functions.deserializer = [](JSONInputArchive& archive, void* value, OptionalName name) {
        Codec::read(archive, *static_cast<T*>(value), name);
    };
    functions.qserializer = [](JSONOutputArchive& archive, const QVariant& variant,
                               OptionalName name) {
        const T value = qvariant_cast<T>(variant);
        Codec::write(archive, value, name);
    };
    functions.qdeserializer = [](JSONInputArchive& archive, QVariant& variant, OptionalName name) {
        T value{};
        Codec::read(archive, value, name);
        variant.setValue(value);
    };
    return functions;
}

} // namespace details

class EnumSerializers : public SerializerRegistryAccess<EnumSerializers> {
public:
    // The enumeration must be declared to Qt (Q_DECLARE_METATYPE) under key.
    template <class E> static void registerEnum(const std::string& key) {
        static_assert(std::is_enum_v<E>, "EnumSerializers holds enumerations");
        registerType(key, details::makeTypeSerializers<E, details::EnumCodec<E>>());
    }

    // Built on first use, so registrations running during static
    // initialisation never find it unconstructed.
    static SerializerRegistry& registry();
};

class DTOSerializers : public SerializerRegistryAccess<DTOSerializers> {
public:
    // The record must be default-constructible, copyable, have a member
    // template serialize(archive) and be declared to Qt under key.
    template <class T> static void registerRecord(const std::string& key) {
        static_assert(!std::is_enum_v<T>, "enumerations belong in EnumSerializers");
        registerType(key, details::makeTypeSerializers<T, details::RecordCodec<T>>());
    }

    static SerializerRegistry& registry();
};

} // namespace tovk::serialization

// The registration object of one type, at namespace scope: the class
// tovk::serialization::details::<Id>_reg, whose constructor enters the type
// under its spelled-out qualified name, and its one instance <Id>_reg_instance
// (an inline variable, so every file that expands this in a header shares it).
#define TOVK_SERIALIZATION_REGISTER_ENUM(Id, Type)                                             \
    namespace tovk::serialization::details {                                                   \
    struct Id##_reg {                                                                          \
        Id##_reg() { ::tovk::serialization::EnumSerializers::registerEnum<Type>(#Type); }      \
    };                                                                                         \
    inline Id##_reg Id##_reg_instance;                                                         \
    }

#define TOVK_SERIALIZATION_REGISTER_RECORD(Id, Type)                                           \
    namespace tovk::serialization::details {                                                   \
    struct Id##_reg {                                                                          \
        Id##_reg() { ::tovk::serialization::DTOSerializers::registerRecord<Type>(#Type); }     \
    };                                                                                         \
    inline Id##_reg Id##_reg_instance;                                                         \
    }
