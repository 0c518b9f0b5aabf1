#include "zazure_common/DatabaseNode.h"

#include "serialization/QtForms.h"

namespace zazure::common {

bool DatabaseNode::operator==(const DatabaseNode& other) const {
    return type == other.type && connectionMode == other.connectionMode && name == other.name &&
           path == other.path && dbPort == other.dbPort && username == other.username &&
           password == other.password && database == other.database && port == other.port &&
           signalingPort == other.signalingPort && lastUsed == other.lastUsed &&
           selected == other.selected && isDemo == other.isDemo &&
           pinnedCertificateSha256 == other.pinnedCertificateSha256;
}

void DatabaseNode::serialize(tovk::serialization::InputArchive& archive) {
    using S = tovk::serialization::SerializableData;
    using A = tovk::serialization::InputArchive;
    S::setupSerialization(archive, S::FieldList<A>{
                                       {"type", S::serializeItem<A>(type)},
                                       {"connectionMode", S::serializeItem<A>(connectionMode)},
                                       {"path", S::serializeItem<A>(path)},
                                       {"dbPort", S::serializeItem<A>(dbPort)},
                                       {"username", S::serializeItem<A>(username)},
                                       {"password", S::serializeItem<A>(password)},
                                       {"database", S::serializeItem<A>(database)},
                                       {"name", S::serializeItem<A>(name)},
                                       {"port", S::serializeItem<A>(port)},
                                       {"signalingPort", S::serializeItem<A>(signalingPort)},
                                       {"lastUsed", S::serializeItem<A>(lastUsed)},
                                       {"selected", S::serializeItem<A>(selected)},
                                       {"isDemo", S::serializeItem<A>(isDemo)},
                                   });
}

} // namespace zazure::common
