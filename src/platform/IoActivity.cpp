#include "platform/IoActivity.h"

#include <chrono>
#include <mutex>
#include <vector>

namespace sp::IoActivity {

namespace {
struct Source {
    int id;
    std::function<bool()> busy;
    std::function<void(int)> waitSome;
};
std::mutex mutex;
std::vector<Source>& Sources() {
    static std::vector<Source> sources;
    return sources;
}
int nextId = 1;
} // namespace

int Register(std::function<bool()> busy, std::function<void(int)> waitSome) {
    std::lock_guard lock(mutex);
    Sources().push_back({nextId, std::move(busy), std::move(waitSome)});
    return nextId++;
}

void Unregister(int id) {
    std::lock_guard lock(mutex);
    std::erase_if(Sources(), [&](const Source& s) { return s.id == id; });
}

bool Settle(int maxMilliseconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMilliseconds);
    for (;;) {
        std::vector<Source> sources;
        {
            std::lock_guard lock(mutex);
            sources = Sources();
        }
        bool anyBusy = false;
        for (auto& s : sources) {
            if (!s.busy()) continue;
            anyBusy = true;
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            s.waitSome(static_cast<int>(std::min<long long>(left.count(), 5)));
        }
        if (!anyBusy) return true;
    }
}

} // namespace sp::IoActivity
