#pragma once

#include "backend/FaultRule.h"

#include <mutex>
#include <optional>
#include <vector>

namespace sp::backend {

// The active fault rules; each request takes at most one rule before handling and one after.
// Safe to call from the server's threads; tests change the rules while the server runs.
class FaultInjector {
public:
    void SetRules(std::vector<FaultRule> rules);
    void Clear() { SetRules({}); }
    // A rule that acts before the request is handled (status, latency), counted as used.
    std::optional<FaultRule> TakeBefore(const std::string& method, const std::string& path);
    // A rule that acts on the answer (slow body, drop), counted as used.
    std::optional<FaultRule> TakeAfter(const std::string& method, const std::string& path);

private:
    std::optional<FaultRule> Take(const std::string& method, const std::string& path, bool onAnswer);

    std::mutex mutex_;
    std::vector<FaultRule> rules_;
};

} // namespace sp::backend
