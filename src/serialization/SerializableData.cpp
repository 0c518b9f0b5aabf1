#include "serialization/SerializableData.h"

#include <cstring>

namespace tovk::serialization {

void SerializableData::setupSerialization(InputArchive& archive,
                                          const FieldList<InputArchive>& fields) {
    for (const auto& [key, item] : fields)
        item(archive, key, Prepare);

    // A member that no field knows is skipped and the walk goes on.
    while (archive.isWalkingObject()) {
        const char* name = archive.getNodeName();
        const Entry<InputArchive>* match = nullptr;
        for (const auto& entry : fields) {
            if (entry.first[0] == name[0] && std::strcmp(entry.first, name) == 0) {
                match = &entry;
                break;
            }
        }
        if (match)
            match->second(archive, name, Member);
        else
            archive.skipMember();
    }

    for (auto stage : {Complete, Finalize})
        for (const auto& [key, item] : fields)
            item(archive, key, stage);
}

} // namespace tovk::serialization
