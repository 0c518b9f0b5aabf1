#pragma once

// The pointer form of a callback in a request body: the server only needs the
// token to address the callback later, so the object carries nothing else.

#include "records/Callback.h"
#include "serialization/Forms.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace cereal {

template <class T>
void save(JSONOutputArchive& archive, const std::shared_ptr<zazure::common::Callback<T>>& callback) {
    if (!callback) {
        archive(make_nvp("polymorphic_id", std::uint32_t(0)));
        return;
    }
    if (typeid(*callback) != typeid(zazure::common::Callback<T>))
        throw Exception("Trying to save an unregistered polymorphic type (" +
                        util::demangle(typeid(*callback).name()) +
                        ").\nMake sure your type is registered with CEREAL_REGISTER_TYPE and that "
                        "the archive you are using was included (and registered with "
                        "CEREAL_REGISTER_ARCHIVE) prior to calling CEREAL_REGISTER_TYPE.\nIf your "
                        "type is already registered and you still see this error, you may need "
                        "to use CEREAL_REGISTER_DYNAMIC_INIT.");
    archive(make_nvp("polymorphic_id", static_cast<std::uint32_t>(detail::msb2_32bit)));
    archive.setNextName("ptr_wrapper");
    archive.startNode();
    const std::uint32_t id = archive.registerSharedPointer(callback);
    archive(make_nvp("id", id));
    if (id & detail::msb_32bit) {
        archive.setNextName("data");
        archive.startNode();
        tovk::serialization::writeValue(archive, "token", callback->getToken());
        archive.finishNode();
    }
    archive.finishNode();
}

} // namespace cereal
