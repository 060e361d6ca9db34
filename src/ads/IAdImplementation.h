#pragma once

#include <functional>

namespace sp {

// Callbacks of the ad flows (no arguments).
using OnAdClosed = std::function<void()>;
using OnAdRewarded = std::function<void()>;
using OnInterstitalVideoFinished = std::function<void()>;

// One kind of ad: it hooks itself to the mediation service's callbacks.
class IAdImplementation {
public:
    virtual ~IAdImplementation() = default;
    virtual void RegisterCallbacks() = 0;
};

} // namespace sp
