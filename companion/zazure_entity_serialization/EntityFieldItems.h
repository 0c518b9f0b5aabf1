#pragma once

// Field-list items over the field store of an entity or relation: the JSON
// form of the entity library's classes writes each field that holds a value
// under its key and reads every field it finds.

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"

#include "zazure_entity/EntityFieldStore.h"

namespace zazure::db::serialization_detail {

using tovk::serialization::SerializableData;

template <class Archive, class T>
SerializableData::Item<Archive> storedField(EntityFieldStore& store) {
    return [&store](Archive& archive, const char* key, SerializableData::SerializationStage stage) {
        if (stage != SerializableData::Member)
            return;
        const QString name = QString::fromLatin1(key);
        if constexpr (std::is_same_v<Archive, tovk::serialization::InputArchive>) {
            T value{};
            tovk::serialization::readValue(archive, key, value);
            store.set<T>(name, value);
        } else {
            // A field the entity never received is not sent back.
            if (!store.hasField(name))
                return;
            tovk::serialization::writeValue(archive, key, store.get<T>(name, T{}));
        }
    };
}

} // namespace zazure::db::serialization_detail
