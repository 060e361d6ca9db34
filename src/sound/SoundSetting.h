#pragma once

#include "platform/StaticState.h"

#include <functional>

namespace sp {

// The player's sound switch: the sound flag of the player profile in the save, read afresh on
// every call. Before the save has loaded it is a flag of its own (on), which the save does not
// see. Bind replaces both (tests and tools).
struct SoundSetting {
    static bool Get();
    static void Set(bool on);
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
