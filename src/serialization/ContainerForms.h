#pragma once

// JSON forms of containers, pairs and maps. Every element, half, key and
// value goes through JsonForm of its own type, so the forms nest.
//
// Reading never works over what the target held: elements are read into
// fresh defaults, and the target is replaced only when the whole value has
// been read, so a failed read leaves it as it was.

#include "serialization/JsonForm.h"
#include "serialization/QtForms.h"
#include "tovk_serialization/ResizeQList.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tovk::serialization {

// ---------------------------------------------------------------------------
// Sequences: JSON arrays, one element per item, in container order.

namespace detail {

// Opens the array at the position and gives its length; a scalar fails when
// the node is opened (IsObject), an object when its length is asked (IsArray).
inline int openArray(InputArchive& archive) {
    archive.startNode();
    cereal::size_type size = 0;
    archive.loadSize(size);
    if (size > static_cast<cereal::size_type>(std::numeric_limits<int>::max()))
        throw cereal::Exception("JSON array of " + std::to_string(size) +
                                " elements is too long for a list");
    return static_cast<int>(size);
}

template <class T> QList<T> readList(InputArchive& archive) {
    const int size = openArray(archive);
    QList<T> fresh;
    cereal::internal::resize_qlist(fresh, size);
    for (T& item : fresh)
        JsonForm<T>::read(archive, item);
    archive.finishNode();
    return fresh;
}

// For containers that are built by appending (vectors, std::vector<bool>).
template <class T, class Container> Container readAppending(InputArchive& archive) {
    const int size = openArray(archive);
    Container fresh;
    fresh.reserve(size);
    for (int i = 0; i < size; ++i) {
        T item{};
        JsonForm<T>::read(archive, item);
        fresh.push_back(std::move(item));
    }
    archive.finishNode();
    return fresh;
}

template <class T, class Container>
void writeArray(OutputArchive& archive, const Container& container) {
    archive.startNode();
    archive.makeArray();
    for (const auto& item : container)
        JsonForm<T>::write(archive, item);
    archive.finishNode();
}

} // namespace detail

template <class T> struct JsonForm<QList<T>> {
    static void read(InputArchive& archive, QList<T>& list) {
        list = detail::readList<T>(archive);
    }
    static void write(OutputArchive& archive, const QList<T>& list) {
        detail::writeArray<T>(archive, list);
    }
};

template <> struct JsonForm<QStringList> {
    static void read(InputArchive& archive, QStringList& list) {
        list = QStringList(detail::readList<QString>(archive));
    }
    static void write(OutputArchive& archive, const QStringList& list) {
        detail::writeArray<QString>(archive, list);
    }
};

template <class T> struct JsonForm<QVector<T>> {
    static void read(InputArchive& archive, QVector<T>& vector) {
        vector = detail::readAppending<T, QVector<T>>(archive);
    }
    static void write(OutputArchive& archive, const QVector<T>& vector) {
        detail::writeArray<T>(archive, vector);
    }
};

template <class T, class Allocator> struct JsonForm<std::vector<T, Allocator>> {
    static void read(InputArchive& archive, std::vector<T, Allocator>& vector) {
        vector = detail::readAppending<T, std::vector<T, Allocator>>(archive);
    }
    static void write(OutputArchive& archive, const std::vector<T, Allocator>& vector) {
        detail::writeArray<T>(archive, vector);
    }
};

// A set is written in its own (hash) order; equal elements read collapse.
template <class T> struct JsonForm<QSet<T>> {
    static void read(InputArchive& archive, QSet<T>& set) {
        const QList<T> items = detail::readList<T>(archive);
        set = QSet<T>(items.cbegin(), items.cend());
    }
    static void write(OutputArchive& archive, const QSet<T>& set) {
        detail::writeArray<T>(archive, set);
    }
};

// ---------------------------------------------------------------------------
// Pairs: an object with "first" and "second", found by name on reading, so
// their order is free and other members are ignored.

