#pragma once

// The direction of one sort order of a list query. It travels inside the
// ordering values of the query classes but never on the wire: the server
// learns the direction from the ordering's text.

namespace zazure::common {

enum class OrderBy {
    Ascending = 0,
    Descending = 1,
};

} // namespace zazure::common
