#pragma once

#include "core/TypeName.h"
#include "online/ApiMethodType.h"
#include "online/EndpointError.h"
#include "online/JsonText.h"
#include "platform/Async.h"
#include "platform/Log.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"
#include "platform/http/HttpTransport.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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

    // Calls exactly one callback per final outcome: the result (or none when a status-200 body
    // did not parse) on status 200, the error on any other status once the retries are used up.
    // The request may be null (a default record is sent); GET sends no body.
    template <class TRequest, class TResult>
    Async<void> MakeApiCall(std::string i_api, std::shared_ptr<const TRequest> i_request,
                            std::function<void(std::optional<TResult>)> i_resultCallback,
                            std::function<void(EndpointError)> i_errorCallback, ApiMethodType i_requestType,
                            bool isResponseContainerlessArray, int attempt = 1);

    // The identifying headers of every request, in the order the backend expects.
    std::vector<std::pair<std::string, std::string>> Headers() const;
    // The retry wait after a server error of the given try: 1000 × 5^attempt milliseconds.
    static int RetryWaitMilliseconds(int attempt) {
        return static_cast<int>(1000.0f * std::pow(5.0f, static_cast<float>(attempt)));
    }

private:
    // Numbers, logs and builds one request; a POST carries the JSON body.
    HttpRequest CreateWebRequest(const std::string& api, ApiMethodType method, const std::string* json);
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
Async<void> SessionApi::MakeApiCall(std::string i_api, std::shared_ptr<const TRequest> i_request,
                                    std::function<void(std::optional<TResult>)> i_resultCallback,
                                    std::function<void(EndpointError)> i_errorCallback,
                                    ApiMethodType i_requestType, bool isResponseContainerlessArray,
                                    int attempt) {
    if (!i_request) i_request = std::make_shared<const TRequest>();
    std::string json;
    if (i_requestType == ApiMethodType::POST) json = JsonText<TRequest>::Write(*i_request);
    HttpRequest request =
        CreateWebRequest(i_api, i_requestType, i_requestType == ApiMethodType::POST ? &json : nullptr);
    int32_t number = currentRequest;
    Async<HttpResponse> sending = HttpTransport::Current().Send(std::move(request));
    Log::Info("[Online] Request " + std::to_string(number) + " : " + i_api);
    double started = Now();
    HttpResponse response = co_await sending;
    auto elapsedMs = static_cast<int64_t>((Now() - started) * 1000.0);
    std::optional<EndpointError> error = LogSummary(i_requestType, i_api, elapsedMs, response);

    if (response.status == 200) {
        std::string text =
            isResponseContainerlessArray ? "{\"arrayContainer\":" + response.body + "}" : response.body;
        std::optional<TResult> record;
        try {
            record = JsonText<TResult>::Read(text);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
        if (record) {
            Log::Info("[Online Json]: " + TypeName<TResult>() + "Content: \n" + text);
            if constexpr (requires { record->uri = response.finalUrl; }) record->uri = response.finalUrl;
        }
        i_resultCallback(std::move(record));
        co_return;
    }
    if (response.status >= 500 && attempt < 5) {
        int wait = RetryWaitMilliseconds(attempt);
        Log::Warning("Server error, retrying call with exponential backoff. \nAttempt: " +
                     std::to_string(attempt) + " wait time: " + std::to_string(wait));
        co_await RealSeconds(wait / 1000.0);
        co_await MakeApiCall<TRequest, TResult>(i_api, i_request, i_resultCallback, i_errorCallback,
                                                i_requestType, isResponseContainerlessArray, attempt + 1);
        co_return;
    }
    Log::Warning("Api call [" + TypeName<TResult>() + "]: " + std::to_string(response.status));
    if (!error) {
        Log::Warning("Manually creating an error?");
        error = EndpointError{response.error, response.status};
    }
    i_errorCallback(*error);
}

} // namespace sp