namespace detail {

template <class A, class B> std::pair<A, B> readPair(InputArchive& archive) {
    archive.startNode();
    A first{};
    B second{};
    readValue(archive, "first", first);
    readValue(archive, "second", second);
    archive.finishNode();
    return {std::move(first), std::move(second)};
}

template <class A, class B>
void writePair(OutputArchive& archive, const A& first, const B& second) {
    archive.startNode();
    writeValue(archive, "first", first);
    writeValue(archive, "second", second);
    archive.finishNode();
}

} // namespace detail

template <class A, class B> struct JsonForm<QPair<A, B>> {
    static void read(InputArchive& archive, QPair<A, B>& pair) {
        auto [first, second] = detail::readPair<A, B>(archive);
        pair = QPair<A, B>(std::move(first), std::move(second));
    }
    static void write(OutputArchive& archive, const QPair<A, B>& pair) {
        detail::writePair(archive, pair.first, pair.second);
    }
};

template <class A, class B> struct JsonForm<std::pair<A, B>> {
    static void read(InputArchive& archive, std::pair<A, B>& pair) {
        pair = detail::readPair<A, B>(archive);
    }
    static void write(OutputArchive& archive, const std::pair<A, B>& pair) {
        detail::writePair(archive, pair.first, pair.second);
    }
};

// ---------------------------------------------------------------------------
// Map keys. A key type with a text travels as member names of one object;
// JsonKeyText<K> gives that text both ways (fromText is false for a text
// that names no key). Other keys (records, shared pointers) travel as an
// array of {"key", "value"} objects.

template <class K, class Enable = void> struct JsonKeyText {};

template <> struct JsonKeyText<int> {
    static QString toText(int key) { return QString::number(key); }
    static bool fromText(const QString& text, int& key) {
        bool ok = false;
        const int parsed = text.toInt(&ok, 10);
        if (ok)
            key = parsed;
        return ok;
    }
};

template <> struct JsonKeyText<QString> {
    static QString toText(const QString& key) { return key; }
    static bool fromText(const QString& text, QString& key) {
        key = text;
        return true;
    }
};

// A null date or date-time is written under the empty name, and the empty
// name reads back as one; any other text must parse. Dates are exactly
// "yyyy-MM-dd"; date-times have the text of a date-time value (UTC).
template <> struct JsonKeyText<QDate> {
    static QString toText(const QDate& key) { return dateKeyText(key); }
    static bool fromText(const QString& text, QDate& key) {
        const QDate parsed = dateFromKeyText(text);
        if (!text.isEmpty() && !parsed.isValid())
            return false;
        key = parsed;
        return true;
    }
};

template <> struct JsonKeyText<QDateTime> {
    static QString toText(const QDateTime& key) { return TextForm<QDateTime>::toText(key); }
    static bool fromText(const QString& text, QDateTime& key) {
        const QDateTime parsed = TextForm<QDateTime>::fromText(text);
        if (!text.isEmpty() && !parsed.isValid())
            return false;
        key = parsed;
        return true;
    }
};

// Enumerations by their enumerator names (flag sets by their flag text).
template <class E> struct JsonKeyText<E, std::enable_if_t<std::is_enum_v<E>>> {
    static QString toText(E key) { return enumToText(key); }
    static bool fromText(const QString& text, E& key) { return enumFromText(text, key); }
};

template <class K, class Enable = void> struct HasJsonKeyText : std::false_type {};
template <class K>
struct HasJsonKeyText<K, std::void_t<decltype(JsonKeyText<K>::toText(std::declval<const K&>()))>>
    : std::true_type {};

