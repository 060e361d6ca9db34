#include "persistence/Rijndael.h"

#include <stdexcept>

namespace sp {

namespace {

uint8_t XTime(uint8_t a) {
    return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0x00));
}

uint8_t Multiply(uint8_t a, uint8_t b) { // in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1
    uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return r;
}

struct Boxes {
    std::array<uint8_t, 256> s{}, inv{};
    Boxes() {
        for (int x = 0; x < 256; ++x) {
            uint8_t inverse = 0; // the multiplicative inverse (0 for 0)
            for (int y = 1; y < 256 && x; ++y)
                if (Multiply(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) {
                    inverse = static_cast<uint8_t>(y);
                    break;
                }
            // The affine map: b ^ rotl(b,1) ^ rotl(b,2) ^ rotl(b,3) ^ rotl(b,4) ^ 0x63.
            uint8_t b = inverse, out = 0x63;
            for (int k = 0; k < 5; ++k)
                out ^= static_cast<uint8_t>((b << k) | (b >> (8 - k)));
            s[static_cast<size_t>(x)] = out;
            inv[out] = static_cast<uint8_t>(x);
        }
    }
};

const Boxes& Box() {
    static const Boxes boxes;
    return boxes;
}

uint32_t SubWord(uint32_t w) {
    const auto& s = Box().s;
    return (uint32_t{s[w >> 24]} << 24) | (uint32_t{s[(w >> 16) & 0xff]} << 16) |
           (uint32_t{s[(w >> 8) & 0xff]} << 8) | uint32_t{s[w & 0xff]};
}

// Row shifts by block width: the 24- and 16-byte blocks shift by 1, 2, 3; the 32-byte block by 1, 3, 4.
int Shift(int nb, int row) {
    static const int wide[4] = {0, 1, 3, 4};
    return nb == 8 ? wide[row] : row;
}

} // namespace

Rijndael::Rijndael(std::span<const uint8_t> key, int blockBytes) {
    if (blockBytes != 16 && blockBytes != 24 && blockBytes != 32)
        throw std::invalid_argument("Rijndael: block must be 16, 24 or 32 bytes");
    if (key.size() != 16 && key.size() != 24 && key.size() != 32)
        throw std::invalid_argument("Rijndael: key must be 16, 24 or 32 bytes");
    nb_ = blockBytes / 4;
    const int nk = static_cast<int>(key.size()) / 4;
    nr_ = (nb_ > nk ? nb_ : nk) + 6;
    const int words = nb_ * (nr_ + 1);
    for (int i = 0; i < nk; ++i)
        roundKey_[static_cast<size_t>(i)] = (uint32_t{key[4 * i]} << 24) | (uint32_t{key[4 * i + 1]} << 16) |
                                            (uint32_t{key[4 * i + 2]} << 8) | uint32_t{key[4 * i + 3]};
    uint8_t rcon = 1;
    for (int i = nk; i < words; ++i) {
        uint32_t t = roundKey_[static_cast<size_t>(i - 1)];
        if (i % nk == 0) {
            t = SubWord((t << 8) | (t >> 24)) ^ (uint32_t{rcon} << 24);
            rcon = XTime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            t = SubWord(t);
        }
        roundKey_[static_cast<size_t>(i)] = roundKey_[static_cast<size_t>(i - nk)] ^ t;
    }
}

void Rijndael::AddRoundKey(State& s, int round) const {
    for (int c = 0; c < nb_; ++c) {
        uint32_t w = roundKey_[static_cast<size_t>(round * nb_ + c)];
        for (int r = 0; r < 4; ++r)
            s[static_cast<size_t>(r + 4 * c)] ^= static_cast<uint8_t>(w >> (24 - 8 * r));
    }
}

void Rijndael::ShiftRows(State& s, bool inverse) const {
    State t = s;
    for (int r = 1; r < 4; ++r) {
        int k = Shift(nb_, r);
        for (int c = 0; c < nb_; ++c) {
            int from = inverse ? (c - k + nb_) % nb_ : (c + k) % nb_;
            s[static_cast<size_t>(r + 4 * c)] = t[static_cast<size_t>(r + 4 * from)];
        }
    }
}

void Rijndael::SubBytes(State& s, bool inverse) const {
    const auto& box = inverse ? Box().inv : Box().s;
    for (int i = 0; i < 4 * nb_; ++i)
        s[static_cast<size_t>(i)] = box[s[static_cast<size_t>(i)]];
}

void Rijndael::MixColumns(State& s, bool inverse) const {
    // Each column times the fixed polynomial {03}x^3+{01}x^2+{01}x+{02}, or its inverse
    // {0b}x^3+{0d}x^2+{09}x+{0e}.
    const uint8_t m[4] = {
        static_cast<uint8_t>(inverse ? 0x0e : 0x02), static_cast<uint8_t>(inverse ? 0x0b : 0x03),
        static_cast<uint8_t>(inverse ? 0x0d : 0x01), static_cast<uint8_t>(inverse ? 0x09 : 0x01)};
    for (int c = 0; c < nb_; ++c) {
        uint8_t a[4];
        for (int r = 0; r < 4; ++r)
            a[r] = s[static_cast<size_t>(r + 4 * c)];
        for (int r = 0; r < 4; ++r) {
            uint8_t v = 0;
            for (int k = 0; k < 4; ++k)
                v ^= Multiply(m[(k - r + 4) % 4], a[k]);
            s[static_cast<size_t>(r + 4 * c)] = v;
        }
    }
}

void Rijndael::EncryptBlock(const uint8_t* in, uint8_t* out) const {
    State s{};
    for (int i = 0; i < 4 * nb_; ++i)
        s[static_cast<size_t>(i)] = in[i];
    AddRoundKey(s, 0);
    for (int round = 1; round < nr_; ++round) {
        SubBytes(s, false);
        ShiftRows(s, false);
        MixColumns(s, false);
        AddRoundKey(s, round);
    }
    SubBytes(s, false);
    ShiftRows(s, false);
    AddRoundKey(s, nr_);
    for (int i = 0; i < 4 * nb_; ++i)
        out[i] = s[static_cast<size_t>(i)];
}

void Rijndael::DecryptBlock(const uint8_t* in, uint8_t* out) const {
    State s{};
    for (int i = 0; i < 4 * nb_; ++i)
        s[static_cast<size_t>(i)] = in[i];
    AddRoundKey(s, nr_);
    for (int round = nr_ - 1; round >= 1; --round) {
        ShiftRows(s, true);
        SubBytes(s, true);
        AddRoundKey(s, round);
        MixColumns(s, true);
    }
    ShiftRows(s, true);
    SubBytes(s, true);
    AddRoundKey(s, 0);
    for (int i = 0; i < 4 * nb_; ++i)
        out[i] = s[static_cast<size_t>(i)];
}

} // namespace sp
