#pragma once

#include <cstdint>
#include <string>

namespace sp {

enum class ApiMethodType : int32_t { POST = 1, GET = 3 };

inline std::string MethodName(ApiMethodType method) {
    return method == ApiMethodType::POST ? "POST" : "GET";
}

} // namespace sp
