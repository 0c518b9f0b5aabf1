#pragma once

// Reached through tovk_serialization/Json.h, which puts cereal before rapidjson.
#ifndef CEREAL_ARCHIVES_JSON_HPP_
#error "Include tovk_serialization/Json.h instead of this header"
#endif

#include <cstddef>
#include <istream>
#include <string>

namespace tovk::serialization {

// The project's one way from JSON text to a rapidjson document; everything
// that reads JSON from outside (replies, pushed messages) goes through it.
//
// The packaged rapidjson's full-precision number path
// (kParseFullPrecisionFlag) reads outside its power table for some inputs
// (issue 14, fault 9), and its normal path is not correctly rounded. So the
// reader hands every number over as its text (kParseNumbersAsStringsFlag)
// and convertJsonNumber() turns it into the value rapidjson would store,
// with std::from_chars: integers that fit 64 bits stay exact integers, every
// other number becomes the correctly rounded double. NaN and Infinity are
// accepted (the output archive writes them); nesting is parsed without
// recursion.
//
// A NUL byte after the document is refused as text after it (the reader
// would take it for the end). On failure the document is null and the
// result carries the error code and offset. Never reads outside the input;
// rapidjson's own assertions throw cereal::RapidJSONException (Json.h sets
// that up).
rapidjson::ParseResult parseJson(rapidjson::Document& document, const char* data,
                                 std::size_t size);
rapidjson::ParseResult parseJson(rapidjson::Document& document, std::istream& stream);

// "JSON parse error at offset <n>: <rapidjson's text>", the archive's wording.
std::string parseErrorText(const rapidjson::ParseResult& result);

// How the text of one JSON number became a value.
enum class JsonNumberStatus {
    Converted, // value holds the number
    TooBig,    // beyond the largest double (the parse fails with kParseErrorNumberTooBig)
    Invalid,   // not a number the reader could have accepted
};

// Converts the text of one number as the reader accepted it, that is
// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? or -?NaN, -?Inf, -?Infinity,
// into value with the type rapidjson gives such a number: Int or Uint when
// it is an integer that fits 32 bits, Int64 or Uint64 when it fits 64 bits,
// else a double, correctly rounded (below the smallest subnormal: a zero of
// the number's sign). Pure; exposed for tests.
JsonNumberStatus convertJsonNumber(const char* text, std::size_t size, rapidjson::Value& value);

} // namespace tovk::serialization
