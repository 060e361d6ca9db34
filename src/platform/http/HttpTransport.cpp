#include "platform/http/HttpTransport.h"

#include "platform/Engine.h"
#include "platform/http/CurlHttpTransport.h"

namespace sp {

Async<HttpResponse> HttpTransport::DownloadPicture(const std::string& url, int timeoutSeconds) {
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.headers = {{"Accept", "image/png, image/jpeg, image/*"}};
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request));
}

HttpTransport& HttpTransport::Current() {
    if (!current_) current_ = std::make_shared<CurlHttpTransport>(Engine::Current());
    return *current_;
}

void HttpTransport::Install(std::shared_ptr<HttpTransport> transport) {
    current_ = std::move(transport);
}

bool HttpTransport::Installed() {
    return current_ != nullptr;
}

} // namespace sp
