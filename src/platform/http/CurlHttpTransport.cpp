#include "platform/http/CurlHttpTransport.h"

#include "platform/Engine.h"
#include "platform/IoActivity.h"
#include "platform/Log.h"
#include "platform/http/UrlRules.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace sp {

struct CurlHttpTransport::Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;
    AsyncSource<HttpResponse> source;
    std::string url; // the address of the current hop
    std::string method;
    std::string body;
    std::string statusLine;
    std::string contentType;
    char errorText[CURL_ERROR_SIZE] = {};
    size_t maxBody = 0;
    bool tooLarge = false;
    int redirects = 0;
    Clock::time_point deadline = Clock::time_point::max();

    ~Transfer() {
        if (headerList) curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

CURLM* Multi(void* m) {
    return static_cast<CURLM*>(m);
}

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Names are looked up on libcurl's resolver threads; a build without them would wait for
        // the lookup inside a frame.
        if (!(curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS))
            Log::Warning("[Http] this libcurl resolves host names synchronously; a lookup can stall a frame");
    });
}

} // namespace

CurlHttpTransport::Options& CurlHttpTransport::DefaultOptions() {
    static Options options;
    return options;
}

CurlHttpTransport::CurlHttpTransport(Engine& engine) : CurlHttpTransport(engine, DefaultOptions()) {}

CurlHttpTransport::CurlHttpTransport(Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)) {
    GlobalInit();
    multi_ = curl_multi_init();
    curl_multi_setopt(Multi(multi_), CURLMOPT_MAXCONNECTS, 16L);
    pollerId_ = engine_.AddIoPoller([this] { Poll(); });
    // Simulated headless play lets requests in flight finish between frames.
    activityId_ = IoActivity::Register([this] { return !transfers_.empty(); },
                                       [this](int ms) {
                                           WaitForActivity(ms);
                                           Poll();
                                       });
}

CurlHttpTransport::~CurlHttpTransport() {
    IoActivity::Unregister(activityId_);
    if (Engine::HasCurrent() && &Engine::Current() == &engine_) engine_.RemoveIoPoller(pollerId_);
    // Unanswered requests stay unanswered: their waiters belong to a world that is going away.
    for (auto& [easy, t] : transfers_)
        curl_multi_remove_handle(Multi(multi_), t->easy);
    transfers_.clear();
    curl_multi_cleanup(Multi(multi_));
}

Async<HttpResponse> CurlHttpTransport::Send(HttpRequest request) {
    std::string refused = UrlRules::CheckAllowed(request.url);
    if (!refused.empty()) {
        HttpResponse r;
        r.error = "request refused: " + refused;
        r.finalUrl = request.url;
        Log::Warning("[Http] " + request.method + " " + UrlRules::ForLog(request.url) +
                     " failed: " + r.error);
        return Async<HttpResponse>::FromResult(std::move(r));
    }
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->url = t->request.url;
    t->method = t->request.method;
    t->maxBody = options_.maxBodyBytes;
    if (t->request.timeoutSeconds > 0)
        t->deadline = Clock::now() + std::chrono::seconds(t->request.timeoutSeconds);
    t->easy = curl_easy_init();
    std::string error;
    if (!t->easy || !Configure(*t, error) || curl_multi_add_handle(Multi(multi_), t->easy) != CURLM_OK) {
        HttpResponse r;
        r.error = error.empty() ? "cannot start the request" : error;
        r.finalUrl = t->url;
        return Async<HttpResponse>::FromResult(std::move(r));
    }
    Async<HttpResponse> answer = t->source.GetAsync();
    void* key = t->easy;
    transfers_.emplace(key, std::move(t));
    return answer;
}

