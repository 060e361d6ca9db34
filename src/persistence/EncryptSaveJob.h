#pragma once

#include "persistence/ThreadedJob.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sp {

// Writes one local file on a worker: the text as it is without a key; with a key, the text's
// byte length (4 bytes, little-endian) and its gzip stream, encrypted with StringCipher.
// The file is replaced atomically; a failure leaves the old file and is not reported.
class EncryptSaveJob : public ThreadedJob {
public:
    std::filesystem::path fullFilePath;
    std::string fileContent;
    std::string cypherKey;    // empty: none
    uint64_t writeTicket = 0; // order of the write among all writes (AtomicFileWriter)

    // The bytes that go to the file.
    static std::string Encode(const std::string& content, const std::string& key);
    // The text back from a keyed file's bytes; absent when they do not decrypt and decompress to
    // at least the length they name.
    static std::optional<std::string> Decode(const std::string& bytes, const std::string& key);

protected:
    void ThreadFunction() override;
};

} // namespace sp
