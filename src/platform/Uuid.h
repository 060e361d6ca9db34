#pragma once

#include "platform/Random.h"

#include <string>

namespace sp {

struct Uuid {
    // A random (version 4) UUID in lower-case hyphenated form, drawn from the given source.
    static std::string NewV4(Random& random);
    // 8-4-4-4-12 hexadecimal digits.
    static bool IsCanonical(const std::string& text);
};

} // namespace sp
