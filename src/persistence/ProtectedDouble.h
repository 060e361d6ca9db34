#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sp {

// A double kept in memory only masked: its IEEE-754 bits XOR a random key (the bits of a random
// double from [0, 1)) drawn for every new value. Holds the live inventory amounts.
class ProtectedDouble {
public:
    ProtectedDouble() = default; // reads as 0
    ProtectedDouble(double value) { Recreate(value); }
    ProtectedDouble(const ProtectedDouble& other) { Recreate(other.Get()); }
    ProtectedDouble& operator=(const ProtectedDouble& other) {
        Recreate(other.Get());
        return *this;
    }
    ProtectedDouble(ProtectedDouble&&) noexcept = default;
    ProtectedDouble& operator=(ProtectedDouble&&) noexcept = default;

    double Get() const;
    void Set(double value);
    explicit operator double() const { return Get(); }

    friend ProtectedDouble operator+(const ProtectedDouble& a, const ProtectedDouble& b) {
        return ProtectedDouble(a.Get() + b.Get());
    }
    friend ProtectedDouble operator-(const ProtectedDouble& a, const ProtectedDouble& b) {
        return ProtectedDouble(a.Get() - b.Get());
    }
    friend bool operator==(const ProtectedDouble& a, const ProtectedDouble& b) { return a.Get() == b.Get(); }
    friend std::partial_ordering operator<=>(const ProtectedDouble& a, const ProtectedDouble& b) {
        return a.Get() <=> b.Get();
    }

    int CompareTo(double value) const;
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
    bool Equals(const ProtectedDouble& other) const { return key == other.key && _value == other._value; }
    bool Equals(const ProtectedDouble* other) const { return other && Equals(*other); }
    bool Equals(double plain) const;
    std::size_t GetHashCode() const;

    uint64_t rawKey() const { return key; }
    uint64_t rawValue() const { return _value; }

private:
    void Recreate(double value);
    static uint64_t NewKey();

    uint64_t key = 0;
    uint64_t _value = 0;
};

} // namespace sp
