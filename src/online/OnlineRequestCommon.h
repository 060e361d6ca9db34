#pragma once

namespace sp {

// Base of every request record sent to the backend.
struct OnlineRequestCommon {};

} // namespace sp
