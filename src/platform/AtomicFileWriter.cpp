#include "platform/AtomicFileWriter.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sp {

namespace {

std::atomic<uint64_t> nextTicket{1};

// What reached each path. Never destroyed: a worker may still be writing while the process exits.
struct CommitState {
    std::mutex mutex;
    std::map<std::string, uint64_t> committed; // path -> last ticket that reached it
};

CommitState& Commits() {
    static CommitState* state = new CommitState;
    return *state;
}

std::map<std::string, uint64_t>& Committed() {
    return Commits().committed;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

uint64_t AtomicFileWriter::NextTicket() {
    return nextTicket.fetch_add(1);
}

bool AtomicFileWriter::Write(const std::filesystem::path& path, std::string_view bytes, uint64_t ticket) {
    const std::string key = path.string();
    {
        std::lock_guard lock(Commits().mutex);
        if (ticket < Committed()[key]) return false; // a newer write already landed
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);

    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(ticket);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }

    std::lock_guard lock(Commits().mutex);
    uint64_t& last = Committed()[key];
    if (ticket < last || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    last = ticket;
    SyncFolder(path.parent_path());
    return true;
}

void AtomicFileWriter::Remove(const std::filesystem::path& path) {
    uint64_t ticket = NextTicket();
    std::lock_guard lock(Commits().mutex);
    Committed()[path.string()] = ticket;
    if (::unlink(path.c_str()) == 0) SyncFolder(path.parent_path());
}

uint64_t AtomicFileWriter::LastTicket(const std::filesystem::path& path) {
    std::lock_guard lock(Commits().mutex);
    auto it = Committed().find(path.string());
    return it == Committed().end() ? 0 : it->second;
}

void AtomicFileWriter::RemoveIfUnchanged(const std::filesystem::path& path, uint64_t seenTicket) {
    std::lock_guard lock(Commits().mutex);
    auto it = Committed().find(path.string());
    if ((it == Committed().end() ? 0 : it->second) != seenTicket) return;
    if (::unlink(path.c_str()) == 0) SyncFolder(path.parent_path());
}

} // namespace sp
