#include "backend/FaultInjector.h"

namespace sp::backend {

void FaultInjector::SetRules(std::vector<FaultRule> rules) {
    std::lock_guard lock(mutex_);
    rules_ = std::move(rules);
}

std::optional<FaultRule> FaultInjector::TakeBefore(const std::string& method, const std::string& path) {
    return Take(method, path, false);
}

std::optional<FaultRule> FaultInjector::TakeAfter(const std::string& method, const std::string& path) {
    return Take(method, path, true);
}

std::optional<FaultRule> FaultInjector::Take(const std::string& method, const std::string& path,
                                             bool onAnswer) {
    std::lock_guard lock(mutex_);
    for (auto& rule : rules_) {
        if (rule.ActsOnAnswer() != onAnswer || rule.times == 0 || !rule.Matches(method, path)) continue;
        if (rule.times > 0) --rule.times;
        return rule;
    }
    return std::nullopt;
}

} // namespace sp::backend
