#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace sp {

struct ListExtensions {
    // The elements in order, in chunks of chunkSize consecutive elements; the last chunk holds
    // the rest. An empty list gives no chunk.
    template <class T>
    static std::vector<std::vector<T>> ChunkBy(const std::vector<T>& list, size_t chunkSize) {
        if (chunkSize == 0) throw std::invalid_argument("ChunkBy needs a chunk size above 0");
        std::vector<std::vector<T>> chunks;
        chunks.reserve((list.size() + chunkSize - 1) / chunkSize);
        for (size_t at = 0; at < list.size(); at += chunkSize) {
            size_t end = std::min(list.size(), at + chunkSize);
            chunks.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(at),
                                list.begin() + static_cast<std::ptrdiff_t>(end));
        }
        return chunks;
    }
};

} // namespace sp
