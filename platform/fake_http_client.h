#pragma once
// Downloads for tests: answers come from a table by address and arrive at the first
// poll after the request, as a quick network's would. Addresses not in the table get a
// 404; a "hang" answer never arrives.

#include <map>
#include <vector>

#include "platform/http_client.h"

namespace qs::platform {

class FakeHttpClient final : public HttpClient {
public:
    void serve(std::string url, std::string body, long status = 200);
    void hang(std::string url);

    std::shared_ptr<HttpRequest> get(std::string url, const HttpLimits& limits = {}) override;
    std::size_t in_flight() const override { return pending_.size(); }

    // Every address asked for, in order.
    const std::vector<std::string>& requested() const { return requested_; }

protected:
    void advance() override;

private:
    struct Answer {
        std::string body;
        long status = 200;
        bool hang = false;
    };
    struct Pending {
        std::shared_ptr<HttpRequest> request;
        std::size_t cap;
    };
    std::map<std::string, Answer, std::less<>> answers_;
    std::vector<Pending> pending_;
    std::vector<std::string> requested_;
};

}  // namespace qs::platform
