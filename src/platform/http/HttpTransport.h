#pragma once

#include "platform/Async.h"
#include "platform/StaticState.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

#include <memory>

namespace sp {

// The game's way to send HTTP requests. Answers complete on the main thread, from the frame
// loop's I/O step; no call blocks a frame. The game uses one transport at a time (Current()),
// which tests replace with their own.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Sends a request; the operation yields the answer, or status 0 and a reason on failure.
    virtual Async<HttpResponse> Send(HttpRequest request) = 0;
    // Requests sent and not yet answered.
    virtual size_t InFlight() const = 0;
    // Keeps answering requests for up to maxSeconds of wall time until none is in flight; for
    // the last upload when the app quits. True when everything was answered.
    virtual bool Drain(double maxSeconds) = 0;

    // A picture (or any file) by address, its bytes in the body.
    Async<HttpResponse> DownloadPicture(const std::string& url, int timeoutSeconds = 15);

    // The installed transport; without one, a libcurl transport for the running engine is made.
    static HttpTransport& Current();
    static void Install(std::shared_ptr<HttpTransport> transport);
    static bool Installed();

private:
    static inline std::shared_ptr<HttpTransport> current_;
    static inline StaticReset reset_{[] { current_.reset(); }};
};

} // namespace sp
