#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace sp {

// Replaces files so that a crash at any moment leaves either the old or the new content: the
// bytes go to a temporary file beside the target, are flushed to the disk, and the temporary file
// is renamed over the target, whose folder is then flushed too.
//
// Writes carry tickets taken in the order they were asked for. A write whose ticket is older than
// the last one that reached its path (a write or a removal) is dropped, so jobs finishing out of
// order never put older content back.
class AtomicFileWriter {
public:
    static uint64_t NextTicket();
    // False when the write failed or was dropped as stale; the old file then stays.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, uint64_t ticket);
    // Deletes the file; writes with older tickets that finish afterwards are dropped.
    static void Remove(const std::filesystem::path& path);
    // The ticket of the last write or removal that reached the path (0: none in this run).
    static uint64_t LastTicket(const std::filesystem::path& path);
    // Deletes the file only when nothing reached it since LastTicket gave seenTicket (a reader
    // discarding a bad file must not delete a newer, good one).
    static void RemoveIfUnchanged(const std::filesystem::path& path, uint64_t seenTicket);
};

} // namespace sp
