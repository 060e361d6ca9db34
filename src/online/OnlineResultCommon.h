#pragma once

#include <string>

namespace sp {

// Base of every answer record of the backend.
struct OnlineResultCommon {
    // Not part of the JSON: the address that answered (after redirects), set once parsed.
    std::string uri;
};

} // namespace sp
