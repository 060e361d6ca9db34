#pragma once

#include "persistence/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sp {

// Reads JSON text straight into a record through its member list, without building a document.
// Members missing from the text keep the values the record already holds; unknown members are
// skipped; a member of the wrong type logs an error and keeps its value (an element of a list
// gets the element type's default), so one bad member never loses the rest of a save.
class JsonRecordReader {
public:
    // False, with the reason in error, when the text is not JSON or not a JSON object.
    template <JsonRecord R> static bool Read(std::string_view text, R& root, std::string& error) {
        JsonRecordReader reader(Target{&root, &AcceptValue<R>, ""});
        return reader.Run(text, error);
    }

    // The event interface of nlohmann's SAX parser.
    using json = nlohmann::json;
    bool null();
    bool boolean(bool value);
    bool number_integer(json::number_integer_t value);
    bool number_unsigned(json::number_unsigned_t value);
    bool number_float(json::number_float_t value, const std::string& text);
    bool string(std::string& value);
    bool binary(json::binary_t& value);
    bool start_object(std::size_t elements);
    bool key(std::string& name);
    bool end_object();
    bool start_array(std::size_t elements);
    bool end_array();
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex);

private:
    struct Event {
        enum Kind { Null, Bool, Int, Uint, Float, String, Object, Array } kind = Null;
        bool b = false;
        int64_t i = 0;
        uint64_t u = 0;
        double d = 0;
        const std::string* s = nullptr;
    };
    struct Target;
    using AcceptFn = void (*)(JsonRecordReader&, const Target&, const Event&);
    using KeyFn = void (*)(JsonRecordReader&, void* record, std::string_view key);
    struct Target {
        void* ptr = nullptr;
        AcceptFn accept = nullptr;
        const char* name = "";
    };
    struct Frame {
        enum Kind { Record, Array, Skip } kind = Skip;
        void* ptr = nullptr;
        KeyFn key = nullptr;
        Target element;
        const char* name = "";
        int depth = 0;
    };

    explicit JsonRecordReader(Target root) : root_(root) {}
    bool Run(std::string_view text, std::string& error);
    bool Route(const Event& e);
    void PushRecord(void* record, KeyFn key, const char* name) {
        stack_.push_back(Frame{Frame::Record, record, key, {}, name, 0});
    }
    void PushArray(Target element, const char* name) {
        stack_.push_back(Frame{Frame::Array, nullptr, nullptr, element, name, 0});
    }
    void PushSkip() { stack_.push_back(Frame{Frame::Skip, nullptr, nullptr, {}, "", 1}); }
    void SetPending(Target t) { pending_ = t; }
    void WrongType(const char* name, const Event& e);
    std::string Path(const char* last) const;

    template <class I> static bool ToInteger(const Event& e, I& out) {
        using L = std::numeric_limits<I>;
        if (e.kind == Event::Int) {
            if (e.i < static_cast<int64_t>(L::min()) || e.i > static_cast<int64_t>(L::max())) return false;
            out = static_cast<I>(e.i);
            return true;
        }
        if (e.kind == Event::Uint) {
            if (e.u > static_cast<uint64_t>(L::max())) return false;
            out = static_cast<I>(e.u);
            return true;
        }
        if (e.kind == Event::Float) { // 3.0 is accepted, 3.5 is not
            // -2^63 <= d < 2^63 for 64-bit members (the bound itself is not representable).
            double lo = static_cast<double>(L::min()), hi = -lo;
            if (e.d != std::trunc(e.d) || e.d < lo || e.d >= hi) return false;
            if constexpr (sizeof(I) < 8)
                if (e.d > static_cast<double>(L::max())) return false;
            out = static_cast<I>(e.d);
            return true;
        }
        return false;
    }

    template <class T> struct IsVector : std::false_type {};
    template <class E> struct IsVector<std::vector<E>> : std::true_type { using Element = E; };
    template <class T> struct IsOptionalVector : std::false_type {};
    template <class E> struct IsOptionalVector<std::optional<std::vector<E>>> : std::true_type {
        using Element = E;
    };

    template <class T> static void AcceptValue(JsonRecordReader& r, const Target& t, const Event& e) {
        T& out = *static_cast<T*>(t.ptr);
        if constexpr (std::is_same_v<T, bool>) {
            if (e.kind == Event::Bool)
                out = e.b;
            else
                r.WrongType(t.name, e);
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> v{};
            if (ToInteger(e, v))
                out = static_cast<T>(v);
            else
                r.WrongType(t.name, e);
        } else if constexpr (std::is_integral_v<T>) {
            if (!ToInteger(e, out)) r.WrongType(t.name, e);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (e.kind == Event::Float)
                out = static_cast<T>(e.d);
            else if (e.kind == Event::Int)
                out = static_cast<T>(e.i);
            else if (e.kind == Event::Uint)
                out = static_cast<T>(e.u);
            else
                r.WrongType(t.name, e);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (e.kind == Event::String)
                out = *e.s;
            else
                r.WrongType(t.name, e);
        } else if constexpr (JsonRecord<T>) {
            if (e.kind == Event::Object)
                r.PushRecord(&out, &FindMember<T>, t.name);
            else
                r.WrongType(t.name, e);
        } else if constexpr (IsVector<T>::value) {
            if (e.kind == Event::Array) {
                out.clear();
                r.PushArray(Target{&out, &AcceptElement<typename IsVector<T>::Element>, "[]"}, t.name);
            } else {
                r.WrongType(t.name, e);
            }
        } else if constexpr (IsOptionalVector<T>::value) {
            if (e.kind == Event::Null) {
                out.reset();
            } else if (e.kind == Event::Array) {
                out.emplace();
                r.PushArray(Target{&*out, &AcceptElement<typename IsOptionalVector<T>::Element>, "[]"},
                            t.name);
            } else {
                r.WrongType(t.name, e);
            }
        } else {
            static_assert(sizeof(T) == 0, "no JSON form for this member type");
        }
    }

    template <class E> static void AcceptElement(JsonRecordReader& r, const Target& t, const Event& e) {
        auto& list = *static_cast<std::vector<E>*>(t.ptr);
        if constexpr (std::is_same_v<E, bool>) {
            bool value = false;
            AcceptValue<bool>(r, Target{&value, nullptr, t.name}, e);
            list.push_back(value);
        } else {
            list.emplace_back();
            AcceptValue<E>(r, Target{&list.back(), nullptr, t.name}, e);
        }
    }

    template <class R> struct Finder {
        std::string_view key;
        Target found;
        bool matched = false;
        template <class T> void operator()(const char* name, T& member) {
            if (!matched && key == name) {
                matched = true;
                found = Target{&member, &AcceptValue<T>, name};
            }
        }
    };
    template <class R> static void FindMember(JsonRecordReader& r, void* record, std::string_view key) {
        Finder<R> finder{key, {}, false};
        R::Fields(*static_cast<R*>(record), finder);
        r.SetPending(finder.matched ? finder.found : Target{nullptr, &AcceptUnknown, ""});
    }
    static void AcceptUnknown(JsonRecordReader& r, const Target&, const Event& e) {
        if (e.kind == Event::Object || e.kind == Event::Array) r.PushSkip();
    }

    std::vector<Frame> stack_;
    Target root_, pending_;
    bool rootSeen_ = false;
    bool failed_ = false;
    std::string error_;
};

} // namespace sp
