// A record registered from a static library, the way a library of the client
// registers its own: the registration object sits in this file, and the
// function below is what the program calls so that the linker keeps the file.

#include "serialization/SerializableData.h"
#include "tovk_serialization/SerializerRegistry.h"

#include <QMetaType>

namespace registry_fixture {

struct Counter {
    int count_ = 0;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           {"count", S::serializeItem<Archive>(count_)},
                                       });
    }
};

} // namespace registry_fixture

Q_DECLARE_METATYPE(registry_fixture::Counter)

TOVK_SERIALIZATION_REGISTER_RECORD(__registry_fixture_Counter, registry_fixture::Counter)

void registerRegistryFixtureSerializers() {}
