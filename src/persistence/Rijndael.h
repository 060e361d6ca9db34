#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace sp {

// The Rijndael block cipher with a block of 16, 24 or 32 bytes and a key of 16, 24 or 32 bytes,
// written from the algorithm's published description. (A 16-byte block is AES; the save files use
// the 32-byte block, which common crypto libraries do not offer.)
class Rijndael {
public:
    Rijndael(std::span<const uint8_t> key, int blockBytes);

    int blockBytes() const { return 4 * nb_; }
    void EncryptBlock(const uint8_t* in, uint8_t* out) const;
    void DecryptBlock(const uint8_t* in, uint8_t* out) const;

private:
    using State = std::array<uint8_t, 32>; // byte r + 4c is row r, column c

    void AddRoundKey(State& s, int round) const;
    void ShiftRows(State& s, bool inverse) const;
    void SubBytes(State& s, bool inverse) const;
    void MixColumns(State& s, bool inverse) const;

    int nb_ = 4;                           // columns of the block
    int nr_ = 10;                          // rounds
    std::array<uint32_t, 120> roundKey_{}; // nb × (nr + 1) words, each column big-endian
};

} // namespace sp
