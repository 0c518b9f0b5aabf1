#pragma once

// Helpers for JSON tests: read a value or record from text, write one to text,
// and catch the exact error text a failed read raises.

#include "serialization/SerializableData.h"

#include <QByteArray>
#include <QString>

#include <sstream>
#include <string>

namespace zazure::test {

using tovk::serialization::InputArchive;
using tovk::serialization::OutputArchive;
using tovk::serialization::SerializableData;

// Reads the member "v" of {"v": <json>} into value; returns the error text,
// or an empty string on success.
template <class T> QString readMember(const QByteArray& json, T& value) {
    const QByteArray document = "{\"v\": " + json + "}";
    try {
        InputArchive archive(document.constData(), static_cast<std::size_t>(document.size()));
        T fresh = value;
        tovk::serialization::readValue(archive, "v", fresh);
        value = fresh;
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// Writes value as the member "v" and returns the JSON text of that member
// alone, without indentation.
template <class T> QByteArray writeMember(const T& value) {
    std::ostringstream stream;
    {
        OutputArchive archive(stream, cereal::JSONOutputArchive::Options::NoIndent());
        tovk::serialization::writeValue(archive, "v", value);
    }
    // {"v": X} -> X
    QByteArray text = QByteArray::fromStdString(stream.str()).trimmed();
    const int start = text.indexOf(':');
    return text.mid(start + 1, text.size() - start - 2).trimmed();
}

// A whole record as the root object of a document.
template <class R> QString readRecord(const QByteArray& json, R& record) {
    try {
        InputArchive archive(json.constData(), static_cast<std::size_t>(json.size()));
        record.serialize(archive);
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

template <class R> QByteArray writeRecord(R& record, bool indent = false) {
    std::ostringstream stream;
    {
        OutputArchive archive(stream, indent ? cereal::JSONOutputArchive::Options::Default()
                                             : cereal::JSONOutputArchive::Options::NoIndent());
        record.serialize(archive);
    }
    QByteArray text = QByteArray::fromStdString(stream.str());
    if (!indent) {
        text.replace('\n', "");
        text.replace("\": ", "\":");
    }
    return text;
}

} // namespace zazure::test
