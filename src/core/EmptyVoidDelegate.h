#pragma once

#include "core/Callback.h"
#include "core/CallbacksHolder.h"

#include <vector>

namespace sp {

// An event without payload. Listeners run synchronously, in registration order, on a snapshot
// of the list taken when the dispatch starts; a throwing listener stops the dispatch and the
// failure reaches the code that raised the event.
class EmptyVoidDelegate : public RemovableDelegate {
public:
    using OnDelegatedAction = Callback<>;

    std::vector<OnDelegatedAction> delegateCallback; // empty: no list

    void Register(OnDelegatedAction callback) {
        if (delegateCallback.empty()) CallbacksHolder::RegisterDelegate(this);
        delegateCallback.push_back(callback);
    }
    template <class C> void Register(C* owner, void (C::*member)()) {
        Register(OnDelegatedAction(owner, member));
    }

    // Also takes the event out of the holder when there is no list any more (or was none).
    void Unregister(OnDelegatedAction callback) {
        auto& list = delegateCallback;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (*it == callback) {
                list.erase(std::next(it).base());
                break;
            }
        if (list.empty()) CallbacksHolder::UnregisterDelegate(this);
    }
    template <class C> void Unregister(C* owner, void (C::*member)()) {
        Unregister(OnDelegatedAction(owner, member));
    }

    void NotifyAction() {
        if (delegateCallback.empty()) return;
        auto snapshot = delegateCallback;
        for (auto& cb : snapshot)
            cb();
    }

    void UnregisterAll() override { delegateCallback = {}; }
    size_t ListenerCount() const { return delegateCallback.size(); }
};

} // namespace sp
