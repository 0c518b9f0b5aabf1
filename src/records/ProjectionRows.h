#pragma once

// What every projection row and every ordering of the list queries share.
// A row is nothing but its columns, each of them optional: an empty column
// means that the server sent no value, never a default. Rows are only read.

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"
#include "zazure_common/OrderBy.h"

#include <QString>
#include <QVariant>

#include <experimental/optional>
#include <type_traits>

namespace zazure::db {

template <class T> using ProjectionColumn = std::experimental::optional<T>;

// The column getters of the table models: the value as a variant, or an
// invalid variant for an empty column.
template <class T> QVariant columnVariant(const ProjectionColumn<T>& column) {
    if (!column)
        return QVariant();
    return QVariant::fromValue(*column);
}

// An ordering names one sort order to the server by its text; the direction
// is kept for the client's own use. Ordering types mark themselves with a
// nested ProjectionOrderingTag to get the JSON form below.
template <class T, class = void> struct IsProjectionOrdering : std::false_type {};
template <class T>
struct IsProjectionOrdering<T, std::void_t<typename T::ProjectionOrderingTag>> : std::true_type {};

} // namespace zazure::db

namespace tovk::serialization {

// On the wire an ordering is its text alone. Orderings are never read.
template <class T>
struct JsonForm<T, std::enable_if_t<zazure::db::IsProjectionOrdering<T>::value>> {
    static void write(OutputArchive& archive, const T& value) { writeText(archive, value.text); }
};

} // namespace tovk::serialization
