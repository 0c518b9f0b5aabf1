#pragma once

// One pushed message of the push channel, read once from its frame and handed
// as it is to the proxy of its service (no one parses a frame twice).
//
// readPushFrame() is the whole reading: bytes in, a frame or a refusal out,
// without a socket, a thread or a log. It is pure, so it can be fuzzed alone.

#include "tovk_serialization/Json.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>

namespace zazure::remote {

// The parsed frame: a JSON object whose top-level keys are all different.
// Cheap to copy (the document is shared and never changed); a
// default-constructed frame is null and holds nothing.
class PushFrame {
public:
    using Value = rapidjson::Value;

    PushFrame() = default;

    bool isNull() const { return !m_document; }
    // The top-level object; only for a frame that is not null.
    const Value& root() const { return *m_document; }
    // The top-level member of that name, or null (also for a null frame).
    const Value* member(const char* name) const;
    // A top-level member that is a string, as text; a null QString when it
    // is missing or no string.
    QString text(const char* name) const;
    // "signalName" and "typeInfo" of the object under the top-level member
    // rootKey ("signal", "callback"): the name is a null QString when it is
    // missing or no string (an empty string is a name); hasType tells whether
    // a "typeInfo" string is there.
    struct Address {
        QString name;
        bool hasType = false;
        QString type;
    };
    Address address(const char* rootKey) const;

private:
    friend struct PushFrameReader;
    explicit PushFrame(std::shared_ptr<const rapidjson::Document> document)
        : m_document(std::move(document)) {}

    std::shared_ptr<const rapidjson::Document> m_document;
};

// Why a frame was not read.
enum class PushFrameRefusal {
    None,        // read: the frame is there
    NotJson,     // not JSON text (or nothing at all)
    NotObject,   // JSON, but no object at the top
    RepeatedKey, // a key appears twice among the top-level members
};

struct PushFrameReading {
    PushFrame frame; // not null exactly when refusal is None
    PushFrameRefusal refusal = PushFrameRefusal::None;
    // For the log with a refusal: the parser's error and offset, never any
    // part of the frame's content.
    QString reason;

    bool isRead() const { return refusal == PushFrameRefusal::None; }
};

// Reads the UTF-8 bytes of one frame with the project's JSON reader
// (tovk::serialization::parseJson). Any input is safe: it never throws,
// never reads outside [data, data + size), and refuses rather than guesses.
PushFrameReading readPushFrame(const char* data, std::size_t size);

inline PushFrameReading readPushFrame(const QByteArray& bytes) {
    return readPushFrame(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace zazure::remote
