#pragma once

#include "serialization/SerializableData.h"

namespace zazure::common {

// The arguments of a call, signal or callback removal that carries none: an
// empty JSON object; members it is given are skipped.
struct EmptyArgs {
    template <class Archive> void serialize(Archive& archive) {
        using tovk::serialization::SerializableData;
        SerializableData::setupSerialization(archive, SerializableData::FieldList<Archive>{});
    }
};

} // namespace zazure::common
