#include "core/WaitForTaskCompletion.h"

#include "platform/Log.h"

#include <stdexcept>

namespace sp::detail {

void LogTaskFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("background task failed: ") + e.what());
    } catch (...) {
        Log::Error("background task failed with an unknown error");
    }
}

void LogMissingTask() {
    Log::Error("background task failed: there is no task to wait for");
}

} // namespace sp::detail
