#pragma once

#include <concepts>

namespace sp {

// A saved record lists its JSON members, in their order, in a static template:
//
//     template <class S, class V> static void Fields(S& self, V& visit) {
//         visit("p", self.p);
//         visit("rc", self.rc);
//     }
//
// (S is the record, const when it is being written.) The writer and the reader both walk that
// one list, so names and order are stated once.
struct JsonFieldProbe {
    template <class T> void operator()(const char*, T&) {}
};

template <class T>
concept JsonRecord = requires(T& t, JsonFieldProbe& probe) {
    T::Fields(t, probe);
};

} // namespace sp
