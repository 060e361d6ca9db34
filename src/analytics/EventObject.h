#pragma once

#include "persistence/JsonTextWriter.h"

#include <string>

namespace sp {

// The data of one analytics event. Every kind of event derives from it and lists its own members
// after these two; its text is compact JSON with the base members first.
struct EventObject {
    std::string user_id;
    std::string session_id;

    virtual ~EventObject() = default;

    // The JSON text of the whole record.
    virtual std::string ToJson() const { return Write(*this); }

    template <class S, class V> static void Fields(S& s, V& v) {
        v("user_id", s.user_id);
        v("session_id", s.session_id);
    }

protected:
    template <class R> static std::string Write(const R& record) {
        return JsonTextWriter::Write(record, 192);
    }
};

} // namespace sp
