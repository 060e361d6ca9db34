#pragma once

#include "analytics/EventObject.h"

#include <cstdint>

namespace sp {

// "wallet.refresh.system": the backend wallet changed.
struct WalletEvent : EventObject {
    int32_t wallet_amount = 0;
    int32_t sink = 0;
    int32_t source = 0;

    std::string ToJson() const override { return Write(*this); }

    template <class S, class V> static void Fields(S& s, V& v) {
        EventObject::Fields(s, v);
        v("wallet_amount", s.wallet_amount);
        v("sink", s.sink);
        v("source", s.source);
    }
};

} // namespace sp
