#include "tovk_serialization/SerializerRegistry.h"

namespace tovk::serialization {

void SerializerRegistry::add(const std::string& key, TypeSerializers functions) {
    m_serializers[key] = std::move(functions.serializer);
    m_deserializers[key] = std::move(functions.deserializer);
    m_qserializers[key] = std::move(functions.qserializer);
    m_qdeserializers[key] = std::move(functions.qdeserializer);
}

bool SerializerRegistry::contains(const std::string& key) const {
    return m_serializers.count(key) != 0;
}

bool SerializerRegistry::serialize(JSONOutputArchive& archive, const std::string& key,
                                   const void* value, OptionalName name) const {
    const auto it = m_serializers.find(key);
    if (it == m_serializers.end())
        return false;
    it->second(archive, value, std::move(name));
    return true;
}

bool SerializerRegistry::deserialize(JSONInputArchive& archive, const std::string& key,
                                     void* value, OptionalName name) const {
    const auto it = m_deserializers.find(key);
    if (it == m_deserializers.end())
        return false;
    it->second(archive, value, std::move(name));
    return true;
}

bool SerializerRegistry::serializeVariant(JSONOutputArchive& archive, const std::string& key,
                                          const QVariant& value, OptionalName name) const {
    const auto it = m_qserializers.find(key);
    if (it == m_qserializers.end())
        return false;
    it->second(archive, value, std::move(name));
    return true;
}

bool SerializerRegistry::deserializeVariant(JSONInputArchive& archive, const std::string& key,
                                            QVariant& value, OptionalName name) const {
    const auto it = m_qdeserializers.find(key);
    if (it == m_qdeserializers.end())
        return false;
    it->second(archive, value, std::move(name));
    return true;
}

SerializerRegistry& EnumSerializers::registry() {
    static SerializerRegistry instance;
    return instance;
}

SerializerRegistry& DTOSerializers::registry() {
    static SerializerRegistry instance;
    return instance;
}

} // namespace tovk::serialization
