#pragma once

// Brings a QList to the length of the JSON array about to be read into it.

#include <QList>

namespace cereal::internal {

// Appends value-initialised items (0, empty text, a record as its
// constructor leaves it) while the list is shorter than size and drops items
// from the end while it is longer; items below both lengths are kept. A
// negative size empties the list.
template <class T> void resize_qlist(QList<T>& list, int size) {
    if (size < 0)
        size = 0;
    if (list.size() > size) {
        list.erase(list.begin() + size, list.end());
        return;
    }
    list.reserve(size);
    while (list.size() < size)
        list.append(T());
}

} // namespace cereal::internal
