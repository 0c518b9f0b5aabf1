#pragma once

// Records travel as JSON objects described by field lists: ordered (key, item)
// entries that the drivers below run in four stages over the archive.

#include "serialization/JsonForm.h"

#include <experimental/optional>
#include <functional>
#include <utility>
#include <vector>

namespace tovk::serialization {

class SerializableData {
public:
    enum SerializationStage {
        Prepare = 0,
        Member = 1,
        Complete = 2,
        Finalize = 3,
    };

    template <class Archive>
    using Item = std::function<void(Archive&, const char*, SerializationStage)>;
    template <class Archive> using Entry = std::pair<const char*, Item<Archive>>;
    template <class Archive> using FieldList = std::vector<Entry<Archive>>;

    // Input: walks the object's members in document order and hands each to
    // the first field with the same key; members no field knows are skipped.
    static void setupSerialization(InputArchive& archive, const FieldList<InputArchive>& fields);

    // Output: every field writes its member, in list order.
    template <class Archive>
    static void setupSerialization(Archive& archive, const FieldList<Archive>& fields) {
        if (fields.empty())
            return;
        for (auto stage : {Prepare, Member, Complete, Finalize})
            for (const auto& [key, item] : fields)
                item(archive, key, stage);
    }

    // A member read and written as it is.
    template <class Archive, class T> static Item<Archive> serializeItem(T& member) {
        return [&member](Archive& archive, const char* key, SerializationStage stage) {
            if (stage != Member)
                return;
            if constexpr (IsInput<Archive>)
                readInto(archive, key, member);
            else
                writeValue(archive, key, member);
        };
    }

    // An optional member: left out while empty; emptied before a read, so a
    // member absent from the JSON leaves it empty.
    template <class Archive, class T>
    static Item<Archive> serializeItem(std::experimental::optional<T>& member) {
        return [&member](Archive& archive, const char* key, SerializationStage stage) {
            if constexpr (IsInput<Archive>) {
                if (stage == Prepare) {
                    member = std::experimental::nullopt;
                } else if (stage == Member) {
                    T value{};
                    readValue(archive, key, value);
                    member = std::move(value);
                }
            } else if (stage == Member && member) {
                writeValue(archive, key, *member);
            }
        };
    }

    // A property behind a getter and a setter.
    template <class Archive, class Getter, class Setter>
    static Item<Archive> serializeItem(Getter getter, Setter setter) {
        return [getter = std::move(getter),
                setter = std::move(setter)](Archive& archive, const char* key,
                                            SerializationStage stage) {
            if (stage != Member)
                return;
            using T = std::decay_t<decltype(getter())>;
            if constexpr (IsInput<Archive>) {
                T value = getter();
                readInto(archive, key, value);
                setter(std::move(value));
            } else {
                writeValue(archive, key, getter());
            }
        };
    }

    // A member that is left out while it equals its default.
    template <class Archive, class T>
    static Item<Archive> serializeOptional(T& member, const T& defaultValue) {
        return serializeOptional<Archive, T>(
            defaultValue, [&member] { return member; }, [&member](T value) { member = std::move(value); },
            [defaultValue](const T& value) { return value == defaultValue; }, {});
    }

    // The general form: the field is written unless the skip condition holds
    // or the value equals the default by the given test.
    template <class Archive, class T>
    static Item<Archive> serializeOptional(const T& defaultValue, std::function<T()> getter,
                                           std::function<void(T)> setter,
                                           std::function<bool(const T&)> equalsDefault,
                                           std::function<bool()> skip) {
        return [defaultValue, getter = std::move(getter), setter = std::move(setter),
                equalsDefault = std::move(equalsDefault),
                skip = std::move(skip)](Archive& archive, const char* key, SerializationStage stage) {
            if (stage != Member)
                return;
            if constexpr (IsInput<Archive>) {
                T value = defaultValue;
                readInto(archive, key, value);
                setter(std::move(value));
            } else {
                static_cast<void>(defaultValue); // output compares through equalsDefault
                if (skip && skip())
                    return;
                if (equalsDefault(getter()))
                    return;
                writeValue(archive, key, getter());
            }
        };
    }

private:
    template <class Archive>
    static constexpr bool IsInput = std::is_same_v<Archive, InputArchive>;

    // Records and containers are read into fresh defaults, never over stale
    // contents; an enumeration starts from its current value, since a text
    // that names no enumerator leaves it as it was.
    template <class T> static void readInto(InputArchive& archive, const char* key, T& member) {
        T value{};
        if constexpr (std::is_enum_v<T>)
            value = member;
        readValue(archive, key, value);
        member = std::move(value);
    }
};

} // namespace tovk::serialization
