#include "tovk_serialization/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/istreamwrapper.h>
#include <rapidjson/memorystream.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace tovk::serialization {

namespace {

// Numbers come as text: rapidjson's own conversion is never run (see
// JsonParse.h). No recursion on deep input.
constexpr unsigned kParseFlags = rapidjson::kParseNumbersAsStringsFlag |
                                 rapidjson::kParseNanAndInfFlag | rapidjson::kParseIterativeFlag;

// Whether a finite number out of the double range lies above it (rather
// than below the smallest subnormal): its decimal exponent, from the first
// non-zero digit of the significand, is positive. digits: the text without
// its sign.
bool aboveOne(const char* digits, const char* end) {
    const char* point = std::find(digits, end, '.');
    const char* exponentMark =
        std::find_if(digits, end, [](char c) { return c == 'e' || c == 'E'; });
    const char* significandEnd = std::min(point, exponentMark);
    // Decimal exponent of the first non-zero digit of the significand.
    std::int64_t leading = 0;
    const char* first = std::find_if(digits, significandEnd, [](char c) { return c != '0'; });
    if (first != significandEnd) {
        leading = significandEnd - first - 1;
    } else if (point != end) {
        const char* fraction = point + 1;
        const char* fractionEnd = exponentMark;
        const char* nonZero = std::find_if(fraction, fractionEnd, [](char c) { return c != '0'; });
        if (nonZero == fractionEnd)
            return false; // zero: never out of range
        leading = -(nonZero - fraction) - 1;
    } else {
        return false;
    }
    // The exponent, saturated far beyond any double.
    constexpr std::int64_t saturated = std::int64_t(1) << 40;
    std::int64_t exponent = 0;
    if (exponentMark != end) {
        const char* p = exponentMark + 1;
        bool negative = false;
        if (p != end && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        for (; p != end; ++p)
            exponent = std::min(saturated, exponent * 10 + (*p - '0'));
        if (negative)
            exponent = -exponent;
    }
    return leading + exponent > 0;
}

// Hands every event of the reader on to the document, numbers converted
// from their text.
class NumberConverter {
public:
    using Ch = char;

    explicit NumberConverter(rapidjson::Document& document) : m_document(document) {}

    bool Null() { return m_document.Null(); }
    bool Bool(bool b) { return m_document.Bool(b); }
    // With numbers as text the reader sends none of these; forwarded all the same.
    bool Int(int i) { return m_document.Int(i); }
    bool Uint(unsigned i) { return m_document.Uint(i); }
    bool Int64(std::int64_t i) { return m_document.Int64(i); }
    bool Uint64(std::uint64_t i) { return m_document.Uint64(i); }
    bool Double(double d) { return m_document.Double(d); }
    bool RawNumber(const Ch* text, rapidjson::SizeType length, bool) {
        rapidjson::Value value;
        m_status = convertJsonNumber(text, length, value);
        if (m_status != JsonNumberStatus::Converted)
            return false;
        // The document takes the number through the event of its type.
        if (value.IsDouble())
            return m_document.Double(value.GetDouble());
        if (value.IsInt())
            return m_document.Int(value.GetInt());
        if (value.IsUint())
            return m_document.Uint(value.GetUint());
        if (value.IsInt64())
            return m_document.Int64(value.GetInt64());
        return m_document.Uint64(value.GetUint64());
    }
    bool String(const Ch* text, rapidjson::SizeType length, bool copy) {
        return m_document.String(text, length, copy);
    }
    bool StartObject() { return m_document.StartObject(); }
    bool Key(const Ch* text, rapidjson::SizeType length, bool copy) {
        return m_document.Key(text, length, copy);
    }
    bool EndObject(rapidjson::SizeType count) { return m_document.EndObject(count); }
    bool StartArray() { return m_document.StartArray(); }
    bool EndArray(rapidjson::SizeType count) { return m_document.EndArray(count); }

    JsonNumberStatus status() const { return m_status; }

private:
    rapidjson::Document& m_document;
    JsonNumberStatus m_status = JsonNumberStatus::Converted;
};

// Runs the reader over stream into the document (through Populate, which
// keeps the document's stack in order on every way out).
template <class Stream>
rapidjson::ParseResult parseInto(rapidjson::Document& document, Stream& stream) {
    rapidjson::ParseResult result;
    auto generator = [&stream, &result](rapidjson::Document& handler) {
        rapidjson::Reader reader;
        NumberConverter converter(handler);
        result = reader.Parse<kParseFlags>(stream, converter);
        // A number the converter refused ends the parse there.
        if (result.Code() == rapidjson::kParseErrorTermination) {
            result.Set(converter.status() == JsonNumberStatus::TooBig
                           ? rapidjson::kParseErrorNumberTooBig
                           : rapidjson::kParseErrorValueInvalid,
                       result.Offset());
        }
        return !result.IsError();
    };
    document.SetNull();
    document.Populate(generator);
    if (result.IsError())
        document.SetNull();
    return result;
}

} // namespace

JsonNumberStatus convertJsonNumber(const char* text, std::size_t size, rapidjson::Value& value) {
    const char* const begin = text;
    const char* const end = text + size;
    const bool minus = begin != end && *begin == '-';
    const char* const digits = minus ? begin + 1 : begin;
    if (digits == end)
        return JsonNumberStatus::Invalid;

    // NaN, Inf and Infinity (the reader has checked the spelling).
    if (*digits == 'N') {
        value.SetDouble(std::numeric_limits<double>::quiet_NaN());
        return JsonNumberStatus::Converted;
    }
    if (*digits == 'I') {
        const double infinity = std::numeric_limits<double>::infinity();
        value.SetDouble(minus ? -infinity : infinity);
        return JsonNumberStatus::Converted;
    }
    if (*digits < '0' || *digits > '9')
        return JsonNumberStatus::Invalid;

    // An integer keeps its exact value when it fits 64 bits.
    const bool integral =
        std::none_of(digits, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; });
    if (integral) {
        if (minus) {
            std::int64_t number = 0;
            const auto [ptr, ec] = std::from_chars(begin, end, number);
            if (ec == std::errc() && ptr == end) {
                if (number >= std::numeric_limits<std::int32_t>::min())
                    value.SetInt(static_cast<int>(number));
                else
                    value.SetInt64(number);
                return JsonNumberStatus::Converted;
            }
        } else {
            std::uint64_t number = 0;
            const auto [ptr, ec] = std::from_chars(digits, end, number);
            if (ec == std::errc() && ptr == end) {
                if (number <= std::numeric_limits<std::uint32_t>::max())
                    value.SetUint(static_cast<unsigned>(number));
                else
                    value.SetUint64(number);
                return JsonNumberStatus::Converted;
            }
        }
        // Beyond 64 bits: a double, as rapidjson makes it.
    }

