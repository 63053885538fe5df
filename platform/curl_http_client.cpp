/*
 * Runs downloads on libcurl's multi interface, and serves bundled files beside them, without
 * blocking the caller. A request is refused at once, queued as bundled, or set up as a Transfer
 * and added to the multi handle. Each advance answers the queued bundled requests, lets curl work
 * if there is something to do, turns finished transfers into results, and drops those nobody holds
 * any more. A Transfer whose easy handle is null is done and is erased at the end of the advance.
 */
#include "platform/curl_http_client.h"

#include <curl/curl.h>

namespace qs::platform {

namespace {

void global_init() {
    // Once per process, before the first handle; the game asks from the main thread only.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

}  // namespace

// State of one download. Curl keeps raw pointers to this object and to its error buffer, so it
// must stay at one address until its easy handle is closed; the vector therefore holds it by
// unique_ptr.
struct CurlHttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::size_t cap = 0;
    bool over_cap = false;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};

    // Curl calls this for each piece of the body. Returning fewer bytes than were offered makes
    // curl abort. With a cap of 10 and 8 bytes stored, a piece of 3 would make 11, so none of it
    // is kept.
    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        std::size_t n = size * count;
        if (t.body.size() + n > t.cap) {
            // Remembered because curl reports only a general write error, and advance needs to
            // tell an oversized body from other failures.
            t.over_cap = true;
            return 0;  // curl stops the transfer with a write error
        }
        t.body.append(data, n);
        return n;
    }
};

CurlHttpClient::CurlHttpClient(std::string bundle_root) : bundle_root_(std::move(bundle_root)) {
    global_init();
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Easy handles have to leave the multi handle and be freed before the multi handle itself is
    // cleaned up.
    for (auto& t : transfers_) close(*t);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Removes the handle from the multi handle before freeing it, as curl requires. The null left
// behind makes a second call harmless and marks the transfer for erasing.
void CurlHttpClient::close(Transfer& t) {
    if (!t.easy) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
}

void CurlHttpClient::serve_bundled(HttpRequest& request, std::size_t cap) {
    finish(request, read_bundled(bundle_root_, request.url(), cap));
}

// Refusals finish the request before this returns, while bundled files and started transfers are
// answered from advance. A caller must therefore be ready for a request that is already finished.
std::shared_ptr<HttpRequest> CurlHttpClient::get(std::string url, const HttpLimits& limits) {
    auto request = std::make_shared<HttpRequest>(std::move(url));
    if (is_bundled_url(request->url())) {
        bundled_.push_back({request, limits.max_bytes});
        return request;
    }
    if (!is_http_url(request->url())) {
        finish(*request, HttpResult::failure("only http and https addresses are fetched"));
        return request;
    }
    // Without a multi handle nothing could drive the transfer, so that case fails the same way as
    // a missing easy handle.
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        finish(*request, HttpResult::failure("the download library could not start a transfer"));
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = easy;
    t->cap = limits.max_bytes;
    // The limits are what make a download from outside safe to start: a library that
    // refuses any of them (one older than the headers, say) gets no transfer at all.
    const bool limited =
        curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str()) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, limits.max_redirects))) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect_timeout * 1000)) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total_timeout * 1000)) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes)) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    if (!limited) {
        // The handle has not joined the multi handle yet, so it is freed directly and not through
        // close.
        curl_easy_cleanup(easy);
        finish(*request, HttpResult::failure("the download library cannot keep this transfer within its limits"));
        return request;
    }
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quietstep");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    // Lets advance get from the easy handle in a curl message back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        finish(*request, HttpResult::failure("the download library refused the transfer"));
        return request;
    }
    // Stored only once curl has accepted the handle, so each entry starts out as a running
    // transfer.
    transfers_.push_back(std::move(t));
    return request;
}

void CurlHttpClient::advance() {
    for (Bundled& b : bundled_) serve_bundled(*b.request, b.cap);
    bundled_.clear();
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    // Most frames nothing has arrived and no timer is due: one poll of the sockets,
    // without waiting, tells so, and curl's own work is skipped.
    int ready = 0;
    curl_multi_wait(multi, nullptr, 0, 0, &ready);
    long due_ms = -1;
    curl_multi_timeout(multi, &due_ms);
    int running = 0;
    // A due time of 0 means curl wants to run now, which is also how a newly added transfer gets
    // started; -1 means no timer is set.
    if (ready > 0 || due_ms == 0) curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        HttpResult r;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
        // Copied out before close, because the message does not survive the removal of its handle.
        CURLcode code = msg->data.result;
        // The size limit can trip in two places: curl stops early when the server announces too
        // large a length, and the write callback stops a body that grows past the cap. Both give
        // the same error. This test comes first, since an aborted write would otherwise show up as
        // a plain curl error.
        if (t->over_cap || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = over_cap_error(t->cap);
        } else if (code != CURLE_OK) {
            r.error = t->error[0] ? std::string(t->error) : curl_easy_strerror(code);
        } else if (r.status >= 400) {
            r.error = "the server answered HTTP " + std::to_string(r.status);
        } else {
            r.ok = true;
            r.body = std::move(t->body);
        }
        close(*t);
        finish(*t->request, std::move(r));
    }
    // Transfers nobody awaits any more (their routine stopped) are dropped.
    for (auto& t : transfers_)
        if (t->easy && t->request.use_count() == 1) {
            // A use count of 1 means the Transfer holds the last reference to the request.
            close(*t);
            finish(*t->request, HttpResult::failure("abandoned: nothing awaits it any more"));
        }
    // Erasing waits until both loops are over, so no Transfer is destroyed while they still use
    // it.
    std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) { return t->easy == nullptr; });
}

}  // namespace qs::platform
