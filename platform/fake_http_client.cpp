/*
 * Settles requests from a table instead of a network. get() records the address and parks the
 * request, and the advance() that poll() runs looks the answer up only then, so one served after
 * get() but before the poll still counts. A hung request stays parked until a later serve()
 * replaces its entry.
 */
#include "platform/fake_http_client.h"

namespace qs::platform {

void FakeHttpClient::serve(std::string url, std::string body, long status) {
    answers_[std::move(url)] = Answer{std::move(body), status, false};
}

void FakeHttpClient::hang(std::string url) { answers_[std::move(url)] = Answer{{}, 0, true}; }

std::shared_ptr<HttpRequest> FakeHttpClient::get(std::string url, const HttpLimits& limits) {
    // Recorded before the move below empties url, and before the address check, so refused
    // addresses are listed too.
    requested_.push_back(url);
    auto request = std::make_shared<HttpRequest>(std::move(url));
    if (!is_http_url(request->url())) finish(*request, HttpResult::failure("only http and https addresses are fetched"));
    else pending_.push_back({request, limits.max_bytes});
    return request;
}

void FakeHttpClient::advance() {
    std::erase_if(pending_, [&](Pending& p) {
        auto it = answers_.find(p.request->url());
        if (it != answers_.end() && it->second.hang) return false;
        HttpResult r;
        if (it == answers_.end()) {
            r.status = 404;
            r.error = "the server answered HTTP 404";
        } else if (it->second.body.size() > p.cap) {
            // The cap is tested before the status: an oversized 500 reports the cap, with status
            // 500. A body of exactly cap bytes passes.
            r.status = it->second.status;
            r.error = "the body is larger than the cap of " + std::to_string(p.cap) + " bytes";
        } else if (it->second.status >= 400) {
            r.status = it->second.status;
            r.error = "the server answered HTTP " + std::to_string(r.status);
        } else {
            r = HttpResult::success(it->second.status, it->second.body);
        }
        finish(*p.request, std::move(r));
        return true;
    });
}

}  // namespace qs::platform
