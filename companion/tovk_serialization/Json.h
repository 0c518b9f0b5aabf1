#pragma once

// The one entry to JSON in this project. cereal must come before rapidjson:
// only then are rapidjson's assertions turned into cereal exceptions instead
// of aborting the process. Include this header instead of cereal's or
// rapidjson's own.

#include <cereal/archives/json.hpp>
#include <cereal/cereal.hpp>
#include <cereal/types/polymorphic.hpp>
#include <cereal/types/memory.hpp>

#include "tovk_serialization/JsonInputArchive.h"

namespace tovk::serialization {

// Records are written with cereal's JSON output archive and read with the
// project's input archive, which can also skip members and tell where it is.
using JSONOutputArchive = cereal::JSONOutputArchive;

} // namespace tovk::serialization
