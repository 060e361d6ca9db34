#include "persistence/EncryptSaveJob.h"

#include "persistence/GzipStream.h"
#include "persistence/StringCipher.h"
#include "platform/AtomicFileWriter.h"

#include <cstring>

namespace sp {

std::string EncryptSaveJob::Encode(const std::string& content, const std::string& key) {
    if (key.empty()) return content;
    std::vector<uint8_t> gz = GzipStream::Compress(content);
    std::vector<uint8_t> buffer(4 + gz.size());
    uint32_t length = static_cast<uint32_t>(content.size());
    for (size_t i = 0; i < 4; ++i)
        buffer[i] = static_cast<uint8_t>(length >> (8 * i));
    std::memcpy(buffer.data() + 4, gz.data(), gz.size());
    std::vector<uint8_t> sealed = StringCipher::Encrypt(buffer, key);
    return std::string(sealed.begin(), sealed.end());
}

void EncryptSaveJob::ThreadFunction() {
    try {
        AtomicFileWriter::Write(fullFilePath, Encode(fileContent, cypherKey), writeTicket);
    } catch (...) {
        // A failed background write leaves the old file; nothing to report to.
    }
}

} // namespace sp
