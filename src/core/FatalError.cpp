#include "core/FatalError.h"

#include "platform/Log.h"

namespace sp {

namespace {
std::string& Stored() {
    static std::string reason;
    return reason;
}
bool raised = false;
} // namespace

void FatalError::Raise(const std::string& reason) {
    Log::Error("fatal: " + reason);
    if (raised) return; // the first reason is the one shown
    raised = true;
    Stored() = reason;
}

bool FatalError::Raised() {
    return raised;
}
const std::string& FatalError::Reason() {
    return Stored();
}

void FatalError::Clear() {
    raised = false;
    Stored().clear();
}

} // namespace sp
