#pragma once

// The JSON form of each value type. JsonForm<T> reads or writes one value at
// the archive's position, under the name already set with setNextName (a value
// inside an array has none). Specialisations give the forms of Qt values,
// enumerations and containers; everything else goes to cereal, so records with
// a serialize member run their field lists one node down.

#include "tovk_serialization/Json.h"

#include <QString>

#include <string>
#include <type_traits>

namespace tovk::serialization {

using InputArchive = JSONInputArchive;
using OutputArchive = JSONOutputArchive;

template <class T, class Enable = void> struct JsonForm {
    static void read(InputArchive& archive, T& value) { archive(value); }
    static void write(OutputArchive& archive, const T& value) { archive(value); }
};

template <class T> void readValue(InputArchive& archive, const char* name, T& value) {
    archive.setNextName(name);
    JsonForm<T>::read(archive, value);
}

template <class T> void writeValue(OutputArchive& archive, const char* name, const T& value) {
    archive.setNextName(name);
    JsonForm<T>::write(archive, value);
}

// A type registered for polymorphic pointers (CEREAL_REGISTER_TYPE) has its
// serialize instantiated for every archive cereal knows, cereal's own JSON
// input archive among them. Field lists never run there: this lets them
// compile, and refuses should one ever be run.
template <class Archive, class T,
          std::enable_if_t<std::is_base_of_v<cereal::detail::InputArchiveBase, Archive> &&
                               !std::is_same_v<Archive, InputArchive>,
                           int> = 0>
void writeValue(Archive&, const char*, const T&) {
    throw cereal::Exception("Field lists are read only with tovk::serialization::JSONInputArchive");
}

// A JSON string at the position, as UTF-8 text.
inline QString readText(InputArchive& archive) {
    const auto& value = archive.peekValue();
    QString text = QString::fromUtf8(value.GetString(), static_cast<int>(value.GetStringLength()));
    archive.advance();
    return text;
}

inline void writeText(OutputArchive& archive, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    archive(std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Enumerations travel as the names of their enumerators. A type takes part
// by providing, next to its declaration, enumToText(E) and
// enumFromText(const QString&, E&) (false for a text that names nothing).
template <class E> struct JsonForm<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(InputArchive& archive, E& value) {
        const QString text = readText(archive);
        E parsed = value;
        if (enumFromText(text, parsed))
            value = parsed;
    }
    static void write(OutputArchive& archive, const E& value) {
        writeText(archive, enumToText(value));
    }
};

// Plain numbers: cereal's forms, with an unsigned short kept in its range
// instead of being wrapped.
template <> struct JsonForm<unsigned short> {
    static void read(InputArchive& archive, unsigned short& value) {
        unsigned int wide = 0;
        archive.loadValue(wide);
        if (wide > 0xFFFFu)
            throw cereal::Exception("Value " + std::to_string(wide) +
                                    " is out of range for an unsigned short");
        value = static_cast<unsigned short>(wide);
    }
    static void write(OutputArchive& archive, const unsigned short& value) { archive(value); }
};

} // namespace tovk::serialization
