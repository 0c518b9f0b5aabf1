#include "zazure_entity_serialization/EntityPointerForm.h"

namespace zazure::db::pointer_form_detail {

void writeName(tovk::serialization::OutputArchive& archive, const char* name) {
    const std::uint32_t id = archive.registerPolymorphicType(name);
    archive(cereal::make_nvp("polymorphic_id", id));
    if (id & cereal::detail::msb_32bit)
        archive(cereal::make_nvp("polymorphic_name", std::string(name)));
}

std::string readName(tovk::serialization::InputArchive& archive, std::uint32_t& id) {
    archive(cereal::make_nvp("polymorphic_id", id));
    if (id & static_cast<std::uint32_t>(cereal::detail::msb2_32bit))
        throw cereal::Exception("Cannot load a polymorphic type that is not default constructable "
                                "and does not have a load_and_construct function");
    if (id == 0)
        return {};
    if (id & cereal::detail::msb_32bit) {
        std::string name;
        archive(cereal::make_nvp("polymorphic_name", name));
        archive.registerPolymorphicName(id, name);
        return name;
    }
    return archive.getPolymorphicName(id);
}

void unregistered(const std::string& name, const char* direction) {
    throw cereal::Exception(std::string("Trying to ") + direction +
                            " an unregistered polymorphic type (" + name +
                            ").\nEvery class of the entity model is listed in its tables; a "
                            "class missing there is not known to this client.");
}

} // namespace zazure::db::pointer_form_detail
