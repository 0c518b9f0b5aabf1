#include "serialization/TypedEnumCall.h"

namespace zazure::db {

template QString typedEnumCall<common::SerializeEnum, QString, const QVariant&>(EnumType,
                                                                                const QVariant&);
template void typedEnumCall<common::DeserializeEnum, void, QVariant&, const QString&>(
    EnumType, QVariant&, const QString&);

} // namespace zazure::db
