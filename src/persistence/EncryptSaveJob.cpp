#include "persistence/EncryptSaveJob.h"

#include "persistence/AtomicFileWriter.h"
#include "persistence/GzipStream.h"
#include "persistence/StringCipher.h"

namespace sp {

std::string EncryptSaveJob::Encode(const std::string& content, const std::string& key) {
    if (key.empty()) return content;
    std::vector<uint8_t> buffer;
    uint32_t length = static_cast<uint32_t>(content.size());
    for (int i = 0; i < 4; ++i)
        buffer.push_back(static_cast<uint8_t>(length >> (8 * i)));
    std::vector<uint8_t> gz = GzipStream::Compress(content);
    buffer.insert(buffer.end(), gz.begin(), gz.end());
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
