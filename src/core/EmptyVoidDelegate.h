#pragma once

#include "core/Callback.h"
#include "core/CallbacksHolder.h"

#include <optional>
#include <vector>

namespace sp {

// An event without payload. Listeners run synchronously, in registration order, on a snapshot
// of the list taken when the dispatch starts; a throwing listener stops the dispatch and the
// failure reaches the code that raised the event.
class EmptyVoidDelegate : public RemovableDelegate {
public:
    using OnDelegatedAction = Callback<>;

    std::optional<std::vector<OnDelegatedAction>> delegateCallback;

    void Register(OnDelegatedAction callback) {
        if (!delegateCallback) {
            CallbacksHolder::RegisterDelegate(this);
            delegateCallback.emplace();
        }
        delegateCallback->push_back(callback);
    }
    template <class C> void Register(C* owner, void (C::*member)()) {
        Register(OnDelegatedAction(owner, member));
    }

    void Unregister(OnDelegatedAction callback) {
        if (delegateCallback) {
            auto& list = *delegateCallback;
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if (*it == callback) {
                    list.erase(std::next(it).base());
                    break;
                }
            if (!list.empty()) return;
            delegateCallback.reset();
        }
        CallbacksHolder::UnregisterDelegate(this);
    }
    template <class C> void Unregister(C* owner, void (C::*member)()) {
        Unregister(OnDelegatedAction(owner, member));
    }

    void NotifyAction() {
        if (!delegateCallback) return;
        auto snapshot = *delegateCallback;
        for (auto& cb : snapshot)
            cb();
    }

    void UnregisterAll() override { delegateCallback.reset(); }
    size_t ListenerCount() const { return delegateCallback ? delegateCallback->size() : 0; }
};

} // namespace sp
