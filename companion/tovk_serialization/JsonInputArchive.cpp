#include "tovk_serialization/Json.h"

namespace tovk::serialization {

JSONInputArchive::JSONInputArchive(std::istream& stream)
    : cereal::InputArchive<JSONInputArchive>(this) {
    const rapidjson::ParseResult result = parseJson(m_document, stream);
    if (result.IsError())
        throw cereal::Exception(parseErrorText(result));
    open();
}

JSONInputArchive::JSONInputArchive(const char* data, std::size_t size)
    : cereal::InputArchive<JSONInputArchive>(this) {
    const rapidjson::ParseResult result = parseJson(m_document, data, size);
    if (result.IsError())
        throw cereal::Exception(parseErrorText(result));
    open();
}

JSONInputArchive::JSONInputArchive(const Value& root)
    : cereal::InputArchive<JSONInputArchive>(this), m_root(&root) {
    open();
}

void JSONInputArchive::open() {
    if (m_root->IsArray())
        m_stack.emplace_back(m_root->Begin(), m_root->End());
    else
        m_stack.emplace_back(m_root->MemberBegin(), m_root->MemberEnd());
}

void JSONInputArchive::search() {
    const char* wanted = m_nextName;
    m_nextName = nullptr;
    if (!wanted)
        return;
    const char* actual = m_stack.back().name();
    // Field lists hand back the member's own name: no need to compare texts.
    if (wanted == actual)
        return;
    if (!actual || std::strcmp(wanted, actual) != 0)
        m_stack.back().search(wanted);
}

void JSONInputArchive::startNode() {
    if (m_stack.size() >= MaxDepth)
        throw cereal::Exception("JSON nesting is deeper than " + std::to_string(MaxDepth) +
                                " levels");
    search();
    const Value& value = m_stack.back().value();
    if (value.IsArray())
        m_stack.emplace_back(value.Begin(), value.End());
    else
        m_stack.emplace_back(value.MemberBegin(), value.MemberEnd());
}

void JSONInputArchive::finishNode() {
    m_stack.pop_back();
    ++m_stack.back();
}

void JSONInputArchive::loadSize(cereal::size_type& size) {
    if (m_stack.size() == 1)
        size = m_root->Size();
    else
        size = (m_stack.rbegin() + 1)->value().Size();
}

void JSONInputArchive::loadBinaryValue(void* data, std::size_t size, const char* name) {
    m_nextName = name;
    std::string encoded;
    loadValue(encoded);
    const std::string decoded = cereal::base64::decode(encoded);
    if (decoded.size() != size)
        throw cereal::Exception("Decoded binary data size does not match specified size");
    std::memcpy(data, decoded.data(), decoded.size());
    m_nextName = nullptr;
}

const JSONInputArchive::Value& JSONInputArchive::Iterator::value() const {
    if (m_index >= m_size)
        throw cereal::Exception("No more objects in input");
    switch (m_kind) {
    case Kind::Values:
        return m_values[m_index];
    case Kind::Members:
        return m_members[m_index].value;
    case Kind::Empty:
        break;
    }
    throw cereal::Exception(
        "JSONInputArchive internal error: null or empty iterator to object or array!");
}

const JSONInputArchive::Value* JSONInputArchive::Iterator::peek() const {
    if (m_index >= m_size || m_kind == Kind::Empty)
        return nullptr;
    return m_kind == Kind::Values ? &m_values[m_index] : &m_members[m_index].value;
}

void JSONInputArchive::Iterator::search(const char* name) {
    if (m_kind == Kind::Members) {
        for (std::size_t i = 0; i < m_size; ++i) {
            if (std::strcmp(m_members[i].name.GetString(), name) == 0) {
                m_index = i;
                return;
            }
        }
    }
    throw cereal::Exception("JSON Parsing failed - provided NVP (" + std::string(name) +
                            ") not found");
}

const JSONInputArchive::Value* JSONInputArchive::Iterator::find(const char* name) const {
    if (m_kind != Kind::Members)
        return nullptr;
    for (std::size_t i = m_size; i > 0; --i) {
        if (std::strcmp(m_members[i - 1].name.GetString(), name) == 0)
            return &m_members[i - 1].value;
    }
    return nullptr;
}

} // namespace tovk::serialization