    double number = 0.0;
    const auto [ptr, ec] = std::from_chars(begin, end, number);
    if (ptr != end)
        return JsonNumberStatus::Invalid;
    if (ec == std::errc()) {
        value.SetDouble(number);
        return JsonNumberStatus::Converted;
    }
    if (ec != std::errc::result_out_of_range)
        return JsonNumberStatus::Invalid;
    if (aboveOne(digits, end))
        return JsonNumberStatus::TooBig;
    // Below half the smallest subnormal: rounds to zero.
    value.SetDouble(minus ? -0.0 : 0.0);
    return JsonNumberStatus::Converted;
}

rapidjson::ParseResult parseJson(rapidjson::Document& document, const char* data,
                                 std::size_t size) {
    rapidjson::MemoryStream memory(data, size);
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
    rapidjson::ParseResult result = parseInto(document, stream);
    // The reader takes a NUL byte for the end of the text; JSON has no raw
    // NUL (inside a string the reader refuses one), so one that ended a
    // document is text after it.
    if (!result.IsError() && size > 0) {
        if (const void* nul = std::memchr(data, '\0', size)) {
            result.Set(rapidjson::kParseErrorDocumentRootNotSingular,
                       static_cast<std::size_t>(static_cast<const char*>(nul) - data));
            document.SetNull();
        }
    }
    return result;
}

rapidjson::ParseResult parseJson(rapidjson::Document& document, std::istream& input) {
    rapidjson::IStreamWrapper stream(input);
    return parseInto(document, stream);
}

std::string parseErrorText(const rapidjson::ParseResult& result) {
    return "JSON parse error at offset " + std::to_string(result.Offset()) + ": " +
           rapidjson::GetParseError_En(result.Code());
}

} // namespace tovk::serialization
