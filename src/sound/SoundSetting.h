#pragma once

#include "platform/StaticState.h"

#include <functional>

namespace sp {

// The player's sound switch. It lives in the player profile of the save; the save binds itself
// here (Bind) once it is loaded. Until then, and in tests, the switch is a flag of its own, on.
struct SoundSetting {
    static bool Get() { return read_ ? read_() : local_; }
    static void Set(bool on) {
        if (write_)
            write_(on);
        else
            local_ = on;
    }
    static void Bind(std::function<bool()> read, std::function<void(bool)> write) {
        read_ = std::move(read);
        write_ = std::move(write);
    }

private:
    static inline std::function<bool()> read_;
    static inline std::function<void(bool)> write_;
    static inline bool local_ = true;
    static inline StaticReset reset_{[] {
        read_ = nullptr;
        write_ = nullptr;
        local_ = true;
    }};
};

} // namespace sp
