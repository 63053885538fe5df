#pragma once
// Downloads without threads and without blocking a frame: a request is started, and the
// timed routine that awaits it polls the client once per frame until it is done.
//
//   auto request = client.get(url, limits);
//   co_await wait_until([&] { client.poll(world().frame_count()); return request->done(); });
//   if (!request->result().ok) Log::warning(request->result().error);
//
// Only http and https go to the network. Every request that finishes or fails is traced
// (kind "http": op "get", url, status, bytes, error).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qs::platform {

struct HttpLimits {
    double connect_timeout = 10;          ///< Until the server has accepted. [Unit: s]
    double total_timeout = 30;            ///< The whole transfer, redirects included. [Unit: s]
    std::size_t max_bytes = 1024 * 1024;  ///< A longer body fails the request. [Unit: bytes]
    int max_redirects = 3;                ///< Redirects followed, to http or https only.
};

struct HttpResult {
    bool ok = false;
    long status = 0;    ///< The last response's HTTP status; 0 when none arrived.
    std::string body;   ///< Empty unless ok.
    std::string error;  ///< Why it failed, readable in a log line; empty when ok.

    static HttpResult success(long status, std::string body) { return {true, status, std::move(body), {}}; }
    static HttpResult failure(std::string error, long status = 0) { return {false, status, {}, std::move(error)}; }
};

// One download. Its owner holds it by shared pointer; dropping every hold before it is
// done abandons the transfer at the next poll.
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool done() const { return done_; }
    // Valid once done.
    const HttpResult& result() const { return result_; }

private:
    friend class HttpClient;
    std::string url_;
    bool done_ = false;
    HttpResult result_;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts a GET. A request that cannot even start (an address that is not http or
    // https, say) comes back done and failed.
    virtual std::shared_ptr<HttpRequest> get(std::string url, const HttpLimits& limits = {}) = 0;

    // Advances every transfer without waiting. A call with the frame number of the
    // previous call does nothing, so any number of routines awaiting requests still
    // make one poll a frame.
    void poll(std::int64_t frame) {
        if (frame == last_frame_) return;
        last_frame_ = frame;
        advance();
    }

    // Requests started and not yet done.
    virtual std::size_t in_flight() const = 0;

protected:
    virtual void advance() = 0;
    // Marks the request done with result and traces it.
    static void finish(HttpRequest& request, HttpResult result);

private:
    std::int64_t last_frame_ = -1;
};

// The error of a body longer than its cap, the same from every client.
std::string over_cap_error(std::size_t cap);

// "http://" or "https://" in any case, followed by something.
bool is_http_url(std::string_view url);

}  // namespace qs::platform
