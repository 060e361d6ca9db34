#pragma once

#include "core/Callback.h"
#include "core/CallbacksHolder.h"

#include <vector>

namespace sp {

// An event with the payload Args. Listeners run synchronously, in registration order, on a
// snapshot of the list taken when the dispatch starts; a throwing listener stops the dispatch and
// the failure reaches the code that raised the event. The event joins the holder when its first
// listener comes and leaves it when its last one goes; LeaveHolderWhenAbsent says whether an
// Unregister on an event with no list also takes it out of the holder (or does nothing at all).
template <bool LeaveHolderWhenAbsent, class... Args> class Delegate : public RemovableDelegate {
public:
    using OnDelegatedAction = Callback<Args...>;

    std::vector<OnDelegatedAction> delegateCallback; // empty: no list

    void Register(OnDelegatedAction callback) {
        if (delegateCallback.empty()) CallbacksHolder::RegisterDelegate(this);
        delegateCallback.push_back(callback);
    }
    template <class C> void Register(C* owner, void (C::*member)(Args...)) {
        Register(OnDelegatedAction(owner, member));
    }

    void Unregister(OnDelegatedAction callback) {
        auto& list = delegateCallback;
        if constexpr (!LeaveHolderWhenAbsent) {
            if (list.empty()) return;
        }
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (*it == callback) {
                list.erase(std::next(it).base());
                break;
            }
        if (list.empty()) CallbacksHolder::UnregisterDelegate(this);
    }
    template <class C> void Unregister(C* owner, void (C::*member)(Args...)) {
        Unregister(OnDelegatedAction(owner, member));
    }

    void NotifyAction(Args... payload) {
        if (delegateCallback.empty()) return;
        auto snapshot = delegateCallback;
        for (auto& cb : snapshot)
            cb(payload...);
    }

    void UnregisterAll() override { delegateCallback = {}; }
    size_t ListenerCount() const { return delegateCallback.size(); }
};

} // namespace sp
