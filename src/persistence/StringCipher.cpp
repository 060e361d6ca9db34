#include "persistence/StringCipher.h"

#include "persistence/Rijndael.h"

#include <cstring>
#include <iterator>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace sp {

std::vector<uint8_t> StringCipher::DeriveKey(const std::string& passPhrase, std::span<const uint8_t> salt) {
    std::vector<uint8_t> key(BlockBytes);
    if (PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                               static_cast<int>(salt.size()), DerivationIterations,
                               static_cast<int>(key.size()), key.data()) != 1)
        throw std::runtime_error("StringCipher: key derivation failed");
    return key;
}

std::vector<uint8_t> StringCipher::Encrypt(std::span<const uint8_t> plain, const std::string& passPhrase) {
    uint8_t salt[BlockBytes], iv[BlockBytes];
    if (RAND_bytes(salt, sizeof salt) != 1 || RAND_bytes(iv, sizeof iv) != 1)
        throw std::runtime_error("StringCipher: no random bytes");
    return Encrypt(plain, passPhrase, salt, iv);
}

std::vector<uint8_t> StringCipher::Encrypt(std::span<const uint8_t> plain, const std::string& passPhrase,
                                           std::span<const uint8_t> salt, std::span<const uint8_t> iv) {
    if (salt.size() != BlockBytes || iv.size() != BlockBytes)
        throw std::invalid_argument("StringCipher: salt and vector must be 32 bytes");
    Rijndael cipher(DeriveKey(passPhrase, salt), BlockBytes);
    // salt | vector | blocks of the padded text (PKCS#7: 1 to 32 bytes, each holding the count)
    const size_t pad = BlockBytes - plain.size() % BlockBytes;
    const size_t body = plain.size() + pad;
    std::vector<uint8_t> out(2 * BlockBytes + body);
    std::memcpy(out.data(), salt.data(), BlockBytes);
    std::memcpy(out.data() + BlockBytes, iv.data(), BlockBytes);
    uint8_t* blocks = out.data() + 2 * BlockBytes;
    if (!plain.empty()) std::memcpy(blocks, plain.data(), plain.size());
    std::memset(blocks + plain.size(), static_cast<int>(pad), pad);

    const uint8_t* chain = iv.data();
    uint8_t block[BlockBytes];
    for (size_t at = 0; at < body; at += BlockBytes) {
        for (size_t i = 0; i < BlockBytes; ++i)
            block[i] = blocks[at + i] ^ chain[i];
        cipher.EncryptBlock(block, blocks + at);
        chain = blocks + at;
    }
    return out;
}

std::optional<std::vector<uint8_t>> StringCipher::Decrypt(std::span<const uint8_t> data,
                                                          const std::string& passPhrase) {
    if (data.size() < 3 * BlockBytes || data.size() % BlockBytes != 0) return std::nullopt;
    auto salt = data.subspan(0, BlockBytes);
    auto iv = data.subspan(BlockBytes, BlockBytes);
    auto body = data.subspan(2 * BlockBytes);
    Rijndael cipher(DeriveKey(passPhrase, salt), BlockBytes);

    std::vector<uint8_t> plain(body.size());
    const uint8_t* chain = iv.data();
    uint8_t block[BlockBytes];
    for (size_t at = 0; at < body.size(); at += BlockBytes) {
        cipher.DecryptBlock(body.data() + at, block);
        for (size_t i = 0; i < BlockBytes; ++i)
            plain[at + i] = block[i] ^ chain[i];
        chain = body.data() + at;
    }
    uint8_t pad = plain.back();
    if (pad == 0 || pad > BlockBytes) return std::nullopt;
    for (size_t i = plain.size() - pad; i < plain.size(); ++i)
        if (plain[i] != pad) return std::nullopt;
    plain.resize(plain.size() - pad);
    return plain;
}

std::optional<std::vector<uint8_t>> StringCipher::DecryptStream(std::istream& in,
                                                                const std::string& passPhrase) {
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decrypt(data, passPhrase);
}

} // namespace sp
