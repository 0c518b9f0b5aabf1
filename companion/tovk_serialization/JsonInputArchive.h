#pragma once

// Reached through tovk_serialization/Json.h, which puts cereal before rapidjson.
#ifndef CEREAL_ARCHIVES_JSON_HPP_
#error "Include tovk_serialization/Json.h instead of this header"
#endif

#include <cstring>
#include <istream>
#include <string>
#include <vector>

namespace tovk::serialization {

// A JSON input archive for cereal, read like cereal's own JSON input archive
// (the same node walk, name search and error texts), that can also skip the
// member at its position and tell whether it walks the members of an object.
// The field-list driver needs both to read records member by member.
class JSONInputArchive : public cereal::InputArchive<JSONInputArchive>,
                         public cereal::traits::TextArchive {
public:
    using Value = rapidjson::Value;
    // Deeper documents are refused; nothing the server sends nests so far.
    static constexpr std::size_t MaxDepth = 200;

    // Parse the text with parseJson() (JsonParse.h); a parse error throws
    // cereal::Exception.
    explicit JSONInputArchive(std::istream& stream);
    JSONInputArchive(const char* data, std::size_t size);
    // Reads a document parsed before (a pushed message is parsed once and
    // read from there); root must outlive the archive.
    explicit JSONInputArchive(const Value& root);

    // The member at the position is passed over without being read.
    void skipMember() { ++m_stack.back(); }
    // True while the innermost node is an object and members are left in it.
    bool isWalkingObject() const { return m_stack.back().name() != nullptr; }
    // The value at the position, or null past the end.
    const Value* currentValue() const { return m_stack.back().peek(); }
    // The value of the last member of that name in the object being walked,
    // or null (no such member, or not an object); the position stays.
    const Value* findMember(const char* name) const { return m_stack.back().find(name); }
    std::size_t depth() const { return m_stack.size(); }
    // The value due next (after the name search), left to the caller to
    // read; advance() then moves past it.
    const Value& peekValue() { return next(); }
    void advance() { ++m_stack.back(); }

    void startNode();
    void finishNode();
    const char* getNodeName() const { return m_stack.back().name(); }
    void setNextName(const char* name) { m_nextName = name; }

    template <class T, cereal::traits::EnableIf<std::is_signed<T>::value,
                                                sizeof(T) < sizeof(int64_t)> = cereal::traits::sfinae>
    void loadValue(T& value) {
        search();
        value = static_cast<T>(m_stack.back().value().GetInt());
        ++m_stack.back();
    }
    template <class T,
              cereal::traits::EnableIf<std::is_unsigned<T>::value, sizeof(T) < sizeof(uint64_t),
                                       !std::is_same<bool, T>::value> = cereal::traits::sfinae>
    void loadValue(T& value) {
        search();
        value = static_cast<T>(m_stack.back().value().GetUint());
        ++m_stack.back();
    }
    void loadValue(bool& value) { value = next().GetBool(); advance(); }
    void loadValue(int64_t& value) { value = next().GetInt64(); advance(); }
    void loadValue(uint64_t& value) { value = next().GetUint64(); advance(); }
    void loadValue(float& value) { value = static_cast<float>(next().GetDouble()); advance(); }
    void loadValue(double& value) { value = next().GetDouble(); advance(); }
    void loadValue(std::string& value) {
        const Value& v = next();
        value.assign(v.GetString(), v.GetStringLength());
        advance();
    }
    void loadValue(std::nullptr_t&) {
        RAPIDJSON_ASSERT(next().IsNull());
        advance();
    }
    // The output archive writes these wide types as text.
    void loadValue(long long& value) { value = std::stoll(text()); }
    void loadValue(unsigned long long& value) { value = std::stoull(text()); }
    void loadValue(long double& value) { value = std::stold(text()); }

    void loadSize(cereal::size_type& size);
    void loadBinaryValue(void* data, std::size_t size, const char* name = nullptr);

private:
    using MemberIterator = Value::ConstMemberIterator;
    using ValueIterator = Value::ConstValueIterator;

    // The position in one open node: an array's values or an object's members.
    class Iterator {
    public:
        Iterator(MemberIterator begin, MemberIterator end)
            : m_members(begin), m_size(static_cast<std::size_t>(end - begin)),
              m_kind(m_size ? Kind::Members : Kind::Empty) {}
        Iterator(ValueIterator begin, ValueIterator end)
            : m_values(begin), m_size(static_cast<std::size_t>(end - begin)),
              m_kind(m_size ? Kind::Values : Kind::Empty) {}

        Iterator& operator++() {
            ++m_index;
            return *this;
        }
        const Value& value() const;
        const Value* peek() const;
        const char* name() const {
            if (m_kind == Kind::Members && m_index < m_size)
                return m_members[m_index].name.GetString();
            return nullptr;
        }
        void search(const char* name);
        const Value* find(const char* name) const;

    private:
        enum class Kind { Values, Members, Empty };
        MemberIterator m_members{};
        ValueIterator m_values{};
        std::size_t m_index = 0;
        std::size_t m_size = 0;
        Kind m_kind;
    };

    void open();
    void search();
    const Value& next() {
        search();
        return m_stack.back().value();
    }
    std::string text() {
        std::string value;
        loadValue(value);
        return value;
    }

    rapidjson::Document m_document;   // the parsed text, when the archive parsed it
    const Value* m_root = &m_document; // what is read: m_document or a borrowed value
    std::vector<Iterator> m_stack;
    const char* m_nextName = nullptr;
};

// How cereal walks this archive: as its own JSON input archive does.
template <class T> void prologue(JSONInputArchive&, cereal::NameValuePair<T> const&) {}
template <class T> void epilogue(JSONInputArchive&, cereal::NameValuePair<T> const&) {}
template <class T> void prologue(JSONInputArchive&, cereal::DeferredData<T> const&) {}
template <class T> void epilogue(JSONInputArchive&, cereal::DeferredData<T> const&) {}
template <class T> void prologue(JSONInputArchive&, cereal::SizeTag<T> const&) {}
template <class T> void epilogue(JSONInputArchive&, cereal::SizeTag<T> const&) {}

template <class T,
          cereal::traits::EnableIf<
              !std::is_arithmetic<T>::value,
              !cereal::traits::has_minimal_base_class_serialization<
                  T, cereal::traits::has_minimal_input_serialization, JSONInputArchive>::value,
              !cereal::traits::has_minimal_input_serialization<T, JSONInputArchive>::value> =
              cereal::traits::sfinae>
void prologue(JSONInputArchive& archive, T const&) {
    archive.startNode();
}
template <class T,
          cereal::traits::EnableIf<
              !std::is_arithmetic<T>::value,
              !cereal::traits::has_minimal_base_class_serialization<
                  T, cereal::traits::has_minimal_input_serialization, JSONInputArchive>::value,
              !cereal::traits::has_minimal_input_serialization<T, JSONInputArchive>::value> =
              cereal::traits::sfinae>
void epilogue(JSONInputArchive& archive, T const&) {
    archive.finishNode();
}

inline void prologue(JSONInputArchive&, std::nullptr_t const&) {}
inline void epilogue(JSONInputArchive&, std::nullptr_t const&) {}
template <class T, cereal::traits::EnableIf<std::is_arithmetic<T>::value> = cereal::traits::sfinae>
void prologue(JSONInputArchive&, T const&) {}
template <class T, cereal::traits::EnableIf<std::is_arithmetic<T>::value> = cereal::traits::sfinae>
void epilogue(JSONInputArchive&, T const&) {}
template <class C, class Tr, class A>
void prologue(JSONInputArchive&, std::basic_string<C, Tr, A> const&) {}
template <class C, class Tr, class A>
void epilogue(JSONInputArchive&, std::basic_string<C, Tr, A> const&) {}

template <class T> void CEREAL_LOAD_FUNCTION_NAME(JSONInputArchive& archive, cereal::NameValuePair<T>& t) {
    archive.setNextName(t.name);
    archive(t.value);
}
inline void CEREAL_LOAD_FUNCTION_NAME(JSONInputArchive& archive, std::nullptr_t& t) {
    archive.loadValue(t);
}
template <class T, cereal::traits::EnableIf<std::is_arithmetic<T>::value> = cereal::traits::sfinae>
void CEREAL_LOAD_FUNCTION_NAME(JSONInputArchive& archive, T& t) {
    archive.loadValue(t);
}
template <class C, class Tr, class A>
void CEREAL_LOAD_FUNCTION_NAME(JSONInputArchive& archive, std::basic_string<C, Tr, A>& text) {
    archive.loadValue(text);
}
template <class T> void CEREAL_LOAD_FUNCTION_NAME(JSONInputArchive& archive, cereal::SizeTag<T>& tag) {
    archive.loadSize(tag.size);
}

} // namespace tovk::serialization

CEREAL_REGISTER_ARCHIVE(tovk::serialization::JSONInputArchive)

namespace cereal::traits::detail {
// Lets cereal pair the input archive with the output archive, for types that
// serialize as a single value (save_minimal and load_minimal).
template <> struct get_output_from_input<tovk::serialization::JSONInputArchive> {
    using type = cereal::JSONOutputArchive;
};
} // namespace cereal::traits::detail
