#pragma once

#include "online/AsyncResponse.h"
#include "online/SessionApi.h"

#include <memory>
#include <optional>
#include <string>

namespace sp {

// One backend endpoint (path, method, whether it answers a bare array) on a SessionApi. Its
// lock lets one call at a time through; later calls wait in arrival order.
template <class TRequest, class TResult> class AsyncRequest {
public:
    AsyncRequest(std::string endpoint, ApiMethodType methodType, bool isResponseContainerlessArray = false)
        : endpoint(std::move(endpoint)), methodType(methodType),
          isResponseContainerlessArray(isResponseContainerlessArray) {}

    std::string endpoint;
    ApiMethodType methodType;
    std::shared_ptr<SessionApi> internalApi;
    bool isResponseContainerlessArray;
    AsyncLock requestSemaphore;

    void SetUserSession(std::shared_ptr<SessionApi> api) { internalApi = std::move(api); }

    // The response, or none when no session is attached (nothing is sent then). Without a
    // request record a default one is sent.
    Async<std::optional<AsyncResponse<TResult>>> MakeApiCall(std::optional<TRequest> request = std::nullopt) {
        std::shared_ptr<SessionApi> api = internalApi;
        if (!api) {
            Log::Error("No internal api set");
            co_return std::nullopt;
        }
        TRequest record = request ? std::move(*request) : TRequest{};
        AsyncLock::Guard guard = co_await requestSemaphore.Lock();
        AsyncResponse<TResult> response = co_await api->MakeApiCall<TRequest, TResult>(
            endpoint, record, methodType, isResponseContainerlessArray);
        guard.Release();
        co_return response;
    }
};

} // namespace sp
