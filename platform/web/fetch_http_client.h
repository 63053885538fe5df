#pragma once
// The browser build's downloads: the browser's fetch, advanced by HttpClient::poll like
// the desktop's curl client and held to the same limits by the game itself. fetch has
// no connect timeout of its own, so connect_timeout bounds the wait for the response's
// headers; the body is counted as it streams and the transfer aborted at the cap; the
// browser follows redirects itself (at most 20, http and https only), so max_redirects
// cannot be held exactly, and a redirect to anything but http or https fails the
// request. The promotion host must answer with CORS headers for a page to read it.
// "content:" addresses are served from the page's own files, as on the desktop.

#include <memory>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace qs::platform {

class FetchHttpClient final : public HttpClient {
public:
    explicit FetchHttpClient(std::string bundle_root = {});
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    std::shared_ptr<HttpRequest> get(std::string url, const HttpLimits& limits = {}) override;
    std::size_t in_flight() const override { return transfers_.size() + bundled_.size(); }

protected:
    void advance() override;

private:
    struct Transfer {
        std::shared_ptr<HttpRequest> request;
        int id = 0;          ///< the page's handle of the fetch; 0 once closed
        std::size_t cap = 0;
    };
    std::string bundle_root_;
    std::vector<Transfer> transfers_;
    std::vector<Transfer> bundled_;  ///< served at the next poll
};

}  // namespace qs::platform
