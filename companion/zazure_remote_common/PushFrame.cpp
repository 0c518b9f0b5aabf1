#include "zazure_remote_common/PushFrame.h"

#include <exception>
#include <string_view>
#include <unordered_set>

namespace zazure::remote {

namespace {

std::string_view keyOf(const rapidjson::Value& name) {
    return std::string_view(name.GetString(), name.GetStringLength());
}

QString textOf(const rapidjson::Value& value) {
    return QString::fromUtf8(value.GetString(), static_cast<int>(value.GetStringLength()));
}

// The string member of object with that name, or null.
const rapidjson::Value* stringMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject())
        return nullptr;
    const auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString())
        return nullptr;
    return &it->value;
}

bool hasRepeatedKey(const rapidjson::Value& object) {
    std::unordered_set<std::string_view> seen;
    seen.reserve(object.MemberCount());
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        if (!seen.insert(keyOf(it->name)).second)
            return true;
    }
    return false;
}

PushFrameReading refusal(PushFrameRefusal why, QString reason) {
    PushFrameReading reading;
    reading.refusal = why;
    reading.reason = std::move(reason);
    return reading;
}

} // namespace

// Makes frames; the one place that may.
struct PushFrameReader {
    static PushFrameReading read(const char* data, std::size_t size) {
        auto document = std::make_shared<rapidjson::Document>();
        const rapidjson::ParseResult result = tovk::serialization::parseJson(*document, data, size);
        if (result.IsError())
            return refusal(PushFrameRefusal::NotJson,
                           QString::fromStdString(tovk::serialization::parseErrorText(result)));
        if (!document->IsObject())
            return refusal(PushFrameRefusal::NotObject, QStringLiteral("no object at the top"));
        if (hasRepeatedKey(*document))
            return refusal(PushFrameRefusal::RepeatedKey,
                           QStringLiteral("a top-level key is repeated"));
        PushFrameReading reading;
        reading.frame = PushFrame(std::move(document));
        return reading;
    }
};

PushFrameReading readPushFrame(const char* data, std::size_t size) {
    try {
        return PushFrameReader::read(data, size);
    } catch (const std::exception& e) {
        // A rapidjson assertion (as cereal's exception), or no memory left.
        return refusal(PushFrameRefusal::NotJson, QString::fromUtf8(e.what()));
    } catch (...) {
        return refusal(PushFrameRefusal::NotJson, QStringLiteral("unreadable"));
    }
}

const rapidjson::Value* PushFrame::member(const char* name) const {
    if (!m_document)
        return nullptr;
    const auto it = m_document->FindMember(name);
    return it == m_document->MemberEnd() ? nullptr : &it->value;
}

QString PushFrame::text(const char* name) const {
    if (!m_document)
        return QString();
    const rapidjson::Value* value = stringMember(*m_document, name);
    return value ? textOf(*value) : QString();
}

PushFrame::Address PushFrame::address(const char* rootKey) const {
    Address found;
    const rapidjson::Value* root = member(rootKey);
    if (!root)
        return found;
    if (const rapidjson::Value* name = stringMember(*root, "signalName")) {
        found.name = textOf(*name);
        if (found.name.isNull())
            found.name = QLatin1String(""); // present but empty: not the missing name
    }
    if (const rapidjson::Value* type = stringMember(*root, "typeInfo")) {
        found.hasType = true;
        found.type = textOf(*type);
    }
    return found;
}

} // namespace zazure::remote
