#pragma once

#include "core/RemovableDelegate.h"

#include <vector>

namespace sp {

// Knows every event object that has listeners, so that all listeners can be dropped at once.
class CallbacksHolder {
public:
    static std::vector<RemovableDelegate*> allDelegates;

    static void RegisterDelegate(RemovableDelegate* d) { allDelegates.push_back(d); }
    static void UnregisterDelegate(RemovableDelegate* d); // its first occurrence
    static void UnregisterAllDelegates();
};

} // namespace sp
