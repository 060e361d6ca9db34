#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace sp {

struct ListExtensions {
    // The elements in order, in chunks of chunkSize consecutive elements; the last chunk holds
    // the rest. An empty list gives no chunk.
    template <class T>
    static std::vector<std::vector<T>> ChunkBy(const std::vector<T>& list, size_t chunkSize) {
        return Chunks<T>(list.begin(), list.size(), chunkSize);
    }
    // The same, moving the elements out of a list the caller gives up.
    template <class T> static std::vector<std::vector<T>> ChunkBy(std::vector<T>&& list, size_t chunkSize) {
        return Chunks<T>(std::make_move_iterator(list.begin()), list.size(), chunkSize);
    }

private:
    template <class T, class It>
    static std::vector<std::vector<T>> Chunks(It begin, size_t count, size_t chunkSize) {
        if (chunkSize == 0) throw std::invalid_argument("ChunkBy needs a chunk size above 0");
        std::vector<std::vector<T>> chunks;
        chunks.reserve((count + chunkSize - 1) / chunkSize);
        for (size_t at = 0; at < count; at += chunkSize) {
            size_t end = std::min(count, at + chunkSize);
            chunks.emplace_back(begin + static_cast<std::ptrdiff_t>(at),
                                begin + static_cast<std::ptrdiff_t>(end));
        }
        return chunks;
    }
};

} // namespace sp
