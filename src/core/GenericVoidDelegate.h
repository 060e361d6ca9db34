#pragma once

#include "core/Callback.h"
#include "core/CallbacksHolder.h"

#include <vector>

namespace sp {

// An event with one payload; dispatch as for EmptyVoidDelegate.
template <class T> class GenericVoidDelegate : public RemovableDelegate {
public:
    using OnDelegatedAction = Callback<T>;

    std::vector<OnDelegatedAction> delegateCallback; // empty: no list

    void Register(OnDelegatedAction callback) {
        if (delegateCallback.empty()) CallbacksHolder::RegisterDelegate(this);
        delegateCallback.push_back(callback);
    }
    template <class C> void Register(C* owner, void (C::*member)(T)) {
        Register(OnDelegatedAction(owner, member));
    }

    // Does nothing at all while there is no list.
    void Unregister(OnDelegatedAction callback) {
        auto& list = delegateCallback;
        if (list.empty()) return;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (*it == callback) {
                list.erase(std::next(it).base());
                break;
            }
        if (list.empty()) CallbacksHolder::UnregisterDelegate(this);
    }
    template <class C> void Unregister(C* owner, void (C::*member)(T)) {
        Unregister(OnDelegatedAction(owner, member));
    }

    void NotifyAction(T payload) {
        if (delegateCallback.empty()) return;
        auto snapshot = delegateCallback;
        for (auto& cb : snapshot)
            cb(payload);
    }

    void UnregisterAll() override { delegateCallback = {}; }
    size_t ListenerCount() const { return delegateCallback.size(); }
};

} // namespace sp
