#pragma once

#include <functional>

namespace sp {

// Process-wide state (event listeners, the clock's server offset, caches) registers a reset here,
// so that a fresh engine in the same process (the next test, a restarted game loop) starts clean.
namespace StaticState {
void OnReset(std::function<void()> reset);
void ResetAll();
} // namespace StaticState

// Registers a reset at static-initialisation time. Declare it in a header, as an inline static
// member of the class whose state it resets, so that every program using the class has it.
struct StaticReset {
    explicit StaticReset(std::function<void()> reset) { StaticState::OnReset(std::move(reset)); }
};

} // namespace sp