namespace detail {

// A member whose name is no key of the map is skipped with a warning rather
// than filed under a made-up key (0, an invalid date), which would mix it
// with real entries; failing the whole read instead would lose every other
// entry, and a newer server may send enumerators this client does not know.
inline void warnSkippedKey(const char* name) {
    qWarning("Skipped the JSON map member \"%s\": its name is not a key of the map", name);
}

// Reads the members of the open object. Duplicate names: the last one wins,
// as it does for a lookup of the key.
template <class Map> Map readFlatMap(InputArchive& archive) {
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    Map fresh;
    // An array (or an empty object) offers no member and gives an empty map.
    while (archive.isWalkingObject()) {
        const char* name = archive.getNodeName();
        V value{};
        archive.setNextName(name);
        JsonForm<V>::read(archive, value);
        K key{};
        if (JsonKeyText<K>::fromText(QString::fromUtf8(name), key))
            fresh.insert(key, std::move(value));
        else
            warnSkippedKey(name);
    }
    return fresh;
}

// One member per distinct key. Where a map holds several entries under one
// key, the first in its order (the one inserted last, which a lookup gives)
// is written.
template <class Map> void writeFlatMap(OutputArchive& archive, const Map& map) {
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    const K* previous = nullptr;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (previous && *previous == it.key())
            continue;
        previous = &it.key();
        const QByteArray name = JsonKeyText<K>::toText(it.key()).toUtf8();
        archive.setNextName(name.constData());
        JsonForm<V>::write(archive, it.value());
    }
}

template <class Map> Map readPairListMap(InputArchive& archive) {
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    cereal::size_type size = 0;
    archive.loadSize(size);
    Map fresh;
    for (cereal::size_type i = 0; i < size; ++i) {
        archive.startNode();
        K key{};
        V value{};
        readValue(archive, "key", key);
        readValue(archive, "value", value);
        archive.finishNode();
        fresh.insert(key, std::move(value));
    }
    return fresh;
}

template <class Map> void writePairListMap(OutputArchive& archive, const Map& map) {
    archive.makeArray();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        archive.startNode();
        writeValue(archive, "key", it.key());
        writeValue(archive, "value", it.value());
        archive.finishNode();
    }
}

template <class Map> struct MapForm {
    using K = typename Map::key_type;
    static constexpr bool Flat = HasJsonKeyText<K>::value;
    static_assert(Flat || !std::is_arithmetic_v<K>,
                  "a number key needs a JsonKeyText to travel as a member name");

    static void read(InputArchive& archive, Map& map) {
        archive.startNode();
        Map fresh;
        if constexpr (Flat)
            fresh = readFlatMap<Map>(archive);
        else
            fresh = readPairListMap<Map>(archive);
        archive.finishNode();
        map = std::move(fresh);
    }

    static void write(OutputArchive& archive, const Map& map) {
        archive.startNode();
        if constexpr (Flat)
            writeFlatMap(archive, map);
        else
            writePairListMap(archive, map);
        archive.finishNode();
    }
};

} // namespace detail

template <class K, class V> struct JsonForm<QMap<K, V>> : detail::MapForm<QMap<K, V>> {};

// A hash is written in its own (hash) order.
template <class K, class V> struct JsonForm<QHash<K, V>> : detail::MapForm<QHash<K, V>> {};

// A standard hash map travels as a list of {"key", "value"} objects; of two
// entries with equal keys the first stays.
template <class K, class V, class H, class E, class A>
struct JsonForm<std::unordered_map<K, V, H, E, A>> {
    using Map = std::unordered_map<K, V, H, E, A>;

    static void read(InputArchive& archive, Map& map) {
        archive.startNode();
        cereal::size_type size = 0;
        archive.loadSize(size);
        Map fresh;
        for (cereal::size_type i = 0; i < size; ++i) {
            archive.startNode();
            K key{};
            V value{};
            readValue(archive, "key", key);
            readValue(archive, "value", value);
            archive.finishNode();
            fresh.emplace(std::move(key), std::move(value));
        }
        archive.finishNode();
        map = std::move(fresh);
    }

    static void write(OutputArchive& archive, const Map& map) {
        archive.startNode();
        archive.makeArray();
        for (const auto& entry : map) {
            archive.startNode();
            writeValue(archive, "key", entry.first);
            writeValue(archive, "value", entry.second);
            archive.finishNode();
        }
        archive.finishNode();
    }
};

} // namespace tovk::serialization
