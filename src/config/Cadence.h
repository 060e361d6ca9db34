#pragma once

namespace sp {

// One row of a rhythm table; what the pair means belongs to the table's user.
struct Cadence {
    int nItems = 0;
    int nTimes = 0;
    bool operator==(const Cadence&) const = default;
};

} // namespace sp
