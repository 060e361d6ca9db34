#pragma once

#include "platform/Log.h"

#include <exception>
#include <string>

namespace sp::detail {

// Runs one hook of a component. An exception ends that hook only: it is logged as
// "<what()>: <message>", where what() says which hook of which object, and the frame goes on.
template <class Hook, class What> void GuardedHook(Hook&& hook, What&& what) {
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Error(what() + ": " + e.what());
    }
}

} // namespace sp::detail
