#pragma once

// From the kind of an entity enumeration, known only at run time (derived
// from a variant's type name), to the typed call of the enumeration's text
// codec. typedEnumCall<F, R, Args...>(kind, args...) runs
// F::call<E>(args...) for the enumeration E that the kind names.
//
// Each instantiation builds its table of kinds once, on first use, under its
// own lock; afterwards every call takes the lock briefly and looks the kind
// up. A kind without an entry throws std::bad_function_call.

#include "zazure_entity/EntityTypes.h"
#include "zazure_entity/Enums.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace zazure::common {

// The enumerator's text of the value in the variant, taken as E the way
// qvariant_cast does (the value 0 when Qt cannot convert the variant).
struct SerializeEnum {
    template <class E> static QString call(const QVariant& variant) {
        return zazure::db::toString(qvariant_cast<E>(variant));
    }
};

// Replaces the target by a variant of E holding the value the text names.
// An unknown text throws (std::invalid_argument) and leaves the target as it was.
struct DeserializeEnum {
    template <class E> static void call(QVariant& target, const QString& text) {
        target = QVariant::fromValue(zazure::db::enumFromString<E>(text));
    }
};

} // namespace zazure::common

namespace zazure::db {

template <class F, class R, class... Args> R typedEnumCall(EnumType kind, Args... args) {
    static std::mutex mutex;
    static std::unordered_map<qint32, std::function<R(Args...)>> table;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (table.empty()) {
            // The kind of each enumeration is the one its name has in EnumType;
            // enumerations without a kind get no entry.
            forEachEnumType([](auto tag) {
                using E = typename decltype(tag)::type;
                EnumType entryKind{};
                if (stringToEnumType(getEnumTypeName<E>(), entryKind))
                    table.emplace(toInt(entryKind), [](Args... entryArgs) -> R {
                        return F::template call<E>(std::forward<Args>(entryArgs)...);
                    });
            });
        }
    }
    const auto entry = table.find(toInt(kind));
    if (entry == table.end())
        throw std::bad_function_call();
    return entry->second(std::forward<Args>(args)...);
}

// Instantiated once, in TypedEnumCall.cpp.
extern template QString typedEnumCall<common::SerializeEnum, QString, const QVariant&>(
    EnumType, const QVariant&);
extern template void typedEnumCall<common::DeserializeEnum, void, QVariant&, const QString&>(
    EnumType, QVariant&, const QString&);

} // namespace zazure::db
