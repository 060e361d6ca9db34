#include "platform/Clock.h"

#include <chrono>

namespace sp {

DateTime SystemClock::UtcNow() const {
    using namespace std::chrono;
    auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime{DateTime::UnixEpochTicks + since / 100};
}

double SystemClock::MonotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace sp
