#include "online/SessionApi.h"

#include "core/GameSettings.h"
#include "platform/Engine.h"

#include <algorithm>

namespace sp {

SessionApi::SessionApi(std::string playerId, std::string gaid, std::string endpointBaseUrl)
    : playerId(std::move(playerId)), advertisingId(std::move(gaid)),
      endpointBaseUrl(std::move(endpointBaseUrl)) {
    const GameSettings& settings = GameSettings::Current();
    prodKey_ = settings.backend.apiKey;
    appToken_ = settings.backend.clientToken;
    packageId_ = settings.app.packageId;
    appVersion_ = settings.app.version;
}

std::vector<std::pair<std::string, std::string>> SessionApi::Headers() const {
    std::string dotless = appVersion_;
    dotless.erase(std::remove(dotless.begin(), dotless.end(), '.'), dotless.end());
    return {
        {"Content-Type", "application/json"},
        {"Accept", "application/json"},
        {"Version", appVersion_},
        {"X-Client-Id", packageId_},
        {"X-Client-Token", appToken_},
        {"X-User-Id", playerId},
        {"X-Locale", "en"},
        {"X-Client-Version", appVersion_},
        {"X-Api-Key", prodKey_},
        {"X-JustTrack-Uuid", playerId},
        {"X-JustTrack-ClientId", packageId_},
        {"X-Advertiser-Id", advertisingId},
        {"X-App-Id", packageId_},
        {"X-App-Token", appToken_},
        {"X-App-Version", dotless},
        {"X-Bundle-Version", dotless},
        {"X-User-Uuid", playerId},
    };
}

HttpRequest SessionApi::CreateWebRequest(const std::string& api, ApiMethodType method,
                                         const std::string& json) {
    ++currentRequest;
    std::string n = std::to_string(currentRequest);
    HttpRequest request;
    request.url = endpointBaseUrl + api;
    request.method = MethodName(method);
    if (method == ApiMethodType::POST) {
        request.body = json;
        Log::Info("[Online] Request " + n + " is POST: " + request.body);
    } else {
        Log::Info("[Online] Request " + n + " is GET");
    }
    Log::Info("[Online] Player id: " + playerId);
    Log::Info("[Online] Setting app id: " + packageId_);
    Log::Info("[Online] App version: " + appVersion_);
    request.headers = Headers();
    if (requestTimeoutSeconds > 0)
        request.timeoutSeconds = requestTimeoutSeconds;
    else
        request.timeoutSeconds = 0;
    return request;
}

std::optional<EndpointError> SessionApi::LogSummary(ApiMethodType method, const std::string& api,
                                                    int64_t elapsedMs, const HttpResponse& response) {
    std::string summary =
        "[Online] " + MethodName(method) + " " + api + ": " + std::to_string(elapsedMs) + " ms. ";
    std::optional<EndpointError> error;
    if (response.error.empty()) {
        summary += " SUCCESS";
    } else {
        summary += "FAIL: " + response.error;
        if (!response.body.empty()) {
            summary += "\n" + response.body;
            error = EndpointError::FromBody(response.body);
        }
    }
    Log::Info(summary);
    return error;
}

double SessionApi::Now() {
    return Engine::Current().clock().MonotonicSeconds();
}

} // namespace sp
