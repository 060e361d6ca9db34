#include "persistence/EncryptSaveJob.h"

#include "persistence/GzipStream.h"
#include "persistence/StringCipher.h"
#include "platform/AtomicFileWriter.h"

#include <cstring>
#include <span>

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

std::optional<std::string> EncryptSaveJob::Decode(const std::string& bytes, const std::string& key) {
    try {
        auto plain = StringCipher::Decrypt(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), key);
        if (!plain || plain->size() < 4) return std::nullopt;
        uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length |= uint32_t{(*plain)[static_cast<size_t>(i)]} << (8 * i);
        auto text = GzipStream::Decompress(std::span<const uint8_t>(*plain).subspan(4));
        if (!text || text->size() < length) return std::nullopt;
        text->resize(length);
        return text;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void EncryptSaveJob::ThreadFunction() {
    try {
        AtomicFileWriter::Write(fullFilePath, Encode(fileContent, cypherKey), writeTicket);
    } catch (...) {
        // A failed background write leaves the old file; nothing to report to.
    }
}

} // namespace sp
