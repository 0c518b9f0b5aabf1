#pragma once

// The one entry to JSON in this project. cereal must come before rapidjson:
// only then are rapidjson's assertions turned into cereal exceptions instead
// of aborting the process. Include this header instead of cereal's or
// rapidjson's own.

#if defined(RAPIDJSON_RAPIDJSON_H_) || defined(CEREAL_ARCHIVES_JSON_HPP_)
#error "rapidjson or cereal's JSON archive was included before tovk_serialization/Json.h"
#endif

// cereal would make rapidjson's default flags take kParseFullPrecisionFlag,
// whose code path in the packaged rapidjson reads out of bounds on some
// numbers (issue 14, fault 9). Whatever parses with the default flags
// (cereal's own input archive, a plain Document::Parse) stays off it; the
// project reads JSON with parseJson() (JsonParse.h), which converts numbers
// itself.
#define RAPIDJSON_PARSE_DEFAULT_FLAGS kParseNanAndInfFlag

#include <cereal/archives/json.hpp>
#include <cereal/cereal.hpp>
#include <cereal/types/polymorphic.hpp>
#include <cereal/types/memory.hpp>

#include "tovk_serialization/JsonInputArchive.h"
#include "tovk_serialization/JsonParse.h"

namespace tovk::serialization {

// Records are written with cereal's JSON output archive and read with the
// project's input archive, which can also skip members and tell where it is.
using JSONOutputArchive = cereal::JSONOutputArchive;

} // namespace tovk::serialization
