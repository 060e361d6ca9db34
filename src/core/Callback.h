#pragma once

#include <array>
#include <cstring>
#include <typeindex>
#include <utility>

namespace sp {

// A listener callback identified by its owner and the member it calls, so that two callbacks
// made from the same owner and member compare equal (and one can unregister the other).
// A free function (no owner) is identified by the function itself.
template <class... Args> class Callback {
public:
    template <class C> Callback(C* owner, void (C::*member)(Args...)) : owner_(owner), type_(typeid(C)) {
        static_assert(sizeof(member) <= sizeof(Storage), "member pointer too large");
        std::memcpy(member_.data(), &member, sizeof(member));
        invoke_ = [](void* o, const Storage& m, Args... args) {
            void (C::*pm)(Args...);
            std::memcpy(&pm, m.data(), sizeof(pm));
            (static_cast<C*>(o)->*pm)(std::forward<Args>(args)...);
        };
    }
    Callback(void (*function)(Args...)) : owner_(nullptr), type_(typeid(void)) {
        std::memcpy(member_.data(), &function, sizeof(function));
        invoke_ = [](void*, const Storage& m, Args... args) {
            void (*f)(Args...);
            std::memcpy(&f, m.data(), sizeof(f));
            f(std::forward<Args>(args)...);
        };
    }

    void operator()(Args... args) const { invoke_(owner_, member_, std::forward<Args>(args)...); }
    bool operator==(const Callback& o) const {
        return owner_ == o.owner_ && type_ == o.type_ && member_ == o.member_;
    }
    const void* owner() const { return owner_; }

private:
    using Storage = std::array<unsigned char, 2 * sizeof(void*)>;
    void* owner_;
    std::type_index type_;
    Storage member_{};
    void (*invoke_)(void*, const Storage&, Args...);
};

} // namespace sp
