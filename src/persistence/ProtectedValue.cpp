#include "persistence/ProtectedValue.h"

#include "platform/Log.h"

namespace sp {

void LogProtectedEqualsPlain() {
    Log::Error("Trying to compare ProtectedValue with a basic type value via Equals. This will fail even if "
               "the values are identical.");
}

} // namespace sp
