#pragma once

#include "persistence/ProtectedFormat.h"

#include <bit>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace sp {

// Logs that a protected value was compared with a plain number through Equals.
void LogProtectedEqualsPlain();

// What ProtectedInt, ProtectedLong and ProtectedDouble share: a number of type T kept in memory
// only masked, its bits (Bits: T itself for integers, the IEEE-754 bits for a double) XOR a random
// key. Copies re-mask with a fresh key; moves keep the bits as they are. `Self` gives
// `static Bits NewKey()` and `static constexpr bool KeyOnFirstRead` (whether a value that has no
// key yet draws one, for the number 0, when it is first read).
template <class Self, class T, class Bits> class ProtectedValue {
    static_assert(std::is_floating_point_v<T> ? sizeof(T) == sizeof(Bits) : std::is_same_v<T, Bits>);

public:
    ProtectedValue() = default; // reads as 0
    ProtectedValue(T value) { Recreate(value); }
    ProtectedValue(const ProtectedValue& other) { Recreate(other.Get()); }
    ProtectedValue& operator=(const ProtectedValue& other) {
        Recreate(other.Get());
        return *this;
    }
    ProtectedValue(ProtectedValue&&) noexcept = default;
    ProtectedValue& operator=(ProtectedValue&&) noexcept = default;

    T Get() const {
        if constexpr (Self::KeyOnFirstRead)
            if (key == 0) Recreate(T{});
        return FromBits(_value ^ key);
    }
    // Masks with the current key (drawing one first when there is none).
    void Set(T value) {
        if (key == 0) key = Self::NewKey();
        _value = ToBits(value) ^ key;
    }
    explicit operator T() const { return Get(); }

    T Encode(T value) const requires std::is_integral_v<T> { return value ^ key; }
    T Decode(T value) const requires std::is_integral_v<T> { return value ^ key; }

    friend Self operator+(const Self& a, const Self& b) {
        return Self(Apply(a.Get(), b.Get(), std::plus<>{}));
    }
    friend Self operator-(const Self& a, const Self& b) {
        return Self(Apply(a.Get(), b.Get(), std::minus<>{}));
    }
    friend bool operator==(const Self& a, const Self& b) { return a.Get() == b.Get(); }
    friend auto operator<=>(const Self& a, const Self& b) { return a.Get() <=> b.Get(); }

    // -1, 0 or 1; a NaN sorts before every number and equals itself.
    int CompareTo(T value) const {
        T v = Get();
        if (v < value) return -1;
        if (v > value) return 1;
        if constexpr (std::is_floating_point_v<T>) {
            if (v == value) return 0;
            if (std::isnan(v)) return std::isnan(value) ? 0 : -1;
            return 1;
        } else {
            return 0;
        }
    }
    std::string ToString() const { return ToString(""); }
    // "" or "G", "F<n>", "N<n>", "D<n>" (see ProtectedFormat).
    std::string ToString(std::string_view format) const {
        using Formatted = std::conditional_t<std::is_floating_point_v<T>, double, int64_t>;
        return ProtectedFormat::Format(static_cast<Formatted>(Get()), format);
    }
    // Equal raw fields (masked value and key). The same number under two keys is not Equals.
    bool Equals(const Self& other) const { return _value == other._value && key == other.key; }
    bool Equals(const Self* other) const { return other && Equals(*other); }
    // Comparing with a plain number this way is a mistake: logs it and answers false.
    bool Equals(T) const {
        LogProtectedEqualsPlain();
        return false;
    }
    std::size_t GetHashCode() const {
        std::size_t h = std::hash<Bits>{}(_value);
        return h ^ (std::hash<Bits>{}(key) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }

    Bits rawValue() const { return _value; }
    Bits rawKey() const { return key; }

private:
    static Bits ToBits(T value) {
        if constexpr (std::is_floating_point_v<T>)
            return std::bit_cast<Bits>(value);
        else
            return value;
    }
    static T FromBits(Bits bits) {
        if constexpr (std::is_floating_point_v<T>)
            return std::bit_cast<T>(bits);
        else
            return bits;
    }
    // Integers wrap around like the game's plain ones instead of overflowing.
    template <class Op> static T Apply(T a, T b, Op op) {
        if constexpr (std::is_floating_point_v<T>) {
            return op(a, b);
        } else {
            using U = std::make_unsigned_t<T>;
            return static_cast<T>(static_cast<U>(op(static_cast<U>(a), static_cast<U>(b))));
        }
    }
    void Recreate(T value) const {
        key = Self::NewKey();
        _value = ToBits(value) ^ key;
    }

    // Mutable so that a value that draws its key on its first read can do so from Get().
    mutable Bits _value = 0;
    mutable Bits key = 0;
};

} // namespace sp
