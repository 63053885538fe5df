/*
 * Settles a request by storing and tracing its result, and holds the address check and the cap
 * message that clients can share.
 */
#include "platform/http_client.h"

#include <cctype>

#include "engine/core/trace.h"

namespace qs::platform {

void HttpClient::finish(HttpRequest& request, HttpResult result) {
    // The first result stands; a second one is neither stored nor traced.
    if (request.done_) return;
    // A failed request carries no body, so its trace shows 0 bytes.
    if (!result.ok) result.body.clear();
    request.result_ = std::move(result);
    request.done_ = true;
    const HttpResult& r = request.result_;
    Trace::event("http")
        .str("op", "get")
        .str("url", request.url_)
        .integer("status", r.status)
        .integer("bytes", static_cast<std::int64_t>(r.body.size()))
        .str("error", r.error)
        .end();
}

std::string over_cap_error(std::size_t cap) {
    return "the body is larger than the cap of " + std::to_string(cap) + " bytes";
}

bool is_http_url(std::string_view url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace qs::platform
