#pragma once

// Request bodies as text and pushed messages. A body is one pretty-printed
// JSON object (cereal's default output options: four blanks a level); a
// pushed message is read from the member named by its kind ("signal",
// "callback") of its parsed frame.

#include "serialization/Forms.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <sstream>
#include <string>

namespace tovk::serialization {

namespace detail {

inline QString textOf(const std::ostringstream& stream) {
    const std::string text = stream.str();
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

} // namespace detail

// The record's fields as the members of the body itself. A record that
// writes nothing gives "{\n}": the server expects an object even then.
template <class R> QString serializeDirectly(R& record) {
    std::ostringstream stream;
    {
        OutputArchive archive(stream, OutputArchive::Options::Default());
        record.serialize(archive);
    }
    if (stream.tellp() <= 0)
        return QStringLiteral("{\n}");
    return detail::textOf(stream);
}

// One value as the only member of a body, under key; an empty key takes the
// writer's automatic name "value0".
template <class T> QString serialize(const T& value, const QString& key) {
    std::ostringstream stream;
    {
        OutputArchive archive(stream, OutputArchive::Options::Default());
        const QByteArray name = key.isEmpty() ? QByteArrayLiteral("value0") : key.toUtf8();
        writeValue(archive, name.constData(), value);
    }
    return detail::textOf(stream);
}

namespace detail {

template <class T> T readRoot(InputArchive& archive, const QString& rootKey) {
    T result{};
    if (rootKey.isEmpty()) {
        readValue(archive, nullptr, result);
    } else {
        const QByteArray name = rootKey.toUtf8();
        readValue(archive, name.constData(), result);
    }
    return result;
}

} // namespace detail

// Reads T from the top-level member named rootKey (the first member of that
// name); with an empty key, from the first top-level member whatever its
// name. Every failure passes to the caller.
template <class T> T deserialize(const QString& text, const QString& rootKey) {
    const QByteArray utf8 = text.toUtf8();
    InputArchive archive(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    return detail::readRoot<T>(archive, rootKey);
}

// The same from a document parsed before (a pushed message's frame), which
// is read where it is, not parsed again.
template <class T> T deserialize(const InputArchive::Value& document, const QString& rootKey) {
    InputArchive archive(document);
    return detail::readRoot<T>(archive, rootKey);
}

} // namespace tovk::serialization
