#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace sp {

// The listeners of a button or slider event. A listener added as an owner and a member is known
// by that pair, so the same pair removes it; a function listener is known by the id it got.
template <class... Args> class UiEvent {
public:
    template <class C> void AddListener(C* owner, void (C::*member)(Args...)) {
        Entry e;
        e.owner = owner;
        static_assert(sizeof(member) <= sizeof(e.member));
        std::memcpy(e.member.data(), &member, sizeof(member));
        e.call = [owner, member](Args... args) { (owner->*member)(args...); };
        entries_.push_back(std::move(e));
    }
    template <class C> bool RemoveListener(C* owner, void (C::*member)(Args...)) {
        std::array<unsigned char, 2 * sizeof(void*)> key{};
        std::memcpy(key.data(), &member, sizeof(member));
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->owner == owner && it->member == key) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    int AddListener(std::function<void(Args...)> f) {
        Entry e;
        e.id = nextId_++;
        e.call = std::move(f);
        entries_.push_back(std::move(e));
        return entries_.back().id;
    }
    bool RemoveListener(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t ListenerCount() const { return entries_.size(); }

    // Calls every listener in the order they were added; listeners added or removed meanwhile
    // take effect at the next call.
    void Invoke(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot)
            e.call(args...);
    }

private:
    struct Entry {
        const void* owner = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> member{};
        int id = 0;
        std::function<void(Args...)> call;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

} // namespace sp
