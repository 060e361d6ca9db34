#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sp {

// A 64-bit integer kept in memory only masked (value XOR a random key drawn for every new value).
// A default one has no key yet: its first read gives it a fresh key for the value 0.
class ProtectedLong {
public:
    ProtectedLong() = default; // reads as 0
    ProtectedLong(int64_t value) { Recreate(value); }
    ProtectedLong(const ProtectedLong& other) { Recreate(other.Get()); }
    ProtectedLong& operator=(const ProtectedLong& other) {
        Recreate(other.Get());
        return *this;
    }
    ProtectedLong(ProtectedLong&&) noexcept = default;
    ProtectedLong& operator=(ProtectedLong&&) noexcept = default;

    int64_t Get() const;
    void Set(int64_t value);
    explicit operator int64_t() const { return Get(); }

    int64_t Encode(int64_t value) const { return value ^ key; }
    int64_t Decode(int64_t value) const { return value ^ key; }

    friend ProtectedLong operator+(const ProtectedLong& a, const ProtectedLong& b);
    friend ProtectedLong operator-(const ProtectedLong& a, const ProtectedLong& b);
    friend bool operator==(const ProtectedLong& a, const ProtectedLong& b) { return a.Get() == b.Get(); }
    friend std::strong_ordering operator<=>(const ProtectedLong& a, const ProtectedLong& b) {
        return a.Get() <=> b.Get();
    }

    int CompareTo(int64_t value) const;
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
    bool Equals(const ProtectedLong& other) const { return _value == other._value && key == other.key; }
    bool Equals(const ProtectedLong* other) const { return other && Equals(*other); }
    bool Equals(int64_t plain) const;
    std::size_t GetHashCode() const;

    int64_t rawValue() const { return _value; }
    int64_t rawKey() const { return key; }

private:
    void Recreate(int64_t value) const;
    static int64_t NewKey();

    mutable int64_t _value = 0;
    mutable int64_t key = 0;
};

} // namespace sp
