#pragma once
// The desktop downloads: libcurl's multi interface, advanced by HttpClient::poll with
// no thread of our own and no wait. Every transfer has a connect and a total timeout
// and a size cap, follows at most the allowed number of redirects, and speaks only
// http and https, redirects included.
//
// Besides the network, it serves the game's own demo files: an address
// "content:promotion/file.txt?dl=1" reads promotion/file.txt under the bundle folder
// (the query is ignored). Such an address names only plain file names under that
// folder (no "..", no absolute paths), and never goes to curl. Like a network answer,
// it arrives at the next poll, never during get(). See bundled_url.h.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bundled_url.h"
#include "platform/http_client.h"

namespace qs::platform {

class CurlHttpClient final : public HttpClient {
public:
    // bundle_root: the folder "content:" addresses read from; empty serves none.
    explicit CurlHttpClient(std::string bundle_root = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> get(std::string url, const HttpLimits& limits = {}) override;
    std::size_t in_flight() const override { return transfers_.size() + bundled_.size(); }

protected:
    void advance() override;

private:
    struct Transfer;
    void serve_bundled(HttpRequest& request, std::size_t cap);
    void close(Transfer& t);

    std::string bundle_root_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::vector<std::unique_ptr<Transfer>> transfers_;
    struct Bundled {
        std::shared_ptr<HttpRequest> request;
        std::size_t cap;
    };
    std::vector<Bundled> bundled_;  ///< served at the next poll
};

}  // namespace qs::platform
