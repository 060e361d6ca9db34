#pragma once

#include "core/Callback.h"
#include "core/CallbacksHolder.h"

#include <optional>
#include <vector>

namespace sp {

// An event with one payload; dispatch as for EmptyVoidDelegate.
template <class T> class GenericVoidDelegate : public RemovableDelegate {
public:
    using OnDelegatedAction = Callback<T>;

    std::optional<std::vector<OnDelegatedAction>> delegateCallback;

    void Register(OnDelegatedAction callback) {
        if (!delegateCallback) {
            CallbacksHolder::RegisterDelegate(this);
            delegateCallback.emplace();
        }
        delegateCallback->push_back(callback);
    }
    template <class C> void Register(C* owner, void (C::*member)(T)) {
        Register(OnDelegatedAction(owner, member));
    }

    // Does nothing at all while the list is absent.
    void Unregister(OnDelegatedAction callback) {
        if (!delegateCallback) return;
        auto& list = *delegateCallback;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (*it == callback) {
                list.erase(std::next(it).base());
                break;
            }
        if (!list.empty()) return;
        delegateCallback.reset();
        CallbacksHolder::UnregisterDelegate(this);
    }
    template <class C> void Unregister(C* owner, void (C::*member)(T)) {
        Unregister(OnDelegatedAction(owner, member));
    }

    void NotifyAction(T payload) {
        if (!delegateCallback) return;
        auto snapshot = *delegateCallback;
        for (auto& cb : snapshot)
            cb(payload);
    }

    void UnregisterAll() override { delegateCallback.reset(); }
    size_t ListenerCount() const { return delegateCallback ? delegateCallback->size() : 0; }
};

} // namespace sp
