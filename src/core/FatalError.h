#pragma once

#include "platform/StaticState.h"

#include <string>

namespace sp {

// A failure the game cannot run past (a broken configuration table, say). The boot stops at the
// splash screen and shows the reason; headless, the game exits non-zero with it.
class FatalError {
public:
    static void Raise(const std::string& reason);
    static bool Raised();
    static const std::string& Reason();
    static void Clear();

private:
    // A new engine (the next test) starts without the previous run's failure.
    static inline StaticReset reset_{[] { Clear(); }};
};

} // namespace sp
