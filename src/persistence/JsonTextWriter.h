#pragma once

#include "persistence/JsonRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace sp {

// Writes a record as compact JSON text, straight from its member list: member names in their
// listed order, enumerations as integers, booleans as true/false, absent lists as null.
class JsonTextWriter {
public:
    template <JsonRecord R> static std::string Write(const R& record, std::size_t reserve = 1024) {
        std::string out;
        out.reserve(reserve);
        JsonTextWriter writer(out);
        writer.Value(record);
        return out;
    }

    explicit JsonTextWriter(std::string& out) : out_(out) {}

    template <class T> void operator()(const char* name, const T& value) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\":";
        Value(value);
    }

    template <class T> void Value(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out_ += value ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            Integer(static_cast<int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            Integer(static_cast<int64_t>(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            Double(static_cast<double>(value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            String(value);
        } else if constexpr (JsonRecord<T>) {
            out_ += '{';
            bool outer = first_;
            first_ = true;
            T::Fields(value, *this);
            first_ = outer;
            out_ += '}';
        } else {
            List(value);
        }
    }

private:
    template <class E> void List(const std::vector<E>& list) {
        out_ += '[';
        bool firstElement = true;
        for (const auto& e : list) {
            if (!firstElement) out_ += ',';
            firstElement = false;
            Value(static_cast<const E&>(e));
        }
        out_ += ']';
    }
    template <class E> void List(const std::optional<std::vector<E>>& list) {
        if (list)
            List(*list);
        else
            out_ += "null";
    }

    void Integer(int64_t value);
    void Double(double value);
    void String(const std::string& value);

    std::string& out_;
    bool first_ = true;
};

} // namespace sp