bool CurlHttpTransport::Configure(Transfer& t, std::string& error) {
    CURL* e = t.easy;
    t.body.clear();
    t.statusLine.clear();
    t.contentType.clear();
    t.errorText[0] = 0;
    t.tooLarge = false;

    long timeoutMs = 0;
    if (t.deadline != Clock::time_point::max()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - Clock::now()).count();
        if (left <= 0) {
            error = "Operation timed out";
            return false;
        }
        timeoutMs = static_cast<long>(left);
    }

    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());

    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(
        e, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
            auto& tr = *static_cast<Transfer*>(user);
            size_t n = size * count;
            if (tr.body.size() + n > tr.maxBody) {
                tr.tooLarge = true;
                return 0; // aborts the transfer
            }
            tr.body.append(data, n);
            return n;
        });
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(
        e, CURLOPT_HEADERFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
            auto& tr = *static_cast<Transfer*>(user);
            std::string line(data, size * count);
            if (line.rfind("HTTP/", 0) == 0) {
                tr.statusLine = Trimmed(line);
                tr.contentType.clear();
            } else if (StartsWithNoCase(line, "content-type:")) {
                std::string v = Trimmed(line.substr(13));
                v.erase(0, v.find_first_not_of(' '));
                tr.contentType = v;
            }
            return size * count;
        });

    if (t.headerList) curl_slist_free_all(t.headerList);
    t.headerList = nullptr;
    for (auto& [name, value] : t.request.headers) {
        std::string line = name + ": " + value;
        if (value.empty()) line = name + ";"; // a header sent with an empty value
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    t.headerList = curl_slist_append(t.headerList, "Expect:"); // no 100-continue round trip
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

    if (t.request.connectOnly) {
        curl_easy_setopt(e, CURLOPT_CONNECT_ONLY, 1L);
    } else if (t.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
    } else if (t.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        error = "unsupported method " + t.method;
        return false;
    }
    return true;
}

void CurlHttpTransport::Poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);

    std::vector<std::pair<AsyncSource<HttpResponse>, HttpResponse>> answered;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = transfers_.find(msg->easy_handle);
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        CURLcode result = msg->data.result;
        curl_multi_remove_handle(Multi(multi_), t.easy);
        HttpResponse response;
        if (!Finish(t, result, response)) continue; // the next hop of a redirect is on its way
        answered.emplace_back(t.source, std::move(response));
        transfers_.erase(it);
    }
    // Answers are handed over last: their continuations may send new requests.
    for (auto& [source, response] : answered)
        source.SetResult(std::move(response));
}

bool CurlHttpTransport::Finish(Transfer& t, int curlResult, HttpResponse& out) {
    long connects = 0;
    curl_easy_getinfo(t.easy, CURLINFO_NUM_CONNECTS, &connects);
    connectionsOpened_ += static_cast<uint64_t>(std::max(0L, connects));
    char* effective = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective);
    out.finalUrl = effective ? effective : t.url;

    auto fail = [&](std::string reason) {
        out.status = 0;
        out.error = std::move(reason);
        out.body.clear();
        if (!t.request.connectOnly) // a probe's caller tells what a failed connection means
            Log::Warning("[Http] " + t.method + " " + UrlRules::ForLog(t.url) + " failed: " + out.error);
        return true;
    };

    if (curlResult != CURLE_OK) {
        if (t.tooLarge) return fail("answer larger than " + std::to_string(t.maxBody) + " bytes");
        std::string reason =
            t.errorText[0] ? std::string(t.errorText) : curl_easy_strerror(CURLcode(curlResult));
        return fail(reason);
    }
    if (t.request.connectOnly) {
        out.status = 0;
        out.error.clear();
        return true;
    }

    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    char* location = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
    bool redirect = code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
    if (redirect && location && t.request.followRedirects) {
        if (t.redirects >= options_.maxRedirects) return fail("too many redirects");
        std::string next = location;
        std::string refused = UrlRules::CheckAllowed(next);
        if (!refused.empty()) return fail("redirect to " + UrlRules::ForLog(next) + " refused: " + refused);
        ++t.redirects;
        t.url = next;
        if (code != 307 && code != 308 && t.method == "POST") {
            t.method = "GET";
            t.request.body.clear();
        }
        std::string error;
        if (!Configure(t, error) || curl_multi_add_handle(Multi(multi_), t.easy) != CURLM_OK)
            return fail(error.empty() ? "cannot follow the redirect" : error);
        return false;
    }

    out.status = static_cast<int>(code);
    out.body = std::move(t.body);
    out.contentType = t.contentType;
    if (code >= 400) out.error = t.statusLine.empty() ? "HTTP error " + std::to_string(code) : t.statusLine;
    return true;
}

void CurlHttpTransport::WaitForActivity(int maxMilliseconds) {
    if (transfers_.empty() || maxMilliseconds <= 0) return;
    curl_multi_poll(Multi(multi_), nullptr, 0, maxMilliseconds, nullptr);
}

bool CurlHttpTransport::Drain(double maxSeconds) {
    auto end = Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(maxSeconds * 1000));
    while (!transfers_.empty() && Clock::now() < end) {
        WaitForActivity(20);
        Poll();
    }
    return transfers_.empty();
}

} // namespace sp
