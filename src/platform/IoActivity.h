#pragma once

#include <functional>

namespace sp {

// Work in flight outside the frame loop: file jobs on workers, HTTP requests. Simulated headless
// play runs frames far faster than the wall clock, so before each simulated frame the loop lets
// this work settle; an answer that takes milliseconds of real time then arrives within one
// simulated frame, as it would in play, instead of seconds of game time later.
namespace IoActivity {

// A source of work in flight: whether it is busy, and a wait of up to the given milliseconds
// for some of it to finish. Returns an id for removal.
int Register(std::function<bool()> busy, std::function<void(int)> waitSome);
void Unregister(int id);

// Waits until no source is busy, for at most maxMilliseconds of real time; false on time-out.
bool Settle(int maxMilliseconds);

} // namespace IoActivity

} // namespace sp
