#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

// gzip streams (RFC 1952) through zlib.
class GzipStream {
public:
    static std::vector<uint8_t> Compress(std::string_view data);
    // The decompressed bytes; absent when the stream is broken or truncated.
    static std::optional<std::string> Decompress(std::span<const uint8_t> data);
};

} // namespace sp
