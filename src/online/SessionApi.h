#pragma once

#include "core/TypeName.h"
#include "online/ApiMethodType.h"
#include "online/AsyncResponse.h"
#include "online/EndpointError.h"
#include "online/JsonText.h"
#include "platform/Async.h"
#include "platform/Log.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"
#include "platform/http/HttpTransport.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sp {

// Sends the requests of one backend base address: builds each with the game's identifying
// headers, logs and times it, parses the answer, retries server errors after 5, 25, 125 and
// 625 seconds and reports a typed result or an EndpointError.
class SessionApi {
public:
    SessionApi(std::string playerId, std::string gaid, std::string endpointBaseUrl);

    int32_t currentRequest = 0;
    int32_t requestTimeoutSeconds = 15;
    std::string playerId;
    std::string advertisingId;
    std::string endpointBaseUrl;

    // The final outcome: the result (or none when a status-200 body did not parse) on status
    // 200, the error on any other status once the retries are used up. GET sends no body. The
    // request is read only before the first suspension, so it need not outlive the call.
    template <class TRequest, class TResult>
    Async<AsyncResponse<TResult>> MakeApiCall(std::string api, const TRequest& request, ApiMethodType method,
                                              bool isResponseContainerlessArray);

    // The identifying headers of every request, in the order the backend expects.
    std::vector<std::pair<std::string, std::string>> Headers() const;
    // The retry wait after a server error of the given try: 1000 × 5^attempt milliseconds.
    static int RetryWaitMilliseconds(int attempt) {
        return static_cast<int>(1000.0f * std::pow(5.0f, static_cast<float>(attempt)));
    }

private:
    // Numbers, logs and builds one request; a POST carries the JSON body.
    HttpRequest CreateWebRequest(const std::string& api, ApiMethodType method, const std::string& json);
    // The timed summary line; yields the error record of an error body, if it parses.
    std::optional<EndpointError> LogSummary(ApiMethodType method, const std::string& api, int64_t elapsedMs,
                                            const HttpResponse& response);
    static double Now();

    std::string prodKey_;
    std::string appToken_;
    std::string packageId_;
    std::string appVersion_;
};

template <class TRequest, class TResult>
Async<AsyncResponse<TResult>> SessionApi::MakeApiCall(std::string api, const TRequest& request,
                                                      ApiMethodType method,
                                                      bool isResponseContainerlessArray) {
    std::string json;
    if (method == ApiMethodType::POST) json = JsonText<TRequest>::Write(request);
    for (int attempt = 1;; ++attempt) {
        HttpRequest httpRequest = CreateWebRequest(api, method, json);
        int32_t number = currentRequest;
        Async<HttpResponse> sending = HttpTransport::Current().Send(std::move(httpRequest));
        Log::Info("[Online] Request " + std::to_string(number) + " : " + api);
        double started = Now();
        HttpResponse response = co_await sending;
        auto elapsedMs = static_cast<int64_t>((Now() - started) * 1000.0);
        std::optional<EndpointError> error = LogSummary(method, api, elapsedMs, response);

        AsyncResponse<TResult> outcome;
        if (response.status == 200) {
            std::string text =
                isResponseContainerlessArray ? "{\"arrayContainer\":" + response.body + "}" : response.body;
            try {
                outcome.payload = JsonText<TResult>::Read(text);
            } catch (const std::exception& e) {
                Log::Error(e.what());
            }
            if (outcome.payload) {
                Log::Info("[Online Json]: " + TypeName<TResult>() + "Content: \n" + text);
                if constexpr (requires { outcome.payload->uri = response.finalUrl; })
                    outcome.payload->uri = response.finalUrl;
            }
            co_return outcome;
        }
        if (response.status >= 500 && attempt < 5) {
            int wait = RetryWaitMilliseconds(attempt);
            Log::Warning("Server error, retrying call with exponential backoff. \nAttempt: " +
                         std::to_string(attempt) + " wait time: " + std::to_string(wait));
            co_await RealSeconds(wait / 1000.0);
            continue;
        }
        Log::Warning("Api call [" + TypeName<TResult>() + "]: " + std::to_string(response.status));
        if (!error) {
            Log::Warning("Manually creating an error?");
            error = EndpointError{response.error, response.status};
        }
        outcome.error = std::move(error);
        co_return outcome;
    }
}

} // namespace sp
