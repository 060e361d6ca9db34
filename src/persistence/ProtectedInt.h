#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sp {

// An int kept in memory only masked: the stored bits are the value XOR a random key drawn anew
// for every new value. Copies re-mask with a fresh key; moves keep the bits as they are.
class ProtectedInt {
public:
    ProtectedInt() = default; // reads as 0
    ProtectedInt(int value) { Recreate(value); }
    ProtectedInt(const ProtectedInt& other) { Recreate(other.Get()); }
    ProtectedInt& operator=(const ProtectedInt& other) {
        Recreate(other.Get());
        return *this;
    }
    ProtectedInt(ProtectedInt&&) noexcept = default;
    ProtectedInt& operator=(ProtectedInt&&) noexcept = default;

    int Get() const { return _value ^ key; }
    // Masks with the current key (drawing one first when there is none).
    void Set(int value);
    explicit operator int() const { return Get(); }

    int Encode(int value) const { return value ^ key; }
    int Decode(int value) const { return value ^ key; }

    friend ProtectedInt operator+(const ProtectedInt& a, const ProtectedInt& b);
    friend ProtectedInt operator-(const ProtectedInt& a, const ProtectedInt& b);
    friend bool operator==(const ProtectedInt& a, const ProtectedInt& b) { return a.Get() == b.Get(); }
    friend std::strong_ordering operator<=>(const ProtectedInt& a, const ProtectedInt& b) {
        return a.Get() <=> b.Get();
    }

    int CompareTo(int value) const;
    std::string ToString() const;
    std::string ToString(std::string_view format) const; // "" or "D", "F<n>", "N0" style
    // Equal raw fields (masked value and key). The same number under two keys is not Equals.
    bool Equals(const ProtectedInt& other) const { return _value == other._value && key == other.key; }
    bool Equals(const ProtectedInt* other) const { return other && Equals(*other); }
    // Comparing with a plain int this way is a mistake: logs it and answers false.
    bool Equals(int plain) const;
    std::size_t GetHashCode() const;

    int32_t rawValue() const { return _value; }
    int32_t rawKey() const { return key; }

private:
    void Recreate(int value);
    static int32_t NewKey();

    int32_t _value = 0;
    int32_t key = 0;
};

} // namespace sp
