#pragma once

namespace sp {

// How a payout request ended.
enum class RequestPayoutResult {
    OnlineNotInitialized = 0,
    PaypalLoginFailed = 1,
    RequestPayoutFailed = 2,
    PayoutSuccessfull = 3
};

} // namespace sp
