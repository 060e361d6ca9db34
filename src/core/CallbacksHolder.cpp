#include "core/CallbacksHolder.h"

#include <algorithm>

namespace sp {

std::vector<RemovableDelegate*> CallbacksHolder::allDelegates;

void CallbacksHolder::UnregisterDelegate(RemovableDelegate* d) {
    auto it = std::find(allDelegates.begin(), allDelegates.end(), d);
    if (it != allDelegates.end()) allDelegates.erase(it);
}

void CallbacksHolder::UnregisterAllDelegates() {
    auto all = allDelegates;
    for (RemovableDelegate* d : all)
        d->UnregisterAll();
    allDelegates.clear();
}

} // namespace sp
