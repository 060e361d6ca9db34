#pragma once

#include <string>

namespace sp {

// What came back. A transport failure (no connection, time-out, refused address, bad
// certificate, a connection dropped mid-answer) has status 0 and the reason in `error`;
// an answer with status 400 or above carries its status line in `error`.
struct HttpResponse {
    int status = 0;
    std::string error;    // empty when the exchange succeeded with a status below 400
    std::string body;     // the whole body as received
    std::string finalUrl; // the address that answered, after redirects
    std::string contentType;
};

} // namespace sp
