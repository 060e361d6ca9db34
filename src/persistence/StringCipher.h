#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sp {

// Pass-phrase encryption of the keyed save files: a random 32-byte salt and 32-byte initialisation
// vector, a 256-bit key from PBKDF2 (HMAC-SHA1, 1000 iterations), and Rijndael with a 256-bit block
// in CBC mode with PKCS#7 padding. Output: salt, vector, ciphertext.
class StringCipher {
public:
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;
    static constexpr size_t BlockBytes = Keysize / 8;

    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain, const std::string& passPhrase);
    // With a given salt and vector (32 bytes each).
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain, const std::string& passPhrase,
                                        std::span<const uint8_t> salt, std::span<const uint8_t> iv);
    // The plain bytes; absent when the data is too short, not whole blocks, or its padding is wrong
    // (a wrong pass phrase shows that way).
    static std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> data,
                                                       const std::string& passPhrase);
    // Reads the salt and vector from the stream, then decrypts the rest of it.
    static std::optional<std::vector<uint8_t>> DecryptStream(std::istream& in, const std::string& passPhrase);

    static std::vector<uint8_t> DeriveKey(const std::string& passPhrase, std::span<const uint8_t> salt);
};

} // namespace sp
