#pragma once

#include "online/EndpointError.h"

#include <optional>

namespace sp {

// The outcome of one endpoint call: the parsed answer on status 200, else the error. Both stay
// none when a status-200 body could not be parsed.
template <class TResult> struct AsyncResponse {
    std::optional<TResult> payload;
    std::optional<EndpointError> error;
};

} // namespace sp
