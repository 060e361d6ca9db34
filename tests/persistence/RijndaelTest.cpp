#include "persistence/Rijndael.h"
#include "persistence/StringCipher.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

namespace sp {
namespace {

std::vector<uint8_t> Hex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The worked examples published with the algorithm (key: digits of e, plaintext: digits of pi),
// for every block length and the key lengths 16, 24 and 32 bytes.
struct Vector {
    int block, key;
    const char* cipher;
};
const char* const kKey = "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe";
const char* const kPlain = "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8";
const Vector kVectors[] = {
    {16, 16, "3925841d02dc09fbdc118597196a0b32"},
    {16, 24, "f9fb29aefc384a250340d833b87ebc00"},
    {16, 32, "1a6e6c2c662e7da6501ffb62bc9e93f3"},
    {24, 16, "b24d275489e82bb8f7375e0d5fcdb1f481757c538b65148a"},
    {24, 24, "725ae43b5f3161de806a7c93e0bca93c967ec1ae1b71e1cf"},
    {24, 32, "0ebacf199e3315c2e34b24fcc7c46ef4388aa475d66c194c"},
    {32, 16, "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
    {32, 24, "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
    {32, 32, "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
};

TEST(RijndaelTest, PublishedVectorsForEveryBlockAndKeyLength) {
    auto key = Hex(kKey), plain = Hex(kPlain);
    for (const Vector& v : kVectors) {
        Rijndael cipher(std::span<const uint8_t>(key.data(), static_cast<size_t>(v.key)), v.block);
        std::vector<uint8_t> out(static_cast<size_t>(v.block)), back(static_cast<size_t>(v.block));
        cipher.EncryptBlock(plain.data(), out.data());
        EXPECT_EQ(out, Hex(v.cipher)) << "block " << v.block << " key " << v.key;
        cipher.DecryptBlock(out.data(), back.data());
        EXPECT_EQ(back, std::vector<uint8_t>(plain.begin(), plain.begin() + v.block));
    }
}

TEST(RijndaelTest, SixteenByteBlocksMatchOpenSslAes256) {
    std::mt19937 gen(4242);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<uint8_t> key(32), block(16), mine(16), theirs(32);
        for (auto& b : key)
            b = static_cast<uint8_t>(gen());
        for (auto& b : block)
            b = static_cast<uint8_t>(gen());
        Rijndael(key, 16).EncryptBlock(block.data(), mine.data());

        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        int n = 0;
        ASSERT_EQ(EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key.data(), nullptr), 1);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        ASSERT_EQ(EVP_EncryptUpdate(ctx, theirs.data(), &n, block.data(), 16), 1);
        EVP_CIPHER_CTX_free(ctx);
        EXPECT_EQ(mine, std::vector<uint8_t>(theirs.begin(), theirs.begin() + 16)) << "trial " << trial;
    }
}

TEST(StringCipherTest, LayoutIsSaltVectorAndWholeBlocks) {
    for (size_t length : {0u, 1u, 31u, 32u, 33u, 1000u}) {
        std::vector<uint8_t> plain(length, 0x5a);
        auto sealed = StringCipher::Encrypt(plain, "pass phrase");
        // 32 bytes of salt, 32 of vector, then the padded text (a whole block of padding on a
        // multiple of 32).
        EXPECT_EQ(sealed.size(), 64 + (length / 32 + 1) * 32) << length;
        auto opened = StringCipher::Decrypt(sealed, "pass phrase");
        ASSERT_TRUE(opened) << length;
        EXPECT_EQ(*opened, plain);
    }
}

TEST(StringCipherTest, CbcChainsFromTheVector) {
    // With the salt and vector fixed, the first ciphertext block is the block cipher of the first
    // plaintext block XOR the vector, under the derived key.
    std::vector<uint8_t> salt(32, 1), iv(32), plain(64, 0);
    for (size_t i = 0; i < 32; ++i)
        iv[i] = static_cast<uint8_t>(i * 7);
    auto sealed = StringCipher::Encrypt(plain, "k", salt, iv);
    Rijndael cipher(StringCipher::DeriveKey("k", salt), 32);
    std::vector<uint8_t> first(32), second(32);
    cipher.EncryptBlock(iv.data(), first.data()); // 0 XOR iv
    EXPECT_EQ(std::vector<uint8_t>(sealed.begin() + 64, sealed.begin() + 96), first);
    cipher.EncryptBlock(first.data(), second.data()); // 0 XOR previous block
    EXPECT_EQ(std::vector<uint8_t>(sealed.begin() + 96, sealed.begin() + 128), second);
    EXPECT_EQ(std::vector<uint8_t>(sealed.begin(), sealed.begin() + 32), salt);
}

TEST(StringCipherTest, WrongPassPhraseOrDamageIsRefused) {
    std::vector<uint8_t> plain(100, 7);
    auto sealed = StringCipher::Encrypt(plain, "right");
    int opened = 0;
    for (int i = 0; i < 20; ++i) // a wrong key gives valid padding about once in 256 tries
        opened += StringCipher::Decrypt(StringCipher::Encrypt(plain, "right"), "wrong " + std::to_string(i))
                      ? 1
                      : 0;
    EXPECT_LE(opened, 1);
    auto cut = sealed;
    cut.resize(cut.size() - 1);
    EXPECT_FALSE(StringCipher::Decrypt(cut, "right"));
    EXPECT_FALSE(StringCipher::Decrypt(std::vector<uint8_t>(64, 0), "right"));
}

} // namespace
} // namespace sp
